/*
 * Edits the place tree on disk: a country list, a folder for each country with its region list,
 * and a city file for each region. Two trees of that shape exist, the working one under
 * TRDataFolder, which the place edits change, and the backup one under TRDataBackupFolder, which
 * is read here but not written. Lists are keyed by a two-character code at the start of each line.
 * Comparing the trees yields lines for added and deleted countries and regions, and those lines
 * are handed back to the functions that delete, recreate or restore them. Refused names and codes
 * come back as check results, failed file operations through ThrowFileError.
 */
#include "records/CountriesRegionsCities.h"
#include "records/PlaceTreeEdits.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"
#include "records/TimeRegions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

// FreeRegionCode tries codes in this order, digits before letters, and in lower case to match what
// CodesOf returns.
const QString RegionCodeAlphabet = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
const QString BaseRuleLine = QStringLiteral("00010101000000+00:00:00");

namespace {

constexpr int CodeLength = 2;
// Counted in characters and inclusive: a name of 50 passes, one of 51 is refused.
constexpr int NameLimit = 50;
const QString RegionListName = QStringLiteral("regions.dat");

// The tree roots are joined without a separator, so both must end in a slash; a country folder
// comes back without one and callers add it.
QString WorkingCountryList() { return TRDataFolder() + CountryListName; }
QString PristineCountryList() { return TRDataBackupFolder() + CountryListName; }
QString WorkingCountryFolder(const QString& code) { return TRDataFolder() + code; }
QString PristineCountryFolder(const QString& code) { return TRDataBackupFolder() + code; }
QString CityFileIn(const QString& root, const QString& country, const QString& code)
{
    return root + country + QLatin1Char('/') + code + QStringLiteral(".dat");
}

// Lower-cases the codes, so whoever searches the result must lower-case the code looked for.
QStringList CodesOf(const QStringList& lines)
{
    QStringList codes;
    for (const QString& line : lines)
        codes << line.left(CodeLength).toLower();
    return codes;
}

void RemoveFile(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        ThrowFileError(path);
}

// Writes a keyed list; one left without lines is removed instead, because
// an empty list reads as a file cut short, and a missing one as no entries.
void WriteKeyedList(const QString& path, const QStringList& lines)
{
    // Lines holding nothing but blanks count as no lines, and all_of is also true for a list of
    // size zero, so both cases remove the file.
    const bool empty = std::all_of(lines.begin(), lines.end(), [](const QString& line) { return Trim(line).isEmpty(); });
    if (empty)
        RemoveFile(path);
    else
        WriteTextLines(path, lines);
}

// Removes every line of Code from the keyed list at Path.
void RemoveCodeLines(const QString& path, const QString& code)
{
    const QStringList lines = ReadTextLines(path);
    QStringList kept;
    for (const QString& line : lines) {
        // The line is trimmed for the comparison only; kept lines go back exactly as they were
        // read.
        if (Trim(line).left(CodeLength).compare(code, Qt::CaseInsensitive) != 0)
            kept << line;
    }
    // Without a match the file is not rewritten at all.
    if (kept.size() != lines.size())
        WriteKeyedList(path, kept);
}

// Puts Line into the keyed list at Path in place of the lines of its code.
void PutKeyedLine(const QString& path, const QString& line)
{
    // Removing first is what keeps one line to a code: putting "05New@X" over "05Old@X" leaves
    // just the new one. If the old line was the sole one, the list file is gone before the insert
    // runs.
    RemoveCodeLines(path, line.left(CodeLength));
    InsertSortedInFile(path, line, CodeLength);
}

void MakeFolder(const QString& path)
{
    if (!QDir().exists(path) && !QDir().mkpath(path))
        ThrowFileError(path);
}

void RemoveFolder(const QString& path)
{
    if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
        ThrowFileError(path);
}

void CopyOver(const QString& from, const QString& to)
{
    if (!CopyFileOver(from, to))
        ThrowFileError(to);
}

QString RegionNameOf(const QString& line)
{
    // A region line is code, name, '@', time region. In "05Bavaria@X" the '@' is at 9, so 9 - 2 =
    // 7 characters from position 2 give "Bavaria"; without '@' the rest of the line is the name.
    const int at = line.indexOf(QLatin1Char('@'));
    return Trim(at < 0 ? line.mid(CodeLength) : line.mid(CodeLength, at - CodeLength));
}

QStringList CountryFoldersOf(const QString& root)
{
    QStringList folders;
    for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Folders whose names are not two characters long hold something other than a country and
        // are passed over.
        if (name.size() == CodeLength && !name.contains(QLatin1Char('.')))
            folders << name;
    }
    return folders;
}

