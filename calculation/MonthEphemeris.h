#pragma once
// One month of forecast positions, taken at the start of each local day, so
// that the monthly, long-term and aspects-and-ingress tables search a month
// without calling the ephemeris at every step; and the two filters that thin
// a transit list for the tables.

#include "calculation/ForecastSearch.h"
#include "foundation/utils/PlaceClock.h"

#include <array>
#include <optional>
#include <vector>

struct EphemerisDay {
    Timestamp Start;              // universal time at which the local day begins
    int ClockOffset = 0;          // seconds the place's clock is ahead of universal time then
    double JulianDay = 0.0;
    long long SecondsToNext = 0;  // to the next day's start; 0 on the extra day
    // The forecast slots 0-14 (ForecastSlotPoints); longitudes without any
    // motion sign, a slot switched off or not computable not in use.
    std::array<MovingPoint, ForecastPointSlots> Slots{};
};

struct MonthEphemeris {
    int Year = 0;
    int Month = 0;
    // Days 1 to n of the month and then the first day of the next month, so
    // that every day of the month has a next day.
    std::vector<EphemerisDay> Days;
};

// Universal time at which the local day begins on the place's clock: its
// midnight, the first occurrence of a midnight that occurs twice, or the first
// local instant after a midnight the clocks skip. Without a clock the day
// begins at 0 h universal time.
Timestamp DayStartUniversal(int Year, int Month, int Day, const std::optional<PlaceClock>& Clock);

// The month in the place's local days; Factor flags say which slots and
// whether declinations are computed, Aberration whether positions are apparent.
// The slots before FirstSlot are left not in use, for a search that reads
// only the later ones.
MonthEphemeris CalcMonthEphemeris(int Year, int Month, const std::optional<PlaceClock>& Clock,
                                  const QString& FactorFlags, bool Aberration, int FirstSlot = 0);

// A sextile, square, trine or opposition between different points wider
// than one degree: what "main aspects only" leaves out of the tables.
bool IsWideMainAspect(const ForecastAspect& Item);

// Transits for the monthly and long-term view: without wide main aspects
// between different points when only the main aspects are asked for, and of
// the Sun to Mars only Mercury, Venus or Mars near a station (its speed in
// Transits, the chart the transits were found for).
ForecastAspects FilterSlowTransits(const ForecastAspects& Items, const QString& FactorFlags,
                                   const MovingPointData& Transits);
// A planet from Jupiter on more than two days from exactness (applying) or
// more than one day past it (separating), by its day digit.
bool IsSlowAndFar(const ForecastAspect& Item);
// Transits for the daily view: slow movers only while applying within two
// days or separating since at most one.
ForecastAspects FilterTransitsByDays(const ForecastAspects& Items, const QString& FactorFlags);
