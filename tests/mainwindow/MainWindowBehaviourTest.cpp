// The main window's behaviour around the chart: the menu items that follow
// the chart kind, the live clock paused by other windows, the page's keys and
// wheel, the placement after a reset, the help window's kept bounds and
// colours, and the restart that hands the user's guide to the new instance.
#include "support/DeferredStart.h"
#include "foundation/utils/Scaling.h"
#include "drawing/DrawingKit.h"
#include "drawing/Palette.h"
#include "foundation/HelpBrowser.h"
#include "foundation/Language.h"
#include "foundation/Unit25Text.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainStartup.h"
#include "mainwindow/PageScrolling.h"
#include "mainwindow/UserFolder.h"
#include "mainwindow/WindowPlacement.h"
#include "records/MainWindowLinks.h"
#include "records/Unit2NewChart.h"
#include "records/Unit3Database.h"
#include "support/MessageHooks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

const QString Settings = QStringLiteral("Settings/");

// Reads the file, changes it and writes it back, so the other settings survive. It stores the
// bounds {30, 40, 900, 600} along with any state, even "0". Tests call it before Start(), since
// the window takes its state from the file.
void SetWindowState(const QString& state)
{
    MainFileSettings main = ReadMainSettings(Settings);
    main.WindowStateText = state;
    main.MainWindowBounds = {30, 40, 900, 600};
    WriteMainSettings(Settings, main);
}

// Matches the visible title, which changes with the language, so callers pass a caption taken from
// MenuCaptions. Gives null when no top menu has that title.
QMenu* TopMenu(TForm1* form, const QString& title)
{
    for (QAction* item : form->menuBar()->actions())
        if (item->menu() != nullptr && item->menu()->title() == title)
            return item->menu();
    return nullptr;
}

class MainWindowBehaviourTest : public UserFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first: the settings file has to be in place before its window state
        // can be changed.
        UserFolderTest::SetUp();
        SetWindowState(QStringLiteral("wsNormal"));
    }
    // Past the deferred start, with every new instance counted, not started.
    std::unique_ptr<TForm1> StartCountingInstances(int& started)
    {
        auto form = Start();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(WaitForDeferredStart(*form));
        // Replaced before a test triggers a restart, so that no second program is launched. The
        // lambda keeps a reference to the caller's counter, which therefore has to outlive the
        // window.
        form->StartNewInstance = [&started] { ++started; };
        return form;
    }
    void TearDown() override
    {
        // ChartLinks is global and its calls lead into the test's window. It is emptied here so
        // that the next test does not inherit them.
        ChartLinks = ChartWindowLinks();
        UserFolderTest::TearDown();
    }
};

} // namespace

