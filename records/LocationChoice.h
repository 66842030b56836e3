#pragma once
// What the location window decides, apart from its boxes: the place line it
// writes, the relocation record it builds, and for a return the years it
// offers and the return it chooses first.

#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <optional>
#include <vector>

// The four uses of the location window; its opener names one.
enum class LocationWindowMode { CurrentLocation, Relocation, SolarReturn, LunarReturn };

bool IsReturnMode(LocationWindowMode mode);
// The record's kind letter of a chart made in Mode: 'C', 'R', 'S' or 'L'.
QChar KindLetterOfMode(LocationWindowMode mode);
QString LocationHelpTopic(LocationWindowMode mode);

// The location string of a city of the place lists (coordinate code + name)
// in a country and region; nothing when the city's coordinates are not a
// valid code, so a damaged city line never becomes a chart's or the user's place.
std::optional<QString> LocationOfCity(const QString& cityLine, const QString& countryCode, const QString& regionCode);

// The chart record moved to Location: its universal time and name kept, no
// local time (the new place's clock gives it), time mode and kind 'R'.
QString RelocationRecord(const QString& chartRecord, const QString& location);

// The years the return panel lists, first..last, and the one it shows.
struct ReturnYearList {
    int first = 0;
    int last = 0;
    int chosen = 0;
};

// For a birth chart shown, the return in force today: a solar return of
// this year only once the birthday has come. Otherwise the year of the
// return chart shown. Today is a local timestamp.
ReturnYearList ReturnYearsFor(LocationWindowMode mode, const Timestamp& today, const QString& natalRecord,
                              const QString& shownRecord, bool natalShown, int yearMin, int yearMax);

// Whether the local time stamp's year lies within YearMin..YearMax, the
// years a chart can be kept for.
bool IsYearWithinLimits(const Timestamp& local, int yearMin, int yearMax);
