// Editing an orb settings file line by line: the grid's cell codec, and every
// rewrite changes only its own value, keeps the file valid and reloads to
// the value it wrote.
#include "calculation/OrbEdits.h"
#include "calculation/OrbSettings.h"
#include "calculation/SettingsFiles.h"
#include "foundation/utils/TextFiles.h"

#include <functional>

#include "SettingsTree.h"

namespace {

// Exercises two layers: functions that translate one table cell between its characters, a count of
// arc minutes and a list item, and With... functions that take the file as a list of lines and
// return an edited copy. The codec tests need no files, while the editing tests start from the
// factory lines of kind C held in the fixture. An edit is compared with those lines to see which
// changed, and many results are also written as kind N's file, validated and loaded. Rows, aspects
// and list indexes count from 0, but reported line numbers count from 1, so table row r is line r
// + 5.
constexpr int Columns = OrbColumnCount;

class OrbEditsTest : public SettingsTreeTest {
protected:
    void SetUp() override
    {
        SettingsTreeTest::SetUp();
        // Read afresh for each test, so a test can build on these lines without seeing another
        // test's edits.
        Factory = ReadTextLines(FactoryFile(QStringLiteral("Orbs"), QLatin1Char('C')));
        // A fatal failure here keeps the test body from running, which matters because the tests
        // index lines directly, such as [25] for row 21.
        ASSERT_EQ(Factory.size(), OrbSettingsLineCount);
    }
    // The lines saved as kind N's file, checked and loaded back.
    OrbSettingsValues Reloaded(const QStringList& lines) const
    {
        // Each call overwrites the same file, so the values returned belong to the lines passed
        // last.
        const QString path = UserFile(QStringLiteral("Orbs"), QLatin1Char('N'));
        WriteTextLines(path, lines);
        // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in
        // a function that returns one.
        EXPECT_TRUE(IsValidOrbSettingsFile(path));
        return LoadOrbSettingsValue(QLatin1Char('N'));
    }
    // Line numbers (from 1) where the two lists differ.
    static std::vector<int> ChangedLines(const QStringList& before, const QStringList& after)
    {
        std::vector<int> changed;
        for (int i = 0; i < std::max(before.size(), after.size()); ++i) {
            // value() gives an empty string past the end instead of failing, so lists of different
            // length can be compared, and surplus lines count as changed when they hold text.
            if (before.value(i) != after.value(i))
                changed.push_back(i + 1);
        }
        return changed;
    }

