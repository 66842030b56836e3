#include "calculation/TransitEvents.h"

#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/Timestamps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

constexpr int MoonSlot = 1;
constexpr int DaySteps = 6;
constexpr int MoonSearchHours = 4;
constexpr std::size_t StepListRoom = 64;
constexpr int SecondsPerHour = 3600;
// The Moon's speed correction is largest at midday: 1000 seconds per degree
// a day of change in its speed.
constexpr double MoonCorrectionSeconds = 1000.0;
constexpr double MoonCorrectionScale = 43.2;

bool SameAspect(const ForecastAspect& a, const ForecastAspect& b)
{
    return a.Moving == b.Moving && a.Angle == b.Angle && a.Natal == b.Natal;
}

bool IsParallel(const ForecastAspect& a) { return a.Angle == ParallelCode || a.Angle == ContraparallelCode; }

// The speeds of a point on a day and on the next, by slot.
struct DaySpeeds {
    double Today;
    double Next;
};

QChar StationMark(const DaySpeeds& speeds)
{
    if (speeds.Today < 0 && speeds.Next > 0)
        return QLatin1Char('D');
    if (speeds.Today > 0 && speeds.Next < 0)
        return QLatin1Char('R');
    return QLatin1Char('~');
}

bool IsStation(QChar mark) { return mark == QLatin1Char('D') || mark == QLatin1Char('R'); }

void MoveSlowPoints(const EphemerisDay& day, MovingPointData& moving)
{
    moving.Clear();
    for (int slot = FirstSlowSlot; slot < ForecastPointSlots; ++slot)
        moving.Slots[slot] = day.Slots[slot];
}

// A day's mark before it is compared with the event recorded: a station
// of the moving planet, also on the first day the aspect is seen.
QChar DayMark(const ForecastAspect& found, const DaySpeeds& speeds)
{
    return IsParallel(found) ? QLatin1Char('~') : StationMark(speeds);
}

bool LetterChanged(const ForecastAspect& recorded, const ForecastAspect& found)
{
    return IsApplyingLetter(found.Letter) != IsApplyingLetter(recorded.Letter);
}

// Whether the aspect reached exactness between the recorded day and this
// one: its signed distance came to zero or crossed it. A planet that turns
// short of exactness changes the letter from applying to separating too,
// without ever perfecting.
bool Perfected(const ForecastAspect& recorded, const ForecastAspect& found)
{
    return (recorded.Distance <= 0 && found.Distance >= 0) || (recorded.Distance >= 0 && found.Distance <= 0);
}

// Folds one day's aspect into the event already recorded for it.
void UpdateEvent(MonthEvent& event, const ForecastAspect& found, int day, const DaySpeeds& speeds)
{
    QChar mark = DayMark(found, speeds);
    if (mark == QLatin1Char('~') && LetterChanged(event.Aspect, found)) {
        if (Perfected(event.Aspect, found)) {
            mark = QLatin1Char('E');
        } else if (IsStation(event.Mark)) {
            // Turned short of exactness: the station stands, with the
            // distance of the days after it.
            event.Aspect.Distance = found.Distance;
            return;
        }
    }
    const bool closer = std::llabs(found.Distance) < std::llabs(event.Aspect.Distance);
    if ((closer && mark == QLatin1Char('~')) || (mark != QLatin1Char('~') && event.Mark == QLatin1Char('~')))
        event = {found, mark, day};
    if (IsStation(event.Mark))
        event.Aspect.Distance = found.Distance;
}

// The day's index in the ephemeris, which must hold the day after it too.
int DayIndex(const MonthEphemeris& ephemeris, int day)
{
    if (day < 1 || day >= static_cast<int>(ephemeris.Days.size()))
        ThrowRangeError(QStringLiteral("day %1").arg(day));
    return day - 1;
}

bool SameSign(double a, double b) { return (a >= 0) == (b >= 0); }

// How a forecast slot moves through one day of the ephemeris.
struct SlotMotion {
    bool InUse = false;
    MovingPoint Today;
    double NextSpeed = 0.0;
    double DayMotion = 0.0;    // degrees of longitude from this day's start to the next
    double AverageMotion = 0.0; // the same, averaged over the five days around
    double DeclinationMotion = 0.0;
};

