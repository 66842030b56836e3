/*
 * Paints two kinds of table into pictures and records hit entries for what they show.
 * DrawPointTable measures the width its star texts need, then draws a header, one row per
 * displayed point and a footer with the stars on the angles. DrawDoubleAspectGrid turns raw aspect
 * entries into coloured texts that flow line by line, and for kind 'Y' adds a column of contacts
 * on either side. It runs its layout twice, the second time on a picture of the height the first
 * one found. Both return a PointTableResult holding the picture and its hit entries.
 */
#include "drawing/PointTable.h"

#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "drawing/GlyphTables.h"
#include "drawing/PanelKit.h"
#include "drawing/PictureBuffers.h"
#include "drawing/PointPosition.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

const QString EnDash = QString(QChar(0x2013));
// Left edges of the columns after the name column, before scaling. The fixed text positions in
// DrawPointRow, such as 125, 242 and 396, lie inside these columns and have to move with them.
constexpr std::array<int, 8> PointTableColumns = {115, 235, 387, 476, 568, 658, 705, 780};
// One text height per ScaleIndex for the header. The three tables are read with at(), so an index
// outside 0 to 5 throws instead of reading past the end.
constexpr std::array<int, 6> PointTableHeaderY = {4, 4, 5, 5, 5, 6};
constexpr std::array<int, 6> DoubleGridHeaderY = {4, 4, 5, 5, 3, 4};
constexpr std::array<int, 6> ReturnGridHeaderY = {4, 4, 5, 5, 4, 4};

// The common start of the hit entries built here; callers append the point code or the raw entry
// right after these twelve columns.
QString Hit4(int left, int right, int top)
{
    return HitFields({{left, 4}, {right, 4}, {top, 4}});
}

QString WithEnDash(QString text)
{
    return text.replace(QLatin1Char('-'), EnDash);
}

void DrawTableFrame(QPainter& canvas, const PageStyle& style, int W, int bottom)
{
    // Hint, pen and brush stay changed on the canvas, so callers set their own pen before the next
    // line. The empty brush lets the frame go over areas already filled.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(QColor(130, 130, 130), style.PenWidth(), Qt::SolidLine, Qt::SquareCap));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(QRect(QPoint(1, 1), QPoint(W, bottom)));
}

void FillHeaderAndBody(QPainter& canvas, const PageStyle& style, int W, int headerBottom, int bottom,
                       ColorValue bodyColor)
{
    // The row at headerBottom stays unfilled for the header line: with headerBottom 22 the header
    // covers rows 2 to 21 and the body starts at 23.
    canvas.fillRect(QRect(QPoint(2, 2), QPoint(W - 1, headerBottom - 1)), QtColor(style.Colors.HeaderCellColor));
    canvas.fillRect(QRect(QPoint(2, headerBottom + 1), QPoint(W - 1, bottom - 1)), QtColor(bodyColor));
}

QString StrengthText(const ChartState& chart, int index)
{
    // An index outside the list gives an empty text, so a chart without computed strengths leaves
    // the column blank.
    return index >= 0 && index < static_cast<int>(chart.PlanetStrengthTexts.size())
               ? WithEnDash(chart.PlanetStrengthTexts[index])
               : QString();
}

QString BodyStarText(const ChartState& chart, int p)
{
    return p < static_cast<int>(chart.BodyStarTexts.size()) ? chart.BodyStarTexts[p] : QString();
}

