#pragma once
// Planetary hours: the time from sunrise to sunset and the time from sunset
// to the next sunrise are each divided into twelve equal hours. The first
// hour after sunrise belongs to the ruler of the weekday, and the hours
// follow one another in the Chaldean order (Saturn, Jupiter, Mars, Sun,
// Venus, Mercury, Moon, and round again). Sunrise and sunset are those of
// almanacs: the Sun's upper limb at the horizon, refraction included.

#include "calculation/Planets.h"
#include "foundation/utils/PlaceClock.h"
#include "foundation/utils/Timestamps.h"

#include <array>
#include <optional>
#include <vector>

constexpr int PlanetaryHoursPerDay = 24;

// The ruler (point code 1-7) of ISO weekday 1 (Monday) to 7 (Sunday).
int DayRuler(int Weekday);
// The ruler of hour 1-24 of a day of the weekday: hours 1-12 run from
// sunrise, hours 13-24 from sunset.
int PlanetaryHourRuler(int Weekday, int Hour);

// Whether an hour has a start, or the Sun stays above or below the horizon
// at the place so that there is no such hour that day.
enum class HourSky { Timed, SunUp, SunDown };

struct PlanetaryHour {
    int Ruler = 0;
    HourSky Sky = HourSky::Timed;
    Timestamp Start; // the place's clock time at which the hour begins; empty unless timed
};

struct PlanetaryHourDay {
    TimeArray Date;  // the place's calendar date, at 12:00
    int Weekday = 1; // ISO weekday of Date
    // Universal time of the day's sunrise, its sunset and the sunrise that
    // ends its night; none where the Sun does not rise or set.
    std::optional<Timestamp> Sunrise;
    std::optional<Timestamp> Sunset;
    std::optional<Timestamp> NextSunrise;
    std::array<PlanetaryHour, PlanetaryHoursPerDay> Hours{};
};

// The hours of the place's calendar date Date (year, month, day read). The
// day's sunrise is the first one of that date on the place's clock; its
// night runs from the sunset to the next sunrise. Without a sunrise that
// date, or where the Sun stays up for a whole day after it, every hour is
// SunUp or SunDown by the Sun's height at noon; a night whose sunrise does
// not come within a day has its twelve hours SunDown.
PlanetaryHourDay CalcPlanetaryHourDay(const TimeArray& Date, const ObserverPlace& Place, const PlaceClock& Clock);

// The days from the date of First to the date of Last, both included.
std::vector<PlanetaryHourDay> CalcPlanetaryHourDays(const TimeArray& First, const TimeArray& Last,
                                                    const ObserverPlace& Place, const PlaceClock& Clock);
