// Body positions, speeds, Julian days and Delta T against swetest, run by the
// test over dates from the year 1 to 3000.
#include "calculation/Planets.h"
#include "calculation/Stars.h"
#include "foundation/utils/Angles.h"
#include "platform/MessageDialog.h"
#include "Swetest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <swephexp.h>

namespace {

struct ReferenceBody {
    PointCode Code;
    char Letter;  // swetest's body letter
};

const std::vector<ReferenceBody> ReferenceBodies = {
    {1, '0'},  {2, '1'},  {3, '2'},  {4, '3'},  {5, '4'},  {6, '5'},  {7, '6'},  {8, '7'},
    {9, '8'},  {10, '9'}, {25, 'm'}, {11, 't'}, {19, 'A'}, {18, 'B'}, {13, 'D'}, {14, 'F'},
    {15, 'G'}, {16, 'H'}, {17, 'I'}};

QString BodyLetters()
{
    QString letters;
    for (const ReferenceBody& body : ReferenceBodies)
        letters += QLatin1Char(body.Letter);
    return letters;
}

// Years 1 to 3000; Chiron's ephemeris starts in 675, so the early dates also
// exercise the library's failure.
const std::vector<TimeArray> SampleTimes = {
    {1, 1, 1, 12, 0, 0},     {400, 6, 15, 3, 30, 0},  {900, 3, 1, 18, 0, 0},
    {1300, 9, 9, 9, 9, 9},   {1600, 12, 31, 23, 59, 59}, {1850, 2, 14, 6, 0, 0},
    {2000, 1, 1, 12, 0, 0},  {2024, 4, 1, 22, 14, 0}, {2300, 7, 4, 0, 0, 0},
    {2700, 10, 20, 15, 45, 0}, {3000, 12, 31, 12, 0, 0}};

const ObserverPlace StPetersburg{59.94, 30.31, 0.0};
const ObserverPlace Wellington{-41.29, 174.78, 0.0};

QString JdArgument(double jd) { return QStringLiteral("-bj") + QString::number(jd, 'f', 8); }

QString TopoArgument(const ObserverPlace& place)
{
    return QStringLiteral("-topo%1,%2,0").arg(place.Longitude).arg(place.Latitude);
}

std::vector<SwetestRow> Reference(double jd, const QString& format, const QStringList& extra = {})
{
    const auto rows = ParseSwetestRows(RunSwetest(QStringList{JdArgument(jd), QStringLiteral("-ut"),
                                                               QStringLiteral("-p") + BodyLetters(),
                                                               QStringLiteral("-f") + format,
                                                               QStringLiteral("-head")} +
                                                   extra));
    EXPECT_EQ(rows.size(), ReferenceBodies.size());
    return rows;
}

class EphemerisTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }

    void SetUp() override
    {
        ResetEphemerisFailureNotice();
        SetMessageDialogHook([this](const MessageRequest&) {
            ++Messages;
            return 0;
        });
    }
    void TearDown() override
    {
        SetMessageDialogHook([](const MessageRequest& request) {
            ADD_FAILURE() << "Unexpected message box: " << request.text.toStdString();
            return 0;
        });
    }

    int Messages = 0;
};

// Ecliptic: longitude, latitude, distance, longitude speed (-fPlbRs).
void ExpectEcliptic(const std::vector<double>& pos, const SwetestRow& row, double longitudeTolerance,
                    const std::string& where)
{
    EXPECT_LT(AngleDistance(pos[0] - row.Values[0]), longitudeTolerance) << where;
    // The light-time step changes the longitude only; the rest is compared
    // where the library's own values are expected.
    if (longitudeTolerance > 1e-5)
        return;
    EXPECT_NEAR(pos[1], row.Values[1], 2e-6) << where;
    EXPECT_NEAR(pos[2], row.Values[2], 2e-9 + 1e-8 * row.Values[2]) << where;
    EXPECT_NEAR(pos[3], row.Values[3], 5e-6) << where;
}

// Equatorial: right ascension, declination and their speeds (-fPadss).
void ExpectEquatorial(const std::vector<double>& pos, const SwetestRow& row, const std::string& where)
{
    EXPECT_LT(AngleDistance(pos[0] - row.Values[0]), 2e-6) << where;
    EXPECT_NEAR(pos[1], row.Values[1], 2e-6) << where;
    EXPECT_NEAR(pos[3], row.Values[3], 5e-6) << where;
    EXPECT_NEAR(pos[4], row.Values[4], 5e-6) << where;
}

