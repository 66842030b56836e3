// The Houses, Aspects, Image and Help menus of the main window for each
// chart kind, the menu font with its restart, and the about box.
#include "support/DeferredStart.h"
#include "calculation/ChartKinds.h"
#include "foundation/Language.h"
#include "mainwindow/ChartPageView.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/AboutLinks.h"
#include "mainwindow/ImageMenu.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/MenuFont.h"
#include "mainwindow/PageHits.h"
#include "platform/InputDialog.h"
#include "mainwindow/UserFolder.h"
#include "mainwindow/Unit4About.h"
#include "support/MenuItems.h"
#include "support/MessageHooks.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// QObject::receivers is protected; a pointer to it taken through a class that
// makes it public calls it on any object without a cast.
struct ReceiverCount : QObject {
    using QObject::receivers;
};

bool HasHandler(const QAction* item)
{
    // The using-declaration names QObject's own member, so this pointer has the type of a QObject
    // member function and can be applied to a QAction.
    constexpr auto receivers = &ReceiverCount::receivers;
    // The signal is named by text, so a misspelt signature would still compile and simply count no
    // receivers.
    return (item->*receivers)(SIGNAL(triggered(bool))) > 0;
}

// Every enabled, visible command item of the menu and its submenus.
void CollectCommands(const QMenu* menu, const QString& path, QList<std::pair<QString, QAction*>>& items)
{
    // A hidden item is skipped together with everything below it, because its submenu is never
    // entered.
    for (QAction* item : menu->actions()) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QString at = path + QStringLiteral(" > ") + item->text();
        // A submenu is entered even when its own item is disabled; only the command items at the
        // ends are filtered by isEnabled. The path built on the way down identifies the item in a
        // failure message.
        if (item->menu() != nullptr)
            CollectCommands(item->menu(), at, items);
        else if (item->isEnabled())
            items.append({at, item});
    }
}

QAction* MenuItem(const TForm1& form, const QString& name)
{
    return FindMenuBarItem(form.menuBar(), name);
}

// The fixture puts its message and shell hooks in place after the base setup. A test that expects
// a message therefore keeps a RecordedMessages in scope around the trigger, and one that expects
// something to be opened sets its own shell hook first.
class MainMenusTest : public UserFolderTest {
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        InstallFailingMessageHook();
        InstallFailingShellHook();
    }
    void TearDown() override
    {
        // The hook is set through a free function and outlives a test body, while several tests
        // install lambdas that refer to their local lists. It is cleared here so that no such
        // lambda stays behind.
        SetShellOpenHook({});
        UserFolderTest::TearDown();
    }
    std::unique_ptr<TForm1> StartPastDeferred()
    {
        auto form = Start();
        // EXPECT is used because ASSERT can't be used in a function that returns a value. A start
        // that does not finish in time is recorded as a failure, and the caller still gets the
        // form.
        EXPECT_TRUE(WaitForDeferredStart(*form));
        return form;
    }
    // Brings the window to a chart kind by one of three routes: 'C' through the menu handler, 'Y'
    // by applying an 'M' record together with the wanted kind, and the others through a user data
    // record. 'N' has no record of its own name here; it is reached from the 'F' record.
    void ShowKind(TForm1& form, QChar kind)
    {
        if (kind == QLatin1Char('C'))
            form.MenuCurrentChartClick();
        else if (kind == QLatin1Char('Y'))
            form.ApplyDataStr2(RecordOfKind(QLatin1Char('M')), kind);
        else {
            // With '0' set first, the check at the end can only hold if applying the record really
            // set the kind, not because the previous chart already had it.
            ChartKind = QLatin1Char('0');
            form.ApplyUserDataString(RecordOfKind(kind == QLatin1Char('N') ? QLatin1Char('F') : kind));
        }
        // A failed ASSERT leaves only this helper; the calling test goes on with the kind it has.
        ASSERT_EQ(ChartKind, kind);
    }
};

