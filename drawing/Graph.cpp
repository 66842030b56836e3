/*
 * Paints a chart wheel into an image in layers, later ones covering parts of earlier ones, and
 * returns the corners of the drawn items. DrawChartWheel fills one Wheel with the painter, charts,
 * options and sizes derived from the scale, then passes it to the steps in a fixed order: rings,
 * houses, captions, aspect lines, points, and finally the second chart or moving points. The steps
 * share the painter's pen, brush, font and antialiasing state. Aspect items are fixed-column
 * strings cut up by position. Point flags, orb styles and symbol levels are globals that must be
 * loaded beforehand.
 */
#include "drawing/Graph.h"

#include "calculation/ChartKinds.h"
#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"
#include "drawing/GlyphTables.h"
#include "drawing/PointPosition.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <QPainterPath>
#include <cmath>

// Corners start at -1 because Has takes a negative X to mean that nothing was drawn.
WheelHits::WheelHits()
{
    X.fill(-1);
    Y.fill(-1);
    X[0] = 0;
    Y[0] = 0;
}

void WheelHits::Record(int index, int x, int y)
{
    CheckedAt(X, index) = x;
    CheckedAt(Y, index) = y;
}

namespace {

const ColorValue White = 0xFFFFFF;
const ColorValue PureRed = 0x0000FF;
const ColorValue Black = 0;

// Everything one wheel drawing shares between its steps.
struct Wheel {
    // These references borrow DrawChartWheel's arguments and its local painter, so a Wheel must
    // not outlive that call.
    QPainter& canvas;
    QImage& image;
    const PageStyle& style;
    QChar kind;
    const ChartState& chart;
    const ChartState& second;
    const WheelOptions& options;
    WheelGeometry g;
    WheelHits hits;
    int hs = 0; // ring step
    int hg = 0; // half the glyph side
    int t = 0;  // radius of a position marker

    // Colour channels up to 255 are multiplied by this, so only 0 and 1 keep them in range; 0
    // turns a pen such as the blue cusp pen black.
    int cf() const { return style.ColorFactor(); }
    bool mono() const { return style.Monochrome(); }
    bool doubleKind() const { return IsKindIn(kind, DoubleChartKinds); }
    bool movingKind() const { return IsKindIn(kind, MovingChartKinds); }
    bool movingCuspKind() const { return IsKindIn(kind, QStringLiteral("AXZ")); }

