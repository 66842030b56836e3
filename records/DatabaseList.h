#pragma once
// The chart database as the database window lists it: filtering by chart
// kind, the display line of each record and sorting by a column.

#include <QString>
#include <QStringList>
#include <functional>

// The display part ends at character 155; the record follows from 156 on.
inline constexpr int DatabaseRecordColumn = 156;

enum class DatabaseSort { FileOrder = 0, Name = 1, Kind = 2, Date = 3, Place = 4 };

// Two records are the same chart when their trimmed lines are equal ignoring
// letter case; never when one merely contains the other.
bool IsSameRecord(const QString& a, const QString& b);
bool ContainsRecord(const QStringList& records, const QString& record);

// The record letters a kind filter item accepts: "MFO" for item 0 (birth
// charts carry the sex letter), else the one chart-kind letter of the item.
QString AcceptedKindLetters(int filterItem);

// Kind letter in the interface language, date, time, time mode, place, then
// the record from DatabaseRecordColumn on.
QString BuildDatabaseListLine(const QString& record, const QString& kindLetters);
QString RecordOfListLine(const QString& line);

struct DatabaseListRequest {
    int filterItem = 0;
    DatabaseSort sort = DatabaseSort::FileOrder;
    QString kindLetters;           // the shown letters for M, F, O, E, I, H, D
    QStringList keptSelection;     // records listed first when adding to a selection
    std::function<bool(const QString&)> matchesCriteria; // empty: no criteria
};

// The list lines of the file's records that pass the filter and criteria, in
// the requested order; equal keys fall back on the whole line.
QStringList ListDatabase(const QStringList& fileLines, const DatabaseListRequest& request);
