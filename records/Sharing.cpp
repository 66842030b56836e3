/*
 * Copies charts, settings, edited texts and place data into a dated folder, and brings chosen
 * parts back from such a folder. A SharingChoice holds one flag per item, and both directions find
 * an item's settings files through the same helpers, so the names agree. Backing up fills a
 * staging folder and gives it the final name only when nothing failed. Restoring first checks the
 * files that would replace the user's, then merges the chart database, copies the accepted files,
 * replaces the place tree and adds the custom places last. Problems are gathered in a
 * SharingOutcome instead of stopping at the first one.
 */
#include "records/Sharing.h"

#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/ReportCopies.h"
#include "foundation/StartupState.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartDatabase.h"
#include "records/CountriesRegionsCities.h"
#include "records/DatabaseLock.h"
#include "records/RectificationEvents.h"
#include "records/TimeRegionTree.h"
#include "records/TimeRegions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// These are names inside a sharing folder. Backing up writes them as spelled here and restoring
// looks them up ignoring case, so a changed name would no longer find the data in folders made
// earlier.
const QString DatabaseName = QStringLiteral("Database.dat");
const QString ReportName = QStringLiteral("Report");
const QString TreeName = QStringLiteral("TRData");
const QString CustomName = QStringLiteral(".Custom");
const QString TopCountriesName = QStringLiteral("TopCountries.dat");
const QString ElectionalName = QStringLiteral("ElectionalFormulas.txt");
// Copied one by one next to CopyPlaceTree and ReplacePlaceTree; one that does not exist is passed
// over by Copier::File.
const QStringList TreeFiles = {QStringLiteral("Update.log"), QStringLiteral("UpdateList.dat")};

// The single settings files of an item, by their name in both folders.
QStringList SettingsFilesOf(int item)
{
    // An item without single settings files gets an empty list, so callers can loop over the
    // result for any item. ItemChart is listed here and in SettingsSubFolderOf: it covers both
    // ChartPosition.dat and the files of the Chart folder.
    switch (item) {
    case ItemPalette: return {QStringLiteral("Palette.dat"), QStringLiteral("Menu.dat")};
    case ItemAspectDisplay: return {QStringLiteral("AspectDisplay.dat")};
    case ItemChart: return {QStringLiteral("ChartPosition.dat")};
    case ItemLocation: return {QStringLiteral("CurrentLocation.dat")};
    case ItemCoordinator: return {QStringLiteral("Coordinator.dat")};
    case ItemAverage: return {QStringLiteral("Average.dat")};
    case ItemForecast: return {QStringLiteral("Forecast.dat")};
    case ItemHighlight: return {QStringLiteral("Highlight.dat")};
    case ItemHorary: return {QStringLiteral("Horary.dat")};
    case ItemFinding: return {QStringLiteral("Finding.dat")};
    default: return {};
    }
}

// The settings folder of an item that keeps one file per kind or set.
QString SettingsSubFolderOf(int item)
{
    switch (item) {
    case ItemOrbs: return QStringLiteral("Orbs");
    case ItemChart: return QStringLiteral("Chart");
    case ItemHighlightSets: return QStringLiteral("Highlight");
    default: return {};
    }
}

const QString RectificationName = QStringLiteral("Rectification");

QString RectificationFolder() { return DataFolder + RectificationName + QLatin1Char('/'); }
QString LanguageRoot(const QString& language) { return DataFolder + LanguageFolderOf(language); }
QString CustomTextFolder(const QString& language)
{
    return ReportCustomFolder(JoinPath(LanguageRoot(language), ReportName));
}

bool IsDatFile(const QString& name) { return name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive); }

