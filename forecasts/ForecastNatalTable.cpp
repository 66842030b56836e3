/*
 * Draws the natal points and house cusps of a forecast session as one picture and shows it in the
 * shared viewer Form28. NatalTableOf gathers plain rows from the session's snapshot, NatalTable
 * measures them in its constructor, and Paint draws them into an image of the size found.
 * ShowForecastNatalTable also remembers the window it was opened beside; RefreshForecastNatalTable
 * redraws only while the viewer still shows this table for that window. A negative longitude marks
 * a value that is not there and leaves its cell blank.
 */
#include "forecasts/ForecastNatalTable.h"

#include "calculation/PlanetStrength.h"
#include "calculation/Planets.h"
#include "drawing/GlyphTables.h"
#include "drawing/PictureBuffers.h"
#include "forecasts/ForecastTexts.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/Unit1Main.h"
#include "tables/Unit28Image.h"
#include "foundation/utils/Scaling.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int NatalTableTitleLine = 31;
constexpr int HousesRuledItem = 9;
constexpr ColorValue ColumnGrey = 0xC8C8C8;
constexpr ColorValue RowGrey = 0xEEEEEE;
const QString Minute = QStringLiteral("' ");
// U+202F, a narrow no-break space, takes the place of the ordinary space after the minutes.
const QString MinuteNarrow = QStringLiteral("'\u202F");
const QString Quote = QStringLiteral("\"");
// The cusp table's rows: the twelve cusps, the Vertex, the anti-Vertex and
// Fortune.
const std::array<PointCode, 15> CuspRows = {51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 21, 22, 20};

QString PositionText(double longitude)
{
    if (longitude < 0)
        return {};
    QString text = FormatSignPosition(FormatLongitude({}, longitude));
    const qsizetype at = text.indexOf(Minute);
    if (at >= 0)
        text.replace(at, Minute.size(), MinuteNarrow);
    return text;
}

// A cusp, the Vertex or the anti-Vertex of the chart's houses (whether or not
// the chart shows the points), or Fortune when the chart computes it.
double CuspTableValue(const ChartState& chart, PointCode code)
{
    // HouseCusps is read at 1 to 12 for the cusps, so code 51 reads index 1, and at 14 for the
    // Vertex.
    constexpr int VertexIndex = 14;
    if (code >= FirstCuspCode)
        return CheckedAt(chart.HouseCusps, code - 50);
    if (code == 21)
        return CheckedAt(chart.HouseCusps, VertexIndex);
    // The opposite point, kept below 360: a Vertex at 250 gives 430, so 70.
    if (code == 22)
        return std::fmod(CheckedAt(chart.HouseCusps, VertexIndex) + 180.0, 360.0);
    return CheckedAt(chart.PointLongitudes, code);
}

QString PointText(const NatalTableRow& row)
{
    return PositionText(row.Longitude) + QLatin1Char(' ') + MotionText(row.Motion);
}

QString RuledText(const NatalTableRow& row)
{
    QStringList ruled;
    for (const int h : row.Houses.Ruled)
        ruled << QString::number(h);
    return ruled.join(QStringLiteral(", "));
}

// The cusps by their names (from item 26 of the point names), the other
// points by theirs.
QString CuspName(PointCode code) { return PointNames.value(code >= FirstCuspCode ? code - 50 + 25 : code); }

