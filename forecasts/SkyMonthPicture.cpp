/*
 * Paints two pictures from values computed beforehand: the month table, one row per day with its
 * events, and the small table of positions at noon. PaintSkyMonth runs MonthPainter once to
 * measure and once to draw. Within a run Paint hands a vertical position to PaintDay, which passes
 * it from section to section; each returns where it stopped, so a section's place depends on those
 * above it. Clickable rectangles are collected during the same drawing. The positions table
 * instead formats its texts first, measures them for the column widths and then draws.
 */
#include "forecasts/SkyMonthPicture.h"

#include "calculation/Moon.h"
#include "drawing/PictureBuffers.h"
#include "forecasts/ForecastTexts.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <QPainterPath>
#include <cmath>

namespace {

const QString Font = QStringLiteral("Verdana");
constexpr ColorValue Grey = 0x797979;
constexpr ColorValue DayLineGrey = 0xBBBBBB;
constexpr ColorValue SectionLineGrey = 0xE7E7E7;
constexpr int RegionTimeLine = 111;
constexpr int LunarPlaceLine = 113;
constexpr int PolarLine = 114;

// Rounds scaled sizes to whole pixels, halves away from zero: 35 * 1.25 = 43.75 becomes 44.
int R(double x) { return static_cast<int>(std::lround(x)); }

// Reads the hour from offset 8 and the minute from offset 10 of the stamp, after the eight digits
// of the date: "20240305143000" gives "14:30".
QString Clock(const Timestamp& stamp) { return stamp.mid(8, 2) + QLatin1Char(':') + stamp.mid(10, 2); }

QString Spaced(const QString& mark) { return QString(NarrowSpace) + QLatin1Char(' ') + mark + QLatin1Char(' ') + NarrowSpace; }

// The month table is drawn twice: once to find its height, then into an
// image of that height. Every step goes through this one painter, so the two
// passes cannot disagree.
class MonthPainter {
public:
    // The width comes from the image, so the measuring image must be as wide as the final one, or
    // the lines would wrap differently and the height would not fit. With ScaleIndex 2, M is 12, L
    // is 26 and G is 6.
    MonthPainter(QImage& image, const SkyMonth& month, const SkyMonthPage& page, const PageStyle& style)
        : Image(image), Canvas(&image), Month(month), Page(page), St(style), S(style.ScaleIndex),
          M(style.ScaleIndex + 10), C(R(35 * style.ScaleFactor())), W(image.width()), L(22 + 2 * style.ScaleIndex),
          G(4 + style.ScaleIndex)
    {
        Canvas.setRenderHint(QPainter::Antialiasing, false);
        // Set before any drawing because Width() measures with the canvas's current font, and
        // centring and line wrapping rest on those widths.
        SetCanvasFont(Canvas, Font, St.DrawFontSize(), 0, 0, 0, 1);
    }

    // Returns the height the picture needs.
    int Paint();
    // Filled by Spot() while painting, in painting order. Each painter has its own list, so the
    // measuring run leaves nothing in the result.
    QStringList Hotspots;

private:
    // Only render mode 0 uses the scheme's text colour; in the other modes text drawn with this or
    // GreyText() is black.
    ColorValue TextColour() const { return St.RenderMode == 0 ? St.Colors.TextColor : 0; }
    ColorValue GreyText() const { return St.RenderMode == 0 ? Grey : 0; }
    void Text(int x, int y, const QString& text, ColorValue colour)
    {
        SetFontColor(Canvas, colour);
        TextOut(Canvas, x, y, text);
    }
    int Width(const QString& text) const { return TextWidth(Canvas, text); }
    void Line(ColorValue colour, int width, int x1, int y1, int x2, int y2)
    {
        Canvas.setPen(QPen(QtColor(colour), width));
        DrawLine(Canvas, x1, y1, x2, y2);
    }
    // Negative positions and widths are raised to 0, as for a centred text wider than the picture.
    void Spot(int x, int y, int w, const QString& action) { Hotspots << FormatHotspot(std::max(0, x), std::max(0, y), std::max(0, w), action); }
    QString Forecast(int line) const { return SectionLine(Page.ForecastLines, line); }

