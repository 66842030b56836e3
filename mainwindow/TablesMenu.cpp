/*
 * Builds the Tables menu and passes its commands to the windows behind PageLinks. Items are found
 * again by object name, so the names given in CreateTablesMenu have to match those in
 * EnableTablesItems. An item whose link is empty is disabled, which is why the handlers call their
 * links without testing them. The date-range tables take a path of their own, through
 * OpenDateRangeDialog.
 */
#include "mainwindow/TablesMenu.h"

#include "foundation/Language.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "records/MainWindowLinks.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace {

// The text tables of the chart, in the order the tables window numbers them.
constexpr const char* TextTableItems[] = {"MenuTablesArabicParts", "MenuTablesAsteroids", "MenuTablesFixedStars",
                                          "MenuTablesLongitudeMidpoints", "MenuTablesDeclinationMidpoints"};

QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, const std::function<void()>& handler = {})
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    // An item added without a handler stays unconnected, since calling an empty std::function
    // throws.
    if (handler)
        QObject::connect(item, &QAction::triggered, menu, handler);
    return item;
}

// The dialog stands in front of the chart: the live clock and the table of
// aspects of the chart shown stop meanwhile.
void OpenDateRangeDialog(TForm1* mainWindow, DateRangeTable table, const TimeArray& moment)
{
    mainWindow->PauseLiveClock();
    // Closing is optional and its link is tested, while openDateRangeDialog has to be filled
    // before this function is called.
    if (PageLinks.closeTableOfAspects)
        PageLinks.closeTableOfAspects();
    PageLinks.openDateRangeDialog(table, moment);
}

// Taken at the time of the click, so the dialog is preset to the current moment in universal time.
TimeArray Now() { return TimestampToArray(NowUtcTimestamp()); }

} // namespace

QMenu* CreateTablesMenu(TForm1* mainWindow, QMenuBar* bar)
{
    QMenu* menu = bar->addMenu(MenuCaptions.value(QStringLiteral("MenuTables")));
    menu->setObjectName(QStringLiteral("MenuTables"));
    int table = 0;
    for (const char* name : TextTableItems) {
        const QString itemName = QString::fromLatin1(name);
        // The number is captured by value, so each item keeps its own: 0 for the Arabic parts up
        // to 4 for the declination midpoints. A reference would outlive the local variable.
        AddItem(menu, itemName, MenuCaptions.value(itemName), [table] { PageLinks.openTextTable(table); });
        ++table;
    }
    menu->addSeparator();
    AddItem(menu, QStringLiteral("MenuTableOfAspects"), TableOfAspectsCaption, [] { PageLinks.openTableOfAspects(); });
    AddItem(menu, QStringLiteral("MenuTablesPlanetaryLadder"),
            MenuCaptions.value(QStringLiteral("MenuTablesPlanetaryLadder")), [] { PageLinks.openPlanetaryLadder(); });
    menu->addSeparator();
    AddItem(menu, QStringLiteral("MenuTablesAspectsIngress"), AspectsIngressCaption + QStringLiteral("…"),
            [mainWindow] { MenuTablesAspectsIngressClick(mainWindow, Now()); });
    AddItem(menu, QStringLiteral("MenuTablesPlanetaryHours"), PlanetaryHoursCaption + QStringLiteral("…"),
            [mainWindow] { MenuTablesPlanetaryHoursClick(mainWindow); });
    menu->addSeparator();
    AddItem(menu, QStringLiteral("MenuTablesHelp"), HelpCaption,
            [menu] { OpenHelpTopic(QStringLiteral("Tables"), menu->title()); });
    // Sets the state once at creation, so items without a link start out disabled even before the
    // menu is first opened.
    EnableTablesItems(menu);
    // The program entry fills the links after the main window exists.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { EnableTablesItems(menu); });
    return menu;
}

void EnableTablesItems(QMenu* menu)
{
    const auto enable = [menu](const char* name, bool available) {
        // A name that no item in the menu carries is passed over.
        if (QAction* item = menu->findChild<QAction*>(QString::fromLatin1(name)))
            item->setEnabled(available);
    };
    for (const char* name : TextTableItems)
        enable(name, static_cast<bool>(PageLinks.openTextTable));
    enable("MenuTableOfAspects", static_cast<bool>(PageLinks.openTableOfAspects));
    enable("MenuTablesPlanetaryLadder", static_cast<bool>(PageLinks.openPlanetaryLadder));
    // Both date-range tables open through the same dialog, so one link decides for the two items.
    const bool dialog = static_cast<bool>(PageLinks.openDateRangeDialog);
    enable("MenuTablesAspectsIngress", dialog);
    enable("MenuTablesPlanetaryHours", dialog);
}

// The moment comes from the caller, so the dialog can be preset to a month other than the current
// one; the menu item passes the present time.
void MenuTablesAspectsIngressClick(TForm1* mainWindow, const TimeArray& Month)
{
    OpenDateRangeDialog(mainWindow, DateRangeTable::AspectsIngress, Month);
}

void MenuTablesPlanetaryHoursClick(TForm1* mainWindow)
{
    // Unlike the aspects table, this one takes no moment from its caller and starts from the
    // present.
    OpenDateRangeDialog(mainWindow, DateRangeTable::PlanetaryHours, Now());
}
