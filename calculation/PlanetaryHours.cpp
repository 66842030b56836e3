#include "calculation/PlanetaryHours.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/Timestamps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int HoursPerHalf = 12;
// The Sun's upper limb touches the standard horizon when its centre stands
// this far below the true one (refraction and semi-diameter).
constexpr double StandardSunAltitude = -0.8333;

// Ruler of the day by ISO weekday; index 0 is unused.
constexpr std::array<int, 8> WeekdayRulers = {0, 2, 5, 3, 6, 4, 7, 1};
// Sun, Venus, Mercury, Moon, Saturn, Jupiter, Mars: the order in which the
// hours follow each other.
constexpr std::array<int, 7> ChaldeanOrder = {1, 4, 3, 2, 7, 6, 5};

Timestamp LocalStampOfDate(const TimeArray& date, int hour)
{
    return ArrayToTimestamp({CheckedAt(date, 0), CheckedAt(date, 1), CheckedAt(date, 2), hour, 0, 0});
}

// Moments of the day as Julian days, measured from the universal time of
// the date's local midnight.
struct DayClock {
    Timestamp Base;
    double BaseJulianDay;

    explicit DayClock(const Timestamp& universalMidnight)
        : Base(universalMidnight), BaseJulianDay(GetJulianDay(TimestampToArray(universalMidnight)))
    {
    }
    Timestamp StampOf(double julianDay) const
    {
        return AddSecondsTimestamp(Base, RoundToInt((julianDay - BaseJulianDay) * SecondsPerDay));
    }
};

// The Sun's height at its upper culmination of the date decides whether a
// day without a sunrise is a polar day or a polar night.
bool SunUpAtNoon(const TimeArray& date, const ObserverPlace& place, const PlaceClock& clock)
{
    std::vector<double> sun;
    CalcPlanetEqu(1, sun, GetJulianDay(TimestampToArray(clock.ToUniversal(LocalStampOfDate(date, 12)))));
    return 90.0 - std::fabs(place.Latitude - sun.at(1)) > StandardSunAltitude;
}

// The hours Hour0 + 1 .. Hour0 + 12 dividing From..To into twelve.
void FillHalf(PlanetaryHourDay& day, int hour0, double from, double to, const DayClock& base, const PlaceClock& clock)
{
    for (int h = 0; h < HoursPerHalf; ++h) {
        PlanetaryHour& hour = day.Hours.at(hour0 + h);
        hour.Sky = HourSky::Timed;
        hour.Start = clock.ToLocal(base.StampOf(from + (to - from) * h / HoursPerHalf));
    }
}

void MarkHours(PlanetaryHourDay& day, int first, int last, HourSky sky)
{
    for (int h = first; h <= last; ++h)
        day.Hours.at(h).Sky = sky;
}

// A crossing that follows After within a day, or none.
std::optional<double> CrossingWithinDay(SunCrossing crossing, double after, const ObserverPlace& place)
{
    const std::optional<double> next = NextSunCrossing(crossing, after, place);
    if (next && *next - after < 1.0)
        return next;
    return std::nullopt;
}

} // namespace

int DayRuler(int Weekday)
{
    if (Weekday < 1 || Weekday > 7)
        ThrowRangeError(QStringLiteral("weekday"));
    return WeekdayRulers.at(Weekday);
}

int PlanetaryHourRuler(int Weekday, int Hour)
{
    if (Hour < 1 || Hour > PlanetaryHoursPerDay)
        ThrowRangeError(QStringLiteral("planetary hour"));
    const auto first = std::find(ChaldeanOrder.begin(), ChaldeanOrder.end(), DayRuler(Weekday)) - ChaldeanOrder.begin();
    return ChaldeanOrder.at((first + Hour - 1) % ChaldeanOrder.size());
}

PlanetaryHourDay CalcPlanetaryHourDay(const TimeArray& Date, const ObserverPlace& Place, const PlaceClock& Clock)
{
    PlanetaryHourDay day;
    day.Date = {CheckedAt(Date, 0), CheckedAt(Date, 1), CheckedAt(Date, 2), 12, 0, 0};
    day.Weekday = WeekdayOf(day.Date);
    for (int h = 1; h <= PlanetaryHoursPerDay; ++h)
        day.Hours.at(h - 1).Ruler = PlanetaryHourRuler(day.Weekday, h);

    const DayClock base(Clock.ToUniversal(LocalStampOfDate(day.Date, 0)));
    const TimeArray nextDate = AddSecondsArray(day.Date, static_cast<int>(SecondsPerDay));
    const double nextMidnight = GetJulianDay(TimestampToArray(Clock.ToUniversal(LocalStampOfDate(nextDate, 0))));
    const std::optional<double> rise = NextSunCrossing(SunCrossing::Rise, base.BaseJulianDay, Place);
    if (!rise || *rise >= nextMidnight) {
        const bool up = SunUpAtNoon(day.Date, Place, Clock);
        MarkHours(day, 0, PlanetaryHoursPerDay - 1, up ? HourSky::SunUp : HourSky::SunDown);
        return day;
    }
    const std::optional<double> set = CrossingWithinDay(SunCrossing::Set, *rise, Place);
    if (!set) {
        MarkHours(day, 0, PlanetaryHoursPerDay - 1, HourSky::SunUp);
        return day;
    }
    day.Sunrise = base.StampOf(*rise);
    day.Sunset = base.StampOf(*set);
    FillHalf(day, 0, *rise, *set, base, Clock);
    const std::optional<double> nextRise = CrossingWithinDay(SunCrossing::Rise, *set, Place);
    if (!nextRise) {
        MarkHours(day, HoursPerHalf, PlanetaryHoursPerDay - 1, HourSky::SunDown);
        return day;
    }
    day.NextSunrise = base.StampOf(*nextRise);
    FillHalf(day, HoursPerHalf, *set, *nextRise, base, Clock);
    return day;
}

std::vector<PlanetaryHourDay> CalcPlanetaryHourDays(const TimeArray& First, const TimeArray& Last,
                                                    const ObserverPlace& Place, const PlaceClock& Clock)
{
    const Timestamp last = LocalStampOfDate(Last, 12);
    std::vector<PlanetaryHourDay> days;
    for (TimeArray date = {CheckedAt(First, 0), CheckedAt(First, 1), CheckedAt(First, 2), 12, 0, 0};
         LocalStampOfDate(date, 12) <= last; date = AddSecondsArray(date, static_cast<int>(SecondsPerDay)))
        days.push_back(CalcPlanetaryHourDay(date, Place, Clock));
    return days;
}
