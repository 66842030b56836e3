/*
 * Lays out and paints the monthly table: the title, the factor sections, a row for each day and
 * the footer. MonthlyDrawer does both jobs in one pass down the page, its methods handing the pen
 * position on through X, Y and Bottom, so their order matters. Since the height is known only at
 * the end, a measuring run comes first and a painting run follows with the height found.
 * DrawMonthlyTable paints a whole picture at once; LayOutMonthlyTable keeps copies of the inputs,
 * so that MonthlyDrawing can later paint just the area asked for. Clickable places are collected
 * as text during the layout.
 */
#include "forecasts/MonthlyTableDrawing.h"

#include "calculation/ForecastHighlight.h"
#include "calculation/Moon.h"
#include "drawing/PictureBuffers.h"
#include "drawing/WholePicture.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/SkyMonth.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "records/ChartRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const QString Dot = QStringLiteral("·");
constexpr ColorValue Black = 0;
const ColorValue Grey121 = RgbTimes(121, 121, 121, 1);
const ColorValue Grey183 = RgbTimes(183, 183, 183, 1);
const ColorValue RowGrey = RgbTimes(187, 187, 187, 1);
const ColorValue InnerGrey = RgbTimes(231, 231, 231, 1);
// A letter's position here picks the letter at the same position in SnapshotKindLetters
// (AspectColour), so the two orders have to agree.
const QString TechniqueLetters = QStringLiteral("ETPWAXZ");

// Lines of the "Forecast" section.
constexpr int FirstForecastTextLine = 75;
// Of the texts: the footer lines.
constexpr int RegionClockText = 36;
constexpr int GreenwichText = 37;
constexpr int LunarPlaceText = 38;
constexpr int PolarText = 39;
// Of the titles: the headers of the day grid.
constexpr int SunPassagesTitle = 10;
constexpr int DayEventsTitle = 12;

// The factor sections in drawing order: the factor character, the title and
// the technique letter.
struct FactorSection {
    int Factor;
    int Title;
    QChar Letter;
};
// The order is that of the page, not of the factor numbers: factor 8 comes second so that the two
// classes of natal arcs stand together. Both carry the letter 'E'; SectionEvents tells them apart
// by the factor.
const std::array<FactorSection, 8> Sections = {{{1, 0, 'E'},
                                                {8, 1, 'E'},
                                                {2, 2, 'P'},
                                                {3, 3, 'W'},
                                                {4, 4, 'A'},
                                                {5, 5, 'X'},
                                                {6, 6, 'Z'},
                                                {7, 7, 'T'}}};

// Characters 9 to 12 of a timestamp are the hour and minute: 20240315143000 gives "14:30".
QString Hm(const QString& stamp) { return Copy1(stamp, 9, 2) + QLatin1Char(':') + Copy1(stamp, 11, 2); }

QString MinutesText(int minutes) { return IntToStrZero(minutes / 60, 2) + QLatin1Char(':') + IntToStrZero(minutes % 60, 2); }

// Whole degrees of an orb given in arc-seconds.
int OrbDegrees(const QString& arcSeconds) { return static_cast<int>(std::llabs(arcSeconds.toLongLong()) / 3600); }

// Marks holds the applying, separating and partile letters in this order. For a station marker, D
// or R, the first two change places. A capital motion gives the letter and the partile letter
// without an orb, a small one the whole degrees and the letter: with marks "asp" and an orb of 2,
// marker '~' turns 'A' into "ap" and 'a' into "2a", while marker 'R' turns 'a' into "2s". Any
// other motion gives an empty text.
QString MotionMark(QChar marker, QChar motion, int orb, const QString& marks)
{
    const int dr = marker == QLatin1Char('D') || marker == QLatin1Char('R') ? 1 : 0;
    const QChar applying = CharAt1(marks, dr + 1);
    const QChar separating = CharAt1(marks, 2 - dr);
    const QChar partile = CharAt1(marks, 3);
    switch (motion.unicode()) {
    case u'A': return QString(applying) + partile;
    case u'S': return QString(separating) + partile;
    case u'a': return QString::number(orb) + applying;
    case u's': return QString::number(orb) + separating;
    default: return QString();
    }
}

// The table's width at the style's scale.
int MonthlyTableWidth(const PageStyle& style) { return RoundToInt(644 * style.ScaleFactor()); }

// Serves for one run over one picture, as the hotspots and the pen position only grow. It keeps
// references to the input, style and canvas, which must outlive it. The layout does not depend on
// Area, so each run over the same input finds the same places and the same height.
class MonthlyDrawer {
public:
    // Lays out a picture Height pixels high on Canvas, painting what reaches
    // into Area (nothing for an empty Area).
    MonthlyDrawer(const MonthlyDrawInput& input, const PageStyle& style, QPainter& canvas, int height,
                  const QRect& area)
        : In(input), Session(*input.Session), Data(*input.Data), Style(style), Canvas(canvas), Height(height),
          Area(area)
    {
        // M is the margin, L the step from one text line to the next, G the gap above a block's
        // first line, C the width of the day column and K that of the right column. At S = 2 they
        // are M = 12, L = 26 and G = 6, while C and K follow the scale factor. DrawMonthlyTable
        // and MeasuredHeight take the width from the same function as W, so picture and layout
        // agree.
        S = style.ScaleIndex;
        M = S + 10;
        F = style.ScaleFactor();
        W = MonthlyTableWidth(style);
        L = 22 + 2 * S;
        G = 4 + S;
        C = RoundToInt(35 * F);
        K = RoundToInt(130 * F);
        Year = Data.Key.Year;
        Month = Data.Key.Month;
        Days = DaysInMonth(Month, Year);
        Highlight = input.HighlightKind >= 0;
        const int mode = style.RenderMode;
        // Under a highlight plain text turns pale, so that the marked events stand out. A render
        // mode other than 0 makes the secondary grey black, highlight or not, but leaves InkColour
        // as it is.
        TextColour = mode == 0 ? style.Colors.TextColor : Black;
        GreyColour = mode != 0 ? Black : Highlight ? Grey183 : Grey121;
        InkColour = Highlight ? Grey183 : Black;
        Canvas.setRenderHint(QPainter::TextAntialiasing);
        SetCanvasFont(Canvas, QStringLiteral("Verdana"), S + 16, 0, 0, 0, 1);
        // Has to follow the font, from which it is measured. It widens the area by two text
        // heights on either side, so a line only partly inside is still drawn.
        Reach = 2 * QFontMetrics(Canvas.font()).height();
    }

