/*
 * Draws the small pictures around the wheel: the Moon's text column, the quadrant counts or the
 * Moon's aspect lists, the element table or its points variant, and the point table's legend. The
 * Kind letter picks the variant and the blocks inside it, while the chart state is only read. Some
 * pictures take their size from what the drawing callback returns, the others compute it from the
 * scale index first. Panels that react to the mouse also return hit strings of fixed-width
 * numbers, so a hit must be written from the same coordinates as the text it belongs to.
 */
#include "drawing/SidePanels.h"

#include "calculation/ChartKinds.h"
#include "calculation/ChartSettings.h"
#include "calculation/Moon.h"
#include "drawing/PanelKit.h"
#include "drawing/PictureBuffers.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Sign index, Aries being 0, for each table cell, read row by row. A column holds one element (0,
// 4, 8 are the fire signs) and a row one modality (0, 9, 6, 3 are the cardinal signs).
constexpr std::array<int, 12> ElementTableCellOrder = {0, 9, 6, 3, 4, 1, 10, 7, 8, 5, 2, 11};

// Gives 0 to 11 for longitudes from 0 to below 360, for example 3 for 95. Nothing is wrapped here,
// so exactly 360 gives 12. The text lists count signs from 1, which is why callers add 1 for them.
int SignOf(double longitude)
{
    return static_cast<int>(std::floor(longitude / 30.0));
}

// Only the first letter of the code selects the title; the whole code goes into the hit key.
QString MoonPhaseTitle(const QString& code)
{
    QString text;
    GetMoonPhaseText(code.left(1), text);
    return text;
}

// A column of lines from the top; the panel is as wide as its widest line.
struct MoonColumn {
    QPainter& canvas;
    PanelResult& result;
    // Starting width. Kind D and the lunar day line may replace it with a smaller one, while Widen
    // only lets it grow.
    int width = 55;
    // Top of the next line; each block moves it on by its own height and gap.
    int y = 0;

    void Widen(int w) { width = std::max(width, w); }
    // Lines start at the left edge, so a hit needs no left value: right edge and top in three
    // digits each, then the key.
    void Entry(int right, int top, const QString& key) { result.Hits << HitFields({{right, 3}, {top, 3}}) + key; }
};

} // namespace

