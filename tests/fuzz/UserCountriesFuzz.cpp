// The user's own country names as the place pickers read them, and a renaming written into them.
#include "PlaceFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceCountryFixture();
    PlaceFuzzFile(CustomCountriesFileName(), bytes);
    RunReader([] {
        PlaceLists lists = LoadCheckedCountryLists();
        if (!lists.CountryList.isEmpty())
            RenameCountry(lists, 0, QStringLiteral("Fuzzland"));
    });
    return 0;
}
