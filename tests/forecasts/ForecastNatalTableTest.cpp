// The natal table of a forecast: its rows against swetest (positions,
// declinations, the cusps of the natal and of another transit house system),
// the houses a point stands in and rules, and one cusp column when both
// systems agree.
#include "ForecastFolder.h"
#include "forecasts/ForecastNatalTable.h"
#include "forecasts/ForecastStart.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/SwetestLines.h"

#include <cmath>

namespace {

// One arc second in degrees, about 0.00028: the tolerance of the comparisons with swetest.
constexpr double ArcSecond = 1.0 / 3600.0;

// 12 April 1985, 12:00 UT, London (51° 30' N, 0° 07' W).
QStringList ReferenceAtBirth(const QStringList& arguments)
{
    // The shared arguments fix the moment, drop the header and separate fields with commas, which
    // the callers rely on when they split lines. The date must match the default birth stamp of
    // PersonRecord.
    return Swetest(QStringList{QStringLiteral("-b12.4.1985"), QStringLiteral("-ut12:00"), QStringLiteral("-head"),
                               QStringLiteral("-g,"), QStringLiteral("-eswe"),
                               QStringLiteral("-edir/usr/share/libswe/ephe")} +
                   arguments);
}

double Gap(double a, double b)
{
    // Shortest distance on the circle, from 0 to 180. For 359.9 and 0.1: 359.8 + 540 = 899.8,
    // modulo 360 is 179.8, minus 180 is -0.2, so 0.2. Adding 540 rather than 180 keeps the
    // dividend positive even when b has gone past 360.
    const double d = std::fabs(std::fmod(a - b + 540.0, 360.0) - 180.0);
    return d;
}

// Cusps 1-12 and the Vertex of a house system letter.
std::vector<double> ReferenceCusps(QChar system)
{
    // Index 0 stays unused so that house h is found at index h.
    std::vector<double> cusps(13, 0.0);
    double vertex = -1.0;
    // swetest takes longitude before latitude, with west negative: 0° 07' W is -7/60 = -0.1166667.
    // The output also has a line for the Sun, which matches neither name below and is skipped.
    for (const QString& line :
         ReferenceAtBirth({QStringLiteral("-p0"), QStringLiteral("-fPl"), QStringLiteral("-house-0.1166667,51.5,") + system})) {
        const QString name = line.section(QLatin1Char(','), 0, 0).trimmed();
        const double value = Numbers(line.section(QLatin1Char(','), 1)).at(0);
        if (name.startsWith(QStringLiteral("house")))
            cusps.at(name.mid(5).trimmed().toInt()) = value;
        else if (name == QStringLiteral("Vertex"))
            vertex = value;
    }
    // Becomes index 13, right after the twelve cusps; it is -1 if no Vertex line was found.
    cusps.push_back(vertex);
    return cusps;
}

class NatalTableTest : public ForecastLanguageFolder {
protected:
    // Prepares a new session from the settings files at each call, so a change of house system has
    // to be written before calling it.
    ForecastSession Session()
    {
        return PrepareForecastSession({ForecastPurpose::Longterm, PersonRecord(QStringLiteral("Anna")),
                                       {2026, 3, 9, 12, 0, 0}, AllFactorsOn, QString()});
    }
    // The transits' house system for ordinary latitudes, by number.
    void SetTransitHouses(int system)
    {
        // Changes the eleventh line of the test's own copy, which must have at least that many
        // lines. Sessions prepared earlier keep their system.
        QStringList lines = ReadTextLines(SettingsFile(QStringLiteral("Chart/T.dat")));
        lines[10] = QStringLiteral("Hsys  %1").arg(system);
        WriteTextLines(SettingsFile(QStringLiteral("Chart/T.dat")), lines);
    }
};

} // namespace

