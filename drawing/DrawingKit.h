#pragma once
// The primitives every picture of the program is painted with (lines,
// circles, glyph pictures, fonts, recolouring), the style a drawing is made
// in (palette, scale, screen or printable page), and the clickable-rectangle
// lists of the table windows. All painting is QPainter on a QImage; texts are
// anchored at their top-left corner.

#include "drawing/Palette.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

// How a picture is drawn: the palette, the scale index 0..5 and the render
// mode (0 screen, 1 colour page, 2 monochrome page). One value per drawing,
// so printable and PNG output never change what the screen draws with.
struct PageStyle {
    PaletteColors Colors;
    int ScaleIndex = 0;
    int RenderMode = 0;
    ColorValue CurrentTextColor = 0;
    QString ImageFolder = QStringLiteral("Images/");
    // The scale of the program's windows when the page is drawn at another
    // (a printable page); -1: the page's own scale.
    int WindowScaleIndex = -1;

    double ScaleFactor() const { return 1.0 + 0.1 * ScaleIndex; }
    // Trunc(v x ScaleFactor).
    int T(double v) const;
    int PenWidth() const { return ScaleIndex / 3 + 1; }
    // Point size of the main window's font, which grows with the window scale.
    int WindowFontSize() const { return (WindowScaleIndex >= 0 ? WindowScaleIndex : ScaleIndex) + 10; }
    // 0 on a monochrome page: colours multiplied by it turn black.
    int ColorFactor() const { return RenderMode == 2 ? 0 : 1; }
    bool Monochrome() const { return RenderMode == 2; }
    // Height of a text row of the hit lists.
    int DrawFontSize() const { return 16 + 2 * ScaleIndex; }
    // Glyph side of the page: 12, 14 or 16.
    int GlyphSize() const { return ScaleIndex / 2 * 2 + 12; }
    QString PlanetFolder() const;
    QString AspectFolder() const;
    QString SignFolder() const;
    // The smaller glyphs of fixed-star natures: 10, 12 or 14.
    QString StarGlyphFolder() const;
};

// The style of a printable page ('C' colour, 'M' monochrome): the largest
// scale and the printable palette, black text.
PageStyle PrintableStyle(const PageStyle& screen, QChar mode);

QColor QtColor(ColorValue color);
ColorValue RgbTimes(int red, int green, int blue, int factor);

// ---- Primitives -------------------------------------------------------------

void DrawLine(QPainter& canvas, int x1, int y1, int x2, int y2);
// Outline of the circle, inside not filled.
void DrawCircle(QPainter& canvas, int x, int y, int r);
// The same anti-aliased with Pen, one pixel up and left of DrawCircle's.
void DrawCircleAA(QPainter& canvas, const QPen& pen, int x, int y, int r);

// Draws a glyph picture with its top-left corner at (x, y). With a
// transparent colour the picture's pixels are read as coverage of its ink
// against that key colour, so anti-aliased edges blend into what is below;
// a tint (0 or more) repaints the black ink, and only the ink, in that colour.
// A missing or unreadable file draws an empty frame; the first such file is
// reported, the others only framed.
void DrawBitmapFile(QPainter& canvas, const QString& fileName, int x, int y,
                    ColorValue transparentColor, ColorValue tint = -1);
// Whether the bytes of a picture file are all there: a BMP holds the file
// size and the rows of pixels its header names, a PNG reaches its end chunk.
// Cut short, a picture may still load, drawn mangled. Bytes of another format
// are left to the image reader.
bool IsWholePictureFile(const QByteArray& bytes);
// Forgets the loaded pictures and that a missing one was reported (for tests
// and after the data folder changed).
void ResetGlyphCache();

// The font by Windows face name (Verdana, Tahoma, Arial, Courier New, ...)
// with Height as the cell height in pixels; colour (r, g, b) x colorFactor.
void SetCanvasFont(QPainter& canvas, const QString& name, int height, int red, int green, int blue,
                   int colorFactor);
void SetFontColor(QPainter& canvas, ColorValue color);
// Text with its top-left corner at (x, y).
void TextOut(QPainter& canvas, int x, int y, const QString& text);
// The same, cut at the right edge clipRight.
void TextOutClipped(QPainter& canvas, int x, int y, int clipRight, const QString& text);
int TextWidth(const QPainter& canvas, const QString& text);
int TextHeight(const QPainter& canvas, const QString& text);

// Pixels of OldColor in the rectangle (corners included) become NewColor.
void ReplaceColor(QImage& image, int x1, int y1, int x2, int y2, ColorValue oldColor,
                  ColorValue newColor);

// The pixels of Surface colour 4-connected to (x, y) become Fill; nothing
// changes when (x, y) is outside the image or of another colour.
void FloodFill(QImage& image, int x, int y, ColorValue surface, ColorValue fill);

// A fixed-star contact ("Algol (N 5 2)") with the planets of its nature as
// glyphs; returns the hit entry (left, right, top, payload) or "" for an empty
// text, which draws nothing.
QString DrawStarContactText(QPainter& canvas, const PageStyle& style, const QString& text, int x,
                            int y);
// Width in pixels of what DrawStarContactText draws for the text (0 for "").
int StarContactTextWidth(const QPainter& canvas, const PageStyle& style, const QString& text);

// ---- Clickable rectangles of the table windows -----------------------------

struct Hotspot {
    int X = 0;
    int Y = 0;
    int W = 0;
    QString Action;
};

// Left, top, width (five digits each) then the action. Fails with the range
// error for a value outside 0..99999, which would shift the later fields.
QString FormatHotspot(int x, int y, int w, const QString& action);
// The fields of an entry after a tag of TagLength characters; fails with the
// conversion error on an entry that is not one.
Hotspot ParseHotspot(const QString& entry, int tagLength = 0);
// Strictly inside: X < x < X + W and Y < y < Y + height.
bool HotspotContains(const Hotspot& spot, int x, int y, int height);
// The actions of every entry under (x, y), in list order.
QStringList HotspotActionsAt(const QStringList& list, int x, int y, int height, int tagLength = 0);
