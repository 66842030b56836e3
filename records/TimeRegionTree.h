#pragma once
// The time-region tree as a whole: its place data (the country list, the
// country folders with their regions and cities, the rule files), the edit
// mode that keeps a pristine copy of it, and the jobs that copy or replace
// it. Every job builds what it makes in a staging folder and puts it in place
// with one rename, so the working tree is whole at every moment: a job that
// fails part-way removes its staging folder and reports the path it failed
// on; a process killed part-way leaves only a staging folder, which the next
// job removes.

#include "foundation/utils/Timestamps.h"

#include <QString>
#include <QStringList>
#include <functional>

// A job builds a folder under its final name with this suffix, then renames it.
inline const QString StagingSuffix = QStringLiteral(".partial");

// The file operations the jobs are made of.
enum class TreeStep { MakeFolder, CopyFile, WriteFile, Rename, Exchange, RemoveFolder };

// When set, asked before every file operation of a job with the path it
// acts on; true makes that operation fail without effect. Tests fail each
// operation in turn with it.
extern std::function<bool(TreeStep step, const QString& path)> TreeStepFault;

// The outcome of a job: empty FailedPath is success.
struct TreeJobResult {
    QString FailedPath;
    bool Ok() const { return FailedPath.isEmpty(); }
};

using TreeProgress = std::function<void(int percent)>;

// Whether Name, an entry at the top of a tree, is place data: the country
// list or a folder without a dot (a country folder, "timeregions").
bool IsPlaceTreeEntry(const QString& name, bool isFolder);

// Whether Folder holds a place tree that can replace the working one: a
// country list and at least one rule file.
bool IsSavedPlaceTree(const QString& folder);

// Whether Path is Folder or lies inside it, by their real paths.
bool IsInsideFolder(const QString& path, const QString& folder);

// Copies the place data of Source into Target, which must not exist yet:
// built in a staging folder beside Target and renamed to it when whole.
TreeJobResult CopyPlaceTree(const QString& source, const QString& target, const TreeProgress& progress = {});

// Replaces the working tree's place data by Source's, keeping every other
// entry of the working tree (the user's own lists in ".Custom", the update
// log and data date, and the pristine copy unless DropPristineCopy). The new
// tree is built beside the working one and exchanged with it in one step.
TreeJobResult ReplacePlaceTree(const QString& source, bool dropPristineCopy, const TreeProgress& progress = {});

// Edit mode is on while the pristine copy exists (TimeRegionEditMode,
// CountriesRegionsCities.h).
// The moment (UTC) edit mode began, kept in the pristine copy; empty when
// edit mode is off or the moment is unknown.
Timestamp EditModeStartTime();

// Copies the working place data into the pristine copy; Now is kept as the
// moment edit mode began. Nothing happens when edit mode is on already.
TreeJobResult EnterEditMode(const Timestamp& now, const TreeProgress& progress = {});
// The pristine copy becomes the working place data again: every change made
// in edit mode is discarded, the user's own lists and the log are kept.
TreeJobResult LeaveEditMode(const TreeProgress& progress = {});

// The folder a save made at Now is written to inside Folder.
QString SavedTreeFolder(const QString& folder, const Timestamp& now);

// The consistency lists: rule files no region names, and time regions named
// by a region that have no rule file (each once, in folder order).
struct TimeRegionUse {
    QStringList Unused;
    QStringList Missing;
};
TimeRegionUse CheckTimeRegionData();
// Rule files whose content differs from the pristine copy's, or that have
// none (added in edit mode).
QStringList ListEditedTimeRegions();
// Rule files of the pristine copy the working tree no longer has.
QStringList ListDeletedTimeRegions();
// The regions that name TimeRegion, as "cc: region name", in folder order.
QStringList RegionsNamingTimeRegion(const QString& timeRegion);
// Whether the rule file of TimeRegion has a pristine copy, and whether it
// differs from it.
bool HasPristineRules(const QString& timeRegion);
bool RulesDifferFromPristine(const QString& timeRegion);
