// Sensitive points: the shape of a chart's list, the topic marks through a
// seam that takes positions and cusps, the two pickers at their boundaries,
// and the record road against swetest (houses, the Sun) and the published
// March equinox of 2026.
#include "calculation/SensitivePoints.h"
#include "calculation/PlanetStrength.h"
#include "foundation/utils/Angles.h"
#include "Swetest.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// GoogleTest calls the static set-up once, before the first test of the suite, so the ephemeris
// path is in place for each test below.
class SensitivePointsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
};

// A line carries one mark per topic, '*' for a topic that applies and '.' for one that doesn't.
const QString AllMarks(SensitiveTopicCount, QLatin1Char('*'));
const QString NoMarks(SensitiveTopicCount, QLatin1Char('.'));

// Equal houses from 10 Taurus: cusp h lies in sign h + 1, so by the modern
// rulers Venus rules houses 1 and 6, Mercury 2 and 5, the Moon 3, the Sun 4,
// Mars 7 (co-ruler) and 12, Jupiter 8 and 11 (co-ruler), Saturn 9 and 10
// (co-ruler), Uranus 10 and 9 (co-ruler), Neptune 11 and 8 (co-ruler), Pluto
// 7 and 12 (co-ruler).
std::vector<double> TaurusCusps()
{
    std::vector<double> cusps(15, 0.0);
    // Cusp 1 falls at 40, cusp 11 at 340, and cusp 12 wraps from 370 to 10. Index 0 is no house.
    for (int h = 1; h <= 12; ++h)
        cusps[h] = std::fmod(h * 30.0 + 10.0, 360.0);
    return cusps;
}

// No planet of this chart scores 4.5 (checked where it matters), so the
// marks come from the house links and the topic rules alone. The houses
// the planets stand in: Sun 5, Moon 8, Mercury 9, Venus 11, Mars 3,
// Jupiter 10, Saturn 12, Uranus 4, Neptune 1, Pluto 2, north node 7, south
// node 1.
constexpr double NatalSun = 162;

SensitiveChart SpreadChart(bool woman)
{
    SensitiveChart chart;
    chart.Positions.assign(PointArraySize, PointNotInUse);
    // The index is the point code, and the leading 0 only fills the slot that no point uses. The
    // Sun's 162 has to stay equal to NatalSun, from which the tests work out their expected
    // points.
    const double places[] = {0, 162, 267, 286, 4, 118, 317, 36, 147, 51, 84, 243, 63};
    for (int p = 1; p <= 12; ++p)
        chart.Positions[p] = places[p];
    chart.Cusps = TaurusCusps();
    chart.StarFlags = QStringLiteral("0000000");
    chart.Woman = woman;
    return chart;
}

// Gives the first line of the pair, whichever of the two points it holds, and an empty text when
// the planet has none. TopicMark needs a line that was found, as it indexes without a check.
QString LineOf(const QStringList& lines, int cusp, int planet)
{
    const QString head = QStringLiteral("%1%2").arg(cusp, 2, 10, QLatin1Char('0')).arg(planet, 2, 10, QLatin1Char('0'));
    for (const QString& line : lines)
        if (line.startsWith(head))
            return line;
    return {};
}

// Topics count from 1 and their marks begin at index 12, after two digits of cusp, two of planet
// and eight characters of position.
QChar TopicMark(const QString& line, int topic) { return line.at(12 + topic - 1); }

// The position is a '-' or a '0' followed by seven digits, in arc-seconds, so toInt reads -0003600
// as -3600.
int PointOf(const QString& line) { return line.mid(4, 8).toInt(); }

// Builds a line the way the list writes it: cusp 1, planet 2 and -3600 give 0102-0003600 and then
// the marks. The sign takes the place of the first digit, so the width stays at eight.
QString PointLine(int cusp, int planet, int arcSeconds, const QString& marks = NoMarks)
{
    return QStringLiteral("%1%2%3%4")
               .arg(cusp, 2, 10, QLatin1Char('0'))
               .arg(planet, 2, 10, QLatin1Char('0'))
               .arg(arcSeconds < 0 ? QStringLiteral("-") : QStringLiteral("0"))
               .arg(std::abs(arcSeconds), 7, 10, QLatin1Char('0')) +
           marks;
}

// The head 0000 belongs to no pair, since cusps and planets count from 1. The Sun at 162 degrees
// is 583200, which gives 000000583200 before the marks.
QString SunLine(int arcSeconds) { return QStringLiteral("0000%1").arg(arcSeconds, 8, 10, QLatin1Char('0')) + AllMarks; }

