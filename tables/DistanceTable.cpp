/*
 * Computes the distances between a selected point and the points of the table's rows, in whole arc
 * seconds. The two fill functions load arrays indexed 1 to 37, with the cusps at 26 to 37, and
 * must run before DistanceValue reads them. DistanceRowPoints and IsDistanceColumnShown decide
 * which rows and columns exist. DistanceCellAspects works from the aspect list instead of the
 * arrays and finds the aspects that belong to one cell.
 */
#include "tables/DistanceTable.h"

#include "calculation/ChartKinds.h"
#include "drawing/GlyphTables.h"
#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "tables/AspectTableText.h"

#include <cstdlib>

namespace {

// Aspect code families by column: the first digit of the code.
const std::array<QString, 5> ColumnFamilies = {QString(), QStringLiteral("01"), QStringLiteral("23"),
                                               QStringLiteral("7"), QStringLiteral("8")};

// The aspect list's code of a table point: cusps are 51-62 there.
int ListCode(int point) { return point > 25 ? point + 25 : point; }

} // namespace

void FillChartDistances(std::array<ArcSeconds, 38>& Positions, std::array<ArcSeconds, 38>& Declinations,
                        const ChartState& Chart)
{
    for (int p = 1; p <= 25; ++p) {
        Positions[p] = DegToArcSec(CheckedAt(Chart.BodyLongitudes, p));
        // The 0 is only a filler: DistanceValue asks HasDistanceDeclination first and gives no
        // value for such points.
        Declinations[p] = HasDistanceDeclination(p) ? DegToArcSec(CheckedAt(Chart.Declinations, p)) : 0;
    }
    for (int c = 1; c <= 12; ++c) {
        Positions[25 + c] = DegToArcSec(CheckedAt(Chart.HouseCusps, c));
        Declinations[25 + c] = 0;
    }
}

void FillMovingDistances(DistanceArrays& Arrays, const MovingPointData& Moving)
{
    // Cleared first so that a point without a slot or a declination reads 0, not a value from an
    // earlier chart.
    Arrays.Positions2.fill(0);
    Arrays.Declinations2.fill(0);
    for (int slot = 0; slot < ForecastSlotCount; ++slot) {
        const int point = ForecastSlotPoints[slot] > 50 ? ForecastSlotPoints[slot] - 25 : ForecastSlotPoints[slot];
        const MovingPoint& moving = Moving.Slots[slot];
        Arrays.Positions2[point] = DegToArcSec(Norm360(moving.Longitude));
        if (HasDistanceDeclination(point) && moving.HasDeclination)
            Arrays.Declinations2[point] = DegToArcSec(Norm180(moving.Declination));
    }
}

bool HasDistanceDeclination(int Point)
{
    return (Point >= 1 && Point <= 19) || (Point >= 23 && Point <= 25);
}

bool IsDoubleDistanceKind(QChar Kind) { return IsKindIn(Kind, QStringLiteral("YBU")); }

bool IsMovingDistanceKind(QChar Kind) { return IsKindIn(Kind, QStringLiteral("TPWAXZ")); }

bool IsDistanceColumnShown(QChar Kind, int Column)
{
    switch (Column) {
    case 1: return true;
    case 2: return !IsMovingDistanceKind(Kind);
    case 3:
    case 4: return !IsKindIn(Kind, QStringLiteral("AXZ"));
    default: return false;
    }
}

std::vector<int> DistanceRowPoints(QChar Kind, int SelectedPoint)
{
    // Within one chart the selected point's distance to itself says nothing, so its row is left
    // out; with two charts the same point has two positions to compare.
    const bool single = !IsDoubleDistanceKind(Kind) && !IsMovingDistanceKind(Kind);
    std::vector<int> points;
    for (int row = 1; row <= 37; ++row)
        if (!(single && PointDisplayOrder[row] == SelectedPoint))
            points.push_back(PointDisplayOrder[row]);
    return points;
}

std::optional<ArcSeconds> DistanceValue(const DistanceArrays& Arrays, QChar Kind, int SelectedPoint, int RowPoint,
                                        int Column)
{
    if (!IsDistanceColumnShown(Kind, Column))
        return std::nullopt;
    const bool moving = IsMovingDistanceKind(Kind);
    const bool twoCharts = moving || IsDoubleDistanceKind(Kind);
    // A moving kind takes the selected point from the second arrays and the rows from the first; a
    // double chart does the reverse, and a single chart uses the first for both.
    const auto& selectedPositions = moving ? Arrays.Positions2 : Arrays.Positions;
    const auto& rowPositions = twoCharts && !moving ? Arrays.Positions2 : Arrays.Positions;
    const auto& selectedDeclinations = moving ? Arrays.Declinations2 : Arrays.Declinations;
    const auto& rowDeclinations = twoCharts && !moving ? Arrays.Declinations2 : Arrays.Declinations;
    const long long s = CheckedAt(selectedPositions, SelectedPoint);
    const long long r = CheckedAt(rowPositions, RowPoint);
    if (Column == 1)
        return ArcSecDistance(s - r);
    // Zero when the two points mirror each other across the 90 to 270 degree axis: 80 + 100 - 180
    // = 0.
    if (Column == 2)
        return ArcSecDistance(s + r - ArcSecondsPerHalfCircle);
    if (!HasDistanceDeclination(SelectedPoint) || !HasDistanceDeclination(RowPoint))
        return std::nullopt;
    const long long ds = CheckedAt(selectedDeclinations, SelectedPoint);
    const long long dr = CheckedAt(rowDeclinations, RowPoint);
    // Column 3 is zero for equal declinations, column 4 for opposite ones: 10 and -10 add up to 0.
    return Column == 3 ? ArcSecDistance(ds - dr) : ArcSecDistance(ds + dr);
}

std::vector<CellAspect> DistanceCellAspects(const QStringList& Aspects, int SelectedPoint, int RowPoint, int Column,
                                            const QStringList& ApplyingStyles, const QStringList& SeparatingStyles)
{
    std::vector<CellAspect> found;
    const QString& families = CheckedAt(ColumnFamilies, Column);
    for (const QString& item : Aspects) {
        const AspectItemFields f = ParseAspectItem(item);
        // Table points go back to list codes, 26 to 51, before comparing. The third character is
        // the aspect code's first digit: 090 belongs to column 1, 290 to column 2, 777 to column 3
        // and 888 to column 4, while a reception's 5 fits none.
        if (f.Point1 != ListCode(SelectedPoint) || f.Point2 != ListCode(RowPoint)
            || families.isEmpty() || !families.contains(CharAt1(item, 3)))
            continue;
        AspectEntry entry;
        entry.Angle = f.Aspect > 199 && f.Aspect < 400 ? f.Aspect - 200 : f.Aspect;
        entry.Separating = f.Letter.toLower() == QLatin1Char('s');
        found.push_back({entry.Angle, AspectEntryColor(entry, ApplyingStyles, SeparatingStyles, false)});
    }
    return found;
}
