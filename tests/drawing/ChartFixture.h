#pragma once
// A natal chart for the drawing tests: London, 15 June 1990 12:00 UT, Placidus.
// Positions from
//   swetest -b15.6.1990 -ut12:00 -p0123456789mtADFGHIJ -fPlsd -house0.1167,51.5,P -eswe
// (the osculating apogee, the formula points and the Part of Fortune are
// placed by hand).

#include "calculation/ChartState.h"

#include <QStringList>

// Shows points 1-22 and 25, two glyph rings, and the line styles of the
// factory orb files (hard red, soft blue, minor dashed).
void UseFixtureChartSettings(int symbolLevels = 2);
ChartState FixtureChart();
// The same chart's partner for double-chart tests: every point 40 degrees on.
ChartState FixturePartner();
// The aspects of the fixture between the bodies 1-10, both ways round, as the
// aspect list holds them.
QStringList FixtureAspects(const ChartState& chart);
// "$"-joined wheel entries of the shown points.
QString WheelListOf(const std::vector<double>& longitudes, const QString& flags);

// Interface texts the page panels show, in English or Russian.
void UseFixtureTexts(bool russian = false);
