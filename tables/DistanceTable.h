#pragma once
// What the distances table shows, without the window: the positions and
// declinations it measures (whole arc-seconds, table numbering 1-25 the
// points, 26-37 the cusps), which rows and columns a chart kind has, the four
// distances of a row and the aspects that mark a cell.

#include "calculation/ChartState.h"
#include "calculation/ForecastSearch.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Colours.h"

#include <QChar>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

struct DistanceArrays {
    // The chart shown (the natal chart of a moving chart).
    std::array<ArcSeconds, 38> Positions{};
    std::array<ArcSeconds, 38> Declinations{};
    // The partner of a double chart, or the moving chart.
    std::array<ArcSeconds, 38> Positions2{};
    std::array<ArcSeconds, 38> Declinations2{};
};

// The first or second chart's positions into the arrays.
void FillChartDistances(std::array<ArcSeconds, 38>& Positions, std::array<ArcSeconds, 38>& Declinations,
                        const ChartState& Chart);
// The moving chart's positions into the second arrays; Fortune, Vertex and
// anti-Vertex take their directed longitudes.
void FillMovingDistances(DistanceArrays& Arrays, const MovingPointData& Moving);

// Whether a point (table numbering) has a declination the table measures.
bool HasDistanceDeclination(int Point);
// Double charts (Y, B, U) measure against the partner, moving charts
// (T, P, W, A, X, Z) the moving point against the natal points.
bool IsDoubleDistanceKind(QChar Kind);
bool IsMovingDistanceKind(QChar Kind);
// Column 1 longitude, 2 antiscion, 3 parallel, 4 contraparallel.
bool IsDistanceColumnShown(QChar Kind, int Column);
// The points of the rows in display order; a single chart leaves the
// selected point out.
std::vector<int> DistanceRowPoints(QChar Kind, int SelectedPoint);
// The distance of the column between the selected and the row's point,
// folded onto 0..180 degrees; nothing for an empty cell.
std::optional<ArcSeconds> DistanceValue(const DistanceArrays& Arrays, QChar Kind, int SelectedPoint, int RowPoint,
                                        int Column);

// An aspect that marks a cell: its angle (antiscia with 200 taken off) and colour.
struct CellAspect {
    int Angle = 0;
    ColorValue Color = 0;
};
std::vector<CellAspect> DistanceCellAspects(const QStringList& Aspects, int SelectedPoint, int RowPoint, int Column,
                                            const QStringList& ApplyingStyles, const QStringList& SeparatingStyles);
