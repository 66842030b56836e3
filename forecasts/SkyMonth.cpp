#include "forecasts/SkyMonth.h"

#include "calculation/ForecastSearch.h"
#include "calculation/Moon.h"
#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int StampLength = 14;
constexpr int BodyCount10 = 10;
constexpr PointCode Sun = 1;
constexpr PointCode Moon = 2;
// Beyond this distance from exactness a sign change of the difference is its
// passing through 180 degrees, no aspect.
constexpr double CrossingReach = 30.0;
constexpr std::array<int, 8> SignedAngles = {-120, -90, -60, 0, 60, 90, 120, 180};
// The void-of-course search starts this long before the month and ends this
// long after it, so that the periods touching its first and last days are
// whole; each next search starts a little after the last period's end.
constexpr int VoidLeadSeconds = 300000;
constexpr int VoidTrailSeconds = 200000;
constexpr int VoidStepSeconds = 500;
// The second point of the secant step, and how far the Moon's own aspect may
// lie from the void period it begins to take that period's start.
constexpr int SecantSeconds = 600;
constexpr int VoidMatchSeconds = 3600;

double LongitudeAt(PointCode body, const Timestamp& universal)
{
    std::vector<double> pos(6, 0.0);
    CalcPlanet(body, pos, GetJulianDay(TimestampToArray(universal)));
    return pos[0];
}

double AspectDifference(const AspectCrossing& c, const Timestamp& universal)
{
    return Norm180(LongitudeAt(c.First, universal) - LongitudeAt(c.Second, universal) + c.SignedAngle);
}

int SignOf(double longitude) { return std::clamp(static_cast<int>(longitude / 30.0), 0, 11); }

QString ClockText(const Timestamp& stamp) { return stamp.mid(8, 2) + QLatin1Char(':') + stamp.mid(10, 2); }

std::array<double, BodyCount10> BodyLongitudes(const EphemerisDay& day)
{
    std::array<double, BodyCount10> longitudes{};
    for (int slot = 0; slot < BodyCount10; ++slot)
        longitudes[slot] = day.Slots[slot].Longitude;
    return longitudes;
}

SkyAspect AspectOf(const AspectCrossing& c, const Timestamp& universal, const std::optional<PlaceClock>& clock)
{
    const int angle = std::abs(c.SignedAngle);
    const bool moonSecond = c.Second == Moon;
    return {universal, ClockTime(universal, clock), moonSecond ? c.Second : c.First, angle,
            moonSecond ? c.First : c.Second};
}

// The Moon's aspect that begins a void period takes that period's start, so
// the two lines of the day agree to the minute.
void AlignWithVoidStart(SkyAspect& aspect, const std::vector<VoidPeriod>& voids)
{
    if (aspect.First != Moon)
        return;
    for (const VoidPeriod& period : voids) {
        if (period.Point == aspect.Second && period.Angle == aspect.Angle
            && std::llabs(SecondsBetween(aspect.Universal, period.UniversalStart)) < VoidMatchSeconds) {
            aspect.Universal = period.UniversalStart;
            aspect.Local = period.LocalStart;
        }
    }
}

std::vector<SkyAspect> DayAspects(const EphemerisDay& day, const EphemerisDay& next,
                                  const std::vector<VoidPeriod>& voids, const std::optional<PlaceClock>& clock)
{
    std::vector<SkyAspect> aspects;
    for (const AspectCrossing& crossing : FindAspectCrossings(BodyLongitudes(day), BodyLongitudes(next))) {
        SkyAspect aspect = AspectOf(crossing, RefineAspectMoment(crossing, day.Start, day.SecondsToNext), clock);
        AlignWithVoidStart(aspect, voids);
        aspects.push_back(aspect);
    }
    std::stable_sort(aspects.begin(), aspects.end(),
                     [](const SkyAspect& a, const SkyAspect& b) { return a.Local + a.Code() < b.Local + b.Code(); });
    return aspects;
}

std::optional<SkyIngress> IngressOf(PointCode body, const EphemerisDay& day, const EphemerisDay& next,
                                    const std::optional<PlaceClock>& clock)
{
    const double from = day.Slots[body - 1].Longitude;
    const double to = next.Slots[body - 1].Longitude;
    const int z0 = SignOf(from);
    const int z1 = SignOf(to);
    if (z0 == z1)
        return std::nullopt;
    // Forwards into the next sign across its start, backwards across the
    // start of the sign it leaves.
    const double boundary = Norm180(to - from) > 0 ? 30.0 * z1 : 30.0 * z0;
    const Timestamp universal = BoundaryCrossing(body, boundary, day.Start, day.SecondsToNext);
    return SkyIngress{body, z0, z1, universal, ClockTime(universal, clock)};
}