// Draws the strength of point p. Kinds other than 'H' centre the whole text in its column; 'H'
// splits it into a total and a bracketed part and reddens whichever equals the best value of the
// chart.
void DrawStrength(QPainter& canvas, const PageStyle& style, QChar kind, const ChartState& chart, int row, int p, int y)
{
    const QString text = StrengthText(chart, p);
    if (kind != QLatin1Char('H')) {
        // The last column but one runs from 705 to 780, so 37 is half its width.
        TextOut(canvas, style.T(37) - TextWidth(canvas, text) / 2 + style.T(705), y, text);
        return;
    }
    if (row > 7)
        return;
    // "+0[+5]" becomes "0[+5]", which the next lines split into the total "0" and the rest "[+5]".
    // A text without a bracket is all total.
    const QString horary = QString(text).replace(QStringLiteral("+0"), QStringLiteral("0"));
    const int open = horary.indexOf(QLatin1Char('['));
    const QString total = open >= 0 ? horary.left(open) : horary;
    const QString essential = open >= 0 ? horary.mid(open) : QString();
    // For this kind, entries 8 and 9 of the strength list hold the best values, not those of a
    // point. They get the same dash and zero replacements as the row's text, because the
    // comparison below is by string.
    const QString bestTotal = StrengthText(chart, 8).replace(QStringLiteral("+0"), QStringLiteral("0"));
    const QString bestEssential = StrengthText(chart, 9).replace(QStringLiteral("+0"), QStringLiteral("0"));
    const ColorValue red = RgbTimes(255, 0, 0, style.ColorFactor());
    SetFontColor(canvas, total == bestTotal ? red : 0);
    // Totals end at 735 and bracketed parts start 6 units later, so the brackets line up whatever
    // the length of the total.
    TextOut(canvas, style.T(735) - TextWidth(canvas, total), y, total);
    SetFontColor(canvas, essential == bestEssential ? red : 0);
    TextOut(canvas, style.T(735) + style.T(6), y, essential);
    SetFontColor(canvas, 0);
}

// Draws one line of the table, with u as the row counted from 1 and p as the point shown there.
// The name goes to Hits, the average motion to Hits2 and a star contact to Hits3, so each kind of
// target stays in its own list.
void DrawPointRow(QPainter& canvas, const PageStyle& style, QChar kind, const ChartState& chart,
                  const QStringList& averageMotions, int u, int y, PointTableResult& result)
{
    const int si = style.ScaleIndex;
    const int p = PointDisplayOrder[u];
    const int nx = 2 * si + 26;
    DrawPointGlyph(canvas, style, p, si / 2 * 2 + 7, y + 2);
    SetFontColor(canvas, style.CurrentTextColor);
    const QString name = MainList91.value(p);
    TextOut(canvas, nx, y, name);
    result.Hits << Hit4(nx, nx + TextWidth(canvas, name), y) + IntToStrZero(p, 2);
    SetFontColor(canvas, 0);
    // PointPositionText sets the sign while its text is being written, so the sign glyph can only
    // be drawn afterwards; it lands in the gap left within that text.
    int sign = 1;
    TextOut(canvas, style.T(125), y,
            PointPositionText(CheckedAt(chart.PointLongitudes, p), sign) + QLatin1Char(' ')
                + MotionText(CharAt1(chart.MotionLetters, p)));
    DrawSignGlyph(canvas, style, sign, style.T(125) + 2 * si + 22, y + 2);
    DrawCriticalDegreeMark(canvas, style, kind, CheckedAt(chart.PointLongitudes, p), style.T(225), y);
    // A list of speeds too short for this point counts as speed 0 instead of failing.
    const double speed = p < static_cast<int>(chart.LongitudeSpeeds.size()) ? chart.LongitudeSpeeds[p] : 0.0;
    const QString daily = WithEnDash(FormatSignedFixed(1, 7, speed).left(7));
    // The sign character is drawn apart from the digits, so the digits start at the same x
    // whichever sign stands before them.
    TextOut(canvas, style.T(242), y, daily.left(1));
    TextOut(canvas, style.T(242) + si + 12, y, daily.mid(1));
    // A point missing from the list yields an empty text, which leaves out both the brackets and
    // the hit entry.
    const QString average = averageMotions.value(p);
    if (!average.isEmpty()) {
        SetFontColor(canvas, style.CurrentTextColor);
        TextOut(canvas, style.T(308), y, QStringLiteral("[") + NarrowSpace + WithEnDash(average.left(1)));
        TextOut(canvas, style.T(308) + 2 * si + 18, y, average.mid(1) + NarrowSpace + QLatin1Char(']'));
        SetFontColor(canvas, 0);
        result.Hits2 << Hit4(style.T(312), style.T(372), y) + IntToStrZero(p, 2);
    }
    TextOut(canvas, style.T(396), y, FormatLatitude(CheckedAt(chart.BodyLatitudes, p)));
    // This list starts one point earlier than the others, hence p - 1 here and p everywhere else
    // in the row.
    QString ra = FormatLongitude({true, false, true}, CheckedAt(chart.RightAscensions, p - 1));
    ra.replace(ra.indexOf(QLatin1Char('\'')), 1, QString(QLatin1Char('\'')) + NarrowSpace);
    // The first four characters and the remainder have fixed places of their own, so the minutes
    // line up from row to row.
    TextOut(canvas, style.T(486), y, ra.left(4));
    TextOut(canvas, style.T(519), y, ra.mid(4));
    TextOut(canvas, style.T(577), y, FormatLatitude(CheckedAt(chart.Declinations, p)));
    const int house = CheckedAt(chart.BodyHouses, p);
    // Houses from 10 up start 4 units further left, at 673 instead of 677, to keep two digits
    // centred. A house of 0 leaves the cell blank.
    if (house > 0)
        TextOut(canvas, style.T(677 - (house / 10) * 4), y, QString::number(house));
    DrawStrength(canvas, style, kind, chart, u, p, y);
    const QString starHit = DrawStarContactText(canvas, style, BodyStarText(chart, p), style.T(788), y);
    if (!starHit.isEmpty())
        result.Hits3 << starHit;
    SetFontColor(canvas, 0);
}

