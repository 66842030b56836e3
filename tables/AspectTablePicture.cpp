/*
 * Paints the aspect table in two passes. The first measures every entry in the page font on a tiny
 * probe image and wraps it into lines, which gives each row its height and the picture its size.
 * The second draws from those same plans, so measuring and drawing must keep to the same font,
 * gaps and starting x. While drawing, it records the row tops and entry hotspots by which a click
 * can be traced back to a row or an aspect.
 */
#include "tables/AspectTablePicture.h"

#include "drawing/GlyphTables.h"
#include "drawing/PanelKit.h"
#include "drawing/PictureBuffers.h"
#include "foundation/Language.h"

#include <vector>

namespace {

// Entries, Widths and Places run in parallel: index k is the same entry in all three. Lines stays
// 1 when there are no entries, so an empty row still has room for its glyph and name.
struct RowPlan {
    std::vector<AspectEntry> Entries;
    std::vector<int> Widths;
    std::vector<EntryPlace> Places;
    int Lines = 1;
};

const ColorValue GreyRowColor = RgbToColor(170, 170, 170);

int EntryGap(int si) { return 2 * si + 22; }

std::vector<int> AllRowPoints() { return std::vector<int>(PointDisplayOrder.begin() + 1, PointDisplayOrder.end()); }

// Every row's entries measured and placed before anything is drawn.
std::array<RowPlan, 38> PlanRows(const PageStyle& style, const AspectTableInput& input,
                                 const AspectDisplayFilter& filter, int firstX, int width)
{
    // Measuring needs a painter on some device, and the real picture cannot exist yet because its
    // height depends on the result.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter measure(&probe);
    SetPageFont(measure, style, 0);
    const int si = style.ScaleIndex;
    std::array<RowPlan, 38> plans;
    for (int row = 1; row <= 37; ++row) {
        RowPlan& plan = plans[row];
        // A grey row keeps the default plan, so aspects listed for its point are not drawn.
        if (IsAspectRowGreyed(input.Kind, row))
            continue;
        plan.Entries = AspectRowEntries(input.Aspects, filter, PointDisplayOrder[row]);
        for (const AspectEntry& entry : plan.Entries)
            plan.Widths.push_back(TextWidth(measure, entry.Text));
        plan.Places = LayOutRow(plan.Widths, firstX, EntryGap(si), width);
        if (!plan.Places.empty())
            plan.Lines = plan.Places.back().Line + 1;
    }
    return plans;
}

void DrawRowHead(QPainter& canvas, const PageStyle& style, QChar mode, bool grey, int row, int y, int nameRight)
{
    const int si = style.ScaleIndex;
    // Grey outranks the mode; otherwise only the screen uses the palette's text colour and the
    // other modes write in black.
    const ColorValue color = grey ? GreyRowColor : (mode == QLatin1Char('0') ? style.Colors.TextColor : 0);
    SetPageFont(canvas, style, color);
    const QString name = PointNames.value(PointDisplayOrder[row]);
    // Centres the name between the glyph column's edge and nameRight: with si 0, nameRight 100 and
    // a name 40 wide, x is (38 + 100 - 40) / 2 = 49.
    TextOut(canvas, (3 * si + 38 + nameRight - TextWidth(canvas, name)) / 2, y + si + 4, name);
    if (row <= 22)
        DrawPointGlyph(canvas, style, PointDisplayOrder[row], 2 * si + 18, y + 6 + si * 3 / 2,
                       grey ? GreyRowColor : -1);
}

} // namespace

void SetLinePen(QPainter& canvas, ColorValue color, int width)
{
    // Qt's default square cap would carry a thick line half its width past both ends.
    canvas.setPen(QPen(QtColor(color), width, Qt::SolidLine, Qt::FlatCap));
}

