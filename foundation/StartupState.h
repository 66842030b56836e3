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

// Copies every file of FactoryFolder's tree that UserFolder lacks, never
// replacing a file that is there. Returns the files it could not copy.
QStringList SeedDataFolder(const QString& factoryFolder, const QString& userFolder);

// The factory tree shipped with the program: beside the executable when
// installed, else the source tree it was built from.
QString FactoryDataFolder();

// Sets DataFolder and ProgramFolder, seeds the per-user data folder and makes
// it the working directory. Returns the files that could not be seeded.
QStringList PrepareStartupState();
