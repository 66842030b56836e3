// The Moon's ingress, egress, aspects in its sign and the void-of-course
// Moon, against a brute-force scan of the ephemeris minute by minute.
#include "calculation/Moon.h"
#include "Swetest.h"
#include "calculation/ChartSettings.h"
#include "calculation/Planets.h"
#include "foundation/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <swephexp.h>

namespace {

// One minute in days, the unit of Julian days.
constexpr double Minute = 1.0 / 1440.0;

// The flags ask for plain geocentric positions. The topocentric tests therefore take their
// reference from swetest and not from here.
double LongitudeAt(int body, double jd)
{
    double pos[6];
    char error[AS_MAXCH];
    swe_calc_ut(jd, body, SEFLG_SWIEPH, pos, error);
    return pos[0];
}

double MoonAt(double jd)
{
    return LongitudeAt(SE_MOON, jd);
}

// Signs count from 0 for Aries to 11 for Pisces: a longitude of 95 divided by 30 is cut to 3,
// Cancer.
int SignAt(double jd)
{
    return static_cast<int>(MoonAt(jd) / 30.0);
}

Timestamp StampOf(double jd)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    swe_jdut1_to_utc(jd, SE_GREG_CAL, &year, &month, &day, &hour, &minute, &second);
    // UT1 and UTC differ by less than a second: close enough for minutes.
    return ArrayToTimestamp({year, month, day, hour, minute, static_cast<int>(second)});
}

double JulianDayOf(const TimeArray& t)
{
    return swe_julday(t[0], t[1], t[2], t[3] + t[4] / 60.0 + t[5] / 3600.0, SE_GREG_CAL);
}

// First minute at which the Moon is in another sign than at Jd, stepping by Step.
double SignChange(double jd, double step)
{
    // The sign of the step sets the direction, so one loop finds both the start and the end of a
    // sign. The step must not be zero, and the result is the first moment outside the sign, exact
    // only to one step.
    const int sign = SignAt(jd);
    double t = jd;
    while (SignAt(t) == sign)
        t += step;
    return t;
}

struct ScannedCourse {
    double Ingress;
    double Egress;
    // Zero can stand for "none" because Julian days of the dates used here are in the millions.
    double LastAspect = 0;  // 0: none
    int Point = 0;
    int Angle = 0;
};

// Every minute from ingress to egress: an exact aspect is a minute at which
// the Moon passes a planet's position plus one of the aspect offsets.
ScannedCourse ScanCourse(double jd)
{
    // The backward search stops on the last minute of the previous sign, so one minute is added to
    // land inside the present one. The forward search already returns the first minute of the
    // next.
    ScannedCourse course{SignChange(jd, -Minute) + Minute, SignChange(jd, Minute)};
    const int bodies[] = {SE_SUN, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS,
                          SE_NEPTUNE, SE_PLUTO};
    // The program's codes for the bodies above, in the same order. Code 2, the Moon itself, is
    // left out.
    const int codes[] = {1, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int b = 0; b < 9; ++b) {
        double before[8] = {};
        for (double t = course.Ingress; t < course.Egress; t += Minute) {
            const double moon = MoonAt(t);
            const double planet = LongitudeAt(bodies[b], t);
            for (int o = 0; o < 8; ++o) {
                const double gap = Norm180(moon - planet - MoonAspectOffsets[o]);
                // An aspect is exact when the gap turns from negative to non-negative. The first
                // minute has nothing to compare with, and the limit of 5 keeps a jump from -180 to
                // 180 from counting. As the scan runs planet by planet, a hit replaces the stored
                // one only when it is later, so LastAspect ends as the latest of all planets.
                if (t > course.Ingress && before[o] < 0 && gap >= 0 && gap < 5 && t > course.LastAspect) {
                    course.LastAspect = t;
                    course.Point = codes[b];
                    course.Angle = RoundToInt(AngleDistance(MoonAspectOffsets[o]));
                }
                // Stored for every offset and every minute, also after a hit, so that the next
                // minute is compared with its direct predecessor.
                before[o] = gap;
            }
        }
    }
    return course;
}