TEST_F(SensitivePointsTest, TheListHoldsTheSunLineAndAdjacentPairs)
{
    const QStringList lines = SensitivePointLines(SpreadChart(false), ModernSignRulers());
    // One Sun line, then two points for each of 12 cusps and 12 planets: 1 + 2 * 144 = 289.
    ASSERT_EQ(lines.size(), 289);
    EXPECT_EQ(lines.first(), SunLine(DegToArcSec(NatalSun)));
    QSet<QString> heads;
    for (int k = 1; 2 * k < lines.size(); ++k) {
        EXPECT_EQ(lines[2 * k - 1].left(4), lines[2 * k].left(4)) << k;
        EXPECT_EQ(lines[2 * k].size(), 48);
        heads.insert(lines[2 * k].left(4));
    }
    // There are 144 pairs, so 144 different heads mean that no cusp and planet come twice and none
    // is left out.
    EXPECT_EQ(heads.size(), 144);
}

TEST_F(SensitivePointsTest, PointsAreTheSunPlusAndMinusTheCuspToPlanetArc)
{
    SensitiveChart chart = SpreadChart(false);
    chart.Positions[7] = chart.Cusps[4]; // Saturn exactly on cusp 4
    const QStringList lines = SensitivePointLines(chart, ModernSignRulers());
    const int sun = DegToArcSec(NatalSun);
    struct Case {
        int Cusp;
        int Planet;
        int Plus;
        int Minus;
    };
    // The arc runs forward from the cusp to the planet, and the results are brought within half a
    // circle. For the Moon, 162 + 227 = 389 becomes 29, and 162 - 227 = -65 stays negative.
    const Case cases[] = {
        {4, 7, sun, sun},                                       // on the cusp: both at the Sun
        {1, 2, NormArcSec180(sun + DegToArcSec(267 - 40)),  // the Moon 227 past cusp 1
         NormArcSec180(sun - DegToArcSec(267 - 40))},
        {2, 11, NormArcSec180(sun + DegToArcSec(243 - 70)), // the node 173 past cusp 2
         NormArcSec180(sun - DegToArcSec(243 - 70))},
        {12, 9, NormArcSec180(sun + DegToArcSec(51 - 10)),  // Neptune 41 past cusp 12
         NormArcSec180(sun - DegToArcSec(51 - 10))},
    };
    for (const Case& c : cases) {
        QList<int> points;
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("%1%2").arg(c.Cusp, 2, 10, QLatin1Char('0')).arg(c.Planet, 2, 10, QLatin1Char('0'))))
                points << PointOf(line);
        // Both sides are sorted because this test leaves open which point of a pair is listed
        // first.
        std::sort(points.begin(), points.end());
        QList<int> expected{c.Plus, c.Minus};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(points, expected) << c.Cusp << "/" << c.Planet;
    }
}

