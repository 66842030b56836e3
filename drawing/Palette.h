#pragma once
// The twelve colours of the chart page and the table windows, as the user
// keeps them in "Palette.dat" (one RgbText per line), and the two fixed
// palettes of printable pages. Also the aspect series the wheel can be
// narrowed to.

#include "foundation/utils/Colours.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct PaletteColors {
    ColorValue BackgroundColor = 0xFFFFFF;
    ColorValue WheelBackgroundColor = 0xFFFFFF;
    ColorValue WheelRingColor = 0xFFFFFF;
    ColorValue PanelColor = 0xFFFFFF;
    ColorValue TableColor = 0xFFFFFF;
    ColorValue HeaderCellColor = 0xFFFFFF;
    ColorValue TextWindowColor = 0xFFFFFF;
    ColorValue TextColor = 0;
    // Fire, earth, air, water.
    std::array<ColorValue, 4> ElementColors{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    bool operator==(const PaletteColors&) const = default;
};

constexpr int PaletteLineCount = 12;
// The colours in the order of the file's lines.
using PaletteList = std::array<ColorValue, PaletteLineCount>;
PaletteList PaletteColorList(const PaletteColors& palette);
PaletteColors PaletteOfColorList(const PaletteList& colors);

// The palette in force for the screen; printable pages read their own.
extern PaletteColors ColorScheme;

// The twelve colours of palette lines; nothing when there are fewer than
// twelve or one is not a colour with components 0 to 255. Lines after the
// twelfth are ignored.
std::optional<PaletteColors> PaletteOfLines(const QStringList& lines);
// The same for a palette file.
std::optional<PaletteColors> ReadPaletteFile(const QString& Path);
// Writes the palette as twelve lines "red,green,blue"; fails with the file
// error and leaves the file as it was when it cannot be written.
void WritePaletteFile(const QString& Path, const PaletteColors& palette);
// The factory palette beside the user's: Settings "Default/Palette.dat".
QString FactoryPalettePath();
// The palette of Path; a damaged file is kept aside and replaced by its
// factory copy (Settings "Default/" or the installed tree), the user told.
// Never half-applied: the result is one whole palette. When no valid copy is
// left the user is told and the fallback is plain black on white, so the
// colour window stays usable.
PaletteColors ReadPaletteOrFactory(const QString& Path);
// Loads Path into ColorScheme through ReadPaletteOrFactory.
void LoadPalette(const QString& Path);
// The printable page's palette: 'C' colour or 'M' monochrome.
QString PrintablePalettePath(QChar Mode);
QString UserPalettePath();

// The Aspects menu's series, row 1-9; 1 marks an unused slot.
inline constexpr std::array<std::array<int, 4>, 9> AspectSeriesAngles = {{
    {0, 0, 0, 0},
    {90, 180, 45, 135},
    {60, 120, 30, 1},
    {501, 502, 503, 504},
    {72, 36, 108, 144},
    {150, 1, 1, 1},
    {51, 102, 154, 1},
    {777, 888, 1, 1},
    {40, 20, 80, 100},
}};

// Whether Angle belongs to the selected series (0 = none selected: false).
bool IsAspectInSeries(int Angle, int AspectSeries);
