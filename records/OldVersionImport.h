#pragma once
// The previous version of the program kept its data in one folder of
// fixed-name 8-bit files written on Cyrillic systems (Windows-1251): the
// chart list "DataBase.dat", the current location "Actual", one event file
// per chart in "Rectif", and its settings files. These functions read that
// folder and turn its charts and location into this version's lines; the
// settings converters are in OldSettingsImport.h. Each conversion is made in
// memory first, so a file the old program left damaged stops nothing before
// it is known.

#include <QString>
#include <QStringList>
#include <optional>

// The entry Name of an old folder, matched without regard to letter case
// (the old program wrote "DataBase.dat", "Actual", "Rectif" in varying case).
QString OldEntry(const QString& folder, const QString& name);

// Whether Folder holds what every previous-version folder holds.
bool IsOldVersionFolder(const QString& folder);

// The lines of an old 8-bit file, decoded from Windows-1251 and trimmed at
// the line ends only; fails with the file error when it cannot be read.
QStringList ReadOldLines(const QString& path);
QString DecodeOldText(const QByteArray& bytes);

// The chart record of an old chart line, for lines whose time mode is 'L' or
// 'G'; nothing for any other line.
std::optional<QString> OldChartRecord(const QString& oldLine);

struct OldChartImport {
    QStringList Records; // in the old file's order
    int SkippedLines = 0; // no chart, another time mode, or not a valid record
};
// The valid records of an old chart list; blank lines are not counted.
OldChartImport ConvertOldCharts(const QStringList& oldLines);

struct OldLocationImport {
    std::optional<QString> Location; // the location string, when its region is known
    QString Country;                 // the country code read
    QString RegionText;              // the text that named the region
};
// The current location of an old "Actual" file. The region is the line of
// RegionLines (the country's regions.dat) whose name is the old region text,
// compared without regard to case; with none, no location is made (a place
// without its region would lose its clock). Nothing when a number line does
// not read as an integer.
OldLocationImport ConvertOldLocation(const QStringList& actualLines, const QStringList& regionLines);

#include "records/Sharing.h"

struct OldImportOutcome : SharingOutcome {
    // The old region text of a location left unchanged because no region of
    // its country has that name (empty when the location was converted or
    // not chosen).
    std::optional<QString> UnknownRegion;
    // Values the main window keeps in memory, when their items were imported.
    std::optional<int> ChartPosition;
    std::optional<QString> FindingPoints;
    // Old event files converted.
    int EventFiles = 0;
};

// Converts the chosen items of the old folder (database, palette, orbs,
// chart settings, location, rectification events, horary and finding
// settings): every item is converted and checked in memory first; only then
// is anything written. An item whose old files cannot be converted is named
// in Rejected (by its old file) and nothing of it is written; a converted
// settings file that fails Check is named in Rejected and not written.
OldImportOutcome ImportOldVersion(const QString& folder, const SharingChoice& chosen, const SharedSettingsCheck& check);

// The event lines of an old event file: kind, month and year as eight
// digits; lines with an old code that has no kind here are left out.
QStringList ConvertOldEvents(const QStringList& oldLines);
