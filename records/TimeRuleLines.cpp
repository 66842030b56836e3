/*
 * Converts daylight-saving rule lines between their fixed-column text, a struct of numbers and a
 * readable display, and applies edits to the rule files of several regions. Text goes through
 * ParseRuleLine into RuleLineParts and back through BuildRuleLine, with day codes held in between
 * as item numbers of one continuous list. The edit functions work on whole lines compared as exact
 * text, so a line to replace or delete must be passed just as it stands in the file.
 * ChangeRuleFiles reads, edits and rewrites one region after another and collects failures instead
 * of stopping at the first.
 */
#include "records/TimeRuleLines.h"

#include "foundation/Errors.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "foundation/utils/Timestamps.h"
#include "records/TimeRegions.h"

#include <QFileInfo>

namespace {

// The leading dash shifts the pairs so that weekday w starts at index 2w - 1: 1 gives "Mo" at 1, 7
// gives "Su" at 13.
const QString WeekdayLetters = QStringLiteral("-MoTuWeThFrSaSu");
const QStringList MonthAbbreviations = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                        QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                        QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                        QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
// Day items run in three blocks: 0-30 are days of the month, 31-65 the first to fifth weekday
// (five weeks of seven, Sunday first), 66-72 the last weekday. The item functions below all rely
// on these bounds, so they must change together.
constexpr int FirstWeekItem = 31;
constexpr int FirstLastItem = 66;
const QChar EnDash(0x2013);

// ISO weekday digit (1 Monday … 7 Sunday) of the item's day within a week
// that starts on Sunday.
int WeekdayOfColumn(int column) { return column == 0 ? 7 : column; }

QString WeekdayAbbreviation(int weekday) { return WeekdayLetters.mid(2 * weekday - 1, 2); }

// Columns count from 1. Text that is no number reads as 0, so a short or damaged line yields zeros
// rather than an error.
int Number(const QString& line, int start, int count) { return StrToIntDef(Copy1(line, start, count), 0); }

QString Two(int value) { return IntToStrZero(value, 2); }

// The sign comes separately because zero hours can still be negative, as in -00:30:00.
QString OffsetText(bool negative, int hours, int minutes, int seconds)
{
    return QString(negative ? QLatin1Char('-') : QLatin1Char('+')) + Two(hours) + QLatin1Char(':') + Two(minutes) +
           QLatin1Char(':') + Two(seconds);
}

QString DayCodeDisplay(const QString& code)
{
    // An empty code gives a null character, which sorts below '4' and so takes the plain-day
    // branch.
    const QChar c1 = code.isEmpty() ? QChar() : code.at(0);
    const int weekday = code.mid(1, 1).toInt();
    if (c1 == QLatin1Char('L'))
        return QStringLiteral("L.") + WeekdayAbbreviation(weekday) + QLatin1Char(',');
    if (c1 < QLatin1Char('4'))
        return code + QStringLiteral(",  ");
    // First digits from 4 up mean a numbered weekday, the number being the digit less 3: "47"
    // shows as "1-Su,".
    return QString::number(c1.digitValue() - 3) + QLatin1Char('-') + WeekdayAbbreviation(weekday) + QLatin1Char(',');
}

// Start is the column of a ten-character block: day code, month, then hhmmss. A month outside 1-12
// shows as empty text, since value() tolerates a bad index.
QString RuleDisplay(const QString& line, int start)
{
    return MonthAbbreviations.value(Number(line, start + 2, 2) - 1) + QLatin1Char(' ') +
           DayCodeDisplay(Copy1(line, start, 2)) + QLatin1Char(' ') + FormatHms(Copy1(line, start + 4, 6));
}

// Lines begin with a zero-padded date, year first, so plain text order is also date order.
QStringList Sorted(QStringList lines)
{
    lines.removeIf([](const QString& line) { return Trim(line).isEmpty(); });
    lines.sort();
    return lines;
}

QString RuleFilePath(const QString& timeRegion) { return TimeRegionsFolder() + timeRegion + QStringLiteral(".tr"); }

} // namespace

QString DayCodeItemText(int item)
{
    if (item < FirstWeekItem)
        return Two(item + 1);
    if (item < FirstLastItem) {
        const int week = (item - FirstWeekItem) / 7 + 1;
        return QString::number(week) + QLatin1Char('-') +
               WeekdayAbbreviation(WeekdayOfColumn((item - FirstWeekItem) % 7));
    }
    return QStringLiteral("L.") + WeekdayAbbreviation(WeekdayOfColumn((item - FirstLastItem) % 7));
}

