/*
 * Builds the sensitive points of a birth chart as fixed-column text lines and picks from them
 * those the Sun passes in a month or those near a longitude. The chart is computed from a record
 * or handed in; each used planet's arc to each cusp is then added to and subtracted from the Sun,
 * and each line carries a row of topic marks. The two pickers take the finished list and read
 * positions back from characters 5-12. The near-longitude picker also relies on the sorted order:
 * the Sun's line first, then the two points of each cusp and planet side by side.
 */
#include "calculation/SensitivePoints.h"

#include "calculation/PlanetStrength.h"
#include "calculation/Stars.h"
#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

constexpr PointCode LastPointPlanet = 12;
// Both reaches are in arc-seconds, 3 and 5 degrees, and exclusive: a Sun line exactly 3 degrees
// away already loses its marks.
constexpr ArcSeconds SunMarkedReach = 3 * 3600;
constexpr ArcSeconds NearReach = 5 * 3600;
constexpr int PassageDaysAround = 3;

// One bit per point code, tested with 1u << code. Mercury (3) and Neptune (9) are in neither group
// below, so the rules that need them name them directly.
const unsigned AllPlanets = PointMask({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
const unsigned Malefics = PointMask({5, 7, 8, 10, 12});
const unsigned Benefics = PointMask({1, 2, 4, 6, 11});

// A topic rule fires for a line of one of Cusps when the planet is one of
// Planets, the sex condition holds and the planet is linked to one of Houses.
struct TopicRule {
    unsigned Cusps;
    unsigned Planets;
    bool WomanOnly;
    std::vector<int> Houses;
    // Numbered from 1; the highest in the table is 36, so a marks row must have at least that many
    // characters.
    std::vector<int> Topics;
};

const std::vector<TopicRule>& TopicRules()
{
    const unsigned notSaturnOrSouthNode = AllPlanets & ~PointMask({7, 12});
    static const std::vector<TopicRule> rules = {
        {PointMask({5}), Benefics, false, {7}, {2, 3, 4}},
        {PointMask({7}), Benefics, false, {5}, {2, 3, 4}},
        {PointMask({11}), notSaturnOrSouthNode, false, {7}, {6}},
        {PointMask({7}), notSaturnOrSouthNode, false, {11}, {6}},
        {PointMask({1}), PointMask({2, 4}), false, {5, 7}, {9}},
        {PointMask({1}), PointMask({1, 5}), true, {5, 7}, {9}},
        {PointMask({1}), PointMask({4}), false, {5}, {21, 27, 28}},
        {PointMask({1, 10}), PointMask({3}), false, {3, 9}, {15, 17, 25}},
        {PointMask({1, 10}), PointMask({3}), false, {3}, {26}},
        {PointMask({1}), Malefics, false, {6, 12}, {22}},
        {PointMask({1}), Malefics, false, {8}, {23}},
        {PointMask({1}), PointMask({6}), false, {7}, {19}},
        {PointMask({1}), PointMask({6}), false, {10}, {18, 19, 32, 33, 34}},
        {PointMask({1}), PointMask({5}), false, {10}, {35, 36}},
        {PointMask({1, 10}), PointMask({9}), false, {5}, {27, 30}},
        {PointMask({1, 10}), PointMask({9}), false, {9}, {31}},
        {PointMask({5}), PointMask({2, 4}), false, {7}, {9}},
        {PointMask({5}), PointMask({1, 5}), true, {7}, {9}},
        {PointMask({6}), Malefics, false, {12}, {22}},
        {PointMask({7}), PointMask({2, 4}), false, {5}, {9}},
        {PointMask({7}), PointMask({1, 5}), true, {5}, {9}},
        {PointMask({10}), PointMask({2}), false, {5, 7}, {9}},
        {PointMask({12}), Malefics, false, {6}, {22}},
    };
    return rules;
}

bool InUse(const std::vector<double>& positions, PointCode p)
{
    return p < static_cast<int>(positions.size()) && positions[p] != PointNotInUse;
}

// A strength of 4.5 or more, or a link to the cusp's house, marks every topic.
QString TopicMarks(int cusp, PointCode planet, bool strong, const std::vector<bool>& links, bool woman)
{
    const bool all = strong || links[cusp];
    QString marks(SensitiveTopicCount, all ? QLatin1Char('*') : QLatin1Char('.'));
    // Rules only add stars, so their order does not matter and they change nothing in a row that
    // is already full. For example, Jupiter (6) at cusp 1 with a link to house 10 stars topics 18,
    // 19, 32, 33 and 34.
    for (const TopicRule& rule : TopicRules()) {
        const bool fires = (rule.Cusps & (1u << cusp)) && (rule.Planets & (1u << planet)) &&
                           (woman || !rule.WomanOnly) &&
                           std::any_of(rule.Houses.begin(), rule.Houses.end(), [&](int h) { return links[h]; });
        if (fires) {
            for (const int topic : rule.Topics)
                marks[topic - 1] = QLatin1Char('*');
        }
    }
    return marks;
}

QString PointText(ArcSeconds point)
{
    // Sign and seven digits keep the field at eight characters: -20 degrees is -72000 and reads
    // -0072000. The largest value, 180 degrees or 648000, fits.
    return QString(MinusOrZeroChar(point)) + IntToStrZero(std::abs(point), 7);
}

// The arc-seconds of a line (characters 5-12).
ArcSeconds PointOfLine(const QString& line) { return StrToIntChecked(Copy1(line, 5, 8)); }

QString PickedLine(ArcSeconds distance, const QString& line)
{
    return QString::number(distance / 3600) + line + QLatin1Char('$') + QString::number(distance);
}

} // namespace

QStringList SensitivePointLines(const SensitiveChart& Chart, const SignRulerTables& Rulers)
{
    const std::vector<double>& pos = Chart.Positions;
    // Every point is measured from the Sun, so without it the list is empty.
    if (!InUse(pos, 1))
        return {};
    std::vector<int> planetHouses(LastPointPlanet + 1, 0);
    for (PointCode p = 1; p <= LastPointPlanet; ++p)
        planetHouses[p] = InUse(pos, p) ? GetHouse(Chart.Cusps, 0, pos[p]) : 0;
    const ArcSeconds sun = NormArcSec(DegToArcSec(pos[1]));
    // Head 0000 sorts before every cusp head, which starts at 01. The Sun stands here as 0 to 360
    // degrees while the points run to 180 either way; readers normalise the difference, so the two
    // ranges can mix.
    QStringList lines{QStringLiteral("0000") + IntToStrZero(sun, 8) + QString(SensitiveTopicCount, QLatin1Char('*'))};
    for (PointCode p = 1; p <= LastPointPlanet; ++p) {
        if (!InUse(pos, p))
            continue;
        QString strength;
        GetPlanetStrength(p, pos, strength, Chart.StarFlags, Chart.Cusps);
        // A text comparison, character by character, so it depends on the form in which
        // GetPlanetStrength writes the number.
        const bool strong = strength > QStringLiteral("4.4");
        std::vector<bool> links(13, false);
        for (int h = 1; h <= 12; ++h)
            links[h] = IsHouseLinked(h, p, Chart.Cusps, planetHouses, Rulers);
        for (int c = 1; c <= 12; ++c) {
            const QString head = IntToStrZero(c, 2) + IntToStrZero(p, 2);
            const QString marks = TopicMarks(c, p, strong, links, Chart.Woman);
            // With the Sun at 10, the planet at 50 and the cusp at 20 degrees, the arc is 30 and
            // the points fall at 40 and -20 degrees.
            const ArcSeconds arc = DegToArcSec(pos[p]) - DegToArcSec(CheckedAt(Chart.Cusps, c));
            lines << head + PointText(NormArcSec180(sun + arc)) + marks
                  << head + PointText(NormArcSec180(sun - arc)) + marks;
        }
    }
    // Both lines of a cusp and planet share their first four characters, so sorting keeps them
    // adjacent; ListNearLongitude depends on it.
    lines.sort(Qt::CaseInsensitive);
    return lines;
}

SensitiveChart SensitiveChartOfRecord(const QString& Record, bool Aberration)
{
    const SkyView view{Aberration, std::nullopt};
    const TimeArray birth = TimestampToArray(Copy1(Record, 16, 14));
    const double jd = GetJulianDay(birth);
    const double t = GetCenturies(birth);
    const auto coords = ParseLocationCoords(CopyFrom1(Record, 55));
    SensitiveChart chart;
    CalcHouses({coords[0], coords[1]}, BirthHouseSystem(coords[0]), chart.Cusps, jd);
    chart.Positions.assign(PointArraySize, PointNotInUse);
    for (PointCode p = 1; p <= LastPointPlanet; ++p) {
        std::vector<double> body;
        // A body that cannot be computed keeps PointNotInUse and later yields no lines.
        if (CalcPlanet(p, body, jd, view))
            chart.Positions[p] = body[0];
    }
    // Must follow the loop above, since the flags are worked out from the filled positions.
    for (PointCode p = 1; p <= 7; ++p)
        chart.StarFlags += GetStarFlag(p, chart.Positions, 0.25, 0.5, t);
    chart.Woman = CharAt1(Record, 54) == QLatin1Char('F');
    return chart;
}

QStringList CalcSensitivePoints(const QString& Record, const SignRulerTables& Rulers, bool Aberration)
{
    return SensitivePointLines(SensitiveChartOfRecord(Record, Aberration), Rulers);
}

QStringList ListSunPassages(const QStringList& Points, int Year, int Month, int Offset, bool Aberration)
{
    QStringList passages;
    std::vector<double> sunPos;
    // The 15th is the reference day, which keeps the straight-line estimate below within about
    // half a month.
    const double jd = GetJulianDay({Year, Month, 15, 0, 0, 0}) + Offset / 86400.0;
    if (!CalcPlanet(1, sunPos, jd, SkyView{Aberration, std::nullopt}))
        return passages;
    const ArcSeconds sun = DegToArcSec(sunPos[0]);
    const int speed = RoundToInt(sunPos[3] * 3600);
    const int days = QDate(Year, Month, 1).daysInMonth();
    for (const QString& line : Points) {
        const double ahead = NormArcSec180(PointOfLine(line) - static_cast<long long>(sun));
        // Floor also rounds down before the 15th. At 3550 arc-seconds a day, a point 8000 ahead
        // gives 2.25 days and day 17; one 1000 behind gives day 14.
        const int day = static_cast<int>(std::floor(ahead / speed)) + 15;
        // Admits day -2 up to three days past the month's end. Adding 2 keeps the two-digit prefix
        // from going negative, so day 17 is written 19.
        if (-PassageDaysAround < day && day < days + PassageDaysAround + 1)
            passages << IntToStrZero(day + 2, 2) + line + QStringLiteral("$-7");
    }
    return passages;
}

QStringList ListNearLongitude(const QStringList& Points, double Longitude)
{
    QStringList picked;
    if (Points.isEmpty())
        return picked;
    const ArcSeconds x = DegToArcSec(Longitude);
    const auto distanceOf = [&](const QString& line) { return ArcSecDistance(PointOfLine(line) - static_cast<long long>(x)); };
    const QString& sunLine = Points.first();
    const ArcSeconds sunDistance = distanceOf(sunLine);
    if (sunDistance < SunMarkedReach)
        picked << PickedLine(sunDistance, sunLine);
    else if (sunDistance < NearReach)
        picked << PickedLine(sunDistance, sunLine.left(12) + QString(SensitiveTopicCount, QLatin1Char('.')));
    // Index 0 is the Sun's line, so pair k sits at 2k-1 and 2k. Each pair gives at most one line,
    // the second on a tie.
    for (int k = 1; 2 * k < Points.size(); ++k) {
        const QString& first = Points.at(2 * k - 1);
        const QString& second = Points.at(2 * k);
        const ArcSeconds d1 = distanceOf(first);
        const ArcSeconds d2 = distanceOf(second);
        // The nearer point's own line, so that position and distance agree.
        if (std::min(d1, d2) < NearReach)
            picked << PickedLine(std::min(d1, d2), d1 < d2 ? first : second);
    }
    return picked;
}
