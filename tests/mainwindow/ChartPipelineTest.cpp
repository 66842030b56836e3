// The computed chart against swetest, the Swiss Ephemeris' own command-line
// program, run on the same moments and places.
#include "calculation/ChartSettings.h"
#include "calculation/Planets.h"
#include "foundation/utils/Angles.h"
#include "calculation/ChartPipeline.h"

#include <cmath>
#include "support/MessageHooks.h"
#include "ChartInvariants.h"
#include "SwetestLines.h"
#include <gtest/gtest.h>

namespace {

// Point codes in the order of the swetest body letters "0123456789tDFGHIBAm".
const std::vector<int> SwetestCodes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 25};

struct BirthData {
    const char* name;
    TimeArray utc;
    double latitude, longitude;
    int houseSystem;
};

// Public birth data: Einstein (Ulm), Marie Curie (Warsaw), a Tromsø moment
// beyond the polar circle with the axial-rotation houses.
const BirthData Births[] = {
    {"Einstein", {1879, 3, 14, 10, 50, 0}, 48.4, 10.0, 1},
    {"Curie", {1867, 11, 7, 10, 36, 0}, 52.25, 21.0, 1},
    {"Tromso", {1990, 6, 21, 12, 0, 0}, 69.65, 18.95, 9},
    {"Southwest", {1961, 8, 5, 5, 24, 0}, -33.9, -70.65, 2},
};

QStringList SwetestArguments(const BirthData& birth, const QString& format, const QString& bodies)
{
    const TimeArray& t = birth.utc;
    const QString houses = QStringLiteral("-house%1,%2,%3")
                               .arg(birth.longitude)
                               .arg(birth.latitude)
                               .arg(HouseSystemLetters.at(birth.houseSystem - 1));
    return {QStringLiteral("-b%1.%2.%3").arg(t[2]).arg(t[1]).arg(t[0]),
            QStringLiteral("-ut%1:%2:%3").arg(t[3]).arg(t[4]).arg(t[5]),
            QStringLiteral("-p") + bodies,
            QStringLiteral("-f") + format,
            houses,
            QStringLiteral("-eswe"),
            QStringLiteral("-edir/usr/share/libswe/ephe"),
            QStringLiteral("-head"),
            QStringLiteral("-g,")};
}

class ChartPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEphemerisPath();
        Settings.PointFlags = QString(62, QLatin1Char('1'));
        Settings.Topocentric = false;
        Settings.Aberration = true; // the library's apparent positions, as swetest gives them
        Settings.NightBirth = false;
        Settings.CuspOrbMinutes = 0;
    }

    ChartSettingsValues Settings;
    OrbSettingsValues Orbs;

    ChartState Compute(const BirthData& birth, QChar kind = QLatin1Char('T'))
    {
        ChartState chart;
        chart.TimeBasis = QLatin1Char('G');
        chart.ChartUtcStamp = ArrayToTimestamp(birth.utc);
        chart.ChartTime = birth.utc;
        chart.GeoPosition = {birth.latitude, birth.longitude};
        ChartRequest request;
        request.Kind = kind;
        request.HouseSystem = birth.houseSystem;
        CalculateChart(chart, request, Settings, Orbs);
        return chart;
    }
};

TEST_F(ChartPipelineTest, PositionsAndHousesAgreeWithSwetest)
{
    for (const BirthData& birth : Births) {
        SCOPED_TRACE(birth.name);
        const ChartState chart = Compute(birth);
        const QStringList lines = Swetest(SwetestArguments(birth, QStringLiteral("lbsad"),
                                                           QStringLiteral("0123456789tDFGHIBAm")));
        ASSERT_GE(lines.size(), SwetestCodes.size() + 12 + 4);
        for (size_t i = 0; i < SwetestCodes.size(); ++i) {
            const int p = SwetestCodes[i];
            const std::vector<double> reference = Numbers(lines[static_cast<int>(i)]);
            ASSERT_EQ(reference.size(), 5u) << lines[static_cast<int>(i)].toStdString();
            EXPECT_NEAR(chart.PointLongitudes[p], reference[0], 1e-6) << "point " << p;
            EXPECT_NEAR(chart.BodyLatitudes[p], reference[1], 1e-6) << "point " << p;
            EXPECT_NEAR(chart.LongitudeSpeeds[p], reference[2], 1e-6) << "point " << p;
            EXPECT_NEAR(chart.RightAscensions[p - 1], reference[3], 1e-6) << "point " << p;
            EXPECT_NEAR(chart.Declinations[p], reference[4], 1e-6) << "point " << p;
        }
        // The south node opposes the true node.
        EXPECT_NEAR(chart.PointLongitudes[12], Norm360(chart.PointLongitudes[11] + 180), 1e-9);
        const int firstHouse = static_cast<int>(SwetestCodes.size());
        for (int h = 1; h <= 12; ++h) {
            const double cusp = Numbers(lines[firstHouse + h - 1]).at(0);
            EXPECT_NEAR(chart.HouseCusps[h], cusp, 1e-6) << "house " << h;
            EXPECT_NEAR(chart.PointLongitudes[50 + h], cusp, 1e-6) << "house " << h;
        }
        const double armc = Numbers(lines[firstHouse + 14]).at(0);
        const double vertex = Numbers(lines[firstHouse + 15]).at(0);
        EXPECT_NEAR(chart.Armc, armc, 1e-6);
        EXPECT_NEAR(chart.PointLongitudes[21], vertex, 1e-6);
        EXPECT_NEAR(chart.PointLongitudes[22], Norm360(vertex + 180), 1e-6);
    }
}

