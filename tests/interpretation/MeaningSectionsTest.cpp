/*
 * Checks three stages of a meaning page: writing a report section as page lines, loading the
 * report file that holds it, and rendering the finished page into a QTextDocument. The writer
 * tests hand their text over in memory and go through Write, which appends to the fixture's page,
 * so a test that reads fixed positions after a second call empties the page first. The loader
 * tests work on real files in a temporary folder, because a user's copy under Custom can take the
 * place of the shipped file. The writer fixture also replaces global names and captions, which
 * have to be put back after each test.
 */
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/utils/TextFiles.h"
#include "interpretation/MeaningSections.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using Kind = MeaningLine::Kind;

// The text of a gap is one space, not an empty string; the rendering test below sees it as a block
// of its own, with the size as the font's point size.
MeaningLine Gap(int size)
{
    return {Kind::Gap, " ", size, {}};
}
// A title is an ordinary line told apart by its colour alone.
MeaningLine Title(const QString& text)
{
    return {Kind::Line, text, 0, MeaningTitleColour};
}
MeaningLine Line(const QString& text)
{
    return {Kind::Line, text, 0, {}};
}
MeaningLine Paragraph(const QString& text)
{
    return {Kind::Paragraph, text, 0, {}};
}
const MeaningLine Separator = Line(MeaningSeparator);

// A section is a line starting with "[key] title" and the body lines up to the next such line,
// with or without a blank line between them. The bracket in "See [09.09] elsewhere." stands inside
// a body line, so it neither ends its section nor counts as a header. PPPP is the place where the
// ruler's name goes.
const QStringList Texts = {
    "[01.05] The Sun in Leo",
    "  Generous and proud.  ",
    "Seeks to be seen:",
    "Shines for others.",
    "",
    "[01.06] The Sun in Virgo",
    "",
    "Never shown: the first body line is empty.",
    "[R.01.05] Ruler of the 1st house PPPP in the 5th",
    "First.",
    "Second.",
    "See [09.09] elsewhere.",
    "[?] The days in general",
    "Each lunar day has its tone.",
    "[v] The Moon void of course",
    "Wait before beginning.",
    "[01.090.02] Sun square Moon",
    "Will and habit pull apart.",
};

class SectionWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown puts these back by position, so the order here and there must agree.
        saved = {BodyNames, RelationshipTypes};
        savedTexts = {MainText112, MainText159};
        // The empty first entry lets body numbers serve as indexes: 1 is the Sun, 3 is Mercury.
        BodyNames = QStringList{"", "Sun", "Moon", "Mercury", "Venus", "Mars"};
        RelationshipTypes = QStringList{"Automatic", "Love", "Family"};
        MainText112 = "Relationship";
        MainText159 = "Last aspect";
        state.MeaningSectionText = Texts;
        state.ReportFolder = "Report/";
        state.MeaningFilePath = "Report/PlanetSign.txt";
        state.MeaningKey = "P1";
        texts.MeaningText30 = "Ruler";
        texts.MeaningText31 = "Co-ruler";
        texts.MeaningList34 = QStringList{"conjunction", "semi-sextile", "sextile", "square"};
        // The list of aspects is indexed by angle / 30, so 90 gives entry 3, the square. The two
        // lists after it are indexed by body number and differ in the preposition: a conjunction
        // is "with" a body, a square is "to" it.
        texts.MeaningList35 = QStringList{"", "with the Sun", "with the Moon", "", "", "", "with Saturn"};
        texts.MeaningList36 = QStringList{"", "to the Sun", "to the Moon", "", "", "", "to Saturn"};
    }
    void TearDown() override
    {
        BodyNames = saved[0];
        RelationshipTypes = saved[1];
        MainText112 = savedTexts[0];
        MainText159 = savedTexts[1];
    }
    // Returns the whole page, including whatever was on it before the call.
    std::vector<MeaningLine> Write(const QString& key)
    {
        WriteMeaningSection(page, key, state, texts, pair);
        return page.Lines();
    }
    std::vector<QStringList> saved;
    std::vector<QString> savedTexts;
    MeaningSectionState state;
    MeaningTexts texts;
    MeaningPair pair{QChar('L'), QChar('M'), QChar('F'), {"", "♂", "♀"}};
    MeaningPage page;
};

TEST_F(SectionWriter, FirstSectionHasTitleAndGapsButNoSeparator)
{
    // The body lines lose their outer spaces, and each is followed by a gap of 10 unless it ends
    // with a colon. The blank line in the source adds nothing of its own.
    const std::vector<MeaningLine> expected = {
        Title("The Sun in Leo"), Gap(4),
        Paragraph("Generous and proud."), Gap(10),
        Paragraph("Seeks to be seen:"), // a lead-in runs on into the next paragraph
        Paragraph("Shines for others."), Gap(10),
    };
    EXPECT_EQ(Write("[01.05]"), expected);
}

