/*
 * Turns the decoded lines of old settings files into lines of the present layout, working on lists
 * in memory only. The palette, orb, chart and horary converters copy a list in the present layout,
 * overwrite the values they have an old source for and return the copy, so an error midway leaves
 * the caller's lists as they were. Old lines are read through OldLine, OldText and OldInt, which
 * count from 1, while list indexes count from 0. Kinds without an old file are copied from another
 * kind, so that source has to be converted first.
 */
#include "records/OldSettingsImport.h"

#include "calculation/HorarySettings.h"
#include "calculation/OrbEdits.h"
#include "calculation/OrbSettings.h"
#include "calculation/SettingsFiles.h"
#include "foundation/Errors.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// Matched to OldKinds by position, so a letter added or moved here needs the same change there.
// The order is also the order of KindsWithOldFile.
const QString NewKinds = QStringLiteral("ABCDEGHIJLNPRSTUWXYZ");
// The old letter of each kind above; '*' for a kind the old program did not
// have, lower case for the second file of a letter ("X" + letter + "R").
const QString OldKinds = QStringLiteral("BsADE*HI*URPOSTu**VF");

// Old aspect m of each orb-table column, and old point group o of each orb
// row (rows 0-21; the Vertex row has no old value).
constexpr int OldAspectOfColumn[OrbColumnCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 17, 15, 16, 18, 18, 18, 19, 20};
constexpr int OldGroupOfRow[22] = {1, 1, 2, 2, 2, 3, 4, 5, 5, 5, 8, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr int OldLinesPerAspect = 19;
// Bounds the row loop and must not exceed the length of OldGroupOfRow; rows from 22 on keep their
// factory content.
constexpr int ConvertedOrbRows = 22;
// The second and third septile are always marked.
constexpr int AlwaysMarkedColumns[] = {18, 19};

// Rows of a finding chart that are marked unless their finding flag is set.
struct FindingRowFlag {
    int Row;
    int FlagLine;
};
constexpr FindingRowFlag FindingRowFlags[] = {{13, 14}, {16, 10}, {17, 11}, {18, 12}, {19, 13}, {20, 16}, {21, 15}};

// Takes a line number counted from 1, but reports a bad one as an index counted from 0. OldText
// and OldInt come through here, so a file that is too short raises an index error instead of
// reading past its end.
const QString& OldLine(const QStringList& lines, int line)
{
    if (line < 1 || line > lines.size())
        ThrowIndexError(line - 1, lines.size());
    return lines[line - 1];
}

QString OldText(const QStringList& lines, int line) { return Trim(OldLine(lines, line)); }

int OldInt(const QStringList& lines, int line) { return StrToIntChecked(OldText(lines, line)); }

QChar Flag(bool set) { return set ? QLatin1Char('1') : QLatin1Char('0'); }

// Keeps the first six characters of the line as its label and replaces everything after them. A
// shorter line is padded with blanks, so the value starts at the seventh character in either case.
QStringList WithValue(QStringList lines, int line, const QString& value)
{
    if (line < 1 || line > lines.size())
        ThrowIndexError(line - 1, lines.size());
    lines[line - 1] = lines[line - 1].left(6).leftJustified(6, QLatin1Char(' ')) + value;
    return lines;
}

// Cells are five characters apart: column 0 is written at offset 6, column 1 at 11 and column 21
// at 111. Content of another width than the cell's would disturb its neighbours.
QStringList WithOrbCellContent(const QStringList& lines, int row, int column, const QString& content)
{
    return WithTextAt(lines, FirstOrbLine + row, 5 * column + 6, content);
}

QString WithPaletteNames(QString line, const QStringList& colours)
{
    // "Pur" has no colour line of its own and shares that of "Blu", so it has to be renamed before
    // the loop runs.
    line.replace(QStringLiteral("Pur"), QStringLiteral("Blu"));
    const char* const oldNames[] = {"Blu", "Red", "Grn", "Bro", "Oli", "Ora"};
    for (int i = 0; i < 6; ++i) {
        const int colour = OldInt(colours, i + 1);
        if (colour < 0)
            ThrowRangeError(QStringLiteral("colour"));
        // Lower case, so that a name just written is never replaced again.
        line.replace(QString::fromLatin1(oldNames[i]), ColorToPaletteName(colour).toLower());
    }
    // Restores the capital that the lower-case replacement took away, at the first letter of each
    // column's name. A line that ends early is left as long as it is.
    for (int column = 0; column < OrbColumnCount; ++column) {
        const int at = 5 * column + 6; // 0-based: the name follows the blank and the line style
        if (at < line.size())
            line[at] = line[at].toUpper();
    }
    return line;
}

// For an old file with a single star orb: both stars get the same value, without its sign and at
// most 600.
QStringList WithStarOrbs(QStringList lines, int minutes)
{
    const int orb = OldMagnitude(minutes, 600);
    for (int which = 1; which <= 2; ++which)
        lines = WithStarOrb(lines, which, orb);
    return lines;
}

// Code 11 sets index 16 and code 25, the highest used here, index 30, so the flag line must have
// at least 31 characters.
QString WithFlag(QString flags, int code, bool set)
{
    const int at = 5 + code; // column 6 + code, counted from 1
    if (at >= flags.size())
        ThrowIndexError(at, flags.size());
    flags[at] = Flag(set);
    return flags;
}

} // namespace

