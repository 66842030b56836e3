// The user's city lines of a region as the place picker reads them, and a city added to them.
#include "PlaceFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceCountryFixture();
    PlaceFuzzFile(CustomCitiesFile(QStringLiteral("gb"), QStringLiteral("03")), bytes);
    RunReader([] {
        PlaceLists lists = BuildCheckedCityList(QStringLiteral("03"));
        AddCity(lists, QStringLiteral("gb"), QStringLiteral("03"), QStringLiteral("55N57003W11"), QStringLiteral("Fuzzton"));
        BuildCityList(lists, QStringLiteral("gb"), QStringLiteral("03"));
    });
    return 0;
}
