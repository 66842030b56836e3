#pragma once
// The two folder prefixes every path is built from, and the per-user data
// folder the program works in.

#include <QString>
#include <QStringList>

// Prefix of every data path: empty, because the working directory is the
// user's data folder.
extern QString DataFolder;
// The executable's folder with a trailing '/'.
extern QString ProgramFolder;

// The years a chart may fall in, and the year a new chart starts at.
extern int YearMin;
extern int YearMax;
extern int DefaultYear;

// The user's folder remembers in SeedManifestName what each factory file was
// when it was last copied there. A user's file that the user changed is kept
// and the new factory version is put beside it, named with
// NewFactoryVersionSuffix appended.
extern const QString SeedManifestName;
extern const QString NewFactoryVersionSuffix;
// The build lists every file of the factory tree (its SHA-256, size and
// path, one a line) in FactoryManifestName at the tree's top: a start reads
// that one file instead of the status of every file, and the user's folder
// only for the files the program cannot do without. A tree without it (one
// put together by hand) is compared file by file. Never copied to the user.
extern const QString FactoryManifestName;

struct SeedResult {
    // Files that could not be written.
    QStringList Failed;
    // Files kept because the user changed them, relative to the user's folder.
    QStringList KeptChanged;
    // Files the program needs that had been removed from the user's folder
    // since they were seeded, and were copied there again.
    QStringList PutBack;
    // Factory files compared one by one: none when the stamp kept with the
    // record shows that neither the factory tree nor the user's copy of it
    // changed since the last seeding.
    int FilesWalked = 0;
};

// Brings UserFolder up to FactoryFolder's tree, walking through the files
// only when the tree or the user's copy changed since the last time: copies the files it lacks
// (a file of the place tree that arrived once and was removed since stays
// removed; any other the program needs is put back and named),
// replaces the files that are still as the factory once gave them by the
// factory's current version, and puts the new version beside a file the user
// changed. The user's own data is only ever created, never replaced.
SeedResult SeedDataFolder(const QString& factoryFolder, const QString& userFolder);

// What the user is told of the seeding, in the interface language: the
// files that could not be written, the files put back, then the changed
// files that were kept.
QStringList SeedMessages(const SeedResult& result);

// The factory tree shipped with the program: beside the executable when
// installed, else the source tree it was built from.
QString FactoryDataFolder();

// Sets DataFolder and ProgramFolder, seeds the per-user data folder and makes
// it the working directory.
SeedResult PrepareStartupState();
