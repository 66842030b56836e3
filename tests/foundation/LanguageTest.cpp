/*
 * Checks that loading a language section carries numbered lines of a text file into the right
 * global strings and lists. The fixture points LanguageFolder at a temporary directory; a test
 * writes a section whose lines read line1, line2 and so on, calls LoadLanguageStrings and compares
 * the globals, so a wrong value shows which line it came from. The loaded strings are shared by
 * the whole test program, which is why folder, title and damage report are handled around each
 * test.
 */
#include "foundation/Language.h"
#include "foundation/TimeRegionTexts.h"
#include "foundation/Folders.h"
#include "foundation/utils/TextFiles.h"
#include "support/MessageHooks.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A language folder in a temporary directory, made current for one test.
class LanguageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFolder = LanguageFolder;
        savedTitle = ProgramTitle;
        // A damaged section is reported once and not per load, so without this reset a report from
        // an earlier test could swallow the one counted here.
        ResetDamagedLanguageReport();
        // The trailing slash matters because file names are appended directly to LanguageFolder.
        LanguageFolder = dir.path() + "/";
        QDir(dir.path()).mkpath("Strings");
    }
    void TearDown() override
    {
        LanguageFolder = savedFolder;
        ProgramTitle = savedTitle;
        ResetDamagedLanguageReport();
    }

    void WriteSection(const QString& section, const QStringList& lines)
    {
        WriteTextLines(dir.filePath("Strings/" + section + ".txt"), lines);
    }

    static QStringList NumberedLines(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QString("line%1").arg(i);
        return lines;
    }

    QTemporaryDir dir;
    QString savedFolder;
    QString savedTitle;
    RecordedMessages recorded;
};

} // namespace

TEST_F(LanguageFixture, MainLinesReachTheirTargetsByNumber)
{
    QStringList lines = NumberedLines(291);
    // Line numbers count from 1 and list items from 0, hence the "- 1". The trailing blanks of
    // this caption are expected to be cut.
    lines[12 - 1] = "  Overview   ";                 // MenuOverview: leading blanks stay
    lines[6 - 1] = "New chart";                     // MenuNewChart opens a dialog
    lines[96 - 1] = "@Aries@Taurus@Gemini";         // SignNames, indexed from 1
    lines[125 - 1] = "January@February";            // no leading "@": item 0 is a name
    lines[133 - 1] = "first";
    lines[134 - 1] = "second";
    WriteSection("Main", lines);

    LoadLanguageStrings("Test", "Main");

    EXPECT_EQ(ProgramTitle, "line1");
    EXPECT_EQ(MsgAddLanguage, "line4");
    EXPECT_EQ(MenuCaptions.value("MenuOverview"), "  Overview");
    EXPECT_EQ(MenuCaptions.value("MenuNewChart"), QString("New chart") + QChar(0x2026));
    EXPECT_EQ(SaveTableAsPngCaption, QString("line48") + QChar(0x2026));
    EXPECT_EQ(SignNames, QStringList({"", "Aries", "Taurus", "Gemini"}));
    EXPECT_EQ(MonthNames.value(0), "January");
    EXPECT_EQ(MainText133, "first second");
    EXPECT_EQ(RelationshipTypes, QStringList({"line106", "line107", "line108", "line109", "line110", "line111"}));
    EXPECT_EQ(EclipseLabels.size(), 15);
    EXPECT_EQ(EclipseLabels.last(), "line157");
    EXPECT_EQ(NoneText, "line158");
    EXPECT_EQ(MainList173, QStringList({"line173", "line174", "line175", "line176"}));
    EXPECT_EQ(MainText230, "line230");
    EXPECT_EQ(DialogButtonCaptions, QStringList({"line250", "line251", "line252"}));
    EXPECT_EQ(MainText267, "line267");
    EXPECT_EQ(MenuCaptions.value("MenuAddLanguage"), "line268");
    EXPECT_EQ(AverageMotionPrompt, "line269");
    EXPECT_EQ(AboutMailHint, "line276");
    EXPECT_EQ(ProgressedLabelText, "line277");
    EXPECT_EQ(SolarArcLabelText, "line278");
    EXPECT_EQ(MsgEditModeLeft, "line279");
    EXPECT_EQ(MsgNotASavedTree, "line289");
    EXPECT_EQ(MsgFilesPutBack, "line290");

    LoadLanguageStrings("Test", "Main");
    EXPECT_EQ(RelationshipTypes.size(), 6) << "a second load must not append the items again";
    EXPECT_EQ(recorded.texts().size(), 1) << "numbered lines are no lists: reported once, not per load";
}

TEST_F(LanguageFixture, ShortSectionLeavesTheMissingLinesEmpty)
{
    WriteSection("Main", NumberedLines(100));
    LoadLanguageStrings("Test", "Main");
    EXPECT_EQ(PointHints, QStringList({"line100"}));
    EXPECT_TRUE(MainList101.isEmpty());
    EXPECT_TRUE(MonthNames.isEmpty()) << "no English folder beside this one to fill it from";
    EXPECT_EQ(MainText267, "");
    ASSERT_EQ(recorded.texts().size(), 1);
    EXPECT_TRUE(recorded.texts()[0].contains("100 lines instead of 291")) << recorded.texts()[0].toStdString();
}

TEST_F(LanguageFixture, MissingSectionChangesNothing)
{
    // No section file is written, so this title has to survive the load instead of being blanked
    // like a missing line.
    ProgramTitle = "Kept";
    LoadLanguageStrings("Test", "Main");
    EXPECT_EQ(ProgramTitle, "Kept");
    ProgramTitle = "Zorvane";
}

TEST_F(LanguageFixture, PatternFileSetsDatePatternsAndALimitedFirstWeekday)
{
    WriteSection("Main", NumberedLines(291));
    const struct {
        QString line11;
        int expected;
    } cases[] = {{"9", 6}, {"-2", 0}, {"word", 0}, {"3", 3}};
    for (const auto& c : cases) {
        QStringList pattern = NumberedLines(10);
        pattern << c.line11;
        WriteTextLines(dir.filePath("Pattern.dat"), pattern);
        LoadLanguageStrings("Test", "Main");
        EXPECT_EQ(FirstWeekday, c.expected) << c.line11.toStdString();
        EXPECT_EQ(DatePatterns[1], "line1");
        EXPECT_EQ(DatePatterns[10], "line10");
    }
}

TEST_F(LanguageFixture, StarsSectionFillsEveryCatalogue)
{
    WriteSection("Stars", NumberedLines(165));
    LoadLanguageStrings("Test", "Stars");
    EXPECT_EQ(AngleStarsLabel1, "line1");
    EXPECT_EQ(StarNames.size(), 30);
    EXPECT_EQ(StarNames.first(), "line3");
    EXPECT_EQ(StarNames.last(), "line32");
    EXPECT_EQ(PlanetStarNames[0], QStringList({"line34"}));
    EXPECT_EQ(PlanetStarNames[1].first(), "line36");
    EXPECT_EQ(PlanetStarNames[5].size(), 36);
    EXPECT_EQ(PlanetStarNames[5].first(), "line130");
    EXPECT_EQ(PlanetStarNames[5].last(), "line165");
}
