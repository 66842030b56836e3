#pragma once
// Positions as the tables, panels and reports show them: longitudes, sign
// positions, latitudes and declinations, arc-second angles, motion marks,
// place coordinates and the titles of aspect and event codes. Names come from
// the interface language lists; nothing here keeps state.

#include "foundation/utils/Angles.h"

#include <QString>
#include <array>

// [0] degrees zero-padded to 3 digits; [1] the degrees as a position within
// the sign (takes precedence); [2] seconds shown. Empty means all three on.
struct LongitudeTextOptions {
    bool padDegrees = true;
    bool withinSign = true;
    bool withSeconds = true;
};

QString FormatLongitude(LongitudeTextOptions options, double x);
// A packed sign position with seconds (ddSss... as FormatLongitude gives it
// within the sign) with the sign number replaced by the sign's name.
QString FormatSignPosition(const QString& packed);
QString FormatLatitude(double x);
// An angle folded onto 0..180 degrees.
QString FormatArcSec(long long secs);
QString MotionText(QChar letter);

// [latitude, longitude] of the first 11 characters of a coordinate code.
std::array<double, 2> ParseLocationCoords(const QString& location);
QString FormatLocationCoords(const QString& location);
// The place name of a location string, followed by its country code.
QString LocationPlaceText(const QString& location);
// Latitude and longitude with four decimals, as the web time-zone request
// takes them.
QString CoordsToDecimalText(const std::array<double, 2>& coords);

// The title of an aspect key PPAAAQQ.
QString FormatAspectCode(const QString& code);
// The title of a forecast event key.
QString FormatPointCode(const QString& code);
bool IsMainAspectAngle(int angle);
// The relationship letter of a chart pair from the two charts' sex letters
// and the item chosen in the main window's relationship box.
QChar GetPairTypeChar(const QString& genders, int relationshipItem);
