#pragma once
// What interrupted saves leave behind. Every save writes a temporary file
// and renames it over the file it saves; Qt names that temporary file after
// the saved one, a dot and six random ASCII letters ("Palette.dat.KlmNop").
// A process killed between the temporary file getting its name and the
// rename leaves that whole copy in the data folder, where nothing else
// removes it.

#include <QDateTime>
#include <QString>
#include <QStringList>

// A younger copy may be another instance's save in progress.
inline constexpr qint64 StaleSaveCopySeconds = 60;

// Whether FileName can only be the temporary name of a save of the program's
// own file Saved (a name the program writes: ".dat", ".tr", ".txt", ".htm"):
// Saved, a dot and six ASCII letters of both cases. A suffix of one case is
// left alone: it may be a word the user chose ("Database.dat.backup"), and a
// leftover copy costs a little room where a removed one may cost a user's file.
bool IsSaveCopyName(const QString& fileName, QString* saved = nullptr);

// Removes from Folder and its subfolders every copy an interrupted save left:
// an IsSaveCopyName beside the existing file it was saved for, last written
// more than StaleSaveCopySeconds before Now. Nothing else is touched. Gives
// the paths removed.
QStringList RemoveStaleSaveCopies(const QString& folder, const QDateTime& now);
