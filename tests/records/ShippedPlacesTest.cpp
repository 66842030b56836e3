// The shipped place lists and time regions: well-known cities resolve
// through country, region and time region to their IANA zone, and the
// committed rule files are exactly what the generator makes from the
// tzdata release kept in tools/tzdata.

#include "TempDataFolder.h"
#include "foundation/SourceTree.h"
#include "records/CountriesRegionsCities.h"
#include "foundation/utils/Strings.h"
#include "records/TimeRegions.h"
#include "support/FileBytes.h"

#include <QDirIterator>
#include <QProcess>

namespace {

// The location string of the first city called Name in any region of Country.
QString LocationOf(const QString& country, const QString& name)
{
    PlaceLists lists;
    BuildRegionList(lists, country);
    for (const QString& region : lists.RegionList) {
        BuildCityList(lists, country, region.left(2));
        for (const QString& city : lists.CityList) {
            if (city.mid(11) == name)
                return city.left(11) + country + region.left(2) + name;
        }
    }
    return {};
}

} // namespace

// Zones as zone.tab and zone1970.tab give them to a country: the time region
// is the country code and the zone's name without its area (northern Vietnam
// keeps Asia/Bangkok's clock, the south Asia/Ho_Chi_Minh's).
TEST_F(ShippedData, WellKnownCitiesResolveToTheirZone)
{
    const struct {
        const char* Country;
        const char* City;
        const char* TimeRegion;
    } cases[] = {
        {"gb", "London", "GB-London"},         {"us", "New York", "US-New_York"},
        {"au", "Sydney", "AU-Sydney"},         {"ua", "Kyiv", "UA-Kyiv"},
        {"ru", "Moscow", "RU-Moscow"},         {"in", "Kolkata", "IN-Kolkata"},
        {"np", "Kathmandu", "NP-Kathmandu"},   {"br", "São Paulo", "BR-Sao_Paulo"},
        {"ma", "Casablanca", "MA-Casablanca"}, {"us", "Honolulu", "US-Honolulu"},
        {"vn", "Hanoi", "VN-Bangkok"},         {"vn", "Haiphong", "VN-Bangkok"},
        {"vn", "Da Nang", "VN-Ho_Chi_Minh"},   {"vn", "Ho Chi Minh", "VN-Ho_Chi_Minh"},
    };
    for (const auto& c : cases) {
        const QString location = LocationOf(c.Country, QString::fromUtf8(c.City));
        ASSERT_FALSE(location.isEmpty()) << c.City;
        const QString region = GetTimeRegionName(location);
        EXPECT_EQ(region, QString::fromLatin1(c.TimeRegion)) << c.City;
        EXPECT_FALSE(LoadTimeRegionRulesChecked(region).isEmpty()) << c.City;
    }
}

// From 1968 to 1975 the north kept +7 while the south was on +8 (zdump of the
// pinned release: Asia/Bangkok +07, Asia/Ho_Chi_Minh +08 until 1975-06-13).
TEST_F(ShippedData, NorthAndSouthVietnamKeepTheirOwnClocks)
{
    const struct {
        const char* City;
        const char* Universal;
    } cases[] = {
        {"Hanoi", "19700601050000"},
        {"Haiphong", "19700601050000"},
        {"Da Nang", "19700601040000"},
        {"Ho Chi Minh", "19700601040000"},
    };
    for (const auto& c : cases) {
        const QStringList rules = LoadTimeRegionRulesChecked(GetTimeRegionName(LocationOf("vn", c.City)));
        EXPECT_EQ(LocalToUniversal("19700601120000", rules, QLatin1Char('L')), QLatin1String(c.Universal))
            << c.City;
    }
}

TEST_F(ShippedData, EveryRegionNamesAnExistingTimeRegion)
{
    PlaceLists lists;
    LoadCountryLists(lists);
    int regions = 0;
    for (const QString& country : lists.AllCountryList) {
        BuildRegionList(lists, country.left(2));
        for (const QString& region : lists.RegionList) {
            const QString name = GetTimeRegionName(QStringLiteral("00N00000E00") + country.left(2) + region.left(2));
            EXPECT_TRUE(QFile::exists(TimeRegionsFolder() + name + ".tr")) << region.toStdString();
            ++regions;
        }
    }
    EXPECT_GT(regions, 3000);
}

TEST_F(ShippedData, DefaultLocationIsGreenwichInLondonTime)
{
    const QString location = Trim(ReadTextLines(DataFolder + "Settings/CurrentLocation.dat").value(0));
    EXPECT_TRUE(location.startsWith("51N29000E00gb"));
    EXPECT_EQ(GetTimeRegionName(location), QStringLiteral("GB-London"));
}

TEST_F(ShippedData, GeneratorRebuildsTheSameRuleFiles)
{
    QTemporaryDir out;
    QProcess python;
    python.start("python3", {SourceTreeFolder() + "/tools/generate_trdata.py", "--time-regions-only", "--data", out.path()});
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QString built = out.path() + "/TRData/timeregions/";
    const QStringList names = QDir(TimeRegionsFolder()).entryList({"*.tr"}, QDir::Files, QDir::Name);
    EXPECT_EQ(QDir(built).entryList({"*.tr"}, QDir::Files, QDir::Name), names);
    for (const QString& name : names)
        EXPECT_EQ(FileBytes(built + name), FileBytes(TimeRegionsFolder() + name)) << name.toStdString();
    EXPECT_EQ(FileBytes(out.path() + "/TRData/UpdateList.dat"), FileBytes(TRDataFolder() + "UpdateList.dat"));
}

// Saved charts name their place by region code, so a regenerated tree keeps
// every code it shipped: a region whose zone changed or that was split keeps
// its state's code (the part with most cities), new regions get codes after
// every code used before, and a fresh tree numbers regions in source order.
TEST(RegionCodes, ShippedCodesKeepNamingTheirRegions)
{
    const char* script = R"py(
import sys
sys.path.insert(0, sys.argv[1])
from generate_trdata import assign_region_codes as codes
cases = [
    ([("01", "Alpha", "X-A"), ("02", "Beta", "X-A"), ("03", "Gamma", "X-A")],
     [("Alpha", "X-A", 5), ("Beta (Bangkok time)", "X-B", 10), ("Beta (Ho Chi Minh time)", "X-A", 3),
      ("Gamma", "X-B", 4), ("Delta", "X-A", 1)],
     ["01", "02", "04", "03", "05"]),
    ([("02", "Chiayi", "TW-Taipei"), ("03", "Chiayi", "TW-Taipei")],
     [("Chiayi", "TW-Taipei", 1), ("Chiayi", "TW-Taipei", 7)], ["02", "03"]),
    ([("01", "A", "X-A"), ("05", "E", "X-A")], [("A", "X-A", 1), ("F", "X-A", 1)], ["01", "06"]),
    ([], [("A", "X-A", 1), ("B", "X-B", 1)], ["01", "02"]),
]
for previous, regions, expected in cases:
    got = codes(regions, previous)
    if got != expected:
        print(regions, "got", got, "expected", expected)
)py";
    QProcess python;
    python.start("python3", {"-c", script, SourceTreeFolder() + "/tools"});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    EXPECT_EQ(python.readAllStandardOutput().toStdString(), "");
}
