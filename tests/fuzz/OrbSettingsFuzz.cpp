// A kind's orb settings file as the main window loads it, then the globals the drawing reads.
#include "FuzzSupport.h"

#include "calculation/OrbSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlaceFuzzFile(QStringLiteral("Settings/Orbs/N.dat"), FuzzBytes(data, size));
    RunReader([] {
        const OrbSettingsValues values = LoadOrbSettingsValue(QLatin1Char('N'));
        ApplyOrbSettings(values);
    });
    return 0;
}
