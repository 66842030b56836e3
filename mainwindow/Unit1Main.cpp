/*
 * Drives the main window: it builds the page, menus and panels, opens chart records, has them
 * calculated and draws the result as one scrolling page. A record goes through OpenRecord, which
 * checks it, loads its kind's settings and calculates into FirstChart; ApplyDataStr2 and
 * OpenTechniqueChart fill SecondChart as well, and DrawChartPage then builds the pictures and
 * places the controls over them. Changed options mostly end in FormRefresh, which chooses by
 * ChartKind how to open the chart again. Kind, charts, records and aspect list are shared by these
 * methods, so the order of their assignments matters.
 */
#include "mainwindow/Unit1Main.h"

#include "calculation/ChartKinds.h"
#include "mainwindow/SharingMenu.h"
#include "mainwindow/TablesMenu.h"
#include "mainwindow/TechniqueChart.h"
#include "calculation/ChartSettings.h"
#include "calculation/HorarySettings.h"
#include "calculation/Moon.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "calculation/SensitivePoints.h"
#include "drawing/AspectPairs.h"
#include "drawing/GlyphTables.h"
#include "drawing/GraphTexts.h"
#include "drawing/Palette.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SettingsApplied.h"
#include "foundation/Unit25Text.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/ChartMenuCommands.h"
#include "mainwindow/ChartOpening.h"
#include "mainwindow/ChartPageView.h"
#include "calculation/ChartPipeline.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/HouseMenu.h"
#include "mainwindow/LiveChart.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/MainStartup.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/PageScrolling.h"
#include "mainwindow/Unit4About.h"
#include "mainwindow/PlaceRules.h"
#include "mainwindow/WindowPlacement.h"
#include "platform/Processes.h"
#include "platform/Shell.h"
#include "records/ChartRecord.h"
#include "records/CurrentLocation.h"
#include "records/TimeRegions.h"
#include "records/Unit3Database.h"
#include "foundation/utils/Scaling.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QDir>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QVariant>
#include <QWheelEvent>
#include <cmath>

TForm1* Form1 = nullptr;