std::string Where(const TimeArray& time, PointCode code, const char* mode)
{
    return QStringLiteral("%1-%2-%3 code %4 %5")
        .arg(time[0]).arg(time[1]).arg(time[2]).arg(code).arg(QLatin1String(mode))
        .toStdString();
}

enum class Form { Ecliptic, Equatorial };

// Compares every reference body at every sample date; a body the library
// cannot compute must come back as not in use, never as a position.
void CompareSample(Form form, const SkyView& view, const QStringList& extra,
                   double longitudeTolerance, const char* mode)
{
    const QString format = form == Form::Ecliptic ? QStringLiteral("PlbRs") : QStringLiteral("Padss");
    for (const TimeArray& time : SampleTimes) {
        const double jd = GetJulianDay(time);
        const auto rows = Reference(jd, format, extra);
        for (size_t k = 0; k < rows.size() && k < ReferenceBodies.size(); ++k) {
            const PointCode code = ReferenceBodies[k].Code;
            std::vector<double> pos;
            const bool ok = form == Form::Ecliptic ? CalcPlanet(code, pos, jd, view)
                                                   : CalcPlanetEqu(code, pos, jd, view);
            const std::string where = Where(time, code, mode);
            ASSERT_EQ(pos.size(), 6u);
            EXPECT_EQ(ok, !rows[k].Failed) << where;
            if (!ok) {
                EXPECT_EQ(pos[0], PointNotInUse) << where;
                continue;
            }
            if (form == Form::Ecliptic)
                ExpectEcliptic(pos, rows[k], longitudeTolerance, where);
            else
                ExpectEquatorial(pos, rows[k], where);
        }
    }
}

TEST_F(EphemerisTest, GeocentricEclipticPositionsMatchSwetest)
{
    CompareSample(Form::Ecliptic, SkyView{}, {}, 2e-6, "ecliptic");
    EXPECT_EQ(Messages, 1);  // Chiron before 675, told once
}

TEST_F(EphemerisTest, GeocentricEquatorialPositionsMatchSwetest)
{
    CompareSample(Form::Equatorial, SkyView{}, {}, 2e-6, "equatorial");
    EXPECT_EQ(Messages, 1);
}

TEST_F(EphemerisTest, WithoutAberrationTheLightTimeStepApproachesTruePositions)
{
    // The step removes the light time but not the annual aberration (at most
    // 20.5", 0.0057 degrees), so the geometric positions are met to that.
    CompareSample(Form::Ecliptic, SkyView{false, std::nullopt}, {QStringLiteral("-true")}, 0.0065, "true");
}

TEST_F(EphemerisTest, AberrationFlagAdvancesTheLongitudeBySpeedTimesLightTime)
{
    const double jd = GetJulianDay({2000, 1, 1, 12, 0, 0});
    std::vector<double> apparent;
    std::vector<double> stepped;
    const SkyView withoutAberration{false, std::nullopt};
    ASSERT_TRUE(CalcPlanet(2, apparent, jd));
    ASSERT_TRUE(CalcPlanet(2, stepped, jd, withoutAberration));
    EXPECT_NEAR(Norm180(stepped[0] - apparent[0]), apparent[3] * apparent[2] * 8.333 / 1440, 1e-12);
    // The equatorial form has no such step.
    std::vector<double> eq1;
    std::vector<double> eq2;
    CalcPlanetEqu(2, eq1, jd, withoutAberration);
    CalcPlanetEqu(2, eq2, jd);
    EXPECT_EQ(eq1[0], eq2[0]);
}

TEST_F(EphemerisTest, TopocentricPositionsUseTheObserverOfEachComputation)
{
    // Alternating places: a position must never use the previous call's observer.
    for (const ObserverPlace& place : {StPetersburg, Wellington, StPetersburg}) {
        const SkyView view{true, place};
        CompareSample(Form::Ecliptic, view, {TopoArgument(place)}, 2e-6, "topocentric");
        CompareSample(Form::Equatorial, view, {TopoArgument(place)}, 2e-6, "topocentric equatorial");
    }
}

TEST_F(EphemerisTest, TopocentricNeedsBothTheSettingAndAnObserver)
{
    const double jd = GetJulianDay({2000, 1, 1, 12, 0, 0});
    std::vector<double> geocentric;
    std::vector<double> withObserverOnly;
    std::vector<double> topocentric;
    ChartSettingsValues settings;
    settings.Topocentric = false;
    CalcPlanet(2, geocentric, jd);
    CalcPlanet(2, withObserverOnly, jd, SkyViewOf(settings, StPetersburg));
    settings.Topocentric = true;
    CalcPlanet(2, topocentric, jd, SkyViewOf(settings, StPetersburg));
    EXPECT_EQ(geocentric[0], withObserverOnly[0]);
    // The Moon's parallax is up to a degree.
    EXPECT_GT(AngleDistance(topocentric[0] - geocentric[0]), 0.1);
}