long long MinutesApart(const QString& a, const QString& b)
{
    // Only the first 14 digits are compared, so texts with a point and angle behind the time can
    // be passed whole. The division drops the remainder: 179 seconds count as 2 minutes, which
    // makes a limit of 2 mean less than three.
    return std::llabs(SecondsBetween(a.left(14), b.left(14))) / 60;
}

class MoonCourse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
    MoonCourseChart Natal;
};

// A topocentric chart: the setting on, the observer at the chart's place.
class TopocentricMoonCourse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
    // Near the equator the Moon's parallax in longitude is largest.
    const ObserverPlace Singapore{1.35, 103.8, 0.0};
    // Built from the member above, which must stay declared first: members are initialised in the
    // order of their declaration.
    const SkyView FromSingapore{true, Singapore};
};

// Longitude of a body (swetest letter) seen from the place at a universal
// timestamp, by swetest itself.
double TopocentricLongitude(QChar body, const Timestamp& stamp, const ObserverPlace& place)
{
    const TimeArray t = TimestampToArray(stamp);
    // The date goes in as day, month, year, and the place as longitude before latitude, the
    // reverse of ObserverPlace.
    const QStringList out = RunSwetest(
        {QStringLiteral("-b%1.%2.%3").arg(t[2]).arg(t[1]).arg(t[0]),
         QStringLiteral("-ut%1:%2:%3").arg(t[3]).arg(t[4]).arg(t[5]), QStringLiteral("-p") + body,
         QStringLiteral("-fPl"), QStringLiteral("-head"),
         QStringLiteral("-topo%1,%2,0").arg(place.Longitude).arg(place.Latitude)});
    const std::vector<SwetestRow> rows = ParseSwetestRows(out);
    if (rows.empty() || rows[0].Values.empty()) {
        ADD_FAILURE() << "swetest gave no longitude";
        return 0.0;
    }
    return rows[0].Values[0];
}

// swetest's body letter of the planets 1 and 3-10.
QChar SwetestPlanetLetter(int code)
{
    // swetest counts from '0' for the Sun: code 3 becomes '2' and code 10 becomes '9'. The tests
    // pass the Moon's letter '1' directly.
    return QChar(QLatin1Char(static_cast<char>('0' + code - 1)));
}

// Two tests below pick the first and second moment by index and rely on what the sky holds then,
// so new moments belong at the end.
const TimeArray CourseMoments[] = {{2024, 4, 10, 12, 0, 0}, {2024, 6, 15, 3, 0, 0}, {1990, 2, 20, 18, 0, 0},
                                   {2031, 11, 5, 0, 0, 0}, {1955, 7, 1, 6, 30, 0}};

} // namespace

TEST_F(MoonCourse, VoidOfCourseAgreesWithAMinuteScan)
{
    for (const TimeArray& moment : CourseMoments) {
        const ScannedCourse scan = ScanCourse(JulianDayOf(moment));
        QString text;
        // The text holds the start in 14 digits, the end in another 14, and then, if there was an
        // aspect, the point in two digits and the angle in three.
        GetVoidOfCourse(moment, Natal, text);
        const QString label = ArrayToTimestamp(moment);
        // Without any aspect in the sign the Moon is void from its ingress on, and the text ends
        // after the two times.
        const QString expectedStart = StampOf(scan.LastAspect > 0 ? scan.LastAspect : scan.Ingress);
        EXPECT_LE(MinutesApart(text.left(14), expectedStart), 2) << label.toStdString() << " " << text.toStdString();
        EXPECT_LE(MinutesApart(text.mid(14, 14), StampOf(scan.Egress)), 2) << label.toStdString();
        if (scan.LastAspect > 0)
            EXPECT_EQ(text.mid(28), IntToStrZero(scan.Point, 2) + IntToStrZero(scan.Angle, 3))
                << label.toStdString();
        else
            EXPECT_EQ(text.size(), 28) << label.toStdString();
    }
}

