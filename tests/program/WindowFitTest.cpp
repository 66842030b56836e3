// Every window the program opens, at the smallest and the largest interface
// scale on a small and a large screen: it lies within the screen's work
// area, it is no smaller than its laid-out content needs, and a table shows
// its whole picture where the screen has room (what is larger scrolls).
// With ZORVANE_RENDER_DIR set, the first picture of each window at each
// scale and screen is kept there for a look by eye.
#include "forecasts/ForecastStart.h"
#include "forecasts/ForecastTableWindow.h"
#include "forecasts/Unit27DailyForecast.h"
#include "forecasts/Unit30MonthlyForecast.h"
#include "forecasts/Unit31LongtermForecast.h"
#include "forecasts/Unit32AspectIngress.h"
#include "foundation/Unit25Text.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "horary/Unit22HoraryBefore.h"
#include "horary/Unit23HoraryQuestion.h"
#include "horary/Unit24HoraryInterpretation.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/LiveChart.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "ProgramFixture.h"
#include "program/ProgramWindows.h"
#include "records/MainWindowLinks.h"
#include "records/CountriesRegionsCities.h"
#include "records/Unit12TimeEdit.h"
#include "records/Unit2NewChart.h"
#include "records/Unit3Database.h"
#include "records/Unit5TimeSettings.h"
#include "support/MenuItems.h"
#include "support/MessageHooks.h"
#include "support/ModalWindows.h"
#include "tables/TableOpening.h"
#include "tables/Unit10Aspects.h"
#include "tables/Unit11Distances.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A screen with a panel of 32 pixels along its top edge.
QRect WorkAreaOfScreen(QSize screen)
{
    // The panel moves the top edge down and shortens the height: 1366x768 leaves 1366x736 starting
    // at y = 32. A window placed at y = 0 therefore lies outside the area.
    return QRect(0, 32, screen.width(), screen.height() - 32);
}

std::string Named(const QWidget* window)
{
    return (QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"") + window->windowTitle()
            + QLatin1Char('"'))
        .toStdString();
}

// Whether Window shows all of its content, or lets the user reach the rest.
void ExpectFits(const QWidget* window, const QRect& area, const std::string& where)
{
    const std::string name = where + ": " + Named(window);
    // The frame geometry takes in the title bar and borders, so these must lie on the work area as
    // well as the content.
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << name << " stands at " << frame.x() << ',' << frame.y() << ' ' << frame.width()
                                      << 'x' << frame.height() << " on a work area of " << area.width() << 'x'
                                      << area.height() << " from " << area.y();
    if (const QLayout* layout = window->layout()) {
        // The layout's own minimum, with its margins and menu bar, is the least size at which
        // nothing is squeezed. A window without a layout skips this check.
        const QSize minimum = layout->totalMinimumSize();
        EXPECT_GE(window->width(), minimum.width()) << name;
        EXPECT_GE(window->height(), minimum.height()) << name;
    }
    for (const QScrollArea* scroll : window->findChildren<QScrollArea*>()) {
        // Hidden areas, such as those on a page not shown, and areas without content have no size
        // worth comparing.
        if (!scroll->isVisible() || scroll->widget() == nullptr)
            continue;
        const QSize content = scroll->widget()->size();
        const QSize view = scroll->viewport()->size();
        // Content larger than the view is accepted as long as a scroll bar may appear; only a bar
        // that is switched off would put the rest out of reach.
        if (content.width() > view.width())
            EXPECT_NE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name << " is cut at the right";
        if (content.height() > view.height())
            EXPECT_NE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name << " is cut at the foot";
    }
    // A table opens at the size of its picture where the work area holds it.
    if (const auto* table = dynamic_cast<const TTableWindow*>(window)) {
        const QSize picture = table->Image1->size();
        const QSize view = table->Scroll->viewport()->size();
        // A picture may exceed its view only if the frame already takes up nearly the whole work
        // area. With an area 1366 wide, the frame must then be at least 1326 wide.
        constexpr int Slack = 40;
        EXPECT_TRUE(view.width() >= picture.width() || frame.width() >= area.width() - Slack)
            << name << " shows " << view.width() << " of a picture " << picture.width() << " wide";
        EXPECT_TRUE(view.height() >= picture.height() || frame.height() >= area.height() - Slack)
            << name << " shows " << view.height() << " of a picture " << picture.height() << " tall";
    }
}

struct Layout {
    int Scale;
    QSize Screen;
};

