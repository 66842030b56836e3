#include "calculation/ChartCalculation.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartCalculation, UniversalTimeByTimeMode)
{
    const TimeArray local{2026, 6, 1, 12, 0, 0};
    const TimeArray utc = ChartUniversalTime(local, 3600, QLatin1Char('L'), QStringLiteral("20000101000000"));
    EXPECT_EQ(TimeArray(utc.begin(), utc.begin() + 6), (TimeArray{2026, 6, 1, 11, 0, 0}));
    // Every mode but 'L' takes the record's own universal time.
    for (const QChar mode : QStringLiteral("GSA-+R"))
        EXPECT_EQ(ChartUniversalTime(local, 3600, mode, QStringLiteral("20260601093000")),
                  (TimeArray{2026, 6, 1, 9, 30, 0}));
}

TEST(ChartCalculation, PartOfFortuneByDayAndNight)
{
    EXPECT_DOUBLE_EQ(PartOfFortune(100, 30, 50, false), 120);
    EXPECT_DOUBLE_EQ(PartOfFortune(100, 30, 50, true), 80);
    EXPECT_DOUBLE_EQ(PartOfFortune(350, 10, 40, false), 20);
    EXPECT_DOUBLE_EQ(PartOfFortune(5, 40, 10, false), 335);
}

TEST(ChartCalculation, WheelPointListHoldsShownPointsInUse)
{
    std::vector<double> longitudes(65, -1.0);
    longitudes[1] = 123.456;
    longitudes[2] = 5.0;
    longitudes[13] = 359.999;
    longitudes[25] = 0.0;
    QString flags(25, QLatin1Char('1'));
    flags[1] = QLatin1Char('0'); // the Moon is hidden
    EXPECT_EQ(BuildWheelPointList(longitudes, flags), QStringLiteral("123.4501$359.9913$000.0025"));
    EXPECT_EQ(BuildWheelPointList(longitudes, QString()), QString());
}

TEST(ChartCalculation, ThematicRotationPutsTheCuspOnThePoint)
{
    std::vector<double> cusps(15, 0.0);
    for (int i = 1; i <= 12; ++i)
        cusps[i] = (i - 1) * 30.0 + 10;
    cusps[13] = 77;
    RotateCusps(cusps, 10, 5.0);
    EXPECT_DOUBLE_EQ(cusps[10], 5.0);
    EXPECT_DOUBLE_EQ(cusps[11], 35.0);
    EXPECT_DOUBLE_EQ(cusps[1], 95.0);
    EXPECT_DOUBLE_EQ(cusps[13], 77); // ARMC untouched
}

TEST(ChartCalculation, CountsSkipPointsWithoutPlace)
{
    std::vector<int> houses{0, 1, 3, 4, 6, 7, 9, 10, 12, 0, 5};
    EXPECT_EQ(CountQuadrants(houses), (std::array<int, 4>{2, 3, 2, 2}));
    std::vector<double> longitudes(65, -1.0);
    longitudes[1] = 0;
    longitudes[2] = 29.99;
    longitudes[3] = 30;
    longitudes[4] = 359.5;
    std::array<int, 12> expected{};
    expected[0] = 2;
    expected[1] = 1;
    expected[11] = 1;
    EXPECT_EQ(CountSigns(longitudes), expected);
}

// 2026-12-13 and 2026-06-21 are Sundays, 2026-12-14 and 2026-12-21 Mondays.
TEST(ChartCalculation, PlanetaryHours)
{
    const struct {
        TimeArray local;
        double latitude, declination, sunRaMinusArmc;
        const char* expected;
    } cases[] = {
        // Equator at equinox: a semi-arc of six hours; 50 degrees (3h20m) before
        // culmination is the third hour, Mercury's.
        {{2026, 12, 13, 9, 0, 0}, 0, 0, 50, "133"},
        // Culmination starts hour 7, Mars's on a Sunday.
        {{2026, 12, 13, 12, 0, 0}, 0, 0, 0, "157"},
        // Before sunrise in the morning: the last hour of Saturday's night.
        {{2026, 12, 13, 5, 0, 0}, 0, 0, 105, "7524"},
        // Monday 02:00 in a northern winter night: Sunday's ruler, night hour 19, Saturn.
        {{2026, 12, 14, 2, 0, 0}, 50, -20, 40000.0 / 240, "1719"},
        // The same moment in the evening belongs to Monday.
        {{2026, 12, 14, 20, 0, 0}, 50, -20, 40000.0 / 240, "2119"},
        // The Sun that never sets, and the one that never rises.
        {{2026, 6, 21, 12, 0, 0}, 70, 23.4, 10, "10-1"},
        {{2026, 12, 21, 12, 0, 0}, 70, -23.4, 10, "20-2"},
        {{2026, 6, 21, 12, 0, 0}, -70, 23.4, 10, "10-2"},
        {{2026, 12, 21, 12, 0, 0}, -70, -23.4, 10, "20-1"},
    };
    for (const auto& c : cases) {
        const double armc = 100;
        EXPECT_EQ(PlanetaryHourText(c.local, c.latitude, c.declination, armc + c.sunRaMinusArmc, armc),
                  QString::fromLatin1(c.expected))
            << c.expected;
    }
}

TEST(ChartCalculation, MoonAspectsSplitAtTheChartMoment)
{
    const QStringList aspects{QStringLiteral("2026010100000001000"), QStringLiteral("2026010200000003090"),
                              QStringLiteral("2026010300000011060"), QStringLiteral("2026010400000005120"),
                              QStringLiteral("2026010500000002000")};
    QStringList before, after;
    SplitMoonAspects(aspects, QStringLiteral("20260103120000"), false, before, after);
    EXPECT_EQ(before, (QStringList{aspects[1], aspects[2]}));
    EXPECT_EQ(after, (QStringList{aspects[3]}));
    SplitMoonAspects(aspects, QStringLiteral("20260103120000"), true, before, after);
    EXPECT_EQ(before, (QStringList{aspects[1]}));
    SplitMoonAspects(QStringList{aspects[0]}, QStringLiteral("20260103120000"), false, before, after);
    EXPECT_TRUE(before.isEmpty() && after.isEmpty());
}

TEST(ChartCalculation, DeltaTText)
{
    EXPECT_EQ(FormatDeltaT(69.2 / 86400, QStringLiteral("sec")), QStringLiteral("+69.2 sec"));
    EXPECT_EQ(FormatDeltaT(-3.05 / 86400, QStringLiteral("s")), QStringLiteral("-3.0 s"));
}

} // namespace