namespace {

// In milliseconds. The delay starts once FormCreate has succeeded, and when it ends Timer4Timer
// creates the help and text windows.
constexpr int DeferredStartDelay = 500;
constexpr int PlacementDelay = 200;
// The hand-off text is otherwise a chart record. RestartProgram writes this word instead, and
// Timer4Timer of the next instance compares with it to show the guide again.
const QString UserGuideHandOff = QStringLiteral("UserGuide");
// A scale item is named by this prefix and its index, such as Scale3. ApplySettings passes that
// object name on as the choice made, while a language item carries its bare folder name.
const QString ScaleItemPrefix = QStringLiteral("Scale");
const QString MaximizedState = QStringLiteral("wsMaximized");
// As the stored window state this asks for a new placement: SetWindowGeometry then starts Timer2,
// which replaces it with wsNormal or wsMaximized.
const QString ResetWindowState = QStringLiteral("0");

// The Chart menu items that open other windows; an item whose window the
// program does not have yet stays disabled.
const char* const PendingChartItems[] = {"MenuNewChart",      "MenuDatabase",   "MenuChangeData",
                                         "MenuCurrentLocation", "MenuCurrentSaveAs", "MenuInterpretation",
                                         "MenuHoraryInterpretation", "MenuAnimation", "MenuRectification",
                                         "MenuRelocation",    "MenuNewLocation", "MenuNatalChart",
                                         "MenuRelocationHelp", "MenuSynastry",   "MenuPlanetaryStrength",
                                         "MenuChartSettings", "MenuAspectOrbs"};
// The Aspects menu's series in menu order: conjunction, easy, hard, quintile,
// novile, septile, quincunx, parallel, mutual reception.
constexpr std::array<int, 9> AspectSeriesMenuOrder = {1, 3, 2, 5, 9, 7, 6, 8, 4};
constexpr int ChartPositionCount = 4;
// Pictures the live chart repaints every second, and with the wheel.
constexpr std::initializer_list<int> LivePanels = {2, 3, 4, 5, 8};
constexpr std::initializer_list<int> WheelPanels = {1, 7, 6};

// A caption the language texts lack falls back to the item's own name, so the menu never shows an
// empty entry for a missing key.
QString Caption(const char* itemName)
{
    return MenuCaptions.value(QString::fromLatin1(itemName), QString::fromLatin1(itemName));
}

// The Transits and Progressions help items share their captions with the
// forecast windows.
QString HelpItemCaption(const QString& itemName)
{
    if (itemName == QLatin1String("MenuHelpTransits"))
        return TransitsCaption;
    if (itemName == QLatin1String("MenuHelpProgressions"))
        return ProgressionsCaption;
    return MenuCaptions.value(itemName, itemName);
}

// Reads ShownChartSettings, so the settings of the kind must be loaded before a place is set.
// GetCurrentChartSettings and LoadRecordIdentity keep that order.
int HouseSystemForLatitude(double latitude)
{
    return HouseSystemOf(ShownChartSettings, latitude);
}

// The offset of the shown chart's place at a universal time.
int OffsetInForceAt(const Timestamp& universalTime)
{
    return UniversalToLocal(universalTime, FirstChart.ChartTimeRegionRules).Offset;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    PageScroll = new QScrollArea(this);
    PageScroll->setWidgetResizable(false);
    PageScroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget hands it to the scroll area, which deletes it. The
    // relation box, the house controls and the finding panel are its children, so they scroll and
    // go with it.
    PageView = new TChartPageView;
    PageScroll->setWidget(PageView);
    PageView->HitContext = [this] { return CurrentHitContext(); };
    PageView->PerformAction = [this](const PageAction& action) { PerformPageAction(action); };
    // Keys and wheel turns may arrive at the scroll area, its viewport or its scroll bar,
    // depending on focus and pointer. All three are filtered, so that eventFilter sees them before
    // Qt scrolls by its own steps.
    for (QObject* scrolling : {static_cast<QObject*>(PageScroll), static_cast<QObject*>(PageScroll->viewport()),
                               static_cast<QObject*>(PageScroll->verticalScrollBar())})
        scrolling->installEventFilter(this);
    CreateRelationBox();
    setCentralWidget(PageScroll);
    // Must come before FormCreate: FormClose and CurrentHitContext use LiveClock without a null
    // test, and a failed start still closes the window through FormClose.
    CreateLiveClock();
    Timer4 = new QTimer(this);
    Timer4->setSingleShot(true);
    Timer4->setInterval(DeferredStartDelay);
    connect(Timer4, &QTimer::timeout, this, &TForm1::Timer4Timer);
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(PlacementDelay);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    // Applied chart or orb settings reach the chart shown at once.
    SubscribeSettingsApplied(this, [this] { FormRefresh(); });
    try {
        // Files repaired on the way are told once the language is loaded.
        const RepairNoticeHold repairNotices;
        FormCreate();
        // Started only after FormCreate has succeeded, because Timer4Timer enables menu items and
        // may open a handed-over chart, which needs the menus and settings to exist.
        Timer4->start();
    } catch (const ZError& error) {
        // Without its settings the program cannot run; nothing is written back.
        ShowMsg(ErrorMessageText(error));
        // Set before the close is queued, so FormClose returns ahead of its saving. The close
        // waits for the event loop because the window is still under construction here.
        SkipSaveOnClose = true;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

TForm1::~TForm1()
{
    // The help and text windows have no parent: they live as long as this one.
    delete Form6;
    // Form6 and Form25 are tested for null elsewhere before use, so the pointers are cleared along
    // with the windows.
    Form6 = nullptr;
    delete Form25;
    Form25 = nullptr;
}

void TForm1::CreateLiveClock()
{
    // The clock receives functions instead of values, so each call reads the kind, the time rules
    // and the chart in force at that moment, not those at construction.
    LiveChartSteps steps;
    steps.CurrentKind = [] { return ChartKind; };
    steps.NowUtc = [] { return NowUtcTimestamp(); };
    steps.ZoneOffset = [] { return OffsetInForceAt(NowUtcTimestamp()); };
    steps.Recompute = [this](const TimeArray& localNow) { Timer1Recompute(localNow); };
    steps.DrawPanels = [this] { RedrawPanels(LivePanels); };
    steps.DrawWheel = [this] { RedrawPanels(WheelPanels); };
    steps.MoonLongitude = [] { return FirstChart.BodyLongitudes.at(2); };
    LiveClock = new LiveChartClock(CalcState, std::move(steps), this);
    Timer1 = LiveClock->Timer();
}

// The relationship type of a synastry, over the aspect grid's header; it
// scrolls with the page.
void TForm1::CreateRelationBox()
{
    ComboBox3 = new QComboBox(PageView);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->hide();
    // The wheel over it scrolls the page: turned there it would show another
    // type than the one the grid is drawn for.
    ComboBox3->installEventFilter(this);
    // The activated signal comes from the user's choice only. PlaceRelationBox can therefore set
    // the index during drawing without starting another redraw from here.
    connect(ComboBox3, &QComboBox::activated, this, [this](int index) {
        Relation = {index, ComboBox3->itemText(index)};
        // Both showed the pair under the type chosen before.
        CloseLinkedWindows();
        DrawChartPage();
        // With the focus back on the page the arrow keys scroll again; the box would keep them for
        // itself, as eventFilter lets it.
        PageView->setFocus(Qt::OtherFocusReason);
    });
}

void TForm1::PlaceRelationBox()
{
    const bool shown = ChartKind == QLatin1Char('Y');
    ComboBox3->setVisible(shown);
    if (!shown)
        return;
    // The box is created before the language is loaded, so its entries are filled in at the first
    // synastry drawn. Later drawings find the count right and leave the list alone.
    if (ComboBox3->count() != RelationshipTypes.size()) {
        ComboBox3->clear();
        ComboBox3->addItems(RelationshipTypes);
    }
    ComboBox3->setCurrentIndex(Relation.Index);
    // Love and marriage needs two persons; for any other pair it is greyed.
    const bool persons = IsPersonPair(FirstChart.ChartGender, SecondChart.ChartGender);
    // An empty value clears the colour again when two persons follow a pair that had the entry
    // greyed.
    ComboBox3->setItemData(1, persons ? QVariant() : QVariant(QColor(170, 170, 170)), Qt::ForegroundRole);
    const PagePicture& grid = ShownPage.Images.at(4);
    const int headerHeight = 2 * ScaleIndex + 24;
    // Between the side columns, which widen with the point names they show.
    const int column = ShownPage.Image4ColumnWidth;
    // With a grid 400 pixels wide and columns of 60, the box gets 400 - 3 - 120 + 1 = 278. Its
    // height follows the scale in the same way: at index 2 the header is 28 high and the box 26.
    const int width = grid.Image.width() - 3 - 2 * column + 1;
    ComboBox3->setGeometry(grid.Pos.x() + column, grid.Pos.y() + 1, width, headerHeight - 2);
    ComboBox3->raise();
}

// Replaces the automatic type 0 by a definite one. Without the letter O on either side, equal
// gender letters give type 5 and different ones type 1. With an O, types 0 and 1 both become 5.
// Any other choice stays, and the page is redrawn only when the type changed, so that box and grid
// agree with what is returned.
RelationChoice TForm1::ChooseInterpretationRelation()
{
    const QChar g1 = FirstChart.ChartGender;
    const QChar g2 = SecondChart.ChartGender;
    const bool event = g1 == QLatin1Char('O') || g2 == QLatin1Char('O');
    int index = Relation.Index;
    if (!event && index == 0)
        index = g1 == g2 ? 5 : 1;
    else if (event && index < 2)
        index = 5;
    if (index != Relation.Index) {
        Relation = {index, RelationshipTypes.value(index)};
        DrawChartPage();
    }
    return Relation;
}

// The order carries the start-up. The settings files give language and scale, these choose the
// texts, and the controls and menus take their captions from the texts. The chart comes last:
// calculating it asks the house and return panels whether they are shown, and drawing it updates
// the menus, so all of them must exist by then.
void TForm1::FormCreate()
{
    SettingsFolder = QStringLiteral("Settings/");
    SetEphemerisPath();
    LoadMainSettingsFiles();
    // Qt sizes windows for the screen's density itself, so a first run keeps
    // the stored scale and takes only the language from the system.
    if (LanguageName == QStringLiteral("0"))
        LanguageName = SystemLanguageName();
    // Index 0 gives 16 and index 3 gives 22. CurrentHitContext passes the same number on as the
    // row height, so drawing and hit testing have to share it.
    DrawFontSize = 16 + 2 * ScaleIndex;
    LanguageCode = LanguageCodeOf(LanguageName);
    InstallQtTranslation(LanguageCode);
    SetLanguageAndImageFolders(LanguageName, ScaleIndex);
    LoadEclipseLists();
    LoadLanguageStrings(LanguageName, QStringLiteral("Main"));
    LoadLanguageStrings(LanguageName, QStringLiteral("Stars"));
    LoadGraphTexts();
    CreateHouseControls();
    CreateFindingPanel();
    CreateReturnPanel();
    setWindowTitle(ProgramTitle);
    CreateMenus();
    ApplyMenuFont();
    SetWindowGeometry();
    EnsureHorarySettings();
    MenuCurrentChartClick();
}

void TForm1::SetWindowGeometry()
{
    const WindowBounds& b = MainWindowBounds;
    // The four numbers are left, top, width and height. A width or height of 0 means that no
    // bounds are stored, and the window then gets its default size times the scale factor.
    const QRect stored(b[0], b[1], b[2], b[3]);
    const QScreen* shown = screen();
    // Bounds kept from a screen that is gone are placed anew.
    if (b[2] > 0 && b[3] > 0 && shown != nullptr && !LiesOnScreen(stored, shown->availableVirtualGeometry()))
        WindowStateText = ResetWindowState;
    if (b[2] > 0 && b[3] > 0)
        setGeometry(stored);
    else
        resize(RoundToInt(1030 * ScaleFactor), RoundToInt(700 * ScaleFactor));
    MaximizeAtStart = WindowStateText == MaximizedState;
    // A reset geometry is placed from the screen's work area, which needs no
    // maximized window to measure it: the window stays normal until then.
    if (MaximizeAtStart)
        setWindowState(Qt::WindowMaximized);
    // A normal window with usable bounds is finished here. A maximized or reset one goes on in
    // Timer2Timer, which needs the window on the screen.
    if (MaximizeAtStart || WindowStateText == ResetWindowState)
        Timer2->start();
}

QRect TForm1::WorkArea() const
{
    return WorkAreaOf(this);
}

// Once the window is on the screen its frame can be measured.
void TForm1::Timer2Timer()
{
    Timer2->stop();
    // The difference between the outer frame and the inside: an outer width of 1046 around an
    // inside of 1030 gives 16.
    const int frameExtraWidth = frameGeometry().width() - width();
    const int frameExtraHeight = frameGeometry().height() - height();
    const AutoPlacement placed = PlaceAfterStart(WorkArea(), frameExtraWidth, menuBar()->sizeHint().width(), ScaleFactor);
    MainWindowBounds = placed.MainWindowBounds;
    AutoPlacedLeft = placed.AutoPlacedLeft;
    AutoPlacedHeight = placed.AutoPlacedHeight;
    WindowStateText = QStringLiteral("wsNormal");
    // A maximized window still gets its normal bounds in MainWindowBounds above, but it is not
    // moved or resized itself, so the method ends before those steps.
    if (MaximizeAtStart) {
        setWindowState(windowState() | Qt::WindowMaximized);
        WindowStateText = MaximizedState;
        return;
    }
    // In Qt, move places the outer frame while resize sets the inside. The frame's extra width and
    // height are therefore taken off the size and not off the position.
    move(placed.Frame.topLeft());
    resize(placed.Frame.width() - frameExtraWidth, placed.Frame.height() - frameExtraHeight);
}

void TForm1::CreateMenus()
{
    CreateChartMenu();
    MenuCurrentPause = menuBar()->addAction(ResumeCaption);
    MenuCurrentPause->setObjectName(QStringLiteral("MenuCurrentPause"));
    connect(MenuCurrentPause, &QAction::triggered, this, &TForm1::StopCurrentTime);
    CreateImageMenu();
    CreateAspectsMenu();
    // Left empty here: AddHouseMenuItems fills it whenever ApplyMenuState runs, since its check
    // marks and last items depend on the chart shown.
    MenuHouses = menuBar()->addMenu(Caption("MenuHouses"));
    MenuHouses->setObjectName(QStringLiteral("MenuHouses"));
    CreatePositionMenu();
    CreateForecastMenu(this, menuBar());
    CreateTablesMenu(this, menuBar());
    CreateSharingMenu(this, menuBar());
    CreateHelpMenu();
    MenuLanguage = menuBar()->addMenu(LanguageName + QStringLiteral("  ▼"));
    MenuLanguage->setObjectName(QStringLiteral("MenuLanguage"));
    AddLanguageMenuItems();
    MenuScale = menuBar()->addMenu(QString());
    MenuScale->setObjectName(QStringLiteral("MenuScale"));
    AddScaleMenuItems();
    ConnectChartWindowsToMainWindow(this);
    ConnectForecastMenu(this);
}

void TForm1::CreateChartMenu()
{
    QMenu* menuChart = menuBar()->addMenu(Caption("MenuChart"));
    menuChart->setObjectName(QStringLiteral("MenuChart"));
    for (const char* name : PendingChartItems) {
        QAction* item = menuChart->addAction(Caption(name));
        item->setObjectName(QString::fromLatin1(name));
        // Each connector is tried in turn until one accepts the item's name; the chain stops at
        // the first that returns true. An item nobody accepts stays disabled.
        const bool working = ConnectChartRecordMenuItem(this, item->objectName(), item)
                          || ConnectSettingsMenuItem(this, item->objectName(), item)
                          || ConnectHoraryMenuItem(this, item->objectName(), item)
                          || ConnectInterpretationMenuItem(this, item->objectName(), item)
                          || ConnectAnimationMenuItem(this, item->objectName(), item)
                          || ConnectRectificationMenuItem(this, item->objectName(), item)
                          || ConnectLocationMenuItem(item->objectName(), item);
        item->setEnabled(working);
        // WorkingChartItems remembers which items have something to open. SetMenuItemEnabled and
        // the animation lock consult it, so that a change of kind cannot enable an item that leads
        // nowhere.
        if (working)
            WorkingChartItems.insert(item);
        ChartMenuItems.insert(item->objectName(), item);
    }
    QAction* highlighting = menuChart->addAction(HighlightingAspectsCaption + QStringLiteral("…"));
    highlighting->setObjectName(QStringLiteral("MenuHighlightingAspects"));
    highlighting->setShortcut(Qt::Key_F7);
    highlighting->setEnabled(static_cast<bool>(PageLinks.openHighlighting));
    // Known to ChartMenuItems but not to WorkingChartItems: a change of kind shows or hides this
    // item, and its enabled state stays as set here. Enabling it through SetMenuItemEnabled would
    // turn it off.
    ChartMenuItems.insert(highlighting->objectName(), highlighting);
    connect(highlighting, &QAction::triggered, this, &TForm1::MenuHighlightingAspectsClick);
    QAction* overview = menuChart->addAction(Caption("MenuOverview"));
    overview->setObjectName(QStringLiteral("MenuOverview"));
    overview->setShortcut(Qt::Key_F1);
    connect(overview, &QAction::triggered, this, &TForm1::MenuOverviewClick);
    MenuCurrentChart = menuChart->addAction(Caption("MenuCurrentChart"));
    MenuCurrentChart->setObjectName(QStringLiteral("MenuCurrentChart"));
    connect(MenuCurrentChart, &QAction::triggered, this, &TForm1::MenuCurrentChartClick);
    QAction* tableOfAspects = menuChart->addAction(TableOfAspectsCaption);
    tableOfAspects->setObjectName(QStringLiteral("MenuChartTableOfAspects"));
    tableOfAspects->setShortcut(Qt::Key_F6);
    // The link is tested at the click and not when the menu is built, so it may be filled in
    // later; until then F6 does nothing.
    connect(tableOfAspects, &QAction::triggered, this, [] {
        if (PageLinks.openTableOfAspects)
            PageLinks.openTableOfAspects();
    });
    menuChart->addSeparator();
    // Another instance beside this one, for a second chart on another screen.
    QAction* newInstance = menuChart->addAction(Caption("MenuNewInstance"));
    newInstance->setObjectName(QStringLiteral("MenuNewInstance"));
    connect(newInstance, &QAction::triggered, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        StartNewInstance();
        QApplication::restoreOverrideCursor();
    });
    QAction* menuExit = menuChart->addAction(Caption("MenuExit"));
    menuExit->setObjectName(QStringLiteral("MenuExit"));
    connect(menuExit, &QAction::triggered, this, &QWidget::close);
}

void TForm1::CreateImageMenu()
{
    MenuImage = menuBar()->addMenu(Caption("MenuImage"));
    MenuImage->setObjectName(QStringLiteral("MenuImage"));
    AddMenuItem(MenuImage, "MenuImageColorSettings", [] {
        if (PageLinks.openColorSettings)
            PageLinks.openColorSettings();
    });
    QMenu* menuFont = MenuImage->addMenu(Caption("MenuImageFont"));
    menuFont->setObjectName(QStringLiteral("MenuImageFont"));
    AddMenuItem(menuFont, "MenuImageFontSettings", [this] { MenuImageFontSettingsClick(); });
    AddMenuItem(menuFont, "MenuImageFontDefault", [this] { MenuImageFontDefaultClick(); })->setShortcut(Qt::Key_F11);
    AddMenuItem(menuFont, "MenuImageFontWindows", [this] { MenuImageFontWindowsClick(); })->setShortcut(Qt::Key_F12);
    MenuImage->addSeparator();
    AddMenuItem(MenuImage, "MenuImageSaveChartAsPNG", [this] { MenuImageSaveChartAsPNGClick(); });
    AddMenuItem(MenuImage, "MenuImageCopyClipboard", [this] { CopyChartPage(); });
    MenuImage->addSeparator();
    AddMenuItem(MenuImage, "MenuImageColorVersion", [this] { OpenPrintableVersionClick(QLatin1Char('C')); });
    AddMenuItem(MenuImage, "MenuImageMonoVersion", [this] { OpenPrintableVersionClick(QLatin1Char('M')); });
    MenuImage->addSeparator();
    QAction* help = MenuImage->addAction(HelpCaption);
    help->setObjectName(QStringLiteral("MenuImageHelp"));
    connect(help, &QAction::triggered, this, [this] { OpenHelpTopic(QStringLiteral("Image"), MenuImage->title()); });
}

// The name serves twice, as the key of the caption and as the object name by which the item can be
// found. The handler is tied to this window and is disconnected when the window is destroyed.
QAction* TForm1::AddMenuItem(QMenu* menu, const char* name, const std::function<void()>& handler)
{
    QAction* item = menu->addAction(Caption(name));
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, handler);
    return item;
}

void TForm1::CreateAspectsMenu()
{
    MenuAspects = menuBar()->addMenu(Caption("MenuAspects"));
    MenuAspects->setObjectName(QStringLiteral("MenuAspects"));
    for (const int series : AspectSeriesMenuOrder) {
        const QString name = QStringLiteral("MenuAspectsSeries%1").arg(series);
        QAction* item = MenuAspects->addAction(MenuCaptions.value(name, name));
        item->setObjectName(name);
        item->setCheckable(true);
        // Items are stored by series number and not by menu position: the second entry of the menu
        // is series 3 and goes to index 3. Index 0 stays empty, which is why SetAspectChoice
        // starts counting at 1.
        AspectSeriesItems.at(series) = item;
        // A checkable item has already flipped its own mark when this runs. SetAspectChoice sets
        // the marks of all series and filters again from the resulting choice, so menu and choice
        // cannot drift apart.
        connect(item, &QAction::triggered, this, [this, series, item] {
            SetAspectChoice(ChooseAspectSeries(AspectChoice, series, item->text()));
        });
    }
    MenuAspects->addSeparator();
    const std::array<std::pair<const char*, AspectFilterItem>, 4> filters = {{
        {"MenuAspectsExact", AspectFilterItem::Exact},
        {"MenuAspectsPartile", AspectFilterItem::Partile},
        {"MenuAspectsApplying", AspectFilterItem::Applying},
        {"MenuAspectsSeparating", AspectFilterItem::Separating},
    }};
    for (const auto& [name, filter] : filters) {
        QAction* item = MenuAspects->addAction(Caption(name));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        AspectFilterItems.at(static_cast<size_t>(filter)) = item;
        // The filter is captured under a name of its own because a structured binding cannot be
        // captured directly by a lambda in C++17.
        connect(item, &QAction::triggered, this,
                [this, filter = filter] { SetAspectChoice(ToggleAspectFilter(AspectChoice, filter)); });
    }
    QAction* orbs = MenuAspects->addAction(Caption("MenuAspectOrbSettings"));
    orbs->setObjectName(QStringLiteral("MenuAspectOrbSettings"));
    const bool orbsWork = ConnectSettingsMenuItem(this, orbs->objectName(), orbs);
    orbs->setEnabled(orbsWork);
    if (orbsWork)
        WorkingChartItems.insert(orbs);
    // Entered among the Chart menu's items although it stands in another menu, so that the
    // animation lock finds it by name and respects whether it works.
    ChartMenuItems.insert(orbs->objectName(), orbs);
    MenuAspects->addSeparator();
    QAction* help = MenuAspects->addAction(HelpCaption);
    help->setObjectName(QStringLiteral("MenuAspectsHelp"));
    connect(help, &QAction::triggered, this, [this] { OpenHelpTopic(QStringLiteral("Aspects"), MenuAspects->title()); });
}

void TForm1::MenuHighlightingAspectsClick()
{
    const QAction* item = ChartMenuItems.value(QStringLiteral("MenuHighlightingAspects"));
    if (item == nullptr || !item->isVisible() || !PageLinks.openHighlighting)
        return;
    // The function handed over is for use once the highlights have been changed: it reads the sets
    // from their folder again and only redraws, since highlighting changes no calculated position.
    PageLinks.openHighlighting(Relation.Index, FirstChart.ChartGender, SecondChart.ChartGender, [this] {
        PairHighlights = LoadPairHighlightSets(HighlightFolder);
        DrawChartPage();
    });
}

// All changes of the aspect choice pass through here: it stores the choice, brings the menu's
// marks into line and opens the chart again. Setting a mark raises no triggered signal, so the
// handlers are not called back.
void TForm1::SetAspectChoice(const AspectMenuChoice& choice)
{
    AspectChoice = choice;
    for (int series = 1; series < static_cast<int>(AspectSeriesItems.size()); ++series)
        AspectSeriesItems.at(series)->setChecked(series == choice.Series);
    // The order must match the values of AspectFilterItem, because CreateAspectsMenu stored the
    // items at those values. Another order would check the wrong entries.
    const std::array<bool, 4> filters = {choice.Exact, choice.Partile, choice.Applying, choice.Separating};
    for (size_t i = 0; i < filters.size(); ++i)
        AspectFilterItems.at(i)->setChecked(filters.at(i));
    FormRefresh();
}

// The house systems of HouseSystemNames (item 0 is the thematic chart's
// caption), the one in force checked.
void TForm1::AddHouseMenuItems()
{
    // Built anew each time instead of being updated: the check marks follow the house system and
    // the two controls, and the entries after the systems exist only for charts that are not
    // double.
    MenuHouses->clear();
    for (int system = 1; system < HouseSystemNames.size(); ++system) {
        QAction* item = MenuHouses->addAction(HouseSystemNames.at(system));
        item->setObjectName(QStringLiteral("HouseSystem%1").arg(system));
        item->setCheckable(true);
        item->setChecked(system == HouseSystem);
        connect(item, &QAction::triggered, this, [this, system] { SetHouseSystem(system); });
    }
    if (IsKindIn(ChartKind, DoubleChartKinds))
        return;
    MenuHouses->addSeparator();
    QAction* derivative = MenuHouses->addAction(HousesMenuText);
    derivative->setObjectName(QStringLiteral("MenuHousesDerivative"));
    derivative->setCheckable(true);
    // Asks isHidden because isVisible is also false while the main window itself is not yet on the
    // screen, as during start-up.
    derivative->setChecked(!SpinEdit1->isHidden());
    connect(derivative, &QAction::triggered, this, &TForm1::MenuHousesDerivativeClick);
    QAction* thematic = MenuHouses->addAction(HouseSystemNames.value(0));
    thematic->setObjectName(QStringLiteral("MenuHousesThematic"));
    thematic->setCheckable(true);
    thematic->setChecked(!Panel2->isHidden());
    connect(thematic, &QAction::triggered, this, &TForm1::MenuHousesThematicChart);
    MenuHouses->addSeparator();
    QAction* help = MenuHouses->addAction(HelpCaption);
    help->setObjectName(QStringLiteral("MenuHousesHelp"));
    connect(help, &QAction::triggered, this, &TForm1::MenuHousesHelpClick);
}

void TForm1::SetHouseSystem(int system)
{
    const double latitude = FirstChart.GeoPosition.at(0);
    // The click has already moved the check mark to the refused system. Rebuilding the menu puts
    // it back on the one in force, and neither file nor chart is touched.
    if (!IsHouseSystemAllowed(system, latitude)) {
        ShowMsg(MsgPolarHouseSystem);
        AddHouseMenuItems();
        return;
    }
    // The choice is written to the settings file of the chart kind, Settings/Chart/C.dat for kind
    // C, and HouseSystem is not set here. The refresh below picks the new system up when it loads
    // the kind's settings and sets the place again.
    const QString path = SettingsFolder + QStringLiteral("Chart/") + ChartKind + QStringLiteral(".dat");
    WriteTextLines(path, WithHouseSystem(ReadTextLines(path), system, latitude));
    // Their texts and aspects were read with the old cusps.
    CloseLinkedWindows();
    FormRefresh();
}

void TForm1::CreatePositionMenu()
{
    MenuPosition = menuBar()->addMenu(Caption("MenuPosition"));
    MenuPosition->setObjectName(QStringLiteral("MenuPosition"));
    auto* group = new QActionGroup(this);
    for (int i = 0; i < ChartPositionCount; ++i) {
        QAction* item = MenuPosition->addAction(ChartPositionNames.value(i, QString::number(i)));
        item->setObjectName(QStringLiteral("ChartPos%1").arg(i));
        item->setCheckable(true);
        item->setChecked(i == ChartPositionIndex);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] {
            ChartPositionIndex = i;
            FormRefresh();
        });
    }
}

