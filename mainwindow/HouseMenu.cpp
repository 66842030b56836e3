/*
 * Decides which house systems a latitude admits, writes the chosen one into the settings lines,
 * and fills and reads the thematic chart's two boxes.
 */
#include "mainwindow/HouseMenu.h"

#include "calculation/Planets.h"
#include "drawing/GlyphTables.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <cmath>

namespace {

// The settings key and its padding come before the number.
constexpr int LineKeyWidth = 6;

} // namespace

bool IsPolarLatitude(double Latitude)
{
    // The sign is dropped, so both hemispheres count; a latitude exactly at the limit is not
    // polar.
    return std::fabs(Latitude) > PolarLatitudeLimit;
}

bool IsHouseSystemAllowed(int System, double Latitude)
{
    return System >= FirstPolarHouseSystem || !IsPolarLatitude(Latitude);
}

QStringList WithHouseSystem(QStringList Lines, int System, double Latitude)
{
    const int line = IsPolarLatitude(Latitude) ? PolarHouseSystemLine : HouseSystemLine;
    QString& text = CheckedAt(Lines, line - 1);
    if (text.size() < LineKeyWidth)
        ThrowRangeError(text);
    // Only the number after the six-character key is replaced: system 7 at a polar latitude gives
    // "Hpol  7". Lines is a copy, so the caller's list stays unchanged.
    text = text.left(LineKeyWidth) + QString::number(System);
    return Lines;
}

namespace {

constexpr int ThematicPointCount = 25;

} // namespace

QStringList ThematicCuspItems()
{
    QStringList items;
    for (int house = 1; house <= 12; ++house)
        items << (house % 3 == 1 ? CuspRowLabels.at((house - 1) / 3) : IntToStrZero(house, 2));
    return items;
}

QStringList ThematicPointItems()
{
    QStringList items;
    for (int row = 1; row <= ThematicPointCount; ++row)
        items << MainList91.value(PointDisplayOrder.at(row));
    return items;
}

ThematicRotation ThematicChoice(int CuspItem, int PointItem)
{
    // An index of -1, a box with nothing selected, becomes house 1 or the first point.
    return {std::clamp(CuspItem, 0, 11) + 1, PointDisplayOrder.at(std::clamp(PointItem, 0, ThematicPointCount - 1) + 1)};
}
