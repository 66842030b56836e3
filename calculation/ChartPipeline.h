#pragma once
// Computes one chart into its ChartState: universal time, Julian day, Delta T,
// houses, every point's ecliptic and equatorial position and motion, Part of
// Fortune and Vertex, houses of the points, the wheel's point list, aspects,
// star contacts, strength, Moon phase and lunar day, planetary hour, the
// Moon's course and the quadrant and sign counts. The astronomy is the
// calculation layer's; this fixes the order of the calls and where each result
// goes. The chart and orb settings are values handed in: the main window's
// chart and a forecast's natal chart are computed alike, each with its own.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"
#include "calculation/HorarySettings.h"
#include "calculation/OrbSettings.h"

#include <optional>

// A thematic chart: the cusp of House (1-12) is turned onto Point.
struct ThematicRotation {
    int House = 1;
    int Point = 1;
};

// What the calculation needs besides the chart's own time and place.
struct ChartRequest {
    QChar Kind = QLatin1Char('N');
    int HouseSystem = 1;
    // A return's body at its birth longitude; nothing for a return record
    // opened without its birth chart.
    std::optional<double> ReturnLongitude;
    std::optional<ThematicRotation> Thematic;
    // The finding-point flags the Moon's course reads for kinds H and D.
    QString FindingPoints;
    // For kind H: the weights that score the planets' strength, and the
    // average daily motion of each point as text, entry by point code.
    // Without weights a horary chart shows no strength.
    std::optional<HorarySettings> Horary;
    QStringList AverageMotions;
};

// The house system a chart of these settings uses at the latitude: the polar
// system beyond the polar circles.
int HouseSystemOf(const ChartSettingsValues& Settings, double Latitude);

// How a chart of these settings sees the bodies: from its own place when it
// is topocentric. Whatever computes more positions for the chart (the horary
// event search) sees them the same way.
SkyView ChartView(const ChartState& Chart, const ChartSettingsValues& Settings);

// Fills every computed member of Chart from its ChartTime, ZoneOffset,
// TimeBasis, ChartUtcStamp and GeoPosition, with the chart and orb settings
// given. A point the ephemeris cannot compute is marked not in use
// (PointLongitudes -1) and left out of the wheel, the houses, the counts and
// the aspects.
void CalculateChart(ChartState& Chart, const ChartRequest& Request, const ChartSettingsValues& ChartSettings,
                    const OrbSettingsValues& OrbSettings);
