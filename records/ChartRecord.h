#pragma once
// The chart record: one line of fixed columns holding a chart's local and
// universal time, name, kind and place. Columns count from 1:
//  1-14 local time, 15 time mode, 16-29 universal time, 30-53 name (24),
//  54 sex or kind letter, 55-65 coordinates, 66-67 country, 68-69 region,
//  70- place name. Columns 55 onward form the location string.

#include <QString>

constexpr int ChartRecordMinLength = 69;
constexpr int ChartNameWidth = 24;
inline const QString DefaultLocation = QStringLiteral("51N29000E00gb01Greenwich");

// A chart record read once into its columns. A line too short for a column
// leaves that column (and the ones after it) empty; Line() gives back the
// text the columns were read from.
struct ChartRecordFields {
    QString LocalStamp;     // 1-14
    QChar TimeMode;         // 15
    QString UniversalStamp; // 16-29
    QString Name;           // 30-53, as stored: blank-padded to 24
    QChar Kind;             // 54: sex or chart-kind letter
    QString CoordinateCode; // 55-65
    QString Country;        // 66-67
    QString Region;         // 68-69
    QString Place;          // 70 to the end

    // Fields without control characters: each is read as a blank.
    static ChartRecordFields Parse(const QString& record);
    QString TrimmedName() const;
    // Columns 55 onward: coordinates, country, region and place.
    QString Location() const;
    QString Line() const;
};

// The record with its local-time columns replaced by Stamp.
QString WithLocalStamp(const QString& record, const QString& stamp);

// True for a line that the database may hold: long enough, digits where the
// layout has digits ('_' allowed), a known time mode and kind letter, and the
// hemisphere letters in place.
bool IsValidChartRecord(const QString& record);

// The name column: trimmed, cut to 24 characters and padded to exactly 24.
QString ChartNameColumn(const QString& name);
// A record from its parts; Location is a location string.
QString MakeChartRecord(const QString& local, QChar timeMode, const QString& universal, const QString& name,
                        QChar kind, const QString& location);
// Coordinate code + country + region + place name.
QString MakeLocationString(const QString& coordinateCode, const QString& country, const QString& region,
                           const QString& place);
// The 11-character coordinate code from the texts of the coordinate boxes,
// each padded on the left with '0' to its width.
QString MakeCoordinateCode(const QString& latDegrees, QChar northSouth, const QString& latMinutes,
                           const QString& lonDegrees, QChar eastWest, const QString& lonMinutes);

QString ChartLocation(const QString& record);
// Local time, kind letter and coordinates: the key of the chart's
// rectification event file, which survives a change of name or place name.
QString RectificationKey(const QString& record);
QString RectificationFileName(const QString& record);