// Gives bare names, not paths, in name order. A folder that does not exist gives an empty list,
// which is why callers loop over the result without testing for the folder.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Whether an edited text goes with the chosen items: the horary, finding
// and electional texts only with their own boxes.
bool TextGoesWith(const QString& name, const SharingChoice& chosen)
{
    // The horary and finding tests look for the word anywhere in the name, so a name with both
    // words needs both flags; the electional test wants the whole name. The flag of ItemTexts is
    // tested by the callers, so these three items bring no texts along when ItemTexts is off.
    if (name.contains(QStringLiteral("Horary"), Qt::CaseInsensitive) && !chosen[ItemHorary])
        return false;
    if (name.contains(QStringLiteral("Finding"), Qt::CaseInsensitive) && !chosen[ItemFinding])
        return false;
    if (name.compare(ElectionalName, Qt::CaseInsensitive) == 0 && !chosen[ItemElectional])
        return false;
    return true;
}

// Copying goes on after a failure and collects the paths that failed. What a failure means is left
// to the caller: BackUpData throws the whole folder away, while RestoreData keeps what was already
// copied. The outcome is held by reference and has to outlive the copier.
class Copier {
public:
    explicit Copier(SharingOutcome& outcome) : Outcome(outcome) {}

    // A missing source is nothing to copy; a failed copy is named.
    void File(const QString& source, const QString& target)
    {
        if (!QFileInfo(source).isFile())
            return;
        if (!CopyFileOver(source, target))
            Outcome.Failed << target;
    }

    bool Folder(const QString& path)
    {
        // mkpath also succeeds when the folder is already there, so this can be called again for
        // the same path.
        if (QDir().mkpath(path))
            return true;
        Outcome.Failed << path;
        return false;
    }

    // Every file below Source, into the same places below Target.
    void WholeFolder(const QString& source, const QString& target)
    {
        // The source is tested before the target is made, so a missing source leaves no empty
        // folder behind. ItemsInFolder takes the mere presence of some folders as a sign that the
        // item was saved.
        if (!QFileInfo(source).isDir() || !Folder(target))
            return;
        // Without NoDotAndDotDot the recursion would enter the folder itself and its parent.
        // Hidden is needed for names that begin with a dot.
        for (const QFileInfo& entry :
             QDir(source).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
            const QString to = JoinPath(target, entry.fileName());
            if (entry.isDir())
                WholeFolder(entry.filePath(), to);
            else
                File(entry.filePath(), to);
        }
    }

    void DatFiles(const QString& source, const QString& target)
    {
        // Subfolders are not entered. The target folder is made as soon as the source folder
        // exists, even if no .dat file is in it.
        if (!QFileInfo(source).isDir() || !Folder(target))
            return;
        for (const QString& name : FilesIn(source)) {
            if (IsDatFile(name))
                File(JoinPath(source, name), JoinPath(target, name));
        }
    }

private:
    SharingOutcome& Outcome;
};

// Settings files and folders are handled the same way for every item; the switch adds what lies
// outside the settings folder. ItemPlaceTree has no case because BackUpData copies the tree before
// calling this. The whole choice is passed in, not just the item, since the texts depend on the
// flags of other items.
void BackUpItem(int item, const QString& root, const SharingChoice& chosen, const QStringList& languages,
                bool editMode, Copier& copy)
{
    for (const QString& name : SettingsFilesOf(item))
        copy.File(SettingsFolder + name, JoinPath(root, name));
    const QString subFolder = SettingsSubFolderOf(item);
    if (!subFolder.isEmpty())
        copy.DatFiles(SettingsFolder + subFolder, JoinPath(root, subFolder));
    switch (item) {
    case ItemDatabase:
        // The copy gets a fixed name, whatever the name of the database in use, so that restoring
        // can find it.
        copy.File(DatabaseFileName(), JoinPath(root, DatabaseName));
        break;
    case ItemCustomPlaces:
        // The target lies inside the saved tree's folder. When the tree itself was not copied,
        // making the target creates that folder too, holding only the custom places.
        copy.WholeFolder(TRDataCustomFolder(), JoinPath(JoinPath(root, TreeName), CustomName));
        break;
    case ItemRectification:
        copy.DatFiles(RectificationFolder(), JoinPath(root, RectificationName));
        break;
    case ItemTexts:
        for (const QString& language : languages) {
            const QString target = JoinPath(JoinPath(root, ReportName), language);
            // Making the innermost folder also makes the language folder above it, which the copy
            // of TopCountries.dat needs.
            if (!copy.Folder(JoinPath(target, QStringLiteral("Custom"))))
                continue;
            copy.File(LanguageRoot(language) + TopCountriesName, JoinPath(target, TopCountriesName));
            const QString custom = CustomTextFolder(language);
            for (const QString& name : FilesIn(custom)) {
                if (TextGoesWith(name, chosen))
                    copy.File(JoinPath(custom, name), JoinPath(JoinPath(target, QStringLiteral("Custom")), name));
            }
        }
        break;
    default:
        break;
    }
    (void)editMode;
}

