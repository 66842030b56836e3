#pragma once
// The whole program in a user folder seeded for the test, on a screen whose
// work area the test gives: the windows linked as the program entry links
// them, the browser and input boxes answered, and a forecast session handed
// to its table as the date dialog's Apply hands it.

#include "forecasts/ForecastStart.h"
#include "foundation/Language.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/UserFolder.h"
#include "program/ProgramWindows.h"
#include "records/MainWindowLinks.h"
#include "records/Unit3Database.h"
#include "support/DeferredStart.h"
#include "support/MessageHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <memory>

// Keeps Window's picture as Name.png for a look by eye, when
// ZORVANE_RENDER_DIR names a folder.
inline void KeepPicture(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZORVANE_RENDER_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

class ProgramTest : public UserFolderTest {
protected:
    void StartProgram(const QString& language, int scale, const QRect& workArea)
    {
        OverrideWorkArea(workArea);
        WriteTextLines(QStringLiteral("Database.dat"), {PartnerRecord, NatalRecord});
        UseLanguage(language, scale);
        SetShellOpenHook([](const QString&) {});
        SetInputDialogHook([](const InputRequest&) { return std::optional<QString>(); });
        ConnectWindowsBeforeMainWindow();
        Form = Start();
        ConnectWindowsToMainWindow(Form.get());
        Form->StartNewInstance = [] {};
        Form->show();
        // The deferred start creates the help windows; a reset geometry is placed once shown.
        ASSERT_TRUE(WaitForDeferredStart(*Form));
        ASSERT_TRUE(WaitForPlacement(*Form));
    }
    void TearDown() override
    {
        if (Form) {
            DisconnectProgramWindows();
            ForecastMenuWindows = ForecastMenuLinks();
            ChartLinks = ChartWindowLinks();
            Form->close();
            Form1 = nullptr;
            Form.reset();
            ForgetProgramWindows();
        }
        InstallFailingShellHook();
        InstallCancellingInputHook();
        InstallQtTranslation(QStringLiteral("en"));
        DatabasePickMode = QLatin1Char('0');
        OverrideWorkArea(std::nullopt);
        SetScaleIndex(0);
        UserFolderTest::TearDown();
    }

    // The person's table of Purpose for March 2026 on Kyiv's clock.
    void HandForecast(ForecastPurpose purpose)
    {
        ForecastChoice choice;
        choice.Purpose = purpose;
        choice.Record = NatalRecord;
        choice.DialogTime = {2026, 3, 1, 12, 0, 0};
        choice.RegionName = QStringLiteral("UA-Kyiv");
        choice.LocalTime = true;
        ASSERT_TRUE(HandOverForecastSession(PrepareForecastSession(choice)));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TForm1> Form;
};