void TForm1::CreateHelpMenu()
{
    QMenu* menuHelp = menuBar()->addMenu(HelpCaption);
    menuHelp->setObjectName(QStringLiteral("MenuHelp"));
    MenuHelpUsersGuide = menuHelp->addAction(Caption("MenuHelpUsersGuide"));
    MenuHelpUsersGuide->setObjectName(QStringLiteral("MenuHelpUsersGuide"));
    MenuHelpUsersGuide->setShortcut(Qt::Key_F10);
    // The guide opens in the text viewer, which the deferred start-up creates.
    MenuHelpUsersGuide->setEnabled(false);
    connect(MenuHelpUsersGuide, &QAction::triggered, this, &TForm1::MenuHelpUsersGuideClick);
    const std::array<std::pair<const char*, const char*>, 9> topics = {{
        {"MenuHelpRelationships", "Relationships"},
        {"MenuHelpElectionalAstrology", "ElectionalAstrology"},
        {"MenuHelpHoraryAstrology", "HoraryAstrology"},
        {"MenuHelpPlanetaryStrength", "PlanetaryStrength"},
        {"MenuHelpTransits", "TransitInt"},
        {"MenuHelpProgressions", "ProgressionInt"},
        {"MenuHelpNatalArcsCalc", "NatalArcsCalc"},
        {"MenuHelpNatalArcsInt", "NatalArcsInt"},
        {"MenuHelpNatalArcsSyn", "NatalArcsSyn"},
    }};
    menuHelp->addSeparator();
    for (const auto& [name, topic] : topics) {
        const QString itemName = QString::fromLatin1(name);
        QAction* item = menuHelp->addAction(HelpItemCaption(itemName));
        item->setObjectName(itemName);
        // Enabled with the help window, which the deferred start-up creates.
        item->setEnabled(false);
        // Collected so that Timer4Timer can enable them together once the help window exists.
        HelpTopicItems << item;
        connect(item, &QAction::triggered, this,
                [this, item, topic = topic] { OpenHelpTopic(QString::fromLatin1(topic), item->text()); });
    }
    menuHelp->addSeparator();
    QAction* about = menuHelp->addAction(Caption("MenuHelpAbout"));
    about->setObjectName(QStringLiteral("MenuHelpAbout"));
    connect(about, &QAction::triggered, this, &TForm1::MenuHelpAboutClick);
}

