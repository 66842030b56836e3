// A country's region list as the place pickers and the time-region lookup read it.
#include "PlaceFixture.h"

#include "records/CountriesRegionsCities.h"
#include "records/TimeRegions.h"

// The fixture is copied on the first call only, so the input's region list is placed after it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceCountryFixture();
    PlaceFuzzFile(RegionsFileName(QStringLiteral("gb")), bytes);
    RunReader([] {
        PlaceLists lists;
        const QStringList names = BuildRegionList(lists, QStringLiteral("gb"));
        FUZZ_CHECK(names.size() == lists.RegionList.size());
        // The fixture has a city file for "01" to "04" and none for "zz", so a region code outside
        // it is looked up too.
        for (const char* region : {"01", "02", "03", "04", "zz"})
            GetTimeRegionName(QStringLiteral("51N29000E00gb") + QLatin1String(region) + QStringLiteral("Greenwich"));
    });
    return 0;
}
