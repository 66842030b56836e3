// The chart and orb settings files: every shipped file loads, and a missing
// or broken user file takes the factory copy without losing the user's copy.
#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "SettingsTree.h"

namespace {

// Checks loading and validation of the chart and orb settings files, mostly by breaking or editing
// one line of a user file and loading it. Loading fills global values such as SignRulers,
// HouseCuspOrb and OrbTable, which the next load overwrites, so the tests read or copy them
// straight after a load. A bad user file is set aside as a .damaged backup, replaced by the
// factory copy and reported in a message; a missing one is replaced without a message. If no valid
// factory copy can be had, loading throws ZError.
const QString FactorySettings = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));

class SettingsFilesTest : public SettingsTreeTest {
protected:
    // The factory file of the kind with one line (counted from 1) replaced.
    void WriteWithLine(const QString& kind, QChar letter, int line, const QString& text) const
    {
        // The lines come from the factory file, not the user file, so each call drops edits made
        // by an earlier one. Only one changed line is in force at a time.
        QStringList lines = ReadTextLines(FactoryFile(kind, letter));
        lines[line - 1] = text;
        WriteTextLines(UserFile(kind, letter), lines);
    }
    QStringList Backups(const QString& kind) const
    {
        // The result holds bare file names, so a caller has to put the folder in front to open
        // one.
        return QDir(SettingsFolder + kind).entryList({QStringLiteral("*.damaged")}, QDir::Files);
    }
};

TEST_F(SettingsFilesTest, EveryShippedFileOfEveryKindIsValidAndLoads)
{
    for (const QChar kind : ChartKindLetters) {
        for (const QString& path : {UserFile(QStringLiteral("Chart"), kind), FactoryFile(QStringLiteral("Chart"), kind)})
            EXPECT_TRUE(IsValidChartSettingsFile(path)) << path.toStdString();
        for (const QString& path : {UserFile(QStringLiteral("Orbs"), kind), FactoryFile(QStringLiteral("Orbs"), kind)})
            EXPECT_TRUE(IsValidOrbSettingsFile(path)) << path.toStdString();
        EXPECT_NO_THROW(LoadChartSettings(kind));
        EXPECT_NO_THROW(LoadOrbSettings(kind));
        EXPECT_TRUE(IsPointShown(1)) << kind.toLatin1();
        EXPECT_EQ(OrbAspectsApplying.size(), OrbColumnCount);
        // The table is one flat vector stored row by row: the cell at row r and column c is at r *
        // OrbColumnCount + c.
        EXPECT_EQ(OrbTable.size(), size_t(OrbRowCount * OrbColumnCount));
    }
    // No message and no chart backup means the shipped user files were loaded as they are, not
    // quietly replaced on the way.
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Backups(QStringLiteral("Chart")).isEmpty());
}

TEST_F(SettingsFilesTest, MovingTechniquesUseTighterOrbsThanTheNatalChart)
{
    LoadOrbSettings(QLatin1Char('N'));
    // A copy is needed because the loads below overwrite OrbTable.
    const std::vector<int> natal = OrbTable;
    for (const QChar kind : QStringLiteral("GJTPWAXZ")) {
        LoadOrbSettings(kind);
        // Negative cells carry a mark, so sizes are compared without the sign. The limit is at
        // least 1: a natal cell of -600 allows up to 600, and a natal 0 still allows 1.
        for (size_t cell = 0; cell < natal.size(); ++cell)
            EXPECT_LE(std::abs(OrbTable[cell]), std::max(std::abs(natal[cell]), 1)) << kind.toLatin1() << cell;
        EXPECT_LE(OrbTable[0], 60) << kind.toLatin1();  // Sun conjunction: at most a degree
    }
}

TEST_F(SettingsFilesTest, RulerTablesIndexAriesToPiscesWithTheirOpposites)
{
    LoadChartSettings(QLatin1Char('N'));
    // Index 0 is Aries and 11 is Pisces; the values are planet codes. The opposite tables hold the
    // same codes six signs further on, so the 5 at index 0 appears at index 6, and the 9 at index
    // 11 wraps round to index 5.
    EXPECT_EQ(SignRulers[0], 5);           // Aries: Mars
    EXPECT_EQ(SignRulers[11], 9);          // Pisces: Neptune
    EXPECT_EQ(SignRulers2[11], 6);         // Pisces: Jupiter as co-ruler
    EXPECT_EQ(SignRulersOpposite[6], 5);   // Mars in Libra, its detriment
    EXPECT_EQ(SignRulersOpposite[0], 4);   // Venus in Aries
    EXPECT_EQ(SignRulersOpposite[5], 9);   // Neptune in Virgo
    EXPECT_EQ(SignRulers3Opposite[6], 1);  // the Sun falls in Libra
    LoadChartSettings(QLatin1Char('H'));
    EXPECT_EQ(SignRulers[11], 6);          // traditional Pisces: Jupiter
    EXPECT_EQ(DefaultHouseSystem, 3);
    EXPECT_EQ(HouseCuspOrb, 5.0);
}

