/*
 * Checks the tests behind the hit lines and the pass that runs them over a list of events. The
 * direction tests take a position from the swetest program, set the chart's Armc so that a
 * direction misses by a known amount, and compare the hit of RectificationTester with the same
 * steps worked by hand. Point tests fill in the inputs directly, and the pass tests check the
 * times, arcs and positions that PrepareEventInputs supplies. A tester needs its inputs set before
 * a check is called, and its hits collect in Hits. Swetest and its ephemeris files must be
 * installed.
 */
#include "mainwindow/SwetestLines.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "rectification/RectificationPass.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Year, month, day, hour, minute and second in universal time. The noon start explains the half
// day in the age worked out further down.
const TimeArray Birth = {1990, 3, 15, 12, 0, 0};

// Right ascension, declination, longitude and latitude of a swetest body
// (0 Sun, 1 Moon, ... 9 Pluto) at a universal time.
std::vector<double> SwetestEquatorial(int planet, const TimeArray& t)
{
    // The letters after -f fix the order of the columns: a, d, l and b give right ascension,
    // declination, longitude and latitude. Swetest takes the date as day.month.year, so the array
    // is read backwards.
    const QStringList lines = Swetest({QStringLiteral("-b%1.%2.%3").arg(t[2]).arg(t[1]).arg(t[0]),
                                       QStringLiteral("-ut%1:%2:%3").arg(t[3]).arg(t[4]).arg(t[5]),
                                       QStringLiteral("-p%1").arg(planet), QStringLiteral("-fadlb"),
                                       QStringLiteral("-g,"), QStringLiteral("-head"), QStringLiteral("-eswe"),
                                       QStringLiteral("-edir/usr/share/libswe/ephe")});
    EXPECT_EQ(lines.size(), 1);
    // Four zeros stand in for a missing line, so the callers can index the result and the failure
    // above is what gets reported.
    return lines.isEmpty() ? std::vector<double>(4, 0.0) : Numbers(lines[0]);
}

RectificationNatal NatalAt(const TimeArray& utc, double latitude, double longitude)
{
    // Armc is not set here; each direction test places it itself to get the residual it wants.
    RectificationNatal natal;
    natal.ChartUtcTime = utc;
    natal.JulianDay = GetJulianDay(utc);
    natal.GeoPosition = {latitude, longitude};
    std::vector<double> position(6, 0.0);
    // Bodies count from 1 in the program but from 0 in swetest, so the Moon is body 2 here and
    // planet 1 there.
    for (int body = 1; body <= 12; ++body) {
        CalcPlanet(body, position, natal.JulianDay);
        natal.BodyLongitudes[body] = position[0];
    }
    return natal;
}

// Residual is in degrees and Offset in seconds of birth time, at 240 seconds to a degree.
struct DirectionHit {
    double Residual;
    QString Fields; // kind, letter, house, angle, body
    int Offset;
};
DirectionHit ParseDirectionHit(const QString& line)
{
    // Takes +099.500E0700004-120 apart: the key +099.5 less 100 is the residual -0.5, the next ten
    // characters are 00E0700004, and the rest is the offset -120.
    return {line.left(6).toDouble() - 100, line.mid(6, 10), line.mid(16).toInt()};
}

// The oblique ascension of a point under the Ascendant's pole.
double ObliqueAscension(double ra, double declination, double latitude)
{
    constexpr double r = M_PI / 180;
    // Where the product of the tangents exceeds 1 the arcsine has no value, which is the case of a
    // point that neither rises nor sets.
    return ra - std::asin(std::tan(declination * r) * std::tan(latitude * r)) / r;
}

} // namespace

