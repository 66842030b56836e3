// Measures the time from process start to the first computed chart (the
// main window's creation, which opens the chart of the current moment) and
// the cost of one full chart calculation, of one tick of the live chart
// (recompute and repaint the panels that change) and of drawing the page. Runs in Qt's test data folder, so
// the user's own data is neither read nor written.
//
// Usage: QT_QPA_PLATFORM=offscreen MeasureStartup [repetitions]

#include "foundation/Application.h"
#include "foundation/StartupState.h"
#include "mainwindow/LiveChart.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/Unit1Main.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Seconds since this process started, from the kernel's start time.
double SecondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(stat.readAll());
    const QStringList fields = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
    const double started = fields.value(19).toDouble() / sysconf(_SC_CLK_TCK);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - started;
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    PrepareStartupState();
    Form1 = new TForm1;
    const double firstChart = SecondsSinceProcessStart();
    const int repetitions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repetitions; ++i)
        Form1->CalculateChart();
    const double perChart = timer.nsecsElapsed() / 1e6 / repetitions;
    const auto meanMs = [repetitions, &timer](const auto& step) {
        timer.restart();
        for (int i = 0; i < repetitions; ++i)
            step();
        return timer.nsecsElapsed() / 1e6 / repetitions;
    };
    const double perTick = meanMs([] { Form1->LiveClock->Tick(); });
    const double perPage = meanMs([] { Form1->DrawChartPage(); });
    std::printf("process start to first computed chart: %.0f ms\n", firstChart * 1000);
    std::printf("one full CalculateChart: %.2f ms (mean of %d)\n", perChart, repetitions);
    std::printf("one live tick: %.2f ms, one page drawing: %.2f ms\n", perTick, perPage);
    SkipSaveOnClose = true;
    delete Form1;
    return 0;
}