// Candidate lines of each country both trees hold, that the reference tree's
// region list lacks.
QList<RegionChange> RegionLinesOnlyIn(const QString& candidateRoot, const QString& referenceRoot)
{
    QList<RegionChange> changes;
    for (const QString& country : CountryFoldersOf(TRDataBackupFolder())) {
        const QString candidate = candidateRoot + country + QLatin1Char('/') + RegionListName;
        const QString reference = referenceRoot + country + QLatin1Char('/') + RegionListName;
        if (!QFileInfo::exists(candidate) || !QFileInfo::exists(reference))
            continue;
        // Whole lines are compared, not codes. A region renamed from "05Old@X" to "05New@X"
        // therefore shows up twice, its new line as added and its old one as deleted.
        const QStringList referenceLines = ReadTrimmedLines(reference);
        const QSet<QString> known(referenceLines.cbegin(), referenceLines.cend());
        for (const QString& line : ReadTrimmedLines(candidate)) {
            if (!known.contains(line))
                changes << RegionChange{country, line};
        }
    }
    return changes;
}

// Country lines of ListPath whose folder is missing from OtherRoot.
QStringList CountriesWithoutFolderIn(const QString& listPath, const QString& otherRoot)
{
    QStringList lines;
    for (const QString& line : ReadTrimmedLines(listPath)) {
        if (!QFileInfo(otherRoot + line.left(CodeLength)).isDir())
            lines << line;
    }
    return lines;
}

} // namespace

// Keeps the order and the count, so name i belongs to line i.
QStringList CountryNamesOf(const QStringList& countryLines)
{
    QStringList names;
    for (const QString& line : countryLines)
        names << line.mid(CodeLength);
    return names;
}

QString RegionChange::Name() const { return RegionNameOf(Line); }

// Finds the first code from "01" upwards that is used in neither tree: after "0z" comes "10".
// Looking at the backup tree too keeps a new region from taking the code of a deleted one that may
// be restored later. Returns an empty string when all are taken.
QString FreeRegionCode(const QString& country)
{
    QSet<QString> used;
    for (const QString& root : {TRDataFolder(), TRDataBackupFolder()}) {
        for (const QString& code : CodesOf(ReadTrimmedLines(root + country + QLatin1Char('/') + RegionListName)))
            used.insert(code);
    }
    for (const QChar first : RegionCodeAlphabet) {
        for (const QChar second : RegionCodeAlphabet) {
            const QString code = QString(first) + second;
            if (code == QStringLiteral("00") || used.contains(code))
                continue;
            // A city file can outlast its region's line, and a new region given that code would
            // inherit those cities.
            const bool hasCities = QFileInfo::exists(CityFileIn(TRDataFolder(), country, code)) ||
                                   QFileInfo::exists(CityFileIn(TRDataBackupFolder(), country, code)) ||
                                   QFileInfo::exists(CustomCitiesFile(country, code));
            if (!hasCities)
                return code;
        }
    }
    return {};
}

// Accepts characters from the space (32) to 'z' (122), so '{' and accented letters are refused. An
// empty name passes, which is why the add and region checks test for that first.
bool IsEditorPlaceName(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 122; });
}