// A lower-case old letter gives the three-character name: 'U' finds 'u' and becomes "XUR", while
// 'L' finds 'U' and becomes "XU". An unknown kind and a '*' both give an empty name, which callers
// take as no old file.
QString OldKindFileName(QChar kind)
{
    const qsizetype at = NewKinds.indexOf(kind);
    if (at < 0 || OldKinds[at] == QLatin1Char('*'))
        return {};
    const QChar old = OldKinds[at];
    return old.isLower() ? QStringLiteral("X") + old.toUpper() + QLatin1Char('R') : QStringLiteral("X") + old;
}

// Asks OldKindFileName about each kind, so the list follows the two letter strings without being
// kept separately.
QString KindsWithOldFile()
{
    QString kinds;
    for (const QChar kind : NewKinds) {
        if (!OldKindFileName(kind).isEmpty())
            kinds += kind;
    }
    return kinds;
}

// The kind to fill comes first, its source second. Each source, N, P or A, has an old file of its
// own, so no copy depends on another copy.
std::vector<std::pair<QChar, QChar>> KindsCopiedAfterImport()
{
    return {{QLatin1Char('G'), QLatin1Char('N')}, {QLatin1Char('J'), QLatin1Char('N')},
            {QLatin1Char('W'), QLatin1Char('P')}, {QLatin1Char('X'), QLatin1Char('A')}};
}

// Widening before taking the absolute value is what makes the lowest int work, and the result fits
// an int again because it never exceeds the limit: -700 with limit 600 gives 600.
int OldMagnitude(int value, int limit)
{
    // A damaged file may hold the one int with no positive counterpart.
    return static_cast<int>(std::min<long long>(std::llabs(value), limit));
}

QString OldOrbCellContent(int oldValue, bool marked)
{
    // The sign of the old value is read before the mark is set, so an old
    // negative orb never turns into a double minus.
    const int minutes = OldMagnitude(oldValue, HighestOrbMinutes);
    // Zero is settled before the mark, so an unused aspect reads the same in marked and unmarked
    // columns.
    if (minutes == 0)
        return OrbCellText(OrbNotUsed);
    // The mark takes the place of the text's first character instead of being put before it, so
    // the cell keeps its width.
    const QString text = OrbCellText(minutes);
    return marked ? QLatin1Char('-') + text.mid(1) : text;
}

QStringList ConvertOldPalette(const QStringList& design, const QStringList& palette)
{
    const auto rgb = [&design](int line) {
        const int colour = OldInt(design, line);
        if (colour < 0)
            ThrowRangeError(QStringLiteral("colour"));
        return ColorToRgbText(colour);
    };
    QStringList lines = palette;
    if (lines.size() < 12)
        ThrowIndexError(11, lines.size());
    for (int line = 1; line <= 4; ++line)
        lines[line - 1] = rgb(line);
    lines[4] = rgb(4);
    // With this one value in the old line, the palette keeps the colour it already has.
    if (OldText(design, 5) != QStringLiteral("15335423"))
        lines[5] = rgb(5);
    if (design.size() >= 16)
        lines[6] = rgb(16);
    for (int line = 9; line <= 12; ++line)
        lines[line - 1] = rgb(line - 3);
    return lines;
}

