/*
 * Rewrites one value of a settings file held as a list of lines and returns the resulting list; no
 * state is kept, so the functions can be called in any order. The numeric rewrites first check
 * their arguments against a range, then turn them into a line number with a column or value and
 * pass these to the shared text helpers. A refused argument gives back the input list.
 */
#include "calculation/ChartSettingsEdits.h"

#include "calculation/OrbEdits.h"
#include "calculation/SettingsFiles.h"
#include "foundation/Utils.h"

namespace {

// Lines of the file, counted from 1.
constexpr int PointLine = 1;
constexpr int LevelsLine = 2;
constexpr int FirstOptionLine = 3;
constexpr int ReceptionLine = 6;
constexpr int FirstRulerLine = 7;
constexpr int HouseSystemLine = 11;
constexpr int PolarSystemLine = 12;
constexpr int CuspOrbLine = 13;
constexpr int ValueColumn = 7;
constexpr int HighestPointCode = 37;
constexpr int HighestCuspOrb = 600;

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

} // namespace

int RulerItemOfCode(int code) { return std::max(IndexOfInt(code, RulerPointCodes), 0); }

QStringList WithSignRuler(const QStringList& lines, int table, int sign, int item)
{
    if (!InRange(table, 0, 3) || !InRange(sign, 0, 11) || !InRange(item, 0, int(RulerPointCodes.size()) - 1))
        return lines;
    // The label holds no comma, so item 0 is the label and the comma that
    // opens the list; item s + 1 is sign s.
    const int line = FirstRulerLine + table;
    // value() gives an empty string for a line past the end. That splits into one item, so the
    // size test below returns before result[line - 1] could go out of range.
    QStringList items = lines.value(line - 1).split(QLatin1Char(','));
    if (items.size() <= sign + 1)
        return lines;
    items[sign + 1] = QString::number(RulerPointCodes[std::size_t(item)]);
    QStringList result = lines;
    result[line - 1] = items.join(QLatin1Char(','));
    return result;
}

QStringList WithPointShown(const QStringList& lines, int code, bool shown)
{
    if (!InRange(code, 2, HighestPointCode))
        return lines;
    // Code 2 lands in column 8 and code 37 in column 43. Column 7 belongs to code 1, which the
    // range check leaves alone.
    return WithTextAt(lines, PointLine, ValueColumn - 1 + code, Flag(shown));
}

QStringList WithSymbolLevels(const QStringList& lines, int levels)
{
    return InRange(levels, 1, 3) ? WithSettingsValue(lines, LevelsLine, QString::number(levels)) : lines;
}

QStringList WithChartOption(const QStringList& lines, ChartOption option, bool on)
{
    return WithTextAt(lines, FirstOptionLine + static_cast<int>(option), ValueColumn, Flag(on));
}

QStringList WithReceptionMode(const QStringList& lines, int mode)
{
    return InRange(mode, 1, 3) ? WithTextAt(lines, ReceptionLine, ValueColumn, QString::number(mode)) : lines;
}

QStringList WithReceptionFlag(const QStringList& lines, int flag, bool on)
{
    // Column 7 holds the mode, so flags 1 to 4 take columns 8 to 11.
    return InRange(flag, 1, 4) ? WithTextAt(lines, ReceptionLine, ValueColumn + flag, Flag(on)) : lines;
}

QStringList WithHouseSystem(const QStringList& lines, int system)
{
    return InRange(system, 1, 9) ? WithSettingsValue(lines, HouseSystemLine, QString::number(system)) : lines;
}

QStringList WithPolarHouseSystem(const QStringList& lines, int system)
{
    return InRange(system, 7, 9) ? WithSettingsValue(lines, PolarSystemLine, QString::number(system)) : lines;
}

QStringList WithCuspOrb(const QStringList& lines, int minutes)
{
    if (!InRange(minutes, 0, HighestCuspOrb) || minutes % OrbStepMinutes != 0)
        return lines;
    return WithSettingsValue(lines, CuspOrbLine, MinutesText(minutes));
}
