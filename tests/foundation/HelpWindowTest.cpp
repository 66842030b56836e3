/*
 * Exercises the help window, the text viewer and the functions beneath them: window placement,
 * link resolution, escaping, token replacement and page export. The plain tests call those
 * functions with literal values. The window tests share a fixture that loads real language files,
 * sends exports to a temporary folder and records shell calls and messages, so a test drives a
 * window by key or signal and then reads what was recorded. The language has to be loaded before a
 * window shows its texts.
 */
#include "foundation/HelpBrowser.h"
#include "foundation/Folders.h"
#include "foundation/HelpPlacement.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/Unit25Text.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "platform/Shell.h"
#include "support/MessageHooks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Ends with a slash because UseLanguage appends the language name directly.
const QString Shipped = (SourceTreeDataFolder() + QStringLiteral("/Languages/"));

} // namespace

TEST(HelpPlacement, BesideTheAskingWindow)
{
    // The help window goes left of its neighbour when it fits there: 800 - 620 = 180. Otherwise it
    // goes to the right and is held at maxLeft.
    HelpPlacementState s;
    s.helpWidth = 620;
    s.helpClientWidth = 600;
    s.maxLeft = 700;
    const WindowPlace farRight{true, 800, 420, 400};
    // 300 - 620 is negative, so the right side is taken: 300 + 500 = 800, which a maxLeft of 700
    // cuts to 700 and one of 1200 leaves alone.
    const WindowPlace nearLeft{true, 300, 520, 500};
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::Selection, farRight, s), 180) << "left of the window";
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::Selection, nearLeft, s), 700) << "right of it, kept on the screen";
    s.maxLeft = 1200;
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::Meaning, nearLeft, s), 800);
    // Here the right side is reckoned from the third number of the place, 400 + 300 = 700; the
    // Meaning case above uses the fourth.
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::ForecastDate, {true, 400, 300, 290}, s), 700);
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::ForecastHighlight, {true, 400, 300, 290}, s), 700);
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::DailyForecast, {true, 700, 300, 290}, s), 80);
    // 625 - 620 leaves 5, which is raised to the smallest left position of 10.
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::Tables, {true, 625, 300, 290}, s), 10);
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::HoraryStrength, farRight, s), 10);
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::HoraryQuestion, farRight, s), 180);
    // The same question window gave 180 a line earlier; a visible text viewer sends the help to
    // the left margin instead.
    s.textViewerVisible = true;
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::HoraryQuestion, farRight, s), 10);
}

TEST(HelpPlacement, ClearOfTheSettingsWindowsOfAHoraryJudgement)
{
    HelpPlacementState s;
    s.helpWidth = 620;
    s.helpClientWidth = 600;
    s.maxLeft = 1000;
    // A visible orb settings window replaces the asking form as the thing to keep clear of: 900 -
    // 620 = 280, where the form alone would give 580.
    s.orbSettings = {true, 900, 400, 390};
    const WindowPlace form{true, 1200, 300, 290};
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::Rectification, form, s), 280) << "left of the orb settings";
    // No room remains on the left of 300, and for this neighbour the help goes to the margin at 10
    // and not to the right side.
    s.orbSettings.left = 300;
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::Rectification, form, s), 10);
    s.orbSettings.visible = false;
    s.horaryWindowOpen = true;
    // 100 - 620 is negative, so the help stands to the right at 100 + 500 = 600.
    s.chartSettings = {true, 100, 500, 490};
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::HoraryQuestion, form, s), 600) << "right of the chart settings";
    s.chartSettings = {};
    // 600 - 620 is negative too, and 600 + 500 = 1100 is cut to the maxLeft of 1000.
    s.horaryPreferences = {true, 600, 500, 490};
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::HoraryInterpretation, form, s), 1000);
    // With the horary window closed, the form's own edge counts again: 1200 - 620 = 580.
    s.horaryWindowOpen = false;
    EXPECT_EQ(HelpWindowLeft(HelpNeighbour::Selection, form, s), 580);
}

