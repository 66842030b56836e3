#pragma once
// The place tree the place-list targets read beside their input: the country list and the
// folder of one country (Great Britain) with its regions, their cities and their time region,
// copied once from the factory data.

#include "FuzzSupport.h"

#include "records/CountriesRegionsCities.h"

inline void PlaceCountryFixture()
{
    static bool placed = false;
    if (placed)
        return;
    placed = true;
    PrepareEnglishTexts();
    for (const char* file : {"TRData/countries.dat", "TRData/gb/regions.dat", "TRData/gb/01.dat", "TRData/gb/02.dat",
                             "TRData/gb/03.dat", "TRData/gb/04.dat", "TRData/timeregions/GB-London.tr",
                             "Languages/English/TopCountries.dat"})
        PlaceFixtureFile(QLatin1String(file), FactoryFileBytes(QLatin1String(file)));
}

// The country lists as the picker loads them: only countries of the list, the favourites first.
inline PlaceLists LoadCheckedCountryLists()
{
    PlaceLists lists;
    LoadCountryLists(lists);
    FUZZ_CHECK(lists.CountryList.size() <= lists.AllCountryList.size());
    for (const QString& line : lists.CountryList)
        FUZZ_CHECK(lists.AllCountryList.contains(line));
    return lists;
}

// The city list of a region of Great Britain as the picker builds it: a name for every line.
inline PlaceLists BuildCheckedCityList(const QString& region)
{
    PlaceLists lists;
    const QStringList names = BuildCityList(lists, QStringLiteral("gb"), region);
    FUZZ_CHECK(names.size() == lists.CityList.size());
    return lists;
}
