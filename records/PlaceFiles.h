#pragma once
// The country, region and city lines a place picker shows, read from the
// time-region tree with the user's own names and cities.

#include <QString>
#include <QStringList>

namespace placefiles {

struct CountryLines {
    QStringList lines; // code (2) + name: favourites first, then the rest by name
    int favourites = 0;
};

struct CityLines {
    QStringList custom;  // the user's cities of the region, coordinate code (11) + name
    QStringList shipped; // the region's shipped cities without those the user also holds
    QStringList all() const { return custom + shipped; }
};

// The language folder gives the country names in the interface language and
// the favourites ("TopCountries.dat"); the user's own names come last.
CountryLines ReadCountries(const QString& languageFolder);
// Region code (2) + name + "@" + time-region name, sorted by name.
QStringList ReadRegions(const QString& countryCode);
CityLines ReadCities(const QString& countryCode, const QString& regionCode);

QString CustomCityFile(const QString& countryCode, const QString& regionCode);

// The name of the city with this coordinate code in the region, or "" when none.
QString CityAtCoordinates(const CityLines& cities, const QString& code);

} // namespace placefiles
