#include "records/TimeRegions.h"

#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartRecord.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>

namespace {

constexpr int SixHours = 21600;
// The largest change of a region's clock on record is a whole day (Alaska
// 1867, Samoa 2011); changes beyond six hours are looked for this far away.
constexpr int LongestChange = 26 * 3600;
// Every offset a region keeps for at least this long is seen by the search
// for the offset in force at a universal moment.
constexpr int ProbeStep = 3600;

int IsoWeekday(int day, int month, int year)
{
    if (month < 1 || month > 12)
        ThrowRangeError(QStringLiteral("month %1").arg(month));
    return QDate(year, month, day).dayOfWeek();
}

// The number in Count characters from Position (counted from 1). Plain
// digits are read directly, since every conversion of a moment reads several
// fields; anything else goes through the checked conversion, which fails on
// a non-number.
int NumberAt(const QString& line, int position, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = CharAt1(line, position + i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return StrToIntChecked(Copy1(line, position, count));
        value = value * 10 + c.digitValue();
    }
    return value;
}

// Hours, minutes and seconds of "hh:mm:ss" after the sign at SignPosition,
// negated for '-'.
int SignedOffsetAt(const QString& line, int signPosition)
{
    const int value = NumberAt(line, signPosition + 1, 2) * 3600 + NumberAt(line, signPosition + 4, 2) * 60
                      + NumberAt(line, signPosition + 7, 2);
    return CharAt1(line, signPosition) == QLatin1Char('-') ? -value : value;
}

// The day of month named by the two-character day part at Position.
int DayOfPart(const QString& line, int position, int month, int year)
{
    const QChar first = CharAt1(line, position);
    if (first < QLatin1Char('4'))
        return NumberAt(line, position, 2);
    if (first.isDigit())
        return NthWeekdayOfMonth(first.digitValue() - 3, NumberAt(line, position + 1, 1), month, year);
    if (first == QLatin1Char('L'))
        return LastWeekdayOfMonth(NumberAt(line, position + 1, 1), month, year);
    return 0;
}

// Month, day and time of day of a change as a 10-character key, compared as text with a
// moment's. Every local-time conversion works out two of them several times over, so the key is
// written into a buffer of its own rather than a string.
class ChangeKeyText {
public:
    // Two digits, as the key's fields are; a field out of their range as IntToStrZero writes it.
    void AppendNumber(int value)
    {
        if (value >= 0 && value <= 99) {
            Append(u'0' + value / 10);
            Append(u'0' + value % 10);
            return;
        }
        for (const QChar c : IntToStrZero(value, 2))
            Append(c.unicode());
    }
    void AppendText(QStringView text)
    {
        for (const QChar c : text)
            Append(c.unicode());
    }
    QStringView View() const { return QStringView(Text_, Size_); }

private:
    void Append(char16_t c) { Text_[Size_++] = c; }
    // Room for two fields of any int ("-2147483648") and the six characters of the time of day.
    char16_t Text_[32] = {};
    qsizetype Size_ = 0;
};

// The fields start at Position (day part, month, hhmmss).
ChangeKeyText ChangeKey(const QString& line, int position, int year)
{
    const int month = NumberAt(line, position + 2, 2);
    const int day = DayOfPart(line, position, month, year);
    for (int i = 0; i < 3; ++i)
        NumberAt(line, position + 4 + i * 2, 2);
    ChangeKeyText key;
    key.AppendNumber(month);
    key.AppendNumber(day);
    key.AppendText(QStringView(line).mid(position + 3, 6));
    return key;
}

bool InSavingPeriod(QStringView start, QStringView end, QStringView moment)
{
    if (start < end)
        return start <= moment && moment < end;
    if (start > end)
        return moment >= start || moment < end;
    return false;
}

// The index of the rule line in force at the local moment: the last one
// started by then, else the first.
qsizetype ChosenIndex(const QString& moment, const QStringList& rules)
{
    const QStringView key = QStringView(moment).left(14);
    for (qsizetype i = rules.size() - 1; i >= 0; --i) {
        if (QStringView(rules[i]).left(14).compare(key) <= 0)
            return i;
    }
    return 0;
}

const QString& ChosenLine(const QString& moment, const QStringList& rules)
{
    return rules[ChosenIndex(moment, rules)];
}

Timestamp Shifted(const Timestamp& moment, int seconds)
{
    return AddSecondsTimestamp(moment, seconds);
}

int Total(const TimeRegionOffsets& offsets)
{
    return offsets[0] + offsets[1];
}

// Whether the local moment is read with Offset: its single reading, or one
// of the two of a time that occurs twice; a skipped time has none.
bool IsReadingOffset(const Timestamp& local, const QStringList& rules, int offset)
{
    const TimeRegionState state = GetTimeRegionState(local, rules);
    if (state[2] == LocalTimeSkipped)
        return false;
    return offset == ReadingOffset(state, QLatin1Char('-'))
           || (state[2] == LocalTimeTwice && offset == ReadingOffset(state, QLatin1Char('+')));
}

// Every total offset the rules give within a day either side of Moment read
// as a local time, nearest first. A clock is never more than a day off
// universal time, so the offset in force at a universal moment is among
// those of that moment read as a local time.
QList<int> OffsetsNear(const Timestamp& moment, const QStringList& rules)
{
    QList<int> totals;
    const auto add = [&](int seconds) {
        const int total = Total(GetTimeRegionOffsets(Shifted(moment, seconds), rules));
        if (!totals.contains(total))
            totals << total;
    };
    add(0);
    for (int step = ProbeStep; step <= LongestChange; step += ProbeStep) {
        add(step);
        add(-step);
    }
    return totals;
}

} // namespace