TEST(HelpPlacement, FirstSizeAndPlace)
{
    EXPECT_EQ(HelpDefaultWidth(0), 610);
    EXPECT_EQ(HelpDefaultWidth(1), 681);
    EXPECT_EQ(HelpDefaultWidth(2), 742);
    EXPECT_EQ(HelpDefaultWidth(4), 854);
    const QRect work(0, 0, 1920, 1040);
    // An empty remembered rectangle asks for a default place. The main window ends at 1000, so the
    // help fits on its right; in the next case it does not and goes left, at 1000 - 610 = 390.
    EXPECT_EQ(HelpInitialGeometry(work, QRect(100, 50, 900, 700), 0, {}), QRect(985, 10, 610, 1000));
    EXPECT_EQ(HelpInitialGeometry(work, QRect(1000, 50, 900, 700), 0, {}), QRect(390, 10, 610, 1000));
    EXPECT_EQ(HelpInitialGeometry(work, QRect(100, 50, 900, 700), 0, {20, 30, 500, 600}), QRect(20, 30, 500, 600));
    // Kept from a second screen that is gone: back where it can be reached.
    EXPECT_EQ(HelpInitialGeometry(work, QRect(100, 50, 900, 700), 0, {2500, 30, 500, 600}), QRect(10, 10, 500, 600));
    // The last argument widens the area in which a remembered place counts as reachable, so 2500
    // is kept on a desktop 3840 wide.
    EXPECT_EQ(HelpInitialGeometry(work, QRect(100, 50, 900, 700), 0, {2500, 30, 500, 600}, QRect(0, 0, 3840, 1040)),
              QRect(2500, 30, 500, 600))
        << "still there";
    EXPECT_EQ(UserGuideGeometry(work, QRect(0, 0, 1000, 900), 2), QRect(1040, 5, 742, 1010)) << "right of the main window";
    // 1400 + 40 + 610 would pass the right edge at 1920, so the guide is pulled back to end 40
    // pixels before it: 1920 - 40 - 610 = 1270.
    EXPECT_EQ(UserGuideGeometry(work, QRect(0, 0, 1400, 900), 0), QRect(1270, 5, 610, 1010)) << "kept on the screen";
    EXPECT_EQ(UserGuideGeometry(work, QRect(700, 0, 1000, 900), 0), QRect(90, 5, 610, 1010)) << "left of it";
    // Some part must remain visible to be grabbed: 50 pixels are enough, 30 are not, either
    // sideways or, as in the third case, from above.
    EXPECT_TRUE(LiesOnScreen(QRect(1870, 0, 500, 600), work));
    EXPECT_FALSE(LiesOnScreen(QRect(1890, 0, 500, 600), work)) << "30 pixels cannot be reached";
    EXPECT_FALSE(LiesOnScreen(QRect(100, -570, 500, 600), work));
    EXPECT_EQ(HelpZoomPercent(0, 1.0), 100);
    EXPECT_EQ(HelpZoomPercent(5, 1.0), 150);
    // The second argument divides the result: 150 / 1.5 = 100.
    EXPECT_EQ(HelpZoomPercent(5, 1.5), 100);
}

TEST(HelpText, LinksLeadToThePageThatWasClicked)
{
    const QString shown = "/data/Languages/English/Help/UserGuide.htm";
    // Relative links are resolved against the folder of the page shown, so one ".." leaves Help
    // and stays inside English. The fragment is dropped from a help file's path, a link that is
    // nothing but a fragment leads nowhere, and a local file that is no help page goes outside as
    // a file URL.
    const struct {
        const char* link;
        HelpLinkTarget::Kind kind;
        QString target;
    } cases[] = {
        {"TimeRegions.htm", HelpLinkTarget::Kind::HelpFile, "/data/Languages/English/Help/TimeRegions.htm"},
        {"../Russian/Help/UserGuide.htm#start", HelpLinkTarget::Kind::HelpFile, "/data/Languages/English/Russian/Help/UserGuide.htm"},
        {"https://example.org/article.php?lang=en&article=timeregions", HelpLinkTarget::Kind::External,
         "https://example.org/article.php?lang=en&article=timeregions"},
        {"mailto:help@example.org", HelpLinkTarget::Kind::External, "mailto:help@example.org"},
        {"#start", HelpLinkTarget::Kind::None, ""},
        {"chart.png", HelpLinkTarget::Kind::External, "file:///data/Languages/English/Help/chart.png"},
    };
    for (const auto& c : cases) {
        const HelpLinkTarget target = ResolveHelpLink(QUrl(c.link), shown);
        EXPECT_EQ(target.kind, c.kind) << c.link;
        EXPECT_EQ(target.target, c.target) << c.link;
    }
}

TEST(HelpText, TranslationPageEscapesTheText)
{
    const QStringList page = BuildTranslationPage({"Sun <b> & Moon", "x > y"}, 640, 2);
    EXPECT_EQ(page.first(), "<!DOCTYPE html>");
    EXPECT_EQ(page.last(), "</html>");
    EXPECT_TRUE(page.contains("<table width=\"640\">"));
    EXPECT_TRUE(page.contains("      <font style=\"font-family: verdana; font-size: 15px; line-height: 1.35\">"));
    // The ampersand has to be escaped before the angle brackets, or "&lt;" would itself turn into
    // "&amp;lt;".
    EXPECT_TRUE(page.contains("Sun &lt;b&gt; &amp; Moon<br>"));
    EXPECT_TRUE(page.contains("x &gt; y<br>"));
    QTemporaryDir dir;
    const QString path = dir.filePath("HTML/English-UserGuide.htm");
    WriteTranslationPage(path, page);
    EXPECT_EQ(ReadTextLines(path), page) << "the missing HTML folder is created";
}