class NatalTable {
public:
    // All measures are fixed here because Paint must know the picture's size before it can create
    // it. Data and style are held by reference and must live until Paint has returned.
    NatalTable(const NatalTableData& data, const PageStyle& style)
        : Data(data), St(style),
          S(style.ScaleIndex), F(style.ScaleFactor()), Pw(style.PenWidth()), M(22 + 2 * style.ScaleIndex),
          Probe(1, 1, QImage::Format_RGB32), Measure(&Probe)
    {
        // The same font as in Paint; with another one the measured columns would not fit the drawn
        // text.
        SetCanvasFont(Measure, QStringLiteral("Verdana"), St.DrawFontSize(), 0, 0, 0, 1);
        // Each column as wide as its widest text, the names and signs of the
        // language included, and never narrower than its design.
        const int pad = 10 + S;
        int names = 0, positions = 0, declinations = 0, ruled = Widest({MainList118.value(HousesRuledItem)});
        for (const NatalTableRow& row : Data.Points) {
            names = std::max(names, Width(PointNames.value(row.Code)));
            if (!row.InUse)
                continue;
            positions = std::max(positions, Width(PointText(row)));
            declinations = std::max(declinations, Width(FormatLatitude(row.Declination)));
            ruled = std::max(ruled, Width(RuledText(row)));
        }
        int cuspValues = Widest({HouseSystemNames.value(Data.NatalHouseSystem),
                                 HouseSystemNames.value(Data.TransitHouseSystem)});
        for (const NatalCuspRow& row : Data.Cusps) {
            names = std::max(names, Width(CuspName(row.Code)));
            cuspValues = std::max({cuspValues, Width(PositionText(row.Natal)), Width(PositionText(row.Transit))});
        }
        // X0 to X4 are the left edges of position, declination, strength, house and ruled houses.
        // Each is built on the one before, so a wider column pushes the later ones right.
        X0 = std::max(R(35), names + 2 * (S + 4));
        X1 = X0 + std::max({Width(QStringLiteral(" 00 Www 00") + Quote + QStringLiteral("00") + Quote + QStringLiteral(" R ")),
                            positions + 2 * pad, Width(MainList118.value(1)) + pad});
        X2 = X1 + std::max({Width(QStringLiteral(" 00 S 00") + Quote + QStringLiteral("00") + Quote + QStringLiteral("  ")),
                            declinations + 2 * pad, Width(MainList118.value(5)) + pad});
        X3 = X2 + std::max(R(65), Width(MainList118.value(7)) + pad);
        X4 = X3 + std::max(R(55), Width(MainList118.value(6)) + pad);
        Column = std::max(static_cast<int>(120 * F), cuspValues + 2 * pad);
        // Both tables share one width, so the wider of the two decides.
        W = std::max(X4 + std::max(ruled, R(100)) + 2 * pad, X0 + 2 * Column + pad);
        // 506 is 22 rows of 23, the row pitch of PointRows; another number of point rows needs
        // another value here.
        Yb = M + R(506);
        Yb2 = Yb + 15 + S;
        // CuspTable adds one row step before it draws, so this lies above the first row. With S 0
        // and a step of 23, M is 22 and the first text stands at Yb2 + 25, just under the header
        // line at Yb2 + 22.
        CuspTop = Yb2 + M - 20 - S;
        // The rounded step is multiplied because CuspTable adds it row by row. At F 1.2 a step is
        // 28 and 15 rows take 420, where R(345) would give 414 and fall 6 short.
        Bottom = CuspTop + static_cast<int>(data.Cusps.size()) * R(23) + R(20);
    }

    QImage Paint();

private:
    int R(double v) const { return RoundToInt(v * F); }
    int Width(const QString& text) const { return TextWidth(Measure, text); }
    int Widest(std::initializer_list<QString> texts) const
    {
        int widest = 0;
        for (const QString& text : texts)
            widest = std::max(widest, Width(text));
        return widest;
    }
    void Pen(QPainter& c, ColorValue colour, int width) const { c.setPen(QPen(QtColor(colour), width)); }
    void Centred(QPainter& c, int left, int right, int y, const QString& text) const
    {
        TextOut(c, left + (right - left - Width(text)) / 2 + 1, y, text);
    }
    void PointRows(QPainter& c) const;
    void CuspTable(QPainter& c) const;

    const NatalTableData& Data;
    const PageStyle& St;
    const int S;
    const double F;
    const int Pw;
    const int M;
    // Declared before Measure, since members are built in this order and the painter needs an
    // existing image; it is also destroyed after it.
    QImage Probe;
    QPainter Measure;
    int W = 0;
    int X0 = 0, X1 = 0, X2 = 0, X3 = 0, X4 = 0;
    int Yb = 0, Yb2 = 0, CuspTop = 0, Bottom = 0, Column = 0;
};