    // Lays the table out (and paints what reaches into the area); gives the
    // height the picture needs.
    int Run();

    QStringList Hotspots;
    QString Title;

private:
    QString Text(int line) const { return SectionLine(In.Texts->Forecast, line); }
    QString TitleText(int item) const { return Text(FirstTitleLine + item); }
    QString ForecastText(int item) const { return Text(FirstForecastTextLine + item); }
    void Colour(ColorValue c) { SetFontColor(Canvas, c); }
    // Whether a text at y can reach into the area painted: only the rows
    // shown are drawn, a month is several screens tall.
    bool Shown(int y) const { return !Area.isEmpty() && y + Reach >= Area.top() && y - Reach <= Area.bottom(); }
    void Put(int x, int y, const QString& text)
    {
        if (Shown(y))
            TextOut(Canvas, x, y, text);
    }
    void PutClipped(int x, int y, int right, const QString& text)
    {
        if (Shown(y))
            TextOutClipped(Canvas, x, y, right, text);
    }
    int Width(const QString& text) const { return TextWidth(Canvas, text); }
    // Recorded whether or not the place lies in the area painted; this is how the measuring run,
    // which paints no text, still yields the complete list. A negative width, possible where a
    // text is cut at the column's edge, becomes 0.
    void Spot(int x, int y, int w, const QString& action) { Hotspots << FormatHotspot(x, y, std::max(w, 0), action); }
    void Pen(ColorValue c, int width)
    {
        Canvas.setPen(QPen(QtColor(c), width, Qt::SolidLine, Qt::SquareCap));
    }
    void Fill(int x1, int y1, int x2, int y2, ColorValue c) { Canvas.fillRect(x1, y1, x2 - x1, y2 - y1, QtColor(c)); }
    void InnerLine()
    {
        Pen(InnerGrey, 1);
        DrawLine(Canvas, M + C + 1, Y, W - K - M, Y);
    }

    ColorValue AspectColour(int angle, QChar motion, QChar letter) const;
    bool Marked(QChar letter, const QString& line) const;

    void DrawTitle();
    void DrawSections();
    void DrawSectionTitle(int index);
    void DrawForecastEvent(const QString& line, QChar letter);
    QStringList SectionEvents(const FactorSection& section, QStringList& shownArcs) const;
    void DrawDayRow(int d);
    void DrawDayTransit(const QString& line, int d);
    void DrawDayMoonTransit(const QString& line, int d);
    void DrawMoonSign(int d);
    void DrawVoidLines(int d);
    void DrawLunarDay(int d);
    void DrawMoonPhase(int d);
    void DrawRetrograde(int d);
    void DrawSunPassages(int d, int top);
    void DrawFooter();

    const MonthlyDrawInput& In;
    const ForecastSession& Session;
    const MonthlyMonthData& Data;
    const PageStyle& Style;
    QPainter& Canvas;
    const int Height;
    const QRect Area;
    int Reach = 0;
    int S = 0, M = 0, W = 0, L = 0, G = 0, C = 0, K = 0;
    double F = 1.0;
    int Year = 0, Month = 0, Days = 0;
    bool Highlight = false;
    ColorValue TextColour = 0, GreyColour = 0, InkColour = 0;
    // X and Y are where the next text goes. Bottom is the lowest edge the current day row has
    // needed so far, since its three columns fill independently.
    int X = 0, Y = 0, Bottom = 0;
    QStringList SunPassages;
};

// The colour comes from the orb settings of the event's own technique: characters 2 to 4 of the
// entry for the angle name it, in the separating list for motion 'S' or 's' and in the applying
// list otherwise. An unknown letter falls back to the first kind and an unknown angle to the first
// entry. Render modes from 2 up are black only.
ColorValue MonthlyDrawer::AspectColour(int angle, QChar motion, QChar letter) const
{
    if (Style.RenderMode >= 2)
        return Black;
    const int kindIndex = std::max(0, static_cast<int>(TechniqueLetters.indexOf(letter)));
    // The natal arcs take the natal kind's colours.
    const QChar kind = SnapshotKindLetters.at(kindIndex);
    const OrbSettingsValues& orbs = Session.Snapshot.Of(kind).Settings.Orbs;
    const bool separating = motion == QLatin1Char('S') || motion == QLatin1Char('s');
    const auto found = std::find(AspectAngles.begin(), AspectAngles.end(), angle);
    const int index = found == AspectAngles.end() ? 0 : static_cast<int>(found - AspectAngles.begin());
    const QString name = (separating ? orbs.Separating : orbs.Applying).value(index).mid(1, 3);
    return PaletteColorOnLight(name);
}

bool MonthlyDrawer::Marked(QChar letter, const QString& line) const
{
    // A transit line holds its two points in characters 1-2 and 6-7 with the angle between them.
    // When both are the same point, as in "0609006", the small 't' is passed on instead of 'T', so
    // the highlight can treat a body's aspect to its own natal place separately.
    const QChar technique = letter == QLatin1Char('T') && line.left(2) == line.mid(5, 2) ? QLatin1Char('t') : letter;
    return IsEventHighlighted(In.HighlightKind, technique + line, Session.Record, In.HighlightLines,
                              Session.Snapshot.HouseLinks);
}

