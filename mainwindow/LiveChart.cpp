/*
 * Drives the live chart from a one-second timer through the steps handed in. Start and Tick share
 * the caller's CalcState, whose counter decides when the wheel is redrawn, and each computes the
 * chart before drawing it.
 */
#include "mainwindow/LiveChart.h"

#include <cmath>

namespace {

constexpr int TickMs = 1000;
constexpr int ForceFullRepaint = 200;
constexpr int TicksPerFullRepaint = 60;

} // namespace

LiveChartClock::LiveChartClock(std::array<int, 3>& CalcState, LiveChartSteps Steps, QObject* Parent)
    : QObject(Parent), CalcState_(CalcState), Steps_(std::move(Steps))
{
    Timer_.setInterval(TickMs);
    connect(&Timer_, &QTimer::timeout, this, [this] { Tick(); });
}

TimeArray LiveChartClock::LocalNow() const
{
    return AddSecondsArray(TimestampToArray(Steps_.NowUtc()), Steps_.ZoneOffset());
}

int LiveChartClock::MoonSign() const
{
    // Whole signs of 30 degrees, from 0: longitude 95 gives 3.
    return static_cast<int>(std::floor(Steps_.MoonLongitude() / 30.0));
}

void LiveChartClock::Start()
{
    Timer_.start();
    Steps_.Recompute(LocalNow());
    Steps_.DrawPanels();
    // The next tick raises this to 201, above the limit of 60, and so redraws the wheel.
    CalcState_[1] = ForceFullRepaint;
}

void LiveChartClock::Stop()
{
    Timer_.stop();
    CalcState_[1] = 0;
}

void LiveChartClock::Toggle(bool DatabaseVisible)
{
    if (Steps_.CurrentKind() != QLatin1Char('C'))
        return;
    if (Running() || DatabaseVisible)
        Stop();
    else
        Start();
}

LiveChartClock::TickResult LiveChartClock::Tick()
{
    if (Steps_.CurrentKind() != QLatin1Char('C')) {
        Timer_.stop();
        return TickResult::Stopped;
    }
    CalcState_[1] = CalcState_[1] + 1;
    Steps_.Recompute(LocalNow());
    Steps_.DrawPanels();
    // After a full repaint at 0, ticks 1 to 60 end here and the 61st goes on to the wheel.
    if (CalcState_[1] <= TicksPerFullRepaint) {
        if (MoonSign() != CalcState_[2])
            CalcState_[1] = ForceFullRepaint;
        return TickResult::Panels;
    }
    CalcState_[1] = 0;
    CalcState_[2] = MoonSign();
    Steps_.DrawWheel();
    return TickResult::PanelsAndWheel;
}
