/*
 * Copies trees by planning relative paths, filling a staging folder and then renaming or
 * exchanging it into place. Entering edit mode copies the place data into ".Backup" inside the
 * working tree; leaving it rebuilds the working tree from there, carrying over the entries that
 * are not place data. Both jobs begin by clearing the same two staging folders, so they must not
 * run at the same time. The other functions compare region lists, working rule files and pristine
 * rule files to report what is missing, unused, edited or deleted.
 */
#include "records/TimeRegionTree.h"

#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/CountriesRegionsCities.h"
#include "records/TimeRegions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

std::function<bool(TreeStep step, const QString& path)> TreeStepFault;

namespace {

const QString RuleFolderName = QStringLiteral("timeregions");
const QString PristineName = QStringLiteral(".Backup");
const QString StartTimeName = QStringLiteral(".started");

// A suffix added after a trailing slash would name an entry inside the folder: "TRData/" would
// give "TRData/.partial" instead of "TRData.partial". A lone "/" is kept.
QString WithoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString WorkingRoot() { return WithoutSlash(TRDataFolder()); }
QString PristineRoot() { return WorkingRoot() + QLatin1Char('/') + PristineName; }
// Beside the working tree, not in it: the tree it replaces is exchanged
// with it whole.
QString ReplacementStaging() { return WorkingRoot() + StagingSuffix; }

// Calling an empty std::function throws, so the hook is tested first; without one every step is
// allowed.
bool Allowed(TreeStep step, const QString& path) { return !(TreeStepFault && TreeStepFault(step, path)); }

// mkdir makes a single level and fails on an existing folder, so parents must come first and a
// staging folder must be gone before it is made.
bool TryMakeFolder(const QString& path) { return Allowed(TreeStep::MakeFolder, path) && QDir().mkdir(path); }

bool CopyFile(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite, so a file planned twice would fail the job.
    return Allowed(TreeStep::CopyFile, to) && QFile::copy(from, to);
}

bool Rename(const QString& from, const QString& to)
{
    // std::rename moves a folder in one step but cannot cross file systems, which is why staging
    // folders stand beside their final names.
    return Allowed(TreeStep::Rename, from) &&
           std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Both paths stay whole at every moment: either both names are as before or
// both are exchanged.
bool Exchange(const QString& a, const QString& b)
{
    return Allowed(TreeStep::Exchange, a) && ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                                                         QFile::encodeName(b).constData(), RENAME_EXCHANGE) == 0;
}

bool TryRemoveFolder(const QString& path)
{
    // A folder that is not there counts as removed, and the fault hook is not asked.
    if (!QFileInfo::exists(path))
        return true;
    return Allowed(TreeStep::RemoveFolder, path) && QDir(path).removeRecursively();
}

// What a job left behind when it was stopped: its staging folders.
bool RemoveLeftovers()
{
    return TryRemoveFolder(ReplacementStaging()) && TryRemoveFolder(PristineRoot() + StagingSuffix);
}

// Paths are relative so that the same plan serves source and target, and the number of files is
// known for the progress before copying begins.
struct CopyPlan {
    QStringList Folders; // relative, created first
    QStringList Files;   // relative
};

CopyPlan PlaceTreePlan(const QString& source)
{
    CopyPlan plan;
    const QDir root(source);
    if (root.exists(CountryListName))
        plan.Files << CountryListName;
    for (const QFileInfo& folder : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (!IsPlaceTreeEntry(folder.fileName(), true))
            continue;
        plan.Folders << folder.fileName();
        // Files directly in the folder are planned, but folders nested deeper are not, unlike in
        // AddWholeFolder.
        for (const QString& file : QDir(folder.filePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            plan.Files << folder.fileName() + QLatin1Char('/') + file;
    }
    return plan;
}

// Every entry below Folder, folders before what they hold.
void AddWholeFolder(const QString& root, const QString& relative, CopyPlan& plan)
{
    plan.Folders << relative;
    const QDir folder(JoinPath(root, relative));
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString path = relative + QLatin1Char('/') + entry.fileName();
        if (entry.isDir())
            AddWholeFolder(root, path, plan);
        else
            plan.Files << path;
    }
}

// The entries of the working tree that are not place data, and so outlive
// a replacement of it: every dotted folder (the staging folders of stopped
// jobs aside) and every file but the country list.
CopyPlan KeptEntriesPlan(const QString& working, bool dropPristineCopy)
{
    CopyPlan plan;
    const QDir root(working);
    for (const QFileInfo& entry :
         root.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString name = entry.fileName();
        // The suffix test matters for names such as ".Backup.partial", which has a dot and would
        // otherwise be kept like ".Custom".
        if (IsPlaceTreeEntry(name, entry.isDir()) || name.endsWith(StagingSuffix))
            continue;
        if (entry.isDir()) {
            // Edit mode lasts as long as the pristine copy exists, so leaving it out of the new
            // tree ends edit mode in the same step that exchanges the trees.
            if (!(dropPristineCopy && name == PristineName))
                AddWholeFolder(working, name, plan);
        } else {
            plan.Files << name;
        }
    }
    return plan;
}

// Copies one or more plans under a single progress count: Done runs on between calls, so with 300
// place files and 100 kept files the first plan ends at 75 percent and the second at 100. It stops
// at the first failure and leaves the clean-up to the caller.
class PlanCopier {
public:
    PlanCopier(int total, const TreeProgress& progress) : Total(total), Progress(progress) {}

    // The path it failed on; empty when all was copied.
    QString Copy(const CopyPlan& plan, const QString& source, const QString& target)
    {
        for (const QString& folder : plan.Folders) {
            const QString path = JoinPath(target, folder);
            if (!TryMakeFolder(path))
                return path;
        }
        for (const QString& file : plan.Files) {
            const QString path = JoinPath(target, file);
            if (!CopyFile(JoinPath(source, file), path))
                return path;
            ++Done;
            if (Progress && Total > 0)
                Progress(int(qint64(Done) * 100 / Total));
        }
        return {};
    }

private:
    const int Total;
    // Held by reference, so the caller's function must outlive the copier.
    const TreeProgress& Progress;
    int Done = 0;
};

// A job that failed part-way leaves nothing of its own behind; a staging
// folder that cannot be removed now is removed by the next job.
TreeJobResult FailedAt(const QString& path, const QString& staging)
{
    TryRemoveFolder(staging);
    // An empty path would read as success, so the staging folder is named instead.
    return {path.isEmpty() ? staging : path};
}

QString FileText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a country without a readable region list
    // simply names no time regions.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList RuleFileNames(const QString& root)
{
    QStringList names;
    for (const QString& file :
         QDir(JoinPath(root, RuleFolderName)).entryList({QStringLiteral("*.tr")}, QDir::Files, QDir::Name))
        names << file.chopped(3);
    return names;
}

QStringList CountryFolders(const QString& root)
{
    QStringList folders;
    for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The length keeps "timeregions" out of the country folders.
        if (name.size() == 2 && !name.contains(QLatin1Char('.')))
            folders << name;
    }
    return folders;
}

// Region lines of a country folder: the code and name, then "@" and the
// time region.
QStringList RegionLines(const QString& countryFolder)
{
    QStringList lines;
    for (const QString& line : SplitTextLines(FileText(JoinPath(countryFolder, QStringLiteral("regions.dat"))))) {
        if (!Trim(line).isEmpty())
            lines << line;
    }
    return lines;
}

QString TimeRegionOfLine(const QString& line)
{
    const int at = line.indexOf(QLatin1Char('@'));
    // A line without "@" is taken whole: "01North@Zone" gives "Zone", but "01North" gives
    // "01North".
    return Trim(at < 0 ? line : line.mid(at + 1));
}

} // namespace