int MonthlyDrawer::Run()
{
    // Height is the result of an earlier run, or 1 while measuring. It only places the fills and
    // never moves a text, which is why the two runs agree.
    const int height = Height;
    // The right column is as wide as its longest passage needs.
    for (const QString& line : Data.SunPassages) {
        // Built like the longest form of the text in DrawSunPassages. K has to be final before
        // anything is drawn, because the day events wrap at the right column's left edge and so
        // the height depends on it.
        const QString widest = PointNames.value(Copy1(line, 3, 2).toInt() + 25) + QStringLiteral("  ") + NarrowSpace +
                               MainList91.value(std::max(Copy1(line, 5, 2).toInt(), 1));
        K = std::max(K, Width(widest) + M + 6);
    }
    Canvas.fillRect(QRect(0, 0, W, Height), QtColor(Style.Colors.BackgroundColor));
    DrawTitle();
    const int y0 = RoundToInt(52 * F);
    // The table's own colour inside the frame; what lies outside it stays
    // the window's background.
    const int frameBottom = height - (26 + 2 * S) - L - (8 + S);
    // The frame's bottom is worked back from the picture's height by the steps DrawFooter and the
    // return value add: at S = 0 these are 8, 22 and 26, so the frame ends 56 above the lower
    // edge. A change to the footer's steps has to be made here too. While measuring the result is
    // negative and the fill is skipped.
    if (frameBottom > y0)
        Fill(M, y0, W - M, frameBottom, Style.Colors.TableColor);
    Pen(FrameGrey, Style.PenWidth());
    Y = y0;
    DrawSections();
    // The day grid's header.
    const int headerTop = Y;
    // Drawn after the sections, as its place depends on how many lines they took; headerTop is
    // kept because the column lines can be drawn only once the last row is known.
    Fill(M + 1, Y + 1, W - M - 1, Y + 22 + 3 * S, Style.Colors.HeaderCellColor);
    Colour(Black);
    const QString middle = TitleText(DayEventsTitle);
    Put(C + (W - C - K - M - Width(middle)) / 2, Y + 3 + S / 2, middle);
    const QString right = TitleText(SunPassagesTitle);
    Put((K - Width(right)) / 2 + W - K - M, Y + 3 + S / 2, right);
    Y += 24 + 2 * S;
    Pen(RowGrey, 1);
    DrawLine(Canvas, M + 1, Y - 2 - S, W - M - 1, Y - 2 - S);
    // A passage line may be marked as mixed while it is drawn.
    SunPassages = Data.SunPassages;
    // DrawDayRow starts at Y and leaves both Y and Bottom at the row's lower edge, so the rows
    // must be drawn in day order.
    Bottom = Y;
    for (int d = 1; d <= Days; ++d)
        DrawDayRow(d);
    // The frame: its sides, the day column and the right column.
    Pen(FrameGrey, Style.PenWidth());
    // Drawn after the rows, when Y is the table's lower edge, and over the fills that would
    // otherwise cover the lines.
    DrawLine(Canvas, M, y0, W - M - 1, y0);
    DrawLine(Canvas, M, y0, M, Y);
    DrawLine(Canvas, W - M - 1, y0, W - M - 1, Y);
    DrawLine(Canvas, M, Y, W - M - 1, Y);
    Pen(FrameGrey, 1);
    DrawLine(Canvas, M + C, headerTop + 1, M + C, Y);
    DrawLine(Canvas, W - K - M, headerTop + 1, W - K - M, Y);
    DrawFooter();
    return Y + 26 + 2 * S;
}

void MonthlyDrawer::DrawTitle()
{
    Fill(3, 3, W - 3, 5 * M, Style.Colors.BackgroundColor);
    Title = MainList123.value(Month) + QLatin1Char(' ') + QString::number(Year);
    const QString name = ChartRecordFields::Parse(Session.Record).TrimmedName();
    Colour(TextColour);
    const int x = (W - Width(Title)) / 2;
    Put(x, 3 * M, Title);
    Spot(x, 3 * M, Width(Title), QStringLiteral("New"));
    Colour(Black);
    Put((W - Width(name)) / 2, S + 8, name);
}

QStringList MonthlyDrawer::SectionEvents(const FactorSection& section, QStringList& shownArcs) const
{
    const QChar kind = section.Letter;
    // Natal arcs are read from the session and not from the month's data, whose key does not cover
    // them. Progressions and directions were worked out with the data. What is neither, the 'T'
    // section, falls through to the month's transits below.
    if (kind == QLatin1Char('E'))
        return NatalArcsOfMonth(Session.NatalArcs.Events, Year, Month, section.Factor == 1, shownArcs);
    const int moved = MovedChartKinds.indexOf(kind);
    if (moved >= 0)
        return Data.MovedChartEvents.at(moved);
    QStringList events;
    for (const MonthEvent& event : Data.MonthTransits) {
        // With the main-aspects factor on, the wide main aspects are left out at drawing time; the
        // month's data still hold them.
        if (!(IsFactorOn(Session.FactorFlags, MainAspectsOnly) && IsWideMainAspect(event.Aspect)))
            events << event.Item();
    }
    return events;
}