TEST(RectificationHitLines, FieldsAreZeroPaddedAndTheKeySortsByResidual)
{
    // The two digits after kind and letter are the body, then come angle, point and distance in
    // tenths of a degree; a negative angle loses its sign.
    EXPECT_EQ(PointHitLine(3, 'P', 2, -90, 5, 29), QStringLiteral("03P020900529"));
    EXPECT_EQ(PointHitLine(1, 'T', 8, -45, 8, 0), QStringLiteral("01T080450800"));
    // Adding 100 to the residual keeps the key positive and of equal width, so sorting the texts
    // sorts the residuals: -3.1, -0.2 and 2.5 become 096.9, 099.8 and 102.5.
    EXPECT_EQ(DirectionHitLine(-0.5, 0, 'E', 7, 0, 4, -120), QStringLiteral("+099.500E0700004-120"));
    // The decimals are cut and not rounded in the key: 100 - 2.37 = 97.63 is written 097.6.
    EXPECT_EQ(DirectionHitLine(-2.37, 12, 'c', 8, 240, 10, -569).left(6), QStringLiteral("+097.6"));
    // Angles beyond 180 are written as their counterpart below it, so 240 becomes 120.
    EXPECT_EQ(DirectionHitLine(1.25, 12, 'c', 8, 240, 10, 300).mid(6), QStringLiteral("12c0812010300"));
    EXPECT_EQ(DirectionHitLine(0, 1, 'e', 1, 315, 2, 0).mid(11, 3), QStringLiteral("045"));
    EXPECT_EQ(DirectionHitLine(0, 1, 'e', 1, 210, 2, 0).mid(11, 3), QStringLiteral("150"));
    EXPECT_LT(DirectionHitLine(-3.1, 0, 'e', 7, 0, 4, 0), DirectionHitLine(-0.2, 0, 'e', 7, 0, 4, 0));
    EXPECT_LT(DirectionHitLine(-0.2, 0, 'e', 7, 0, 4, 0), DirectionHitLine(2.5, 0, 'e', 7, 0, 4, 0));
}

TEST(RectificationPointTests, ProgressionOrbsAnglesAndNodes)
{
    RectificationNatal natal;
    // Point 5 is the target of the cases. The angle is added to the progressed longitude before
    // comparing: 42.9 + 60 = 102.9 lies 2.9 from 100 and is written 29.
    natal.BodyLongitudes[5] = 100.0;
    natal.BodyLongitudes[11] = 200.0;
    struct Case {
        int Body;
        double Progressed;
        int Angle;
        int Point;
        QStringList Expected;
    };
    const Case cases[] = {
        {2, 42.9, 60, 5, {"03P020600529"}},   // the Moon 2.9 degrees off: within its 3
        {2, 43.1, 60, 5, {}},                 // 3.1 off
        {1, 40.6, 60, 5, {}},                 // the Sun 0.6 off: beyond its 0.5
        {1, 40.4, 60, 5, {"03P010600504"}},   // 0.4 off
        {4, 190.2, -90, 5, {"03P040900502"}}, // -90 is written 090
        {4, 145.1, -45, 5, {"03P040450501"}}, // -45 is written 045
        {4, 280.0, 180, 5, {"03P041800500"}},
        {11, 100.0, 0, 5, {"03P110000500"}},  // a node by conjunction
        {11, 40.0, 60, 5, {}},                // a node by any other angle: nothing
        {12, 10.0, 90, 5, {}},
    };
    for (const Case& c : cases) {
        // A new tester for each case keeps hits and positions of earlier cases out of the result.
        RectificationTester tester(natal, 10);
        tester.Inputs.Progressed[c.Body] = c.Progressed;
        tester.CheckPointAspect(3, c.Body, c.Angle, c.Point);
        EXPECT_EQ(tester.Hits.Points, c.Expected) << c.Body << " " << c.Progressed << " " << c.Angle;
    }
}

TEST(RectificationPointTests, CrossingsDuringTheMonth)
{
    RectificationNatal natal;
    // The angle is added to both ends of the month before they are compared with 10, so -45 + 5
    // and -45 + 15 with angle 45 run from 5 to 15 and pass the point.
    natal.BodyLongitudes[2] = 10.0;
    struct Case {
        double Start;
        double End;
        int Angle;
        QStringList Expected;
    };
    // A crossing inside the month is written 00; otherwise the nearer end counts. From -78.5 to
    // -78.0 with angle 90 the ends lie at 11.5 and 12.0, so the distance is 1.5 and the digits are
    // 15.
    const Case cases[] = {
        {8.0, 12.0, 0, {"01T070000200"}},     // exact during the month
        {-45 + 5, -45 + 15, 45, {"01T070450200"}}, // crossed although both ends lie beyond 1 degree
        {12.34, 13.0, 0, {"01T070000223"}},   // near at the start: 2.34 -> 23
        {15.0, 13.9, 0, {"01T070000239"}},    // near at the end: 3.9 -> 39
        {15.0, 14.1, 0, {}},                  // beyond 4 degrees
        {-80 + 4, -80 + 5, 90, {}},           // -90 + ... : 3 degrees is the square's limit
        {-78.5, -78.0, 90, {"01T070900215"}},
        {180.0, 200.0, 0, {}},                // the opposite side, not a crossing
        {PointNotInUse, 12.0, 0, {}},         // not computed
    };
    for (const Case& c : cases) {
        RectificationTester tester(natal, 10);
        tester.Inputs.MonthStart[7] = c.Start;
        tester.Inputs.MonthEnd[7] = c.End;
        tester.CheckPointCrossing(1, 7, c.Angle, 2);
        EXPECT_EQ(tester.Hits.Points, c.Expected) << c.Start << " " << c.End << " " << c.Angle;
    }
}

