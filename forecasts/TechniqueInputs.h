#pragma once
// What the forecast searches of a snapshot depend on, as one comparable
// value: for every kind, its natal points, the points it searches, the
// aberration option and the orbs (the orb table and its rule, the orb of
// every pair and aspect worked out from them, the applying and separating
// percentages, the sign rule). The colours and line styles of the orb lists
// are left out: they change how a table looks, never what it finds. The
// tables that keep computed events key them with it.

#include "forecasts/NatalSnapshot.h"

#include <QList>
#include <QString>
#include <vector>

struct TechniqueInputs {
    QString Switches;
    std::vector<double> Values;
    // The orb tables, megabytes in all, held as the settings hold them: a key
    // shares them with its snapshot, and a snapshot copied from it matches at
    // once.
    std::vector<QList<double>> Tables;
    bool operator==(const TechniqueInputs&) const = default;
};

TechniqueInputs TechniqueInputsOf(const ForecastNatalSnapshot& Snapshot);
// Whether Held is the key of Snapshot, read in place: a cache checks its key
// at every draw without building a new one.
bool InputsMatch(const TechniqueInputs& Held, const ForecastNatalSnapshot& Snapshot);