TEST_F(SettingsFilesTest, ChartValuesAndTheirEdgeCases)
{
    // Nothing follows the label here. A point without an entry counts as shown, so codes 1 to 62
    // must all be on.
    WriteWithLine(QStringLiteral("Chart"), QLatin1Char('N'), 1, QStringLiteral("Point "));
    LoadChartSettings(QLatin1Char('N'));
    for (int code = 1; code <= 62; ++code)
        EXPECT_TRUE(IsPointShown(code)) << code;
    // The number is in minutes and the loaded value in degrees: 030 gives 30 / 60 = 0.5, and 600
    // below gives 10.0. A value of 900 is refused in the next test.
    WriteWithLine(QStringLiteral("Chart"), QLatin1Char('N'), 13, QStringLiteral("Horb  030"));
    LoadChartSettings(QLatin1Char('N'));
    EXPECT_EQ(HouseCuspOrb, 0.5);
    WriteWithLine(QStringLiteral("Chart"), QLatin1Char('N'), 13, QStringLiteral("Horb  600"));
    LoadChartSettings(QLatin1Char('N'));
    EXPECT_EQ(HouseCuspOrb, 10.0);
    WriteWithLine(QStringLiteral("Chart"), QLatin1Char('N'), 2, QStringLiteral("Level 1"));
    LoadChartSettings(QLatin1Char('N'));
    EXPECT_EQ(SymbolLevels, 1);
    // Blanks before and after the numbers are accepted. The comma after the label matters, since
    // the first ruler is the item that follows it.
    WriteWithLine(QStringLiteral("Chart"), QLatin1Char('N'), 7, QStringLiteral("Rule1 ,5 ,4,3,2,1,3,4,10,6,7,8, 9"));
    LoadChartSettings(QLatin1Char('N'));
    EXPECT_EQ(SignRulers[0], 5);
    EXPECT_EQ(SignRulers[11], 9);
    // A refused line would have brought back the factory file and added a message, so an empty
    // list shows that all the edits above were accepted.
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(SettingsFilesTest, ChartFilesThatFailValidationAreNeverLoaded)
{
    struct Case {
        int Line;
        const char* Text;
    };
    // Each of these would have passed a check of column 7 alone and then
    // failed while loading, or is malformed outright.
    const std::vector<Case> cases = {
        {2, "Level 4"},  {2, "Level 2x"},  {6, "Recep 41100"},
        {7, "Rule1 5,4,3,2,1,3,4,10,6,7,8,9"},  // no leading comma: twelve items
        {7, "Rule1 ,5,4,3,2,1,3,4,10,6,7,8"},   // eleven rulers
        {8, "Rule2 ,0,0,0,0,0,0,0,300,0,0,7,6"},  // beyond a byte
        {9, "Exal1 ,1,2,x,6,0,3,7,0,0,5,0,4"},
        {11, "Hsys  0"}, {12, "Hpol  10"}, {13, "Horb  0x0"}, {13, "Horb  900"},
        {5, "Nite 1"},   // a label that differs from the reference
    };
    // Each round writes a file with one bad line. The load must not throw, and the user file must
    // be valid afterwards because the factory copy has taken its place.
    for (const Case& c : cases) {
        WriteWithLine(QStringLiteral("Chart"), QLatin1Char('E'), c.Line, QString::fromLatin1(c.Text));
        EXPECT_FALSE(IsValidChartSettingsFile(UserFile(QStringLiteral("Chart"), QLatin1Char('E')))) << c.Text;
        EXPECT_NO_THROW(LoadChartSettings(QLatin1Char('E'))) << c.Text;
        EXPECT_TRUE(IsValidChartSettingsFile(UserFile(QStringLiteral("Chart"), QLatin1Char('E')))) << c.Text;
    }
    // One message per case shows that each bad file was noticed separately.
    EXPECT_EQ(Messages.size(), int(cases.size()));
}

TEST_F(SettingsFilesTest, MissingUserFileIsSeededSilently)
{
    // Only the user files are removed; the factory copies next to them remain as the source for
    // the new ones.
    for (const QString& kind : {QStringLiteral("Chart"), QStringLiteral("Orbs")})
        ASSERT_TRUE(QFile::remove(UserFile(kind, QLatin1Char('T'))));
    LoadChartSettings(QLatin1Char('T'));
    LoadOrbSettings(QLatin1Char('T'));
    EXPECT_EQ(ReadTextLines(UserFile(QStringLiteral("Chart"), QLatin1Char('T'))),
              ReadTextLines(FactoryFile(QStringLiteral("Chart"), QLatin1Char('T'))));
    // The user file was deleted, so this value can only have come from the factory orb file for T.
    EXPECT_EQ(OrbSeparatingPercent, 50);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(SettingsFilesTest, BrokenUserFileIsKeptAsBackupAndTheUserToldOnce)
{
    const QString path = UserFile(QStringLiteral("Chart"), QLatin1Char('N'));
    // The short text is kept in a variable so that the backup can be compared with it line by
    // line.
    const QStringList broken = ReadTextLines(path).mid(0, 5);  // a file of five lines
    WriteTextLines(path, broken);
    LoadChartSettings(QLatin1Char('N'));
    ASSERT_EQ(Messages.size(), 1);
    const QStringList backups = Backups(QStringLiteral("Chart"));
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(ReadTextLines(SettingsFolder + QStringLiteral("Chart/") + backups[0]), broken);
    // The message has to give the name of the backup, otherwise the user could not find the old
    // settings again.
    EXPECT_TRUE(Messages[0].contains(backups[0]));
    EXPECT_EQ(ReadTextLines(path), ReadTextLines(FactoryFile(QStringLiteral("Chart"), QLatin1Char('N'))));
    // The first load left a valid file in place, so a second load has nothing to repair and must
    // not add a message.
    LoadChartSettings(QLatin1Char('N'));
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(SettingsFilesTest, WithoutAValidFactoryCopyTheUsersFileIsLeftAlone)
{
    const QString path = UserFile(QStringLiteral("Orbs"), QLatin1Char('X'));
    WriteTextLines(path, {QStringLiteral("broken")});
    // With no factory copy to fall back on, replacing the file would lose the user's text for
    // nothing. The load must throw and leave the broken file as it was.
    ASSERT_TRUE(QFile::remove(FactoryFile(QStringLiteral("Orbs"), QLatin1Char('X'))));
    EXPECT_THROW(LoadOrbSettings(QLatin1Char('X')), ZError);
    EXPECT_EQ(ReadTextLines(path), QStringList{QStringLiteral("broken")});
    ASSERT_TRUE(QFile::remove(FactoryFile(QStringLiteral("Chart"), QLatin1Char('C'))));
    // The N files are untouched here. The load fails because labels are compared with those in the
    // factory C file, which is needed for other kinds too.
    EXPECT_THROW(LoadChartSettings(QLatin1Char('N')), ZError);  // the label reference is gone
    EXPECT_THROW(LoadChartSettings(QLatin1Char('Q')), ZError);  // no such chart kind
    EXPECT_TRUE(Messages.isEmpty());
}

// The factory orb file of kind N with row Row's cell Column replaced.
QString OrbLineWithCell(const QStringList& lines, int row, int column, const QString& cell)
{
    // Rows start at the fifth line, and each cell is five characters wide after a four-character
    // label. Row 3, column 6 is lines[7], characters 34 to 38. The new cell must also have five
    // characters, or the columns after it shift.
    QString line = lines[4 + row];
    line.replace(5 * column + 4, 5, cell);
    return line;
}

TEST_F(SettingsFilesTest, OrbCellsIncludingMarkedAndWideOrbs)
{
    const QStringList factory = ReadTextLines(FactoryFile(QStringLiteral("Orbs"), QLatin1Char('N')));
    // The second character holds the mark and the third counts hundreds by its distance from '0',
    // so it can go past 9. ':' is 10, giving 10 * 100 + 30 = 1030, and 'B' is 18, giving 1800. An
    // int has no negative zero, so " -000" needs a value of its own.
    const std::vector<std::pair<QString, int>> cells = {
        {QStringLiteral("  600"), 600}, {QStringLiteral("  B00"), 1800}, {QStringLiteral(" -600"), -600},
        {QStringLiteral(" -001"), OrbNotUsed}, {QStringLiteral(" -000"), OrbMarkedZero},
        {QStringLiteral(" 0600"), 600}, {QStringLiteral("  :30"), 1030}};
    for (const auto& [cell, value] : cells) {
        WriteWithLine(QStringLiteral("Orbs"), QLatin1Char('N'), 5 + 3, OrbLineWithCell(factory, 3, 6, cell));
        LoadOrbSettings(QLatin1Char('N'));
        EXPECT_EQ(OrbTable[3 * OrbColumnCount + 6], value) << cell.toStdString();
    }
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(SettingsFilesTest, OrbFilesThatFailValidationAreNeverLoaded)
{
    const QStringList factory = ReadTextLines(FactoryFile(QStringLiteral("Orbs"), QLatin1Char('N')));
    QString badStyle = factory[1];
    badStyle[10] = QLatin1Char('=');
    struct Case {
        int Line;
        QString Text;
    };
    // The third case puts 'Z' in the hundreds place, where the cell test accepts 'B', so letters
    // are allowed there only up to some limit. The last two give a number field that is not a
    // number and one that is empty.
    const std::vector<Case> cases = {
        {2, badStyle},
        {6, OrbLineWithCell(factory, 1, 2, QStringLiteral(" x600"))},  // mark neither blank, digit nor '-'
        {6, OrbLineWithCell(factory, 1, 2, QStringLiteral("  600").replace(2, 1, QLatin1Char('Z')))},
        {6, OrbLineWithCell(factory, 1, 2, QStringLiteral("  6a0"))},
        {28, QStringLiteral("St 1  abc")},
        {31, QStringLiteral("Appl  ")},
    };
    for (const Case& c : cases) {
        WriteWithLine(QStringLiteral("Orbs"), QLatin1Char('N'), c.Line, c.Text);
        EXPECT_FALSE(IsValidOrbSettingsFile(UserFile(QStringLiteral("Orbs"), QLatin1Char('N')))) << c.Text.toStdString();
        EXPECT_NO_THROW(LoadOrbSettings(QLatin1Char('N'))) << c.Text.toStdString();
    }
    EXPECT_EQ(Messages.size(), int(cases.size()));
    // A trailing blank after a number is read, not refused.
    WriteWithLine(QStringLiteral("Orbs"), QLatin1Char('N'), 28, QStringLiteral("St 1  045 "));
    LoadOrbSettings(QLatin1Char('N'));
    EXPECT_EQ(StarOrb1, 45);
    // The count has not grown since the loop, so the line with the trailing blank was accepted and
    // not replaced.
    EXPECT_EQ(Messages.size(), int(cases.size()));
}

TEST_F(SettingsFilesTest, OrbRulesCoefficientsAndSigns)
{
    WriteWithLine(QStringLiteral("Orbs"), QLatin1Char('N'), 30, QStringLiteral("Meth  01"));
    WriteTextLines(UserFile(QStringLiteral("Orbs"), QLatin1Char('N')),
                   [&] {
                       QStringList lines = ReadTextLines(UserFile(QStringLiteral("Orbs"), QLatin1Char('N')));
                       lines[30] = QStringLiteral("Appl  50");
                       lines[32] = QStringLiteral("Sign  1");
                       return lines;
                   }());
    LoadOrbSettings(QLatin1Char('N'));
    EXPECT_EQ(OrbRule, QStringLiteral("01"));
    EXPECT_EQ(OrbApplyingPercent, 50);
    // No edit above touches this percentage, so 100 comes from the factory N file and shows that
    // the two percentages are read independently.
    EXPECT_EQ(OrbSeparatingPercent, 100);
    EXPECT_TRUE(OrbConsiderSigns);
    EXPECT_EQ(OrbAspectsApplying.at(0), QStringLiteral("_Grn"));
    EXPECT_EQ(OrbAspectsSeparating.at(21), QStringLiteral("~Ora"));
    // A style list handed out earlier stays as it was across later loads.
    const QStringList kept = OrbAspectsApplying;
    LoadOrbSettings(QLatin1Char('H'));
    EXPECT_EQ(kept.at(0), QStringLiteral("_Grn"));
}

// A plain TEST without the fixture: it reads the files in the source tree directly and writes
// nothing.
TEST(ForecastFactorSettings, FactoryAndDefaultCopiesSwitchEveryFactorOn)
{
    // The date dialog reads the file whole, so the exact bytes matter: one
    // line, no byte-order mark, CR LF.
    for (const char* file : {"Forecast.dat", "Default/Forecast.dat"})
        EXPECT_EQ(ReadFileBytes(FactorySettings + QLatin1String(file)), QByteArray("11111111111111111\r\n")) << file;
}

} // namespace
