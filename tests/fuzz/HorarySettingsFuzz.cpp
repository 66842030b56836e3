// "Horary.dat" as the horary windows load it; the settings read are written as lines that read
// back as the same settings.
#include "FuzzSupport.h"

#include "calculation/HorarySettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlaceFuzzFile(QStringLiteral("Settings/") + HoraryFileName, FuzzBytes(data, size));
    RunReader([] {
        const HorarySettings settings = LoadHorarySettings(QStringLiteral("Settings/"));
        const QStringList lines = HorarySettingsLines(settings);
        FUZZ_CHECK(HorarySettingsOf(lines).has_value());
        FUZZ_CHECK(HorarySettingsLines(*HorarySettingsOf(lines)) == lines);
    });
    return 0;
}