TEST_F(NatalTableTest, PositionsAndDeclinationsAreThoseOfTheBirth)
{
    const NatalTableData table = NatalTableOf(Session());
    const QStringList lines = ReferenceAtBirth({QStringLiteral("-p0123456789"), QStringLiteral("-fPld")});
    ASSERT_EQ(lines.size(), 10);
    // 22 points are expected, but just the first ten, codes 1 to 10, are compared with swetest.
    ASSERT_EQ(table.Points.size(), 22u);
    for (int body = 0; body < 10; ++body) {
        const NatalTableRow& row = table.Points.at(body);
        ASSERT_EQ(row.Code, body + 1);
        ASSERT_TRUE(row.InUse);
        const std::vector<double> expected = Numbers(lines[body].section(QLatin1Char(','), 1));
        // Longitudes go through Gap because they wrap at 360°; declinations do not wrap, so a
        // plain difference is enough.
        EXPECT_LT(Gap(row.Longitude, expected.at(0)), ArcSecond) << lines[body].toStdString();
        EXPECT_NEAR(row.Declination, expected.at(1), ArcSecond) << lines[body].toStdString();
        EXPECT_FALSE(row.Strength.isEmpty());
    }
}

TEST_F(NatalTableTest, TheCuspsOfBothHouseSystems)
{
    SetTransitHouses(2);
    const NatalTableData table = NatalTableOf(Session());
    ASSERT_TRUE(table.TwoSystems());
    EXPECT_EQ(table.NatalHouseSystem, 1);
    EXPECT_EQ(table.TransitHouseSystem, 2);
    const std::vector<double> placidus = ReferenceCusps(QLatin1Char('P'));
    const std::vector<double> koch = ReferenceCusps(QLatin1Char('K'));
    // Twelve house cusps, then the Vertex, the point opposite it and a last row with code 20.
    ASSERT_EQ(table.Cusps.size(), 15u);
    for (int h = 1; h <= 12; ++h) {
        const NatalCuspRow& row = table.Cusps.at(h - 1);
        EXPECT_EQ(row.Code, 50 + h);
        EXPECT_LT(Gap(row.Natal, placidus.at(h)), ArcSecond) << "Placidus cusp " << h;
        EXPECT_LT(Gap(row.Transit, koch.at(h)), ArcSecond) << "Koch cusp " << h;
    }
    const NatalCuspRow& vertex = table.Cusps.at(12);
    EXPECT_EQ(vertex.Code, 21);
    EXPECT_LT(Gap(vertex.Natal, placidus.at(13)), ArcSecond);
    // The sum may exceed 360, which Gap allows: a Vertex at 200 gives 380, compared as 20.
    EXPECT_LT(Gap(table.Cusps.at(13).Natal, placidus.at(13) + 180.0), ArcSecond);
    EXPECT_EQ(table.Cusps.at(14).Code, 20);
}

TEST_F(NatalTableTest, OneHouseSystemMakesOneColumn)
{
    // Prepared before the house system is changed, so this session keeps the single system while
    // the later one has two.
    const ForecastSession session = Session();
    EXPECT_FALSE(NatalTableOf(session).TwoSystems());
    SetTransitHouses(2);
    const ForecastSession koch = Session();
    const PageStyle style;
    // The second column widens nothing: the picture keeps its size.
    EXPECT_EQ(DrawForecastNatalTable(session, style).size(), DrawForecastNatalTable(koch, style).size());
    EXPECT_NE(DrawForecastNatalTable(session, style), DrawForecastNatalTable(koch, style));
}

TEST(NatalTableHouses, TheHouseAndTheHousesRuled)
{
    // Position in the string is the house number. In the first case the 3 in fifth place means
    // standing in house 5 and the 1 in tenth place means ruling house 10; a 4 means both at once.
    // House 0 stands for no house found.
    const struct {
        QString links;
        int house;
        QList<int> ruled;
    } cases[] = {
        {QStringLiteral("000030000100"), 5, {10}},
        {QStringLiteral("000040000000"), 5, {5}},
        {QStringLiteral("100000100000"), 0, {1, 7}},
        {QStringLiteral("000000000000"), 0, {}},
        {QString(), 0, {}},
    };
    for (const auto& c : cases) {
        const PointHouses houses = HousesOfLinks(c.links);
        EXPECT_EQ(houses.House, c.house) << c.links.toStdString();
        EXPECT_EQ(houses.Ruled, c.ruled) << c.links.toStdString();
    }
}
