#pragma once
// The chart database as the database window lists it: the records parsed
// once, filtered by chart kind and criteria, sorted by a column, and the
// display line of each listed record built when it is first shown.

#include "records/ChartRecord.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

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

struct DatabaseEntry {
    QString Record; // the trimmed line
    ChartRecordFields Fields;
};
using DatabaseEntries = std::vector<DatabaseEntry>;

// The readable records among Lines, in file order.
DatabaseEntries ParseDatabaseEntries(const QStringList& lines);

struct LoadedDatabase {
    std::shared_ptr<const DatabaseEntries> Entries;
    int UnreadableLines = 0;
};
// The records of "Database.dat"; the file is read and parsed again only when
// it has changed since the last call.
LoadedDatabase LoadDatabaseEntries();

struct DatabaseListRequest {
    int filterItem = 0;
    DatabaseSort sort = DatabaseSort::FileOrder;
    QString kindLetters;           // the shown letters for M, F, O, E, I, H, D
    QStringList keptSelection;     // records listed first when adding to a selection
    std::function<bool(const DatabaseEntry&)> matchesCriteria; // empty: no criteria
};

// The records that pass the filter and criteria, in the requested order; equal
// keys fall back on the whole list line.
class DatabaseListing {
public:
    DatabaseListing() = default;
    DatabaseListing(std::shared_ptr<const DatabaseEntries> entries, const DatabaseListRequest& request);

    int size() const { return static_cast<int>(Rows.size()); }
    const DatabaseEntry& EntryAt(int row) const;
    const QString& RecordAt(int row) const { return EntryAt(row).Record; }
    const QString& LineAt(int row) const;
    QStringList Records() const;

private:
    const QString& LineOfEntry(int entry) const;
    void SortRows(DatabaseSort sort);
    void MakeLines(const std::vector<int>& order, const std::vector<std::pair<size_t, size_t>>& runs) const;

    std::shared_ptr<const DatabaseEntries> Entries;
    std::vector<int> Rows; // indexes into Entries, in list order
    QString KindLetters;
    // Per entry, built on first use and shared with the next listing of the
    // same records.
    std::shared_ptr<std::vector<QString>> Lines;
};

// The list lines of the file's records, in list order.
QStringList ListDatabase(const QStringList& fileLines, const DatabaseListRequest& request);
