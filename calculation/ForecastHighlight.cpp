/*
 * Decides which forecast events are shown highlighted for a chosen kind of question. An event key
 * is split into a technique letter, a moving point, an angle and a natal point; the letter and
 * kind pick a settings line, and the points pick mark characters in it that are tested against the
 * angle. A separate path judges an event by house, planet and angle through fixed rules, without
 * the settings lines. Loading hands a format check to the settings loader, and nothing is kept
 * between calls.
 */
#include "calculation/ForecastHighlight.h"

#include "calculation/SettingsFiles.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// Line within a set, by kind; kind 11 only opens a submenu and reads line 0.
constexpr std::array<int, HighlightKindCount> HighlightKindLines = {
    0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 25, 26, 27, 28, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

// House marks run from here, house 1 at column 19 to house 12 at column 30, and serve both cusps
// and the house links of transits.
constexpr int FirstHouseMarkColumn = 19;

// Any other character, or a record too short to have one there, counts as not a woman's chart.
bool WomansChart(const QString& record) { return CharAt1(record, 54) == QLatin1Char('F'); }

// The mark at a character of a line; a line cut short reads as unmarked.
QChar MarkAt(const QString& line, int position)
{
    const QChar mark = CharAt1(line, position);
    return mark.isNull() ? QLatin1Char('0') : mark;
}

bool IsOneOf(int value, std::initializer_list<int> items)
{
    return std::find(items.begin(), items.end(), value) != items.end();
}

bool IsHardOrNone(int angle) { return IsOneOf(angle, {0, 1, 45, 90, 135, 180}); }

// Characters 2-3, 4-6 and 7-8 of a key; an unreadable field gives -1.
int KeyField(const QString& key, int start, int count) { return StrToIntDef(Copy1(key, start, count), -1); }

// A natal planet is judged by the moving point's column, a natal cusp by the cusp's own column.
// Failing that, a transit between two bodies can still match through a house linked to the moving
// body.
bool TransitHighlighted(const QString& line, int moving, int angle, int natal, const QStringList& houseLinks)
{
    if (natal < FirstCuspCode && HighlightMarkMatches(MarkAt(line, HighlightColumn(moving)), angle))
        return true;
    if (natal >= FirstCuspCode && HighlightMarkMatches(MarkAt(line, HighlightColumn(natal)), angle))
        return true;
    if (moving < 1 || moving > BodyCount || natal < 1 || natal > BodyCount)
        return false;
    // The list is indexed by body code and each string by house number from 1; a missing entry
    // gives an empty string, so no house counts as linked.
    const QString links = houseLinks.value(moving);
    for (int house = 1; house <= 12; ++house) {
        if (HighlightMarkMatches(MarkAt(line, FirstHouseMarkColumn - 1 + house), angle) &&
            MarkAt(links, house) != QLatin1Char('0'))
            return true;
    }
    return false;
}

// For kinds 0 and 1 a woman's planet arrives raised by 100, so 101 and 105 match only her chart,
// and 2 and 4 only a man's. In house 7 under kind 0, planet 4 matches for a man but becomes 104
// and fails for a woman.
bool KindMatchesFactor(int kind, int house, int e, int angle)
{
    const bool firstOrTenth = house == 1 || house == 10;
    switch (kind) {
    case 0: return house == 5 || ((house == 1 || house == 7) && IsOneOf(e, {2, 4, 101, 105}));
    case 1:
        return house == 5 || house == 7 ||
               (house == 1 && IsOneOf(e, {2, 4, 6, 11, 101, 105}) &&
                IsOneOf(angle, {0, 1, 30, 45, 60, 90, 120, 135, 150, 180})) ||
               (house == 1 && e == 8 && IsHardOrNone(angle));
    case 2: return house == 5 || (house == 1 && IsOneOf(e, {2, 4}));
    case 3: return house == 4;
    case 4: return house == 2;
    case 5: return house == 10;
    case 6: return house == 3 || house == 9;
    case 7: return house == 9;
    case 8: return house == 3 || house == 9;
    case 9: return house == 6 || house == 10;
    case 10: return house == 7;
    case 11: return true;
    case 12: return house == 5;
    case 13: return (house == 6 || house == 12) && IsHardOrNone(angle);
    case 14: return (house == 8 || (house == 1 && IsOneOf(e, {5, 8, 10}))) && IsHardOrNone(angle);
    case 15: return house == 12 && IsHardOrNone(angle);
    case 16: return house == 3 || house == 11 || (firstOrTenth && IsOneOf(e, {3, 8}));
    case 17: return house == 3 || house == 5 || (firstOrTenth && e == 3);
    case 18: return house == 5 || (firstOrTenth && e == 9);
    case 19:
    case 20: return house == 5 || (firstOrTenth && e == 4);
    case 21: return house == 5 || house == 9 || (firstOrTenth && e == 9);
    case 22: return house == 9 || (firstOrTenth && e == 9);
    case 23: return house == 10 || (house == 1 && IsOneOf(e, {6, 10}));
    case 24:
    case 25: return IsOneOf(house, {1, 7, 10}) && e == 6;
    case 26: return IsOneOf(house, {1, 5, 10}) && e == 5;
    case 27: return firstOrTenth && e == 5;
    default: return true;
    }
}

} // namespace

