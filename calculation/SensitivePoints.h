#pragma once
// Sensitive points of a natal chart: the natal Sun moved forward and back by
// the arc from each house cusp to each planet. When a Sun (of the transits or
// of a partner) reaches one, the pairing of that planet with that house is
// active. Each point carries marks for 36 life topics. Plain functions;
// nothing is kept between calls.
//
// A point line: cusp (2 digits, "00" for the Sun line), planet (2 digits),
// the point as signed arc-seconds ('-' or '0' and seven digits; the Sun line
// has eight digits 0-1295999), then 36 topic marks '*' or '.'.

#include "calculation/EqArcs.h"

#include <QString>
#include <QStringList>
#include <vector>

constexpr int SensitiveTopicCount = 36;

// What the points of one chart are built from.
struct SensitiveChart {
    // Longitudes by point code; codes 1-12 are read, PointNotInUse for a body
    // the ephemeris could not give.
    std::vector<double> Positions;
    // [1..12] the house cusps.
    std::vector<double> Cusps;
    // Character k is '1' when planet k (1-7) touches a star of its own nature.
    QString StarFlags;
    bool Woman = false;
};

// The point lines of a chart, sorted: the Sun line first, then the Plus and
// Minus lines of each cusp and planet side by side. A body not in use gives
// no lines; no Sun, no list.
QStringList SensitivePointLines(const SensitiveChart& Chart, const SignRulerTables& Rulers);

// The chart a record's birth moment and place give (houses by
// BirthHouseSystem), apparent positions or not as Aberration says.
SensitiveChart SensitiveChartOfRecord(const QString& Record, bool Aberration);

// The point lines of a chart record, with the ruler tables and the aberration
// option of the chart kind the points are shown for.
QStringList CalcSensitivePoints(const QString& Record, const SignRulerTables& Rulers, bool Aberration);

// The points the Sun passes from three days before the month to three days
// after it: two digits of the day + 2, the line, "$-7". Offset (seconds) is
// added to 0 h universal time of the 15th, the moment the Sun is taken at.
QStringList ListSunPassages(const QStringList& Points, int Year, int Month, int Offset, bool Aberration);

// The points within 5 degrees of Longitude: whole degrees of the distance,
// the line, "$", the distance in arc-seconds. The Sun line counts up to 3
// degrees with its marks and up to 5 without them; of each Plus and Minus
// pair only the nearer point is listed.
QStringList ListNearLongitude(const QStringList& Points, double Longitude);
