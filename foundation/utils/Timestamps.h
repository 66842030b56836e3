#pragma once
// Dates and times as 14-digit timestamps (yyyymmddhhnnss) and as arrays of
// six integers, with proleptic Gregorian calendar arithmetic. Times carry no
// zone; whether a value is local or universal is the caller's business.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

using Timestamp = QString;
// [year, month, day, hour, minute, second] and, after AddSecondsArray, a
// seventh slot that the arithmetic carries along unread.
using TimeArray = std::vector<int>;

constexpr int SecondsPerDay = 86400;

inline const Timestamp NoDateTimestamp = QStringLiteral("00010101000000");

TimeArray TimestampToArray(const Timestamp& stamp);
Timestamp ArrayToTimestamp(const TimeArray& time);
TimeArray NormalizeDateTime(const TimeArray& time);
Timestamp AddToTimestamp(const Timestamp& stamp, int years, int months, int days, int hours,
                         int minutes, int seconds);
TimeArray AddSecondsArray(const TimeArray& time, int seconds);
Timestamp AddSecondsTimestamp(const Timestamp& stamp, int seconds);
// Changes the year only; 29 February becomes 28 February in a common year.
// A year below 1 is clamped to year 1 and reported through *underflowed.
Timestamp AddYearsTimestamp(const Timestamp& stamp, int years, bool* underflowed = nullptr);
int WeekdayOf(const TimeArray& time);
bool IsLeapYear(int year);
int DaysInMonth(int month, int year);
int DayOfYear(int day, int month, int year);
long long SecondsFromYearOne(const TimeArray& time);
// Seconds from the start of year 1 of any timestamp the arithmetic above takes (year 0's
// December included), read the quick way where the timestamp is well formed.
long long SecondsFromYearOneOf(const Timestamp& stamp);
long long SecondsBetween(const Timestamp& first, const Timestamp& second);
// Seconds since 1970-01-01 00:00:00 of a well-formed timestamp (14 digits,
// every field within its calendar range); nothing for any other text, which
// the general conversions above normalise or refuse.
std::optional<long long> TimestampSeconds(QStringView stamp);
// The timestamp of seconds since 1970-01-01 00:00:00; a moment before year 1
// is the start of year 1, as the normalising arithmetic above gives it.
Timestamp TimestampOfSeconds(long long seconds);
Timestamp DateTimeToTimestamp(const QDateTime& value);
Timestamp NowUtcTimestamp();
