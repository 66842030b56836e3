/*
 * Checks how the country, region and city pickers get their lists and what their edits leave on
 * disk. PlaceTree writes a small TRData tree; a test adds language, favourite or user files, loads
 * a PlaceLists and compares both the lists and the files. Names come in layers, shipped, then
 * language, then the user's own, the later one winning in the pickers. Outside edit mode changes
 * go to TRData/.Custom and shipped files stay as they are; in edit mode cities go into the shipped
 * list itself.
 */
#include "TempDataFolder.h"
#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "records/CountriesRegionsCities.h"
#include "support/FileBytes.h"
#include "support/MessageHooks.h"

namespace {

// Country lines are a two-letter code and a name, region lines a two-digit code, a name and a time
// region after '@', city lines an 11-character coordinate code and a name. The files are written
// out of name order on purpose, so a list that comes back sorted was sorted by the code under
// test.
class PlaceTree : public TempDataFolder {
protected:
    void SetUp() override
    {
        TempDataFolder::SetUp();
        // Two codes share the name Austria, so that the order by code between equal names can be
        // seen.
        Write("TRData/countries.dat", {"deGermany", "ruRussia", "uaUkraine", "atAustria", "zzAustria"});
        for (const char* cc : {"de", "ru", "ua", "at", "zz"})
            QDir().mkpath(DataFolder + "TRData/" + cc);
        Write("TRData/ua/regions.dat", {"02Kyiv City@UA-Kyiv", "01Crimea@UA-Simferopol", "03київська@UA-Kyiv"});
        Write("TRData/ua/01.dat", {"44N57034E06Simferopol", "45N02035E23Feodosia"});
    }

    QStringList Codes(const QStringList& lines)
    {
        QStringList codes;
        for (const QString& line : lines)
            codes << line.left(2);
        return codes;
    }
};

} // namespace

TEST_F(PlaceTree, CountriesSortByNameThenCodeWithFavouritesFirst)
{
    Write("Languages/English/TopCountries.dat", {"ua", "xx", "de"});
    PlaceLists lists;
    LoadCountryLists(lists);
    // The two Austrias come out as at, zz. In the joined list the favourites keep the order of
    // their file, ua before de, and the rest follow in name order without repeating them.
    EXPECT_EQ(Codes(lists.AllCountryList), QStringList({"at", "zz", "de", "ru", "ua"}));
    EXPECT_EQ(lists.TopCountryList, QStringList({"ua", "de"})) << "a favourite without a folder is dropped";
    EXPECT_EQ(Codes(lists.CountryList), QStringList({"ua", "de", "at", "zz", "ru"}));
    EXPECT_EQ(GetCountryName("UA"), QStringLiteral("Ukraine"));
    EXPECT_EQ(GetCountryName("xx"), QString());
}

TEST_F(PlaceTree, AFavouriteNamedTwiceIsListedOnce)
{
    Write("Languages/English/TopCountries.dat", {"ua", "de", "ua", "de"});
    PlaceLists lists;
    LoadCountryLists(lists);
    EXPECT_EQ(lists.TopCountryList, QStringList({"ua", "de"}));
    EXPECT_EQ(Codes(lists.CountryList), QStringList({"ua", "de", "at", "zz", "ru"}));
}

TEST_F(PlaceTree, LanguageAndUserNamesApplyAndCyrillicSorts)
{
    // Three layers meet here: at and zz keep their shipped names, de and ru take the language's,
    // and ua takes the user's over the language's. The code qq is not in the shipped list, so a
    // name alone adds no country.
    Write("Languages/English/Countries.dat", {"ruРоссия", "uaУкраина", "deГермания"});
    Write("TRData/.Custom/Countries.dat", {"uaукраїна", "qqIgnored"});
    PlaceLists lists;
    LoadCountryLists(lists);
    EXPECT_EQ(lists.AllCountryList,
              QStringList({"atAustria", "zzAustria", "deГермания", "ruРоссия", "uaукраїна"}));
}

TEST_F(PlaceTree, MissingUserAndFavouriteListsAreEmpty)
{
    PlaceLists lists;
    LoadCountryLists(lists);
    EXPECT_EQ(lists.CountryList.size(), 5);
    // The shipped country list is the one file that must exist here; without it there is nothing
    // for the other two to change.
    QFile::remove(DataFolder + "TRData/countries.dat");
    EXPECT_THROW(LoadCountryLists(lists), ZError);
}