// One text of the footer: a label and the star on that angle, starting at
// an offset in pixels from the middle of the table.
struct AngleStarsItem {
    QString Label;
    QString Stars;
    double Offset;
    int Extent; // pixels of the label and the contact
};

// Room kept between the star texts and the frame or the footer's middle line.
int StarTextMargin(const PageStyle& style)
{
    return style.ScaleIndex + 8;
}

// Scales the offset and measures label and stars together. The stored label already includes its
// colon and spaces, so the measured extent is that of the text drawn later.
AngleStarsItem MakeAngleStarsItem(const QPainter& canvas, const PageStyle& style, const QString& label,
                                  const QString& stars, double offset)
{
    const QString text = label + QStringLiteral(": ") + NarrowSpace;
    return {text, stars, offset * style.ScaleFactor(), TextWidth(canvas, text) + StarContactTextWidth(canvas, style, stars)};
}

// Lays out the footer for PointTableWidth and DrawAngleStars alike, so the measured and the drawn
// positions agree. Two items come back only when both angles have stars; a single one starts
// nearer the middle.
std::vector<AngleStarsItem> AngleStarsItems(const QPainter& canvas, const PageStyle& style, const ChartState& chart)
{
    const bool asc = !chart.AngleStarsText1.isEmpty();
    const bool mc = !chart.AngleStarsText0.isEmpty();
    if (asc && mc) {
        AngleStarsItem left = MakeAngleStarsItem(canvas, style, AngleStarsLabel1, chart.AngleStarsText1, -320);
        // A long name on the Ascendant moves left rather than run over the
        // middle line into the Midheaven's text.
        left.Offset = std::min(left.Offset, -static_cast<double>(left.Extent + StarTextMargin(style)));
        return {left, MakeAngleStarsItem(canvas, style, AngleStarsLabel0, chart.AngleStarsText0, 80)};
    }
    if (asc)
        return {MakeAngleStarsItem(canvas, style, AngleStarsLabel1, chart.AngleStarsText1, -100)};
    if (mc)
        return {MakeAngleStarsItem(canvas, style, AngleStarsLabel0, chart.AngleStarsText0, -120)};
    return {};
}

void DrawAngleStars(QPainter& canvas, const PageStyle& style, const ChartState& chart, int W, int y,
                    int H, int RH, PointTableResult& result)
{
    const std::vector<AngleStarsItem> items = AngleStarsItems(canvas, style, chart);
    for (const AngleStarsItem& item : items) {
        const int x = static_cast<int>(std::trunc(W / 2.0 + item.Offset));
        SetFontColor(canvas, 0);
        TextOut(canvas, x, y, item.Label);
        const QString hit = DrawStarContactText(canvas, style, item.Stars, x + TextWidth(canvas, item.Label), y);
        if (!hit.isEmpty())
            result.Hits3 << hit;
    }
    // The middle line is needed only to part two texts. It runs from just below the line at H + 1
    // down through the footer row.
    if (items.size() == 2) {
        canvas.setPen(QPen(QColor(200, 200, 200), 1));
        canvas.drawLine(W / 2, H + 2, W / 2, H + RH + 1);
    }
}