TEST(RectificationDirections, ADirectionToTheMidheavenWorkedFromSwetestRightAscensions)
{
    RectificationNatal natal = NatalAt(Birth, 52.5, 13.4);
    const double arc = 20.0;
    // Place the Midheaven so that the Moon, carried by the arc, falls 0.3
    // degree past the directed cusp.
    const TimeArray probe = AddSecondsArray(Birth, RoundToInt(arc * 240));
    natal.Armc = Norm360(SwetestEquatorial(1, probe)[0] - arc - 0.3);
    RectificationTester tester(natal, 10);
    tester.Inputs.DirectArc = arc;
    tester.Inputs.ConverseArc = 35.0; // far from any converse hit
    tester.Inputs.DirectionLatitude = 52.5;
    // Kind 0, house 10, conjunction, body 2. House 0 in the list means that no ruler condition is
    // attached.
    tester.CheckDirection(0, 10, 0, 2, {0});

    // By hand: the first residual, the moment it points to, the residual there.
    const double first = Norm180(SwetestEquatorial(1, probe)[0] - natal.Armc - arc);
    // The residual shifts the moment itself: 0.3 degree moves it by 72 seconds. The Moon has moved
    // on slightly by then, so the residual is measured a second time and that value counts.
    const TimeArray refined = AddSecondsArray(Birth, RoundToInt((arc + first) * 240));
    const double d = Norm180(SwetestEquatorial(1, refined)[0] - natal.Armc - arc);
    ASSERT_EQ(tester.Hits.Strong.size(), 1) << tester.Hits.Strong.join(' ').toStdString();
    EXPECT_TRUE(tester.Hits.Other.isEmpty());
    const DirectionHit hit = ParseDirectionHit(tester.Hits.Strong[0]);
    // E marks a direct hit and C, in the tests below, a converse one; both are strong in upper
    // case.
    EXPECT_EQ(hit.Fields, QStringLiteral("00E1000002"));
    EXPECT_NEAR(hit.Residual, d, 0.1 + 0.01); // the key keeps one truncated decimal
    EXPECT_NEAR(hit.Offset, d * 240, 3);
}

TEST(RectificationDirections, ADirectionToTheAscendantWorkedFromSwetestRightAscensionAndDeclination)
{
    RectificationNatal natal = NatalAt(Birth, 52.5, 13.4);
    const double arc = 20.0;
    const double latitude = 52.5;
    const TimeArray probe = AddSecondsArray(Birth, RoundToInt(arc * 240));
    const std::vector<double> p = SwetestEquatorial(1, probe);
    // The Ascendant's oblique ascension is the ARMC + 90.
    natal.Armc = Norm360(ObliqueAscension(p[0], p[1], latitude) - 90 - arc + 0.4);
    RectificationTester tester(natal, 10);
    tester.Inputs.DirectArc = arc;
    tester.Inputs.ConverseArc = 35.0;
    tester.Inputs.DirectionLatitude = latitude;
    tester.CheckDirection(4, 1, 0, 2, {0});

    const double first = Norm180(ObliqueAscension(p[0], p[1], latitude) - natal.Armc - 90 - arc);
    const std::vector<double> q = SwetestEquatorial(1, AddSecondsArray(Birth, RoundToInt((arc + first) * 240)));
    const double d = Norm180(ObliqueAscension(q[0], q[1], latitude) - natal.Armc - 90 - arc);
    ASSERT_EQ(tester.Hits.Strong.size(), 1) << tester.Hits.Strong.join(' ').toStdString();
    const DirectionHit hit = ParseDirectionHit(tester.Hits.Strong[0]);
    EXPECT_EQ(hit.Fields, QStringLiteral("04E0100002"));
    // Makes sure the hand calculation has stayed near the residual that was planned before the hit
    // is compared with it.
    EXPECT_NEAR(d, -0.4, 0.1);
    EXPECT_NEAR(hit.Residual, d, 0.11);
    EXPECT_NEAR(hit.Offset, d * 240, 3);
}

