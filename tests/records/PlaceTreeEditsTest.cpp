// Countries and regions changed in edit mode: the codes a new region may
// take, the checks of a new country, every change surviving the next start
// with the places of the changed region converting their time as the
// reference zone does, and the lists of changes with the actions that undo
// them down to the factory bytes.
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartRecord.h"
#include "records/CountriesRegionsCities.h"
#include "records/PlaceTreeEdits.h"
#include "records/TimeRegionTree.h"
#include "records/TimeRegions.h"
#include "records/TimeRuleLines.h"
#include "records/TreeFiles.h"
#include "records/ZoneinfoReference.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The place data below Root (country list, country folders, rule files).
TreeFiles PlaceFiles(const QString& root) { return PlaceDataOf(FilesBelow(root)); }

// Moments around the clock changes of the regions' zones, and in years
// when Britain kept summer time all year.
const QStringList Moments = {"19690615120000", "19700101000000", "19960331005959", "19960331010000",
                             "20241027005959", "20241027010000", "20240331010000", "20250101120000"};

// A factory data tree with two countries, and a user's folder seeded from it.
class PlaceTreeEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        SavedData = DataFolder;
        Factory = FactoryDir.path();
        User = UserDir.path();
        const QString trdata = Factory + "/TRData/";
        Write(trdata + "countries.dat", "frFrance\r\ngbUnited Kingdom\r\n");
        Write(trdata + "gb/regions.dat", "01England@GB-London\r\n02Scotland@GB-London\r\n");
        Write(trdata + "gb/01.dat", "51N30000W07London\r\n");
        Write(trdata + "gb/02.dat", "55N57000W11Edinburgh\r\n");
        Write(trdata + "fr/regions.dat", "01France@FR-Paris\r\n");
        Write(trdata + "fr/01.dat", "48N51002E21Paris\r\n");
        for (const char* zone : {"GB-London", "FR-Paris"})
            Write(trdata + "timeregions/" + zone + ".tr",
                  Read(SourceTreeFolder() + "/data/TRData/timeregions/" + zone + ".tr"));
        Write(trdata + "timeregions/XX-Spare.tr", "00010101000000+00:00:00\r\n");
        Start();
        DataFolder = User + '/';
        Write(Path(".Custom/fr/01.dat"), "45N45000E04Lyon\r\n");
        Write(Path(".Custom/gb/02.dat"), "56N28000W03Perth\r\n");
    }
    void TearDown() override { DataFolder = SavedData; }

    QString Path(const QString& name) const { return User + "/TRData/" + name; }
    // A start of the program on the user's folder: its seeding.
    void Start()
    {
        const SeedResult seeded = SeedDataFolder(Factory, User);
        EXPECT_TRUE(seeded.Failed.isEmpty()) << seeded.Failed.join(' ').toStdString();
    }
    void EnterEdit() { ASSERT_TRUE(EnterEditMode(QStringLiteral("20261213230000")).Ok()); }

    // A new chart at City of the region, found through the place lists as
    // the pickers find it: its clock against the reference zone's.
    void ExpectConvertsLike(const QString& country, const QString& regionName, const QString& city,
                            const QString& zone)
    {
        PlaceLists lists;
        LoadCountryLists(lists);
        const QStringList regions = BuildRegionList(lists, country);
        const int region = regions.indexOf(regionName);
        ASSERT_GE(region, 0) << regionName.toStdString();
        const QString regionCode = lists.RegionList[region].left(2);
        const QStringList cities = BuildCityList(lists, country, regionCode);
        const int found = cities.indexOf(city);
        ASSERT_GE(found, 0) << city.toStdString();
        const QString location = MakeLocationString(lists.CityList[found].left(11), country, regionCode, city);
        const QStringList rules = LoadTimeRegionRules(GetTimeRegionName(location));
        ASSERT_FALSE(rules.isEmpty()) << location.toStdString();
        // Each reading with its time-mode letter: 'L' once, '-' or '+' the
        // first or second reading of a doubled hour.
        const QStringList expected = ZoneinfoLocalReadings(zone, Moments);
        for (int i = 0; i < Moments.size(); ++i) {
            const QString local = expected.value(i).left(14);
            EXPECT_EQ(UniversalToLocal(Moments[i], rules).Local, local)
                << location.toStdString() << " at " << Moments[i].toStdString();
            EXPECT_EQ(LocalToUniversal(local, rules, expected.value(i).at(14)), Moments[i])
                << location.toStdString() << " at " << local.toStdString();
        }
    }

    QTemporaryDir FactoryDir;
    QTemporaryDir UserDir;
    QString Factory;
    QString User;
    QString SavedData;
};

} // namespace

