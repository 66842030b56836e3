// The forecast highlight filter: the mark digits, the fixed house-and-planet
// rules, the reading of the user's table (sets, women's lines, columns, the
// house-link path, short lines), its validation and repair at load, and the
// factory table's agreement with the fixed rules.
#include "calculation/ForecastHighlight.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "platform/MessageDialog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The closing slash is part of the value, so the tests append a file name or "Default/" to it
// directly.
const QString FactorySettings = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));

// The fields run on without separators, and the blanks after the name pad it to its width. A name
// of another length would shift the sex letter and everything behind it. The two records built
// here differ only in that letter, so a result that differs between them can only come from the
// sex.
QString RecordOf(QChar sex)
{
    return QStringLiteral("19900405091500L19900405081500A test chart            ") + sex +
           QStringLiteral("50N27030E31ua01Kyiv");
}
const QString Man = RecordOf(QLatin1Char('M'));
const QString Woman = RecordOf(QLatin1Char('F'));

// Builds an eight-character event key: the technique letter, two digits for the moving point,
// three for the angle, two for the natal point. Key('T', 1, 90, 3) gives "T0109003". The padding
// matters because the fields have no separators. The arg calls bind to the template before the
// technique is joined to it, so the letter never takes part in the substitution.
QString Key(QChar technique, int moving, int angle, int natal)
{
    return technique + QStringLiteral("%1%2%3")
                           .arg(moving, 2, 10, QLatin1Char('0'))
                           .arg(angle, 3, 10, QLatin1Char('0'))
                           .arg(natal, 2, 10, QLatin1Char('0'));
}

// A table with nothing marked, and a way to mark one character of one line.
QStringList EmptyTable() { return QStringList(HighlightLineCount, QString(HighlightLineLength, QLatin1Char('0'))); }

// Set and line count from 0, while the column counts from 1 as HighlightColumn returns it. Column
// 25 is therefore character 24 of the line. The line must already be long enough, as those of
// EmptyTable are.
void Mark(QStringList& lines, int set, int line, int column, QChar mark)
{
    lines[set * HighlightLinesPerSet + line][column - 1] = mark;
}

// Marks 2 and 4 share no angle. Mark 3 is mark 2 with 0, 72, 150, 51, 777 and 888 added, and mark
// 5 is mark 4 with the same six. Mark 1 takes every angle tried here, and 0, 6 and a letter take
// none.
TEST(ForecastHighlight, MarkDigitsAcceptTheirAspects)
{
    // The accepted angles are gathered in this order and compared as lists, so the expected lists
    // below must keep the same order.
    const QList<int> angles = {0, 30, 45, 60, 72, 90, 120, 135, 150, 180, 51, 777, 888};
    struct Case {
        char Mark;
        QList<int> Accepted;
    };
    const Case cases[] = {
        {'0', {}},
        {'1', angles},
        {'2', {30, 60, 120}},
        {'3', {0, 30, 60, 72, 120, 150, 51, 777, 888}},
        {'4', {45, 90, 135, 180}},
        {'5', {0, 45, 72, 90, 135, 150, 180, 51, 777, 888}},
        {'6', {}},
        {'x', {}},
    };
    for (const Case& c : cases) {
        QList<int> accepted;
        for (const int angle : angles) {
            if (HighlightMarkMatches(QLatin1Char(c.Mark), angle))
                accepted << angle;
        }
        EXPECT_EQ(accepted, c.Accepted) << "mark " << c.Mark;
    }
}