TEST(RectificationDirections, AConverseDirectionMeasuredWithTheConverseArc)
{
    RectificationNatal natal = NatalAt(Birth, 52.5, 13.4);
    const double direct = 20.0;
    const double converse = 30.0;
    // A converse direction goes back in time, here 30 x 240 = 7200 seconds before birth.
    const TimeArray probe = AddSecondsArray(Birth, -RoundToInt(converse * 240));
    // 0.4 degree off by the converse arc, 9.6 off by the direct arc.
    natal.Armc = Norm360(SwetestEquatorial(1, probe)[0] + converse - 0.4);
    RectificationTester tester(natal, 10);
    tester.Inputs.DirectArc = direct;
    tester.Inputs.ConverseArc = converse;
    tester.Inputs.DirectionLatitude = 52.5;
    tester.CheckDirection(0, 10, 0, 2, {0});

    const double first = Norm180(SwetestEquatorial(1, probe)[0] - natal.Armc + converse);
    // The sign is turned compared with a direct direction: a positive residual shortens the way
    // back, so the moment moves later, to 29.6 degrees before birth.
    const TimeArray refined = AddSecondsArray(Birth, -RoundToInt((converse - first) * 240));
    const double d = Norm180(SwetestEquatorial(1, refined)[0] - natal.Armc + converse);
    ASSERT_EQ(tester.Hits.Strong.size(), 1) << tester.Hits.Strong.join(' ').toStdString();
    const DirectionHit hit = ParseDirectionHit(tester.Hits.Strong[0]);
    // Only the converse arc may produce a hit; the two arcs are 10 degrees apart so that they
    // cannot be confused.
    EXPECT_EQ(hit.Fields, QStringLiteral("00C1000002"));
    EXPECT_NEAR(hit.Residual, d, 0.11);
    EXPECT_NEAR(hit.Offset, d * 240, 3);
}

TEST(RectificationDirections, AConverseHitByTheDirectArcIsRefinedAndMeasuredAgainWithTheConverseArc)
{
    RectificationNatal natal = NatalAt(Birth, 52.5, 13.4);
    const double direct = 20.0;
    const double converse = 22.0;
    // The first position is taken with the converse arc even though the direct arc is what matches
    // it.
    const TimeArray probe = AddSecondsArray(Birth, -RoundToInt(converse * 240));
    // 0.5 degree off by the direct arc: refined there; the converse arc then
    // measures from the refined place, 2 degrees further.
    natal.Armc = Norm360(SwetestEquatorial(1, probe)[0] + direct - 0.5);
    RectificationTester tester(natal, 10);
    tester.Inputs.DirectArc = direct;
    tester.Inputs.ConverseArc = converse;
    tester.Inputs.DirectionLatitude = 52.5;
    tester.CheckDirection(0, 10, 0, 2, {0});

    const double first = Norm180(SwetestEquatorial(1, probe)[0] - natal.Armc + direct);
    // The refined position belongs to the direct arc and is the starting point of both residuals
    // that follow.
    const double m6 = SwetestEquatorial(1, AddSecondsArray(Birth, -RoundToInt((direct - first) * 240)))[0];
    const double d6 = Norm180(m6 - natal.Armc + direct);
    // Starts from the same place as d6, so it is exactly the difference of the arcs larger, d6 + 2
    // degrees.
    const double second = Norm180(m6 - natal.Armc + converse);
    const double d7 =
        Norm180(SwetestEquatorial(1, AddSecondsArray(Birth, -RoundToInt((converse - second) * 240)))[0] - natal.Armc
                + converse);
    ASSERT_EQ(tester.Hits.Strong.size(), 2) << tester.Hits.Strong.join(' ').toStdString();
    // Both hits have the same fields and differ only in residual and offset, so the order matters:
    // the one by the direct arc comes first.
    std::vector<DirectionHit> hits = {ParseDirectionHit(tester.Hits.Strong[0]), ParseDirectionHit(tester.Hits.Strong[1])};
    EXPECT_EQ(hits[0].Fields, QStringLiteral("00C1000002"));
    EXPECT_EQ(hits[1].Fields, QStringLiteral("00C1000002"));
    EXPECT_NEAR(hits[0].Offset, d6 * 240, 3);
    EXPECT_NEAR(hits[1].Offset, d7 * 240, 3);
}

