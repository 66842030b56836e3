// Measures a running animation of a birth chart at full speed: the steps it
// makes in a fixed time (each one a chart computed and its page drawn) and
// the processor time the whole process uses meanwhile, as a share of one
// core. Runs in Qt's test data folder, so the user's own data is neither read
// nor written.
//
// Usage: QT_QPA_PLATFORM=offscreen MeasureAnimation [seconds]

#include "forecasts/Unit17Animation.h"
#include "foundation/Application.h"
#include "foundation/StartupState.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "platform/MessageDialog.h"
#include "program/ProgramWindows.h"

#include <QElapsedTimer>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    PrepareStartupState();
    ConnectWindowsBeforeMainWindow();
    Form1 = new TForm1;
    ConnectWindowsToMainWindow(Form1);
    Form1->show();
    // The deferred start-up of the main window first.
    QElapsedTimer startup;
    startup.start();
    while (startup.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A message would stop the run; it is printed instead of shown.
    SetMessageDialogHook([](const MessageRequest& request) {
        std::printf("message: %s\n", qPrintable(request.text));
        return 0;
    });
    const double seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 20.0;
    // A birth chart: 1 January 1980, 11:00 UT, Kyiv, entered in universal time.
    ChartKind = QLatin1Char('0');
    Form1->ApplyUserDataString(QStringLiteral("19800101110000G19800101110000Measured person         F50N27030E31ua01Kyiv"));
    PageLinks.openAnimation(ChartKind);
    Form17->TrackBar1->setValue(20);
    const QString start = CurrentChartRecord;
    const double processorBefore = ProcessorSeconds();
    QElapsedTimer wall;
    wall.start();
    Form17->Button5Click();
    // Read before quitting: quitting closes the window, which restores the chart.
    QString reached;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, [&reached] {
        Form17->Button6Click();
        reached = CurrentChartRecord;
        QCoreApplication::quit();
    });
    app.exec();
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double processor = ProcessorSeconds() - processorBefore;
    const long long moved = SecondsBetween(start.mid(15, 14), reached.mid(15, 14));
    const double steps = static_cast<double>(moved) / Form17->GetStep();
    std::printf("run of %.1f s: %.0f steps, one every %.1f ms (timer interval %d ms)\n", elapsed, steps,
                elapsed * 1000 / steps, Form17->TimerInterval());
    std::printf("processor time %.2f s: %.1f %% of one core\n", processor, 100 * processor / elapsed);
    SkipSaveOnClose = true;
    DisconnectProgramWindows();
    delete Form1;
    ForgetProgramWindows();
    return 0;
}
