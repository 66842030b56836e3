/*
 * Draws the text panels of a chart into new images: the header, the table of cusps and further
 * points, the combined table of a double chart and the plain list of points. Positions come from
 * formulas in the page's scale index and from Style.T, so a row, its glyph, its separator and its
 * hit entry must be changed together. Hit entries are fixed-width fields returned beside the
 * image; the point list returns none. Data rows have numbers of their own, which small helpers
 * turn into a label, a point code and a height.
 */
#include "drawing/ChartPanels.h"

#include "calculation/ChartKinds.h"
#include "drawing/GlyphTables.h"
#include "drawing/PanelKit.h"
#include "drawing/PointPosition.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString EnDash = QString(QChar(0x2013));
// The Part of Fortune's row shows its glyph in place of the row number.
constexpr int PartOfFortuneCode = 20;
// Rows 1 to 12 are the cusps. The last three are numbered 13, 16 and 19 because DataRowLabel finds
// a text label for every third row: (13 - 1) / 3 = 4 and (16 - 1) / 3 = 5 continue the labels of
// rows 1, 4, 7 and 10.
constexpr std::array<int, 15> DataRows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 19};

QString Hit3(int left, int right, int top)
{
    return HitFields({{left, 3}, {right, 3}, {top, 3}});
}

// Writes a centred line, smaller when it would not fit, and returns its hit entry.
QString CentredLine(QPainter& canvas, int W, int y, const QString& text)
{
    int x = 0;
    const int width = TextOutCentredFitted(canvas, W, y, text, &x);
    return Hit3(x, x + width, y);
}

// An empty pattern falls back to the default, but the index itself must exist, since at() has no
// default to give.
QString DatePattern(int index, const QString& fallback)
{
    const QString pattern = DatePatterns.at(index);
    return pattern.isEmpty() ? fallback : pattern;
}

QString HeaderDate(const TimeArray& time)
{
    return FormatDate(time, DatePattern(1, QStringLiteral("[d] [mmmm] [yyyy]")));
}

QString HeaderTime(const TimeArray& time)
{
    return FormatTime(time, DatePattern(9, QStringLiteral("[HH]:[nn]:[ss]")));
}

} // namespace

// The zone offset follows "GMT" only when the time basis is not 'G'; the header of kind C, by
// contrast, appends it regardless.
QString ChartMomentText(const ChartState& Chart)
{
    QString text = HeaderDate(Chart.ChartTime) + QStringLiteral(", ") + HeaderTime(Chart.ChartTime) + QStringLiteral(" GMT");
    if (Chart.TimeBasis != QLatin1Char('G'))
        text += FormatUtcOffset(Chart.ZoneOffset);
    return text;
}