void TForm1::MenuHelpAboutClick()
{
    TForm4 about(ReadAboutLinks(SettingsFolder), MenuCaptions.value(QStringLiteral("MenuHelpAbout")), this);
    about.exec();
}

void TForm1::AddLanguageMenuItems()
{
    LanguageGroup = new QActionGroup(this);
    for (const QString& folder : LanguageFolderNames()) {
        QAction* item = MenuLanguage->addAction(folder);
        // The folder name doubles as the object name, which is what ApplySettings passes on as the
        // new language.
        item->setObjectName(folder);
        item->setCheckable(true);
        item->setChecked(folder == Trim(LanguageName));
        LanguageGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { ApplySettings(item); });
    }
    MenuLanguage->addSeparator();
    QAction* addLanguage = MenuLanguage->addAction(Caption("MenuAddLanguage"));
    addLanguage->setObjectName(QStringLiteral("MenuAddLanguage"));
    connect(addLanguage, &QAction::triggered, this, [] { ShowMsg(MsgAddLanguage); });
}

void TForm1::AddScaleMenuItems()
{
    ScaleGroup = new QActionGroup(this);
    for (int i = 0; i <= ScaleIndexMax; ++i) {
        // The index becomes the middle digit: 0 gives 100% and 3 gives 130%. This holds for
        // indexes of one digit.
        const QString caption = QLatin1Char('1') + QString::number(i) + QStringLiteral("0%");
        QAction* item = MenuScale->addAction(caption);
        item->setObjectName(ScaleItemPrefix + QString::number(i));
        item->setCheckable(true);
        item->setChecked(i == ScaleIndex);
        if (i == ScaleIndex)
            MenuScale->setTitle(caption + QStringLiteral("  ▼"));
        ScaleGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { ApplySettings(item); });
    }
}

// Windows of the later parts are created here once they exist; until then
// their menu items stay disabled.
void TForm1::Timer4Timer()
{
    Timer4->stop();
    StoredHelpWindowBounds = {HelpWindowBounds[0], HelpWindowBounds[1], HelpWindowBounds[2], HelpWindowBounds[3]};
    Form6 = new TForm6(this);
    Form25 = new TForm25;
    // The first chart was drawn before these two windows existed, so they take their colours from
    // the loaded palette here.
    RecolourTextWindows();
    MenuHelpUsersGuide->setEnabled(true);
    for (QAction* item : HelpTopicItems)
        item->setEnabled(true);
    // Three cases: an empty text leaves the current chart, the guide's word opens the guide, and
    // anything else is taken as a chart record and opened in place of the current chart. This
    // comes after the windows are created because the guide needs them.
    const QString handOff = TakeHandOffText();
    if (handOff == UserGuideHandOff)
        MenuHelpUsersGuideClick();
    else if (!handOff.isEmpty())
        ApplyUserDataString(handOff);
}

void TForm1::MenuHelpUsersGuideClick()
{
    if (!Form25)
        return;
    if (!Form25->OpenTextFile(UserGuidePath(), MenuHelpUsersGuide->text())) {
        // The help window tells the missing topic in the interface language.
        Form6->OpenHelp(QStringLiteral("UserGuide"), MenuHelpUsersGuide->text());
        return;
    }
    // Placed before it is shown, so that the window does not appear somewhere else first; the work
    // area and this window's frame decide where.
    Form25->setGeometry(UserGuideGeometry(WorkArea(), frameGeometry(), ScaleIndex));
    Form25->show();
    // Only a shown window knows its frame, which must stay within the work area too.
    FitWindowToWorkArea(Form25, Form25->size());
    Form25->raise();
}

// A new language or scale takes effect by a restart, since texts, captions and control sizes are
// set up once in FormCreate. If PrepareRestart returns false the program simply goes on as it is.
void TForm1::ApplySettings(QAction* item)
{
    KeepHelpWindowBounds();
    if (!PrepareRestart(item->objectName(), CurrentMainSettings(CurrentWindowState(), CurrentWindowBounds())))
        return;
    RestartProgram();
}

void TForm1::RestartWithMenuFont(const std::optional<MenuFontSetting>& setting)
{
    KeepHelpWindowBounds();
    // Saved here because RestartProgram switches off the saving at close. Without this line,
    // window bounds and other settings changed in this session would be lost with the restart.
    SaveMainSettingsFiles(CurrentMainSettings(CurrentWindowState(), CurrentWindowBounds()));
    WriteMenuFont(SettingsFolder, setting);
    RestartProgram();
}

// Returns false after telling the user which program could not be started, so a caller needs no
// message of its own.
bool StartInstanceOf(const QString& program)
{
    if (StartDetachedProgram(program, {}))
        return true;
    ShowMsg(MsgInstanceNotStarted.arg(QDir::toNativeSeparators(program)));
    return false;
}

// Callers must have saved the settings before, as ApplySettings leaves to PrepareRestart and
// RestartWithMenuFont does itself. This instance still holds the old language and scale, and
// saving them at its close could overwrite the new choice.
void TForm1::RestartProgram()
{
    SkipSaveOnClose = true;
    // The new instance shows the user's guide again.
    if (Form25 != nullptr && Form25->isVisible() && !Form25->TextViewerFile.isEmpty())
        WriteHandOffText(UserGuideHandOff);
    // The hand-off text is written above, before the new instance starts, so that it is there when
    // the other program looks for it.
    StartNewInstance();
    close();
}

// Called before the main settings are gathered, at a restart as well as at the close. Before the
// deferred start there is no help window, and the bounds read from the settings stay.
void TForm1::KeepHelpWindowBounds()
{
    if (Form6 != nullptr)
        HelpWindowBounds = Form6->KeptBounds();
}

QString TForm1::CurrentWindowState() const
{
    return isMaximized() ? MaximizedState : QStringLiteral("wsNormal");
}

