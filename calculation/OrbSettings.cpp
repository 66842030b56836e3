/*
 * Turns an orb settings file into the orb values kept here as globals. ParseOrbSettings reads all
 * the values in one pass and gives nothing when one of its checks fails; the validity tests and
 * the loader both go through it, so they apply the same checks. LoadOrbSettingsValue returns the
 * values without touching the globals, ApplyOrbSettings copies a set of values into them, and
 * LoadOrbSettings does both. The globals start with no aspect in use and both coefficients at 100
 * percent.
 */
#include "calculation/OrbSettings.h"
#include "calculation/SettingsLineChecks.h"

#include "calculation/SettingsFiles.h"
#include "foundation/Folders.h"
#include "foundation/Utils.h"

#include <algorithm>
#include <optional>

// Stored row by row: row r, column c is element r * OrbColumnCount + c, so with 22 columns row 2,
// column 3 is element 47.
std::vector<int> OrbTable(OrbRowCount * OrbColumnCount, OrbNotUsed);
QStringList OrbAspectsApplying;
QStringList OrbAspectsSeparating;
int StarOrb1 = 0;
int StarOrb2 = 0;
QString OrbRule;
int OrbApplyingPercent = 100;
int OrbSeparatingPercent = 100;
bool OrbConsiderSigns = false;

namespace {

constexpr int HighestSettingValue = 9999;
// The hundreds character runs past '9' (':' is 10) up to 'B', 30 degrees.
constexpr int HighestHundreds = 18;

// Cell c of a line as a view into it, without the padding a short line lacks.
QStringView OrbFileCellView(const QString& line, int column)
{
    // Start and length are both held within the line, since sliced must not reach past the end.
    // Column 2 starts at index 14, so a line of 16 characters gives a view of two and a shorter
    // one can give an empty view.
    const qsizetype start = std::min<qsizetype>(5 * column + 4, line.size());
    return QStringView(line).sliced(start, std::min<qsizetype>(5, line.size() - start));
}

std::optional<QStringList> ParseStyleLine(const QString& line)
{
    QStringList styles;
    for (int c = 0; c < OrbColumnCount; ++c) {
        const QStringView cell = OrbFileCellView(line, c);
        // Only the blank and the line sign are tested; the colour name after them is passed on as
        // it stands, even when cut short.
        if (cell.size() < 2 || cell[0] != QLatin1Char(' ') || (cell[1] != QLatin1Char('~') && cell[1] != QLatin1Char('_')))
            return std::nullopt;
        // A style is the cell's last four characters, blanks where the line ends short.
        styles << PadRightTo(cell.sliced(1).toString(), 4);
    }
    return styles;
}

} // namespace

// The fixed-width copy for callers that cut the cell up; the parser works on the view and reads
// missing characters as blanks instead.
QString OrbFileCell(const QString& line, int column) { return PadRightTo(OrbFileCellView(line, column).toString(), 5); }

namespace {

// Gives -1 for anything but '0' to '9'; QChar::isDigit would also accept the digits of other
// scripts.
int AsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1; }

} // namespace

std::optional<int> ParseOrbCell(QStringView cell)
{
    // A settings file is read at every chart opened, and its table has hundreds of cells:
    // the cell is worked out digit by digit, as the number its characters spell.
    const auto at = [cell](qsizetype index) { return CharOrBlank(cell, index); };
    // Comes before the arithmetic because an int has no minus zero: " -000" would come out as a
    // plain 0 and lose its mark.
    if (cell.size() <= 5 && at(0) == QLatin1Char(' ') && at(1) == QLatin1Char('-') && at(2) == QLatin1Char('0')
        && at(3) == QLatin1Char('0') && at(4) == QLatin1Char('0'))
        return OrbMarkedZero;
    const QChar mark = at(1);
    // Not limited to digits, so ':' gives 10 and 'B' gives 18. A blank gives a negative number and
    // is refused below.
    const int hundreds = at(2).unicode() - '0';
    const int tens = AsciiDigit(at(3));
    const int units = AsciiDigit(at(4));
    const int leading = AsciiDigit(mark);
    if (!(mark == QLatin1Char(' ') || mark == QLatin1Char('-') || leading >= 0) || tens < 0 || units < 0
        || hundreds < 0 || hundreds > HighestHundreds)
        return std::nullopt;
    // A digit for a mark stands before the hundreds, which take one or two places.
    int value = hundreds * 100 + tens * 10 + units;
    // "1234" is 1 * 1000 + 234. Before two-place hundreds the digit moves up a place: "1:50" is
    // 10000 + 1050.
    if (leading >= 0)
        value += leading * (hundreds >= 10 ? 10000 : 1000);
    if (mark == QLatin1Char('-'))
        value = -value;
    // Only a leading digit of 1 or more before two-place hundreds gets past this limit; the
    // largest other value is 9999 itself.
    if (value < -HighestSettingValue || value > HighestSettingValue)
        return std::nullopt;
    return value;
}

