#include "horary/HoraryWindowsLink.h"

#include "horary/Unit20HoraryStrength.h"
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
}
