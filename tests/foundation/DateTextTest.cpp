/*
 * Compares date, time, duration and offset texts, cleaned file names and weekday numbers with
 * literal expected values. Tests that depend on month names, ordinal suffixes, unit words or date
 * patterns run in a fixture, because the formatters read those from global lists; it saves the
 * lists, installs a small test set and puts the old ones back. The other tests need no language
 * data. Tables of cases run through a loop that prints the input, so a failing row can be told
 * from its neighbours.
 */
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"

#include <gtest/gtest.h>

namespace {

// Narrow no-break space, expected between a number and its unit; written as a code point because
// it looks like an ordinary space in an editor.
const QString NS(QChar(0x202F));

// Language lists of a small test language, restored after each test.
class DateTextFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedMonths = MonthNames;
        savedSuffixes = OrdinalSuffixes;
        savedUnits = DurationUnits;
        savedPatterns = DatePatterns;
        // The leading separator produces an empty item 0, so a month number indexes the list
        // directly: month 3 finds "Märzname".
        MonthNames = SplitText("@", "@Jan-name@Feb-name@Märzname@Apr@May@Jun@Jul@Aug@Sep@Oct@Nov@Dec");
        OrdinalSuffixes.clear();
        // Index 0 is a filler, so day 5 finds "s5" and "[d][th]" gives "5s5".
        for (int day = 0; day <= 31; ++day)
            OrdinalSuffixes << (day == 0 ? "" : QString("s%1").arg(day));
        DurationUnits = {"d", "h", "min"};
        // Pattern 1 shapes the local timestamp and pattern 4 the GMT one; the remaining patterns
        // keep whatever they held.
        DatePatterns[1] = "[d][th] [mmmm] [y]";
        DatePatterns[4] = "[yyyy]-[mm]-[dd]";
    }
    void TearDown() override
    {
        MonthNames = savedMonths;
        OrdinalSuffixes = savedSuffixes;
        DurationUnits = savedUnits;
        DatePatterns = savedPatterns;
    }

    QStringList savedMonths, savedSuffixes, savedUnits;
    std::array<QString, 11> savedPatterns;
};

// Year, month, day, hour, minute, second.
const TimeArray March5 = {2026, 3, 5, 14, 3, 9};

} // namespace

