/*
 * Runs ComputeTimePanel on hand-built inputs and checks the universal time, mode letter, state,
 * problem and out-of-date hint it returns. LocalEntry fills a TimePanelInput with one fixed clock
 * and data date, so the expected results hold whatever the day of the run. A test then changes
 * single fields, such as the mode or the reading, before it computes. Local times are arrays of
 * year, month, day, hour, minute and second, and zones are mostly written out as numbers.
 */
#include "records/NewChartTime.h"

#include "records/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// "Now" is 12 December 2026, and the data limit lies five days after the data date and six days
// before "now". The data therefore counts as old unless a test moves its limit.
TimePanelInput LocalEntry(const TimeArray& local, const TimeRegionState& zone)
{
    TimePanelInput input;
    input.local = local;
    input.zone = zone;
    input.nowLocal = QStringLiteral("20261212090000");
    input.nowUtcPlusYear = QStringLiteral("20271212080000");
    input.dataStamp = QStringLiteral("20261201000000");
    input.dataLimit = QStringLiteral("20261206000000");
    return input;
}

} // namespace

TEST(NewChartTime, DayCheckedIsTheDayUsed)
{
    struct Case {
        TimeArray local;
        bool exists;
    };
    const Case cases[] = {
        {{2023, 2, 29, 12, 0, 0}, false}, {{2024, 2, 29, 12, 0, 0}, true}, {{2021, 4, 31, 12, 0, 0}, false},
        {{2021, 4, 30, 12, 0, 0}, true},  {{2021, 13, 1, 12, 0, 0}, false}, {{2021, 1, 0, 12, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const TimePanelResult result = ComputeTimePanel(LocalEntry(c.local, NeutralZoneState));
        EXPECT_EQ(result.usable(), c.exists) << c.local[1] << "/" << c.local[2];
        if (!c.exists) {
            EXPECT_EQ(result.problem, TimePanelProblem::InvalidDate);
            EXPECT_EQ(result.state, TimePanelState::Error);
        }
    }
}

// Universal times by zoneinfo:
//   datetime(2021, 11, 7, 1, 30, fold=f, tzinfo=ZoneInfo("America/New_York")).astimezone(timezone.utc)
TEST(NewChartTime, OverlapOffersBothReadings)
{
    // New York on the fall-back day: summer time before the change, none after it
    const TimeRegionState zone{-18000, 3600, 2, -18000, 0, -18000, 3600, -18000, 0};
    // The first two zone numbers add up to the offset of the first reading: -18000 + 3600 is
    // -14400 seconds, so 01:30 becomes 05:30 universal. The fourth and fifth serve the second
    // reading: -18000 + 0 turns the same 01:30 into 06:30.
    TimePanelInput input = LocalEntry({2021, 11, 7, 1, 30, 0}, zone);
    const TimePanelResult first = ComputeTimePanel(input);
    EXPECT_EQ(first.state, TimePanelState::Ambiguous);
    EXPECT_EQ(first.modeLetter, QLatin1Char('-'));
    EXPECT_EQ(ArrayToTimestamp(first.universal), QStringLiteral("20211107053000"));
    input.secondReading = true;
    const TimePanelResult second = ComputeTimePanel(input);
    EXPECT_EQ(second.modeLetter, QLatin1Char('+'));
    EXPECT_EQ(ArrayToTimestamp(second.universal), QStringLiteral("20211107063000"));
    EXPECT_FALSE(second.mayBeOutOfDate);
}

// Moscow 2014-10-26: the standard offset itself went from +4 to +3 at 02:00 local.
//   datetime(2014, 10, 26, 1, 30, fold=f, tzinfo=ZoneInfo("Europe/Moscow")).astimezone(timezone.utc)
// gives 2014-10-25 21:30 (f=0) and 22:30 (f=1).
TEST(NewChartTime, OverlapFromAStandardOffsetChange)
{
    const QStringList rules = {QStringLiteral("00010101000000+04:00:00"), QStringLiteral("20141026020000+03:00:00")};
    // The old clock reaches 02:00 and goes back to 01:00, so 01:30 comes twice. Here the state is
    // worked out from the two rules and not written by hand.
    TimePanelInput input = LocalEntry({2014, 10, 26, 1, 30, 0}, GetTimeRegionState(QStringLiteral("20141026013000"), rules));
    ASSERT_EQ(input.zone[2], LocalTimeTwice);
    EXPECT_EQ(ArrayToTimestamp(ComputeTimePanel(input).universal), QStringLiteral("20141025213000"));
    input.secondReading = true;
    EXPECT_EQ(ArrayToTimestamp(ComputeTimePanel(input).universal), QStringLiteral("20141025223000"));
}

TEST(NewChartTime, GapIsRefusedAndTellsPastFromFuture)
{
    // The zero in third place marks a local time that the clocks skip. Both dates use this same
    // zone, so their position against "now" decides between Gap and FutureGap.
    const TimeRegionState gap{3600, 0, 0, 3600, 3600, 3600, 0, 3600, 3600};
    EXPECT_EQ(ComputeTimePanel(LocalEntry({2021, 3, 28, 2, 30, 0}, gap)).problem, TimePanelProblem::Gap);
    const TimePanelResult future = ComputeTimePanel(LocalEntry({2027, 3, 28, 2, 30, 0}, gap));
    EXPECT_EQ(future.problem, TimePanelProblem::FutureGap);
    EXPECT_FALSE(future.usable());
}

TEST(NewChartTime, MissingTimeRegionIsNotGreenwich)
{
    TimePanelInput input = LocalEntry({1990, 6, 1, 12, 0, 0}, NeutralZoneState);
    // The neutral zone alone would turn 12:00 into a plausible 12:00 universal, so this flag has
    // to report the missing region.
    input.hasTimeRegion = false;
    EXPECT_EQ(ComputeTimePanel(input).problem, TimePanelProblem::NoTimeRegion);
    input.mode = TimeModeChoice::Universal; // the other modes need no region
    EXPECT_EQ(ArrayToTimestamp(ComputeTimePanel(input).universal), QStringLiteral("19900601120000"));
}

TEST(NewChartTime, ModesApplyTheirOffsets)
{
    struct Case {
        TimeModeChoice mode;
        double longitude;
        const char* universal;
        QChar letter;
    };
    // Local mean time counts 240 seconds per degree: 30 east takes off 7200 seconds, seven minutes
    // of arc west add 28, and 180 west adds twelve hours and rolls into 2 June. The Local row
    // takes off 10800 + 1800 seconds, which gives 08:30.
    const Case cases[] = {
        {TimeModeChoice::Universal, 30.0, "19900601120000", QLatin1Char('G')},
        {TimeModeChoice::LocalMean, 30.0, "19900601100000", QLatin1Char('S')},
        {TimeModeChoice::LocalMean, -(7.0 / 60.0), "19900601120028", QLatin1Char('S')},
        {TimeModeChoice::LocalMean, -180.0, "19900602000000", QLatin1Char('S')},
        {TimeModeChoice::Local, 30.0, "19900601083000", QLatin1Char('L')},
    };
    for (const Case& c : cases) {
        TimePanelInput input = LocalEntry({1990, 6, 1, 12, 0, 0}, {10800, 1800, 1, 0, 0, 0, 0, 0, 0});
        input.mode = c.mode;
        input.eastLongitude = c.longitude;
        const TimePanelResult result = ComputeTimePanel(input);
        EXPECT_EQ(ArrayToTimestamp(result.universal), QLatin1String(c.universal));
        EXPECT_EQ(result.modeLetter, c.letter);
    }
}

TEST(NewChartTime, UniversalYearMustBeComputable)
{
    // The limits apply to the universal year, not the entered one. 01:00 on the first day of year
    // 1 less two hours falls before year 1, and 23:00 on the last day of 3000 plus two hours falls
    // in 3001.
    TimePanelInput early = LocalEntry({1, 1, 1, 1, 0, 0}, {7200, 0, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ComputeTimePanel(early).problem, TimePanelProblem::YearTooEarly);
    TimePanelInput late = LocalEntry({3000, 12, 31, 23, 0, 0}, {-7200, 0, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ComputeTimePanel(late).problem, TimePanelProblem::YearTooLate);
    TimePanelInput edge = LocalEntry({3000, 12, 31, 23, 0, 0}, {3600, 0, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(ComputeTimePanel(edge).usable());
}

TEST(NewChartTime, OutOfDateHintOnlyForRecentDatesWithOldData)
{
    const TimeRegionState zone{0, 0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(ComputeTimePanel(LocalEntry({2027, 1, 5, 12, 0, 0}, zone)).mayBeOutOfDate);
    EXPECT_FALSE(ComputeTimePanel(LocalEntry({2020, 1, 5, 12, 0, 0}, zone)).mayBeOutOfDate);
    EXPECT_FALSE(ComputeTimePanel(LocalEntry({2028, 1, 5, 12, 0, 0}, zone)).mayBeOutOfDate);
    // 5 January 2027 still lies after this later limit, yet no hint is due, because "now" comes
    // before it.
    TimePanelInput fresh = LocalEntry({2027, 1, 5, 12, 0, 0}, zone);
    fresh.dataLimit = QStringLiteral("20261231000000");
    EXPECT_FALSE(ComputeTimePanel(fresh).mayBeOutOfDate);
}

TEST(NewChartTime, OutOfDateHintFollowsTheDataDate)
{
    const TimeRegionState zone{0, 0, 1, 0, 0, 0, 0, 0, 0};
    const struct {
        TimeArray local;
        const char* dataDate;
        const char* dataLimit;
        bool hint;
    } cases[] = {
        {{1980, 1, 1, 12, 0, 0}, "20250322000000", "20250327000000", false}, // long before the data
        {{2026, 6, 1, 12, 0, 0}, "20250322000000", "20250327000000", true},  // after it, and the data is old
        {{2026, 6, 1, 12, 0, 0}, "", "", false},                             // unknown data date
        {{1980, 1, 1, 12, 0, 0}, "", "", false},
    };
    for (const auto& c : cases) {
        TimePanelInput input = LocalEntry(c.local, zone);
        input.dataStamp = QString::fromLatin1(c.dataDate);
        input.dataLimit = QString::fromLatin1(c.dataLimit);
        EXPECT_EQ(ComputeTimePanel(input).mayBeOutOfDate, c.hint) << c.local[0] << " " << c.dataDate;
    }
}
