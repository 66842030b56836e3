#pragma once
// The chart database "Database.dat": one chart record per line, most recently
// saved first. Two lines are the same record when they are equal ignoring
// letter case. Every change loads the whole file, changes the list and
// writes it back atomically; a missing file is created empty first.

#include <QString>
#include <QStringList>

QString DatabaseFileName();
// The records; creates an empty database when there is none.
QStringList LoadChartDatabase();
void SaveChartDatabase(const QStringList& records);

// Inserts Record at the top unless an equal line exists; true when inserted.
bool AddChartRecord(const QString& record);
// Drops the first line equal to OldRecord, moves its rectification event file
// to the new record's key (never over another chart's file), then adds
// NewRecord.
void ReplaceChartRecord(const QString& oldRecord, const QString& newRecord);
// Drops every line equal to one of Records.
void RemoveChartRecords(const QStringList& records);
// Writes Records first, in their order, then the other lines in file order.
void MoveChartRecordsToTop(const QStringList& records);
// Puts the records not yet present before the existing lines; with
// ValidOnly, lines that are not valid chart records are skipped. Returns
// the number added.
int PrependChartRecords(const QStringList& records, bool validOnly);