    void SetPen(const QColor& color, qreal width, bool antialiased)
    {
        // Flat caps end a stroke exactly at its end point, so wide cusp lines do not reach into
        // the zodiac band. The antialiasing hint stays on the painter until something sets it
        // again.
        canvas.setRenderHint(QPainter::Antialiasing, antialiased);
        canvas.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    }
    void Line(QPoint a, QPoint b) { canvas.drawLine(a, b); }
};

bool PointFlag(int code)
{
    return CharAt1(ChartPointFlags, code) == QLatin1Char('1');
}

double LongitudeOf(const std::vector<double>& longitudes, int code)
{
    return CheckedAt(longitudes, code);
}

// ---- Rings, signs, houses -------------------------------------------------

void DrawZodiacRing(Wheel& w)
{
    const WheelGeometry& g = w.g;
    QPainter& c = w.canvas;
    c.setRenderHint(QPainter::Antialiasing, true);
    c.setPen(Qt::NoPen);
    // The sectors are filled as pies from the centre out to R3; the two discs drawn next cover
    // their inner parts, so this order must stay. Qt counts angles in sixteenths of a degree,
    // hence the factor 16.
    for (int sign = 0; sign < 12; ++sign) {
        c.setBrush(QtColor(w.style.Colors.ElementColors[sign % 4]));
        const QRect outer(g.W - g.R3, g.W - g.R3, 2 * g.R3, 2 * g.R3);
        c.drawPie(outer, qRound(g.ArcAngle(30.0 * sign) * 16), qRound(g.ArcSweep(30.0 * sign, 30.0 * sign + 30) * 16));
    }
    c.setBrush(QtColor(w.style.Colors.WheelRingColor));
    c.drawEllipse(QPoint(g.W, g.W), g.R2 - 1, g.R2 - 1);
    c.setBrush(QtColor(w.style.Colors.WheelBackgroundColor));
    c.drawEllipse(QPoint(g.W, g.W), g.R1, g.R1);
    c.setBrush(Qt::NoBrush);
    w.SetPen(QColor(221, 221, 221), 1, false);
    DrawCircle(c, g.W, g.W, g.R3 + 1);
    DrawCircle(c, g.W, g.W, g.R2 - 1);
    // Here i stands for the boundary at 30 * i degrees and the sign that starts there, so i = 12
    // falls on 360 and takes colour 0 like the first sector. The arcs leave 2 degrees free at both
    // ends: for i = 1 they run from 32 to 58.
    for (int i = 1; i <= 12; ++i) {
        const QColor element = QtColor(w.style.Colors.ElementColors[i % 4]);
        w.SetPen(element, 2, true);
        for (const int r : {g.R2, g.R3}) {
            const QRect box(g.W - r, g.W - r, 2 * r, 2 * r);
            c.drawArc(box, qRound(g.ArcAngle(30.0 * i + 2) * 16), qRound(g.ArcSweep(30.0 * i + 2, 30.0 * i + 28) * 16));
        }
        w.SetPen(element, 1, true);
        w.Line(g.P(30 * i, g.R2 - 2), g.P(30 * i, g.R3 + 1));
    }
}

void DrawSignGlyphs(Wheel& w)
{
    const int h = w.style.ScaleIndex / 2 + 6;
    const QString folder = w.style.SignFolder();
    const double rm = w.g.R2 + (w.g.R3 - w.g.R2) / 2.0;
    for (int i = 1; i <= 12; ++i) {
        QPoint centre = w.g.P(30 * i - 15, rm);
        DrawBitmapFile(w.canvas, folder + QStringLiteral("Bg.bmp"), centre.x() - 2 * h, centre.y() - 2 * h, Black);
        if (w.style.ScaleIndex >= 4)
            centre -= QPoint(1, 1);
        DrawBitmapFile(w.canvas, SignGlyphFile(folder, i), centre.x() - h, centre.y() - h, PureRed);
    }
}

bool IsAngleCusp(int i) { return i == 1 || i == 4 || i == 7 || i == 10; }

void DrawHouseCusps(Wheel& w)
{
    const WheelGeometry& g = w.g;
    const int si = w.style.ScaleIndex;
    w.SetPen(QColor(200, 200, 200), 1, true);
    for (int i = 1; i <= 12; ++i)
        w.Line(g.P(30 * i, g.R1), g.P(30 * i, g.R2));
    for (int i = 1; i <= 12; ++i) {
        const double cusp = CheckedAt(w.chart.HouseCusps, i);
        const bool angle = IsAngleCusp(i);
        w.SetPen(QColor(0, 0, 180 * w.cf()), w.style.PenWidth() + (angle ? 1 : 0), true);
        // Angle cusps reach further out: at scale index 4 they end at R3 + 35 + 20 - 2 = R3 + 53,
        // the others at R3 + 35. No cusp line is drawn between R2 and R3, which keeps the sign
        // glyphs clear.
        const int rOut = g.R3 + 35 + (angle ? (si / 2) * 10 - (si / 4) * 2 : 0);
        w.Line(g.P(cusp, rOut), g.P(cusp, g.R3));
        w.Line(g.P(cusp, g.R1 - 5), g.P(cusp, g.R2));
    }
}

// The middle of house i between its cusp and the next.
double HouseMiddle(const std::vector<double>& cusps, int i)
{
    const double ci = CheckedAt(cusps, i);
    const double cj = CheckedAt(cusps, WrapTwelve(i + 1));
    // Working from the distance instead of averaging the cusps handles a house that spans 0
    // degrees: cusps 350 and 20 are 30 apart, so the middle is 350 + 15 = 365, normalised to 5.
    return Norm360(ci + AngleDistance(cj - ci) / 2);
}

void DrawHouseNumbers(Wheel& w)
{
    const int si = w.style.ScaleIndex;
    SetCanvasFont(w.canvas, QStringLiteral("Tahoma"), 16 + si, 0, 100, 200, w.cf());
    const int k = w.options.DerivativeHouse;
    for (int i = 1; i <= 12; ++i) {
        const double mid = HouseMiddle(w.chart.HouseCusps, i);
        // With derivative numbering each house gets two numbers, its own and the one counted from
        // house k: for k = 4, house 4 shows 1 and house 5 shows 2. This branch records no corner,
        // so entries 51 to 62 stay -1.
        if (k > 1) {
            const QPoint a = w.g.P(mid, w.g.R3 + 13 + si) + QPoint(-6, -8 - si);
            TextOut(w.canvas, a.x(), a.y(), QString::number(i));
            SetCanvasFont(w.canvas, QStringLiteral("Tahoma"), 16 + si, 200, 100, 0, w.cf());
            const QPoint b = w.g.P(mid, w.g.R3 + 33 + 2 * si) + QPoint(-6, -8 - si);
            TextOut(w.canvas, b.x(), b.y(), QString::number(WrapTwelve(i - k + 1)));
            SetCanvasFont(w.canvas, QStringLiteral("Tahoma"), 16 + si, 0, 100, 200, w.cf());
        } else {
            const QPoint a = w.g.P(mid, w.g.R3 + 25 + 2 * si) + QPoint(-5, -8);
            TextOut(w.canvas, a.x(), a.y(), QString::number(i));
            w.hits.Record(50 + i, a.x() - 2, a.y() - 2);
        }
    }
}

void DrawAngleMarkers(Wheel& w)
{
    const int si = w.style.ScaleIndex;
    // Half the marker side, which also selects the file: scale index 4 gives 14 and so Asc-28.bmp,
    // while monochrome uses the one -M file at every scale.
    const int hA = (si / 2) * 2 + 10;
    for (int j = 0; j < 4; ++j) {
        const QString name = AngleBitmapNames[j];
        const QString file = w.style.ImageFolder + QStringLiteral("Angles/") + name
                             + (w.mono() ? QStringLiteral("-M.bmp") : QStringLiteral("-%1.bmp").arg(2 * hA));
        const QPoint corner = w.g.P(CheckedAt(w.chart.HouseCusps, 3 * j + 1), w.g.R3 + 17 + (si / 2) * 6) - QPoint(hA, hA);
        DrawBitmapFile(w.canvas, file, corner.x(), corner.y(), PureRed);
        // The index is 40 plus the cusp number, giving 41, 44, 47 and 50, just below the house
        // numbers, which start at 51.
        w.hits.Record(41 + 3 * j, corner.x(), corner.y());
    }
}

void DrawInnerCircle(Wheel& w)
{
    DrawCircleAA(w.canvas, QPen(QColor(148, 148, 148), 1.0), w.g.W, w.g.W, w.g.R1);
}

void DrawCentreCaptions(Wheel& w)
{
    if (w.doubleKind())
        return;
    QStringList lines;
    if (w.options.AspectSeries > 0)
        lines << w.options.AspectSeriesCaption;
    for (const WheelOptions::Filter* f : {&w.options.Exact, &w.options.Partile, &w.options.Applying, &w.options.Separating})
        if (f->Checked)
            lines << f->Caption;
    if (lines.isEmpty())
        return;
    const int si = w.style.ScaleIndex;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(w.style.WindowFontSize());
    w.canvas.setFont(font);
    SetFontColor(w.canvas, RgbToColor(170, 170, 170));
    int y = w.g.W + 60 + 6 * si;
    for (const QString& line : lines) {
        TextOut(w.canvas, w.g.W - TextWidth(w.canvas, line) / 2, y, line);
        y += 20 + 2 * si;
    }
}

void DrawEarth(Wheel& w)
{
    const QString prefix = w.style.ImageFolder + QStringLiteral("Earth-");
    if (w.style.ScaleIndex <= 1)
        DrawBitmapFile(w.canvas, prefix + QStringLiteral("50.bmp"), w.g.W - 25, w.g.W - 25, PureRed);
    else
        DrawBitmapFile(w.canvas, prefix + (w.mono() ? QStringLiteral("M.bmp") : QStringLiteral("60.bmp")),
                       w.g.W - 30, w.g.W - 30, PureRed);
}

void DrawSecondHouses(Wheel& w)
{
    const WheelGeometry& g = w.g;
    const int si = w.style.ScaleIndex;
    for (int i = 1; i <= 12; ++i) {
        const double cusp = CheckedAt(w.second.HouseCusps, i);
        w.SetPen(QColor(0, 150 * w.cf(), 0), w.style.PenWidth() + (IsAngleCusp(i) ? 1 : 0), true);
        w.Line(g.P(cusp, g.R1 / 2), g.P(cusp, g.R1 + 7));
    }
    SetCanvasFont(w.canvas, QStringLiteral("Tahoma"), 16 + si, 0, 130, 0, w.cf());
    for (int i = 1; i <= 12; ++i) {
        const QPoint a = g.P(HouseMiddle(w.second.HouseCusps, i), g.R1 / 2 + 15) + QPoint(-5, -8);
        TextOut(w.canvas, a.x(), a.y(), QString::number(i));
        w.hits.Record(150 + i, a.x() - 2, a.y() - 2);
    }
    for (int j = 0; j < 4; ++j) {
        const int s = static_cast<int>(std::trunc((j == 3 ? 7 : 5) * w.style.ScaleFactor()));
        const QPoint a = g.P(CheckedAt(w.second.HouseCusps, 3 * j + 1), g.R1 / 2 - 15 - si) + QPoint(-s, -3 - s);
        TextOut(w.canvas, a.x(), a.y(), AngleBitmapNames[j].left(2));
        // These are the first chart's angle indexes plus 100: 141, 144, 147 and 150. The house
        // numbers above follow the same rule with 151 to 162.
        w.hits.Record(141 + 3 * j, a.x(), a.y());
    }
}

// ---- Aspect lines -----------------------------------------------------------

int ItemCode(const QString& item, int from, int count)
{
    // An item is read by 1-based columns: 1-2 first point, 3-5 aspect, 6-7 second point, 8 motion
    // letter, 9 a '-' mark, 10 onward the orb in arc seconds. So "0112004a 3600" means points 1
    // and 4, aspect 120, applying, orb 1 degree.
    return StrToIntChecked(Copy1(item, from, count));
}

bool IsSeparating(const QString& item)
{
    // The length test covers items without a motion letter; they count as applying and take their
    // style from that list.
    return item.size() > 7 && CharAt1(item, 8).toLower() == QLatin1Char('s');
}

QString LineStyle(const QString& item, int aspect, double dist, bool mono)
{
    int column = 0;
    for (int k = 0; k < static_cast<int>(AspectAngles.size()); ++k)
        if (AspectAngles[k] == aspect)
            column = k;
    const QStringList& styles = IsSeparating(item) ? OrbAspectsSeparating : OrbAspectsApplying;
    // The first character, which tells solid from dashed, survives and only the colour name
    // changes. The close-pair test comes after the monochrome one and wins: in monochrome a style
    // ~Red becomes ~Bla at 30 degrees but ~Sil at 3.
    QString style = styles.value(column, QStringLiteral("_Bla"));
    if (mono)
        style = style.left(1) + QStringLiteral("Bla");
    if (dist < 6.0)
        style = style.left(1) + QStringLiteral("Sil");
    return style;
}

// Circles the positions of two points too close for a useful line; codes of 50 and more get no
// circle. The radius grows with the scale from a minimum of 8: index 0 gives 8 and index 4 gives
// 11.
void DrawConjunctionMarks(Wheel& w, const QPen& pen, const std::vector<std::pair<int, QPoint>>& marks)
{
    const int r = std::max(w.style.ScaleIndex + 7, 8);
    for (const auto& [code, centre] : marks)
        if (code < 50)
            DrawCircleAA(w.canvas, pen, centre.x(), centre.y(), r);
}

void DrawAspectLine(Wheel& w, const QString& item, int aspect, double from, double to, double dist,
                    int p1, QPoint mark1, int p2, QPoint mark2)
{
    // Here dist is the angle between the two points, not the orb, so below 6 degrees the marks are
    // circled whatever the aspect code, and mark1 and mark2 matter only then.
    const QString style = LineStyle(item, aspect, dist, w.mono());
    const QPen pen = AspectLinePen(w.style, style, aspect, dist);
    w.canvas.setRenderHint(QPainter::Antialiasing, true);
    if (dist < 6.0) {
        DrawConjunctionMarks(w, pen, {{p1, mark1}, {p2, mark2}});
        return;
    }
    w.canvas.setPen(pen);
    w.Line(w.g.P(from, w.g.R1 - 2), w.g.P(to, w.g.R1 - 2));
}

QString DrawnPairList(const QStringList& aspects)
{
    // Comparing as text works because the aspect is three digits wide, so 120 sorts before 200.
    // The closing ~ stops a later search from matching across two neighbouring pairs: points 1 and
    // 4 give 0104~.
    QString pairs;
    for (const QString& item : aspects)
        if (Copy1(item, 3, 3) < QStringLiteral("200") && CharAt1(item, 9) != QLatin1Char('-'))
            pairs += Copy1(item, 1, 2) + Copy1(item, 6, 2) + QLatin1Char('~');
    return pairs;
}

void DrawSingleChartAspects(Wheel& w, const QStringList& aspects)
{
    // Double charts get no aspect lines at all, since DrawForecastAspects accepts only the moving
    // kinds.
    if (w.doubleKind() || w.movingKind())
        return;
    const QString pairs = DrawnPairList(aspects);
    for (const QString& item : aspects) {
        if (!IsAspectLineShown(item, w.chart, w.options, pairs))
            continue;
        const int p1 = ItemCode(item, 1, 2);
        const int p2 = ItemCode(item, 6, 2);
        const int asp = ItemCode(item, 3, 3);
        const double l1 = LongitudeOf(w.chart.PointLongitudes, p1);
        const double l2 = LongitudeOf(w.chart.PointLongitudes, p2);
        const double dist = AngleDistance(l1 - l2);
        DrawAspectLine(w, item, asp, l1, l2, dist, p1, w.g.P(l1, w.g.R1), p2, w.g.P(l2, w.g.R1));
    }
}

void DrawForecastAspects(Wheel& w, const QStringList& aspects)
{
    if (!w.movingKind())
        return;
    // The added $ lets the last code of the list match as well, since codes are searched together
    // with their separator.
    const QString moving = w.second.WheelPointList + QLatin1Char('$');
    for (const QString& item : aspects) {
        if (!moving.contains(Copy1(item, 1, 2) + QLatin1Char('$')))
            continue;
        // In a forecast item the first point is the moving one, read from the second state, and
        // the second belongs to the chart; only the latter is checked against the flags. The menu
        // filters do not apply here.
        const int p1 = ItemCode(item, 1, 2);
        const int p2 = ItemCode(item, 6, 2);
        const int asp = ItemCode(item, 3, 3);
        if (!PointFlag(p2) || (item.size() > 8 && CharAt1(item, 9) == QLatin1Char('-')))
            continue;
        const double l1 = LongitudeOf(w.second.PointLongitudes, p1);
        const double l2 = LongitudeOf(w.chart.PointLongitudes, p2);
        const double dist = AngleDistance(l1 - l2);
        DrawAspectLine(w, item, asp, l1, l2, dist, p1, w.g.P(l1, w.g.R1 - 3), p2, w.g.P(l2, w.g.R1 + 3));
    }
}

// ---- Points -----------------------------------------------------------------

QColor ConnectorColor(const Wheel& w)
{
    return w.mono() ? QColor(232, 232, 232) : QColor(232, 232, 140);
}

void DrawMotionMark(Wheel& w, QChar letter, QPoint centre)
{
    const QString mark = MotionText(letter);
    if (mark.isEmpty())
        return;
    SetCanvasFont(w.canvas, QStringLiteral("Arial"), (w.style.ScaleIndex + 1) / 2 + 9, 255, 0, 0, w.cf());
    TextOut(w.canvas, centre.x() + w.hg - 1, centre.y() + w.hg - 4, mark);
}

// Fills the glyph's square so lines under it disappear, draws the glyph with
// its tint and records its corner.
void DrawPointGlyph(Wheel& w, int code, QPoint c, int hitIndex, ColorValue squareColor, ColorValue tint)
{
    // This leaves two pixels of margin around the glyph: at scale index 4 hg is 8, corner 10 and
    // the square 21 pixels wide. The recorded corner is that of the square, not of the bitmap.
    const int corner = w.hg + 2;
    w.hits.Record(hitIndex, c.x() - corner, c.y() - corner);
    w.canvas.setRenderHint(QPainter::Antialiasing, false);
    w.canvas.setPen(Qt::NoPen);
    w.canvas.setBrush(QtColor(squareColor));
    w.canvas.drawRect(c.x() - corner, c.y() - corner, 2 * corner + 1, 2 * corner + 1);
    // The painter keeps its brush, and a filled one would flood outlines drawn later.
    w.canvas.setBrush(Qt::NoBrush);
    DrawBitmapFile(w.canvas, PointGlyphFile(w.style.PlanetFolder(), code), c.x() - w.hg, c.y() - w.hg, White, tint);
}

ColorValue VertexTint(const Wheel& w, int code)
{
    return (code == 21 || code == 22) && !w.mono() ? RgbToColor(187, 0, 187) : -1;
}

void DrawChartPoints(Wheel& w, const std::vector<SpreadGlyph>& glyphs)
{
    // Connectors go first and glyphs after them, because each glyph's square wipes the lines under
    // it; a single loop would let later connectors cross finished glyphs. With hs at 20, a glyph
    // on level 0 sits at R1 + 24 and one on level 1 at R1 + 44.
    w.SetPen(ConnectorColor(w), 1, true);
    for (const SpreadGlyph& glyph : glyphs)
        w.Line(w.g.P(LongitudeOf(w.chart.BodyLongitudes, glyph.Code), w.g.R1),
               w.g.P(glyph.Angle, w.g.R1 + 2 + w.hs * (glyph.Level + 1)));
    for (const SpreadGlyph& glyph : glyphs) {
        const QPoint c = w.g.P(glyph.Angle, w.g.R1 + 4 + w.hs * (glyph.Level + 1));
        DrawPointGlyph(w, glyph.Code, c, glyph.Code, w.style.Colors.WheelRingColor, VertexTint(w, glyph.Code));
        DrawMotionMark(w, CharAt1(w.chart.MotionLetters, glyph.Code), c);
    }
}

QColor MarkerBrush(const Wheel& w, int code, const QString& starContacts)
{
    const bool mono = w.mono();
    if (code <= 7 && CharAt1(starContacts, code) == QLatin1Char('1'))
        return mono ? Qt::white : QColor(255, 96, 96);
    if (code == 11 || code == 12 || code == 25)
        return mono ? QColor(221, 221, 221) : Qt::white;
    if (code == 18)
        return Qt::black;
    if (code == 19)
        return mono ? QColor(221, 221, 221) : QColor(238, 238, 238);
    if (code == 20)
        return mono ? QColor(221, 221, 221) : QColor(255, 255, 0);
    return mono ? QColor(221, 221, 221) : QColor(0, 255, 0);
}

void DrawMarkerDisc(Wheel& w, QPoint c, const QPen& pen, const QColor& brush)
{
    w.canvas.setRenderHint(QPainter::Antialiasing, false);
    w.canvas.setPen(pen);
    w.canvas.setBrush(brush);
    // Both corners belong to a QRect, so the disc's box is 2 * t - 1 on a side, 7 pixels for t =
    // 4, and its middle lies one pixel above c.
    w.canvas.drawEllipse(QRect(QPoint(c.x() - w.t + 1, c.y() - w.t), QPoint(c.x() + w.t - 1, c.y() + w.t - 2)));
    w.canvas.setBrush(Qt::NoBrush);
}

void DrawVertexMarker(Wheel& w, double longitude, const QColor& color)
{
    w.SetPen(color, 1, true);
    w.Line(w.g.P(longitude, w.g.R1 - 4), w.g.P(longitude, w.g.R1 + 9));
}

// Markers only for points that are shown and have a position.
void DrawChartMarkers(Wheel& w)
{
    // With a second ring the discs move out by t, so they stand outside R1 while DrawSecondRing
    // puts its own inside, at R1 - t.
    const int r = (w.doubleKind() || w.movingKind()) ? w.g.R1 + w.t : w.g.R1;
    for (int i = 1; i <= BodyCount; ++i) {
        const double longitude = LongitudeOf(w.chart.PointLongitudes, i);
        // A negative longitude means the point has no position. The test reads PointLongitudes,
        // but the marker is placed by BodyLongitudes, where the connector also starts.
        if (!PointFlag(i) || longitude < 0)
            continue;
        const double body = LongitudeOf(w.chart.BodyLongitudes, i);
        if (i == 21 || i == 22)
            DrawVertexMarker(w, body, QColor(200 * w.cf(), 0, 200 * w.cf()));
        else
            DrawMarkerDisc(w, w.g.P(body, r), QPen(QColor(100, 100, 100)), MarkerBrush(w, i, w.chart.PlanetStarContacts));
    }
}

void DrawSecondRing(Wheel& w, const std::vector<SpreadGlyph>& glyphs)
{
    const WheelGeometry& g = w.g;
    for (const SpreadGlyph& glyph : glyphs) {
        const bool movingCusp = glyph.Code > 50 && w.movingCuspKind();
        w.SetPen(movingCusp ? QColor(90, 90, 90 + 110 * w.cf()) : ConnectorColor(w), 1, true);
        const double lon = LongitudeOf(w.second.PointLongitudes, glyph.Code);
        // The start lies on R1 with its own rounding: x is truncated toward the centre and y
        // rounded down the screen. A point at longitude g.A gives (W - d * R1, W), on the
        // horizontal axis.
        const QPoint from(g.W - g.d * static_cast<int>(std::trunc(g.R1 * CosDeg(lon - g.A))),
                          g.W + static_cast<int>(std::ceil(g.R1 * SinDeg(lon - g.A))));
        w.Line(from, g.P(glyph.Angle, g.R1 - 2 - w.hs * (glyph.Level + 1)));
    }
    const ColorValue movingTint = w.movingKind() && !w.mono() ? RgbToColor(0, 0, 231) : -1;
    for (const SpreadGlyph& glyph : glyphs) {
        const QPoint c = g.P(glyph.Angle, g.R1 - 4 - w.hs * (glyph.Level + 1));
        // Codes from 50 up have no glyph picture, so their name is written instead; code 51 reads
        // name 26 and records index 151.
        if (glyph.Code >= 50) {
            w.hits.Record(100 + glyph.Code, c.x() - w.hg - 2, c.y() - w.hg - 2);
            SetCanvasFont(w.canvas, QStringLiteral("Tahoma"), 15 + w.style.ScaleIndex, 0, 0, 200, w.cf());
            TextOut(w.canvas, c.x(), c.y(), PointNames.value(glyph.Code - 25));
            continue;
        }
        // The Vertex is tinted purple first, which leaves no black ink for the
        // blue of the moving points: it stays purple in a forecast too.
        const ColorValue vertexTint = w.movingCuspKind() ? -1 : VertexTint(w, glyph.Code);
        const ColorValue tint = vertexTint >= 0 ? vertexTint : movingTint;
        DrawPointGlyph(w, glyph.Code, c, 100 + glyph.Code, w.style.Colors.WheelBackgroundColor, tint);
        if (!w.movingCuspKind())
            DrawMotionMark(w, CharAt1(w.second.MotionLetters, glyph.Code), c);
    }
    const QString moving = w.second.WheelPointList + QLatin1Char('$');
    for (int i = 1; i <= LastCuspCode; ++i) {
        const double lon = LongitudeOf(w.second.PointLongitudes, i);
        // A double chart shows the points enabled in the settings, while a forecast shows those in
        // the moving list, where code 5 is looked up as 05$.
        const bool shown = w.doubleKind() ? PointFlag(i) : moving.contains(IntToStrZero(i, 2) + QLatin1Char('$'));
        if (!shown || lon < 0)
            continue;
        if (i == 21 || i == 22 || (i >= FirstCuspCode && w.movingCuspKind())) {
            DrawVertexMarker(w, lon, w.doubleKind() ? QColor(200, 0, 200) : QColor(0, 0, 200 * w.cf()));
        } else {
            const QPoint c = g.P(lon, g.R1 - w.t);
            if (w.doubleKind())
                DrawMarkerDisc(w, c, QPen(QColor(100, 100, 100)), MarkerBrush(w, i, w.second.PlanetStarContacts));
            else
                DrawMarkerDisc(w, c, QPen(w.mono() ? QColor(100, 100, 100) : QColor(100, 100, 255)),
                               w.mono() ? Qt::white : QColor(170, 221, 255));
        }
    }
}

} // namespace

