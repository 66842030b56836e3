#include "horary/HoraryWindowsLink.h"

#include "calculation/HorarySettings.h"
#include "foundation/SettingsApplied.h"
#include "horary/Unit20HoraryStrength.h"
#include "horary/Unit22HoraryBefore.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"

#include <QGuiApplication>

namespace {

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

void ConnectHoraryWindows()
{
    PageLinks.openPlanetaryStrength = [] {
        if (Form20 == nullptr) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            Form20 = new TForm20(Form1, MainWindowStrengthLinks());
            QGuiApplication::restoreOverrideCursor();
            QObject::connect(Form20, &QObject::destroyed, [] { Form20 = nullptr; });
        }
        Form20->OpenStrengthSettings();
    };
    PageLinks.openHoraryInterpretation = [] { HoraryBeforeWindow()->OpenStrictures(ShownStricturesInput()); };
}
