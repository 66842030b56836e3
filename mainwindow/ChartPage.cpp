/*
 * Lays out a chart page as a set of positioned pictures and flattens them into one image for
 * output. BuildChartPage picks the single or double layout by kind; each layout draws its pictures
 * in order, because later positions and widths are computed from the sizes of earlier ones.
 * ComposeChartPage then measures and paints the visible ones. Output in another style rebuilds the
 * whole page from a copy of the input. Chart, Second and Aspects are dereferenced in both layouts,
 * so they must be set for a single chart too.
 */
#include "mainwindow/ChartPage.h"

#include "calculation/ChartKinds.h"
#include "drawing/PictureBuffers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The values index ChartPage::Images, so their order is fixed by the slots. The names fit the
// single page; the double page puts the second header in Moon, the second data table in PointList
// and the aspect grid in PointTableImage.
enum PictureIndex { Composed, Wheel, Header, DataTable, PointTableImage, Moon, Quadrant, Element, PointList, Legend };

PagePicture Picture(QImage image, QPoint pos, bool visible = true)
{
    return PagePicture{std::move(image), pos, visible};
}

// Bottom and Right give the first pixel past the picture: y 10 with height 100 gives 110, so a
// picture placed there touches without overlapping.
int Bottom(const PagePicture& p) { return p.Pos.y() + p.Image.height(); }
int Right(const PagePicture& p) { return p.Pos.x() + p.Image.width(); }

void DrawWheelPicture(ChartPage& page, const ChartPageInput& in, int left)
{
    // The side is scaled here, but left must arrive already scaled.
    const int side = in.Style.T(650);
    QImage wheel = NewPicture(QSize(side, side));
    page.WheelHit = DrawChartWheel(wheel, in.Style, in.Kind, *in.Chart, *in.Second, *in.Aspects, in.Wheel);
    page.Images[Wheel] = Picture(wheel, QPoint(left, in.Style.ScaleIndex + 5));
}

} // namespace

ChartPage BuildSingleChartPage(const ChartPageInput& in)
{
    const PageStyle& st = in.Style;
    const int si = st.ScaleIndex;
    ChartPage page;
    DrawWheelPicture(page, in, st.T(90));
    // Images is a fixed array inside page, so this reference stays valid while the other slots are
    // filled.
    const PagePicture& wheel = page.Images[Wheel];

    HeaderResult header = DrawChartHeader(st, in.Kind, *in.Chart, false);
    page.Image2Hits = header.Hits;
    page.ChartName = header.ChartName;
    page.Images[Header] = Picture(header.Image, QPoint(Right(wheel), si + 8));

    TableResult data = DrawChartDataTable(st, in.Kind, *in.Chart, in.HouseSystem);
    page.Image3Hits = data.Hits;
    const PagePicture& head = page.Images[Header];
    // Aligns the table's right edge with the header's, whatever the two widths are.
    const QPoint dataPos(Right(head) - data.Image.width(), Bottom(head) + si + 10);
    page.Images[DataTable] = Picture(data.Image, dataPos);
    // Shares the data table's place, so it starts hidden; visible, it would be painted over the
    // table.
    page.Images[PointList] = Picture(DrawPointList(st, in.Kind, *in.Chart), dataPos, false);

    const PagePicture& table = page.Images[DataTable];
    // The wheel starts at si + 5, so the gap beneath it is 15 - 3 * si: 15 pixels at scale index
    // 0, 9 at index 2.
    const QPoint tablePos(si + 10, wheel.Image.height() + 20 - 2 * si);
    // The width handed over runs from tablePos.x() to 3 pixels short of the data table's right
    // edge.
    PointTableResult points = DrawPointTable(st, in.Kind, *in.Chart, Right(table) - si - 13,
                                             in.AverageMotions);
    page.Image4Hits = points.Hits;
    page.Image4Hits2 = points.Hits2;
    page.Image4Hits3 = points.Hits3;
    page.Images[PointTableImage] = Picture(points.Image, tablePos);

    PanelResult moon = DrawMoonPanel(st, in.Kind, *in.Chart);
    page.Image5Hits = moon.Hits;
    page.Images[Moon] = Picture(moon.Image, QPoint(tablePos.x(), si + 3));
    const bool horaryLike = IsKindIn(in.Kind, QStringLiteral("HD"));
    // For kinds H and D the quadrant panel overlaps the moon panel's last 2 rows; for other kinds
    // it stands si + 10 pixels below it.
    const int quadrantTop = si + 3 + moon.Image.height() - 2 + (horaryLike ? 0 : si + 12);
    page.Images[Quadrant] = Picture(DrawQuadrantPanel(st, in.Kind, *in.Chart, wheel.Pos.x() - 20),
                                    QPoint(tablePos.x() - 3, quadrantTop));
    PanelResult element = DrawElementModalityTable(st, in.Kind, *in.Chart, in.FindingPoints);
    page.Image7Hits = element.Hits;
    // Placed from the bottom up, so a taller table grows upward beside the wheel. For a kind
    // outside the list it is still drawn but stays invisible, and ComposeChartPage skips it.
    page.Images[Element] = Picture(element.Image, QPoint(tablePos.x(), wheel.Image.height() - element.Image.height()),
                                   IsKindIn(in.Kind, QStringLiteral("CNEIRDSLGJTPWAXZ")));
    // Beside the data table at the foot of the wheel.
    page.MomentLabel = in.MomentLabel;
    page.MomentLabelCorner = QPoint(table.Pos.x() - 18 - 2 * si, Bottom(wheel) - 5 - si);
    // The same formula as in DrawAnimationCaption, so the screen label and the composed caption
    // match in size. A scale factor of 1.5 gives 19.5, rounded to 20.
    page.MomentLabelPixelSize = static_cast<int>(std::lround(13 * st.ScaleFactor()));
    const QImage legend = DrawPointTableLegend(st);
    page.Images[Legend] = Picture(legend, QPoint((points.Image.width() - legend.width()) / 2,
                                                 tablePos.y() + points.Image.height() + si + 20));
    return page;
}