TEST_F(PlaceTree, RenameCountryRulesAndReset)
{
    PlaceLists lists;
    LoadCountryLists(lists);
    const int ukraine = static_cast<int>(lists.CountryList.indexOf("uaUkraine"));
    // "germany" clashes with another country whatever its letter case. The name of 51 letters and
    // the one with a tab are both refused as bad names.
    EXPECT_EQ(RenameCountry(lists, ukraine, "   "), CountryRenameOutcome::EmptyName);
    EXPECT_EQ(RenameCountry(lists, ukraine, "germany"), CountryRenameOutcome::NameTaken);
    EXPECT_EQ(RenameCountry(lists, ukraine, QString(51, QLatin1Char('a'))), CountryRenameOutcome::BadName);
    EXPECT_EQ(RenameCountry(lists, ukraine, "Tab\there"), CountryRenameOutcome::BadName);
    EXPECT_FALSE(QFile::exists(DataFolder + "TRData/.Custom/Countries.dat")) << "a refusal writes nothing";
    EXPECT_EQ(RenameCountry(lists, ukraine, " Україна "), CountryRenameOutcome::Renamed);
    EXPECT_TRUE(lists.AllCountryList.contains("uaУкраїна"));
    // The index is looked up again after each rename, because the name is part of the line and
    // decides its place in the sorted list.
    EXPECT_EQ(RenameCountry(lists, static_cast<int>(lists.CountryList.indexOf("uaУкраїна")), "Ukraina"),
              CountryRenameOutcome::Renamed);
    // The second rename replaces the user's line for ua instead of adding another one.
    EXPECT_EQ(Read("TRData/.Custom/Countries.dat"), QStringList({"uaUkraina"}));
    ResetCountryName(lists, static_cast<int>(lists.CountryList.indexOf("uaUkraina")));
    EXPECT_TRUE(lists.AllCountryList.contains("uaUkraine"));
    EXPECT_THROW(RenameCountry(lists, 99, "X"), ZError);
}

TEST_F(PlaceTree, FavouritesAreWrittenAndRebuilt)
{
    PlaceLists lists;
    LoadCountryLists(lists);
    AddFavouriteCountry(lists, "ru");
    AddFavouriteCountry(lists, "at");
    // Favourites are added at the end, in the order chosen, and the joined list is rebuilt at
    // once. The code given for removal may be in either letter case.
    EXPECT_EQ(Codes(lists.CountryList).mid(0, 2), QStringList({"ru", "at"}));
    RemoveFavouriteCountry(lists, "RU");
    EXPECT_EQ(Read("Languages/English/TopCountries.dat"), QStringList({"at"}));
}

TEST_F(PlaceTree, RegionsSortByNameAndNameTheirTimeRegion)
{
    PlaceLists lists;
    // The names alone are returned for the picker, while RegionList keeps the whole lines in the
    // same order, with code and time region. A country without a regions.dat gives an empty list
    // and no error.
    EXPECT_EQ(BuildRegionList(lists, "ua"), QStringList({"Crimea", "Kyiv City", "київська"}));
    EXPECT_EQ(lists.RegionList.first(), QStringLiteral("01Crimea@UA-Simferopol"));
    EXPECT_TRUE(BuildRegionList(lists, "zz").isEmpty());
}

TEST_F(PlaceTree, UserCitiesComeFirstAndNeverCostAShippedCity)
{
    // Feodosia stands in both files with the same line. It is listed once, as the user's city, and
    // the shipped file keeps its own copy.
    Write("TRData/.Custom/ua/01.dat", {"45N02035E23Feodosia", "44N30034E10Ялта"});
    PlaceLists lists;
    EXPECT_EQ(BuildCityList(lists, "ua", "01"), QStringList({"Feodosia", "Ялта", "Simferopol"}));
    EXPECT_EQ(Read("TRData/ua/01.dat"), QStringList({"44N57034E06Simferopol", "45N02035E23Feodosia"}));
    EXPECT_FALSE(CanDeleteCity(lists, 2));
    ASSERT_TRUE(CanDeleteCity(lists, 0));
    // With the user's Feodosia deleted the shipped one shows again, now after Simferopol, so the
    // deletion takes away only the user's line.
    DeleteCity(lists, "ua", "01", 0);
    EXPECT_EQ(lists.CityList, QStringList({"44N30034E10Ялта", "44N57034E06Simferopol", "45N02035E23Feodosia"}));
}