double LongitudeMotion(const MonthEphemeris& ephemeris, int index, int slot)
{
    return Norm180(ephemeris.Days[index + 1].Slots[slot].Longitude - ephemeris.Days[index].Slots[slot].Longitude);
}

SlotMotion MotionOf(const MonthEphemeris& ephemeris, int index, int slot)
{
    const MovingPoint& today = ephemeris.Days[index].Slots[slot];
    const MovingPoint& next = ephemeris.Days[index + 1].Slots[slot];
    SlotMotion m;
    if (!today.InUse || !next.InUse)
        return m;
    m.InUse = true;
    m.Today = today;
    m.Today.HasDeclination = today.HasDeclination && next.HasDeclination;
    m.NextSpeed = next.Speed;
    m.DayMotion = LongitudeMotion(ephemeris, index, slot);
    const int last = static_cast<int>(ephemeris.Days.size()) - 2;
    const int first = std::max(0, index - 2);
    const int end = std::min(last, index + 2);
    double sum = 0.0;
    int count = 0;
    for (int e = first; e <= end; ++e, ++count)
        sum += LongitudeMotion(ephemeris, e, slot);
    m.AverageMotion = sum / count;
    m.DeclinationMotion = m.Today.HasDeclination ? next.Declination - today.Declination : 0.0;
    return m;
}

// The slot moved a part of the way through its day; its speed has the
// direction of the day's start and the size of the average motion, which
// the day digits count by.
MovingPoint StepPoint(const SlotMotion& m, double part)
{
    MovingPoint p = m.Today;
    p.Longitude = Norm360(m.Today.Longitude + part * m.DayMotion);
    p.Speed = std::copysign(std::fabs(m.AverageMotion), m.Today.Speed);
    if (p.HasDeclination)
        p.Declination = m.Today.Declination + part * m.DeclinationMotion;
    return p;
}

struct StepAspect {
    int Step;
    ForecastAspect Aspect;
};

DayEvent DayEventOf(const StepAspect& found, const SlotMotion& m)
{
    DayEvent event{found.Aspect, QLatin1Char('~')};
    const bool parallel = IsParallel(found.Aspect);
    // A parallel moves with the declination, not the longitude.
    const double dayMotion = std::fabs(parallel ? m.DeclinationMotion : m.DayMotion);
    const double averageMotion = std::fabs(parallel ? m.DeclinationMotion : m.AverageMotion);
    const double left = static_cast<double>(DaySteps - found.Step) / DaySteps;
    const long long distance = std::llabs(found.Aspect.Distance);
    if (IsApplyingLetter(found.Aspect.Letter)) {
        if (SameSign(m.Today.Speed, m.NextSpeed) && distance < dayMotion * 3600 * left)
            event.Mark = QLatin1Char('E');
        else
            event.Aspect.Distance = std::max(0LL, distance - static_cast<long long>(std::llround(averageMotion * 3600 * left)));
    }
    if (!parallel && StationMark({m.Today.Speed, m.NextSpeed}) != QLatin1Char('~'))
        event.Mark = StationMark({m.Today.Speed, m.NextSpeed});
    return event;
}

bool IsWideMainAspectEvent(const DayEvent& e)
{
    return IsWideMainAspect(e.Aspect) && e.Mark != QLatin1Char('E');
}

// Sorted by item text regardless of letter case, without making the texts:
// an item begins with the moving point, the aspect and the natal point, in
// digits of fixed width, and a list holds each aspect once.
template <typename Event>
void SortByItem(std::vector<Event>& events)
{
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.Aspect.Moving, a.Aspect.Angle, a.Aspect.Natal) <
               std::tie(b.Aspect.Moving, b.Aspect.Angle, b.Aspect.Natal);
    });
}

// Seconds from the day's start to the moment the Moon perfects the longitude
// aspect found at hour Hour, from the day's motion and the change of speed;
// none for a Moon that does not move.
std::optional<long long> MoonAspectSeconds(const ForecastAspect& a, int hour, long long dayLength, int motion,
                                           double speedChange)
{
    if (motion == 0)
        return std::nullopt;
    const long long span = std::llround(static_cast<double>(std::llabs(a.Distance)) * dayLength / std::llabs(motion));
    const long long t = static_cast<long long>(SecondsPerHour) * hour + (IsApplyingLetter(a.Letter) ? span : -span);
    return std::llround(speedChange * (MoonCorrectionSeconds - std::fabs(MoonCorrectionSeconds - t / MoonCorrectionScale)) + t);
}

