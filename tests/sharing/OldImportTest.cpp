// The import from the previous version, from synthetic old folders written
// here byte by byte in the old Windows-1251 files' layout.
#include "calculation/HorarySettings.h"
#include "calculation/OrbEdits.h"
#include "calculation/OrbSettings.h"
#include "calculation/SettingsFiles.h"
#include "foundation/Errors.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/SettingsFileCheck.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"
#include "records/OldSettingsImport.h"
#include "records/OldVersionImport.h"
#include "sharing/SharingFixture.h"
#include "support/OldVersionFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace oldfolder;

// Checks the import of an older data folder in two layers. The first tests call single converters
// with hand-made lines for charts, locations, events, orbs, horary strengths, chart position and
// palette. The OldFolder tests then write a complete old folder, run ImportOldVersion on it and
// check the resulting files and the reported outcome. Several inputs hold their own line number as
// the value, so each converted value reveals the old line it came from. Values that an old file
// lacks or that have no counterpart stay as they are in the template passed in.
const QString Existing = QStringLiteral("19800615143000L19800615113000Anna                    F50N27030E31ua12Kyiv");
// The first time is the chart's own, followed by its mode letter, and the second is the universal
// time. Here 13:30 lies two hours after 11:30. In mode G both times are equal. 0000 fills the
// place of the country and region, which the old line does not give.
const QString IvanRecordL = QStringLiteral("19800615133000L19800615113000Ivan                    M50N27030E310000Kyiv");
const QString IvanRecordG = QStringLiteral("19800615113000G19800615113000Ivan                    M50N27030E310000Kyiv");

TEST(OldChartLine, BecomesAChartRecordByItsTimeModeAndMarkers)
{
    EXPECT_EQ(OldChartRecord(DecodeOldText(IvanLine('L'))), IvanRecordL);
    EXPECT_EQ(OldChartRecord(DecodeOldText(IvanLine('G'))), IvanRecordG);
    // The offset is in seconds: -18000 is five hours back, so 11:30 becomes 06:30 while the second
    // time stays.
    EXPECT_EQ(OldChartRecord(DecodeOldText(IvanLine('L', "-18000"))),
              QStringLiteral("19800615063000L19800615113000Ivan                    M50N27030E310000Kyiv"));
    // A zone offset that does not read counts as none.
    EXPECT_EQ(OldChartRecord(DecodeOldText(IvanLine('L', "abc"))), IvanRecordG.left(14) + QLatin1Char('L') + IvanRecordG.mid(15));
    // An unknown mode letter gives no record at all, not one with a default mode.
    EXPECT_FALSE(OldChartRecord(DecodeOldText(IvanLine('X'))));
    // Covers the southern and western markers: "33 52 " becomes 33S52 and "070 40 " becomes
    // 070W40, with the longitude's three digits kept.
    const QByteArray south = OldLine("Ana", "01.01.2000 00:00:00", "33 52 ", South, "070 40 ", West, "Santiago", "", Female,
                                     "0", 'G');
    EXPECT_EQ(OldChartRecord(DecodeOldText(south)),
              QStringLiteral("20000101000000G20000101000000Ana                     F33S52070W400000Santiago"));
}

TEST(OldChartList, KeepsValidChartsInOrderAndCountsTheOthers)
{
    const QStringList old = SplitTextLines(DecodeOldText(Lines(
        {IvanLine('L'), IvanLine('X'), "", "garbage line", IvanLine('G')})));
    const OldChartImport charts = ConvertOldCharts(old);
    EXPECT_EQ(charts.Records, QStringList({IvanRecordL, IvanRecordG}));
    // The line with mode X and the garbage line are counted. The empty line is dropped without
    // being counted.
    EXPECT_EQ(charts.SkippedLines, 2);
}

