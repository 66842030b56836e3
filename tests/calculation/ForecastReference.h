#pragma once
// The forecast points as swetest gives them, and the comparison of a moving
// chart with them.

#include "calculation/ForecastSearch.h"

#include <QStringList>
#include <span>
#include <string>
#include <vector>

struct ReferencePoint {
    double Longitude, Speed, Declination, DeclinationSpeed;
};

// The fifteen forecast slots at a universal-time Julian day.
std::vector<ReferencePoint> ReferenceSlots(double jd);

// Slots 0 to LastSlot in use and equal to the reference; positions within
// Tolerance degrees, speeds within 0.0001 degrees a day, motion the same way.
void ExpectForecastPoints(std::span<const MovingPoint> points, const std::vector<ReferencePoint>& reference,
                          int lastSlot, double tolerance, const std::string& where);

// The item texts of found aspects or events, in order.
template <typename Items>
QStringList ItemTexts(const Items& items)
{
    QStringList texts;
    for (const auto& item : items)
        texts << item.Item();
    return texts;
}
