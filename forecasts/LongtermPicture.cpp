/*
 * Turns a calculated year into a picture in two stages, because the height is known only after all
 * the events have been wrapped into rows. The layout walks the twelve months with a moving X and
 * Y, measures each text and collects text pieces, lines and hotspots. These are then moved into a
 * constant block shared by copies of the drawing, which paints the requested area or the whole
 * image from it. Event items are fixed-column strings, so the greying, colouring and suffix code
 * all depend on the same character positions.
 */
#include "forecasts/LongtermPicture.h"

#include "calculation/ForecastHighlight.h"
#include "calculation/Planets.h"
#include "drawing/WholePicture.h"
#include "foundation/Language.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "records/ChartRecord.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

const QChar NarrowNoBreak(0x202F);
const QChar Dot(0x00B7);
// One of these stands third from the end of a tracked transit item, just before its two day
// digits.
const QString TrackingMarks = QStringLiteral("~EDR");
constexpr ColorValue RuleGrey = 0xBBBBBB;    // RGB(187, 187, 187)
constexpr ColorValue GreyedText = 0xB7B7B7;  // RGB(183, 183, 183)
constexpr ColorValue SuffixGrey = 0x797979;  // RGB(121, 121, 121)
constexpr double LightColourDimming = 1.6;

// What the layout puts on the picture; painted once the height is known.
struct TextPiece {
    int X;
    int Y;
    QString Text;
    ColorValue Colour;
};
struct LinePiece {
    int X1;
    int Y1;
    int X2;
    int Y2;
    ColorValue Colour;
};

} // namespace

// Holds by value everything that painting needs, so a finished drawing does not depend on the
// input, session or style it was laid out from.
struct LongtermDrawing::Pieces {
    QSize Size;
    int U = 0;
    int S = 0;
    int Pw = 1;
    int Y0 = 0;
    ColorValue Background = 0;
    ColorValue Table = 0;
    int FontSize = 0;
    std::vector<TextPiece> Texts;
    std::vector<LinePiece> Lines;
    QStringList Hotspots;
};

namespace {

// Works for a single run: construct it, call Run, then take the pieces. It keeps references to the
// input and style, so both must outlive it.
class Layout {
public:
    Layout(const LongtermPictureInput& input, const PageStyle& style)
        : In(input), St(style), S(style.ScaleIndex), U(style.ScaleIndex + 10), Pw(style.PenWidth()),
          W(RoundToInt(644 * style.ScaleFactor())), Measure(1, 1, QImage::Format_RGB32), Canvas(&Measure)
    {
        // This must be the same font that Paint sets, because the widths measured here fix where
        // the texts are placed there.
        SetCanvasFont(Canvas, QStringLiteral("Verdana"), St.DrawFontSize(), 0, 0, 0, 1);
        TextColour = St.RenderMode == 0 ? St.Colors.TextColor : 0;
    }

    void Run();
    // The pieces laid out, taken over once the layout has run.
    std::shared_ptr<const LongtermDrawing::Pieces> Pieces();

private:
    int Width(const QString& text) const { return TextWidth(Canvas, text); }
    void Text(int x, int y, const QString& text, ColorValue colour) { Texts.push_back({x, y, text, colour}); }
    void Line(int x1, int y1, int x2, int y2, ColorValue colour) { Lines.push_back({x1, y1, x2, y2, colour}); }
    void Hotspot(const QString& monthKey, int x, int y, int w, const QString& action)
    {
        Hotspots << monthKey + FormatHotspot(x, y, w, action);
    }
    void Month(int month);
    void SectionTitle(int index);
    void Event(const QString& item, QChar letter, const QString& monthKey);
    ColorValue EventColour(const QString& item, QChar letter) const;
    bool IsGreyed(const QString& item, QChar letter) const;