QString TRDataFolder()
{
    return DataFolder + QStringLiteral("TRData/");
}

QString TimeRegionsFolder()
{
    return TRDataFolder() + QStringLiteral("timeregions/");
}

QString TRDataCustomFolder()
{
    return TRDataFolder() + QStringLiteral(".Custom/");
}

QString TRDataBackupFolder()
{
    return TRDataFolder() + QStringLiteral(".Backup/");
}

int NthWeekdayOfMonth(int n, int weekday, int month, int year)
{
    int c = IsoWeekday(1, month, year);
    if (weekday < c)
        c -= 7;
    return weekday + 7 * n - c - 6;
}

int LastWeekdayOfMonth(int weekday, int month, int year)
{
    const int last = DaysInMonth(month, year);
    const int day = last + weekday - IsoWeekday(last, month, year);
    return day > last ? day - 7 : day;
}

TimeRegionOffsets GetTimeRegionOffsets(const Timestamp& moment, const QStringList& rules)
{
    if (rules.isEmpty())
        return {0, 0};
    const QString& line = ChosenLine(moment, rules);
    bool yearOk = false;
    const int year = QStringView(moment).left(4).toInt(&yearOk);
    if (line.size() <= 21 || !yearOk || moment.size() < 4)
        return {0, 0};
    const int standard = SignedOffsetAt(line, 15);
    if (line.size() <= 50)
        return {standard, 0};
    const int saving = SignedOffsetAt(line, 44);
    return {standard, InSavingPeriod(ChangeKey(line, 24, year).View(), ChangeKey(line, 34, year).View(),
                                     QStringView(moment).mid(4, 10))
                          ? saving
                          : 0};
}

TimeRegionState GetTimeRegionState(const Timestamp& moment, const QStringList& rules)
{
    const auto at = [&](int seconds) { return GetTimeRegionOffsets(Shifted(moment, seconds), rules); };
    const TimeRegionOffsets now = GetTimeRegionOffsets(moment, rules);
    const TimeRegionOffsets before = at(-SixHours);
    const TimeRegionOffsets after = at(SixHours);
    const int total = Total(now);
    int validity = LocalTimeUnique;

    // Clocks went forward within the probe: the local time exists only when
    // it was already reached on the earlier clock.
    const auto skipped = [&](const TimeRegionOffsets& earlier) {
        return Total(earlier) < total && Total(at(Total(earlier) - total)) < total;
    };
    if (Total(before) < total)
        validity = skipped(before) ? LocalTimeSkipped : LocalTimeUnique;
    else if (const TimeRegionOffsets far = at(-LongestChange); total - Total(far) > SixHours && skipped(far))
        validity = LocalTimeSkipped;

    // Clocks go back within the probe: the local time recurs when the later
    // clock reads it again. Entries 3 and 4 hold the offsets at t + d also
    // when it does not recur, as the rule editors and the returns read them.
    TimeRegionOffsets changed = after;
    if (Total(after) < total) {
        changed = at(total - Total(after));
        if (Total(changed) < total)
            validity = LocalTimeTwice;
    }
    // A change of more than six hours (a skipped or doubled day) lies beyond
    // the six-hour probes.
    if (validity != LocalTimeTwice) {
        const TimeRegionOffsets far = at(LongestChange);
        if (total - Total(far) > SixHours) {
            const TimeRegionOffsets again = at(total - Total(far));
            if (Total(again) < total) {
                validity = LocalTimeTwice;
                changed = again;
            }
        }
    }
    return {now[0], now[1], validity, changed[0], changed[1], before[0], before[1], after[0], after[1]};
}