// A settings file of the folder that is to replace the user's: read and
// checked first.
struct PendingCopy {
    QString Source;
    QString Target;
};

// An empty relative name means that the file only has to be plain text, as for edited texts. A
// settings file is also shown to the caller's check, if there is one, under its name relative to
// the settings folder. An error while reading counts as a refusal and does not end the restore.
bool PassesCheck(const QString& source, const QString& relative, const SharedSettingsCheck& check)
{
    try {
        const QByteArray bytes = ReadFileBytes(source);
        return IsPlainText(bytes) && (relative.isEmpty() || !check || check(relative, TextLinesOf(bytes)));
    } catch (const ZError&) {
        return false;
    }
}

// An event file comes back only whole: every line an event, within the limit.
bool IsEventFile(const QString& source)
{
    // This is stricter than ReadRectificationEvents, which drops bad lines and keeps the rest:
    // here a single bad line refuses the file, so a restore cannot replace a full list with a
    // shortened one. Blank lines are allowed.
    try {
        const QByteArray bytes = ReadFileBytes(source);
        if (!IsPlainText(bytes))
            return false;
        int events = 0;
        for (const QString& line : TextLinesOf(bytes)) {
            if (Trim(line).isEmpty())
                continue;
            // The counter moves only after the line has parsed, so it counts valid events. The
            // 51st still passes; the 52nd exceeds the limit and refuses the file.
            if (!ParseRectificationEvent(line) || ++events > MaxRectificationEvents)
                return false;
        }
        return true;
    } catch (const ZError&) {
        return false;
    }
}

// Adds the saved records to the user's database instead of replacing it. The source is read
// completely before the lock is asked for, so the lock is not held during that reading, and a
// source that cannot be read leaves the database untouched.
void MergeDatabase(const QString& source, SharingOutcome& outcome)
{
    QStringList records;
    try {
        for (const QString& line : ReadTextLines(source)) {
            if (!Trim(line).isEmpty())
                records << Trim(line);
        }
    } catch (const ZError&) {
        outcome.Failed << source;
        return;
    }
    int added = 0;
    bool written = true;
    try {
        // The number of added records comes out through the captured variable, because the return
        // value of WithDatabaseLock only tells whether the work could be done under the lock.
        outcome.DatabaseBusy = !WithDatabaseLock([&] { added = PrependChartRecords(records, true); });
    } catch (const ZError&) {
        written = false;
    }
    if (!written) {
        outcome.Failed << DatabaseFileName();
        return;
    }
    if (outcome.DatabaseBusy)
        return;
    // Reached only after a completed merge, so a busy or failed database does not report its
    // records as skipped. With 10 records read and 7 added, 3 count as skipped.
    outcome.AddedRecords += added;
    outcome.SkippedRecords += static_cast<int>(records.size()) - added;
}

} // namespace

// Finds "database.DAT" when asked for "Database.dat", for folders whose names changed case on the
// way. The exact spelling wins if it exists. When nothing matches, the exact path comes back
// although it does not exist, so callers must still test it with isFile or isDir.
QString EntryIgnoringCase(const QString& folder, const QString& name)
{
    const QString exact = JoinPath(folder, name);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : names) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return JoinPath(folder, entry);
    }
    return exact;
}

