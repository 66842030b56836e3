// "Menu.dat" as the start-up reads it, and the font it names.
#include "FuzzSupport.h"

#include "mainwindow/MenuFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlaceFuzzFile(QStringLiteral("Settings/Menu.dat"), FuzzBytes(data, size));
    RunReader([] {
        const std::optional<MenuFontSetting> setting = ReadMenuFont(QStringLiteral("Settings/"), 4, 1.0);
        if (setting) {
            FUZZ_CHECK(setting->PointSize > 0 && setting->PointSize <= LargestMenuFontSize);
            MenuQFont(*setting);
        }
    });
    return 0;
}
