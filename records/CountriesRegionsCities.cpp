/*
 * Builds the country, region and city lists for the place pickers and stores the user's changes to
 * them. Shipped lists are overlaid with names from the language folder and with the user's own
 * files, and the result is kept in a PlaceLists that the caller owns. Changes to countries and
 * favourites go to a file first and the lists are then loaded again from the files. Country and
 * city indexes refer to CountryList and CityList, so LoadCountryLists or BuildCityList must have
 * run before a function that takes an index, and an index taken earlier may name another entry
 * after a change. While the backup folder exists, city changes reach the shipped files as well.
 */
#include "records/CountriesRegionsCities.h"

#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/PlaceTreeEdits.h"
#include "records/TimeRegions.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>

// The non-empty trimmed lines of a file; none when it is missing.
QStringList ReadTrimmedLines(const QString& path)
{
    QStringList lines;
    for (const QString& line : ReadTextLines(path)) {
        const QString trimmed = Trim(line);
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

namespace {

constexpr int CountrySortWidth = 90;
constexpr int RegionSortWidth = 200;
constexpr int CountryNameLimit = 50;
constexpr int CodeLength = 2;
constexpr int CoordinateLength = 11;

// A file of Folder whose name matches Name in any letter case; Folder + Name
// when there is none.
QString FileNoCase(const QString& folder, const QString& name)
{
    // The exact spelling wins; the search matters where the file system tells letter case apart.
    // When nothing matches, the exact path is returned, so a caller that writes creates the file
    // under that spelling.
    const QString exact = folder + name;
    if (QFile::exists(exact))
        return exact;
    const QStringList found = QDir(folder).entryList({name}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : found) {
        // The name filter treats the name as a wildcard pattern, so the whole name is compared
        // again here.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return exact;
}

// Lower-case ASCII letters and digits only: a folder or line with the code GB is not taken for a
// country, gb is.
bool IsCodeCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool IsCodeLine(const QString& line)
{
    return line.size() == CodeLength && IsCodeCharacter(line[0]) && IsCodeCharacter(line[1]);
}

// A country's code and its name.
bool IsCountryLine(const QString& line)
{
    return line.size() > CodeLength && IsCodeLine(line.left(CodeLength));
}

bool IsDigitAt(const QString& text, int index)
{
    return text[index] >= QLatin1Char('0') && text[index] <= QLatin1Char('9');
}

// A city: its coordinate code (degrees, 'N' or 'S', minutes of latitude;
// degrees, 'E' or 'W', minutes of longitude) and its name.
bool IsCityLine(const QString& line)
{
    // The line must be longer than the coordinates, so a city has at least one character of name.
    // In 51N29000E00Greenwich the letters stand at indexes 2 and 8 and the name starts at 11.
    if (line.size() <= CoordinateLength)
        return false;
    for (const int i : {0, 1, 3, 4, 5, 6, 7, 9, 10}) {
        if (!IsDigitAt(line, i))
            return false;
    }
    return (line[2] == QLatin1Char('N') || line[2] == QLatin1Char('S'))
           && (line[8] == QLatin1Char('E') || line[8] == QLatin1Char('W'));
}

// The codes of the countries whose folders the place data holds.
QStringList CountryFolderCodes()
{
    QStringList codes;
    for (const QString& name : QDir(TRDataFolder()).entryList({QStringLiteral("??")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (IsCodeLine(name))
            codes << name;
    }
    return codes;
}

// Checked as every data file: a damaged list is kept aside and replaced by
// its installed copy. A missing one reads as no lines.
QStringList ReadCheckedTrimmedLines(const QString& path, const DataLinesCheck& isValid)
{
    // Absence is settled before the checked read, so a file the user has not created yet, such as
    // the custom cities, is not handled as a damaged one.
    if (!QFile::exists(path))
        return {};
    QStringList lines;
    for (const QString& line : ReadCheckedLines(path, isValid)) {
        const QString trimmed = Trim(line);
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

// The shipped list of countries is whole when it names every country whose
// folder the place data holds: one cut short is damage.
QStringList ReadShippedCountries(const QString& path)
{
    // The folders are the measure of completeness: if folders gb and fr exist, a list naming just
    // gb fails the check. A listed country without a folder does no harm.
    const QStringList codes = CountryFolderCodes();
    return ReadCheckedTrimmedLines(path, [&codes](const QStringList& lines) {
        if (!IsListOfLines(lines, IsCountryLine))
            return false;
        QSet<QString> named;
        for (const QString& line : lines)
            named.insert(Trim(line).left(CodeLength));
        return std::all_of(codes.begin(), codes.end(), [&named](const QString& code) { return named.contains(code); });
    });
}

// The lists the user edits may be empty: no favourites, no renamed country.
bool IsEachLine(const QStringList& lines, bool (*isLine)(const QString&))
{
    // Blank lines pass, and all_of is true for no lines at all, so an emptied file is accepted
    // here.
    return std::all_of(lines.begin(), lines.end(), [isLine](const QString& raw) {
        const QString line = Trim(raw);
        return line.isEmpty() || isLine(line);
    });
}

// A language's own names, for some countries or all.
QStringList ReadLanguageCountries()
{
    return ReadCheckedTrimmedLines(LanguageCountriesFileName(),
                                   [](const QStringList& lines) { return IsListOfLines(lines, IsCountryLine); });
}

QStringList ReadTopCountries()
{
    return ReadCheckedTrimmedLines(TopCountriesFileName(),
                                   [](const QStringList& lines) { return IsEachLine(lines, IsCodeLine); });
}

QStringList ReadCustomCountries()
{
    return ReadCheckedTrimmedLines(CustomCountriesFileName(),
                                   [](const QStringList& lines) { return IsEachLine(lines, IsCountryLine); });
}

// A region's shipped cities: the file is never empty.
QStringList ReadRegionCities(const QString& path)
{
    return ReadCheckedTrimmedLines(path, [](const QStringList& lines) { return IsListOfLines(lines, IsCityLine); });
}

// The user's cities of a region: removing the last one leaves none.
QStringList ReadCustomCities(const QString& path)
{
    return ReadCheckedTrimmedLines(path, [](const QStringList& lines) { return IsEachLine(lines, IsCityLine); });
}

// The folder of the user's files may not exist before the first change, so it is created ahead of
// the write.
void WriteLinesCreatingFolder(const QString& path, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(path).path());
    WriteTextLines(path, lines);
}

QString ShippedCountriesFileName()
{
    return FileNoCase(TRDataFolder(), CountryListName);
}

// Lines sorted by their text after the code, padded or cut to Width, letter
// case ignored; equal texts keep code order. The result lines are code +
// trimmed text.
QStringList SortByName(const QStringList& lines, int width)
{
    QStringList work;
    // The sort key is the name padded to the width, then the code. For frFrance and width 90 it is
    // France, 84 blanks and fr, so the code decides between equal names and can be cut off again
    // at position 91. A name longer than the width loses its end in the result too, so the width
    // must exceed the longest text to be kept.
    for (const QString& line : lines)
        work << PadRightTo(CopyFrom1(line, CodeLength + 1), width) + line.left(CodeLength);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(work.begin(), work.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList result;
    for (const QString& item : work)
        result << CopyFrom1(item, width + 1) + Trim(item.left(width));
    return result;
}

// Later lines of Names replace the name of the line with the same code.
void ApplyNames(QStringList& countries, const QStringList& names)
{
    for (QString& country : countries) {
        for (const QString& name : names) {
            // The loop runs on after a match, so the last line for a code wins. A line with a bare
            // code is passed over, as it would leave the country nameless, and names for codes not
            // in the list add nothing.
            if (name.size() > CodeLength && name.left(CodeLength) == country.left(CodeLength))
                country = country.left(CodeLength) + CopyFrom1(name, CodeLength + 1);
        }
    }
}

// Every shipped country as code + name, in the interface language where it
// names the country itself: the one source of country names for the
// pickers and the messages alike.
QStringList CountryNamesOfLanguage()
{
    const QString shipped = ShippedCountriesFileName();
    // Without this test a missing file would read as no lines and look like a world without
    // countries.
    if (!QFile::exists(shipped))
        ThrowFileError(shipped);
    QStringList countries = ReadShippedCountries(shipped);
    ApplyNames(countries, ReadLanguageCountries());
    return countries;
}

bool ContainsCode(const QStringList& codes, const QString& code)
{
    return std::any_of(codes.begin(), codes.end(),
                       [&](const QString& c) { return c.compare(code, Qt::CaseInsensitive) == 0; });
}

// The name ends before the first @, and whatever follows is not shown. In a line starting
// 01England@ the @ is at 10, so 10 - 2 - 1 = 7 characters are copied from position 3.
QString RegionNameOf(const QString& line)
{
    const int at = Pos1(QStringLiteral("@"), line);
    return at > 0 ? Copy1(line, CodeLength + 1, at - CodeLength - 1) : CopyFrom1(line, CodeLength + 1);
}

QStringList NamesFrom(const QStringList& lines, int keyLength)
{
    QStringList names;
    for (const QString& line : lines)
        names << CopyFrom1(line, keyLength + 1);
    return names;
}

// Only the list's side is trimmed, so the text looked for must come in already trimmed.
bool ContainsNoCase(const QStringList& texts, const QString& text)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& t) { return Trim(t).compare(text, Qt::CaseInsensitive) == 0; });
}

// Lines that pass IsCityLine have a name, so an empty result means that no line starts with the
// key. The key should be the full 11 characters, as a shorter one matches any city that begins
// with it.
QString CityStartingWith(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines) {
        if (line.startsWith(key))
            return Trim(CopyFrom1(line, CoordinateLength + 1));
    }
    return {};
}

// The reload reads back what was just written and drops codes that have no data folder, so
// TopCountryList can come out shorter than the file. The next save then writes the shorter list.
void SaveFavourites(PlaceLists& lists)
{
    WriteLinesCreatingFolder(TopCountriesFileName(), lists.TopCountryList);
    LoadCountryLists(lists);
}

QStringList CustomCountriesWithout(const QString& code)
{
    QStringList kept;
    for (const QString& line : ReadCustomCountries()) {
        if (line.left(CodeLength) != code)
            kept << line;
    }
    return kept;
}

} // namespace

QString RegionsFileName(const QString& country)
{
    return TRDataFolder() + country + QStringLiteral("/regions.dat");
}

QString RegionCitiesFile(const QString& country, const QString& region)
{
    return TRDataFolder() + country + QLatin1Char('/') + region + QStringLiteral(".dat");
}

QString CustomCitiesFile(const QString& country, const QString& region)
{
    return TRDataCustomFolder() + country + QLatin1Char('/') + region + QStringLiteral(".dat");
}

QString CustomCountriesFileName()
{
    return FileNoCase(TRDataCustomFolder(), QStringLiteral("Countries.dat"));
}

QString LanguageCountriesFileName()
{
    return FileNoCase(LanguageFolder, QStringLiteral("Countries.dat"));
}

QString TopCountriesFileName()
{
    return FileNoCase(LanguageFolder, QStringLiteral("TopCountries.dat"));
}

// The existence of the backup folder is itself the switch. It is tested on each call, so the mode
// can change between two calls.
bool TimeRegionEditMode()
{
    return QDir(TRDataBackupFolder()).exists();
}

void LoadCountryLists(PlaceLists& lists)
{
    // The order sets the precedence: shipped names first, then the language's, then the user's,
    // each replacing the one before.
    QStringList countries = CountryNamesOfLanguage();
    ApplyNames(countries, ReadCustomCountries());
    lists.AllCountryList = SortByName(countries, CountrySortWidth);

    lists.TopCountryList.clear();
    // A favourite named twice (an edited file) is listed once.
    for (const QString& code : ReadTopCountries()) {
        if (QDir(TRDataFolder() + code).exists() && !lists.TopCountryList.contains(code))
            lists.TopCountryList << code;
    }
    // CountryList holds the favourites in the order of their file, then the remaining countries by
    // name. With favourites us and gb, those two come first in that order and are left out of the
    // second loop, so no country appears twice.
    lists.CountryList.clear();
    for (const QString& code : lists.TopCountryList) {
        for (const QString& line : lists.AllCountryList) {
            if (line.left(CodeLength) == code) {
                lists.CountryList << line;
                break;
            }
        }
    }
    for (const QString& line : lists.AllCountryList) {
        if (!ContainsCode(lists.TopCountryList, line.left(CodeLength)))
            lists.CountryList << line;
    }
}

// The user's own names are not consulted here, so a renamed country still gives its language or
// shipped name. The code may be in either letter case; an unknown one gives an empty text. The
// files are read on each call.
QString GetCountryName(const QString& code)
{
    QString name;
    for (const QString& line : CountryNamesOfLanguage()) {
        if (line.left(CodeLength) == code.toLower())
            name = Trim(CopyFrom1(line, CodeLength + 1));
    }
    return name;
}

QStringList BuildRegionList(PlaceLists& lists, const QString& country)
{
    QStringList regions;
    for (const QString& line : LoadRegionList(RegionsFileName(country))) {
        if (!Trim(line).isEmpty())
            regions << Trim(line);
    }
    // RegionList keeps the whole lines, and the returned names follow the same order, so an index
    // into the names also finds the region's code.
    lists.RegionList = SortByName(regions, RegionSortWidth);
    QStringList names;
    for (const QString& line : lists.RegionList)
        names << RegionNameOf(line);
    return names;
}

QStringList BuildCityList(PlaceLists& lists, const QString& country, const QString& region)
{
    lists.RegionCityLines = ReadRegionCities(RegionCitiesFile(country, region));
    lists.CustomCityLines.clear();
    const QStringList custom = ReadCustomCities(CustomCitiesFile(country, region));
    // In edit mode the user's cities are merged into the shipped ones and CustomCityLines stays
    // empty. A city is merged only if both its coordinates and its name are new; keys and names
    // are collected beforehand, so the user's cities are not compared with one another.
    if (TimeRegionEditMode()) {
        QStringList keys;
        QStringList names;
        for (const QString& line : lists.RegionCityLines) {
            keys << line.left(CoordinateLength);
            names << Trim(CopyFrom1(line, CoordinateLength + 1));
        }
        for (const QString& line : custom) {
            if (!keys.contains(line.left(CoordinateLength)) && !names.contains(Trim(CopyFrom1(line, CoordinateLength + 1))))
                InsertSorted(lists.RegionCityLines, line, CoordinateLength);
        }
    } else {
        // A user's city that the shipped list also holds is listed once,
        // among the user's cities; the shipped file itself is left alone.
        lists.CustomCityLines = custom;
        // Whole lines are compared, coordinates included, so a shipped city with the same name at
        // other coordinates stays in the list.
        lists.RegionCityLines.erase(std::remove_if(lists.RegionCityLines.begin(), lists.RegionCityLines.end(),
                                                   [&](const QString& line) { return ContainsNoCase(custom, line); }),
                                    lists.RegionCityLines.end());
    }
    // The user's cities must come first: CanDeleteCity tells them from shipped ones by index
    // alone. The returned names run parallel to CityList.
    lists.CityList = lists.CustomCityLines + lists.RegionCityLines;
    return NamesFrom(lists.CityList, CoordinateLength);
}

// Codes 32 to 122 run from the blank to z, which leaves out the braces, the bar and the tilde;
// letters and combining marks of other scripts pass by their class. An empty name passes, so
// callers test for that first.
bool IsAcceptedPlaceName(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return c.isLetter() || c.isMark() || (c.unicode() >= 32 && c.unicode() <= 122);
    });
}

CityAddResult AddCity(const PlaceLists& lists, const QString& country, const QString& region,
                      const QString& coordinateCode, const QString& name)
{
    const QString customFile = CustomCitiesFile(country, region);
    const QString shippedFile = RegionCitiesFile(country, region);
    // Coordinates are checked against the files, but the name further down against lists.CityList,
    // so the lists must have been built for this same region. The user's file comes first, so its
    // name is the one reported when both hold the coordinates.
    const QString existing = CityStartingWith(ReadCustomCities(customFile) + ReadRegionCities(shippedFile),
                                              coordinateCode);
    if (!existing.isEmpty())
        return {CityAddOutcome::CoordinatesTaken, existing};
    const QString city = Trim(name);
    if (city.isEmpty())
        return {CityAddOutcome::EmptyName, {}};
    if (!IsAcceptedPlaceName(city))
        return {CityAddOutcome::BadCharacter, {}};
    if (ContainsNoCase(NamesFrom(lists.CityList, CoordinateLength), city))
        return {CityAddOutcome::NameTaken, {}};
    // The name is cut only after the check for a taken name. The lists are const here, so the new
    // city shows after the caller's next BuildCityList.
    const QString line = coordinateCode + city.left(KeyedNameWidth);
    QDir().mkpath(QFileInfo(customFile).path());
    InsertSortedInFile(customFile, line, CoordinateLength);
    if (TimeRegionEditMode())
        InsertSortedInFile(shippedFile, line, CoordinateLength);
    return {CityAddOutcome::Added, {}};
}

// Outside edit mode the first CustomCityLines.size() entries of CityList are the user's: with 3 of
// them, indexes 0 to 2 can be deleted.
bool CanDeleteCity(const PlaceLists& lists, int cityIndex)
{
    return TimeRegionEditMode() || cityIndex < lists.CustomCityLines.size();
}

// Callers ask CanDeleteCity first, because outside edit mode only the user's file is changed and a
// shipped city would remain. The line is copied before the rebuild at the end replaces CityList.
void DeleteCity(PlaceLists& lists, const QString& country, const QString& region, int cityIndex)
{
    const QString line = CheckedAt(lists.CityList, cityIndex);
    const QString customFile = CustomCitiesFile(country, region);
    QDir().mkpath(QFileInfo(customFile).path());
    RemoveLineFromFile(customFile, line);
    if (TimeRegionEditMode())
        RemoveLineFromFile(RegionCitiesFile(country, region), line);
    BuildCityList(lists, country, region);
}

CountryRenameOutcome RenameCountry(PlaceLists& lists, int countryIndex, const QString& newName)
{
    const QString code = CheckedAt(lists.CountryList, countryIndex).left(CodeLength);
    const QString name = Trim(newName);
    if (name.isEmpty())
        return CountryRenameOutcome::EmptyName;
    // Names are compared with the list as shown and with the shipped names, so a shipped name
    // stays reserved after its country is renamed. The country's own names count as well: going
    // back to the shipped one is the work of ResetCountryName, not of a rename.
    if (ContainsNoCase(NamesFrom(lists.CountryList, CodeLength), name)
        || ContainsNoCase(NamesFrom(ReadShippedCountries(ShippedCountriesFileName()), CodeLength), name))
        return CountryRenameOutcome::NameTaken;
    // The limit of 50 lies below the sort width of 90, so SortByName never cuts a name accepted
    // here.
    if (!IsAcceptedPlaceName(name) || name.size() > CountryNameLimit)
        return CountryRenameOutcome::BadName;
    // The old entry is dropped before the new one is added, which keeps one line per code however
    // often a country is renamed.
    WriteLinesCreatingFolder(CustomCountriesFileName(), CustomCountriesWithout(code) << code + name);
    LoadCountryLists(lists);
    return CountryRenameOutcome::Renamed;
}

// With the user's line gone, the reload brings back the language's name or else the shipped one.
// The country may sort to another place, so the index should not be used again.
void ResetCountryName(PlaceLists& lists, int countryIndex)
{
    const QString code = CheckedAt(lists.CountryList, countryIndex).left(CodeLength);
    WriteLinesCreatingFolder(CustomCountriesFileName(), CustomCountriesWithout(code));
    LoadCountryLists(lists);
}

void ResetAllCountryNames(PlaceLists& lists)
{
    // The file is emptied rather than removed; ReadCustomCountries accepts a file without lines.
    WriteLinesCreatingFolder(CustomCountriesFileName(), {});
    LoadCountryLists(lists);
}

// A new favourite goes to the end, so it is listed after the earlier ones. One already present
// keeps its place, but the file is still written and the lists reloaded.
void AddFavouriteCountry(PlaceLists& lists, const QString& code)
{
    if (!ContainsCode(lists.TopCountryList, code))
        lists.TopCountryList << code;
    SaveFavourites(lists);
}

// After the reload the country is back at its place by name among the others.
void RemoveFavouriteCountry(PlaceLists& lists, const QString& code)
{
    lists.TopCountryList.erase(std::remove_if(lists.TopCountryList.begin(), lists.TopCountryList.end(),
                                              [&](const QString& c) { return c.compare(code, Qt::CaseInsensitive) == 0; }),
                               lists.TopCountryList.end());
    SaveFavourites(lists);
}