// Inverse of ItemOfDayCode. Item 31 is week 0, column 0 and gives "47", the first Sunday; item 66
// gives "L7", the last Sunday.
QString DayCodeOfItem(int item)
{
    if (item < FirstWeekItem)
        return Two(item + 1);
    if (item < FirstLastItem)
        return QString::number((item - FirstWeekItem) / 7 + 4) + QString::number(WeekdayOfColumn((item - FirstWeekItem) % 7));
    return QLatin1Char('L') + QString::number(WeekdayOfColumn((item - FirstLastItem) % 7));
}

// Returns -1 for a code that fits none of the three forms.
int ItemOfDayCode(const QString& code)
{
    if (code.size() != 2 || !code[1].isDigit())
        return -1;
    const int second = code[1].digitValue();
    // The remainder by 7 turns Sunday's 7 into column 0, so "L7" is item 66 and "L1" item 67.
    if (code[0] == QLatin1Char('L'))
        return second >= 1 && second <= 7 ? FirstLastItem + second % 7 : -1;
    if (!code[0].isDigit())
        return -1;
    const int first = code[0].digitValue();
    if (first <= 3) {
        const int day = first * 10 + second;
        return day >= 1 && day <= 31 ? day - 1 : -1;
    }
    if (first > 8 || second < 1 || second > 7)
        return -1;
    // Short form of 31 + 7 * (first - 4) + column: "47" gives 28 + 3 + 0 = 31, "81" gives 56 + 3 +
    // 1 = 60.
    return 7 * first + 3 + second % 7;
}

// Items 0-23 run from –23 to –00 and items 24-47 from +00 to +23. Both zeros are needed to keep
// the sign of offsets under an hour.
QString OffsetHourItemText(int item)
{
    return item < 24 ? EnDash + Two(23 - item) : QLatin1Char('+') + Two(item - 24);
}

int OffsetHourItem(bool negative, int hours) { return negative ? 23 - hours : 24 + hours; }

// Reads by column without checking ranges; IsCalendarDate tests the date separately. The standard
// part fills columns 1-23, the saving start 24-33, its end 34-43 and the saving offset 44-52.
RuleLineParts ParseRuleLine(const QString& line)
{
    RuleLineParts parts;
    parts.Year = Number(line, 1, 4);
    parts.Month = Number(line, 5, 2);
    parts.Day = Number(line, 7, 2);
    parts.Hour = Number(line, 9, 2);
    parts.Minute = Number(line, 11, 2);
    parts.Second = Number(line, 13, 2);
    parts.StandardNegative = Copy1(line, 15, 1) == QStringLiteral("-");
    parts.StandardHours = Number(line, 16, 2);
    parts.StandardMinutes = Number(line, 19, 2);
    parts.StandardSeconds = Number(line, 22, 2);
    // Without a saving offset at column 44 the saving fields keep their defaults.
    if (line.size() <= 43)
        return parts;
    // An unreadable day code becomes item 0, day 1 of the month, so the field is never a negative
    // item.
    parts.StartDayItem = qMax(0, ItemOfDayCode(Copy1(line, 24, 2)));
    parts.StartMonth = Number(line, 26, 2);
    parts.StartHour = Number(line, 28, 2);
    parts.StartMinute = Number(line, 30, 2);
    parts.StartSecond = Number(line, 32, 2);
    parts.EndDayItem = qMax(0, ItemOfDayCode(Copy1(line, 34, 2)));
    parts.EndMonth = Number(line, 36, 2);
    parts.EndHour = Number(line, 38, 2);
    parts.EndMinute = Number(line, 40, 2);
    parts.EndSecond = Number(line, 42, 2);
    parts.SavingNegative = Copy1(line, 44, 1) == QStringLiteral("-");
    parts.SavingHours = Number(line, 45, 2);
    parts.SavingMinutes = Number(line, 48, 2);
    parts.SavingSeconds = Number(line, 51, 2);
    return parts;
}

bool HasDaylightSaving(const RuleLineParts& parts)
{
    return parts.SavingHours != 0 || parts.SavingMinutes != 0 || parts.SavingSeconds != 0;
}