// Each row follows the one before, so an item that kept the state of the
// kind shown before would show here.
TEST_F(MainWindowBehaviourTest, ChartMenuFollowsTheKindShown)
{
    // One column for each expected state, but some columns serve more than one item: rectification
    // also covers MenuRelocation, and saveAs also covers MenuCurrentLocation.
    struct Row {
        char kind;
        bool changeData, saveAs, pause, synastry, rectification, animation, interpretation, aspects;
    };
    // The order matters. 'Y' needs the 'N' chart of the row before it as its first chart, and 'C'
    // stands at both ends to show that its items return after all the other kinds.
    const Row rows[] = {
        {'C', false, true, true, false, false, false, false, true},
        {'N', true, false, false, true, true, true, true, true},
        {'Y', false, false, false, true, false, false, true, false},
        {'E', true, false, false, false, false, false, false, true},
        {'I', true, false, false, false, false, true, false, true},
        {'H', true, false, false, false, false, true, false, true},
        {'D', true, false, false, false, false, true, false, true},
        {'R', false, false, false, false, false, false, true, true},
        {'S', false, false, false, false, false, false, false, true},
        {'T', false, false, false, false, false, true, false, true},
        {'C', false, true, true, false, false, false, false, true},
    };
    auto form = Start();
    QMenu* aspects = TopMenu(form.get(), MenuCaptions.value(QStringLiteral("MenuAspects")));
    ASSERT_NE(aspects, nullptr);
    const auto item = [&form](const char* name) { return form->ChartMenuItems.value(QString::fromLatin1(name)); };
    for (const Row& row : rows) {
        const QChar kind = QLatin1Char(row.kind);
        // Kinds are reached in three ways: 'C' through its menu command, 'Y' by adding an 'M'
        // record to the chart already shown, and the others from a record of their own. Kind 'N'
        // is the exception among these, as it comes from an 'F' record.
        if (kind == QLatin1Char('C'))
            form->MenuCurrentChartClick();
        else if (kind == QLatin1Char('Y'))
            form->ApplyDataStr2(RecordOfKind(QLatin1Char('M')), kind);
        else {
            // Clears the kind left by the row before, so the record is applied from the same
            // starting point each time and the assertion below cannot pass on an old value.
            ChartKind = QLatin1Char('0');
            form->ApplyUserDataString(RecordOfKind(kind == QLatin1Char('N') ? QLatin1Char('F') : kind));
        }
        ASSERT_EQ(ChartKind, kind);
        const std::string at(1, row.kind);
        // Some items are greyed out and others hidden, so the checks use isEnabled for the first
        // sort and isVisible for the second.
        EXPECT_EQ(item("MenuChangeData")->isEnabled(), row.changeData) << at;
        EXPECT_EQ(item("MenuCurrentSaveAs")->isEnabled(), row.saveAs) << at;
        EXPECT_EQ(form->MenuCurrentPause->isEnabled(), row.pause) << at;
        EXPECT_EQ(item("MenuSynastry")->isVisible(), row.synastry) << at;
        EXPECT_EQ(item("MenuRectification")->isVisible(), row.rectification) << at;
        EXPECT_EQ(item("MenuRelocation")->isVisible(), row.rectification) << at;
        EXPECT_EQ(item("MenuAnimation")->isVisible(), row.animation) << at;
        EXPECT_EQ(item("MenuInterpretation")->isVisible(), row.interpretation) << at;
        EXPECT_EQ(aspects->isEnabled(), row.aspects) << at;
        EXPECT_EQ(item("MenuCurrentLocation")->isEnabled(), row.saveAs) << at;
        // These three have no column in the table, since they show for 'R' and for no other kind.
        for (const char* name : {"MenuNewLocation", "MenuNatalChart", "MenuRelocationHelp"})
            EXPECT_EQ(item(name)->isVisible(), kind == QLatin1Char('R')) << at << " " << name;
    }
    Stop(form);
}

TEST_F(MainWindowBehaviourTest, TheDatabaseWindowPausesTheLiveClock)
{
    auto form = Start();
    // In spite of its name this call also starts the clock: further down it turns a stopped timer
    // active again once the database window is hidden.
    form->StopCurrentTime();
    ASSERT_TRUE(form->Timer1->isActive());
    form->ChartMenuItems.value(QStringLiteral("MenuDatabase"))->trigger();
    ASSERT_TRUE(Form3 != nullptr && Form3->isVisible());
    EXPECT_FALSE(form->Timer1->isActive());
    // The caption names what the next click would do, so a stopped clock shows the resume text.
    EXPECT_EQ(form->MenuCurrentPause->text(), ResumeCaption);
    form->StopCurrentTime();
    EXPECT_FALSE(form->Timer1->isActive()) << "with the database window open the clock only stops";
    Form3->hide();
    form->StopCurrentTime();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->MenuCurrentPause->text(), PauseCaption);
    Form3->hide();

    // The new-chart window is modal: the clock must be stopped while it is open.
    bool runningWhileOpen = true;
    // Queued before the window opens, because the trigger below does not return until the modal
    // window closes. The window's own event loop runs this lambda, which notes the timer and
    // closes the window. The flag starts as true, so the test also fails if the lambda has not
    // run.
    QTimer::singleShot(0, form.get(), [&form, &runningWhileOpen] {
        runningWhileOpen = form->Timer1->isActive();
        Form2->reject();
    });
    form->ChartMenuItems.value(QStringLiteral("MenuNewChart"))->trigger();
    EXPECT_FALSE(runningWhileOpen);
    // Closing the new-chart window does not restart the clock; the caption still offers to resume.
    EXPECT_EQ(form->MenuCurrentPause->text(), ResumeCaption);
    Stop(form);
}

