/*
 * Defines the charts and pair data that the main window's code shares, with the starting values.
 */
#include "mainwindow/MainCharts.h"

ChartState FirstChart;
ChartState SecondChart;

QString CurrentChartRecord;
QString SecondChartRecord;
QString RelocationNatalRecord;
QChar ChartKind = QLatin1Char('C');
ChartSettingsValues ShownChartSettings;
OrbSettingsValues ShownOrbSettings;
QChar SettingsKind = QLatin1Char('C');
QString ChartKindName;
int HouseSystem = 1;
std::optional<double> ReturnLongitude;
// Points at a real list from the start, so readers need no null check before the first
// calculation.
const QStringList* CurrentAspectList = &FirstChart.AspectList;
QStringList SynastryAspectList;
QStringList TechniqueAspectList;
MovingPointData TechniqueMovingPoints;
QStringList EventList1;
QStringList EventList2;
std::array<int, 3> CalcState{};
