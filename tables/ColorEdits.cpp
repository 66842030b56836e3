/*
 * Keeps the palette file and the colours in memory in step. An edit builds a complete new list,
 * writes it and only then adopts it, so a write that throws leaves Edited as it was. Opening is
 * filled once by OpenColorEdits and only read afterwards.
 */
#include "tables/ColorEdits.h"

#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/TextFiles.h"

namespace {

void WriteAndAdopt(ColorEditState& state, const QString& path, const PaletteList& colors)
{
    WritePaletteFile(path, PaletteOfColorList(colors));
    state.Edited = colors;
}

} // namespace

ColorEditState OpenColorEdits(const QString& path)
{
    const PaletteList colors = PaletteColorList(ReadPaletteOrFactory(path));
    return {colors, colors};
}

void SetEditedColor(ColorEditState& state, const QString& path, int index, ColorValue color)
{
    // Works on a copy, so a bad index or a failed write leaves the state untouched.
    PaletteList colors = state.Edited;
    CheckedAt(colors, index) = color;
    WriteAndAdopt(state, path, colors);
}

void RestoreOpeningColor(ColorEditState& state, const QString& path, int index)
{
    SetEditedColor(state, path, index, CheckedAt(state.Opening, index));
}

void RestoreOpeningColors(ColorEditState& state, const QString& path)
{
    WriteAndAdopt(state, path, state.Opening);
}

bool RestoreFactoryColors(ColorEditState& state, const QString& path, const QString& failureText)
{
    const QString factory = FactoryPalettePath();
    const auto isPalette = [](const QStringList& lines) { return PaletteOfLines(lines).has_value(); };
    try {
        // The factory file is read and checked before the copy, so an unreadable one never
        // replaces the user's palette.
        const auto palette = PaletteOfLines(ReadCheckedLines(factory, isPalette));
        if (palette.has_value() && CopyFileOver(factory, path)) {
            state.Edited = PaletteColorList(*palette);
            return true;
        }
        ShowMsg(WithPathsOnOwnLines(failureText, {path}));
    } catch (const ZError& error) {
        // A file error ends here as a message, whereas the other edits pass it to their caller.
        ShowMsg(WithPathsOnOwnLines(failureText, {path}) + QStringLiteral("\n\n") + ErrorMessageText(error));
    }
    return false;
}