// Stacks the blocks that suit the kind from top to bottom. The blocks share one running top, so
// their order in the code is their order on the panel, and a skipped block leaves no gap.
PanelResult DrawMoonPanel(const PageStyle& Style, QChar Kind, const ChartState& Chart)
{
    const int si = Style.ScaleIndex;
    const int lg = 2 * si + 6;
    PanelResult result;
    const double moon = CheckedAt(Chart.BodyLongitudes, 2);
    const bool horaryLike = IsKindIn(Kind, QStringLiteral("HD"));
    const bool showLunarDay = Chart.LunarDay > 0 && !horaryLike;
    // Kinds C and E ask for the phase whatever its code. The others, except H, D and I, need a
    // code starting with s or l. An empty code is dropped later, at the drawing step.
    const bool showPhase = IsKindIn(Kind, QStringLiteral("CE"))
                           || (!IsKindIn(Kind, QStringLiteral("HDI"))
                               && (Chart.MoonPhaseCode.startsWith(QLatin1Char('s')) || Chart.MoonPhaseCode.startsWith(QLatin1Char('l'))));
    result.Image = DrawSizedPicture(Style, [&](QPainter& canvas) {
        // The hits are collected inside the drawing callback, so they are emptied first; a
        // repeated run would otherwise list them twice.
        result.Hits.clear();
        SetPageFont(canvas, Style, Style.CurrentTextColor);
        MoonColumn col{canvas, result};
        const int lineHeight = TextHeight(canvas, QStringLiteral("Ag"));
        if (Kind == QLatin1Char('D')) {
            col.width = TextWidth(canvas, MainText165);
            TextOut(canvas, 1, 1, MainText165);
            col.Entry(col.width, 1, QStringLiteral("-MoonLastConjunction"));
            SetFontColor(canvas, 0);
            col.y = lineHeight + si + 4;
            // Characters 15-16 hold the code of the last point. An empty or unreadable field
            // becomes 0, and then only the title is shown.
            const int s = StrToIntDef(Copy1(Chart.MoonLastAspect, 15, 2), 0);
            if (s > 0) {
                const int g = SignOf(CheckedAt(Chart.PointLongitudes, s));
                QString text;
                int offset = 0;
                // Codes below the first cusp are bodies, shown with glyph, sign and house. From
                // there on the point is named by its hint text, found at the code less 50, and no
                // glyph is drawn.
                if (s < FirstCuspCode) {
                    const int house = s < static_cast<int>(Chart.BodyHouses.size()) ? Chart.BodyHouses[s] : 0;
                    text = MainList95.value(g + 1) + QLatin1Char(' ') + MainList99.value(house);
                    DrawPointGlyph(canvas, Style, s, 1, col.y + 2);
                    offset = si + 18;
                } else {
                    text = PointHints.value(s - 50) + QLatin1Char(' ') + MainList95.value(g + 1);
                }
                // The glyph's room is added to the width, since the text is shifted right by the
                // same offset.
                col.Widen(TextWidth(canvas, text) + offset);
                TextOut(canvas, offset + 1, col.y, text);
                col.y += lineHeight;
            }
        }
        if (IsKindIn(Kind, QStringLiteral("HI"))) {
            // The first character is the day's list index, the second the hour's, and the text
            // from the third on is shown in brackets. A text starting with 35 thus uses day entry
            // 3 and hour entry 5.
            const QString day = MainList236.value(StrToIntDef(Copy1(Chart.PlanetaryHourText, 1, 1), 0));
            col.Widen(TextWidth(canvas, day));
            TextOut(canvas, 1, 1, day);
            col.Entry(TextWidth(canvas, day), 0, QStringLiteral("-PlanetaryDays"));
            col.y = lineHeight + lg;
            QString hour;
            // These two markers stand for fixed messages and must be tested before the second
            // character is read as an hour index.
            if (Chart.PlanetaryHourText.contains(QStringLiteral("0-1")))
                hour = MainText163;
            else if (Chart.PlanetaryHourText.contains(QStringLiteral("0-2")))
                hour = MainText164;
            else
                hour = MainList237.value(StrToIntDef(Copy1(Chart.PlanetaryHourText, 2, 1), 0)) + QStringLiteral(" [")
                       + CopyFrom1(Chart.PlanetaryHourText, 3) + QLatin1Char(']');
            col.Entry(TextWidth(canvas, hour), col.y, QStringLiteral("-PlanetaryHours"));
            col.Widen(TextWidth(canvas, hour));
            TextOut(canvas, 1, col.y, hour);
            col.y += lineHeight + lg;
        }
        // Kinds H and D add a heading and the Moon's sign below what was drawn above. The colour
        // is set back afterwards for the blocks that follow.
        if (horaryLike) {
            SetFontColor(canvas, 0);
            col.y += si + 10;
            col.Widen(TextWidth(canvas, MainText238));
            TextOut(canvas, 1, col.y, MainText238);
            col.y += lineHeight + si;
            const QString sign = MainList95.value(SignOf(moon) + 1) + QLatin1Char(':');
            col.Widen(TextWidth(canvas, sign));
            TextOut(canvas, 1, col.y, sign);
            col.y += lineHeight + lg;
            SetFontColor(canvas, Style.CurrentTextColor);
        }
        if (showLunarDay) {
            const QString text = QString::number(Chart.LunarDay) + MainList131.value(Chart.LunarDay) + QLatin1Char(' ') + MainText135;
            const int w = TextWidth(canvas, text);
            col.Entry(w, col.y, QStringLiteral("LD") + QString::number(Chart.LunarDay));
            col.width = Kind == QLatin1Char('I') ? std::max(col.width, w) : w;
            TextOut(canvas, 1, col.y, text);
            col.y += lineHeight + lg;
        }
        if (showPhase && !Chart.MoonPhaseCode.isEmpty()) {
            const QString text = MoonPhaseTitle(Chart.MoonPhaseCode);
            QString key = QStringLiteral("MP") + Chart.MoonPhaseCode;
            // The third character of the key is the code's first letter. Kind N raises it, so a
            // code beginning with s gives a key beginning with MPS, while the title was already
            // found with the unchanged code.
            if (Kind == QLatin1Char('N') && key.size() > 2 && key[2].isLower())
                key[2] = key[2].toUpper();
            col.Widen(TextWidth(canvas, text));
            TextOut(canvas, 1, col.y, text);
            col.Entry(TextWidth(canvas, text), col.y, key);
            col.y += lineHeight + lg;
        }
        if (IsKindIn(Kind, QStringLiteral("CEI"))) {
            // One-based sign number: a Moon at 95 degrees gives 4 and the key MS04.
            const int n = SignOf(moon) + 1;
            const QString text = BodyNames.value(2) + QLatin1Char(' ') + MainList95.value(n);
            col.Entry(TextWidth(canvas, text), col.y, QStringLiteral("MS") + IntToStrZero(n, 2));
            col.Widen(TextWidth(canvas, text));
            TextOut(canvas, 1, col.y, text);
            col.y += lineHeight + lg;
            if (!Chart.MoonVoidText.isEmpty()) {
                // The title and the glyph row below it get the same key, so both lead to the same
                // entry.
                const QString key = QStringLiteral("VM") + Chart.MoonVoidText;
                col.Entry(TextWidth(canvas, VoidOfCourseText), col.y, key);
                col.Widen(TextWidth(canvas, VoidOfCourseText));
                TextOut(canvas, 1, col.y, VoidOfCourseText);
                col.y += lineHeight + si + 8;
                const ColorValue tint = Style.CurrentTextColor;
                DrawPointGlyph(canvas, Style, 2, 1, col.y, tint);
                // The void text holds the point code in characters 1-2 and the aspect from
                // character 3 on: 05120 is read as aspect 120 to point 5. The row shows the Moon,
                // the aspect and then the point.
                DrawAspectGlyph(canvas, Style, StrToIntChecked(CopyFrom1(Chart.MoonVoidText, 3)), si / 2 + 17, col.y, tint);
                DrawPointGlyph(canvas, Style, StrToIntChecked(Copy1(Chart.MoonVoidText, 1, 2)), si / 2 + 34, col.y, tint);
                col.Entry(55, col.y, key);
                col.y += 16;
            }
        }
        // Text starts one pixel in, so the size adds a small margin to the widest line and the
        // last top.
        return QSize(col.width + 2, col.y + 2);
    });
    return result;
}