TEST_F(MainMenusTest, EveryEnabledItemHasAHandlerForEveryKind)
{
    auto form = StartPastDeferred();
    // One form goes through all the kinds in turn, so each menu state is reached from the one
    // before and not from a fresh start.
    for (const char letter : {'C', 'N', 'Y', 'E', 'I', 'H', 'D', 'R'}) {
        const QChar kind = QLatin1Char(letter);
        ShowKind(*form, kind);
        QList<std::pair<QString, QAction*>> items;
        for (QAction* top : form->menuBar()->actions()) {
            // A top entry with a menu contributes the commands inside it. One without a menu
            // counts as a command itself, but only if it has a caption once blanks are trimmed.
            if (top->menu() != nullptr && top->isEnabled())
                CollectCommands(top->menu(), top->text(), items);
            else if (top->menu() == nullptr && top->isEnabled() && top->isVisible() && !Trim(top->text()).isEmpty())
                items.append({top->text(), top});
        }
        // Without this lower bound, an empty collection would let the loop below pass without
        // checking anything.
        EXPECT_GT(items.size(), 30) << letter;
        for (const auto& [path, item] : items)
            EXPECT_TRUE(HasHandler(item)) << letter << ": " << path.toStdString();
        // The pair kinds have no derivative houses or thematic chart.
        const bool single = !IsKindIn(kind, QStringLiteral("YBU"));
        // Of the letters looped over only 'Y' is in "YBU", so for 'Y' these three must not be
        // found and for the other seven they must.
        for (const char* name : {"MenuHousesDerivative", "MenuHousesThematic", "MenuHousesHelp"})
            EXPECT_EQ(MenuItem(*form, QString::fromLatin1(name)) != nullptr, single) << letter << ": " << name;
        for (const char* name : {"MenuAspectsHelp", "MenuImageHelp", "MenuImageSaveChartAsPNG",
                                 "MenuImageFontDefault", "MenuHelpAbout", "MenuHelpNatalArcsSyn"})
            EXPECT_NE(MenuItem(*form, QString::fromLatin1(name)), nullptr) << letter << ": " << name;
    }
    Stop(form);
}