    QStringList Factory;
};

TEST(OrbCellCodec, ShowsEachCellAsTheGridAndTheEditorListDo)
{
    // The content is the four characters of a cell without its leading blank; item is its position
    // in the editor's list.
    struct Case {
        const char* content;
        QString shown;
        int item;
    };
    // The second character counts hundreds of minutes as its distance from '0', so ':' is 10 and
    // 'B' is 18: " :45" is 1045 minutes, or 17° 25'. Item 0 is "not used" and the others step by
    // 15 minutes from item 1, rounding down: 1045 / 15 gives 69, hence item 70. A minus sign marks
    // the orb and shows in the grid, but selects the same item as the unmarked value. "-001" is
    // the exception, standing for "not used" and not for a marked minute.
    const Case cases[] = {
        {" 600", QStringLiteral("10° 00'"), 41},   {" B00", QStringLiteral("30° 00'"), 121},
        {"-001", QStringLiteral("—"), 0},          {"-600", QStringLiteral("-10° 00'"), 41},
        {"-000", QStringLiteral("-00° 00'"), 1},   {" 000", QStringLiteral("00° 00'"), 1},
        {" 035", QStringLiteral("00° 35'"), 3},    {"0600", QStringLiteral("10° 00'"), 41},
        {" :45", QStringLiteral("17° 25'"), 70},   {"-030", QStringLiteral("-00° 30'"), 3},
    };
    for (const Case& c : cases) {
        const QString content = QString::fromLatin1(c.content);
        EXPECT_EQ(OrbCellDisplay(content), c.shown) << c.content;
        EXPECT_EQ(OrbEditorItem(content), c.item) << c.content;
    }
}

TEST(OrbCellCodec, ReadsACellAsTheArcMinutesItsCharactersSpell)
{
    // Here the cell has all five characters, leading blank included. With a digit in the sign's
    // place the value is plain decimal, so " 9900" is read but " 1:00" is refused, as the letters
    // beyond '9' go only with a blank or a minus. They end at 'B', so 'C' fails, as does '/',
    // which lies just below '0'. Digits of other scripts and cells cut short are refused too.
    // "-000" needs its own constant because an int has no negative zero.
    const std::pair<QString, std::optional<int>> cases[] = {
        {QStringLiteral("  600"), 600},     {QStringLiteral("  B00"), 1800},  {QStringLiteral(" -600"), -600},
        {QStringLiteral(" -000"), OrbMarkedZero}, {QStringLiteral("  000"), 0}, {QStringLiteral(" 0600"), 600},
        {QStringLiteral(" 9900"), 9900},    {QStringLiteral(" -:45"), -1045}, {QStringLiteral(" 1:00"), std::nullopt},
        {QStringLiteral("  C00"), std::nullopt}, {QStringLiteral("  /00"), std::nullopt},
        {QStringLiteral("  6x0"), std::nullopt}, {QStringLiteral(" +600"), std::nullopt},
        {QStringLiteral("  6\u06630"), std::nullopt}, {QStringLiteral(" \u0661600"), std::nullopt},
        {QStringLiteral("  6"), std::nullopt}, {QStringLiteral(" "), std::nullopt},
    };
    for (const auto& [cell, minutes] : cases)
        EXPECT_EQ(ParseOrbCell(cell), minutes) << cell.toStdString();
}

TEST(OrbCellCodec, WritesEveryEditorItemSoThatItReadsBackAsTheSameItem)
{
    // Minutes that have no cell text, such as 1801 or a negative number other than the "not used"
    // value, give an empty string.
    const std::pair<int, const char*> cases[] = {
        {600, " 600"}, {1800, " B00"}, {0, " 000"}, {OrbNotUsed, "-001"}, {1015, " :15"}, {1801, ""}, {-5, ""}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(OrbCellText(minutes), QString::fromLatin1(text)) << minutes;
    // Item 121 is the last, (121 - 1) x 15 = 1800 minutes, the widest orb the cell writer accepts.
    for (int item = 0; item <= 121; ++item)
        EXPECT_EQ(OrbEditorItem(OrbCellText(OrbMinutesOfItem(item))), item) << item;
}

TEST_F(OrbEditsTest, EachEditChangesOnlyItsLineAndReloadsToItsValue)
{
    struct Case {
        const char* what;
        std::function<QStringList(const QStringList&)> edit;
        int line;
        // Checks the loaded values and not the text, so an edit has to survive both writing and
        // parsing.
        std::function<bool(const OrbSettingsValues&)> holds;
    };
    // Table is one flat array, so aspect a of row r sits at r * Columns + a. The rule is two
    // digits changed separately: the false flag sets the first and the true flag the second, which
    // is why the same choice 1 gives "10" in one case and "21" in the other. Each case must differ
    // from the factory value, since an edit that changes nothing would report no changed line.
    const Case cases[] = {
        {"Moon conjunction 12°", [](const QStringList& l) { return WithOrbCell(l, 1, 0, 720); }, 6,
         [](const OrbSettingsValues& v) { return v.Table[1 * Columns + 0] == 720; }},
        {"Sun square not used", [](const QStringList& l) { return WithOrbCell(l, 0, 5, OrbNotUsed); }, 5,
         [](const OrbSettingsValues& v) { return v.Table[5] == OrbNotUsed; }},
        {"Venus trine 30°", [](const QStringList& l) { return WithOrbCell(l, 3, 3, 1800); }, 8,
         [](const OrbSettingsValues& v) { return v.Table[3 * Columns + 3] == 1800; }},
        {"Sun conjunction marked", [](const QStringList& l) { return WithOrbMarkToggled(l, 0, 0); }, 5,
         [](const OrbSettingsValues& v) { return v.Table[0] == -600; }},
        {"a zero orb marked",
         [](const QStringList& l) { return WithOrbMarkToggled(WithOrbCell(l, 2, 1, 0), 2, 1); }, 7,
         [](const OrbSettingsValues& v) { return v.Table[2 * Columns + 1] == OrbMarkedZero; }},
        {"a marked orb chosen again is unmarked",
         [](const QStringList& l) { return WithOrbCell(WithOrbMarkToggled(l, 0, 13), 0, 13, 75); }, 5,
         [](const OrbSettingsValues& v) { return v.Table[13] == 75; }},
        {"applying opposition dashed blue",
         [](const QStringList& l) { return WithOrbLineStyle(l, true, 6, QStringLiteral("~Blu")); }, 2,
         [](const OrbSettingsValues& v) { return v.Applying[6] == QStringLiteral("~Blu"); }},
        {"separating septile solid purple",
         [](const QStringList& l) { return WithOrbLineStyle(l, false, 17, QStringLiteral("_Pur")); }, 3,
         [](const OrbSettingsValues& v) { return v.Separating[17] == QStringLiteral("_Pur"); }},
        {"first star orb 10°", [](const QStringList& l) { return WithStarOrb(l, 1, 600); }, 28,
         [](const OrbSettingsValues& v) { return v.Star1 == 600; }},
        {"second star orb 30°", [](const QStringList& l) { return WithStarOrb(l, 2, 1800); }, 29,
         [](const OrbSettingsValues& v) { return v.Star2 == 1800; }},
        {"rule larger", [](const QStringList& l) { return WithOrbRule(l, false, 1); }, 30,
         [](const OrbSettingsValues& v) { return v.Rule == QStringLiteral("10"); }},
        {"rule with cusps larger", [](const QStringList& l) { return WithOrbRule(l, true, 1); }, 30,
         [](const OrbSettingsValues& v) { return v.Rule == QStringLiteral("21"); }},
        {"applying 250%", [](const QStringList& l) { return WithOrbPercent(l, true, 250); }, 31,
         [](const OrbSettingsValues& v) { return v.ApplyingPercent == 250; }},
        {"separating 0%", [](const QStringList& l) { return WithOrbPercent(l, false, 0); }, 32,
         [](const OrbSettingsValues& v) { return v.SeparatingPercent == 0; }},
        {"signs considered", [](const QStringList& l) { return WithConsiderSigns(l, true); }, 33,
         [](const OrbSettingsValues& v) { return v.ConsiderSigns; }},
    };
    for (const Case& c : cases) {
        const QStringList edited = c.edit(Factory);
        // Comparing with a list of one number also catches an edit that touches a second line or
        // none.
        EXPECT_EQ(ChangedLines(Factory, edited), std::vector<int>{c.line}) << c.what;
        EXPECT_TRUE(c.holds(Reloaded(edited))) << c.what;
    }
}

TEST_F(OrbEditsTest, OptionLinesAreWrittenExactly)
{
    // Star orbs are written in plain decimal, 1800 and not B00, and padded to at least three
    // digits; percentages are not padded.
    EXPECT_EQ(WithStarOrb(Factory, 2, 1800).value(28), QStringLiteral("St 2  1800"));
    EXPECT_EQ(WithStarOrb(Factory, 1, 15).value(27), QStringLiteral("St 1  015"));
    EXPECT_EQ(WithOrbPercent(Factory, true, 50).value(30), QStringLiteral("Appl  50"));
    EXPECT_EQ(WithOrbRule(Factory, true, 0).value(29), QStringLiteral("Meth  20"));
    // A four-character label is followed by cells of five characters, so the tenth character
    // already belongs to the next cell.
    EXPECT_EQ(WithOrbCell(Factory, 0, 0, 1800).value(4).left(10), QStringLiteral("SuOb  B00 "));
}

TEST_F(OrbEditsTest, EditsOutsideWhatTheWindowOffersChangeNothing)
{
    // A refused edit hands back its input unchanged and gives no other signal. The limits differ
    // by field: the first star orb stops at 600 minutes, so 615 is refused, while the second
    // accepts 1800. A line style needs '~' or '_' followed by a known colour. Toggling the mark on
    // "-001" must do nothing, because without its minus it would read as an orb of one minute.
    const std::function<QStringList(const QStringList&)> edits[] = {
        [](const QStringList& l) { return WithOrbCell(l, 16, 20, 600); },   // Ascendant parallel: hidden
        [](const QStringList& l) { return WithOrbCell(l, 22, 21, 600); },   // Vertex contraparallel: hidden
        [](const QStringList& l) { return WithOrbCell(l, 0, 22, 600); },    // past the last aspect
        [](const QStringList& l) { return WithOrbCell(l, -1, 0, 600); },    // the heading line
        [](const QStringList& l) { return WithOrbCell(l, 23, 0, 600); },    // the star orbs
        [](const QStringList& l) { return WithOrbCell(l, 0, 0, 1815); },    // wider than 30°
        [](const QStringList& l) { return WithOrbMarkToggled(l, 10, 1); },  // "not used" keeps its value
        [](const QStringList& l) { return WithOrbMarkToggled(l, 17, 21); }, // hidden
        [](const QStringList& l) { return WithOrbLineStyle(l, true, 0, QStringLiteral("=Red")); },
        [](const QStringList& l) { return WithOrbLineStyle(l, true, 0, QStringLiteral("_laS")); },
        [](const QStringList& l) { return WithOrbLineStyle(l, true, 22, QStringLiteral("_Red")); },
        [](const QStringList& l) { return WithStarOrb(l, 1, 615); },
        [](const QStringList& l) { return WithStarOrb(l, 3, 60); },
        [](const QStringList& l) { return WithOrbRule(l, false, 3); },
        [](const QStringList& l) { return WithOrbPercent(l, true, 1000); },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i)
        EXPECT_EQ(edits[i](Factory), Factory) << "edit " << i;
}

TEST_F(OrbEditsTest, MarkingTwiceRestoresTheLine)
{
    // The mark is only the sign character, so a second toggle puts the blank back and the text
    // matches exactly.
    EXPECT_EQ(WithOrbMarkToggled(WithOrbMarkToggled(Factory, 4, 7), 4, 7), Factory);
    EXPECT_EQ(OrbCellContent(WithOrbMarkToggled(Factory, 0, 0), 0, 0), QStringLiteral("-600"));
}

TEST_F(OrbEditsTest, CopyingARowKeepsTheTargetsLabelAndHiddenCells)
{
    // Fortune hides its parallels ("-001"); the Moon's parallels must not
    // switch them on.
    const QStringList moonOnFortune = WithOrbRowCopied(Factory, 21, 1);
    EXPECT_EQ(ChangedLines(Factory, moonOnFortune), std::vector<int>{26});
    EXPECT_TRUE(moonOnFortune[25].startsWith(QStringLiteral("PFOb")));
    for (int c = 0; c < 20; ++c)
        EXPECT_EQ(OrbCellContent(moonOnFortune, 21, c), OrbCellContent(Factory, 1, c)) << c;
    // Which cells are hidden depends on the row, not on what the cells contain, so these two stay
    // as the target had them.
    for (int c : {20, 21})
        EXPECT_EQ(OrbCellContent(moonOnFortune, 21, c), OrbCellContent(Factory, 21, c)) << c;
    const OrbSettingsValues values = Reloaded(moonOnFortune);
    EXPECT_EQ(values.Table[21 * Columns + 0], 600);
    EXPECT_EQ(values.Table[21 * Columns + 20], OrbNotUsed);

    // A source that hides its parallels gives the target none of them.
    const QStringList handEdited = WithTextAt(Factory, 21, 106, QStringLiteral(" 120  120"));
    const QStringList ascendantOnSun = WithOrbRowCopied(handEdited, 0, 16);
    EXPECT_TRUE(ascendantOnSun[4].startsWith(QStringLiteral("SuOb")));
    // The Sun's own parallel orb remains, not the 120 put in the source row.
    EXPECT_EQ(OrbCellContent(ascendantOnSun, 0, 20), QStringLiteral(" 060"));
    // "Not used" in a visible cell is copied like any other value.
    EXPECT_EQ(OrbCellContent(ascendantOnSun, 0, 14), QStringLiteral("-001"));
    // Copying a row onto itself changes nothing.
    EXPECT_EQ(WithOrbRowCopied(Factory, 3, 3), Factory);
}

TEST_F(OrbEditsTest, AKindWithUnusualValuesIsLeftByteForByteExceptForTheEdit)
{
    // Hand-made values the lists cannot show: a 35' star orb, a 7' orb and
    // trailing text after the last cell.
    QStringList unusual = WithSettingsValue(Factory, 28, QStringLiteral("035"));
    unusual = WithOrbCell(unusual, 2, 9, 7);
    unusual[9] += QStringLiteral("  note");
    // The star orb list has no "not used" entry, so 35 / 15 gives item 2 here, where a table cell
    // of 35 minutes gives item 3.
    EXPECT_EQ(OrbStepItem(35), 2);
    const QStringList edited = WithOrbCell(unusual, 1, 0, 720);
    EXPECT_EQ(ChangedLines(unusual, edited), std::vector<int>{6});
    // A cell is replaced by text of the same width; a shift would move the cells after it out of
    // their columns.
    EXPECT_EQ(edited[5].size(), unusual[5].size());
    // The odd value comes back as 35, not rounded to the 15-minute step that the list would show.
    EXPECT_EQ(Reloaded(edited).Star1, 35);
}

} // namespace