bool IsPlaceTreeEntry(const QString& name, bool isFolder)
{
    return isFolder ? !name.contains(QLatin1Char('.')) : name == CountryListName;
}

bool IsSavedPlaceTree(const QString& folder)
{
    return QFileInfo(JoinPath(folder, CountryListName)).isFile() && !RuleFileNames(folder).isEmpty();
}

bool IsInsideFolder(const QString& path, const QString& folder)
{
    // The nearest existing ancestor stands for a path not made yet.
    QFileInfo info(path);
    // The climb ends at the root, which is its own parent. With only "/a/b" existing, "/a/b/new/x"
    // is judged by "/a/b".
    while (!info.exists() && info.absoluteFilePath() != info.absolutePath())
        info = QFileInfo(info.absolutePath());
    const QString real = info.canonicalFilePath();
    const QString container = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || container.isEmpty())
        return false;
    // The added slash keeps "/data/TRData2" from counting as inside "/data/TRData".
    return real == container || real.startsWith(container + QLatin1Char('/'));
}

TreeJobResult CopyPlaceTree(const QString& source, const QString& target, const TreeProgress& progress)
{
    const QString staging = WithoutSlash(target) + StagingSuffix;
    if (!TryRemoveFolder(staging))
        return {staging};
    if (QFileInfo::exists(target))
        return {target};
    const CopyPlan plan = PlaceTreePlan(source);
    if (!TryMakeFolder(staging))
        return FailedAt(staging, staging);
    PlanCopier copier(int(plan.Files.size()), progress);
    const QString failed = copier.Copy(plan, source, staging);
    if (!failed.isEmpty())
        return FailedAt(failed, staging);
    // The copied files should reach the disk before the rename does; otherwise a power loss could
    // leave the final name on incomplete contents.
    SyncFileSystemOf(staging);
    if (!Rename(staging, WithoutSlash(target)))
        return FailedAt(target, staging);
    return {};
}

