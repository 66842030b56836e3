/*
 * Checks timestamp arithmetic and conversions in two ways: thousands of pseudo-random moments
 * compared with the C++20 chrono calendar, and fixed cases for the edges. Reference and
 * FromReference translate between field arrays and chrono time, so expected values never come from
 * the code under test. Two behaviours recur: results before the first second of year 1 are clamped
 * to it, and numbers too large for an int raise ZError. Plain arithmetic lets impossible dates run
 * on into the next month, while AddYearsTimestamp falls back to a day that exists.
 */
#include "foundation/Errors.h"
#include "foundation/utils/Timestamps.h"

#include <chrono>
#include <random>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

// The independent reference: the C++20 proleptic Gregorian calendar.
sys_seconds Reference(const TimeArray& t)
{
    // Nothing is normalised here, so the date fields must already form a real date.
    const sys_days date = year_month_day{year{t[0]}, month{static_cast<unsigned>(t[1])},
                                         day{static_cast<unsigned>(t[2])}};
    return date + hours{t[3]} + minutes{t[4]} + seconds{t[5]};
}

TimeArray FromReference(sys_seconds moment)
{
    // floor rounds towards the past, also for moments before 1970, so the time of day left over is
    // never negative.
    const sys_days midnight = floor<days>(moment);
    const year_month_day date{midnight};
    const hh_mm_ss<seconds> time{moment - midnight};
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
            int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count())};
}

// The earliest moment the arithmetic can return, and the lower bound of the random moments.
const sys_seconds YearOne = Reference({1, 1, 1, 0, 0, 0});

// Drops the seventh slot that AddSecondsArray adds, since the reference has only six fields.
TimeArray Six(const TimeArray& t) { return TimeArray(t.begin(), t.begin() + 6); }

} // namespace

TEST(Timestamps, ArithmeticAgreesWithTheProlepticGregorianCalendar)
{
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 random(20261212);
    std::uniform_int_distribution<long long> moments(0, Reference({3000, 12, 31, 23, 59, 59}).time_since_epoch().count()
                                                            - YearOne.time_since_epoch().count());
    // In seconds, about 12.7 years either way.
    std::uniform_int_distribution<int> steps(-400000000, 400000000);
    for (int i = 0; i < 20000; ++i) {
        const sys_seconds start = YearOne + seconds{moments(random)};
        const TimeArray time = FromReference(start);
        ASSERT_EQ(SecondsFromYearOne(time), (start - YearOne).count());
        // ISO numbering: Monday is 1 and Sunday is 7.
        ASSERT_EQ(WeekdayOf(time), int(weekday{floor<days>(start)}.iso_encoding()));
        // DayOfYear takes day, month, year, the reverse of the array's order. 1 January is day 1,
        // hence the added one.
        ASSERT_EQ(DayOfYear(time[2], time[1], time[0]),
                  (floor<days>(start) - sys_days{year{time[0]} / January / 1}).count() + 1);

        const int step = steps(random);
        const sys_seconds expected = start + seconds{step};
        const TimeArray moved = AddSecondsArray(time, step);
        // A clamped result is compared whole, with its six fields; other results first lose their
        // seventh slot.
        if (expected < YearOne)
            ASSERT_EQ(moved, TimeArray({1, 1, 1, 0, 0, 0}));
        else
            ASSERT_EQ(Six(moved), FromReference(expected)) << ArrayToTimestamp(time).toStdString() << " + " << step;
    }
}