TEST(PageScrolling, StepsOfTheKeysAndTheWheel)
{
    // Horizontal position first, then vertical. With a viewport height of 501 a page key moves 501
    // / 2 = 250 by integer division, so Page Down goes from 300 to 550. Arrows move 50, and each
    // key leaves the other direction alone. End gives 50000, a value the scroll bar cuts to its
    // maximum.
    const PageScrollPosition at{100, 300};
    const struct {
        int key;
        PageScrollPosition expected;
    } cases[] = {
        {Qt::Key_PageUp, {100, 300 - 250}}, {Qt::Key_PageDown, {100, 550}}, {Qt::Key_Home, {100, 0}},
        {Qt::Key_End, {100, 50000}},        {Qt::Key_Left, {50, 300}},      {Qt::Key_Right, {150, 300}},
        {Qt::Key_Up, {100, 250}},           {Qt::Key_Down, {100, 350}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageScrollForKey(c.key, at, 501), c.expected) << c.key;
    // An empty result means that the key does not scroll.
    EXPECT_FALSE(PageScrollForKey(Qt::Key_A, at, 501).has_value());
    // A notch of 120 moves 48 pixels, which is 2/5 of the delta, and a negative delta moves down
    // the page. For -121 the product is 48.4, and the fraction is dropped.
    EXPECT_EQ(PageScrollForWheel(300, -120), 348);
    EXPECT_EQ(PageScrollForWheel(300, 120), 252);
    EXPECT_EQ(PageScrollForWheel(300, -121), 348) << "truncated toward zero";
    EXPECT_EQ(PageScrollForWheel(300, 121), 252);
}

// The scroll area has its own steps (20 pixels an arrow, a whole page a page
// key, three lines a notch); the page must move by the window's.
TEST_F(MainWindowBehaviourTest, ThePageMovesByTheWindowsStepsNotTheScrollAreas)
{
    auto form = Start();
    // Small enough for the page to overflow both ways. The asserted ranges leave room for the
    // steps below; otherwise the bars would clamp them and the exact values would mean nothing.
    form->resize(500, 400);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar* vertical = scroll->verticalScrollBar();
    QScrollBar* horizontal = scroll->horizontalScrollBar();
    ASSERT_GT(vertical->maximum(), 1000);
    ASSERT_GT(horizontal->maximum(), 100);
    scroll->setFocus();
    // Taken from the real viewport, whose height depends on the menu bar and the scroll bars.
    const int half = scroll->viewport()->height() / 2;

    // Each key starts from the position the one before it left: down to 50, a page to 50 + half,
    // up to half, and a page up back to 0.
    QTest::keyClick(scroll, Qt::Key_Down);
    EXPECT_EQ(vertical->value(), 50);
    QTest::keyClick(scroll, Qt::Key_PageDown);
    EXPECT_EQ(vertical->value(), 50 + half);
    QTest::keyClick(scroll, Qt::Key_Up);
    EXPECT_EQ(vertical->value(), half);
    QTest::keyClick(scroll, Qt::Key_PageUp);
    EXPECT_EQ(vertical->value(), 0);
    QTest::keyClick(scroll, Qt::Key_Right);
    EXPECT_EQ(horizontal->value(), 50);
    QTest::keyClick(scroll, Qt::Key_End);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    QTest::keyClick(scroll, Qt::Key_Home);
    EXPECT_EQ(vertical->value(), 0);

    QWidget* viewport = scroll->viewport();
    const QPointF inside(50, 50);
    // The angle delta of -120 is one notch towards the user, and the pixel delta is left empty.
    // sendEvent delivers it at once, so the bar can be read straight afterwards.
    QWheelEvent notch(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &notch);
    EXPECT_EQ(vertical->value(), 48);

    // Over the synastry's relationship box the wheel scrolls the page too.
    form->ApplyUserDataString(RecordOfKind(QLatin1Char('F')));
    // The 'F' record above gives the natal chart, and this second record turns it into the
    // synastry, the kind that shows the relationship box.
    form->ApplyDataStr2(RecordOfKind(QLatin1Char('M')), QLatin1Char('Y'));
    vertical->setValue(0);
    ASSERT_TRUE(form->ComboBox3->isVisible());
    // By default a combo box changes its selection on the wheel. The index must stay as it is
    // while the page takes the same 48 pixels as before.
    const int relation = form->ComboBox3->currentIndex();
    QApplication::sendEvent(form->ComboBox3, &notch);
    EXPECT_EQ(form->ComboBox3->currentIndex(), relation);
    EXPECT_EQ(vertical->value(), 48);
    Stop(form);
}

TEST(WindowPlacement, AtTheWorkAreasEdgeWideEnoughForPageAndMenu)
{
    const QRect work(0, 24, 1600, 876);
    // The frame takes the larger of the page width, 1030 times the scale, and the menu bar's width
    // plus the second argument plus 28. Here 700 + 4 + 28 = 732, so 1030 wins. The height is the
    // work area's less 8: 876 - 8 = 868.
    AutoPlacement placed = PlaceAfterStart(work, 4, 700, 1.0);
    EXPECT_EQ(placed.Frame, QRect(0, 24, 1030, 868));
    EXPECT_EQ(placed.AutoPlacedHeight, 868);
    EXPECT_EQ(placed.AutoPlacedLeft, 0);
    EXPECT_EQ(placed.MainWindowBounds, (WindowBounds{0, 24, 1030, 868}));
    // Now the menu wins: 1560 + 4 + 28 = 1592 against 1030 * 1.5 = 1545. The remembered bounds
    // still hold the page's 1545, not the wider frame.
    placed = PlaceAfterStart(work, 4, 1560, 1.5);
    EXPECT_EQ(placed.Frame.width(), 4 + 1560 + 28) << "the whole menu bar on one line";
    EXPECT_EQ(placed.MainWindowBounds[2], 1545);
    // A screen narrower than the page or the menu bar: the window stays on it.
    placed = PlaceAfterStart(QRect(0, 32, 1366, 736), 4, 1600, 1.5);
    // Both wishes, 1632 for the menu and 1545 for the page, exceed the 1366 available, so the
    // frame and the remembered width are cut to it.
    EXPECT_EQ(placed.Frame, QRect(0, 32, 1366, 728));
    EXPECT_EQ(placed.MainWindowBounds[2], 1366);
    EXPECT_EQ(PlaceAfterStart(work, 0, 100, 1.5).Frame.width(), 1545) << "the page at its scale";
    // A second screen's work area need not start at zero, so the frame has to take the area's own
    // corner.
    EXPECT_EQ(PlaceAfterStart(QRect(1920, 0, 1280, 1024), 0, 100, 1.0).Frame.topLeft(), QPoint(1920, 0));
}

// After a scale change "Main.dat" holds the geometry reset: the window opens
// at the top of the work area, its height less 8, and remembers that.
TEST_F(MainWindowBehaviourTest, AResetGeometryIsPlacedOnceTheWindowIsShown)
{
    // The stored bounds are still {30, 40, 900, 600}, so the state "0" alone is enough to have the
    // window placed anew.
    SetWindowState(QStringLiteral("0"));
    auto form = Start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Placement comes after the window is shown, when its frame is known, so the geometry below is
    // final only after this wait.
    ASSERT_TRUE(WaitForPlacement(*form));
    const QRect work = form->screen()->availableGeometry();
    EXPECT_FALSE(form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form->frameGeometry().top(), work.top());
    EXPECT_EQ(form->frameGeometry().left(), work.left());
    EXPECT_EQ(form->frameGeometry().height(), work.height() - 8);
    // Only limits can be checked here, because the menu bar's width depends on the platform's
    // fonts: at least the page and the menu bar, at most the work area.
    EXPECT_GE(form->frameGeometry().width(), std::min(RoundToInt(1030 * ScaleFactor), work.width()));
    EXPECT_GE(form->width(), std::min(form->menuBar()->sizeHint().width() + 28, work.width()));
    EXPECT_LE(form->frameGeometry().width(), work.width());
    EXPECT_EQ(AutoPlacedHeight, work.height() - 8);
    // The "0" has to be replaced once the window is placed; if it stayed, the next start would
    // place the window anew again.
    EXPECT_EQ(WindowStateText, QStringLiteral("wsNormal"));
    Stop(form);
    // Read after Stop, because closing the window is what writes the file.
    const MainFileSettings written = ReadMainSettings(Settings);
    EXPECT_EQ(written.WindowStateText, QStringLiteral("wsNormal"));
    EXPECT_EQ(written.AutoPlacedHeight, work.height() - 8);
    EXPECT_EQ(written.AutoPlacedLeft, work.left());
}

TEST_F(MainWindowBehaviourTest, BoundsFromAScreenThatIsGoneArePlacedAnew)
{
    MainFileSettings main = ReadMainSettings(Settings);
    // The state is the "wsNormal" from SetUp, so it must be the position, away from any screen,
    // that causes the new placement.
    main.MainWindowBounds = {5000, 5000, 900, 600};
    WriteMainSettings(Settings, main);
    auto form = Start();
    form->show();
    ASSERT_TRUE(WaitForPlacement(*form));
    const QRect work = form->screen()->availableGeometry();
    EXPECT_EQ(form->frameGeometry().topLeft(), work.topLeft());
    EXPECT_EQ(form->frameGeometry().height(), work.height() - 8);
    Stop(form);
}

TEST_F(MainWindowBehaviourTest, AWindowClosedMaximizedOpensMaximized)
{
    SetWindowState(QStringLiteral("wsMaximized"));
    auto form = Start();
    form->show();
    ASSERT_TRUE(WaitForPlacement(*form));
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(WindowStateText, QStringLiteral("wsMaximized"));
    Stop(form);
    const MainFileSettings written = ReadMainSettings(Settings);
    EXPECT_EQ(written.WindowStateText, QStringLiteral("wsMaximized"));
    // These are the bounds that SetWindowState stored. Saving the maximized rectangle instead
    // would leave the user no normal size to go back to.
    EXPECT_EQ(written.MainWindowBounds, (WindowBounds{30, 40, 900, 600})) << "the bounds to restore to";
}

TEST_F(MainWindowBehaviourTest, TheHelpWindowOpensWhereItWasAndKeepsWhereItIs)
{
    HelpFileSettings help = ReadHelpSettings(Settings, false);
    help.HelpWindowBounds = {20, 30, 500, 600};
    help.MeaningWindowBounds = {1, 2, 3, 4};
    WriteHelpSettings(Settings, help);
    auto form = Start();
    // The help window is created in the deferred start, so Form6 cannot be relied on before this
    // wait.
    ASSERT_TRUE(WaitForDeferredStart(*form));
    ASSERT_NE(Form6, nullptr);
    EXPECT_EQ(Form6->geometry(), QRect(20, 30, 500, 600));
    Form6->setGeometry(40, 50, 520, 610);
    Stop(form);
    // The file must hold the geometry set after opening and not the one it was opened with.
    const HelpFileSettings written = ReadHelpSettings(Settings, false);
    EXPECT_EQ(written.HelpWindowBounds, (WindowBounds{40, 50, 520, 610}));
    EXPECT_EQ(written.MeaningWindowBounds, (WindowBounds{1, 2, 3, 4})) << "windows not there yet keep theirs";
}

TEST_F(MainWindowBehaviourTest, ALanguageRestartKeepsTheHelpWindowsBounds)
{
    int started = 0;
    auto form = StartCountingInstances(started);
    ASSERT_NE(Form6, nullptr);
    Form6->setGeometry(60, 70, 530, 620);
    // Moved beside another window, it keeps its own left edge for later.
    Form6->HelpWindowSavedLeft = 60;
    // The window now stands at 400, but the restart has to store the saved left edge of 60; the
    // top, width and height come from the window itself.
    Form6->move(400, 70);
    // Triggers the first language that is not the current one. The checkable test skips separators
    // and the item for adding a language.
    for (QAction* item : form->MenuLanguage->actions())
        if (item->isCheckable() && !item->isChecked()) {
            item->trigger();
            break;
        }
    ASSERT_EQ(started, 1);
    // Read before Stop, so the restart itself must have written the bounds and not the closing of
    // the window.
    EXPECT_EQ(ReadHelpSettings(Settings, false).HelpWindowBounds, (WindowBounds{60, 70, 530, 620}));
    Stop(form);
}

TEST_F(MainWindowBehaviourTest, TextWindowsTakeThePalettesColours)
{
    auto form = Start();
    ASSERT_TRUE(WaitForDeferredStart(*form));
    ASSERT_TRUE(Form6 != nullptr && Form25 != nullptr);
    // Before any change the window already has the colour of the loaded palette, so the later
    // checks show a real switch.
    EXPECT_EQ(Form6->RichEdit1->palette().color(QPalette::Base), QtColor(ColorScheme.TextWindowColor));
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    if (!shots.isEmpty()) {
        form->MenuHelpUsersGuideClick();
        Form25->grab().save(shots + QStringLiteral("/guide-coloured.png"));
        Form6->OpenHelp(QStringLiteral("Database"), HelpCaption);
        Form6->grab().save(shots + QStringLiteral("/help-coloured.png"));
    }
    QStringList palette = ReadTextLines(Settings + QStringLiteral("Palette.dat"));
    palette[6] = QStringLiteral("1,2,3");
    palette[4] = QStringLiteral("4,5,6");
    WriteTextLines(Settings + QStringLiteral("Palette.dat"), palette);
    // Reads the changed palette file again and recolours the windows that are already open.
    form->FormRefresh();
    EXPECT_EQ(Form6->RichEdit1->palette().color(QPalette::Base), QColor(1, 2, 3));
    EXPECT_EQ(Form6->palette().color(QPalette::Window), QColor(1, 2, 3));
    Form25->ShowText(QStringLiteral("<p>table</p>"), QStringLiteral("Table"));
    EXPECT_EQ(Form25->RichEdit1->palette().color(QPalette::Base), QColor(4, 5, 6)) << "a window's text: table colour";
    form->MenuHelpUsersGuideClick();
    EXPECT_EQ(Form25->RichEdit1->palette().color(QPalette::Base), QColor(1, 2, 3)) << "the guide: text-window colour";
    Stop(form);
}

// Choosing another language restarts the program; the user's guide, open
// now, opens again in the new instance, which the old one does not own.
TEST_F(MainWindowBehaviourTest, ARestartHandsTheOpenGuideToTheNewInstance)
{
    int started = 0;
    auto form = StartCountingInstances(started);
    form->MenuHelpUsersGuideClick();
    ASSERT_TRUE(Form25->isVisible());
    EXPECT_EQ(Form25->geometry(), UserGuideGeometry(form->screen()->availableGeometry(), form->frameGeometry(), ScaleIndex));
    QAction* other = nullptr;
    // There is no break, so the last unchecked language is taken. Its object name is the language
    // name that the settings file must hold after the restart.
    for (QAction* item : form->MenuLanguage->actions())
        if (!item->isSeparator() && item->isCheckable() && !item->isChecked())
            other = item;
    ASSERT_NE(other, nullptr);
    const QString language = other->objectName();
    other->trigger();
    EXPECT_EQ(started, 1);
    // The old instance leaves this file in the current folder as its message to the next one; Trim
    // drops any blanks or line ends around the text.
    EXPECT_EQ(Trim(LoadTextFile(QStringLiteral("OpenChart"), QString())), QStringLiteral("UserGuide"));
    EXPECT_EQ(ReadMainSettings(Settings).LanguageName, language);
    Stop(form);

    // This second start plays the new instance. It runs in the same folder, so it finds the
    // hand-off file, opens the guide in its deferred start and deletes the file.
    form = Start();
    ASSERT_TRUE(WaitForDeferredStart(*form));
    EXPECT_TRUE(Form25->isVisible());
    EXPECT_EQ(Form25->TextViewerFile, UserGuidePath());
    EXPECT_FALSE(QFile::exists(QStringLiteral("OpenChart")));
    Stop(form);
}

TEST_F(MainWindowBehaviourTest, ARestartWithoutTheGuideHandsNothingOver)
{
    int started = 0;
    auto form = StartCountingInstances(started);
    // The chart links start the same way as the restart.
    ChartLinks.startNewInstance();
    // The link reaches the window's StartNewInstance, which the counter has replaced, so the call
    // is counted like a restart from the menu.
    EXPECT_EQ(started, 1);
    // Takes the first scale that is not current and stops there, since each trigger would count as
    // another restart.
    for (QAction* item : form->MenuScale->actions())
        if (!item->isChecked()) {
            item->trigger();
            break;
        }
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(QFile::exists(QStringLiteral("OpenChart")));
    Stop(form);
}

TEST_F(MainWindowBehaviourTest, AddLanguageTellsHowToAddOne)
{
    auto form = Start();
    QAction* add = nullptr;
    for (QAction* item : form->MenuLanguage->actions())
        if (item->objectName() == QStringLiteral("MenuAddLanguage"))
            add = item;
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->text().isEmpty());
    // It is a command and not a choice, and the loops that look for another language rely on this
    // to pass it by.
    EXPECT_FALSE(add->isCheckable());
    RecordedMessages messages;
    add->trigger();
    EXPECT_EQ(messages.texts(), QStringList{MsgAddLanguage});
    // Keeps the comparison above from passing on an empty message.
    EXPECT_FALSE(MsgAddLanguage.isEmpty());
    Stop(form);
}

