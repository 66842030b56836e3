/*
 * Turns the lines of a palette file into PaletteColors and back, and builds the paths of the
 * palette files. Reading runs from text lines through PaletteOfLines into an ordered list and then
 * into the named fields, so a palette is either complete or absent. ReadPaletteFile answers a
 * failure with an empty result, while ReadPaletteOrFactory shows a message and falls back on the
 * default colours. LoadPalette stores that result in the shared ColorScheme. The aspect series
 * test at the end does not depend on the palettes.
 */
#include "drawing/Palette.h"

#include "calculation/SettingsFiles.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"

#include <QFileInfo>

PaletteColors ColorScheme;

PaletteColors PaletteOfColorList(const PaletteList& c)
{
    // The indices are the line numbers of the file, counted from 0. PaletteColorList must list the
    // fields in the same order, or a saved palette comes back with its colours swapped.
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

PaletteList PaletteColorList(const PaletteColors& p)
{
    return {p.BackgroundColor, p.WheelBackgroundColor, p.WheelRingColor, p.PanelColor,
            p.TableColor, p.HeaderCellColor, p.TextWindowColor, p.TextColor,
            p.ElementColors[0], p.ElementColors[1], p.ElementColors[2], p.ElementColors[3]};
}

namespace {

// A colour component list as the palette files hold it: one grey level or
// red, green and blue, each 0 to 255.
bool IsRgbText(const QString& text)
{
    // "128" and "255, 0, 10" pass, since each part is trimmed; "1,2" fails on its count and
    // "0,0,256" on its range.
    const QStringList parts = SplitText(QStringLiteral(","), text);
    if (parts.size() != 1 && parts.size() != 3)
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = Trim(part).toInt(&ok, 10);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}

} // namespace

std::optional<PaletteColors> PaletteOfLines(const QStringList& lines)
{
    if (lines.size() < PaletteLineCount)
        return std::nullopt;
    PaletteList colors{};
    for (int i = 0; i < PaletteLineCount; ++i) {
        if (!IsRgbText(lines[i]))
            return std::nullopt;
        colors[i] = RgbTextToColor(lines[i]);
    }
    return PaletteOfColorList(colors);
}

std::optional<PaletteColors> ReadPaletteFile(const QString& Path)
{
    try {
        return PaletteOfLines(ReadTextLines(Path));
    } catch (const ZError&) {
        return std::nullopt;
    }
}

void WritePaletteFile(const QString& Path, const PaletteColors& palette)
{
    QStringList lines;
    for (const ColorValue color : PaletteColorList(palette))
        lines << ColorToRgbText(color);
    WriteTextLines(Path, lines);
}

PaletteColors ReadPaletteOrFactory(const QString& Path)
{
    // The check is the full parse, so lines it accepts are sure to convert again below.
    const auto isPalette = [](const QStringList& lines) { return PaletteOfLines(lines).has_value(); };
    const QString factory = SettingsFolder + QStringLiteral("Default/") + QFileInfo(Path).fileName();
    try {
        // A Path that already lies in "Default/" is its own factory file, so it cannot be replaced
        // from there and is read with ReadCheckedLines instead.
        const QStringList lines = QFileInfo(factory) == QFileInfo(Path) ? ReadCheckedLines(Path, isPalette)
                                                                         : LoadSettingsLines(Path, factory, isPalette);
        return *PaletteOfLines(lines);
    } catch (const ZError& error) {
        // Without any palette the colour window must still be usable.
        ShowMsg(ErrorMessageText(error));
        return PaletteColors{};
    }
}

void LoadPalette(const QString& Path)
{
    ColorScheme = ReadPaletteOrFactory(Path);
}

QString PrintablePalettePath(QChar Mode)
{
    return SettingsFolder + QStringLiteral("Default/Palette-") + Mode + QStringLiteral(".dat");
}

QString FactoryPalettePath()
{
    return SettingsFolder + QStringLiteral("Default/Palette.dat");
}

QString UserPalettePath()
{
    return SettingsFolder + QStringLiteral("Palette.dat");
}

bool IsAspectInSeries(int Angle, int AspectSeries)
{
    // The series counts from 1 but the table from 0: series 2 reads row 1, which holds 90, 180, 45
    // and 135, so angle 90 is found there. The range test keeps 0 and 10 from indexing outside the
    // table.
    if (AspectSeries < 1 || AspectSeries > static_cast<int>(AspectSeriesAngles.size()))
        return false;
    bool found = false;
    for (const int entry : AspectSeriesAngles[AspectSeries - 1])
        found = found || entry == Angle;
    return found;
}