void MonthlyDrawer::DrawSections()
{
    // With the first seven factors off the whole block is left out and Y stays, so the day grid's
    // header begins at the frame's top.
    if (Session.FactorFlags.left(7) == QStringLiteral("0000000"))
        return;
    const int y0 = Y;
    Fill(M + 1, y0 + 1, W - M - 1, y0 + 22 + 3 * S, Style.Colors.HeaderCellColor);
    Colour(Black);
    Put((W + 9 + S - Width(In.Texts->FactorPanelTitle)) / 2, y0 + 3 + S / 2, In.Texts->FactorPanelTitle);
    Pen(RowGrey, 1);
    DrawLine(Canvas, M + 1, y0 + 22 + 3 * S, W - M - 1, y0 + 22 + 3 * S);
    Y = y0 + 22 + 3 * S;
    // Shared by both natal-arc sections and made anew for each run; if kept longer, a second run
    // would find its arcs already listed and show none.
    QStringList shownArcs;
    for (const FactorSection& section : Sections) {
        if (CharAt1(Session.FactorFlags, section.Factor) != QLatin1Char('1'))
            continue;
        DrawSectionTitle(section.Title);
        for (const QString& event : SectionEvents(section, shownArcs))
            DrawForecastEvent(event, section.Letter);
        Y += 2 * M;
    }
    Y += 8 + S;
    Pen(FrameGrey, Style.PenWidth());
    DrawLine(Canvas, M, Y, W - M - 1, Y);
}

void MonthlyDrawer::DrawSectionTitle(int index)
{
    Y += 8 + S;
    Colour(Black);
    const QString title = TitleText(index);
    Put(2 * M, Y, title);
    // The events begin on the title's own line, one margin after its end, and go on from there.
    X = Width(title) + 3 * M;
}

void MonthlyDrawer::DrawForecastEvent(const QString& line, QChar letter)
{
    // A line holds the points and angle in characters 1-7, the motion or arc class in 8, the orb
    // in arc-seconds from 10 on, then a marker and a two-digit day at its end. In a line of 17
    // characters the orb is 10-14, the marker 15 and the day 16-17.
    const bool arc = letter == QLatin1Char('E');
    const QString text = arc ? FormatPointCode(CharAt1(line, 8) + line) : FormatAspectCode(line);
    const int n = line.size();
    const QChar mk = CharAt1(line, n - 2);
    // The sample stands for the event with a suffix of typical width. Testing its width before
    // anything is drawn keeps an event and its suffix on one line.
    QString sample = text;
    if (mk == QLatin1Char('D') || mk == QLatin1Char('R'))
        sample += QStringLiteral(" ap·R·27");
    else if (mk == QLatin1Char('E'))
        sample += QStringLiteral(" [22]");
    else if (mk == QLatin1Char('~'))
        sample += QStringLiteral(" 2a");
    if (X + Width(sample) + 2 * S + 25 > W) {
        X = 2 * M;
        Y += L;
    }
    const int angle = Copy1(line, 3, 3).toInt();
    // An arc has no technique letter that Marked could test, so its two points and angle are
    // tested directly.
    const bool marked = arc ? IsFactorEvent(In.HighlightKind, Copy1(line, 1, 2).toInt(), Copy1(line, 6, 2).toInt(),
                                            angle, Session.Record)
                            : Marked(letter, line);
    Colour(marked ? AspectColour(angle, CharAt1(line, 8), letter) : Grey183);
    Put(X, Y, text);
    Spot(X, Y, Width(text), QStringLiteral("m") + letter.toLower() + line);
    QString last = text;
    // A line too short to have a marker gives a null character, which must not count as found.
    // With a suffix X moves past the text here and past the suffix below; without one, last is
    // still the text and X moves once.
    if (QStringLiteral("~EDR").contains(mk) && !mk.isNull()) {
        X += Width(text);
        Colour(marked ? Grey121 : Grey183);
        const QString suffix = FactorEventSuffix(mk, CharAt1(line, 8), OrbDegrees(Copy1(line, 10, n - 12)),
                                                 Copy1(line, n - 1, 2).toInt(), ForecastMarkLetters);
        Put(X, Y, suffix);
        last = suffix;
    }
    X += Width(last) + 2 * M;
}

void MonthlyDrawer::DrawDayRow(int d)
{
    const int top = Y;
    // The day cell: the local date's number and weekday.
    Colour(TextColour);
    const QString day = QString::number(d);
    Put((C - Width(day)) / 2 + M, Y + G, day);
    const QString weekday = MainList129.value(LocalWeekday(Year, Month, d));
    const int wx = (C - Width(weekday)) / 2 + 1 + M;
    Put(wx, Y + L, weekday);
    Spot(wx - 4 - S, Y + G, 25 + 2 * S, QStringLiteral("Open") + IntToStrZero(d, 2));
    // The least height of a row, enough for the day number and weekday: 44 at S = 0. The other
    // columns can only make it taller.
    Bottom = std::max(Bottom, Y + 44 + 4 * S);

    const DayEvents& transits = Data.DayTransits.at(d - 1);
    const MoonEvents& moon = Data.DayMoonTransits.at(d - 1);
    X = 2 * M + C;
    if (!transits.empty() || !moon.empty())
        Y += G;
    for (const DayEvent& event : transits)
        DrawDayTransit(event.Item(), d);
    if (!moon.empty()) {
        // The Moon's transits get a block of their own, with a rule above it only when other
        // transits stand before them.
        if (!transits.empty()) {
            Y += L;
            InnerLine();
        }
        X = 2 * M + C;
        Y += G;
        for (const MoonEvent& event : moon)
            DrawDayMoonTransit(event.Item(), d);
    }
    if (!transits.empty() || !moon.empty()) {
        Y += L;
        InnerLine();
    }
    X = 2 * M + C;
    Y += G;
    DrawMoonSign(d);
    DrawVoidLines(d);
    DrawLunarDay(d);
    DrawMoonPhase(d);
    DrawRetrograde(d);
    Bottom = std::max(Bottom, Y + L);
    // DrawSunPassages goes back to the row's top and moves Y, so the middle column's end is kept
    // first. It also lowers Bottom when the right column is the longer one, which is why the row's
    // rule comes after it.
    const int rowEnd = Y;
    DrawSunPassages(d, top);
    Y = std::max(rowEnd, Y);
    Pen(RowGrey, Style.PenWidth());
    DrawLine(Canvas, M, Bottom, W - M - Style.PenWidth(), Bottom);
    Y = Bottom;
}