namespace {

// Everything the loader reads, checked once: a file that parses here loads.
std::optional<OrbSettingsValues> ParseOrbSettings(const QStringList& lines, const QStringList& reference)
{
    if (!LabelsMatch(lines, reference, OrbSettingsLineCount))
        return std::nullopt;
    OrbSettingsValues v;
    // List indexes count from 0, so these are the second and third lines of the file.
    const auto applying = ParseStyleLine(lines.value(1));
    const auto separating = ParseStyleLine(lines.value(2));
    if (!applying || !separating)
        return std::nullopt;
    v.Applying = *applying;
    v.Separating = *separating;
    for (int r = 0; r < OrbRowCount; ++r) {
        // The cell views point into this string, so it has to outlive them.
        const QString orbLine = lines.value(FirstOrbLine - 1 + r);
        for (int c = 0; c < OrbColumnCount; ++c) {
            const auto orb = ParseOrbCell(OrbFileCellView(orbLine, c));
            // One unreadable cell refuses the whole file, and the half-filled values are dropped
            // before they reach a global.
            if (!orb)
                return std::nullopt;
            v.Table[r * OrbColumnCount + c] = *orb;
        }
    }
    // Wider than the editor's own limits of 600 and 1800, so a larger orb already in a file still
    // loads.
    const auto star1 = IntegerInRange(SettingsValue(lines, StarOrbLine), 0, HighestSettingValue);
    const auto star2 = IntegerInRange(SettingsValue(lines, StarOrbLine + 1), 0, HighestSettingValue);
    const auto applyingPercent = IntegerInRange(SettingsValue(lines, ApplyingLine), 0, HighestSettingValue);
    const auto separatingPercent = IntegerInRange(SettingsValue(lines, SeparatingLine), 0, HighestSettingValue);
    if (!star1 || !star2 || !applyingPercent || !separatingPercent)
        return std::nullopt;
    v.Star1 = *star1;
    v.Star2 = *star2;
    v.ApplyingPercent = *applyingPercent;
    v.SeparatingPercent = *separatingPercent;
    v.Rule = SettingsValue(lines, RuleLine);
    // Any character other than '1' means off; it does not make the file invalid.
    v.ConsiderSigns = CharAt1(SettingsValue(lines, SignsLine), 1) == QLatin1Char('1');
    return v;
}

// Built at each call, so it follows SettingsFolder as it stands at that moment.
QString OrbsFolder() { return SettingsFolder + QStringLiteral("Orbs/"); }

} // namespace

bool IsValidOrbSettingsFile(const QString& Path)
{
    return IsValidKindFile(Path, OrbsFolder(), ParseOrbSettings);
}

bool IsValidOrbSettingsLines(const QStringList& Lines)
{
    // Bare lines carry no path, so they are compared with Default/C.dat whatever kind of chart
    // they are meant for.
    return ParseOrbSettings(Lines, ReadReferenceLines(OrbsFolder() + QStringLiteral("Default/C.dat"))).has_value();
}

void ApplyOrbSettings(const OrbSettingsValues& v)
{
    // Nothing is checked here, so the values should come from ParseOrbSettings; OrbTable takes the
    // size of the table it is given.
    OrbTable = v.Table;
    OrbAspectsApplying = v.Applying;
    OrbAspectsSeparating = v.Separating;
    StarOrb1 = v.Star1;
    StarOrb2 = v.Star2;
    OrbRule = v.Rule;
    OrbApplyingPercent = v.ApplyingPercent;
    OrbSeparatingPercent = v.SeparatingPercent;
    OrbConsiderSigns = v.ConsiderSigns;
}

OrbSettingsValues LoadOrbSettingsValue(QChar Kind)
{
    // The globals stay as they are, so a caller can hold one kind's orbs while another's are in
    // use.
    return LoadKindSettings(OrbsFolder(), Kind, ParseOrbSettings);
}

void LoadOrbSettings(QChar Kind) { ApplyOrbSettings(LoadOrbSettingsValue(Kind)); }
