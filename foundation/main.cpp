#include "foundation/Application.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"
#include "mainwindow/Unit1Main.h"
#include "platform/TerminationSignals.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    CloseWindowsOnTerminationSignals();
    const QStringList unseeded = PrepareStartupState();
    if (!unseeded.isEmpty())
        ShowMsg(QStringLiteral("Could not copy to the data folder:\n") + unseeded.join(QLatin1Char('\n')));
    Form1 = new TForm1;
    Form1->show();
    const int code = app.exec();
    delete Form1;
    Form1 = nullptr;
    return code;
}
