#pragma once
// Coordinates typed, pasted or picked in a place picker, and the 11-character
// coordinate code they become ("51N29000E00"). Nothing becomes a code before
// every part is in range.

#include <QString>
#include <optional>

struct CoordinateEntry {
    int latitudeDegrees = 0;
    int latitudeMinutes = 0;
    bool south = false;
    int longitudeDegrees = 0;
    int longitudeMinutes = 0;
    bool west = false;
};

// Latitude at most 90°, longitude at most 180°, minutes 0..59 and 00 at either limit.
bool IsCoordinateEntryInRange(const CoordinateEntry& entry);

// The coordinate code, or nothing when a part is out of range.
std::optional<QString> BuildCoordinateCode(const CoordinateEntry& entry);

// The parts of a coordinate code (its first 11 characters); digits that are
// not digits read as 0, as the boxes show them.
CoordinateEntry EntryFromCoordinateCode(const QString& code);

// East longitude in degrees (west negative).
double EastLongitudeOf(const CoordinateEntry& entry);

enum class PastedCoordinates { Read, NotCoordinates, OutOfRange };

// "latitude, longitude" in decimal degrees as a web map copies them
// ("48.8566, 2.3522"); minutes are rounded and capped at 59.
PastedCoordinates ReadPastedCoordinates(const QString& text, CoordinateEntry& entry);

// The web map's centre for a coordinate code: "51,000" for 51N..000E.., with
// "-" for south and west.
QString MapCentreOf(const QString& code);
