// The month of forecast positions in a place's local days, and the transit
// filters of the tables. Day starts are checked against zdump's clock changes,
// positions against swetest.
#include "FactoryData.h"
#include "ForecastReference.h"
#include "calculation/MonthEphemeris.h"
#include "records/TimeRegions.h"

#include <gtest/gtest.h>

namespace {

// One character for each flag, reached through constants that count from 1, hence the "- 1"
// wherever a test changes one. The eleventh is '0', so the string does not switch on everything.
const QString AllFactors = QStringLiteral("11111111110111111");

// The clock is built while the factory data scope is still alive, and is then returned by value.
// Empty rules are reported with the region's name but do not stop the test, so a misspelt region
// shows up here before the day starts go wrong.
std::optional<PlaceClock> ClockOf(const char* region)
{
    const FactoryDataScope factory;
    const QStringList rules = LoadTimeRegionRules(QLatin1String(region));
    EXPECT_FALSE(rules.isEmpty()) << region;
    return PlaceClockOf(rules);
}

TEST(MonthEphemeris, LeapFebruaryInUniversalDays)
{
    // Without a clock the days run from midnight to midnight in universal time.
    const MonthEphemeris month = CalcMonthEphemeris(2024, 2, std::nullopt, AllFactors, true);
    // The 29 days of the month and one closing entry, the start of the next month, which marks
    // where the last day ends.
    ASSERT_EQ(month.Days.size(), 30u);
    for (int d = 0; d < 29; ++d) {
        EXPECT_EQ(month.Days[d].Start, ArrayToTimestamp({2024, 2, d + 1, 0, 0, 0}));
        EXPECT_EQ(month.Days[d].SecondsToNext, 86400) << d;
    }
    EXPECT_EQ(month.Days[29].Start, QStringLiteral("20240301000000"));
    // Nothing follows the closing entry, so its length is 0 and not that of 1 March.
    EXPECT_EQ(month.Days[29].SecondsToNext, 0);
}

// Each start plus its length gives the start of the following local day. Berlin's 29 March begins
// at 23:00 universal time on the 28th and lasts 82800 seconds, 23 hours, so the 30th begins at
// 22:00; 25 October lasts 90000 seconds, 25 hours.
struct ClockDay {
    const char* Region;
    int Year, Month, Day;
    const char* Start;  // universal time, from zdump's transitions
    long long Length;
};

// The days around the clock changes of 2026 in Berlin and New York, and of
// 2025 in Havana, where the clocks change at midnight: on 9 March midnight is
// skipped (the day begins at 01:00), on 2 November it occurs twice.
const std::vector<ClockDay> ClockDays = {
    {"DE-Berlin", 2026, 3, 28, "20260327230000", 86400},   {"DE-Berlin", 2026, 3, 29, "20260328230000", 82800},
    {"DE-Berlin", 2026, 3, 30, "20260329220000", 86400},   {"DE-Berlin", 2026, 10, 25, "20261024220000", 90000},
    {"DE-Berlin", 2026, 10, 26, "20261025230000", 86400},  {"US-New_York", 2026, 3, 8, "20260308050000", 82800},
    {"US-New_York", 2026, 3, 9, "20260309040000", 86400},  {"US-New_York", 2026, 11, 1, "20261101040000", 90000},
    {"US-New_York", 2026, 11, 2, "20261102050000", 86400}, {"CU-Havana", 2025, 3, 8, "20250308050000", 86400},
    {"CU-Havana", 2025, 3, 9, "20250309050000", 82800},    {"CU-Havana", 2025, 3, 10, "20250310040000", 86400},
    {"CU-Havana", 2025, 11, 1, "20251101040000", 86400},   {"CU-Havana", 2025, 11, 2, "20251102040000", 90000},
    {"CU-Havana", 2025, 11, 3, "20251103050000", 86400},
};

TEST(MonthEphemeris, DaysBeginAtTheFirstLocalInstantOfTheDay)
{
    for (const ClockDay& c : ClockDays) {
        const MonthEphemeris month = CalcMonthEphemeris(c.Year, c.Month, ClockOf(c.Region), AllFactors, true);
        // Fatal, because the day is picked by index right after. The extra entry is the closing
        // one.
        ASSERT_EQ(int(month.Days.size()), DaysInMonth(c.Month, c.Year) + 1);
        const EphemerisDay& day = month.Days[c.Day - 1];
        EXPECT_EQ(day.Start, QLatin1String(c.Start)) << c.Region << ' ' << c.Month << '/' << c.Day;
        EXPECT_EQ(day.SecondsToNext, c.Length) << c.Region << ' ' << c.Month << '/' << c.Day;
    }
}

TEST(MonthEphemeris, TheFirstDayOfTheCalendarBeginsWithIt)
{
    // Two hours east of Greenwich, local midnight of 1 January of year 1 lies
    // before the calendar; Chiron has no ephemeris then and stays off.
    QString flags = AllFactors;
    // The flag has to be off before the month is calculated, as the calculation covers every day
    // at once.
    flags[TransitChiron - 1] = QLatin1Char('0');
    const MonthEphemeris month = CalcMonthEphemeris(1, 1, FixedOffsetClock(7200), flags, true);
    EXPECT_EQ(month.Days[0].Start, QStringLiteral("00010101000000"));
    // The first day is cut at the calendar's start and keeps only what is left of it: 86400 - 7200
    // = 79200 seconds, or 22 hours. The second day therefore begins at 22:00 universal time, its
    // ordinary local midnight.
    EXPECT_EQ(month.Days[0].SecondsToNext, 86400 - 7200);
    EXPECT_EQ(month.Days[1].Start, QStringLiteral("00010101220000"));
}

TEST(MonthEphemeris, PositionsMatchSwetest)
{
    const MonthEphemeris month = CalcMonthEphemeris(2026, 3, ClockOf("DE-Berlin"), AllFactors, true);
    // The first of March, the 29th with its clock change, and the closing entry, which is already
    // 1 April. Together they show that the positions belong to the shifted day starts and that the
    // closing entry has positions of its own.
    for (const int d : {0, 28, 31}) {
        const EphemerisDay& day = month.Days[d];
        ExpectForecastPoints(day.Slots, ReferenceSlots(day.JulianDay), ForecastPointSlots - 1, 1e-6,
                             day.Start.toStdString());
    }
    const MonthEphemeris early = CalcMonthEphemeris(1801, 12, std::nullopt, AllFactors, true);
    // The reference time is built from the calendar date and not taken from the entry, so a
    // closing entry that failed to cross from December into the new year would show up as wrong
    // positions.
    ExpectForecastPoints(early.Days[31].Slots, ReferenceSlots(GetJulianDay({1802, 1, 1, 0, 0, 0})),
                         ForecastPointSlots - 1, 1e-6, "1802-01-01");
}

TEST(MonthEphemeris, FactorFlagsSwitchSlotsAndDeclinationsOff)
{
    QString flags = AllFactors;
    flags[TransitChiron - 1] = QLatin1Char('0');
    flags[TransitDeclinations - 1] = QLatin1Char('0');
    const MonthEphemeris month = CalcMonthEphemeris(2030, 1, std::nullopt, flags, true);
    for (const EphemerisDay& day : month.Days) {
        for (int slot = 0; slot < ForecastPointSlots; ++slot) {
            // Slot 10 is the one that the Chiron flag governs. The loop includes the closing
            // entry, so the flags must reach it as well.
            EXPECT_EQ(day.Slots[slot].InUse, slot != 10) << slot;
            EXPECT_FALSE(day.Slots[slot].HasDeclination) << slot;
        }
    }
}

// ---- filters ------------------------------------------------------------------

ForecastAspect Item(PointCode moving, int angle, PointCode natal, char day, long long distance)
{
    // Distances count in seconds of arc: -5400 is a degree and a half, -3600 exactly one degree.
    // The day is a single character, and the 'a' is the same in every case, so no result here
    // depends on it.
    return {moving, angle, natal, QLatin1Char('a'), QLatin1Char(day), distance};
}

MovingPointData Speeds(std::initializer_list<std::pair<int, double>> speeds)
{
    // Slots count from 0 and point codes from 1, so the speed of Mercury, code 3, goes to slot 2.
    // Slots that are not listed keep their defaults.
    MovingPointData transits;
    for (const auto& [slot, speed] : speeds)
        transits.Slots[slot] = {true, 0.0, speed, false, 0.0, 0.0};
    return transits;
}

// Kept is the expected outcome for a list that holds this one aspect.
struct FilterCase {
    const char* What;
    ForecastAspect Item;
    bool MainOnly;
    bool Kept;
};

TEST(TransitFilters, SlowTransits)
{
    // The size of the speed decides for the fast planets, whatever its sign: Mercury at 0.2 and
    // Mars at 0.33 count as slow, Venus at -1.2 does not. Jupiter gets no speed here and is kept
    // all the same.
    const MovingPointData transits = Speeds({{0, 1.0}, {1, 13.0}, {2, 0.2}, {3, -1.2}, {4, 0.33}});
    // With main aspects only, the square to another point is kept at exactly one degree and
    // dropped at a degree and a half. The wide square of Saturn to its own place and the quincunx
    // at 7000 seconds pass despite the setting.
    const std::vector<FilterCase> cases = {
        {"Saturn square Moon 1 30", Item(7, 90, 2, '2', -5400), false, true},
        {"the same, main aspects only", Item(7, 90, 2, '2', -5400), true, false},
        {"within a degree, main aspects only", Item(7, 90, 2, '2', -3600), true, true},
        {"Saturn square its own place", Item(7, 90, 7, '2', -5400), true, true},
        {"a quincunx is no main aspect", Item(7, 150, 2, '2', 7000), true, true},
        {"the Sun", Item(1, 0, 7, '0', 100), false, false},
        {"the Moon", Item(2, 0, 7, '0', 100), false, false},
        {"Mercury near its station", Item(3, 0, 7, '0', 100), false, true},
        {"Venus retrograde at speed", Item(4, 0, 7, '0', 100), false, false},
        {"Mars slow", Item(5, 0, 7, '0', 100), false, true},
        {"Jupiter at any speed", Item(6, 0, 7, '5', 100), false, true},
    };
    for (const FilterCase& c : cases) {
        QString flags = AllFactors;
        flags[MainAspectsOnly - 1] = c.MainOnly ? QLatin1Char('1') : QLatin1Char('0');
        // Each aspect is filtered alone, so a wrong result can be traced to its own description.
        EXPECT_EQ(FilterSlowTransits({c.Item}, flags, transits).size(), c.Kept ? 1u : 0u) << c.What;
    }
    EXPECT_TRUE(FilterSlowTransits({}, AllFactors, transits).empty());
}

TEST(TransitFilters, TransitsByDays)
{
    // The number of days allowed depends on the planet: Mars is kept a week away, while Jupiter is
    // dropped at three days and kept at two. The last case shows that the one-degree rule for main
    // aspects applies here too, even on day 0.
    const std::vector<FilterCase> cases = {
        {"Mars a week away", Item(5, 90, 1, '7', -5400), false, true},
        {"Jupiter three days away", Item(6, 90, 1, '3', -3000), false, false},
        {"Jupiter two days away", Item(6, 90, 1, '2', -3000), false, true},
        {"Pluto separating since a day", Item(10, 0, 1, '1', 100), false, true},
        {"Mars wide square, main aspects only", Item(5, 90, 1, '0', -5400), true, false},
    };
    for (const FilterCase& c : cases) {
        QString flags = AllFactors;
        flags[MainAspectsOnly - 1] = c.MainOnly ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(FilterTransitsByDays({c.Item}, flags).size(), c.Kept ? 1u : 0u) << c.What;
    }
    // Jupiter at three days drops out of the front of the list, and the other two must keep their
    // order. Mars passes even at eight days.
    const ForecastAspects kept = FilterTransitsByDays(
        {Item(6, 90, 1, '3', 0), Item(5, 0, 1, '8', 0), Item(7, 0, 1, '0', 0)}, AllFactors);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Moving, 5);
    EXPECT_EQ(kept[1].Moving, 7);
}

} // namespace
