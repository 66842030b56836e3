// The colour window edits the user's palette file: after every action the
// file holds exactly the colours the window shows, Initial and a right click
// return to the colours at opening, Default to the factory palette.
#include "drawing/Palette.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "records/WindowRendering.h"
#include "support/MessageHooks.h"
#include "tables/PaletteRepaints.h"
#include "tables/Unit15ColorSettings.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The closing slash lets relative paths be appended directly.
const QString Factory = (SourceTreeDataFolder() + QStringLiteral("/"));

// The palette the user had when the window opened: unlike the factory one in
// every line, so that Initial and Default can be told apart.
QStringList OpeningLines()
{
    QStringList lines;
    for (int i = 0; i < PaletteLineCount; ++i)
        lines << QStringLiteral("%1,%2,%3").arg(10 + i).arg(20 + i).arg(30 + i);
    return lines;
}

// Each test works on its own copy of the settings folder, with the distinct opening palette as the
// user's file and the shipped one as the factory file. The folder globals are put back afterwards,
// because later tests in the same program share them.
class ColorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SavedSettings = SettingsFolder;
        SavedLanguage = LanguageFolder;
        SettingsFolder = Dir.path() + QStringLiteral("/Settings/");
        // QFile::copy does not create folders, so the target folder must exist before the factory
        // palette is copied.
        QDir().mkpath(SettingsFolder + QStringLiteral("Default"));
        ASSERT_TRUE(QFile::copy(Factory + QStringLiteral("Settings/Default/Palette.dat"), FactoryPalettePath()));
        WriteTextLines(UserPalettePath(), OpeningLines());
        UseLanguageForWindows(QStringLiteral("English"));
        FactoryLines = ReadTextLines(FactoryPalettePath());
    }
    void TearDown() override
    {
        SettingsFolder = SavedSettings;
        LanguageFolder = SavedLanguage;
    }

    // A window on the user's palette whose colour dialog answers from Chosen
    // and whose redraws of the main window are counted.
    std::unique_ptr<TForm15> OpenWindow()
    {
        // The callbacks are set before LoadColors, so no real colour dialog can open. They hold
        // this fixture's pointer, so the window must not outlive the test.
        auto window = std::make_unique<TForm15>();
        window->ChooseColor = [this](const QColor&, QWidget*) { return Chosen; };
        window->RefreshMainWindow = [this] { ++Refreshes; };
        window->LoadColors();
        return window;
    }

public:
    // These members are public because the steps reach them through a ColorSettingsTest reference,
    // and protected members cannot be used that way from the class a TEST_F creates.
    QTemporaryDir Dir;
    QString SavedSettings;
    QString SavedLanguage;
    QStringList FactoryLines;
    // An empty value stands for a cancelled colour dialog.
    std::optional<QColor> Chosen;
    int Refreshes = 0;
};

// The list is taken by value, so the caller's lines stay unchanged and expected states can be
// built on one another.
QStringList With(QStringList lines, int index, const QString& line)
{
    lines[index] = line;
    return lines;
}

QColor SwatchColour(const TForm15& window, int index)
{
    // A swatch shows its colour as the Window role of its panel's palette, so that role is what
    // the user sees.
    return window.Panels.at(index)->palette().color(QPalette::Window);
}

