#include "program/ProgramWindows.h"

#include "forecasts/ForecastStart.h"
#include "forecasts/PlanetaryHoursPage.h"
#include "forecasts/Unit17Animation.h"
#include "forecasts/Unit26DateTime.h"
#include "forecasts/Unit27DailyForecast.h"
#include "forecasts/Unit30MonthlyForecast.h"
#include "forecasts/Unit31LongtermForecast.h"
#include "forecasts/Unit32AspectIngress.h"
#include "foundation/utils/Scaling.h"
#include "horary/HoraryWindowsLink.h"
#include "interpretation/InterpretationLink.h"
#include "interpretation/Unit16Interpretation.h"
#include "interpretation/Unit8Meaning.h"
#include "mainwindow/ChartMenuCommands.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "records/CurrentLocation.h"
#include "records/MainWindowLinks.h"
#include "records/Unit5TimeSettings.h"
#include "rectification/Unit18Rectification.h"
#include "settings/SettingsWindowsLink.h"
#include "tables/ColorSettingsLink.h"
#include "tables/PlanetaryLadderPage.h"
#include "tables/TableOpening.h"
#include "tables/Unit19Highlight.h"
#include "tables/Unit28Image.h"
#include "tables/Unit33Tables.h"

#include <algorithm>

namespace {

// The forecast date dialog, for the Forecast menu's pick of a person, the
// moment of a technique chart and the Tables menu's date ranges. Each caller
// names the dialog's purpose, so an Apply reaches only the window it was
// opened for.
void ConnectForecastDialog()
{
    ChartLinks.pickForecastPerson = [](const QString& record, QChar mode) { OpenForecastDialogForPick(record, mode); };
    ForecastMenuWindows.askTechniqueMoment = [](const TimeArray& shown) {
        OpenForecastDialog(QString(), ForecastPurpose::AnimationMoment, shown);
    };
    // The animation window moves its chart to the moment; without it, the
    // technique chart on the main wheel moves there.
    ForecastLinks.moveAnimation = [](const ForecastSession& session) {
        if (Form17 != nullptr && Form17->isVisible())
            Form17->SetMoment(session.Moment);
        else
            Form1->MoveTechniqueChart(session.Moment);
    };
    PageLinks.openDateRangeDialog = [](DateRangeTable table, const TimeArray& moment) {
        OpenForecastDialog(QString(),
                           table == DateRangeTable::AspectsIngress ? ForecastPurpose::AspectsIngress
                                                                   : ForecastPurpose::PlanetaryHours,
                           moment);
    };
}

} // namespace

void ConnectWindowsBeforeMainWindow()
{
    // Made afresh at each opening, so that it shows the language and scale in force.
    PageLinks.openHighlighting = [](int relationIndex, QChar gender1, QChar gender2, std::function<void()> applied) {
        TForm19 window(Form1);
        Form19 = &window;
        window.OpenHighlighting(relationIndex, gender1, gender2, std::move(applied));
        Form19 = nullptr;
    };
    ConnectSettingsWindows();
    ConnectHoraryWindows();
    ConnectInterpretationWindow();
    // Made at its first opening; a window of the main window's, which it
    // hands the chart back to when it closes.
    PageLinks.openAnimation = [](QChar kind) {
        if (Form17 == nullptr) {
            Form17 = new TForm17(Form1);
            QObject::connect(Form17, &QObject::destroyed, [] { Form17 = nullptr; });
        }
        Form17->OpenAnimation(kind);
    };
    PageLinks.animationOpen = [] { return Form17 != nullptr && Form17->isVisible(); };
    // Made at its first opening, on the chart and record shown then.
    RectificationWindowLink = [] {
        if (Form18 == nullptr) {
            Form18 = new TForm18(Form1);
            QObject::connect(Form18, &QObject::destroyed, [] { Form18 = nullptr; });
        }
        Form18->OpenRectification(CurrentChartRecord, FirstChart);
    };
}

void ConnectWindowsToMainWindow(TForm1* mainWindow)
{
    // Made when a factor of the chart is first clicked, so that the start reads
    // none of its texts; a window of the main window's, so that closing the main
    // window still ends the program.
    PageLinks.openMeaning = [](const QString& key, bool displayOriginal, MeaningChart chart) {
        MeaningWindow()->OpenMeaning(key, displayOriginal, chart);
    };
    PageLinks.placeMeaningBeside = [](QWidget* table) {
        if (Form8 != nullptr)
            Form8->PlaceMeaningBeside(table);
    };
    PageLinks.closeMeaning = [] {
        if (Form8 != nullptr)
            Form8->close();
    };
    PageLinks.openTableOfAspects = OpenTableOfAspects;
    PageLinks.closeTableOfAspects = CloseTableOfAspects;
    PageLinks.openPlanetaryLadder = OpenPlanetaryLadder;
    PageLinks.openTextTable = [](int table) { OpenTextTable(static_cast<TextTableKind>(std::clamp(table, 0, 4))); };
    ForecastLinks.showPlanetaryHours = OpenPlanetaryHours;
    // The sky's month counts its lunar days at the current location as it
    // is when the table is asked for.
    ForecastLinks.showAspectsIngress = [](const ForecastSession& session) {
        ShowAspectsIngress(session, CurrentLocation);
    };
    ForecastLinks.showMonthly = ShowMonthlyForecast;
    ForecastLinks.showDaily = ShowDailyForecast;
    // Right of the main window, inside the work area.
    ForecastLinks.openTimeSettings = [](const QString& regionName) {
        TForm5* window = TimeSettingsWindow(Form1);
        const QRect area = WorkAreaOf(Form1);
        const int left = std::min(Form1->frameGeometry().right() + 1, area.right() + 1 - window->frameGeometry().width() - 5);
        OpenTimeSettings(regionName, QPoint(std::max(area.left(), left), Form1->y()), Form1);
    };
    ConnectForecastDialog();
    ConnectColorSettings(mainWindow);
    // Made at the first long-term table, so that the start reads none of its texts.
    ForecastLinks.showLongterm = [](const ForecastSession& session) {
        if (Form31 == nullptr)
            Form31 = new TForm31(Form1);
        Form31->ShowSession(session);
    };
}

void DisconnectProgramWindows()
{
    PageLinks = {};
    ForecastLinks = {};
    RectificationWindowLink = nullptr;
    ChartLinks.pickForecastPerson = nullptr;
}

void ForgetProgramWindows()
{
    Form17 = nullptr;
    Form18 = nullptr;
    Form8 = nullptr;
    Form16 = nullptr;
    Form27 = nullptr;
    Form28 = nullptr;
    Form30 = nullptr;
    Form31 = nullptr;
    Form32 = nullptr;
    Form33 = nullptr;
    Form1 = nullptr;
}
