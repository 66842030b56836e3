#pragma once
// Changes of the place data made in edit mode: countries and regions added,
// renamed and deleted in the working tree, and the lists that compare the
// working tree with its pristine copy, with the actions that undo a change
// (create anew or restore from the copy). Every list compares contents, never
// file times. The user's own cities (".Custom") are never removed here: a
// region code they still use is not handed out again, so they cannot turn up
// in a region they never belonged to.

#include "records/CountriesRegionsCities.h"

#include <QList>
#include <QString>
#include <QStringList>

// The non-empty trimmed lines of a file; none when it is missing (the
// reading of the place lists).
QStringList ReadTrimmedLines(const QString& path);

// Region codes are two characters of this alphabet; "00" means "no region"
// in a place's location and is never handed out.
extern const QString RegionCodeAlphabet;

// The first region code of Country, in alphabet order from "01", that no
// region list (working or pristine), city file (working or pristine) or user
// city file uses; empty when every code is taken.
QString FreeRegionCode(const QString& country);

// The names of keyed country lines ("cc" + name), in their order.
QStringList CountryNamesOf(const QStringList& countryLines);

// Names the tree's own lists accept: printable ASCII up to 'z'. The tree is
// the shipped data an update is compared with; the user's own country names
// (".Custom") may be in any script.
bool IsEditorPlaceName(const QString& name);

enum class CountryAddCheck { Ok, NoCode, BadCode, CodeTaken, NoName, BadName, NameTaken };
// The first refusal of a new country with Code and Name (both trimmed) among
// the lines of CountryList ("cc" + name).
CountryAddCheck CheckNewCountry(const QStringList& countryList, const QString& code, const QString& name);
// Adds "cc" + Name to the country list and makes its folder. A country
// without regions has no region list: an empty one would read as a list cut
// short.
void AddCountryToTree(const QString& code, const QString& name);

// Renames the country at CountryIndex (0-based line of the lists' CountryList)
// with the checks of the user's own country names; in edit mode the country
// list of the tree gets the new name too when the tree accepts it, so the
// name stays when the user's names are reset. The lists are rebuilt.
CountryRenameOutcome RenameCountryInTree(PlaceLists& lists, int countryIndex, const QString& newName);

// The saved charts placed in the country, or in its region when Region is
// given: they lose their time region when it is deleted.
int SavedChartsPlacedIn(const QString& country, const QString& region = {});

// Removes the country's folder and its line of the country list. The user's
// own cities of the country are kept.
void DeleteCountryFromTree(const QString& code);

enum class RegionCheck { Ok, NoName, BadName, NameTaken, NoFreeCode };
struct RegionEdit {
    QString Country;       // where the region is added or stays
    QString EditedCode;    // the edited region's code; empty when adding
    QString Name;
    QString TimeRegion;
    QString SourceCountry; // the region whose cities the new one takes, if any
    QString SourceCode;
};
struct RegionEditResult {
    RegionCheck Check = RegionCheck::Ok;
    QString Code; // the region's code after the change
};
// Adds a region or changes the edited one (its name and time region; its
// code and city file stay). Nothing changes when it is refused.
RegionEditResult ApplyRegionEdit(const RegionEdit& edit);
// Removes the region's lines and its city file; the user's own cities stay.
void DeleteRegionFromTree(const QString& country, const QString& code);

// The change lists. Country entries are country lines ("cc" + name).
QStringList ListAddedCountries();
QStringList ListDeletedCountries();
struct RegionChange {
    QString Country;
    QString Line; // "rr" + name + "@" + time region
    QString Code() const { return Line.left(2); }
    QString Name() const;
    bool operator==(const RegionChange& other) const { return Country == other.Country && Line == other.Line; }
};
// Region lines present only in the working tree, or only in the pristine
// copy, country by country, for the countries both trees have.
QList<RegionChange> ListAddedRegions();
QList<RegionChange> ListDeletedRegions();

// Deletes added countries: their lines and folders (the user's cities stay).
void DeleteAddedCountries(const QStringList& countryLines);
// Brings back the country line and its folder, without regions.
void CreateDeletedCountries(const QStringList& countryLines);
// Brings back the country line and every file of its pristine folder.
void RestoreDeletedCountries(const QStringList& countryLines);

// Removes an added region line. When no line of the country uses its code
// any more, its city file goes if it came in edit mode; a shipped city file
// stays, and the region's pristine line comes back with it (the new line
// was a change of that region).
void DeleteAddedRegion(const RegionChange& region);
// Brings a deleted region line back (in place of a line of the same code),
// with an empty city file when it has none.
void CreateDeletedRegion(const RegionChange& region);
// The same with its pristine city file.
void RestoreDeletedRegion(const RegionChange& region);

// The single line a time region is created anew with.
extern const QString BaseRuleLine;
// Writes the time region's rule file as the base line alone.
void CreateBaseRuleFile(const QString& timeRegion);
