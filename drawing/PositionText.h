#pragma once
// The texts the chart page writes for positions, motion, coordinates, dates
// and times. Angles are rounded to whole seconds before they are split, so a
// value just under a minute never shows as 59".

#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>

// "R" retrograde, "Ś" and "Ș" the two stations, "" direct.
QString MotionMarkText(QChar letter);
// Two-digit degrees in the sign, "[", sign 01-12, "]", minutes, "'",
// seconds, '"': 10°30'15" of Aries is 10[01]30'15".
QString PackedSignPosition(double longitude);
// The position text of the page: degrees, five blanks where the sign glyph
// goes, minutes and seconds; Sign gets 1..12.
QString PointPositionText(double longitude, int& sign);
// Degrees, minutes and seconds, unpadded degrees with "°" (RAMC, right
// ascension); with ThreeDigits the degrees are padded to three digits.
QString DegreesText(double degrees, bool threeDigits);
// |latitude| as 52°N31'07"-style text with narrow spaces, S for negative.
QString LatitudeText(double degrees);
// Hours as h:mm:ss.
QString HoursText(double hours);
// The sign, a narrow space and the offset as hours (with ":mm" and ":ss"
// only when they are not zero), one leading hour zero dropped.
QString UtcOffsetText(int seconds);
// Latitude and longitude of a location string as the record holds them.
QString LocationCoordsText(const QString& location);
// The place name, with the upper-cased country code after a comma.
QString LocationPlaceName(const QString& location);
// A date or time pattern ("[d] [mmmm] [yyyy]", "[HH]:[nn]:[ss]") filled
// from the time; the month names are the interface language's.
QString FillTimePattern(const TimeArray& time, const QString& pattern);
