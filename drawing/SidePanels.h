#pragma once
// The small panels of the single-chart page: the Moon panel, the quadrant
// cross (or the Moon's aspects of a horary or finding chart), the table of
// elements and modalities (or the finding weights), and the point table's
// legend. Each returns its picture sized to what it shows; none changes the
// chart it draws.

#include "calculation/ChartState.h"
#include "drawing/DrawingKit.h"

#include <QImage>
#include <QStringList>

struct PanelResult {
    QImage Image;
    QStringList Hits;
};

// Hits: right x (3), top y (3), then a meaning key.
PanelResult DrawMoonPanel(const PageStyle& Style, QChar Kind, const ChartState& Chart);
// For kinds H and D, Width is the panel's width (the space left of the wheel).
QImage DrawQuadrantPanel(const PageStyle& Style, QChar Kind, const ChartState& Chart, int Width);
// Hits of the finding weights: left x (3), top y (3), significator 1..5.
// FindingPoints holds one weight digit per significator.
PanelResult DrawElementModalityTable(const PageStyle& Style, QChar Kind, const ChartState& Chart,
                                     const QString& FindingPoints);
QImage DrawPointTableLegend(const PageStyle& Style);

// The finding significators 1..5 of a chart: ruler of the second cusp's sign,
// Moon, Part of Fortune, ruler of the Part's sign, Venus.
int FindingSignificator(int Index, const ChartState& Chart);
// Weight totals of angular, succedent and cadent houses; a significator with
// no house adds nothing.
std::array<int, 3> FindingTotals(const ChartState& Chart, const QString& FindingPoints);