TEST_F(SectionWriter, LaterSectionsFollowASeparator)
{
    // Something is already on the page, so the section is set off by a separator and a gap of 10;
    // on an empty page both are left out.
    page.AddMeaningLine("Position: 12° Leo", 0);
    const std::vector<MeaningLine> lines = Write("[01.05]");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], Separator);
    EXPECT_EQ(lines[2], Gap(10));
    EXPECT_EQ(lines[3], Title("The Sun in Leo"));
}

TEST_F(SectionWriter, AspectSectionsHaveANarrowGapAndNoTitleOfTheirOwn)
{
    // With this key the caller's line serves as the title, so the header's own "Sun square Moon"
    // must not appear a second time.
    state.MeaningKey = "AN0109002a 120";
    page.AddColouredMeaningLine("Sun square Moon", MeaningTitleColour, 0);
    const std::vector<MeaningLine> expected = {
        Title("Sun square Moon"), Separator, Gap(4), Gap(4),
        Paragraph("Will and habit pull apart."), Gap(10),
    };
    EXPECT_EQ(Write("[01.090.02]"), expected);
}

TEST_F(SectionWriter, KeysWithoutAHeaderOrWithAnEmptyBodyWriteNothing)
{
    // The three keys fail differently: the first occurs only inside a body line, the second has a
    // blank line right after its header, and the third is nowhere in the text. The page needs no
    // reset between them because each call must leave it empty.
    for (const char* key : {"[09.09]", "[01.06]", "[02.01]"})
        EXPECT_TRUE(Write(key).empty()) << key;
}

TEST_F(SectionWriter, LastSectionEndsWithTheText)
{
    // No header follows this section, so the end of the list has to close it, with the same final
    // gap as elsewhere.
    state.MeaningKey = "A";
    const std::vector<MeaningLine> lines = Write("[01.090.02]");
    EXPECT_EQ(lines.back(), Gap(10));
    EXPECT_EQ(lines[lines.size() - 2], Paragraph("Will and habit pull apart."));
}

TEST_F(SectionWriter, RulerSectionsNameTheRulerAndRunOn)
{
    // Code 3 gives Mercury, which replaces PPPP, while 5 would have given Mars. The title's word
    // "Ruler" is also exchanged for the co-ruler caption, and the paragraphs follow each other
    // without gaps.
    state.MeaningFilePath = "Report/HouseCoRuler.txt";
    state.RulerCode = 5;
    state.CoRulerCode = 3;
    state.SectionFlag = true;
    const std::vector<MeaningLine> expected = {
        Title("Co-ruler of the 1st house Mercury in the 5th"), Gap(4),
        Paragraph("First."), Paragraph("Second."), Paragraph("See [09.09] elsewhere."),
    };
    EXPECT_EQ(Write("[R.01.05]"), expected);
}

TEST_F(SectionWriter, GeneralLunarTextHasNoGaps)
{
    state.MeaningKey = "LD7";
    state.MeaningFilePath = "Report/LunarBirthday.txt";
    page.AddMeaningLine("Day 7", 0);
    const std::vector<MeaningLine> expected = {
        Line("Day 7"), Separator, Title("The days in general"), Paragraph("Each lunar day has its tone."),
    };
    EXPECT_EQ(Write("[?]"), expected);
}

TEST_F(SectionWriter, VoidMoonNamesItsLastAspect)
{
    // After the two letters come two digits for the body and then the angle: 06 and 90 read as
    // Saturn and square, 02 and 0 as Moon and conjunction.
    state.MeaningKey = "VM0690";
    const std::vector<MeaningLine> lines = Write("[v]");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], Gap(5));
    EXPECT_EQ(lines[2], Line("Last aspect: square to Saturn"));
    EXPECT_EQ(lines[3], Separator);

    // Without the reset, index 2 would still be the line written by the first call.
    page = {};
    state.MeaningKey = "VM020";
    EXPECT_EQ(Write("[v]")[2], Line("Last aspect: conjunction with the Moon"));
}

TEST_F(SectionWriter, SynastryNamesTheRelationshipAndTheCouple)
{
    state.MeaningKey = "aY0109002a 60";
    const std::vector<MeaningLine> lines = Write("[01.090.02]");
    ASSERT_GE(lines.size(), 2u);
    // The plus sign stands between narrow no-break spaces (U+202F), so comparing with plain spaces
    // would fail.
    EXPECT_EQ(lines[1], Title(QString("Relationship: Love ♂") + QChar(0x202F) + "+" + QChar(0x202F) + "♀"));

    page = {};
    // This type has no couple to mark, so the title ends after the relationship's name.
    pair.PairTypeChar = QChar('C');
    EXPECT_EQ(Write("[01.090.02]")[1], Title("Relationship: Family"));

    // two men in love: still love, with both marks the man's
    page = {};
    pair = {QChar('M'), QChar('M'), QChar('M'), {"", "♂", "♀"}};
    EXPECT_EQ(Write("[01.090.02]")[1], Title(QString("Relationship: Love ♂") + QChar(0x202F) + "+" + QChar(0x202F) + "♂"));
}

class MeaningFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.path() + "/Report/";
        QDir().mkpath(folder);
        WriteTextLines(folder + "RelocPlanetHouse.txt", {"[01.H.05] Shipped", "Shipped text."});
        WriteTextLines(folder + "Aspect.txt", {"[01.000.02] Aspect", "Text."});
        state.ReportFolder = folder;
        state.MeaningKey = "P1";
        context.ChartKind = QChar('R');
        // Numbered captions make the chosen index visible in the menu text: "Topic 1" can only
        // come from entry 1.
        for (int i = 0; i < 19; ++i)
            context.ReportSectionCaptions << QString("Topic %1").arg(i);
        context.SynastryCaptions = QStringList{"Love", "Man", "Woman", "Child", "Relatives", "Business", "Friends"};
    }
    QTemporaryDir dir;
    QString folder;
    MeaningSectionState state;
    MeaningFileContext context;
};

TEST_F(MeaningFiles, MissingShippedFileLoadsNothing)
{
    // A missing file is told by the empty result, and the state must stay untouched.
    EXPECT_FALSE(LoadMeaningFile(state, "PlanetSign.txt", context));
    EXPECT_TRUE(state.MeaningSectionText.isEmpty());
    EXPECT_TRUE(state.HeaderMenuList.isEmpty());
}

TEST_F(MeaningFiles, TheCopyIsShownUnlessTheOriginalIsAskedFor)
{
    ASSERT_EQ(MakeReportCopy(folder, "RelocPlanetHouse.txt"), ReportCopyResult::Made);
    WriteTextLines(folder + "Custom/RelocPlanetHouse.txt", {"[01.H.05] Mine", "My text."});

    const auto load = LoadMeaningFile(state, "RelocPlanetHouse.txt", context);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->ShowingShippedText);
    EXPECT_EQ(load->MeaningCustomPath, folder + "Custom/RelocPlanetHouse.txt");
    EXPECT_EQ(state.MeaningSectionText.value(1), "My text.");
    // The state keeps the shipped path even while the copy is shown; the copy's own path comes
    // back in the load result.
    EXPECT_EQ(state.MeaningFilePath, folder + "RelocPlanetHouse.txt");
    // A relocation file shows its plain topic's title.
    EXPECT_EQ(state.HeaderMenuList, QStringList{"RelocPlanetHouse$Topic 1"});

    context.DisplayOriginal = true;
    ASSERT_TRUE(LoadMeaningFile(state, "RelocPlanetHouse.txt", context));
    EXPECT_EQ(state.MeaningSectionText.value(3), "Shipped text.");
}

TEST_F(MeaningFiles, SynastryOffersEveryRelationshipAndArcsOfferNothing)
{
    context.ChartKind = QChar('Y');
    ASSERT_TRUE(LoadMeaningFile(state, "Aspect.txt", context));
    // One entry for each of the seven synastry captions, although a single file was loaded.
    ASSERT_EQ(state.HeaderMenuList.size(), 7);
    EXPECT_EQ(state.HeaderMenuList.first(), "MutualAspect-L$Love");
    EXPECT_EQ(state.HeaderMenuList.last(), "MutualAspect-B$Friends");

    // A fresh state is needed, since the first one still holds its seven entries and could not
    // show that this key adds none.
    MeaningSectionState arcs;
    arcs.ReportFolder = folder;
    arcs.MeaningKey = "fe0109005E202601";
    context.ChartKind = QChar('N');
    ASSERT_TRUE(LoadMeaningFile(arcs, "Aspect.txt", context));
    EXPECT_TRUE(arcs.HeaderMenuList.isEmpty());
}

TEST(MeaningPageRendering, WritesOneBlockPerLineWithTheTitleColour)
{
    MeaningPage page;
    page.AddColouredMeaningLine("Title", MeaningTitleColour, 0);
    page.AddMeaningGap(4);
    page.AddParagraph("Text & <more>");
    page.AddColouredMeaningLine("", Qt::gray, 0);
    QTextDocument document;
    RenderMeaningPage(page, document, 2);
    ASSERT_EQ(document.blockCount(), 4);
    // Markup characters stay literal text, and the empty line comes out as one space, like the
    // gap, so every page line keeps a block.
    EXPECT_EQ(document.toPlainText(), "Title\n \nText & <more>\n ");
    const QTextBlock title = document.firstBlock();
    EXPECT_EQ(title.begin().fragment().charFormat().foreground().color(), MeaningTitleColour);
    EXPECT_EQ(title.next().begin().fragment().charFormat().fontPointSize(), 4);
    EXPECT_EQ(title.blockFormat().lineHeight(), 115);
}

} // namespace
