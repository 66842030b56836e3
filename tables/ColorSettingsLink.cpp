/*
 * Installs the handler that creates the colour window on first use and reuses it afterwards.
 */
#include "tables/ColorSettingsLink.h"

#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "tables/Unit15ColorSettings.h"

void ConnectColorSettings(TForm1* mainWindow)
{
    PageLinks.openColorSettings = [mainWindow] {
        if (Form15 == nullptr) {
            Form15 = new TForm15(mainWindow);
            Form15->RefreshMainWindow = [mainWindow] { mainWindow->FormRefresh(); };
            // Clears the pointer so the next opening builds a new window.
            QObject::connect(Form15, &QObject::destroyed, [] { Form15 = nullptr; });
        }
        Form15->OpenColorSettings();
    };
}