int ReadingOffset(const TimeRegionState& state, QChar reading)
{
    if (reading == QLatin1Char('+'))
        return state[3] + state[4];
    return state[0] + state[1];
}

Timestamp LocalToUniversal(const Timestamp& local, const QStringList& rules, QChar reading)
{
    return Shifted(local, -ReadingOffset(GetTimeRegionState(local, rules), reading));
}

namespace {

// The offset with which the rules read a universal moment, worked out from
// the rules alone: the offset o of the nearest offsets for which the local
// time u + o reads o (of a local time that occurs twice, the reading whose
// universal time is u). Slow: the clocks below ask it only at the moments
// where its answer may change.
int OffsetReadByRules(const Timestamp& universal, const QStringList& rules)
{
    const QList<int> candidates = OffsetsNear(universal, rules);
    for (const int offset : candidates) {
        if (IsReadingOffset(Shifted(universal, offset), rules, offset))
            return offset;
    }
    // Only rules that contradict themselves (clocks put back to a time that
    // the rules still read with the earlier offset) leave a moment without a
    // consistent reading: it is shown with the offset of the universal time
    // read as a local time.
    return candidates.first();
}

// The first local instant (seconds since 1970) whose stamp is not below the
// given fields, read as a stamp is compared: a field beyond its range stands
// for the start of the next larger unit, one below it for the start of the
// unit it belongs to.
long long FirstInstantFrom(int year, int month, int day, int hour, int minute, int second)
{
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        const QString stamp = IntToStrZero(y, 4) + IntToStrZero(mo, 2) + IntToStrZero(d, 2) + IntToStrZero(h, 2)
                              + IntToStrZero(mi, 2) + IntToStrZero(s, 2);
        return *TimestampSeconds(stamp);
    };
    year = std::clamp(year, 1, 9999);
    if (month < 1)
        return at(year, 1, 1, 0, 0, 0);
    if (month > 12)
        return year < 9999 ? at(year + 1, 1, 1, 0, 0, 0) : at(9999, 12, 31, 23, 59, 59);
    if (day < 1)
        return at(year, month, 1, 0, 0, 0);
    if (day > DaysInMonth(month, year))
        return at(year, month, DaysInMonth(month, year), 0, 0, 0) + 86400;
    if (hour > 23)
        return at(year, month, day, 0, 0, 0) + 86400;
    if (minute > 59)
        return at(year, month, day, hour, 0, 0) + 3600;
    if (second > 59)
        return at(year, month, day, hour, minute, 0) + 60;
    return at(year, month, day, hour, minute, second);
}

// The local instant a 14-digit rule start, or a year's 10-character change
// key, comes into force.
long long InstantOfStart(const QString& line)
{
    return FirstInstantFrom(NumberAt(line, 1, 4), NumberAt(line, 5, 2), NumberAt(line, 7, 2), NumberAt(line, 9, 2),
                            NumberAt(line, 11, 2), NumberAt(line, 13, 2));
}

long long InstantOfChange(int year, const QString& key)
{
    return FirstInstantFrom(year, NumberAt(key, 1, 2), NumberAt(key, 3, 2), NumberAt(key, 5, 2), NumberAt(key, 7, 2),
                            NumberAt(key, 9, 2));
}

int TotalAtLocal(long long local, const QStringList& rules)
{
    return Total(GetTimeRegionOffsets(TimestampOfSeconds(local), rules));
}

// The local instants of year Year at which the rules' offset may change:
// the new year, the rule lines starting in it, and the saving periods' ends
// by the lines in force during it.
std::vector<long long> LocalChangesOfYear(int year, const QStringList& rules)
{
    const long long yearStart = FirstInstantFrom(year, 1, 1, 0, 0, 0);
    const long long yearEnd = FirstInstantFrom(year + 1, 1, 1, 0, 0, 0);
    std::vector<long long> changes = {yearStart};
    const qsizetype first = ChosenIndex(TimestampOfSeconds(yearStart), rules);
    const qsizetype last = ChosenIndex(TimestampOfSeconds(yearEnd - 1), rules);
    for (qsizetype i = first; i <= last; ++i) {
        const QString& line = rules[i];
        if (const long long start = InstantOfStart(line); start > yearStart && start < yearEnd)
            changes.push_back(start);
        if (line.size() > 50) {
            changes.push_back(InstantOfChange(year, ChangeKey(line, 24, year).View().toString()));
            changes.push_back(InstantOfChange(year, ChangeKey(line, 34, year).View().toString()));
        }
    }
    return changes;
}

