#pragma once
// The constant tables that tie point codes to glyph pictures and to the rows
// of the page's lists.

#include <QString>
#include <array>

// Base names of the point glyph pictures by point code 0..37; the cusps
// (26..37) have none.
extern const std::array<QString, 38> PointGlyphNames;
// The point shown in each display row 0..37 (row 0 unused; rows 26..37 are
// the cusp rows of the table of aspects).
inline constexpr std::array<int, 38> PointDisplayOrder = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 23, 13, 14, 15, 16, 17, 11, 12,
    25, 18, 19, 24, 21, 22, 20, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};
// The rows the page panels show: 1..22.
constexpr int PanelPointRows = 22;
// Labels of the angle rows of the data tables, by (row - 1) div 3.
extern const std::array<QString, 7> CuspRowLabels;
// File names of the angle markers of cusps 1, 4, 7 and 10.
extern const std::array<QString, 4> AngleBitmapNames;

// Folder + the point's glyph name + ".bmp"; fails with the range error for a
// code without a glyph.
QString PointGlyphFile(const QString& folder, int code);
// "Sign-n/" folder + sign 1..12 + ".bmp".
QString SignGlyphFile(const QString& signFolder, int sign);
// Folder + the three-digit aspect code + ".bmp".
QString AspectGlyphFile(const QString& folder, int aspectCode);