// Builds the header in one of two layouts, a lower one for the double-chart kinds, while kind C
// replaces the title with the weekday, date and time. The order of the hit entries depends on the
// kind: C gives time, coordinates and a fixed area; N and R give those last two after the marker
// and kind title, which a partner chart leaves out.
HeaderResult DrawChartHeader(const PageStyle& Style, QChar Kind, const ChartState& Chart, bool Partner)
{
    const int si = Style.ScaleIndex;
    const bool pair = IsKindIn(Kind, DoubleChartKinds);
    const int W = Style.T(230);
    const int H = pair ? 10 * si + 112 : 12 * si + 152;
    HeaderResult result;
    result.Image = NewPanelImage(Style, W, H);
    result.ChartName = Chart.ChartName;
    QPainter canvas(&result.Image);
    SetPageFont(canvas, Style, 0);
    const int weekday = WeekdayOf(Chart.ChartTime);
    if (Kind == QLatin1Char('C')) {
        const QString day = WeekdayNames2.value(weekday);
        TextOut(canvas, std::max(5, CentredX(canvas, W, day)), si + 12, day);
        DrawSeparator(canvas, Style, W, 8 * si + 96);
        const QString date = HeaderDate(Chart.ChartTime);
        CentredLine(canvas, W, 4 * si + 40, date);
        SetFontColor(canvas, Style.CurrentTextColor);
        const QString time = HeaderTime(Chart.ChartTime) + QStringLiteral(" GMT") + FormatUtcOffset(Chart.ZoneOffset);
        result.Hits << CentredLine(canvas, W, 7 * si + 68, time);
        // For kind C the returned name is put together from the moment and place; for the other
        // kinds it stays the chart's own name, even where the title drawn is the name of the kind.
        result.ChartName = day + QStringLiteral(" \u00B7 ") + date + QStringLiteral(" \u00B7 ") + time
                           + QStringLiteral(" \u00B7 ") + LocationPlaceText(Chart.ChartLocation);
        // Where a part ends in a full stop, the middle dot after it is dropped, so "Mo. · 3 May"
        // becomes "Mo. 3 May". Only the first such place is changed, and 4 is the length of the
        // text searched for.
        const int dot = result.ChartName.indexOf(QStringLiteral(". \u00B7 "));
        if (dot >= 0)
            result.ChartName.replace(dot, 4, QStringLiteral(". "));
    } else {
        QString title = Chart.ChartName;
        if (!Partner && (Kind == QLatin1Char('B') || Kind == QLatin1Char('U')))
            title = ExtraChartKindNames.value(Kind == QLatin1Char('B') ? 0 : 1);
        SetFontColor(canvas, Kind == QLatin1Char('Y') ? Style.CurrentTextColor : 0);
        // Text wider than the panel would be centred to a negative x. Starting no further left
        // than 5 keeps its beginning visible, and the clipping at W - 5 cuts its end instead.
        const int tx = std::max(5, CentredX(canvas, W, title));
        TextOutClipped(canvas, tx, si + 8, W - 5, title);
        const QString titleHit = Hit3(tx, tx + TextWidth(canvas, title), si + 8);
        if (!pair) {
            SetFontColor(canvas, Style.CurrentTextColor);
            const QString kindTitle = ChartKindTitles.value(ChartKindLetters.indexOf(Kind));
            const QString kindHit = CentredLine(canvas, W, 3 * si + 28, kindTitle);
            if (!Partner)
                result.Hits << HeaderMarkerHit << kindHit;
            DrawSeparator(canvas, Style, W, 5 * si + 50);
            DrawSeparator(canvas, Style, W, 9 * si + 99);
        } else if (Kind == QLatin1Char('Y')) {
            result.Hits << HeaderMarkerHit << titleHit;
        }
        SetFontColor(canvas, 0);
        CentredLine(canvas, W, pair ? 2 * si + 28 : 5 * si + 56,
                    WeekdayNames.value(weekday) + QStringLiteral(", ") + HeaderDate(Chart.ChartTime));
        QString time = HeaderTime(Chart.ChartTime) + QStringLiteral(" GMT");
        if (Chart.TimeBasis != QLatin1Char('G'))
            time += FormatUtcOffset(Chart.ZoneOffset);
        CentredLine(canvas, W, pair ? 4 * si + 48 : 7 * si + 76, time);
    }
    // Other kinds keep the colour 0 set before the date line, so this choice relies on that
    // earlier call.
    if (Kind == QLatin1Char('N') || Kind == QLatin1Char('C'))
        SetFontColor(canvas, Style.CurrentTextColor);
    else if (Kind == QLatin1Char('R'))
        SetFontColor(canvas, RgbToColor(255, 0, 0));
    const QString coordsHit = CentredLine(canvas, W, pair ? 8 * si + 88 : 9 * si + 106, FormatLocationCoords(Chart.ChartLocation));
    // The second entry is a fixed area 25 wide near the right edge, not measured from any text
    // drawn here.
    if (IsKindIn(Kind, QStringLiteral("CNR")))
        result.Hits << coordsHit << Hit3(Style.T(206), Style.T(206) + 25, 4 * si + 40);
    SetFontColor(canvas, 0);
    const QString place = LocationPlaceText(Chart.ChartLocation);
    // In the double layout the place stands above the coordinates, although it is drawn after
    // them: at scale index 0 they are at 68 and 88. In the single layout the coordinates are at
    // 106 and the place at 126.
    const int py = pair ? 6 * si + 68 : 11 * si + 126;
    TextOutClipped(canvas, std::max(5, CentredX(canvas, W, place)), py, W - 5, place);
    return result;
}

QString DataRowLabel(int S)
{
    QString label = QString(NarrowSpace) + QString::number(S);
    // One-digit numbers get two more narrow spaces in front, to make up for the missing digit.
    if (S < 10)
        label = QString(2, NarrowSpace) + label;
    if (S % 3 == 1)
        label += NarrowSpace + CuspRowLabels.at((S - 1) / 3);
    // Only the narrow space in front of "MC" is removed, so that label sits directly against its
    // row number.
    const int mc = label.indexOf(QString(NarrowSpace) + QStringLiteral("MC"));
    if (mc >= 0)
        label.remove(mc, 1);
    return label;
}

