#include "calculation/Returns.h"

#include "foundation/utils/Angles.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/Timestamps.h"

#include <cmath>

namespace {

// A little more than a tropical month: a jump by it from one lunar return
// lands just past the next, close enough for the refinement to find it.
constexpr int LunarJumpSeconds = 2367360;
// The Sun and the Moon never stand still, so the steps shrink fast; the cap
// only guards against an ephemeris that answers nonsense.
constexpr int MaxRefinementSteps = 30;
// Doubled clock times come from clocks set back by at most this much.
constexpr int LongestClockStepBack = 3 * 3600;
const QChar SingleReading = QLatin1Char('L');
constexpr int ItemTextWidth = 50;
constexpr int TimestampLength = 14;

PointCode CodeOf(ReturnBody body)
{
    return body == ReturnBody::Sun ? 1 : 2;
}

// Moments are counted in seconds from a base timestamp, so the refinement
// works with fractions of a second and rounds only once.
struct SecondsClock {
    Timestamp Base;
    double BaseJulianDay;

    explicit SecondsClock(const Timestamp& base)
        : Base(base), BaseJulianDay(GetJulianDay(TimestampToArray(base)))
    {
    }
    double JulianDay(double seconds) const { return BaseJulianDay + seconds / SecondsPerDay; }
    Timestamp StampOf(double seconds) const { return AddSecondsTimestamp(Base, RoundToInt(seconds)); }
};

double LongitudeAt(PointCode code, double julianDay, const SkyView& view, double* speed = nullptr)
{
    std::vector<double> position(6, 0.0);
    CalcPlanet(code, position, julianDay, view);
    if (speed != nullptr)
        *speed = position.at(3);
    return position.at(0);
}

// Newton steps on the body's longitude with its daily speed as the slope,
// until a step is below one second. The first step may be taken forward
// only, to the next return after the start rather than the nearest one.
double RefineReturn(PointCode code, double natalLongitude, const SecondsClock& clock, double seconds,
                    const SkyView& view, bool firstStepForward)
{
    for (int step = 0; step < MaxRefinementSteps; ++step) {
        double speed = 0.0;
        const double longitude = LongitudeAt(code, clock.JulianDay(seconds), view, &speed);
        const double gap = natalLongitude - longitude;
        const double degrees = step == 0 && firstStepForward ? Norm360(gap) : Norm180(gap);
        const double shift = degrees * SecondsPerDay / speed;
        if (!std::isfinite(shift))
            break;
        seconds += shift;
        if (std::abs(shift) < 1.0)
            break;
    }
    return seconds;
}

int YearOf(const Timestamp& stamp)
{
    return TimestampToArray(stamp).at(0);
}

Timestamp YearStart(int year)
{
    return IntToStrZero(year, 4) + QStringLiteral("0101000000");
}

// The birthday's clock time in Year, taken as universal time: only a start
// for the refinement, which needs it within a few days of the return.
Timestamp BirthdayIn(const ReturnNatal& natal, int year)
{
    return AddYearsTimestamp(natal.Local, year - YearOf(natal.Local));
}

std::vector<Timestamp> SolarReturn(double natalLongitude, const ReturnNatal& natal, int year, const SkyView& view)
{
    const SecondsClock clock(BirthdayIn(natal, year));
    return {clock.StampOf(RefineReturn(CodeOf(ReturnBody::Sun), natalLongitude, clock, 0.0, view, false))};
}

// From the first return after the start of the year, jump a month ahead and
// refine each time; whatever the refinement lands on past the year's end is
// dropped, so the year's last return is always kept and the next year's first
// never listed.
std::vector<Timestamp> LunarReturns(double natalLongitude, int year, const SkyView& view)
{
    const PointCode moon = CodeOf(ReturnBody::Moon);
    const SecondsClock clock(YearStart(year));
    std::vector<Timestamp> moments;
    double seconds = RefineReturn(moon, natalLongitude, clock, 0.0, view, true);
    while (YearOf(clock.StampOf(seconds)) == year) {
        moments.push_back(clock.StampOf(seconds));
        seconds = RefineReturn(moon, natalLongitude, clock, seconds + LunarJumpSeconds, view, false);
    }
    return moments;
}

} // namespace

double ReturnNatalLongitude(ReturnBody Body, const ReturnNatal& Natal, const SkyView& View)
{
    return LongitudeAt(CodeOf(Body), GetJulianDay(TimestampToArray(Natal.Universal)), View);
}

ReturnSearch FindReturns(ReturnBody Body, const ReturnNatal& Natal, int Year, const PlaceClock& Clock,
                         const SkyView& View)
{
    ReturnSearch search;
    search.NatalLongitude = ReturnNatalLongitude(Body, Natal, View);
    const std::vector<Timestamp> universal = Body == ReturnBody::Sun
                                                 ? SolarReturn(search.NatalLongitude, Natal, Year, View)
                                                 : LunarReturns(search.NatalLongitude, Year, View);
    for (const Timestamp& moment : universal)
        search.Moments.push_back(ReturnMomentAt(moment, Clock));
    return search;
}

// A clock time read first belongs to a doubled hour when the clock, set back
// soon after, shows it again: the later offset tells by how much it went back.
ReturnMoment ReturnMomentAt(const Timestamp& Universal, const PlaceClock& Clock)
{
    const Timestamp local = Clock.ToLocal(Universal);
    if (Clock.ToUniversal(local) != Universal)
        return {Universal, local, QLatin1Char('+')};
    const Timestamp later = AddSecondsTimestamp(Universal, LongestClockStepBack);
    const long long stepBack = SecondsBetween(later, Clock.ToLocal(later)) - SecondsBetween(Universal, local);
    const bool doubled = stepBack < 0
                         && Clock.ToLocal(AddSecondsTimestamp(Universal, static_cast<int>(-stepBack))) == local;
    return {Universal, local, doubled ? QLatin1Char('-') : SingleReading};
}

int LunarReturnToChoose(const std::vector<Timestamp>& Moments, const Timestamp& TodayUniversal,
                        const Timestamp& ShownReturn)
{
    constexpr int DateLength = 8;
    int chosen = 0;
    for (int i = 0; i < static_cast<int>(Moments.size()); ++i) {
        const Timestamp& moment = Moments.at(i);
        if (!ShownReturn.isEmpty() ? moment == ShownReturn : moment.left(DateLength) <= TodayUniversal.left(DateLength))
            chosen = i;
    }
    return chosen;
}

QString ReturnItemText(const Timestamp& Universal)
{
    return PadRightTo(FormatTimestampGmt(Universal), ItemTextWidth) + Universal;
}

Timestamp ReturnItemMoment(const QString& Item)
{
    const QString moment = Item.mid(ItemTextWidth, TimestampLength);
    return moment.size() == TimestampLength ? moment : Timestamp();
}