TEST_F(ColorSettingsTest, EverySequenceOfEditsLeavesTheFileAsTheWindowShowsIt)
{
    const QStringList opening = OpeningLines();
    // A step pairs an action with the whole file expected after it and with whether the main
    // window should be redrawn. Comparing every line also catches an edit that disturbs its
    // neighbours.
    struct Step {
        const char* action;
        std::function<void(ColorSettingsTest&, TForm15&)> act;
        QStringList expected;
        bool redraws;
    };
    const QStringList blueInPanels = With(opening, 3, QStringLiteral("0,0,255"));
    const QStringList twoEdits = With(blueInPanels, 3, QStringLiteral("200,100,50"));
    const auto choose = [](int index, const QColor& colour) {
        // The index and colour are captured by value, since the step runs long after choose has
        // returned.
        return [index, colour](ColorSettingsTest& test, TForm15& window) {
            test.Chosen = colour;
            window.PanelDblClick(index);
        };
    };
    const auto answer = [](int reply, std::function<void(TForm15&)> click) {
        return [reply, click](ColorSettingsTest&, TForm15& window) {
            // The recorder gives the prepared answer to the question and lives only for this
            // click. Exactly one question must be asked, whichever way it is answered.
            RecordedMessages messages(reply);
            click(window);
            EXPECT_EQ(messages.requests.size(), 1u);
        };
    };
    const std::vector<Step> steps = {
        {"pure blue for the panels", choose(3, QColor(0, 0, 255)), blueInPanels, true},
        {"a cancelled dialog", [](ColorSettingsTest& test, TForm15& window) {
             test.Chosen.reset();
             window.PanelDblClick(3);
         }, blueInPanels, false},
        {"a double click on the name edits the same line",
         [](ColorSettingsTest& test, TForm15& window) {
             test.Chosen = QColor(200, 100, 50);
             QTest::mouseDClick(window.Labels.at(3), Qt::LeftButton);
         }, twoEdits, true},
        {"right click answered No", answer(ButtonNo, [](TForm15& w) { w.PanelRightClick(3); }), twoEdits, false},
        {"right click after two edits", answer(ButtonYes, [](TForm15& w) { w.PanelRightClick(3); }), opening, true},
        {"the element of water", choose(11, QColor(1, 2, 3)), With(opening, 11, QStringLiteral("1,2,3")), true},
        {"Default answered No", answer(ButtonNo, [](TForm15& w) { w.Button2Click(); }),
         With(opening, 11, QStringLiteral("1,2,3")), false},
        {"Default", answer(ButtonYes, [](TForm15& w) { w.Button2Click(); }), FactoryLines, true},
        {"an edit after Default", choose(0, QColor(255, 255, 255)), With(FactoryLines, 0, QStringLiteral("255,255,255")),
         true},
        {"Initial after Default", answer(ButtonYes, [](TForm15& w) { w.Button1Click(); }), opening, true},
    };

    auto window = OpenWindow();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const int before = Refreshes;
        step.act(*this, *window);
        EXPECT_EQ(ReadTextLines(UserPalettePath()), step.expected);
        // A cancelled dialog or a refused question must not redraw the main window, while an
        // accepted change redraws it once and not once per line.
        EXPECT_EQ(Refreshes, before + (step.redraws ? 1 : 0));
        // The swatches are checked against the same expected lines as the file, so the window and
        // the file cannot drift apart unnoticed.
        for (int i = 0; i < PaletteLineCount; ++i)
            EXPECT_EQ(SwatchColour(*window, i), QColor::fromRgb(RedOf(RgbTextToColor(step.expected[i])),
                                                                GreenOf(RgbTextToColor(step.expected[i])),
                                                                BlueOf(RgbTextToColor(step.expected[i]))))
                << "swatch " << i;
    }
}

TEST_F(ColorSettingsTest, DamagedPaletteOpensWithTheFactoryColoursAndOneMessage)
{
    for (const QStringList& damaged : {OpeningLines().mid(0, 11), With(OpeningLines(), 5, QStringLiteral("red"))}) {
        WriteTextLines(UserPalettePath(), damaged);
        RecordedMessages messages;
        auto window = OpenWindow();
        // The count is asserted, not just expected, because the next line reads the first message.
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_TRUE(messages.texts()[0].contains(UserPalettePath()));
        // Loading repairs the file on disk as well; the intact lines of the damaged file are not
        // kept.
        EXPECT_EQ(ReadTextLines(UserPalettePath()), FactoryLines);
        EXPECT_EQ(SwatchColour(*window, 7), QColor(25, 40, 110));
        // Initial now means the factory colours the window opened with.
        RecordedMessages answers(ButtonYes);
        window->Button1Click();
        EXPECT_EQ(ReadTextLines(UserPalettePath()), FactoryLines);
    }
}

TEST_F(ColorSettingsTest, DefaultThatCannotBeCopiedIsToldAndChangesNothing)
{
    auto window = OpenWindow();
    // The factory file is removed only after the window has opened, so the copy is the only thing
    // that fails.
    QFile::remove(FactoryPalettePath());
    RecordedMessages messages(ButtonYes);
    window->Button2Click();
    ASSERT_EQ(messages.requests.size(), 2u); // the question, then the failure
    EXPECT_TRUE(messages.texts()[1].contains(UserPalettePath()));
    EXPECT_TRUE(messages.texts()[1].startsWith(QStringLiteral("The default colours could not be copied")));
    // The user had agreed to the change, yet a failed copy must leave the old palette whole and
    // cause no redraw.
    EXPECT_EQ(ReadTextLines(UserPalettePath()), OpeningLines());
    EXPECT_EQ(Refreshes, 0);
}

