#pragma once
// Runs the Swiss Ephemeris' own command-line tool as the independent
// reference of the position, house and time tests.

#include <QString>
#include <QStringList>
#include <vector>

inline const QString EphemerisFolder = QStringLiteral("/usr/share/libswe/ephe");

// A chart record of a test chart born at Universal (also its local time) at Coordinates.
inline QString Record(const QString& universal, QChar sex, const QString& coordinates)
{
    return universal + QLatin1Char('L') + universal + QStringLiteral("A test chart            ") + sex + coordinates +
           QStringLiteral("gb01Test");
}

// The tool's output lines for the arguments (the ephemeris folder and the
// Swiss Ephemeris files are always selected).
QStringList RunSwetest(const QStringList& arguments);

// One output row split at the column gap ","; row[0] is the body's name.
struct SwetestRow {
    bool Failed = false;  // the tool reported an error for this body
    std::vector<double> Values;
};

// The rows of a -p list in order, an "error:" line marking the next row failed.
std::vector<SwetestRow> ParseSwetestRows(const QStringList& lines);

// The number after Label in the header ("UT:", "delta t:").
double SwetestHeaderValue(const QStringList& lines, const QString& label);