// The window after a reset at both ends of the scale, with its Chart and
// Language menus, in each language; pictures for a person to look at when
// ZORVANE_SHOT_DIR names a folder.
TEST_F(MainWindowBehaviourTest, ResetWindowRendersInEachLanguageAndScale)
{
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    // A screen wide enough for the menu bar on one line at every scale.
    OverrideWorkArea(QRect(0, 0, 1920, 1080));
    // Lifts the override on every way out, even when an assertion ends the test early, so later
    // tests see the real work area.
    const auto restore = qScopeGuard([] { OverrideWorkArea(std::nullopt); });
    QStringList addCaptions;
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")})
        for (const int scale : {0, 5}) {
            MainFileSettings main = ReadMainSettings(Settings);
            main.LanguageName = language;
            main.ScaleIndex = scale;
            // The state "0" has the window sized anew for each language and scale; stored bounds
            // would hide a menu bar that no longer fits.
            main.WindowStateText = QStringLiteral("0");
            WriteMainSettings(Settings, main);
            auto form = Start();
            form->show();
            ASSERT_TRUE(WaitForPlacement(*form));
            const QString name = language + QLatin1Char('-') + QString::number(scale);
            EXPECT_GE(form->width(), form->menuBar()->sizeHint().width()) << name.toStdString() << ": one menu line";
            // The item for adding a language is expected at the end of the menu, after the
            // languages themselves.
            QAction* add = form->MenuLanguage->actions().last();
            // Each language runs at two scales; collecting at one of them leaves three captions,
            // in the order of the outer loop.
            if (scale == 0)
                addCaptions << add->text();
            if (!shots.isEmpty()) {
                form->grab().save(shots + QStringLiteral("/main-") + name + QStringLiteral(".png"));
                for (QMenu* menu : {form->MenuLanguage, form->menuBar()->actions().first()->menu()}) {
                    // A menu that has not been opened yet has no proper size, so it is fitted to
                    // its items before the picture is taken.
                    menu->adjustSize();
                    // The trailing 1 or 0 tells the Language menu from the first menu, so the two
                    // pictures get different names even if the object names do not differ.
                    menu->grab().save(shots + QStringLiteral("/menu-") + menu->objectName() + name
                                      + QString::number(menu == form->MenuLanguage) + QStringLiteral(".png"));
                }
            }
            Stop(form);
        }
    EXPECT_EQ(addCaptions, (QStringList{"Add a Language", "Добавить язык", "Додати мову"}));
}
