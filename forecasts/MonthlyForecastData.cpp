/*
 * Computes what a month's table shows from the values of a session, in the local days of its
 * region. CalcMonthlyData builds the month ephemeris first and derives the transits, phases and
 * void periods from it, so that these share the same day limits; progressions and directions are
 * taken for a single date of the month. MonthlyKeyOf and IsKeyOf tell whether a month already
 * computed still answers a request. The remaining functions pick the natal arcs near a month and
 * keep a short history of the months shown.
 */
#include "forecasts/MonthlyForecastData.h"

#include "calculation/EqArcs.h"
#include "calculation/Moon.h"
#include "calculation/SensitivePoints.h"
#include "forecasts/SkyMonth.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <cmath>

namespace {

// Characters of a timestamp.
constexpr int StampLength = 14;
constexpr double PolarCircle = 66.56;
// The void-of-course search starts this long before the month's first day
// and runs this long past its last, so that a period crossing either edge is
// whole.
constexpr int VoidSearchBefore = 300000;
constexpr int VoidSearchAfter = 200000;
// The next search starts a little after a period's end.
constexpr int VoidSearchStep = 500;
// A natal arc of a conjunction is felt a year either side, others half a year.
constexpr int ConjunctionArcMonths = 12;
constexpr int OtherArcMonths = 6;

Timestamp LocalOf(const Timestamp& universal, const std::optional<PlaceClock>& clock)
{
    return clock ? clock->ToLocal(universal) : universal;
}

// NatalArcsOfMonth passes months outside 1 to 12, such as 3 - 12 = -9 for March, and leans on
// GetMonthKey to carry them into the neighbouring year. The key has to stay comparable as text
// with the year and month inside an event line.
QString MonthKey(int year, int month)
{
    QString key;
    GetMonthKey(year, month, key);
    return key;
}

} // namespace

MonthlyDataKey MonthlyKeyOf(const ForecastSession& Session, int Year, int Month, const std::array<double, 2>& Location)
{
    return {Session.Record,     Year,     Month, Session.FactorFlags, Session.ClockName,
            Location,           Session.SensitivePoints, TechniqueInputsOf(Session.Snapshot)};
}

// The plain numbers are compared before the strings and technique inputs, so another month is
// refused cheaply. A field added to MonthlyDataKey has to be added here and in MonthlyKeyOf, or a
// month computed from other inputs would pass as current.
bool IsKeyOf(const MonthlyDataKey& Key, const ForecastSession& Session, int Year, int Month,
             const std::array<double, 2>& Location)
{
    return Key.Year == Year && Key.Month == Month && Key.Location == Location && Key.Record == Session.Record &&
           Key.FactorFlags == Session.FactorFlags && Key.ClockName == Session.ClockName &&
           Key.SensitivePoints == Session.SensitivePoints && InputsMatch(Key.Techniques, Session.Snapshot);
}

bool HasLunarDays(double Latitude) { return std::fabs(Latitude) <= PolarCircle; }

QStringList VoidPeriodsAround(const MonthEphemeris& Ephemeris, const std::optional<PlaceClock>& Clock)
{
    QStringList periods;
    if (Ephemeris.Days.empty())
        return periods;
    // The search itself runs in universal time; only the text put in the list is local. Converting
    // t or end as well would shift the search by the clock's offset.
    Timestamp t = AddSecondsTimestamp(Ephemeris.Days.front().Start, -VoidSearchBefore);
    const Timestamp end = AddSecondsTimestamp(Ephemeris.Days.back().Start, VoidSearchAfter);
    const MoonCourseChart sky;
    while (t <= end) {
        QString period;
        GetVoidOfCourse(TimestampToArray(t), sky, period);
        const Timestamp start = period.left(StampLength);
        const Timestamp finish = period.mid(StampLength, StampLength);
        if (start.size() < StampLength || finish.size() < StampLength)
            break;
        // With "~" between them the start stands at index 0, the end at 15 and the rest of the
        // text at 29, which is where the drawing cuts the line.
        periods << LocalOf(start, Clock) + QLatin1Char('~') + LocalOf(finish, Clock) +
                       period.mid(2 * StampLength);
        const Timestamp next = AddSecondsTimestamp(finish, VoidSearchStep);
        // A period that does not end after the moment it was searched from
        // would be found again and again.
        if (next <= t)
            break;
        t = next;
    }
    return periods;
}

namespace {

QStringList MovedChartItems(const ForecastSession& session, QChar kind, int year, int month)
{
    const TimeArray date = {year, month, 16, 0, 0, 0};
    const TechniqueNatal& natal = session.Snapshot.Of(kind);
    MovingPointData moving;
    // P and W share one calculation and differ in its direction, 1 or -1; the other kinds are told
    // apart by their small letter.
    const bool progression = kind == QLatin1Char('P') || kind == QLatin1Char('W');
    const ForecastAspects found =
        progression ? CalcProgressionAspects(date, session.BirthStamp, kind == QLatin1Char('P') ? 1 : -1, natal.Points,
                                             natal.Settings, session.FactorFlags, moving)
                    : CalcDirectionAspects(date, session.BirthStamp, kind.toLower(), natal.Points, natal.Settings,
                                           session.FactorFlags, moving);
    QStringList items;
    for (const ForecastAspect& aspect : found)
        items << aspect.Item();
    return items;
}

} // namespace

