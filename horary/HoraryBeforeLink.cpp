#include "horary/HoraryBeforeLink.h"

#include "calculation/HorarySettings.h"
#include "foundation/SettingsApplied.h"
#include "horary/Unit22HoraryBefore.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"

namespace {

// The chart shown, as the main window last computed it.
StricturesInput ShownStricturesInput()
{
    return {ChartKind, FirstChart, ShownChartSettings.Rulers, LoadedHorarySettings.CriticalDegreeList};
}

TForm22* HoraryBeforeWindow()
{
    if (Form22 == nullptr) {
        Form22 = new TForm22(Form1);
        QObject::connect(Form22, &QObject::destroyed, [] { Form22 = nullptr; });
        // New chart settings recompute the chart shown: the list follows it.
        SubscribeSettingsApplied(Form22, [] {
            if (Form22->isVisible())
                Form22->DisplayFactors(ShownStricturesInput());
        });
    }
    return Form22;
}

} // namespace

void ConnectHoraryBefore()
{
    PageLinks.openHoraryInterpretation = [] { HoraryBeforeWindow()->OpenStrictures(ShownStricturesInput()); };
}