// The frame width that holds the longest star contact of the last column
// and the footer's texts, and never less than the page gives: star names
// differ in length by language and the glyphs by scale.
int PointTableWidth(const PageStyle& style, const ChartState& chart, int pageWidth)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter canvas(&scratch);
    // The widths hold only for the font the table is drawn with, so the page font has to be set
    // before measuring.
    SetPageFont(canvas, style, 0);
    const int margin = StarTextMargin(style);
    int width = pageWidth;
    for (int u = 1; u <= PanelPointRows; ++u) {
        const int extent = StarContactTextWidth(canvas, style, BodyStarText(chart, PointDisplayOrder[u]));
        // 788 is the x at which DrawPointRow starts the star text; the two must stay equal.
        width = std::max(width, style.T(788) + extent + margin);
    }
    // A footer text starts at an offset from the middle: each half of the
    // table holds its side of the offset and the text.
    for (const AngleStarsItem& item : AngleStarsItems(canvas, style, chart)) {
        // The table is centred on the offset's origin, so the room needed on one side counts
        // twice. Offset 80, extent 350 and margin 8 ask for a width of 876.
        width = std::max(width, static_cast<int>(std::ceil(2 * (item.Offset + item.Extent + margin))));
        // The left side needs the start of the text plus the margin: offset -358 and margin 8 ask
        // for 732.
        width = std::max(width, static_cast<int>(std::ceil(2 * (margin - item.Offset))));
    }
    return width;
}

} // namespace

// Builds the point table from the outside in: fills, frame and rules first, then the captions, the
// rows and the footer over them. The picture can be wider than Width, so callers should take the
// real size from the result.
PointTableResult DrawPointTable(const PageStyle& Style, QChar Kind, const ChartState& Chart, int Width,
                                const QStringList& AverageMotions)
{
    const int si = Style.ScaleIndex;
    const int W = PointTableWidth(Style, Chart, Width);
    // The height is fixed and not derived from PanelPointRows. At ScaleIndex 0 the header line
    // lies at 22 and the lower line at 528, which leaves 506 pixels, or 22 rows of 23. Another
    // number of rows needs another formula.
    const int H = 47 * si + 527;
    const int HH = 2 * si + 22;
    const int RH = 2 * si + 23;
    PointTableResult result;
    result.Image = NewPicture(QSize(W + 2, H + RH + 3));
    result.Image.fill(QtColor(Style.Colors.BackgroundColor));
    QPainter canvas(&result.Image);
    FillHeaderAndBody(canvas, Style, W, HH, H + RH + 1, Style.Colors.PanelColor);
    DrawTableFrame(canvas, Style, W, H + RH + 1);
    canvas.setPen(QPen(QColor(130, 130, 130), 1));
    canvas.drawLine(1, HH, W, HH);
    canvas.drawLine(1, H + 1, W, H + 1);
    SetPageFont(canvas, Style, 0);
    const int hy = PointTableHeaderY.at(si);
    TextOut(canvas, 2 * si + 26, hy, MainList118.value(0));
    for (int u = 1; u <= 8; ++u) {
        const int x = Style.T(PointTableColumns[u - 1]);
        canvas.setPen(QPen(QColor(200, 200, 200), 1));
        canvas.drawLine(x, 2, x, H + 1);
        SetFontColor(canvas, 0);
        const QString caption = MainList118.value(u);
        // The last column has no right neighbour to centre against, and PointTableColumns[8] would
        // lie past the end, so its caption starts where the star texts do.
        if (u == 8) {
            TextOut(canvas, Style.T(788), hy, caption);
            continue;
        }
        const double next = PointTableColumns[u] * Style.ScaleFactor();
        const int room = static_cast<int>(next) - x - 4;
        const int width = std::min(TextWidth(canvas, caption), room);
        // With a ScaleFactor of 1 the first column runs from 115 to 235 and has room for 116
        // pixels, so a caption 60 wide starts at 146. A longer one counts as 116, starts at 118
        // and is shrunk to fit.
        TextOutFitted(canvas, static_cast<int>(std::trunc((next - x - width) / 2)) + x + 1, hy, room, caption);
    }
    for (int u = 1; u <= PanelPointRows; ++u) {
        // At ScaleIndex 0 the first row is written at 25 and the second at 48; the rule above the
        // second is at 45, one row height below the header line.
        const int y = RH * (u - 1) + HH + 3 + si;
        DrawPointRow(canvas, Style, Kind, Chart, AverageMotions, u, y, result);
        // The first row already has the header line above it.
        if (u > 1) {
            canvas.setPen(QPen(QColor(200, 200, 200), 1));
            canvas.drawLine(2, y - si - 3, W, y - si - 3);
        }
    }
    SetFontColor(canvas, 0);
    DrawAngleStars(canvas, Style, Chart, W, H + si + 4, H, RH, result);
    return result;
}

