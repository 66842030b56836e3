// Sensitive points on a hand-made chart, their pickers at the edges, the
// Sun's passages against swetest, and the polar house rule.
#include "Swetest.h"
#include "calculation/Planets.h"
#include "calculation/SensitivePoints.h"
#include "foundation/utils/Angles.h"

#include <gtest/gtest.h>

namespace {

// Planets spread 25 degrees apart from 10 Aries, equal houses from 0 Aries,
// no planet strong, no rulers.
SensitiveChart HandMadeChart()
{
    SensitiveChart chart;
    chart.Longitudes.assign(PointArraySize, PointNotInUse);
    for (int p = 1; p <= 12; ++p)
        chart.Longitudes[p] = 10.0 + 25.0 * (p - 1);
    chart.Cusps.assign(15, 0.0);
    for (int h = 1; h <= 12; ++h)
        chart.Cusps[h] = 30.0 * (h - 1);
    for (QString& s : chart.Strengths)
        s = QStringLiteral("2.0");
    return chart;
}

const SensitivePoint& PointOf(const std::vector<SensitivePoint>& points, int cusp, int planet, int which)
{
    const auto found = std::find_if(points.begin(), points.end(), [&](const SensitivePoint& p) {
        return p.Cusp == cusp && p.Planet == planet;
    });
    return *(found + which);
}

TEST(SensitivePoints, TheSunFirstThenAdjacentPairs)
{
    SensitiveChart chart = HandMadeChart();
    chart.Longitudes[4] = 90.0; // Venus on the fourth cusp
    const auto points = SensitivePointsOf(chart);
    ASSERT_EQ(points.size(), 289u);
    EXPECT_EQ(points[0].Line(), QStringLiteral("000000036000") + QString(36, QLatin1Char('*')));
    for (std::size_t k = 1; k < points.size(); k += 2) {
        EXPECT_EQ(points[k].Cusp, points[k + 1].Cusp);
        EXPECT_EQ(points[k].Planet, points[k + 1].Planet);
    }
    // A planet on a cusp puts both of its points on the natal Sun.
    EXPECT_EQ(PointOf(points, 4, 4, 0).Position, 36000);
    EXPECT_EQ(PointOf(points, 4, 4, 1).Position, 36000);
    // Mars (110 degrees) from the seventh cusp (180): the Sun -70 and +70 degrees.
    EXPECT_EQ(PointOf(points, 7, 5, 0).Line().left(12), QStringLiteral("0705-0216000"));
    EXPECT_EQ(PointOf(points, 7, 5, 1).Line().left(12), QStringLiteral("070500288000"));
}

TEST(SensitivePoints, MarksFromStrengthHousesAndTopics)
{
    SensitiveChart chart = HandMadeChart();
    chart.Strengths[6] = QStringLiteral("4.5");
    const auto plain = SensitivePointsOf(chart);
    EXPECT_EQ(PointOf(plain, 3, 6, 0).Marks, QString(36, QLatin1Char('*'))) << "a strong planet";
    // The Moon (35 degrees) stands in the second house.
    EXPECT_EQ(PointOf(plain, 2, 2, 0).Marks, QString(36, QLatin1Char('*'))) << "its own house";
    EXPECT_EQ(PointOf(plain, 3, 2, 0).Marks, QString(36, QLatin1Char('.')));

    // Mars (in the fourth house) rules the sign on the fifth cusp: topic 9 on
    // the first and seventh cusps in a woman's chart only. The Moon co-rules
    // it: topics 2-4 and 9 on the seventh cusp, man or woman.
    chart.Rulers[4] = 5;
    chart.CoRulers[4] = 2;
    const auto man = SensitivePointsOf(chart);
    chart.Woman = true;
    const auto woman = SensitivePointsOf(chart);
    QString nine(36, QLatin1Char('.'));
    nine[8] = QLatin1Char('*');
    for (const int cusp : {1, 7}) {
        EXPECT_EQ(PointOf(man, cusp, 5, 0).Marks, QString(36, QLatin1Char('.'))) << cusp;
        EXPECT_EQ(PointOf(woman, cusp, 5, 0).Marks, nine) << cusp;
    }
    const QString moon = QStringLiteral(".***....*") + QString(27, QLatin1Char('.'));
    EXPECT_EQ(PointOf(man, 7, 2, 0).Marks, moon);
    EXPECT_EQ(PointOf(woman, 7, 2, 1).Marks, moon);
}

TEST(SensitivePoints, NearLongitudeNamesTheNearerPointOfAPair)
{
    const auto points = SensitivePointsOf(HandMadeChart());
    const QStringList atSun = ListNearLongitude(points, 10.0);
    ASSERT_FALSE(atSun.isEmpty());
    EXPECT_EQ(atSun[0], QStringLiteral("0") + points[0].Line() + QStringLiteral("$0"));
    // Mars from the seventh cusp: the pair is at 300 and 80 degrees; the
    // first of the two is the nearer one.
    const QStringList near = ListNearLongitude(points, 297.0);
    const SensitivePoint& minus = PointOf(points, 7, 5, 0);
    EXPECT_TRUE(near.contains(QStringLiteral("3") + minus.Line() + QStringLiteral("$10800"))) << near.join(' ').toStdString();
    const QStringList farSun = ListNearLongitude(points, 14.0);
    EXPECT_EQ(farSun[0], QStringLiteral("4") + points[0].Line().left(12) + QString(36, QLatin1Char('.')) +
                             QStringLiteral("$14400"));
    EXPECT_TRUE(ListNearLongitude(points, 16.0).filter(points[0].Line().left(12)).isEmpty()) << "six degrees away";
}

TEST(SensitivePoints, SunPassagesOfTheMonth)
{
    const auto rows = ParseSwetestRows(RunSwetest({QStringLiteral("-b15.3.2026"), QStringLiteral("-ut0:00"),
                                                   QStringLiteral("-p0"), QStringLiteral("-fPls"), QStringLiteral("-head")}));
    ASSERT_EQ(rows.size(), 1u);
    const double sun = rows[0].Values[0];
    const double speed = rows[0].Values[1];
    // Points the Sun reaches on the given day of March (half a day into it).
    auto pointOn = [&](int day) {
        return SensitivePoint{1, 1, NormArcSec180(DegToArcSec(sun + speed * (day - 15 + 0.5))), QString(36, QLatin1Char('.'))};
    };
    std::vector<SensitivePoint> points = {pointOn(-3), pointOn(-2), pointOn(34), pointOn(35),
                                          {1, 2, 0, QString(36, QLatin1Char('.'))}};
    const QStringList passages = ListSunPassages(points, 2026, 3, 0);
    ASSERT_EQ(passages.size(), 3);
    EXPECT_TRUE(passages[0].startsWith(QStringLiteral("00")));
    EXPECT_TRUE(passages[1].startsWith(QStringLiteral("36")));
    // 0 Aries: the equinox of 20 March 2026, 14:46 universal time.
    EXPECT_EQ(passages[2], QStringLiteral("22") + points[4].Line() + QStringLiteral("$-7"));
}

TEST(SensitivePoints, HousesBeyondTheArcticCircleRotate)
{
    const TimeArray birth = {1990, 6, 21, 12, 0, 0};
    const double jd = GetJulianDay(birth);
    const ChartSettingsValues settings;
    for (const auto& [latitude, system] : {std::pair{66.0 + 33.0 / 60, 1}, std::pair{66.0 + 34.0 / 60, 9},
                                           std::pair{-(66.0 + 34.0 / 60), 9}}) {
        std::vector<double> cusps;
        CalcHouses({latitude, 20.0}, system, cusps, jd);
        const SensitiveChart chart = SensitiveChartOf(birth, latitude, 20.0, false, settings);
        EXPECT_NEAR(chart.Cusps[2], cusps[2], 1e-9) << latitude;
        EXPECT_EQ(SensitivePointsOf(chart).size(), 289u);
    }
}

} // namespace