TEST_F(MoonCourse, IngressAndEgressAgreeWithAMinuteScan)
{
    for (const TimeArray& moment : CourseMoments) {
        const ScannedCourse scan = ScanCourse(JulianDayOf(moment));
        TimeArray start, end;
        GetMoonSignStart(moment, start);
        GetMoonSignEnd(moment, end);
        EXPECT_LE(MinutesApart(ArrayToTimestamp(start), StampOf(scan.Ingress)), 1);
        EXPECT_LE(MinutesApart(ArrayToTimestamp(end), StampOf(scan.Egress)), 1);
    }
}

TEST_F(MoonCourse, MoonLateInPiscesEndsItsSignAtZeroAries)
{
    double jd = JulianDayOf({2024, 4, 1, 0, 0, 0});
    // Hourly steps suffice to find Pisces, as the Moon spends more than two days in a sign and
    // comes round within a month.
    while (SignAt(jd) != 11)
        jd += 1.0 / 24;
    const double egress = SignChange(jd, Minute);
    // Two minutes before the boundary the search has to cross from 360 to 0 degrees, where a plain
    // comparison of longitudes would fail.
    const TimeArray moment = TimestampToArray(StampOf(egress - 2 * Minute));
    TimeArray end;
    GetMoonSignEnd(moment, end);
    EXPECT_LE(MinutesApart(ArrayToTimestamp(end), StampOf(egress)), 1);
    // The end may fall just short of the boundary through rounding, so the sign is read a minute
    // later.
    EXPECT_EQ(SignAt(JulianDayOf(end) + Minute), 0);
}

TEST_F(MoonCourse, VoidOfCourseStartsAfterTheLastAspect)
{
    const ScannedCourse scan = ScanCourse(JulianDayOf(CourseMoments[0]));
    ASSERT_GT(scan.LastAspect, 0);
    const QString aspect = IntToStrZero(scan.Point, 2) + IntToStrZero(scan.Angle, 3);
    QString text;
    GetVoidOfCourseStart(TimestampToArray(StampOf(scan.LastAspect + 5 * Minute)), Natal, text);
    EXPECT_EQ(text, aspect);
    // The calculation also leaves its lines in the shared list MoonSignAspects. The last line is
    // the egress, so the last aspect is the one before it, and the size check keeps that index
    // valid.
    EXPECT_EQ(MoonSignAspects.size() >= 3 ? MoonSignAspects[MoonSignAspects.size() - 2].mid(14) : QString(),
              aspect);
    // Five minutes before the last aspect the Moon is not yet void, and the text comes back empty.
    GetVoidOfCourseStart(TimestampToArray(StampOf(scan.LastAspect - 5 * Minute)), Natal, text);
    EXPECT_EQ(text, QString());
}

TEST_F(MoonCourse, AspectListHoldsOnlyPlanetsOutsideFindingCharts)
{
    MoonCourseChart finding;
    finding.ChartKind = 'D';
    const TimeArray moment = CourseMoments[1];
    const double moon = MoonAt(JulianDayOf(moment));
    // The Ascendant two degrees behind the Moon: conjoined some four hours ago.
    finding.HouseCusps = std::vector<double>(15, 0.0);
    // Equal houses of 30 degrees counted from the Ascendant. The Moon covers about half a degree
    // an hour, so two degrees are some four hours.
    for (int house = 1; house <= 12; ++house)
        finding.HouseCusps[house] = Norm360(moon - 2.0 + 30 * (house - 1));
    finding.PartOfFortune = Norm360(moon + 100);
    finding.FindingPoints = QStringLiteral("00000000100");
    const QStringList lines = GetMoonSignAspects(moment, finding);
    // The first and last lines are the ingress and egress and carry no aspect, so they are cut
    // off. Even in a finding chart the list itself names no point from 50 up; the Ascendant, code
    // 51, appears only in MoonLastAspect.
    for (const QString& line : lines.mid(1, lines.size() - 2))
        EXPECT_LT(line.mid(14, 2).toInt(), 50) << line.toStdString();
    EXPECT_TRUE(MoonLastAspect.endsWith(QStringLiteral("51"))) << MoonLastAspect.toStdString();
    // Forty minutes of room, because the Moon's speed varies and four hours is only its average.
    EXPECT_LE(MinutesApart(MoonLastAspect, AddSecondsTimestamp(ArrayToTimestamp(moment), -4 * 3600)), 40);
    finding.FindingPoints = QStringLiteral("00000000000");
    // Called for its effect on MoonLastAspect; with the flag off, the Ascendant must disappear
    // from it.
    GetMoonSignAspects(moment, finding);
    EXPECT_FALSE(MoonLastAspect.endsWith(QStringLiteral("51"))) << MoonLastAspect.toStdString();
    // The same chart as a natal chart ignores the angles and the nodes.
    Natal.HouseCusps = finding.HouseCusps;
    // Every flag is on, so only the kind of chart can keep the extra points out.
    Natal.FindingPoints = QStringLiteral("11111111111");
    const QStringList natal = GetMoonSignAspects(moment, Natal);
    EXPECT_FALSE(MoonLastAspect.endsWith(QStringLiteral("51")));
    for (const QString& line : natal.mid(1, natal.size() - 2)) {
        const int point = line.mid(14, 2).toInt();
        EXPECT_TRUE(point == 1 || (point >= 3 && point <= 10)) << line.toStdString();
    }
}

