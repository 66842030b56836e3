/*
 * Joins the horary windows into a chain by filling their callbacks: considerations, question, then
 * judgement or finding summary. ConnectHoraryWindows only stores two page links; a window is built
 * when a link or callback first needs it. The global form pointers are the shared state, and a
 * destroyed window sets its own back to null, so the next use builds a new one. Charts are
 * gathered from the main window's globals at the moment of use, and applied settings push a fresh
 * chart into the windows.
 */
#include "horary/HoraryWindowsLink.h"

#include "calculation/ChartPipeline.h"
#include "calculation/HorarySettings.h"
#include "foundation/SettingsApplied.h"
#include "horary/Unit20HoraryStrength.h"
#include "foundation/Language.h"
#include "foundation/Unit25Text.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "horary/FindingSummary.h"
#include "horary/Unit21HoraryPreferences.h"
#include "horary/Unit22HoraryBefore.h"
#include "horary/Unit23HoraryQuestion.h"
#include "horary/Unit24HoraryInterpretation.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/PageLinks.h"
#include "interpretation/MeaningTexts.h"
#include "mainwindow/Unit1Main.h"
#include "records/SectionTexts.h"

#include <QGuiApplication>
#include <algorithm>

namespace {

// The callbacks look at Form1 when they run instead of holding on to it, so they do nothing once
// it is null.
StrengthWindowLinks MainWindowStrengthLinks()
{
    StrengthWindowLinks links;
    links.setAverageDailyMotion = [](int pointCode) {
        if (Form1 != nullptr)
            Form1->SetAverageDailyMotion(pointCode);
    };
    links.refreshChart = [] {
        if (Form1 != nullptr)
            Form1->FormRefresh();
    };
    // Without an orb settings page the link stays empty, which lets the strength window tell that
    // there is none. The inner test covers a page link cleared after this point.
    if (PageLinks.openOrbSettings)
        links.openHoraryOrbs = [] {
            if (PageLinks.openOrbSettings)
                PageLinks.openOrbSettings(QLatin1Char('H'));
        };
    return links;
}

// The chart shown, as the main window last computed it.
StricturesInput ShownStricturesInput()
{
    return {ChartKind, FirstChart, ShownChartSettings.Rulers, LoadedHorarySettings.CriticalDegreeList};
}

// The chart shown with what a judgement of it reads.
HoraryQuestionChart ShownQuestionChart()
{
    HoraryQuestionChart question;
    question.Chart = FirstChart;
    question.View = ChartView(FirstChart, ShownChartSettings);
    question.Rulers = ShownChartSettings.Rulers;
    question.Horary = LoadedHorarySettings;
    question.StarOrb1 = ShownOrbSettings.Star1;
    question.StarOrb2 = ShownOrbSettings.Star2;
    return question;
}

// The preferences of the judgement; Rebuild runs after each save.
void OpenPreferencesFor(std::function<void()> rebuild)
{
    OpenHoraryPreferences(FirstChart.JulianCenturies, std::move(rebuild));
}

// Declared ahead because the question window's callback opens the judgement, which is defined
// further down.
TForm24* JudgementWindow();

// The colour the orb settings give an applying aspect of the angle; the pale
// colours darkened to be read on the text window.
QString AspectColourHtml(int angle)
{
    const auto at = std::find(AspectAngles.begin(), AspectAngles.end(), angle);
    // An angle that is not among the aspect angles takes the colour of the first one.
    const int index = at == AspectAngles.end() ? 0 : static_cast<int>(at - AspectAngles.begin());
    // The palette name is the three characters after the first of the setting. A missing or short
    // setting gives a name that is no palette name, and the text stays black.
    const QString name = ShownOrbSettings.Applying.value(index).mid(1, 3);
    if (!IsPaletteName(name))
        return QStringLiteral("#000000");
    return ColorToHtml(PaletteColorOnLight(name));
}

// The caption of the last finding summary shown.
QString SummaryCaption;
// Its width at the smallest scale.
constexpr int SummaryWidth = 610;

void ShowFindingSummary(const HoraryQuestionHeader& header)
{
    // The question window's own chart goes first, so that chart and header describe the same
    // question; the chart shown stands in only when there is no such window.
    const HoraryQuestionChart question = Form23 != nullptr ? Form23->Chart() : ShownQuestionChart();
    FindingQuestion finding;
    finding.QuerentHouse = header.QuerentHouse;
    finding.QuesitedHouse = header.QuesitedHouse;
    // Turns a box item back into a point: item 0 is table entry 1. A negative item, meaning no
    // choice, is treated as item 0.
    finding.Querent = HorarySignificatorPoints.at(std::max(0, header.Significator1) + 1);
    finding.Quesited = HorarySignificatorPoints.at(std::max(0, header.Significator2) + 1);
    finding.QuerentName = header.QuerentName;
    finding.QuesitedName = header.QuesitedName;
    finding.QuerentPoints = header.QuerentPoints;
    finding.QuesitedPoints = header.QuesitedPoints;
    finding.ThirdPerson = header.ThirdPerson;
    FindingTexts texts;
    const QStringList lines = LoadSectionTexts(QStringLiteral("HoraryQuestion"), 76);
    // Of the 76 section texts, numbers 20 to 75 belong to the summary; its last one, index 55
    // here, is the window caption.
    texts.Summary = lines.mid(20, 56);
    texts.None = MainText180;
    texts.PointNames = PointNames;
    texts.CuspNames = CuspNames;
    texts.SignNames = MainList94;
    texts.PointNameForms = LoadMeaningTexts().MeaningList35;
    texts.AspectColour = AspectColourHtml;
    const QString html = FindingSummaryHtml(question.Chart, question.Rulers[0], ShownPointFlags(ShownChartSettings),
                                            finding, texts);
    if (Form25 == nullptr)
        return;
    Form25->close();
    Form25->ShowText(html, texts.Summary.value(55));
    SummaryCaption = texts.Summary.value(55);
    // A tall window beside the question, so that the question stays in sight.
    const QRect area = WorkAreaOf(Form23);
    const int width = RoundToInt(ScaleFactor * SummaryWidth);
    // With the question's frame at 900 and a scale of 1 the left edge is 900 - 610 - 5 = 285. The
    // move below holds it at least 5 pixels inside the work area when the question stands too far
    // left.
    const int left = Form23 != nullptr ? Form23->frameGeometry().left() - width - 5 : area.left();
    Form25->resize(width, area.height() - 20);
    Form25->move(std::max(left, area.left() + 5), area.top() + 5);
    Form25->showNormal();
    FitWindowToWorkArea(Form25, Form25->size());
    Form25->raise();
}

// The text window shows the summary of a finding question.
bool ShowsFindingSummary()
{
    // The caption test keeps an untitled text window from passing for a summary before any summary
    // has been shown.
    return Form25 != nullptr && Form25->isVisible() && Form25->TextViewerFile.isEmpty() && !SummaryCaption.isEmpty()
        && Form25->windowTitle() == SummaryCaption;
}

// Returns the one question window, wiring its callbacks only when it is built, so repeated calls
// add no second subscription.
TForm23* QuestionWindow()
{
    if (Form23 == nullptr) {
        Form23 = new TForm23(Form1);
        QObject::connect(Form23, &QObject::destroyed, [] { Form23 = nullptr; });
        Form23->OpenJudgement = [](const HoraryQuestionHeader& header) {
            TForm24* judgement = JudgementWindow();
            // The judgement gets its question even when it is already open; exec is then skipped,
            // since it would start a second modal loop on the same window.
            judgement->SetQuestion(Form23 != nullptr ? Form23->Chart() : ShownQuestionChart(), header);
            if (!judgement->isVisible())
                judgement->exec();
        };
        Form23->OpenPreferences = [] { OpenPreferencesFor({}); };
        Form23->OpenFindingSummary = ShowFindingSummary;
        // A summary of the question as it was would mislead once the question changes.
        Form23->QuestionChanged = [] {
            if (ShowsFindingSummary())
                Form25->close();
        };
        // New chart settings recompute the chart shown: the houses and the judgement follow it.
        SubscribeSettingsApplied(Form23, [] {
            if (Form23 == nullptr)
                return;
            // The question takes the new chart first, because the judgement is then fed from the
            // question's chart and header and would otherwise repeat the old houses.
            Form23->SetChart(ShownQuestionChart(), ShownPointFlags(ShownChartSettings));
            if (Form24 != nullptr && Form24->isVisible())
                Form24->SetQuestion(Form23->Chart(), Form23->Header());
        });
    }
    return Form23;
}

TForm24* JudgementWindow()
{
    if (Form24 == nullptr) {
        Form24 = new TForm24(Form1);
        QObject::connect(Form24, &QObject::destroyed, [] { Form24 = nullptr; });
        Form24->ReturnToQuestion = [] {
            // A question still on screen is left alone; only a hidden one is run again, with the
            // state it had.
            if (Form23 != nullptr && !Form23->isVisible())
                Form23->exec();
        };
        Form24->OpenPreferences = [](std::function<void()> rebuild) { OpenPreferencesFor(std::move(rebuild)); };
    }
    return Form24;
}

TForm22* HoraryBeforeWindow()
{
    if (Form22 == nullptr) {
        Form22 = new TForm22(Form1);
        QObject::connect(Form22, &QObject::destroyed, [] { Form22 = nullptr; });
        Form22->OpenQuestion = [] {
            TForm23* question = QuestionWindow();
            // The chart has to be set before exec, which returns only when the question closes.
            question->StartQuestion(ShownQuestionChart(), ChartKind, ShownPointFlags(ShownChartSettings));
            question->exec();
        };
        // New chart settings recompute the chart shown: the list follows it.
        SubscribeSettingsApplied(Form22, [] {
            // A hidden list needs no update, as opening it through the page link hands it fresh
            // input.
            if (Form22->isVisible())
                Form22->DisplayFactors(ShownStricturesInput());
        });
    }
    return Form22;
}

} // namespace

void ConnectHoraryWindows()
{
    PageLinks.openPlanetaryStrength = [] {
        if (Form20 == nullptr) {
            // The wait cursor covers only the building of the window and is taken back before the
            // settings open.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            Form20 = new TForm20(Form1, MainWindowStrengthLinks());
            QGuiApplication::restoreOverrideCursor();
            QObject::connect(Form20, &QObject::destroyed, [] { Form20 = nullptr; });
        }
        Form20->OpenStrengthSettings();
    };
    // The input is read at each click, not when the link is made, so the considerations fit the
    // chart then shown.
    PageLinks.openHoraryInterpretation = [] { HoraryBeforeWindow()->OpenStrictures(ShownStricturesInput()); };
}