WindowBounds TForm1::CurrentWindowBounds() const
{
    // The bounds the window has when it is not maximized, so a window closed while maximized keeps
    // a sensible size to return to.
    const QRect bounds = normalGeometry();
    return {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

// The clock stops first, so no tick recalculates during the close. The help and text windows are
// closed by hand because they would not close along with this window.
void TForm1::FormClose()
{
    LiveClock->Stop();
    if (Form6)
        Form6->close();
    if (Form25)
        Form25->close();
    // A restart and a failed start leave here: neither the settings nor the temporary files are
    // touched by this instance any more.
    if (SkipSaveOnClose)
        return;
    KeepHelpWindowBounds();
    SaveMainSettingsFiles(CurrentMainSettings(CurrentWindowState(), CurrentWindowBounds()));
    DeleteTemporaryFiles();
    CleanUnchangedReportCopies();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (!HandlePageKey(event->key()))
        QMainWindow::keyPressEvent(event);
}

// Returns true when the page has used the key. False lets keyPressEvent and eventFilter pass it on
// to Qt, so keys without a meaning here keep their usual effect.
bool TForm1::HandlePageKey(int key)
{
    if (key == Qt::Key_Escape) {
        // A technique chart is left for the birth chart it was drawn over.
        if (IsKindIn(ChartKind, MovingChartKinds))
            ShowChartAlone(CurrentChartRecord);
        Button5Click();
        ResetDisplayOptions(false);
        return true;
    }
    QScrollBar* vertical = PageScroll->verticalScrollBar();
    QScrollBar* horizontal = PageScroll->horizontalScrollBar();
    // The keys' steps are worked out from the present position and the height of the visible part.
    // An empty result means that the key does not scroll.
    const std::optional<PageScrollPosition> next
        = PageScrollForKey(key, {horizontal->value(), vertical->value()}, PageScroll->viewport()->height());
    if (!next)
        return false;
    horizontal->setValue(next->Horizontal);
    vertical->setValue(next->Vertical);
    return true;
}

void TForm1::wheelEvent(QWheelEvent* event)
{
    ScrollPageByWheel(event->angleDelta().y());
}

void TForm1::ScrollPageByWheel(int wheelDelta)
{
    QScrollBar* vertical = PageScroll->verticalScrollBar();
    // The scroll bar limits the value to its own range, so turning the wheel at the top or bottom
    // needs no check here.
    vertical->setValue(PageScrollForWheel(vertical->value(), wheelDelta));
}

// The scroll area would move the page by its own steps; the page's keys and
// the wheel are taken before it sees them.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The relationship box keeps its arrow keys; only Escape is the page's.
        if (watched == ComboBox3 && key != Qt::Key_Escape)
            return QMainWindow::eventFilter(watched, event);
        return HandlePageKey(key) || QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Wheel) {
        ScrollPageByWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The live clock is left as it is: the chart shows the moment of the call.
void TForm1::MenuCurrentChartClick()
{
    // The return ends before anything is calculated, because CalculateChart adds a return
    // longitude to its request while the return panel is shown.
    EndReturn();
    MenuCurrentPause->setText(ResumeCaption);
    GetCurrentChartSettings();
    DrawChartPage();
    // This path does not go through SetChartCaption, so the name of the kind is set by hand.
    // MenuOverviewClick later uses it as the heading of the help topic.
    ChartKindName = MenuCurrentChart->text();
    setWindowTitle(ChartKindName + QStringLiteral(" - ") + ProgramTitle);
}

void TForm1::SetChartPlace(const QString& location)
{
    FirstChart.ChartLocation = location;
    const std::array<double, 2> coords = ParseLocationCoords(location);
    FirstChart.GeoPosition = {coords[0], coords[1]};
    // The system depends on the latitude as well as on the settings, so it is worked out anew
    // whenever the place changes.
    HouseSystem = HouseSystemForLatitude(coords[0]);
}

// The clock is read once, and local time and offset both come from that one stamp, so the three
// values always fit together. The time rules of the place must already be in FirstChart.
void TForm1::SetCurrentMoment()
{
    FirstChart.ChartUtcStamp = NowUtcTimestamp();
    const LocalReading now = UniversalToLocal(FirstChart.ChartUtcStamp, FirstChart.ChartTimeRegionRules);
    FirstChart.ChartTime = TimestampToArray(now.Local);
    FirstChart.ZoneOffset = now.Offset;
}

// Each step feeds the next: the kind's settings are needed to set the place, the place gives the
// time rules, and the rules turn the current moment into local time. Only then can the chart be
// calculated.
void TForm1::GetCurrentChartSettings()
{
    ChartKind = QLatin1Char('C');
    SettingsKind = QLatin1Char('C');
    FirstChart.TimeBasis = QLatin1Char('L');
    LoadKindSettings(ChartKind);
    CurrentLocation = ReadCurrentLocation(SettingsFolder);
    SetChartPlace(CurrentLocation);
    CurrentLocationRegion = GetTimeRegionName(FirstChart.ChartLocation);
    FirstChart.ChartTimeRegionRules = RulesOfLocation(FirstChart.ChartLocation);
    SetCurrentMoment();
    CalculateChart();
    CalcState[1] = 0;
}

// The kind and the gender come from the caller, who may have chosen others than the record names.
// The settings are loaded before the place is set because the house system is read from them.
void TForm1::LoadRecordIdentity(const QString& Data, QChar kind, QChar gender)
{
    const ChartRecordFields record = ChartRecordFields::Parse(Data);
    FirstChart.ChartName = record.TrimmedName();
    FirstChart.ChartFileName = SafeFileName(FirstChart.ChartName);
    FirstChart.ChartGender = gender;
    ChartKind = kind;
    SettingsKind = kind;
    FirstChart.TimeBasis = record.TimeMode;
    LoadKindSettings(ChartKind);
    SetChartPlace(record.Location());
}

void TForm1::LoadKindSettings(QChar kind)
{
    // The values are kept twice: the Shown copies are handed to the calculations, the globals
    // serve the drawing. Both are filled from the same load, so a chart is drawn with the settings
    // it was calculated with.
    ShownChartSettings = LoadChartSettingsValue(kind);
    ShownOrbSettings = LoadOrbSettingsValue(kind);
    // The drawing reads the kind's settings from the globals.
    ApplyChartSettings(ShownChartSettings);
    ApplyOrbSettings(ShownOrbSettings);
    LoadPalette(UserPalettePath());
    // Read with the other settings, not at every redraw of the live chart.
    PairHighlights = LoadPairHighlightSets(HighlightFolder);
}

void TForm1::ApplyUserDataString(const QString& Data)
{
    OpenRecord(Data);
    DrawChartPage();
}

// Opens a record as FirstChart and calculates it without drawing; callers add a second chart or
// draw themselves. A given technique replaces the kind found for the record, and the caption is
// then left to OpenTechniqueChart. An incomplete record or an unknown kind letter throws before
// the clock, the return or the chart is changed.
void TForm1::OpenRecord(const QString& Data, QChar technique)
{
    // A record is refused whole before anything of it is taken over.
    QChar gender = FirstChart.ChartGender;
    const ChartRecordFields record = ChartRecordFields::Parse(Data);
    // Only the return panel's own views belong to its return; any other
    // chart opened, even the same birth chart, ends it.
    const bool returnView = OpeningReturnView && ReturnPanelShown();
    QChar kind = KindOfRecord(record.Kind, ChartKind, returnView && ReturnShownWithNatal(),
                              ChartRecordFields::Parse(CurrentChartRecord).Kind, gender);
    if (!technique.isNull())
        kind = technique;
    if (!IsCompleteChartRecord(Data) || !ChartKindLetters.contains(kind))
        ThrowRangeError(Data);
    LiveClock->Stop();
    MenuCurrentPause->setText(ResumeCaption);
    if (!returnView)
        EndReturn();
    // Asks for the kind set before this call. In a double chart the record being opened may be the
    // partner's, so the first person's record must survive and only the partner's is cleared. In
    // any other chart the opened record becomes the current one.
    if (IsKindIn(ChartKind, DoubleChartKinds))
        SecondChartRecord.clear();
    else
        CurrentChartRecord = Data;
    // The rules must be in place before the record's time is resolved, since local time and zone
    // offset are worked out through them.
    FirstChart.ChartTimeRegionRules = RulesOfLocation(record.Location());
    LoadRecordIdentity(Data, kind, gender);
    // A record that names a technique in its kind column opens without a
    // moving chart: none of an earlier technique chart stays on its wheel.
    if (technique.isNull() && IsKindIn(kind, MovingChartKinds))
        ForgetTechniqueChart();
    const Timestamp localTime = record.LocalStamp;
    FirstChart.ChartUtcStamp = record.UniversalStamp;
    const RecordTime time = ResolveRecordTime(FirstChart.TimeBasis, localTime, FirstChart.ChartUtcStamp,
                                              FirstChart.ChartLocation, PlaceClockOf(FirstChart.ChartTimeRegionRules));
    FirstChart.ChartTime = TimestampToArray(time.LocalTime);
    FirstChart.ZoneOffset = time.ZoneOffset;
    // For time basis R the resolved local time is written back into the kept record, so that
    // opening it again, as every refresh does, starts from the time shown. In a double chart the
    // current record may belong to the other person and is left alone.
    if (FirstChart.TimeBasis == QLatin1Char('R') && !IsKindIn(ChartKind, DoubleChartKinds))
        CurrentChartRecord = WithLocalStamp(CurrentChartRecord, time.LocalTime);
    CalcState[1] = 0;
    CalculateChart();
    // A technique chart's caption names its moment, which its moving chart
    // holds once it is built.
    if (technique.isNull())
        SetChartCaption();
}

void TForm1::ApplyDataStr2(const QString& Data, QChar ChType)
{
    // A copy: a redraw passes SecondChartRecord itself, which opening the
    // first record clears.
    const QString partner = Data;
    // A pair has neither derivative houses nor a thematic chart.
    HideHouseControls();
    // A new pair starts with the type chosen automatically; a redraw keeps it.
    if (partner != SecondChartRecord || ChType != ChartKind)
        Relation = {0, RelationshipTypes.value(0)};
    // Set before the openings, because OpenRecord decides by this kind whether to overwrite
    // CurrentChartRecord. Under a single kind the partner would replace the first person's record,
    // which is needed two lines on.
    ChartKind = ChType;
    OpenRecord(partner);
    // Both persons pass through FirstChart. The partner is opened first and copied away, then the
    // first person is opened and stays.
    SecondChart = FirstChart;
    OpenRecord(CurrentChartRecord);
    // Stored only after both openings, since opening a record in a double chart clears it.
    // FormRefresh reads it to build the pair again.
    SecondChartRecord = partner;
    LoadKindSettings(ChartKind);
    // Topocentric counts 1 and aberration 2, so 0 means neither and 3 means both.
    CalcState[0] = BoolToInt(ShownChartSettings.Topocentric) + 2 * BoolToInt(ShownChartSettings.Aberration);
    SynastryAspectList = CalcAspects(true, FirstChart, SecondChart, ChartKind, ShownChartSettings, ShownOrbSettings);
    // Calculating each person pointed this at FirstChart's own aspects, so it is turned to the
    // pair's list after both openings.
    CurrentAspectList = &SynastryAspectList;
    // Each partner's sensitive points that the other's Sun reaches, marked
    // by the rulers of the pair's own kind, loaded just above.
    const SignRulerTables rulers{ShownChartSettings.Rulers[0], ShownChartSettings.Rulers[1]};
    const bool aberration = ShownChartSettings.Aberration;
    EventList1 = ListNearLongitude(CalcSensitivePoints(CurrentChartRecord, rulers, aberration),
                                   SecondChart.BodyLongitudes.at(1));
    EventList2 = ListNearLongitude(CalcSensitivePoints(partner, rulers, aberration), FirstChart.BodyLongitudes.at(1));
    DrawChartPage();
}

// Opens the birth chart under the technique's kind, then builds the moving chart into SecondChart.
// The birth chart comes first because the moving points are calculated from it, with the settings
// its opening has just loaded.
void TForm1::OpenTechniqueChart(const QString& record, QChar technique, const TimeArray& moment,
                                const TechniqueWheelSlots& wheelSlots)
{
    ShownWheelSlots = wheelSlots;
    // Copies: opening the record rewrites the chart state they may live in.
    const QString person = record;
    const TimeArray at = moment;
    // If options were set, this refreshes the chart still shown, which rewrites the charts and
    // records. The copies above are taken before it for that reason too.
    ResetDisplayOptions(false);
    // Out of any double chart, so that the record opens as the first chart.
    ChartKind = QLatin1Char('0');
    OpenRecord(person, technique);
    TechniqueAspectList = BuildTechniqueChart(technique, FirstChart, at, ShownChartSettings, ShownOrbSettings,
                                              SecondChart, TechniqueMovingPoints, ShownWheelSlots);
    // Opening the birth chart made the list its own; the page is to show the aspects of the moving
    // points to the birth chart.
    CurrentAspectList = &TechniqueAspectList;
    SetChartCaption();
    DrawChartPage();
}

// The emptied SecondChart is also the sign that no moving chart exists: with no universal stamp,
// FormRefresh opens the record plainly and the window caption names no technique moment.
void TForm1::ForgetTechniqueChart()
{
    SecondChart = ChartState();
    TechniqueMovingPoints.Clear();
    TechniqueAspectList.clear();
}

void TForm1::MoveTechniqueChart(const TimeArray& moment)
{
    MoveTechniqueChart(moment, ShownWheelSlots);
}

// Does nothing unless a technique chart is shown, so a late call after the user has opened another
// chart leaves that chart alone.
void TForm1::MoveTechniqueChart(const TimeArray& moment, const TechniqueWheelSlots& wheelSlots)
{
    if (IsKindIn(ChartKind, MovingChartKinds))
        OpenTechniqueChart(CurrentChartRecord, ChartKind, moment, wheelSlots);
}

namespace {

// The items the animation window keeps out of reach while it is open.
const char* const AnimationLockedItems[] = {
    "MenuAnimation", "MenuInterpretation", "MenuHoraryInterpretation", "MenuRectification",
    "MenuRelocation", "MenuSynastry", "MenuChartSettings", "MenuAspectOrbs", "MenuAspectOrbSettings", "MenuHouses",
    "MenuPosition", "MenuForecast", "MenuTables", "MenuHelpAbout"};

} // namespace

// A kind that is set is itself the lock: ApplyMenuState runs at each full drawing and applies the
// lock again from it, since the drawing would otherwise enable items anew.
void TForm1::LockMenusForAnimation(QChar kind)
{
    AnimationLockKind = kind;
    ApplyAnimationLock();
}

void TForm1::UnlockMenusAfterAnimation()
{
    // Cleared first, because ApplyMenuState at the end would otherwise lock the menus once more.
    AnimationLockKind = QChar();
    for (const char* name : AnimationLockedItems) {
        const QString itemName = QString::fromLatin1(name);
        if (QAction* item = ChartMenuItems.value(itemName))
            item->setEnabled(WorkingChartItems.contains(item));
        else if (QMenu* menu = menuBar()->findChild<QMenu*>(itemName))
            menu->menuAction()->setEnabled(true);
        else if (QAction* action = menuBar()->findChild<QAction*>(itemName))
            action->setEnabled(true);
    }
    // The loop enables without regard to the chart; this then takes back what the kind shown does
    // not allow.
    ApplyMenuState();
}

void TForm1::ApplyAnimationLock()
{
    if (AnimationLockKind.isNull())
        return;
    // A chart moved by a technique keeps its settings windows, and the
    // houses of the moving points stay choosable.
    const bool technique = IsKindIn(AnimationLockKind, TechniqueKindLetters);
    const bool moving = IsKindIn(AnimationLockKind, MovingChartKinds);
    for (const char* name : AnimationLockedItems) {
        const QString itemName = QString::fromLatin1(name);
        bool enabled = false;
        if (technique && (itemName == QLatin1String("MenuChartSettings") || itemName == QLatin1String("MenuAspectOrbs")
                          || itemName == QLatin1String("MenuAspectOrbSettings")))
            enabled = true;
        if (moving && itemName == QLatin1String("MenuHouses"))
            enabled = true;
        // A name is looked up as a Chart menu item first, then as a whole menu, then as a single
        // item anywhere below the bar, such as MenuHelpAbout. For a menu it is its entry in the
        // bar that is switched.
        if (QAction* item = ChartMenuItems.value(itemName))
            item->setEnabled(enabled && WorkingChartItems.contains(item));
        else if (QMenu* menu = menuBar()->findChild<QMenu*>(itemName))
            menu->menuAction()->setEnabled(enabled);
        else if (QAction* action = menuBar()->findChild<QAction*>(itemName))
            action->setEnabled(enabled);
    }
}

// Opens the shown chart again from its source, so changed settings and controls reach positions,
// aspects and pictures alike. The order of the tests matters: a technique chart comes before the
// return, and only while its moving chart has a stamp; without one it falls through to the later
// branches. What is left is a single chart, opened from its record.
void TForm1::FormRefresh()
{
    if (ChartKind == QLatin1Char('C')) {
        GetCurrentChartSettings();
        DrawChartPage();
    } else if (IsKindIn(ChartKind, MovingChartKinds) && !SecondChart.ChartUtcStamp.isEmpty()) {
        OpenTechniqueChart(CurrentChartRecord, ChartKind, SecondChart.ChartUtcTime, ShownWheelSlots);
    } else if (ReturnPanelShown()) {
        OpenReturnView(CheckedReturnView());
    } else if (IsKindIn(ChartKind, DoubleChartKinds))
        ApplyDataStr2(SecondChartRecord, ChartKind);
    else
        ApplyUserDataString(CurrentChartRecord);
    RecolourTextWindows();
}

void TForm1::RecolourTextWindows()
{
    // Both windows are missing until the deferred start has run, and a refresh may come before
    // that.
    if (Form6 != nullptr)
        SetTextWindowColour(Form6, QtColor(ColorScheme.TextWindowColor));
    if (Form25 != nullptr)
        Form25->SetPaletteColours(QtColor(ColorScheme.TextWindowColor), QtColor(ColorScheme.TableColor));
}

// Gathers what the controls of the page add to the chart into one request and calls the free
// function of the same name, which the leading colons select; without them the call would look up
// this method.
void TForm1::CalculateChart()
{
    ChartRequest request;
    request.Kind = ChartKind;
    request.HouseSystem = HouseSystem;
    // The longitude is given only while the return panel is shown, so a value left from an earlier
    // return does not reach another chart.
    if (ReturnPanelShown())
        request.ReturnLongitude = ReturnLongitude;
    request.FindingPoints = FindingPoints;
    if (ChartKind == QLatin1Char('H')) {
        // Every horary chart scores with the weights saved last.
        request.Horary = LoadHorarySettings(SettingsFolder);
        request.AverageMotions = AverageMotions;
    }
    if (!Panel2->isHidden())
        request.Thematic = ThematicChoice(ComboBox1->currentIndex(), ComboBox2->currentIndex());
    CalcState[0] = BoolToInt(ShownChartSettings.Topocentric) + 2 * BoolToInt(ShownChartSettings.Aberration);
    ::CalculateChart(FirstChart, request, ShownChartSettings, ShownOrbSettings);
    // A double or technique chart replaces this pointer with its own list afterwards, so that
    // replacement must follow the calculation.
    CurrentAspectList = &FirstChart.AspectList;
}

// Starts the clock as well as stopping it, for the menu bar item and for a click on the page
// alike. Charts of other kinds ignore it, as they show a fixed moment.
void TForm1::StopCurrentTime()
{
    if (ChartKind != QLatin1Char('C'))
        return;
    // While the database window is open the clock only stops: the user is
    // choosing another chart.
    const bool databaseOpen = Form3 != nullptr && Form3->isVisible();
    // Starting reads the settings again, as a fresh current chart would.
    if (!LiveClock->Running() && !databaseOpen)
        GetCurrentChartSettings();
    LiveClock->Toggle(databaseOpen);
    // Read back from the clock after the switch instead of being assumed, since with the database
    // open a stopped clock may stay stopped.
    MenuCurrentPause->setText(LiveClock->Running() ? PauseCaption : ResumeCaption);
}

void TForm1::PauseLiveClock()
{
    if (ChartKind != QLatin1Char('C'))
        return;
    LiveClock->Stop();
    MenuCurrentPause->setText(ResumeCaption);
}

// The offset is looked up again on every tick, so a change of zone at the
// current place shows at once.
void TForm1::Timer1Recompute(const TimeArray& localNow)
{
    FirstChart.ChartTime = localNow;
    FirstChart.ZoneOffset = OffsetInForceAt(NowUtcTimestamp());
    // Universal time is local time less the offset in seconds: 14:00 with an offset of 7200 gives
    // 12:00.
    FirstChart.ChartUtcStamp = ArrayToTimestamp(AddSecondsArray(localNow, -FirstChart.ZoneOffset));
    CalculateChart();
}

// Screen, picture file, clipboard and printable page all take their input from here, so they show
// the same options. A derivative house of 0 means none; the spin box itself runs from 1 to 12.
ChartPageInput TForm1::CurrentPageInput() const
{
    const int derivativeHouse = SpinEdit1->isHidden() ? 0 : SpinEdit1->value();
    return MainPageInput(ScreenPageStyle(), MainWheelOptions(AspectChoice, ChartPositionIndex, derivativeHouse), Relation,
                         PairHighlights);
}

// Draws the whole page from the charts as they stand, without calculating. The controls are placed
// after the pictures are built because their positions are read from ShownPage, and the menus
// follow last.
void TForm1::DrawChartPage()
{
    ShownPage = BuildChartPage(CurrentPageInput());
    PageView->ShowPage(ShownPage, ColorScheme.BackgroundColor);
    PlaceRelationBox();
    PlaceHouseControls();
    PlaceReturnPanel();
    SetPageBackground();
    ApplyMenuState();
}

// Builds a whole page but takes over only the pictures asked for, together with the hit areas, so
// that clicks match the newest positions. Controls and menus are left alone, which suits the live
// clock's repeated calls; a change that affects them needs DrawChartPage.
void TForm1::RedrawPanels(std::initializer_list<int> indexes)
{
    const ChartPage page = BuildChartPage(CurrentPageInput());
    for (const int i : indexes)
        ShownPage.Images.at(i) = page.Images.at(i);
    ShownPage.WheelHit = page.WheelHit;
    ShownPage.Image2Hits = page.Image2Hits;
    ShownPage.Image3Hits = page.Image3Hits;
    ShownPage.Image4Hits = page.Image4Hits;
    ShownPage.Image4Hits2 = page.Image4Hits2;
    ShownPage.Image4Hits3 = page.Image4Hits3;
    ShownPage.Image4ColumnWidth = page.Image4ColumnWidth;
    ShownPage.Image5Hits = page.Image5Hits;
    ShownPage.Image7Hits = page.Image7Hits;
    ShownPage.Image8Hits = page.Image8Hits;
    ShownPage.ChartName = page.ChartName;
    PageView->ShowPictures(ShownPage, indexes);
    SetPageBackground();
}

void TForm1::SetPageBackground()
{
    PageView->SetBackground(ColorScheme.BackgroundColor);
    QPalette colours = PageScroll->palette();
    // The scroll area has a palette of its own: without this the space beside a page smaller than
    // the window would keep another colour.
    colours.setColor(QPalette::Window, QtColor(ColorScheme.BackgroundColor));
    PageScroll->setPalette(colours);
}

void TForm1::SetMenuItemVisible(const char* name, bool visible)
{
    if (QAction* item = ChartMenuItems.value(QString::fromLatin1(name)))
        item->setVisible(visible);
}

// Asking for an item to be enabled is not enough: it must also have a window to open. A name the
// menu does not know is passed over.
void TForm1::SetMenuItemEnabled(const char* name, bool enabled)
{
    QAction* item = ChartMenuItems.value(QString::fromLatin1(name));
    if (item != nullptr)
        item->setEnabled(enabled && WorkingChartItems.contains(item));
}

// Sets the menus for the kind of chart shown. The animation lock comes last because it has to
// override what was enabled before it; the house menu is rebuilt in between so that its marks fit
// the chart.
void TForm1::ApplyMenuState()
{
    const ChartMenuState state = MenuStateForKind(ChartKind);
    MenuCurrentPause->setEnabled(state.CurrentMomentEnabled);
    for (const char* name : {"MenuCurrentLocation", "MenuCurrentSaveAs"})
        SetMenuItemEnabled(name, state.CurrentMomentEnabled);
    SetMenuItemEnabled("MenuChangeData", state.ChangeDataEnabled);
    SetMenuItemVisible("MenuInterpretation", state.InterpretationVisible);
    SetMenuItemVisible("MenuAnimation", state.AnimationVisible);
    for (const char* name : {"MenuRectification", "MenuRelocation"})
        SetMenuItemVisible(name, state.NatalItemsVisible);
    for (const char* name : {"MenuNewLocation", "MenuNatalChart", "MenuRelocationHelp"})
        SetMenuItemVisible(name, state.RelocationItemsVisible);
    SetMenuItemVisible("MenuSynastry", state.SynastryVisible);
    SetMenuItemVisible("MenuPlanetaryStrength", state.PlanetaryStrengthVisible);
    SetMenuItemVisible("MenuHighlightingAspects", state.HighlightingVisible);
    SetMenuItemVisible("MenuHoraryInterpretation", state.HoraryInterpretationVisible);
    MenuAspects->setEnabled(state.AspectsEnabled);
    AddHouseMenuItems();
    ApplyAnimationLock();
}

bool TForm1::SaveChartPageAsPng(const QString& path)
{
    // Rendered anew from the page's input and not taken from the pictures on the screen, so the
    // file does not depend on what is scrolled into view.
    return SaveChartAsPNG(RenderPageForOutput(CurrentPageInput()), path);
}

void TForm1::CopyChartPage()
{
    CopyChartPageToClipboard(CurrentPageInput());
    ShowMsg(MsgImageCopied);
}

void TForm1::OpenPrintableVersionClick(QChar mode)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenPrintablePage(CurrentPageInput(), mode, [](const QString& path) { ShellOpen(path); });
    QApplication::restoreOverrideCursor();
}

void TForm1::SetChartCaption()
{
    // The list of letters has one more entry at its start than the list of names, so the letter at
    // position 1 has name 0. The first letter and an unknown one give a negative index and thus an
    // empty name.
    const int kindIndex = ChartKindLetters.indexOf(ChartKind) - 1;
    const QStringList kindNames = ChartKindNames + ExtraChartKindNames;
    ChartKindName = kindIndex >= 0 ? kindNames.value(kindIndex) : QString();
    const QString& location = FirstChart.ChartLocation;
    QString place = LocationPlaceText(location);
    // A place without a name is shown by its coordinates, so a relocation caption does not end in
    // nothing.
    if (Trim(place).isEmpty())
        place = FormatLocationCoords(location);
    // Kind R adds its kind and place, Y the partner's name, the return kinds their date, and a
    // technique chart its kind and moment. Any other chart shows the name alone.
    QString caption = FirstChart.ChartName;
    if (ChartKind == QLatin1Char('R'))
        caption += QStringLiteral(" · ") + ChartKindName + QStringLiteral(" · ") + place;
    else if (ChartKind == QLatin1Char('Y'))
        caption += QStringLiteral(" - ") + SecondChart.ChartName;
    else if (IsKindIn(ChartKind, QStringLiteral("SBLU")))
        caption += ReturnCaption(ChartKind, FormatDate(FirstChart.ChartTime, DatePatterns[2]));
    else if (const QString moment = TechniqueMomentText(ChartKind, SecondChart); !moment.isEmpty())
        caption += QStringLiteral(" · ") + ChartKindName + QStringLiteral(" · ") + moment;
    setWindowTitle(caption + QStringLiteral(" - ") + ProgramTitle);
}

// Points to the window's own page and charts and does not copy them, so it is meant to be used at
// once. The page view asks for a new one through HitContext, which keeps kind and clock state up
// to date.
PageHitContext TForm1::CurrentHitContext() const
{
    PageHitContext context;
    context.Page = &ShownPage;
    context.Kind = ChartKind;
    context.First = &FirstChart;
    context.Second = &SecondChart;
    context.ScaleIndex = ScaleIndex;
    context.RowHeight = DrawFontSize;
    context.LiveClockRunning = LiveClock->Running();
    return context;
}

void TForm1::PerformPageAction(const PageAction& action)
{
    // Windows linked to the page are offered the action first; only what they do not take is
    // handled by the commands below.
    if (PassToLinkedWindow(action, PageLinks))
        return;
    switch (action.Command) {
    case PageCommand::ToggleLiveClock:
        StopCurrentTime();
        break;
    case PageCommand::ChangeCurrentLocation:
        TriggerChartMenuItem("MenuCurrentLocation");
        break;
    case PageCommand::Relocation:
        TriggerChartMenuItem("MenuRelocation");
        break;
    case PageCommand::BackToNatal:
        TriggerChartMenuItem("MenuNatalChart");
        break;
    case PageCommand::FirstChartAlone:
        ShowChartAlone(CurrentChartRecord);
        break;
    case PageCommand::PartnerAlone:
        ShowChartAlone(SecondChartRecord);
        break;
    case PageCommand::ResetDisplayOptions:
        ResetDisplayOptions(true);
        break;
    case PageCommand::OpenFindingPanel:
        OpenFindingPanel();
        break;
    case PageCommand::SetAverageMotion:
        SetAverageDailyMotion(action.Value);
        break;
    case PageCommand::SetFindingWeight:
        SetFindingPoints(action.Value);
        break;
    case PageCommand::KindOverview:
        MenuOverviewClick();
        break;
    default:
        break;
    }
}

void TForm1::MenuOverviewClick()
{
    OpenHelpTopic(OverviewTopicOfKind(ChartKind), ChartKindName);
}

// Clicks on the page go through the menu item, so they obey the same conditions as the menu: an
// item that is disabled for the chart or locked by the animation does nothing here either.
void TForm1::TriggerChartMenuItem(const char* name)
{
    QAction* item = ChartMenuItems.value(QString::fromLatin1(name));
    if (item != nullptr && WorkingChartItems.contains(item) && item->isEnabled())
        item->trigger();
}

void TForm1::ShowChartAlone(const QString& record)
{
    // A copy: opening the record rewrites the pair's records.
    const QString single = record;
    // Leaves the double chart before opening, so that OpenRecord keeps this record as the current
    // one. The partner of a pair becomes the first chart in this way.
    ChartKind = QLatin1Char('0');
    ApplyUserDataString(single);
}

bool TForm1::HasDisplayOptions() const
{
    return !(AspectChoice == AspectMenuChoice{}) || !SpinEdit1->isHidden() || !Panel2->isHidden();
}

// With nothing to reset the chart is not calculated again, except that a true argument reads the
// current chart anew at the present moment. The finding panel is closed in any case.
void TForm1::ResetDisplayOptions(bool refreshLiveChart)
{
    Panel3->hide();
    if (!HasDisplayOptions() && !(refreshLiveChart && ChartKind == QLatin1Char('C')))
        return;
    // Must precede the next line, whose refresh asks whether the thematic panel is shown and would
    // otherwise calculate the chart with its choice once more.
    HideHouseControls();
    SetAspectChoice({});
}

// Over the page, so they scroll with it; placed by every drawing of the page.
// Made once the language and the scale are read.
void TForm1::CreateHouseControls()
{
    SpinEdit1 = new QSpinBox(PageView);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 12);
    SpinEdit1->hide();
    // Another derivative house changes only the wheel, so picture 1 is redrawn and nothing is
    // calculated.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RedrawPanels({1}); });
    Panel2 = new QFrame(PageView);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->hide();
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(ThematicCuspItems());
    // The Midheaven first: the thematic chart most often puts it on the Sun.
    ComboBox1->setCurrentIndex(9);
    ComboBox1->setFixedWidth(RoundToInt(50 * ScaleFactor));
    ComboBox2 = new QComboBox(Panel2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(ThematicPointItems());
    ComboBox2->setFixedWidth(RoundToInt(110 * ScaleFactor));
    auto* row = new QHBoxLayout(Panel2);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(ComboBox1);
    row->addWidget(ComboBox2);
    for (QComboBox* box : {ComboBox1, ComboBox2})
        connect(box, &QComboBox::activated, this, [this] { FormRefresh(); });
}

void TForm1::PlaceHouseControls()
{
    const PagePicture& header = ShownPage.Images.at(HeaderPicture);
    const PagePicture& table = ShownPage.Images.at(DataTablePicture);
    const int left = header.Pos.x() + 1;
    // The box fills the space between the header's left edge and the data table: with the header
    // at 10, the table at 100 and scale index 0 that is 100 - 11 - 0 - 10 = 79. It never gets
    // narrower than its own minimum, even where the table stands closer.
    SpinEdit1->setGeometry(left, table.Pos.y() + 1, std::max(table.Pos.x() - left - ScaleIndex - 10,
                                                              SpinEdit1->minimumSizeHint().width()),
                           SpinEdit1->sizeHint().height());
    SpinEdit1->raise();
    Panel2->adjustSize();
    // Its right edge meets the left edge of the header, so its width must be settled by adjustSize
    // first.
    Panel2->move(header.Pos.x() - Panel2->width(), ScaleIndex + 8);
    Panel2->raise();
    // The finding panel belongs to the finding chart it was opened on.
    if (ChartKind != QLatin1Char('D'))
        Panel3->hide();
    const PagePicture& moon = ShownPage.Images.at(MoonPicture);
    Panel3->move(moon.Pos.x() + moon.Image.width() + ScaleIndex + 5, moon.Pos.y());
    Panel3->raise();
}

// The seven extra points of a finding chart with Apply, Default and a close
// button, over the page beside the Moon panel.
void TForm1::CreateFindingPanel()
{
    Panel3 = new QFrame(PageView);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    Panel3->setAutoFillBackground(true);
    Panel3->hide();
    auto* grid = new QGridLayout(Panel3);
    // Nodes and Fortune by name, the angles by their abbreviations.
    const std::array<std::pair<QString, QString>, FindingPointFlagCount> points = {{
        {PointNames.value(11), BodyNames.value(11)},
        {PointNames.value(12), BodyNames.value(12)},
        {PointNames.value(20), BodyNames.value(20)},
        {CuspRowLabels.at(0), CuspNames.value(1)},
        {CuspRowLabels.at(2), CuspNames.value(7)},
        {CuspRowLabels.at(3), CuspNames.value(10)},
        {CuspRowLabels.at(1), CuspNames.value(4)},
    }};
    // The order of the points is that of the flags: reading, showing and applying them all go by
    // this index. The first three fill the left column, and indexes 3 to 6 fill rows 0 to 3 of the
    // right one.
    for (int i = 0; i < FindingPointFlagCount; ++i) {
        auto* box = new QCheckBox(points.at(i).first, Panel3);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setToolTip(points.at(i).second);
        FindingPointBoxes.at(i) = box;
        grid->addWidget(box, i < 3 ? i : i - 3, i < 3 ? 0 : 1);
    }
    auto* apply = new QPushButton(ApplyCaption, Panel3);
    apply->setObjectName(QStringLiteral("Button2"));
    auto* factory = new QPushButton(DefaultCaption, Panel3);
    factory->setObjectName(QStringLiteral("Button3"));
    auto* close = new QPushButton(QStringLiteral("×"), Panel3);
    close->setObjectName(QStringLiteral("Button4"));
    close->setToolTip(CloseCaption);
    grid->addWidget(apply, 4, 0);
    grid->addWidget(factory, 4, 1);
    grid->addWidget(close, 0, 2);
    connect(apply, &QPushButton::clicked, this, &TForm1::ApplyFindingPointFlags);
    // Only ticks the boxes as the defaults have them; the chart and the kept weights change when
    // Apply is pressed.
    connect(factory, &QPushButton::clicked, this,
            [this] { ShowFindingPointFlags(FindingPointFlags(ReadFindingPoints(SettingsFolder, true))); });
    connect(close, &QPushButton::clicked, Panel3, &QWidget::hide);
}

void TForm1::ShowFindingPointFlags(const std::array<bool, FindingPointFlagCount>& flags)
{
    for (int i = 0; i < FindingPointFlagCount; ++i)
        FindingPointBoxes.at(i)->setChecked(flags.at(i));
}

void TForm1::OpenFindingPanel()
{
    // The boxes are filled from the weights in force each time, so ticks that were never applied
    // are gone when the panel opens again.
    ShowFindingPointFlags(FindingPointFlags(FindingPoints));
    Panel3->adjustSize();
    Panel3->show();
    Panel3->raise();
}

void TForm1::ApplyFindingPointFlags()
{
    std::array<bool, FindingPointFlagCount> flags{};
    for (int i = 0; i < FindingPointFlagCount; ++i)
        flags.at(i) = FindingPointBoxes.at(i)->isChecked();
    // Kept with the other main settings when the program closes.
    FindingPoints = WithFindingPointFlags(FindingPoints, flags);
    Panel3->hide();
    // The points are part of the calculation's request, so the chart must be calculated again and
    // not merely redrawn.
    FormRefresh();
}

void TForm1::HideHouseControls()
{
    SpinEdit1->hide();
    // Quietly: the wheel is redrawn by whoever hid it.
    const QSignalBlocker quiet(SpinEdit1);
    // Back to house 1 for the next time it is shown. The blocked signal would have redrawn the
    // wheel in the middle of a change.
    SpinEdit1->setValue(1);
    Panel2->hide();
}

void TForm1::MenuHousesDerivativeClick()
{
    // Showing a hidden box and hiding a shown one makes this a switch. The house menu is rebuilt
    // by hand because RedrawPanels leaves the menus alone.
    SpinEdit1->setVisible(SpinEdit1->isHidden());
    AddHouseMenuItems();
    RedrawPanels({1});
}

void TForm1::MenuHousesThematicChart()
{
    Panel2->setVisible(Panel2->isHidden());
    // The thematic choice enters the calculation, so a full refresh is needed here, unlike for the
    // derivative houses; it also brings the menu's check mark up to date.
    FormRefresh();
}

void TForm1::MenuHousesHelpClick()
{
    const QString gap = QStringLiteral("\u202F \u00B7 \u202F");
    OpenHelpTopic(QStringLiteral("ThematicChart"), HousesMenuText + gap + HouseSystemNames.value(0));
}

void TForm1::OpenHelpTopic(const QString& topic, const QString& header)
{
    // The help window exists once the deferred start-up has run.
    if (Form6 != nullptr)
        Form6->OpenHelp(topic, header);
}

// The windows that show texts or aspects of the chart are reached through links that may be empty,
// so each is tested. Callers close them when a change makes their content outdated.
void TForm1::CloseLinkedWindows()
{
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    if (PageLinks.closeTableOfAspects)
        PageLinks.closeTableOfAspects();
}
