#pragma once
// What the colour window does to the user's palette, apart from the window:
// every edit is written to the file at once, and the edit state follows the
// file only once the write has worked.

#include "drawing/Palette.h"

#include <QString>

struct ColorEditState {
    // The colours when the window was opened: Initial and a right click
    // return to these, even after Default.
    PaletteList Opening{};
    // The colours the file holds now.
    PaletteList Edited{};
};

// The state of a window opened on the palette at Path; a damaged file opens
// with the factory palette (and one message), never half applied.
ColorEditState OpenColorEdits(const QString& path);

// Each writes the new colours to Path and then adopts them; a failed write
// fails with the file error and changes nothing.
void SetEditedColor(ColorEditState& state, const QString& path, int index, ColorValue color);
void RestoreOpeningColor(ColorEditState& state, const QString& path, int index);
void RestoreOpeningColors(ColorEditState& state, const QString& path);

// Copies the factory palette (FactoryPalettePath, repaired from the installed
// copy when damaged) over Path and adopts it. When no factory palette can be
// read or the copy fails, the user is told with FailureText (its %1 is Path)
// and nothing changes; the result says whether the copy was made.
bool RestoreFactoryColors(ColorEditState& state, const QString& path, const QString& failureText);
