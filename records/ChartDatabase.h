#pragma once
// The chart database "Database.dat": one chart record per line, most recently
// saved first. Every change loads the whole file, changes the list and
// writes it back atomically; a missing file is created empty first.
//
// The file is the user's most valuable one, so it is read whatever an editor
// made of it (UTF-8 with or without a byte-order mark, UTF-16 with or without
// one) and a line that is not a chart record is never lost: it is counted,
// kept in place and written back byte for byte, and before the first change
// of such a file the original is kept aside next to it.

#include <QString>
#include <QStringList>

QString DatabaseFileName();

// A valid chart record read without damaged bytes: what the lists show.
bool IsReadableDatabaseLine(const QString& line);

struct ChartDatabaseLines {
    QStringList Lines;      // every line of the file, readable or not
    int UnreadableLines = 0; // lines that are not readable chart records
};
// The whole file; creates an empty database when there is none.
ChartDatabaseLines ReadChartDatabase();
QStringList LoadChartDatabase();
// Writes Records as the whole database (UTF-8, CR LF). A line read with
// damaged bytes is written back with the bytes it was read with.
void SaveChartDatabase(const QStringList& records);
// The files that hold originals kept aside, oldest first.
QStringList KeptDatabaseFiles();

// Inserts Record at the top unless an equal line (ignoring letter case)
// exists; true when inserted.
bool AddChartRecord(const QString& record);
// Drops the first line equal to OldRecord, moves its rectification event file
// to the new record's key (never over another chart's file), then adds
// NewRecord. False when an event file could not follow the chart; it then
// stays under its old name.
bool ReplaceChartRecord(const QString& oldRecord, const QString& newRecord);
// Drops every line that is exactly one of Records; a line differing only in
// letter case is another line and stays.
void RemoveChartRecords(const QStringList& records);
// Writes Records first, in their order, each once per time it is given, then
// the lines that are none of them, in file order. A record no longer in the
// file is not written back.
void MoveChartRecordsToTop(const QStringList& records);
// Puts the records not yet present before the existing lines; with
// ValidOnly, lines that are not valid chart records are skipped. Returns
// the number added.
int PrependChartRecords(const QStringList& records, bool validOnly);
