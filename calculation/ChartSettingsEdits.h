#pragma once
// Editing a chart settings file held as its lines. Each rewrite changes only
// the characters of its own value, so a kind the user opens and leaves as it
// is (even one with a ruler code the lists do not offer or a cusp orb off
// the 15' steps) keeps its file byte for byte, and every rewrite keeps the
// file valid. Arguments outside what the window offers change nothing.

#include <QString>
#include <QStringList>
#include <vector>

// The point code behind each item of a ruler list: none, Sun to Pluto,
// point 23, Chiron, the true and south nodes, points 18, 19 and 24.
inline const std::vector<int> RulerPointCodes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 13, 11, 12, 18, 19, 24};
// The list item that shows a ruler code; 0 for a code the list lacks.
int RulerItemOfCode(int code);

// The ruler (table 0), co-ruler (1) or exalted planet (2, 3) of a sign
// (0 Aries to 11 Pisces), from a ruler list item.
QStringList WithSignRuler(const QStringList& lines, int table, int sign, int item);
// Whether the point is shown; the Sun (code 1) is always shown.
QStringList WithPointShown(const QStringList& lines, int code, bool shown);
// Rings over which the wheel spreads the glyphs, 1 to 3.
QStringList WithSymbolLevels(const QStringList& lines, int levels);

enum class ChartOption { Topocentric, Aberration, NightBirth };
QStringList WithChartOption(const QStringList& lines, ChartOption option, bool on);
// Mutual reception mode 1 to 3, and its flags: 1 by ruling sign, 2 by
// exaltation, 3 by detriment, 4 by fall.
QStringList WithReceptionMode(const QStringList& lines, int mode);
QStringList WithReceptionFlag(const QStringList& lines, int flag, bool on);

// House system 1 to 9, and the one for polar latitudes, 7 to 9.
QStringList WithHouseSystem(const QStringList& lines, int system);
QStringList WithPolarHouseSystem(const QStringList& lines, int system);
// How far before its cusp a house begins: 0 to 600 arc-minutes in 15' steps.
QStringList WithCuspOrb(const QStringList& lines, int minutes);
