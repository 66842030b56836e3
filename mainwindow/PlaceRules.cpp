#include "mainwindow/PlaceRules.h"

#include "records/TimeRegions.h"

QStringList RulesOfLocation(const QString& location)
{
    return LoadTimeRegionRules(GetTimeRegionName(location));
}

OffsetAtLocalTime RulesOffset(const QStringList& rules)
{
    return [rules](const Timestamp& localTime) {
        const TimeRegionState state = GetTimeRegionState(localTime, rules);
        if (state[2] == LocalTimeSkipped)
            return state[3] + state[4];
        return state[0] + state[1];
    };
}
