#include "mainwindow/HouseMenu.h"

#include "calculation/Planets.h"
#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"

#include <cmath>

namespace {

// The settings key and its padding come before the number.
constexpr int LineKeyWidth = 6;

} // namespace

bool IsPolarLatitude(double Latitude)
{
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
    text = text.left(LineKeyWidth) + QString::number(System);
    return Lines;
}