TreeJobResult ReplacePlaceTree(const QString& source, bool dropPristineCopy, const TreeProgress& progress)
{
    const QString working = WorkingRoot();
    const QString staging = ReplacementStaging();
    if (!RemoveLeftovers())
        return {staging};
    const CopyPlan places = PlaceTreePlan(source);
    const CopyPlan kept = KeptEntriesPlan(working, dropPristineCopy);
    if (!TryMakeFolder(staging))
        return FailedAt(staging, staging);
    PlanCopier copier(int(places.Files.size() + kept.Files.size()), progress);
    QString failed = copier.Copy(places, source, staging);
    // The two plans cannot clash: IsPlaceTreeEntry puts a top-level name either among the places
    // or among the kept entries.
    if (failed.isEmpty())
        failed = copier.Copy(kept, working, staging);
    if (!failed.isEmpty())
        return FailedAt(failed, staging);
    SyncFileSystemOf(staging);
    // A failed exchange leaves the new tree in staging, so the clean-up there does not touch the
    // working tree.
    if (!Exchange(working, staging))
        return FailedAt(working, staging);
    // The replaced tree is in the staging folder now; when it cannot be
    // removed, the next job removes it.
    TryRemoveFolder(staging);
    return {};
}

Timestamp EditModeStartTime()
{
    if (!TimeRegionEditMode())
        return {};
    const QString stamp = Trim(FileText(JoinPath(PristineRoot(), StartTimeName)));
    // Text that does not parse as a stamp is reported as an unknown moment.
    return TimestampSeconds(stamp) ? stamp : Timestamp();
}

TreeJobResult EnterEditMode(const Timestamp& now, const TreeProgress& progress)
{
    if (TimeRegionEditMode())
        return {};
    const QString staging = PristineRoot() + StagingSuffix;
    if (!RemoveLeftovers())
        return {staging};
    // The plan takes place data only, so the user's own lists in ".Custom" are not part of the
    // pristine copy.
    const CopyPlan plan = PlaceTreePlan(WorkingRoot());
    if (!TryMakeFolder(staging))
        return FailedAt(staging, staging);
    PlanCopier copier(int(plan.Files.size()), progress);
    const QString failed = copier.Copy(plan, WorkingRoot(), staging);
    if (!failed.isEmpty())
        return FailedAt(failed, staging);
    // File systems keep no reliable creation time; the moment is kept here.
    const QString stampFile = JoinPath(staging, StartTimeName);
    // Written before the rename, so edit mode cannot begin without its moment. The stamp file is
    // not place data, so PlaceTreePlan leaves it behind when the pristine copy becomes the working
    // tree.
    if (!Allowed(TreeStep::WriteFile, stampFile) || !TryWriteTextLines(stampFile, {now}))
        return FailedAt(stampFile, staging);
    SyncFileSystemOf(staging);
    // This rename is what turns edit mode on.
    if (!Rename(staging, PristineRoot()))
        return FailedAt(PristineRoot(), staging);
    return {};
}

