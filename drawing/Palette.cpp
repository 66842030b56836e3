#include "drawing/Palette.h"

#include "drawing/GraphTexts.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/TextFiles.h"

PaletteColors ColorScheme;

namespace {

PaletteColors PaletteFromColors(const std::array<ColorValue, PaletteLineCount>& c)
{
    PaletteColors p;
    p.BackgroundColor = c[0];
    p.WheelBackgroundColor = c[1];
    p.WheelRingColor = c[2];
    p.PanelColor = c[3];
    p.TableColor = c[4];
    p.HeaderCellColor = c[5];
    p.TextWindowColor = c[6];
    p.TextColor = c[7];
    p.ElementColors = {c[8], c[9], c[10], c[11]};
    return p;
}

} // namespace

std::optional<PaletteColors> ReadPaletteFile(const QString& Path)
{
    try {
        const QStringList lines = ReadTextLines(Path);
        if (lines.size() < PaletteLineCount)
            return std::nullopt;
        std::array<ColorValue, PaletteLineCount> colors{};
        for (int i = 0; i < PaletteLineCount; ++i)
            colors[i] = RgbTextToColor(lines[i]);
        return PaletteFromColors(colors);
    } catch (const ZError&) {
        return std::nullopt;
    }
}

PaletteColors ReadPaletteOrFactory(const QString& Path)
{
    if (const auto palette = ReadPaletteFile(Path))
        return *palette;
    ShowMsg(MsgPaletteDamaged.arg(Path));
    if (const auto factory = ReadPaletteFile(SettingsFolder + QStringLiteral("Default/Palette.dat")))
        return *factory;
    return PaletteColors{};
}

void LoadPalette(const QString& Path)
{
    ColorScheme = ReadPaletteOrFactory(Path);
}

QString PrintablePalettePath(QChar Mode)
{
    return SettingsFolder + QStringLiteral("Default/Palette-") + Mode + QStringLiteral(".dat");
}

QString UserPalettePath()
{
    return SettingsFolder + QStringLiteral("Palette.dat");
}

bool IsAspectInSeries(int Angle, int AspectSeries)
{
    if (AspectSeries < 1 || AspectSeries > static_cast<int>(AspectSeriesAngles.size()))
        return false;
    bool found = false;
    for (const int entry : AspectSeriesAngles[AspectSeries - 1])
        found = found || entry == Angle;
    return found;
}
