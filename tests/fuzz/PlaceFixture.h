#pragma once
// The place tree the place-list targets read beside their input: the country list and the
// folder of one country (Great Britain) with its regions, their cities and their time region,
// copied once from the factory data.

#include "FuzzSupport.h"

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
