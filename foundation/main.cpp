#include "foundation/Application.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"
#include "mainwindow/Unit1Main.h"
#include "platform/TerminationSignals.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    CloseWindowsOnTerminationSignals();
    const QStringList unseeded = PrepareStartupState();
    Form1 = new TForm1;
    Form1->show();
    // Told only now: the main window has loaded the interface language.
    if (!unseeded.isEmpty())
        ShowMsg(ErrorTexts.value(ErrorTextDataFolderIncomplete) + QLatin1Char('\n') + unseeded.join(QLatin1Char('\n')));
    const int code = app.exec();
    delete Form1;
    Form1 = nullptr;
    return code;
}
