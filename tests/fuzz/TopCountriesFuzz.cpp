// The favourite countries as the place pickers read them.
#include "PlaceFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceCountryFixture();
    PlaceFuzzFile(TopCountriesFileName(), bytes);
    RunReader([] {
        LoadCheckedCountryLists();
    });
    return 0;
}
