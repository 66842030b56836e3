/*
 * Finds which moving points of a forecast date stand in aspect to which natal points. A date
 * becomes moving positions through one of three fillers: the ephemeris, the progressed ephemeris,
 * or the natal chart shifted by an arc. These run against tables built once from the orb settings,
 * where bit masks over whole degrees discard distant pairs before the exact orb tests.
 * PrepareAspectSearch checks the table sizes and must come first, since the inner loops index
 * unchecked. For many close dates, SteppingSearch narrows the pairs with Focus, tests them with
 * Append and leaves out what Take has marked.
 */
#include "calculation/ForecastSearch.h"

#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <span>

namespace {

// Natal codes index the tables directly, so code 0 and the codes without orbs take up room too:
// with the last cusp at 62 there are 63 entries per slot.
constexpr int NatalCodeCount = LastCuspCode + 1;
constexpr int LastForecastPointSlot = ForecastPointSlots - 1;
constexpr int LastSlot = ForecastSlotCount - 1;
constexpr int LastInnerPlanet = 4; // Mars: progressions without all points
// 365.25 days of 86400 seconds; elapsed seconds divided by this give the age in years.
constexpr double SecondsPerJulianYear = 31557600.0;
// Turns a yearly rate into a daily one, the unit DayDigit expects, and scales life time down to
// progressed time.
constexpr double DaysPerYear = 365.25;
// Profections move thirty degrees a year, symbolic directions one.
constexpr double ProfectionDegreesPerYear = 30.0;
constexpr double SymbolicDegreesPerYear = 1.0;
// A day digit counts at most this many whole days.
constexpr double DayDigitCap = 8.0;
// A speed of zero would never reach exactness; this one reaches the cap.
constexpr double StandstillSpeed = 0.000001;

// Matches lower case alone, unlike IsDirection, so a search under 'P' or 'W' ignores the
// progression flags and covers the full run of point slots.
bool IsProgression(QChar technique) { return technique == QLatin1Char('p') || technique == QLatin1Char('w'); }

bool IsDirection(QChar technique) { return QStringLiteral("axzAXZ").contains(technique); }

// Codes 21 and 22 go with the cusps here, so one transit flag switches them together.
bool IsCuspOrAngleTarget(PointCode code) { return code == 21 || code == 22 || code >= 50; }

int LastSlotSearched(QChar technique, const QString& flags)
{
    // Directions move the natal chart itself, so the slots past the ephemeris points are filled
    // and searched as well.
    if (IsDirection(technique))
        return LastSlot;
    if (IsProgression(technique) && !IsFactorOn(flags, ProgressAllPoints))
        return LastInnerPlanet;
    return LastForecastPointSlot;
}

bool SearchesParallels(QChar technique, const QString& flags)
{
    // Directions end up with false in either case, which fits FillDirectedPoints: it gives its
    // points no declination.
    if (QStringLiteral("TPW").contains(technique))
        return true;
    if (technique == QLatin1Char('t'))
        return IsFactorOn(flags, TransitDeclinations);
    return IsProgression(technique) && IsFactorOn(flags, ProgressedDeclinations);
}

// Which natal points a lower-case technique looks at.
bool IsNatalPointSearched(PointCode code, QChar technique, const TechniqueSettings& settings, const QString& flags)
{
    if (!technique.isLower())
        return true;
    // The flags are read by point code, character 1 for point 1. Cusps have no flag of their own
    // and pass this test.
    if (code <= BodyCount && CharAt1(settings.PointFlags, code) != QLatin1Char('1'))
        return false;
    return technique != QLatin1Char('t') || !IsCuspOrAngleTarget(code) || IsFactorOn(flags, TransitAngleTargets);
}

// Codes between the bodies and the cusps keep orbs of zero, which the search takes as no aspect.
bool HasOrbRow(PointCode code) { return (code >= 1 && code <= BodyCount) || (code >= FirstCuspCode && code <= LastCuspCode); }

bool FailsSignRule(const OrbSettingsValues& orbs, int angle, double longitude, double natal)
{
    // Applies to multiples of thirty up to 180; 45 and 135 pass whatever the signs. The sign
    // distance must equal the angle exactly, so a square that is close in degrees but reaches into
    // a neighbouring sign is refused.
    return orbs.ConsiderSigns && angle % 30 == 0 && angle <= 180 && SignDistanceDegrees(longitude, natal) != angle;
}

// '+' for zero, as a deviation of nothing counts as past exactness.
bool IsPlus(double x) { return x >= 0; }

// The deviation is how far the moving point stands past exactness. With the same sign as the speed
// it is growing ('s'), otherwise shrinking ('a'): +0.5 degrees reads 's' at speed +1 but 'a' for a
// retrograde point at -0.1.
QChar ApproachLetter(double deviation, double speed)
{
    return IsPlus(deviation) == IsPlus(speed) ? QLatin1Char('s') : QLatin1Char('a');
}

// The distance is in arc seconds and the speed in degrees a day. 5400 seconds are 1.5 degrees; at
// 0.6 degrees a day that is 2.5 days, cut to 2, giving '2' when applying and '3' when separating.
QChar DayDigit(QChar letter, long long distance, double speed)
{
    const double perDay = speed == 0.0 ? StandstillSpeed : speed;
    const double days = std::min(DayDigitCap, std::floor(std::fabs(distance / 3600.0 / perDay)));
    // Shifts separating digits to 1-9 while applying ones run 0-8; with the cap of 8 the result
    // stays a single digit.
    const int separating = IsApplyingLetter(letter) ? 0 : 1;
    return QChar(QLatin1Char('0').unicode() + separating + static_cast<int>(days));
}

// The pair's orbs and how far a candidate may lie before the letter is known.
struct OrbReach {
    double Wide;      // twice the orb, signed
    double Applying;  // effective orbs
    double Separating;
    double Candidate; // the larger of the wide and the effective orbs