// Each row is placed by its distance from the header, its text 20 design units above its rule: row
// 1 writes at M + R(3) and rules at M + R(23). The whole distance is rounded once, so rounding
// errors do not add up.
void NatalTable::PointRows(QPainter& c) const
{
    SetFontColor(c, 0);
    Centred(c, X0, X1, 3, MainList118.value(1));
    Centred(c, X1, X2, 3, MainList118.value(5));
    Centred(c, X2, X3, 3, MainList118.value(7));
    Centred(c, X3, X4, 3, MainList118.value(6));
    TextOut(c, X4 + 10 + S, 3, MainList118.value(HousesRuledItem));
    int r = 0;
    for (const NatalTableRow& row : Data.Points) {
        ++r;
        const int y = M + R(23.0 * r - 20);
        const QString name = PointNames.value(row.Code);
        SetFontColor(c, 0);
        TextOut(c, X0 / 2 - Width(name) / 2, y, name);
        Pen(c, RowGrey, 1);
        DrawLine(c, 2, M + R(23.0 * r), W - Pw, M + R(23.0 * r));
        // The name and rule are already drawn, so an unused point keeps its place with empty
        // cells.
        if (!row.InUse)
            continue;
        // QPainter writes text in the pen's colour, so the rule's grey has to be replaced before
        // the values are written.
        SetFontColor(c, 0);
        TextOut(c, X0 + 10 + S, y, PointText(row));
        TextOut(c, X1 + 10 + S, y, FormatLatitude(row.Declination));
        TextOut(c, (X2 + X3) / 2 - 10 - S, y, row.Strength);
        if (row.Houses.House > 0)
            Centred(c, X3, X4, y, QString::number(row.Houses.House));
        TextOut(c, X4 + 10 + S, y, RuledText(row));
    }
    // Drawn after the rows so that the column lines run unbroken over the row rules.
    Pen(c, ColumnGrey, 1);
    for (const int x : {X0, X1, X2, X3, X4})
        DrawLine(c, x, 2, x, Yb);
}

void NatalTable::CuspTable(QPainter& c) const
{
    SetFontColor(c, 0);
    Centred(c, X0, X0 + Column, Yb2 + 3, HouseSystemNames.value(Data.NatalHouseSystem));
    if (Data.TwoSystems())
        Centred(c, X0 + Column, X0 + 2 * Column, Yb2 + 3, HouseSystemNames.value(Data.TransitHouseSystem));
    int y = CuspTop;
    for (const NatalCuspRow& row : Data.Cusps) {
        y += R(23);
        const QString name = CuspName(row.Code);
        SetFontColor(c, 0);
        TextOut(c, X0 / 2 - Width(name) / 2, y, name);
        // The darker rule after the last cusp parts the houses from the Vertex, the anti-Vertex
        // and Fortune.
        Pen(c, row.Code == LastCuspCode ? ColumnGrey : RowGrey, 1);
        DrawLine(c, 2, y + R(20), W - Pw, y + R(20));
        SetFontColor(c, 0);
        if (row.Natal >= 0)
            TextOut(c, X0 + 10 + S, y, PositionText(row.Natal));
        if (Data.TwoSystems() && row.Transit >= 0)
            TextOut(c, X0 + Column + 10 + S, y, PositionText(row.Transit));
    }
    Pen(c, ColumnGrey, 1);
    for (const int x : {X0, X0 + Column, X0 + 2 * Column})
        DrawLine(c, x, Yb2 + 1, x, Bottom);
}

QImage NatalTable::Paint()
{
    QImage image = NewPicture(QSize(W, Bottom + 12 + S));
    image.fill(QtColor(St.Colors.BackgroundColor));
    QPainter c(&image);
    // A QRect made of two points includes both, so the fills end at W - 2 and leave W - 1 to the
    // frame.
    const QRect points(QPoint(2, 2), QPoint(W - 2, Yb - 1));
    const QRect cusps(QPoint(2, Yb2 + 1), QPoint(W - 2, Bottom - 1));
    c.fillRect(points, QtColor(St.Colors.PanelColor));
    c.fillRect(cusps, QtColor(St.Colors.PanelColor));
    c.fillRect(QRect(QPoint(2, 2), QPoint(W - 2, M - 1)), QtColor(St.Colors.HeaderCellColor));
    c.fillRect(QRect(QPoint(2, Yb2 + 1), QPoint(W - 2, Yb2 + M - 1)), QtColor(St.Colors.HeaderCellColor));
    Pen(c, ColumnGrey, 1);
    DrawLine(c, 2, M, W - Pw, M);
    DrawLine(c, 2, Yb2 + M, W - Pw, Yb2 + M);
    SetCanvasFont(c, QStringLiteral("Verdana"), St.DrawFontSize(), 0, 0, 0, 1);
    PointRows(c);
    CuspTable(c);
    Pen(c, FrameGrey, Pw);
    DrawLine(c, 2 - Pw, 1, W, 1);
    DrawLine(c, 1, 1, 1, Bottom);
    DrawLine(c, W - 1, 1, W - 1, Bottom);
    DrawLine(c, 1, Yb, W, Yb);
    DrawLine(c, 1, Yb2, W, Yb2);
    DrawLine(c, 1, Bottom, W, Bottom);
    return image;
}

} // namespace