TEST(Timestamps, NormalizeCarriesEveryField)
{
    // Fields may be zero, negative or too large. Day 0 is the last day of the month before, so
    // 2024-03-00 is 29 February. Month 0 is December of the year before, so month -11 of 2023 is
    // January 2022. 2000000000 seconds are 23148 days and 12800 seconds, which leaves 03:33:20.
    const struct {
        TimeArray in, out;
    } cases[] = {
        {{2024, 3, 0, 0, 0, 0}, {2024, 2, 29, 0, 0, 0}},
        {{2023, 3, 0, 0, 0, 0}, {2023, 2, 28, 0, 0, 0}},
        {{2023, 13, 1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}},
        {{2023, 12, 31, 23, 59, 60}, {2024, 1, 1, 0, 0, 0}},
        {{2023, 1, 1, 0, 0, -1}, {2022, 12, 31, 23, 59, 59}},
        {{2023, -11, 1, 0, 0, 0}, {2022, 1, 1, 0, 0, 0}},
        {{2023, 1, 1, 0, 0, 2000000000}, {2086, 5, 18, 3, 33, 20}},
        {{2000, 1, 1, -48, 0, 0}, {1999, 12, 30, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeDateTime(c.in), c.out) << ArrayToTimestamp(c.out).toStdString();
}

TEST(Timestamps, NothingFallsBeforeYearOne)
{
    EXPECT_EQ(AddSecondsTimestamp("00010101000000", -1), "00010101000000");
    // Day 0 of January in year 1 would fall in year 0, so it is clamped as well.
    EXPECT_EQ(NormalizeDateTime({1, 1, 0, 0, 0, 0}), TimeArray({1, 1, 1, 0, 0, 0}));
}

TEST(Timestamps, SeventhSlotIsCarriedAlong)
{
    // 61 seconds become one minute and one second, and the 42 passes through untouched.
    const TimeArray moved = AddSecondsArray({2024, 1, 1, 0, 0, 0, 42}, 61);
    EXPECT_EQ(moved, TimeArray({2024, 1, 1, 0, 1, 1, 42}));
    // A six-field array comes back with seven fields even when the step is zero.
    EXPECT_EQ(AddSecondsArray({2024, 1, 1, 0, 0, 0}, 0).size(), 7u);
}

TEST(Timestamps, AddingMonthsAndYearsRunsOnLikeTheCalendar)
{
    // The field is raised first and the date normalised after: 29 February 2025 does not exist and
    // becomes 1 March.
    EXPECT_EQ(AddToTimestamp("20240229120000", 1, 0, 0, 0, 0, 0), "20250301120000");
    // 31 February runs 3 days past the 28 of 2023, giving 3 March; 2024 has 29, giving 2 March.
    EXPECT_EQ(AddToTimestamp("20230131000000", 0, 1, 0, 0, 0, 0), "20230303000000");
    EXPECT_EQ(AddToTimestamp("20240131000000", 0, 1, 0, 0, 0, 0), "20240302000000");
}

TEST(Timestamps, AddYearsKeepsADateThatExists)
{
    // Unlike AddToTimestamp, this steps back to 28 February instead of running on into March.
    EXPECT_EQ(AddYearsTimestamp("20240229120000", 1), "20250228120000");
    EXPECT_EQ(AddYearsTimestamp("20240229120000", 4), "20280229120000");
    EXPECT_EQ(AddYearsTimestamp("19990315083000", -10), "19890315083000");

    bool underflowed = false;
    EXPECT_EQ(AddYearsTimestamp("00050101000000", -10, &underflowed), NoDateTimestamp);
    EXPECT_TRUE(underflowed) << "a caller must be able to tell a clamp from the no-date stamp";
    // Year 5 minus 4 is year 1, still valid. The flag is true from the call before, so this also
    // checks that success resets it.
    AddYearsTimestamp("00050101000000", -4, &underflowed);
    EXPECT_FALSE(underflowed);
}

TEST(Timestamps, TextAndArrayConversions)
{
    // Hour, minute and second are each filled with 11 when the text ends before them; digits past
    // the fourteenth are ignored.
    EXPECT_EQ(TimestampToArray("20240101"), TimeArray({2024, 1, 1, 11, 11, 11}));
    EXPECT_EQ(TimestampToArray("202401011230"), TimeArray({2024, 1, 1, 12, 30, 11}));
    EXPECT_EQ(TimestampToArray("20240101123045999"), TimeArray({2024, 1, 1, 12, 30, 45}));
    EXPECT_EQ(ArrayToTimestamp({812, 3, 4, 5, 6, 7}), "08120304050607");
    // Years are padded to four digits but not cut, so a five-digit year makes a stamp of 15
    // characters.
    EXPECT_EQ(ArrayToTimestamp({12345, 1, 1, 0, 0, 0}), "123450101000000");
    EXPECT_THROW(TimestampToArray("2024 101000000"), ZError);
    EXPECT_THROW(ArrayToTimestamp({2024, 1}), ZError);
}

// Well-formed stamps move by plain second counts; the others keep the
// normalising arithmetic.
TEST(Timestamps, StampsMoveAsTheCalendar)
{
    // TimestampSeconds counts from 1970, whereas SecondsFromYearOne counts from year 1.
    const sys_seconds epoch = Reference({1970, 1, 1, 0, 0, 0});
    std::mt19937_64 random(20261213);
    // The range stops with year 9999, the last that fits the 14-digit form.
    std::uniform_int_distribution<long long> moments(0, Reference({9999, 12, 31, 23, 59, 59}).time_since_epoch().count()
                                                            - YearOne.time_since_epoch().count());
    std::uniform_int_distribution<int> steps(-400000000, 400000000);
    for (int i = 0; i < 20000; ++i) {
        const sys_seconds start = YearOne + seconds{moments(random)};
        const Timestamp stamp = ArrayToTimestamp(FromReference(start));
        ASSERT_EQ(TimestampSeconds(stamp), (start - epoch).count()) << stamp.toStdString();
        ASSERT_EQ(TimestampOfSeconds((start - epoch).count()), stamp);
        const int step = steps(random);
        const sys_seconds expected = start + seconds{step};
        ASSERT_EQ(AddSecondsTimestamp(stamp, step),
                  expected < YearOne ? NoDateTimestamp : ArrayToTimestamp(FromReference(expected)))
            << stamp.toStdString() << " + " << step;
    }
    // In turn: 30 February, 13 digits, month 13, hour 24, characters that are not digits, and year
    // 0.
    for (const char* malformed : {"20240230000000", "2024010100000", "20241301000000", "20240101240000", "2024010112__00",
                                  "00000101000000"})
        EXPECT_FALSE(TimestampSeconds(QString::fromLatin1(malformed))) << malformed;
    // Even a step of zero normalises a date that does not exist.
    EXPECT_EQ(AddSecondsTimestamp("20240230000000", 0), QStringLiteral("20240301000000"));
    EXPECT_EQ(AddSecondsTimestamp("99991231235959", 1), QStringLiteral("100000101000000"));
    EXPECT_EQ(AddSecondsTimestamp("00010101000010", -11), NoDateTimestamp);
}

TEST(Timestamps, SecondsCountsAndTheirEdges)
{
    EXPECT_EQ(SecondsFromYearOne({1970, 1, 1, 0, 0, 0}), 62135596800LL);
    // Counting is not clamped: the second before year 1 is -1.
    EXPECT_EQ(SecondsFromYearOne({0, 12, 31, 23, 59, 59}), -1);
    EXPECT_EQ(SecondsFromYearOne({0, 12, 31, 0, 0, 0}), -86400);
    EXPECT_EQ(SecondsBetween("20240101000000", "20240101000000"), 0);
    EXPECT_EQ(SecondsBetween("20240101000000", "20240102000010"), 86410);
    EXPECT_EQ(SecondsBetween("20240102000010", "20240101000000"), -86410);
}

TEST(Timestamps, WeekdayOfAnImpossibleDateFails)
{
    EXPECT_EQ(WeekdayOf({2024, 1, 1}), 1);
    EXPECT_EQ(WeekdayOf({1, 1, 1}), 1);
    // An impossible date is refused here, not carried over to 1 May.
    EXPECT_THROW(WeekdayOf({2024, 4, 31}), ZError);
    EXPECT_THROW(WeekdayOf({0, 1, 1}), ZError);
}

TEST(Timestamps, OverflowIsAnErrorNotAWrap)
{
    // 59 plus the largest int no longer fits the seconds field.
    EXPECT_THROW(AddToTimestamp("20240101000059", 0, 0, 0, 0, 0, 2147483647), ZError);
    // One more second would need year 2147483648, one above the largest int.
    EXPECT_THROW(AddSecondsArray({2147483647, 12, 31, 23, 59, 59}, 1), ZError);
}

TEST(Timestamps, PlatformValuesAreTruncatedToTheSecond)
{
    // 999 milliseconds must not round up, which would move the stamp to 7 May.
    const QDateTime value(QDate(2024, 5, 6), QTime(23, 59, 59, 999), Qt::UTC);
    EXPECT_EQ(DateTimeToTimestamp(value), "20240506235959");
    const Timestamp now = NowUtcTimestamp();
    // The clock is read twice, and a second may turn between the readings, so a difference of one
    // is allowed.
    EXPECT_LE(std::llabs(SecondsBetween(now, DateTimeToTimestamp(QDateTime::currentDateTimeUtc()))), 1);
}