TEST_F(MainMenusTest, HelpItemsOpenTheirTopicsUnderTheirCaptions)
{
    auto form = StartPastDeferred();
    ASSERT_NE(Form6, nullptr);
    // The second text is the topic key that ends up in CurrentHelpTopic, which may differ from the
    // item's name: MenuHousesHelp leads to "ThematicChart" and MenuHelpTransits to "TransitInt".
    // Keep MenuImageHelp last, because the check after the loop expects its topic to be the
    // current one still.
    const std::pair<const char*, const char*> items[] = {
        {"MenuHelpRelationships", "Relationships"},   {"MenuHelpElectionalAstrology", "ElectionalAstrology"},
        {"MenuHelpHoraryAstrology", "HoraryAstrology"}, {"MenuHelpPlanetaryStrength", "PlanetaryStrength"},
        {"MenuHelpTransits", "TransitInt"},           {"MenuHelpProgressions", "ProgressionInt"},
        {"MenuHelpNatalArcsCalc", "NatalArcsCalc"},   {"MenuHelpNatalArcsInt", "NatalArcsInt"},
        {"MenuHelpNatalArcsSyn", "NatalArcsSyn"},     {"MenuAspectsHelp", "Aspects"},
        {"MenuTablesHelp", "Tables"},                 {"MenuHousesHelp", "ThematicChart"},
        {"MenuImageHelp", "Image"},
    };
    for (const auto& [name, topic] : items) {
        QAction* item = MenuItem(*form, QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name;
        // A topic not written yet is told, not a failure of the item.
        RecordedMessages messages;
        item->trigger();
        EXPECT_EQ(Form6->CurrentHelpTopic, QString::fromLatin1(topic)) << name;
        // The title is checked only when no message came up; the topic is checked in both cases.
        // The recorder is made anew for each item, so an earlier message does not count here.
        if (messages.requests.empty()) {
            EXPECT_FALSE(Form6->windowTitle().isEmpty()) << name;
        }
    }
    EXPECT_EQ(MenuItem(*form, "MenuHelpTransits")->text(), TransitsCaption);
    // The thematic chart and the Help item are two items with two handlers.
    QAction* thematic = MenuItem(*form, "MenuHousesThematic");
    ASSERT_NE(thematic, nullptr);
    thematic->trigger();
    // isVisibleTo asks whether the panel would show if PageView were shown, so the result does not
    // depend on the window being on the screen.
    EXPECT_TRUE(form->Panel2->isVisibleTo(form->PageView));
    EXPECT_EQ(Form6->CurrentHelpTopic, QStringLiteral("Image")) << "the chart item opens no help";
    Stop(form);
}

// The restart writes every settings file first; the closing instance does
// not save over them.
TEST_F(MainMenusTest, MenuFontItemsRestartWithTheNewFont)
{
    auto form = StartPastDeferred();
    int started = 0;
    // The counter stands in for starting a second program, so the test can follow a restart to its
    // end within one process.
    form->StartNewInstance = [&started] { ++started; };
    {
        RecordedMessages unchanged;
        MenuItem(*form, "MenuImageFontDefault")->trigger();
        ASSERT_EQ(unchanged.texts(), QStringList{MsgMenuFontUnchanged}) << "the factory font is in use";
    }
    form->ChooseMenuFont = [](const QFont&) { return std::optional<QFont>(QFont(QStringLiteral("DejaVu Serif"), 13)); };
    // Another instance on the same folder changed the scale; this one changed
    // its options.
    MainFileSettings main = ReadMainSettings(QStringLiteral("Settings/"));
    // The two changes are kept on different sides on purpose: the scale goes only into the file,
    // the option flags below only into this instance's memory. The restart has to merge them,
    // taking the flags from memory and leaving the scale in the file.
    main.ScaleIndex = 4;
    WriteMainSettings(QStringLiteral("Settings/"), main);
    // This and the similar check below make sure file and memory differ beforehand; if they were
    // equal, the checks after the restart would prove nothing.
    ASSERT_NE(ScaleIndex, 4);
    MainOptionFlags = QStringLiteral("010101010101");
    ASSERT_NE(main.MainOptionFlags, MainOptionFlags);
    MenuItem(*form, "MenuImageFontSettings")->trigger();
    // The count covers both triggers so far: one start for the chosen font, and none for the
    // default font item that only gave a message.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(SkipSaveOnClose);
    // Menu.dat holds the family, the point size and four flags, one to a line.
    EXPECT_EQ(ReadTextLines(QStringLiteral("Settings/Menu.dat")),
              (QStringList{"DejaVu Serif", "13", "0", "0", "0", "0"}));
    EXPECT_EQ(ReadMainSettings(QStringLiteral("Settings/")).MainOptionFlags, MainOptionFlags)
        << "this instance's change was written before the restart";
    EXPECT_EQ(ReadMainSettings(QStringLiteral("Settings/")).ScaleIndex, 4) << "the other instance's change survives";
    Stop(form);
    // Read again after the close: had the closing instance saved its own font, the family chosen
    // before the restart would be gone.
    EXPECT_EQ(ReadTextLines(QStringLiteral("Settings/Menu.dat")).value(0), "DejaVu Serif");
}

TEST_F(MainMenusTest, SystemFontAndDefaultFontAskFirst)
{
    auto form = StartPastDeferred();
    int started = 0;
    form->StartNewInstance = [&started] { ++started; };
    {
        // The number is the answer the recorder gives. With 1 the question is declined and nothing
        // starts; with 0, below, it is accepted and the restart follows.
        RecordedMessages no(1);
        MenuItem(*form, "MenuImageFontWindows")->trigger();
        EXPECT_EQ(no.texts(), QStringList{AskWindowsMenuFont});
        EXPECT_EQ(started, 0);
    }
    {
        RecordedMessages yes(0);
        MenuItem(*form, "MenuImageFontWindows")->trigger();
        EXPECT_EQ(started, 1);
    }
    // A blank first line stands for no chosen font; ParseMenuFont gives no setting for such lines.
    EXPECT_TRUE(Trim(ReadTextLines(QStringLiteral("Settings/Menu.dat")).value(0)).isEmpty());
    Stop(form);
}

// Chart > New Instance starts the program once more beside this one; a
// program that cannot start is told in the interface language, not passed
// over in silence.
TEST_F(MainMenusTest, ANewInstanceThatCannotStartIsTold)
{
    UseLanguage(QStringLiteral("Ukrainian"));
    auto form = StartPastDeferred();
    int started = 0;
    form->StartNewInstance = [&started] { ++started; };
    MenuItem(*form, "MenuNewInstance")->trigger();
    EXPECT_EQ(started, 1);
    {
        RecordedMessages none;
        // /bin/true ends at once, so a true result means that the program could be started, not
        // that it is still running.
        EXPECT_TRUE(StartInstanceOf(QStringLiteral("/bin/true")));
        EXPECT_TRUE(none.requests.empty());
    }
    // The folder "gone" is not created in the test's own folder, so the start must fail whatever
    // is installed on the machine.
    const QString missing = Dir.filePath(QStringLiteral("gone/zorvane"));
    RecordedMessages told;
    EXPECT_FALSE(StartInstanceOf(missing));
    ASSERT_EQ(told.texts().size(), 1);
    EXPECT_TRUE(told.texts().at(0).startsWith(QStringLiteral("Не вдалося запустити"))) << told.texts().at(0).toStdString();
    EXPECT_TRUE(told.texts().at(0).contains(missing));
    Stop(form);
    UseLanguage(QStringLiteral("English"));
    Stop(form = StartPastDeferred());
}

// The point table's motion column and the finding panel's weights open their
// dialogs; an accepted motion is kept in the settings at once.
TEST_F(MainMenusTest, PageClicksOpenTheMotionAndWeightDialogs)
{
    auto form = StartPastDeferred();
    // The answers are used up in order: "+1" for the motion dialog, "35" for the weight dialog. A
    // further dialog would get no value, which is how the hook reports a cancel.
    QStringList answers = {"+1", "35"};
    QStringList titles;
    SetInputDialogHook([&](const InputRequest& request) -> std::optional<QString> {
        titles << request.caption;
        return answers.isEmpty() ? std::nullopt : std::optional<QString>(answers.takeFirst());
    });
    PageAction motion;
    motion.Command = PageCommand::SetAverageMotion;
    motion.Value = 1;
    form->PerformPageAction(motion);
    // The typed "+1" is stored with four decimals, and the settings file already holds the same
    // text while the window is still open.
    EXPECT_EQ(AverageMotions.value(1), "+1.0000");
    EXPECT_EQ(ReadAverageMotions(QStringLiteral("Settings/"), false).value(1), "+1.0000");

    ChartKind = QLatin1Char('0');
    form->ApplyUserDataString(RecordOfKind(QLatin1Char('D')));
    const QString before = FindingPoints;
    PageAction weight;
    weight.Command = PageCommand::SetFindingWeight;
    weight.Value = 4;
    form->PerformPageAction(weight);
    // The weights are one string with a character for each, counted from 1. Value 4 therefore
    // replaces the character after the first three, and of the answer "35" only the '3' is kept.
    EXPECT_EQ(FindingPoints, before.left(3) + QLatin1Char('3') + before.mid(4));
    EXPECT_EQ(titles, (QStringList{BodyNames.value(1), MainText248}));
    // The hook above refers to the local lists, so it is replaced before they go out of scope.
    InstallCancellingInputHook();
    Stop(form);
}

TEST(MenuFont, LinesAndTheOneSizeFormula)
{
    struct Case {
        QStringList lines;
        int scale;
        std::optional<MenuFontSetting> font;
    };
    // A size of 0, or one that is no number, is derived from the scale as 10 points plus half a
    // point for each step: 10 at scale 0, 11 at scale 2, and 11.5 rounded to 12 at scale 3. A flag
    // is set only by "1", so "x" reads as false, and flags that are absent are false too. A blank
    // family or an empty list gives no font.
    const Case cases[] = {
        {{"Tahoma", "0", "0", "0", "0", "0"}, 2, MenuFontSetting{"Tahoma", 11}},
        {{"Tahoma", "0", "0", "0", "0", "0"}, 3, MenuFontSetting{"Tahoma", 12}}, // 11.5 to even
        {{"Tahoma", "9", "1", "1", "x", "1"}, 0, MenuFontSetting{"Tahoma", 9, true, true, false, true}},
        // A short file or a size that is no number does not stop the menu.
        {{"Tahoma", "big"}, 0, MenuFontSetting{"Tahoma", 10}},
        {{"", "12", "1"}, 0, std::nullopt},
        {{}, 0, std::nullopt},
        {{"Шрифт", "11"}, 0, MenuFontSetting{"Шрифт", 11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMenuFont(c.lines, c.scale, 1.0), c.font) << c.lines.join('|').toStdString();
    EXPECT_EQ(MenuFontLines(MenuFontSetting{"Tahoma", 9, true}), (QStringList{"Tahoma", "9", "1", "0", "0", "0"}));
    // Even without a font six lines are written, so the file keeps its shape.
    EXPECT_EQ(MenuFontLines(std::nullopt).size(), 6);
}

TEST_F(MainMenusTest, MenuFontIsReadAndWrittenAsUtf8AndItsSizeDerivedOnce)
{
    WriteTextLines(QStringLiteral("Settings/Menu.dat"), {"DejaVu Sans", "0", "1", "0", "0", "0"});
    ScaleIndex = 2;
    const auto font = ReadMenuFont(QStringLiteral("Settings/"), 2, 1.0);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->PointSize, 11);
    // The derived size has replaced the 0 in the file, which from now on holds an explicit size.
    EXPECT_EQ(ReadTextLines(QStringLiteral("Settings/Menu.dat")).value(1), "11") << "written back once";
    WriteMenuFont(QStringLiteral("Settings/"), MenuFontSetting{"Шрифт", 10});
    // The file is read as raw bytes because the encoding and the CR LF line ends are what is being
    // checked; reading it as lines would hide both.
    QFile file(QStringLiteral("Settings/Menu.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(QStringLiteral("Шрифт\r\n10\r\n").toUtf8()));
    // ScaleIndex is global and outlasts this test, so it is set back.
    ScaleIndex = 0;
}

TEST(ImageMenu, ProposedPngNames)
{
    const QString dot = QStringLiteral(" \u00B7 ");
    struct Case {
        PngNameParts parts;
        QString name;
    };
    // The parts are joined by the dot and followed by one blank. 'Y' names both people and leaves
    // out the kind; 'T' adds the moment, and its kind appears once although two parts carry it.
    // Characters unfit for a file name become hyphens: "12/05/2026, 10:00" turns into "12-05-2026,
    // 10-00".
    const Case cases[] = {
        {{'N', "Anna 1980", "", "Natal Chart", "", ""}, "Anna 1980" + dot + "Natal Chart "},
        {{'Y', "Anna 1980", "Ivan 1979", "Synastry", "", ""}, "Anna 1980" + dot + "Ivan 1979 "},
        {{'T', "Anna 1980", "", "Transits", "Transits", "12/05/2026, 10:00"},
         "Anna 1980" + dot + "Transits" + dot + "12-05-2026, 10-00 "},
        {{'E', "Event", "", "Event: a/b", "", ""}, "Event" + dot + "Event- a-b "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedPngName(c.parts), c.name);
}

// The pictures folder when the user has one, the home folder otherwise;
// never the working folder, which is the program's data folder.
TEST(ImageMenu, PngFolderIsThePicturesOrTheHomeFolder)
{
    QTemporaryDir home;
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    EXPECT_EQ(PngFolderToPropose(pictures, home.path()), home.path()) << "no pictures folder";
    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(PngFolderToPropose(pictures, home.path()), pictures);
    // An empty path is a case of its own, because QDir takes it for the working folder, which does
    // exist.
    EXPECT_EQ(PngFolderToPropose(QString(), home.path()), home.path());
}

TEST_F(MainMenusTest, SaveAsPngProposesTheComposedNameAndAsksBeforeOverwriting)
{
    auto form = StartPastDeferred();
    ChartKind = QLatin1Char('0');
    form->ApplyUserDataString(RecordOfKind(QLatin1Char('F')));
    QString proposed;
    const QString target = Dir.filePath(QStringLiteral("page.png"));
    // The chooser notes the proposal but always answers with a file in the test's own folder, so
    // nothing is written to the user's pictures or home folder.
    form->ChoosePngFile = [&](const QString& path) {
        proposed = path;
        return target;
    };
    QStringList opened;
    SetShellOpenHook([&opened](const QString& path) { opened << path; });
    MenuItem(*form, "MenuImageSaveChartAsPNG")->trigger();
    // Only the end of the path is compared, since the folder in front depends on the machine.
    EXPECT_TRUE(proposed.endsWith(FirstChart.ChartFileName + QStringLiteral(" \u00B7 ") + ChartKindName
                                  + QStringLiteral(" .png")))
        << proposed.toStdString();
    EXPECT_NE(QFileInfo(proposed).absolutePath(), QDir::currentPath()) << "never among the program's files";
    EXPECT_TRUE(QFileInfo(QFileInfo(proposed).absolutePath()).isDir()) << proposed.toStdString();
    ASSERT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(opened, QStringList{target});
    {
        // The first save left the target in place, so the same choice now leads to the overwrite
        // question, answered here with No.
        RecordedMessages no(1);
        MenuItem(*form, "MenuImageSaveChartAsPNG")->trigger();
        EXPECT_EQ(no.texts(), QStringList{AskOverwriteFile});
    }
    EXPECT_EQ(opened.size(), 1) << "No keeps the file and opens nothing";
    InstallFailingShellHook();
    Stop(form);
}

TEST(AboutLinks, OnlyRealAddressesBecomeLinks)
{
    EXPECT_TRUE(ParseAboutLinks({}).Web.isEmpty());
    EXPECT_TRUE(ParseAboutLinks({}).Mail.isEmpty());
    // The first line is the web address and the second the mail address; blanks around them are
    // dropped.
    const AboutLinks links = ParseAboutLinks({" https://example.org/zorvane ", "author@example.org"});
    EXPECT_EQ(links.Web, "https://example.org/zorvane");
    EXPECT_EQ(links.Mail, "author@example.org");
    EXPECT_TRUE(ParseAboutLinks({"javascript:alert(1)", "no address"}).Web.isEmpty());
    // A mail address needs more than an @ sign: "a@b", with no dot in its domain, is refused.
    EXPECT_TRUE(ParseAboutLinks({"ftp://example.org", "a@b"}).Mail.isEmpty());
    EXPECT_EQ(MailLink("author@example.org"), "mailto:author@example.org?subject=Zorvane");
}

TEST_F(MainMenusTest, AboutBoxShowsTitleVersionAndLicenceInEachLanguage)
{
    // Pictures are saved only when this variable names a folder; the checks run either way.
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        auto form = Start();
        // None ships: no web or mail link.
        {
            TForm4 about(ReadAboutLinks(QStringLiteral("Settings/")), QStringLiteral("About"));
            EXPECT_EQ(about.Label10, nullptr);
            EXPECT_EQ(about.Image2, nullptr);
            EXPECT_EQ(about.Label1->text(), ProgramTitle);
            EXPECT_TRUE(about.Label2->text().contains(QStringLiteral(ZORVANE_VERSION)));
            EXPECT_TRUE(about.Label3->text().contains(LicenceAddress));
            EXPECT_TRUE(about.Label3->text().contains(QStringLiteral("AGPL-3.0")));
            QStringList opened;
            SetShellOpenHook([&opened](const QString& link) { opened << link; });
            // The signal is emitted directly in place of a mouse click, so the test does not need
            // to know where the link lies in the label.
            about.Label3->linkActivated(LicenceAddress);
            EXPECT_EQ(opened, QStringList{LicenceAddress});
            InstallFailingShellHook();
        }
        WriteTextLines(QStringLiteral("Settings/About.dat"), {"https://example.org/zorvane", "author@example.org"});
        // The links are handed over in the constructor, so a second box is needed to see the file
        // just written.
        TForm4 about(ReadAboutLinks(QStringLiteral("Settings/")), MenuCaptions.value(QStringLiteral("MenuHelpAbout")));
        ASSERT_NE(about.Label10, nullptr);
        ASSERT_NE(about.Image2, nullptr);
        // Removed again so that the next language also begins with a box that has no links.
        QFile::remove(QStringLiteral("Settings/About.dat"));
        if (!shots.isEmpty()) {
            about.adjustSize();
            about.grab().save(shots + QStringLiteral("/about-") + language + QStringLiteral(".png"));
        }
        Stop(form);
    }
}

TEST_F(MainMenusTest, MenusRenderWithAChosenFontInEachLanguage)
{
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        // The file has to be written before the start for the new window to come up with this
        // font. The "1" in the fourth line is the italic flag checked below.
        WriteTextLines(QStringLiteral("Settings/Menu.dat"), {"DejaVu Serif", "12", "0", "1", "0", "0"});
        auto form = StartPastDeferred();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(form->menuBar()->font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_TRUE(form->menuBar()->font().italic());
        for (const char* name : {"MenuImage", "MenuHouses"}) {
            QMenu* menu = nullptr;
            // A menu is matched by its object name or by its caption in the current language, so
            // the search works for menus identified in either way.
            for (QAction* top : form->menuBar()->actions())
                if (top->menu() != nullptr && (top->menu()->objectName() == QLatin1String(name)
                                               || top->text() == MenuCaptions.value(QString::fromLatin1(name))))
                    menu = top->menu();
            ASSERT_NE(menu, nullptr) << name;
            // The menu's font is checked apart from the menu bar's, since they are separate
            // widgets and one may be right without the other.
            EXPECT_EQ(menu->font().family(), QStringLiteral("DejaVu Serif")) << name;
            if (!shots.isEmpty()) {
                // The menu has not been popped up here, so it is given its proper size before its
                // picture is taken.
                menu->adjustSize();
                menu->grab().save(shots + QStringLiteral("/menu-") + QLatin1String(name) + QLatin1Char('-') + language
                                  + QStringLiteral(".png"));
            }
        }
        if (!shots.isEmpty())
            form->grab().save(shots + QStringLiteral("/menubar-") + language + QStringLiteral(".png"));
        Stop(form);
    }
}

} // namespace