    const LongtermPictureInput& In;
    const PageStyle& St;
    const int S;
    const int U;
    const int Pw;
    const int W;
    // Declared before Canvas because the painter is opened on this image in the initialiser list
    // and must be destroyed before it.
    QImage Measure;
    QPainter Canvas;
    ColorValue TextColour = 0;
    int X = 0;
    int Y = 0;
    int Y0 = 0;
    QStringList DrawnArcs;
    std::vector<TextPiece> Texts;
    std::vector<LinePiece> Lines;
    QStringList Hotspots;
    int Height = 0;
};

void Layout::Run()
{
    const QString year = QString::number(In.Year->Key.Year);
    const QString name = ChartRecordFields::Parse(In.Session->Record).TrimmedName();
    const int yearWidth = Width(year);
    Text((W - yearWidth) / 2, 3 * U, year, TextColour);
    Hotspot(QStringLiteral("000000"), (W - yearWidth) / 2, 3 * U, yearWidth, QStringLiteral("New"));
    Text((W - Width(name)) / 2, S + 8, name, 0);
    Y0 = RoundToInt(52 * St.ScaleFactor());
    Y = Y0 + 5 + S;
    for (int m = 1; m <= 12; ++m)
        Month(m);
    // Leaves U below the last block, so the bottom rule that Paint draws at the height minus U
    // falls exactly on Y.
    Height = Y + U;
}

void Layout::Month(int month)
{
    const int top = Y;
    QString monthKey;
    GetMonthKey(In.Year->Key.Year, month, monthKey);
    const QString monthName = FormatDate({1, month, 1, 0, 0, 0}, DatePatterns[8]);
    const QString year = QString::number(In.Year->Key.Year);
    Text((4 * U - Width(monthName)) / 2 + U + Pw, top + 1, monthName, TextColour);
    Text((4 * U - Width(year)) / 2 + U + 2, top + 2 * U, year, TextColour);
    if (In.MonthsOpen)
        Hotspot(monthKey, U + 4, top, 4 * S + 36, QStringLiteral("Open") + IntToStrZero(month, 2));
    // Repeats are dropped within one month only; the same arc may appear again in the next month's
    // block.
    DrawnArcs.clear();
    for (const LongtermSection& section : LongtermSectionsOf(*In.Year, month, In.Session->FactorFlags)) {
        // A section without events still gets its title and takes up a row.
        SectionTitle(section.TitleIndex);
        for (const QString& item : section.Items)
            Event(item, section.Letter, monthKey);
        Y += 28 + 2 * S;
    }
    // The block is at least 4 * U high, to hold the month and year in the left column. With S = 0
    // and U = 10, one single-row section ends at top + 22 and is stretched to 40, while two end at
    // top + 50.
    Y = std::max(top + 4 * U, Y - 6 + S);
    if (month < 12)
        Line(U, Y, W - U - Pw, Y, RuleGrey);
    Y += 5 + S;
}

void Layout::SectionTitle(int index)
{
    QString title = In.Titles.value(index);
    const QString transits = In.Titles.value(7);
    // An empty search text would be found at position 0 and put the transits caption in front of
    // every title, so it counts as not found.
    const qsizetype at = transits.isEmpty() ? -1 : title.indexOf(transits);
    if (at >= 0)
        title.replace(at, transits.size(), TransitsCaption + QLatin1Char(':'));
    X = 3 * Pw + 6 * U;
    Text(X, Y, title, 0);
    // The title starts at 3 * Pw + 6 * U, so the first event follows it after a gap of U - 3 * Pw.
    X = Width(title) + 7 * U;
}

// Without a highlight nothing is greyed. Natal arcs are judged by their two factors and angle
// alone; the other techniques go through the highlight lines.
bool Layout::IsGreyed(const QString& item, QChar letter) const
{
    const int kind = In.HighlightKind;
    if (kind < 0)
        return false;
    const int angle = StrToIntDef(Copy1(item, 3, 3), 0);
    if (letter == QLatin1Char('E')) {
        return !IsFactorEvent(kind, StrToIntDef(Copy1(item, 1, 2), 0), StrToIntDef(Copy1(item, 6, 2), 0), angle,
                              In.Session->Record);
    }
    // Characters 1-2 and 6-7 are the two factors of the aspect. When they are equal in a transit,
    // the point meets its own natal place, and the key starts with 't' instead of 'T'.
    const bool ownPlace = letter == QLatin1Char('T') && Copy1(item, 1, 2) == Copy1(item, 6, 2);
    const QString key = (ownPlace ? QString(QLatin1Char('t')) : QString(letter)) + item;
    return !IsEventHighlighted(kind, key, In.Session->Record, In.HighlightLines, In.Session->Snapshot.HouseLinks);
}

ColorValue Layout::EventColour(const QString& item, QChar letter) const
{
    if (St.Monochrome())
        return 0;
    const int angle = StrToIntDef(Copy1(item, 3, 3), 0);
    // The position of the angle among the aspects is also the index into the orb lists; an angle
    // not found there falls back to entry 0.
    const auto column = std::find(AspectAngles.begin(), AspectAngles.end(), angle);
    const int index = column == AspectAngles.end() ? 0 : static_cast<int>(column - AspectAngles.begin());
    // Natal arcs take the natal orb lists, whatever technique was searched last.
    const QChar kind = letter == QLatin1Char('E') ? QLatin1Char('N') : letter;
    const OrbSettingsValues& orbs = In.Session->Snapshot.Of(kind).Settings.Orbs;
    const QChar motion = CharAt1(item, 8);
    const bool separating = motion == QLatin1Char('S') || motion == QLatin1Char('s');
    const QString entry = (separating ? orbs.Separating : orbs.Applying).value(index);
    // Characters 2 to 4 of an orb entry name the palette colour.
    const QString name = Copy1(entry, 2, 3);
    const ColorValue colour = PaletteColor(name);
    static const QStringList light = {QStringLiteral("Sil"), QStringLiteral("Ora"), QStringLiteral("Yel"),
                                      QStringLiteral("Aqu"), QStringLiteral("Tea")};
    return light.contains(name) ? DimColor(colour, LightColourDimming) : colour;
}

// Places one event at the current X and Y and moves X past it, starting a new row when it would
// not fit. The caller sets X and Y through SectionTitle and clears DrawnArcs for each month.
void Layout::Event(const QString& item, QChar letter, const QString& monthKey)
{
    QString text;
    if (letter == QLatin1Char('E')) {
        // The first eight characters leave out the date that follows them, so an arc recurring on
        // several dates, or listed in both natal sections, is drawn once. The first one met
        // supplies the hotspot.
        const QString arc = QStringLiteral("@") + item.left(8);
        if (DrawnArcs.contains(arc))
            return;
        DrawnArcs << arc;
        text = FormatPointCode(CharAt1(item, 8) + item);
    } else {
        text = FormatAspectCode(item);
    }
    const QChar mark = item.size() >= 3 ? item.at(item.size() - 3) : QChar();
    // The row break is decided with a typical suffix for the item's mark, before the real suffix
    // is built.
    QString sample = text;
    if (mark == QLatin1Char('D') || mark == QLatin1Char('R'))
        sample += QStringLiteral(" ap·R·27");
    else if (mark == QLatin1Char('E'))
        sample += QStringLiteral(" [22]");
    else if (mark == QLatin1Char('~'))
        sample += QStringLiteral(" 2a");
    // At scale factor 1 with S = 0 the width is 644, so an event whose sample would end beyond 619
    // moves to the next row, 22 lower.
    if (X + Width(sample) + 2 * S + 25 > W) {
        X = 3 * Pw + 6 * U;
        Y += 2 * S + 22;
    }
    const bool greyed = IsGreyed(item, letter);
    Text(X, Y, text, greyed ? GreyedText : EventColour(item, letter));
    Hotspot(monthKey, X, Y, Width(text), QStringLiteral("l") + letter.toLower() + item);
    int lastWidth = Width(text);
    // An item too short to have a mark holds a null character here, which is not among the
    // tracking marks, so it gets no suffix.
    if (letter == QLatin1Char('T') && TrackingMarks.contains(mark)) {
        X += lastWidth;
        const QString suffix = TransitSuffix(item);
        Text(X, Y, suffix, greyed ? GreyedText : SuffixGrey);
        lastWidth = Width(suffix);
    }
    X += lastWidth + 2 * U;
}

// Moves the lists out of the layout, so a second call would return a drawing without texts, lines
// or hotspots.
std::shared_ptr<const LongtermDrawing::Pieces> Layout::Pieces()
{
    auto pieces = std::make_shared<LongtermDrawing::Pieces>();
    pieces->Size = QSize(W, Height);
    pieces->U = U;
    pieces->S = S;
    pieces->Pw = Pw;
    pieces->Y0 = Y0;
    pieces->Background = St.Colors.BackgroundColor;
    pieces->Table = St.Colors.TableColor;
    pieces->FontSize = St.DrawFontSize();
    pieces->Texts = std::move(Texts);
    pieces->Lines = std::move(Lines);
    pieces->Hotspots = std::move(Hotspots);
    return pieces;
}

} // namespace


