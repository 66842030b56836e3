#pragma once
// The charts the main window shows and what belongs to the pair or to the
// window rather than to one chart. Every window of the main window's layer
// reads these in place; the calculation and the opening routines write them.

#include "calculation/ChartState.h"
#include "calculation/ForecastSearch.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

extern ChartState FirstChart;
// The partner of a double chart (kinds Y, B, U), or the moving points of a
// technique chart (TPWAXZ) with the moment they stand at; keeps the last
// pair otherwise.
extern ChartState SecondChart;

// What belongs to the pair or to the main window rather than to one chart.
extern QString CurrentChartRecord;
extern QString SecondChartRecord;
extern QString RelocationNatalRecord;
extern QChar ChartKind;
extern QChar SettingsKind;
// The chart and orb settings of SettingsKind: the shown charts are computed
// with these values, never with a kind another window loads.
extern ChartSettingsValues ShownChartSettings;
extern OrbSettingsValues ShownOrbSettings;
extern QString ChartKindName;
extern int HouseSystem;
// The returning body's birth longitude, which a return chart shows in its
// place; only while the return panel shows that return.
extern std::optional<double> ReturnLongitude;
// The list the page and the table windows show: FirstChart.AspectList,
// SynastryAspectList or TechniqueAspectList; never owned.
extern const QStringList* CurrentAspectList;
extern QStringList SynastryAspectList;
// The aspects of a technique chart's moving points to the birth chart.
extern QStringList TechniqueAspectList;
// The moving points of that chart as the technique computed them (SecondChart
// holds them by point code for the page); the distances table measures them.
extern MovingPointData TechniqueMovingPoints;
// Each partner's sensitive points near the other's Sun (first, second chart).
extern QStringList EventList1;
extern QStringList EventList2;
// [0] topocentric + 2 x apparent positions; [1] live ticks since the last
// full repaint; [2] the Moon's sign at the last full repaint.
extern std::array<int, 3> CalcState;