// Cusp rows 1 to 12 become codes 51 to 62, row 13 becomes 21 and row 16 becomes 22. Any other
// number falls through to 20, so pass only the numbers in DataRows.
int DataRowPoint(int S)
{
    if (S <= 12)
        return 50 + S;
    return S == 13 ? 21 : S == 16 ? 22 : 20;
}

namespace {

int SingleRowY(int S, int si)
{
    // Rows are 2 * si + 22 apart. At scale index 0 row 1 is at 143 and row 12 at 385; the
    // separator at 408 then falls between the cusps and row 13 at 414.
    if (S <= 12)
        return (2 * S + 13) * si + 22 * S + 121;
    return S == 13 ? 40 * si + 414 : S == 16 ? 42 * si + 436 : 44 * si + 458;
}

int DoubleRowY(int S, int si)
{
    // The cusps start below the point rows and their separator: at scale index 0 the line is at
    // 498 and row 1 at 506. The last three rows are 3 * si + 22 apart, wider than the cusps.
    if (S <= 12)
        return 46 * si + 484 + 22 * S + 2 * S * si;
    return S == 13 ? 74 * si + 780 : S == 16 ? 77 * si + 802 : 80 * si + 824;
}

// Position text with its sign glyph in the gap; returns nothing.
void DrawPosition(QPainter& canvas, const PageStyle& style, double longitude, int x, int y, int glyphX,
                  const QString& suffix, ColorValue tint)
{
    int sign = 1;
    // PointPositionText also sets the sign, so it has to run before the glyph is drawn.
    TextOut(canvas, x, y, PointPositionText(longitude, sign) + suffix);
    DrawSignGlyph(canvas, style, sign, glyphX, y + 2, tint);
}

} // namespace

// Lists the cusps and three further points with the figures they were computed from; the remaining
// points are left to DrawPointList. The date and time are the universal ones, so the date can
// differ from the one in the header. PointLongitudes must reach code 62, the last cusp.
TableResult DrawChartDataTable(const PageStyle& Style, QChar Kind, const ChartState& Chart, int HouseSystem)
{
    const int si = Style.ScaleIndex;
    const int W = Style.T(175);
    const int H = 48 * si + 486;
    TableResult result;
    result.Image = NewPanelImage(Style, W, H);
    QPainter canvas(&result.Image);
    SetPageFont(canvas, Style, 0);
    CentredLine(canvas, W, si + 8, HeaderDate(Chart.ChartUtcTime));
    CentredLine(canvas, W, 3 * si + 26, FormatTime(Chart.ChartUtcTime, QStringLiteral("[H]:[nn]:[ss]")) + NarrowSpace + QStringLiteral(" GMT"));
    DrawSeparator(canvas, Style, W, 4 * si + 48);
    CentredLine(canvas, W, 5 * si + 54, QStringLiteral("Delta T") + NarrowSpace + QLatin1Char(':') + NarrowSpace + Chart.DeltaTText);
    // Fifteen degrees make one hour, so an Armc of 97.5 is shown as 6.5 hours of sidereal time.
    CentredLine(canvas, W, 7 * si + 74, SiderealTimeLabel + NarrowSpace + QLatin1Char(':') + NarrowSpace + FormatHours({false, true}, Chart.Armc / 15));
    QString ramc = QStringLiteral("RAMC") + NarrowSpace + QLatin1Char(':') + NarrowSpace + FormatLongitude({false, false, true}, Chart.Armc);
    ramc.replace(ramc.indexOf(QLatin1Char('\'')), 1, QString(QLatin1Char('\'')) + NarrowSpace);
    CentredLine(canvas, W, 9 * si + 94, ramc);
    CentredLine(canvas, W, 11 * si + 114, HouseSystemNames.value(HouseSystem));
    DrawSeparator(canvas, Style, W, 13 * si + 136);
    SetFontColor(canvas, Style.CurrentTextColor);
    for (const int S : DataRows) {
        const int y = SingleRowY(S, si);
        const int code = DataRowPoint(S);
        if (code != PartOfFortuneCode)
            TextOut(canvas, Style.T(23), y, DataRowLabel(S));
        TextOut(canvas, 5 * si + 48, y, EnDash);
        // The fields are left, right, top and point code. The top is given four places here,
        // against three in the header.
        result.Hits << HitFields({{Style.T(23), 3}, {Style.T(150), 3}, {y, 4}, {code, 2}});
        DrawPosition(canvas, Style, CheckedAt(Chart.PointLongitudes, code), Style.T(65), y, 8 * si + 88, QString(),
                     Style.CurrentTextColor);
        DrawCriticalDegreeMark(canvas, Style, Kind, CheckedAt(Chart.PointLongitudes, code), Style.T(160), y);
    }
    DrawSeparator(canvas, Style, W, 39 * si + 408);
    // Fills the label place the loop left empty for code 20; the height is that of row 19 plus 2,
    // so the two must change together.
    DrawPointGlyph(canvas, Style, 20, Style.T(28), 44 * si + 460, Style.CurrentTextColor);
    return result;
}