// With a zero saving offset the start and end of the period are dropped, leaving a 23-character
// line; otherwise the line has 52 characters. Parts must fit their column widths, or later fields
// shift.
QString BuildRuleLine(const RuleLineParts& parts)
{
    QString line = IntToStrZero(parts.Year, 4) + Two(parts.Month) + Two(parts.Day) + Two(parts.Hour) +
                   Two(parts.Minute) + Two(parts.Second) +
                   OffsetText(parts.StandardNegative, parts.StandardHours, parts.StandardMinutes, parts.StandardSeconds);
    if (!HasDaylightSaving(parts))
        return line;
    line += DayCodeOfItem(parts.StartDayItem) + Two(parts.StartMonth) + Two(parts.StartHour) +
            Two(parts.StartMinute) + Two(parts.StartSecond);
    line += DayCodeOfItem(parts.EndDayItem) + Two(parts.EndMonth) + Two(parts.EndHour) + Two(parts.EndMinute) +
            Two(parts.EndSecond);
    return line + OffsetText(parts.SavingNegative, parts.SavingHours, parts.SavingMinutes, parts.SavingSeconds);
}

// The month is tested first, so DaysInMonth is called only with a month from 1 to 12. The time of
// day is not checked.
bool IsCalendarDate(const RuleLineParts& parts)
{
    return parts.Month >= 1 && parts.Month <= 12 && parts.Day >= 1 && parts.Day <= DaysInMonth(parts.Month, parts.Year);
}

// A base line starts at midnight on 1 January of year 1.
bool IsBaseRuleLine(const QString& line) { return line.startsWith(QStringLiteral("00010101000000")); }

QString RuleLineDisplay(const QString& line)
{
    const QString gap(4, QLatin1Char(' '));
    QString text = MonthAbbreviations.value(Number(line, 5, 2) - 1) + QLatin1Char(' ') + Copy1(line, 7, 2) +
                   QLatin1Char(' ') + Copy1(line, 1, 4) + QStringLiteral(", ") + FormatHms(Copy1(line, 9, 6)) + gap +
                   Copy1(line, 15, 9);
    if (line.size() > 50)
        text += gap + Copy1(line, 44, 9) + gap + RuleDisplay(line, 24) + gap + RuleDisplay(line, 34);
    return text;
}

// If opened is not in the list, built is not added. When built equals a line already there, the
// two merge into one.
QStringList ReplaceRuleLine(const QStringList& lines, const QString& opened, const QString& built)
{
    QStringList result;
    for (const QString& line : lines) {
        const QString kept = line == opened ? built : line;
        // Two equal lines say nothing one does not.
        if (!result.contains(kept))
            result << kept;
    }
    return Sorted(result);
}

QStringList AddRuleLine(const QStringList& lines, const QString& built)
{
    QStringList result = lines;
    if (!result.contains(built))
        result << built;
    return Sorted(result);
}

// The first line stays even when it equals opened, so a list that had lines is never emptied. The
// remaining order is kept, without sorting.
QStringList DeleteRuleLine(const QStringList& lines, const QString& opened)
{
    QStringList result;
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 0 || lines[i] != opened)
            result << lines[i];
    }
    return result;
}

// Each region stands alone: a failure is noted by name and the loop goes on, and files already
// written stay changed.
RuleFilesResult ChangeRuleFiles(const QStringList& timeRegions, RuleFileChange change, const QString& opened,
                                const QString& built)
{
    RuleFilesResult result;
    for (const QString& name : timeRegions) {
        const QString path = RuleFilePath(name);
        if (!QFileInfo(path).isFile()) {
            result.Missing << name;
            continue;
        }
        QStringList lines;
        try {
            lines = ReadTextLines(path);
        } catch (const ZError&) {
            // A file that can't be read is reported with the unwritten ones and left untouched,
            // since editing an empty list would overwrite its rules.
            result.NotWritten << name;
            continue;
        }
        switch (change) {
        case RuleFileChange::Replace: lines = ReplaceRuleLine(lines, opened, built); break;
        case RuleFileChange::Add: lines = AddRuleLine(lines, built); break;
        case RuleFileChange::Delete: lines = DeleteRuleLine(lines, opened); break;
        }
        if (!TryWriteTextLines(path, lines))
            result.NotWritten << name;
    }
    return result;
}

// Takes the files from the "timeregions" folder under the given one and replaces the regions'
// current rule files. A region without a source file keeps its own and is listed as missing.
RuleFilesResult CopyRuleFiles(const QStringList& timeRegions, const QString& folder)
{
    RuleFilesResult result;
    for (const QString& name : timeRegions) {
        const QString source = JoinPath(folder, QStringLiteral("timeregions/") + name + QStringLiteral(".tr"));
        if (!QFileInfo(source).isFile())
            result.Missing << name;
        else if (!CopyFileOver(source, RuleFilePath(name)))
            result.NotWritten << name;
    }
    return result;
}