// ---- Double-chart grid ------------------------------------------------------

namespace {

// Gives the text placed between the two point names. The codes 51, 102 and 154 are whole-number
// forms of one, two and three sevenths of a circle and are written out as 51.43, 102.86 and
// 154.29; codes 501 to 504 take a name from MainList172, and the remaining ones show their own
// number.
QString AspectWord(int m)
{
    switch (m) {
    case 51: return QStringLiteral("\u00B751.43\u00B7");
    case 102: return QStringLiteral("\u00B7102.86\u00B7");
    case 154: return QStringLiteral("\u00B7154.29\u00B7");
    case ParallelCode: return QStringLiteral(" ll ");
    case ContraparallelCode: return QStringLiteral(" -ll- ");
    default: break;
    }
    if (m >= 501 && m <= 504)
        return QString(NarrowSpace) + QLatin1Char('-') + NarrowSpace + MainList172.value(m - 501) + NarrowSpace + QLatin1Char('-') + NarrowSpace;
    return QStringLiteral("\u00B7") + QString::number(m) + QStringLiteral("\u00B7");
}

// Looks up the colour set for an aspect in the orb settings. The aspect's place in AspectAngles
// selects the cell, and an aspect not listed there uses cell 0.
ColorValue GridItemColor(const PageStyle& style, const QString& item, int m)
{
    int column = 0;
    for (int k = 0; k < static_cast<int>(AspectAngles.size()); ++k)
        if (AspectAngles[k] == m)
            column = k;
    // Position 8 of the entry tells the two settings lists apart: "s" in either case reads the
    // separating one, any other character the applying one.
    const bool separating = CharAt1(item, 8).toLower() == QLatin1Char('s');
    const QString cell = (separating ? OrbAspectsSeparating : OrbAspectsApplying).value(column);
    const QString name = cell.mid(1, 3);
    ColorValue color = PaletteColor(name);
    // An empty name counts as contained in every string, so it has to be ruled out separately.
    if (QStringLiteral("SilOraYelAquTea").contains(name) && !name.isEmpty())
        color = DimColor(color, 1.8);
    // A colour factor of 0 turns every text black, whatever the settings say.
    return style.ColorFactor() ? color : 0;
}

struct GridItem {
    QString text;
    ColorValue color = 0;
    QString item;
};

// The item's text and colour, or nothing when a filter leaves it out.
std::optional<GridItem> MakeGridItem(const PageStyle& style, const QString& item, const ChartState& chart,
                                     const ChartState& second, const AspectGridSettings& settings)
{
    // Entries have fixed columns counted from 1: "0109012s" is point 1, aspect 90, point 12,
    // separating.
    const int i = StrToIntChecked(Copy1(item, 1, 2));
    int m = StrToIntChecked(Copy1(item, 3, 3));
    const int j = StrToIntChecked(Copy1(item, 6, 2));
    // Both points must be switched on in ChartPointFlags, or the entry is dropped.
    if (CharAt1(ChartPointFlags, i) != QLatin1Char('1') || CharAt1(ChartPointFlags, j) != QLatin1Char('1'))
        return std::nullopt;
    // The filter gets the aspect code as stored, so it has to run before 200 is taken off below.
    if (!GridAdmitsAspect(settings.Filter, i, m, j))
        return std::nullopt;
    const bool antiscion = m >= 200 && m <= 399;
    // Code 290 becomes 90, so it takes the word and colour of the plain aspect; only the suffix
    // added to the text tells them apart.
    if (antiscion)
        m -= 200;
    // Points above 50 are moved down by 25 to find their names: 51 becomes 26, the same entry that
    // FormatContactText reads as 25 + 1.
    const int ti = i > 50 ? i - 25 : i;
    const int tj = j > 50 ? j - 25 : j;
    GridItem result;
    result.item = item;
    result.text = PointNames.value(ti) + AspectWord(m);
    if (antiscion)
        result.text += QStringLiteral("\u00E3.");
    result.text += PointNames.value(tj);
    result.color = GridItemColor(style, item, m);
    const bool persons = IsPersonPair(chart.ChartGender, second.ChartGender);
    // Grey is set last and so overrides the aspect's colour, even on a page without colours. With
    // relation 1 every entry turns grey unless the two charts form a pair of persons.
    if (IsPairExcluded(settings.Highlights, settings.RelationIndex, chart.ChartGender, second.ChartGender, ti, tj)
        || (!persons && settings.RelationIndex == 1))
        result.color = RgbToColor(183, 183, 183);
    return result;
}

// Writes the items flowing from (x0, y0) to the right edge; returns the y of
// the last line written.
int FlowItems(QPainter& canvas, const PageStyle& style, const QStringList& aspects, const ChartState& chart,
              const ChartState& second, const AspectGridSettings& settings, int x0, int y0, int right, int gap,
              QStringList& hits)
{
    const int si = style.ScaleIndex;
    int x = x0;
    int y = y0;
    for (const QString& raw : aspects) {
        const auto item = MakeGridItem(style, raw, chart, second, settings);
        if (!item)
            continue;
        const int width = TextWidth(canvas, item->text);
        // With right at 300 and ScaleIndex 0, a text 45 wide at x 250 would need 305 and moves to
        // the next line. The test against x0 keeps a text wider than the line where it is, since
        // another line would give it no more room.
        if (right < x + width + si + 10 && x > x0) {
            x = x0;
            y += 2 * si + 23;
        }
        SetFontColor(canvas, item->color);
        TextOut(canvas, x, y, item->text);
        // The raw entry follows the position, so the hit still carries both points and the aspect.
        hits << Hit4(x, x + width, y) + raw;
        x += width + gap;
    }
    return y;
}

// A contact with a fixed star shows a small raised star in the gap that
// FormatContactText leaves for it.
void DrawContactStar(QPainter& canvas, const PageStyle& style, const QString& text, int x, int y)
{
    const int gap = text.indexOf(QStringLiteral("  ") + NarrowSpace);
    if (gap < 0)
        return;
    const int si = style.ScaleIndex;
    // The star stands just after the text before the gap, which is measured in the page font and
    // therefore before the smaller one is set.
    const int g = TextWidth(canvas, text.left(gap)) + 2 + si / 2;
    const QFont pageFont = canvas.font();
    QFont small = pageFont;
    small.setPointSize(si > 3 ? 12 : 9);
    canvas.setFont(small);
    // The drop grows in steps with the scale: 4 pixels for ScaleIndex 0 to 2, 6 for 3 and 4, and 8
    // for 5.
    TextOut(canvas, x + g, y + 4 + (si / 3) * 2 + (si / 5) * 2, QStringLiteral("*"));
    // The caller measures its next label with this canvas, so the page font must be back in place.
    canvas.setFont(pageFont);
}

} // namespace