std::vector<SkyIngress> DayIngresses(const EphemerisDay& day, const EphemerisDay& next,
                                     const std::optional<PlaceClock>& clock)
{
    std::vector<SkyIngress> ingresses;
    for (PointCode body = 1; body <= BodyCount10; ++body) {
        if (body == Moon)
            continue;
        if (const auto ingress = IngressOf(body, day, next, clock))
            ingresses.push_back(*ingress);
    }
    return ingresses;
}

// The Moon leaves its sign when its void period ends; a period that the
// search put on the neighbouring day (an egress close to midnight) leaves
// the ingress to the ephemeris.
std::optional<Timestamp> MoonIngress(const SkyDay& sky, const QString& date, const EphemerisDay& day,
                                     const EphemerisDay& next, const std::vector<VoidPeriod>& voids,
                                     const std::optional<PlaceClock>& clock)
{
    if (sky.MoonSign == sky.NextMoonSign)
        return std::nullopt;
    for (const VoidPeriod& period : voids) {
        if (period.LocalEnd.startsWith(date))
            return period.LocalEnd;
    }
    if (const auto ingress = IngressOf(Moon, day, next, clock))
        return ingress->Local;
    return std::nullopt;
}

// The elongation of the Moon from the Sun, Norm180, at which a phase letter
// is exact; none for a letter of no exact phase.
std::optional<double> PhaseElongation(QChar letter)
{
    switch (letter.unicode()) {
    case u'n':
    case u's':
        return 0.0;
    case u'1':
        return 90.0;
    case u'f':
    case u'l':
        return 180.0;
    case u'3':
        return -90.0;
    default:
        return std::nullopt;
    }
}

// The first second of the day at which Difference (of the seconds from the
// day's start) stands on the other side of zero than at the start, found by
// halving; the day's length when it never does.
long long FirstOtherSide(long long daySeconds, const std::function<double(long long)>& difference)
{
    const auto side = [&](long long seconds) { return PlusMinusChar(difference(seconds)); };
    long long before = 0;
    long long after = daySeconds;
    const QChar startSide = side(before);
    while (after - before > 1) {
        const long long middle = (before + after) / 2;
        (side(middle) == startSide ? before : after) = middle;
    }
    return after;
}

std::vector<PointCode> Retrograde(const EphemerisDay& day, const EphemerisDay& next)
{
    std::vector<PointCode> bodies;
    for (PointCode body = 3; body <= BodyCount10; ++body) {
        if (day.Slots[body - 1].Speed < 0 || next.Slots[body - 1].Speed < 0)
            bodies.push_back(body);
    }
    return bodies;
}

QString VoidOfCourseAt(const Timestamp& universal)
{
    QString text;
    GetVoidOfCourse(TimestampToArray(universal), MoonCourseChart{}, text);
    return text;
}

} // namespace

QString SkyAspect::Code() const { return IntToStrZero(First, 2) + IntToStrZero(Angle, 3) + IntToStrZero(Second, 2); }

Timestamp ClockTime(const Timestamp& Universal, const std::optional<PlaceClock>& Clock)
{
    return Clock ? Clock->ToLocal(Universal) : Universal;
}

std::vector<AspectCrossing> FindAspectCrossings(const std::array<double, 10>& Start, const std::array<double, 10>& End)
{
    std::vector<AspectCrossing> crossings;
    for (int i = 0; i < BodyCount10; ++i) {
        for (int j = i + 1; j < BodyCount10; ++j) {
            for (const int angle : SignedAngles) {
                const double d0 = Norm180(Start[i] - Start[j] + angle);
                const double d1 = Norm180(End[i] - End[j] + angle);
                if (std::fabs(d0) >= CrossingReach || PlusMinusChar(d0) == PlusMinusChar(d1))
                    continue;
                crossings.push_back({i + 1, j + 1, angle, std::fabs(d0) / (std::fabs(d0) + std::fabs(d1))});
            }
        }
    }
    return crossings;
}

