// The Tables menu: which items a version without their windows offers, and
// the date dialog the two date-range items open.
#include "mainwindow/TablesMenu.h"

#include "forecasts/Unit29HighlightForecast.h"
#include "foundation/Language.h"
#include "mainwindow/LiveChart.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/UserFolder.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <cstdlib>

namespace {

// Opens the Tables menu of a started main form and triggers its items, with the program's
// window-opening callbacks in the global PageLinks replaced by lambdas that only log. The
// fixture's logs, Calls and Dialogs, then show which window an item asked for, in what order and
// for which moment. An item's enabled state follows the links present when the menu announces that
// it is about to show, so a test fills the links first and fetches the menu afterwards.
const char* const TextTables[] = {"MenuTablesArabicParts", "MenuTablesAsteroids", "MenuTablesFixedStars",
                                  "MenuTablesLongitudeMidpoints", "MenuTablesDeclinationMidpoints"};
const char* const LinkedItems[] = {"MenuTableOfAspects", "MenuTablesPlanetaryLadder", "MenuTablesAspectsIngress",
                                   "MenuTablesPlanetaryHours"};

// Holds its own copy of the moment, because the callback receives it by reference and the tests
// read it after the call has returned.
struct DialogCall {
    DateRangeTable Table;
    TimeArray Moment;
};

class TablesMenuTest : public UserFolderTest {
protected:
    void TearDown() override
    {
        // The lambdas capture this fixture, so the global must drop them before the fixture is
        // destroyed, or a later test could call into a dead object.
        PageLinks = ChartPageLinks();
        UserFolderTest::TearDown();
    }
    void FillLinks()
    {
        PageLinks.openTableOfAspects = [this] { Calls << QStringLiteral("aspects"); };
        PageLinks.closeTableOfAspects = [this] { Calls << QStringLiteral("close aspects"); };
        PageLinks.openPlanetaryLadder = [this] { Calls << QStringLiteral("ladder"); };
        PageLinks.openTextTable = [this](int table) { Calls << QStringLiteral("text %1").arg(table); };
        PageLinks.openDateRangeDialog = [this](DateRangeTable table, const TimeArray& moment) {
            Calls << QStringLiteral("dialog");
            Dialogs.push_back({table, moment});
        };
    }
    static QMenu* TablesMenu(TForm1& form)
    {
        QMenu* menu = form.findChild<QMenu*>(QStringLiteral("MenuTables"));
        EXPECT_NE(menu, nullptr);
        // The menu never pops up here, so the signal is emitted by hand to make the form update
        // the items' enabled state.
        emit menu->aboutToShow();
        return menu;
    }
    static QAction* Item(QMenu* menu, const char* name)
    {
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    // The difference is absolute, so a moment before or after the present counts alike.
    static qint64 SecondsFromNow(const TimeArray& moment)
    {
        return std::llabs(SecondsBetween(ArrayToTimestamp(moment), NowUtcTimestamp()));
    }

    // One log shared by the links, so a comparison checks the order of calls as well as their
    // presence.
    QStringList Calls;
    std::vector<DialogCall> Dialogs;
};

TEST_F(TablesMenuTest, ItemsWithoutTheirWindowAreDisabled)
{
    // No link is filled yet, which is why both groups of items must start out disabled.
    auto form = Start();
    QMenu* menu = TablesMenu(*form);
    for (const char* name : TextTables)
        EXPECT_FALSE(Item(menu, name)->isEnabled()) << name;
    for (const char* name : LinkedItems)
        EXPECT_FALSE(Item(menu, name)->isEnabled()) << name;

    // The program entry fills the links once the main window exists: the
    // menu looks again when it opens.
    FillLinks();
    menu = TablesMenu(*form);
    for (const char* name : TextTables)
        EXPECT_TRUE(Item(menu, name)->isEnabled()) << name;
    for (const char* name : LinkedItems)
        EXPECT_TRUE(Item(menu, name)->isEnabled()) << name;
    Item(menu, "MenuTableOfAspects")->trigger();
    Item(menu, "MenuTablesPlanetaryLadder")->trigger();
    for (const char* name : TextTables)
        Item(menu, name)->trigger();
    // The number after "text" is the item's position in TextTables: "MenuTablesFixedStars" stands
    // third and must pass 2. Reordering that array breaks this check.
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("aspects"), QStringLiteral("ladder"), QStringLiteral("text 0"),
                                  QStringLiteral("text 1"), QStringLiteral("text 2"), QStringLiteral("text 3"),
                                  QStringLiteral("text 4")}));
    Stop(form);
}

