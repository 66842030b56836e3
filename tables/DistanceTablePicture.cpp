/*
 * Paints the distances table into an image and returns it. DrawDistanceTable works out the
 * geometry from the scale index and the row points first, because the image size depends on both,
 * then paints ground, rules, headers, rows and frame in that order, so later strokes lie over
 * earlier ones. Each row hands its four cells to DrawDistanceCell, which takes the distance and
 * the aspects from the table logic and only lays them out. The title is built on DistanceCaption.
 */
#include "tables/DistanceTablePicture.h"

#include "drawing/PanelKit.h"
#include "foundation/Language.h"
#include "foundation/utils/PositionText.h"
#include "tables/AspectTablePicture.h"
#include "tables/AspectTableText.h"

#include <array>

namespace {

const ColorValue PlainCellColor = RgbToColor(119, 119, 119);
// Design x of each column's text, and the extra drop of a glyph by scale.
constexpr std::array<int, 5> ColumnX = {0, 105, 245, 385, 525};
// Indexed directly by the style's scale index, which therefore has to stay within 0 to 5.
constexpr std::array<int, 6> GlyphDrops = {0, 2, 2, 5, 7, 9};

// One cell: the aspects' glyphs (the first before the text, any further ones
// after it, so none covers another) and the distance in the last aspect's colour.
void DrawDistanceCell(QPainter& canvas, const PageStyle& style, const DistanceTableInput& input, int selected,
                      int point, int column, int shift, int y)
{
    const std::optional<ArcSeconds> value = DistanceValue(input.Arrays, input.Kind, selected, point, column);
    const int si = style.ScaleIndex;
    const int x = style.T(ColumnX[column]) + shift;
    const std::vector<CellAspect> aspects = DistanceCellAspects(input.Aspects, selected, point, column,
                                                                input.ApplyingStyles, input.SeparatingStyles);
    const QString text = value ? FormatArcSec(*value) : QString();
    // The font must be set before TextWidth measures the text two lines down. A cell without
    // aspects keeps this colour.
    SetPageFont(canvas, style, style.Monochrome() ? 0 : PlainCellColor);
    const int glyphY = y + 6 + GlyphDrops[si];
    // At scale 0 with x = 105 and a text 60 wide, the first glyph stands at 85, the second at 169
    // and the third one glyph size plus 2 further right.
    int after = x + TextWidth(canvas, text) + si + 4;
    for (size_t k = 0; k < aspects.size(); ++k) {
        const int glyphX = k == 0 ? x - 2 * si - 20 : after;
        if (k > 0)
            after += style.GlyphSize() + si + 2;
        DrawAspectGlyph(canvas, style, aspects[k].Angle, glyphX, glyphY, aspects[k].Color);
        // Each pass replaces the font colour, so the text has to be written after the loop to take
        // the last aspect's.
        SetFontColor(canvas, aspects[k].Color);
    }
    TextOut(canvas, x, y + si + 4, text);
}

} // namespace

QString DistanceCaption(QChar Kind, int SelectedPoint, const QString& Moment)
{
    // Cusps 26 to 37 read PointHints at 1 to 12.
    QString caption = SelectedPoint < 26 ? BodyNames.value(SelectedPoint) : PointHints.value(SelectedPoint - 25);
    if (IsMovingDistanceKind(Kind))
        caption += QStringLiteral(" · ") + TechniqueName(Kind) + QStringLiteral(" · ") + Moment;
    return caption;
}

QImage DrawDistanceTable(const PageStyle& Style, const DistanceTableInput& Input, int SelectedPoint)
{
    const int si = Style.ScaleIndex;
    const int margin = si + 10;
    const std::vector<int> points = DistanceRowPoints(Input.Kind, SelectedPoint);
    // Long point names widen the names column and move the four columns right.
    const int nameRight = PointNameColumnRight(Style, points);
    // 7 * si + 70 is where the first column rule stands unshifted. At scale 0 a name column
    // reaching to 95 gives a shift of 25 and a width of 665; one ending at 70 or less gives no
    // shift.
    const int shift = std::max(0, nameRight - (7 * si + 70));
    const int width = 64 * si + 640 + shift;
    const int rowHeight = 2 * si + 22;
    const int pitch = rowHeight + si + 4;
    const int top = 3 * si + 28;
    const int rowTop = 3 * si + rowHeight + 29;
    // At scale 0 the rows start at 51 and follow every 26 pixels, so ten rows end at 311 and the
    // image is 321 high.
    const int bottom = rowTop + static_cast<int>(points.size()) * pitch;

    QImage image(width, bottom + si + 10, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the whole of it is filled before anything else is
    // painted.
    image.fill(QtColor(Style.Colors.BackgroundColor));
    QPainter canvas(&image);
    canvas.fillRect(QRect(QPoint(margin, top), QPoint(width - margin, bottom)), QtColor(Style.Colors.TableColor));
    canvas.fillRect(QRect(QPoint(margin, top), QPoint(width - margin, rowTop)), QtColor(Style.Colors.HeaderCellColor));

    SetLinePen(canvas, TableRuleColor, 1);
    DrawLine(canvas, 3 * si + 38, rowTop, 3 * si + 38, bottom);
    // The rules stand at 7, 21, 35 and 49 times (si + 10), and the right frame at 63 times, so
    // each column is 14 units wide and the headers centre near 14, 28, 42 and 56.
    for (const int x : {7 * si + 70, 21 * si + 210, 35 * si + 350, 49 * si + 490})
        DrawLine(canvas, x + shift, 3 * si + 29, x + shift, bottom);
    SetPageFont(canvas, Style, 0);
    for (int k = 0; k < 4; ++k) {
        // A column the kind does not show loses its header here but keeps its width and rules.
        if (!IsDistanceColumnShown(Input.Kind, k + 1))
            continue;
        const QString header = MainList117.value(k);
        TextOut(canvas, (14 * si + 140) * (k + 1) + k + shift - TextWidth(canvas, header) / 2, 3 * si + 32, header);
    }

    int y = rowTop;
    for (const int point : points) {
        SetPageFont(canvas, Style, 0);
        const QString name = PointNames.value(point);
        TextOut(canvas, (3 * si + 38 + nameRight - TextWidth(canvas, name)) / 2, y + si + 4, name);
        // Points 20 to 22 and the cusps from 26 on have a name but no glyph.
        if (point <= 19 || (point >= 23 && point <= 25))
            DrawPointGlyph(canvas, Style, point, 2 * si + 18, y + 6 + si * 3 / 2);
        for (int column = 1; column <= 4; ++column)
            DrawDistanceCell(canvas, Style, Input, SelectedPoint, point, column, shift, y);
        SetLinePen(canvas, TableRuleColor, 1);
        DrawLine(canvas, margin + 1, y, width - margin, y);
        y += pitch;
    }

    // Drawn after the rows, because the first row's rule lies on rowTop too and would otherwise
    // cover the header's edge.
    SetLinePen(canvas, TableFrameColor, 1);
    DrawLine(canvas, margin, rowTop, width - margin, rowTop);
    SetLinePen(canvas, TableFrameColor, Style.PenWidth());
    canvas.drawRect(QRect(QPoint(margin, top), QPoint(width - margin, bottom)));
    SetPageFont(canvas, Style, 0);
    const QString title = DistanceCaption(Input.Kind, SelectedPoint, Input.Moment) + QStringLiteral(" · ")
                          + DistancesHeaderText;
    TextOut(canvas, (width - TextWidth(canvas, title)) / 2, si + 8, title);
    return image;
}
