// The favourite countries as the place pickers read them.
#include "PlaceFixture.h"

#include "records/CountriesRegionsCities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceCountryFixture();
    PlaceFuzzFile(TopCountriesFileName(), bytes);
    RunReader([] {
        PlaceLists lists;
        LoadCountryLists(lists);
        // The picker offers only countries of the list, the favourites first.
        FUZZ_CHECK(lists.CountryList.size() <= lists.AllCountryList.size());
        for (const QString& line : lists.CountryList)
            FUZZ_CHECK(lists.AllCountryList.contains(line));
    });
    return 0;
}