LongtermDrawing::LongtermDrawing(std::shared_ptr<const Pieces> pieces) : Pieces_(std::move(pieces)) {}

QSize LongtermDrawing::Size() const { return Pieces_->Size; }

const QStringList& LongtermDrawing::Hotspots() const { return Pieces_->Hotspots; }

void LongtermDrawing::Paint(QPainter& Canvas, const QRect& Area) const
{
    const Pieces& p = *Pieces_;
    const int U = p.U;
    const int Pw = p.Pw;
    const int W = p.Size.width();
    const int bottom = p.Size.height() - U;
    const int right = W - 11 - p.S;
    Canvas.save();
    Canvas.setClipRect(Area);
    // Just the requested area is filled; the clip set above also cuts off whatever the later steps
    // draw beyond it.
    Canvas.fillRect(Area, QtColor(p.Background));
    Canvas.fillRect(QRect(QPoint(U, p.Y0), QPoint(right, bottom)), QtColor(p.Table));
    const auto pen = [&](ColorValue colour) { Canvas.setPen(QPen(QtColor(colour), Pw)); };
    pen(FrameGrey);
    DrawLine(Canvas, U - Pw + 1, p.Y0, right, p.Y0);
    DrawLine(Canvas, U, p.Y0, U, bottom);
    DrawLine(Canvas, right, p.Y0, right, bottom);
    DrawLine(Canvas, U, bottom, W - U - Pw, bottom);
    pen(RuleGrey);
    DrawLine(Canvas, 3 * Pw + 5 * U, p.Y0 + 1, 3 * Pw + 5 * U, bottom - 1);
    // Only the pieces that reach into the part are painted: a year's table
    // is many screens tall.
    for (const LinePiece& line : p.Lines) {
        // The margin of one pen width keeps a thick line whose centre lies just outside the area.
        if (std::max(line.Y1, line.Y2) + Pw < Area.top() || std::min(line.Y1, line.Y2) - Pw > Area.bottom())
            continue;
        pen(line.Colour);
        DrawLine(Canvas, line.X1, line.Y1, line.X2, line.Y2);
    }
    SetCanvasFont(Canvas, QStringLiteral("Verdana"), p.FontSize, 0, 0, 0, 1);
    // A text's Y is a single position while its glyphs have height. Two font heights on either
    // side keep texts that reach into the area, which would otherwise be cut at the edges of
    // separately painted parts.
    const int reach = 2 * QFontMetrics(Canvas.font()).height();
    for (const TextPiece& text : p.Texts) {
        if (text.Y + reach < Area.top() || text.Y - reach > Area.bottom())
            continue;
        SetFontColor(Canvas, text.Colour);
        TextOut(Canvas, text.X, text.Y, text.Text);
    }
    Canvas.restore();
}

