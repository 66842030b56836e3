#pragma once
// The place lists: countries ("TRData/countries.dat", with the interface
// language's names, the user's own names and the favourites first), a
// country's regions (each naming its time region) and a region's cities
// (shipped and the user's own). Lines are keyed: a two-character code or an
// 11-character coordinate code followed by the display text.

#include <QString>
#include <QStringList>

struct PlaceLists {
    QStringList AllCountryList;  // code + name, every country, sorted by name
    QStringList TopCountryList;  // favourite codes that have a country folder
    QStringList CountryList;     // favourites first, then the others
    QStringList RegionList;      // code + name + "@" + time region, sorted
    QStringList RegionCityLines; // the region's shipped cities
    QStringList CustomCityLines; // the user's cities of the region
    QStringList CityList;        // user's cities, then shipped ones
};

// Shipped lists: the country list and the country folders.
inline const QString CountryListName = QStringLiteral("countries.dat");
QString RegionsFileName(const QString& country);
QString RegionCitiesFile(const QString& country, const QString& region);
QString CustomCitiesFile(const QString& country, const QString& region);
QString CustomCountriesFileName();
// Country names of the interface language, when it ships its own.
QString LanguageCountriesFileName();
QString TopCountriesFileName();
// True while the pristine copy of the time-region tree exists.
bool TimeRegionEditMode();

void LoadCountryLists(PlaceLists& lists);
// The country's name in the interface language (the shipped name where the
// language has none), without the user's own names; empty when unknown.
QString GetCountryName(const QString& code);
// Fills RegionList for the country; returns the region names for the box.
QStringList BuildRegionList(PlaceLists& lists, const QString& country);
// Fills the city lists for the region; returns the city names for the box.
QStringList BuildCityList(PlaceLists& lists, const QString& country, const QString& region);

// Letters of any script, digits, blanks and the ASCII signs up to 'z'.
bool IsAcceptedPlaceName(const QString& name);

enum class CityAddOutcome { Added, CoordinatesTaken, EmptyName, BadCharacter, NameTaken };
struct CityAddResult {
    CityAddOutcome Outcome;
    QString ExistingName; // the city that already has these coordinates
};
// Adds a user city to the region's custom file (and in edit mode to the
// shipped file); the lists are rebuilt by the caller.
CityAddResult AddCity(const PlaceLists& lists, const QString& country, const QString& region,
                      const QString& coordinateCode, const QString& name);
// False when item CityIndex (0-based line of CityList) is a shipped city
// outside edit mode: only the user's cities can be deleted then.
bool CanDeleteCity(const PlaceLists& lists, int cityIndex);
void DeleteCity(PlaceLists& lists, const QString& country, const QString& region, int cityIndex);

enum class CountryRenameOutcome { Renamed, EmptyName, NameTaken, BadName };
// Gives the country at CountryIndex (0-based line of CountryList) the user's
// own name and rebuilds the lists.
CountryRenameOutcome RenameCountry(PlaceLists& lists, int countryIndex, const QString& newName);
void ResetCountryName(PlaceLists& lists, int countryIndex);
void ResetAllCountryNames(PlaceLists& lists);
void AddFavouriteCountry(PlaceLists& lists, const QString& code);
void RemoveFavouriteCountry(PlaceLists& lists, const QString& code);