// One escape serves text and quoted attributes alike: a quote in a chart's
// name never ends the attribute it is written into.
TEST(HelpText, EscapeHtmlIsSafeInsideAQuotedAttribute)
{
    const QString name = QStringLiteral("Anna \"the <b>\" & co");
    const QString escaped = EscapeHtml(name);
    EXPECT_EQ(escaped, "Anna &quot;the &lt;b&gt;&quot; &amp; co");
    EXPECT_FALSE(escaped.contains(QLatin1Char('"')));
}

namespace {

// The shipped language folders, a temporary data folder for exports, and
// the shell and message boxes recorded instead of opened.
class HelpWindows : public ::testing::Test {
protected:
    // The old values are saved first, because UseLanguage already overwrites the language name and
    // folder.
    void SetUp() override
    {
        savedFolder = LanguageFolder;
        savedData = DataFolder;
        savedLanguage = LanguageName;
        SetShellOpenHook([this](const QString& target) { opened << target; });
        DataFolder = dir.path() + "/";
        UseLanguage("English");
    }
    void TearDown() override
    {
        LanguageFolder = savedFolder;
        DataFolder = savedData;
        LanguageName = savedLanguage;
        // The hook captures this fixture, so it must be gone before the object is destroyed.
        SetShellOpenHook({});
    }
    // Sets name and folder before loading. TearDown restores those two but does not reload the
    // strings, so a test that reads captions relies on its own call.
    void UseLanguage(const QString& language)
    {
        LanguageName = language;
        LanguageFolder = Shipped + language + "/";
        LoadLanguageStrings(language, "Main");
    }
    QTemporaryDir dir;
    QString savedFolder, savedData, savedLanguage;
    RecordedMessages recorded;
    QStringList opened;
};

} // namespace

TEST_F(HelpWindows, HelpOpensTopicsFollowsLinksAndExports)
{
    TForm6 help;
    help.OpenHelp("UserGuide", "Guide");
    ASSERT_TRUE(help.isVisible());
    EXPECT_EQ(help.windowTitle(), "Guide");
    EXPECT_TRUE(help.RichEdit1->toPlainText().contains("Zorvane User's Guide"));

    // The signal is emitted by hand in place of a mouse click; the relative link is resolved
    // against the page now open, and CurrentHelpFile moves on with it.
    emit help.RichEdit1->anchorClicked(QUrl("TimeRegions.htm"));
    EXPECT_TRUE(help.CurrentHelpFile.endsWith("Help/TimeRegions.htm"));
    EXPECT_TRUE(help.RichEdit1->toPlainText().contains("local mean time"));
    emit help.RichEdit1->anchorClicked(QUrl("https://example.org/page"));
    // The list holds exactly one entry, which also proves that the help page link before it stayed
    // inside the window.
    EXPECT_EQ(opened, QStringList({"https://example.org/page"}));

    // F2 exports the page reached through the link, not the topic opened first, and then hands the
    // written file to the shell.
    QTest::keyClick(help.RichEdit1, Qt::Key_F2);
    const QString page = dir.filePath("HTML/English-TimeRegions.htm");
    ASSERT_TRUE(QFile::exists(page));
    EXPECT_EQ(opened.last(), page);
    EXPECT_TRUE(ReadTextLines(page).join("\n").contains("Time Regions<br>")) << ReadTextLines(page).mid(12, 4).join("\n").toStdString();
    EXPECT_TRUE(recorded.texts().isEmpty());
}

TEST_F(HelpWindows, MissingTopicTellsAndStaysClosed)
{
    // A language other than English shows that the message is taken from the loaded texts.
    UseLanguage("Ukrainian");
    TForm6 help;
    help.OpenHelp("NoSuchTopic", "x");
    EXPECT_FALSE(help.isVisible());
    ASSERT_EQ(recorded.texts().size(), 1);
    EXPECT_EQ(recorded.texts()[0], "Файл довідки не знайдено: NoSuchTopic");
}