// The Moon's declination through its day: the cubic that meets the
// declination and its speed at the day's start and at the next day's start.
// The declination turns within the days of its extremes, where a straight
// line between the two ends would put a parallel hours away from its moment.
struct DeclinationCurve {
    double From, To;           // degrees
    double FromSpeed, ToSpeed; // degrees over the whole day
    long long DayLength;       // seconds

    double At(long long seconds) const
    {
        const double p = static_cast<double>(seconds) / static_cast<double>(DayLength);
        const double p2 = p * p;
        const double p3 = p2 * p;
        return (2 * p3 - 3 * p2 + 1) * From + (p3 - 2 * p2 + p) * FromSpeed + (3 * p2 - 2 * p3) * To +
               (p3 - p2) * ToSpeed;
    }
};

DeclinationCurve DeclinationCurveOf(const MovingPoint& today, const MovingPoint& next, long long dayLength)
{
    const double days = static_cast<double>(dayLength) / SecondsPerDay;
    return {today.Declination, next.Declination, today.DeclinationSpeed * days, next.DeclinationSpeed * days, dayLength};
}

// Seconds from the day's start at which the Moon's declination first reaches
// Target, to the second, by bisection within the hour it is passed in; none
// when the Moon does not reach it within the day.
std::optional<long long> DeclinationCrossingSeconds(const DeclinationCurve& curve, double target)
{
    const auto below = [&](long long t) { return curve.At(t) < target; };
    const bool startBelow = below(0);
    for (long long from = 0; from < curve.DayLength; from += SecondsPerHour) {
        long long to = std::min(from + SecondsPerHour, curve.DayLength);
        if (below(to) == startBelow)
            continue;
        while (to - from > 1) {
            const long long middle = from + (to - from) / 2;
            (below(middle) == startBelow ? from : to) = middle;
        }
        return to < curve.DayLength ? std::optional<long long>(to) : std::nullopt;
    }
    return std::nullopt;
}

// The declination a parallel (the natal one) or a contraparallel (its
// mirror) is exact at.
double ParallelTarget(const ForecastAspect& a, const NatalPoints& natal)
{
    const double declination = natal.Declinations[a.Natal];
    return a.Angle == ParallelCode ? declination : -declination;
}

// A Moon aspect found, timed in seconds from its day's start.
struct TimedMoonAspect {
    long long Seconds;
    ForecastAspect Aspect;
};

long long FloorMod(long long value, long long modulus)
{
    const long long r = value % modulus;
    return r < 0 ? r + modulus : r;
}

// The clock offsets of a day's moments, in time order: the day's own offset,
// or on a day the clocks change the offset before the change and then the
// one after it, the change placed by as few readings of the clock as the
// moments need.
std::vector<int> ClockOffsetsOf(const std::vector<TimedMoonAspect>& timed, const EphemerisDay& day,
                                const EphemerisDay& next, const std::optional<PlaceClock>& clock)
{
    std::vector<int> offsets(timed.size(), day.ClockOffset);
    if (!clock || day.ClockOffset == next.ClockOffset)
        return offsets;
    const auto readsEarlierOffset = [&](std::size_t i) {
        const Timestamp universal = AddSecondsTimestamp(day.Start, CheckedNarrow(timed[i].Seconds));
        return SecondsBetween(universal, clock->ToLocal(universal)) == day.ClockOffset;
    };
    std::size_t first = 0;
    std::size_t last = timed.size();
    while (first < last) {
        const std::size_t middle = first + (last - first) / 2;
        if (readsEarlierOffset(middle))
            first = middle + 1;
        else
            last = middle;
    }
    std::fill(offsets.begin() + static_cast<std::ptrdiff_t>(first), offsets.end(), next.ClockOffset);
    return offsets;
}

} // namespace

QString DayEvent::Item() const { return Aspect.Item() + Mark; }