// Turns a raw contact entry into its label, its grey state and an entry reduced to the marks that
// fit the two genders. Positions count from 1: the first character is a number, 2-3 and 4-5 are
// the two codes a and b, and the marks start at 14.
ContactText FormatContactText(const QString& Entry, QChar Gender1, QChar Gender2, int RelationIndex)
{
    ContactText contact;
    const int a = StrToIntChecked(Copy1(Entry, 2, 2));
    const int b = StrToIntChecked(Copy1(Entry, 4, 2));
    // The label stays empty for these codes, and DrawDoubleAspectGrid leaves out contacts without
    // one.
    for (const int skipped : {1, 2, 3, 4, 6, 8, 9, 10, 12})
        if (a == skipped)
            return contact;
    const QString pair = QString(Gender1) + Gender2;
    // Positions 15 to 17 hold one mark per gender pairing. A mixed pair keeps 15, two men 16 and
    // two women 17; the other two are dropped, so the kept mark is at 15 and the former position
    // 18 moves to 16. Any other pair leaves the entry unchanged.
    QString entry = Entry;
    if (pair == QStringLiteral("MF") || pair == QStringLiteral("FM"))
        entry = Copy1(Entry, 1, 15) + Copy1(Entry, 18, 4) + CopyFrom1(Entry, 22);
    else if (pair == QStringLiteral("MM"))
        entry = Copy1(Entry, 1, 14) + CharAt1(Entry, 16) + Copy1(Entry, 18, 4) + CopyFrom1(Entry, 22);
    else if (pair == QStringLiteral("FF"))
        entry = Copy1(Entry, 1, 14) + CopyFrom1(Entry, 17);
    const bool persons = IsPersonPair(Gender1, Gender2);
    // Only the codes named for the chosen relation stay black, and relation 1 also needs a pair of
    // persons. Relations outside 1 to 5 grey nothing.
    switch (RelationIndex) {
    case 1: contact.Grey = !(a == 0 || a == 5 || a == 7) || !persons; break;
    case 2: case 4: case 5: contact.Grey = !(a == 0 || a == 7); break;
    case 3: contact.Grey = !(a == 0 || a == 7 || a == 11); break;
    default: break;
    }
    const QChar star = CharAt1(entry, 14);
    const QString rest = CopyFrom1(entry, 15);
    // A star at 14 with a dot later, or the reverse, merges into a colon. Index 13 is position 14
    // counted from 0, and the match above proves that it exists.
    if ((star == QLatin1Char('*') && rest.contains(QLatin1Char('.')))
        || (star == QLatin1Char('.') && rest.contains(QLatin1Char('*'))))
        entry[13] = QLatin1Char(':');
    // Relation 0 reads the general mark at 14, relation 1 the gender mark at 15, and higher ones
    // the marks after it. This works only on the shortened entry.
    const QChar markChar = CharAt1(entry, RelationIndex + 14);
    const QString mark = markChar == QLatin1Char('*') ? QStringLiteral("  ") + NarrowSpace : QString(markChar);
    // With a = 7 and b = 3 the label joins names 32 and 3 around the mark. A b of 0 uses name 1.
    QString text = a == 0 ? NoneText : PointNames.value(25 + a) + mark + PointNames.value(std::max(b, 1));
    // A leading number above 2 is shown with the label: 5 puts the sign for "nearly equal" in
    // front and "[5]" behind.
    if (CharAt1(Entry, 1) > QLatin1Char('2'))
        text = QStringLiteral("\u2248 ") + text + QStringLiteral(" [") + CharAt1(Entry, 1) + QLatin1Char(']');
    contact.Label = Trim(text);
    contact.Entry = entry;
    return contact;
}