TEST_F(PlaceTreeEdits, ARegionCodeIsFreeOnlyWhenNoListAndNoCityFileUsesIt)
{
    EnterEdit();
    QStringList allCodes;
    for (const QChar a : RegionCodeAlphabet)
        for (const QChar b : RegionCodeAlphabet)
            if (QString(a) + b != "00")
                allCodes << QString(a) + b + "Region " + a + b + "@GB-London";
    const struct {
        const char* what;
        QMap<QString, QByteArray> files; // below TRData
        QString expected;
    } cases[] = {
        {"a new country starts at 01, never at 00", {}, "01"},
        {"a line of the working list", {{"xx/regions.dat", "01North@GB-London\r\n"}}, "02"},
        {"a line of the pristine list only", {{".Backup/xx/regions.dat", "01North@GB-London\r\n"}}, "02"},
        {"a city file without a line", {{"xx/01.dat", ""}}, "02"},
        {"a pristine city file", {{".Backup/xx/01.dat", ""}}, "02"},
        {"the user's own cities of a deleted region", {{".Custom/xx/01.dat", "51N30000W07Home\r\n"}}, "02"},
        {"codes in either letter case",
         {{"xx/regions.dat", "01A@GB-London\r\n02B@GB-London\r\n03C@GB-London\r\n04D@GB-London\r\n05E@GB-London\r\n"
                             "06F@GB-London\r\n07G@GB-London\r\n08H@GB-London\r\n09I@GB-London\r\n0AJ@GB-London\r\n"}},
         "0b"},
        {"every code taken", {{"xx/regions.dat", (allCodes.join("\r\n") + "\r\n").toUtf8()}}, ""},
    };
    for (const auto& c : cases) {
        for (const char* folder : {"xx", ".Backup/xx", ".Custom/xx"})
            QDir(Path(folder)).removeRecursively();
        for (auto it = c.files.cbegin(); it != c.files.cend(); ++it)
            Write(Path(it.key()), it.value());
        EXPECT_EQ(FreeRegionCode("xx"), c.expected) << c.what;
    }
}

