/*
 * Installs the handler behind PageLinks.openInterpretation, which shows the interpretation window
 * for the chart held in the main window's globals. Each call gathers those globals and the
 * caller's choice into a fresh ReportChart, adds the section flags and the look, lets the window
 * prepare itself and then runs it modally.
 */
#include "interpretation/InterpretationLink.h"

#include "calculation/HorarySettings.h"
#include "drawing/Palette.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "interpretation/Unit16Interpretation.h"
#include "foundation/utils/Scaling.h"

#include <QObject>

namespace {

// The chart shown as the report reads it; the window keeps its own copy.
ReportChart ShownReportChart(const InterpretationChoice& choice)
{
    ReportChart chart;
    chart.Kind = ChartKind;
    chart.First = FirstChart;
    chart.Record = CurrentChartRecord;
    const bool synastry = ChartKind == QLatin1Char('Y');
    // The second chart is filled in for kind Y alone, so a partner left over from an earlier
    // synastry does not enter a single chart's report.
    if (synastry) {
        chart.Second = SecondChart;
        chart.SecondRecord = SecondChartRecord;
    }
    chart.AspectList = synastry ? SynastryAspectList : FirstChart.AspectList;
    chart.Rulers = ShownChartSettings.Rulers;
    chart.CriticalDegrees = LoadedHorarySettings.CriticalDegreeList;
    chart.HouseCuspOrb = HouseCuspOrb;
    if (Form1 != nullptr)
        chart.Highlights = Form1->ShownPairHighlights();
    chart.RelationIndex = choice.RelationIndex;
    chart.PairLetter = choice.PairLetter;
    return chart;
}

} // namespace

void ConnectInterpretationWindow()
{
    PageLinks.openInterpretation = [](const InterpretationChoice& choice) {
        if (Form16 == nullptr) {
            Form16 = new TForm16(Form1);
            // However the window comes to be destroyed, the pointer goes back to null, so the next
            // opening builds a new one instead of using a dead object.
            QObject::connect(Form16, &QObject::destroyed, [] { Form16 = nullptr; });
        }
        InterpretationOpening opening;
        opening.Chart = ShownReportChart(choice);
        opening.SectionFlags = MainOptionFlags;
        // A natal report remembers its sections in the main settings.
        opening.KeepSectionFlags = [](const QString& flags) { MainOptionFlags = flags; };
        opening.RelationText = choice.RelationText;
        opening.RelationIndex = choice.RelationIndex;
        opening.Background = ColorScheme.TextWindowColor;
        opening.Left = choice.Left;
        Form16->Prepare(opening);
        FitWindowToWorkArea(Form16, Form16->size());
        Form16->exec();
    };
}
