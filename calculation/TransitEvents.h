#pragma once
// Transits as events of a month: when an aspect of a slow planet to the
// natal chart is closest or exact, and when the planet stations, found by
// stepping the month ephemeris a day at a time.

#include "calculation/ForecastSearch.h"
#include "calculation/MonthEphemeris.h"

#include <QChar>
#include <QString>
#include <vector>

// '~' within orb (dated the day of the smallest distance), 'E' exact (dated
// the first day after its letter changed), 'D' or 'R' the moving planet turns
// direct or retrograde (dated the day of the station, with the distance of
// the days after it).
struct MonthEvent {
    ForecastAspect Aspect;
    QChar Mark;
    int Day = 0;
    // The aspect item followed by the mark and the two-digit day.
    QString Item() const;
};
using MonthEvents = std::vector<MonthEvent>;

// The events of the planets from Jupiter on, one per aspect, in the order of
// their item texts regardless of letter case.
MonthEvents CalcMonthTransits(const MonthEphemeris& Ephemeris, const NatalPoints& Natal,
                              const TechniqueSettings& Settings, const QString& FactorFlags);