// Kind 'H' has a short old file with one orb per row, spread here over the columns; the other
// kinds have a full table of aspects by groups. The finding flags are read for kind 'D' only.
QStringList ConvertOldOrbs(QChar kind, const QStringList& old, const QStringList& colours,
                           const QStringList& findingFlags, const QStringList& factory)
{
    QStringList lines = factory;
    for (const int line : {ApplyingStyleLine, SeparatingStyleLine}) {
        if (line > lines.size())
            ThrowIndexError(line - 1, lines.size());
        lines[line - 1] = WithPaletteNames(lines[line - 1], colours);
    }
    // Leaves through its own return, because the line numbers of the full table mean nothing in
    // this file.
    if (kind == QLatin1Char('H')) {
        std::array<bool, OrbColumnCount> used{};
        for (const int column : {0, 2, 3, 5, 6})
            used[column] = true;
        const bool minor = OldText(old, 21) == QStringLiteral("1");
        const bool parallels = OldText(old, 25) == QStringLiteral("1");
        used[1] = used[4] = minor;
        used[20] = used[21] = parallels;
        // Pairs of table row and old line. Rows that are not listed, such as 10 to 12, keep their
        // factory cells.
        const std::pair<int, int> rows[] = {{0, 1}, {1, 2}, {2, 3},  {3, 4},   {4, 5},   {5, 6},   {6, 7},
                                            {7, 8}, {8, 9}, {9, 10}, {13, 11}, {16, 12}, {18, 13}};
        for (const auto& [row, oldLine] : rows) {
            const int value = OldInt(old, oldLine);
            for (int column = 0; column < OrbColumnCount; ++column) {
                const bool optional = column == 1 || column == 4 || column == 20 || column == 21;
                // A switched-off optional column still receives the orb, but marked, so the value
                // is not lost. Columns that are neither used nor optional are written as not used.
                const QString content = used[column] ? OldOrbCellContent(value, false)
                                        : optional    ? OldOrbCellContent(value, true)
                                                      : OrbCellText(OrbNotUsed);
                lines = WithOrbCellContent(lines, row, column, content);
            }
        }
        lines = WithStarOrbs(lines, OldInt(old, 15));
        lines = WithValue(lines, SignsLine, OldText(old, 27));
        return lines;
    }
    for (int row = 0; row < ConvertedOrbRows; ++row) {
        bool rowMarked = false;
        if (kind == QLatin1Char('D')) {
            for (const FindingRowFlag& finding : FindingRowFlags) {
                if (finding.Row == row)
                    rowMarked = OldText(findingFlags, finding.FlagLine) != QStringLiteral("1");
            }
        }
        for (int column = 0; column < OrbColumnCount; ++column) {
            const int line = (OldAspectOfColumn[column] - 1) * OldLinesPerAspect + OldGroupOfRow[row];
            const bool marked = rowMarked || std::find(std::begin(AlwaysMarkedColumns), std::end(AlwaysMarkedColumns),
                                                       column) != std::end(AlwaysMarkedColumns);
            lines = WithOrbCellContent(lines, row, column, OldOrbCellContent(OldInt(old, line), marked));
        }
    }
    lines = WithStarOrb(lines, 1, OldMagnitude(OldInt(old, 18), 600));
    lines = WithStarOrb(lines, 2, OldMagnitude(OldInt(old, 19), 600));
    const std::pair<int, int> options[] = {{ApplyingLine, 395}, {SeparatingLine, 396}, {SignsLine, 397}};
    for (const auto& [line, oldLine] : options) {
        // An old file may end before these options; each one it lacks keeps its factory value.
        if (old.size() >= oldLine)
            lines = WithValue(lines, line, OldText(old, oldLine));
    }
    return lines;
}

