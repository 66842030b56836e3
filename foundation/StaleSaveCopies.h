#pragma once
// What interrupted saves leave behind. An atomic save writes "Name.XXXXXX"
// beside Name and renames it over Name; a process killed between the two
// leaves that whole copy in the data folder, where nothing else removes it.

#include <QDateTime>
#include <QString>
#include <QStringList>

// A younger copy may be another instance's save in progress.
inline constexpr qint64 StaleSaveCopySeconds = 60;

// Removes from Folder and its subfolders every copy an interrupted save left:
// a name of Name, a dot and six letters or digits, beside an existing Name,
// last written more than StaleSaveCopySeconds before Now. Nothing else is
// touched. Gives the paths removed.
QStringList RemoveStaleSaveCopies(const QString& folder, const QDateTime& now);
