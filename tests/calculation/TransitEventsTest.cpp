// Transit events. Against swetest: an exact aspect is dated the day swetest's
// positions pass it, a station the day the speed changes sign, and the Moon's
// aspects are timed within three minutes, on the clock zdump gives.
#include "Swetest.h"
#include "FactoryData.h"
#include "ForecastReference.h"
#include "calculation/TransitEvents.h"
#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "records/TimeRegions.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <set>

namespace {

const QString AllFactors = QStringLiteral("11111111110111111");

struct DayRow {
    double Longitude, Speed, Declination;
};

// A body at 0 h universal time of each day of March 2026 and of 1 April.
std::vector<DayRow> MarchRows(char body)
{
    auto run = [&](const char* format) {
        return ParseSwetestRows(RunSwetest({QStringLiteral("-b1.3.2026"), QStringLiteral("-ut0:00"),
                                            QStringLiteral("-p") + QLatin1Char(body), QStringLiteral("-n32"),
                                            QStringLiteral("-s1"), QStringLiteral("-f") + QLatin1String(format),
                                            QStringLiteral("-head")}));
    };
    const auto ecliptic = run("Pls");
    const auto equatorial = run("Pad");
    EXPECT_EQ(ecliptic.size(), 32u);
    std::vector<DayRow> rows;
    for (size_t k = 0; k < ecliptic.size() && k < equatorial.size(); ++k)
        rows.push_back({ecliptic[k].Values[0], ecliptic[k].Values[1], equatorial[k].Values[1]});
    return rows;
}

TechniqueSettings SettingsWithOrbs(std::initializer_list<std::pair<int, int>> orbs)
{
    OrbSettingsValues values;
    values.Rule = QStringLiteral("22");
    for (const auto& [angle, minutes] : orbs) {
        for (int row = 0; row < OrbRowCount; ++row)
            values.Table[row * OrbColumnCount + AspectColumn(angle)] = minutes;
    }
    ChartSettingsValues chart;
    chart.PointFlags = QString(25, QLatin1Char('1'));
    return MakeTechniqueSettings(QLatin1Char('T'), chart, values);
}

MonthEvents EventsOf(const MonthEvents& events, PointCode moving)
{
    MonthEvents kept;
    std::copy_if(events.begin(), events.end(), std::back_inserter(kept),
                 [&](const MonthEvent& e) { return e.Aspect.Moving == moving; });
    return kept;
}

const MonthEphemeris& March2026()
{
    static const MonthEphemeris month = CalcMonthEphemeris(2026, 3, std::nullopt, AllFactors, true);
    return month;
}

TEST(MonthTransits, ExactAspectIsDatedTheFirstDayPastIt)
{
    // Saturn moves direct all month; the natal Sun stands where it is at noon of the 10th.
    const auto noon = ParseSwetestRows(RunSwetest({QStringLiteral("-b10.3.2026"), QStringLiteral("-ut12:00"),
                                                    QStringLiteral("-p6"), QStringLiteral("-fPl"), QStringLiteral("-head")}));
    ASSERT_EQ(noon.size(), 1u);
    NatalPoints natal;
    natal.Longitudes[1] = noon[0].Values[0];
    const std::vector<DayRow> saturn = MarchRows('6');
    int passed = 0;
    while (passed < 31 && Norm180(saturn[passed].Longitude - natal.Longitudes[1]) < 0)
        ++passed;
    const MonthEvents events = EventsOf(CalcMonthTransits(March2026(), natal, SettingsWithOrbs({{0, 120}}), AllFactors), 7);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Mark, QLatin1Char('E'));
    EXPECT_EQ(events[0].Day, passed + 1);
    EXPECT_EQ(events[0].Day, 11);
    // Half a day past exact: separating, and in the same degree, partile.
    EXPECT_EQ(events[0].Aspect.Letter, QLatin1Char('S'));
    const double past = Norm180(saturn[10].Longitude - natal.Longitudes[1]) * 3600;
    EXPECT_NEAR(double(events[0].Aspect.Distance), past, 1.5);
    EXPECT_TRUE(events[0].Item().endsWith(QStringLiteral("E11"))) << events[0].Item().toStdString();
}

