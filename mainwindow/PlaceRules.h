#pragma once
// The time-region rules of a chart's place.

#include <QStringList>

// The rules of the location's time region; empty when it has none.
QStringList RulesOfLocation(const QString& location);