Timestamp RefineAspectMoment(const AspectCrossing& Crossing, const Timestamp& DayStart, long long DaySeconds)
{
    const auto at = [&](double seconds) { return AddSecondsTimestamp(DayStart, CheckedNarrow(std::llround(seconds))); };
    const double t0 = std::trunc(static_cast<double>(DaySeconds) * Crossing.Fraction);
    const double t1 = t0 + (t0 + SecantSeconds <= DaySeconds ? SecantSeconds : -SecantSeconds);
    const double d0 = AspectDifference(Crossing, at(t0));
    const double d1 = AspectDifference(Crossing, at(t1));
    // A secant through two points that cannot be told apart keeps the estimate.
    if (std::fabs(d1 - d0) < 1e-12)
        return at(t0);
    const double t = t0 - d0 * (t1 - t0) / (d1 - d0);
    // The crossing lies inside the day, before the next day's start.
    return at(std::clamp(t, 0.0, static_cast<double>(DaySeconds - 1)));
}

Timestamp BoundaryCrossing(PointCode Body, double Boundary, const Timestamp& DayStart, long long DaySeconds)
{
    const long long crossing = FirstOtherSide(DaySeconds, [&](long long seconds) {
        return Norm180(LongitudeAt(Body, AddSecondsTimestamp(DayStart, CheckedNarrow(seconds))) - Boundary);
    });
    return AddSecondsTimestamp(DayStart, CheckedNarrow(crossing));
}

DayPhase PhaseOfDay(const EphemerisDay& Day, const EphemerisDay& Next, const std::optional<PlaceClock>& Clock)
{
    const auto elongation = [](const EphemerisDay& d) {
        return Norm180(d.Slots[Moon - 1].Longitude - d.Slots[Sun - 1].Longitude);
    };
    DayPhase phase;
    GetMoonPhaseInInterval(Day.Start + QString::number(Day.SecondsToNext), Next.Start, phase.Code, elongation(Day),
                           elongation(Next));
    const std::optional<double> exact = PhaseElongation(phase.Code.isEmpty() ? QChar() : phase.Code[0]);
    if (!exact)
        return phase;
    const auto difference = [&](long long seconds) {
        const Timestamp at = AddSecondsTimestamp(Day.Start, CheckedNarrow(seconds));
        return Norm180(LongitudeAt(Moon, at) - LongitudeAt(Sun, at) - *exact);
    };
    // An eclipse dated on the day whose phase is exact on a neighbouring day
    // has no moment here.
    if (PlusMinusChar(difference(0)) == PlusMinusChar(difference(Day.SecondsToNext)))
        return phase;
    phase.Universal = AddSecondsTimestamp(Day.Start, CheckedNarrow(FirstOtherSide(Day.SecondsToNext, difference)));
    phase.Local = ClockTime(*phase.Universal, Clock);
    return phase;
}

std::vector<VoidPeriod> CollectVoidPeriods(const Timestamp& From, const Timestamp& To,
                                           const std::function<QString(const Timestamp&)>& VoidAt,
                                           const std::optional<PlaceClock>& Clock)
{
    std::vector<VoidPeriod> periods;
    Timestamp t = From;
    while (t <= To) {
        const QString text = VoidAt(t);
        if (text.size() < 2 * StampLength)
            break;
        VoidPeriod period;
        period.UniversalStart = text.left(StampLength);
        period.UniversalEnd = text.mid(StampLength, StampLength);
        // A search that does not get past its own starting moment would
        // only repeat itself.
        if (period.UniversalEnd <= t)
            break;
        period.LocalStart = ClockTime(period.UniversalStart, Clock);
        period.LocalEnd = ClockTime(period.UniversalEnd, Clock);
        if (text.size() >= 2 * StampLength + 5) {
            period.Point = text.mid(2 * StampLength, 2).toInt();
            period.Angle = text.mid(2 * StampLength + 2, 3).toInt();
        }
        periods.push_back(period);
        t = AddSecondsTimestamp(period.UniversalEnd, VoidStepSeconds);
    }
    return periods;
}

std::optional<ClockSpan> VoidSpanOnDay(const VoidPeriod& Period, const QString& Date)
{
    const QString startDate = Period.LocalStart.left(8);
    const QString endDate = Period.LocalEnd.left(8);
    if (startDate > Date || endDate < Date)
        return std::nullopt;
    return ClockSpan{startDate < Date ? QStringLiteral("00:00") : ClockText(Period.LocalStart),
                     endDate > Date ? QStringLiteral("24:00") : ClockText(Period.LocalEnd)};
}