    double EffectiveFor(QChar letter) const
    {
        return IsApplyingLetter(letter) ? Applying : Separating;
    }
};

// The table holds twice the orb, so 0.005 both halves it and turns the percentage into a fraction.
// An orb of 3 is stored as 6; at 100 percent the effective orb is 3 again, at 50 percent 1.5.
// Percentages above 200 push the effective orb past the wide one, hence the maximum.
OrbReach ReachOf(double wide, const OrbSettingsValues& orbs)
{
    const double w = std::fabs(wide);
    const double applying = w * 0.005 * orbs.ApplyingPercent;
    const double separating = w * 0.005 * orbs.SeparatingPercent;
    return {wide, applying, separating, std::max(w, std::max(applying, separating))};
}

// Holds the position by reference, so it must not outlive the MovingPointData the point sits in.
struct SearchPoint {
    PointCode Code;
    const MovingPoint& Point;
};

// Collects the results of both finders and settles the mark: a day digit for lower-case
// techniques, the sign of the stored orb for upper-case ones. This is why the signed wide orb is
// carried along although the tests use its absolute value.
struct AspectSink {
    ForecastAspects& Items;
    QChar Technique;

    void Add(const SearchPoint& moving, int angle, PointCode natal, QChar letter, long long distance,
             double speed, double wide) const
    {
        const QChar mark = Technique.isLower() ? DayDigit(letter, distance, speed)
                                               : (wide < 0 ? QLatin1Char('-') : QLatin1Char('+'));
        Items.push_back({moving.Code, angle, natal, letter, mark, distance});
    }
};

// Uses the difference of the declinations for a parallel and their sum for a contraparallel, so
// either is zero when exact. Moving 10.2 against natal -10.9 deviates from the contraparallel by
// -0.7.
void FindParallel(const SearchPoint& moving, int angle, PointCode natal, double natalDeclination,
                  const OrbReach& reach, const AspectSink& sink)
{
    const double d = moving.Point.Declination;
    const bool parallel = angle == ParallelCode;
    const double delta = parallel ? d - natalDeclination : d + natalDeclination;
    if (!(reach.Candidate > std::fabs(delta)))
        return;
    QChar letter = ApproachLetter(delta, moving.Point.DeclinationSpeed);
    // Partile means the same whole degree, with the natal side mirrored for a contraparallel: 10.2
    // and the mirrored 10.9 both floor to 10. It has to be settled before the orb test, which asks
    // for the orb of the final letter.
    if (std::floor(d) == std::floor(parallel ? natalDeclination : -natalDeclination))
        letter = PartileLetter(letter);
    if (!(std::fabs(delta) < reach.EffectiveFor(letter)))
        return;
    // Both declinations are rounded to arc seconds before they are combined, so the stored
    // distance matches the rounded positions exactly.
    const long long ds = RoundToInt(d * 3600);
    const long long ns = RoundToInt(natalDeclination * 3600);
    const long long distance = NormArcSec180(parallel ? ds - ns : ns + ds);
    sink.Add(moving, angle, natal, letter, distance, moving.Point.DeclinationSpeed, reach.Wide);
}

// Tests the two places where the angle is exact, natal plus angle first, then natal minus angle,
// and adds at most one aspect. With a natal point at 10 and a square, a moving point at 101 is 1
// degree past the first place; one at 279 is 1 degree short of the second, at 280.
void FindLongitudeAspect(const SearchPoint& moving, int angle, PointCode natal, double natalLongitude,
                         const OrbReach& reach, const AspectSink& sink)
{
    const double l = moving.Point.Longitude;
    const double exact = ExactAngle(angle);
    const double delta = l - natalLongitude;
    const long long deltaSeconds = RoundToInt(l * 3600) - static_cast<long long>(RoundToInt(natalLongitude * 3600));
    const long long exactSeconds = RoundToInt(exact * 3600);
    // Compares whole degrees and not the orb: 100.9 against 10.1 is a partile square because 100 -
    // 10 = 90, though the points are 90.8 apart. An exact angle with a fraction cannot match.
    const bool partile = exact == AngleDistance(std::floor(l) - std::floor(natalLongitude));
    const double behind = AngleDistance(delta - exact);
    const double ahead = AngleDistance(delta + exact);
    // Needs the signed deviation from Norm180; the folded distances above have lost the side on
    // which the point stands.
    auto letterFor = [&](double deviation) {
        const QChar letter = ApproachLetter(deviation, moving.Point.Speed);
        return partile ? PartileLetter(letter) : letter;
    };
    // The letter decides which orb applies, so the larger Candidate admits the pair first and the
    // letter's own orb is tested after. Once inside Candidate this side settles the matter, even
    // if that orb then refuses it.
    if (reach.Candidate > behind) {
        const QChar letter = letterFor(Norm180(delta - exact));
        if (reach.EffectiveFor(letter) > behind)
            sink.Add(moving, angle, natal, letter, NormArcSec180(deltaSeconds - exactSeconds), moving.Point.Speed,
                     reach.Wide);
        return;
    }
    // The other side of the natal point; for 0 and 180 the sides coincide.
    if (reach.Candidate > ahead) {
        const QChar letter = letterFor(Norm180(delta + exact));
        const double effective = reach.EffectiveFor(letter);
        if (effective > ahead && effective <= behind)
            sink.Add(moving, angle, natal, letter, NormArcSec180(deltaSeconds + exactSeconds), moving.Point.Speed,
                     reach.Wide);
    }
}

// The exact angle of each orb-table column.
const std::array<double, OrbColumnCount> ColumnAngles = [] {
    std::array<double, OrbColumnCount> angles{};
    for (int column = 0; column < OrbColumnCount; ++column)
        angles[column] = ExactAngle(AspectAngles[column]);
    return angles;
}();

// Whether a longitude aspect can lie within reach: the separation of the two
// points (0 to 180) is never nearer the exact angle than either side's
// distance, so a pair far from the angle is passed over at once. The margin
// keeps rounding from dropping a pair at the very edge.
double ReachOfColumn(double wide, double reachFactor) { return std::fabs(wide) * reachFactor + 1e-9; }

// With a doubled orb of 6 and a factor of 0.5, a square passes for separations between 87 and 93.
bool MayReach(double separation, int column, double wide, double reachFactor)
{
    return std::fabs(separation - ColumnAngles[column]) < ReachOfColumn(wide, reachFactor);
}

// Whole degrees 0 to 180 inclusive; an exact opposition needs the last entry to itself.
constexpr int SeparationDegrees = 181;
constexpr int ParallelColumn = 20;
constexpr int ContraparallelColumn = 21;
// Ties the two positions to the aspect table: reordering it stops the build before parallels could
// be handled as longitude aspects.
static_assert(AspectAngles[ParallelColumn] == ParallelCode && AspectAngles[ContraparallelColumn] == ContraparallelCode);

bool IsParallelColumn(int column) { return column == ParallelColumn || column == ContraparallelColumn; }

std::size_t PairIndex(int slot, PointCode natal) { return static_cast<std::size_t>(slot) * NatalCodeCount + natal; }

// The row of the pair's orbs in the search tables; the tables' sizes are
// checked when a search is prepared.
std::size_t RowOf(const TechniqueSettings& settings, int slot, PointCode natal)
{
    return settings.OrbRowOf[PairIndex(slot, natal)];
}

// Points at OrbColumnCount doubled, signed orbs. The pointer goes stale if the tables grow, so it
// is meant for finished settings.
const double* WideOrbRow(const TechniqueSettings& settings, int slot, PointCode natal)
{
    return settings.OrbRows.data() + RowOf(settings, slot, natal) * OrbColumnCount;
}

// Points at 181 masks, one per whole degree of separation; bit n of a mask stands for column n of
// AspectAngles.
const std::uint32_t* ReachableColumnsOf(const TechniqueSettings& settings, int slot, PointCode natal)
{
    return settings.ReachableColumns.data() + RowOf(settings, slot, natal) * SeparationDegrees;
}

// Adds a row of orbs to the search tables: the whole degrees of separation
// from which a column's aspect may be in reach (those whose degree meets the
// aspect's angle widened by its reach) and the reach of the parallels.
void AddOrbRow(TechniqueSettings& s, std::span<const double> wides)
{
    // The four tables grow together, so row n in each of them belongs to the same set of orbs.
    s.OrbRows.insert(s.OrbRows.end(), wides.begin(), wides.end());
    s.ReachableColumns.resize(s.ReachableColumns.size() + SeparationDegrees, 0);
    // Taken after the resize, which may move the storage.
    std::uint32_t* columns = s.ReachableColumns.data() + s.ReachableColumns.size() - SeparationDegrees;
    // The 181 degrees fit into three words: degree 90 is bit 26 of word 1.
    std::array<std::uint64_t, 3> degrees{};
    // -1 stands for a parallel column without an orb, since no absolute difference lies below it.
    // Should a large spread lift it above zero, FindPairAspects still drops the column for its
    // zero orb.
    std::array<double, 2> parallels{-1.0, -1.0};
    for (int column = 0; column < OrbColumnCount; ++column) {
        if (wides[column] == 0.0)
            continue;
        // Built on the effective orb, not the doubled one: 5 in the table at a factor of 0.5
        // reaches 2.5 degrees.
        const double reach = ReachOfColumn(wides[column], s.ReachFactor);
        if (IsParallelColumn(column)) {
            parallels[column - ParallelColumn] = reach;
            continue;
        }
        const double exact = ColumnAngles[column];
        const int first = std::max(0, static_cast<int>(std::floor(exact - reach)));
        const int last = std::min(SeparationDegrees - 1, static_cast<int>(std::ceil(exact + reach)));
        for (int degree = first; degree <= last; ++degree) {
            // Keeps a degree when its span up to the next whole degree overlaps the interval
            // around the angle. A square with a reach of 2.5 covers 87.5 to 92.5: degree 87 stays,
            // degree 93, offered by the rounding up, drops out.
            if (exact - reach < degree + 1 && exact + reach > degree) {
                columns[degree] |= std::uint32_t{1} << column;
                degrees[degree / 64] |= std::uint64_t{1} << (degree % 64);
            }
        }
    }
    s.ReachableDegrees.push_back(degrees);
    s.ParallelReach.push_back(parallels);
}

// Gathers the distinct rows of orbs, told apart by their bits, and the row of
// each pair.
void BuildSearchTables(TechniqueSettings& s)
{
    using RowBits = std::array<std::uint64_t, OrbColumnCount>;
    // Expects empty tables. Row numbers follow the order of first appearance, the same order in
    // which AddOrbRow appends; storing a row once saves repeating its 181 masks for every pair
    // that shares it.
    std::map<RowBits, std::uint16_t> rows;
    const std::size_t pairs = static_cast<std::size_t>(ForecastSlotCount) * NatalCodeCount;
    s.OrbRowOf.assign(pairs, 0);
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const std::span<const double> wides(s.WideOrbs.constData() + pair * OrbColumnCount, OrbColumnCount);
        RowBits bits;
        // Comparing bits keeps orbs of opposite sign in separate rows, which the '+' and '-' marks
        // depend on, and gives the map a strict order for whatever value a double holds.
        std::transform(wides.begin(), wides.end(), bits.begin(), [](double w) { return std::bit_cast<std::uint64_t>(w); });
        // The size is read before the insertion, so a new row receives the count of rows so far: 0
        // for the first one.
        const auto [row, added] = rows.try_emplace(bits, static_cast<std::uint16_t>(rows.size()));
        if (added)
            AddOrbRow(s, wides);
        s.OrbRowOf[pair] = row->second;
    }
}

