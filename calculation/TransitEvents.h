#pragma once
// Transits as events: when an aspect of a slow planet to the natal chart is
// closest or exact in a month, which aspects are exact within a day, when a
// planet stations, and at which clock time the Moon perfects its aspects;
// found by stepping through the month ephemeris.

#include "calculation/ForecastSearch.h"
#include "calculation/MonthEphemeris.h"
#include "foundation/utils/PlaceClock.h"

#include <QChar>
#include <QString>
#include <vector>

// '~' within orb (dated the day of the smallest distance), 'E' exact (dated
// the first day after the aspect perfected: its distance passed zero and its
// letter changed), 'D' or 'R' the moving planet turns direct or retrograde
// (dated the day of the station, also the first day the aspect is seen, with
// the distance of the days after it).
struct MonthEvent {
    ForecastAspect Aspect;
    QChar Mark;
    int Day = 0;
    // The aspect item followed by the mark and the two-digit day.
    QString Item() const;
};
using MonthEvents = std::vector<MonthEvent>;

// The slot of Jupiter, the first of the planets whose month events are kept.
constexpr int FirstSlowSlot = 5;
// The events of the planets from Jupiter on, one per aspect, in the order of
// their item texts regardless of letter case; the slots before FirstSlowSlot
// are not read.
MonthEvents CalcMonthTransits(const MonthEphemeris& Ephemeris, const NatalPoints& Natal,
                              const TechniqueSettings& Settings, const QString& FactorFlags);
// The month's events a table lists: when only the main aspects are asked
// for, a main aspect that came no closer than a degree is left out unless it
// perfected or its planet stationed.
MonthEvents FilterMonthTransits(const MonthEvents& Events, const QString& FactorFlags);

// One aspect of a day: '~' within orb, 'E' exact within the day, 'D' or 'R'
// a station within the day. An applying aspect not exact within the day
// carries the distance left at the day's end, without sign.
struct DayEvent {
    ForecastAspect Aspect;
    QChar Mark;
    QString Item() const;
};
using DayEvents = std::vector<DayEvent>;

// The aspects of every forecast point but the Moon during day Day (1 to the
// month's length), in six steps of four hours; of the planets from Jupiter on
// only those within two days of exactness.
DayEvents CalcDayTransits(const MonthEphemeris& Ephemeris, int Day, const NatalPoints& Natal,
                          const TechniqueSettings& Settings, const QString& FactorFlags);

// The Moon's aspect perfecting at a clock time of the day. The times are
// kept as numbers; their texts are made when asked for.
struct MoonEvent {
    Timestamp DayStart;      // universal time at which its day begins
    long long Seconds = 0;   // from the day's start
    int ClockSeconds = 0;    // the place's clock then, seconds from its midnight
    ForecastAspect Aspect;   // as found at the hour it first appeared
    Timestamp Universal() const; // to the second
    QString ClockTime() const;   // "hh:mm" on the place's clock
    QString Item() const;        // the clock time, a blank and the aspect item
};
using MoonEvents = std::vector<MoonEvent>;

// The Moon's aspects perfecting during day Day, found at hourly steps, in
// clock order; a parallel is timed when the Moon's declination, which may turn
// within the day, first reaches the natal one. Clock is the place's clock the ephemeris was made with;
// without one the times are universal.
MoonEvents CalcDayMoonTransits(const MonthEphemeris& Ephemeris, int Day, const NatalPoints& Natal,
                               const TechniqueSettings& Settings, const QString& FactorFlags,
                               const std::optional<PlaceClock>& Clock);
