#pragma once
// A place's clock as two conversions between its local time and universal
// time. Code below the place records (the lunar calendar, the chart opening)
// works with a place's time through this, without reading time-region rules.

#include "foundation/utils/Timestamps.h"

#include <functional>

struct PlaceClock {
    // Universal time of a local clock time; a local time that occurs twice
    // is taken at its first occurrence.
    std::function<Timestamp(const Timestamp& local)> ToUniversal;
    // The clock time at a universal moment.
    std::function<Timestamp(const Timestamp& universal)> ToLocal;
};

// The clock of a place that keeps one offset all year (seconds east of
// Greenwich), for places without time-region rules.
inline PlaceClock FixedOffsetClock(int Seconds)
{
    return {[Seconds](const Timestamp& local) { return AddSecondsTimestamp(local, -Seconds); },
            [Seconds](const Timestamp& universal) { return AddSecondsTimestamp(universal, Seconds); }};
}