TEST(MonthTransits, StationIsDatedTheDayTheSpeedChangesSign)
{
    const std::vector<DayRow> jupiter = MarchRows('5');
    ASSERT_EQ(jupiter.size(), 32u);
    int station = -1;
    for (int d = 0; d < 31 && station < 0; ++d) {
        if (jupiter[d].Speed < 0 && jupiter[d + 1].Speed > 0)
            station = d;
    }
    ASSERT_GE(station, 0) << "Jupiter turns direct in March 2026";
    // The natal Moon a square and one degree ahead of the station: Jupiter
    // comes closer while retrograde and leaves it afterwards.
    NatalPoints natal;
    natal.Longitudes[2] = Norm360(jupiter[station].Longitude + 89);
    natal.Declinations[2] = jupiter[station].Declination;
    const MonthEvents events = EventsOf(
        CalcMonthTransits(March2026(), natal, SettingsWithOrbs({{90, 180}, {ParallelCode, 60}}), AllFactors), 6);
    ASSERT_EQ(events.size(), 2u);
    const MonthEvent& square = events[0];
    EXPECT_EQ(square.Aspect.Angle, 90);
    EXPECT_EQ(square.Mark, QLatin1Char('D'));
    EXPECT_EQ(square.Day, station + 1);
    // The distance follows the days after the station, up to the last one.
    const double last = Norm180(jupiter[30].Longitude - natal.Longitudes[2] + 90) * 3600;
    EXPECT_NEAR(double(square.Aspect.Distance), last, 1.5);
    const MonthEvent& parallel = events[1];
    EXPECT_EQ(parallel.Aspect.Angle, ParallelCode);
    EXPECT_TRUE(parallel.Mark == QLatin1Char('~') || parallel.Mark == QLatin1Char('E'));
}

// Born 26 October 1963, 12:30:28 UT: natal Neptune. In January 1971, on
// Berlin's days, Pluto comes within a fifth of a degree of the semi-square to
// it and turns retrograde on the 1st: the aspect never perfects, the event is
// the station.
TEST(MonthTransits, APlanetTurningShortOfTheAspectNeverMakesItExact)
{
    const FactoryDataScope factory;
    const auto neptune = ParseSwetestRows(RunSwetest({QStringLiteral("-b26.10.1963"), QStringLiteral("-ut12:30:28"),
                                                       QStringLiteral("-p8"), QStringLiteral("-fPl"),
                                                       QStringLiteral("-head")}));
    ASSERT_EQ(neptune.size(), 1u);
    NatalPoints natal;
    natal.Longitudes[8] = neptune[0].Values[0];
    // Pluto at each Berlin midnight of the month and of 1 February, by zoneinfo.
    const QDateTime firstMidnight(QDate(1971, 1, 1), QTime(0, 0), QTimeZone("Europe/Berlin"));
    const QDateTime start = firstMidnight.toUTC();
    const auto pluto = ParseSwetestRows(RunSwetest({start.toString(QStringLiteral("'-b'd.M.yyyy")),
                                                    start.toString(QStringLiteral("'-ut'HH:mm")), QStringLiteral("-p9"),
                                                    QStringLiteral("-n32"), QStringLiteral("-s1"),
                                                    QStringLiteral("-fPls"), QStringLiteral("-head")}));
    ASSERT_EQ(pluto.size(), 32u);
    const double exactAt = Norm360(natal.Longitudes[8] - 45);
    int station = -1;
    double closest = 360;
    for (int d = 0; d < 31; ++d) {
        closest = std::min(closest, std::fabs(Norm180(pluto[d].Values[0] - exactAt)));
        if (station < 0 && pluto[d].Values[1] > 0 && pluto[d + 1].Values[1] < 0)
            station = d + 1;
    }
    ASSERT_EQ(station, 1);
    ASSERT_GT(closest, 0.15);

    const std::optional<PlaceClock> clock = PlaceClockOf(LoadTimeRegionRules(QStringLiteral("DE-Berlin")));
    const MonthEphemeris month = CalcMonthEphemeris(1971, 1, clock, AllFactors, true);
    const MonthEvents events =
        EventsOf(CalcMonthTransits(month, natal, SettingsWithOrbs({{45, 60}}), AllFactors), 10);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Aspect.Angle, 45);
    EXPECT_EQ(events[0].Aspect.Natal, 8);
    EXPECT_EQ(events[0].Mark, QLatin1Char('R')) << events[0].Item().toStdString();
    EXPECT_EQ(events[0].Day, station);
}