// The checks run in a fixed order and the first failure is the one reported, code before name.
CountryAddCheck CheckNewCountry(const QStringList& countryList, const QString& code, const QString& name)
{
    if (code.isEmpty())
        return CountryAddCheck::NoCode;
    const bool letters = code.size() == CodeLength && std::all_of(code.begin(), code.end(), [](QChar c) {
                             return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                    (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
                         });
    if (!letters)
        return CountryAddCheck::BadCode;
    // A folder left without a line is a country too: its code is not free.
    if (CodesOf(countryList).contains(code.toLower()) || QFileInfo(WorkingCountryFolder(code.toLower())).exists())
        return CountryAddCheck::CodeTaken;
    if (name.isEmpty())
        return CountryAddCheck::NoName;
    if (!IsEditorPlaceName(name) || name.size() > NameLimit)
        return CountryAddCheck::BadName;
    // The caller's list and the file may hold different names for a country, so a name found in
    // either is taken.
    for (const QString& line : countryList + ReadTrimmedLines(WorkingCountryList())) {
        if (line.mid(CodeLength).compare(name, Qt::CaseInsensitive) == 0)
            return CountryAddCheck::NameTaken;
    }
    return CountryAddCheck::Ok;
}

void AddCountryToTree(const QString& code, const QString& name)
{
    const QString cc = code.toLower();
    PutKeyedLine(WorkingCountryList(), cc + name);
    MakeFolder(WorkingCountryFolder(cc));
}

CountryRenameOutcome RenameCountryInTree(PlaceLists& lists, int countryIndex, const QString& newName)
{
    // Read before the rename, so that the code belongs to the chosen entry whatever the rename
    // does to the lists.
    const QString code = CheckedAt(lists.CountryList, countryIndex).left(CodeLength);
    const QString name = Trim(newName);
    const CountryRenameOutcome outcome = RenameCountry(lists, countryIndex, name);
    // The tree's own country list changes only in time region edit mode; the lists are then loaded
    // again to show the rewritten file.
    if (outcome == CountryRenameOutcome::Renamed && TimeRegionEditMode() && IsEditorPlaceName(name)) {
        PutKeyedLine(WorkingCountryList(), code + name);
        LoadCountryLists(lists);
    }
    return outcome;
}

// An empty region counts the charts of the whole country; without a database file the answer is 0.
int SavedChartsPlacedIn(const QString& country, const QString& region)
{
    if (!QFileInfo::exists(DatabaseFileName()))
        return 0;
    int count = 0;
    for (const QString& line : ReadChartDatabase().Lines) {
        const ChartRecordFields fields = ChartRecordFields::Parse(line);
        if (fields.Country.compare(country, Qt::CaseInsensitive) == 0 &&
            (region.isEmpty() || fields.Region.compare(region, Qt::CaseInsensitive) == 0))
            ++count;
    }
    return count;
}

// The folder goes first: if that fails, the line is still there and the deletion can be repeated.
// Code must not be empty, since the path would then be the root of the working tree.
void DeleteCountryFromTree(const QString& code)
{
    RemoveFolder(WorkingCountryFolder(code));
    RemoveCodeLines(WorkingCountryList(), code);
}

// Adds a region when EditedCode is empty, otherwise rewrites the line of that code. Nothing is
// written until name and code have passed.
RegionEditResult ApplyRegionEdit(const RegionEdit& edit)
{
    const QString name = Trim(edit.Name);
    if (name.isEmpty())
        return {RegionCheck::NoName, {}};
    // An '@' in the name would be read back as the start of the time region, cutting the name
    // short.
    if (!IsEditorPlaceName(name) || name.size() > NameLimit || name.contains(QLatin1Char('@')) ||
        name.contains(QLatin1Char('*')))
        return {RegionCheck::BadName, {}};
    const QString folder = WorkingCountryFolder(edit.Country);
    const QString list = folder + QLatin1Char('/') + RegionListName;
    const bool editing = !edit.EditedCode.isEmpty();
    for (const QString& line : ReadTrimmedLines(list)) {
        // The region's own line is skipped so that it can keep its name or change only its case.
        if (editing && line.left(CodeLength) == edit.EditedCode)
            continue;
        if (RegionNameOf(line).compare(name, Qt::CaseInsensitive) == 0)
            return {RegionCheck::NameTaken, {}};
    }
    const QString code = editing ? edit.EditedCode : FreeRegionCode(edit.Country);
    if (code.isEmpty())
        return {RegionCheck::NoFreeCode, {}};
    MakeFolder(folder);
    PutKeyedLine(list, code + name + QLatin1Char('@') + edit.TimeRegion);
    const QString cities = CityFileIn(TRDataFolder(), edit.Country, code);
    if (!edit.SourceCode.isEmpty()) {
        const QString source = CityFileIn(TRDataFolder(), edit.SourceCountry, edit.SourceCode);
        // The source is read completely before the target is written, so both may be the same
        // file. When editing without a source, the cities are left alone.
        WriteTextLines(cities, ReadTrimmedLines(source));
    } else if (!editing) {
        EnsureFile(folder, code + QStringLiteral(".dat"));
    }
    return {RegionCheck::Ok, code};
}

void DeleteRegionFromTree(const QString& country, const QString& code)
{
    RemoveCodeLines(WorkingCountryFolder(country) + QLatin1Char('/') + RegionListName, code);
    RemoveFile(CityFileIn(TRDataFolder(), country, code));
}

// A country counts as added by its missing backup folder, not by its name, so a renamed one is not
// listed.
QStringList ListAddedCountries() { return CountriesWithoutFolderIn(WorkingCountryList(), TRDataBackupFolder()); }

QStringList ListDeletedCountries() { return CountriesWithoutFolderIn(PristineCountryList(), TRDataFolder()); }

QList<RegionChange> ListAddedRegions() { return RegionLinesOnlyIn(TRDataFolder(), TRDataBackupFolder()); }

QList<RegionChange> ListDeletedRegions() { return RegionLinesOnlyIn(TRDataBackupFolder(), TRDataFolder()); }

void DeleteAddedCountries(const QStringList& countryLines)
{
    for (const QString& line : countryLines)
        DeleteCountryFromTree(line.left(CodeLength));
}

// Brings back the line and a folder but no regions; the folder alone is enough to take the country
// off the deleted list.
void CreateDeletedCountries(const QStringList& countryLines)
{
    for (const QString& line : countryLines) {
        PutKeyedLine(WorkingCountryList(), line);
        MakeFolder(WorkingCountryFolder(line.left(CodeLength)));
    }
}

void RestoreDeletedCountries(const QStringList& countryLines)
{
    for (const QString& line : countryLines) {
        const QString code = line.left(CodeLength);
        PutKeyedLine(WorkingCountryList(), line);
        MakeFolder(WorkingCountryFolder(code));
        const QDir pristine(PristineCountryFolder(code));
        // Copies the files directly in the backup folder over the working ones; files that exist
        // only in the working folder stay.
        for (const QString& file : pristine.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            CopyOver(pristine.filePath(file), WorkingCountryFolder(code) + QLatin1Char('/') + file);
    }
}

void DeleteAddedRegion(const RegionChange& region)
{
    const QString list = WorkingCountryFolder(region.Country) + QLatin1Char('/') + RegionListName;
    const QStringList lines = ReadTextLines(list);
    QStringList kept;
    bool removed = false;
    for (const QString& line : lines) {
        // Only the first line equal to the given one goes, so another line with the same code
        // survives.
        if (!removed && Trim(line) == region.Line) {
            removed = true;
            continue;
        }
        kept << line;
    }
    if (!removed)
        return;
    WriteKeyedList(list, kept);
    // Another line still uses this code, so its city file must stay.
    if (CodesOf(ReadTrimmedLines(list)).contains(region.Code().toLower()))
        return;
    if (!QFileInfo::exists(CityFileIn(TRDataBackupFolder(), region.Country, region.Code()))) {
        RemoveFile(CityFileIn(TRDataFolder(), region.Country, region.Code()));
        return;
    }
    // The shipped cities stay, and a city file without its line reads as a
    // list cut short: the region gets the line it came with back.
    const QString pristineList = PristineCountryFolder(region.Country) + QLatin1Char('/') + RegionListName;
    for (const QString& line : ReadTrimmedLines(pristineList)) {
        if (line.left(CodeLength) == region.Code()) {
            // A plain insert is enough, as the check above found no line of this code left.
            InsertSortedInFile(list, line, CodeLength);
            return;
        }
    }
}

void CreateDeletedRegion(const RegionChange& region)
{
    const QString folder = WorkingCountryFolder(region.Country);
    EnsureFile(folder, region.Code() + QStringLiteral(".dat"));
    // Replaces whatever line the code has now, so a region that was merely renamed gets its old
    // line back.
    PutKeyedLine(folder + QLatin1Char('/') + RegionListName, region.Line);
}

// The backup city file overwrites the working one, including cities edited there; without a backup
// file the result is that of CreateDeletedRegion.
void RestoreDeletedRegion(const RegionChange& region)
{
    CreateDeletedRegion(region);
    const QString pristine = CityFileIn(TRDataBackupFolder(), region.Country, region.Code());
    if (QFileInfo::exists(pristine))
        CopyOver(pristine, CityFileIn(TRDataFolder(), region.Country, region.Code()));
}

// Writes the file anew with the base rule as its single line, so rules already stored under that
// name are lost.
void CreateBaseRuleFile(const QString& timeRegion)
{
    MakeFolder(TimeRegionsFolder());
    WriteTextLines(TimeRegionsFolder() + timeRegion + QStringLiteral(".tr"), {BaseRuleLine});
}