// The flags are collected in a copy of the first factory line, and the other values go straight
// into the list. The two branches read the same sort of options from different line numbers, as
// the 'H' file is much shorter.
QStringList ConvertOldChartSettings(QChar kind, const QStringList& old, const QStringList& design,
                                    const QString& houseSystems, const QString& horaryHouseSystems,
                                    const QStringList& factory)
{
    if (factory.size() < 13)
        ThrowIndexError(12, factory.size());
    const auto is = [&old](int line, const char* value) { return OldText(old, line) == QLatin1String(value); };
    QString flags = factory[0];
    QStringList lines = factory;
    // Picks one house system letter by position; a text shorter than two letters fails when the
    // second is asked for.
    const auto systems = [](const QString& text, int which) {
        if (which >= text.size())
            ThrowIndexError(which, text.size());
        return QString(text[which]);
    };
    if (kind == QLatin1Char('H')) {
        for (const int code : {11, 12})
            flags = WithFlag(flags, code, is(17, "1"));
        // Tested against "0" on its own, not as the opposite of the test above: any other value
        // than "0" or "1" clears all three flags.
        flags = WithFlag(flags, 25, is(17, "0"));
        for (const int code : {21, 22})
            flags = WithFlag(flags, code, is(23, "1"));
        lines = WithValue(lines, 5, OldText(old, 16));
        lines = WithValue(lines, 6, QString::number(CheckedAdd(OldInt(old, 26), 1)) + OldText(old, 22) + QStringLiteral("000"));
        lines = WithValue(lines, 11, systems(horaryHouseSystems, 0));
        lines = WithValue(lines, 12, systems(horaryHouseSystems, 1));
        lines = WithValue(lines, 13, OldText(old, 14));
    } else {
        for (const int code : {11, 12})
            flags = WithFlag(flags, code, is(393, "1"));
        flags = WithFlag(flags, 25, is(393, "0"));
        flags = WithFlag(flags, 13, is(381, "1"));
        for (const int code : {14, 15, 16, 17})
            flags = WithFlag(flags, code, is(382, "1"));
        flags = WithFlag(flags, 18, is(384, "1") && is(389, "1"));
        flags = WithFlag(flags, 19, is(384, "1") && is(389, "0"));
        flags = WithFlag(flags, 24, is(384, "1") && is(392, "0"));
        flags = WithFlag(flags, 20, is(386, "1"));
        for (const int code : {21, 22})
            flags = WithFlag(flags, code, is(385, "1"));
        flags = WithFlag(flags, 23, is(383, "1"));
        lines = WithValue(lines, 3, OldText(old, 387));
        lines = WithValue(lines, 5, OldText(old, 391));
        lines = WithValue(lines, 6, QString::number(CheckedAdd(OldInt(old, 390), 1)) + OldText(old, 388) + QStringLiteral("000"));
        lines = WithValue(lines, 11, systems(houseSystems, 0));
        lines = WithValue(lines, 12, systems(houseSystems, 1));
    }
    // WithValue would keep only six characters of the flag line, so the collected flags replace it
    // whole.
    lines[0] = flags;
    lines = WithValue(lines, 2, QString::number(CheckedAdd(OldInt(design, 14), 1)));
    return lines;
}

int ConvertOldChartPosition(const QStringList& zz)
{
    // The old option counted from 1; a value out of range takes the nearest position.
    constexpr int LastPosition = 3;
    // Old 1 becomes 0 and old 4 becomes 3; 0 and 9 end at 0 and 3. Subtracting in long long keeps
    // the lowest int from overflowing before the clamp.
    return static_cast<int>(std::clamp<long long>(StrToIntChecked(OneValueText(zz)) - 1LL, 0, LastPosition));
}