ChartPage BuildDoubleChartPage(const ChartPageInput& in)
{
    const PageStyle& st = in.Style;
    const int si = st.ScaleIndex;
    ChartPage page;
    DrawWheelPicture(page, in, st.T(170));
    const PagePicture& wheel = page.Images[Wheel];

    HeaderResult first = DrawChartHeader(st, in.Kind, *in.Chart, false);
    HeaderResult second = DrawChartHeader(st, in.Kind, *in.Second, true);
    page.Image2Hits = first.Hits;
    page.Image5Hits = second.Hits;
    page.ChartName = first.ChartName;
    page.Images[Header] = Picture(first.Image, QPoint(si + 10, si + 8));

    TableResult firstTable = DrawDoubleChartDataTable(st, *in.Chart);
    TableResult secondTable = DrawDoubleChartDataTable(st, *in.Second);
    page.Image3Hits = firstTable.Hits;
    page.Image8Hits = secondTable.Hits;
    // Both data tables start at this height, taken from the first header alone.
    const int tableTop = Bottom(page.Images[Header]) + si + 10;
    page.Images[DataTable] = Picture(firstTable.Image, QPoint(si + 10, tableTop));
    page.Images[PointList] = Picture(secondTable.Image, QPoint(Right(wheel) + si + 8, tableTop));
    const PagePicture& secondData = page.Images[PointList];
    // The second header is right-aligned to the second table, so that table has to be placed
    // first.
    page.Images[Moon] = Picture(second.Image, QPoint(Right(secondData) - second.Image.width(), si + 8));

    const PagePicture& firstData = page.Images[DataTable];
    const QPoint gridPos(Right(firstData) + si + 8, Bottom(wheel) + si + 8);
    // A copy, since the geometry is filled in here while filters and highlights come from the
    // input.
    AspectGridSettings grid = in.Grid;
    // The second table begins si + 8 right of the wheel, so these terms cancel and the grid's
    // width ends 3 pixels inside the wheel's right edge. The minimum height reaches to 2 pixels
    // above the second table's bottom.
    grid.Width = secondData.Pos.x() - gridPos.x() - si - 8 - 3;
    grid.MinimumHeight = Bottom(secondData) - gridPos.y() - 2;
    grid.HeaderHeight = 2 * si + 24;
    PointTableResult aspects = DrawDoubleAspectGrid(st, in.Kind, *in.Chart, *in.Second, *in.Aspects, in.EventList1,
                                                    in.EventList2, grid);
    page.Image4Hits = aspects.Hits;
    page.Image4Hits3 = aspects.Hits3;
    page.Image4ColumnWidth = aspects.ColumnWidth;
    page.Images[PointTableImage] = Picture(aspects.Image, gridPos);
    return page;
}

ChartPage BuildChartPage(const ChartPageInput& Input)
{
    // MenuStateForKind tests the same kind list, which keeps layout and menu in step.
    return IsKindIn(Input.Kind, DoubleChartKinds) ? BuildDoubleChartPage(Input) : BuildSingleChartPage(Input);
}

