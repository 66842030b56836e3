#pragma once
// The time-region rules of a chart's place as the opening routines use them:
// the offset in force at a local moment.

#include "mainwindow/ChartOpening.h"

#include <QStringList>

// The rules of the location's time region; empty when it has none.
QStringList RulesOfLocation(const QString& location);
// Standard plus daylight-saving offset at a local moment; a local time the
// clocks skipped reads with the offset after the change.
OffsetAtLocalTime RulesOffset(const QStringList& rules);