// A planet that turns back short of the aspect changes its letter without
// perfecting it, whether it turns on the first day the aspect is seen or
// later; one that passes it perfects.
TEST(MonthTransits, OnlyAPassedAspectIsExact)
{
    const struct {
        const char* What;
        int TurnDay; // 0: no turn
        double Natal;
        QChar Mark;
        int Day;
    } cases[] = {{"turns on the first day, 0.2 short", 1, 100.5, QLatin1Char('R'), 1},
                 {"turns on the fourth day, 0.2 short", 4, 100.6, QLatin1Char('R'), 4},
                 {"passes it between the 4th and the 5th", 0, 100.35, QLatin1Char('E'), 5}};
    for (const auto& c : cases) {
        MonthEphemeris month;
        month.Days.resize(11);
        double longitude = c.TurnDay == 1 ? 100.2 : 100.0;
        for (int d = 0; d < 11; ++d) {
            // 0.1 a day forwards, backwards from the day after the turn.
            const double speed = c.TurnDay > 0 && d >= c.TurnDay ? -0.1 : 0.1;
            month.Days[d].Slots[6] = {true, longitude, speed, false, 0.0, 0.0};
            longitude += speed;
        }
        NatalPoints natal;
        natal.Longitudes[1] = c.Natal;
        const MonthEvents events = CalcMonthTransits(month, natal, SettingsWithOrbs({{0, 60}}), AllFactors);
        ASSERT_EQ(events.size(), 1u) << c.What;
        EXPECT_EQ(events[0].Mark, c.Mark) << c.What << ": " << events[0].Item().toStdString();
        EXPECT_EQ(events[0].Day, c.Day) << c.What;
    }
}

TEST(MonthTransits, AnAspectApplyingAllMonthIsDatedItsClosestDay)
{
    MonthEphemeris month;
    month.Days.resize(31); // thirty days and the next month's first
    for (int d = 0; d < 31; ++d)
        month.Days[d].Slots[6] = {true, 100.0 + 0.1 * d, 0.1, false, 0.0, 0.0};
    NatalPoints natal;
    natal.Longitudes[1] = 105.0;
    const MonthEvents events = CalcMonthTransits(month, natal, SettingsWithOrbs({{0, 600}}), AllFactors);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Item(), QStringLiteral("0700001a8-7560~30"));
}

TEST(MonthTransits, FastPointsAndShortEphemeridesMakeNoEvents)
{
    NatalPoints natal;
    for (PointCode code = 1; code <= 10; ++code)
        natal.Longitudes[code] = 36.0 * code;
    const MonthEvents events = CalcMonthTransits(March2026(), natal, SettingsWithOrbs({{0, 600}}), AllFactors);
    for (const MonthEvent& e : events)
        EXPECT_GE(e.Aspect.Moving, 6) << e.Item().toStdString();
    MonthEphemeris oneDay = March2026();
    oneDay.Days.resize(1);
    EXPECT_TRUE(CalcMonthTransits(oneDay, natal, SettingsWithOrbs({{0, 600}}), AllFactors).empty());
}

// ---- a day's events ---------------------------------------------------------

// Six days in which each given slot moves steadily, day 3 at Longitude.
struct SteadySlot {
    int Slot;
    double Longitude;
    double Speed;
};

MonthEphemeris SteadyDays(std::initializer_list<SteadySlot> moving)
{
    MonthEphemeris month;
    month.Days.resize(6);
    for (int d = 0; d < 6; ++d) {
        month.Days[d].SecondsToNext = 86400;
        for (const SteadySlot& s : moving)
            month.Days[d].Slots[s.Slot] = {true, Norm360(s.Longitude + s.Speed * (d - 2)), s.Speed, false, 0.0, 0.0};
    }
    return month;
}