void MonthlyDrawer::DrawDayTransit(const QString& line, int d)
{
    const QString text = FormatAspectCode(line);
    const QChar marker = line.isEmpty() ? QChar() : line.back();
    // Codes compare as two-digit text, so this is true from "06" on. Such transits can carry the
    // longer suffix that DayTransitSuffix builds from character 9, hence the wider sample.
    const bool slow = line.left(2) > QStringLiteral("05");
    const QString sample =
        text + (marker == QLatin1Char('D') || marker == QLatin1Char('R') || slow ? QStringLiteral(" [2]ap")
                                                                               : QStringLiteral(" 2a"));
    if (X + Width(sample) + 2 * S + 25 > W - K) {
        X = C + 2 * M;
        Y += L;
    }
    const bool marked = Marked(QLatin1Char('T'), line);
    Colour(marked ? AspectColour(Copy1(line, 3, 3).toInt(), CharAt1(line, 8), QLatin1Char('T')) : Grey183);
    Put(X, Y, text);
    // The hotspot's text differs from the line drawn: for a slow transit the "~" becomes 'E', and
    // the day is added with 50 on top, so the 3rd ends in 53 and the 31st in 81, outside the range
    // of ordinary day numbers.
    QString action = line;
    if (slow) {
        const int tilde = action.indexOf(QLatin1Char('~'));
        if (tilde >= 0)
            action[tilde] = QLatin1Char('E');
    }
    Spot(X, Y, Width(text), QStringLiteral("mt") + action + IntToStrZero(d + 50, 2));
    X += Width(text);
    Colour(marked ? Grey121 : Grey183);
    const QString suffix = DayTransitSuffix(line, ForecastMarkLetters);
    Put(X, Y, suffix);
    X += Width(suffix) + 2 * M;
}

void MonthlyDrawer::DrawDayMoonTransit(const QString& line, int d)
{
    // The line opens with the clock time in five characters and one separator; the aspect begins
    // at index 6 and is laid out like any transit.
    const QString aspect = line.mid(6);
    const QString text = FormatAspectCode(aspect);
    if (X + Width(text) + 7 * S + 75 > W - K) {
        X = C + 2 * M;
        Y += L;
    }
    const bool marked = Marked(QLatin1Char('T'), aspect);
    Colour(marked ? AspectColour(Copy1(aspect, 3, 3).toInt(), CharAt1(aspect, 8), QLatin1Char('T')) : Grey183);
    Put(X, Y, text);
    QString time = line.left(5);
    if (time.startsWith(QLatin1Char('0')))
        time = time.mid(1);
    // The hotspot carries the date, the time without its leading zero and the clock's name, or GMT
    // when the session has none; the table itself shows the time as it stands in the line.
    const QString when = FormatDate({Year, Month, d, 0, 0, 0}, DatePatterns[2]) + QLatin1Char(',') + NarrowSpace +
                         NarrowSpace + Trim(time) +
                         (Session.ClockName.isEmpty() ? QStringLiteral(" GMT")
                                                      : QString(NarrowSpace) + QStringLiteral("∙ ") + Session.ClockName);
    Spot(X, Y, Width(text), QStringLiteral("mt") + aspect.left(7) + QLatin1Char('M') + when);
    X += Width(text);
    Colour(marked ? Grey121 : Grey183);
    const QString clock = QString(NarrowSpace) + Dot + NarrowSpace + line.left(5);
    Put(X, Y, clock);
    X += Width(clock) + 2 * M;
}

void MonthlyDrawer::DrawMoonSign(int d)
{
    // Signs count from 1 in steps of 30 degrees: a longitude of 95.2 gives 3 + 1 = 4. Days holds
    // the sky at each day's start, so the sign at the end of day d is that of d + 1, and the last
    // day of the month needs the extra entry. The Moon covers about half a sign in a day, so one
    // change is the most a day can have.
    const auto sign = [&](int day) {
        return static_cast<int>(Data.Ephemeris.Days.at(day - 1).Slots[1].Longitude / 30) + 1;
    };
    const int m0 = sign(d);
    const int m1 = sign(d + 1);
    const auto signText = [&](int m) { return BodyNames.value(2) + QLatin1Char(' ') + MainList95.value(m); };
    Colour(InkColour);
    Put(X, Y, signText(m0));
    Spot(X, Y, Width(signText(m0)), QStringLiteral("MS") + IntToStrZero(m0, 2));
    if (m1 == m0)
        return;
    X += Width(signText(m0));
    // The Moon enters its next sign when the void period ending that day ends.
    const QString date = ArrayToTimestamp({Year, Month, d, 0, 0, 0}).left(8);
    // Stays empty when no period in the list ends on this date; the two signs are then joined by
    // the arrows alone.
    QString time;
    for (const QString& period : Data.VoidPeriods) {
        if (period.mid(15, 8) == date) {
            time = Hm(period.mid(15, 14));
            break;
        }
    }
    const QString arrow = QString(NarrowSpace) + QStringLiteral(" » ") + NarrowSpace;
    const QString between = arrow + time + arrow;
    Colour(GreyColour);
    Put(X, Y, between);
    X += Width(between);
    Colour(InkColour);
    Put(X, Y, signText(m1));
    Spot(X, Y, Width(signText(m1)), QStringLiteral("MS") + IntToStrZero(m1, 2));
}