TEST(OldLocation, TakesEachHemisphereFromItsOwnSignAndItsRegionByName)
{
    // Each line holds a two-digit region code, the region's name and, after the @, its time zone.
    // The code goes into the converted location.
    const QStringList regions = {QStringLiteral("05Sydney Region@AU-Sydney"), QStringLiteral("12Kyiv City@UA-Kyiv"),
                                 QStringLiteral("13Kyiv Oblast@UA-Kyiv")};
    struct Case {
        QStringList Actual;
        std::optional<QString> Location;
    };
    // The fields are place, latitude degrees and minutes, longitude degrees and minutes, an unused
    // empty one, and the country code joined to the region name. "-0" must give S or W, so the
    // sign has to be read from the text: as an integer, -0 is plain 0. Country letters come out in
    // lower case, and "kyiv city" matches Kyiv City, giving code 12.
    const Case cases[] = {
        {{"Sydney", "-33", "52", "151", "12", "", "auSydney Region"}, QStringLiteral("33S52151E12au05Sydney")},
        {{"Brest", "48", "23", "-2", "29", "", "UAKyiv Oblast"}, QStringLiteral("48N23002W29ua13Brest")},
        {{"Null Island", "-0", "30", "-0", "15", "", "uakyiv city"}, QStringLiteral("00S30000W15ua12Null Island")},
        // No region of that name: no location rather than a region that does not exist.
        {{"Kyiv", "50", "27", "30", "31", "", "uaKyiv"}, std::nullopt},
        {{"Kyiv", "fifty", "27", "30", "31", "", "uaKyiv City"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertOldLocation(c.Actual, regions).Location, c.Location) << c.Actual.join(QLatin1Char('|')).toStdString();
}

TEST(OldEvents, BecomeKindMonthYearAndTheCodesWithoutAKindAreLeftOut)
{
    const QStringList old = {QStringLiteral("06.1995  1"), QStringLiteral("07.1996  4"), QStringLiteral("08.1997 08"),
                             QStringLiteral("09.1998 20"), QStringLiteral("10.1999 19"), QStringLiteral("11.2000 21"),
                             QStringLiteral("12.2001  5"), QStringLiteral("13.2002  1")};
    // Code 1 becomes kind 00, 20 becomes 03, 19 becomes 20 and 5 becomes 08, followed by month and
    // year. Codes 4, 08 and 21 have no kind. The last line has a known code but month 13, so it is
    // dropped as well. The order of the lines is kept.
    EXPECT_EQ(ConvertOldEvents(old), QStringList({QStringLiteral("00061995"), QStringLiteral("03091998"),
                                                  QStringLiteral("20101999"), QStringLiteral("08122001")}));
}

TEST(OldOrbCell, IgnoresTheOldSignBeforeMarking)
{
    struct Case {
        int Value;
        bool Marked;
        const char* Content;
    };
    // A cell is a mark and three characters. The first of these is '0' plus the hundreds, so 1015
    // gives ':' (ten past '0') and then 15. 5000 is capped at 1800, whose 18 hundreds give 'B'.
    // Zero becomes "-001" whether marked or not, and -90 loses its sign before the mark is set.
    const Case cases[] = {{530, false, " 530"}, {0, false, "-001"}, {0, true, "-001"}, {-90, false, " 090"},
                          {-90, true, "-090"},  {90, true, "-090"}, {1015, false, " :15"}, {1200, false, " <00"}, {5000, false, " B00"}};
    for (const Case& c : cases)
        EXPECT_EQ(OldOrbCellContent(c.Value, c.Marked), QString::fromLatin1(c.Content)) << c.Value;
}

TEST(OldKinds, HaveTheirOldFilesAndTheRestAreCopied)
{
    EXPECT_EQ(OldKindFileName(QLatin1Char('N')), QStringLiteral("XR"));
    EXPECT_EQ(OldKindFileName(QLatin1Char('B')), QStringLiteral("XSR"));
    EXPECT_EQ(OldKindFileName(QLatin1Char('U')), QStringLiteral("XUR"));
    EXPECT_EQ(OldKindFileName(QLatin1Char('C')), QStringLiteral("XA"));
    // An empty name means the kind has no old file of its own; its settings are copied from
    // another kind, as the whole-folder test shows for G, J and X.
    EXPECT_EQ(OldKindFileName(QLatin1Char('G')), QString());
    EXPECT_EQ(KindsWithOldFile(), QStringLiteral("ABCDEHILNPRSTUYZ"));
}

// The previous version's point group of each orb row and aspect of each
// orb-table column, as two digits each.
const QString RowGroups = QStringLiteral("01010202020304050505080607091011121314151617");
// Columns 17 to 19 all read aspect 18, and columns 11 and 12 read 13 and 12, so a column's number
// cannot stand in for its aspect.
const QString ColumnAspects = QStringLiteral("01020304050607080910111312141715161818181920");

class OldSettings : public SharingFolders {
protected:
    // The path is relative to the settings folder, so a factory file is read only when the path
    // names a Default folder.
    QStringList Factory(const QString& relative) { return ReadTextLines(SettingsFolder + relative); }
};

TEST_F(OldSettings, AnOldOrbFileWhoseLineKHoldsKShowsEachCellsSourceLine)
{
    QStringList old;
    // Each old line holds its own number, so a wrong source line shows up as a wrong value in the
    // cell.
    for (int k = 1; k <= 397; ++k)
        old << QString::number(k);
    const QStringList colours = {"255", "65280", "16711680", "0", "8421504", "33023"};
    const QStringList factory = Factory(QStringLiteral("Orbs/Default/N.dat"));
    const QStringList lines = ConvertOldOrbs(QLatin1Char('N'), old, colours, {}, factory);
    ASSERT_EQ(lines.size(), factory.size());
    for (int row = 0; row < 22; ++row) {
        for (int column = 0; column < OrbColumnCount; ++column) {
            // The old table has 19 lines per aspect. For row 5 and column 2 the group is 3 and the
            // aspect 3, so the source is 2 * 19 + 3 = 41 and the cell reads " 041". The last cell,
            // row 21 and column 21, takes 19 * 19 + 17 = 378.
            const int source = (ColumnAspects.mid(2 * column, 2).toInt() - 1) * 19 + RowGroups.mid(2 * row, 2).toInt();
            // Columns 18 and 19 take the same orb as column 17 but are expected with the mark.
            const QChar mark = column == 18 || column == 19 ? QLatin1Char('-') : QLatin1Char(' ');
            const QString expected = QString(mark) + QChar(u'0' + source / 100) + QStringLiteral("%1").arg(source % 100, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(OrbCellContent(lines, row, column), expected) << row << " " << column;
        }
    }
    EXPECT_EQ(lines[FirstOrbLine - 1 + 22], factory[FirstOrbLine - 1 + 22]); // the Vertex row
    // These lines have no source in the old file and must come through from the factory template.
    for (const int line : {1, 4, 30})
        EXPECT_EQ(lines[line - 1], factory[line - 1]) << line;
    EXPECT_EQ(SettingsValue(lines, StarOrbLine), QStringLiteral("018"));
    EXPECT_EQ(SettingsValue(lines, StarOrbLine + 1), QStringLiteral("019"));
    EXPECT_EQ(SettingsValue(lines, ApplyingLine), QStringLiteral("395"));
    EXPECT_EQ(SettingsValue(lines, SeparatingLine), QStringLiteral("396"));
    EXPECT_EQ(SettingsValue(lines, SignsLine), QStringLiteral("397"));
}

TEST_F(OldSettings, AHoraryOrbFileWithAZeroStarOrbGivesAFileTheOrbCheckAccepts)
{
    QStringList old(27, QStringLiteral("0"));
    for (int line = 1; line <= 13; ++line)
        old[line - 1] = QStringLiteral("-300"); // a sign the old file should not have had
    old[21 - 1] = QStringLiteral("1");
    const QStringList factory = Factory(QStringLiteral("Orbs/Default/H.dat"));
    const QStringList lines =
        ConvertOldOrbs(QLatin1Char('H'), old, {"255", "65280", "16711680", "0", "8421504", "33023"}, {}, factory);
    // The converted lines must pass the same check the import applies, even with both star orbs at
    // zero and signs in the old orbs.
    EXPECT_TRUE(IsAcceptedSettingsFile(QStringLiteral("Orbs/H.dat"), lines));
    EXPECT_EQ(SettingsValue(lines, StarOrbLine), QStringLiteral("000"));
    EXPECT_EQ(SettingsValue(lines, StarOrbLine + 1), QStringLiteral("000"));
    // Used columns take the orb, the optional ones not in use are marked, the rest are not used.
    EXPECT_EQ(OrbCellContent(lines, 0, 0), QStringLiteral(" 300"));
    EXPECT_EQ(OrbCellContent(lines, 0, 1), QStringLiteral(" 300"));
    EXPECT_EQ(OrbCellContent(lines, 0, 20), QStringLiteral("-300"));
    EXPECT_EQ(OrbCellContent(lines, 0, 7), QStringLiteral("-001"));
    EXPECT_EQ(OrbCellContent(lines, 16, 0), QStringLiteral(" 300")); // the Ascendant from old line 12
    EXPECT_EQ(lines[FirstOrbLine - 1 + 17], factory[FirstOrbLine - 1 + 17]); // the Descendant keeps the template
}

TEST_F(OldSettings, AnOldStrengthFileWhoseLineKHoldsKShowsEachHoraryLinesSource)
{
    QStringList strength;
    for (int k = 1; k <= 64; ++k)
        strength << QString::number(k);
    QStringList flags;
    for (int k = 1; k <= 35; ++k)
        flags << QString(QChar(u'A' + (k - 1) % 26));
    const QStringList current = Factory(QStringLiteral("Default/Horary.dat"));
    const QStringList lines = ConvertOldHorary(strength, flags, current);
    // Horary.dat line (from 1) and the old line whose value + 10 it takes.
    const std::pair<int, int> weights[] = {
        {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 38},  {9, 39},  {10, 40},
        {11, 34}, {12, 21}, {13, 41}, {14, 42}, {15, 43}, {16, 44}, {17, 45}, {18, 49}, {19, 53}, {20, 60},
        {21, 55}, {22, 61}, {23, 20}, {24, 35}, {25, 36}, {26, 37}, {27, 46}, {28, 47}, {29, 48}, {30, 50},
        {31, 51}, {32, 54}, {33, 56}};
    for (const auto& [line, old] : weights)
        EXPECT_EQ(lines[line - 1], QString::number(old + 10)) << line;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(lines[34 + i - 1], QString::number(22 + i + 10)) << 34 + i;
        EXPECT_EQ(lines[46 + i - 1], QString::number(8 + i + 10)) << 46 + i;
    }
    // Orbs of Spica, Regulus and Algol in steps of 5', then the essential
    // mode and the three options of the factors the old file switched on.
    EXPECT_EQ(lines[SpicaOrbLine], QStringLiteral("11"));   // 57 / 5
    EXPECT_EQ(lines[RegulusOrbLine], QStringLiteral("12")); // 62 / 5
    EXPECT_EQ(lines[AlgolOrbLine], QStringLiteral("12"));   // 58 / 5, half to even
    EXPECT_EQ(lines[EssentialModeLine], QStringLiteral("64"));
    for (const int option : {CombustInSunSignLine, SunbeamsInSunSignLine, BesiegedInOneSignLine})
        EXPECT_EQ(lines[option], QStringLiteral("1")) << option;
    // These lines have no source in the old file, so the user's current values must survive the
    // import.
    for (const int untouched : {FastPercentLine, SlowPercentLine, BesiegedByAspectLine, RetrogradeSlowLine,
                                HoraryStarMarksLine})
        EXPECT_EQ(lines[untouched], current[untouched]) << untouched;
    // Preference flag (from 1) and the old line whose first character it takes.
    const std::pair<int, int> preference[] = {
        {15, 7},  {23, 17}, {24, 10}, {25, 9},  {26, 8},  {27, 16}, {28, 11}, {29, 32}, {30, 33}, {31, 34},
        {32, 35}, {34, 4},  {35, 3},  {36, 2},  {37, 1},  {38, 6},  {39, 5},  {40, 29}, {41, 28}, {42, 31},
        {43, 30}, {45, 18}, {46, 19}, {47, 20}, {48, 21}, {49, 22}, {50, 23}, {51, 24}, {52, 25}, {53, 26},
        {54, 27}, {55, 12}, {56, 13}, {57, 15}};
    QString expected = current[HoraryFlagsLine];
    for (const auto& [character, old] : preference)
        expected[character - 1] = flags[old - 1][0];
    EXPECT_EQ(lines[HoraryFlagsLine], expected);
}

TEST_F(OldSettings, AFactorTheOldFileSwitchedOffTakesItsOtherLineAndItsOptionIsOff)
{
    QStringList strength;
    for (int k = 1; k <= 64; ++k)
        strength << QStringLiteral("1");
    strength[36 - 1] = QStringLiteral("0");
    strength[59 - 1] = QStringLiteral("-7");
    const QStringList lines =
        ConvertOldHorary(strength, QStringList(35, QStringLiteral("1")), Factory(QStringLiteral("Default/Horary.dat")));
    EXPECT_EQ(lines[24], QStringLiteral("3"));
    EXPECT_EQ(lines[CombustInSunSignLine], QStringLiteral("0"));
    EXPECT_EQ(lines[SunbeamsInSunSignLine], QStringLiteral("1"));
}

TEST_F(OldSettings, TheWheelPositionStaysWithinThePositionsTheWindowHas)
{
    // Old positions count from 1 and new ones from 0, so 3 becomes 2. Whatever falls outside is
    // moved to the nearest end: 9 gives 3, and 0 and -5 give 0.
    const std::pair<const char*, int> cases[] = {{"1", 0}, {"3", 2}, {"4", 3}, {"0", 0}, {"9", 3}, {"-5", 0}};
    for (const auto& [text, position] : cases)
        EXPECT_EQ(ConvertOldChartPosition({QString::fromLatin1(text)}), position) << text;
}

TEST_F(OldSettings, ThePaletteTakesTheOldColoursButAnOldDefaultKeepsTheTextBackground)
{
    QStringList design;
    for (int k = 1; k <= 16; ++k)
        design << QString::number(k);
    const QStringList palette = Factory(QStringLiteral("Palette.dat"));
    const QStringList lines = ConvertOldPalette(design, palette);
    // An old colour is one number whose lowest byte is red, so the small values 1 to 16 appear as
    // pure reds.
    const auto rgb = [](int red) { return QStringLiteral("%1,0,0").arg(red); };
    EXPECT_EQ(lines, QStringList({rgb(1), rgb(2), rgb(3), rgb(4), rgb(4), rgb(5), rgb(16), palette[7], rgb(6), rgb(7),
                                  rgb(8), rgb(9)}));
    design[4] = QStringLiteral("15335423");
    // Without a sixteenth line, the seventh palette line keeps its current colour too; a short
    // file is not an error.
    design = design.mid(0, 15);
    const QStringList kept = ConvertOldPalette(design, palette);
    EXPECT_EQ(kept[5], palette[5]);
    EXPECT_EQ(kept[6], palette[6]);
    // A negative number is no colour. The conversion throws instead of returning a partly
    // converted palette.
    design[0] = QStringLiteral("-1");
    EXPECT_THROW(ConvertOldPalette(design, palette), ZError);
}

// A whole previous-version folder with plausible values.
class OldFolder : public OldSettings {
protected:
    void SetUp() override
    {
        OldSettings::SetUp();
        Old = Shared.path() + QStringLiteral("/Zorvane.Rus");
        // The location item looks its region up by name in this file. Without the entry, Kyiv City
        // would count as an unknown region.
        Write(QStringLiteral("TRData/ua/regions.dat"), {QStringLiteral("12Kyiv City@UA-Kyiv")});
        const QMap<QString, QByteArray> files = OldFolderFiles();
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            WriteBytes(Old + QLatin1Char('/') + it.key(), it.value());
    }

    // Replaces one file of the old folder, so a test can start from a good folder and spoil a
    // single part of it.
    void Put(const char* name, const QByteArray& bytes) { WriteBytes(Old + QLatin1Char('/') + QLatin1String(name), bytes); }

    static SharingChoice OldItems()
    {
        SharingChoice items{};
        for (const int item : {ItemDatabase, ItemPalette, ItemOrbs, ItemChart, ItemLocation, ItemRectification,
                               ItemHorary, ItemFinding})
            items[item] = true;
        return items;
    }

    QString Old;
};

TEST_F(OldFolder, EveryConvertedFilePassesItsCheckAndARepeatedImportAddsNothing)
{
    ASSERT_TRUE(IsOldVersionFolder(Old));
    // Anna's record is in the database beforehand, so the import has an existing record to stay
    // clear of: it must end up last, below the two added ones.
    Write(QStringLiteral("Database.dat"), {Existing});
    const OldImportOutcome first = ImportOldVersion(Old, OldItems(), IsAcceptedSettingsFile);
    EXPECT_TRUE(first.Ok()) << first.Failed.join(QLatin1Char(' ')).toStdString() << " | "
                            << first.Rejected.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(first.AddedRecords, 2);
    EXPECT_EQ(first.SkippedRecords, 2); // the other time mode, and Ivan's second line
    EXPECT_FALSE(first.UnknownRegion);
    // The wheel position and the finding points are handed back in the outcome, so the caller
    // receives them apart from the files.
    EXPECT_EQ(first.ChartPosition, 1);
    EXPECT_EQ(first.FindingPoints, QStringLiteral("443211011010"));
    const QStringList database = Read(QStringLiteral("Database.dat"));
    ASSERT_EQ(database.size(), 3);
    EXPECT_EQ(database[0], IvanRecordL);
    EXPECT_TRUE(database[1].startsWith(QStringLiteral("19900201060405L19900201030405Olena")));
    EXPECT_EQ(database[2], Existing);

    // An empty or missing file must fail here too, so the lines are tested for content before they
    // go to the settings check.
    const auto check = [this](const QString& relative) {
        const QStringList lines = Read(QStringLiteral("Settings/") + relative);
        EXPECT_FALSE(lines.isEmpty()) << relative.toStdString();
        EXPECT_TRUE(IsAcceptedSettingsFile(relative, lines)) << relative.toStdString();
    };
    // G, J and X have no old file. Their files must exist all the same, as copies: G and J of N,
    // and the chart file X of A.
    for (const char* kind : {"N", "A", "D", "S", "H", "G", "J", "X"}) {
        check(QStringLiteral("Orbs/%1.dat").arg(QLatin1String(kind)));
        check(QStringLiteral("Chart/%1.dat").arg(QLatin1String(kind)));
    }
    for (const char* name : {"Palette.dat", "CurrentLocation.dat", "Horary.dat", "Finding.dat"})
        check(QString::fromLatin1(name));
    EXPECT_EQ(Read(QStringLiteral("Settings/CurrentLocation.dat")), QStringList({QStringLiteral("50N27030E31ua12Kyiv")}));
    EXPECT_EQ(Read(QStringLiteral("Settings/Orbs/G.dat")), Read(QStringLiteral("Settings/Orbs/N.dat")));
    EXPECT_EQ(Read(QStringLiteral("Settings/Orbs/J.dat")), Read(QStringLiteral("Settings/Orbs/N.dat")));
    EXPECT_EQ(Read(QStringLiteral("Settings/Chart/X.dat")), Read(QStringLiteral("Settings/Chart/A.dat")));
    // The file is named after the converted chart: its local time 13:30, M and the coordinates. It
    // would not belong to Ivan's record if the universal time 11:30 were used.
    EXPECT_EQ(Read(QStringLiteral("Rectification/19800615133000M50N27030E31.dat")),
              QStringList({QStringLiteral("03061995"), QStringLiteral("00081997")}));
    EXPECT_EQ(first.EventFiles, 1);

    const QMap<QString, QByteArray> afterFirst = TreeBytes(DataFolder);
    const OldImportOutcome second = ImportOldVersion(Old, OldItems(), IsAcceptedSettingsFile);
    EXPECT_TRUE(second.Ok());
    EXPECT_EQ(second.AddedRecords, 0);
    // The whole data folder is compared, so a second import may neither add a file nor rewrite one
    // differently.
    EXPECT_EQ(TreeBytes(DataFolder), afterFirst);
}

TEST_F(OldFolder, OldFileNamesAreFoundWithoutRegardToCase)
{
    QDir old(Old);
    ASSERT_TRUE(old.rename(QStringLiteral("DataBase.dat"), QStringLiteral("DATABASE.DAT")));
    ASSERT_TRUE(old.rename(QStringLiteral("Actual"), QStringLiteral("actual")));
    ASSERT_TRUE(IsOldVersionFolder(Old));
    SharingChoice items{};
    items[ItemDatabase] = items[ItemLocation] = true;
    const OldImportOutcome outcome = ImportOldVersion(Old, items, IsAcceptedSettingsFile);
    EXPECT_TRUE(outcome.Ok());
    EXPECT_EQ(outcome.AddedRecords, 2);
}

TEST_F(OldFolder, ALocationOfAnUnknownRegionLeavesTheCurrentOneAndIsTold)
{
    // The country is known but none of its regions is called Nowhere. The outcome returns the old
    // text, country code included, and the location file keeps its bytes.
    Put("Actual", Lines({"Kyiv", "50", "27", "30", "31", "", "uaNowhere"}));
    const QByteArray before = ReadFileBytes(SettingsFolder + QStringLiteral("CurrentLocation.dat"));
    SharingChoice items{};
    items[ItemLocation] = true;
    const OldImportOutcome outcome = ImportOldVersion(Old, items, IsAcceptedSettingsFile);
    EXPECT_EQ(outcome.UnknownRegion, QStringLiteral("uaNowhere"));
    EXPECT_EQ(ReadFileBytes(SettingsFolder + QStringLiteral("CurrentLocation.dat")), before);
}

TEST_F(OldFolder, AnOldFileThatCannotBeConvertedStopsOnlyItsOwnItemBeforeAnythingIsWritten)
{
    Put("XA", Numbered(200, [](int) { return QByteArray("360"); })); // cut short
    const QMap<QString, QByteArray> before = TreeBytes(DataFolder + QStringLiteral("Settings/Orbs"));
    SharingChoice items{};
    // The horary item is chosen as well, to show that the failure of the orbs does not stop it.
    items[ItemOrbs] = items[ItemHorary] = true;
    const OldImportOutcome outcome = ImportOldVersion(Old, items, IsAcceptedSettingsFile);
    EXPECT_FALSE(outcome.Ok());
    ASSERT_EQ(outcome.Rejected.size(), 1);
    EXPECT_TRUE(outcome.Rejected.first().endsWith(QStringLiteral("/XA")));
    // Not one orb file may change, even for kinds whose old files are intact: all of them have to
    // be converted before the first is written.
    EXPECT_EQ(TreeBytes(DataFolder + QStringLiteral("Settings/Orbs")), before);
    EXPECT_TRUE(IsValidHorarySettings(Read(QStringLiteral("Settings/Horary.dat"))));
}

// The bytes of an old file with its line Line (from 1) replaced by Value.
QByteArray WithOldLine(const QByteArray& bytes, int line, const QByteArray& value)
{
    // Splitting at the line feed leaves the carriage return on each line, so the new value needs
    // its own. The line number must lie within the file; it is not checked here.
    QList<QByteArray> lines = bytes.split('\n');
    lines[line - 1] = value + '\r';
    return lines.join('\n');
}

TEST_F(OldFolder, ANumberBeyondTheIntegerRangeStopsItsItemInsteadOfWrappingAround)
{
    struct Case {
        const char* File;
        int Line;
        const char* Value;
        int Item;
    };
    // 2147483647 is the largest 32-bit int. Each of these values is increased during conversion,
    // so the range must be tested before the addition, as signed overflow is undefined in C++.
    const Case cases[] = {
        {"STRENGTH", 1, "2147483647", ItemHorary}, // a weight is the old value + 10
        {"Design", 14, "2147483647", ItemChart},   // the aspect line width + 1
        {"XR", 390, "2147483647", ItemChart},      // the house system + 1
        {"XH", 26, "2147483647", ItemChart},
    };
    for (const Case& c : cases) {
        const QString path = Old + QLatin1Char('/') + QLatin1String(c.File);
        // The good bytes are put back at the end of the round, so each case meets exactly one bad
        // file.
        const QByteArray kept = ReadFileBytes(path);
        Put(c.File, WithOldLine(kept, c.Line, c.Value));
        const QMap<QString, QByteArray> before = TreeBytes(DataFolder + QStringLiteral("Settings"));
        SharingChoice items{};
        items[c.Item] = true;
        const OldImportOutcome outcome = ImportOldVersion(Old, items, IsAcceptedSettingsFile);
        EXPECT_EQ(outcome.Rejected.size(), 1) << c.File;
        // A value out of range counts as a refused file, not as a failed write, and nothing below
        // Settings may change.
        EXPECT_TRUE(outcome.Failed.isEmpty()) << c.File;
        EXPECT_EQ(TreeBytes(DataFolder + QStringLiteral("Settings")), before) << c.File;
        Put(c.File, kept);
    }
}

TEST_F(OldFolder, TheLowestIntegerAsAnOldValueTakesTheNearestValueItCanMean)
{
    // -2147483648 has no positive counterpart in a 32-bit int, so dropping its sign or subtracting
    // 1 would overflow. As a wheel position it has to end at 0, the lowest one.
    Put("ZZ", "-2147483648\r\n");
    Put("XR", WithOldLine(ReadFileBytes(Old + QStringLiteral("/XR")), 18, "-2147483648"));
    Put("XH", WithOldLine(ReadFileBytes(Old + QStringLiteral("/XH")), 15, "-2147483648"));
    Put("Actual", Lines({"Kyiv", "-2147483648", "27", "30", "31", "", "uaKyiv City"}));
    SharingChoice items{};
    items[ItemChart] = items[ItemOrbs] = items[ItemLocation] = true;
    const QByteArray location = ReadFileBytes(SettingsFolder + QStringLiteral("CurrentLocation.dat"));
    const OldImportOutcome outcome = ImportOldVersion(Old, items, IsAcceptedSettingsFile);
    EXPECT_EQ(outcome.ChartPosition, 0);
    // The star orb's size is capped; the location's latitude cannot be valid and is refused.
    EXPECT_EQ(SettingsValue(Read(QStringLiteral("Settings/Orbs/N.dat")), StarOrbLine), QStringLiteral("600"));
    EXPECT_EQ(SettingsValue(Read(QStringLiteral("Settings/Orbs/H.dat")), StarOrbLine), QStringLiteral("600"));
    // The refused file is named by its target in the settings folder, whereas an old file that
    // cannot be converted is named by its own path. The chart and orb items are not refused.
    EXPECT_EQ(outcome.Rejected, QStringList({SettingsFolder + QStringLiteral("CurrentLocation.dat")}));
    EXPECT_EQ(ReadFileBytes(SettingsFolder + QStringLiteral("CurrentLocation.dat")), location);
}

TEST_F(OldFolder, AShortButValidHoraryFileKeepsTheUsersStarMarksAndCriticalDegrees)
{
    // Seventy lines plus the critical degrees appended below make a file of 71 lines, shorter than
    // the factory one but still valid.
    QStringList own = Factory(QStringLiteral("Default/Horary.dat")).mid(0, 70);
    own[HoraryStarMarksLine] = QStringLiteral("1010");
    own << QStringLiteral("01150000");
    Write(QStringLiteral("Settings/Horary.dat"), own);
    ASSERT_TRUE(IsValidHorarySettings(own));
    SharingChoice items{};
    items[ItemHorary] = true;
    ASSERT_TRUE(ImportOldVersion(Old, items, IsAcceptedSettingsFile).Ok());
    const QStringList lines = Read(QStringLiteral("Settings/Horary.dat"));
    // The import must work on the user's own file and keep its length; filling it up from the
    // factory file would move the critical degrees off the last line.
    EXPECT_EQ(lines.size(), 71);
    EXPECT_EQ(lines[HoraryStarMarksLine], QStringLiteral("1010"));
    EXPECT_EQ(lines.last(), QStringLiteral("01150000"));
}

} // namespace