TEST(DayTransits, ExactWithinTheDayOrTheDistanceLeftAtItsEnd)
{
    const double jupiter = 250.0;
    // Mars 0 40' a day reaches the orb of the sextile to the Sun at the third
    // step, 1 00' short: not exact today, 2000" left at the day's end. Venus
    // is half a degree short of the natal Moon and gets there.
    const MonthEphemeris days = SteadyDays({{4, 160.0 - 1.0 - 2.0 / 9, 2.0 / 3}, {3, 49.5, 1.2}, {5, jupiter, 0.2}});
    NatalPoints natal;
    natal.Longitudes[1] = 100.0;
    natal.Longitudes[2] = 50.0;
    natal.Longitudes[3] = jupiter + 0.7; // Jupiter three days away: left out
    natal.Longitudes[4] = jupiter + 0.5; // two days away, in the same degree: kept
    const DayEvents events = CalcDayTransits(days, 3, natal, SettingsWithOrbs({{0, 60}, {60, 61}}), AllFactors);
    EXPECT_EQ(ItemTexts(events), (QStringList{"0400002a0-1800E", "0506001a12000~", "0600004A21080~"}))
        << ItemTexts(events).join(QLatin1Char(' ')).toStdString();
}

TEST(DayTransits, StationWithinTheDayOverridesExactness)
{
    MonthEphemeris days = SteadyDays({{6, 30.0, 0.01}});
    days.Days[3].Slots[6].Speed = -0.01;
    NatalPoints natal;
    natal.Longitudes[1] = 30.005;
    const DayEvents events = CalcDayTransits(days, 3, natal, SettingsWithOrbs({{0, 60}}), AllFactors);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Mark, QLatin1Char('R'));
    EXPECT_THROW(CalcDayTransits(days, 6, natal, SettingsWithOrbs({{0, 60}}), AllFactors), ZError);
}

TEST(DayTransits, TheDistanceLeftIsNeverNegative)
{
    // Mars applying to the natal Sun half a degree away, not exact within
    // the day: a day much slower than the five around it, and a day it turns
    // retrograde, would leave less than nothing by the average motion.
    const struct {
        const char* What;
        std::array<double, 6> Longitudes;
        std::array<double, 6> Speeds;
        QChar Mark;
    } cases[] = {{"slower than the days around", {100.0, 101.0, 102.0, 102.1, 103.1, 104.1}, {1, 1, 0.1, 1, 1, 1},
                  QLatin1Char('~')},
                 {"turning retrograde", {96.0, 99.0, 102.0, 102.1, 101.9, 101.5}, {3, 3, 0.1, -0.1, -0.3, -0.4},
                  QLatin1Char('R')}};
    NatalPoints natal;
    natal.Longitudes[1] = 102.5;
    for (const auto& c : cases) {
        MonthEphemeris days;
        days.Days.resize(6);
        for (int d = 0; d < 6; ++d) {
            days.Days[d].SecondsToNext = 86400;
            days.Days[d].Slots[4] = {true, c.Longitudes[d], c.Speeds[d], false, 0.0, 0.0};
        }
        const DayEvents events = CalcDayTransits(days, 3, natal, SettingsWithOrbs({{0, 60}}), AllFactors);
        ASSERT_EQ(events.size(), 1u) << c.What;
        EXPECT_TRUE(IsApplyingLetter(events[0].Aspect.Letter)) << c.What;
        EXPECT_EQ(events[0].Mark, c.Mark) << c.What;
        EXPECT_EQ(events[0].Aspect.Distance, 0) << c.What;
    }
}

// ---- the Moon's hours ---------------------------------------------------------

struct MoonCase {
    const char* Region;     // empty: three hours east of Greenwich without rules
    int Year, Month, Day;   // the local day
    const char* Exact;      // universal time of the conjunction, "d.m.yyyy", "hh:mm"
    const char* ExactTime;
    const char* Clock;      // the clock time, from zdump's offsets
};

const std::vector<MoonCase> MoonCases = {
    {"DE-Berlin", 2026, 3, 10, "10.3.2026", "12:00", "13:00"},
    {"DE-Berlin", 2026, 3, 29, "29.3.2026", "00:30", "01:30"},
    {"DE-Berlin", 2026, 3, 29, "29.3.2026", "01:30", "03:30"},
    {"DE-Berlin", 2026, 3, 29, "29.3.2026", "18:40", "20:40"},
    {"US-New_York", 2026, 3, 8, "8.3.2026", "15:00", "11:00"},
    {"US-New_York", 2026, 3, 8, "8.3.2026", "06:30", "01:30"},
    {"US-New_York", 2026, 11, 1, "1.11.2026", "10:00", "05:00"},
    {"", 2026, 5, 10, "10.5.2026", "20:00", "23:00"},
};