// Adds one line below the Moon's sign for each void period that touches the day. A period from
// 14:00 on the 5th to 03:10 on the 7th appears three times: from 14:00 to 24:00 on the 5th, for
// the whole day on the 6th and from 00:00 to 03:10 on the 7th. The dates are year, month and day
// as text, so comparing them as text follows time.
void MonthlyDrawer::DrawVoidLines(int d)
{
    const QString date = ArrayToTimestamp({Year, Month, d, 0, 0, 0}).left(8);
    for (const QString& period : Data.VoidPeriods) {
        const QString startDate = period.left(8);
        const QString endDate = period.mid(15, 8);
        const bool startsToday = startDate == date;
        const bool endsToday = endDate == date;
        if (!startsToday && !endsToday && !(startDate < date && endDate > date))
            continue;
        X = 2 * M + C;
        Y += L;
        // Five characters after the two timestamps: two digits for the point and three for the
        // angle of the Moon's last aspect.
        const QString code = period.mid(29, 5);
        const QString label = VoidOfCourseText + QString(NarrowSpace) + QStringLiteral(" [") + NarrowSpace +
                              QString::number(code.mid(2, 3).toInt()) + Dot +
                              PointNames.value(code.left(2).toInt()) + NarrowSpace + QStringLiteral("] ") + NarrowSpace;
        Colour(InkColour);
        Put(X, Y, label);
        Spot(X, Y, Width(label), QStringLiteral("VM") + code);
        X += Width(label);
        const QString start = Hm(period.left(14));
        const QString end = Hm(period.mid(15, 14));
        QString span;
        if (startsToday && endsToday)
            span = start + QStringLiteral(" – ") + end;
        else if (endsToday)
            span = QStringLiteral("00:00 - ") + end;
        else if (startsToday)
            span = start + QStringLiteral(" – 24:00");
        else
            span = QStringLiteral("00:00 – 24:00");
        Colour(GreyColour);
        Put(X, Y, span);
    }
}

void MonthlyDrawer::DrawLunarDay(int d)
{
    // The line is taken even when no lunar day can be given; DrawMoonPhase then uses it and does
    // not step down again.
    X = 2 * M + C;
    Y += L;
    if (!HasLunarDays(In.Location[0]))
        return;
    const QString text = Data.LunarDays.value(d - 1);
    Colour(GreyColour);
    Put(X, Y, MainText136 + QLatin1Char(':'));
    X += Width(MainText136 + QStringLiteral(": ") + NarrowSpace);
    const QString date = ArrayToTimestamp({Year, Month, d, 0, 0, 0}).left(8);
    const QString separator = QString(NarrowSpace) + QStringLiteral(" − ") + NarrowSpace;
    // Numbers in ink with their hotspots, the times between them in grey.
    for (const LunarDayPiece& piece : LunarDayPieces(text, date)) {
        const QString shown = piece.IsTime ? separator + MinutesText(piece.Value) + separator
                                           : IntToStrZero(piece.Value, 2);
        Colour(piece.IsTime ? GreyColour : InkColour);
        Put(X, Y, shown);
        if (!piece.IsTime)
            Spot(X, Y, piece.Wide ? 2 * M : Width(shown), QStringLiteral("LF") + QString::number(piece.Value));
        X += Width(shown);
    }
    // A moonrise at 1440 minutes or later lies past 24:00, outside this day. The phase is then
    // placed at a fixed distance from the label instead of after the last piece.
    if (LunarDayMoonrise(text) >= 1440) {
        X = 6 * M + C + Width(MainText136);
        return;
    }
    X += M;
}

