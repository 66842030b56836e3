#pragma once
// One line of a time region's rule file as the rule editor and the time
// settings window show and build it, and the changes of rule files made
// from it. A line is a local start moment (14 digits) and a standard offset
// (sign, hh:mm:ss); a line with daylight saving adds its start and end (a
// day code, the month and a clock time each) and its amount.

#include <QString>
#include <QStringList>

inline constexpr int DayCodeCount = 73;

// The editor's day items: "01" … "31", then "1-Su" … "5-Sa" (five weeks of
// seven days, Sunday first), then "L.Su" … "L.Sa".
QString DayCodeItemText(int item);
// The two characters a day item is written as: the day "25", week n and ISO
// weekday w as the digit n + 3 and w ("1-Su" is "47"), the last weekday as
// "L" and w ("L.Su" is "L7").
QString DayCodeOfItem(int item);
// The item a code is read as; -1 for a code that is none.
int ItemOfDayCode(const QString& code);

// The offset items of the editor: "–23" … "–00", "+00" … "+24" (the minus is
// U+2013). "–00" keeps the sign of an offset under an hour west of
// Greenwich, such as the local mean time of London, -00:01:15.
inline constexpr int OffsetHourItemCount = 49;
QString OffsetHourItemText(int item);
int OffsetHourItem(bool negative, int hours);

struct RuleLineParts {
    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    bool StandardNegative = false;
    int StandardHours = 0, StandardMinutes = 0, StandardSeconds = 0;
    bool SavingNegative = false;
    int SavingHours = 0, SavingMinutes = 0, SavingSeconds = 0;
    int StartDayItem = 0, StartMonth = 1, StartHour = 0, StartMinute = 0, StartSecond = 0;
    int EndDayItem = 0, EndMonth = 1, EndHour = 0, EndMinute = 0, EndSecond = 0;
};

// The parts of a rule line; fields a short line lacks stay as above.
RuleLineParts ParseRuleLine(const QString& line);
// The line of the parts: 23 characters without daylight saving (an amount of
// zero), 52 with it.
QString BuildRuleLine(const RuleLineParts& parts);
bool HasDaylightSaving(const RuleLineParts& parts);
// Whether the start moment is a day of the calendar (not 31 February).
bool IsCalendarDate(const RuleLineParts& parts);

// The first line of every rule file starts at 0001-01-01 00:00:00.
bool IsBaseRuleLine(const QString& line);

// The list text of a line in the time settings window: date and time, the
// standard offset, and for a line with daylight saving its amount, start and
// end ("Mar L.Su, 02:00:00").
QString RuleLineDisplay(const QString& line);

// The lines of a rule file after an edit, sorted. Lines are compared whole:
// a short line is never taken for the start of a longer one with the same
// date.
QStringList ReplaceRuleLine(const QStringList& lines, const QString& opened, const QString& built);
QStringList AddRuleLine(const QStringList& lines, const QString& built);
// Every line equal to Opened goes, the base line (the first) never.
QStringList DeleteRuleLine(const QStringList& lines, const QString& opened);

enum class RuleFileChange { Replace, Add, Delete };
struct RuleFilesResult {
    QStringList Missing;    // time regions without a rule file: left alone
    QStringList NotWritten; // rule files whose write failed: left as they were
};
// Applies the change to the rule file of every time region named.
RuleFilesResult ChangeRuleFiles(const QStringList& timeRegions, RuleFileChange change, const QString& opened,
                                const QString& built);
// Copies the rule files of the named time regions from Folder's
// "timeregions" over the working ones; Missing names those Folder lacks.
RuleFilesResult CopyRuleFiles(const QStringList& timeRegions, const QString& folder);