// Draws the aspects between two charts as flowing text under a header. Kind 'Y' keeps a contact
// column on each side and reports its width in ColumnWidth; other kinds give the aspects the full
// width.
PointTableResult DrawDoubleAspectGrid(const PageStyle& Style, QChar Kind, const ChartState& Chart,
                                      const ChartState& Second, const QStringList& Aspects,
                                      const QStringList& EventList1, const QStringList& EventList2,
                                      const AspectGridSettings& Settings)
{
    const int si = Style.ScaleIndex;
    const int W = Settings.Width;
    const int HB = Settings.HeaderHeight;
    const int lineStep = 2 * si + 23;
    std::array<std::vector<ContactText>, 2> columns;
    if (Kind == QLatin1Char('Y')) {
        for (int column = 0; column < 2; ++column) {
            for (const QString& entry : column == 0 ? EventList1 : EventList2) {
                ContactText contact = FormatContactText(entry, Chart.ChartGender, Second.ChartGender,
                                                        Settings.RelationIndex);
                if (!contact.Label.isEmpty())
                    columns[column].push_back(std::move(contact));
            }
        }
    }
    // Laid out once on a scratch picture to learn the height, then painted.
    QImage scratch(W + 3, 8, QImage::Format_RGB32);
    PointTableResult result;
    for (int pass = 0; pass < 2; ++pass) {
        QPainter canvas(&scratch);
        // Both passes record the same positions, so the entries of the first must go or each would
        // appear twice.
        result.Hits.clear();
        result.Hits3.clear();
        SetPageFont(canvas, Style, 0);
        const int y0 = HB + si + 7;
        int bottom = y0;
        if (Kind != QLatin1Char('Y')) {
            TextOut(canvas, CentredX(canvas, W, Settings.RelationCaption), ReturnGridHeaderY.at(si), Settings.RelationCaption);
            bottom = FlowItems(canvas, Style, Aspects, Chart, Second, Settings, si + 10, y0, W, si + 15, result.Hits);
        } else {
            // The sample sets a least width for the columns, so they do not collapse when there
            // are few contacts or none.
            const QString sample = QStringLiteral("~ MC  ") + NarrowSpace + QStringLiteral("WW [5]");
            // The columns widen to their longest point names rather than cut
            // them, leaving the aspects at least a third of the grid.
            int mx = std::max(TextWidth(canvas, MainText230), TextWidth(canvas, sample));
            for (const auto& column : columns)
                for (const ContactText& contact : column)
                    mx = std::max(mx, TextWidth(canvas, contact.Label));
            // With W 600 the text part is at most 188 and the column at most 200, which leaves 200
            // for the aspects.
            mx = std::min(mx, W / 3 - 12);
            const int cw = mx + 12;
            result.ColumnWidth = cw;
            const int cx = (mx - TextWidth(canvas, MainText230) + 12) / 2 + 1;
            const int hy = DoubleGridHeaderY.at(si);
            TextOut(canvas, cx, hy, MainText230);
            TextOut(canvas, W - cw + cx, hy, MainText230);
            TextOut(canvas, CentredX(canvas, W, Settings.RelationCaption), hy, Settings.RelationCaption);
            canvas.setPen(QPen(QColor(130, 130, 130), 1));
            canvas.drawLine(cw, HB, cw, scratch.height());
            canvas.drawLine(W - cw, HB, W - cw, scratch.height());
            bottom = FlowItems(canvas, Style, Aspects, Chart, Second, Settings, cw + si + 10, y0, W - cw, 2 * si + 15,
                               result.Hits);
            for (int column = 0; column < 2; ++column) {
                int y = y0;
                for (const ContactText& contact : columns[column]) {
                    const QString& d = contact.Label;
                    const int dw = TextWidth(canvas, d);
                    // With W 600 and columns 100 wide, a label of 40 starts at 30 on the left and
                    // at 530 on the right, centred in either column.
                    const int x = column == 0 ? (cw - dw) / 2 : W - (dw + cw) / 2;
                    SetFontColor(canvas, contact.Grey ? RgbToColor(183, 183, 183) : 0);
                    TextOut(canvas, x, y, d);
                    DrawContactStar(canvas, Style, d, x, y);
                    // The part of the entry from the "$" onwards is written a second time at the
                    // end of the hit.
                    result.Hits3 << Hit4(x, x + dw, y) + contact.Entry
                                        + contact.Entry.mid(contact.Entry.indexOf(QLatin1Char('$')));
                    y += lineStep;
                }
                // y has already moved past the last label, so one step is taken back. For an empty
                // column this falls above y0 and the maximum ignores it.
                bottom = std::max(bottom, y - lineStep);
            }
        }
        // The painter must let go of the picture before scratch is replaced below.
        canvas.end();
        if (pass == 1)
            break;
        // bottom is the top of the last line written; one step covers that line and the second
        // leaves an empty one beneath it.
        const int height = std::max(Settings.MinimumHeight, bottom + 2 * lineStep);
        scratch = NewPicture(QSize(W + 3, height));
        scratch.fill(QtColor(Style.Colors.BackgroundColor));
        // Fills and frame go onto the new picture before the second pass writes its texts over
        // them. This painter ends with the loop body, before the next pass opens its own on the
        // same picture.
        QPainter frame(&scratch);
        FillHeaderAndBody(frame, Style, W, HB, height - 1, Style.Colors.TableColor);
        DrawTableFrame(frame, Style, W, height - 1);
        frame.setPen(QPen(QColor(130, 130, 130), 1));
        frame.drawLine(1, HB, W, HB);
    }
    result.Image = scratch;
    return result;
}