// Many rows differ from a neighbour in a single field, such as the sex, the planet or the angle,
// so a failure points to the one condition that changed. Kinds -1 and 28 lie just outside the list
// on either side and accept whatever they are given.
TEST(ForecastHighlight, FactorRulesAsATable)
{
    struct Case {
        int Kind;
        int House;
        int Planet;
        int Angle;
        bool WomansChart;
        bool Expected;
        const char* Why;
    };
    const Case cases[] = {
        {0, 5, 7, 90, false, true, "house 5 is always love"},
        {0, 1, 4, 1, false, true, "Venus to the first house"},
        {0, 7, 1, 1, false, false, "a man's Sun to the seventh"},
        {0, 7, 1, 1, true, true, "a woman's Sun to the seventh"},
        {0, 1, 5, 1, true, true, "a woman's Mars to the first"},
        {1, 1, 4, 72, false, false, "Venus quintile to the first is no marriage"},
        {1, 1, 4, 120, false, true, "Venus trine to the first"},
        {1, 1, 8, 90, false, true, "Uranus square to the first"},
        {1, 1, 8, 120, false, false, "Uranus trine to the first"},
        {1, 1, 5, 60, true, true, "a woman's Mars"},
        {1, 1, 5, 60, false, false, "a man's Mars"},
        {3, 4, 3, 1, false, true, "home is the fourth house"},
        {11, 2, 3, 72, false, true, "kind 11 takes everything"},
        {13, 6, 2, 90, false, true, "illness: sixth, square"},
        {13, 12, 2, 120, false, false, "illness: twelfth, trine"},
        {13, 6, 2, 1, false, true, "illness: a sensitive point counts"},
        {14, 1, 10, 180, false, true, "danger: Pluto opposing the first"},
        {14, 1, 6, 180, false, false, "danger: Jupiter is no malefic"},
        {14, 8, 6, 0, false, true, "danger: the eighth, conjunct"},
        {15, 12, 7, 60, false, false, "hidden enemies: no sextile"},
        {16, 11, 3, 60, false, true, "friends: the eleventh, sextile"},
        {16, 11, 3, 90, false, false, "hard aspects never tell kinds 16 to 21"},
        {18, 5, 1, 120, false, true, "kind 18, house 5, trine"},
        {18, 5, 1, 90, false, false, "kind 18, house 5, square"},
        {21, 10, 9, 135, false, false, "kind 21, sesquiquadrate"},
        {22, 10, 9, 135, false, true, "kind 22 keeps the hard aspects"},
        {23, 1, 10, 1, false, true, "power: Pluto in the first"},
        {24, 7, 6, 1, false, true, "Jupiter in the seventh"},
        {25, 7, 5, 1, false, false, "Mars in the seventh"},
        {26, 5, 5, 90, false, true, "Mars in the fifth"},
        {27, 5, 5, 90, false, false, "kind 27 takes only the first and tenth"},
        {-1, 2, 3, 90, false, true, "no kind: everything"},
        {28, 2, 3, 90, false, true, "a kind past the list: everything"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFactorEvent(c.Kind, c.House, c.Planet, c.Angle, c.WomansChart ? Woman : Man), c.Expected)
            << c.Why;
}

TEST(ForecastHighlight, ColumnsOfThePoints)
{
    // Points 1 to 10 sit at code + 3, cusps 51 to 62 at code - 32 and points 20 to 22 at code +
    // 11; the pairs test both ends of each run. Points 11 to 13 break the order: 13 takes column
    // 14, ahead of 11 and 12. The remaining codes, including 50 and 63 on either side of the
    // cusps, fall back to column 1.
    const std::pair<int, int> cases[] = {{1, 4},   {10, 13}, {13, 14}, {11, 15}, {12, 16}, {18, 17}, {19, 18},
                                         {51, 19}, {62, 30}, {20, 31}, {21, 32}, {22, 33}, {14, 1},  {25, 1},
                                         {0, 1},   {50, 1},  {63, 1},  {-3, 1}};
    for (const auto& [code, column] : cases)
        EXPECT_EQ(HighlightColumn(code), column) << code;
}

TEST(ForecastHighlight, EventsOutsideTheTableAreNeverGreyed)
{
    // With nothing marked, a highlight can only come from a rule that passes the table by: the
    // technique letters E and e, a kind outside the list, or an empty key. The T key under each
    // kind is the counter-check that the table is otherwise obeyed.
    const QStringList none = EmptyTable();
    for (int kind = 0; kind < HighlightKindCount; ++kind) {
        EXPECT_TRUE(IsEventHighlighted(kind, QStringLiteral("E0109003"), Man, none, {}));
        EXPECT_TRUE(IsEventHighlighted(kind, QStringLiteral("e0109003"), Man, none, {}));
        EXPECT_FALSE(IsEventHighlighted(kind, Key(QLatin1Char('T'), 1, 90, 3), Man, none, {}));
    }
    EXPECT_TRUE(IsEventHighlighted(-1, Key(QLatin1Char('T'), 1, 90, 3), Man, none, {}));
    EXPECT_TRUE(IsEventHighlighted(28, Key(QLatin1Char('T'), 1, 90, 3), Man, none, {}));
    EXPECT_TRUE(IsEventHighlighted(2, QString(), Man, none, {}));
}

TEST(ForecastHighlight, ALineIsChosenBySetKindAndSex)
{
    QStringList lines = EmptyTable();
    // Set 1 ('T'): line 1 is the women's line of kind 0, line 0 the men's
    // and kind 11's; Sun's column.
    Mark(lines, 1, 1, 4, QLatin1Char('1'));
    EXPECT_TRUE(IsEventHighlighted(0, Key(QLatin1Char('T'), 1, 90, 3), Woman, lines, {}));
    EXPECT_FALSE(IsEventHighlighted(0, Key(QLatin1Char('T'), 1, 90, 3), Man, lines, {}));
    EXPECT_FALSE(IsEventHighlighted(11, Key(QLatin1Char('T'), 1, 90, 3), Woman, lines, {}));
    Mark(lines, 1, 0, 4, QLatin1Char('1'));
    EXPECT_TRUE(IsEventHighlighted(11, Key(QLatin1Char('T'), 1, 90, 3), Woman, lines, {}));
    // 't' reads set 0, 'T' set 1; 'Z' the last set; kind 15 line 28, kind 16 line 13.
    Mark(lines, 0, 28, 5, QLatin1Char('4'));
    EXPECT_TRUE(IsEventHighlighted(15, Key(QLatin1Char('t'), 2, 90, 2), Man, lines, {}));
    EXPECT_FALSE(IsEventHighlighted(15, Key(QLatin1Char('t'), 2, 120, 2), Man, lines, {}));
    EXPECT_FALSE(IsEventHighlighted(15, Key(QLatin1Char('T'), 2, 90, 2), Man, lines, {}));
    // Column 33 belongs to point 22. The two keys that follow hold that point once as the natal
    // and once as the moving one, and either place is enough. The X key fails because it reads
    // another set.
    Mark(lines, 6, 13, 33, QLatin1Char('2'));
    EXPECT_TRUE(IsEventHighlighted(16, Key(QLatin1Char('Z'), 1, 60, 22), Man, lines, {}));
    EXPECT_TRUE(IsEventHighlighted(16, Key(QLatin1Char('Z'), 22, 60, 1), Man, lines, {}));
    EXPECT_FALSE(IsEventHighlighted(16, Key(QLatin1Char('X'), 22, 60, 1), Man, lines, {}));
}

TEST(ForecastHighlight, ATransitToACuspIsJudgedByTheCuspsColumn)
{
    QStringList lines = EmptyTable();
    const int career = 7;  // kind 5's line
    // Column 10 is point 7, and mark 1 takes any angle. The key to cusp 51 still fails, because a
    // T event to a cusp ignores the moving point's column; with natal point 1 the same mark
    // counts.
    Mark(lines, 1, career, 10, QLatin1Char('1'));  // Saturn
    EXPECT_FALSE(IsEventHighlighted(5, Key(QLatin1Char('T'), 7, 90, 51), Man, lines, {}));
    EXPECT_TRUE(IsEventHighlighted(5, Key(QLatin1Char('T'), 7, 90, 1), Man, lines, {}));
    Mark(lines, 1, career, 19, QLatin1Char('1'));  // the ascendant
    EXPECT_TRUE(IsEventHighlighted(5, Key(QLatin1Char('T'), 7, 90, 51), Man, lines, {}));
    // Point 8 has no mark of its own here, so the result comes from the cusp's column 19 alone.
    EXPECT_TRUE(IsEventHighlighted(5, Key(QLatin1Char('T'), 8, 90, 51), Man, lines, {}));
}

TEST(ForecastHighlight, ATransitingPointTiedToAMarkedHouseIsHighlighted)
{
    QStringList lines = EmptyTable();
    // Column 25 is the cusp column of house 7 (57 - 32). Mark 3 takes the trine but not the
    // square, which is why the two Mars keys below part ways once the link is set.
    Mark(lines, 1, 12, 18 + 7, QLatin1Char('3'));  // kind 10, house 7
    // The links are indexed by point code, and character house - 1 of an entry is 1 where the
    // point is tied to that house. House 7 is thus the seventh character.
    QStringList links(26, QStringLiteral("000000000000"));
    const QString marsSquareSun = Key(QLatin1Char('T'), 5, 90, 1);
    const QString marsTrineSun = Key(QLatin1Char('T'), 5, 120, 1);
    EXPECT_FALSE(IsEventHighlighted(10, marsTrineSun, Man, lines, links));
    links[5] = QStringLiteral("000000100000");  // Mars rules or stands in house 7
    EXPECT_TRUE(IsEventHighlighted(10, marsTrineSun, Man, lines, links));
    EXPECT_FALSE(IsEventHighlighted(10, marsSquareSun, Man, lines, links));
    // The link and the trine would both fit, but a transit to a cusp is judged by that cusp's
    // column, here 19, which is unmarked. The house links do not help it.
    EXPECT_FALSE(IsEventHighlighted(10, Key(QLatin1Char('T'), 5, 120, 51), Man, lines, links));
    links[5] = QStringLiteral("000000");  // a short link reads '0' past its end
    EXPECT_FALSE(IsEventHighlighted(10, marsTrineSun, Man, lines, links));
    EXPECT_FALSE(IsEventHighlighted(10, marsTrineSun, Man, lines, {}));
}

TEST(ForecastHighlight, MissingLinesAndCharactersReadAsUnmarked)
{
    QStringList lines = EmptyTable();
    for (QString& line : lines)
        line = QStringLiteral("1");  // only the leading character, marked
    // Point 14 has no column of its own and falls back to column 1, the only character these lines
    // have. The next two keys need columns past the end of the line, which read as unmarked.
    EXPECT_TRUE(IsEventHighlighted(4, Key(QLatin1Char('P'), 14, 90, 15), Man, lines, {}));
    EXPECT_FALSE(IsEventHighlighted(4, Key(QLatin1Char('P'), 1, 90, 2), Man, lines, {}));
    EXPECT_FALSE(IsEventHighlighted(4, Key(QLatin1Char('T'), 1, 90, 51), Man, lines, {}));
    EXPECT_FALSE(IsEventHighlighted(27, Key(QLatin1Char('Z'), 1, 90, 2), Man, QStringList{}, {}));
    // A key cut off after its technique letter is still looked up in the table and finds no mark,
    // unlike the empty key, which counts as highlighted.
    EXPECT_FALSE(IsEventHighlighted(4, QStringLiteral("P"), Man, EmptyTable(), {}));
}

// Extra lines and extra characters are tolerated, missing ones are not. Each damaged table starts
// from a fresh copy of the factory lines, so every refusal has exactly one cause.
TEST(ForecastHighlight, ValidationNeedsEveryLineAndOnlyMarkDigits)
{
    const QStringList factory = ReadTextLines(FactorySettings + HighlightFileName);
    EXPECT_TRUE(IsValidHighlightSettings(factory));
    EXPECT_TRUE(IsValidHighlightSettings(factory + QStringList{QStringLiteral("a note")}));
    QStringList longer = factory;
    longer[7] += QStringLiteral("999");
    EXPECT_TRUE(IsValidHighlightSettings(longer));
    EXPECT_FALSE(IsValidHighlightSettings(factory.mid(0, 202)));
    QStringList cut = factory;
    // Index 202 is the last line needed, so a table must have at least 203 lines, and this one
    // must be complete too.
    cut[202].chop(1);
    EXPECT_FALSE(IsValidHighlightSettings(cut));
    QStringList letter = factory;
    letter[100][20] = QLatin1Char('x');
    EXPECT_FALSE(IsValidHighlightSettings(letter));
    QStringList six = factory;
    // Character 32 is column 33, the column of point 22. The digit 6 accepts no aspect and is
    // refused as a mark, although it is a digit.
    six[0][32] = QLatin1Char('6');
    EXPECT_FALSE(IsValidHighlightSettings(six));
    QStringList leading = factory;
    leading[0][1] = QLatin1Char('x');  // the leading characters are not marks of the window
    EXPECT_TRUE(IsValidHighlightSettings(leading));
}

// Gives each test a scratch Settings folder that holds the Default copy but no table of the
// user's, so a test decides for itself what the load will find. Message boxes are collected in
// Messages instead of being shown.
class HighlightFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Settings = Folder.path() + QStringLiteral("/Settings/");
        ASSERT_TRUE(QDir().mkpath(Settings + QStringLiteral("Default")));
        ASSERT_TRUE(QFile::copy(FactorySettings + QStringLiteral("Default/") + HighlightFileName,
                                Settings + QStringLiteral("Default/") + HighlightFileName));
        SetMessageDialogHook([this](const MessageRequest& request) {
            Messages << request.text;
            return 0;
        });
    }
    void TearDown() override
    {
        // The hook set in SetUp captures this fixture and must not outlive it. Its replacement
        // captures nothing and turns any later message box into a test failure.
        SetMessageDialogHook([](const MessageRequest& request) {
            ADD_FAILURE() << "Unexpected message box: " << request.text.toStdString();
            return 0;
        });
    }
    QStringList Factory() const { return ReadTextLines(Settings + QStringLiteral("Default/") + HighlightFileName); }

    QTemporaryDir Folder;
    QString Settings;
    QStringList Messages;
};

