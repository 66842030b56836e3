#pragma once
// The steps of a chart calculation that are plain arithmetic on the
// ephemeris results: universal time, Part of
// Fortune, the wheel's point list, the thematic rotation, the counts, the
// planetary hour and the Moon's aspects around the chart moment.

#include "foundation/utils/Timestamps.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The universal time of a chart: local time less the offset for the time mode
// 'L'; the record's own universal time for every other mode.
TimeArray ChartUniversalTime(const TimeArray& ChartTime, int ZoneOffset, QChar TimeBasis,
                             const Timestamp& ChartUtcStamp);

// Ascendant + Moon - Sun, or Ascendant + Sun - Moon for a night chart with the
// night option on.
double PartOfFortune(double Ascendant, double Sun, double Moon, bool NightChart);

// One entry of a wheel point list: the longitude as "ddd.dd" (cut, not
// rounded) followed by the two-digit point code.
QString WheelPointEntry(double Longitude, int Code);

// "$"-joined entries of the shown points 1-25: the longitude with three
// integer digits and two decimals, then the two-digit code ("123.4501").
// A point not in use (negative longitude) is left out.
QString BuildWheelPointList(const std::vector<double>& PointLongitudes, const QString& PointFlags);

// Turns cusps 1-12 so that cusp House falls on Longitude, keeping their distances.
void RotateCusps(std::vector<double>& HouseCusps, int House, double Longitude);

// Planets 1-10 per quadrant (houses 1-3, 4-6, 7-9, 10-12) and per sign; a
// planet without a house or position is not counted.
std::array<int, 4> CountQuadrants(const std::vector<int>& BodyHouses);
std::array<int, 12> CountSigns(const std::vector<double>& PointLongitudes);

// Day ruler, hour ruler and hour number 1-24 ("133": a Sunday, its third
// hour, ruled by Mercury). Where the Sun stays above the horizon all day the
// day ruler is followed by "0-1", where it stays below by "0-2": with
// A = -tan(latitude) tan(declination), |A| > 1 and latitude and declination
// of the same sign make the Sun circumpolar (it never sets).
QString PlanetaryHourText(const TimeArray& LocalTime, double Latitude, double SunDeclination,
                          double SunRightAscension, double Armc);

// The Moon's aspects in its sign, without the first and the last entry, split
// at the chart moment; for a horary chart only aspects to points 1-10 count.
void SplitMoonAspects(const QStringList& MoonSignAspects, const Timestamp& ChartMoment, bool Horary,
                      QStringList& Before, QStringList& After);

// Delta T in seconds with sign and one decimal, a blank and the unit word.
QString FormatDeltaT(double DeltaTDays, const QString& Unit);
