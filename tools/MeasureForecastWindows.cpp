// Measures the running program with its forecast tables open, the way a user
// opens them: the process's resident memory after the start, with the monthly
// table open and then with the long-term table open too, and the long-term
// table's time from a prepared session to its picture on the screen (the
// year's events, the picture and the window's paint; each run another year,
// so that nothing is taken from the window's cache). Runs in Qt's test data
// folder, so the user's own data is neither read nor written; needs a
// display (Xvfb will do).
//
// Usage: MeasureForecastWindows [runs]     (default 5; the median counts)

#include "forecasts/ForecastStart.h"
#include "forecasts/Unit30MonthlyForecast.h"
#include "forecasts/Unit31LongtermForecast.h"
#include "foundation/Application.h"
#include "foundation/StartupState.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/Unit1Main.h"
#include "program/ProgramWindows.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString Record = QStringLiteral("19750412084000L19750412084000A test chart            F52N31013E24de16Berlin");

double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Everything posted so far delivered, the window's paint among it.
void Settle(QWidget* window)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    if (window)
        window->repaint();
    QCoreApplication::processEvents();
}

ForecastSession SessionOf(ForecastPurpose purpose, const TimeArray& moment)
{
    return PrepareForecastSession({purpose, Record, moment, AllFactorsOn, QStringLiteral("DE-Berlin")});
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    PrepareStartupState();
    ConnectWindowsBeforeMainWindow();
    Form1 = new TForm1;
    ConnectWindowsToMainWindow(Form1);
    Form1->show();
    QElapsedTimer waited;
    waited.start();
    while (!Form1->MenuHelpUsersGuide->isEnabled() && waited.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    Settle(Form1);
    const double started = ResidentMegabytes();

    ForecastLinks.showMonthly(SessionOf(ForecastPurpose::Monthly, {2026, 3, 1, 0, 0, 0}));
    Settle(Form30);
    const double monthly = ResidentMegabytes();

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const ForecastSession session = SessionOf(ForecastPurpose::Longterm, {2026 + run, 3, 9, 12, 0, 0});
        QElapsedTimer timer;
        timer.start();
        ForecastLinks.showLongterm(session);
        Settle(Form31);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double longterm = ResidentMegabytes();
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("long-term table from session to picture on screen: %.1f ms (median of %d:", sorted[sorted.size() / 2],
                runs);
    for (const double t : times)
        std::printf(" %.1f", t);
    std::printf(")\n");
    std::printf("resident memory: %.1f MB after the start, %.1f MB with the monthly table, %.1f MB with the long-term "
                "table too\n",
                started, monthly, longterm);
    // What each table keeps for its picture: a whole image held as a pixmap
    // costs four bytes a pixel for as long as the window is open.
    for (const auto& [name, window] : {std::pair<const char*, TTableWindow*>{"monthly", Form30},
                                       std::pair<const char*, TTableWindow*>{"long-term", Form31}}) {
        const QPixmap held = window->Image1->pixmap();
        std::printf("%s table: picture %dx%d, held as a pixmap of %.1f MB\n", name, window->Image1->width(),
                    window->Image1->height(), held.isNull() ? 0.0 : held.width() * held.height() * 4 / 1048576.0);
    }
    SkipSaveOnClose = true;
    DisconnectProgramWindows();
    delete Form1;
    ForgetProgramWindows();
    return 0;
}