// A region's clock as the universal moments at which the offset the rules
// read may change, each with that offset, worked out a year at a time when a
// moment of that year is first read.
class RegionClock
{
public:
    explicit RegionClock(QStringList rules) : Rules(std::move(rules)) {}

    const QStringList& RulesRead() const { return Rules; }

    LocalReading Read(const Timestamp& universal)
    {
        const std::optional<long long> seconds = TimestampSeconds(universal);
        if (!seconds) {
            const int offset = OffsetReadByRules(universal, Rules);
            return {Shifted(universal, offset), offset};
        }
        const int offset = OffsetAt(*seconds, QStringView(universal).left(4).toInt());
        return {TimestampOfSeconds(*seconds + offset), offset};
    }

private:
    int OffsetAt(long long universal, int year)
    {
        if (Rules.isEmpty())
            return 0;
        const std::lock_guard lock(Guard);
        // A clock is never more than a day off universal time, so the local
        // years either side hold every change near the moment.
        for (int y = std::max(1, year - 1); y <= std::min(9999, year + 1); ++y)
            AddYear(y);
        const auto after = std::upper_bound(Changes.begin(), Changes.end(), universal,
                                            [](long long moment, const Change& c) { return moment < c.Universal; });
        return std::prev(after)->Offset;
    }

    void AddYear(int year)
    {
        if (!YearsRead.insert(year).second)
            return;
        // The universal moment of each year's start is kept too, so that a
        // moment of a year read always finds a change at or before it.
        std::vector<long long> moments = {FirstInstantFrom(year, 1, 1, 0, 0, 0)};
        for (const long long local : LocalChangesOfYear(year, Rules)) {
            const int before = TotalAtLocal(local - 1, Rules);
            const int after = TotalAtLocal(local, Rules);
            if (before != after) {
                moments.push_back(local - before);
                moments.push_back(local - after);
            }
        }
        for (const long long moment : moments) {
            const auto at = std::lower_bound(Changes.begin(), Changes.end(), moment,
                                             [](const Change& c, long long m) { return c.Universal < m; });
            if (at == Changes.end() || at->Universal != moment)
                Changes.insert(at, {moment, OffsetReadByRules(TimestampOfSeconds(moment), Rules)});
        }
    }

    struct Change {
        long long Universal;
        int Offset;
    };
    const QStringList Rules;
    std::vector<Change> Changes;
    std::set<int> YearsRead;
    std::mutex Guard;
};

} // namespace

LocalReading UniversalToLocal(const Timestamp& universal, const QStringList& rules)
{
    // The main window converts one region's moments again and again.
    thread_local std::shared_ptr<RegionClock> last;
    if (!last || last->RulesRead() != rules)
        last = std::make_shared<RegionClock>(rules);
    return last->Read(universal);
}

PlaceClock PlaceClockOf(const QStringList& rules)
{
    const auto clock = std::make_shared<RegionClock>(rules);
    // The first reading of a local time is the offset that time itself reads.
    return {[rules](const Timestamp& local) { return Shifted(local, -Total(GetTimeRegionOffsets(local, rules))); },
            [clock](const Timestamp& universal) { return clock->Read(universal).Local; }};
}

namespace {

constexpr int PlainRuleLength = 23;
constexpr int SavingRuleLength = 52;

bool DigitsIn(const QString& line, int position, int count, int high)
{
    const QString digits = Copy1(line, position, count);
    return IsDigitString(digits) && digits.toInt() <= high;
}

// "+hh:mm:ss" or "-hh:mm:ss" at Position (counted from 1).
bool IsOffsetAt(const QString& line, int position)
{
    const QChar sign = CharAt1(line, position);
    return (sign == QLatin1Char('+') || sign == QLatin1Char('-')) && DigitsIn(line, position + 1, 2, 26)
           && CharAt1(line, position + 3) == QLatin1Char(':') && DigitsIn(line, position + 4, 2, 59)
           && CharAt1(line, position + 6) == QLatin1Char(':') && DigitsIn(line, position + 7, 2, 59);
}

// Day part, month and hhmmss of a clock change at Position: the day of the
// month, the n-th (4 to 8 for first to fifth) or the last ('L') weekday.
bool IsChangeAt(const QString& line, int position)
{
    const QChar first = CharAt1(line, position);
    const bool day = first <= QLatin1Char('3') ? DigitsIn(line, position, 2, 31)
                     : (first.isDigit() && first <= QLatin1Char('8')) || first == QLatin1Char('L')
                         ? DigitsIn(line, position + 1, 1, 7) && CharAt1(line, position + 1) != QLatin1Char('0')
                         : false;
    return day && DigitsIn(line, position + 2, 2, 12) && DigitsIn(line, position + 4, 2, 24)
           && DigitsIn(line, position + 6, 2, 59) && DigitsIn(line, position + 8, 2, 59);
}

bool IsTimeRegionRule(const QString& line)
{
    if (line.size() != PlainRuleLength && line.size() != SavingRuleLength)
        return false;
    const bool plain = IsDigitString(Copy1(line, 1, 14)) && IsOffsetAt(line, 15);
    return plain
           && (line.size() == PlainRuleLength
               || (IsChangeAt(line, 24) && IsChangeAt(line, 34) && IsOffsetAt(line, 44)));
}

// A region line: its two-character code, its name, and after "@" the time
// region it keeps the clock of.
bool IsRegionLine(const QString& line)
{
    const int at = Pos1(QStringLiteral("@"), line);
    const QString code = line.left(2);
    return line.size() > 2 && code[0].unicode() < 0x80 && code[0].isLetterOrNumber() && code[1].unicode() < 0x80
           && code[1].isLetterOrNumber()
           && (at == 0 || (at < line.size() && !CopyFrom1(line, at + 1).contains(QLatin1Char('/'))));
}

} // namespace

