// The shipped country list as the place pickers read it, with the favourites and the user's own
// names.
#include "PlaceFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceCountryFixture();
    PlaceFuzzFile(QStringLiteral("TRData/countries.dat"), bytes);
    RunReader([] {
        LoadCheckedCountryLists();
        GetCountryName(QStringLiteral("gb"));
    });
    return 0;
}
