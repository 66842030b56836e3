/*
 * Checks the conversions between colour numbers, "r,g,b" text, three-letter palette names and HTML
 * digits, and the darkening of colours for light grounds. A colour number holds red in its lowest
 * byte, then green, then blue, whereas the HTML and ARGB forms put red before blue. System colours
 * are a separate kind of value that some functions resolve and others refuse.
 */
#include "foundation/Errors.h"
#include "foundation/utils/Colours.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(Colours, RgbTextRoundTrip)
{
    EXPECT_EQ(RgbTextToColor("255,0,0"), 255);
    // A single number serves for all three components: 100 * (1 + 256 + 65536) = 6579300.
    EXPECT_EQ(RgbTextToColor("100"), 6579300);
    EXPECT_EQ(ColorToRgbText(65535), "255,255,0");
    EXPECT_EQ(ColorToRgbText(RgbTextToColor("12,34,56")), "12,34,56");
}

TEST(Colours, ComponentsOutOfRangeAreClampedNotCarried)
{
    // Unclamped, a red of 256 would spill into the green byte.
    EXPECT_EQ(ColorToRgbText(RgbTextToColor("256,0,0")), "255,0,0");
    EXPECT_EQ(ColorToRgbText(RgbTextToColor("-5,300,7")), "0,255,7");
}

TEST(Colours, BadRgbTextFails)
{
    EXPECT_THROW(RgbTextToColor("1,2"), ZError);
    EXPECT_THROW(RgbTextToColor("red,0,0"), ZError);
}

TEST(Colours, BasicPalette)
{
    EXPECT_EQ(PaletteColor("Ora"), 245 + 190 * 256);
    // An unknown name gives 0, the same number as black, so the result alone cannot reveal a wrong
    // name.
    EXPECT_EQ(PaletteColor("Xyz"), 0);
    EXPECT_EQ(PaletteColor(""), 0);
    EXPECT_EQ(PaletteColorArgb("Pur"), 0xFFB400A0u);
    EXPECT_EQ(ColorToPaletteName(16711680), "Blu");
    EXPECT_EQ(ColorToPaletteName(PaletteColor("Tea")), "Tea");
    EXPECT_EQ(ColorToPaletteName(RgbToColor(1, 2, 3)), "");
}

TEST(Colours, DimmingForWhitePages)
{
    EXPECT_EQ(ColorToRgbText(DimColor(RgbToColor(200, 200, 200), 1.5)), "133,133,133");
    // Not a plain division, which would give about 94,112,112: this colour has a fixed dark green
    // as its result.
    EXPECT_EQ(ColorToRgbText(DimColor(RgbToColor(150, 180, 180), 1.6)), "0,110,0");
    EXPECT_THROW(DimColor(SystemColorWindow, 1.5), ZError);
}

TEST(Colours, OnALightGroundOnlyTheLightPaletteColoursAreDarkened)
{
    for (const char* light : {"Sil", "Ora", "Yel", "Aqu", "Tea"})
        EXPECT_EQ(PaletteColorOnLight(light), DimColor(PaletteColor(light), 1.6)) << light;
    for (const char* dark : {"Bla", "Red", "Blu", "Pur"})
        EXPECT_EQ(PaletteColorOnLight(dark), PaletteColor(dark)) << dark;
}

TEST(Colours, HtmlDigits)
{
    EXPECT_EQ(ColorToHtml(255), "ff0000");
    EXPECT_EQ(ColorToHtml(RgbToColor(1, 171, 205)), "01abcd");
    // The window colour depends on the running desktop, so the expected value is read from the
    // palette; mid(1) drops the leading '#'.
    const QColor window = QApplication::palette().color(QPalette::Window);
    EXPECT_EQ(ColorToHtml(SystemColorWindow), window.name().mid(1));
}