// Each run starts the program at one scale on one screen. Windows are opened through
// OpenAndMeasure, which passes them to Measure; Measure checks the fit and notes the class name,
// and the test ends by comparing those names with the list of windows.
class WindowFitTest : public ProgramTest, public ::testing::WithParamInterface<Layout> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Area = WorkAreaOfScreen(GetParam().Screen);
        StartProgram(QStringLiteral("English"), GetParam().Scale, Area);
        // An empty name is the answer of a cancelled file dialog, so commands that save a picture
        // neither wait for a user nor write a file.
        Form->ChoosePngFile = [](const QString&) { return QString(); };
    }

    std::string Where(const QString& what) const
    {
        // Gives a prefix such as "scale 5 on 1366x768, daily forecast", which tells a failure's
        // run and step.
        return (QStringLiteral("scale %1 on %2x%3, ").arg(GetParam().Scale).arg(GetParam().Screen.width()).arg(GetParam().Screen.height())
                + what)
            .toStdString();
    }

    // Measures a window the user has opened, and keeps its first picture.
    void Measure(QWidget* window, const QString& what)
    {
        ExpectFits(window, Area, Where(what));
        const QString name = QString::fromLatin1(window->metaObject()->className());
        const QString folder = qEnvironmentVariable("ZORVANE_RENDER_DIR");
        // Every call checks the fit, but only the first window of a class is kept as a picture,
        // under a name such as fit-scale5-1366-TForm10.png.
        if (!folder.isEmpty() && !Measured.contains(name)) {
            QDir().mkpath(folder);
            window->grab().save(QDir(folder).filePath(QStringLiteral("fit-scale%1-%2-%3.png")
                                                          .arg(GetParam().Scale)
                                                          .arg(GetParam().Screen.width())
                                                          .arg(name)));
        }
        // The name is entered even when a check has failed: the set records that a window was
        // opened, not that it fitted.
        Measured.insert(name);
    }

    // Gives the visible top-level windows. Menus that have popped up are windows to Qt too and are
    // left out.
    QSet<QWidget*> Shown() const
    {
        QSet<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->isWindow() && qobject_cast<QMenu*>(window) == nullptr)
                shown.insert(window);
        return shown;
    }

    // Runs Open as a user's command; every window it shows, modal or not,
    // is measured and closed again. Act, when given, is the user's answer to
    // each modal window before it is closed.
    void OpenAndMeasure(const QString& what, const std::function<void()>& open,
                        const std::function<void(QWidget*)>& act = {})
    {
        // Windows already open are neither measured nor closed. This lets calls be nested: an
        // inner call opens a window from a table and leaves the table standing for the outer call.
        const QSet<QWidget*> before = Shown();
        RecordedMessages messages;
        WhileClosingModals(open, [&](QWidget* modal) {
            // Measured before Act, since the answer may close the window.
            Measure(modal, what);
            if (act)
                act(modal);
        });
        // Pending events are handled first, so a window shown with a delay is found by the loop
        // below.
        QCoreApplication::processEvents();
        // Shown returns a set of its own, so closing windows does not disturb the loop.
        for (QWidget* window : Shown()) {
            if (before.contains(window) || window == Form.get())
                continue;
            Measure(window, what);
            window->close();
        }
        // The pick mode and the live clock are states a command may leave behind; they are reset
        // so the next command does not start from them.
        DatabasePickMode = QLatin1Char('0');
        Form->PauseLiveClock();
    }

    void ShowKind(QChar kind)
    {
        ChartKind = QLatin1Char('0');
        // Character 53 of the record, counted from 0, holds the chart's kind. Only this character
        // is changed, in a copy, so the kinds share the same birth data.
        Form->ApplyUserDataString(QString(NatalRecord).replace(53, 1, kind));
        ASSERT_EQ(ChartKind, kind);
    }

    // Every enabled command of the menu bar but those that end the instance,
    // by name: a command may build a menu anew.
    QStringList Commands() const
    {
        QStringList names;
        // A std::function, since the lambda calls itself for submenus and needs a name to do so.
        const std::function<void(const QMenu*)> collect = [&](const QMenu* menu) {
            for (QAction* item : menu->actions()) {
                if (item->isSeparator() || !item->isVisible() || !item->isEnabled())
                    continue;
                if (item->menu() != nullptr) {
                    collect(item->menu());
                    continue;
                }
                const QString menuName = menu->objectName();
                // An item without a name could not be found again by Command and is passed over.
                // Language and scale items are left out by the menu that directly holds them, as
                // they would change the very layout under test.
                if (item->objectName().isEmpty() || item->objectName() == QLatin1String("MenuExit")
                    || item->objectName() == QLatin1String("MenuNewInstance")
                    || item->objectName() == QLatin1String("MenuImageFontSettings") || menuName == QLatin1String("MenuLanguage")
                    || menuName == QLatin1String("MenuScale"))
                    continue;
                names << item->objectName();
            }
        };
        for (QAction* top : Form->menuBar()->actions()) {
            if (top->menu() == nullptr || !top->isVisible())
                continue;
            // The signal is sent by hand because the menu is never really popped up; handlers that
            // fill the menu or enable its items on opening run just as for a user. It must come
            // before the items are read.
            emit top->menu()->aboutToShow();
            if (top->isEnabled())
                collect(top->menu());
        }
        return names;
    }

    // Looks the command up afresh by name, since an action pointer kept from before may be gone
    // once the menu is rebuilt. Null means the command is not found or is disabled at the moment.
    QAction* Command(const QString& name) const
    {
        for (QAction* top : Form->menuBar()->actions())
            if (top->menu() != nullptr) {
                emit top->menu()->aboutToShow();
                if (QAction* item = FindMenuItem(top->menu(), name))
                    return item->isEnabled() ? item : nullptr;
            }
        return nullptr;
    }

    void WalkTheMenus(QChar kind)
    {
        ShowKind(kind);
        for (const QString& name : Commands()) {
            QAction* item = Command(name);
            // A command that was enabled when the names were gathered may have been disabled by
            // one run since.
            if (item == nullptr)
                continue;
            OpenAndMeasure(QString(kind) + QStringLiteral(" ") + name, [item] { item->trigger(); });
            // Some commands change the chart shown. The kind is put back so the remaining commands
            // run on the kind they were gathered for.
            if (ChartKind != kind)
                ShowKind(kind);
        }
    }

    // Opens one forecast table and, while it stands, the windows reached from it. The inner
    // OpenAndMeasure calls find the table already open and leave it alone; the outer call closes
    // it at the end.
    void OpenTable(ForecastPurpose purpose, const QString& what)
    {
        OpenAndMeasure(what, [&] {
            HandForecast(purpose);
            // The active window is only the first guess and may be null or no table at all; a
            // visible forecast table found in the loop takes its place.
            auto* table = qobject_cast<TForecastTableWindow*>(QApplication::activeWindow());
            for (TForecastTableWindow* shown : {static_cast<TForecastTableWindow*>(Form27), static_cast<TForecastTableWindow*>(Form30),
                                                static_cast<TForecastTableWindow*>(Form31), static_cast<TForecastTableWindow*>(Form32)})
                if (shown != nullptr && shown->isVisible())
                    table = shown;
            // This leaves only the lambda; OpenAndMeasure still measures and closes whatever was
            // shown.
            ASSERT_NE(table, nullptr) << what.toStdString();
            // The windows a table opens: the natal table and the highlight preferences.
            Measure(table, what);
            if (table->MenuHighlightPreferences->isEnabled())
                OpenAndMeasure(what + QStringLiteral(" highlight"), [table] { table->OpenHighlightPreferences(); });
            // The link may be unset, in which case there is no natal table to open from here.
            if (table->Links.showRadix)
                OpenAndMeasure(what + QStringLiteral(" natal table"), [table] { table->Links.showRadix(); });
        });
    }

    QRect Area;
    // Class names of the windows measured so far in this run; the horary step waits on it and the
    // final check reads it.
    QSet<QString> Measured;
};

