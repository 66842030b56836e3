#include "records/ChartDatabase.h"

#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool SameRecord(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype IndexOfRecord(const QStringList& lines, const QString& record)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (SameRecord(lines[i], record))
            return i;
    }
    return -1;
}

bool ContainsRecord(const QStringList& lines, const QString& record)
{
    return IndexOfRecord(lines, record) >= 0;
}

// The event file follows the chart to its new key; it never replaces the
// file of another chart that already has that key.
void MoveRectificationFile(const QString& oldRecord, const QString& newRecord)
{
    const QString from = RectificationFileName(oldRecord);
    const QString to = RectificationFileName(newRecord);
    if (from == to || !QFile::exists(from) || QFile::exists(to))
        return;
    QFile::rename(from, to);
}

} // namespace

QString DatabaseFileName()
{
    return DataFolder + QStringLiteral("Database.dat");
}

QStringList LoadChartDatabase()
{
    if (!QFile::exists(DatabaseFileName()))
        WriteTextLines(DatabaseFileName(), {});
    return ReadTextLines(DatabaseFileName());
}

void SaveChartDatabase(const QStringList& records)
{
    WriteTextLines(DatabaseFileName(), records);
}

bool AddChartRecord(const QString& record)
{
    QStringList lines = LoadChartDatabase();
    if (ContainsRecord(lines, record))
        return false;
    lines.prepend(record);
    SaveChartDatabase(lines);
    return true;
}

void ReplaceChartRecord(const QString& oldRecord, const QString& newRecord)
{
    QStringList lines = LoadChartDatabase();
    const qsizetype old = IndexOfRecord(lines, oldRecord);
    if (old >= 0)
        lines.removeAt(old);
    MoveRectificationFile(oldRecord, newRecord);
    if (!ContainsRecord(lines, newRecord))
        lines.prepend(newRecord);
    SaveChartDatabase(lines);
}

void RemoveChartRecords(const QStringList& records)
{
    QStringList kept;
    for (const QString& line : LoadChartDatabase()) {
        if (!ContainsRecord(records, line))
            kept << line;
    }
    SaveChartDatabase(kept);
}

void MoveChartRecordsToTop(const QStringList& records)
{
    const QStringList lines = LoadChartDatabase();
    QStringList result;
    for (const QString& record : records) {
        const qsizetype i = IndexOfRecord(lines, record);
        if (i >= 0 && !ContainsRecord(result, lines[i]))
            result << lines[i];
    }
    for (const QString& line : lines) {
        if (!ContainsRecord(records, line))
            result << line;
    }
    SaveChartDatabase(result);
}

int PrependChartRecords(const QStringList& records, bool validOnly)
{
    const QStringList lines = LoadChartDatabase();
    QStringList added;
    for (const QString& record : records) {
        if ((validOnly && !IsValidChartRecord(record)) || ContainsRecord(lines, record) || ContainsRecord(added, record))
            continue;
        added << record;
    }
    SaveChartDatabase(added + lines);
    return static_cast<int>(added.size());
}