int HighlightColumn(PointCode Code)
{
    if (Code >= 1 && Code <= 10)
        return Code + 3;
    if (Code >= FirstCuspCode && Code <= LastCuspCode)
        return Code - FirstCuspCode + FirstHouseMarkColumn;
    switch (Code) {
    case 13: return 14;
    case 11: return 15;
    case 12: return 16;
    case 18: return 17;
    case 19: return 18;
    case 20: return 31;
    case 21: return 32;
    case 22: return 33;
    default: return 1;
    }
}

// Kinds 0 and 1 have paired lines, 0 and 2 for a man, 1 and 3 for a woman. Kind must be within the
// table, or the lookup throws.
int HighlightLineOfKind(int Kind, bool Woman)
{
    if (Woman && (Kind == 0 || Kind == 1))
        return 2 * Kind + 1;
    return HighlightKindLines.at(static_cast<size_t>(Kind));
}

// Angles in neither list, such as 0 or 150, pass marks 1, 3 and 5; 60 passes 1, 2 and 3, and 90
// passes 1, 4 and 5.
bool HighlightMarkMatches(QChar Mark, int Angle)
{
    const bool harmonious = IsOneOf(Angle, {30, 60, 120});
    const bool hard = IsOneOf(Angle, {45, 90, 135, 180});
    switch (Mark.unicode()) {
    case '1': return true;
    case '2': return harmonious;
    case '3': return !hard;
    case '4': return hard;
    case '5': return !harmonious;
    default: return false;
    }
}

bool IsEventHighlighted(int Kind, const QString& Key, const QString& Record, const QStringList& Lines,
                        const QStringList& HouseLinks)
{
    const QChar technique = CharAt1(Key, 1);
    // An unknown kind, empty key or other technique counts as highlighted, so the settings can
    // only rule out events they cover.
    if (Kind < 0 || Kind >= HighlightKindCount || technique.isNull() ||
        !QStringLiteral("tTPWAXZ").contains(technique))
        return true;
    // A letter absent from the set list gives -1 + 1 = 0, the first block of lines.
    const int set = HighlightSetLetters.indexOf(technique) + 1;
    const QString line =
        Lines.value(HighlightLineOfKind(Kind, WomansChart(Record)) + HighlightLinesPerSet * set);
    // For example, T0509012 gives moving 5, angle 90 and natal 12, whose columns are 8 and 16.
    const int moving = KeyField(Key, 2, 2);
    const int angle = KeyField(Key, 4, 3);
    const int natal = KeyField(Key, 7, 2);
    if (technique == QLatin1Char('t') || technique == QLatin1Char('T'))
        return TransitHighlighted(line, moving, angle, natal, HouseLinks);
    return HighlightMarkMatches(MarkAt(line, HighlightColumn(moving)), angle) ||
           HighlightMarkMatches(MarkAt(line, HighlightColumn(natal)), angle);
}

bool IsFactorEvent(int Kind, int House, PointCode Planet, int Angle, const QString& Record)
{
    const int e = Planet + ((Kind == 0 || Kind == 1) && WomansChart(Record) ? 100 : 0);
    const bool matches = KindMatchesFactor(Kind, House, e, Angle);
    // The creative and intellectual areas are not told by the hard aspects.
    if (Kind >= 16 && Kind <= 21 && IsOneOf(Angle, {45, 90, 135, 180}))
        return false;
    return matches;
}

bool IsValidHighlightSettings(const QStringList& Lines)
{
    if (Lines.size() < HighlightLineCount)
        return false;
    for (int i = 0; i < HighlightLineCount; ++i) {
        const QString& line = Lines[i];
        if (line.size() < HighlightLineLength)
            return false;
        // The first three characters are not checked, as the marks start at column 4.
        for (int position = 4; position <= HighlightLineLength; ++position) {
            const QChar mark = CharAt1(line, position);
            if (mark < QLatin1Char('0') || mark > QLatin1Char('5'))
                return false;
        }
    }
    return true;
}

QStringList LoadHighlightLines(const QString& Folder)
{
    // The names are appended directly, so Folder must already end with a separator.
    return LoadSettingsLines(Folder + HighlightFileName, Folder + QStringLiteral("Default/") + HighlightFileName,
                             IsValidHighlightSettings);
}