TEST_F(HighlightFileTest, AMissingTableIsSeededSilently)
{
    // The load has two results to check: the lines it returns, and the file it leaves in the
    // user's place for the next start.
    EXPECT_EQ(LoadHighlightLines(Settings), Factory());
    EXPECT_EQ(ReadTextLines(Settings + HighlightFileName), Factory());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(HighlightFileTest, TheUsersValidTableIsKept)
{
    QStringList own = Factory();
    // Overwrites columns 4 to 8 with valid mark digits and keeps the line's length, so the table
    // differs from the factory's yet still passes validation.
    own[40].replace(3, 5, QStringLiteral("12345"));
    WriteTextLines(Settings + HighlightFileName, own);
    EXPECT_EQ(LoadHighlightLines(Settings), own);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(HighlightFileTest, AShortTableIsSetAsideAndTheUserToldOnce)
{
    const QStringList shortTable = Factory().mid(0, 150);
    WriteTextLines(Settings + HighlightFileName, shortTable);
    EXPECT_EQ(LoadHighlightLines(Settings), Factory());
    ASSERT_EQ(Messages.size(), 1);
    // The user's own lines must survive the repair: they are kept in a file ending in .damaged,
    // and the factory table takes their place.
    const QStringList backups = QDir(Settings).entryList({QStringLiteral("*.damaged")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(ReadTextLines(Settings + backups[0]), shortTable);
    // The second load finds the repaired table, which is valid, so the number of messages stays at
    // one.
    EXPECT_EQ(LoadHighlightLines(Settings), Factory());
    EXPECT_EQ(Messages.size(), 1);
}

// The factory table marks a cusp where the fixed rules take the house alone,
// and a planet where they take it with the first or tenth house; the aspect
// filters agree for the conjunction, the sextile, the square and the trine.
TEST(ForecastHighlight, TheFactoryTableFollowsTheFixedRules)
{
    const QStringList lines = ReadTextLines(FactorySettings + HighlightFileName);
    ASSERT_TRUE(IsValidHighlightSettings(lines));
    const QString sets = QStringLiteral("PWAXZ");
    // Point 14 maps to column 1, which belongs to no planet or cusp. Paired with a cusp or a
    // planet in a key, it leaves the verdict to the other point; given to IsFactorEvent as the
    // planet, it asks what the house alone decides.
    constexpr int NoColumnPoint = 14;
    for (const QString& record : {Man, Woman}) {
        for (int kind = 0; kind < HighlightKindCount; ++kind) {
            if (kind == 11)
                continue;  // it only opens the submenu
            for (const QChar technique : sets) {
                for (const int angle : {0, 60, 90, 120}) {
                    for (int house = 1; house <= 12; ++house) {
                        const bool expected = IsFactorEvent(kind, house, NoColumnPoint, angle, record);
                        // The empty link list keeps the house-link path out of the comparison, so
                        // only the marks are measured against the rules.
                        EXPECT_EQ(IsEventHighlighted(kind, Key(technique, NoColumnPoint, angle, 50 + house), record,
                                                     lines, {}),
                                  expected)
                            << "kind " << kind << " house " << house << " angle " << angle;
                    }
                    for (PointCode planet = 1; planet <= 12; ++planet) {
                        // A planet's mark is expected only where the planet itself makes the rule
                        // true in house 1 or 10. If the house alone already satisfies the rule,
                        // the cusp's column carries it; without that exclusion every planet would
                        // be expected to be marked too.
                        bool expected = false;
                        for (const int house : {1, 10}) {
                            expected = expected || (IsFactorEvent(kind, house, planet, angle, record) &&
                                                    !IsFactorEvent(kind, house, NoColumnPoint, angle, record));
                        }
                        EXPECT_EQ(IsEventHighlighted(kind, Key(technique, planet, angle, NoColumnPoint), record, lines,
                                                     {}),
                                  expected)
                            << "kind " << kind << " planet " << planet << " angle " << angle;
                    }
                }
            }
        }
    }
}

// The script writes into a temporary folder, and its files are compared byte for byte with the
// shipped ones, so line endings count as well. A change to the factory table therefore has to be
// made in the script and in both shipped copies. The test needs python3 on the search path and
// fails if the script takes longer than a minute.
TEST(ForecastHighlight, TheGeneratorRebuildsTheSameFactoryTable)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess python;
    python.start(QStringLiteral("python3"), {(SourceTreeFolder() + QStringLiteral("/tools/make_highlight.py")), out.path()});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    for (const QString& file : {HighlightFileName, QStringLiteral("Default/") + HighlightFileName}) {
        QFile built(out.path() + QStringLiteral("/Settings/") + file);
        QFile shipped(FactorySettings + file);
        ASSERT_TRUE(built.open(QIODevice::ReadOnly) && shipped.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(built.readAll(), shipped.readAll()) << file.toStdString();
    }
}

TEST(ForecastHighlight, TheFactoryTransitSetsLeaveFortuneAndTheVertexUnmarked)
{
    const QStringList lines = ReadTextLines(FactorySettings + HighlightFileName);
    ASSERT_EQ(lines, ReadTextLines(FactorySettings + QStringLiteral("Default/") + HighlightFileName));
    // The first two sets are those of 't' and 'T'. Characters 30 to 32 are columns 31 to 33, the
    // places of points 20, 21 and 22.
    for (int i = 0; i < 2 * HighlightLinesPerSet; ++i)
        EXPECT_EQ(lines[i].mid(30, 3), QStringLiteral("000")) << i;
}

} // namespace