MonthlyMonthData CalcMonthlyData(const ForecastSession& Session, int Year, int Month,
                                 const std::array<double, 2>& Location)
{
    MonthlyMonthData data;
    data.Key = MonthlyKeyOf(Session, Year, Month, Location);
    const TechniqueNatal& transits = Session.Snapshot.Of(QLatin1Char('T'));
    const QString& flags = Session.FactorFlags;
    data.Ephemeris = CalcMonthEphemeris(Year, Month, Session.Clock, flags, transits.Settings.Aberration);
    // Factor characters count from 1 and these kinds begin at the second: k = 0 ('P') is switched
    // by character 2, k = 4 ('Z') by character 6.
    for (int k = 0; k < static_cast<int>(MovedChartKinds.size()); ++k) {
        if (CharAt1(flags, k + 2) == QLatin1Char('1'))
            data.MovedChartEvents[k] = MovedChartItems(Session, MovedChartKinds.at(k), Year, Month);
    }
    if (CharAt1(flags, 7) == QLatin1Char('1'))
        data.MonthTransits = CalcMonthTransits(data.Ephemeris, transits.Points, transits.Settings, flags);
    const int days = DaysInMonth(Month, Year);
    for (int d = 1; d <= days; ++d)
        data.DayTransits.push_back(CalcDayTransits(data.Ephemeris, d, transits.Points, transits.Settings, flags));
    for (int d = 1; d <= days; ++d) {
        data.DayMoonTransits.push_back(
            CalcDayMoonTransits(data.Ephemeris, d, transits.Points, transits.Settings, flags, Session.Clock));
    }
    for (int d = 1; d <= days; ++d) {
        // A day's phase needs the start of the next day too, so the ephemeris must hold one entry
        // more than the month has days: the 31st reads Days.at(31).
        const DayPhase phase = PhaseOfDay(data.Ephemeris.Days.at(d - 1), data.Ephemeris.Days.at(d), Session.Clock);
        data.PhaseCodes << phase.Code;
        data.PhaseMoments.push_back(phase.Local);
    }
    if (HasLunarDays(Location[0])) {
        data.LunarDays = GetLunarDaysOfMonth(Year, Month, days, Session.Clock.value_or(FixedOffsetClock(0)),
                                             {Location[0], Location[1]});
    }
    data.VoidPeriods = VoidPeriodsAround(data.Ephemeris, Session.Clock);
    data.SunPassages = ListSunPassages(Session.SensitivePoints, Year, Month, SunPassageOffset(Session.Clock, Year, Month),
                                       transits.Settings.Aberration);
    // Each line begins with a two-digit day number, so the text order is the day order.
    data.SunPassages.sort();
    return data;
}

QStringList NatalArcsOfMonth(const QStringList& Events, int Year, int Month, bool MainClass, QStringList& Shown)
{
    const QString excluded = MainClass ? QStringLiteral("ce") : QStringLiteral("CE");
    QStringList listed;
    for (const QString& event : Events) {
        if (event.size() < 14 || excluded.contains(CharAt1(event, 8)))
            continue;
        // For March 2024 a conjunction is listed when dated 202303 to 202503, another aspect when
        // dated 202309 to 202409, both ends included.
        const int window = Copy1(event, 3, 3) == QStringLiteral("000") ? ConjunctionArcMonths : OtherArcMonths;
        const QString month = Copy1(event, 9, 6);
        if (month < MonthKey(Year, Month - window) || month > MonthKey(Year, Month + window))
            continue;
        const QString head = event.left(8);
        if (Shown.contains(head))
            continue;
        Shown << head;
        listed << event;
    }
    return listed;
}

int SunPassageOffset(const std::optional<PlaceClock>& Clock, int Year, int Month)
{
    if (!Clock)
        return 0;
    // One moment near the middle of the month stands for all of it, so a clock change within the
    // month does not split the offset. A clock three hours ahead of universal time gives -10800.
    const Timestamp universal = ArrayToTimestamp({Year, Month, 11, 11, 11, 11});
    return static_cast<int>(-SecondsBetween(universal, Clock->ToLocal(universal)));
}

void AddRecentMonth(QStringList& History, const QString& Line)
{
    constexpr int Kept = 6;
    // A month shown again keeps its old place, so the one dropped first is the one first shown
    // longest ago, not the one least recently seen.
    if (!History.contains(Line))
        History << Line;
    while (History.size() > Kept)
        History.removeFirst();
}

QStringList RecentMonthMenu(const QStringList& History, const QString& Line)
{
    QStringList menu = History;
    menu.removeAll(Line);
    menu.sort();
    return menu;
}

int LocalWeekday(int Year, int Month, int Day) { return WeekdayOf({Year, Month, Day, 12, 0, 0}); }
