/*
 * Tests the live chart clock without waiting for real time, and measures what its redraws cost.
 * FakeChart supplies the steps the clock calls and counts the drawing calls, while the tests call
 * Tick by hand. The clock also keeps its state in an array owned by the test, so the tests can
 * look at it directly. The last test draws real panels, wheel and pages from the fixture chart and
 * prints the times.
 */
#include "ChartFixture.h"
#include "RenderSupport.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "mainwindow/ChartPage.h"
#include "mainwindow/LiveChart.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// A clock that moves one second per reading, and a Moon the test can move.
struct FakeChart {
    QChar kind = QLatin1Char('C');
    Timestamp now = QStringLiteral("20261212093000");
    double moon = 100.0;
    int panels = 0;
    int wheels = 0;
    TimeArray lastLocal;

    // The steps capture this, so the object must outlive the clock and stay where it is. The tests
    // declare it before the clock, which is therefore destroyed first.
    LiveChartSteps Steps()
    {
        LiveChartSteps steps;
        steps.CurrentKind = [this] { return kind; };
        steps.NowUtc = [this] {
            // The clock is put forward before it is read, so the first reading is 09:30:01.
            now = AddSecondsTimestamp(now, 1);
            return now;
        };
        steps.ZoneOffset = [] { return 3600; };
        steps.Recompute = [this](const TimeArray& local) { lastLocal = local; };
        steps.DrawPanels = [this] { ++panels; };
        steps.DrawWheel = [this] { ++wheels; };
        steps.MoonLongitude = [this] { return moon; };
        return steps;
    }
};

TEST(LiveChart, PanelsEverySecondWheelOnTheFirstAndEverySixtyFirstTick)
{
    FakeChart chart;
    std::array<int, 3> state{};
    LiveChartClock clock(state, chart.Steps());
    clock.Start();
    EXPECT_TRUE(clock.Running());
    EXPECT_EQ(state[1], 200);
    EXPECT_EQ(clock.Tick(), LiveChartClock::TickResult::PanelsAndWheel) << "first tick repaints the wheel";
    // Item 3 is the hour: 09:30 universal time plus 3600 seconds is 10:30.
    EXPECT_EQ(chart.lastLocal[3], 10) << "local time: universal plus the zone offset";
    for (int tick = 1; tick <= 60; ++tick)
        EXPECT_EQ(clock.Tick(), LiveChartClock::TickResult::Panels) << tick;
    EXPECT_EQ(clock.Tick(), LiveChartClock::TickResult::PanelsAndWheel) << "the 61st tick";
    EXPECT_EQ(chart.wheels, 2);
    // One drawing comes from Start and 62 from the ticks: the first, the sixty in the loop and the
    // last.
    EXPECT_EQ(chart.panels, 1 + 62);
    clock.Stop();
}

TEST(LiveChart, MoonSignChangeRepaintsTheWheelOnTheNextTick)
{
    FakeChart chart;
    std::array<int, 3> state{};
    LiveChartClock clock(state, chart.Steps());
    clock.Start();
    clock.Tick();
    clock.Tick();
    // Signs are 30 degrees wide, so going from 100 to 120.5 moves the Moon from sign 3 to sign 4,
    // counted from 0. The tick that meets the change still draws only panels, and the wheel
    // follows one tick later.
    chart.moon = 120.5;
    EXPECT_EQ(clock.Tick(), LiveChartClock::TickResult::Panels);
    EXPECT_EQ(clock.Tick(), LiveChartClock::TickResult::PanelsAndWheel);
    EXPECT_EQ(state[2], 4);
    clock.Stop();
}

TEST(LiveChart, StopsItselfWhenTheKindChangesAndPausesOnlyKindC)
{
    FakeChart chart;
    std::array<int, 3> state{};
    LiveChartClock clock(state, chart.Steps());
    clock.Toggle(false);
    EXPECT_TRUE(clock.Running());
    // The same call starts a stopped clock and stops a running one.
    clock.Toggle(false);
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(state[1], 0);
    clock.Toggle(true);
    EXPECT_FALSE(clock.Running()) << "with the database window open the toggle only stops";
    // Starts the clock again, so that the change of kind meets it running.
    clock.Toggle(false);
    chart.kind = QLatin1Char('N');
    EXPECT_EQ(clock.Tick(), LiveChartClock::TickResult::Stopped);
    EXPECT_FALSE(clock.Running());
    clock.Toggle(false);
    EXPECT_FALSE(clock.Running()) << "other kinds have no live clock";
}

// The redraw of one live tick and of a whole page, printed for the record.
TEST(LiveChart, RedrawCosts)
{
    UseFixtureChartSettings(2);
    UseFixtureTexts();
    const QString savedSettings = SettingsFolder;
    SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
    ChartState chart = FixtureChart();
    const QStringList aspects = FixtureAspects(chart);
    ChartPageInput in;
    in.Style = FactoryStyle();
    in.Kind = QLatin1Char('C');
    in.Chart = &chart;
    in.Second = &chart;
    in.Aspects = &aspects;
    // Drawn once before timing, as loading would otherwise be counted in the first measurement.
    BuildSingleChartPage(in); // loads the glyphs once
    QElapsedTimer timer;
    timer.start();
    const int ticks = 10;
    for (int i = 0; i < ticks; ++i) {
        DrawChartHeader(in.Style, in.Kind, chart, false);
        DrawChartDataTable(in.Style, in.Kind, chart, 0);
        DrawPointTable(in.Style, in.Kind, chart, 950, {});
        DrawMoonPanel(in.Style, in.Kind, chart);
        DrawPointList(in.Style, in.Kind, chart);
    }
    // elapsed gives whole milliseconds; the cast keeps the fraction, so 47 ms over 10 ticks is
    // 4.7.
    const double panelMs = timer.elapsed() / static_cast<double>(ticks);
    timer.restart();
    QImage wheel(650, 650, QImage::Format_RGB32);
    DrawChartWheel(wheel, in.Style, in.Kind, chart, chart, aspects, in.Wheel);
    const double wheelMs = timer.elapsed();
    timer.restart();
    // This page is left out of the result, because the timer is restarted right after it.
    RenderChartPage(in);
    timer.restart();
    const int pages = 3;
    for (int i = 0; i < pages; ++i)
        RenderChartPage(in);
    const double pageMs = timer.elapsed() / static_cast<double>(pages);
    std::printf("live tick panels: %.1f ms, wheel: %.1f ms, full page: %.1f ms\n", panelMs, wheelMs, pageMs);
    // Only the panels have a limit, half of the second between two ticks. An EXPECT does not end
    // the test, so the folder is restored even when it fails.
    EXPECT_LT(panelMs, 500.0);
    SettingsFolder = savedSettings;
}

} // namespace
