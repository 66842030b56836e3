#pragma once
// The sensitive points of a chart: the natal Sun plus and minus the arc from
// each house cusp to each planet, where the Sun of the transits or of a
// partner's chart brings that planet's pairing with that house to life.
// Each point carries 36 topic marks; the pickers choose the points the Sun
// passes in a month and those near one longitude.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"
#include "foundation/utils/Timestamps.h"

#include <QString>
#include <QStringList>
#include <vector>

constexpr int SensitiveTopicCount = 36;

struct SensitivePoint {
    int Cusp = 0;     // 1-12; 0 for the natal Sun itself
    int Planet = 0;   // 1 Sun to 12 south node; 0 for the natal Sun
    int Position = 0; // arc-seconds, (-648000, 648000]; the Sun's own 0 to 1295999
    QString Marks;    // '*' where the point concerns topic k (counted from 1), else '.'
    // Cusp, planet, the signed position in eight characters and the marks.
    QString Line() const;
};

// What the points are computed from, by point code (1-12) and cusp (1-12).
struct SensitiveChart {
    std::vector<double> Longitudes; // index 0 unused; negative: not in use
    std::vector<double> Cusps;      // [1..12]
    QString Strengths[13];          // GetPlanetStrength's text per planet
    bool Woman = false;
    SignTable Rulers{};
    SignTable CoRulers{};
};

// The natal Sun first, then two points (plus, then minus) per cusp and planet
// in use, ordered by their lines regardless of letter case.
std::vector<SensitivePoint> SensitivePointsOf(const SensitiveChart& Chart);

// The chart of a birth (universal time, latitude and longitude in degrees),
// with the rulers and the apparent-position choice of its own kind's settings.
SensitiveChart SensitiveChartOf(const TimeArray& BirthUt, double Latitude, double Longitude, bool Woman,
                                const ChartSettingsValues& Settings);

// The points the Sun reaches from three days before the month to three days
// after it: two digits (the day of the month plus 2), the point's line, "$-7".
// Offset, in seconds, turns 0 h universal time into the place's midnight.
QStringList ListSunPassages(const std::vector<SensitivePoint>& Points, int Year, int Month, int Offset);

// The points within 5 degrees of the longitude: whole degrees of the
// distance, the line, "$" and the distance in arc-seconds. The natal Sun
// from 3 degrees on loses its marks; of each pair only the nearer point counts.
QStringList ListNearLongitude(const std::vector<SensitivePoint>& Points, double Longitude);

// The sensitive points of a computed chart within reach of another chart's
// Sun (a longitude), as the double chart lists them beside its grid.
QStringList SensitiveContactsOf(const ChartState& Chart, double OtherSun, const ChartSettingsValues& Settings);