namespace {

void DrawAnimationCaption(QPainter& canvas, const ChartPage& page, const PageStyle& style, const QStringList& lines)
{
    const PagePicture& table = page.Images[DataTable];
    QFont font(QStringLiteral("DejaVu Sans"));
    // The font must be set before the loop, because line heights and widths are measured with the
    // canvas's font.
    font.setPixelSize(static_cast<int>(std::lround(13 * style.ScaleFactor())));
    canvas.setFont(font);
    SetFontColor(canvas, style.CurrentTextColor);
    // Lines stack upward from the table's foot. With bottom 499, height 16 and scale index 0, the
    // first line starts at 483 and the next one ends at 479.
    int bottom = Bottom(table) - 1;
    for (const QString& line : lines) {
        const int height = TextHeight(canvas, line);
        TextOut(canvas, table.Pos.x() - 10 - TextWidth(canvas, line), bottom - height, line);
        bottom -= height + style.ScaleIndex + 4;
    }
}

} // namespace

QImage ComposeChartPage(const ChartPage& Page, const ChartPageInput& Input, const QStringList& AnimationCaption)
{
    const bool pair = IsKindIn(Input.Kind, DoubleChartKinds);
    const int si = Input.Style.ScaleIndex;
    int width = 0;
    int height = 0;
    // This list serves both the measuring and the painting pass, and its order is the painting
    // order, so a later picture covers an earlier one where they overlap.
    QList<int> shown = {Wheel, Header, DataTable, PointTableImage, Moon};
    shown << (pair ? QList<int>{PointList} : QList<int>{Quadrant, Element});
    for (const int index : shown) {
        const PagePicture& picture = Page.Images[index];
        if (!picture.Visible)
            continue;
        width = std::max(width, Right(picture));
        height = std::max(height, Bottom(picture));
    }
    QImage image = NewPicture(QSize(width + si + 10, height + si + 10));
    image.fill(QtColor(Input.Style.Colors.BackgroundColor));
    QPainter canvas(&image);
    for (const int index : shown)
        if (Page.Images[index].Visible)
            canvas.drawImage(Page.Images[index].Pos, Page.Images[index].Image);
    // Other kinds ignore the caption even when lines are passed.
    if (!AnimationCaption.isEmpty() && IsKindIn(Input.Kind, QStringLiteral("GJTPWAXZ")))
        DrawAnimationCaption(canvas, Page, Input.Style, AnimationCaption);
    return image;
}

QImage RenderChartPage(const ChartPageInput& Input)
{
    return ComposeChartPage(BuildChartPage(Input), Input, Input.MomentCaption);
}

namespace {

QImage RenderWithStyle(const ChartPageInput& Input, const PageStyle& Style)
{
    // The copy still points to the same chart states and aspects, which must stay alive during the
    // drawing. Only the style differs, and the caller's own is untouched.
    ChartPageInput copy = Input;
    copy.Style = Style;
    return RenderChartPage(copy);
}

} // namespace

QImage RenderPrintablePage(const ChartPageInput& Input, QChar Mode)
{
    return RenderWithStyle(Input, PrintableStyle(Input.Style, Mode));
}

QImage RenderPageForOutput(const ChartPageInput& Input)
{
    // The scale index is kept, so the layout offsets equal the screen's.
    PageStyle output = Input.Style;
    output.RenderMode = 1;
    output.CurrentTextColor = 0;
    return RenderWithStyle(Input, output);
}

bool OpenPrintablePage(const ChartPageInput& Input, QChar Mode, const std::function<void(const QString&)>& ShellOpen)
{
    // Input is captured by reference, so the drawing callback must not be used after this call
    // returns.
    return OpenPrintableVersion(Input.Style, Mode,
                                [&Input](const PageStyle& style) { return RenderWithStyle(Input, style); }, ShellOpen);
}

void CopyChartPageToClipboard(const ChartPageInput& Input)
{
    QGuiApplication::clipboard()->setImage(RenderPageForOutput(Input));
}

ChartMenuState MenuStateForKind(QChar Kind)
{
    // Each flag is a membership test on the kind letter: H, for example, turns on data changes,
    // animation, planetary strength and horary interpretation.
    const auto in = [Kind](const char* kinds) { return IsKindIn(Kind, QString::fromLatin1(kinds)); };
    ChartMenuState state;
    state.ChangeDataEnabled = in("NEIHD");
    state.CurrentMomentEnabled = in("C");
    state.InterpretationVisible = in("NRY");
    state.AnimationVisible = in("NIHDGJTPWAXZ");
    state.NatalItemsVisible = in("N");
    state.SynastryVisible = in("NY");
    // The one negated test: a letter found in none of the lists leaves the other flags false but
    // enables this one.
    state.AspectsEnabled = !IsKindIn(Kind, DoubleChartKinds);
    state.RelocationItemsVisible = in("R");
    state.HighlightingVisible = in("Y");
    state.PlanetaryStrengthVisible = in("H");
    state.HoraryInterpretationVisible = in("DH");
    return state;
}