Timestamp MoonEvent::Universal() const { return AddSecondsTimestamp(DayStart, CheckedNarrow(Seconds)); }

QString MoonEvent::ClockTime() const
{
    return IntToStrZero(ClockSeconds / SecondsPerHour, 2) + QLatin1Char(':') +
           IntToStrZero(ClockSeconds % SecondsPerHour / 60, 2);
}

QString MoonEvent::Item() const { return ClockTime() + QLatin1Char(' ') + Aspect.Item(); }

QString MonthEvent::Item() const { return Aspect.Item() + Mark + IntToStrZero(Day, 2); }

MonthEvents CalcMonthTransits(const MonthEphemeris& Ephemeris, const NatalPoints& Natal,
                              const TechniqueSettings& Settings, const QString& FactorFlags)
{
    MonthEvents events;
    const int days = static_cast<int>(Ephemeris.Days.size()) - 1;
    MovingPointData moving;
    ForecastAspects found;
    const AspectSearch search = PrepareAspectSearch(Natal, Settings, QLatin1Char('t'), FactorFlags);
    for (int d = 0; d < days; ++d) {
        MoveSlowPoints(Ephemeris.Days[d], moving);
        found.clear();
        AppendAspects(moving, search, false, found);
        for (const ForecastAspect& a : found) {
            const auto recorded = std::find_if(events.begin(), events.end(),
                                               [&](const MonthEvent& e) { return SameAspect(e.Aspect, a); });
            const int slot = ForecastSlotOf(a.Moving);
            const DaySpeeds speeds{Ephemeris.Days[d].Slots[slot].Speed, Ephemeris.Days[d + 1].Slots[slot].Speed};
            if (recorded == events.end())
                events.push_back({a, DayMark(a, speeds), d + 1});
            else
                UpdateEvent(*recorded, a, d + 1, speeds);
        }
    }
    SortByItem(events);
    return events;
}

MonthEvents FilterMonthTransits(const MonthEvents& Events, const QString& FactorFlags)
{
    MonthEvents kept = Events;
    if (IsFactorOn(FactorFlags, MainAspectsOnly)) {
        std::erase_if(kept, [](const MonthEvent& e) {
            return e.Mark == QLatin1Char('~') && IsWideMainAspect(e.Aspect);
        });
    }
    return kept;
}

DayEvents CalcDayTransits(const MonthEphemeris& Ephemeris, int Day, const NatalPoints& Natal,
                          const TechniqueSettings& Settings, const QString& FactorFlags)
{
    const int index = DayIndex(Ephemeris, Day);
    std::array<SlotMotion, ForecastPointSlots> motions;
    for (int slot = 0; slot < ForecastPointSlots; ++slot) {
        if (slot != MoonSlot)
            motions[slot] = MotionOf(Ephemeris, index, slot);
    }
    MovingPointData moving;
    PointSpreads spreads;
    for (int slot = 0; slot < ForecastPointSlots; ++slot) {
        if (motions[slot].InUse) {
            moving.Slots[slot] = StepPoint(motions[slot], 0.0);
            spreads[slot] = {motions[slot].DayMotion, motions[slot].DeclinationMotion};
        }
    }
    const AspectSearch search = PrepareAspectSearch(Natal, Settings, QLatin1Char('t'), FactorFlags);
    SteppingSearch stepping(search, false);
    stepping.Focus(moving, spreads);
    // Room for a busy day, so that the steps allocate nothing.
    std::vector<StepAspect> steps;
    steps.reserve(StepListRoom);
    ForecastAspects found;
    found.reserve(StepListRoom);
    for (int k = 0; k < DaySteps; ++k) {
        for (int slot = 0; slot < ForecastPointSlots; ++slot) {
            if (motions[slot].InUse)
                moving.Slots[slot] = StepPoint(motions[slot], static_cast<double>(k) / DaySteps);
        }
        found.clear();
        stepping.Append(moving, found);
        for (const ForecastAspect& a : found) {
            steps.push_back({k, a});
            stepping.Take(a);
        }
    }
    DayEvents events;
    for (const StepAspect& s : steps) {
        if (!IsSlowAndFar(s.Aspect))
            events.push_back(DayEventOf(s, motions[ForecastSlotOf(s.Aspect.Moving)]));
    }
    if (IsFactorOn(FactorFlags, MainAspectsOnly))
        std::erase_if(events, IsWideMainAspectEvent);
    SortByItem(events);
    return events;
}

