#pragma once
// The time panel of the new-chart window as a pure computation: from the
// entered local date and time, the time mode and the place, the universal
// time of the chart or the reason there is none. The window only shows the
// result.

#include "records/TimeRegions.h"

#include <QChar>

// The state of a place without a chosen time region.
inline constexpr TimeRegionState NeutralZoneState{0, 0, 1, 0, 0, 0, 0, 0, 0};

enum class TimeModeChoice { Local, Universal, LocalMean }; // 'L', 'G', 'S'

enum class TimePanelState { Computed, Error, Ambiguous };

enum class TimePanelProblem {
    None,
    InvalidDate,  // a day the month does not have
    Gap,          // the local time was skipped when the clocks went forward
    FutureGap,    // the same, still to come
    NoTimeRegion, // the place has no rules to convert local time with
    YearTooEarly, // the universal time lies before the first computable year
    YearTooLate,
};

struct TimePanelInput {
    TimeArray local; // as entered: never carried into the next month
    TimeModeChoice mode = TimeModeChoice::Local;
    bool secondReading = false; // of a local time that occurs twice
    double eastLongitude = 0.0; // of the chosen place, degrees
    bool hasTimeRegion = true;  // the place's rules were found
    TimeRegionState zone = NeutralZoneState; // the region's state at the local moment
    Timestamp nowLocal;         // the clock time at the place now
    Timestamp nowUtcPlusYear;
    Timestamp dataStamp; // date of the time-region data; empty when unknown
    Timestamp dataLimit; // that date plus five days
    int yearMin = 1;
    int yearMax = 3000;
};

struct TimePanelResult {
    TimePanelState state = TimePanelState::Computed;
    TimePanelProblem problem = TimePanelProblem::None;
    TimeArray universal;    // empty unless the panel holds a usable time
    int standardOffset = 0; // seconds east of Greenwich, as used
    int daylightOffset = 0;
    QChar modeLetter;            // 'L', 'G', 'S', '-' or '+' for the record
    bool mayBeOutOfDate = false; // the region data may not cover this date yet
    bool usable() const { return !universal.empty(); }
};

// True when the day exists in the month and year of the entry.
bool IsExistingDate(const TimeArray& local);

TimePanelResult ComputeTimePanel(const TimePanelInput& input);

// The local mean time offset of a longitude: four minutes a degree, to the second.
int LocalMeanOffset(double eastLongitude);