TEST_F(PlaceTreeEdits, ANewCountryIsCheckedBeforeAnythingIsWritten)
{
    const QStringList countries = {"gbUnited Kingdom", "frFrance"};
    const struct {
        const char* code;
        const char* name;
        CountryAddCheck expected;
    } cases[] = {
        {"", "Zeeland", CountryAddCheck::NoCode},
        {"Z", "Zeeland", CountryAddCheck::BadCode},
        {"G1", "Zeeland", CountryAddCheck::BadCode},
        {"gb", "Zeeland", CountryAddCheck::CodeTaken},
        {"GB", "Zeeland", CountryAddCheck::CodeTaken},
        {"zz", "", CountryAddCheck::NoName},
        {"zz", "Z\u00e9land", CountryAddCheck::BadName},
        {"zz", "\u0417\u0435\u043b\u0430\u043d\u0434", CountryAddCheck::BadName},
        {"zz", "Zee{land}", CountryAddCheck::BadName},
        {"zz", "FRANCE", CountryAddCheck::NameTaken},
        {"ZZ", "Zeeland", CountryAddCheck::Ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckNewCountry(countries, c.code, QString::fromUtf8(c.name)), c.expected)
            << c.code << " " << c.name;
}

// Each change made in edit mode is still there after a start of the program
// on the tree, and a new chart at a city of the changed region keeps the
// clock of its zone.
TEST_F(PlaceTreeEdits, EveryChangeSurvivesAStartAndItsPlacesConvertAsBefore)
{
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<void()> check; // after the start
    };
    const Change changes[] = {
        {"add a country with a region taking England's cities",
         [] {
             AddCountryToTree("ZZ", "Zeeland");
             EXPECT_EQ(ApplyRegionEdit({"zz", {}, "Zeeland Coast", "GB-London", "gb", "01"}).Code, "01");
         },
         [this] {
             EXPECT_TRUE(ReadTextLines(Path("countries.dat")).contains("zzZeeland"));
             EXPECT_EQ(ReadTextLines(Path("zz/regions.dat")), QStringList{"01Zeeland Coast@GB-London"});
             ExpectConvertsLike("zz", "Zeeland Coast", "London", "Europe/London");
         }},
        {"rename a country",
         [] {
             PlaceLists lists;
             LoadCountryLists(lists);
             const int gb = lists.CountryList.indexOf("gbUnited Kingdom");
             ASSERT_GE(gb, 0);
             EXPECT_EQ(RenameCountryInTree(lists, gb, " Great Britain "), CountryRenameOutcome::Renamed);
         },
         [this] {
             EXPECT_EQ(ReadTextLines(Path("countries.dat")), (QStringList{"frFrance", "gbGreat Britain"}));
             EXPECT_EQ(ReadTextLines(Path(".Custom/Countries.dat")), QStringList{"gbGreat Britain"});
             ExpectConvertsLike("gb", "England", "London", "Europe/London");
         }},
        {"delete a country",
         [] {
             EXPECT_EQ(SavedChartsPlacedIn("fr"), 2);
             DeleteCountryFromTree("fr");
         },
         [this] {
             EXPECT_EQ(ReadTextLines(Path("countries.dat")), QStringList{"gbUnited Kingdom"});
             EXPECT_FALSE(QFileInfo::exists(Path("fr")));
             // The user's cities stay for the day the country is restored.
             EXPECT_EQ(ReadTextLines(Path(".Custom/fr/01.dat")), QStringList{"45N45000E04Lyon"});
             EXPECT_EQ(GetTimeRegionName("48N51002E21fr01Paris"), "");
             ExpectConvertsLike("gb", "Scotland", "Edinburgh", "Europe/London");
         }},
        {"add a region taking Scotland's cities",
         [] { EXPECT_EQ(ApplyRegionEdit({"gb", {}, "Kent", "GB-London", "gb", "02"}).Code, "03"); },
         [this] {
             EXPECT_EQ(ReadTextLines(Path("gb/03.dat")), QStringList{"55N57000W11Edinburgh"});
             ExpectConvertsLike("gb", "Kent", "Edinburgh", "Europe/London");
         }},
        {"rename a region",
         [] { EXPECT_EQ(ApplyRegionEdit({"gb", "02", "Alba", "GB-London", {}, {}}).Code, "02"); },
         [this] {
             EXPECT_EQ(ReadTextLines(Path("gb/regions.dat")),
                       (QStringList{"02Alba@GB-London", "01England@GB-London"}));
             ExpectConvertsLike("gb", "Alba", "Edinburgh", "Europe/London");
             ExpectConvertsLike("gb", "Alba", "Perth", "Europe/London");
         }},
        {"move a region to another time region",
         [] { EXPECT_EQ(ApplyRegionEdit({"gb", "02", "Scotland", "FR-Paris", {}, {}}).Code, "02"); },
         [this] { ExpectConvertsLike("gb", "Scotland", "Edinburgh", "Europe/Paris"); }},
        {"delete a region",
         [] {
             EXPECT_EQ(SavedChartsPlacedIn("gb", "02"), 1);
             DeleteRegionFromTree("gb", "02");
         },
         [this] {
             EXPECT_EQ(ReadTextLines(Path("gb/regions.dat")), QStringList{"01England@GB-London"});
             EXPECT_FALSE(QFileInfo::exists(Path("gb/02.dat")));
             EXPECT_TRUE(QFileInfo::exists(Path(".Custom/gb/02.dat")));
             // Its code is not handed out while the user's cities keep it.
             QFile::remove(Path(".Backup/gb/02.dat"));
             WriteTextLines(Path(".Backup/gb/regions.dat"), {"01England@GB-London"});
             EXPECT_EQ(FreeRegionCode("gb"), "03");
             ExpectConvertsLike("gb", "England", "London", "Europe/London");
         }},
    };
    const QString database = "Database.dat";
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each change on a fresh tree, seeded as at a first start.
        ASSERT_TRUE(QDir(User).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(User));
        Start();
        Write(Path(".Custom/fr/01.dat"), "45N45000E04Lyon\r\n");
        Write(Path(".Custom/gb/02.dat"), "56N28000W03Perth\r\n");
        WriteTextLines(User + '/' + database,
                       {MakeChartRecord("20000101120000", 'L', "20000101110000", "Anne", 'F', "48N51002E21fr01Paris"),
                        MakeChartRecord("20000101120000", 'L', "20000101110000", "Bruno", 'M', "45N45000E04fr01Lyon"),
                        MakeChartRecord("20000101120000", 'L', "20000101120000", "Cora", 'F',
                                        "55N57000W11gb02Edinburgh")});
        EnterEdit();
        change.apply();
        Start();
        change.check();
    }
}

