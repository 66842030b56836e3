#include "calculation/SensitivePoints.h"

#include "calculation/PlanetStrength.h"
#include "calculation/Planets.h"
#include "calculation/Stars.h"
#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int PlanetCount = 12;
constexpr int NearSun = 10800;      // 3 degrees, arc-seconds
constexpr int NearPoint = 18000;    // 5 degrees
// Charts beyond 66 33' take the axial-rotation houses.
constexpr int PolarArcMinutes = 66 * 60 + 33;
constexpr int PlacidusSystem = 1;
constexpr int AxialRotationSystem = 9;
// A strength text above this is a score of 4.5 or more.
const QString StrongText = QStringLiteral("4.4");

bool IsMalefic(int p) { return p == 5 || p == 7 || p == 8 || p == 10 || p == 12; }

// F[h]: the planet rules or co-rules the sign on cusp h, or stands in house h.
using HouseLinks = std::array<bool, 13>;

HouseLinks LinksOf(int p, const SensitiveChart& chart)
{
    HouseLinks f{};
    const int house = GetHouse(chart.Cusps, 0, chart.Longitudes[p]);
    for (int h = 1; h <= 12; ++h) {
        const int sign = SignIndexOf(chart.Cusps[h]);
        f[h] = chart.Rulers[sign] == p || chart.CoRulers[sign] == p || house == h;
    }
    return f;
}

struct TopicRule {
    std::vector<int> Cusps;
    std::function<bool(int p, const HouseLinks& f, bool woman)> Holds;
    std::vector<int> Topics;
};

bool In(int p, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), p) != set.end(); }

const std::vector<TopicRule>& TopicRules()
{
    static const std::vector<TopicRule> rules = {
        {{5}, [](int p, const HouseLinks& f, bool) { return In(p, {1, 2, 4, 6, 11}) && f[7]; }, {2, 3, 4}},
        {{7}, [](int p, const HouseLinks& f, bool) { return In(p, {1, 2, 4, 6, 11}) && f[5]; }, {2, 3, 4}},
        {{11}, [](int p, const HouseLinks& f, bool) { return p != 7 && p != 12 && f[7]; }, {6}},
        {{7}, [](int p, const HouseLinks& f, bool) { return p != 7 && p != 12 && f[11]; }, {6}},
        {{1}, [](int p, const HouseLinks& f, bool) { return In(p, {2, 4}) && (f[5] || f[7]); }, {9}},
        {{1}, [](int p, const HouseLinks& f, bool w) { return w && In(p, {1, 5}) && (f[5] || f[7]); }, {9}},
        {{1}, [](int p, const HouseLinks& f, bool) { return p == 4 && f[5]; }, {21, 27, 28}},
        {{1, 10}, [](int p, const HouseLinks& f, bool) { return p == 3 && (f[3] || f[9]); }, {15, 17, 25}},
        {{1, 10}, [](int p, const HouseLinks& f, bool) { return p == 3 && f[3]; }, {26}},
        {{1}, [](int p, const HouseLinks& f, bool) { return IsMalefic(p) && (f[6] || f[12]); }, {22}},
        {{1}, [](int p, const HouseLinks& f, bool) { return IsMalefic(p) && f[8]; }, {23}},
        {{1}, [](int p, const HouseLinks& f, bool) { return p == 6 && f[7]; }, {19}},
        {{1}, [](int p, const HouseLinks& f, bool) { return p == 6 && f[10]; }, {18, 19, 32, 33, 34}},
        {{1}, [](int p, const HouseLinks& f, bool) { return p == 5 && f[10]; }, {35, 36}},
        {{1, 10}, [](int p, const HouseLinks& f, bool) { return p == 9 && f[5]; }, {27, 30}},
        {{1, 10}, [](int p, const HouseLinks& f, bool) { return p == 9 && f[9]; }, {31}},
        {{5}, [](int p, const HouseLinks& f, bool) { return In(p, {2, 4}) && f[7]; }, {9}},
        {{5}, [](int p, const HouseLinks& f, bool w) { return w && In(p, {1, 5}) && f[7]; }, {9}},
        {{6}, [](int p, const HouseLinks& f, bool) { return IsMalefic(p) && f[12]; }, {22}},
        {{7}, [](int p, const HouseLinks& f, bool) { return In(p, {2, 4}) && f[5]; }, {9}},
        {{7}, [](int p, const HouseLinks& f, bool w) { return w && In(p, {1, 5}) && f[5]; }, {9}},
        {{10}, [](int p, const HouseLinks& f, bool) { return p == 2 && (f[5] || f[7]); }, {9}},
        {{12}, [](int p, const HouseLinks& f, bool) { return IsMalefic(p) && f[6]; }, {22}},
    };
    return rules;
}

QString MarksOf(int p, int c, const HouseLinks& f, const SensitiveChart& chart)
{
    const bool all = chart.Strengths[p] > StrongText || f[c];
    QString marks(SensitiveTopicCount, all ? QLatin1Char('*') : QLatin1Char('.'));
    for (const TopicRule& rule : TopicRules()) {
        if (std::find(rule.Cusps.begin(), rule.Cusps.end(), c) == rule.Cusps.end() || !rule.Holds(p, f, chart.Woman))
            continue;
        for (const int topic : rule.Topics)
            marks[topic - 1] = QLatin1Char('*');
    }
    return marks;
}

int WholeDegrees(int arcSeconds) { return arcSeconds / 3600; }

QString PickedLine(int distance, const QString& line)
{
    return QString::number(WholeDegrees(distance)) + line + QLatin1Char('$') + QString::number(distance);
}

} // namespace