void MonthlyDrawer::DrawMoonPhase(int d)
{
    const QString code = Data.PhaseCodes.value(d - 1);
    const QChar letter = CharAt1(code, 1);
    QString text;
    GetMoonPhaseText(code, text);
    const QString icon = Style.ImageFolder + QStringLiteral("MoonPhase/") + letter + QString::number(S / 2) +
                         (Highlight ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral(".png");
    // There are two layouts. Beside the lunar day the icon comes first and the text opens with
    // blanks that leave room for it. On a line of its own the text comes first and the icon
    // follows it, after space for a clock time. That space is counted even on days without an
    // exact phase.
    int iconX = X;
    if (!HasLunarDays(In.Location[0]) ||
        X + Width(QStringLiteral("     ") + text + QStringLiteral(" · 00:00")) > W - K - 2 * M) {
        X = 2 * M + C;
        if (HasLunarDays(In.Location[0]))
            Y += L;
        iconX = X + Width(text + QStringLiteral(" · 00:00  "));
    } else
        text = QStringLiteral("     ") + text;
    Colour(InkColour);
    Put(X, Y, text);
    // The icon is not drawn through Put, so it needs its own test of the area; without it every
    // repaint would load the image of each day.
    if (Shown(Y))
        DrawBitmapFile(Canvas, icon, iconX, Y + (S + 16 - (16 + 3 * (S / 2))) / 2, -1);
    const QString action = QStringLiteral("MP") + letter + code.mid(7);
    Spot(X, Y, Width(text), action);
    Spot(iconX, Y, 22, action);
    const std::optional<Timestamp> moment = d <= static_cast<int>(Data.PhaseMoments.size())
                                                ? Data.PhaseMoments[static_cast<std::size_t>(d - 1)]
                                                : std::nullopt;
    // Only a day on which the phase is exact has a moment; on other days the text stands alone.
    if (!moment)
        return;
    X += Width(text);
    Colour(GreyColour);
    Put(X, Y, QStringLiteral(" · ") + Hm(*moment));
}

void MonthlyDrawer::DrawRetrograde(int d)
{
    Y += L;
    InnerLine();
    Y += G;
    X = 2 * M + C;
    const QString label = Text(RetrogradeLine) + QStringLiteral(": ") + NarrowSpace;
    Colour(GreyColour);
    Put(X, Y, label);
    X += Width(label);
    // A text that would cross into the right column goes on the next line.
    const auto fit = [&](const QString& text) {
        if (X + Width(text) > W - K - M - 2) {
            X = 2 * M + C + Width(label);
            Y += L;
        }
    };
    bool any = false;
    for (PointCode p = 3; p <= 10; ++p) {
        // Codes 3 to 10 leave out the Sun and the Moon, which never move backwards. The speed is
        // looked at where the day starts and where it ends, so a planet that turns during the day
        // is listed whether it turns retrograde or direct.
        const bool backwards = Data.Ephemeris.Days.at(d - 1).Slots[p - 1].Speed < 0 ||
                               Data.Ephemeris.Days.at(d).Slots[p - 1].Speed < 0;
        if (!backwards)
            continue;
        any = true;
        const QString name = PointNames.value(p) + QStringLiteral("  ");
        fit(name);
        Colour(InkColour);
        Put(X, Y, name);
        Spot(X, Y, 2 * M, QStringLiteral("RP") + IntToStrZero(p, 2));
        X += Width(name);
    }
    if (!any) {
        fit(MainText212);
        Colour(GreyColour);
        Put(X, Y, MainText212);
    }
}

void MonthlyDrawer::DrawSunPassages(int d, int top)
{
    Y = top;
    X = W - K;
    for (QString& line : SunPassages) {
        // The two digits are the day plus 2, which keeps the days before the month from going
        // negative: "00" is day -2, "03" the 1st. The first row also takes the passages before the
        // month and the last row those after it.
        const int pd = line.left(2).toInt() - 2;
        const bool belongs = pd == d || (d == 1 && pd < 2) || (d == Days && pd > Days - 1);
        if (!belongs)
            continue;
        const bool outside = pd < 1 || pd > Days;
        const int h = Copy1(line, 3, 2).toInt();
        const int p = Copy1(line, 5, 2).toInt();
        const bool dim = !IsFactorEvent(In.HighlightKind, h, p, 1, Session.Record);
        ColorValue colour = dim ? Grey183 : Black;
        // Character 23 is the general mark and those from 24 on belong to the single highlight
        // kinds, "*" or "." each. They are mixed when the general mark disagrees with at least one
        // of the others.
        const QChar general = CharAt1(line, 23);
        const bool mixed = (general == QLatin1Char('*') && CopyFrom1(line, 24).contains(QLatin1Char('.'))) ||
                           (general == QLatin1Char('.') && CopyFrom1(line, 24).contains(QLatin1Char('*')));
        // Without a highlight a mixed passage gets ":" in character 22, the one read as its mark
        // just below, so this has to come first. The change goes into the drawer's own copy of the
        // line, and the hotspot text made from it carries it too.
        if (mixed && Highlight && CharAt1(line, 23 + In.HighlightKind) == QLatin1Char('*'))
            colour = Black;
        else if (mixed && !Highlight && line.size() >= 22)
            line[21] = QLatin1Char(':');
        // A "*" is not put into the text; blanks hold its place and a smaller star is painted over
        // them below.
        const QChar markChar = CharAt1(line, Highlight ? 23 + In.HighlightKind : 22);
        const QString mark =
            markChar == QLatin1Char('*') ? QStringLiteral("  ") + NarrowSpace : QString(NarrowSpace) + markChar + NarrowSpace;
        // The short planet names keep a passage inside the right column.
        const QString text = h == 0 ? NoneText : PointNames.value(h + 25) + mark + MainList91.value(std::max(p, 1));
        const int right = W - M - 2;
        Colour(colour);
        PutClipped(X, Y + G, right, text);
        Spot(X, Y, std::min(Width(text), right - X), QStringLiteral("QQ0") + line.mid(2));
        if (h >= 1 && markChar == QLatin1Char('*')) {
            const int xs = X + Width(PointNames.value(h + 25) + QLatin1Char(' ')) - 3 + S / 2;
            const QFont normal = Canvas.font();
            QFont small = normal;
            small.setPixelSize(std::max(1, normal.pixelSize() * 3 / 4));
            Canvas.setFont(small);
            Put(xs - S / 3 - S / 4, Y + G - 2 - S / 2, QStringLiteral("*"));
            // Later widths are measured with the canvas font, so the normal one has to be back
            // before the next text.
            Canvas.setFont(normal);
        }
        // Passages from the neighbouring months need their date, since the row's own day is not
        // theirs. The day number may be 0, negative or past the month's end and has to be carried
        // into the right month before it is formatted.
        if (outside) {
            // The date of a passage before or after the month, below it.
            Y += L;
            Colour(dim ? Grey183 : Grey121);
            const QString date = FormatDate(NormalizeDateTime({Year, Month, pd, 0, 0, 0}), DatePatterns[5]);
            PutClipped(X + M, Y + G, right, date);
        }
        // Each passage has a line of its own: two names side by side would
        // not fit the column.
        Y += L;
        Bottom = std::max(Bottom, Y + G);
    }
}

// Names the clock the table's times follow, then the place used for the lunar days or the reason
// they are missing. The two steps down here are counted again in Run when it places the frame's
// fill.
void MonthlyDrawer::DrawFooter()
{
    Colour(Grey121);
    X = 2 * M + C;
    Y += 8 + S;
    Put(X, Y,
        Session.ClockName.isEmpty() ? ForecastText(GreenwichText)
                                    : ForecastText(RegionClockText) + QLatin1Char(' ') + Session.ClockName);
    Y += L;
    Put(X, Y,
        HasLunarDays(In.Location[0]) ? ForecastText(LunarPlaceText) + LocationPlaceText(In.LocationString)
                                     : ForecastText(PolarText));
}

} // namespace

// With mark letters "asp", marker 'R', motion 'A' and day 27 give "·sp·R·27", and marker '~' with
// motion 'a' and an orb of 2 gives "·2a". Marker 'E' shows the day less one in brackets, so 23
// becomes "[22]". Any other marker gives an empty text.
QString FactorEventSuffix(QChar Marker, QChar Motion, int OrbDegrees, int Day, const QString& MarkLetters)
{
    const QString mark = MotionMark(Marker, Motion, OrbDegrees, MarkLetters);
    switch (Marker.unicode()) {
    case u'D': return QString(NarrowSpace) + Dot + mark + QStringLiteral("·D·") + QString::number(Day);
    case u'R': return QString(NarrowSpace) + Dot + mark + QStringLiteral("·R·") + QString::number(Day);
    case u'E': return QString(NarrowSpace) + QLatin1Char('[') + QString::number(Day - 1) + QLatin1Char(']');
    case u'~': return QString(NarrowSpace) + Dot + mark;
    default: return QString();
    }
}