SkyMonth CalcSkyMonth(int Year, int Month, const std::optional<PlaceClock>& Clock, const std::array<double, 2>& Place)
{
    // Only the ten bodies, without declinations, apparent as the sky shows them.
    const MonthEphemeris ephemeris = CalcMonthEphemeris(Year, Month, Clock, QStringLiteral("00000010000000000"), true);
    const int days = static_cast<int>(ephemeris.Days.size()) - 1;
    SkyMonth sky{Year, Month, std::fabs(Place[0]) <= PolarLatitudeLimit, {}, {}};
    sky.Voids = CollectVoidPeriods(AddSecondsTimestamp(ephemeris.Days.front().Start, -VoidLeadSeconds),
                                   AddSecondsTimestamp(ephemeris.Days.back().Start, VoidTrailSeconds), VoidOfCourseAt,
                                   Clock);
    QStringList lunarDays;
    if (sky.HasLunarDays) {
        lunarDays = GetLunarDaysOfMonth(Year, Month, days, Clock ? *Clock : FixedOffsetClock(0),
                                        {Place[0], Place[1]});
    }
    for (int d = 0; d < days; ++d) {
        const EphemerisDay& day = ephemeris.Days[d];
        const EphemerisDay& next = ephemeris.Days[d + 1];
        const QString date = IntToStrZero(Year, 4) + IntToStrZero(Month, 2) + IntToStrZero(d + 1, 2);
        SkyDay out;
        out.Day = d + 1;
        out.UniversalStart = day.Start;
        out.Aspects = DayAspects(day, next, sky.Voids, Clock);
        out.Ingresses = DayIngresses(day, next, Clock);
        out.MoonSign = SignOf(day.Slots[Moon - 1].Longitude);
        out.NextMoonSign = SignOf(next.Slots[Moon - 1].Longitude);
        out.MoonIngressLocal = MoonIngress(out, date, day, next, sky.Voids, Clock);
        out.LunarDay = lunarDays.value(d);
        const DayPhase phase = PhaseOfDay(day, next, Clock);
        out.PhaseCode = phase.Code;
        out.PhaseLocal = phase.Local;
        out.Retrograde = Retrograde(day, next);
        sky.Days.push_back(out);
    }
    return sky;
}

Timestamp LocalNoonUniversal(int Year, int Month, int Day, const std::optional<PlaceClock>& Clock)
{
    const Timestamp noon = ArrayToTimestamp(NormalizeDateTime({Year, Month, Day, 12, 0, 0}));
    return Clock ? Clock->ToUniversal(noon) : noon;
}

std::vector<NoonPosition> CalcDailyPositions(int Year, int Month, int Day, const std::optional<PlaceClock>& Clock)
{
    const double jd = GetJulianDay(TimestampToArray(LocalNoonUniversal(Year, Month, Day, Clock)));
    std::vector<NoonPosition> rows;
    for (PointCode body = 1; body <= BodyCount10; ++body) {
        std::vector<double> pos(6, 0.0);
        CalcPlanet(body, pos, jd);
        rows.push_back({body, pos[0], pos[3], GetMotion(body, jd)});
    }
    return rows;
}

int LunarDayMoonrise(const QString& Entry)
{
    bool risesAt = false;
    const int rise = Entry.mid(16).toInt(&risesAt);
    return risesAt ? rise : 1440;
}

std::vector<LunarDayPiece> LunarDayPieces(const QString& Entry, const QString& Date)
{
    const int k = Entry.left(2).toInt();
    const int moonrise = LunarDayMoonrise(Entry);
    const bool newMoonToday = Entry.mid(2, 8) == Date;
    const int newMoon = Entry.mid(10, 2).toInt() * 60 + Entry.mid(12, 2).toInt();
    const auto day = [](int n, bool wide = false) { return LunarDayPiece{false, n, wide}; };
    const auto time = [](int minutes) { return LunarDayPiece{true, minutes, false}; };
    if (moonrise >= 1440)
        return {day(k)};
    if (!newMoonToday)
        return {day(k), time(moonrise), day(k + 1)};
    if (newMoon < moonrise)
        return {day(k), time(newMoon), day(1), time(moonrise), day(2, true)};
    return {day(k), time(moonrise), day(k + 1), time(newMoon), day(1, true)};
}
