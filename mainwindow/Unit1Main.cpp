#include "mainwindow/Unit1Main.h"

#include "calculation/ChartSettings.h"
#include "calculation/Moon.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/ChartKinds.h"
#include "mainwindow/ChartOpening.h"
#include "mainwindow/ChartPipeline.h"
#include "mainwindow/ChartState.h"
#include "mainwindow/Folders.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/MainStartup.h"
#include "mainwindow/PlaceRules.h"
#include "records/TimeRegions.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

TForm1* Form1 = nullptr;

namespace {

constexpr int DeferredStartDelay = 500;
constexpr int LiveTickInterval = 1000;
constexpr int ArrowScrollStep = 50;
constexpr int EndScrollPosition = 50000;
const QString UserGuideHandOff = QStringLiteral("UserGuide");
const QString ScaleItemPrefix = QStringLiteral("Scale");
const QString MaximizedState = QStringLiteral("wsMaximized");
const QString ResetWindowState = QStringLiteral("0");

// The menu items of windows that later parts of the program add; until a
// window exists its item stays disabled.
const char* const PendingChartItems[] = {"MenuNewChart",      "MenuDatabase",   "MenuChangeData",
                                         "MenuCurrentLocation", "MenuCurrentSaveAs", "MenuInterpretation",
                                         "MenuAnimation",     "MenuRectification", "MenuRelocation",
                                         "MenuSynastry",      "MenuChartSettings", "MenuAspectOrbs"};

QString Caption(const char* itemName)
{
    return MenuCaptions.value(QString::fromLatin1(itemName), QString::fromLatin1(itemName));
}

int HouseSystemForLatitude(double latitude)
{
    return std::fabs(latitude) > PolarLatitudeLimit ? PolarHouseSystem : DefaultHouseSystem;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    ChartPage = new QScrollArea(this);
    ChartPage->setWidgetResizable(true);
    setCentralWidget(ChartPage);
    Timer1 = new QTimer(this);
    Timer1->setInterval(LiveTickInterval);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer4 = new QTimer(this);
    Timer4->setSingleShot(true);
    Timer4->setInterval(DeferredStartDelay);
    connect(Timer4, &QTimer::timeout, this, &TForm1::Timer4Timer);
    try {
        FormCreate();
        Timer4->start();
    } catch (const ZError& error) {
        // Without its settings the program cannot run; nothing is written back.
        ShowMsg(ErrorMessageText(error));
        SkipSaveOnClose = true;
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TForm1::FormCreate()
{
    SettingsFolder = QStringLiteral("Settings/");
    SetEphemerisPath();
    LoadMainSettingsFiles();
    // Qt sizes windows for the screen's density itself, so a first run keeps
    // the stored scale and takes only the language from the system.
    if (LanguageName == QStringLiteral("0"))
        LanguageName = SystemLanguageName();
    DrawFontSize = 16 + 2 * ScaleIndex;
    YearMin = 1;
    YearMax = 3000;
    DefaultYear = 1980;
    LanguageCode = LanguageCodeOf(LanguageName);
    SetLanguageAndImageFolders(LanguageName, ScaleIndex);
    LoadEclipseLists();
    LoadLanguageStrings(LanguageName, QStringLiteral("Main"));
    LoadLanguageStrings(LanguageName, QStringLiteral("Stars"));
    setWindowTitle(ProgramTitle);
    CreateMenus();
    SetWindowGeometry();
    EnsureHorarySettings();
    MenuCurrentChartClick();
}

void TForm1::SetWindowGeometry()
{
    const WindowBounds& b = MainWindowBounds;
    if (b[2] > 0 && b[3] > 0)
        setGeometry(b[0], b[1], b[2], b[3]);
    else
        resize(RoundToInt(1030 * ScaleFactor), RoundToInt(700 * ScaleFactor));
    MaximizeAtStart = WindowStateText == MaximizedState;
    if (MaximizeAtStart || WindowStateText == ResetWindowState)
        setWindowState(Qt::WindowMaximized);
}

void TForm1::CreateMenus()
{
    QMenu* menuChart = menuBar()->addMenu(Caption("MenuChart"));
    for (const char* name : PendingChartItems)
        menuChart->addAction(Caption(name))->setEnabled(false);
    MenuCurrentChart = menuChart->addAction(Caption("MenuCurrentChart"));
    connect(MenuCurrentChart, &QAction::triggered, this, &TForm1::MenuCurrentChartClick);
    menuChart->addSeparator();
    QAction* menuExit = menuChart->addAction(Caption("MenuExit"));
    connect(menuExit, &QAction::triggered, this, &QWidget::close);

    MenuCurrentPause = menuBar()->addAction(ResumeCaption);
    connect(MenuCurrentPause, &QAction::triggered, this, [this] {
        if (ChartKind == QLatin1Char('C'))
            StopCurrentTime();
    });

    MenuLanguage = menuBar()->addMenu(LanguageName + QStringLiteral("  ▼"));
    AddLanguageMenuItems();
    MenuScale = menuBar()->addMenu(QString());
    AddScaleMenuItems();
}

void TForm1::AddLanguageMenuItems()
{
    LanguageGroup = new QActionGroup(this);
    for (const QString& folder : LanguageFolderNames()) {
        QAction* item = MenuLanguage->addAction(folder);
        item->setObjectName(folder);
        item->setCheckable(true);
        item->setChecked(folder == Trim(LanguageName));
        LanguageGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { ApplySettings(item); });
    }
}

void TForm1::AddScaleMenuItems()
{
    ScaleGroup = new QActionGroup(this);
    for (int i = 0; i <= ScaleIndexMax; ++i) {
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
    const QString handOff = TakeHandOffText();
    if (!handOff.isEmpty() && handOff != UserGuideHandOff)
        ApplyUserDataString(handOff);
}

void TForm1::ApplySettings(QAction* item)
{
    if (!PrepareRestart(item->objectName(), CurrentMainSettings(CurrentWindowState(), CurrentWindowBounds())))
        return;
    SkipSaveOnClose = true;
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    close();
}

QString TForm1::CurrentWindowState() const
{
    return isMaximized() ? MaximizedState : QStringLiteral("wsNormal");
}

WindowBounds TForm1::CurrentWindowBounds() const
{
    const QRect bounds = normalGeometry();
    return {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    Timer1->stop();
    if (SkipSaveOnClose)
        return;
    SaveMainSettingsFiles(CurrentMainSettings(CurrentWindowState(), CurrentWindowBounds()));
    DeleteTemporaryFiles();
    CleanUnchangedReportCopies();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* vertical = ChartPage->verticalScrollBar();
    QScrollBar* horizontal = ChartPage->horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp:
        vertical->setValue(vertical->value() - ChartPage->viewport()->height() / 2);
        break;
    case Qt::Key_PageDown:
        vertical->setValue(vertical->value() + ChartPage->viewport()->height() / 2);
        break;
    case Qt::Key_Home:
        vertical->setValue(0);
        break;
    case Qt::Key_End:
        vertical->setValue(EndScrollPosition);
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - ArrowScrollStep);
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + ArrowScrollStep);
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - ArrowScrollStep);
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + ArrowScrollStep);
        break;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

void TForm1::wheelEvent(QWheelEvent* event)
{
    QScrollBar* vertical = ChartPage->verticalScrollBar();
    vertical->setValue(vertical->value() - TruncToInt(event->angleDelta().y() * 0.4));
}

// The live clock is left as it is: the chart shows the moment of the call.
void TForm1::MenuCurrentChartClick()
{
    MenuCurrentPause->setText(ResumeCaption);
    GetCurrentChartSettings();
    ChartKindName = MenuCurrentChart->text();
    setWindowTitle(ChartKindName + QStringLiteral(" - ") + ProgramTitle);
}

void TForm1::SetChartPlace(const QString& location)
{
    FirstChart.ChartLocation = location;
    const std::array<double, 2> coords = ParseLocationCoords(location);
    FirstChart.GeoPosition = {coords[0], coords[1]};
    HouseSystem = HouseSystemForLatitude(coords[0]);
}

void TForm1::SetCurrentMoment()
{
    FirstChart.ChartUtcStamp = NowUtcTimestamp();
    FirstChart.ChartTime = TimestampToArray(LocalTimeOfUniversal(
        FirstChart.ChartUtcStamp, RulesOffset(FirstChart.ChartTimeRegionRules), FirstChart.ZoneOffset));
}

void TForm1::GetCurrentChartSettings()
{
    ChartKind = QLatin1Char('C');
    SettingsKind = QLatin1Char('C');
    FirstChart.TimeBasis = QLatin1Char('L');
    LoadChartSettings(ChartKind);
    LoadOrbSettings(ChartKind);
    CurrentLocation = ReadCurrentLocation(SettingsFolder);
    SetChartPlace(CurrentLocation);
    CurrentLocationRegion = GetTimeRegionName(FirstChart.ChartLocation);
    FirstChart.ChartTimeRegionRules = RulesOfLocation(FirstChart.ChartLocation);
    SetCurrentMoment();
    CalculateChart();
    CalcState[1] = 0;
}

void TForm1::LoadRecordIdentity(const QString& Data, QChar kind, QChar gender)
{
    FirstChart.ChartName = Trim(Copy1(Data, 30, 24));
    FirstChart.ChartFileName = SafeFileName(FirstChart.ChartName);
    FirstChart.ChartGender = gender;
    ChartKind = kind;
    SettingsKind = kind;
    FirstChart.TimeBasis = CharAt1(Data, 15);
    LoadChartSettings(ChartKind);
    LoadOrbSettings(ChartKind);
    SetChartPlace(CopyFrom1(Data, 55));
}

void TForm1::ApplyUserDataString(const QString& Data)
{
    // A record is refused whole before anything of it is taken over.
    QChar gender = FirstChart.ChartGender;
    const QChar kind = KindOfRecord(CharAt1(Data, 54), ChartKind, false, CharAt1(CurrentChartRecord, 54), gender);
    if (!IsCompleteChartRecord(Data) || !ChartKindLetters.contains(kind))
        ThrowRangeError(Data);
    MenuCurrentPause->setText(PauseCaption);
    Timer1->stop();
    if (IsKindIn(ChartKind, DoubleChartKinds))
        SecondChartRecord.clear();
    else
        CurrentChartRecord = Data;
    FirstChart.ChartTimeRegionRules = RulesOfLocation(CopyFrom1(Data, 55));
    LoadRecordIdentity(Data, kind, gender);
    const Timestamp localTime = Copy1(Data, 1, 14);
    FirstChart.ChartUtcStamp = Copy1(Data, 16, 14);
    const RecordTime time = ResolveRecordTime(FirstChart.TimeBasis, localTime, FirstChart.ChartUtcStamp,
                                              FirstChart.ChartLocation, RulesOffset(FirstChart.ChartTimeRegionRules));
    FirstChart.ChartTime = TimestampToArray(time.LocalTime);
    FirstChart.ZoneOffset = time.ZoneOffset;
    if (FirstChart.TimeBasis == QLatin1Char('R') && !IsKindIn(ChartKind, DoubleChartKinds))
        CurrentChartRecord = time.LocalTime + CopyFrom1(CurrentChartRecord, 15);
    CalcState[1] = 0;
    CalculateChart();
    SetChartCaption();
}

void TForm1::ApplyDataStr2(const QString& Data, QChar ChType)
{
    ChartKind = ChType;
    ApplyUserDataString(Data);
    SecondChart = FirstChart;
    ApplyUserDataString(CurrentChartRecord);
    SecondChartRecord = Data;
    LoadChartSettings(ChartKind);
    LoadOrbSettings(ChartKind);
    CalcState[0] = BoolToInt(TopocentricFlag) + 2 * BoolToInt(AberrationFlag);
    SynastryAspectList = CalcAspects(true, FirstChart, SecondChart, ChartKind);
    CurrentAspectList = &SynastryAspectList;
}

void TForm1::FormRefresh()
{
    if (ChartKind == QLatin1Char('C'))
        GetCurrentChartSettings();
    else if (IsKindIn(ChartKind, DoubleChartKinds))
        ApplyDataStr2(SecondChartRecord, ChartKind);
    else
        ApplyUserDataString(CurrentChartRecord);
}

void TForm1::CalculateChart()
{
    ChartRequest request;
    request.Kind = ChartKind;
    request.HouseSystem = HouseSystem;
    request.ReturnLongitude = ReturnLongitude;
    request.FindingPoints = FindingPoints;
    CalcState[0] = BoolToInt(TopocentricFlag) + 2 * BoolToInt(AberrationFlag);
    ::CalculateChart(FirstChart, request);
    CurrentAspectList = &FirstChart.AspectList;
}

void TForm1::StopCurrentTime()
{
    if (ChartKind != QLatin1Char('C'))
        return;
    if (Timer1->isActive()) {
        Timer1->stop();
        CalcState[1] = 0;
        MenuCurrentPause->setText(ResumeCaption);
        return;
    }
    Timer1->start();
    GetCurrentChartSettings();
    CalcState[1] = 200;
    MenuCurrentPause->setText(PauseCaption);
}

// The live chart follows the present moment; the offset is looked up again on
// every tick, so a change of zone at the current place shows at once.
void TForm1::Timer1Timer()
{
    if (ChartKind != QLatin1Char('C')) {
        Timer1->stop();
        return;
    }
    ++CalcState[1];
    SetCurrentMoment();
    CalculateChart();
}

void TForm1::SetChartCaption()
{
    const int kindIndex = ChartKindLetters.indexOf(ChartKind) - 1;
    const QStringList kindNames = ChartKindNames + ExtraChartKindNames;
    ChartKindName = kindIndex >= 0 ? kindNames.value(kindIndex) : QString();
    const QString& location = FirstChart.ChartLocation;
    QString place = LocationPlaceText(location);
    if (Trim(place).isEmpty())
        place = FormatLocationCoords(location);
    QString caption = FirstChart.ChartName;
    if (ChartKind == QLatin1Char('R'))
        caption += QStringLiteral(" · ") + ChartKindName + QStringLiteral(" · ") + place;
    else if (ChartKind == QLatin1Char('Y'))
        caption += QStringLiteral(" - ") + SecondChart.ChartName;
    setWindowTitle(caption + QStringLiteral(" - ") + ProgramTitle);
}
