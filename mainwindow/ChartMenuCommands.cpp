/*
 * Ties menu items to the commands and windows they open. The Connect functions compare an item's
 * name and return false if it is not theirs; those that go through a link also refuse while that
 * link is empty, so links must be filled before the menu is connected. The record commands pause
 * the live clock and make Form2 and Form3 if needed before using them. ChartLinks leads back from
 * those windows to the main window.
 */
#include "mainwindow/ChartMenuCommands.h"

#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "mainwindow/MainCharts.h"
#include <QHash>
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/Unit1Main.h"
#include "records/ChartDatabase.h"
#include "records/CurrentLocation.h"
#include "records/DatabaseList.h"
#include "records/MainWindowLinks.h"
#include "records/DatabaseListView.h"
#include "records/PlacePicker.h"
#include "records/TimeRegionDataDate.h"
#include "records/Unit2NewChart.h"
#include "records/Unit3Database.h"
#include "foundation/utils/Scaling.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScreen>

void PlaceBeside(QWidget* window, const TForm1* mainWindow, int offset)
{
    const int workWidth = WorkAreaOf(mainWindow).width();
    // The left edge is capped so that the window ends 10 pixels short of the work width; y is
    // kept. With the main window at x 1500, an offset of 100, a work width of 1920 and a window
    // 600 wide, min(1600, 1320) - 10 gives 1310.
    window->move(std::min(mainWindow->x() + offset, workWidth - window->width()) - 10, window->y());
    FitWindowToWorkArea(window, window->size());
}

namespace {

// Form2 must exist, and the caller must have set NewChartKind and EditedChartRecord, because exec
// does not return until the window closes.
void ShowNewChartWindow(TForm1* mainWindow, const QString& record, bool editing)
{
    Form2->SetInitialData(record);
    Form2->PrepareOpening(editing);
    PlaceBeside(Form2, mainWindow, 100);
    Form2->exec();
}

} // namespace

// The windows go with the main window, their parent; their globals must
// not outlive them.
void EnsureChartRecordWindows(TForm1* mainWindow)
{
    if (Form3 == nullptr) {
        Form3 = new TForm3(mainWindow);
        QObject::connect(Form3, &QObject::destroyed, [] { Form3 = nullptr; });
    }
    if (Form2 == nullptr) {
        Form2 = new TForm2(mainWindow);
        QObject::connect(Form2, &QObject::destroyed, [] { Form2 = nullptr; });
    }
}

void ConnectChartWindowsToMainWindow(TForm1* mainWindow)
{
    // The kind is reset before the record is applied, so the former kind does not carry over into
    // the opening; the second chart instead passes 'Y' and leaves ChartKind alone here.
    ChartLinks.openChart = [mainWindow](const QString& record) {
        ChartKind = QLatin1Char('0');
        mainWindow->ApplyUserDataString(record);
    };
    ChartLinks.openSecondChart = [mainWindow](const QString& record) {
        mainWindow->ApplyDataStr2(record, QLatin1Char('Y'));
    };
    ChartLinks.openReturnChart = [mainWindow](const QString& record, double returnLongitude) {
        mainWindow->OpenReturnChart(record, returnLongitude);
    };
    ChartLinks.startNewInstance = [mainWindow] { mainWindow->StartNewInstance(); };
}

// Form2 is used without a null test, so EnsureChartRecordWindows has to run first. The limit and
// the plus-year stamp are each derived from the value set just before, so those pairs must keep
// their order.
void PrepareNewChartWindow()
{
    TimeRegionDataStamp = TimeRegionDataDate();
    TimeRegionDataLimit = TimeRegionDataLimitOf(TimeRegionDataStamp);
    NowUniversalStamp = NowUtcTimestamp();
    NowUtcPlusYear = AddYearsTimestamp(NowUniversalStamp, 1);
    Form2->ComboBox1->setCurrentIndex(0);
    Form2->SetCountryComboBox();
    if (Form3 != nullptr && Form3->isVisible())
        Form3->hide();
}

void OpenNewChartWindow(TForm1* mainWindow)
{
    mainWindow->PauseLiveClock();
    EnsureChartRecordWindows(mainWindow);
    PrepareNewChartWindow();
    NewChartKind = QLatin1Char('N');
    Form2->EditedChartRecord.clear();
    // With a DefaultYear of 2000 the starting record is 20000101120000LX: noon on 1 January, then
    // the letters L and X.
    ShowNewChartWindow(mainWindow, IntToStrZero(DefaultYear, 4) + QStringLiteral("0101120000LX"), false);
}

void OpenChangeDataWindow(TForm1* mainWindow)
{
    mainWindow->PauseLiveClock();
    EnsureChartRecordWindows(mainWindow);
    if (Form3->isVisible())
        Form3->hide();
    // Tested before anything is prepared, so a refused chart leaves NewChartKind and Form2's
    // edited record as they were.
    if (!ContainsRecord(LoadChartDatabase(), CurrentChartRecord)) {
        QApplication::beep();
        ShowMsg(MsgChartNotEditable);
        return;
    }
    PrepareNewChartWindow();
    NewChartKind = ChartKind;
    Form2->EditedChartRecord = CurrentChartRecord;
    ShowNewChartWindow(mainWindow, CurrentChartRecord, true);
}

