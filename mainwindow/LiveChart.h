#pragma once
// The live chart of the current moment: once a second the chart is computed
// for the present instant and the text panels are repainted; the wheel and
// the two count panels only on the first tick after a start, every 61 ticks
// and one tick after the Moon changes sign. The steps are handed in, so the
// clock runs the same with the main window or with a test's fake clock.

#include "foundation/utils/Timestamps.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

struct LiveChartSteps {
    std::function<QChar()> CurrentKind;
    std::function<Timestamp()> NowUtc;
    // Seconds of local time minus universal time, kept while the clock runs.
    std::function<int()> ZoneOffset;
    // Sets the chart's local time and computes the chart.
    std::function<void(const TimeArray&)> Recompute;
    // Header, data table, point table, Moon panel and point list.
    std::function<void()> DrawPanels;
    // Wheel, element table and quadrant panel.
    std::function<void()> DrawWheel;
    std::function<double()> MoonLongitude;
};

class LiveChartClock : public QObject {
public:
    enum class TickResult { Stopped, Panels, PanelsAndWheel };

    // CalcState [1] counts ticks since the last full repaint (200 forces one),
    // [2] keeps the Moon's sign of that repaint.
    LiveChartClock(std::array<int, 3>& CalcState, LiveChartSteps Steps, QObject* Parent = nullptr);

    bool Running() const { return Timer_.isActive(); }
    // Starts the clock: the chart is computed for now, the header repainted
    // and the next tick repaints everything.
    void Start();
    void Stop();
    // Pause and resume for kind C: stops a running clock (or any clock while
    // the database window is open), else starts it. Other kinds: nothing.
    void Toggle(bool DatabaseVisible);
    TickResult Tick();

private:
    TimeArray LocalNow() const;
    int MoonSign() const;

    std::array<int, 3>& CalcState_;
    LiveChartSteps Steps_;
    QTimer Timer_;
};
