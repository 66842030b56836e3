// How the animation moves a chart, against swetest: progressions a day for a
// year, directions by their arcs, and the progressed and regressed chart
// records; and the step logic (speed, limits of the years).
#include "calculation/ForecastSearch.h"
#include "calculation/Planets.h"
#include "forecasts/AnimationLogic.h"
#include "foundation/utils/Angles.h"
#include "mainwindow/SwetestLines.h"

#include <gtest/gtest.h>

namespace {

// Einstein's birth: 14 March 1879, 10:50 UT, Ulm.
const Timestamp Birth = QStringLiteral("18790314105000");
const QString BirthRecord = QStringLiteral("18790314115300L18790314105000Albert Einstein         M48N24010E00gb01Ulm");
constexpr int JulianYearSeconds = 31557600; // 365.25 days

// Sun to Pluto by swetest at a universal date and time.
std::vector<double> ReferencePlanets(const QString& date, const QString& time)
{
    std::vector<double> longitudes{0.0};
    for (const QString& line :
         Swetest({QStringLiteral("-b") + date, QStringLiteral("-ut") + time, QStringLiteral("-p0123456789"),
                  QStringLiteral("-fPl"), QStringLiteral("-head"), QStringLiteral("-g,"), QStringLiteral("-eswe"),
                  QStringLiteral("-edir/usr/share/libswe/ephe")}))
        longitudes.push_back(Numbers(line.section(QLatin1Char(','), 1)).at(0));
    return longitudes;
}

TimeArray YearsAfterBirth(int years)
{
    TimeArray moment = TimestampToArray(Birth);
    for (int i = 0; i < years; ++i)
        moment = AddSecondsArray(moment, JulianYearSeconds);
    return moment;
}

// The birth chart the directions start from: the planets by swetest, made-up
// cusps and Fortune, Vertex and anti-Vertex.
NatalPoints NatalOfBirth()
{
    NatalPoints natal;
    const std::vector<double> planets = ReferencePlanets(QStringLiteral("14.3.1879"), QStringLiteral("10:50:00"));
    for (int p = 1; p <= 10; ++p)
        natal.Longitudes.at(p) = planets.at(p);
    for (int c = 0; c < 12; ++c)
        natal.Longitudes.at(51 + c) = Norm360(97.5 + 31.0 * c);
    natal.Longitudes.at(20) = 211.25;
    natal.Longitudes.at(21) = 300.5;
    natal.Longitudes.at(22) = 120.5;
    return natal;
}

class AnimationMotion : public ::testing::Test {
protected:
    void SetUp() override { SetEphemerisPath(); }
};

TEST_F(AnimationMotion, ProgressionsTakeADayForAYearAsSwetestComputesIt)
{
    struct Case {
        char kind;
        const char* date; // the progressed day one year after birth
    };
    const NatalPoints natal = NatalOfBirth();
    for (const Case c : {Case{'P', "15.3.1879"}, Case{'W', "13.3.1879"}}) {
        const MovingPointData moving =
            CalcMovingChart(QLatin1Char(c.kind), YearsAfterBirth(1), Birth, natal, true, QStringLiteral("11111111111111111"));
        const std::vector<double> expected = ReferencePlanets(QString::fromLatin1(c.date), QStringLiteral("10:50:00"));
        for (int p = 1; p <= 10; ++p) {
            ASSERT_TRUE(moving.Slots.at(p - 1).InUse) << c.kind << " " << p;
            EXPECT_LT(AngleDistance(moving.Slots.at(p - 1).Longitude - expected.at(p)), 1e-5) << c.kind << " " << p;
        }
    }
}

TEST_F(AnimationMotion, DirectionsMoveEveryObjectByTheirArc)
{
    struct Case {
        char kind;
        int years;
        double arc; // degrees every object moves
    };
    const NatalPoints natal = NatalOfBirth();
    for (const Case c : {Case{'Z', 12, 360.0}, Case{'Z', 1, 30.0}, Case{'X', 12, 12.0}, Case{'A', 0, 0.0}}) {
        const MovingPointData moving =
            CalcMovingChart(QLatin1Char(c.kind), YearsAfterBirth(c.years), Birth, natal, true, QString());
        for (int slot = 0; slot < ForecastSlotCount; ++slot) {
            const double start = natal.Longitudes.at(ForecastSlotPoints.at(slot));
            if (start < 0) {
                EXPECT_FALSE(moving.Slots.at(slot).InUse) << c.kind << " slot " << slot;
                continue;
            }
            ASSERT_TRUE(moving.Slots.at(slot).InUse) << c.kind << " slot " << slot;
            EXPECT_LT(AngleDistance(moving.Slots.at(slot).Longitude - start - c.arc), 1e-6)
                << c.kind << " " << c.years << " years, slot " << slot;
        }
    }
}

TEST_F(AnimationMotion, TheProgressedAndRegressedChartStandADayFromBirthAYearOn)
{
    struct Case {
        char kind;
        const char* stamp;
    };
    for (const Case c : {Case{'G', "18790315105000"}, Case{'J', "18790313105000"}}) {
        const QString record = ProgressedChartRecord(BirthRecord, QLatin1Char(c.kind), YearsAfterBirth(1));
        const QString stamp = QString::fromLatin1(c.stamp);
        // A chart in universal time with the person's name, sex and place.
        EXPECT_EQ(record, stamp + QLatin1Char('G') + stamp + BirthRecord.mid(29)) << c.kind;
    }
    // At the birth the progressed chart is the birth chart's moment.
    EXPECT_EQ(ProgressedChartRecord(BirthRecord, QLatin1Char('G'), TimestampToArray(Birth)).left(29),
              Birth + QLatin1Char('G') + Birth);
}

TEST_F(AnimationMotion, AProgressedChartIsAlwaysBuiltFromTheBirthSoItIsNeverProgressedTwice)
{
    const TimeArray moment = YearsAfterBirth(30);
    const QString once = ProgressedChartRecord(BirthRecord, QLatin1Char('G'), moment);
    EXPECT_EQ(ProgressedChartRecord(BirthRecord, QLatin1Char('G'), moment), once);
    // Thirty years on: thirty days after birth.
    EXPECT_EQ(once.left(14), QStringLiteral("18790413105000"));
}

TEST(AnimationSteps, TheStepAndTheSpeedOfARun)
{
    EXPECT_EQ(AnimationStepSeconds(0, 0, 4, 0), 240);
    EXPECT_EQ(AnimationStepSeconds(100, 23, 59, 59), 100 * 86400 + 86399);
    EXPECT_EQ(AnimationStepSeconds(0, 0, 0, 0), 0);
    EXPECT_EQ(AnimationInterval(20), 100);
    EXPECT_EQ(AnimationInterval(0), 900);
    EXPECT_EQ(AnimationInterval(10), 500);
}

TEST(AnimationSteps, AStepMayNotLeaveTheYearsOneTo3000OnEitherClock)
{
    struct Case {
        const char* local;
        const char* universal;
        long long step;
        bool back;
        bool forward;
    };
    const Case cases[] = {
        {"19800101120000", "19800101110000", 240, true, true},
        // One step back from the first second of year 1 would leave it.
        {"00010101000000", "00010101000000", 1, false, true},
        {"00010101000400", "00010101000400", 240, true, true},
        {"00010101000359", "00010101000359", 240, false, true},
        // The universal time a day behind the local one decides.
        {"00010102030000", "00010101000000", 60, false, true},
        {"30001231235959", "30001231235959", 1, true, false},
        {"30001231235600", "30001231235600", 240, true, false},
        {"30001231235500", "30001231235500", 240, true, true},
        {"30001231230000", "30010101010000", 60, true, false},
        // No step, no way.
        {"19800101120000", "19800101120000", 0, false, false},
    };
    for (const Case& c : cases) {
        const StepDirections allowed =
            AllowedStepDirections(QString::fromLatin1(c.local), QString::fromLatin1(c.universal), c.step, 1, 3000);
        EXPECT_EQ(allowed.Back, c.back) << c.local << " " << c.universal << " " << c.step;
        EXPECT_EQ(allowed.Forward, c.forward) << c.local << " " << c.universal << " " << c.step;
    }
}

} // namespace