QImage LongtermDrawing::Image() const
{
    return PaintedWhole(Pieces_->Size, [this](QPainter& canvas, const QRect& area) { Paint(canvas, area); });
}

// Input and Style need to live only for this call, since the returned drawing owns its pieces.
LongtermDrawing LayOutLongtermTable(const LongtermPictureInput& Input, const PageStyle& Style)
{
    Layout layout(Input, Style);
    layout.Run();
    return LongtermDrawing(layout.Pieces());
}

QString TransitSuffix(const QString& Item)
{
    // Thirteen characters are the least that leave one orb digit between the first nine characters
    // and the mark with its two day digits.
    if (Item.size() < 13)
        return {};
    const QChar mark = Item.at(Item.size() - 3);
    if (!TrackingMarks.contains(mark))
        return {};
    // The orb is the number from character 10 up to the mark. Its sign is dropped and only whole
    // degrees are shown: 7500 arc seconds give 2.
    const long long arcSeconds = std::llabs(Item.mid(9, Item.size() - 12).toLongLong());
    const int day = StrToIntDef(Item.right(2), 0);
    // For D and R the two motion letters change places: 'a' takes letter 1 normally and letter 2
    // here, 's' the reverse. Capital 'A' and 'S' show letter 3 in place of the degrees.
    const int s = mark == QLatin1Char('D') || mark == QLatin1Char('R') ? 1 : 0;
    const auto letter = [](int n) { return QString(CharAt1(ForecastMarkLetters, n)); };
    const QString degrees = QString::number(arcSeconds / 3600);
    QString marks;
    switch (CharAt1(Item, 8).unicode()) {
    case u'a': marks = degrees + letter(s + 1); break;
    case u's': marks = degrees + letter(2 - s); break;
    case u'A': marks = letter(s + 1) + letter(3); break;
    case u'S': marks = letter(2 - s) + letter(3); break;
    default: break;
    }
    const QString lead = QString(NarrowNoBreak);
    if (mark == QLatin1Char('~'))
        return lead + Dot + marks;
    if (mark == QLatin1Char('E'))
        return lead + QLatin1Char('[') + QString::number(day - 1) + QLatin1Char(']');
    // With motion 'a', an orb of 7500 and the ending D15, this gives the dot, 2 with letter 2,
    // then D and 15, separated by dots.
    return lead + Dot + marks + Dot + mark + Dot + QString::number(day);
}

LongtermPicture DrawLongtermTable(const LongtermPictureInput& Input, const PageStyle& Style)
{
    const LongtermDrawing drawing = LayOutLongtermTable(Input, Style);
    return {drawing.Image(), drawing.Hotspots()};
}