TEST_F(DateTextFixture, DatePlaceholders)
{
    // A repeated placeholder is replaced once, so the second "[mme]" stays as text. "[mmm]" cuts
    // the name from the list to "Mär", while "[mme]" and "[mmme]" give English names whatever the
    // list holds.
    const struct {
        const char* pattern;
        QString expected;
    } cases[] = {
        {"[d][th] [mmmm] [y]", "5s5 Märzname 2026"},
        {"[mme] [mme]", "Mar [mme]"},
        {"[dd].[mm].[yyyy]", "05.03.2026"},
        {"[ d]|[m]|[mmm]|[mmme]", " 5|3|Mär|March"},
        {"no placeholder here", "no placeholder here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDate(March5, c.pattern), c.expected) << c.pattern;
    // "[yyyy]" pads the year to four digits and "[y]" does not, which a year below 1000 makes
    // visible.
    EXPECT_EQ(FormatDate({33, 1, 9, 0, 0, 0}, "[yyyy]/[y]"), "0033/33");
}

TEST_F(DateTextFixture, TimePlaceholdersAndTheTwelveHourClock)
{
    // The small h counts twelve hours and the capital H twenty-four: hour 0 reads 12 AM, hour 12
    // reads 12 PM and hour 13 becomes 1. A blank inside the brackets pads to two places with a
    // space.
    const struct {
        TimeArray time;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {{2026, 1, 1, 0, 5, 9}, "[h]:[nn] [AP]", "12:05 AM"},
        {{2026, 1, 1, 12, 0, 0}, "[h]:[nn] [AP]", "12:00 PM"},
        {{2026, 1, 1, 13, 0, 0}, "[ h]", " 1"},
        {{2026, 1, 1, 11, 59, 59}, "[hh] [a.p.] [A.P.] [ap]", "11 a.m. A.M. am"},
        {{2026, 1, 1, 23, 7, 3}, "[H]|[ H]|[HH]|[n]|[s]|[ss]|[a.p.]", "23|23|23|7|3|03|p.m."},
        {{2026, 1, 1, 7, 7, 3}, "[ H]", " 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTime(c.time, c.pattern), c.expected) << c.pattern;
}

TEST_F(DateTextFixture, TimestampTexts)
{
    EXPECT_EQ(FormatTimestamp("20260305140309"), "5s5 Märzname 2026, 14:03:09");
    DatePatterns[1] = "[d].[mm].[yyyy].";
    EXPECT_EQ(FormatTimestamp("20260305140309"), "5.03.2026. 14:03:09") << "no comma after a full stop";
    // With an empty pattern the date part vanishes but the comma stays, so a leading comma is the
    // sign of a pattern that was not loaded.
    DatePatterns[1].clear();
    EXPECT_EQ(FormatTimestamp("20260305140309"), ", 14:03:09");
    EXPECT_EQ(FormatTimestampGmt("20260305040309"), "2026-03-05, 04:03:09 GMT");
    // The English form has a fixed layout: pattern 1 is empty here and the month list says
    // "Märzname", yet neither shows.
    EXPECT_EQ(FormatTimestampEnglish("20260305140309"), "Mar 5, 2026, 14.03.09");
    EXPECT_EQ(FormatHms("140309"), "14:03:09");
}

TEST(DateText, HoursRoundWholeSecondsBeforeTheySplit)
{
    // With seconds shown, the total is rounded first and split afterwards, halves going to the
    // even number: 7199.5 s becomes 7200 and reads 2:00:00. Without seconds, 2.999 h leaves 59.94
    // minutes, which would round to 60 and is held at 59.
    const struct {
        bool pad, seconds;
        double hours;
        const char* expected;
    } cases[] = {
        {false, false, 2.999, "2:59"},     // minutes capped, never 60
        {true, true, 0.5, "00:30:00"},
        {false, true, 3660.0 / 3600, "1:01:00"}, // not 1:00:59
        {false, true, 1.0 / 60, "0:01:00"},
        {false, true, 7199.5 / 3600, "2:00:00"}, // a carried second reaches the next hour
        {false, true, 2.5 / 3600, "0:00:02"}, // 2.5 s to the even 2
        {false, true, 3.5 / 3600, "0:00:04"},
        {true, false, 5.25, "05:15"},
        {false, false, 150.0 / 3600, "0:02"}, // 2.5 min to 2
        {false, false, 210.0 / 3600, "0:04"}, // 3.5 min to 4
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHours({c.pad, c.seconds}, c.hours), c.expected) << c.hours;
}

TEST(DateText, UtcOffsets)
{
    // Seconds appear when they are not zero: 12345 is 3 h, 25 min and 45 s. The sign applies to
    // the whole offset, so -19800 splits as 5:30 behind a minus.
    const struct {
        int seconds;
        QString expected;
    } cases[] = {
        {10800, "+03:00"},   {-19800, "-05:30"}, {0, "+00:00"},      {20700, "+05:45"},
        {12345, "+03:25:45"}, {1172, "+00:19:32"}, // Amsterdam mean time
        {-3600, "-01:00"},   {36000, "+10:00"},  {-37800, "-10:30"}, {3660, "+01:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatUtcOffset(c.seconds), c.expected) << c.seconds;
}

TEST(DateText, UtcOffsetsOfEverySystemZone)
{
    const QStringList lines = ReadTextLines((SourceTreeFolder() + QStringLiteral("/tests/foundation/data/ZoneOffsets.txt")));
    int checked = 0;
    for (const QString& line : lines) {
        if (line.startsWith('#') || line.isEmpty())
            continue;
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        const int seconds = fields[0].toInt();
        EXPECT_EQ(FormatUtcOffset(seconds), fields[1]) << seconds;
        ++checked;
    }
    // An empty or nearly empty data file would pass the loop without testing anything, so a
    // minimum number of rows is required.
    EXPECT_GT(checked, 100);
}

TEST_F(DateTextFixture, Durations)
{
    const QString stamp = "20260305120000";
    // Once a larger unit is written, the smaller ones follow even at zero. Half minutes go to the
    // even number (150 s to 2, 210 s to 4), 3599 s stays at 59 min, and a negative span is written
    // without its sign.
    const struct {
        int seconds;
        QString expected;
    } cases[] = {
        {0, "0" + NS + "min"},
        {3599, "59" + NS + "min"},
        {2 * 86400, "2" + NS + "d" + NS + "0" + NS + "h" + NS + "0" + NS + "min"},
        {3 * 3600, "3" + NS + "h" + NS + "0" + NS + "min"},
        {86400 + 3600 + 150, "1" + NS + "d" + NS + "1" + NS + "h" + NS + "2" + NS + "min"},
        {3600 + 210, "1" + NS + "h" + NS + "4" + NS + "min"},
        {-(86400 + 60), "1" + NS + "d" + NS + "0" + NS + "h" + NS + "1" + NS + "min"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDuration(stamp, AddSecondsTimestamp(stamp, c.seconds)), c.expected) << c.seconds;
}

TEST(DateText, SafeFileName)
{
    EXPECT_EQ(SafeFileName("A/B: C?"), "A-B- C-");
    EXPECT_EQ(SafeFileName("a\\b*c\"d<e>f|g"), "a-b-c-d-e-f-g");
    // A name from a hand-edited database: a NUL would cut the file name short.
    EXPECT_EQ(SafeFileName(QStringLiteral("a\u0000b\tc\rd\u007Fe")), "abcde");
}

TEST(DateText, TheFirstWeekdayOfPatternFilesMapsToQtDays)
{
    // 0 Sunday, 1 Monday .. 6 Saturday; the weekday lists run 1 Monday .. 7 Sunday.
    const struct {
        int firstWeekday;
        Qt::DayOfWeek day;
        // Columns run from 0 to 6 and the weekday wraps from 7 back to 1: a week starting on
        // Saturday opens with item 6 and ends with item 5.
        int firstColumnItem;
        int lastColumnItem;
    } cases[] = {{0, Qt::Sunday, 7, 6}, {1, Qt::Monday, 1, 7}, {6, Qt::Saturday, 6, 5}, {7, Qt::Sunday, 7, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarFirstDay(c.firstWeekday), c.day) << c.firstWeekday;
        EXPECT_EQ(WeekdayOfCalendarColumn(c.firstWeekday, 0), c.firstColumnItem) << c.firstWeekday;
        EXPECT_EQ(WeekdayOfCalendarColumn(c.firstWeekday, 6), c.lastColumnItem) << c.firstWeekday;
    }
}