// The lists after a set of edits, then every action that undoes them: the
// place data are the factory's bytes again, and no shipped city file is lost
// on the way.
TEST_F(PlaceTreeEdits, TheChangeListsNameEveryEditAndUndoItToTheFactoryBytes)
{
    const TreeFiles factory = PlaceFiles(Factory + "/TRData");
    EnterEdit();
    AddCountryToTree("zz", "Zeeland");
    DeleteCountryFromTree("fr");
    ASSERT_EQ(ApplyRegionEdit({"gb", {}, "Kent", "GB-London", {}, {}}).Code, "03");
    ASSERT_EQ(ApplyRegionEdit({"gb", "02", "Scotland", "FR-Paris", {}, {}}).Code, "02");
    DeleteRegionFromTree("gb", "01");
    Write(Path("timeregions/GB-London.tr"), "00010101000000+00:00:00\r\n");
    Write(Path("timeregions/GB-New.tr"), "00010101000000+01:00:00\r\n");
    ASSERT_TRUE(QFile::remove(Path("timeregions/FR-Paris.tr")));
    // A copy rewritten with the same bytes is no edit, whatever its time.
    const QByteArray spare = Read(Path("timeregions/XX-Spare.tr"));
    ASSERT_TRUE(QFile::remove(Path("timeregions/XX-Spare.tr")));
    Write(Path("timeregions/XX-Spare.tr"), spare);

    EXPECT_EQ(ListAddedCountries(), QStringList{"zzZeeland"});
    EXPECT_EQ(ListDeletedCountries(), QStringList{"frFrance"});
    EXPECT_EQ(ListAddedRegions(), (QList<RegionChange>{{"gb", "03Kent@GB-London"}, {"gb", "02Scotland@FR-Paris"}}));
    EXPECT_EQ(ListDeletedRegions(),
              (QList<RegionChange>{{"gb", "01England@GB-London"}, {"gb", "02Scotland@GB-London"}}));
    EXPECT_EQ(ListEditedTimeRegions(), (QStringList{"GB-London", "GB-New"}));
    EXPECT_EQ(ListDeletedTimeRegions(), QStringList{"FR-Paris"});
    const TimeRegionUse use = CheckTimeRegionData();
    EXPECT_EQ(use.Missing, QStringList{"FR-Paris"});
    EXPECT_EQ(use.Unused, (QStringList{"GB-New", "XX-Spare"}));

    // Scotland's old and new lines share code 02: deleting the new line
    // keeps the shipped city file and gives it its old line back.
    const QByteArray scotland = Read(Path("gb/02.dat"));
    DeleteAddedRegion({"gb", "02Scotland@FR-Paris"});
    EXPECT_EQ(Read(Path("gb/02.dat")), scotland);
    EXPECT_EQ(ReadTextLines(Path("gb/regions.dat")), (QStringList{"03Kent@GB-London", "02Scotland@GB-London"}));
    EXPECT_EQ(ListDeletedRegions(), (QList<RegionChange>{{"gb", "01England@GB-London"}}));
    // Kent's city file came with it and goes with it.
    ASSERT_TRUE(QFileInfo::exists(Path("gb/03.dat")));
    DeleteAddedRegion({"gb", "03Kent@GB-London"});
    EXPECT_FALSE(QFileInfo::exists(Path("gb/03.dat")));
    EXPECT_TRUE(ListAddedRegions().isEmpty());

    DeleteAddedCountries(ListAddedCountries());
    RestoreDeletedCountries(ListDeletedCountries());
    for (const RegionChange& region : ListDeletedRegions())
        RestoreDeletedRegion(region);
    const RuleFilesResult restored =
        CopyRuleFiles(ListDeletedTimeRegions() + QStringList{"GB-London"}, TRDataBackupFolder());
    EXPECT_TRUE(restored.NotWritten.isEmpty() && restored.Missing.isEmpty());
    ASSERT_TRUE(QFile::remove(Path("timeregions/GB-New.tr")));

    EXPECT_EQ(PlaceFiles(User + "/TRData"), factory);
    for (const auto& list : {ListAddedCountries(), ListDeletedCountries(), ListEditedTimeRegions(),
                             ListDeletedTimeRegions()})
        EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(ListAddedRegions().isEmpty() && ListDeletedRegions().isEmpty());
    // The user's cities of the deleted country stayed throughout.
    EXPECT_TRUE(QFileInfo::exists(Path(".Custom/fr/01.dat")));
}