    void Title();
    int PaintDay(const SkyDay& day, int top);
    int PaintAspects(const SkyDay& day, int y);
    int PaintIngresses(const SkyDay& day, int y);
    int PaintMoonSign(const SkyDay& day, int y);
    int PaintVoids(const SkyDay& day, int y);
    int PaintLunarDays(const SkyDay& day, int y, int& x);
    int PaintPhase(const SkyDay& day, int y, int x);
    int PaintRetrograde(const SkyDay& day, int y);
    // The underscore keeps the free function SectionLine reachable: a member of that name would
    // hide it from the call in Forecast().
    void SectionLine_(int y) { Line(SectionLineGrey, 1, M + C + 1, y, W - M - St.PenWidth(), y); }
    ColorValue AspectColour(int angle) const;
    void PhaseIcon(QChar letter, int x, int y);
    // The day as eight digits, such as "20240305", the form handed to VoidSpanOnDay and
    // LunarDayPieces.
    QString DateOf(const SkyDay& day) const
    {
        return IntToStrZero(Month.Year, 4) + IntToStrZero(Month.Month, 2) + IntToStrZero(day.Day, 2);
    }

    QImage& Image;
    QPainter Canvas;
    const SkyMonth& Month;
    const SkyMonthPage& Page;
    const PageStyle& St;
    // Layout in pixels, apart from S, the scale index: M is the margin beside the table, C the
    // width of the day column, W the picture's width, L the step from one text line to the next
    // and G the gap below a section line.
    const int S, M, C, W, L, G;
};

void MonthPainter::Title()
{
    Canvas.fillRect(QRect(3, 3, W - 6, 3 * M - 2), QtColor(St.Colors.BackgroundColor));
    const QString title = MainList123.value(Month.Month) + QLatin1Char(' ') + QString::number(Month.Year);
    const int x = (W - Width(title)) / 2;
    Text(x, S + 8, title, TextColour());
    Spot(x, S + 8, Width(title), NewTableAction);
}

// The days come first because only they tell where the table ends; the frame, the background below
// it and the footer are then placed from that y. On the measuring image most of this falls outside
// the picture, but y advances just the same.
int MonthPainter::Paint()
{
    // Outside the table frame the window's background, inside the table's.
    const int y0 = R(32 * St.ScaleFactor());
    Canvas.fillRect(Image.rect(), QtColor(St.Colors.BackgroundColor));
    // The table colour runs to the bottom of the image for now, since the end of the last day is
    // not known yet. The fill after the frame covers what is too much.
    Canvas.fillRect(QRect(M, y0, W - 1 - 2 * M, Image.height() - y0), QtColor(St.Colors.TableColor));
    Title();
    int y = y0;
    for (const SkyDay& day : Month.Days)
        y = PaintDay(day, y);
    // The frame around the days, the background below it.
    Line(FrameGrey, St.PenWidth(), M + 1 - St.PenWidth(), y0, W - 1 - M, y0);
    Line(FrameGrey, St.PenWidth(), M, y0, M, y);
    Line(FrameGrey, St.PenWidth(), W - 1 - M, y0, W - 1 - M, y);
    Line(FrameGrey, 1, M + C, y0 + 1, M + C, y);
    Line(FrameGrey, St.PenWidth(), M, y, W - M + 1 - St.PenWidth(), y);
    // Must come before the footer, which it would otherwise paint over. The rectangle reaches
    // beyond the image and is clipped there.
    Canvas.fillRect(QRect(0, y + St.PenWidth(), W + 1, Image.height()), QtColor(St.Colors.BackgroundColor));
    // The footer, grey in every mode: whose clock the times are on and where
    // the lunar days are counted.
    const int x = 2 * M + C;
    y += 8 + S;
    Text(x, y, Page.RegionName.isEmpty() ? Forecast(GreenwichTimesLine)
                                         : Forecast(RegionTimeLine) + QLatin1Char(' ') + Page.RegionName, Grey);
    y += L;
    Text(x, y, Month.HasLunarDays ? Forecast(LunarPlaceLine) + Page.LocationText : Forecast(PolarLine), Grey);
    // Leaves room for the last footer line and a margin. With S = 2 the picture ends 10 + 26 + 26
    // + 4 = 66 pixels below the table's lower edge.
    return y + 26 + 2 * S;
}

// Returns the row's lower edge, which Paint uses as the top of the next day. Apart from
// PaintIngresses, the section methods return the y of the last line they wrote, so the step of L
// to the next line is made here or at the start of the next section.
int MonthPainter::PaintDay(const SkyDay& day, int top)
{
    const QString number = QString::number(day.Day);
    Text(M + (C - Width(number)) / 2, top + 4 + S, number, TextColour());
    const int weekday = WeekdayOf({Month.Year, Month.Month, day.Day, 0, 0, 0});
    const QString name = MainList129.value(weekday);
    const int wx = M + (C - Width(name)) / 2 + 1;
    Text(wx, top + L, name, TextColour());
    // The action carries the day in two digits, "Open05" for the fifth, and the area starts at the
    // day number's height.
    Spot(wx - 4 - S, top + 4 + S, 25 + 2 * S, OpenDayAction + IntToStrZero(day.Day, 2));
    // The least height of a row, so that the day number and weekday fit even when the sections are
    // short: 44 pixels with S = 0.
    int bottom = top + 44 + 4 * S;

    int y = top + 4;
    // Aspects and ingresses take no space on a day without them; the sections after them have a
    // place in every row.
    if (!day.Aspects.empty()) {
        y = PaintAspects(day, y) + L;
        SectionLine_(y);
        y += G;
    }
    if (!day.Ingresses.empty())
        y = PaintIngresses(day, y);
    y = PaintMoonSign(day, y);
    y = PaintVoids(day, y);
    // PaintLunarDays moves x past its text, so that PaintPhase can go on along the same line.
    int x = 2 * M + C;
    if (Month.HasLunarDays) {
        y += L;
        y = PaintLunarDays(day, y, x);
    } else {
        // Without lunar days the phase still gets a line of its own, which stays blank on a day
        // without a phase.
        y += L;
    }
    y = PaintPhase(day, y, x);
    y += L;
    SectionLine_(y);
    y += G;
    y = PaintRetrograde(day, y);
    bottom = std::max(bottom, y + L);
    Line(DayLineGrey, St.PenWidth(), M + 2 - St.PenWidth(), bottom, W - M - St.PenWidth(), bottom);
    return bottom;
}

// Finds the angle's column in the orb table and takes the palette name from characters 2 to 4 of
// that column's style. Modes 2 and above are black, while mode 1 keeps the colours. A negative
// index falls back to the first column.
ColorValue MonthPainter::AspectColour(int angle) const
{
    if (St.RenderMode >= 2)
        return 0;
    const int column = IndexOfInt(angle, std::vector<int>(AspectAngles.begin(), AspectAngles.end()));
    const QString name = Page.AspectStyles.value(std::max(0, column)).mid(1, 3);
    return PaletteColorOnLight(name);
}

int MonthPainter::PaintAspects(const SkyDay& day, int y)
{
    int x = 2 * M + C;
    for (const SkyAspect& aspect : day.Aspects) {
        const QString name = FormatAspectCode(aspect.Code());
        // Keeps 85 + 8 * S pixels free for the time and the gap, so a name is not parted from its
        // time. With S = 0 and W = 644, a name that would end beyond 559 starts a new line.
        if (x + Width(name) + 85 + 8 * S > W) {
            x = 2 * M + C;
            y += L;
        }
        Text(x, y, name, AspectColour(aspect.Angle));
        Spot(x, y, Width(name),
             QLatin1Char('i') + aspect.Code() + AspectMomentText(aspect.Local, DatePatterns[2], Page.RegionName));
        x += Width(name);
        const QString time = QString(NarrowSpace) + QChar(0x00B7) + NarrowSpace + Clock(aspect.Local);
        Text(x, y, time, Grey);
        x += Width(time) + 2 * M;
    }
    return y;
}

// Unlike the other sections this returns the top of the next section: each ingress closes with its
// own line and gap, so the caller adds nothing.
int MonthPainter::PaintIngresses(const SkyDay& day, int y)
{
    const QString arrow = Spaced(QChar(0x00BB));
    for (const SkyIngress& ingress : day.Ingresses) {
        // The sign numbers count from 0 but the names in MainList95 from 1, hence the + 1 here and
        // in PaintMoonSign.
        const QString body = BodyNames.value(ingress.Body) + QLatin1Char(' ');
        Text(2 * M + C, y, body + MainList95.value(ingress.From + 1) + arrow + Clock(ingress.Local) + arrow + body
                               + MainList95.value(ingress.To + 1),
             GreyText());
        y += L;
        SectionLine_(y);
        y += G;
    }
    return y;
}

int MonthPainter::PaintMoonSign(const SkyDay& day, int y)
{
    int x = 2 * M + C;
    const QString moon = BodyNames.value(2) + QLatin1Char(' ');
    const QString first = moon + MainList95.value(day.MoonSign + 1);
    Text(x, y, first, TextColour());
    // The key counts signs from 1 as well: MoonSign 4 gives "MS05".
    Spot(x, y, Width(first), QStringLiteral("MS") + IntToStrZero(day.MoonSign + 1, 2));
    // A change of sign is drawn only when its time is known, which also guards the dereference of
    // MoonIngressLocal below.
    if (day.MoonSign == day.NextMoonSign || !day.MoonIngressLocal)
        return y;
    x += Width(first);
    const QString arrow = Spaced(QChar(0x00BB));
    const QString time = arrow + Clock(*day.MoonIngressLocal) + arrow;
    Text(x, y, time, GreyText());
    x += Width(time);
    const QString second = moon + MainList95.value(day.NextMoonSign + 1);
    Text(x, y, second, TextColour());
    Spot(x, y, Width(second), QStringLiteral("MS") + IntToStrZero(day.NextMoonSign + 1, 2));
    return y;
}

// Goes through the month's whole list for each day and draws the periods for which VoidSpanOnDay
// returns a span, so one period can appear in several rows. Without any, y comes back unchanged.
int MonthPainter::PaintVoids(const SkyDay& day, int y)
{
    for (const VoidPeriod& period : Month.Voids) {
        const auto span = VoidSpanOnDay(period, DateOf(day));
        if (!span)
            continue;
        // Stepped before drawing because y still stands on the line above, the Moon's sign or the
        // previous period.
        y += L;
        int x = 2 * M + C;
        QString label = VoidOfCourseText;
        // Only a period with a point names its aspect and gets a hotspot. Point 4 at angle 90 has
        // the key "VM04090".
        if (period.Point > 0) {
            label += QString(NarrowSpace) + QStringLiteral(" [") + NarrowSpace + QString::number(period.Angle) + QChar(0x00B7)
                     + PointNames.value(period.Point) + NarrowSpace + QStringLiteral("] ") + NarrowSpace;
        } else {
            label += QStringLiteral("  ");
        }
        Text(x, y, label, TextColour());
        if (period.Point > 0)
            Spot(x, y, Width(label), QStringLiteral("VM") + IntToStrZero(period.Point, 2) + IntToStrZero(period.Angle, 3));
        x += Width(label);
        // A plain hyphen stands only in a span that starts at midnight and ends within the day,
        // "00:00 - 07:15". Other spans, a full day from 00:00 to 24:00 among them, get the longer
        // dash.
        const QString dash = span->Start == QStringLiteral("00:00") && span->End != QStringLiteral("24:00")
                                 ? QStringLiteral(" - ")
                                 : QStringLiteral(" \u2013 ");
        Text(x, y, span->Start + dash + span->End, GreyText());
    }
    return y;
}

// Writes on one line without wrapping and returns y as it came. The result that matters is x, left
// one margin past the last piece.
int MonthPainter::PaintLunarDays(const SkyDay& day, int y, int& x)
{
    const QString label = MainText136 + QLatin1Char(':');
    Text(x, y, label, GreyText());
    x += Width(label + QStringLiteral(" ") + NarrowSpace);
    const QString dash = Spaced(QChar(0x2212));
    for (const LunarDayPiece& piece : LunarDayPieces(day.LunarDay, DateOf(day))) {
        // A time piece holds minutes since midnight: 615 gives 615 / 60 = 10 and 615 % 60 = 15, so
        // "10:15". Other pieces hold the number of a lunar day.
        const QString text = piece.IsTime ? dash + IntToStrZero(piece.Value / 60, 2) + QLatin1Char(':') +
                                                IntToStrZero(piece.Value % 60, 2) + dash
                                          : IntToStrZero(piece.Value, 2);
        Text(x, y, text, piece.IsTime ? GreyText() : TextColour());
        if (!piece.IsTime)
            Spot(x, y, piece.Wide ? 2 * M : Width(text), QStringLiteral("LF") + QString::number(piece.Value));
        x += Width(text);
    }
    x += M;
    return y;
}

void MonthPainter::PhaseIcon(QChar letter, int x, int y)
{
    // The lit part of the disc: the elongation each phase letter stands for.
    static const QString Letters = QStringLiteral("nx1gfw3csl");
    static const double Elongations[] = {0, 45, 90, 135, 180, 225, 270, 315, 0, 180};
    const int at = Letters.indexOf(letter);
    const double elongation = Elongations[std::max(0, at)];
    const double size = St.GlyphSize();
    // Centres the disc on the text's height: with font size 12 and glyph size 16 its top lies at y
    // - 2.
    const QRectF disc(x + 0.5, y + (St.DrawFontSize() - size) / 2.0, size, size);
    const bool mono = St.Monochrome();
    // On paper, as in the almanacs: the new moon a black disc, the full moon
    // an open circle.
    const QColor dark = mono ? QColor(Qt::black) : QColor(70, 70, 80);
    const QColor lit = mono ? QColor(Qt::white) : (letter == QLatin1Char('l') ? QColor(200, 90, 60) : QColor(250, 220, 120));
    // Smoothing, pen and brush change only for the icon; restore() at the end gives the table back
    // its unsmoothed lines.
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, true);
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(letter == QLatin1Char('s') ? QColor(20, 20, 20) : dark);
    Canvas.drawEllipse(disc);
    // Waxing: the right side lit; the terminator an ellipse whose width
    // follows the cosine of the elongation.
    const double k = std::cos(elongation * M_PI / 180.0);
    const bool waxing = elongation > 0 && elongation < 180;
    QPainterPath half;
    half.moveTo(disc.center().x(), disc.top());
    // Starts at the top of the disc; the negative sweep runs clockwise down the right side, the
    // positive one down the left.
    half.arcTo(disc, 90, waxing ? -180 : 180);
    QPainterPath terminator;
    const double rx = std::fabs(k) * disc.width() / 2;
    terminator.addEllipse(disc.center(), rx, disc.height() / 2);
    QPainterPath litPart = k > 0 ? half.subtracted(terminator) : half.united(terminator);
    // The half and ellipse only suit partial phases, so a full disc is set outright. The exact
    // comparison works because the angle is taken unchanged from the table.
    if (elongation == 180) {
        litPart = QPainterPath();
        litPart.addEllipse(disc);
    }
    if (elongation != 0) {
        Canvas.setBrush(lit);
        Canvas.drawPath(litPart);
    }
    Canvas.setPen(QPen(mono ? QColor(Qt::black) : QColor(120, 120, 120), 1));
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawEllipse(disc);
    if (letter == QLatin1Char('s')) {
        Canvas.setPen(QPen(QColor(250, 200, 60), 1.5));
        Canvas.drawEllipse(disc.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    Canvas.restore();
}

// Continues after the lunar days if icon, text and time fit within the right margin, otherwise
// moves to a new line. The returned y tells the caller which happened.
int MonthPainter::PaintPhase(const SkyDay& day, int y, int x)
{
    if (day.PhaseCode.isEmpty())
        return y;
    const QChar letter = day.PhaseCode[0];
    QString text;
    GetMoonPhaseText(day.PhaseCode, text);
    const QString timeText = day.PhaseLocal ? QStringLiteral(" \u00B7 ") + Clock(*day.PhaseLocal) : QString();
    const int icon = St.GlyphSize() + 6;
    if (x + Width(QStringLiteral("     ") + text + timeText) + icon > W - 2 * M) {
        x = 2 * M + C;
        y += L;
    } else {
        x += M;
    }
    PhaseIcon(letter, x, y);
    x += icon;
    Text(x, y, text, TextColour());
    // The key is "MP", the phase letter and the rest of the code from its eighth character;
    // characters 2 to 7 are left out.
    Spot(x, y, Width(text), QStringLiteral("MP") + letter + day.PhaseCode.mid(7));
    if (day.PhaseLocal)
        Text(x + Width(text), y, timeText, GreyText());
    return y;
}

int MonthPainter::PaintRetrograde(const SkyDay& day, int y)
{
    int x = 2 * M + C;
    // A day without retrograde planets says so in one sentence of its own.
    if (day.Retrograde.empty()) {
        Text(x, y, MainText212, GreyText());
        return y;
    }
    const QString label = Forecast(RetrogradeLine) + QStringLiteral(": ") + NarrowSpace;
    Text(x, y, label, GreyText());
    x += Width(label);
    for (const PointCode body : day.Retrograde) {
        // The two trailing spaces separate the names, and count both in the wrapping test and in
        // the clickable width.
        const QString name = PointNames.value(body) + QStringLiteral("  ");
        if (x + Width(name) > W - 2 * M) {
            x = 2 * M + C;
            y += L;
        }
        Text(x, y, name, St.RenderMode == 0 ? St.Colors.TextColor : 0);
        Spot(x, y, Width(name), QStringLiteral("RP") + IntToStrZero(body, 2));
        x += Width(name);
    }
    return y;
}

} // namespace

QString AspectMomentText(const Timestamp& Local, const QString& Pattern, const QString& RegionName)
{
    const QString date = FormatDate(TimestampToArray(Local), Pattern);
    // The hour goes through a number to lose its leading zero, the minutes keep theirs: a stamp
    // with "0905" after the date gives "9:05".
    const QString time = QString::number(Local.mid(8, 2).toInt()) + QLatin1Char(':') + Local.mid(10, 2);
    const QString zone = RegionName.isEmpty() ? QStringLiteral(" GMT")
                                              : QString(NarrowSpace) + QChar(0x2219) + QLatin1Char(' ') + RegionName;
    return date + QStringLiteral(", ") + time + zone;
}

// The width is fixed by the scale and only the height depends on the month. The hotspots come from
// the second run, which draws the picture that is returned.
PictureAndHotspots PaintSkyMonth(const SkyMonth& Month, const SkyMonthPage& Page, const PageStyle& Style)
{
    const int width = R(644 * Style.ScaleFactor());
    QImage measure(width, 1, QImage::Format_RGB32);
    const int height = MonthPainter(measure, Month, Page, Style).Paint();
    PictureAndHotspots result{NewPicture(QSize(width, height)), {}};
    MonthPainter painter(result.Image, Month, Page, Style);
    painter.Paint();
    result.Hotspots = painter.Hotspots;
    return result;
}

QString SpeedText(double DegreesPerDay)
{
    // Cut to seven characters before the sign is replaced, so the narrow space added after the
    // sign costs no digit.
    QString text = FormatSignedFixed(1, 7, DegreesPerDay).left(7);
    const int minus = text.indexOf(QLatin1Char('-'));
    if (minus >= 0)
        text.replace(minus, 1, QString(QChar(0x2212)) + NarrowSpace);
    const int plus = text.indexOf(QLatin1Char('+'));
    if (plus >= 0)
        text.replace(plus, 1, QString(QLatin1Char('+')) + NarrowSpace);
    return text;
}

QImage PaintDailyPositions(const std::vector<NoonPosition>& Rows, const DailyPositionsPage& Page,
                           const PageStyle& Style)
{
    struct RowTexts {
        QString Name, Position, Speed, Average;
    };
    std::vector<RowTexts> texts;
    for (const NoonPosition& row : Rows) {
        QString position = FormatSignPosition(FormatLongitude({}, row.Longitude));
        // Narrows the space after the first minute mark; a position without one stays as it is.
        const qsizetype minuteMark = position.indexOf(QStringLiteral("' "));
        if (minuteMark >= 0)
            position.replace(minuteMark, 2, QStringLiteral("'") + NarrowSpace);
        const QString motion = MotionText(row.Motion);
        // A body with no entry in AverageMotions reads as an empty text, which converts to 0, so
        // the row still shows an average.
        texts.push_back({PointNames.value(row.Code), motion.isEmpty() ? position : position + QLatin1Char(' ') + motion,
                         SpeedText(row.Speed),
                         QStringLiteral("[ ") + SpeedText(Page.AverageMotions.value(row.Code).toDouble())
                             + QStringLiteral(" ]")});
    }
    // The columns are as wide as their widest text in the table's font.
    const int s = Style.ScaleIndex;
    const int pad = 10 + s;
    // Text can only be measured through a painter, and the real image cannot exist before its
    // width is known. The font must match the one set on the canvas below.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter measure(&probe);
    SetCanvasFont(measure, Font, Style.DrawFontSize(), 0, 0, 0, 1);
    const auto widest = [&](auto field, const QString& header) {
        int w = TextWidth(measure, header);
        for (const RowTexts& t : texts)
            w = std::max(w, TextWidth(measure, field(t)));
        return w;
    };
    // a and b are the right edges of the first two columns. With pad 10 and texts 60, 120 and 110
    // wide, a is 80, b is 220 and the width 350.
    const int a = widest([](const RowTexts& t) { return t.Name; }, QString()) + 2 * pad;
    const int b = a + widest([](const RowTexts& t) { return t.Position; }, Page.PositionHeader) + 2 * pad;
    // A title wider than the three columns makes the picture wider, and the last column takes the
    // extra space.
    const int width =
        std::max(b + widest([](const RowTexts& t) { return t.Speed + QStringLiteral("  ") + t.Average; }, Page.SpeedHeader)
                     + 2 * pad,
                 TextWidth(measure, Page.Title) + 2 * pad);
    measure.end();
    const double f = Style.ScaleFactor();
    const int rowStep = R(23 * f);
    const int y0 = R(25 * f);
    const int y1 = R(45 * f);
    // The extra pixel holds the lower frame line: with f = 1 and ten rows, 45 + 230 + 1 = 276.
    const int height = y1 + static_cast<int>(texts.size()) * rowStep + 1;

    QImage image = NewPicture(QSize(width, height));
    image.fill(QtColor(Style.Colors.BackgroundColor));
    QPainter canvas(&image);
    SetCanvasFont(canvas, Font, Style.DrawFontSize(), 0, 0, 0, 1);
    const ColorValue ink = Style.RenderMode == 0 ? Style.Colors.TextColor : 0;
    SetFontColor(canvas, ink);
    TextOut(canvas, (width - TextWidth(canvas, Page.Title)) / 2, s + 4, Page.Title);
    canvas.fillRect(QRect(1, y0, width - 2, y1 - y0), QtColor(Style.Colors.HeaderCellColor));
    canvas.fillRect(QRect(1, y1, width - 2, height - y1 - 1), QtColor(Style.Colors.PanelColor));
    const int textDrop = (rowStep - Style.DrawFontSize()) / 2;
    TextOut(canvas, a + (b - a - TextWidth(canvas, Page.PositionHeader)) / 2, y0 + textDrop, Page.PositionHeader);
    TextOut(canvas, b + (width - b - TextWidth(canvas, Page.SpeedHeader)) / 2, y0 + textDrop, Page.SpeedHeader);
    for (size_t i = 0; i < texts.size(); ++i) {
        const RowTexts& t = texts[i];
        const int top = y1 + static_cast<int>(i) * rowStep;
        const int y = top + textDrop;
        // Set again in each row because the average leaves the font colour grey.
        SetFontColor(canvas, ink);
        TextOut(canvas, (a - TextWidth(canvas, t.Name)) / 2, y, t.Name);
        TextOut(canvas, a + pad, y, t.Position);
        TextOut(canvas, b + pad, y, t.Speed);
        SetFontColor(canvas, Style.RenderMode == 0 ? Grey : 0);
        TextOut(canvas, b + pad + TextWidth(canvas, t.Speed + QStringLiteral("  ")), y, t.Average);
        // The first row needs no line, as the header's lower border is drawn at the same height
        // afterwards.
        if (i > 0) {
            canvas.setPen(QPen(QColor(238, 238, 238), 1));
            DrawLine(canvas, 2, top, width - Style.PenWidth(), top);
        }
    }
    canvas.setPen(QPen(QColor(200, 200, 200), 1));
    DrawLine(canvas, a, y0 + 1, a, height - Style.PenWidth());
    DrawLine(canvas, b, y0 + 1, b, height - Style.PenWidth());
    DrawLine(canvas, 2, y1, width - Style.PenWidth(), y1);
    // The frame comes last so that it covers the ends of the column and row lines.
    canvas.setPen(QPen(QColor(130, 130, 130), Style.PenWidth()));
    DrawLine(canvas, 1, y0, width - 1, y0);
    DrawLine(canvas, 1, y0, 1, height - 1);
    DrawLine(canvas, width - 1, y0, width - 1, height - 1);
    DrawLine(canvas, 1, height - 1, width - 1, height - 1);
    return image;
}
