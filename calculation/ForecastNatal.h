#pragma once
// The forecast person's natal chart as each technique sees it. A technique
// computes the birth chart with its own kind's chart settings (the points it
// looks at, apparent or topocentric positions, the houses, the night option of
// Fortune) and its own orbs, never with the settings the main window shows.

#include "calculation/ChartPipeline.h"
#include "calculation/ForecastSearch.h"

#include <QChar>
#include <QString>

// The natal chart of a chart record's birth (the universal time of columns
// 16-29, the place from column 55) computed with the settings values given.
ChartState CalcForecastNatalChart(const QString& Record, const ChartSettingsValues& ChartSettings,
                                  const OrbSettingsValues& OrbSettings);

// The natal points a technique searches against: points 1-25 and the cusps
// 51-62 of the chart, the declinations of points 1-25; a point the ephemeris
// could not compute stays not in use.
NatalPoints NatalPointsOf(const ChartState& Chart);

// What one technique searches with: its kind's settings and the natal chart
// they give.
struct TechniqueNatal {
    TechniqueSettings Settings;
    ChartState Chart;
    NatalPoints Points;
};
TechniqueNatal CalcTechniqueNatal(const QString& Record, QChar Kind, const ChartSettingsValues& ChartSettings,
                                  const OrbSettingsValues& OrbSettings);
TechniqueNatal LoadTechniqueNatal(const QString& Record, QChar Kind);
