#pragma once
// Colours as the drawing code stores them: a 32-bit value with red in the low
// byte, green in the second and blue in the third; negative values are the
// platform's system colours. Also the twelve named basic colours that
// settings files refer to by three-letter names.

#include <QString>
#include <cstdint>

using ColorValue = int;

// System colours the drawing refers to; resolved to plain colours on demand.
constexpr ColorValue SystemColorWindow = -0x7FFFFFFB;
constexpr ColorValue SystemColorWindowText = -0x7FFFFFF8;

ColorValue RgbToColor(int red, int green, int blue);
// The frames and rules of the forecast tables and pictures.
constexpr ColorValue FrameGrey = 0x828282;
int RedOf(ColorValue color);
int GreenOf(ColorValue color);
int BlueOf(ColorValue color);
// A system colour as the plain colour it shows now; plain colours unchanged.
ColorValue ResolveSystemColor(ColorValue color);

ColorValue RgbTextToColor(const QString& text);
QString ColorToRgbText(ColorValue color);
ColorValue PaletteColor(const QString& name);
std::uint32_t PaletteColorArgb(const QString& name);
QString ColorToPaletteName(ColorValue color);
// One of the twelve three-letter names ("Bla" ... "Pur").
bool IsPaletteName(const QString& name);
ColorValue DimColor(ColorValue color, double factor);
// A palette colour as text or lines on a light ground: the light ones (silver, orange, yellow,
// aqua, teal) darkened to be read.
ColorValue PaletteColorOnLight(const QString& name);
QString ColorToHtml(ColorValue color);