TEST_F(ChartPipelineTest, DeltaTAgreesWithSwetest)
{
    const BirthData& birth = Births[0];
    const ChartState chart = Compute(birth);
    QStringList arguments = SwetestArguments(birth, QStringLiteral("l"), QStringLiteral("0"));
    arguments.removeAll(QStringLiteral("-head"));
    double seconds = 1e9;
    for (const QString& line : Swetest(arguments))
        if (line.contains(QStringLiteral("delta t:")))
            seconds = line.section(QStringLiteral("delta t:"), 1).trimmed().section(QLatin1Char(' '), 0, 0).toDouble();
    // Printed with one decimal, cut: -2.929461 s gives "-2.9".
    EXPECT_EQ(chart.DeltaTText.section(QLatin1Char(' '), 0, 0), FormatSignedFixed(1, 1, seconds));
}

// Part of Fortune by day and by night, from the computed Ascendant, Sun and Moon.
TEST_F(ChartPipelineTest, PartOfFortuneByDayAndNight)
{
    // Einstein: Sun in house 10 (a day chart); Curie: Sun in house 11; a night
    // moment: Tromso at local midnight in December.
    const BirthData night{"Night", {1990, 12, 21, 23, 0, 0}, 48.4, 10.0, 1};
    for (const bool option : {false, true}) {
        Settings.NightBirth = option;
        for (const BirthData& birth : {Births[0], night}) {
            SCOPED_TRACE(birth.name);
            const ChartState chart = Compute(birth);
            const double asc = chart.HouseCusps[1], sun = chart.PointLongitudes[1], moon = chart.PointLongitudes[2];
            const int sunHouse = GetHouse(chart.HouseCusps, 0, sun);
            const bool nightChart = sunHouse >= 1 && sunHouse <= 6;
            EXPECT_EQ(nightChart, birth.name == std::string("Night"));
            const double expected = option && nightChart ? Norm360(asc + sun - moon) : Norm360(asc + moon - sun);
            EXPECT_NEAR(chart.PointLongitudes[20], expected, 1e-9);
        }
    }
}

TEST_F(ChartPipelineTest, ChartStateInvariants)
{
    Settings.PointFlags[1] = QLatin1Char('0'); // the Moon hidden
    const ChartState chart = Compute(Births[1]);
    ExpectChartInvariants(chart);
    // The hidden Moon is computed but not on the wheel.
    EXPECT_GE(chart.PointLongitudes[2], 0.0);
    EXPECT_FALSE(chart.WheelPointList.split(QLatin1Char('$')).contains(
        FormatSignedFixed(3, 2, chart.PointLongitudes[2]).remove(QLatin1Char('+')) + QStringLiteral("02")));
    EXPECT_EQ(chart.WheelPointList.count(QLatin1Char('$')), 23); // 24 shown points
    int planets = 0;
    for (const int n : chart.QuadrantCounts)
        planets += n;
    EXPECT_EQ(planets, 10);
}

TEST_F(ChartPipelineTest, ThematicRotationKeepsBodyHouses)
{
    ChartState plain = Compute(Births[0]);
    ChartState chart;
    chart.TimeBasis = QLatin1Char('G');
    chart.ChartUtcStamp = ArrayToTimestamp(Births[0].utc);
    chart.GeoPosition = {Births[0].latitude, Births[0].longitude};
    ChartRequest request;
    request.Kind = QLatin1Char('T');
    request.HouseSystem = 1;
    request.Thematic = ThematicRotation{10, 1};
    CalculateChart(chart, request, Settings, Orbs);
    EXPECT_DOUBLE_EQ(chart.HouseCusps[10], chart.BodyLongitudes[1]);
    EXPECT_EQ(chart.BodyHouses, plain.BodyHouses);
    EXPECT_EQ(chart.PointLongitudes[60], chart.HouseCusps[10]);
}

