#pragma once
// One computed chart. A ChartState holds everything computed
// for one chart; the main window keeps one for the chart shown and one for the
// other chart of a double chart (synastry, or a return with the natal chart), so the same
// code computes or draws either chart without swapping arrays.
//
// Arrays are indexed by PointCode (1-10 Sun to Pluto, 11 true node, 12 south
// node, 13 Chiron, 14-17 Ceres to Vesta, 18-19 apogees, 20 Part of Fortune,
// 21-22 Vertex and anti-Vertex, 23-24 formula points, 25 mean node, 51-62 the
// cusps of houses 1-12); longitudes and right ascensions are degrees in
// [0, 360), latitudes and declinations degrees north positive, speeds degrees
// per day. The positions the aspect list reads (PointLongitudes,
// BodyLongitudes, LongitudeSpeeds, Declinations, DeclinationsAhead) come from
// ChartPositions, so a ChartState is handed to CalcAspects as it is.

#include "calculation/Planets.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct ChartState : ChartPositions {
    // Identity, time and place, set by the opening routines.
    QString ChartName;        // record characters 30-53, trimmed
    QString ChartFileName;    // ChartName safe for file names; the moment for kind C
    QChar ChartGender;        // record character 54
    QChar TimeBasis;          // record character 15, a time mode letter
    QString ChartLocation;    // record from character 55: a location string
    std::vector<double> GeoPosition = std::vector<double>(2, 0.0); // latitude, longitude
    int ZoneOffset = 0;       // seconds of local time minus universal time
    TimeArray ChartTime = TimeArray(6, 0);    // local
    Timestamp ChartUtcStamp;                  // as the record gives it
    TimeArray ChartUtcTime = TimeArray(6, 0); // used for the computation
    QStringList ChartTimeRegionRules;

    // Computed by CalculateChart.
    double JulianDay = 0;
    double JulianCenturies = 0;
    QString DeltaTText;
    // [1-12] cusps (after the thematic rotation), [13] ARMC, [14] Vertex.
    std::vector<double> HouseCusps = std::vector<double>(15, 0.0);
    double Armc = 0;
    std::vector<double> BodyLatitudes = std::vector<double>(BodyCount + 1, 0.0);
    // Point p at index p - 1.
    std::vector<double> RightAscensions = std::vector<double>(BodyCount, 0.0);
    std::vector<double> DeclinationSpeeds = std::vector<double>(PointArraySize, 0.0);
    // House 1-12 of each point, a house beginning HouseCuspOrb before its cusp,
    // taken before the thematic rotation.
    std::vector<int> BodyHouses = std::vector<int>(BodyCount + 1, 0);
    QString MotionLetters;    // character p: 'D', 'R', 'S' or 'T'
    QString WheelPointList;   // "$"-joined "ddd.ddcc" of the shown points
    QStringList AspectList;
    QString AspectText;
    std::vector<QString> PlanetStrengthTexts = std::vector<QString>(BodyCount + 1);
    std::vector<QString> BodyStarTexts = std::vector<QString>(BodyCount + 1);
    QString PlanetStarContacts; // seven '0'/'1'
    QString NarrowStarContacts; // the same with 0.5 degree orbs
    QString AngleStarsText1;    // stars on the Ascendant
    QString AngleStarsText0;    // stars on the Midheaven
    QString MoonPhaseCode;
    QChar MoonPhaseLetter;
    int LunarDay = 0;
    QString MoonVoidText;
    QStringList MoonSignAspects;
    QString MoonLastAspect;
    QStringList MoonAspectsAfter;
    QStringList MoonAspectsBefore;
    QString PlanetaryHourText;
    std::array<int, 4> QuadrantCounts{};
    std::array<int, 12> SignCounts{};
    // The calculation layer's last six values per point (ecliptic, then equatorial).
    std::vector<std::vector<double>> BodyPositions = std::vector<std::vector<double>>(BodyCount + 1);
};
