/*
 * Directs bodies 1 to 12 and their aspect points to the twelve cusps and writes a dated text line
 * for each arc inside a window. CalcNatalArcs reads birth, sex and place from the record and
 * computes the cusps into an ArcChart, which has to be filled before the helpers read it. For a
 * point and cusp, a first mundane distance is refined by the planet's own motion into a direct and
 * a converse arc, ClassifyNatalArc grades it from the rule table, and ArcMonthKey turns it into a
 * year and month. Failures travel as empty optionals and drop the point or line concerned.
 */
#include "calculation/EqArcs.h"

#include "calculation/Planets.h"
#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Aspect classes of a step, as bits so that a rule can name several.
enum AspectClass : unsigned {
    Conjunction = 1,
    Harmonious = 2,
    Tense = 4,
    Quincunx = 8,
    AnyAspect = Conjunction | Harmonious | Tense | Quincunx,
};

using Points::TrueNode, Points::SouthNode;
constexpr PointCode LastArcPlanet = 12;
constexpr double PolarHouseLimit = 66.56;

// A step is 15 degrees, so 8 is 120 (harmonious), 9 is 135 (tense) and 10 is 150 (quincunx). The
// result 0, as for step 1, marks a step without an aspect; IsNatalArcStep and the rule search both
// depend on it.
unsigned AspectClassOf(int step)
{
    switch (step) {
    case 0: return Conjunction;
    case 2: case 4: case 8: case 16: case 20: case 22: return Harmonious;
    case 3: case 6: case 9: case 12: case 15: case 18: case 21: return Tense;
    case 10: case 14: return Quincunx;
    default: return 0;
    }
}

