// A kind's chart settings file as the main window loads it, then the globals the drawing reads,
// and a house system written into it and read back.
#include "FuzzSupport.h"

#include "calculation/ChartSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlaceFuzzFile(QStringLiteral("Settings/Chart/N.dat"), FuzzBytes(data, size));
    RunReader([] {
        const ChartSettingsValues values = LoadChartSettingsValue(QLatin1Char('N'));
        ApplyChartSettings(values);
        ShownPointFlags(values);
        SaveChartHouseSystems(QLatin1Char('N'), 3, 8);
        const ChartSettingsValues again = LoadChartSettingsValue(QLatin1Char('N'));
        FUZZ_CHECK(again.HouseSystem == 3);
    });
    return 0;
}