QString SharingFolderName(bool wholeBackup, const Timestamp& now)
{
    // "Dec 13, 2026 23:45:10" holds a comma, blanks and colons.
    QString date = FormatTimestampEnglish(now);
    // The comma with its blank has to go first: replacing blanks before it would leave "13,-2026".
    // In this order the example becomes "Dec-13-2026-23.45.10". A slash would otherwise split the
    // name into two folder levels.
    date.replace(QStringLiteral(", "), QStringLiteral("-"));
    date.replace(QLatin1Char(' '), QLatin1Char('-'));
    date.replace(QLatin1Char(':'), QLatin1Char('.'));
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    return (wholeBackup ? QStringLiteral("Zorvane.Backup.") : QStringLiteral("Zorvane.Sharing.")) + date;
}

bool HasEditedElectionalFormulas(const QStringList& languages)
{
    for (const QString& language : languages) {
        if (QFileInfo(EntryIgnoringCase(CustomTextFolder(language), ElectionalName)).isFile())
            return true;
    }
    return false;
}

SharingChoice ExportChoice(bool editMode, const QStringList& languages)
{
    // Items not set below stay off: the chart database, the palette, the current location and the
    // rectification events are not part of the proposed export.
    SharingChoice choice{};
    for (const int item : {ItemOrbs, ItemAspectDisplay, ItemChart, ItemCustomPlaces, ItemAverage, ItemForecast,
                           ItemHighlight, ItemHighlightSets, ItemTexts, ItemHorary, ItemFinding})
        choice[item] = true;
    choice[ItemPlaceTree] = editMode;
    choice[ItemCoordinator] = editMode;
    // Offered only when at least one of the languages has its own edited formulas file.
    choice[ItemElectional] = HasEditedElectionalFormulas(languages);
    return choice;
}

// Returns the finished folder in Folder only on success; after any failure Folder is not set and
// Failed names the paths.
SharingOutcome BackUpData(const QString& parent, const SharingChoice& chosen, bool everything,
                          const QStringList& languages, bool editMode, const Timestamp& now)
{
    SharingOutcome outcome;
    const QString final = JoinPath(parent, SharingFolderName(everything, now));
    // The staging folder lies beside the final one, so the closing rename stays within the same
    // parent folder. One left over under the same name is cleared away, but an existing final
    // folder refuses the backup. As mkdir makes one level only, the parent must already exist.
    const QString staging = final + StagingSuffix;
    if (QFileInfo::exists(final) || (QFileInfo::exists(staging) && !QDir(staging).removeRecursively()) ||
        !QDir().mkdir(staging)) {
        outcome.Failed << final;
        return outcome;
    }
    SharingChoice items = chosen;
    // A whole backup ignores the caller's flags. The place tree still depends on edit mode, which
    // is tested separately below.
    if (everything)
        items.fill(true);
    Copier copy(outcome);
    // The tree is copied whole into a folder of its own first; the user's own
    // places then go inside it.
    if (items[ItemPlaceTree] && editMode) {
        const QString tree = JoinPath(staging, TreeName);
        const TreeJobResult copied = CopyPlaceTree(TRDataFolder(), tree);
        if (!copied.Ok())
            outcome.Failed << copied.FailedPath;
        for (const QString& name : TreeFiles)
            copy.File(TRDataFolder() + name, JoinPath(tree, name));
    }
    for (int item = 0; item < SharingItemCount; ++item) {
        // The adjusted items are passed on, not the caller's choice, so a whole backup also takes
        // the horary, finding and electional texts.
        if (items[item])
            BackUpItem(item, staging, items, languages, editMode, copy);
    }
    // One failed path is enough to discard everything, so a folder under the final name is not a
    // partial backup.
    if (!outcome.Failed.isEmpty()) {
        QDir(staging).removeRecursively();
        return outcome;
    }
    // The sync comes before the rename so that the contents are on their way to the disk before
    // the final name appears.
    SyncFileSystemOf(staging);
    // The C function takes bytes, hence encodeName, and returns 0 on success.
    if (std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(final).constData()) != 0) {
        QDir(staging).removeRecursively();
        outcome.Failed << final;
        return outcome;
    }
    outcome.Folder = final;
    return outcome;
}

