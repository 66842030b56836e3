#pragma once
// The chart page: which picture each painter fills, where the pictures stand
// at the page's scale, and the page as one picture for the animation, the
// printable versions, the PNG file and the clipboard. Everything is built
// from the chart state and a drawing style handed in, so the printable
// versions draw with their own scale and palette and the screen's stay as
// they were on every path, a failure included.

#include "drawing/ChartPanels.h"
#include "drawing/Graph.h"
#include "drawing/PointTable.h"
#include "drawing/PrintableOutput.h"
#include "drawing/SidePanels.h"
#include "mainwindow/MainCharts.h"

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <array>
#include <functional>

// What the page is drawn from.
struct ChartPageInput {
    PageStyle Style;
    QChar Kind = QLatin1Char('N');
    const ChartState* Chart = nullptr;
    const ChartState* Second = nullptr;
    const QStringList* Aspects = nullptr;
    QStringList EventList1;
    QStringList EventList2;
    int HouseSystem = 0;
    QStringList AverageMotions;
    QString FindingPoints;
    WheelOptions Wheel;
    // The double grid's relationship type, filters and highlight sets; the
    // page sets the geometry.
    AspectGridSettings Grid;
    // For a moving chart the moment it shows, which the page put out as a
    // picture writes beside its data table (the screen shows it in the
    // window's caption).
    QStringList MomentCaption;
    // What the screen writes there in a label of its own (empty for a chart
    // without a moving chart).
    QString MomentLabel;
};

struct PagePicture {
    QImage Image;
    QPoint Pos;
    bool Visible = false;
    QRect Rect() const { return QRect(Pos, Image.size()); }
};

// Image0 (unused here: the composed page) to Image9 with their hit lists.
struct ChartPage {
    std::array<PagePicture, 10> Images;
    WheelHits WheelHit;
    QStringList Image2Hits, Image3Hits, Image4Hits, Image4Hits2, Image4Hits3, Image5Hits, Image7Hits, Image8Hits;
    // Width of the double grid's side columns; the relationship box sits between them.
    int Image4ColumnWidth = 0;
    // For kind C the header's running text of weekday, date, time and place.
    QString ChartName;
    // A moving chart's moment on screen, right-aligned left of the data
    // table with its bottom right corner at MomentLabelCorner.
    QString MomentLabel;
    QPoint MomentLabelCorner;
    int MomentLabelPixelSize = 13;
};

ChartPage BuildSingleChartPage(const ChartPageInput& Input);
ChartPage BuildDoubleChartPage(const ChartPageInput& Input);
ChartPage BuildChartPage(const ChartPageInput& Input);
// The visible pictures of the page on one picture in the page colour; the
// point list and the legend are screen-only and left out. An animation of a
// moving chart passes its caption lines (the moment shown, then the date of
// the chart record or the direction's caption), written right-aligned left
// of the data table, the first line lowest.
QImage ComposeChartPage(const ChartPage& Page, const ChartPageInput& Input,
                        const QStringList& AnimationCaption = {});

// The menu items whose state follows the chart kind shown.
// Every kind sets every item, so an item never keeps the state of the kind
// shown before: a double chart hides the natal items and disables the live
// clock's items like any other kind.
struct ChartMenuState {
    bool ChangeDataEnabled = false;      // MenuChangeData: only a chart stored in the database
    bool CurrentMomentEnabled = false;   // MenuCurrentPause, MenuCurrentLocation, MenuCurrentSaveAs
    bool InterpretationVisible = false;  // MenuInterpretation
    bool AnimationVisible = false;       // MenuAnimation
    bool NatalItemsVisible = false;      // MenuRectification, MenuRelocation
    bool SynastryVisible = false;        // MenuSynastry: a natal chart, or another partner for a synastry
    bool AspectsEnabled = false;         // MenuAspects: the single wheel's series and filters
    bool RelocationItemsVisible = false; // MenuRelocationHelp, MenuNewLocation, MenuNatalChart, MenuRelocationSeparator
    bool HighlightingVisible = false;    // MenuHighlightingAspects
    bool PlanetaryStrengthVisible = false;  // MenuPlanetaryStrength
    bool HoraryInterpretationVisible = false; // MenuHoraryInterpretation
};
ChartMenuState MenuStateForKind(QChar Kind);
QImage RenderChartPage(const ChartPageInput& Input);
// The page at the largest scale with the printable palette of Mode ('C' or 'M').
QImage RenderPrintablePage(const ChartPageInput& Input, QChar Mode);

// The chart page's printable version: see OpenPrintableVersion of the output kit.
bool OpenPrintablePage(const ChartPageInput& Input, QChar Mode, const std::function<void(const QString&)>& ShellOpen);
// The screen page with black text, for the clipboard and the PNG command.
QImage RenderPageForOutput(const ChartPageInput& Input);
void CopyChartPageToClipboard(const ChartPageInput& Input);
