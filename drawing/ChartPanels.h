#pragma once
// The header, the data tables and the point list of the chart page. Each
// painter returns its picture, sized to what it shows, and fills its hit list
// for the page interaction.

#include "calculation/ChartState.h"
#include "drawing/DrawingKit.h"

#include <QImage>
#include <QStringList>

// The "-99000-99" entry: holds a place in a header's hit list, never hit.
inline const QString HeaderMarkerHit = QStringLiteral("-99000-99");

struct HeaderResult {
    QImage Image;
    QStringList Hits;  // left (3), right (3), top (3)
    QString ChartName; // for kind C: weekday, date, time and place
};

// The chart's local date and time as its header writes them, with the zone
// offset unless the chart is kept in universal time.
QString ChartMomentText(const ChartState& Chart);

// The header of Chart. Partner paints the second chart's header of a double
// chart (its title is the name, never the kind words of B and U).
HeaderResult DrawChartHeader(const PageStyle& Style, QChar Kind, const ChartState& Chart, bool Partner);

struct TableResult {
    QImage Image;
    QStringList Hits; // left (3), right (3), top (4), point code (2)
};

// Universal time, Delta T, sidereal time, RAMC, house system, the cusps,
// Vertex, anti-Vertex and Part of Fortune of a single chart; for kind H a "!"
// marks a point in a critical degree (also in the point list).
TableResult DrawChartDataTable(const PageStyle& Style, QChar Kind, const ChartState& Chart, int HouseSystem);
// Points and cusps of one chart of a double chart.
TableResult DrawDoubleChartDataTable(const PageStyle& Style, const ChartState& Chart);
// The 22 display points with position and motion.
QImage DrawPointList(const PageStyle& Style, QChar Kind, const ChartState& Chart);

// The label of data-table row S (1..12, 13, 16, 19) and the point it shows.
QString DataRowLabel(int S);
int DataRowPoint(int S);