TreeJobResult LeaveEditMode(const TreeProgress& progress)
{
    if (!TimeRegionEditMode())
        return {};
    // The source lies inside the tree being replaced. That works because it is copied out before
    // the exchange, and it then goes away with the old tree.
    return ReplacePlaceTree(PristineRoot(), true, progress);
}

QString SavedTreeFolder(const QString& folder, const Timestamp& now)
{
    return JoinPath(folder, QStringLiteral("TRBackup. ") + FormatTimestampEnglish(now));
}

// Collects the names the region lines use, then holds them against the rule files. With files A
// and B and regions naming B, C and C, Unused is A and Missing is C.
TimeRegionUse CheckTimeRegionData()
{
    TimeRegionUse use;
    const QString root = WorkingRoot();
    QSet<QString> named;
    QSet<QString> missing;
    const QSet<QString> present = [&] {
        const QStringList names = RuleFileNames(root);
        return QSet<QString>(names.cbegin(), names.cend());
    }();
    for (const QString& country : CountryFolders(root)) {
        for (const QString& line : RegionLines(JoinPath(root, country))) {
            const QString name = TimeRegionOfLine(line);
            named.insert(name);
            if (!present.contains(name) && !missing.contains(name)) {
                missing.insert(name);
                use.Missing << name;
            }
        }
    }
    for (const QString& name : RuleFileNames(root)) {
        if (!named.contains(name))
            use.Unused << name;
    }
    return use;
}

QStringList ListEditedTimeRegions()
{
    QStringList edited;
    for (const QString& name : RuleFileNames(WorkingRoot())) {
        // Existence is asked first because a missing file reads as empty: an added rule file
        // without content would otherwise compare equal to its absent pristine copy.
        if (!HasPristineRules(name) || RulesDifferFromPristine(name))
            edited << name;
    }
    return edited;
}

QStringList ListDeletedTimeRegions()
{
    const QStringList working = RuleFileNames(WorkingRoot());
    const QSet<QString> present(working.cbegin(), working.cend());
    QStringList deleted;
    // Without a pristine copy this loop finds no names, so nothing is reported as deleted.
    for (const QString& name : RuleFileNames(PristineRoot())) {
        if (!present.contains(name))
            deleted << name;
    }
    return deleted;
}

QStringList RegionsNamingTimeRegion(const QString& timeRegion)
{
    QStringList regions;
    const QString root = WorkingRoot();
    for (const QString& country : CountryFolders(root)) {
        for (const QString& line : RegionLines(JoinPath(root, country))) {
            if (TimeRegionOfLine(line) != timeRegion)
                continue;
            const int at = line.indexOf(QLatin1Char('@'));
            // The name lies between the two-character code and "@". For "01North@Zone", "@" is at
            // index 7, so five characters from index 2 give "North"; without "@", the length -1
            // takes the rest of the line.
            regions << country.toUpper() + QStringLiteral(": ") + Trim(line.mid(2, at < 0 ? -1 : at - 2));
        }
    }
    return regions;
}

bool HasPristineRules(const QString& timeRegion)
{
    return QFileInfo(JoinPath(PristineRoot(), RuleFolderName + QLatin1Char('/') + timeRegion + QStringLiteral(".tr")))
        .isFile();
}

bool RulesDifferFromPristine(const QString& timeRegion)
{
    const QString file = RuleFolderName + QLatin1Char('/') + timeRegion + QStringLiteral(".tr");
    // Compared byte by byte, so a change in spacing or line ends alone also counts as a
    // difference.
    return FileBytes(JoinPath(WorkingRoot(), file)) != FileBytes(JoinPath(PristineRoot(), file));
}
