/*
 * Finds a location's time region by name, then loads its rules.
 */
#include "mainwindow/PlaceRules.h"

#include "records/TimeRegions.h"

QStringList RulesOfLocation(const QString& location)
{
    return LoadTimeRegionRules(GetTimeRegionName(location));
}