QString DayTransitSuffix(const QString& Line, const QString& MarkLetters)
{
    // Here the marker is the last character, with no day after it, so the orb runs from character
    // 10 to the last but one.
    const int n = Line.size();
    const QChar marker = CharAt1(Line, n);
    const QChar motion = CharAt1(Line, 8);
    const QString mark = MotionMark(marker, motion, OrbDegrees(Copy1(Line, 10, n - 10)), MarkLetters);
    QString suffix;
    switch (marker.unicode()) {
    case u'~': suffix = QString(NarrowSpace) + Dot + mark; break;
    case u'E': suffix = QString(NarrowSpace) + QStringLiteral("[0]"); break;
    case u'D': suffix = Dot + mark + QStringLiteral("·D"); break;
    case u'R': suffix = Dot + mark + QStringLiteral("·R"); break;
    default: break;
    }
    const QChar days = CharAt1(Line, 9);
    // Only points coded above 05 take part, and only when character 9 is present and not '0'. With
    // letters "asp", motion 'A' and '3' there, the "[0]" of marker 'E' gives way to "·ap.3".
    if (Line.left(2) > QStringLiteral("05") && days != QLatin1Char('0') && !days.isNull()) {
        const bool separating = motion.toUpper() == QLatin1Char('S');
        suffix = suffix.left(std::max(0, static_cast<int>(suffix.size()) - 3)) + Dot +
                 CharAt1(MarkLetters, separating ? 2 : 1) + (motion.isUpper() ? QString(CharAt1(MarkLetters, 3)) : QString()) +
                 QLatin1Char('.') + days;
    }
    return suffix;
}

namespace {

// The height the picture needs, from a layout that paints nothing.
int MeasuredHeight(const MonthlyDrawInput& Input, const PageStyle& Style, QStringList* Hotspots, QString* Title)
{
    // One pixel of height is enough, as the image only lends the painter its font measures. The
    // empty area keeps texts and icons from being drawn, while the hotspots and title come out as
    // in a painting run.
    QImage measure(MonthlyTableWidth(Style), 1, QImage::Format_RGB32);
    QPainter canvas(&measure);
    MonthlyDrawer layout(Input, Style, canvas, 1, QRect());
    const int height = layout.Run();
    if (Hotspots)
        *Hotspots = layout.Hotspots;
    if (Title)
        *Title = layout.Title;
    return height;
}

} // namespace

MonthlyPicture DrawMonthlyTable(const MonthlyDrawInput& Input, const PageStyle& Style)
{
    // Laid out first, then painted at the height found.
    const int height = MeasuredHeight(Input, Style, nullptr, nullptr);
    MonthlyPicture picture;
    picture.Image = NewPicture(QSize(MonthlyTableWidth(Style), height));
    QPainter canvas(&picture.Image);
    MonthlyDrawer drawer(Input, Style, canvas, height, picture.Image.rect());
    drawer.Run();
    picture.Hotspots = drawer.Hotspots;
    picture.Title = drawer.Title;
    return picture;
}

// Owns what a later repaint needs, so the caller's session and texts may change or go. Input
// points into this same object; copying or moving a filled Source would leave the pointers aimed
// at the old one, which is why it is held through a shared pointer to const.
struct MonthlyDrawing::Source {
    ForecastSession Session;
    std::shared_ptr<const MonthlyMonthData> Data;
    MonthlyTexts Texts;
    PageStyle Style;
    // Pointing at the copies above.
    MonthlyDrawInput Input;
    QSize Size;
    QStringList Hotspots;
    QString Title;
};

MonthlyDrawing::MonthlyDrawing(std::shared_ptr<const Source> source) : Source_(std::move(source)) {}

QSize MonthlyDrawing::Size() const { return Source_->Size; }

const QStringList& MonthlyDrawing::Hotspots() const { return Source_->Hotspots; }

const QString& MonthlyDrawing::Title() const { return Source_->Title; }

void MonthlyDrawing::Paint(QPainter& Canvas, const QRect& Area) const
{
    const Source& s = *Source_;
    // The run changes the font, pen, clip and render hints of a canvas that belongs to the caller,
    // so its state is saved and put back. The whole layout is repeated for each area, but texts
    // out of reach are skipped.
    Canvas.save();
    Canvas.setClipRect(Area);
    MonthlyDrawer drawer(s.Input, s.Style, Canvas, s.Size.height(), Area);
    drawer.Run();
    Canvas.restore();
}

QImage MonthlyDrawing::Image() const
{
    return PaintedWhole(Source_->Size, [this](QPainter& canvas, const QRect& area) { Paint(canvas, area); });
}

MonthlyDrawing LayOutMonthlyTable(const MonthlyDrawInput& Input, std::shared_ptr<const MonthlyMonthData> Data,
                                  const PageStyle& Style)
{
    auto source = std::make_shared<MonthlyDrawing::Source>();
    source->Session = *Input.Session;
    source->Data = std::move(Data);
    source->Texts = *Input.Texts;
    source->Style = Style;
    // The whole input is copied first and its pointers are then turned to the copies; the other
    // way round the copy would bring the caller's pointers back. The data come from the shared
    // pointer passed in, whatever Input.Data held.
    source->Input = Input;
    source->Input.Session = &source->Session;
    source->Input.Data = source->Data.get();
    source->Input.Texts = &source->Texts;
    // Measured from the copies, so the size and hotspots belong to exactly what Paint will draw.
    const int height = MeasuredHeight(source->Input, source->Style, &source->Hotspots, &source->Title);
    source->Size = QSize(MonthlyTableWidth(Style), height);
    return MonthlyDrawing(std::move(source));
}