QPen AspectLinePen(const PageStyle& Style, const QString& LineStyle, int Aspect, double Dist)
{
    // Codes 500 to 700 ignore the style's colour and take a 1 pixel cyan pen, which turns black
    // when the colour factor is 0.
    const bool reception = Aspect >= 500 && Aspect <= 700;
    const int cf = Style.ColorFactor();
    const QColor color = reception ? QColor(0, 255 * cf, 255 * cf)
                                   : QColor::fromRgba(PaletteColorArgb(LineStyle.mid(1, 3)));
    const int width = reception ? 1 : std::max(1, Dist < 6.0 ? Style.PenWidth() - 1 : Style.PenWidth());
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap);
    // Close points get small circles, always solid; only lines are dashed.
    // Dash lengths count in pen widths, so a wider line has longer dashes.
    if (Dist >= 6.0 && LineStyle.startsWith(QLatin1Char('~')))
        pen.setDashPattern({static_cast<qreal>(Style.ScaleIndex / 2 + 7), 4.0});
    return pen;
}

bool IsAspectLineShown(const QString& Item, const ChartState& Chart, const WheelOptions& Options,
                       const QString& DrawnPairs)
{
    const int p1 = ItemCode(Item, 1, 2);
    const int p2 = ItemCode(Item, 6, 2);
    const int asp = ItemCode(Item, 3, 3);
    const bool series = Options.AspectSeries > 0;
    const bool marked = Item.size() > 8 && CharAt1(Item, 9) == QLatin1Char('-');
    const bool reception = asp >= 500 && asp <= 700;
    // If the list names a pair in both orders, only the one with p1 <= p2 passes, so its line is
    // not drawn twice. Codes 200 to 399 never become lines.
    if (p1 > p2 || !PointFlag(p1) || !PointFlag(p2) || (asp >= 200 && asp <= 399))
        return false;
    if (series && !IsAspectInSeries(asp, Options.AspectSeries))
        return false;
    // Choosing a series switches off this test and the next two, so marked orbs of that series are
    // drawn too.
    if (!series && marked)
        return false;
    // Character asp - 499 holds the switch: 501 reads character 2 and 502 character 3.
    if (!series && asp > 500 && asp < 600 && CharAt1(RulershipOptions, asp - 499) == QLatin1Char('0'))
        return false;
    // Codes 200 to 399 are already gone, so this drops receptions and higher codes when the same
    // pair also has an unmarked real aspect.
    if (!series && asp > 200 && DrawnPairs.contains(IntToStrZero(p1, 2) + IntToStrZero(p2, 2) + QLatin1Char('~')))
        return false;
    if (Options.Exact.Checked && !reception) {
        // Arc seconds become degrees: 3600 gives 1.0 and passes, 3601 fails.
        const int orb = StrToIntChecked(Trim(CopyFrom1(Item, 10)));
        if (AngleDistance(orb / 3600.0) > 1.0)
            return false;
    }
    // Below 200, whole degrees within the sign must agree: 45.9 and 165.2 both give 15 and pass,
    // while 44.9 gives 14 and fails against 165.2. Above 700, whole degrees of declination are
    // compared without their sign, so -12.4 matches 12.8.
    if (Options.Partile.Checked) {
        const double l1 = LongitudeOf(Chart.PointLongitudes, p1);
        const double l2 = LongitudeOf(Chart.PointLongitudes, p2);
        if (asp < 200 && static_cast<int>(std::floor(l1)) % 30 != static_cast<int>(std::floor(l2)) % 30)
            return false;
        if (asp > 700 && std::floor(std::abs(LongitudeOf(Chart.Declinations, p1)))
                             != std::floor(std::abs(LongitudeOf(Chart.Declinations, p2))))
            return false;
    }
    // With both motion filters ticked no letter can satisfy them together, so only codes 500 to
    // 700 remain.
    const QChar motion = CharAt1(Item, 8).toLower();
    if (Options.Applying.Checked && !reception && motion != QLatin1Char('a'))
        return false;
    if (Options.Separating.Checked && !reception && motion != QLatin1Char('s'))
        return false;
    return true;
}