bool IsWholeRegionList(const QStringList& lines, const QStringList& regionCodes)
{
    if (!IsListOfLines(lines, IsRegionLine))
        return false;
    QSet<QString> listed;
    for (const QString& line : lines)
        listed.insert(Trim(line).left(2));
    return std::all_of(regionCodes.begin(), regionCodes.end(), [&listed](const QString& code) { return listed.contains(code); });
}

QStringList LoadRegionList(const QString& path)
{
    if (!QFile::exists(path))
        return {};
    // The regions whose city lists stand beside the file: each has its line.
    QStringList codes;
    for (const QString& name : QFileInfo(path).dir().entryList({QStringLiteral("??.dat")}, QDir::Files))
        codes << name.left(2);
    return ReadCheckedLines(path, [&codes](const QStringList& lines) { return IsWholeRegionList(lines, codes); });
}

bool IsValidTimeRegionRules(const QStringList& lines)
{
    return IsListOfLines(lines, IsTimeRegionRule);
}

QStringList LoadTimeRegionRules(const QString& name)
{
    const QString path = TimeRegionsFolder() + name + QStringLiteral(".tr");
    QStringList lines = name.isEmpty() || !QFile::exists(path) ? QStringList()
                                                               : ReadCheckedLines(path, IsValidTimeRegionRules);
    for (QString& line : lines)
        line = Trim(line);
    lines.removeAll(QString());
    return lines;
}

QStringList LoadTimeRegionRulesChecked(const QString& name)
{
    const QString path = TimeRegionsFolder() + name + QStringLiteral(".tr");
    if (!name.isEmpty() && !QFile::exists(path))
        ThrowFileError(path);
    return LoadTimeRegionRules(name);
}

QStringList TimeRegionNames()
{
    QStringList names;
    for (const QFileInfo& file :
         QDir(TimeRegionsFolder()).entryInfoList({QStringLiteral("*.tr")}, QDir::Files, QDir::Name))
        names << file.completeBaseName();
    return names;
}

QString GetTimeRegionName(const QString& location)
{
    const QString path = TRDataFolder() + Copy1(location, 12, 2) + QStringLiteral("/regions.dat");
    const QString region = Copy1(location, 14, 2);
    QString result;
    for (const QString& raw : LoadRegionList(path)) {
        const QString line = Trim(raw);
        if (line.size() >= 2 && line.left(2) == region) {
            const int at = Pos1(QStringLiteral("@"), line);
            result = at > 0 ? CopyFrom1(line, at + 1) : line;
        }
    }
    return result;
}

QString ShiftChartRecord(const QString& record, int seconds, const QStringList& rules)
{
    const ChartRecordFields fields = ChartRecordFields::Parse(record);
    const QChar mode = fields.TimeMode;
    const Timestamp universal = Shifted(fields.UniversalStamp, seconds);
    Timestamp local = Shifted(fields.LocalStamp, seconds);
    const bool ownOffset = mode == QLatin1Char('G') || mode == QLatin1Char('S') || mode == QLatin1Char('A');
    if (!ownOffset && fields.Country + fields.Region != QStringLiteral("0000"))
        local = UniversalToLocal(universal, rules).Local;
    ChartRecordFields shifted = fields;
    shifted.LocalStamp = local;
    shifted.UniversalStamp = universal;
    return shifted.Line();
}