TEST_F(HelpWindows, TextViewerActsOnFilesOnly)
{
    TForm25 viewer;
    viewer.ShowText("<p>Question &lt;text&gt;</p>", "Horary");
    viewer.show();
    // Text passed in directly has no file behind it, so both keys must leave the disk and the
    // shell untouched; after OpenTextFile the same F2 exports.
    QTest::keyClick(viewer.RichEdit1, Qt::Key_F2);
    QTest::keyClick(viewer.RichEdit1, Qt::Key_End);
    EXPECT_FALSE(QDir(dir.filePath("HTML")).exists()) << "a text without a file is not exported";
    EXPECT_TRUE(opened.isEmpty());

    ASSERT_TRUE(viewer.OpenTextFile(UserGuidePath(), "User's Guide"));
    QTest::keyClick(viewer.RichEdit1, Qt::Key_F2);
    EXPECT_TRUE(QFile::exists(dir.filePath("HTML/English-UserGuide.htm")));
    viewer.close();
    // Closing forgets the file, so a later text without one cannot export the earlier page.
    EXPECT_TRUE(viewer.TextViewerFile.isEmpty());
}

// The pictures go to ZORVANE_RENDER_DIR when it is set, for a look by eye.
TEST_F(HelpWindows, RenderedInEachLanguage)
{
    const QString renderDir = qEnvironmentVariableIsSet("ZORVANE_RENDER_DIR")
                                  ? qEnvironmentVariable("ZORVANE_RENDER_DIR")
                                  : dir.path();
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        // Has to come before the windows are filled, since the caption and the help path both
        // depend on the current language.
        UseLanguage(language);
        TForm6 help;
        help.OpenHelp("UserGuide", MenuCaptions.value("MenuHelpUsersGuide"));
        ASSERT_TRUE(help.isVisible()) << language.toStdString();
        help.resize(700, 800);
        EXPECT_TRUE(help.grab().save(QDir(renderDir).filePath("zorvane-help-" + language + ".png")));
        TForm25 viewer;
        ASSERT_TRUE(viewer.OpenTextFile(HelpTopicPath("TimeRegions"), "Time"));
        viewer.resize(700, 600);
        viewer.show();
        EXPECT_TRUE(viewer.grab().save(QDir(renderDir).filePath("zorvane-viewer-" + language + ".png")));
    }
    EXPECT_TRUE(recorded.texts().isEmpty()) << recorded.texts().join("\n").toStdString();
}

TEST_F(HelpWindows, HelpFromTheRectificationWindowStandsLeftOfTheOrbSettings)
{
    // A screen as wide as the windows placed on it.
    OverrideWorkArea(QRect(0, 0, 1920, 1080));
    // The override is global, so the guard takes it back however the test ends; otherwise later
    // tests would place windows on this made-up screen.
    const auto restore = qScopeGuard([] { OverrideWorkArea(std::nullopt); });
    QWidget orbSettings;
    QWidget rectification;
    // Stands to the right of the rectification window, with enough room on its left for the help,
    // so the expected place differs from one beside the asking window.
    orbSettings.setGeometry(1000, 50, 400, 600);
    rectification.setGeometry(200, 50, 500, 600);
    orbSettings.show();
    rectification.show();
    RegisterHelpNeighbour(HelpNeighbour::OrbSettings, &orbSettings);
    RegisterHelpNeighbour(HelpNeighbour::Rectification, &rectification);
    TForm6 help;
    // This is the window's own place, expected again once no neighbour is visible.
    help.move(300, 10);
    help.OpenHelp("UserGuide", "Rectification");
    EXPECT_EQ(help.frameGeometry().left(), orbSettings.frameGeometry().left() - help.frameGeometry().width());
    rectification.hide();
    orbSettings.hide();
    help.OpenHelp("UserGuide", "Guide");
    EXPECT_EQ(help.frameGeometry().left(), 300) << "closing gives the window its own place back, and with no "
                                                   "other window visible it stays there";
}

TEST(HelpText, TokensAreReplacedInOnePass)
{
    // Value B contains a token itself: a replacement run key by key would turn it into 1 or not,
    // depending on the unspecified order of the hash. The empty key serves "{{}}".
    const QHash<QString, QString> values = {{"A", "1"}, {"B", "{{A}}"}, {"", "empty"}};
    const std::pair<QString, QString> cases[] = {
        {"{{A}}-{{A}}", "1-1"},
        {"{{B}}", "{{A}}"},       // an inserted value is not searched again
        {"{{{A}}}", "{1}"},
        {"{{C}} {{A}}", "{{C}} 1"}, // unknown tokens stay
        {"{{A", "{{A"},
        {"A}} {{", "A}} {{"},
        {"{{}}", "empty"},
        {"", ""},
    };
    for (const auto& [page, expected] : cases)
        EXPECT_EQ(ReplaceTokens(page, values), expected) << page.toStdString();
}