// Create brings a deleted country back without regions, and a deleted
// region with an empty city file in place of the line of its code.
TEST_F(PlaceTreeEdits, CreateBringsBackTheLinesWithoutTheirContents)
{
    EnterEdit();
    DeleteCountryFromTree("fr");
    ASSERT_EQ(ApplyRegionEdit({"gb", "02", "Scotland", "FR-Paris", {}, {}}).Code, "02");
    DeleteRegionFromTree("gb", "01");
    CreateDeletedCountries({"frFrance"});
    EXPECT_EQ(ReadTextLines(Path("countries.dat")), (QStringList{"frFrance", "gbUnited Kingdom"}));
    // A country without regions has no region list, which reads as empty.
    EXPECT_TRUE(QFileInfo(Path("fr")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Path("fr/regions.dat")));
    PlaceLists lists;
    LoadCountryLists(lists);
    EXPECT_TRUE(BuildRegionList(lists, "fr").isEmpty());
    CreateDeletedRegion({"gb", "01England@GB-London"});
    CreateDeletedRegion({"gb", "02Scotland@GB-London"});
    EXPECT_EQ(ReadTextLines(Path("gb/regions.dat")), (QStringList{"01England@GB-London", "02Scotland@GB-London"}));
    EXPECT_EQ(Read(Path("gb/01.dat")), "");
    EXPECT_EQ(ReadTextLines(Path("gb/02.dat")), QStringList{"55N57000W11Edinburgh"});
    CreateBaseRuleFile("FR-Paris");
    EXPECT_EQ(ReadTextLines(Path("timeregions/FR-Paris.tr")), QStringList{BaseRuleLine});
}