SharingChoice ItemsInFolder(const QString& folder, bool editMode)
{
    // Most items are judged by presence alone, and the contents are checked only by RestoreData.
    // The saved tree is the exception, as IsSavedPlaceTree looks at it here already.
    const auto file = [&folder](const QString& name) { return QFileInfo(EntryIgnoringCase(folder, name)).isFile(); };
    const auto dir = [&folder](const QString& name) { return QFileInfo(EntryIgnoringCase(folder, name)).isDir(); };
    const QString tree = EntryIgnoringCase(folder, TreeName);
    // The gates count edited texts wherever a language keeps them.
    const auto hasText = [&folder](const std::function<bool(const QString&)>& matches) {
        const QString report = EntryIgnoringCase(folder, ReportName);
        for (const QString& language : QDir(report).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString custom = EntryIgnoringCase(JoinPath(report, language), QStringLiteral("Custom"));
            for (const QString& name : FilesIn(custom)) {
                if (matches(name))
                    return true;
            }
        }
        return false;
    };
    SharingChoice items{};
    items[ItemDatabase] = file(DatabaseName);
    items[ItemPalette] = file(QStringLiteral("Palette.dat"));
    items[ItemOrbs] = dir(QStringLiteral("Orbs"));
    items[ItemAspectDisplay] = file(QStringLiteral("AspectDisplay.dat"));
    items[ItemChart] = dir(QStringLiteral("Chart"));
    items[ItemLocation] = file(QStringLiteral("CurrentLocation.dat"));
    // The custom places lie inside the tree's folder but do not depend on edit mode or on a
    // complete saved tree.
    items[ItemCustomPlaces] = QFileInfo(EntryIgnoringCase(tree, CustomName)).isDir();
    items[ItemPlaceTree] = editMode && IsSavedPlaceTree(tree);
    items[ItemCoordinator] = file(QStringLiteral("Coordinator.dat"));
    items[ItemAverage] = file(QStringLiteral("Average.dat"));
    items[ItemForecast] = file(QStringLiteral("Forecast.dat"));
    // Highlight.dat and the folder Highlight belong to two different items, so one is looked up as
    // a file and the other as a folder.
    items[ItemHighlight] = file(QStringLiteral("Highlight.dat"));
    items[ItemHighlightSets] = dir(QStringLiteral("Highlight"));
    items[ItemRectification] = dir(RectificationName);
    items[ItemTexts] = dir(ReportName);
    // Either the settings file or an edited text with the word in its name is enough to offer the
    // item.
    items[ItemHorary] = file(QStringLiteral("Horary.dat")) ||
                        hasText([](const QString& n) { return n.contains(QStringLiteral("Horary"), Qt::CaseInsensitive); });
    items[ItemFinding] = file(QStringLiteral("Finding.dat")) ||
                         hasText([](const QString& n) { return n.contains(QStringLiteral("Finding"), Qt::CaseInsensitive); });
    items[ItemElectional] = hasText([](const QString& n) { return n.compare(ElectionalName, Qt::CaseInsensitive) == 0; });
    return items;
}