int PointNameColumnRight(const PageStyle& Style, const std::vector<int>& Points)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter measure(&probe);
    SetPageFont(measure, Style, 0);
    int widest = 0;
    for (const int point : Points)
        widest = std::max(widest, TextWidth(measure, PointNames.value(point)));
    const int si = Style.ScaleIndex;
    // The second value is a minimum width: with si 0 and a widest name of 20, the first gives 68,
    // so 70 is used.
    return std::max(3 * si + 38 + widest + 2 * si + 10, 6 * si + 70);
}

AspectTablePicture DrawAspectTable(const PageStyle& Style, const AspectTableInput& Input,
                                   const AspectDisplayFilter& Filter, QChar Mode, int Width)
{
    const int si = Style.ScaleIndex;
    const int rowHeight = 2 * si + 22;
    // Only the modes that write the title reserve a strip above the table; on the screen, with a
    // one-pixel pen, top is 0.
    const int top = (Mode == QLatin1Char('0') ? 0 : 3 * si + 25) + Style.PenWidth() - 1;
    const int nameRight = PointNameColumnRight(Style, AllRowPoints());
    const std::array<RowPlan, 38> plans = PlanRows(Style, Input, Filter, nameRight + si + 12, Width);
    int bottom = top;
    // Must add up exactly as y advances in the drawing loop below, or the filled table and its
    // frame would end at different heights. With si 0, a two-line row takes 2 * 22 + 4 = 48
    // pixels.
    for (int row = 1; row <= 37; ++row)
        bottom += plans[row].Lines * rowHeight + si + 4;
    const int right = Width - 10 - si;

    AspectTablePicture picture;
    picture.NameRight = nameRight;
    picture.Image = NewPicture(QSize(Width, bottom + si + 10));
    picture.Image.fill(QtColor(Style.Colors.BackgroundColor));
    QPainter canvas(&picture.Image);
    canvas.fillRect(QRect(QPoint(si + 10, top), QPoint(right, bottom)), QtColor(Style.Colors.TableColor));

    int y = top;
    for (int row = 1; row <= 37; ++row) {
        const bool grey = IsAspectRowGreyed(Input.Kind, row);
        DrawRowHead(canvas, Style, Mode, grey, row, y, nameRight);
        // With -100, AspectRowAt finds no match inside the picture as long as the text height
        // stays within 100 pixels.
        picture.RowY[row] = grey ? -100 : y + si + 4;
        const RowPlan& plan = plans[row];
        for (size_t k = 0; k < plan.Entries.size(); ++k) {
            const AspectEntry& entry = plan.Entries[k];
            const int x = plan.Places[k].X;
            const int textY = y + plan.Places[k].Line * rowHeight + si + 4;
            // Has to follow DrawRowHead, which sets the page font again in the colour of the name.
            SetFontColor(canvas, AspectEntryColor(entry, Input.ApplyingStyles, Input.SeparatingStyles,
                                                  Style.Monochrome()));
            TextOut(canvas, x, textY, entry.Text);
            picture.Hotspots << FormatHotspot(x, textY, plan.Widths[k], entry.Item);
        }
        y += plan.Lines * rowHeight + si + 4;
        SetLinePen(canvas, TableRuleColor, 1);
        DrawLine(canvas, si + 10, y, Width - si - 10, y);
    }

    // The upright lines and the frame wait until the loop is over, since only then does y hold the
    // table's bottom; the frame goes last, over the ends of the rules.
    SetLinePen(canvas, TableRuleColor, 1);
    DrawLine(canvas, 3 * si + 38, top, 3 * si + 38, y);
    SetLinePen(canvas, TableFrameColor, 1);
    DrawLine(canvas, nameRight, top, nameRight, y);
    SetLinePen(canvas, TableFrameColor, Style.PenWidth());
    canvas.drawRect(QRect(QPoint(si + 10, top), QPoint(right, y)));
    if (Mode != QLatin1Char('0')) {
        // Resets the colour left by the last entry to black.
        SetPageFont(canvas, Style, 0);
        TextOut(canvas, (Width - TextWidth(canvas, Input.Title)) / 2, si + 5, Input.Title);
    }
    return picture;
}