// Each date-range item opens the dialog for its own table, at the current
// moment, with the live clock stopped and the table of aspects closed.
TEST_F(TablesMenuTest, DateRangeItemsOpenTheDialogForTheirTable)
{
    FillLinks();
    auto form = Start();
    form->MenuCurrentChartClick();
    form->StopCurrentTime(); // the live clock runs
    // Unless the clock runs at this point, finding it stopped after the first item would prove
    // nothing.
    ASSERT_TRUE(form->LiveClock->Running());
    QMenu* menu = TablesMenu(*form);
    Item(menu, "MenuTablesAspectsIngress")->trigger();
    EXPECT_FALSE(form->LiveClock->Running());
    Item(menu, "MenuTablesPlanetaryHours")->trigger();
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("close aspects"), QStringLiteral("dialog"),
                                  QStringLiteral("close aspects"), QStringLiteral("dialog")}));
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_EQ(Dialogs[0].Table, DateRangeTable::AspectsIngress);
    EXPECT_EQ(Dialogs[1].Table, DateRangeTable::PlanetaryHours);
    // The present is read again here, a little after the dialog calls, so the moments may lag: one
    // taken at 12:00:58 and checked at 12:01:01 differs by 3 seconds.
    for (const DialogCall& call : Dialogs)
        EXPECT_LE(SecondsFromNow(call.Moment), 60);

    // The aspects-and-ingress table's New Table keeps the month it shows.
    const TimeArray shown = {2025, 9, 16, 0, 0, 0};
    // Called directly with a moment, the handler must pass on exactly that one instead of the
    // current time, hence the strict equality below.
    MenuTablesAspectsIngressClick(form.get(), shown);
    ASSERT_EQ(Dialogs.size(), 3u);
    EXPECT_EQ(Dialogs[2].Table, DateRangeTable::AspectsIngress);
    EXPECT_EQ(Dialogs[2].Moment, shown);
    Stop(form);
}

// The date dialog leaves the forecast highlight window as it is: its mark
// choosers stay for the next forecast table.
TEST_F(TablesMenuTest, TheHighlightWindowKeepsItsMarkChoosers)
{
    FillLinks();
    auto form = Start();
    TForm29 highlight;
    highlight.Prepare(0, true);
    // A child widget counts as visible only while its window is shown, so the window stays open
    // until the last check.
    highlight.show();
    ASSERT_TRUE(highlight.MarkBoxes[0]->isVisible());
    ASSERT_TRUE(highlight.MarkBoxes[1]->isVisible());
    QMenu* menu = TablesMenu(*form);
    Item(menu, "MenuTablesAspectsIngress")->trigger();
    Item(menu, "MenuTablesPlanetaryHours")->trigger();
    EXPECT_TRUE(highlight.MarkBoxes[0]->isVisible());
    EXPECT_TRUE(highlight.MarkBoxes[1]->isVisible());
    highlight.hide();
    Stop(form);
}

// Scratch pictures for a look: ZORVANE_SHOT_DIR names their folder.
TEST_F(TablesMenuTest, MenuRendersInEachLanguage)
{
    FillLinks();
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        // The language is set before the form starts, so that its menu is built with that
        // language's captions.
        UseLanguage(language);
        auto form = Start();
        QMenu* menu = TablesMenu(*form);
        EXPECT_EQ(menu->title(), MenuCaptions.value(QStringLiteral("MenuTables")));
        for (QAction* item : menu->actions())
            EXPECT_TRUE(item->isSeparator() || !item->text().trimmed().isEmpty()) << item->objectName().toStdString();
        EXPECT_TRUE(Item(menu, "MenuTablesHelp")->isEnabled());
        // With the variable unset the string is empty: the checks above still run and no picture
        // is written.
        if (!shots.isEmpty()) {
            // A menu that was never popped up has not been laid out, so it is sized to its items
            // before the grab.
            menu->adjustSize();
            menu->grab().save(shots + QStringLiteral("/menu-tables-") + language + QStringLiteral(".png"));
        }
        Stop(form);
    }
}

} // namespace
