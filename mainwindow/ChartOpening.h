#pragma once
// How a chart record becomes the time, kind and place of the chart shown:
// the record's checks, the kind it opens as, and the local time and zone
// offset its time mode gives. The time-region rules reach these functions as
// the place's clock, so they are tested without the rule files.

#include "foundation/utils/PlaceClock.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>

// Whether the record holds every fixed column (ChartRecordMinLength) and its
// two timestamps are digits; a record that fails is refused before anything
// of it is read. Unlike a stored record it may be of any kind and time mode.
bool IsCompleteChartRecord(const QString& record);

// The kind a record opens as. Technique letters (GJTPWAXZ) become the kind;
// any other letter is the sex or kind letter of the record and sets Gender;
// while a double chart is shown the kind stays. A return shown with the
// natal chart (returnWithNatal) becomes B for a solar and U for a lunar return
// (currentRecordLetter, the shown record's letter 54). The result is not
// checked against the known kinds; the caller does that.
QChar KindOfRecord(QChar recordLetter, QChar currentKind, bool returnWithNatal, QChar currentRecordLetter,
                   QChar& gender);

struct RecordTime {
    Timestamp LocalTime; // the record's, or for a relocation the new place's
    int ZoneOffset = 0;
};

// The local time and zone offset of a record of time mode timeBasis. Only the
// modes 'L' and 'R' at a place with a time region take the offset from the
// place's clock; every other record keeps the offset it was saved with (its
// local time minus its universal time). A relocation record keeps its
// universal time, and its local time becomes that of the new place.
RecordTime ResolveRecordTime(QChar timeBasis, const Timestamp& localTime, const Timestamp& universalTime,
                             const QString& location, const PlaceClock& clock);

// Whether a location string names a country and region (characters 12-15 not "0000").
bool HasTimeRegion(const QString& location);