// Holds points and cusps in one panel, and its hit entries follow in that order, points first. The
// columns are narrower than in the single table, and no critical degree marks are drawn.
TableResult DrawDoubleChartDataTable(const PageStyle& Style, const ChartState& Chart)
{
    const int si = Style.ScaleIndex;
    const int W = Style.T(154);
    const int H = 83 * si + 848;
    TableResult result;
    result.Image = NewPanelImage(Style, W, H);
    QPainter canvas(&result.Image);
    SetPageFont(canvas, Style, 0);
    // The glyph must land in the gap of the position text that starts at Style.T(45), so it shifts
    // with that column and a little more with the scale: at scale index 3 by floor(4.2) = 4.
    const int glyphX = static_cast<int>(std::floor(1.4 * si)) + Style.T(45) + 22;
    for (int i = 1; i <= PanelPointRows; ++i) {
        const int p = PointDisplayOrder[i];
        const int y = i * (2 * si + 22) - 11 - si;
        DrawPointGlyph(canvas, Style, p, si + 13, y + 3);
        TextOut(canvas, Style.T(32), y, EnDash);
        DrawPosition(canvas, Style, CheckedAt(Chart.PointLongitudes, p), Style.T(45), y, glyphX,
                     QLatin1Char(' ') + MotionText(CharAt1(Chart.MotionLetters, p)), -1);
        result.Hits << HitFields({{12, 3}, {Style.T(140), 3}, {y, 4}, {p, 2}});
    }
    for (const int S : DataRows) {
        const int y = DoubleRowY(S, si);
        const int code = DataRowPoint(S);
        if (code != PartOfFortuneCode)
            TextOut(canvas, Style.T(8), y, DataRowLabel(S));
        TextOut(canvas, Style.T(32), y, EnDash);
        // The last row's top at scale index 3 is 80 * 3 + 824 = 1064, which needs the four places.
        result.Hits << HitFields({{12, 3}, {Style.T(140), 3}, {y, 4}, {code, 2}});
        DrawPosition(canvas, Style, CheckedAt(Chart.PointLongitudes, code), Style.T(45), y, glyphX, QString(), -1);
    }
    DrawSeparator(canvas, Style, W, 46 * si + 498);
    DrawSeparator(canvas, Style, W, 72 * si + 772);
    DrawPointGlyph(canvas, Style, 20, Style.T(12), 80 * si + 826);
    return result;
}

// Has the same width and height formulas as DrawChartDataTable, so a change to one panel's size
// leaves the two unequal unless the other follows. The rows are 2 * si + 21 apart, one less than
// in the tables: at scale index 0 the first two are at 10 and 31.
QImage DrawPointList(const PageStyle& Style, QChar Kind, const ChartState& Chart)
{
    const int si = Style.ScaleIndex;
    const int W = Style.T(175);
    const int H = 48 * si + 486;
    QImage image = NewPanelImage(Style, W, H);
    QPainter canvas(&image);
    SetPageFont(canvas, Style, 0);
    // The extra shift stops at 4: scale index 4 would give floor(5.6) = 5 without the limit.
    const int glyphX = Style.T(58) + 22 + std::min(static_cast<int>(std::floor(1.4 * si)), 4);
    for (int i = 1; i <= PanelPointRows; ++i) {
        const int p = PointDisplayOrder[i];
        const int y = (2 * si + 21) * i - 11 - si;
        DrawPointGlyph(canvas, Style, p, 2 * si + 19, y + 3);
        int sign = 1;
        // Dash, blanks and position are drawn as one string from Style.T(40), so a change to what
        // precedes the position also moves the gap that glyphX has to meet.
        const QString text = EnDash + QStringLiteral("  ") + PointPositionText(CheckedAt(Chart.PointLongitudes, p), sign)
                             + QLatin1Char(' ') + MotionText(CharAt1(Chart.MotionLetters, p));
        TextOut(canvas, Style.T(40), y, text);
        DrawSignGlyph(canvas, Style, sign, glyphX, y + 2);
        DrawCriticalDegreeMark(canvas, Style, Kind, CheckedAt(Chart.PointLongitudes, p), Style.T(160), y);
    }
    return image;
}