QString SensitivePoint::Line() const
{
    const QString position = Cusp == 0 ? IntToStrZero(Position, 8)
                                       : QString(Position < 0 ? QLatin1Char('-') : QLatin1Char('0')) +
                                             IntToStrZero(std::abs(Position), 7);
    return IntToStrZero(Cusp, 2) + IntToStrZero(Planet, 2) + position + Marks;
}

std::vector<SensitivePoint> SensitivePointsOf(const SensitiveChart& Chart)
{
    const int sun = DegToArcSec(Chart.Longitudes[1]);
    std::vector<SensitivePoint> points;
    std::vector<SensitivePoint> pairs;
    points.push_back({0, 0, sun, QString(SensitiveTopicCount, QLatin1Char('*'))});
    for (int p = 1; p <= PlanetCount; ++p) {
        if (Chart.Longitudes[p] < 0)
            continue;
        const HouseLinks f = LinksOf(p, Chart);
        for (int c = 1; c <= 12; ++c) {
            const QString marks = MarksOf(p, c, f, Chart);
            const long long arc = DegToArcSec(Chart.Longitudes[p]) - static_cast<long long>(DegToArcSec(Chart.Cusps[c]));
            pairs.push_back({c, p, NormArcSec180(sun + arc), marks});
            pairs.push_back({c, p, NormArcSec180(sun - arc), marks});
        }
    }
    std::vector<std::pair<QString, SensitivePoint>> keyed;
    for (SensitivePoint& point : pairs)
        keyed.emplace_back(point.Line(), std::move(point));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (auto& [line, point] : keyed)
        points.push_back(std::move(point));
    return points;
}

SensitiveChart SensitiveChartOf(const TimeArray& BirthUt, double Latitude, double Longitude, bool Woman,
                                const ChartSettingsValues& Settings)
{
    SensitiveChart chart;
    const double jd = GetJulianDay(BirthUt);
    const bool polar = RoundToInt(std::fabs(Latitude) * 60) > PolarArcMinutes;
    CalcHouses({Latitude, Longitude}, polar ? AxialRotationSystem : PlacidusSystem, chart.Cusps, jd);
    chart.Longitudes.assign(PointArraySize, PointNotInUse);
    std::vector<double> pos;
    for (int p = 1; p <= PlanetCount; ++p) {
        if (CalcPlanetApparent(p, pos, jd, Settings.Aberration))
            chart.Longitudes[p] = pos[0];
    }
    QString starFlags;
    const double t = GetCenturies(BirthUt);
    for (int p = 1; p <= 7; ++p)
        starFlags += GetStarFlag(p, chart.Longitudes, 0.25, 0.5, t);
    for (int p = 1; p <= PlanetCount; ++p)
        GetPlanetStrength(p, chart.Longitudes, chart.Strengths[p], starFlags, chart.Cusps);
    chart.Woman = Woman;
    chart.Rulers = Settings.Rulers[0];
    chart.CoRulers = Settings.Rulers[1];
    return chart;
}

QStringList ListSunPassages(const std::vector<SensitivePoint>& Points, int Year, int Month, int Offset)
{
    const int days = DaysInMonth(Month, Year);
    std::vector<double> pos;
    CalcPlanet(1, pos, GetJulianDay(NormalizeDateTime({Year, Month, 15, 0, 0, Offset})));
    const int sun = DegToArcSec(pos[0]);
    const int speed = RoundToInt(pos[3] * 3600);
    QStringList passages;
    if (speed == 0)
        return passages;
    for (const SensitivePoint& point : Points) {
        const int day = static_cast<int>(std::floor(static_cast<double>(NormArcSec180(point.Position - sun)) / speed)) + 15;
        if (day > -3 && day < days + 4)
            passages << IntToStrZero(day + 2, 2) + point.Line() + QStringLiteral("$-7");
    }
    return passages;
}

QStringList ListNearLongitude(const std::vector<SensitivePoint>& Points, double Longitude)
{
    QStringList picked;
    if (Points.empty())
        return picked;
    const int x = DegToArcSec(Longitude);
    auto distanceOf = [x](const SensitivePoint& p) { return ArcSecDistance(static_cast<long long>(p.Position) - x); };
    const SensitivePoint& sun = Points.front();
    const int d = distanceOf(sun);
    if (d < NearSun)
        picked << PickedLine(d, sun.Line());
    else if (d < NearPoint)
        picked << PickedLine(d, sun.Line().left(12) + QString(SensitiveTopicCount, QLatin1Char('.')));
    // The two points of a pair follow each other; the nearer one is named.
    for (std::size_t k = 1; k + 1 < Points.size(); k += 2) {
        const int first = distanceOf(Points[k]);
        const int second = distanceOf(Points[k + 1]);
        const SensitivePoint& nearer = first < second ? Points[k] : Points[k + 1];
        if (std::min(first, second) < NearPoint)
            picked << PickedLine(std::min(first, second), nearer.Line());
    }
    return picked;
}

QStringList SensitiveContactsOf(const ChartState& Chart, double OtherSun, const ChartSettingsValues& Settings)
{
    const SensitiveChart chart = SensitiveChartOf(Chart.ChartUtcTime, CheckedAt(Chart.GeoPosition, 0),
                                                  CheckedAt(Chart.GeoPosition, 1),
                                                  Chart.ChartGender == QLatin1Char('F'), Settings);
    return ListNearLongitude(SensitivePointsOf(chart), OtherSun);
}
