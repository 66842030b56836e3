/*
 * Supplies the drawing steps that panels have in common: pictures filled with the page colour,
 * frames and separators, the page font, glyphs, and texts shrunk to fit. The frame, the separator,
 * the shrunk text and the critical-degree mark restore the painter when done, while SetPageFont
 * leaves its font and colour set for what follows. Widths are measured with the canvas's current
 * font, so the font must be set before CentredX or the fitted text functions are called.
 */
#include "drawing/PanelKit.h"

#include "calculation/PlanetStrength.h"
#include "drawing/GlyphTables.h"
#include "drawing/PictureBuffers.h"
#include "foundation/utils/Strings.h"

#include <QFontMetrics>
#include <algorithm>

QImage NewPanelImage(const PageStyle& style, int W, int H, bool framed)
{
    QImage image = NewPicture(QSize(W + 2, H + 2));
    image.fill(QtColor(style.Colors.BackgroundColor));
    if (framed) {
        QPainter canvas(&image);
        DrawPanelFrame(canvas, style, W, H);
    }
    return image;
}

QImage DrawSizedPicture(const PageStyle& style, const std::function<QSize(QPainter&)>& draw)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter measure(&scratch);
    // A drawing that used no room still gets a picture of 1 x 1, as a picture of size zero could
    // not be painted on.
    const QSize size = draw(measure).expandedTo(QSize(1, 1));
    measure.end();
    QImage image = NewPicture(size);
    image.fill(QtColor(style.Colors.BackgroundColor));
    QPainter canvas(&image);
    draw(canvas);
    return image;
}

void DrawPanelFrame(QPainter& canvas, const PageStyle& style, int W, int H)
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(QColor(130, 130, 130), style.PenWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    canvas.setBrush(QtColor(style.Colors.PanelColor));
    // QRect takes its second corner as included, and the outline falls one pixel beyond it, so a
    // one-pixel pen draws the right edge at W and the lower edge at H.
    canvas.drawRect(QRect(QPoint(1, 1), QPoint(W - 1, H - 1)));
    canvas.restore();
}

void DrawSeparator(QPainter& canvas, const PageStyle& style, int W, int y)
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(QColor(200, 200, 200), 1));
    canvas.drawLine(2, y, W - style.PenWidth(), y);
    canvas.restore();
}

void SetPageFont(QPainter& canvas, const PageStyle& style, ColorValue color)
{
    SetCanvasFont(canvas, QStringLiteral("Verdana"), style.ScaleIndex + 16, 0, 0, 0, 1);
    SetFontColor(canvas, color);
}

int CentredX(const QPainter& canvas, int W, const QString& text)
{
    return (W - TextWidth(canvas, text)) / 2;
}

void DrawPointGlyph(QPainter& canvas, const PageStyle& style, int code, int x, int y, ColorValue tint)
{
    DrawBitmapFile(canvas, PointGlyphFile(style.PlanetFolder(), code), x, y, 0xFFFFFF, tint);
}

void DrawSignGlyph(QPainter& canvas, const PageStyle& style, int sign, int x, int y, ColorValue tint)
{
    DrawBitmapFile(canvas, SignGlyphFile(style.SignFolder(), sign), x, y, 0x0000FF, tint);
}

void DrawAspectGlyph(QPainter& canvas, const PageStyle& style, int aspect, int x, int y, ColorValue tint)
{
    DrawBitmapFile(canvas, AspectGlyphFile(style.AspectFolder(), aspect), x, y, 0xFFFFFF, tint);
}

QString HitFields(std::initializer_list<std::pair<int, int>> valuesAndWidths)
{
    QString text;
    // The fields are joined without a separator, so whoever reads the entry must cut it by the
    // same widths.
    for (const auto& [value, width] : valuesAndWidths)
        text += IntToStrZero(value, width);
    return text;
}

int TextOutFitted(QPainter& canvas, int x, int y, int maxWidth, const QString& text)
{
    const int width = TextWidth(canvas, text);
    // The test for zero also protects the division below when maxWidth is negative.
    if (width <= maxWidth || width == 0) {
        TextOut(canvas, x, y, text);
        return width;
    }
    const QFont full = canvas.font();
    QFont smaller = full;
    // The size shrinks in proportion, rounded down and held at 6 or more: a 20-pixel font whose
    // text is 200 wide takes 15 pixels in a room of 150. This needs a font sized in pixels, since
    // Qt reports -1 for one sized in points.
    smaller.setPixelSize(std::max(6, full.pixelSize() * maxWidth / width));
    // The smaller text stands on the line's own baseline.
    const int baseline = y + QFontMetrics(full).ascent();
    canvas.save();
    canvas.setFont(smaller);
    canvas.drawText(QPointF(x, baseline), text);
    // Measured before restore, while the smaller font is still set.
    const int fitted = TextWidth(canvas, text);
    canvas.restore();
    return fitted;
}

int TextOutCentredFitted(QPainter& canvas, int W, int y, const QString& text, int* left)
{
    const int maxWidth = W - 6;
    const int width = std::min(TextWidth(canvas, text), maxWidth);
    // In a panel 100 wide, a text of 40 starts at 30; one of 200 counts as 94 and starts at 3.
    const int x = std::max(3, (W - width) / 2);
    if (left)
        *left = x;
    return TextOutFitted(canvas, x, y, maxWidth, text);
}

void DrawCriticalDegreeMark(QPainter& canvas, const PageStyle& style, QChar kind, double longitude, int x, int y)
{
    if (kind != QLatin1Char('H') || !IsCriticalDegree(longitude))
        return;
    canvas.save();
    SetFontColor(canvas, RgbTimes(255, 0, 0, style.ColorFactor()));
    TextOut(canvas, x, y, QStringLiteral("!"));
    canvas.restore();
}
