// The palette as the main window loads it: always one whole palette.
#include "FuzzSupport.h"

#include "drawing/Palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlaceFuzzFile(UserPalettePath(), FuzzBytes(data, size));
    RunReader([] {
        ReadPaletteOrFactory(UserPalettePath());
        LoadPalette(UserPalettePath());
    });
    return 0;
}