WheelHits DrawChartWheel(QImage& Image, const PageStyle& Style, QChar Kind, const ChartState& Chart,
                         const ChartState& Second, const QStringList& Aspects, const WheelOptions& Options)
{
    Image.fill(QtColor(Style.Colors.BackgroundColor));
    QPainter canvas(&Image);
    // The empty braces give a default geometry and hits full of -1; the real geometry is set below
    // and must be there before the first drawing step.
    Wheel w{canvas, Image, Style, Kind, Chart, Second, Options, {}, {}};
    const int si = Style.ScaleIndex;
    // Integer division makes the sizes grow in steps: scale indexes 4 and 5 both give hs 20, hg 8
    // and t 4.
    w.hs = (si / 2) * 2 + 16;
    w.hg = si / 2 + 6;
    w.t = si / 4 + 3;
    const std::vector<SpreadGlyph> glyphs = SpreadWheelGlyphs(Chart.WheelPointList, 0, SymbolLevels);
    w.g = MakeWheelGeometry(Image.width(), std::clamp(SymbolLevels, 1, 3), CheckedAt(Chart.HouseCusps, 1),
                            Options.ChartPositionIndex);
    DrawZodiacRing(w);
    DrawSignGlyphs(w);
    DrawHouseCusps(w);
    DrawHouseNumbers(w);
    DrawAngleMarkers(w);
    DrawInnerCircle(w);
    DrawCentreCaptions(w);
    DrawSingleChartAspects(w, Aspects);
    DrawForecastAspects(w, Aspects);
    DrawChartPoints(w, glyphs);
    DrawChartMarkers(w);
    // Painted after the aspect lines because they may cross the centre, where the picture has to
    // cover them.
    DrawEarth(w);
    if ((w.doubleKind() || w.movingKind()) && !Second.WheelPointList.isEmpty()) {
        const std::vector<SpreadGlyph> second = SpreadWheelGlyphs(Second.WheelPointList, 1, SymbolLevels);
        if (w.doubleKind())
            DrawSecondHouses(w);
        DrawSecondRing(w, second);
    }
    // The painter is closed before FloodFill works on the image directly.
    canvas.end();
    // A double chart on a white page takes the wheel's background colour in
    // the corners (the second chart's steps all lie inside the inner circle,
    // so filling last changes nothing else).
    if (w.doubleKind() && !Second.WheelPointList.isEmpty())
        FloodFill(Image, 1, 1, White, Style.Colors.WheelBackgroundColor);
    return w.hits;
}