// Starts from the current horary settings and replaces the lines that have an old source. The
// numbers come from the strength file, the single-character preferences from the flags file.
QStringList ConvertOldHorary(const QStringList& strength, const QStringList& flags, const QStringList& current)
{
    // The old file counts from 1, the horary settings from 0 (HorarySettings.h).
    QStringList lines = current;
    const auto set = [&lines](int index, const QString& value) {
        if (index >= lines.size())
            ThrowIndexError(index, lines.size());
        lines[index] = value;
    };
    // Weights are stored ten higher than in the old file: an old 3 becomes 13, an old -4 becomes
    // 6.
    const auto weight = [&strength](int oldLine) { return CheckedAdd(OldInt(strength, oldLine), 10); };
    // Weight lines and the old line each reads.
    const std::pair<int, int> weights[] = {
        {0, 1},   {1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 38},  {8, 39},  {9, 40},
        {10, 34}, {11, 21}, {12, 41}, {13, 42}, {14, 43}, {15, 44}, {16, 45}, {17, 49}, {18, 53}, {19, 60},
        {20, 55}, {21, 61}, {22, 20}, {23, 35}, {26, 46}, {27, 47}, {28, 48}, {29, 50}, {31, 54}, {32, 56},
    };
    for (const auto& [index, oldLine] : weights)
        set(index, QString::number(weight(oldLine)));
    for (int i = 0; i < 12; ++i) {
        set(33 + i, QString::number(weight(22 + i)));
        set(45 + i, QString::number(weight(8 + i)));
    }
    // A factor the old program switched off (0) takes its weight from its
    // other old line, and its option is off.
    const std::tuple<int, int, int, int> switched[] = {
        {24, 36, 59, CombustInSunSignLine}, {25, 37, 63, SunbeamsInSunSignLine}, {30, 51, 52, BesiegedInOneSignLine}};
    for (const auto& [index, oldLine, otherLine, optionLine] : switched) {
        const int value = OldInt(strength, oldLine);
        set(index, QString::number(value == 0 ? weight(otherLine) : value + 10));
        set(optionLine, QString(Flag(value != 0)));
    }
    const std::pair<int, int> orbs[] = {{SpicaOrbLine, 57}, {RegulusOrbLine, 62}, {AlgolOrbLine, 58}};
    // Orbs shrink to a fifth, rounded to the nearest whole number: 12 gives 2 and 13 gives 3. A
    // fifth of an integer never lies halfway, so ties do not arise.
    for (const auto& [index, oldLine] : orbs)
        set(index, QString::number(static_cast<int>(std::nearbyint(OldInt(strength, oldLine) / 5.0))));
    set(EssentialModeLine, OldText(strength, 64));
    // Characters of the preference flags (counted from 1) and the old line
    // whose first character each takes.
    const std::pair<int, int> flagLines[] = {
        {15, 7},  {23, 17}, {24, 10}, {25, 9},  {26, 8},  {27, 16}, {28, 11}, {29, 32}, {30, 33}, {31, 34},
        {32, 35}, {34, 4},  {35, 3},  {36, 2},  {37, 1},  {38, 6},  {39, 5},  {40, 29}, {41, 28}, {42, 31},
        {43, 30}, {45, 18}, {46, 19}, {47, 20}, {48, 21}, {49, 22}, {50, 23}, {51, 24}, {52, 25}, {53, 26},
        {54, 27}, {55, 12}, {56, 13}, {57, 15},
    };
    // A missing line reads as empty text here and fails at the first character below. The line
    // needs at least 57 characters; those not listed, such as 33 and 44, keep their current
    // setting.
    QString preference = lines.value(HoraryFlagsLine);
    for (const auto& [character, oldLine] : flagLines) {
        const QString text = OldText(flags, oldLine);
        if (text.isEmpty() || character > preference.size())
            ThrowIndexError(character - 1, preference.size());
        preference[character - 1] = text[0];
    }
    set(HoraryFlagsLine, preference);
    return lines;
}

// The order of the list is the order of the result: old characters 19 to 23 come first, then 1, 2,
// 7 and 3 to 6. The old text therefore needs at least 23 characters.
QString ConvertOldFinding(const QStringList& findset)
{
    const QString text = OneValueText(findset);
    QString points;
    for (const int character : {19, 20, 21, 22, 23, 1, 2, 7, 3, 4, 5, 6}) {
        if (character > text.size())
            ThrowIndexError(character - 1, text.size());
        points += text[character - 1];
    }
    return points;
}

