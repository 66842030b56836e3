// A region's shipped city list as the place picker reads it, beside the user's cities.
#include "PlaceFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceCountryFixture();
    PlaceFuzzFile(RegionCitiesFile(QStringLiteral("gb"), QStringLiteral("02")), bytes);
    RunReader([] {
        const PlaceLists lists = BuildCheckedCityList(QStringLiteral("02"));
        for (int i = 0; i < lists.CityList.size(); ++i)
            CanDeleteCity(lists, i);
    });
    return 0;
}