int MinutesOf(const QString& clock) { return clock.left(2).toInt() * 60 + clock.mid(3, 2).toInt(); }

TEST(MoonTransits, ClockTimesWithinThreeMinutesOnChangeDays)
{
    const FactoryDataScope factory;
    for (const MoonCase& c : MoonCases) {
        const std::optional<PlaceClock> clock = *c.Region ? PlaceClockOf(LoadTimeRegionRules(QLatin1String(c.Region)))
                                                          : FixedOffsetClock(3 * 3600);
        const auto moon = ParseSwetestRows(RunSwetest({QStringLiteral("-b") + QLatin1String(c.Exact),
                                                       QStringLiteral("-ut") + QLatin1String(c.ExactTime),
                                                       QStringLiteral("-p1"), QStringLiteral("-fPl"),
                                                       QStringLiteral("-head")}));
        ASSERT_EQ(moon.size(), 1u);
        NatalPoints natal;
        natal.Longitudes[1] = moon[0].Values[0];
        const MonthEphemeris month = CalcMonthEphemeris(c.Year, c.Month, clock, AllFactors, true);
        const MoonEvents events = CalcDayMoonTransits(month, c.Day, natal, SettingsWithOrbs({{0, 600}}), AllFactors, clock);
        const std::string where = std::string(c.Region) + ' ' + c.Exact + ' ' + c.ExactTime;
        ASSERT_EQ(events.size(), 1u) << where;
        EXPECT_EQ(events[0].Aspect.Angle, 0) << where;
        EXPECT_LE(std::abs(MinutesOf(events[0].ClockTime()) - MinutesOf(QLatin1String(c.Clock))), 3)
            << where << " shows " << events[0].ClockTime().toStdString();
    }
}

TEST(MoonTransits, ParallelsOnADayTheDeclinationStandsAreLeftOut)
{
    MonthEphemeris days = SteadyDays({{1, 10.0, 13.0}});
    for (EphemerisDay& day : days.Days) {
        day.Slots[1].HasDeclination = true;
        day.Slots[1].Declination = 5.0;
    }
    NatalPoints natal;
    natal.Longitudes[1] = 200.0;
    natal.Declinations[1] = 5.1;
    const MoonEvents events = CalcDayMoonTransits(days, 3, natal, SettingsWithOrbs({{ParallelCode, 60}}), AllFactors,
                                                  std::nullopt);
    EXPECT_TRUE(events.empty());
}

// The Moon's declination at each minute of a day from its universal start, by swetest.
std::vector<double> MoonDeclinationsOfDay(const Timestamp& start)
{
    const TimeArray t = TimestampToArray(start);
    const auto rows = ParseSwetestRows(RunSwetest(
        {QStringLiteral("-b%1.%2.%3").arg(t[2]).arg(t[1]).arg(t[0]),
         QStringLiteral("-ut%1:%2:%3").arg(t[3]).arg(t[4]).arg(t[5]), QStringLiteral("-p1"), QStringLiteral("-n1441"),
         QStringLiteral("-s%1").arg(1.0 / 1440, 0, 'g', 17), QStringLiteral("-fPd"), QStringLiteral("-head")}));
    std::vector<double> declinations;
    for (const SwetestRow& row : rows)
        declinations.push_back(row.Values.at(0));
    return declinations;
}

// Minutes from the day's start at which the declinations first reach Target,
// between the two minutes around it; -1 when they never do.
double FirstCrossingMinutes(const std::vector<double>& declinations, double target)
{
    for (std::size_t m = 0; m + 1 < declinations.size(); ++m) {
        if ((declinations[m] < target) != (declinations[m + 1] < target))
            return m + (target - declinations[m]) / (declinations[m + 1] - declinations[m]);
    }
    return -1;
}

