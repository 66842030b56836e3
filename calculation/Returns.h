#pragma once
// Solar and lunar returns: the moments of a year at which the Sun or the
// Moon comes back to its longitude in the birth chart. Both longitudes are
// computed here, in one frame (the geocentric ecliptic of the view handed
// in), so a topocentric display of the birth chart never shifts a return.

#include "calculation/Planets.h"
#include "foundation/utils/PlaceClock.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <vector>

enum class ReturnBody { Sun, Moon };

// The birth moment the returns belong to.
struct ReturnNatal {
    Timestamp Local;     // the birth chart's clock time: the solar search starts on its birthday
    Timestamp Universal; // the birth moment
};

struct ReturnMoment {
    Timestamp Universal;
    Timestamp Local;
    // The time-mode letter of the local time: 'L' a clock time that occurs
    // once, '-' and '+' the first and second reading of a doubled one.
    QChar Reading;
};

struct ReturnSearch {
    double NatalLongitude = 0.0; // the returning body's birth longitude
    std::vector<ReturnMoment> Moments;
};

// The returning body's longitude at birth, in the frame the search uses.
double ReturnNatalLongitude(ReturnBody Body, const ReturnNatal& Natal, const SkyView& View = {});

// The returns of Body in universal year Year (the one solar return, or every
// lunar return inside the year), each located to the second, with its clock
// time at the return place. View must be geocentric (no observer): the
// aberration option is the only setting that moves the bodies here.
ReturnSearch FindReturns(ReturnBody Body, const ReturnNatal& Natal, int Year, const PlaceClock& Clock,
                         const SkyView& View = {});

// The lunar return a list opens on: the one shown (ShownReturn, its
// universal moment, when a return chart is on the page), otherwise the last
// one dated on or before today's universal date (the return in force), and
// the first of a year still to come. Dates are compared in universal time,
// as the list gives them.
int LunarReturnToChoose(const std::vector<Timestamp>& Moments, const Timestamp& TodayUniversal,
                        const Timestamp& ShownReturn = {});

// The clock time of a universal moment with its time-mode letter.
ReturnMoment ReturnMomentAt(const Timestamp& Universal, const PlaceClock& Clock);

// A line of the return lists: the universal moment in words, padded or cut
// to 50 characters, followed by the moment as a timestamp (columns 51-64).
QString ReturnItemText(const Timestamp& Universal);
// The universal moment of a return line; empty for a line too short to hold one.
Timestamp ReturnItemMoment(const QString& Item);