TEST(RectificationDirections, APointThatNeverRisesGivesNoHitTheMidheavenStillDoes)
{
    // The Moon near its greatest declination: at 66 degrees north it neither
    // rises nor sets, so it has no place under the Ascendant's pole.
    const TimeArray birth = {2006, 9, 15, 0, 0, 0};
    // At 66 degrees a point is circumpolar from a declination of 24 on. With 28 the product tan 28
    // x tan 66 is about 1.19, beyond what an arcsine accepts.
    ASSERT_GT(SwetestEquatorial(1, birth)[1], 28.0);
    RectificationNatal natal = NatalAt(birth, 66.0, 0.0);
    const double arc = 10.0;
    for (int house : {1, 10}) {
        const double ra = SwetestEquatorial(1, AddSecondsArray(birth, RoundToInt(arc * 240)))[0];
        // Gives both houses a match in right ascension alone: house 1 gets ra - 90 - arc after
        // normalising, house 10 gets ra - arc. An Ascendant test that skipped the pole correction
        // would therefore report a hit.
        natal.Armc = Norm360(ra - (house - 10) * 30 - arc);
        RectificationTester tester(natal, 10);
        tester.Inputs.DirectArc = arc;
        tester.Inputs.ConverseArc = arc;
        tester.Inputs.DirectionLatitude = 66.0;
        tester.CheckDirection(0, house, 0, 2, {0});
        const int hits = tester.Hits.Strong.size() + tester.Hits.Other.size();
        if (house == 1)
            EXPECT_EQ(hits, 0);
        else
            EXPECT_GT(hits, 0);
    }
}