void OpenSaveAsWindow(TForm1* mainWindow)
{
    mainWindow->PauseLiveClock();
    EnsureChartRecordWindows(mainWindow);
    PrepareNewChartWindow();
    NewChartKind = QLatin1Char('E');
    // Taken from the first chart, not from the clock, and used for both the edited record and the
    // initial data.
    const Timestamp moment = ArrayToTimestamp(FirstChart.ChartTime);
    // A bare timestamp matches no database line, so the save adds a new record.
    Form2->EditedChartRecord = moment;
    // The 38 blanks keep the later parts at their positions: with a 14-character timestamp the L
    // is character 15, the E is character 54 and the location starts at 55.
    ShowNewChartWindow(mainWindow, moment + QLatin1Char('L') + QString(38, QLatin1Char(' ')) + QLatin1Char('E')
                                       + CurrentLocation,
                       false);
}

namespace {

void ListDatabase(TForm1* mainWindow, int kindFilter)
{
    mainWindow->PauseLiveClock();
    EnsureChartRecordWindows(mainWindow);
    Form3->ComboBox1->setCurrentIndex(kindFilter);
    PlaceBeside(Form3, mainWindow, 80);
    Form3->LoadDatabase();
}

// The list of the shown chart's kind; the natal charts for any other kind.
void ListDatabaseForKind(TForm1* mainWindow)
{
    // The position in the string plus one is the filter's index: E gives 1, D gives 4, and a
    // letter not found gives -1 + 1 = 0, the natal charts.
    ListDatabase(mainWindow, static_cast<int>(QStringLiteral("EIHD").indexOf(ChartKind)) + 1);
    Form3->ListBox1Click();
}

} // namespace

void OpenDatabaseWindow(TForm1* mainWindow)
{
    // A pick left unfinished (a partner, a forecast's person) ends here: this
    // command only opens the chart chosen.
    DatabasePickMode = QLatin1Char('0');
    ListDatabaseForKind(mainWindow);
}

void OpenSynastryPartnerPick(TForm1* mainWindow)
{
    // The pair is made with the birth chart, never with a return shown.
    mainWindow->Button5Click();
    DatabasePickMode = QLatin1Char('Y');
    ListDatabaseForKind(mainWindow);
}

// DatabasePickMode is not touched here, so the mode the caller has set stays in force.
void OpenDatabaseForPerson(TForm1* mainWindow, const QString& person)
{
    ListDatabase(mainWindow, 0);
    // Searched from the bottom, so of two equal records the lower row is chosen. With no match the
    // selection stays as the load left it, and ListBox1Click still runs.
    for (int row = Form3->ListBox1->count() - 1; row >= 0; --row) {
        if (Form3->ListBox1->recordAt(row) == person) {
            Form3->ListBox1->setCurrentRow(row);
            break;
        }
    }
    Form3->ListBox1Click();
}

bool ConnectChartRecordMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item)
{
    static const std::pair<const char*, void (*)(TForm1*)> commands[] = {
        {"MenuNewChart", OpenNewChartWindow},
        {"MenuDatabase", OpenDatabaseWindow},
        {"MenuChangeData", OpenChangeDataWindow},
        {"MenuCurrentSaveAs", OpenSaveAsWindow},
        {"MenuSynastry", OpenSynastryPartnerPick},
    };
    for (const auto& [name, open] : commands) {
        if (itemName != QLatin1String(name))
            continue;
        // The init-capture copies the function pointer, since a structured binding cannot be
        // captured by plain name before C++20. With mainWindow as context the connection ends when
        // that window is destroyed.
        QObject::connect(item, &QAction::triggered, mainWindow, [mainWindow, open = open] { open(mainWindow); });
        return true;
    }
    return false;
}

bool ConnectSettingsMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item)
{
    const bool chart = itemName == QLatin1String("MenuChartSettings");
    const bool aspectsMenu = itemName == QLatin1String("MenuAspectOrbSettings");
    if (!chart && !aspectsMenu && itemName != QLatin1String("MenuAspectOrbs"))
        return false;
    // Looks the link up at each call rather than once, so a click uses what PageLinks holds at
    // that time.
    const auto link = [chart] { return chart ? PageLinks.openChartSettings : PageLinks.openOrbSettings; };
    if (!link())
        return false;
    item->setShortcut(chart ? Qt::Key_F4 : Qt::Key_F5);
    // The Aspects menu shows the same F5 as the Chart menu's orb item; two
    // window-wide F5 keys would cancel each other out.
    if (aspectsMenu)
        item->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(item, &QAction::triggered, mainWindow, [link] {
        if (const auto open = link())
            open(ChartKind);
    });
    return true;
}

