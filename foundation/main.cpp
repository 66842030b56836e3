#include "foundation/Application.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"
#include "mainwindow/Unit1Main.h"
#include "platform/TerminationSignals.h"
#include "program/ProgramWindows.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    CloseWindowsOnTerminationSignals();
    const SeedResult seeded = PrepareStartupState();
    if (TerminationRequested())
        return 0;
    ConnectWindowsBeforeMainWindow();
    Form1 = new TForm1;
    ConnectWindowsToMainWindow(Form1);
    // Told only now: the main window has loaded the interface language.
    for (const QString& message : SeedMessages(seeded))
        ShowMsg(message);
    int code = 0;
    // A request to end that came during start-up (while a message was open,
    // say) is not lost: the main window never opens and, never closed, it
    // writes back none of the settings it may not have read in full.
    if (!TerminationRequested()) {
        Form1->show();
        code = app.exec();
    }
    DisconnectProgramWindows();
    delete Form1;
    ForgetProgramWindows();
    return code;
}
