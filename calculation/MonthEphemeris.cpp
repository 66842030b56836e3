/*
 * Builds a month's table of transit positions, one entry per local day start, and thins transit
 * lists for the forecast views. Each day start is found from the place's clock, giving a universal
 * moment and a clock offset; the moment fixes the Julian day for the slots, and the offset seeds
 * the search for the following day, so days are filled in order. The two filters share the
 * wide-aspect test and differ in how they treat slow and fast movers.
 */
#include "calculation/MonthEphemeris.h"

#include "foundation/Errors.h"
#include "foundation/utils/Timestamps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr PointCode LastInnerCode = 5;       // Mars
constexpr double NearStationSpeed = 0.33333333; // degrees per day
constexpr long long WideMainAspect = 3600;   // arc-seconds
// Day digits of slow movers that still count in the daily view.
constexpr int LastDailyDayDigit = 2;

// The earliest universal moment whose clock time is not before Local, to the
// second; the clock's readings rise through a skipped hour.
Timestamp FirstInstantFrom(const Timestamp& local, const Timestamp& guess, const PlaceClock& clock)
{
    Timestamp before = AddSecondsTimestamp(guess, -SecondsPerDay);
    Timestamp after = AddSecondsTimestamp(guess, SecondsPerDay);
    // Before the first day of year 1 there is no time to search: the day
    // begins with the calendar.
    if (!(clock.ToLocal(before) < local))
        return before;
    // Bisection: before reads earlier than local, after is taken to read local or later. Two days,
    // 172800 seconds, shrink to one second in about 18 halvings.
    while (SecondsBetween(before, after) > 1) {
        const Timestamp middle = AddSecondsTimestamp(before, CheckedNarrow(SecondsBetween(before, after) / 2));
        (clock.ToLocal(middle) < local ? before : after) = middle;
    }
    return after;
}

bool IsMainAspect(int angle) { return angle == 60 || angle == 90 || angle == 120 || angle == 180; }

bool IsLeftOutAsWide(const ForecastAspect& item, const QString& flags)
{
    return IsFactorOn(flags, MainAspectsOnly) && IsWideMainAspect(item);
}

double TransitSpeedOf(PointCode code, const MovingPointData& transits)
{
    const int slot = ForecastSlotOf(code);
    // A point without a slot gets speed 0, which counts as near a station in FilterSlowTransits.
    return slot < ForecastPointSlots ? transits.Slots[slot].Speed : 0.0;
}

// A mark that is no digit counts as 0, so IsSlowAndFar never drops such an item.
int DayDigitOf(const ForecastAspect& item) { return item.DayMark.isDigit() ? item.DayMark.digitValue() : 0; }

template <typename Keep>
ForecastAspects Filtered(const ForecastAspects& items, Keep keep)
{
    ForecastAspects kept;
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept), keep);
    return kept;
}

struct DayStart {
    Timestamp Universal;
    Timestamp Local;
};

// Likely is the offset the clock showed at the previous day's start; most
// days it still holds, and one reading of the clock confirms it.
DayStart StartOfDay(int year, int month, int day, const std::optional<PlaceClock>& clock,
                    std::optional<int> likely = std::nullopt)
{
    const Timestamp midnight = ArrayToTimestamp(NormalizeDateTime({year, month, day, 0, 0, 0}));
    if (!clock)
        return {midnight, midnight};
    if (likely) {
        const Timestamp guess = AddSecondsTimestamp(midnight, -*likely);
        // With an offset of 3600 the guess is 23:00 universal the day before; if the clock has
        // since moved to 7200 it reads 01:00, and the full conversion below takes over.
        if (clock->ToLocal(guess) == midnight)
            return {guess, midnight};
    }
    const Timestamp start = clock->ToUniversal(midnight);
    if (clock->ToLocal(start) == midnight)
        return {start, midnight};
    const Timestamp first = FirstInstantFrom(midnight, start, *clock);
    // Local is what the clock really shows, say 01:00 after a skipped midnight, so that Local
    // minus Universal stays the true offset.
    return {first, clock->ToLocal(first)};
}

} // namespace

bool IsSlowAndFar(const ForecastAspect& Item)
{
    return Item.Moving > LastInnerCode && DayDigitOf(Item) > LastDailyDayDigit;
}

bool IsWideMainAspect(const ForecastAspect& Item)
{
    // Distance is signed, hence the absolute value; exactly 3600 is not yet wide, 3601 is.
    return IsMainAspect(Item.Angle) && Item.Moving != Item.Natal && std::llabs(Item.Distance) > WideMainAspect;
}

Timestamp DayStartUniversal(int Year, int Month, int Day, const std::optional<PlaceClock>& Clock)
{
    return StartOfDay(Year, Month, Day, Clock).Universal;
}

MonthEphemeris CalcMonthEphemeris(int Year, int Month, const std::optional<PlaceClock>& Clock,
                                  const QString& FactorFlags, bool Aberration, int FirstSlot)
{
    if (Month < 1 || Month > 12)
        ThrowRangeError(QStringLiteral("month %1").arg(Month));
    MonthEphemeris month{Year, Month, {}};
    const int days = DaysInMonth(Month, Year);
    const bool declinations = IsFactorOn(FactorFlags, TransitDeclinations);
    month.Days.resize(days + 1);
    for (int d = 0; d <= days; ++d) {
        EphemerisDay& day = month.Days[d];
        // The extra day is passed as day n + 1, such as January 32, which NormalizeDateTime
        // carries into the next month.
        const DayStart start =
            StartOfDay(Year, Month, d + 1, Clock, d > 0 ? std::optional<int>(month.Days[d - 1].ClockOffset) : std::nullopt);
        day.Start = start.Universal;
        day.ClockOffset = CheckedNarrow(SecondsBetween(start.Universal, start.Local));
        day.JulianDay = GetJulianDay(TimestampToArray(day.Start));
        for (int slot = std::max(FirstSlot, 0); slot < ForecastPointSlots; ++slot) {
            if (IsTransitSlotOn(slot, FactorFlags))
                day.Slots[slot] = EphemerisPoint(ForecastSlotPoints[slot], day.JulianDay, Aberration, declinations);
        }
        // Measured in universal time, so a day shortened by an hour gives 82800, not 86400.
        if (d > 0)
            month.Days[d - 1].SecondsToNext = SecondsBetween(month.Days[d - 1].Start, day.Start);
    }
    return month;
}

ForecastAspects FilterSlowTransits(const ForecastAspects& Items, const QString& FactorFlags,
                                   const MovingPointData& Transits)
{
    return Filtered(Items, [&](const ForecastAspect& item) {
        if (IsLeftOutAsWide(item, FactorFlags))
            return false;
        // The sign is dropped so that retrograde motion counts too: -0.2 stays, 0.5 goes.
        return item.Moving > LastInnerCode || std::fabs(TransitSpeedOf(item.Moving, Transits)) < NearStationSpeed;
    });
}

ForecastAspects FilterTransitsByDays(const ForecastAspects& Items, const QString& FactorFlags)
{
    return Filtered(Items, [&](const ForecastAspect& item) {
        if (IsLeftOutAsWide(item, FactorFlags))
            return false;
        return !IsSlowAndFar(item);
    });
}
