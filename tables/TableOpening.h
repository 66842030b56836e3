#pragma once
// What the table windows are opened with, taken from the main window's chart
// as values: the table's aspects, title and file title, and the positions the
// distances table measures. OpenTableOfAspects is the command of the main
// window's menu item, key and wheel centre.

#include "calculation/ChartState.h"
#include "calculation/ForecastSearch.h"
#include <QRect>
#include "tables/DistanceTablePicture.h"
#include "tables/Unit10Aspects.h"

struct TableCharts {
    PageStyle Style;
    QChar Kind = QLatin1Char('N');
    const ChartState* First = nullptr;
    const ChartState* Second = nullptr;
    // The moving points of a technique chart, measured against the first.
    const MovingPointData* Moving = nullptr;
    QStringList Aspects;
    QStringList DisplaySettings;
    QStringList ApplyingStyles;
    QStringList SeparatingStyles;
    QString KindName;
    QString Moment;
};

// The chart shown in the main window, drawn in Style.
TableCharts MainWindowCharts(const PageStyle& Style);
AspectTableOpening AspectTableOpeningOf(const TableCharts& Charts);
DistanceTableInput DistanceInputOf(const TableCharts& Charts);

// Where the windows open when the user has not placed them: the table of
// aspects beside the main window, full height; the distances table to its left.
QRect AspectsWindowPlace(const QRect& Main, const QRect& WorkArea, double ScaleFactor);
QRect DistancesWindowPlace(const QRect& Table, const QRect& WorkArea, int ScaleIndex, int Width);

// Opens the table of aspects of the chart shown in the main window.
void OpenTableOfAspects();
void CloseTableOfAspects();