TEST_F(TopocentricMoonCourse, SignBoundariesOfTheMoonSeenFromThePlace)
{
    // The Moon moves half a degree an hour: a minute is 0.01 degrees.
    for (const TimeArray& moment : CourseMoments) {
        TimeArray start, end, geocentricEnd;
        GetMoonSignStart(moment, start, FromSingapore);
        GetMoonSignEnd(moment, end, FromSingapore);
        GetMoonSignEnd(moment, geocentricEnd);
        const QString label = ArrayToTimestamp(moment);
        for (const TimeArray& boundary : {start, end}) {
            const double moon = TopocentricLongitude(QLatin1Char('1'), ArrayToTimestamp(boundary), Singapore);
            // The distance to the nearest multiple of 30, which works on both sides of a boundary:
            // 359.99 / 30 rounds to 12, and 359.99 - 360 is -0.01.
            EXPECT_LT(AngleDistance(moon - 30 * std::round(moon / 30)), 0.02) << label.toStdString() << " " << ArrayToTimestamp(boundary).toStdString() << " " << moon;
        }
        // Guards against a view that is accepted and then ignored: the geocentric end would pass
        // for it if the two were equal.
        EXPECT_NE(ArrayToTimestamp(end), ArrayToTimestamp(geocentricEnd)) << label.toStdString();
    }
}

TEST_F(TopocentricMoonCourse, AspectsAndVoidOfCourseOfTheMoonSeenFromThePlace)
{
    MoonCourseChart chart;
    chart.View = FromSingapore;
    MoonCourseChart geocentric;
    int compared = 0;
    for (const TimeArray& moment : CourseMoments) {
        const QStringList lines = GetMoonSignAspects(moment, chart);
        for (const QString& line : lines.mid(1, lines.size() - 2)) {
            const int point = line.mid(14, 2).toInt();
            const int angle = line.mid(16, 3).toInt();
            const Timestamp stamp = line.left(14);
            const double moon = TopocentricLongitude(QLatin1Char('1'), stamp, Singapore);
            const double planet = TopocentricLongitude(SwetestPlanetLetter(point), stamp, Singapore);
            // The aspect must be exact as seen from the place, with Moon and planet both
            // topocentric. The 0.03 degrees are a few minutes of the Moon's motion.
            EXPECT_NEAR(AngleDistance(moon - planet), angle, 0.03) << line.toStdString();
            ++compared;
        }
        QString topocentricVoid, geocentricVoid;
        GetVoidOfCourse(moment, chart, topocentricVoid);
        GetVoidOfCourse(moment, geocentric, geocentricVoid);
        // Up to two hours apart: the geocentric Moon is not the chart's.
        EXPECT_NE(topocentricVoid.left(28), geocentricVoid.left(28)) << ArrayToTimestamp(moment).toStdString();
    }
    // Empty lists would pass the loop above without a single check.
    EXPECT_GT(compared, 10);
}
