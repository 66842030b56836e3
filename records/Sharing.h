#pragma once
// Backup, export, restore and import of the user's data: eighteen items
// copied between the data folder and a sharing folder (a dated folder that a
// backup or an export makes). Only the chart database is merged; every other
// item is copied over. Nothing here shows a window: each job returns what it
// did and what failed, and the sharing window tells the user.
//
// A backup is built in a staging folder beside its final name and renamed
// into place when whole, so a failed backup leaves no folder that looks
// complete. A restore checks every settings file before any file is written,
// and leaves out a file that fails its check.

#include "foundation/utils/Timestamps.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

constexpr int SharingItemCount = 18;

// The items, by their place in the sharing window.
enum SharingItem : int {
    ItemDatabase = 0,      // "Database.dat", merged on restore
    ItemPalette = 1,       // "Palette.dat" and "Menu.dat"
    ItemOrbs = 2,          // "Orbs/*.dat"
    ItemAspectDisplay = 3, // "AspectDisplay.dat"
    ItemChart = 4,         // "Chart/*.dat" and "ChartPosition.dat"
    ItemLocation = 5,      // "CurrentLocation.dat"
    ItemCustomPlaces = 6,  // the user's own countries and cities, "TRData/.Custom"
    ItemPlaceTree = 7,     // the whole time-region tree; only in edit mode
    ItemCoordinator = 8,
    ItemAverage = 9,
    ItemForecast = 10,
    ItemHighlight = 11,     // "Highlight.dat"
    ItemHighlightSets = 12, // "Highlight/*.dat"
    ItemRectification = 13, // the rectification event files
    ItemTexts = 14,         // per language: favourite countries and edited texts
    ItemHorary = 15,        // "Horary.dat"; gate of the horary texts
    ItemFinding = 16,       // "Finding.dat"; gate of the finding texts
    ItemElectional = 17,    // gate of "ElectionalFormulas.txt" only
};

using SharingChoice = std::array<bool, SharingItemCount>;

// Checks a settings file before it replaces the user's; RelativePath is its
// path below the settings folder ("Orbs/N.dat"). True for a file it knows
// nothing about.
using SharedSettingsCheck = std::function<bool(const QString& relativePath, const QStringList& lines)>;

struct SharingOutcome {
    QString Folder;       // the sharing folder a backup or an export made
    QStringList Failed;   // paths that could not be read or written
    QStringList Rejected; // files left out: not text, or not passing their check
    int AddedRecords = 0;
    int SkippedRecords = 0; // database lines left out: present already or not a chart
    bool DatabaseBusy = false;
    bool Ok() const { return Failed.isEmpty() && Rejected.isEmpty() && !DatabaseBusy; }
};

// The name of the folder a backup (WholeBackup) or an export made at Now
// gets: the program's name, the kind and the date, safe as a file name.
QString SharingFolderName(bool wholeBackup, const Timestamp& now);

// The boxes an export starts with: the settings and texts a colleague can
// use, not the user's own charts, palette, place or the time-region tree
// outside edit mode.
SharingChoice ExportChoice(bool editMode, const QStringList& languages);
// Whether some language holds an edited "ElectionalFormulas.txt".
bool HasEditedElectionalFormulas(const QStringList& languages);

// Copies the chosen items (every item with Everything) into a new dated
// folder inside Parent. The time-region tree goes only in edit mode.
SharingOutcome BackUpData(const QString& parent, const SharingChoice& chosen, bool everything,
                          const QStringList& languages, bool editMode, const Timestamp& now);

// The items Folder holds something of (names compared without regard to
// case); the time-region tree only in edit mode.
SharingChoice ItemsInFolder(const QString& folder, bool editMode);

// Brings the chosen items of Folder back into the data folder. The database
// is merged under its lock: records not present yet go on top in the
// folder's order, lines that are no chart are left out. Settings files pass
// IsPlainText and Check before any file is written.
SharingOutcome RestoreData(const QString& folder, const SharingChoice& chosen, const QStringList& languages,
                           bool editMode, const SharedSettingsCheck& check);

// The entry Name of Folder, matched without regard to letter case; Folder +
// Name when there is none.
QString EntryIgnoringCase(const QString& folder, const QString& name);
