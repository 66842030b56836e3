/*
 * Moves dates between three forms: the 14-digit text, the field array and a count of seconds. A
 * well-formed stamp takes the short way through TimestampSeconds and, when moved by seconds, back
 * through TimestampOfSeconds; other text goes through TimestampToArray, NormalizeDateTime and
 * ArrayToTimestamp. Both ways rest on DaysFromCivil and its inverse CivilFromDays, and both turn a
 * result before year 1 into the start of year 1, so they must be changed together.
 */
#include "foundation/utils/Timestamps.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"

#include <chrono>

namespace {

// February stands at 28; DaysInMonth and DayOfYear add the leap day themselves.
constexpr int CommonMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Rounds down where C++ division rounds toward zero: -1 / 400 is 0, but the era of year -1 must be
// -1 so that the remainder stays in 0-399.
long long FloorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, for any year
// (the era method: whole 400-year cycles of 146 097 days).
long long DaysFromCivil(long long year, int month, int day)
{
    // Years are counted from 1 March, so January and February belong to the year before and the
    // leap day comes last.
    year -= month <= 2 ? 1 : 0;
    const long long era = FloorDiv(year, 400);
    const long long yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
    // 61 for May.
    const long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count from 0000-03-01 to 1970-01-01: four eras of 146097 days plus day
    // 135080 of the fifth.
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    long long year;
    int month;
    int day;
};

CivilDate CivilFromDays(long long days)
{
    days += 719468;
    const long long era = FloorDiv(days, 146097);
    const long long dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460, the 29 February closing the fourth
    // year, becomes 1459 and gives year 3; a plain division would give 4.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DaysFromCivil: day 306 gives month 10 counted from March, which
    // is January, and day 1.
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Splits Value into a quotient carried upward and a remainder in [0, Unit).
int CarryInto(long long& higher, long long value, int unit)
{
    // Rounding down makes a negative value borrow: -5 seconds leaves 55 and takes one minute from
    // Higher.
    higher += FloorDiv(value, unit);
    return static_cast<int>(value - FloorDiv(value, unit) * unit);
}

const TimeArray StartOfYearOne = {1, 1, 1, 0, 0, 0};

// The number in Count digits from Position; -1 when one is not a digit.
int DigitsAt(QStringView text, int position, int count)
{
    int value = 0;
    for (int i = position; i < position + count; ++i) {
        // Accepts ASCII digits alone. The range is not checked here, so the caller must make sure
        // the text is long enough.
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

void PutDigits(QChar* out, int value, int count)
{
    // Fills from the right and drops digits that do not fit, so Value must be non-negative and no
    // wider than Count.
    for (int i = count - 1; i >= 0; --i, value /= 10)
        out[i] = QLatin1Char(static_cast<char>('0' + value % 10));
}

} // namespace

TimeArray TimestampToArray(const Timestamp& stamp)
{
    // The padding supplies the fields a short stamp lacks: "20240315" is read as 15 March 2024,
    // 11:11:11. Characters after the fourteenth are ignored.
    const QString digits = stamp + QStringLiteral("1111111111");
    return {StrToIntChecked(digits.mid(0, 4)),  StrToIntChecked(digits.mid(4, 2)),
            StrToIntChecked(digits.mid(6, 2)),  StrToIntChecked(digits.mid(8, 2)),
            StrToIntChecked(digits.mid(10, 2)), StrToIntChecked(digits.mid(12, 2))};
}

Timestamp ArrayToTimestamp(const TimeArray& time)
{
    for (int i = 0; i < 6; ++i) {
        // Refuses negative fields but does not test the calendar: a month 13 passes, so arithmetic
        // results go through NormalizeDateTime first.
        if (CheckedAt(time, i) < 0)
            ThrowRangeError(QStringLiteral("negative date field"));
    }
    return IntToStrZero(time[0], 4) + IntToStrZero(time[1], 2) + IntToStrZero(time[2], 2)
           + IntToStrZero(time[3], 2) + IntToStrZero(time[4], 2) + IntToStrZero(time[5], 2);
}

TimeArray NormalizeDateTime(const TimeArray& time)
{
    // Starting from a copy carries a seventh slot over unchanged.
    TimeArray result = time;
    long long minute = CheckedAt(time, 4);
    long long hour = time[3];
    long long day = time[2];
    long long month = time[1];
    long long year = time[0];

    // Carries run from seconds upward because each one changes the next field. 2023-12-31 23:59:60
    // becomes day 32 at 00:00:00, which the day count below turns into 2024-01-01.
    result[5] = CarryInto(minute, time[5], 60);
    result[4] = CarryInto(hour, minute, 60);
    result[3] = CarryInto(day, hour, 24);
    // Months are shifted to 0-11 for the carry: month 0 becomes December of the year before, month
    // 14 February of the next.
    const int monthIndex = CarryInto(year, month - 1, 12);

    // Day 0 is the last day of the previous month, day 32 of January is
    // 1 February: counting days from the first of the month does both.
    const CivilDate date = CivilFromDays(DaysFromCivil(year, monthIndex + 1, 1) + day - 1);
    if (date.year < 1)
        return StartOfYearOne;
    result[0] = CheckedNarrow(date.year);
    result[1] = date.month;
    result[2] = date.day;
    return result;
}

Timestamp AddToTimestamp(const Timestamp& stamp, int years, int months, int days, int hours,
                         int minutes, int seconds)
{
    TimeArray time = TimestampToArray(stamp);
    const int amounts[6] = {years, months, days, hours, minutes, seconds};
    // All amounts are added before one normalisation, so a month's overflow runs on: 31 January
    // 2023 plus one month is 3 March.
    for (int i = 0; i < 6; ++i)
        time[i] = CheckedAdd(time[i], amounts[i]);
    return ArrayToTimestamp(NormalizeDateTime(time));
}

TimeArray AddSecondsArray(const TimeArray& time, int seconds)
{
    // Always builds seven slots, the last 0 unless the input has one.
    TimeArray copy(7, 0);
    for (int i = 0; i < 6; ++i)
        copy[i] = CheckedAt(time, i);
    if (time.size() > 6)
        copy[6] = time[6];
    copy[5] = CheckedAdd(copy[5], seconds);
    return NormalizeDateTime(copy);
}

Timestamp AddSecondsTimestamp(const Timestamp& stamp, int seconds)
{
    // Moments move in every per-step loop of the forecasts: a well-formed
    // stamp is moved without the field-by-field normalisation.
    if (const std::optional<long long> exact = TimestampSeconds(stamp))
        return TimestampOfSeconds(*exact + seconds);
    // Reached by short stamps and by fields out of range, such as hour 24.
    return ArrayToTimestamp(AddSecondsArray(TimestampToArray(stamp), seconds));
}

Timestamp AddYearsTimestamp(const Timestamp& stamp, int years, bool* underflowed)
{
    int year = CheckedAdd(StrToIntChecked(stamp.left(4)), years);
    const bool clamped = year < 1;
    if (underflowed != nullptr)
        *underflowed = clamped;
    if (clamped)
        year = 1;
    // The rest is kept as text, so nothing carries into it. The leap-day test uses the clamped
    // year.
    QString rest = stamp.mid(4);
    if (rest.startsWith(QStringLiteral("0229")) && !IsLeapYear(year))
        rest.replace(0, 4, QStringLiteral("0228"));
    return IntToStrZero(year, 4) + rest;
}

int WeekdayOf(const TimeArray& time)
{
    using namespace std::chrono;
    const year_month_day date{year{CheckedAt(time, 0)}, month{static_cast<unsigned>(CheckedAt(time, 1))},
                              day{static_cast<unsigned>(CheckedAt(time, 2))}};
    // The raw numbers are tested as well, since a negative month or day cast to unsigned could
    // fold into a valid one.
    if (!date.ok() || time[0] < 1 || time[1] < 1 || time[2] < 1)
        ThrowRangeError(QStringLiteral("invalid date"));
    // ISO numbering: Monday is 1 and Sunday 7.
    return static_cast<int>(weekday{sys_days{date}}.iso_encoding());
}

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int month, int year)
{
    if (month == 2 && IsLeapYear(year))
        return 29;
    // Wraps the month without touching the year: 0 reads December, 13 January. Adding 1200 keeps
    // the index non-negative down to month -1199.
    return CommonMonthLengths[(month - 1 + 1200) % 12];
}

int DayOfYear(int day, int month, int year)
{
    int sum = day;
    // The bound of 12 keeps a larger month from reading past the table. 1 March is day 60, or 61
    // in a leap year.
    for (int m = 1; m < month && m <= 12; ++m)
        sum += CommonMonthLengths[m - 1];
    if (month > 2 && IsLeapYear(year))
        ++sum;
    return sum;
}

long long SecondsFromYearOne(const TimeArray& time)
{
    const long long hour = CheckedAt(time, 3), minute = CheckedAt(time, 4), second = CheckedAt(time, 5);
    const int year = CheckedAt(time, 0), month = CheckedAt(time, 1), day = CheckedAt(time, 2);
    // December of year 0 is counted back from the start of year 1: its last second, 23:59:59 on
    // the 31st, gives -1.
    if (year == 0 && month == 12)
        return (day - 31LL) * 86400 - (23 - hour) * 3600 - (59 - minute) * 60 - (59 - second) - 1;
    // Whole years before this one, with their leap days: for 1970 it is 1969 years and 477 leap
    // days, 719162 days in all.
    const long long y = year - 1LL;
    const long long leapDays = y / 4 - y / 100 + y / 400;
    return y * 31536000LL + (DayOfYear(day, month, year) + leapDays - 1) * 86400LL + hour * 3600
           + minute * 60 + second;
}

long long SecondsFromYearOneOf(const Timestamp& stamp)
{
    // Shifts the 1970 count to the origin of SecondsFromYearOne, so SecondsBetween may mix stamps
    // read either way.
    static const long long unixEpoch = SecondsFromYearOne({1970, 1, 1, 0, 0, 0});
    if (const std::optional<long long> seconds = TimestampSeconds(stamp))
        return *seconds + unixEpoch;
    return SecondsFromYearOne(TimestampToArray(stamp));
}

long long SecondsBetween(const Timestamp& first, const Timestamp& second)
{
    return SecondsFromYearOneOf(second) - SecondsFromYearOneOf(first);
}

std::optional<long long> TimestampSeconds(QStringView stamp)
{
    if (stamp.size() != 14)
        return std::nullopt;
    const int year = DigitsAt(stamp, 0, 4), month = DigitsAt(stamp, 4, 2), day = DigitsAt(stamp, 6, 2);
    const int hour = DigitsAt(stamp, 8, 2), minute = DigitsAt(stamp, 10, 2), second = DigitsAt(stamp, 12, 2);
    // The -1 of a non-digit fails the lower bounds too. The month is tested before DaysInMonth is
    // asked for its length.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year) || hour < 0 || hour > 23
        || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600LL + minute * 60LL + second;
}

Timestamp TimestampOfSeconds(long long seconds)
{
    long long days = 0;
    // Seconds before 1970 borrow a day: -1 gives day -1 and second 86399, the last of 1969.
    const int secondOfDay = CarryInto(days, seconds, 86400);
    const CivilDate date = CivilFromDays(days);
    if (date.year < 1)
        return ArrayToTimestamp(StartOfYearOne);
    // PutDigits would cut year 10000 to 0000, so longer years take the general way.
    if (date.year > 9999)
        return ArrayToTimestamp({CheckedNarrow(date.year), date.month, date.day, secondOfDay / 3600,
                                 secondOfDay / 60 % 60, secondOfDay % 60});
    // The characters start uninitialised; the six calls below must fill all fourteen.
    Timestamp stamp(14, Qt::Uninitialized);
    QChar* out = stamp.data();
    PutDigits(out, static_cast<int>(date.year), 4);
    PutDigits(out + 4, date.month, 2);
    PutDigits(out + 6, date.day, 2);
    PutDigits(out + 8, secondOfDay / 3600, 2);
    PutDigits(out + 10, secondOfDay / 60 % 60, 2);
    PutDigits(out + 12, secondOfDay % 60, 2);
    return stamp;
}

Timestamp DateTimeToTimestamp(const QDateTime& value)
{
    // Fields are read in the value's own time zone and milliseconds are dropped.
    const QDate date = value.date();
    const QTime time = value.time();
    return ArrayToTimestamp({date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()});
}

Timestamp NowUtcTimestamp()
{
    return DateTimeToTimestamp(QDateTime::currentDateTimeUtc());
}
