#pragma once
// Dates, times, zone offsets and durations as the user reads them. The date
// patterns, month names, ordinal suffixes and unit words belong to the
// interface language; everything here reads them and keeps no state.

#include "foundation/utils/Timestamps.h"

#include <QString>
#include <Qt>

// Clock text options: hours zero-padded to two digits; seconds shown.
struct HoursTextOptions {
    bool padHours = false;
    bool withSeconds = false;
};

QString FormatDate(const TimeArray& time, const QString& pattern);
QString FormatTime(const TimeArray& time, const QString& pattern);
// Long local date (date pattern 1) and the time.
QString FormatTimestamp(const Timestamp& stamp);
// Date pattern 4, the separator, the time and " GMT".
QString FormatTimestampGmt(const Timestamp& stamp, const QString& separator = QStringLiteral(", "));
// English whatever the interface language, with dots for colons, so that the
// text can be part of a file or folder name.
QString FormatTimestampEnglish(const Timestamp& stamp);
// Six digits hhnnss as hh:nn:ss.
QString FormatHms(const QString& text);
// A non-negative number of hours as clock text, rounded to the shown unit.
QString FormatHours(HoursTextOptions options, double hours);
// A zone offset east of Greenwich as every window writes it after "GMT":
// the sign ('+' for none), two-digit hours and minutes, and the seconds of a
// mean solar time ("+01:00", "-05:30", "+00:19:32").
QString FormatUtcOffset(int seconds);
// The time between two stamps in days, hours and minutes, never breaking
// across lines.
QString FormatDuration(const Timestamp& first, const Timestamp& second);
// The text with the characters that a file name cannot hold replaced by "-".
QString SafeFileName(const QString& text);

// The first weekday of a calendar as "Pattern.dat" gives it: 0 Sunday,
// 1 Monday to 6 Saturday (a value outside is read modulo 7).
Qt::DayOfWeek CalendarFirstDay(int firstWeekday);
// The item (1 Monday to 7 Sunday) of the weekday lists that heads column
// Column (0-6) of a calendar whose weeks start on FirstWeekday.
int WeekdayOfCalendarColumn(int firstWeekday, int column);
