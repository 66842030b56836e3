/*
 * Converts place coordinates between the separate parts, the 11-character code and text pasted
 * from a map. CoordinateEntry is the common form between them, and it keeps the direction apart
 * from the sizes, as south and west. BuildCoordinateCode and ReadPastedCoordinates go through the
 * same range check, while EntryFromCoordinateCode takes a code as it comes.
 */
#include "records/PlaceCoordinates.h"

#include "foundation/Utils.h"

#include <QLocale>
#include <cmath>

namespace {

bool AngleInRange(int degrees, int minutes, int maxDegrees)
{
    if (degrees < 0 || degrees > maxDegrees || minutes < 0 || minutes > 59)
        return false;
    // At the limit itself no minutes are allowed: 90°00' passes, 90°01' does not.
    return degrees < maxDegrees || minutes == 0;
}

// Whole degrees and minutes of an absolute angle; minutes never round up to 60.
void SplitDegrees(double value, int& degrees, int& minutes)
{
    const double absolute = std::fabs(value);
    degrees = TruncToInt(absolute);
    // 48.8566 leaves 0.8566 * 60 = 51.396, so 51 minutes; 89.9999 leaves 59.994, which rounds to
    // 60 and is held at 59.
    minutes = std::min(RoundToInt((absolute - degrees) * 60.0), 59);
}

bool ReadDecimal(const QString& text, double& value)
{
    bool ok = false;
    value = QLocale::c().toDouble(text, &ok);
    // Qt also reads words such as "inf" as numbers, which isfinite turns away.
    return ok && std::isfinite(value);
}

} // namespace

bool IsCoordinateEntryInRange(const CoordinateEntry& entry)
{
    return AngleInRange(entry.latitudeDegrees, entry.latitudeMinutes, 90)
           && AngleInRange(entry.longitudeDegrees, entry.longitudeMinutes, 180);
}

std::optional<QString> BuildCoordinateCode(const CoordinateEntry& entry)
{
    if (!IsCoordinateEntryInRange(entry))
        return std::nullopt;
    return IntToStrZero(entry.latitudeDegrees, 2) + (entry.south ? QLatin1Char('S') : QLatin1Char('N'))
           + IntToStrZero(entry.latitudeMinutes, 2) + IntToStrZero(entry.longitudeDegrees, 3)
           + (entry.west ? QLatin1Char('W') : QLatin1Char('E')) + IntToStrZero(entry.longitudeMinutes, 2);
}

CoordinateEntry EntryFromCoordinateCode(const QString& code)
{
    CoordinateEntry entry;
    entry.latitudeDegrees = StrToIntDef(Copy1(code, 1, 2), 0);
    entry.south = CharAt1(code, 3) == QLatin1Char('S');
    entry.latitudeMinutes = StrToIntDef(Copy1(code, 4, 2), 0);
    entry.longitudeDegrees = StrToIntDef(Copy1(code, 6, 3), 0);
    entry.west = CharAt1(code, 9) == QLatin1Char('W');
    entry.longitudeMinutes = StrToIntDef(Copy1(code, 10, 2), 0);
    return entry;
}

double EastLongitudeOf(const CoordinateEntry& entry)
{
    const double degrees = entry.longitudeDegrees + entry.longitudeMinutes / 60.0;
    return entry.west ? -degrees : degrees;
}

PastedCoordinates ReadPastedCoordinates(const QString& text, CoordinateEntry& entry)
{
    // The separator is a comma with a blank, at position 8 in "48.8566, 2.3522"; adding 2 below
    // steps over both. A comma alone is not accepted.
    const int comma = Pos1(QStringLiteral(", "), text);
    double latitude = 0.0, longitude = 0.0;
    if (comma == 0 || !ReadDecimal(Trim(Copy1(text, 1, comma - 1)), latitude)
        || !ReadDecimal(Trim(CopyFrom1(text, comma + 2)), longitude))
        return PastedCoordinates::NotCoordinates;
    if (std::fabs(latitude) > 90.0 || std::fabs(longitude) > 180.0)
        return PastedCoordinates::OutOfRange;
    CoordinateEntry read;
    SplitDegrees(latitude, read.latitudeDegrees, read.latitudeMinutes);
    SplitDegrees(longitude, read.longitudeDegrees, read.longitudeMinutes);
    // Taken from the value itself, since the degrees have lost their sign: -0.5 becomes 0°30'
    // south.
    read.south = latitude < 0;
    read.west = longitude < 0;
    if (!IsCoordinateEntryInRange(read)) // 89.9999 stays 89°59', but 90 with minutes cannot pass
        return PastedCoordinates::OutOfRange;
    // Written on success only, so a refused text leaves the caller's entry as it was.
    entry = read;
    return PastedCoordinates::Read;
}

QString MapCentreOf(const QString& code)
{
    const CoordinateEntry entry = EntryFromCoordinateCode(code);
    return (entry.south ? QStringLiteral("-") : QString()) + IntToStrZero(entry.latitudeDegrees, 2)
           + QLatin1Char(',') + (entry.west ? QStringLiteral("-") : QString())
           + IntToStrZero(entry.longitudeDegrees, 3);
}