TEST(MoonTransits, ParallelsAreTimedWhereSwetestsDeclinationReachesTheNatalOne)
{
    // Places with a fixed offset: at 9 h 30 min west of Greenwich the local
    // day of 11 March 2026 holds the Moon's southern turn, its two ends a
    // hundredth of a degree apart, where a straight line between them would
    // time a parallel hours away.
    const struct {
        const char* What;
        int Offset; // seconds east of Greenwich
        int Day;    // of March 2026
        double Natal;
        int Angle;
    } cases[] = {{"the declination turns within the day", -34200, 11, -28.25, ParallelCode},
                 {"reached twice within the day: the first", -34200, 11, -28.35, ParallelCode},
                 {"a day of falling declination", 0, 9, -25.0, ParallelCode},
                 {"a contraparallel", 3600, 22, -21.0, ContraparallelCode}};
    const TechniqueSettings settings = SettingsWithOrbs({{ParallelCode, 60}, {ContraparallelCode, 60}});
    for (const auto& c : cases) {
        const PlaceClock clock = FixedOffsetClock(c.Offset);
        const MonthEphemeris month = CalcMonthEphemeris(2026, 3, clock, AllFactors, true);
        NatalPoints natal;
        natal.Longitudes[1] = 0.0;
        natal.Declinations[1] = c.Natal;
        const double target = c.Angle == ParallelCode ? c.Natal : -c.Natal;
        const double expected = FirstCrossingMinutes(MoonDeclinationsOfDay(month.Days[c.Day - 1].Start), target);
        ASSERT_GE(expected, 0) << c.What;
        const MoonEvents events = CalcDayMoonTransits(month, c.Day, natal, settings, AllFactors, clock);
        ASSERT_EQ(events.size(), 1u) << c.What;
        EXPECT_EQ(events[0].Aspect.Angle, c.Angle) << c.What;
        // The day starts at local midnight: its clock time counts the minutes from it.
        EXPECT_NEAR(MinutesOf(events[0].ClockTime()), expected, 3.0)
            << c.What << ": " << events[0].ClockTime().toStdString() << ", swetest " << expected << " min";
    }
}

} // namespace

namespace {

// With many natal points the Moon perfects aspects all through a day the
// clocks change: each clock time is the place's clock reading of its own
// universal moment, whether before or after the change.
TEST(MoonTransits, EveryClockTimeOfAChangeDayIsTheClocksOwnReading)
{
    const FactoryDataScope factory;
    struct ChangeDay {
        const char* Region;
        int Year, Month, Day;
    };
    const ChangeDay days[] = {{"DE-Berlin", 2026, 3, 29}, {"DE-Berlin", 2026, 10, 25},
                              {"US-New_York", 2026, 3, 8}, {"US-New_York", 2026, 11, 1}};
    const TechniqueSettings settings = SettingsWithOrbs({{0, 600}, {60, 600}, {90, 600}, {120, 600}, {180, 600}});
    for (const ChangeDay& d : days) {
        const std::optional<PlaceClock> clock = PlaceClockOf(LoadTimeRegionRules(QLatin1String(d.Region)));
        const MonthEphemeris month = CalcMonthEphemeris(d.Year, d.Month, clock, AllFactors, true);
        // The Moon meets the first point within the day's first hours, before
        // the change, and the others all day.
        NatalPoints natal;
        const double moon = month.Days[d.Day - 1].Slots[1].Longitude;
        for (int p = 1; p <= 10; ++p)
            natal.Longitudes[p] = Norm360(moon + 0.4 + 35.0 * (p - 1));
        for (int p = FirstCuspCode; p <= LastCuspCode; ++p)
            natal.Longitudes[p] = Norm360(moon + 2.0 + 30.0 * (p - FirstCuspCode));
        const MoonEvents events = CalcDayMoonTransits(month, d.Day, natal, settings, AllFactors, clock);
        Timestamp previous;
        std::set<long long> offsets;
        for (const MoonEvent& e : events) {
            const Timestamp local = clock->ToLocal(e.Universal());
            offsets.insert(SecondsBetween(e.Universal(), local));
            EXPECT_EQ(e.ClockTime(), local.mid(8, 2) + QLatin1Char(':') + local.mid(10, 2))
                << d.Region << ' ' << e.Universal().toStdString();
            EXPECT_LE(previous, e.Universal());
            previous = e.Universal();
        }
        EXPECT_EQ(offsets.size(), 2u) << d.Region << ' ' << d.Month << ": events on both sides of the change";
    }
}

} // namespace