TEST_F(ColorSettingsTest, AnEditThatCannotBeWrittenFailsAndLeavesTheWindowAsTheFile)
{
    auto window = OpenWindow();
    // A folder where the palette file should be: no write can replace it.
    ASSERT_TRUE(QFile::remove(UserPalettePath()));
    // With a folder under the palette's name the write fails on every platform, without relying on
    // file permissions.
    ASSERT_TRUE(QDir().mkpath(UserPalettePath()));
    Chosen = QColor(0, 0, 255);
    EXPECT_THROW(window->PanelDblClick(3), ZError);
    // The edit is taken back in memory as well; otherwise the next successful write would carry
    // the failed colour into the file.
    EXPECT_EQ(window->Colors.Edited, window->Colors.Opening);
    EXPECT_EQ(SwatchColour(*window, 3), QColor(13, 23, 33));
    EXPECT_EQ(Refreshes, 0);
}

TEST_F(ColorSettingsTest, AColourChangeRepaintsEachVisiblePaletteWindowOnce)
{
    QWidget shown;
    QWidget hidden;
    int shownRepaints = 0;
    int hiddenRepaints = 0;
    // Both windows are registered but only one is shown, so the counters tell whether visibility
    // is respected.
    RegisterPaletteRepaint(&shown, [&] { ++shownRepaints; });
    RegisterPaletteRepaint(&hidden, [&] { ++hiddenRepaints; });
    shown.show();
    auto window = OpenWindow();
    Chosen = QColor(9, 9, 9);
    window->PanelDblClick(2);
    // The second double click is cancelled, so the count stays at the one repaint of the first.
    Chosen.reset();
    window->PanelDblClick(2);
    EXPECT_EQ(shownRepaints, 1);
    EXPECT_EQ(hiddenRepaints, 0);
    {
        // This window is destroyed at the closing brace. Its registration must end with it, or the
        // repaint below would call a function for a widget that no longer exists.
        QWidget gone;
        RegisterPaletteRepaint(&gone, [] { ADD_FAILURE() << "a destroyed window repainted"; });
    }
    RepaintPaletteWindows();
    EXPECT_EQ(shownRepaints, 2);
}

TEST_F(ColorSettingsTest, WindowShowsEveryNameInEachLanguage)
{
    // The factory colours replace the opening palette, so the saved pictures show the window as it
    // first looks to a user.
    WriteTextLines(UserPalettePath(), FactoryLines);
    for (const QString& language : ShippedLanguages) {
        SCOPED_TRACE(language.toStdString());
        UseLanguageForWindows(language);
        auto window = OpenWindow();
        window->show();
        // Pending events are handled first so that the layout is done before the texts are
        // measured.
        QCoreApplication::processEvents();
        for (const QLabel* label : window->Labels)
            EXPECT_FALSE(label->text().isEmpty());
        // U+2026 is the ellipsis character, which must not appear in a window title.
        EXPECT_FALSE(window->windowTitle().contains(QChar(0x2026)));
        EXPECT_FALSE(window->windowTitle().isEmpty());
        ExpectNothingCutOff(*window);
        SaveWindowPicture(*window, QStringLiteral("ColorSettings-") + language);
    }
}

} // namespace

namespace {

TEST(ColorSettingsHelp, TopicsOfTheWindowAndTheImageMenuShipInEachLanguage)
{
    // The codes follow the order of ShippedLanguages and are read by the same index, so a language
    // added there needs its code here too.
    const QStringList languageCodes = {QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("uk")};
    for (const QString& topic : {QStringLiteral("ColorSettings"), QStringLiteral("Image")}) {
        for (int i = 0; i < ShippedLanguages.size(); ++i) {
            const QString path = (SourceTreeDataFolder() + QStringLiteral("/Languages/")) + ShippedLanguages[i]
                               + QStringLiteral("/Help/") + topic + QStringLiteral(".htm");
            SCOPED_TRACE(path.toStdString());
            // The lines are joined so that a tag broken over two lines is still removed whole.
            const QString page = ReadTextLines(path).join(QLatin1Char('\n'));
            EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"") + languageCodes[i] + QLatin1Char('"')));
            QString text = page;
            // Tags are removed without leaving a space, so words parted only by a tag count as
            // one.
            text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            const auto words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
            EXPECT_GE(words, 200);
            EXPECT_LE(words, 500);
        }
    }
}

} // namespace