const unsigned AllPlanets = PointMask({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

// AllBut({12}) clears bit 12 and leaves bits 1 to 11.
unsigned AllBut(std::initializer_list<int> codes) { return AllPlanets & ~PointMask(codes); }

// PlanetMask holds PointMask bits and Aspects holds AspectClass bits, so a match is a nonzero AND.
// With WomanOnly false the sex is not looked at.
struct ArcRule {
    int Cusp;
    unsigned PlanetMask;
    unsigned Aspects;
    bool WomanOnly;
    std::vector<int> Houses;
};

// The strong natal arcs: a rule fires when the planet, the aspect class, the
// sex condition and at least one of the planet's house links all agree.
const std::vector<ArcRule>& StrongArcRules()
{
    constexpr unsigned H = Harmonious, T = Tense, C = Conjunction, Q = Quincunx, Any = AnyAspect;
    // Built on the first call and shared afterwards. The order of the rules does not affect the
    // result, because a match with any of them gives the same class.
    static const std::vector<ArcRule> rules = {
        {1, PointMask({1}), Any, true, {1, 5, 7}},
        {1, PointMask({2}), Any, false, {1, 5, 7}},
        {1, PointMask({3}), Any, false, {1, 9}},
        {1, PointMask({4}), Any, false, {1, 5, 7}},
        {1, PointMask({5}), H, true, {1, 7}},
        {1, PointMask({5}), T, false, {1, 6, 8}},
        {1, PointMask({5}), C | Q, false, {1, 6, 7, 8}},
        {1, PointMask({6}), Any, false, {7}},
        {1, PointMask({7}), H, false, {1, 8}},
        {1, PointMask({7}), T | C | Q, false, {1, 6, 8, 12}},
        {1, PointMask({8}), T | C | Q, false, {1, 6, 7, 8, 12}},
        {1, PointMask({9}), T | C | Q, false, {1, 12}},
        {1, PointMask({10}), T | C | Q, false, {1, 6, 8, 12}},
        {1, PointMask({11}), Any, false, {7}},
        {1, PointMask({12}), Any, false, {1, 6, 8, 12}},
        {2, AllPlanets, Any, false, {1, 2}},
        {3, PointMask({5, 7, 10, 12}), T | C | Q, false, {3, 8}},
        {4, PointMask({5, 7, 8, 9}), H | Q, false, {1, 4, 9}},
        {4, PointMask({5, 8, 9}), T | C | Q, false, {1, 4, 9}},
        {4, AllBut({4, 12}), H | Q, false, {1, 4}},
        {4, PointMask({5, 7, 10, 12}), T | C | Q, false, {1, 4, 8, 10}},
        {4, PointMask({2}), T | C | Q, false, {1, 4, 8}},
        {4, PointMask({3, 8, 9}), T | C | Q, false, {1, 4}},
        {5, AllPlanets, H, false, {1, 5, 7}},
        {5, AllPlanets, T, false, {5, 7, 8}},
        {5, AllBut({12}), C | Q, false, {1, 5, 7}},
        {5, PointMask({5, 7, 8, 10, 12}), C | Q, false, {5, 7, 8}},
        {6, AllPlanets, T | C, false, {1, 6, 8, 10, 12}},
        {6, AllPlanets, H | Q, false, {1, 6, 10}},
        {7, PointMask({1, 3, 5, 6, 7, 8, 10}), H, false, {1, 4, 5, 7, 10}},
        {7, PointMask({2, 4, 9, 11}), H, false, {1, 4, 5, 7}},
        {7, PointMask({1, 3, 6, 8, 9}), T, false, {1, 4, 5, 7, 10}},
        {7, PointMask({5, 7, 10, 12}), T, false, {1, 4, 5, 7, 8, 10}},
        {7, PointMask({2, 4}), T, false, {1, 4, 5, 7}},
        {7, PointMask({1, 3, 4}), C | Q, false, {1, 4, 5, 7, 10}},
        {7, PointMask({2, 4, 6, 11}), C | Q, false, {1, 4, 5, 7}},
        {7, PointMask({8, 9, 5, 7, 10, 12}), Any, false, {1, 4, 5, 7, 10}},
        {8, PointMask({3, 4, 7}), H, false, {1, 2, 8}},
        {8, PointMask({1, 6, 10}), H, false, {1, 2, 8, 10}},
        {8, AllPlanets, T | C, false, {1, 3, 4, 5, 6, 7, 8, 10}},
        {9, AllPlanets, Any, false, {1, 4, 9}},
        {10, AllBut({4, 12}), H | C | Q, false, {1, 10}},
        {10, PointMask({4}), Any, false, {7}},
        {10, PointMask({5, 7, 12}), T | C | Q, false, {4, 8, 10}},
        {10, PointMask({10}), T | C | Q, false, {1, 4, 8, 10}},
        {12, AllPlanets, T | C | Q, false, {1, 6, 8, 12}},
    };
    return rules;
}

int SignOfCusp(const std::vector<double>& cusps, int house)
{
    // A cusp at 95 degrees gives int(3.17) + 1 = 4. The clamp keeps the result within 1 to 12,
    // since IsHouseLinked uses it, less 1, as a table index.
    return std::clamp(static_cast<int>(Norm360(CheckedAt(cusps, house)) / 30) + 1, 1, 12);
}

// ",1,5,10," style list of the houses the planet is linked to; "," for none.
QString LinkedHousesText(PointCode planet, const std::vector<double>& cusps, const std::vector<int>& planetHouses)
{
    QString text;
    for (int h = 1; h <= 12; ++h) {
        if (IsHouseLinked(h, planet, cusps, planetHouses))
            text += QLatin1Char(',') + QString::number(h);
    }
    return text + QLatin1Char(',');
}

double FirstArcDay()
{
    static const double day = GetJulianDay({1, 1, 1, 0, 0, 0});
    return day;
}

double AfterLastArcDay()
{
    // An exclusive end: the first moment of 3001, so the whole of year 3000 still counts.
    static const double day = GetJulianDay({3001, 1, 1, 0, 0, 0});
    return day;
}

// What one call shares across all planets, cusps and aspect points.
struct ArcChart {
    TimeArray Birth;
    double BirthJulianDay = 0.0;
    QChar Sex;
    double GeoLatitude = 0.0;
    // Houses 1 to 12 stand at their own index; index 13 is the ARMC, from which CuspPlace
    // measures.
    std::vector<double> Cusps;
    // Comes from body 1, which CalcNatalArcs handles first, because ArcMonthKey needs it for the
    // other bodies too.
    double SunRightAscension = 0.0;
    SkyView View;
    // Low and High are in degrees of arc, and both are exclusive.
    double Low = 0.0;
    double High = 0.0;
};

// The month key of an arc timed forward or backward from birth, or no value
// when its moment leaves the years the ephemeris serves.
std::optional<QString> ArcMonthKey(const ArcChart& chart, double arc, bool backward)
{
    // The Sun's right ascension moved by the arc gives the longitude the Sun should reach. The
    // moment below takes a day for a degree, so an arc of 30 looks at the Sun 30 days from birth.
    const double rightAscension = chart.SunRightAscension + (backward ? -arc : arc);
    const double target = RightAscensionToLongitude(Norm360(rightAscension));
    // Julian days, not calendar arithmetic, which would hold a moment before
    // year 1 at its first day.
    const double moment = chart.BirthJulianDay + RoundHalfEven((backward ? -arc : arc) * 86400) / 86400;
    if (moment < FirstArcDay() || moment >= AfterLastArcDay())
        return std::nullopt;
    std::vector<double> sun;
    if (!CalcPlanet(1, sun, moment, chart.View))
        return std::nullopt;
    // The degrees the Sun still lacks to the target at that moment, with the sign turned when it
    // is followed backward. A positive value lengthens the time: 0.5 degree adds six months in
    // NatalArcMonth.
    const double correction = backward ? Norm180(sun[0] - target) : Norm180(target - sun[0]);
    QString key;
    // The arc enters as a positive number in both directions, so a backward arc is also counted in
    // months after birth; the direction shows just in the correction.
    GetMonthKey(chart.Birth.at(0), NatalArcMonth(chart.Birth, arc, correction), key);
    return key;
}

// Longitude is the planet's own, not that of the aspect point. The 15 * Step degrees are added
// later, once the planet has been moved.
struct ArcPoint {
    PointCode Planet;
    int Step;
    double Longitude;
    double Latitude;
    double Speed;
};

// Where the cusp stands in mundane position.
double CuspPlace(const ArcChart& chart, int cusp) { return chart.Cusps.at(13) + (cusp - 10) * 30.0; }

// The mundane position of the aspect point once the planet has moved on
// (Days positive) or back by its daily speed times Days / 360.
std::optional<double> MovedMundanePosition(const ArcChart& chart, const ArcPoint& point, int cusp, double days)
{
    // A full turn of 360 degrees stands for one day: a speed of 1.0 and days of 90 move the planet
    // by 0.25 degree.
    const double longitude = Norm360(point.Longitude + point.Speed * days / 360);
    return GetMundanePosition(cusp, chart.GeoLatitude, point.Latitude, Norm360(longitude + 15.0 * point.Step));
}

// The unmoved distance decides how far the planet is moved, and the arc is then measured again
// from the cusp. This is a single correction, not an iteration. A moved point 10 degrees short of
// the cusp gives 350, not -10.
std::optional<double> DirectArc(const ArcChart& chart, const ArcPoint& point, int cusp, double distance)
{
    const auto moved = MovedMundanePosition(chart, point, cusp, distance);
    if (!moved)
        return std::nullopt;
    return Norm360(*moved - CuspPlace(chart, cusp));
}

// The difference is taken the other way round than in DirectArc, so a moved point 10 degrees short
// of the cusp gives 10 here.
std::optional<double> ConverseArc(const ArcChart& chart, const ArcPoint& point, int cusp, double distance)
{
    const auto moved = MovedMundanePosition(chart, point, cusp, -Norm180(360 - distance));
    if (!moved)
        return std::nullopt;
    return Norm360(CuspPlace(chart, cusp) - *moved);
}

bool InArcWindow(const ArcChart& chart, const std::optional<double>& arc)
{
    // An empty arc is outside the window, so callers may dereference the arc after a true result.
    return arc && chart.Low < *arc && *arc < chart.High;
}

void AddArcsOfPoint(QStringList& list, const ArcChart& chart, const ArcPoint& point, int cusp, int classValue,
                    const QString& houses)
{
    const double aspect = 15.0 * point.Step;
    const auto distance = MundaneDistanceFromCusp(cusp, chart.Cusps.at(13), chart.GeoLatitude, point.Latitude,
                                                  Norm360(point.Longitude + aspect));
    if (!distance)
        return;
    // Cusp 1, step 6 and planet 5 give "0109005": two digits of cusp, three of aspect, two of
    // planet. The fixed widths are what lets the final text sort order the lines by these values.
    const QString head = IntToStrZero(cusp, 2) + IntToStrZero(RoundToInt(AngleDistance(aspect)), 3) +
                         IntToStrZero(point.Planet, 2);
    const bool strong = classValue == NatalArcStrong;
    const auto direct = DirectArc(chart, point, cusp, *distance);
    if (InArcWindow(chart, direct)) {
        if (const auto key = ArcMonthKey(chart, *direct, false))
            list << head + (strong ? QLatin1Char('E') : QLatin1Char('e')) + *key + houses;
    }
    const auto converse = ConverseArc(chart, point, cusp, *distance);
    if (InArcWindow(chart, converse)) {
        // A converse arc is timed both ways and can give two lines with the same head and letter;
        // one is left out when its moment has no key.
        for (const bool backward : {false, true}) {
            if (const auto key = ArcMonthKey(chart, *converse, backward))
                list << head + (strong ? QLatin1Char('C') : QLatin1Char('c')) + *key + houses;
        }
    }
}

} // namespace

bool IsNatalArcStep(int Step) { return AspectClassOf(Step) != 0; }

unsigned PointMask(std::initializer_list<int> Codes)
{
    // Codes 5 and 7 give 32 + 128 = 160. A repeated code changes nothing, and a code outside 0 to
    // 31 would make the shift undefined.
    unsigned mask = 0;
    for (const int code : Codes)
        mask |= 1u << code;
    return mask;
}

SignRulerTables ModernSignRulers()
{
    SignRulerTables tables;
    // The source tables count signs from 1 and SignRulerTables from 0, so Aries moves from index 1
    // to index 0.
    for (int s = 0; s < 12; ++s) {
        tables.Rulers[s] = ModernRulerTable[s + 1];
        tables.CoRulers[s] = ModernCoRulerTable[s + 1];
    }
    return tables;
}

// The absolute value treats both hemispheres alike, and a latitude equal to the limit still gets
// system 1.
int BirthHouseSystem(double GeoLatitude) { return std::fabs(GeoLatitude) > PolarHouseLimit ? 9 : 1; }

bool IsHouseLinked(int House, PointCode Planet, const std::vector<double>& Cusps,
                   const std::vector<int>& PlanetHouses)
{
    static const SignRulerTables modern = ModernSignRulers();
    return IsHouseLinked(House, Planet, Cusps, PlanetHouses, modern);
}

bool IsHouseLinked(int House, PointCode Planet, const std::vector<double>& Cusps,
                   const std::vector<int>& PlanetHouses, const SignRulerTables& Rulers)
{
    if (CheckedAt(PlanetHouses, Planet) == House)
        return true;
    // An entry of 0, no co-ruler, equals none of the planet codes 1 to 12.
    const int sign = SignOfCusp(Cusps, House) - 1;
    return Rulers.Rulers[sign] == Planet || Rulers.CoRulers[sign] == Planet;
}

bool AnyHouseLinked(const std::vector<bool>& Links, const std::vector<int>& Houses)
{
    // An empty house list gives false, so a rule without houses would not fire.
    return std::any_of(Houses.begin(), Houses.end(), [&](int h) { return CheckedAt(Links, h); });
}

int ClassifyNatalArc(int Cusp, int Step, PointCode Planet, QChar Sex, const std::vector<int>& PlanetHouses,
                     const std::vector<double>& Cusps)
{
    // Keeps the shift by Planet below in range; codes outside 1 to 12 have no rules and are
    // ordinary.
    if (Planet < 1 || Planet > LastArcPlanet)
        return NatalArcOrdinary;
    std::vector<bool> links(13, false);
    // The links are worked out once, before the rules are searched. PlanetHouses is read at Planet
    // alone, which lets CalcNatalArcs fill that array as it goes.
    for (int h = 1; h <= 12; ++h)
        links[h] = IsHouseLinked(h, Planet, Cusps, PlanetHouses);
    const unsigned aspect = AspectClassOf(Step);
    const bool woman = Sex == QLatin1Char('F');
    for (const ArcRule& rule : StrongArcRules()) {
        // An aspect of 0 shares no bit with a rule, so a step without an aspect ends as ordinary.
        if (rule.Cusp == Cusp && (rule.PlanetMask & (1u << Planet)) && (rule.Aspects & aspect) &&
            (!rule.WomanOnly || woman) && AnyHouseLinked(links, rule.Houses))
            return NatalArcStrong;
    }
    return NatalArcOrdinary;
}

void GetMonthKey(int Year, int Month, QString& Text)
{
    // Floor division keeps months before January in the years before.
    const int zeroBased = Month - 1;
    // Month 13 gives zeroBased 12, so one year on and month 1. Month 0 gives -1 and years -((1 +
    // 11) / 12) = -1, December of the year before; plain division would cut -1 / 12 to 0 and leave
    // the month at 0.
    const int years = zeroBased >= 0 ? zeroBased / 12 : -((-zeroBased + 11) / 12);
    Text = IntToStrZero(Year + years, 4) + IntToStrZero(zeroBased - years * 12 + 1, 2);
}

int NatalArcMonth(const TimeArray& Birth, double ArcDegrees, double Correction)
{
    // Born on 15 April with arc 30 and correction 0.5: 0.5 + 4 + 366 = 370.5, floored to 370,
    // which GetMonthKey reads as October of the 30th year after the birth year.
    const double months = CheckedAt(Birth, 2) / 30.0 + CheckedAt(Birth, 1) + (ArcDegrees + Correction) * 12;
    return RoundToInt(std::floor(months));
}

std::optional<double> MundaneDistanceFromCusp(int Cusp, double Armc, double GeoLatitude,
                                              double EclipticLatitude, double Longitude)
{
    const auto mundane = GetMundanePosition(Cusp, GeoLatitude, EclipticLatitude, Longitude);
    if (!mundane)
        return std::nullopt;
    // The cusp's place relative to the meridian is subtracted: 0 for cusp 10, 30 for cusp 11, -270
    // for cusp 1, which on the circle is the same as 90.
    return Norm180(*mundane - Armc - (Cusp - 10) * 30.0);
}

QStringList CalcNatalArcs(const QString& Record, const TimeArray& First, const TimeArray& Last, bool Aberration)
{
    QStringList list;
    ArcChart chart;
    chart.Birth = TimestampToArray(Copy1(Record, 16, 14));
    chart.Sex = CharAt1(Record, 54);
    const double jd = GetJulianDay(chart.Birth);
    chart.BirthJulianDay = jd;
    chart.View.Aberration = Aberration;
    const auto coords = ParseLocationCoords(CopyFrom1(Record, 55));
    chart.GeoLatitude = coords[0];
    CalcHouses({coords[0], coords[1]}, BirthHouseSystem(coords[0]), chart.Cusps, jd);
    const int birthYear = chart.Birth.at(0);
    // Born in 1970 and asked for 2000 to 2001, Low is 30 * 0.86 - 15 = 10.8 and High is 31.25 *
    // 1.14 + 15 = 50.625. The margins let through arcs whose month lies outside the asked years,
    // so a caller that needs exact years has to test the month key.
    chart.Low = (CheckedAt(First, 0) - birthYear) * 0.86 - 15;
    chart.High = (CheckedAt(Last, 0) - birthYear + 0.25) * 1.14 + 15;

    std::vector<int> planetHouses(15, 0);
    for (PointCode p = 1; p <= LastArcPlanet; ++p) {
        std::vector<double> pos;
        // A body the ephemeris cannot give at birth has no arcs.
        if (!CalcPlanet(p, pos, jd, chart.View))
            continue;
        planetHouses[p] = GetHouse(chart.Cusps, 0, pos[0]);
        if (p == 1)
            chart.SunRightAscension = LongitudeToRightAscension(pos[0]);
        // Reads the planet's own house, so planetHouses[p] has to be set before this.
        const QString houses = LinkedHousesText(p, chart.Cusps, planetHouses);
        // The nodes are directed by conjunction alone, the other bodies through steps 0 to 22.
        const int lastStep = p == TrueNode || p == SouthNode ? 0 : 22;
        for (int cusp = 1; cusp <= 12; ++cusp) {
            for (int step = 0; step <= lastStep; ++step) {
                if (!IsNatalArcStep(step))
                    continue;
                const int classValue = ClassifyNatalArc(cusp, step, p, chart.Sex, planetHouses, chart.Cusps);
                AddArcsOfPoint(list, chart, {p, step, pos[0], pos[1], pos[3]}, cusp, classValue, houses);
            }
        }
    }
    // Because of the fixed-width head this orders by cusp, aspect and planet, then converse before
    // direct, then month.
    list.sort(Qt::CaseInsensitive);
    return list;
}
