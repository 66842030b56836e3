#include "foundation/utils/DateText.h"

#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <cmath>
#include <cstdlib>

namespace {


const QStringList& EnglishMonthNames()
{
    static const QStringList names = SplitText(
        QStringLiteral("@"),
        QStringLiteral("@January@February@March@April@May@June@July@August@September@October@November@December"));
    return names;
}

// A field of the time array; a short array reads its missing fields as 0.
int Field(const TimeArray& time, int index)
{
    return index < static_cast<int>(time.size()) ? time[index] : 0;
}

QString Number(int value) { return QString::number(value); }

QString SpacePadded(int value) { return PadLeftChar(Number(value), QLatin1Char(' '), 2); }

int TwelveHour(int hour)
{
    if (hour == 0)
        return 12;
    return hour > 12 ? hour - 12 : hour;
}

// Whole seconds split into hours, minutes and seconds.
struct ClockParts {
    long long hours;
    int minutes;
    int seconds;
};

ClockParts SplitSeconds(long long totalSeconds)
{
    return {totalSeconds / 3600, static_cast<int>(totalSeconds % 3600 / 60),
            static_cast<int>(totalSeconds % 60)};
}

int CappedMinute(double minutes) { return std::min(RoundToInt(minutes), 59); }

} // namespace

QString FormatDate(const TimeArray& time, const QString& pattern)
{
    const int year = Field(time, 0);
    const int month = Field(time, 1);
    const int day = Field(time, 2);
    const QString monthName = MonthNames.value(month);
    const QString englishMonth = EnglishMonthNames().value(month);
    QString text = pattern;
    text.replace(QStringLiteral("[y]"), Number(year));
    text.replace(QStringLiteral("[yyyy]"), IntToStrZero(year, 4));
    text.replace(QStringLiteral("[m]"), Number(month));
    text.replace(QStringLiteral("[mm]"), IntToStrZero(month, 2));
    text.replace(QStringLiteral("[mmm]"), monthName.left(3));
    text.replace(QStringLiteral("[mmmm]"), monthName);
    text.replace(QStringLiteral("[mmme]"), englishMonth);
    const qsizetype shortEnglish = text.indexOf(QStringLiteral("[mme]"));
    if (shortEnglish >= 0)
        text.replace(shortEnglish, 5, englishMonth.left(3));
    text.replace(QStringLiteral("[d]"), Number(day));
    text.replace(QStringLiteral("[ d]"), SpacePadded(day));
    text.replace(QStringLiteral("[dd]"), IntToStrZero(day, 2));
    text.replace(QStringLiteral("[th]"), OrdinalSuffixes.value(day));
    return text;
}

QString FormatTime(const TimeArray& time, const QString& pattern)
{
    const int hour = Field(time, 3);
    const int minute = Field(time, 4);
    const int second = Field(time, 5);
    if (hour < 0 || hour > 255)
        ThrowRangeError(QStringLiteral("hour"));
    const int hour12 = TwelveHour(hour);
    const bool morning = hour <= 11;
    QString text = pattern;
    text.replace(QStringLiteral("[H]"), Number(hour));
    text.replace(QStringLiteral("[ H]"), SpacePadded(hour));
    text.replace(QStringLiteral("[HH]"), IntToStrZero(hour, 2));
    text.replace(QStringLiteral("[h]"), Number(hour12));
    text.replace(QStringLiteral("[ h]"), SpacePadded(hour12));
    text.replace(QStringLiteral("[hh]"), IntToStrZero(hour12, 2));
    text.replace(QStringLiteral("[n]"), Number(minute));
    text.replace(QStringLiteral("[nn]"), IntToStrZero(minute, 2));
    text.replace(QStringLiteral("[s]"), Number(second));
    text.replace(QStringLiteral("[ss]"), IntToStrZero(second, 2));
    text.replace(QStringLiteral("[AP]"), morning ? QStringLiteral("AM") : QStringLiteral("PM"));
    text.replace(QStringLiteral("[A.P.]"), morning ? QStringLiteral("A.M.") : QStringLiteral("P.M."));
    text.replace(QStringLiteral("[ap]"), morning ? QStringLiteral("am") : QStringLiteral("pm"));
    text.replace(QStringLiteral("[a.p.]"), morning ? QStringLiteral("a.m.") : QStringLiteral("p.m."));
    return text;
}