TEST(RectificationDirections, RulerOnlyKeepsRulerBoundHitsInLowerCaseAndQuincunxesStayWeak)
{
    RectificationNatal natal = NatalAt(Birth, 52.5, 13.4);
    const double arc = 20.0;
    // The residual starts from zero, so the cases differ only in the switch and the house list.
    natal.Armc = Norm360(SwetestEquatorial(1, AddSecondsArray(Birth, RoundToInt(arc * 240)))[0] - arc);
    struct Case {
        bool RulerOnly;
        RulerHouses Houses;
        int Angle;
        int Strong;
        int Other;
    };
    // A conjunction without a ruler condition counts as strong, whether the list is {0} or empty;
    // with the switch on, the same hit moves to Other.
    const Case cases[] = {
        {false, {0}, 0, 1, 0},   // no condition: strong
        {true, {0}, 0, 0, 1},    // ruler-only keeps it, in lower case
        {false, {}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        RectificationTester tester(natal, 10);
        tester.Inputs.DirectArc = arc;
        tester.Inputs.ConverseArc = 35.0;
        tester.Inputs.DirectionLatitude = 52.5;
        tester.SetRulerOnly(c.RulerOnly);
        tester.CheckDirection(0, 10, c.Angle, 2, c.Houses);
        EXPECT_EQ(tester.Hits.Strong.size(), c.Strong) << c.RulerOnly;
        EXPECT_EQ(tester.Hits.Other.size(), c.Other) << c.RulerOnly;
    }
    // A quincunx is never strong: the Midheaven placed where the point 150
    // degrees from the carried Moon falls.
    RectificationTester tester(natal, 60);
    tester.Inputs.DirectArc = arc;
    tester.Inputs.ConverseArc = 35.0;
    tester.Inputs.DirectionLatitude = 52.5;
    std::vector<double> moon(6, 0.0);
    CalcPlanet(2, moon, GetJulianDay(AddSecondsArray(Birth, RoundToInt(arc * 240))));
    // The arc is subtracted so that the residual starts from zero here too and the quincunx is
    // certain to be found.
    natal.Armc = Norm360(*GetMundanePosition(10, 52.5, moon[1], Norm360(moon[0] + 150)) - arc);
    // The first tester only carries the inputs. This one is built after Armc has received its new
    // value.
    RectificationTester quincunx(natal, 60);
    quincunx.Inputs = tester.Inputs;
    quincunx.CheckDirection(0, 10, 150, 2, {0});
    EXPECT_TRUE(quincunx.Hits.Strong.isEmpty());
    EXPECT_FALSE(quincunx.Hits.Other.isEmpty());
    // A node is directed by conjunction only.
    RectificationTester node(natal, 60);
    node.Inputs = tester.Inputs;
    // All multiples of 30 except 0, so only the conjunction, the one angle a node may take, is
    // left out.
    for (int angle : {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330})
        node.CheckDirection(0, 10, angle, 12, {0});
    EXPECT_TRUE(node.Hits.Strong.isEmpty() && node.Hits.Other.isEmpty());
}

TEST(RectificationDirections, TheRulerConditionReadsTheHousesOfTheCandidateTimeInTheChartsSystem)
{
    // At 70 degrees north Placidus has no cusps; the chart is cast in axial
    // rotation houses there, and so is the condition.
    for (double latitude : {52.5, 70.0}) {
        const RectificationNatal natal = NatalAt(Birth, latitude, 13.4);
        const QString system = latitude > 66.56 ? QStringLiteral("X") : QStringLiteral("P");
        const QStringList lines =
            Swetest({QStringLiteral("-b15.3.1990"), QStringLiteral("-ut12:10:00"), QStringLiteral("-p0"),
                     QStringLiteral("-fl"), QStringLiteral("-house13.4,%1,%2").arg(latitude).arg(system),
                     QStringLiteral("-g,"), QStringLiteral("-head"), QStringLiteral("-eswe"),
                     QStringLiteral("-edir/usr/share/libswe/ephe")});
        // The first line is the planet, so line h holds the cusp of house h.
        ASSERT_GE(lines.size(), 13);
        std::vector<double> cusps(13, 0.0);
        for (int h = 1; h <= 12; ++h)
            cusps[h] = Numbers(lines[h])[0];
        // Indexed by sign from 1 to 12, with entry 0 unused. A 0 in coRulers means that there is
        // none and cannot match, because bodies start at 1.
        const int rulers[13] = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
        const int coRulers[13] = {0, 10, 0, 0, 0, 0, 0, 0, 5, 9, 8, 7, 6};
        RectificationTester tester(natal, 10);
        for (int body = 1; body <= 10; ++body) {
            int house = 0;
            for (int h = 1; h <= 12; ++h) {
                const double from = cusps[h];
                const double to = cusps[h % 12 + 1];
                // Both distances are measured from the cusp, which keeps a house that spans 0
                // degrees correct: from 350 to 20 is 30 wide, and a body at 5 lies 15 inside it.
                // The body keeps its longitude at birth; only the cusps belong to the candidate
                // time.
                if (Norm360(natal.BodyLongitudes[body] - from) < Norm360(to - from))
                    house = h;
            }
            for (int h = 1; h <= 12; ++h) {
                // A cusp at 95 degrees gives 3 + 1 = 4, the fourth sign, whose ruler in the table
                // is body 2.
                const int sign = static_cast<int>(cusps[h] / 30) + 1;
                const bool expected = house == h || rulers[sign] == body || coRulers[sign] == body;
                EXPECT_EQ(tester.IsRulerCondition(body, 600, {h}), expected)
                    << "latitude " << latitude << " body " << body << " house " << h;
            }
        }
    }
}

TEST(RectificationPass, ArcsOfDirectionFromSwetestRightAscensionsOfTheSun)
{
    const RectificationNatal natal = NatalAt(Birth, 52.5, 13.4);
    const RectificationEvent event{1, 6, 2020};
    const RectificationEventTimes times = EventTimesOf(natal, event);
    // 15 June 2020 0:00 is 11 049.5 days after the birth; a day of life per year.
    const double days = QDate(1990, 3, 15).daysTo(QDate(2020, 6, 15)) - 0.5;
    EXPECT_DOUBLE_EQ(times.Age, days);
    // Each day of age moves the chart by 236.5503 seconds, so 365.25 days make one day. Here
    // 11049.5 days give about 30.25 days forwards for Progressed and backwards for Converse.
    const int seconds = static_cast<int>(std::nearbyint(days * 236.5503));
    EXPECT_EQ(ArrayToTimestamp(times.Progressed), ArrayToTimestamp(AddSecondsArray(Birth, seconds)));
    EXPECT_EQ(ArrayToTimestamp(times.Converse), ArrayToTimestamp(AddSecondsArray(Birth, -seconds)));

    RectificationEventInputs inputs;
    PrepareEventInputs(inputs, natal, event.Kind, times);
    const double natalSun = SwetestEquatorial(0, Birth)[0];
    EXPECT_NEAR(inputs.DirectArc, Norm180(SwetestEquatorial(0, times.Progressed)[0] - natalSun), 0.005);
    // The terms are swapped against the direct arc because the Sun stood further back before
    // birth; this way both arcs are positive.
    EXPECT_NEAR(inputs.ConverseArc, Norm180(natalSun - SwetestEquatorial(0, times.Converse)[0]), 0.005);
    EXPECT_EQ(inputs.DirectionLatitude, 52.5);
    // Kind 1 progresses the Sun and Venus, and follows the slow bodies through the month.
    EXPECT_NEAR(inputs.Progressed[4], SwetestEquatorial(3, times.Progressed)[2], 0.0001);
    // The Moon is not among the progressed bodies of kind 1, and unused places are marked and not
    // left at zero, which would be a valid longitude.
    EXPECT_EQ(inputs.Progressed[2], PointNotInUse);
    EXPECT_NEAR(inputs.MonthStart[7], SwetestEquatorial(6, {2020, 6, 1, 0, 0, 0})[2], 0.0001);
    // The month ends at midnight on the first day of the next one, so crossings on its last day
    // are included.
    EXPECT_NEAR(inputs.MonthEnd[7], SwetestEquatorial(6, {2020, 7, 1, 0, 0, 0})[2], 0.0001);
    EXPECT_EQ(inputs.MonthStart[5], PointNotInUse);
}

TEST(RectificationPass, TheMonthOfADecemberEventEndsInJanuaryAndThePolarLatitudeIsReplaced)
{
    const RectificationNatal natal = NatalAt(Birth, -70.0, 13.4);
    // Month 12 has to carry over into the next year.
    const RectificationEventTimes times = EventTimesOf(natal, {9, 12, 2001});
    EXPECT_EQ(ArrayToTimestamp(times.MonthStart), QStringLiteral("20011201000000"));
    EXPECT_EQ(ArrayToTimestamp(times.MonthEnd), QStringLiteral("20020101000000"));
    RectificationEventInputs inputs;
    inputs.Progressed[1] = 123.0; // a direction-only kind leaves the positions alone
    PrepareEventInputs(inputs, natal, 9, times);
    // At 70 degrees south the latitude is replaced by the small positive 0.01; the sign of the
    // original is not kept.
    EXPECT_EQ(inputs.DirectionLatitude, 0.01);
    EXPECT_EQ(inputs.Progressed[1], 123.0);
}

TEST(RectificationPass, TheHitListNumbersEventsAndKeepsHeadersOfEventsWithoutHits)
{
    const RectificationNatal natal = NatalAt(Birth, 52.5, 13.4);
    QStringList names;
    for (int k = 0; k < 23; ++k)
        names << QStringLiteral("kind %1").arg(k);
    const RectificationPassResult pass =
        RunRectificationPass(natal, {"00062020", "bad", "22011991", "13082005"}, 30, names);
    ASSERT_FALSE(pass.EventHitList.isEmpty());
    // The exactitude comes first, in the form that RateCandidates reads its span from.
    EXPECT_EQ(pass.EventHitList[0], QStringLiteral("$030"));
    // A header is the event's month and year followed by the name for its kind, so 00062020
    // becomes $062020kind 0.
    EXPECT_TRUE(pass.EventHitList.contains(QStringLiteral("$062020kind 0")));
    EXPECT_TRUE(pass.EventHitList.contains(QStringLiteral("$011991kind 22")));
    EXPECT_TRUE(pass.EventHitList.contains(QStringLiteral("$082005kind 13")));
    ASSERT_EQ(pass.Events.size(), 3);
    // The number is the position in the input list, starting at 0. RateCandidates is given hits
    // and events separately and relies on it to bring them together.
    EXPECT_EQ(pass.Events[1].Number, 2); // the bad line still uses up its number
    for (const QString& line : pass.EventHitList.mid(1)) {
        if (line.startsWith(QLatin1Char('$')))
            continue;
        // No hit may start with 01, the number used up by the unreadable line.
        EXPECT_TRUE(line.startsWith(QStringLiteral("00")) || line.startsWith(QStringLiteral("02"))
                    || line.startsWith(QStringLiteral("03")))
            << line.toStdString();
    }
    for (const RectificationEventResult& event : pass.Events) {
        // Strong hits begin with the residual key, so their text order runs from the most negative
        // residual to the most positive.
        QStringList sorted = event.Strong;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(event.Strong, sorted);
    }
}
