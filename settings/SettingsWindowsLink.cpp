/*
 * Installs the callbacks that open the settings windows. Each window is built at its first request
 * and kept in a global pointer, which the destroyed signal resets to null so that a later request
 * builds a new one.
 */
#include "settings/SettingsWindowsLink.h"

#include "forecasts/ForecastStart.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "settings/SettingsKindList.h"
#include "settings/Unit13OrbSettings.h"
#include "settings/Unit14ChartSettings.h"

void ConnectSettingsWindows()
{
    PageLinks.openOrbSettings = [](QChar kind) {
        if (Form13 == nullptr) {
            Form13 = new TForm13(Form1);
            QObject::connect(Form13, &QObject::destroyed, [] { Form13 = nullptr; });
        }
        Form13->OpenOrbSettings(kind);
    };
    PageLinks.openChartSettings = [](QChar kind) {
        if (Form14 == nullptr) {
            Form14 = new TForm14(ReadKindNames(), Form1);
            QObject::connect(Form14, &QObject::destroyed, [] { Form14 = nullptr; });
        }
        Form14->OpenChartSettings(kind);
    };
    // The date dialog's Aspect Orbs and the forecast tables' F5: the orbs of
    // the transits.
    ForecastLinks.openTransitOrbs = [] {
        // Goes through the orb link, so the transits share its one window.
        if (PageLinks.openOrbSettings)
            PageLinks.openOrbSettings(QLatin1Char('T'));
    };
}