TEST_F(SensitivePointsTest, TopicMarksFollowLinksAndRules)
{
    // Guards the fixture: a planet scoring 4.5 or more could earn marks by its strength, and the
    // cases below would no longer show the house links alone.
    for (int p = 1; p <= 12; ++p) {
        QString strength;
        const SensitiveChart chart = SpreadChart(false);
        GetPlanetStrength(p, chart.Positions, strength, chart.StarFlags, chart.Cusps);
        ASSERT_LT(strength, QStringLiteral("4.5")) << "the fixture needs no strong planet; planet " << p;
    }
    const QStringList man = SensitivePointLines(SpreadChart(false), ModernSignRulers());
    const QStringList woman = SensitivePointLines(SpreadChart(true), ModernSignRulers());
    struct Case {
        const QStringList* Lines;
        int Cusp;
        int Planet;
        int Topic;
        char Mark;
        const char* Why;
    };
    // A planet that stands in, rules or co-rules the house of the line's own cusp gets every
    // topic. On other cusps a topic needs a rule of its own, so Mars, co-ruler of house 7, is
    // fully marked on cusp 7 but on cusp 1 gets topic 9 only in the woman's chart.
    const Case cases[] = {
        {&woman, 1, 1, 9, '*', "a woman's Sun standing in house 5"},
        {&man, 1, 1, 9, '.', "a man's Sun gets topic 9 only through the all-marks rule"},
        {&woman, 1, 5, 9, '*', "a woman's Mars co-ruling house 7"},
        {&man, 1, 5, 9, '.', "a man's Mars co-ruling house 7"},
        {&man, 1, 1, 10, '.', "no rule gives the Sun topic 10 on cusp 1"},
        {&man, 5, 1, 20, '*', "the Sun stands in house 5: every topic"},
        {&man, 7, 5, 30, '*', "Mars co-rules house 7: every topic"},
        {&man, 1, 4, 1, '*', "Venus rules house 1: every topic"},
        {&man, 5, 2, 2, '.', "the Moon is tied to neither 7 nor 5"},
        {&man, 5, 11, 2, '*', "the north node in house 7, on cusp 5"},
        {&man, 7, 4, 6, '*', "Venus co-rules house 11: topic 6 on cusp 7"},
        {&man, 11, 7, 6, '.', "Saturn is left out of the topic-6 rules"},
        {&man, 10, 2, 9, '.', "the Moon rules 3, not 5 or 7"},
        {&man, 1, 3, 15, '*', "Mercury stands in house 9"},
        {&man, 10, 3, 26, '.', "Mercury is not tied to house 3"},
        {&man, 1, 6, 33, '*', "Jupiter stands in house 10"},
        {&man, 1, 6, 2, '.', "Jupiter is not tied to house 1"},
        {&man, 1, 7, 22, '*', "Saturn, a malefic, in house 12"},
        {&man, 1, 10, 22, '*', "Pluto, a malefic, co-ruling house 12"},
        {&man, 1, 10, 23, '.', "Pluto is not tied to house 8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TopicMark(LineOf(*c.Lines, c.Cusp, c.Planet), c.Topic), QLatin1Char(c.Mark)) << c.Why;
}

TEST_F(SensitivePointsTest, TheRulersComeFromTheTablesHandedIn)
{
    // Scorpio is on cusp 7; a table in which nobody rules it takes Mars and
    // Pluto off house 7.
    SignRulerTables noScorpio = ModernSignRulers();
    // The tables count signs from 0 for Aries: cusp 7 lies at 220, and 220 / 30 gives 7. The value
    // 0 is no planet's code.
    noScorpio.Rulers[7] = 0;
    noScorpio.CoRulers[7] = 0;
    const QStringList modern = SensitivePointLines(SpreadChart(true), ModernSignRulers());
    const QStringList without = SensitivePointLines(SpreadChart(true), noScorpio);
    EXPECT_EQ(LineOf(modern, 7, 5).mid(12), AllMarks);
    // Mars stands in house 3 and Pluto in house 2, so without the rulership nothing ties either to
    // house 7 and the full marks go.
    EXPECT_NE(LineOf(without, 7, 5).mid(12), AllMarks);
    EXPECT_EQ(TopicMark(LineOf(modern, 1, 5), 9), QLatin1Char('*'));
    // The link to house 7 also works on other cusps, so topic 9 on cusp 1 goes with it.
    EXPECT_EQ(TopicMark(LineOf(without, 1, 5), 9), QLatin1Char('.'));
    EXPECT_EQ(LineOf(modern, 7, 10).mid(12), AllMarks);
    EXPECT_NE(LineOf(without, 7, 10).mid(12), AllMarks);
}

TEST_F(SensitivePointsTest, ABodyNotInUseGivesNoLines)
{
    SensitiveChart chart = SpreadChart(false);
    chart.Positions[9] = PointNotInUse;
    const QStringList lines = SensitivePointLines(chart, ModernSignRulers());
    // Neptune loses two points on each of the 12 cusps, which makes 24.
    EXPECT_EQ(lines.size(), 289 - 24);
    EXPECT_TRUE(LineOf(lines, 1, 9).isEmpty());
    chart.Positions[1] = PointNotInUse;
    // Each point is the Sun plus or minus an arc, so without the Sun there is nothing to list, not
    // even the Sun line.
    EXPECT_TRUE(SensitivePointLines(chart, ModernSignRulers()).isEmpty());
}

TEST_F(SensitivePointsTest, NearLongitudePicksTheSunLineByItsReach)
{
    const int sun = 100 * 3600;
    const QStringList points{SunLine(sun)};
    struct Case {
        double Longitude;
        QString Expected;
    };
    // An entry is the whole degrees of distance, the line, then '$' and the distance in
    // arc-seconds: 10799 / 3600 gives 2. Below 3 degrees the Sun line keeps its marks, from
    // exactly 3 they are all cleared, and at exactly 5 the line is no longer listed.
    const Case cases[] = {
        {100.0, QStringLiteral("0") + SunLine(sun) + QStringLiteral("$0")},
        {100.0 - 10799 / 3600.0, QStringLiteral("2") + SunLine(sun) + QStringLiteral("$10799")},
        {103.0, QStringLiteral("3") + SunLine(sun).left(12) + NoMarks + QStringLiteral("$10800")},
        {100.0 + 17999 / 3600.0, QStringLiteral("4") + SunLine(sun).left(12) + NoMarks + QStringLiteral("$17999")},
        {105.0, QString()},
    };
    // Joining the list lets an empty one compare with an empty text, and a surplus entry would
    // show up as well.
    for (const Case& c : cases)
        EXPECT_EQ(ListNearLongitude(points, c.Longitude).join(QLatin1Char('|')), c.Expected) << c.Longitude;
}

TEST_F(SensitivePointsTest, NearLongitudeListsTheNearerPointOfAPair)
{
    // Sorted as text the Minus line comes first: it is the nearer one here.
    const QString far = PointLine(1, 2, 20 * 3600);
    const QString nearMinus = PointLine(1, 2, -(1 * 3600));
    // One second short of 5 degrees, 17999, so this point is still within reach while its partner
    // at 90 degrees is not.
    const QString otherFar = PointLine(2, 3, 4 * 3600 + 59 * 60 + 59);
    const QString otherFarther = PointLine(2, 3, 90 * 3600);
    const QStringList points{SunLine(300 * 3600), nearMinus, far, otherFar, otherFarther};
    const QStringList picked = ListNearLongitude(points, 0.0);
    // One entry per pair: the point at -3600 is one degree away and leaves out its partner at 20
    // degrees. The Sun line at 300 is 60 degrees off and doesn't appear.
    EXPECT_EQ(picked, (QStringList{QStringLiteral("1") + nearMinus + QStringLiteral("$3600"),
                                   QStringLiteral("4") + otherFar + QStringLiteral("$17999")}));
}

TEST_F(SensitivePointsTest, NearLongitudeAtTheNatalSunFindsTheSunLineAtNoDistance)
{
    const QStringList lines = SensitivePointLines(SpreadChart(false), ModernSignRulers());
    const QStringList picked = ListNearLongitude(lines, NatalSun);
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_EQ(picked.first(), QStringLiteral("0") + lines.first() + QStringLiteral("$0"));
    for (const QString& entry : picked.mid(1)) {
        const int distance = entry.mid(entry.indexOf(QLatin1Char('$')) + 1).toInt();
        EXPECT_LT(distance, 18000);
        EXPECT_EQ(entry.left(1).toInt(), distance / 3600);
        // Dropping the leading digit gives back the plain line, so the distance can be worked out
        // again from its position and compared with the one written after '$'.
        EXPECT_EQ(ArcSecDistance(PointOf(entry.mid(1)) - DegToArcSec(NatalSun)), distance) << "position and distance agree";
    }
}

// The Sun's longitude and speed (arc-seconds) at a universal moment, by swetest.
std::pair<double, double> ReferenceSun(const QString& date)
{
    // The format letters ask for name, longitude and speed, so the values are the longitude in
    // degrees and the motion in degrees a day.
    const auto rows = ParseSwetestRows(RunSwetest({QStringLiteral("-b") + date, QStringLiteral("-ut00:00:00"),
                                                   QStringLiteral("-p0"), QStringLiteral("-fPls"),
                                                   QStringLiteral("-head")}));
    // The values are indexed below, so a short answer has to be caught here. The failure is
    // recorded and the caller goes on with a stand-by pair.
    if (rows.empty() || rows[0].Values.size() < 2) {
        ADD_FAILURE() << "swetest gave no Sun for " << date.toStdString();
        return {0, 1};
    }
    return {rows[0].Values[0] * 3600, rows[0].Values[1] * 3600};
}

TEST_F(SensitivePointsTest, SunPassagesReachThreeDaysBeyondTheMonth)
{
    // July 2026: 31 days; a point half a day's motion past the Sun's place
    // on day D is reached on day D.
    const auto [sun, speed] = ReferenceSun(QStringLiteral("15.7.2026"));
    // The captures are named anew because C++17 does not let a lambda capture structured bindings
    // directly.
    const auto pointOnDay = [&, sun = sun, speed = speed](int day) {
        // Aiming at the middle of the day leaves room for the Sun's slow change of speed: over the
        // 20 days to either end it must not push the passage across midnight.
        return NormArcSec180(std::llround(sun + (day - 15 + 0.5) * std::round(speed)));
    };
    struct Case {
        int Day;
        QString Prefix;
    };
    // The prefix is the day plus 2 in two digits, so that the earliest day, -2, becomes 00 and day
    // 34, three past the 31st, becomes 36. Days -3 and 35 lie just outside and give no entry.
    const Case cases[] = {{-3, {}}, {-2, QStringLiteral("00")}, {1, QStringLiteral("03")},
                          {15, QStringLiteral("17")}, {34, QStringLiteral("36")}, {35, {}}};
    for (const Case& c : cases) {
        const QString line = PointLine(1, 2, pointOnDay(c.Day));
        const QStringList passages = ListSunPassages({line}, 2026, 7, 0, true);
        const QString expected = c.Prefix.isEmpty() ? QString() : c.Prefix + line + QStringLiteral("$-7");
        EXPECT_EQ(passages.join(QLatin1Char('|')), expected) << "day " << c.Day;
    }
}

TEST_F(SensitivePointsTest, TheSunPassesZeroAriesOnTheDayOfThe2026Equinox)
{
    // The March equinox of 2026 falls on the 20th at 14:46 UT.
    const QStringList passages = ListSunPassages({SunLine(0)}, 2026, 3, 0, true);
    // The 20th carries the prefix 20 + 2 = 22.
    EXPECT_EQ(passages, QStringList{QStringLiteral("22") + SunLine(0) + QStringLiteral("$-7")});
}

TEST_F(SensitivePointsTest, ARecordTakesPlacidusToTheArcticCircleAndAxialRotationBeyond)
{
    struct Case {
        QString Coordinates;
        double Latitude;
        QChar Letter;
    };
    // The coordinates are degrees, hemisphere letter and minutes, first for latitude and then for
    // longitude. The change of house system lies between 66 degrees 33 and 66 degrees 34 minutes,
    // and the southern case shows that it goes by the size of the latitude, not its sign.
    const Case cases[] = {
        {QStringLiteral("66N33018E00"), 66 + 33 / 60.0, QLatin1Char('P')},
        {QStringLiteral("66N34018E00"), 66 + 34 / 60.0, QLatin1Char('X')},
        {QStringLiteral("66S34018E00"), -(66 + 34 / 60.0), QLatin1Char('X')},
    };
    for (const Case& c : cases) {
        const SensitiveChart chart = SensitiveChartOfRecord(Record(QStringLiteral("19900615120000"), QLatin1Char('M'), c.Coordinates), true);
        // swetest takes the longitude, the latitude with a minus for south, and the letter of the
        // house system: P for Placidus, X for axial rotation.
        const QStringList lines = RunSwetest({QStringLiteral("-b15.6.1990"), QStringLiteral("-ut12:00:00"),
                                              QStringLiteral("-p0"), QStringLiteral("-fPl"), QStringLiteral("-head"),
                                              QStringLiteral("-house18,%1,%2").arg(c.Latitude, 0, 'f', 6).arg(c.Letter)});
        const auto rows = ParseSwetestRows(lines);
        // Row 0 is the Sun and the cusps follow it, so row h is cusp h and 13 rows are the least
        // the loop needs.
        ASSERT_GE(rows.size(), 13u);
        // std::remainder folds the difference to within 180 degrees, so a cusp at 359.99999 agrees
        // with one at 0.00001.
        for (int h = 1; h <= 12; ++h)
            EXPECT_NEAR(std::remainder(chart.Cusps.at(h) - rows[h].Values.at(0), 360.0), 0.0, 1e-4)
                << c.Coordinates.toStdString() << " cusp " << h;
    }
}

TEST_F(SensitivePointsTest, ARecordGivesTheFullListWithTheSunOfSwetest)
{
    const QStringList lines =
        CalcSensitivePoints(Record(QStringLiteral("19900615120000"), QLatin1Char('F'), QStringLiteral("55N45037E37")),
                            ModernSignRulers(), true);
    ASSERT_EQ(lines.size(), 289);
    const auto rows = ParseSwetestRows(RunSwetest({QStringLiteral("-b15.6.1990"), QStringLiteral("-ut12:00:00"),
                                                   QStringLiteral("-p0"), QStringLiteral("-fPl"), QStringLiteral("-head")}));
    ASSERT_FALSE(rows.empty());
    // The line holds whole arc-seconds, hence the tolerance of one. In mid June the Sun is well
    // below 180 degrees, so its position is not negative and compares directly.
    EXPECT_NEAR(PointOf(lines.first()), rows[0].Values.at(0) * 3600, 1.0);
}

} // namespace
