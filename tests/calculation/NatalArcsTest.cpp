// Natal arcs: the house links and the strong-arc rules as tables of cases,
// the month keys, the cusp distances at the moments swetest gives for rising,
// setting and the two meridian transits, and the shape of a whole list.
#include "calculation/EqArcs.h"
#include "foundation/utils/Angles.h"
#include "Swetest.h"

#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class NatalArcsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
};

// Equal houses from 0 Aries: the cusp of house h is in sign h, so the modern
// rulers make Mars rule 1 (Pluto co-rules), Venus 2 and 7, Mercury 3 and 6,
// the Moon 4, the Sun 5, Pluto 8 (Mars), Jupiter 9 (Neptune), Saturn 10
// (Uranus), Uranus 11 (Saturn), Neptune 12 (Jupiter).
std::vector<double> AriesCusps()
{
    std::vector<double> cusps(15, 0.0);
    for (int h = 1; h <= 12; ++h)
        cusps[h] = (h - 1) * 30.0 + 10.0;
    return cusps;
}

std::vector<int> HousesWith(PointCode planet, int house)
{
    std::vector<int> houses(15, 0);
    houses[planet] = house;
    return houses;
}

TEST_F(NatalArcsTest, HouseLinksComeFromOccupancyRulerAndCoRuler)
{
    const auto cusps = AriesCusps();
    struct Case {
        int House;
        PointCode Planet;
        int StandsIn;
        bool Linked;
    };
    const Case cases[] = {
        {1, 5, 0, true},    // Mars rules Aries
        {1, 10, 0, true},   // Pluto co-rules Aries
        {8, 5, 0, true},    // Mars co-rules Scorpio
        {8, 10, 0, true},   // Pluto rules Scorpio
        {12, 6, 0, true},   // Jupiter co-rules Pisces
        {3, 5, 0, false},   // Mars has nothing to do with Gemini
        {3, 5, 3, true},    // unless it stands there
        {7, 11, 0, false},  // the nodes rule nothing
        {7, 11, 7, true},   // but link by standing in the house
        {1, 12, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHouseLinked(c.House, c.Planet, cusps, HousesWith(c.Planet, c.StandsIn)), c.Linked)
            << "house " << c.House << " planet " << c.Planet;
}

TEST_F(NatalArcsTest, AnyHouseLinkedNeedsOneListedLinkedHouse)
{
    std::vector<bool> links(13, false);
    links[5] = true;
    EXPECT_TRUE(AnyHouseLinked(links, {1, 5, 7}));
    EXPECT_FALSE(AnyHouseLinked(links, {1, 7}));
    EXPECT_FALSE(AnyHouseLinked(links, {}));
}

TEST_F(NatalArcsTest, OnlyTheSixteenAspectStepsAreUsed)
{
    QList<int> used;
    for (int s = 0; s <= 22; ++s) {
        if (IsNatalArcStep(s))
            used << s * 15;
    }
    EXPECT_EQ(used, (QList<int>{0, 30, 45, 60, 90, 120, 135, 150, 180, 210, 225, 240, 270, 300, 315, 330}));
}

TEST_F(NatalArcsTest, StrongArcRulesAsATable)
{
    const auto cusps = AriesCusps();
    struct Case {
        int Cusp;
        int Step;
        PointCode Planet;
        char Sex;
        int StandsIn;
        int Expected;
        const char* Why;
    };
    const Case cases[] = {
        {1, 3, 1, 'F', 3, 2, "a woman's Sun ruling house 5"},
        {1, 3, 1, 'M', 3, 1, "a man's Sun: the rule is for women only"},
        {1, 4, 5, 'F', 3, 2, "Mars harmonious, ruling house 1, a woman"},
        {1, 4, 5, 'M', 3, 1, "Mars harmonious in a man's chart"},
        {1, 6, 5, 'M', 3, 2, "Mars square, ruling house 1"},
        {1, 0, 11, 'M', 7, 2, "true node in house 7"},
        {1, 0, 11, 'M', 3, 1, "true node elsewhere"},
        {2, 10, 4, 'M', 5, 2, "every planet ruling house 2"},
        {2, 10, 6, 'M', 3, 1, "Jupiter tied to neither 1 nor 2"},
        {4, 2, 4, 'M', 4, 1, "Venus is left out of the harmonious cusp-4 rule"},
        {4, 2, 6, 'M', 4, 2, "Jupiter in house 4, sextile"},
        {5, 0, 12, 'M', 1, 1, "the south node is left out of the conjunction rule for 1, 5, 7"},
        {5, 0, 12, 'M', 8, 2, "the south node in house 8, conjunct"},
        {7, 3, 2, 'M', 0, 2, "Moon square, ruling house 4"},
        {10, 3, 3, 'M', 10, 1, "Mercury square: only harmonious, conjunction and quincunx count"},
        {10, 0, 3, 'M', 10, 2, "Mercury conjunct, in house 10"},
        {10, 3, 4, 'M', 0, 2, "Venus ruling house 7, any aspect"},
        {11, 0, 1, 'F', 11, 1, "cusp 11 has no strong rule"},
        {10, 3, 7, 'M', 4, 2, "Saturn square from house 4"},
        {10, 3, 10, 'M', 4, 2, "Pluto square from house 4"},
        {10, 3, 6, 'M', 4, 1, "Jupiter square from house 4"},
        {12, 0, 6, 'M', 3, 2, "Jupiter co-ruling house 12, conjunct"},
        {12, 4, 6, 'M', 3, 1, "cusp 12 takes no harmonious aspect"},
        {0, 0, 1, 'F', 1, 1, "no such cusp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyNatalArc(c.Cusp, c.Step, c.Planet, QLatin1Char(c.Sex), HousesWith(c.Planet, c.StandsIn),
                                   cusps),
                  c.Expected)
            << c.Why;
}

TEST_F(NatalArcsTest, MonthKeysBringTheMonthIntoTheYear)
{
    struct Case {
        int Year;
        int Month;
        const char* Key;
    };
    const Case cases[] = {{2020, 1, "202001"},  {2020, 12, "202012"}, {2020, 13, "202101"}, {2020, 0, "201912"},
                          {2020, 25, "202201"}, {2020, -11, "201901"}, {2020, -12, "201812"}, {1990, 360, "2019" "12"},
                          {5, -47, "000101"}};
    for (const Case& c : cases) {
        QString key;
        GetMonthKey(c.Year, c.Month, key);
        EXPECT_EQ(key, QString::fromLatin1(c.Key)) << c.Year << "/" << c.Month;
    }
}

TEST_F(NatalArcsTest, ArcMonthsRoundDownAlsoBeforeTheBirthMonth)
{
    // 1 January: 1/30 + 1 + 12 x (arc + correction).
    const TimeArray birth = {2000, 1, 1, 12, 0, 0};
    EXPECT_EQ(NatalArcMonth(birth, 1.0, 0.0), 13);
    EXPECT_EQ(NatalArcMonth(birth, 0.0, -0.1), -1);  // -0.17 lies in the December before
    EXPECT_EQ(NatalArcMonth(birth, 0.5, -0.6), -1);
    EXPECT_EQ(NatalArcMonth({2000, 6, 30, 0, 0, 0}, 0.0, 0.0), 7);
}

// The moment of an event line of swetest's -rise or -metr output.
double EventJulianDay(const QStringList& lines, const QString& label)
{
    const QRegularExpression event(QRegularExpression::escape(label) +
                                   QStringLiteral("\\s*,\\s*(\\d+)\\.(\\d+)\\.(\\d+),\\s*(\\d+):(\\d+):([\\d.]+)"));
    for (const QString& line : lines) {
        const auto m = event.match(line);
        if (!m.hasMatch())
            continue;
        const double jd0 = GetJulianDay({m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(), 0, 0, 0});
        return jd0 + (m.captured(4).toInt() * 3600 + m.captured(5).toInt() * 60 + m.captured(6).toDouble()) / 86400;
    }
    ADD_FAILURE() << "swetest printed no " << label.toStdString();
    return 0.0;
}

TEST_F(NatalArcsTest, PointsStandOnTheirCuspsWhenSwetestSaysTheyRiseSetOrCulminate)
{
    struct Place {
        double Latitude;
        double Longitude;
    };
    const Place places[] = {{52.5, 13.4}, {-33.9, 18.4}, {0.2, -78.5}, {64.1, -21.9}};
    const int bodies[] = {4, 5, 6, 7};
    struct Event {
        const char* Option;
        const char* Label;
        int Cusp;
    };
    const Event events[] = {
        {"-rise", "rise", 1}, {"-rise", "set", 7}, {"-metr", "mtransit", 10}, {"-metr", "itransit", 4}};
    for (const Place& place : places) {
        for (const int body : bodies) {
            for (const Event& e : events) {
                const auto lines = RunSwetest({QStringLiteral("-b3.9.2026"), QStringLiteral("-ut0"),
                                               QStringLiteral("-p%1").arg(body - 1), QString::fromLatin1(e.Option),
                                               QStringLiteral("-norefrac"), QStringLiteral("-disccenter"),
                                               QStringLiteral("-geopos%1,%2,0")
                                                   .arg(place.Longitude)
                                                   .arg(place.Latitude),
                                               QStringLiteral("-n2")});
                const double jd = EventJulianDay(lines, QString::fromLatin1(e.Label));
                std::vector<double> cusps;
                CalcHouses({place.Latitude, place.Longitude}, 1, cusps, jd);
                std::vector<double> pos;
                ASSERT_TRUE(CalcPlanet(body, pos, jd));
                const auto distance = MundaneDistanceFromCusp(e.Cusp, cusps[13], place.Latitude, pos[1], pos[0]);
                ASSERT_TRUE(distance.has_value());
                // The fixed obliquity constants and nutation leave a few hundredths.
                EXPECT_LT(std::fabs(*distance), 0.08)
                    << e.Label << " of body " << body << " at latitude " << place.Latitude;
            }
        }
    }
}

TEST_F(NatalArcsTest, APointThatNeverSetsHasNoDistanceToTheHorizonCuspsButToTheMeridian)
{
    // 25 Gemini of the ecliptic has a declination near 23.3 degrees; at 67.5
    // degrees the mundane positions are taken as at 0.01, so look at 66.
    const double longitude = 85.0;
    const double latitude = 5.0;  // lifts the declination above 24
    for (const int cusp : {1, 2, 3, 5, 6, 7, 8, 9, 11, 12})
        EXPECT_FALSE(MundaneDistanceFromCusp(cusp, 100.0, 66.0, latitude, longitude).has_value()) << cusp;
    EXPECT_TRUE(MundaneDistanceFromCusp(10, 100.0, 66.0, latitude, longitude).has_value());
    EXPECT_TRUE(MundaneDistanceFromCusp(4, 100.0, 66.0, latitude, longitude).has_value());
    EXPECT_TRUE(MundaneDistanceFromCusp(1, 100.0, 50.0, latitude, longitude).has_value());
}

// Right ascension in degrees of a body by swetest (its "a" column is in
// degrees), at Count daily steps from Jd.
std::vector<double> SwetestRightAscensions(int body, double jd, int count)
{
    const auto rows = ParseSwetestRows(RunSwetest({QStringLiteral("-bj") + QString::number(jd, 'f', 8),
                                                   QStringLiteral("-ut"), QStringLiteral("-p%1").arg(body),
                                                   QStringLiteral("-fPa"), QStringLiteral("-head"),
                                                   QStringLiteral("-n%1").arg(count), QStringLiteral("-s1")}));
    std::vector<double> values;
    for (const SwetestRow& row : rows)
        values.push_back(row.Values.at(0));
    EXPECT_EQ(static_cast<int>(values.size()), count);
    return values;
}

double SwetestArmc(double jd, double latitude, double longitude)
{
    const auto rows = ParseSwetestRows(RunSwetest({QStringLiteral("-bj") + QString::number(jd, 'f', 8),
                                                   QStringLiteral("-ut"), QStringLiteral("-p0"), QStringLiteral("-fPl"),
                                                   QStringLiteral("-head"),
                                                   QStringLiteral("-house%1,%2,P").arg(longitude).arg(latitude)}));
    return rows.at(15).Values.at(0);
}

// Days from the middle of a daily series until the value has moved by Arc
// (negative Direction: back in time), interpolated within the day.
double DaysUntilMoved(const std::vector<double>& series, int middle, double arc, int direction)
{
    auto moved = [&](int days) {
        return days == 0 ? 0.0 : Norm360(direction * (series.at(middle + direction * days) - series.at(middle)));
    };
    for (int k = 1; middle + direction * k >= 0 && middle + direction * k < static_cast<int>(series.size()); ++k) {
        if (moved(k - 1) <= arc && arc < moved(k))
            return k - 1 + (arc - moved(k - 1)) / (moved(k) - moved(k - 1));
    }
    ADD_FAILURE() << "no day for arc " << arc;
    return 0.0;
}

int MonthsBetweenKeys(const QString& a, const QString& b)
{
    return (a.left(4).toInt() - b.left(4).toInt()) * 12 + a.mid(4, 2).toInt() - b.mid(4, 2).toInt();
}

TEST_F(NatalArcsTest, MidheavenConjunctionsFallWhenTheProgressedSunHasMovedTheArcInRightAscension)
{
    struct Birth {
        const char* Universal;
        const char* Coordinates;
        double Latitude;
        double Longitude;
    };
    const Birth births[] = {{"19900405081500", "50N27030E31", 50.45, 30.5167},
                            {"19551120174000", "40N43074W00", 40.7167, -74.0},
                            {"20030730020500", "33S52151E13", -33.8667, 151.2167}};
    constexpr int Pluto = 10;
    constexpr int Days = 400;
    for (const Birth& b : births) {
        const QString record =
            Record(QString::fromLatin1(b.Universal), QLatin1Char('M'), QString::fromLatin1(b.Coordinates));
        const TimeArray birth = TimestampToArray(QString::fromLatin1(b.Universal));
        const double jd = GetJulianDay(birth);
        const double armc = SwetestArmc(jd, b.Latitude, b.Longitude);
        const double pluto = SwetestRightAscensions(Pluto - 1, jd, 1).at(0);
        const auto sun = SwetestRightAscensions(0, jd - Days, 2 * Days + 1);
        // Pluto hardly moves in a year, so its arc to the midheaven is the
        // difference of right ascensions, direct and converse.
        const double directArc = Norm360(pluto - armc);
        const double converseArc = Norm360(armc - pluto);
        auto keyAfter = [&](double days) {
            QString key;
            GetMonthKey(birth[0], static_cast<int>(std::floor(birth[2] / 30.0 + birth[1] + days * 12)), key);
            return key;
        };
        const QString direct = keyAfter(DaysUntilMoved(sun, Days, directArc, 1));
        const QStringList converse = {keyAfter(DaysUntilMoved(sun, Days, converseArc, 1)),
                                      keyAfter(DaysUntilMoved(sun, Days, converseArc, -1))};

        const QStringList lines = CalcNatalArcs(record, {1, 1, 1, 0, 0, 0}, {3000, 1, 1, 0, 0, 0}, true);
        QStringList directKeys;
        QStringList converseKeys;
        for (const QString& line : lines) {
            if (!line.startsWith(QStringLiteral("1000010")))
                continue;
            (line[7].toLower() == QLatin1Char('e') ? directKeys : converseKeys) << line.mid(8, 6);
        }
        // The arcs turn the Sun's remaining longitude into years at one degree
        // a year, while the Sun moves 0.95 to 1.02 degrees a day: with the
        // equation of time's few degrees that leaves up to three months.
        constexpr int Months = 3;
        ASSERT_EQ(directKeys.size(), 1) << b.Universal;
        EXPECT_LE(std::abs(MonthsBetweenKeys(directKeys[0], direct)), Months)
            << b.Universal << " " << directKeys[0].toStdString() << " vs " << direct.toStdString();
        ASSERT_EQ(converseKeys.size(), 2) << b.Universal;
        for (int i = 0; i < 2; ++i) {
            const bool near = std::abs(MonthsBetweenKeys(converseKeys[i], converse[0])) <= Months ||
                              std::abs(MonthsBetweenKeys(converseKeys[i], converse[1])) <= Months;
            EXPECT_TRUE(near) << b.Universal << " " << converseKeys[i].toStdString() << " vs "
                              << converse.join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST_F(NatalArcsTest, ArcsWhoseMomentLeavesYearsOneTo3000GiveNoLine)
{
    // Arcs of 70 to 164 degrees: their moments lie 70 to 164 days from birth.
    auto lettersAndHeads = [](const QString& universal, int firstYear) {
        const QString record = Record(universal, QLatin1Char('F'), QStringLiteral("48N51002E21"));
        const QStringList lines = CalcNatalArcs(record, {firstYear, 1, 1, 0, 0, 0}, {firstYear + 30, 1, 1, 0, 0, 0}, true);
        // Only the conjunction and the opposition: the other angles fold two
        // aspect points (30 and 330 degrees) onto one column.
        QMap<QString, int> heads;
        for (const QString& line : lines) {
            if (line.mid(2, 3) == QStringLiteral("000") || line.mid(2, 3) == QStringLiteral("180"))
                ++heads[line.left(7) + line[7].toLower()];
        }
        return heads;
    };
    // Born on 1 March of year 1: a converse arc timed backwards would fall in
    // year 0, so each converse arc gives one line, and direct ones are kept.
    // (A date helper that holds such a moment at year 1 must not bring it back.)
    const auto early = lettersAndHeads(QStringLiteral("00010301120000"), 100);
    ASSERT_FALSE(early.isEmpty());
    int direct = 0;
    for (auto it = early.begin(); it != early.end(); ++it) {
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        direct += it.key().endsWith(QLatin1Char('e')) ? 1 : 0;
    }
    EXPECT_GT(direct, 0);
    // Born on 1 November 3000: every arc timed forwards would fall in 3001,
    // so only the backward converse lines remain.
    const auto late = lettersAndHeads(QStringLiteral("30001101120000"), 3100);
    ASSERT_FALSE(late.isEmpty());
    for (auto it = late.begin(); it != late.end(); ++it) {
        EXPECT_TRUE(it.key().endsWith(QLatin1Char('c'))) << it.key().toStdString();
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    }
}

const QRegularExpression ArcLine(QStringLiteral(
    "^(0[1-9]|1[0-2])(000|030|045|060|090|120|135|150|180)(0[1-9]|1[0-2])[eEcC](\\d{4})(0[1-9]|1[0-2]),(\\d{1,2},)*$"));

TEST_F(NatalArcsTest, AYearsListHasWellFormedSortedLinesNearThatAge)
{
    const QString record = Record(QStringLiteral("19900405081500"), QLatin1Char('F'), QStringLiteral("50N27030E31"));
    const QStringList lines = CalcNatalArcs(record, {2026, 1, 1, 0, 0, 0}, {2026, 12, 31, 0, 0, 0}, true);
    ASSERT_FALSE(lines.isEmpty());
    QStringList sorted = lines;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(lines, sorted);
    bool strong = false;
    QMap<int, QString> nodeHouses;
    for (const QString& line : lines) {
        const auto m = ArcLine.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        // Arcs between 15.96 and 56.3 degrees, a degree a year, give or take the
        // solar correction and the birth month.
        const int year = m.captured(4).toInt();
        EXPECT_GE(year, 1990 + 12) << line.toStdString();
        EXPECT_LE(year, 1990 + 60) << line.toStdString();
        if (m.captured(3).toInt() >= 11) {
            EXPECT_EQ(m.captured(2), QStringLiteral("000")) << "nodes take the conjunction only";
        }
        strong = strong || line[7].isUpper();
        const int planet = m.captured(3).toInt();
        if (planet >= 11)
            nodeHouses[planet] = line.mid(14);
    }
    EXPECT_TRUE(strong);
    // The nodes rule no sign: each is linked to the one house it stands in,
    // and the two stand in opposite houses.
    ASSERT_EQ(nodeHouses.size(), 2);
    const QRegularExpression oneHouse(QStringLiteral("^,(\\d+),$"));
    const auto north = oneHouse.match(nodeHouses[11]);
    const auto south = oneHouse.match(nodeHouses[12]);
    ASSERT_TRUE(north.hasMatch() && south.hasMatch());
    EXPECT_EQ((north.captured(1).toInt() + 5) % 12 + 1, south.captured(1).toInt());
}

TEST_F(NatalArcsTest, NearThePolarCircleCircumpolarPointsGiveNoHorizonArcs)
{
    // At 66 N the Placidus cusps still stand; every horizon-cusp arc must come
    // from a point that rises and sets there, so the list is smaller than the
    // same chart's at 60 N, and no line is built from a missing position.
    const QString north = Record(QStringLiteral("19850621120000"), QLatin1Char('M'), QStringLiteral("66N00025E00"));
    const QString south = Record(QStringLiteral("19850621120000"), QLatin1Char('M'), QStringLiteral("60N00025E00"));
    const QStringList polar = CalcNatalArcs(north, {1985, 1, 1, 0, 0, 0}, {2085, 1, 1, 0, 0, 0}, true);
    const QStringList lower = CalcNatalArcs(south, {1985, 1, 1, 0, 0, 0}, {2085, 1, 1, 0, 0, 0}, true);
    for (const QString& line : polar)
        EXPECT_TRUE(ArcLine.match(line).hasMatch()) << line.toStdString();
    auto onMeridian = [](const QString& line) {
        return line.startsWith(QStringLiteral("04")) || line.startsWith(QStringLiteral("10"));
    };
    const auto polarMeridian = std::count_if(polar.begin(), polar.end(), onMeridian);
    const auto polarHorizon = polar.size() - polarMeridian;
    const auto lowerHorizon = lower.size() - std::count_if(lower.begin(), lower.end(), onMeridian);
    EXPECT_GT(polarMeridian, 0);
    EXPECT_LT(polarHorizon, lowerHorizon);
}

} // namespace
