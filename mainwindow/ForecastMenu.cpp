/*
 * Builds the Forecast menu and carries one letter per forecast from the menu item to the window it
 * ends in. A triggered item calls StartForecastPick, which stores the letter in the shared pick
 * mode and opens the database window. The link set by ConnectForecastMenu later brings the letter
 * to ContinueForecast, which chooses the next window. The window links are tested when the menu
 * opens and again in both steps, so they may be filled after the menu is built.
 */
#include "mainwindow/ForecastMenu.h"

#include "calculation/ChartKinds.h"
#include "calculation/ChartSettings.h"
#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "mainwindow/ChartMenuCommands.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"
#include "records/Unit3Database.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <utility>

ForecastMenuLinks ForecastMenuWindows;

namespace {

const QString PeriodModes = QStringLiteral("DMF");
const QString ReturnModes = QStringLiteral("SL");
const QString TechniqueModes = QStringLiteral("GJTPWAXZ");
// These are kinds of the chart shown, not pick modes: 'S' and 'B' lead to the solar return's help,
// 'L' and 'U' to the lunar return's.
const QString ReturnKinds = QStringLiteral("SLBU");
// The Database section's line that says a window is missing.
constexpr int NotAvailableLine = 14;

// The items in menu order, each with the pick mode it sets; an empty name
// is a separator.
const std::array<std::pair<const char*, char>, 15> ForecastItems = {{
    {"MenuForecastDaily", 'D'},
    {"MenuForecastMonthly", 'M'},
    {"MenuForecastForeLong", 'F'},
    {"", 0},
    {"MenuForecastSolarReturn", 'S'},
    {"MenuForecastLunarReturn", 'L'},
    {"", 0},
    {"MenuForecastProgressedChart", 'G'},
    {"MenuForecastRegressedChart", 'J'},
    {"MenuForecastTransits", 'T'},
    {"MenuForecastProgressions", 'P'},
    {"MenuForecastConvProgressions", 'W'},
    {"MenuForecastSolarArcDirections", 'A'},
    {"MenuForecastSymbolicDirections", 'X'},
    {"MenuForecastProfections", 'Z'},
}};

// The techniques are named as their chart kinds are.
QString ItemCaption(const QString& name, QChar mode)
{
    // The letter's position in ChartKindLetters selects the title, so the two tables must keep the
    // same order.
    if (TechniqueModes.contains(mode))
        return ChartKindTitles.value(ChartKindLetters.indexOf(mode)) + QStringLiteral("…");
    // An item without a caption shows its own object name.
    return MenuCaptions.value(name, name);
}

ReturnBody ReturnBodyOf(QChar mode)
{
    // Any letter but 'S' gives the Moon, so the caller must first make sure that the mode is one
    // of ReturnModes.
    return mode == QLatin1Char('S') ? ReturnBody::Sun : ReturnBody::Moon;
}

// A period forecast starts on the person of the last one.
QString PersonToChoose(QChar mode)
{
    // An unset link or an empty answer, as before the first forecast, falls back to the record of
    // the current chart.
    const QString last = PeriodModes.contains(mode) && ForecastMenuWindows.lastForecastPerson
                             ? ForecastMenuWindows.lastForecastPerson()
                             : QString();
    return last.isEmpty() ? CurrentChartRecord : last;
}

// The forecast a person is picked for, as its menu item names it.
QString PickTitleOf(QChar mode)
{
    // The ellipsis belongs to the menu item only and is cut from the title.
    for (const auto& [name, itemMode] : ForecastItems)
        if (itemMode != 0 && QLatin1Char(itemMode) == mode)
            return ItemCaption(QString::fromLatin1(name), mode).remove(QStringLiteral("\u2026"));
    return {};
}

void ReportNotAvailable()
{
    ShowMsg(SectionText(LoadSectionTexts(QStringLiteral("Database"), NotAvailableLine), NotAvailableLine));
}

} // namespace

QChar ForecastPickMode(const QString& itemName)
{
    // Separators have an empty name, so without the mode test an empty itemName would match one
    // and return a null character instead of '0'.
    for (const auto& [name, mode] : ForecastItems)
        if (mode != 0 && itemName == QLatin1String(name))
            return QLatin1Char(mode);
    return QLatin1Char('0');
}

bool ForecastWindowExists(QChar mode)
{
    // Letters are matched in upper case; 's' would not be found, which is why ContinueForecast
    // converts its letter before asking.
    if (PeriodModes.contains(mode))
        return static_cast<bool>(ChartLinks.pickForecastPerson);
    if (ReturnModes.contains(mode))
        return static_cast<bool>(ForecastMenuWindows.openReturnLocation);
    // The progressed and regressed charts ('G', 'J') are the animation's; the
    // moving techniques are drawn on the main wheel and moved by it.
    if (IsKindIn(mode, QStringLiteral("GJ")))
        return static_cast<bool>(PageLinks.openAnimation);
    // Either link is enough, because ContinueForecast asks for the moment when there is no
    // animation to open.
    if (IsKindIn(mode, MovingChartKinds))
        return PageLinks.openAnimation || ForecastMenuWindows.askTechniqueMoment;
    return false;
}