namespace {

// Reads the aspect from characters 17-19 and the point from 15-16 of each entry. The caller's y
// moves one row per entry and stays unchanged for an empty list, which the callers rely on when
// they place the note.
void DrawMoonAspectList(QPainter& canvas, const PageStyle& style, const QStringList& entries, int& y)
{
    for (const QString& entry : entries) {
        DrawAspectGlyph(canvas, style, StrToIntChecked(Copy1(entry, 17, 3)), 5, y);
        DrawPointGlyph(canvas, style, StrToIntChecked(Copy1(entry, 15, 2)), style.ScaleIndex + 20, y);
        y += style.ScaleIndex + 22;
    }
}

// Text broken at blanks into lines no wider than Width where its words allow.
QStringList WrappedLines(const QPainter& canvas, const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The test for an empty line keeps a word wider than the column on a line of its own
        // instead of putting an empty line before it.
        if (!line.isEmpty() && TextWidth(canvas, longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // An empty text still gives one empty line, so callers can count on at least one.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// Works in two passes: a scratch painter finds the panel width, then the callback draws. Both
// passes wrap to the same column, not to the widened panel, so the lines measured are the lines
// drawn.
QImage DrawMoonAspectsPanel(const PageStyle& Style, const ChartState& Chart, int Width)
{
    const int si = Style.ScaleIndex;
    // The column beside the wheel is narrow: the titles are laid out in it
    // first, a word longer than the column widening the panel to that word.
    QImage measure(1, 1, QImage::Format_RGB32);
    QPainter ruler(&measure);
    SetPageFont(ruler, Style, 0);
    // Six pixels are kept for the margins, and a Width below 40 counts as 40, which leaves a
    // column of at least 34.
    const int column = std::max(Width, 40) - 6;
    int width = std::max(Width, 40);
    // The two notes are measured even when their lists are filled, so the panel's width does not
    // depend on the chart.
    for (const QString& title : {MainText240, MainText239, MainText212, MoonAspectsTitle})
        for (const QString& line : WrappedLines(ruler, title, column))
            width = std::max(width, TextWidth(ruler, line) + 6);
    ruler.end();
    // Shortest underline below a title. The integer division comes first: at scale 3 this is 2 +
    // 12 + 3 + 25 = 42.
    const int ml = si / 2 * 2 + 12 + si + 25;
    return DrawSizedPicture(Style, [&](QPainter& canvas) {
        SetPageFont(canvas, Style, 0);
        canvas.setPen(QPen(QColor(100, 100, 100), 1));
        // Draws a wrapped title with its underline and returns the top of the first list row below
        // it.
        const auto titled = [&](const QString& title, int top) {
            SetFontColor(canvas, 0);
            int line = top;
            int widest = 0;
            for (const QString& text : WrappedLines(canvas, title, column)) {
                TextOut(canvas, 4, line, text);
                widest = std::max(widest, TextWidth(canvas, text));
                line += TextHeight(canvas, text);
            }
            line += 2;
            canvas.setPen(QPen(QColor(100, 100, 100), 1));
            canvas.drawLine(1, line, std::max(widest + 4, ml), line);
            return line + si + 8;
        };
        // A grey note in place of an empty list, its lines from Top; the last
        // line's top is returned.
        const auto note = [&](const QString& text, int top, int grey) {
            SetFontColor(canvas, RgbToColor(grey, grey, grey));
            const QStringList lines = WrappedLines(canvas, text, column);
            for (int i = 0; i < lines.size(); ++i) {
                TextOut(canvas, 5, top, lines[i]);
                // The last line's height is left out because the callers add their own gap after
                // the note.
                if (i + 1 < lines.size())
                    top += TextHeight(canvas, lines[i]);
            }
            return top;
        };
        int y = titled(MainText240, 1);
        DrawMoonAspectList(canvas, Style, Chart.MoonAspectsBefore, y);
        // The note starts five pixels higher than a list row would, and the 5 is added back to the
        // returned top before the gap.
        if (Chart.MoonAspectsBefore.isEmpty())
            y = note(MainText212, y - 5, 120) + 5 + si + 15;
        y = titled(MainText239, y + 5);
        DrawMoonAspectList(canvas, Style, Chart.MoonAspectsAfter, y);
        // A one-line note moves y by the scale index plus 22, exactly one list row, so an empty
        // list takes the room of a single entry.
        if (Chart.MoonAspectsAfter.isEmpty())
            y = note(MoonAspectsTitle, y, 110) + si + 22;
        return QSize(width, y + 2);
    });
}

} // namespace

// Kinds H and D get the Moon's aspect lists here, and only they use Width. The others get a square
// cross with a count in each quadrant, its side fixed by the scale index: 91 pixels at scale 0.
QImage DrawQuadrantPanel(const PageStyle& Style, QChar Kind, const ChartState& Chart, int Width)
{
    if (IsKindIn(Kind, QStringLiteral("HD")))
        return DrawMoonAspectsPanel(Style, Chart, Width);
    const int si = Style.ScaleIndex;
    const int R = 5 * si + 45;
    QImage image = NewPicture(QSize(2 * R + 1, 2 * R + 1));
    image.fill(QtColor(Style.Colors.BackgroundColor));
    QPainter canvas(&image);
    SetPageFont(canvas, Style, RgbTimes(100, 140, 150, Style.ColorFactor()));
    const int ih = TextHeight(canvas, QStringLiteral("IC"));
    canvas.setPen(QPen(QColor(100, 100, 100), Style.PenWidth()));
    // The vertical line stops short at both ends to leave room for the MC and IC captions.
    canvas.drawLine(R, ih + si + 3, R, 2 * R - ih - si - 2);
    canvas.drawLine(1, R, 2 * R, R);
    SetFontColor(canvas, RgbTimes(100, 140, 150, Style.ColorFactor()));
    TextOut(canvas, R - TextWidth(canvas, QStringLiteral("MC")) / 2, 1, QStringLiteral("MC"));
    TextOut(canvas, R - TextWidth(canvas, QStringLiteral("IC")) / 2 + 1, 2 * R - ih, QStringLiteral("IC"));
    TextOut(canvas, 1, R - ih / 2 - 1, QStringLiteral("As "));
    TextOut(canvas, 2 * R - TextWidth(canvas, QStringLiteral(" Ds")), R - ih / 2 - 1, QStringLiteral(" Ds"));
    SetFontColor(canvas, 0);
    const auto at = [&](int quadrant, int x, int y) { TextOut(canvas, x, y, QString::number(Chart.QuadrantCounts.at(quadrant))); };
    const auto w = [&](int q) { return TextWidth(canvas, QString::number(Chart.QuadrantCounts.at(q))); };
    const int h = ih;
    // The lower counts are centred in their half and then moved 8 pixels towards the crossing, as
    // the upper ones are. With R 45 and a text height of 14, 60.5 rounds to the even 60 in the
    // default rounding mode, giving 52.
    const int low = static_cast<int>(std::nearbyint(1.5 * R - h / 2)) - 8;
    // The counts run anticlockwise from the lower left: 0 lower left, 1 lower right, 2 upper
    // right, 3 upper left.
    at(0, (R - w(0)) / 2 + 8, low);
    at(1, static_cast<int>(std::nearbyint(1.5 * R - w(1) / 2)) - 8, low);
    at(2, static_cast<int>(std::nearbyint(1.5 * R - w(2) / 2)) - 8, (R - h) / 2 + 8);
    at(3, (R - w(3)) / 2 + 8, (R - h) / 2 + 8);
    return image;
}

// Maps the rows 1 to 5 of the points table to a point code. Rows 2, 3 and 5 are fixed points; rows
// 1 and 4 are the rulers of the signs holding cusp entry 2 and point 20, so they change with the
// chart. Any other index ends up as 4.
int FindingSignificator(int Index, const ChartState& Chart)
{
    switch (Index) {
    // The modulo turns sign 12, which a longitude of exactly 360 would give, into 0.
    case 1: return SignRulers.at(SignOf(CheckedAt(Chart.HouseCusps, 2)) % 12);
    case 2: return 2;
    case 3: return 20;
    case 4: return SignRulers.at(SignOf(CheckedAt(Chart.BodyLongitudes, 20)) % 12);
    default: return 4;
    }
}

// Adds each row's digit to one of three columns chosen by the point's house. A point that fills
// two rows counts once for each of them, and a character that is no digit adds 0.
std::array<int, 3> FindingTotals(const ChartState& Chart, const QString& FindingPoints)
{
    std::array<int, 3> totals{};
    for (int i = 1; i <= 5; ++i) {
        const int point = FindingSignificator(i, Chart);
        // A code outside the house list gives house 0, which is skipped: no house means no column.
        const int house = point >= 0 && point < static_cast<int>(Chart.BodyHouses.size()) ? Chart.BodyHouses[point] : 0;
        if (house < 1)
            continue;
        // Houses 1, 4, 7 and 10 share column 0, the houses after them column 1 and the rest column
        // 2; house 5 gives (5 - 1) % 3 = 1.
        totals[(house - 1) % 3] += StrToIntDef(QString(CharAt1(FindingPoints, i)), 0);
    }
    return totals;
}

// Kind D shows five rows of finding points with a totals row; the other listed kinds show sign
// counts by element and modality. Only the D variant fills Hits.
PanelResult DrawElementModalityTable(const PageStyle& Style, QChar Kind, const ChartState& Chart,
                                     const QString& FindingPoints)
{
    const int si = Style.ScaleIndex;
    const bool finding = Kind == QLatin1Char('D');
    const int CW = 2 * si + 23;
    const int RH = 2 * si + 21;
    // The size follows from the cells: width is the columns times CW plus RH plus 1, height is the
    // rows with the header times RH plus 2. At scale 0 kind D gives 3 * 23 + 21 + 1 = 91 by 7 * 21
    // + 2 = 149. A change to CW or RH must be carried over here.
    const int W = finding ? 8 * si + 91 : 10 * si + 114;
    const int H = finding ? 14 * si + 149 : 8 * si + 86;
    PanelResult result;
    result.Image = NewPicture(QSize(W + 2, H + 2));
    result.Image.fill(QtColor(Kind == QLatin1Char('H') ? Style.Colors.BackgroundColor : Style.Colors.PanelColor));
    // Kinds not listed get a blank picture of the full size. H is one of them and shows the page
    // background instead of the panel colour.
    if (!IsKindIn(Kind, QStringLiteral("CNEIRDSLGJTPWAXZ")))
        return result;
    result.Image.fill(QtColor(Style.Colors.BackgroundColor));
    QPainter canvas(&result.Image);
    canvas.setPen(QPen(QColor(100, 100, 100), Style.PenWidth()));
    canvas.setBrush(QtColor(Style.Colors.PanelColor));
    canvas.drawRect(QRect(QPoint(1, 1), QPoint(W - 1, H - 2)));
    canvas.setBrush(Qt::NoBrush);
    const int columns = finding ? 3 : 4;
    const int rows = finding ? 6 : 3;
    // Kind D colours the corner and its three headings alike; otherwise the corner is left out and
    // each column head gets its element's colour.
    for (int j = 0; j < (finding ? 4 : columns); ++j) {
        const ColorValue fill = finding ? Style.Colors.HeaderCellColor : Style.Colors.ElementColors[j];
        const int left = finding ? CW * j + 2 : CW * j + RH + 2;
        canvas.fillRect(QRect(left, 2, finding && j == 0 ? RH : CW - 1, RH - 1), QtColor(fill));
    }
    // Sets the totals row off from the five point rows.
    if (finding)
        canvas.fillRect(QRect(RH + 2, 6 * RH + 2, W - RH - 3, H - 6 * RH - 4),
                        Style.RenderMode == 0 ? QColor(243, 243, 243) : QtColor(Style.Colors.HeaderCellColor));
    canvas.setPen(QPen(QColor(153, 153, 153), 1));
    canvas.drawLine(2, RH + 1, W - 1, RH + 1);
    canvas.drawLine(RH + 1, 2, RH + 1, H - 2);
    if (!finding)
        canvas.drawLine(1, 1, RH + 1, RH + 1);
    SetPageFont(canvas, Style, finding ? 0 : RgbTimes(120, 0, 120, Style.ColorFactor()));
    const QString letters = finding ? FindingPointLettersD : FindingPointLetters;
    const int gx = si > 2 ? 8 : si + 6;
    for (int i = 1; i <= rows; ++i) {
        canvas.setPen(QPen(QColor(153, 153, 153), 1));
        // Kind D has more rows than columns, so the column lines stop before the loop does.
        if (i <= columns)
            canvas.drawLine(CW * i + RH, 2, CW * i + RH, H - 2);
        // The line under the header is already drawn, so the first pass uses the second row's line
        // as well.
        canvas.drawLine(2, RH * std::max(i, 2), W - 1, RH * std::max(i, 2));
        const QString label = QString(CharAt1(letters, i));
        const int y = RH * i + RH / 2 - TextHeight(canvas, label) / 2 + 1;
        SetFontColor(canvas, i == 6 ? RgbTimes(255, 0, 0, Style.ColorFactor())
                                    : (finding ? 0 : RgbTimes(120, 0, 120, Style.ColorFactor())));
        TextOut(canvas, (RH - TextWidth(canvas, label)) / 2 + 2, y, label);
        // These glyphs must agree with the fixed points FindingSignificator returns for rows 2, 3
        // and 5. Rows 1 and 4 depend on the chart and have none.
        if (finding && i == 2)
            DrawPointGlyph(canvas, Style, 2, gx, y + 2);
        if (finding && i == 3)
            DrawPointGlyph(canvas, Style, 20, gx, y + 2);
        if (finding && i == 5)
            DrawPointGlyph(canvas, Style, 4, gx, y + 2);
    }
    SetFontColor(canvas, 0);
    if (!finding) {
        for (int k = 0; k < 12; ++k) {
            // Cell k lies in row k / 4 and column k % 4. For k = 5 the order table gives sign 1,
            // Taurus, in the second row and second column.
            const QString text = QString::number(Chart.SignCounts.at(ElementTableCellOrder[k]));
            const int x = (CW - TextWidth(canvas, text)) / 2 + (k % 4) * CW + RH + 1;
            const int y = (RH - TextHeight(canvas, text)) / 2 + (k / 4) * RH + RH + 1;
            TextOut(canvas, x, y, text);
        }
        return result;
    }
    for (int j = 1; j <= 3; ++j) {
        // The same string holds the row labels from character 1 and the three column heads at
        // characters 8 to 10.
        const QString head = QString(CharAt1(FindingPointLettersD, j + 7));
        TextOut(canvas, RH + (j - 1) * CW + (CW - TextWidth(canvas, head)) / 2 + 1, si + 3, head);
    }
    SetFontColor(canvas, Style.CurrentTextColor);
    for (int i = 1; i <= 5; ++i) {
        const int point = FindingSignificator(i, Chart);
        const int house = point >= 0 && point < static_cast<int>(Chart.BodyHouses.size()) ? Chart.BodyHouses[point] : 0;
        // Rows without a house are skipped just as in FindingTotals, so the totals match the
        // digits on view.
        if (house < 1)
            continue;
        const QString digit = QString(CharAt1(FindingPoints, i));
        const int c = (house - 1) % 3;
        const int x = (CW - TextWidth(canvas, digit)) / 2 + CW * c + RH + 1;
        const int y = (RH - TextHeight(canvas, digit)) / 2 + RH * i + 1;
        TextOut(canvas, x, y, digit);
        // The hit starts 8 pixels left of the digit and ends with the row number, for which one
        // character is enough with rows 1 to 5.
        result.Hits << HitFields({{x - 8, 3}, {y, 3}, {i, 1}});
    }
    SetFontColor(canvas, RgbTimes(255, 0, 0, Style.ColorFactor()));
    const std::array<int, 3> totals = FindingTotals(Chart, FindingPoints);
    for (int c = 0; c < 3; ++c) {
        const QString text = QString::number(totals[c]);
        TextOut(canvas, (CW - TextWidth(canvas, text)) / 2 + CW * c + RH + 1,
                (RH - TextHeight(canvas, text)) / 2 + 6 * RH + 1, text);
    }
    return result;
}

QImage DrawPointTableLegend(const PageStyle& Style)
{
    const int si = Style.ScaleIndex;
    return DrawSizedPicture(Style, [&](QPainter& canvas) {
        SetPageFont(canvas, Style, RgbToColor(80, 90, 80));
        int y = 1;
        int widest = 1;
        // Taken by value because the marker is replaced in the item before it is drawn.
        for (QString item : MainList173) {
            // Measured with the marker still in the text, so the width covers the item as it was
            // before the replacement.
            widest = std::max(widest, TextWidth(canvas, item));
            const int marker = item.indexOf(QStringLiteral("[]"));
            if (marker >= 0)
                item.replace(marker, 2, QString(QChar(0x202F)));
            TextOut(canvas, 1, y, item);
            // The step depends on the scale alone, not on the text height: 24 pixels at scale 0,
            // 28 at scale 2.
            y += 2 * si + 24;
        }
        return QSize(widest + 2, y + 20);
    });
}