bool ConnectHoraryMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item)
{
    // A pointer to the PageLinks entry, not a copy of the function: the click follows a later
    // change, and the second test there covers an entry emptied since.
    std::function<void()>* link = itemName == QLatin1String("MenuHoraryInterpretation") ? &PageLinks.openHoraryInterpretation
                                  : itemName == QLatin1String("MenuPlanetaryStrength")  ? &PageLinks.openPlanetaryStrength
                                                                                         : nullptr;
    if (link == nullptr || !*link)
        return false;
    // Both windows are modal: the windows that follow the chart close first.
    QObject::connect(item, &QAction::triggered, mainWindow, [link] {
        if (Form3 != nullptr && Form3->isVisible())
            Form3->hide();
        if (PageLinks.closeMeaning)
            PageLinks.closeMeaning();
        if (PageLinks.closeTableOfAspects)
            PageLinks.closeTableOfAspects();
        if (*link)
            (*link)();
    });
    return true;
}

bool ConnectAnimationMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item)
{
    if (itemName != QLatin1String("MenuAnimation") || !PageLinks.openAnimation)
        return false;
    QObject::connect(item, &QAction::triggered, mainWindow, [] {
        if (PageLinks.openAnimation)
            PageLinks.openAnimation(ChartKind);
    });
    return true;
}

// Must be filled before the menu is connected: while it is empty, ConnectRectificationMenuItem
// returns false and leaves the item unconnected.
std::function<void()> RectificationWindowLink;

namespace {

// A window that works on the birth chart shown: the database and meaning
// windows close and a forecast view is left first.
void LeaveForWindowOfChart(TForm1* mainWindow)
{
    if (Form3 != nullptr && Form3->isVisible())
        Form3->hide();
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    mainWindow->Button5Click();
}

} // namespace

bool ConnectRectificationMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item)
{
    if (itemName != QLatin1String("MenuRectification") || !RectificationWindowLink)
        return false;
    QObject::connect(item, &QAction::triggered, mainWindow, [mainWindow] {
        LeaveForWindowOfChart(mainWindow);
        if (RectificationWindowLink)
            RectificationWindowLink();
    });
    return true;
}

bool ConnectInterpretationMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item)
{
    if (itemName != QLatin1String("MenuInterpretation") || !PageLinks.openInterpretation)
        return false;
    QObject::connect(item, &QAction::triggered, mainWindow, [mainWindow] {
        LeaveForWindowOfChart(mainWindow);
        InterpretationChoice choice;
        // Read after LeaveForWindowOfChart, so the kind tested is the one in force once a forecast
        // view is left. For kinds other than 'Y' the relation fields keep their defaults.
        if (ChartKind == QLatin1Char('Y')) {
            const RelationChoice relation = mainWindow->ChooseInterpretationRelation();
            choice.RelationIndex = relation.Index;
            choice.RelationText = RelationshipTypes.value(relation.Index);
            // The genders are joined in chart order, so M in the first chart and F in the second
            // give MF.
            choice.PairLetter = GetPairTypeChar(QString(FirstChart.ChartGender) + SecondChart.ChartGender, relation.Index);
        }
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int workWidth = screen != nullptr ? screen->availableGeometry().width() : 1920;
        // Leaves 430 scaled pixels and a 10-pixel margin to the right, but does not go below 0.
        // With the main window at x 1700, a scale of 1 and a work width of 1920, min(1900, 1480)
        // gives 1480.
        choice.Left = std::max(0, std::min(mainWindow->x() + 200, workWidth - RoundToInt(430 * ScaleFactor) - 10));
        if (PageLinks.openInterpretation)
            PageLinks.openInterpretation(choice);
    });
    return true;
}

QString OverviewTopicOfKind(QChar kind)
{
    static const QHash<QChar, QString> techniques = {
        {QLatin1Char('A'), QStringLiteral("SolArcDirections")}, {QLatin1Char('G'), QStringLiteral("ProgressedChart")},
        {QLatin1Char('J'), QStringLiteral("RegressedChart")},   {QLatin1Char('P'), QStringLiteral("SecProgressions")},
        {QLatin1Char('T'), QStringLiteral("Transits")},         {QLatin1Char('W'), QStringLiteral("ConvProgressions")},
        {QLatin1Char('X'), QStringLiteral("SymbDirections")},   {QLatin1Char('Z'), QStringLiteral("Profections")},
    };
    if (techniques.contains(kind))
        return techniques.value(kind);
    // A return drawn with the natal chart shares one page whichever it is.
    if (kind == QLatin1Char('B') || kind == QLatin1Char('U'))
        return QStringLiteral("AboutChart-BU");
    // The kind letter itself completes the topic name, so 'N' gives AboutChart-N; a new kind needs
    // a topic of that name unless it gets an entry in the table above.
    return QStringLiteral("AboutChart-") + kind;
}