QString FormatTimestamp(const Timestamp& stamp)
{
    const TimeArray time = TimestampToArray(stamp);
    QString text = FormatDate(time, DatePatterns[1]) + QStringLiteral(", ")
                   + FormatTime(time, QStringLiteral("[H]:[nn]:[ss]"));
    return text.replace(QStringLiteral(".,"), QStringLiteral("."));
}

QString FormatTimestampGmt(const Timestamp& stamp, const QString& separator)
{
    const TimeArray time = TimestampToArray(stamp);
    return FormatDate(time, DatePatterns[4]) + separator
           + FormatTime(time, QStringLiteral("[HH]:[nn]:[ss]")) + QStringLiteral(" GMT");
}

QString FormatTimestampEnglish(const Timestamp& stamp)
{
    const TimeArray time = TimestampToArray(stamp);
    return FormatDate(time, QStringLiteral("[mme] [d], [y], "))
           + FormatTime(time, QStringLiteral("[H].[nn].[ss]"));
}

QString FormatHms(const QString& text)
{
    return Copy1(text, 1, 2) + QLatin1Char(':') + Copy1(text, 3, 2) + QLatin1Char(':') + Copy1(text, 5, 2);
}

QString FormatHours(HoursTextOptions options, double hours)
{
    if (!(hours >= 0))
        ThrowRangeError(QStringLiteral("hours"));
    // Seconds are rounded as a whole before they are split, so that 3660 s
    // reads 1:01:00 and not 1:00:59 through the binary fraction of 1/60.
    if (options.withSeconds) {
        const ClockParts parts = SplitSeconds(RoundToInt(hours * 3600.0));
        const QString hourText = options.padHours ? IntToStrZero(parts.hours, 2) : QString::number(parts.hours);
        return hourText + QLatin1Char(':') + IntToStrZero(parts.minutes, 2) + QLatin1Char(':')
               + IntToStrZero(parts.seconds, 2);
    }
    const int whole = TruncToInt(hours);
    const QString hourText = options.padHours ? IntToStrZero(whole, 2) : Number(whole);
    return hourText + QLatin1Char(':') + IntToStrZero(CappedMinute((hours - whole) * 60.0), 2);
}

QString FormatUtcOffset(int seconds)
{
    const long long magnitude = std::llabs(static_cast<long long>(seconds));
    QString text = QString(PlusMinusChar(seconds)) + IntToStrZero(static_cast<int>(magnitude / 3600), 2) + QLatin1Char(':')
                   + IntToStrZero(static_cast<int>(magnitude / 60 % 60), 2);
    if (magnitude % 60 != 0)
        text += QLatin1Char(':') + IntToStrZero(static_cast<int>(magnitude % 60), 2);
    return text;
}

QString FormatDuration(const Timestamp& first, const Timestamp& second)
{
    const int total = CheckedNarrow(std::llabs(SecondsBetween(first, second)));
    const int days = total / 86400;
    const int rest = total % 86400;
    const int hours = rest / 3600;
    const int minutes = CappedMinute((rest % 3600) / 60.0);
    const QString d = Number(days) + QLatin1Char(' ') + DurationUnits.value(0);
    const QString h = Number(hours) + QLatin1Char(' ') + DurationUnits.value(1);
    const QString m = Number(minutes) + QLatin1Char(' ') + DurationUnits.value(2);
    const QString noHours = QStringLiteral("0 ") + DurationUnits.value(1);
    const QString noMinutes = QStringLiteral("0 ") + DurationUnits.value(2);
    QString text;
    if (days == 0 && hours == 0)
        text = m;
    else if (days == 0 && minutes == 0)
        text = h + QLatin1Char(' ') + noMinutes;
    else if (hours == 0 && minutes == 0)
        text = d + QLatin1Char(' ') + noHours + QLatin1Char(' ') + noMinutes;
    else if (days != 0)
        text = d + QLatin1Char(' ') + h + QLatin1Char(' ') + m;
    else
        text = h + QLatin1Char(' ') + m;
    return Trim(text).replace(QLatin1Char(' '), NarrowSpace);
}

QString SafeFileName(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        // Control characters are left out: one in a file name cuts it short
        // for the system calls that take it as a C string, or hides in a listing.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            continue;
        result += QStringLiteral("\\/:*?\"<>|").contains(ch) ? QLatin1Char('-') : ch;
    }
    return result;
}

int WeekdayOfCalendarColumn(int firstWeekday, int column) { return WrapRange(firstWeekday + column, 7); }

Qt::DayOfWeek CalendarFirstDay(int firstWeekday)
{
    return static_cast<Qt::DayOfWeek>(WeekdayOfCalendarColumn(firstWeekday, 0));
}