TEST_F(EphemerisTest, SouthNodeIsOppositeTheTrueNode)
{
    const double jd = GetJulianDay({1987, 5, 17, 4, 0, 0});
    std::vector<double> node;
    std::vector<double> south;
    CalcPlanet(11, node, jd);
    CalcPlanet(12, south, jd);
    EXPECT_NEAR(AngleDistance(south[0] - node[0]), 180.0, 1e-9);
    EXPECT_EQ(south[1], node[1]);
    EXPECT_EQ(south[3], node[3]);
    CalcPlanetEqu(11, node, jd);
    CalcPlanetEqu(12, south, jd);
    EXPECT_NEAR(AngleDistance(south[0] - node[0]), 180.0, 1e-9);
    EXPECT_EQ(south[1], -node[1]);
    EXPECT_EQ(south[4], -node[4]);
}

TEST_F(EphemerisTest, LibraryFailureMarksThePointAndTellsTheUserOnce)
{
    const double jd = GetJulianDay({500, 1, 1, 0, 0, 0});
    std::vector<double> pos = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(CalcPlanet(13, pos, jd));
    EXPECT_EQ(pos, (std::vector<double>{PointNotInUse, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(CalcPlanetEqu(13, pos, jd));
    EXPECT_EQ(pos[0], PointNotInUse);
    EXPECT_EQ(GetMotion(13, jd), QLatin1Char('D'));
    EXPECT_EQ(Messages, 1);
    EXPECT_TRUE(EphemerisFailureShown());
    // Other bodies at the same moment are unaffected.
    EXPECT_TRUE(CalcPlanet(1, pos, jd));
    EXPECT_GE(pos[0], 0.0);
}

TEST_F(EphemerisTest, MissingAsteroidFilesAreAFailureNotAPosition)
{
    // A search path without the asteroid files: the library cannot compute Ceres.
    const QTemporaryDir empty;
    swe_set_ephe_path(empty.path().toLocal8Bit().constData());
    std::vector<double> pos;
    const bool ok = CalcPlanet(14, pos, GetJulianDay({2000, 1, 1, 0, 0, 0}));
    // Back to the program's path, which SetEphemerisPath takes for still set.
    swe_set_ephe_path(SetEphemerisPath().toLocal8Bit().constData());
    EXPECT_FALSE(ok);
    EXPECT_EQ(pos[0], PointNotInUse);
    EXPECT_EQ(Messages, 1);
}

TEST_F(EphemerisTest, JulianDayAndDeltaTMatchSwetest)
{
    const std::vector<TimeArray> times = {{1, 1, 1, 0, 0, 0}, {1582, 10, 4, 6, 30, 0},
                                          {2000, 1, 1, 12, 0, 0}, {2024, 2, 29, 23, 59, 59},
                                          {3000, 12, 31, 18, 0, 0}};
    for (const TimeArray& t : times) {
        const QStringList out = RunSwetest(
            {QStringLiteral("-b%1.%2.%3greg").arg(t[2]).arg(t[1]).arg(t[0]),
             QStringLiteral("-ut%1:%2:%3").arg(t[3]).arg(t[4]).arg(t[5]), QStringLiteral("-p0"),
             QStringLiteral("-fPl")});
        const double jd = GetJulianDay(t);
        const double deltaT = SwetestHeaderValue(out, QStringLiteral("delta t:")) / 86400;
        EXPECT_NEAR(jd, SwetestHeaderValue(out, QStringLiteral("UT:")), 1e-8) << t[0];
        EXPECT_NEAR(GetDeltaT(jd), deltaT, 1e-10) << t[0];
        EXPECT_NEAR(GetCenturies(t), (SwetestHeaderValue(out, QStringLiteral("UT:")) - 2415020 + deltaT) / 36525,
                    1e-12);
    }
    EXPECT_EQ(GetJulianDay({2000, 1, 1, 12, 0, 0}), 2451545.0);
}

TEST_F(EphemerisTest, FormulaPoint24MovesUniformly)
{
    EXPECT_NEAR(FormulaPoint24Longitude(2415020), 139.1, 1e-12);
    // The day it passes 0 degrees: the speed is still the uniform rate.
    const double crossing = 2415020 + (360 - 139.1) / 0.140816792;
    std::vector<double> pos;
    CalcPlanet(24, pos, crossing - 0.5);
    EXPECT_NEAR(pos[3], 0.140816792, 1e-9);
    EXPECT_EQ(pos[1], 0.0);
}

// The Sun's longitude from swetest at a Julian day.
double ReferenceSun(double jd)
{
    return ParseSwetestRows(RunSwetest({JdArgument(jd), QStringLiteral("-ut"), QStringLiteral("-p0"),
                                        QStringLiteral("-fPl"), QStringLiteral("-head")}))
        .at(0)
        .Values.at(0);
}

TEST_F(EphemerisTest, FormulaPoint23FollowsItsCycleTable)
{
    struct Case {
        double Year;          // years since the start of the era, fractional
        double MeanLongitude; // from the cycle table
    };
    // 1950 by the linear rule; year 737 is year 49 of its cycle (the last
    // row, 270 degrees), 737.5 is 49.5 (the first row).
    const std::vector<Case> cases = {{1950, 194.83}, {737, 270.0}, {737.5, 270.25}, {1000, 300 + 0.0}};
    for (const Case& c : cases) {
        const double jd = 2415020 + (c.Year - 1900) / 100 * 36525;
        double m = c.MeanLongitude;
        if (c.Year == 1000)  // 1000 - 688 = 312: row "over 308 up to 359"
            m = 60 + (312 - 308) * 30.0 / 51;
        const double sun = ReferenceSun(jd);
        const double expected = Norm360(m + ArcTanDeg(SinDeg(Norm360(sun - m)) / 78));
        EXPECT_NEAR(FormulaPoint23Longitude(jd), expected, 1e-6) << c.Year;
    }
}

TEST_F(EphemerisTest, FormulaPoint23UsesTheSunOfTheObserver)
{
    // Singapore at its sunrise: the Sun's parallax in longitude is near its
    // largest (about 9 arc-seconds), a tenth of a second after the division.
    const ObserverPlace singapore{1.35, 103.8, 0.0};
    const double jd = GetJulianDay({2024, 4, 2, 23, 0, 0});
    const double m = (jd - 2415020) / 36525 * 44.6 + 172.53;
    const auto point23 = [m](double sun) { return Norm360(m + ArcTanDeg(SinDeg(Norm360(sun - m)) / 78)); };
    const double topocentricSun =
        ParseSwetestRows(RunSwetest({JdArgument(jd), QStringLiteral("-ut"), QStringLiteral("-p0"),
                                     QStringLiteral("-fPl"), QStringLiteral("-head"), TopoArgument(singapore)}))
            .at(0)
            .Values.at(0);
    const double expected = point23(topocentricSun);
    ASSERT_GT(AngleDistance(expected - point23(ReferenceSun(jd))), 1e-5);
    const SkyView topocentric{true, singapore};
    EXPECT_NEAR(FormulaPoint23Longitude(jd, topocentric), expected, 2e-6);
    std::vector<double> pos;
    CalcPlanet(23, pos, jd, topocentric);
    EXPECT_NEAR(pos[0], expected, 2e-6);
    // Without the setting the observer changes nothing.
    ChartSettingsValues geocentric;
    geocentric.Topocentric = false;
    EXPECT_NEAR(FormulaPoint23Longitude(jd, SkyViewOf(geocentric, singapore)), point23(ReferenceSun(jd)), 2e-6);
}

TEST_F(EphemerisTest, SunDistanceOfTheLowPrecisionTheory)
{
    for (const TimeArray& time : {TimeArray{1900, 1, 1, 0, 0, 0}, TimeArray{2000, 7, 4, 0, 0, 0},
                                  TimeArray{2024, 1, 3, 0, 0, 0}}) {
        const double jd = GetJulianDay(time);
        const auto rows = ParseSwetestRows(RunSwetest(
            {JdArgument(jd), QStringLiteral("-ut"), QStringLiteral("-p0"), QStringLiteral("-fPR"),
             QStringLiteral("-head"), QStringLiteral("-true")}));
        EXPECT_NEAR(GetSunDistance((jd - 2415020) / 36525), rows.at(0).Values.at(0), 5e-5) << time[0];
    }
}

TEST_F(EphemerisTest, MotionLetters)
{
    struct Case {
        PointCode Code;
        TimeArray Time;
        char Letter;
    };
    // Mercury turned retrograde on 1 April 2024 and direct on 25 April 2024
    // (swetest: speed +0.172 on 31 March, -0.067 on 2 April, -0.087 on
    // 24 April, +0.079 on 26 April, all at 12:00 UT).
    const std::vector<Case> cases = {{3, {2024, 4, 1, 12, 0, 0}, 'T'},
                                     {3, {2024, 4, 25, 12, 0, 0}, 'S'},
                                     {3, {2024, 4, 10, 12, 0, 0}, 'R'},
                                     {3, {2024, 5, 20, 12, 0, 0}, 'D'},
                                     {2, {2024, 4, 1, 12, 0, 0}, 'D'},
                                     {25, {2024, 4, 1, 12, 0, 0}, 'R'},
                                     {51, {2024, 4, 1, 12, 0, 0}, 'D'}};
    for (const Case& c : cases)
        EXPECT_EQ(GetMotion(c.Code, GetJulianDay(c.Time)), QLatin1Char(c.Letter)) << c.Code;
}

TEST_F(EphemerisTest, MotionLettersOfTheObserver)
{
    // Mercury a day after its station of 1 April 2024, 22:14 UT: seen from
    // Singapore it stood still an hour later than from the Earth's centre, so
    // its speed a day before the moment differs in sign.
    const ObserverPlace singapore{1.35, 103.8, 0.0};
    const double jd = GetJulianDay({2024, 4, 2, 23, 0, 0});
    const auto referenceLetter = [jd](const QStringList& extra) {
        const auto speed = [&extra](double at) {
            return ParseSwetestRows(RunSwetest(QStringList{JdArgument(at), QStringLiteral("-ut"), QStringLiteral("-p2"),
                                                           QStringLiteral("-fPs"), QStringLiteral("-head")} + extra))
                .at(0)
                .Values.at(0);
        };
        const double s1 = speed(jd - 1);
        const double s2 = speed(jd + 1);
        if (s1 >= 0 && s2 <= 0)
            return QLatin1Char('T');
        if (s1 <= 0 && s2 >= 0)
            return QLatin1Char('S');
        return QLatin1Char(s1 < 0 && s2 < 0 ? 'R' : 'D');
    };
    const QChar topocentric = referenceLetter({TopoArgument(singapore)});
    ASSERT_NE(topocentric, referenceLetter({}));
    EXPECT_EQ(GetMotion(3, jd, SkyView{true, singapore}), topocentric);
    EXPECT_EQ(GetMotion(3, jd), referenceLetter({}));
}

TEST(MotionNameTest, LettersGiveTheirWordsAndOthersLeaveTheText)
{
    MotionNameD = QStringLiteral("direct");
    MotionNameR = QStringLiteral("retrograde");
    MotionNameS = QStringLiteral("turning direct");
    MotionNameT = QStringLiteral("turning retrograde");
    QString text = QStringLiteral("unchanged");
    GetMotionName(QLatin1Char('X'), text);
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    GetMotionName(QLatin1Char('T'), text);
    EXPECT_EQ(text, MotionNameT);
    GetMotionName(QLatin1Char('R'), text);
    EXPECT_EQ(text, MotionNameR);
}

TEST(EphemerisFolderTest, CandidatesKeepTheUserFolderFirstAndSkipMissingOnes)
{
    const QStringList folders = EphemerisFolderCandidates(QStringLiteral("/tmp"));
    ASSERT_GE(folders.size(), 2);
    EXPECT_EQ(folders[0], QStringLiteral("/tmp"));
    EXPECT_TRUE(folders.contains(EphemerisFolder));
    EXPECT_FALSE(EphemerisFolderCandidates(QStringLiteral("/nonexistent-folder"))
                     .contains(QStringLiteral("/nonexistent-folder")));
    EXPECT_EQ(SetEphemerisPath(), EphemerisFolderCandidates(QString()).join(QLatin1Char(':')));
}

// Every start sets the path; the library is pointed again (and reads its star
// file again) only when the path differs from the one it has, and a star sky
// is computed again after such a change.
TEST(EphemerisFolderTest, TheLibraryIsPointedAgainOnlyAtAnotherPath)
{
    SetEphemerisPath();
    const int changes = EphemerisPathChanges();
    SetEphemerisPath();
    EXPECT_EQ(EphemerisPathChanges(), changes);
    const QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    EXPECT_TRUE(SetEphemerisPath(own.path()).startsWith(QDir::cleanPath(own.path()) + QLatin1Char(':')));
    EXPECT_EQ(EphemerisPathChanges(), changes + 1);
    SetEphemerisPath();
    EXPECT_EQ(EphemerisPathChanges(), changes + 2);
    EXPECT_TRUE(LibraryStarPlace(QStringLiteral("alTau"), 1.0).has_value());
}

} // namespace