MoonEvents CalcDayMoonTransits(const MonthEphemeris& Ephemeris, int Day, const NatalPoints& Natal,
                               const TechniqueSettings& Settings, const QString& FactorFlags,
                               const std::optional<PlaceClock>& Clock)
{
    const int index = DayIndex(Ephemeris, Day);
    const EphemerisDay& day = Ephemeris.Days[index];
    const MovingPoint& today = day.Slots[MoonSlot];
    const MovingPoint& next = Ephemeris.Days[index + 1].Slots[MoonSlot];
    MoonEvents events;
    if (!today.InUse || !next.InUse || day.SecondsToNext <= 0)
        return events;
    const long long dayLength = day.SecondsToNext;
    const int motion = RoundToInt(Norm180(next.Longitude - today.Longitude) * 3600);
    const bool declinations = today.HasDeclination && next.HasDeclination;
    const int declinationMotion = declinations ? RoundToInt((next.Declination - today.Declination) * 3600) : 0;
    const DeclinationCurve curve = DeclinationCurveOf(today, next, dayLength);
    const EphemerisDay& nextDay = Ephemeris.Days[index + 1];
    MovingPointData moving;
    MovingPoint& moon = moving.Slots[MoonSlot];
    moon = today;
    moon.HasDeclination = declinations;
    // The Moon moves far in a day: each few hours are searched apart, near
    // the few aspects within reach of where the Moon is then.
    PointSpreads spreads;
    spreads[MoonSlot] = {static_cast<double>(motion) * (MoonSearchHours - 1) / dayLength,
                         static_cast<double>(declinationMotion) * (MoonSearchHours - 1) / dayLength};
    const AspectSearch search = PrepareAspectSearch(Natal, Settings, QLatin1Char('t'), FactorFlags);
    SteppingSearch stepping(search, true);
    ForecastAspects found;
    found.reserve(StepListRoom);
    std::vector<TimedMoonAspect> timed;
    timed.reserve(StepListRoom);
    for (int hour = 0; hour <= dayLength / SecondsPerHour; ++hour) {
        moon.Longitude = Norm360(today.Longitude + static_cast<double>(motion) * hour / dayLength);
        moon.Declination = today.Declination + static_cast<double>(declinationMotion) * hour / dayLength;
        if (hour % MoonSearchHours == 0)
            stepping.Focus(moving, spreads);
        found.clear();
        stepping.Append(moving, found);
        for (const ForecastAspect& a : found) {
            const std::optional<long long> t =
                IsParallel(a) ? DeclinationCrossingSeconds(curve, ParallelTarget(a, Natal))
                              : MoonAspectSeconds(a, hour, dayLength, motion, next.Speed - today.Speed);
            if (t && *t >= 0 && *t < dayLength) {
                timed.push_back({*t, a});
                stepping.Take(a);
            }
        }
    }
    if (timed.empty())
        return events;
    // In time order; the moments of one second in item order, which the
    // moving point, aspect and natal point settle, as each is timed once.
    std::sort(timed.begin(), timed.end(), [](const TimedMoonAspect& a, const TimedMoonAspect& b) {
        return std::tie(a.Seconds, a.Aspect.Moving, a.Aspect.Angle, a.Aspect.Natal) <
               std::tie(b.Seconds, b.Aspect.Moving, b.Aspect.Angle, b.Aspect.Natal);
    });
    const long long startOfDay = StrToIntChecked(day.Start.mid(8, 2)) * SecondsPerHour +
                                 StrToIntChecked(day.Start.mid(10, 2)) * 60 + StrToIntChecked(day.Start.mid(12, 2));
    const std::vector<int> offsets = ClockOffsetsOf(timed, day, nextDay, Clock);
    events.reserve(timed.size());
    for (std::size_t i = 0; i < timed.size(); ++i) {
        const int clock = static_cast<int>(FloorMod(startOfDay + timed[i].Seconds + offsets[i], SecondsPerDay));
        events.push_back({day.Start, timed[i].Seconds, clock, timed[i].Aspect});
    }
    return events;
}