// At place h, '3' means the point stands in house h, '1' that it rules it, '4' both: 010040000000
// gives House 5 and Ruled 2, 5. With several places marked '3' or '4' the last one stays.
PointHouses HousesOfLinks(const QString& Links)
{
    PointHouses houses;
    for (int h = 1; h <= 12; ++h) {
        const QChar digit = CharAt1(Links, h);
        if (digit == QLatin1Char('3') || digit == QLatin1Char('4'))
            houses.House = h;
        if (digit == QLatin1Char('1') || digit == QLatin1Char('4'))
            houses.Ruled << h;
    }
    return houses;
}

NatalTableData NatalTableOf(const ForecastSession& Session)
{
    const ForecastNatalSnapshot& snap = Session.Snapshot;
    const ChartState& transit = snap.Of(QLatin1Char('T')).Chart;
    const std::vector<double>& points = transit.PointLongitudes;
    // The added zeros let a short or empty flag text be read further on as '0'.
    const QString starFlags = snap.NatalStarFlags + QString(32, QLatin1Char('0'));
    NatalTableData data;
    data.NatalHouseSystem = snap.NatalHouseSystem;
    data.TransitHouseSystem = snap.TransitHouseSystem;
    for (int r = 1; r <= PanelPointRows; ++r) {
        NatalTableRow row;
        row.Code = PointDisplayOrder[r];
        row.InUse = CheckedAt(points, row.Code) >= 0;
        if (row.InUse) {
            row.Longitude = points[row.Code];
            row.Motion = GetMotion(row.Code, snap.NatalJulianDay);
            row.Declination = CheckedAt(transit.Declinations, row.Code);
            if (row.Code < 13)
                GetPlanetStrength(row.Code, points, row.Strength, starFlags, snap.NatalCuspsAutomatic);
            row.Houses = HousesOfLinks(snap.HouseLinks.value(row.Code));
        }
        data.Points.push_back(row);
    }
    for (const PointCode code : CuspRows)
        data.Cusps.push_back({code, CuspTableValue(snap.Natal().Chart, code), CuspTableValue(transit, code)});
    return data;
}

QImage DrawForecastNatalTable(const ForecastSession& Session, const PageStyle& Style)
{
    const NatalTableData data = NatalTableOf(Session);
    return NatalTable(data, Style).Paint();
}

namespace {

// The table window whose natal table the viewer shows, and the caption it
// shows it under (the viewer also shows other pictures).
QPointer<const QWidget> NatalTableOwner;

QString NatalTableCaption() { return SectionLine(ReadLanguageSection(QStringLiteral("Forecast")), NatalTableTitleLine); }

// The viewer gets the paint function as well as the picture. That function holds its own copy of
// the session, so it can be called after the caller's is gone, and it asks Form1 for the style
// each time.
void PutNatalTable(const ForecastSession& Session)
{
    const auto paint = [Session] {
        return DrawForecastNatalTable(Session, Form1 != nullptr ? Form1->CurrentPageInput().Style : PageStyle());
    };
    Form28->ShowPicture(paint(), NatalTableCaption(), paint);
}

} // namespace

void ShowForecastNatalTable(const ForecastSession& Session, QWidget* Beside)
{
    if (Form28 == nullptr)
        Form28 = new TForm28(Form1);
    PutNatalTable(Session);
    NatalTableOwner = Beside;
    if (Beside != nullptr) {
        // Left of the table, but not beyond x 5: a table at 300 and a viewer 500 wide would give
        // -200.
        const int left = Beside->frameGeometry().left() - Form28->frameGeometry().width();
        Form28->move(std::max(5, left), Beside->frameGeometry().top());
        FitWindowToWorkArea(Form28, Form28->size());
    }
    Form28->show();
    Form28->raise();
}

void RefreshForecastNatalTable(const ForecastSession& Session, const QWidget* Owner)
{
    // A null Owner is refused outright, as it would equal an owner that was never set or has been
    // destroyed, which the QPointer holds as null. The title test spots another picture put into
    // the viewer since.
    if (Form28 == nullptr || !Form28->isVisible() || Owner == nullptr || NatalTableOwner != Owner ||
        Form28->windowTitle() != NatalTableCaption())
        return;
    PutNatalTable(Session);
}