QString ForecastHelpTopic(QChar chartKind)
{
    if (!ReturnKinds.contains(chartKind))
        return QStringLiteral("DailyForecast");
    return QStringLiteral("SB").contains(chartKind) ? QStringLiteral("SolarReturn") : QStringLiteral("LunarReturn");
}

QMenu* CreateForecastMenu(TForm1* mainWindow, QMenuBar* bar)
{
    QMenu* menu = bar->addMenu(MenuCaptions.value(QStringLiteral("MenuForecast")));
    menu->setObjectName(QStringLiteral("MenuForecast"));
    for (const auto& [name, mode] : ForecastItems) {
        if (mode == 0) {
            menu->addSeparator();
            continue;
        }
        const QChar pickMode = QLatin1Char(mode);
        QAction* item = menu->addAction(ItemCaption(QString::fromLatin1(name), pickMode));
        // The aboutToShow handler below finds the item by this name.
        item->setObjectName(QString::fromLatin1(name));
        QObject::connect(item, &QAction::triggered, mainWindow,
                         [mainWindow, pickMode] { StartForecastPick(mainWindow, pickMode); });
    }
    // A forecast whose window this version lacks is greyed, as the menu opens
    // (the program entry links the windows after the menus are made).
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        for (const auto& [name, mode] : ForecastItems)
            if (mode != 0)
                if (QAction* item = menu->findChild<QAction*>(QString::fromLatin1(name)))
                    item->setEnabled(ForecastWindowExists(QLatin1Char(mode)));
    });
    menu->addSeparator();
    QAction* help = menu->addAction(HelpCaption);
    help->setObjectName(QStringLiteral("MenuForecastHelp"));
    // ChartKind is read at the click, so the topic and title follow the chart shown then, not the
    // one shown when the menu was made.
    QObject::connect(help, &QAction::triggered, mainWindow, [help] {
        const bool returnShown = ReturnKinds.contains(ChartKind);
        OpenHelpTopic(ForecastHelpTopic(ChartKind), returnShown ? help->text() : DailyForecastTitle);
    });
    return menu;
}

void StartForecastPick(TForm1* mainWindow, QChar mode)
{
    // The menu greys such items, but a forecast window can call this directly. Returning before
    // the clock is paused leaves a live chart running, and '0' drops a pick still pending.
    if (!ForecastWindowExists(mode)) {
        DatabasePickMode = QLatin1Char('0');
        ReportNotAvailable();
        return;
    }
    mainWindow->PauseLiveClock();
    mainWindow->Button5Click();
    // Mode and title are set before the database window opens, since it opens for the forecast
    // they name.
    DatabasePickMode = mode;
    PickPurposeMode = mode;
    PickPurposeTitle = PickTitleOf(mode);
    OpenDatabaseForPerson(mainWindow, PersonToChoose(mode));
}

void ContinueForecast(TForm1* mainWindow, QChar letter)
{
    // Cleared first, so that the early returns below also leave no pick pending.
    DatabasePickMode = QLatin1Char('0');
    const QChar mode = letter.toUpper();
    if (!ForecastWindowExists(mode))
        return ReportNotAvailable();
    if (ReturnModes.contains(mode)) {
        mainWindow->PauseLiveClock();
        // While the location window opens, the lower-case letter tells it
        // that the person is picked.
        DatabasePickMode = letter.toLower();
        ForecastMenuWindows.openReturnLocation(ReturnBodyOf(mode));
        DatabasePickMode = QLatin1Char('0');
        return;
    }
    if (IsKindIn(mode, QStringLiteral("GJ"))) {
        PageLinks.openAnimation(mode);
        return;
    }
    if (IsKindIn(mode, MovingChartKinds)) {
        // The chart has to be opened before either link is called: both go on from the technique
        // chart shown, and the date dialog is preset with SecondChart's time.
        mainWindow->OpenTechniqueChart(CurrentChartRecord, mode, TimestampToArray(NowUtcTimestamp()));
        if (PageLinks.openAnimation)
            PageLinks.openAnimation(mode);
        else
            ForecastMenuWindows.askTechniqueMoment(SecondChart.ChartUtcTime);
    }
}

void ConnectForecastMenu(TForm1* mainWindow)
{
    // Both links keep the bare window pointer, so they may be called only while the main window
    // lives. From here on the two returns count as available in ForecastWindowExists.
    ChartLinks.startTechnique = [mainWindow](QChar letter) { ContinueForecast(mainWindow, letter); };
    ForecastMenuWindows.openReturnLocation = [mainWindow](ReturnBody body) {
        mainWindow->OpenLocation(body == ReturnBody::Sun ? LocationWindowMode::SolarReturn
                                                         : LocationWindowMode::LunarReturn);
    };
}