// The separation of two longitudes folded into 0 to 180; without the
// remainder for the usual longitudes in [0, 360).
double FoldedSeparation(double a, double b)
{
    const double d = std::fabs(a - b);
    // Written as a negation so that a difference that is not a number also takes the general path.
    // In the usual case 350 against 20 gives 330, folded to 30.
    if (!(d < 360.0))
        return AngleDistance(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

// The parallel columns of the pair whose declinations may lie within reach,
// the moving one anywhere within Spread degrees of where it stands, when the
// search takes parallels; the margin of MayReach keeps every parallel
// FindParallel would take.
std::uint32_t ParallelColumnsInReach(const MovingPoint& moving, int slot, PointCode natal, const AspectSearch& search,
                                     double spread = 0.0)
{
    // Codes from 50 up are cusps and angles, for which NatalPointsOf fills no declination.
    if (!search.Parallels || natal >= 50 || !moving.HasDeclination)
        return 0;
    const std::array<double, 2>& reach = search.Settings.ParallelReach[RowOf(search.Settings, slot, natal)];
    const double natalDeclination = search.Natal.Declinations[natal];
    std::uint32_t columns = 0;
    if (std::fabs(moving.Declination - natalDeclination) < reach[0] + spread)
        columns |= std::uint32_t{1} << ParallelColumn;
    if (std::fabs(moving.Declination + natalDeclination) < reach[1] + spread)
        columns |= std::uint32_t{1} << ContraparallelColumn;
    return columns;
}

// The columns of the pair that may hold an aspect at this separation; most
// pairs are passed over with one look at the bits of their whole degrees.
std::uint32_t ColumnsInReach(const MovingPoint& point, int slot, PointCode natal, double separation,
                             const AspectSearch& search)
{
    const std::uint32_t parallels = ParallelColumnsInReach(point, slot, natal, search);
    // Separations are not negative, so the cast rounds down; the minimum keeps the index inside
    // the 181 entries.
    const int degree = std::min(static_cast<int>(separation), SeparationDegrees - 1);
    const auto& degrees = search.Settings.ReachableDegrees[RowOf(search.Settings, slot, natal)];
    // The bit is clear when no longitude column reaches this degree; parallels depend on
    // declination alone and have to be returned regardless.
    if (!((degrees[degree / 64] >> (degree % 64)) & 1))
        return parallels;
    return ReachableColumnsOf(search.Settings, slot, natal)[degree] | parallels;
}

// The columns of the pair that may hold an aspect while the moving point
// stays within its spread: a separation changes no faster than a longitude,
// so a column whose angle lies farther from the separation than its reach and
// the spread together never comes within reach. Most pairs are passed over
// with a look at the columns of the whole degrees it can pass through.
std::uint32_t ColumnsWithin(const MovingPoint& point, int slot, PointCode natal, const PointSpread& spread,
                            const AspectSearch& search)
{
    // Rounding of the stepped positions stays far inside this margin.
    constexpr double Margin = 1e-7;
    std::uint32_t columns = ParallelColumnsInReach(point, slot, natal, search, std::fabs(spread.Declination) + Margin);
    const double separation = FoldedSeparation(point.Longitude, search.Natal.Longitudes[natal]);
    const double spreadReach = std::fabs(spread.Longitude) + Margin;
    // Clipping at 0 and 180 loses nothing: a point that passes the conjunction or opposition folds
    // back into the range already covered. From separation 2 with a spread of 5 it stays within 0
    // to 7.
    const int first = static_cast<int>(std::max(0.0, separation - spreadReach));
    const int last = std::min(static_cast<int>(separation + spreadReach), SeparationDegrees - 1);
    const TechniqueSettings& settings = search.Settings;
    const std::uint32_t* reachable = ReachableColumnsOf(settings, slot, natal);
    std::uint32_t near = 0;
    for (int degree = first; degree <= last; ++degree)
        near |= reachable[degree];
    const double* wides = WideOrbRow(settings, slot, natal);
    // Visits the set bits from the lowest, clearing one per round, and replaces the whole-degree
    // guess by the true separation. At 57.2 with a spread of 3, a sextile reaching 1 degree is
    // kept: 2.8 is less than 4.
    for (; near != 0; near &= near - 1) {
        const int column = std::countr_zero(near);
        if (std::fabs(separation - ColumnAngles[column]) < ReachOfColumn(wides[column], settings.ReachFactor) + spreadReach)
            columns |= std::uint32_t{1} << column;
    }
    return columns;
}

// Takes the candidate columns and runs the tests from cheap to costly: orb present, within reach,
// allowed, signs, then the exact finder. Columns go from low to high, which fixes the order of a
// pair's aspects in the result.
void FindPairAspects(const SearchPoint& moving, int slot, PointCode natal, std::uint32_t columns, double separation,
                     const AspectSearch& search, const AspectSink& sink)
{
    const TechniqueSettings& settings = search.Settings;
    const double natalLongitude = search.Natal.Longitudes[natal];
    const double* wides = WideOrbRow(settings, slot, natal);
    for (; columns != 0; columns &= columns - 1) {
        const int column = std::countr_zero(columns);
        const double wide = wides[column];
        const int angle = AspectAngles[column];
        const bool parallel = angle == ParallelCode || angle == ContraparallelCode;
        // The masks speak for whole degrees or a whole spread, so the actual separation is checked
        // again here. Parallels skip this, as their reach has nothing to do with longitude.
        if (wide == 0.0 || (!parallel && !MayReach(separation, column, wide, settings.ReachFactor)))
            continue;
        if (search.MainOnly && !IsForecastAspectAllowed(moving.Code, angle, natal, sink.Technique))
            continue;
        if (FailsSignRule(settings.Orbs, angle, moving.Point.Longitude, natalLongitude))
            continue;
        const OrbReach reach = ReachOf(wide, settings.Orbs);
        if (parallel) {
            FindParallel(moving, angle, natal, search.Natal.Declinations[natal], reach, sink);
        } else {
            FindLongitudeAspect(moving, angle, natal, natalLongitude, reach, sink);
        }
    }
}

// A Moon-only search covers slot 1 by itself; the first and last slot are then the same.
int FirstSlotSearched(bool moonOnly) { return moonOnly ? 1 : 0; }

int LastSlotSearched(const AspectSearch& search, bool moonOnly) { return moonOnly ? 1 : search.LastSlot; }

// Negative when the date lies before the birth; progressions and arcs rely on that sign.
double ElapsedSeconds(const Timestamp& birthStamp, const TimeArray& date)
{
    return static_cast<double>(SecondsBetween(birthStamp, ArrayToTimestamp(date)));
}

} // namespace

// Gives the position past the last slot for a code that has none, so callers must check the result
// before using it as an index, as Take does.
int ForecastSlotOf(PointCode Code)
{
    return static_cast<int>(std::find(ForecastSlotPoints.begin(), ForecastSlotPoints.end(), Code) -
                            ForecastSlotPoints.begin());
}

bool IsFactorOn(const QString& FactorFlags, ForecastFactor Factor)
{
    return CharAt1(FactorFlags, Factor) == QLatin1Char('1');
}

// A slot switched off here is not computed and stays out of use. Slots 11 and 12 share one flag;
// those not named are on for the whole range of point slots.
bool IsTransitSlotOn(int Slot, const QString& FactorFlags)
{
    switch (Slot) {
    case 10: return IsFactorOn(FactorFlags, TransitChiron);
    case 11:
    case 12: return IsFactorOn(FactorFlags, TransitNodes);
    case 13: return IsFactorOn(FactorFlags, TransitOsculatingApogee);
    case 14: return IsFactorOn(FactorFlags, TransitMeanApogee);
    default: return Slot >= 0 && Slot < ForecastPointSlots;
    }
}

TechniqueSettings MakeTechniqueSettings(QChar Kind, const ChartSettingsValues& Chart, const OrbSettingsValues& Orbs)
{
    TechniqueSettings s;
    s.Kind = Kind;
    s.Orbs = Orbs;
    s.PointFlags = ShownPointFlags(Chart);
    s.Aberration = Chart.Aberration;
    // The larger percentage bounds both effective orbs, so the quick filters drop nothing that
    // either letter would admit. 100 and 80 percent give 0.5, half the doubled orb.
    s.ReachFactor = 0.005 * std::max(Orbs.ApplyingPercent, Orbs.SeparatingPercent);
    // Starts at zero so that the codes skipped below end up without aspects.
    s.WideOrbs = QList<double>(qsizetype{ForecastSlotCount} * NatalCodeCount * OrbColumnCount, 0.0);
    const QChar technique = Kind.toLower();
    for (int slot = 0; slot < ForecastSlotCount; ++slot) {
        for (PointCode natal = 1; natal < NatalCodeCount; ++natal) {
            if (!HasOrbRow(natal))
                continue;
            for (int column = 0; column < OrbColumnCount; ++column) {
                const double orb = GetOrbOf(Orbs.Table, Orbs.Rule, ForecastSlotPoints[slot], natal,
                                            AspectAngles[column], technique, Kind);
                s.WideOrbs[(slot * NatalCodeCount + natal) * OrbColumnCount + column] = 2 * orb;
            }
        }
    }
    // Comes last because it reads the finished WideOrbs and the ReachFactor.
    BuildSearchTables(s);
    return s;
}

TechniqueSettings LoadTechniqueSettings(QChar Kind)
{
    return MakeTechniqueSettings(Kind, LoadChartSettingsValue(Kind), LoadOrbSettingsValue(Kind));
}

QString ForecastAspect::Item() const
{
    // The fields before the distance have fixed places and the distance runs to the end. Moving
    // point 4, angle 90, natal point 10, 's', '3' and 5400 seconds give "0409010s35400".
    return IntToStrZero(Moving, 2) + IntToStrZero(Angle, 3) + IntToStrZero(Natal, 2) + Letter + DayMark +
           QString::number(Distance);
}

// Decides by point codes and angle alone; techniques other than 't', 'p' and 'w' accept
// everything. The rules are applied in order, and the closing test on the natal point overrides
// whatever came before.
bool IsForecastAspectAllowed(PointCode MovingPoint, int Angle, PointCode NatalPoint, QChar Technique)
{
    const PointCode a = MovingPoint;
    const PointCode b = NatalPoint;
    const int g = Angle;
    const bool transit = Technique == QLatin1Char('t');
    if (!transit && !IsProgression(Technique))
        return true;
    // Conjunctions and the codes above 700 start out allowed.
    bool allowed = g == 0 || g > 700;
    auto in = [g](std::initializer_list<int> set) { return std::find(set.begin(), set.end(), g) != set.end(); };
    const auto main = {60, 90, 120, 180};
    const auto wide = {30, 45, 60, 90, 120, 135, 150, 180};
    if (transit) {
        if (a == 2 && b == 2 && in(main))
            allowed = true;
        // Point 2 gets its main aspects through the rule above, to its own natal place only; to
        // other points it keeps conjunctions and codes above 700.
        if (a != 2 && a != b && in(main))
            allowed = true;
        // Slower points with codes above 5 may also use 30, 45, 135 and 150: point 6 at 150 to
        // point 4 passes, point 3 at 150 to point 4 does not.
        if (a > 5 && a != b && in(wide))
            allowed = true;
        if (a == b && a != 2 && in(wide))
            allowed = true;
        // Withdraws conjunctions as well, so these natal points receive no transit under the
        // restriction.
        if (b >= 13 && b <= 50)
            allowed = false;
        return allowed;
    }
    // A progressed point to its own natal place may also use 45 and 135, except point 2. The
    // angles 30 and 150 stay out for progressions.
    if (a == b && in({45, 60, 90, 120, 135, 180}))
        allowed = !(a == 2 && (g == 45 || g == 135));
    if (a != b && in(main))
        allowed = a != 2;
    // Of the cusps, the first (51) and the tenth (60) remain as targets.
    if (b > 12 && b != 51 && b != 60)
        allowed = false;
    return allowed;
}

// The one-date form: it prepares the search anew on each call. Callers with many dates can prepare
// once and use AppendAspects or SteppingSearch.
ForecastAspects FindAspects(const MovingPointData& Moving, const NatalPoints& Natal, const TechniqueSettings& Settings,
                            QChar Technique, const QString& FactorFlags, bool MoonOnly)
{
    ForecastAspects items;
    AppendAspects(Moving, PrepareAspectSearch(Natal, Settings, Technique, FactorFlags), MoonOnly, items);
    return items;
}

AspectSearch PrepareAspectSearch(const NatalPoints& Natal, const TechniqueSettings& Settings, QChar Technique,
                                 const QString& FactorFlags)
{
    // The search reads these tables unchecked, by slot, natal code, row and degree.
    const std::size_t pairs = static_cast<std::size_t>(ForecastSlotCount) * NatalCodeCount;
    const std::size_t rows = Settings.ReachableDegrees.size();
    // These comparisons are what permits unchecked indexing later. Settings whose tables were not
    // built by MakeTechniqueSettings, or natal lists too short for the last cusp, are refused
    // here.
    if (Settings.OrbRowOf.size() != pairs || Settings.OrbRows.size() != rows * OrbColumnCount ||
        Settings.ReachableColumns.size() != rows * SeparationDegrees || Settings.ParallelReach.size() != rows ||
        Natal.Longitudes.size() < NatalCodeCount || Natal.Declinations.size() < NatalCodeCount)
        ThrowRangeError(QStringLiteral("forecast search tables"));
    AspectSearch search{Natal, Settings, Technique, LastSlotSearched(Technique, FactorFlags),
                        Technique.isLower() && IsFactorOn(FactorFlags, MainAspectsOnly),
                        SearchesParallels(Technique, FactorFlags), {}, 0};
    for (PointCode code = 1; code < NatalCodeCount; ++code) {
        // A negative longitude means the point is not in use. Targets are gathered in rising code
        // order, which the results follow within a slot.
        if (Natal.Longitudes[code] >= 0 && IsNatalPointSearched(code, Technique, Settings, FactorFlags))
            search.Targets[search.TargetCount++] = code;
    }
    return search;
}

// Adds to Items without clearing them, slot by slot, then target by target. Moving must hold the
// positions for the technique the search was prepared for.
void AppendAspects(const MovingPointData& Moving, const AspectSearch& Search, bool MoonOnly, ForecastAspects& Items)
{
    const AspectSink sink{Items, Search.Technique};
    const std::span<const PointCode> targets(Search.Targets.data(), Search.TargetCount);
    for (int slot = FirstSlotSearched(MoonOnly); slot <= LastSlotSearched(Search, MoonOnly); ++slot) {
        const MovingPoint& point = Moving.Slots[slot];
        if (!point.InUse)
            continue;
        const SearchPoint moving{ForecastSlotPoints[slot], point};
        for (const PointCode natal : targets) {
            const double separation = FoldedSeparation(point.Longitude, Search.Natal.Longitudes[natal]);
            const std::uint32_t columns = ColumnsInReach(point, slot, natal, separation, Search);
            if (columns != 0)
                FindPairAspects(moving, slot, natal, columns, separation, Search, sink);
        }
    }
}

SteppingSearch::SteppingSearch(const AspectSearch& Search, bool MoonOnly) : Search_(Search), MoonOnly_(MoonOnly) {}

// Collects the pairs that could come into aspect while the points stay within Spreads of Start.
// Append is complete only inside that range, so positions beyond it need a new Focus. A slot not
// in use at Start is left out until then.
void SteppingSearch::Focus(const MovingPointData& Start, const PointSpreads& Spreads)
{
    // Replaces the pairs of the previous focus, while the marks set by Take stay in force.
    PairCount_ = 0;
    const std::span<const PointCode> targets(Search_.Targets.data(), Search_.TargetCount);
    for (int slot = FirstSlotSearched(MoonOnly_); slot <= LastSlotSearched(Search_, MoonOnly_); ++slot) {
        const MovingPoint& point = Start.Slots[slot];
        if (!point.InUse)
            continue;
        for (const PointCode natal : targets) {
            const std::uint32_t columns = ColumnsWithin(point, slot, natal, Spreads[slot], Search_);
            if (columns != 0)
                Pairs_[PairCount_++] = {static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(natal), columns};
        }
    }
}

// Repeats the exact tests for the focused pairs at the new positions. Pairs were stored by slot
// and then target, so the order agrees with AppendAspects.
void SteppingSearch::Append(const MovingPointData& Moving, ForecastAspects& Items) const
{
    const AspectSink sink{Items, Search_.Technique};
    for (int i = 0; i < PairCount_; ++i) {
        const Pair& pair = Pairs_[i];
        const MovingPoint& point = Moving.Slots[pair.Slot];
        // Removes the taken columns, leaving other angles of the same pair open.
        const std::uint32_t columns = pair.Columns & ~Taken_[PairIndex(pair.Slot, pair.Natal)];
        if (!point.InUse || columns == 0)
            continue;
        const double separation = FoldedSeparation(point.Longitude, Search_.Natal.Longitudes[pair.Natal]);
        FindPairAspects({ForecastSlotPoints[pair.Slot], point}, pair.Slot, pair.Natal, columns, separation, Search_,
                        sink);
    }
}

// Marks a pair and angle as done, and later calls of Append skip it. The mark ignores letter,
// distance and side, so the same angle on the other side of the natal point is skipped too.
void SteppingSearch::Take(const ForecastAspect& Aspect)
{
    const int slot = ForecastSlotOf(Aspect.Moving);
    const auto column = std::find(AspectAngles.begin(), AspectAngles.end(), Aspect.Angle) - AspectAngles.begin();
    // An unknown point or angle yields an index past the end and would write outside the marks.
    if (slot >= ForecastSlotCount || Aspect.Natal < 0 || Aspect.Natal >= NatalCodeCount || column >= OrbColumnCount)
        ThrowRangeError(QStringLiteral("aspect %1").arg(Aspect.Item()));
    Taken_[PairIndex(slot, Aspect.Natal)] |= std::uint32_t{1} << column;
}

// Returns a point not in use when the ephemeris fails. If just the equatorial call fails, the
// longitude remains valid and HasDeclination stays false, which keeps the point out of the
// parallels.
MovingPoint EphemerisPoint(PointCode Code, double JdUt, bool Aberration, bool WithDeclination)
{
    MovingPoint point;
    // Kept between calls: a forecast makes thousands of them.
    thread_local std::vector<double> pos(6);
    const SkyView view{Aberration, std::nullopt};
    if (!CalcPlanet(Code, pos, JdUt, view))
        return point;
    point.InUse = true;
    // Copied out now because the equatorial call below overwrites the same buffer.
    point.Longitude = pos[0];
    point.Speed = pos[3];
    if (WithDeclination && CalcPlanetEqu(Code, pos, JdUt, view)) {
        point.HasDeclination = true;
        point.Declination = pos[1];
        point.DeclinationSpeed = pos[4];
    }
    return point;
}

namespace {

// Clears first, so slots that are switched off do not keep positions from an earlier date.
void FillTransitPoints(const TimeArray& Date, bool Aberration, const QString& FactorFlags, MovingPointData& Moving)
{
    Moving.Clear();
    const double jd = GetJulianDay(Date);
    const bool declinations = IsFactorOn(FactorFlags, TransitDeclinations);
    for (int slot = 0; slot < ForecastPointSlots; ++slot) {
        if (IsTransitSlotOn(slot, FactorFlags))
            Moving.Slots[slot] = EphemerisPoint(ForecastSlotPoints[slot], jd, Aberration, declinations);
    }
}

void FillProgressedPoints(const TimeArray& Date, const Timestamp& BirthStamp, int Direction, bool Aberration,
                          const QString& FactorFlags, MovingPointData& Moving)
{
    Moving.Clear();
    const QChar technique = Direction < 0 ? QLatin1Char('w') : QLatin1Char('p');
    const double jd = GetJulianDay(ProgressedMoment(BirthStamp, Date, Direction));
    const bool declinations = IsFactorOn(FactorFlags, ProgressedDeclinations);
    // Stops where the search will stop, sparing ephemeris calls for points that would not be
    // looked at.
    for (int slot = 0; slot <= LastSlotSearched(technique, FactorFlags); ++slot)
        Moving.Slots[slot] = EphemerisPoint(ForecastSlotPoints[slot], jd, Aberration, declinations);
}

// Moves the natal points by one common arc, at one common rate. Without an arc, the slots stay
// cleared and the search finds nothing.
void FillDirectedPoints(const TimeArray& Date, const Timestamp& BirthStamp, QChar Technique, const NatalPoints& Natal,
                        bool Aberration, MovingPointData& Moving)
{
    Moving.Clear();
    const auto arc = CalcDirectionArc(Technique, BirthStamp, Date, Natal, Aberration);
    if (!arc)
        return;
    for (int slot = 0; slot < ForecastSlotCount; ++slot) {
        const double natal = CheckedAt(Natal.Longitudes, ForecastSlotPoints[slot]);
        // Skips a natal point that could not be computed; adding the arc would turn its negative
        // marker into a plausible longitude.
        if (natal < 0)
            continue;
        MovingPoint& point = Moving.Slots[slot];
        point.InUse = true;
        point.Longitude = Norm360(natal + arc->Arc);
        point.Speed = arc->Rate;
    }
}

} // namespace

ForecastAspects CalcTransitAspects(const TimeArray& Date, const NatalPoints& Natal, const TechniqueSettings& Settings,
                                   const QString& FactorFlags, MovingPointData& Moving)
{
    FillTransitPoints(Date, Settings.Aberration, FactorFlags, Moving);
    return FindAspects(Moving, Natal, Settings, QLatin1Char('t'), FactorFlags);
}

QChar ProgressionKind(int Direction) { return Direction < 0 ? QLatin1Char('W') : QLatin1Char('P'); }

// One day after the birth stands for one year of life, one day before it when Direction is -1. At
// 30 years, 946728000 seconds divided by 365.25 make 2592000 seconds, which is 30 days.
TimeArray ProgressedMoment(const Timestamp& BirthStamp, const TimeArray& Date, int Direction)
{
    const double shift = std::nearbyint(ElapsedSeconds(BirthStamp, Date) / DaysPerYear) * Direction;
    return AddSecondsArray(TimestampToArray(BirthStamp), CheckedNarrow(static_cast<long long>(shift)));
}

ForecastAspects CalcProgressionAspects(const TimeArray& Date, const Timestamp& BirthStamp, int Direction,
                                       const NatalPoints& Natal, const TechniqueSettings& Settings,
                                       const QString& FactorFlags, MovingPointData& Moving)
{
    // 'P' and 'W' carry settings of their own, so a mismatch with Direction would search with the
    // wrong orbs.
    if (Settings.Kind != ProgressionKind(Direction))
        ThrowRangeError(QStringLiteral("progression settings of kind %1").arg(Settings.Kind));
    FillProgressedPoints(Date, BirthStamp, Direction, Settings.Aberration, FactorFlags, Moving);
    const QChar technique = Direction < 0 ? QLatin1Char('w') : QLatin1Char('p');
    return FindAspects(Moving, Natal, Settings, technique, FactorFlags);
}

// Returns the arc in degrees and its rate in degrees a day. After two years 'x' gives 2 degrees
// and 'z' gives 60, from the elapsed time alone; the remaining case needs the Sun, natal and
// progressed, and returns nothing if either is lacking.
std::optional<DirectionArc> CalcDirectionArc(QChar Technique, const Timestamp& BirthStamp, const TimeArray& Date,
                                             const NatalPoints& Natal, bool Aberration)
{
    const double elapsed = ElapsedSeconds(BirthStamp, Date);
    if (Technique == QLatin1Char('x'))
        return DirectionArc{elapsed / SecondsPerJulianYear * SymbolicDegreesPerYear, SymbolicDegreesPerYear / DaysPerYear};
    if (Technique == QLatin1Char('z'))
        return DirectionArc{elapsed / SecondsPerJulianYear * ProfectionDegreesPerYear,
                            ProfectionDegreesPerYear / DaysPerYear};
    const double natalSun = CheckedAt(Natal.Longitudes, 1);
    if (natalSun < 0)
        return std::nullopt;
    const MovingPoint sun = EphemerisPoint(1, GetJulianDay(ProgressedMoment(BirthStamp, Date, 1)), Aberration, false);
    if (!sun.InUse)
        return std::nullopt;
    // Before the birth the progressed Sun stands behind the natal one and the arc runs backwards.
    const double arc = elapsed >= 0 ? Norm360(sun.Longitude - natalSun) : -Norm360(natalSun - sun.Longitude);
    // The Sun's daily motion covers a year of life, so dividing by 365.25 gives the rate per
    // calendar day.
    return DirectionArc{arc, sun.Speed / DaysPerYear};
}

ForecastAspects CalcDirectionAspects(const TimeArray& Date, const Timestamp& BirthStamp, QChar Technique,
                                     const NatalPoints& Natal, const TechniqueSettings& Settings,
                                     const QString& FactorFlags, MovingPointData& Moving)
{
    FillDirectedPoints(Date, BirthStamp, Technique, Natal, Settings.Aberration, Moving);
    return FindAspects(Moving, Natal, Settings, Technique, FactorFlags);
}

// Gives the positions without searching for aspects. Kind may be in either case, since it is
// lowered before the filler is chosen; an unknown kind raises a range error.
MovingPointData CalcMovingChart(QChar Kind, const TimeArray& Date, const Timestamp& BirthStamp,
                                const NatalPoints& Natal, bool Aberration, const QString& FactorFlags)
{
    MovingPointData moving;
    const QChar technique = Kind.toLower();
    if (technique == QLatin1Char('t'))
        FillTransitPoints(Date, Aberration, FactorFlags, moving);
    else if (IsProgression(technique))
        FillProgressedPoints(Date, BirthStamp, technique == QLatin1Char('w') ? -1 : 1, Aberration, FactorFlags, moving);
    else if (IsDirection(technique))
        FillDirectedPoints(Date, BirthStamp, technique, Natal, Aberration, moving);
    else
        ThrowRangeError(QStringLiteral("moving chart of kind %1").arg(Kind));
    return moving;
}