// A city list is a data file like any other: a damaged shipped list is kept aside and its
// installed copy takes its place, with one message; a damaged list of the user's own cities has
// no copy to take its place, so the picker's command fails and the file stays as the user left it.
TEST_F(PlaceTree, DamagedCityListsAreHandledAsEveryDataFile)
{
    // Must not be empty, or the comparison of sizes below would also hold for a list that was
    // never replaced.
    const QStringList installed = ReadTextLines(FactoryDataFolder() + QStringLiteral("/TRData/ua/01.dat"));
    ASSERT_FALSE(installed.isEmpty());
    // In turn: control bytes, a line without coordinates, a letter O among the digits, an empty
    // file, and UTF-16 text with its byte order mark. The last needs an explicit length because of
    // its zero bytes, and its literal is split so that the digit 4 is not read as part of the
    // escape before it.
    const std::vector<QByteArray> damages = {"\x01\x02\x03", "44N57034E06Simferopol\r\nFeodosia\r\n",
                                             "44N57O34E06Simferopol\r\n", "",
                                             QByteArray("\xFF\xFE" "4\0" "4\0", 6)};
    for (const QByteArray& damage : damages) {
        SCOPED_TRACE(damage.toStdString());
        WriteBytes(DataFolder + "TRData/ua/01.dat", damage);
        RecordedMessages messages;
        PlaceLists lists;
        BuildCityList(lists, "ua", "01");
        EXPECT_EQ(lists.RegionCityLines.size(), installed.size());
        EXPECT_EQ(messages.texts().size(), 1);
        const QStringList aside = QDir(DataFolder + "TRData/ua").entryList({"01.dat.*.damaged"});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(FileBytes(DataFolder + "TRData/ua/" + aside[0]), damage);
        // The next round again expects exactly one file kept aside.
        QFile::remove(DataFolder + "TRData/ua/" + aside[0]);
    }
    // A good shipped list first, so that the failure below can only come from the user's file,
    // whose second line has no coordinates.
    Write("TRData/ua/01.dat", {"44N57034E06Simferopol"});
    const QByteArray user = "45N02035E23Feodosia\r\nYalta\r\n";
    WriteBytes(DataFolder + "TRData/.Custom/ua/01.dat", user);
    PlaceLists lists;
    EXPECT_THROW(BuildCityList(lists, "ua", "01"), ZError);
    EXPECT_EQ(FileBytes(DataFolder + "TRData/.Custom/ua/01.dat"), user);
    // Adding must fail too: writing the list back from what could be read would lose the user's
    // damaged line.
    EXPECT_THROW(AddCity(lists, "ua", "01", "44N00034E00", "Kerch"), ZError);
    EXPECT_EQ(FileBytes(DataFolder + "TRData/.Custom/ua/01.dat"), user);
}

TEST_F(PlaceTree, AddCityRulesAndCyrillicNames)
{
    PlaceLists lists;
    BuildCityList(lists, "ua", "01");
    // Taken coordinates are refused even with a new name, and the result carries the name of the
    // city already there.
    const CityAddResult taken = AddCity(lists, "ua", "01", "44N57034E06", "Other");
    EXPECT_EQ(taken.Outcome, CityAddOutcome::CoordinatesTaken);
    EXPECT_EQ(taken.ExistingName, QStringLiteral("Simferopol"));
    EXPECT_EQ(AddCity(lists, "ua", "01", "44N00034E00", "  ").Outcome, CityAddOutcome::EmptyName);
    EXPECT_EQ(AddCity(lists, "ua", "01", "44N00034E00", "a{b}").Outcome, CityAddOutcome::BadCharacter);
    EXPECT_EQ(AddCity(lists, "ua", "01", "44N00034E00", "SIMFEROPOL").Outcome, CityAddOutcome::NameTaken);
    EXPECT_FALSE(QFile::exists(DataFolder + "TRData/.Custom/ua/01.dat"));
    EXPECT_EQ(AddCity(lists, "ua", "01", "44N30034E10", "Ялта").Outcome, CityAddOutcome::Added);
    // The line becomes 11 + 67 = 78 characters; a name that is too long is cut, not refused.
    EXPECT_EQ(AddCity(lists, "ua", "01", "44N40034E20", QString(70, QChar(0x0416))).Outcome, CityAddOutcome::Added);
    const QStringList custom = Read("TRData/.Custom/ua/01.dat");
    ASSERT_EQ(custom.size(), 2);
    EXPECT_EQ(custom[0], QStringLiteral("44N40034E20") + QString(67, QChar(0x0416))) << "Ж sorts before Я, cut to 67";
    EXPECT_EQ(custom[1], QStringLiteral("44N30034E10Ялта"));
    EXPECT_EQ(Read("TRData/ua/01.dat").size(), 2) << "outside edit mode the shipped list is untouched";
}