TEST_P(WindowFitTest, EveryWindowLiesOnTheScreenAndShowsItsContent)
{
    Measure(Form.get(), QStringLiteral("main window"));
    // The fourth kind used here, Y, needs a second chart and has its own step further down.
    for (const QChar kind : {QLatin1Char('N'), QLatin1Char('H'), QLatin1Char('C')})
        WalkTheMenus(kind);
    // A horary judgement: Continue in the considerations, Continue in the question.
    ShowKind(QLatin1Char('H'));
    OpenAndMeasure(
        QStringLiteral("horary judgement"),
        [this] {
            QAction* item = Command(QStringLiteral("MenuHoraryInterpretation"));
            ASSERT_NE(item, nullptr);
            item->trigger();
            // Waits with the event loop running, by default for up to five seconds, until the
            // judgement window has been measured. Without the wait its button could be pressed
            // before the window is there.
            EXPECT_TRUE(QTest::qWaitFor([this] { return Measured.contains(QStringLiteral("TForm24")); }))
                << Where(QStringLiteral("horary judgement"));
            // Its Preferences button opens the horary preferences.
            ASSERT_NE(Form24, nullptr);
            Form24->Button2->click();
        },
        [](QWidget* modal) {
            // The same answer function is called for each modal window, so the type decides which
            // Continue is meant. Any other modal window is just measured and closed.
            if (auto* considerations = qobject_cast<TForm22*>(modal))
                considerations->Button1Click();
            else if (auto* question = qobject_cast<TForm23*>(modal))
                question->Button1Click();
        });
    ShowKind(QLatin1Char('N'));
    // The table of aspects opened first after the start, its distances and a meaning.
    OpenAndMeasure(QStringLiteral("table of aspects"), [this] {
        PageLinks.openTableOfAspects();
        QCoreApplication::processEvents();
        ASSERT_NE(Form10, nullptr);
        // Its picture is drawn as wide as the laid-out window.
        EXPECT_EQ(Form10->Image1->width(), std::max(Form10->Scroll->viewport()->width(), Form10->Panel1->sizeHint().width()))
            << Where(QStringLiteral("table of aspects"));
        // Opened while the table of aspects still stands, as the distances are reached from it;
        // the inner call closes only its own window.
        OpenAndMeasure(QStringLiteral("distances"), [] { Form10->OpenDistances(1); });
    });
    // The selection window beside the database window.
    OpenAndMeasure(QStringLiteral("selection"), [this] {
        QAction* database = FindMenuItem(Form->findChild<QMenu*>(QStringLiteral("MenuChart")), QStringLiteral("MenuDatabase"));
        ASSERT_NE(database, nullptr);
        database->trigger();
        ASSERT_NE(Form3, nullptr);
        Form3->Button5->click();
    });
    // The time settings beside the new-chart window, and in edit mode the
    // rule editor of a rule line.
    OpenAndMeasure(
        QStringLiteral("time settings"),
        [this] {
            QAction* item = Command(QStringLiteral("MenuNewChart"));
            ASSERT_NE(item, nullptr);
            item->trigger();
        },
        [this](QWidget* modal) {
            // The work is done while the new-chart window is still open, as the time settings are
            // reached from its button. Other modal windows are left to the usual closing.
            auto* newChart = qobject_cast<TForm2*>(modal);
            if (newChart == nullptr)
                return;
            newChart->Button6->click();
            ASSERT_NE(Form5, nullptr);
            // A window's size and place are settled only once it is on the screen, so measuring
            // waits for that.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Form5));
            Measure(Form5, QStringLiteral("time settings"));
            Form5->Button17Click();
            // Checked before going on, because the double click below is to open the rule editor,
            // which belongs to edit mode.
            ASSERT_TRUE(TimeRegionEditMode());
            // The double click is called directly, without a mouse position, so the row it is
            // meant for has to be made current first.
            Form5->ListBox1->setCurrentRow(0);
            Form5->ListBox1DblClick();
            ASSERT_NE(Form12, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Form12));
            Measure(Form12, QStringLiteral("rule editor"));
            // Closed here, so it had to be measured above: the outer call finds only windows that
            // are still open when it looks.
            Form12->close();
        });
    // The pair's highlighting window.
    OpenAndMeasure(QStringLiteral("highlighting"), [this] {
        // Adding the partner's chart turns the single chart into a pair, kind Y, on which the
        // highlighting command is then looked up.
        Form->ApplyDataStr2(PartnerRecord, QLatin1Char('Y'));
        ASSERT_EQ(ChartKind, QLatin1Char('Y'));
        if (QAction* item = Command(QStringLiteral("MenuHighlightingAspects")))
            item->trigger();
    });
    // Back from the pair to a single natal chart, on which the meaning and the forecasts are
    // opened.
    ShowKind(QLatin1Char('N'));
    OpenAndMeasure(QStringLiteral("meaning"), [] { PageLinks.openMeaning(QStringLiteral("P1"), false, MeaningChart::First); });
    OpenTable(ForecastPurpose::Daily, QStringLiteral("daily forecast"));
    OpenTable(ForecastPurpose::Monthly, QStringLiteral("monthly forecast"));
    OpenTable(ForecastPurpose::Longterm, QStringLiteral("long-term forecast"));
    OpenTable(ForecastPurpose::AspectsIngress, QStringLiteral("sky month"));
    // The windows of this version, each measured at least once.
    for (const char* window : {"TForm2", "TForm3", "TForm4", "TForm5", "TForm6", "TForm7", "TForm8", "TForm9", "TForm10", "TForm11",
                               "TForm12", "TForm13", "TForm14", "TForm15", "TForm16", "TForm17", "TForm18", "TForm19", "TForm20", "TForm21",
                               "TForm22", "TForm23", "TForm24", "TForm25", "TForm26", "TForm27", "TForm28", "TForm29", "TForm30", "TForm31",
                               "TForm32", "TForm33", "TForm34"})
        EXPECT_TRUE(Measured.contains(QString::fromLatin1(window))) << Where(QString::fromLatin1(window)) << " never opened";
}

INSTANTIATE_TEST_SUITE_P(ScalesAndScreens, WindowFitTest,
                         ::testing::Values(Layout{0, {1366, 768}}, Layout{5, {1366, 768}}, Layout{0, {1920, 1080}},
                                           Layout{5, {1920, 1080}}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             // gtest wants unique names of letters, digits and underscores, here
                             // for example Scale5On1366. Only the width is used, so two screens of
                             // equal width at one scale would clash.
                             return "Scale" + std::to_string(info.param.Scale) + "On"
                                    + std::to_string(info.param.Screen.width());
                         });

} // namespace