SharingOutcome RestoreData(const QString& folder, const SharingChoice& chosen, const QStringList& languages,
                           bool editMode, const SharedSettingsCheck& check)
{
    SharingOutcome outcome;
    // Everything that replaces a file of the user is read and checked before
    // the first file is written.
    QList<PendingCopy> copies;
    // Puts a file on the list of copies or names it in Rejected; a missing file is neither. A
    // refused file does not hold back the others. The last argument selects the event check
    // instead of the plain text and settings checks.
    const auto offer = [&](const QString& source, const QString& target, const QString& relative,
                           bool events = false) {
        if (!QFileInfo(source).isFile())
            return;
        if (events ? IsEventFile(source) : PassesCheck(source, relative, check))
            copies.append({source, target});
        else
            outcome.Rejected << source;
    };
    for (int item = 0; item < SharingItemCount; ++item) {
        if (!chosen[item])
            continue;
        // The target takes the spelling of the list, so a file found as "palette.DAT" still lands
        // on "Palette.dat".
        for (const QString& name : SettingsFilesOf(item))
            offer(EntryIgnoringCase(folder, name), SettingsFolder + name, name);
        const QString subFolder = SettingsSubFolderOf(item);
        if (!subFolder.isEmpty()) {
            const QString source = EntryIgnoringCase(folder, subFolder);
            // Here the names come from the folder itself and are kept as found. The check receives
            // them with their subfolder, in the form "Orbs/" plus the file name.
            for (const QString& name : FilesIn(source)) {
                if (IsDatFile(name))
                    offer(JoinPath(source, name), SettingsFolder + subFolder + QLatin1Char('/') + name,
                          subFolder + QLatin1Char('/') + name);
            }
        }
    }
    if (chosen[ItemRectification]) {
        const QString source = EntryIgnoringCase(folder, RectificationName);
        for (const QString& name : FilesIn(source)) {
            if (IsDatFile(name))
                offer(JoinPath(source, name), RectificationFolder() + name, QString(), true);
        }
    }
    if (chosen[ItemTexts]) {
        const QString report = EntryIgnoringCase(folder, ReportName);
        // Only the languages given by the caller are looked up; folders of other languages in the
        // saved report are left alone.
        for (const QString& language : languages) {
            const QString from = EntryIgnoringCase(report, language);
            offer(EntryIgnoringCase(from, TopCountriesName), LanguageRoot(language) + TopCountriesName, QString());
            const QString custom = EntryIgnoringCase(from, QStringLiteral("Custom"));
            for (const QString& name : FilesIn(custom)) {
                if (TextGoesWith(name, chosen))
                    offer(JoinPath(custom, name), CustomTextFolder(language) + name, QString());
            }
        }
    }
    const QString tree = EntryIgnoringCase(folder, TreeName);
    const bool replaceTree = chosen[ItemPlaceTree] && editMode;
    // A refused tree is reported, but the other chosen items are still restored. The same test
    // guards the replacement further down.
    if (replaceTree && !IsSavedPlaceTree(tree))
        outcome.Rejected << tree;

    // The first step that writes. The database is merged and not copied over, so it does not go
    // through the list of copies.
    if (chosen[ItemDatabase]) {
        const QString database = EntryIgnoringCase(folder, DatabaseName);
        if (QFileInfo(database).isFile())
            MergeDatabase(database, outcome);
    }
    Copier copy(outcome);
    // A missing target folder is made first. If that fails, the folder is named in Failed and its
    // file is passed over. Files copied earlier stay in place, as nothing is rolled back here.
    for (const PendingCopy& pending : copies) {
        const QString targetFolder = QFileInfo(pending.Target).path();
        if (QFileInfo(targetFolder).isDir() || copy.Folder(targetFolder))
            copy.File(pending.Source, pending.Target);
    }
    if (replaceTree && IsSavedPlaceTree(tree)) {
        const TreeJobResult replaced = ReplacePlaceTree(tree, false);
        if (!replaced.Ok())
            outcome.Failed << replaced.FailedPath;
        for (const QString& name : TreeFiles)
            copy.File(EntryIgnoringCase(tree, name), TRDataFolder() + name);
    }
    // Comes after the tree replacement so that the custom places go into the tree now in use.
    // Files of the same name are overwritten, and those the saved folder lacks are not removed by
    // this copy.
    if (chosen[ItemCustomPlaces])
        copy.WholeFolder(EntryIgnoringCase(tree, CustomName), TRDataCustomFolder());
    return outcome;
}