TEST_F(PlaceTree, EditModeMergesUserCitiesIntoTheShippedList)
{
    // The folder .Backup is what switches this tree to edit mode.
    QDir().mkpath(DataFolder + "TRData/.Backup");
    // Twin has the coordinates of Simferopol and is left out, and the second Feodosia brings no
    // second entry. Only Ялта joins, and the merged list is sorted by name.
    Write("TRData/.Custom/ua/01.dat", {"44N57034E06Twin", "44N30034E10Ялта", "40N00030E00Feodosia"});
    PlaceLists lists;
    EXPECT_EQ(BuildCityList(lists, "ua", "01"), QStringList({"Feodosia", "Simferopol", "Ялта"}));
    EXPECT_TRUE(lists.CustomCityLines.isEmpty());
    // Index 1 is Simferopol, a shipped city, which can be deleted in this mode and not outside it.
    EXPECT_TRUE(CanDeleteCity(lists, 1));
    EXPECT_EQ(AddCity(lists, "ua", "01", "44N00034E00", "Kerch").Outcome, CityAddOutcome::Added);
    EXPECT_TRUE(Read("TRData/ua/01.dat").contains("44N00034E00Kerch"));
}

TEST_F(PlaceTree, ListFilesAreFoundInAnyLetterCase)
{
    QFile::rename(DataFolder + "TRData/countries.dat", DataFolder + "TRData/Countries.dat");
    Write("TRData/.Custom/countries.dat", {"deDeutschland"});
    Write("Languages/English/topcountries.dat", {"de"});
    PlaceLists lists;
    LoadCountryLists(lists);
    EXPECT_EQ(lists.CountryList.first(), QStringLiteral("deDeutschland"));
    // The user's own name shows in the picker list only; a lookup by code still gives the shipped
    // name.
    EXPECT_EQ(GetCountryName("de"), QStringLiteral("Germany"));
}

// Messages name a country as the pickers of the interface language do; the
// user's own names stay in the pickers.
TEST_F(PlaceTree, CountryNameInEachInterfaceLanguage)
{
    Write("Languages/Russian/Countries.dat", {"uaУкраина", "deГермания"});
    Write("Languages/Ukrainian/Countries.dat", {"uaУкраїна"});
    Write("TRData/.Custom/Countries.dat", {"ruMy Russia"});
    const struct {
        const char* Language;
        const char* Ukraine;
        const char* Germany;
    } cases[] = {
        {"English", "Ukraine", "Germany"},
        {"Russian", "Украина", "Германия"},
        {"Ukrainian", "Україна", "Germany"}, // no name of its own: the shipped one
    };
    for (const auto& c : cases) {
        // Names must follow this folder at once: nothing is reloaded between the change and the
        // lookups.
        LanguageFolder = DataFolder + "Languages/" + c.Language + "/";
        EXPECT_EQ(GetCountryName("UA"), QString::fromUtf8(c.Ukraine)) << c.Language;
        EXPECT_EQ(GetCountryName("de"), QString::fromUtf8(c.Germany)) << c.Language;
        EXPECT_EQ(GetCountryName("ru"), QStringLiteral("Russia")) << c.Language;
        PlaceLists lists;
        LoadCountryLists(lists);
        // ua has no name of the user's own here, so picker and lookup have to agree.
        EXPECT_TRUE(lists.AllCountryList.contains("ua" + GetCountryName("ua"))) << c.Language;
    }
}

TEST(ShippedCountryNames, EachLanguageNamesCountriesInItsOwnTerms)
{
    // No fixture stands behind this test, so it puts the two global folders back itself. The
    // checks in between are EXPECT and not ASSERT, which lets a failed one still reach the
    // restore.
    const QString savedData = DataFolder;
    const QString savedLanguage = LanguageFolder;
    DataFolder = (SourceTreeDataFolder() + QStringLiteral("/"));
    const struct {
        const char* Language;
        const char* Ukraine;
        const char* States;
    } cases[] = {
        {"English", "Ukraine", "United States"},
        {"Russian", "Украина", "Соединённые штаты"},
        {"Ukrainian", "Україна", "США"},
    };
    for (const auto& c : cases) {
        LanguageFolder = DataFolder + "Languages/" + c.Language + "/";
        EXPECT_EQ(GetCountryName("ua"), QString::fromUtf8(c.Ukraine)) << c.Language;
        EXPECT_EQ(GetCountryName("US"), QString::fromUtf8(c.States)) << c.Language;
    }
    DataFolder = savedData;
    LanguageFolder = savedLanguage;
}