TEST_F(ChartPipelineTest, PlanetaryHourOnlyForHoraryAndElection)
{
    const BirthData polarDay{"PolarDay", {2026, 6, 21, 10, 0, 0}, 70.0, 20.0, 9};
    ChartState chart = Compute(polarDay, QLatin1Char('H'));
    // 2026-06-21 is a Sunday: the Sun's day, and a Sun that never sets.
    EXPECT_EQ(chart.PlanetaryHourText, QStringLiteral("10-1"));
}

// Chiron's ephemeris begins in 675: a chart of the year 500 has no Chiron,
// and the user hears of it once, not at every calculation.
TEST_F(ChartPipelineTest, PointTheEphemerisCannotComputeIsNotInUse)
{
    ResetEphemerisFailureNotice();
    const BirthData early{"Early", {500, 1, 1, 12, 0, 0}, 41.9, 12.5, 1};
    RecordedMessages messages;
    for (int i = 0; i < 2; ++i) {
        const ChartState chart = Compute(early, QLatin1Char('N'));
        EXPECT_EQ(chart.PointLongitudes[13], -1.0);
        EXPECT_EQ(chart.BodyHouses[13], 0);
        EXPECT_GE(chart.PointLongitudes[1], 0.0);
        for (const QString& entry : chart.WheelPointList.split(QLatin1Char('$')))
            EXPECT_FALSE(entry.endsWith(QStringLiteral("13"))) << entry.toStdString();
        for (const QString& item : chart.AspectList)
            EXPECT_TRUE(item.left(2) != QStringLiteral("13") && item.mid(5, 2) != QStringLiteral("13"))
                << item.toStdString();
    }
    EXPECT_EQ(messages.texts().size(), 1);
}

// A topocentric chart sees its Moon course and its motion letters from the
// chart's place: Singapore a day after Mercury's station of 1 April 2024,
// when seen from there Mercury had not yet turned a day earlier.
TEST_F(ChartPipelineTest, TopocentricChartSeesTheMoonAndMotionFromItsPlace)
{
    Settings.Topocentric = true;
    const BirthData singapore{"Singapore", {2024, 4, 2, 23, 0, 0}, 1.35, 103.8, 1};
    const ChartState chart = Compute(singapore, QLatin1Char('E'));
    const QString topo = QStringLiteral("-topo103.8,1.35,0");
    const auto swetestValue = [&](const TimeArray& t, const QString& body, const QString& format) {
        const QStringList out = Swetest({QStringLiteral("-b%1.%2.%3").arg(t[2]).arg(t[1]).arg(t[0]),
                                         QStringLiteral("-ut%1:%2:%3").arg(t[3]).arg(t[4]).arg(t[5]),
                                         QStringLiteral("-p") + body, QStringLiteral("-f") + format, topo,
                                         QStringLiteral("-eswe"), QStringLiteral("-edir/usr/share/libswe/ephe"),
                                         QStringLiteral("-head"), QStringLiteral("-g,")});
        return out.isEmpty() ? 1000.0 : Numbers(out[0]).at(0);
    };
    // The Moon's ingress and egress of its sign, seen from the place.
    ASSERT_GE(chart.MoonSignAspects.size(), 2);
    for (const QString& boundary : {chart.MoonSignAspects.first(), chart.MoonSignAspects.last()}) {
        const double moon = swetestValue(TimestampToArray(boundary.left(14)), QStringLiteral("1"), QStringLiteral("l"));
        EXPECT_LT(AngleDistance(moon - 30 * std::round(moon / 30)), 0.02) << boundary.toStdString();
    }
    // Mercury's speed a day before and a day after, seen from the place.
    const double before = swetestValue(AddSecondsArray(singapore.utc, -86400), QStringLiteral("2"), QStringLiteral("s"));
    const double after = swetestValue(AddSecondsArray(singapore.utc, 86400), QStringLiteral("2"), QStringLiteral("s"));
    ASSERT_TRUE(before >= 0 && after <= 0) << before << " " << after;
    EXPECT_EQ(chart.MotionLetters.at(2), QLatin1Char('T'));
}

} // namespace
