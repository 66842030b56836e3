/*
 * Gathers the forecast of one session moment into plain data and paints that data as a table
 * picture with clickable texts. CalcDailyForecast runs the transit search first, because its
 * positions and events feed the later steps, then adds positions, sensitive points and Moon data
 * in that order. Events travel as fixed-column strings, which the highlight tests, colours, marks
 * and click actions all read by position. DrawDailyTable runs the same painter twice over this
 * data: the first pass finds widths and heights, the second fills the bands and draws. Both passes
 * must therefore take the same steps, or the fills no longer match the rows.
 */
#include "calculation/Planets.h"
#include "forecasts/DailyForecastTable.h"

#include "calculation/EqArcs.h"
#include "calculation/ForecastHighlight.h"
#include "calculation/MonthEphemeris.h"
#include "calculation/Moon.h"
#include "calculation/SensitivePoints.h"
#include "drawing/PanelKit.h"
#include "drawing/PictureBuffers.h"
#include "forecasts/ForecastTexts.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "records/ChartRecord.h"
#include "tables/AspectTableText.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

const ColorValue GreyedColor = RgbToColor(183, 183, 183);
const ColorValue OrbColor = RgbToColor(121, 121, 121);
const ColorValue FrameColor = RgbToColor(130, 130, 130);
const ColorValue RuleColor = RgbToColor(187, 187, 187);
const ColorValue GroupRuleColor = RgbToColor(221, 221, 221);
const ColorValue HouseColor = RgbToColor(153, 0, 170);

constexpr int LunarPlaceText = 113;  // the lunar days' place line
constexpr int PolarPlaceText = 114;  // no lunar days beyond the polar circles
// Compared with the latitude without its sign, so one limit serves both hemispheres; a place at
// exactly 66.56 still gets the lunar line.
constexpr double PolarLatitude = 66.56;
using Points::Mars, Points::Saturn, Points::Neptune, Points::SouthNode;

// Columns count from 1, and text that is no number gives -1, which cannot be mistaken for a point
// code. In an aspect item columns 1-2 are the moving point, 3-5 the angle, 6-7 the other point and
// 8 the class letter: "0512010s" gives 5, 120 and 10.
int Field(const QString& text, int first, int count) { return StrToIntDef(Copy1(text, first, count), -1); }

// The techniques of the long-term block: factor, title, letter and the
// chart kind whose settings colour its aspects.
struct SectionRule {
    // Position of the technique's switch in the factor flags, counted from 1.
    int Factor;
    int Title;
    QChar Letter;
};
// The order here is the order of the sections in the picture. Factors 1 and 8 belong to the natal
// arcs and 7 to the slow transits, which are added separately before and after these.
constexpr SectionRule TechniqueSections[] = {
    {2, 2, u'P'}, {3, 3, u'W'}, {4, 4, u'A'}, {5, 5, u'X'}, {6, 6, u'Z'},
};

bool FactorOn(const QString& flags, int factor) { return CharAt1(flags, factor) == QLatin1Char('1'); }

// The style lists go into the section itself, so the painter can colour its events without access
// to the session.
DailySection SectionOf(int title, QChar letter, const QStringList& items, const TechniqueSettings& settings)
{
    return {title, letter, items, settings.Orbs.Applying, settings.Orbs.Separating};
}

QStringList ItemsOf(const ForecastAspects& aspects)
{
    QStringList items;
    items.reserve(static_cast<int>(aspects.size()));
    for (const ForecastAspect& aspect : aspects)
        items << aspect.Item();
    return items;
}

// Splits one filtered list into a strong and an ordinary section by the case of column 8. A factor
// that is switched on gets its section even when no event falls into it, so its heading is still
// drawn.
void AddNatalArcSections(DailyForecastData& data, const ForecastSession& session)
{
    const QStringList shown = NatalArcsShown(session.NatalArcs.Events, session.Moment);
    const TechniqueSettings& natal = session.Snapshot.Natal().Settings;
    // Strong arcs have an upper-case class letter, ordinary ones a lower-case one.
    for (const bool ordinary : {false, true}) {
        // The strong arcs hang on flag 1 and the ordinary ones on flag 8, so either section can
        // appear without the other.
        if (!FactorOn(session.FactorFlags, ordinary ? 8 : 1))
            continue;
        QStringList items;
        for (const QString& line : shown) {
            if (CharAt1(line, 8).isLower() == ordinary)
                items << line;
        }
        data.Sections.push_back(SectionOf(ordinary ? 1 : 0, QLatin1Char('E'), items, natal));
    }
}

// The progression search serves both P and W, told apart by a direction of 1 or -1; the other
// three letters go to the direction search, which takes them in lower case. Each technique
// searches with its own natal points and settings.
void AddTechniqueSections(DailyForecastData& data, const ForecastSession& session)
{
    // Both searches require this argument, but nothing here reads it afterwards. The day's
    // positions come from the separate chart of the transit search, so reusing it from one
    // technique to the next does not disturb them.
    MovingPointData moving;
    for (const SectionRule& rule : TechniqueSections) {
        if (!FactorOn(session.FactorFlags, rule.Factor))
            continue;
        const TechniqueNatal& technique = session.Snapshot.Of(rule.Letter);
        ForecastAspects found;
        if (rule.Letter == QLatin1Char('P') || rule.Letter == QLatin1Char('W')) {
            found = CalcProgressionAspects(session.Moment, session.BirthStamp, rule.Letter == QLatin1Char('P') ? 1 : -1,
                                           technique.Points, technique.Settings, session.FactorFlags, moving);
        } else {
            found = CalcDirectionAspects(session.Moment, session.BirthStamp, rule.Letter.toLower(), technique.Points,
                                         technique.Settings, session.FactorFlags, moving);
        }
        data.Sections.push_back(SectionOf(rule.Title, rule.Letter, ItemsOf(found), technique.Settings));
    }
}

// Adds one row for each slot switched on, also when the point could not be computed, so that the
// table shows a dash instead of dropping the row. Later steps look up the Sun and Moon in this
// list.
void AddPositions(DailyForecastData& data, const ForecastSession& session, const MovingPointData& transits, double jd)
{
    const TechniqueNatal& transit = session.Snapshot.Of(QLatin1Char('T'));
    const SkyView view{transit.Settings.Aberration, std::nullopt};
    for (int slot = 0; slot < ForecastPointSlots; ++slot) {
        if (!IsTransitSlotOn(slot, session.FactorFlags))
            continue;
        DailyPosition position;
        position.Slot = slot;
        position.Code = ForecastSlotPoints[slot];
        const MovingPoint& known = transits.Slots[slot];
        // The transit search took the longitude already; the declination is
        // only there when the transits look at parallels.
        position.Point = known.InUse && known.HasDeclination
                             ? known
                             : EphemerisPoint(position.Code, jd, transit.Settings.Aberration, true);
        if (position.Point.InUse) {
            // Slots outside 2 to 13 keep a null motion letter, which PositionText takes as nothing
            // to show.
            if (slot >= 2 && slot <= 13)
                position.Motion = GetMotion(position.Code, jd, view);
            position.House = GetHouse(session.Snapshot.NatalCusps(), 0, position.Point.Longitude);
        }
        data.Positions.push_back(position);
    }
}

// Gives null both when the point's slot is switched off and when its position could not be
// computed, so callers must check. The pointer leads into data.Positions and is lost if that
// vector grows.
const MovingPoint* PositionOf(const DailyForecastData& data, PointCode code)
{
    for (const DailyPosition& position : data.Positions) {
        if (position.Code == code && position.Point.InUse)
            return &position.Point;
    }
    return nullptr;
}

// Must run after AddPositions, whose rows supply the Sun and the Moon.
void AddMoon(DailyForecastData& data, const ForecastSession& session, const QString& location)
{
    const MovingPoint* sun = PositionOf(data, 1);
    const MovingPoint* moon = PositionOf(data, 2);
    const std::array<double, 2> coords = ParseLocationCoords(location);
    const std::vector<double> geo{coords[0], coords[1]};
    // Needs only the moment and the place, so it stands before the check below: the lunar day is
    // known even when the Sun or the Moon has no row. Phase, sign and void course then keep their
    // empty defaults.
    GetLunarDay(session.Moment, geo, SkyView{}, data.LunarDay);
    if (sun == nullptr || moon == nullptr)
        return;
    GetMoonPhaseCode(ArrayToTimestamp(session.Moment), data.PhaseCode, Norm360(moon->Longitude - sun->Longitude));
    // Whole signs of 30 degrees counted from 1: a longitude of 95.5 gives 3 + 1 = 4. The result
    // stays within 1-12 as long as the longitude is below 360.
    data.MoonSign = static_cast<int>(moon->Longitude / 30.0) + 1;
    // The forecast moon meets the planets only, as a chart without houses sees it.
    MoonCourseChart course;
    course.ChartKind = QLatin1Char('N');
    GetVoidOfCourseStart(session.Moment, course, data.VoidStart);
}

// The fraction is cut off, not rounded, so an upper limit in whole degrees reaches almost a degree
// further: 92.9 becomes 92 and still lies in 87-92, while 86.9 becomes 86 and does not.
int TruncDistance(double a, double b) { return static_cast<int>(AngleDistance(a - b)); }

bool InRanges(int value, std::initializer_list<std::pair<int, int>> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [value](const auto& range) { return value >= range.first && value <= range.second; });
}

} // namespace

// Keeps the order of Events, and with it decides which listing of a repeated arc survives: the
// first one inside the window. A listing outside the window is skipped before it is remembered, so
// it does not block a later one.
QStringList NatalArcsShown(const QStringList& Events, const TimeArray& Moment)
{
    QStringList shown;
    QSet<QString> seen;
    for (const QString& line : Events) {
        const int months = Copy1(line, 3, 3) == QStringLiteral("000") ? 12 : 6;
        QString first, last;
        // The month passed may fall below 1 or rise above 12, for example March less 6 gives -3;
        // carrying it into the neighbouring year is left to GetMonthKey.
        GetMonthKey(Moment.at(0), Moment.at(1) - months, first);
        GetMonthKey(Moment.at(0), Moment.at(1) + months, last);
        const QString key = Copy1(line, 9, 6);
        const QString arc = line.left(8);
        // The keys are compared as text, which follows the calendar only while they all have the
        // same fixed width. Both end months count as inside.
        if (key < first || key > last || seen.contains(arc))
            continue;
        seen.insert(arc);
        shown << line;
    }
    return shown;
}

// A negative longitude marks a point that is not available: without the planet there is no
// penalty, and without the node or Saturn just that test falls away. The two tests do not add up,
// so the result is 30 at most. The vector must reach up to the highest code read, since at()
// throws otherwise.
int NatalPenalty(const std::vector<double>& NatalPoints, PointCode Planet)
{
    const double planet = NatalPoints.at(Planet);
    if (planet < 0)
        return 0;
    const double node = NatalPoints.at(SouthNode);
    if (node >= 0 && AngleDistance(planet - node) < 5)
        return 30;
    const double saturn = NatalPoints.at(Saturn);
    // With the planet at 100 and Saturn at 190.5 the distance of 90.5 is cut to 90, which lies in
    // 87-92 and gives 30. A conjunction with Saturn is in none of the ranges and gives 0.
    if (saturn >= 0 && InRanges(TruncDistance(planet, saturn), {{44, 45}, {87, 92}, {134, 135}, {176, 180}}))
        return 30;
    return 0;
}

DailyForecastData CalcDailyForecast(const ForecastSession& Session, const QString& Location)
{
    DailyForecastData data;
    data.Record = Session.Record;
    data.Moment = Session.Moment;
    data.Location = Location;
    data.HouseLinks = Session.Snapshot.HouseLinks;
    // Only the first seven flags open the block; flag 8 adds the ordinary arcs to a block that one
    // of the others has opened.
    data.LongTermBlock = Session.FactorFlags.left(7) != QStringLiteral("0000000");

    // The day's transits always search with the transit orbs, whichever
    // techniques were searched before.
    const TechniqueNatal& transit = Session.Snapshot.Of(QLatin1Char('T'));
    MovingPointData transitChart;
    // One search serves both transit lists below, each taking its own filter of it. It also fills
    // transitChart, which the slow-transit filter and AddPositions read, so it has to come before
    // them.
    const ForecastAspects transits =
        CalcTransitAspects(Session.Moment, transit.Points, transit.Settings, Session.FactorFlags, transitChart);
    data.TransitApplying = transit.Settings.Orbs.Applying;
    data.TransitSeparating = transit.Settings.Orbs.Separating;

    if (data.LongTermBlock) {
        AddNatalArcSections(data, Session);
        AddTechniqueSections(data, Session);
        // Comes after the techniques so that the slow transits close the long-term block.
        if (FactorOn(Session.FactorFlags, 7)) {
            data.Sections.push_back(SectionOf(7, QLatin1Char('T'),
                                              ItemsOf(FilterSlowTransits(transits, Session.FactorFlags, transitChart)),
                                              transit.Settings));
        }
    }
    data.DayTransits = ItemsOf(FilterTransitsByDays(transits, Session.FactorFlags));

    const double jd = GetJulianDay(Session.Moment);
    AddPositions(data, Session, transitChart, jd);
    const std::vector<double>& natal = Session.Snapshot.Natal().Points.Longitudes;
    data.MarsPenalty = NatalPenalty(natal, Mars);
    data.NeptunePenalty = NatalPenalty(natal, Neptune);
    // Without a Sun position the list stays empty, and the Sun column then shows its text for
    // none.
    if (const MovingPoint* sun = PositionOf(data, 1))
        data.SunPoints = ListNearLongitude(Session.SensitivePoints, sun->Longitude);
    AddMoon(data, Session, Location);
    return data;
}

// Columns 1-2 are compared with 6-7 (mid counts from 0): "0518005s" becomes "t0518005s", while
// "0518007s" becomes "T0518007s". Other techniques keep their letter even when both points are the
// same.
QString DailyEventKey(QChar Letter, const QString& Item)
{
    if (Letter == QLatin1Char('T') && Item.left(2) == Item.mid(5, 2))
        return QLatin1Char('t') + Item;
    return Letter + Item;
}

QString DayTransitAction(const QString& Item)
{
    const QString action = QStringLiteral("ft") + Item;
    // A text comparison, which orders the codes rightly because they have two digits each: "06"
    // and "10" pass, "05" does not.
    return Item.left(2) > QStringLiteral("05") ? action + QStringLiteral("e55") : action;
}

// Any negative Kind means no highlight, while 0 is already a real area. Natal arcs are tested by
// their two points and angle, passed in that order although the angle stands between the points in
// the item; other events are tested by their key.
bool IsDailyEventShown(int Kind, QChar Letter, const QString& Item, const DailyForecastData& Data,
                       const QStringList& HighlightLines)
{
    if (Kind < 0)
        return true;
    if (Letter == QLatin1Char('E'))
        return IsFactorEvent(Kind, Field(Item, 1, 2), Field(Item, 6, 2), Field(Item, 3, 3), Data.Record);
    return IsEventHighlighted(Kind, DailyEventKey(Letter, Item), Data.Record, HighlightLines, Data.HouseLinks);
}

// An upper-case class letter stands for a partile aspect and gets the side mark and the exact
// mark; WithOrb has no effect on it.
QString TransitMarks(const QString& Item, bool WithOrb)
{
    const QChar letter = CharAt1(Item, 8);
    const QString marks = ForecastMarkLetters;
    const QString side = QString(CharAt1(marks, IsApplyingLetter(letter) ? 1 : 2));
    if (letter.isUpper())
        return side + CharAt1(marks, 3);
    if (!WithOrb)
        return side;
    // The orb starts in column 10 in arc seconds and may carry a sign. The integer division keeps
    // full degrees only: -5400 gives 5400 / 3600 = 1. An unreadable orb counts as 0.
    const int orb = std::abs(StrToIntDef(Trim(CopyFrom1(Item, 10)), 0));
    return QString::number(orb / 3600) + side;
}

DailyTableTexts LoadDailyTableTexts()
{
    DailyTableTexts texts;
    texts.Forecast = ReadLanguageSection(QStringLiteral("Forecast"));
    texts.FactorsTitle = SectionLine(ReadLanguageSection(QStringLiteral("DateTime")), 3);
    return texts;
}

namespace {

// Where the bands of the table lie; the first pass finds them, the second
// fills the bands and draws over them.
struct DailyLayout {
    int LongTermEnd = 0; // bottom of the long-term block, 0 without one
    int FooterTop = 0;
    // The y of the rule below the footer; the second pass fills the day block down to it.
    int Bottom = 0;
    // Becomes the height of the final image, so it has to take in the place line below the table.
    int Height = 0;
};

// The columns of the day block, measured on their contents: a translation
// or a long name widens its column, and the picture with it.
struct DayColumns {
    std::array<int, 3> X{};     // left rule of each column
    std::array<int, 3> Width{};
    int NameX = 0, PositionX = 0, DeclinationX = 0, HouseCentre = 0;
    // TransitX and MarksX are left edges, while OrbRight is a right edge to which the orbs are
    // aligned.
    int TransitX = 0, OrbRight = 0, MarksX = 0;
    int Right = 0;              // the right frame
};

// A sensitive point near the Sun as its row shows it.
struct SunRow {
    QString Line;   // the listed line, its general mark made ':' for a marked point without a highlight
    QString Text;
    QString Before; // the text before the star, when one is drawn
    bool Black = true;
};

// MeasureColumns measures this same text, so a change of its form widens the column by itself. The
// narrow spaces keep the sign and its figures close together.
QString PositionText(const DailyPosition& position)
{
    if (!position.Point.InUse)
        return QStringLiteral("–");
    QString text = QStringLiteral("– ") + NarrowSpace +
                   FormatSignPosition(FormatLongitude({true, true, true}, position.Point.Longitude))
                       .replace(QStringLiteral("' "), QStringLiteral("'") + NarrowSpace);
    if (!position.Motion.isNull())
        text += QLatin1Char(' ') + MotionText(position.Motion);
    return text;
}

// Columns 1, 2-3 and 4-5 of the line hold the whole degrees, the cusp and the planet; column 21
// holds the general mark and the areas' marks start at 22. The line is taken by value because it
// may be altered, and the altered form ends up in the click action.
SunRow SunRowOf(QString line, int kind, const QString& record)
{
    const int cusp = Field(line, 2, 2);
    const int planet = Field(line, 4, 2);
    // No highlight reads the general mark in column 21, area 0 reads column 22 and area 3 column
    // 25.
    const int markAt = kind < 0 ? 21 : 22 + kind;
    const QString later = Copy1(line, 23, SensitiveTopicCount - 9);
    const QChar first = CharAt1(line, 22);
    // A point whose areas differ is marked: its own areas decide its colour.
    const bool marked = (first == QLatin1Char('*') && later.contains(QLatin1Char('.'))) ||
                        (first == QLatin1Char('.') && later.contains(QLatin1Char('*')));
    SunRow row;
    row.Black = kind < 0 || IsFactorEvent(kind, cusp, planet, 1, record);
    // Replaces the result of the factor test above: for a marked point the mark of the chosen area
    // has the last word.
    if (marked && kind >= 0)
        row.Black = CharAt1(line, markAt) == QLatin1Char('*');
    // Index 20 is column 21, the very column read as the mark below, so this must come first for
    // the ':' to appear between the names. A marked line has a character in column 22, so the
    // index exists.
    if (marked && kind < 0)
        line[20] = QLatin1Char(':');
    row.Line = line;
    const QChar mark = CharAt1(line, markAt);
    // The Sun's own line is its return to the natal place.
    const QString firstName = cusp == 0 ? PointNames.value(1) : PointNames.value(cusp + 25);
    const bool star = mark == QLatin1Char('*');
    // A star is not written into the text; a gap is left for it, and SunColumn draws it there in a
    // smaller size.
    row.Text = firstName + (star ? QStringLiteral("  ") + NarrowSpace : QString(mark)) +
               PointNames.value(std::max(planet, 1));
    const int degrees = Field(line, 1, 1);
    const QString near = degrees >= 3 ? QStringLiteral("≈ ") : QString();
    if (degrees >= 3)
        row.Text = near + row.Text + QStringLiteral(" [") + QString::number(degrees) + QLatin1Char(']');
    // Must begin exactly as Text does, the "≈ " included, because its width places the star in the
    // gap.
    if (star)
        row.Before = near + firstName;
    return row;
}

// Draws the whole table on the given canvas. Without a layout it is the measuring pass: texts and
// rules are drawn all the same, but Fill does nothing as the lower edges are not yet known. It
// keeps references to its arguments, so these must outlive it.
class DailyPainter {
public:
    DailyPainter(const PageStyle& style, const DailyForecastData& data, const DailyTableTexts& texts, int kind,
                 const QStringList& lines, QChar mode, QPainter& canvas, const DailyLayout* layout)
        : S_(style), D_(data), X_(texts), Kind_(kind), Lines_(lines), Mode_(mode), C_(canvas), Layout_(layout)
        , SI_(style.ScaleIndex)
    {
        // The rows must be ready before the columns are measured, because their texts decide the
        // width of the third column.
        for (const QString& line : D_.SunPoints)
            SunRows_.push_back(SunRowOf(line, Kind_, D_.Record));
        MeasureColumns();
    }

    DailyLayout Paint();
    int Width() const { return W_; }
    QStringList Hotspots;

private:
    // Scales a length given for the normal size; the row and gap heights below grow in steps of
    // the scale index instead.
    int R(double v) const { return static_cast<int>(std::lround(v * S_.ScaleFactor())); }
    int Row() const { return 22 + 2 * SI_; }
    int Gap() const { return SI_ + 8; }
    int BandHeight() const { return 22 + 3 * SI_; }
    // Tells the modes that use the page's own text colour from the printable ones, which print the
    // heading in black.
    bool Screen() const { return Mode_ == QLatin1Char('0') || Mode_ == QLatin1Char('P'); }
    ColorValue TextColor() const { return Screen() ? S_.Colors.TextColor : 0; }
    QString Title(int index) const { return SectionLine(X_.Forecast, FirstTitleLine + index); }
    void Font(ColorValue color) { SetPageFont(C_, S_, color); }
    // The width is taken with the font set at that moment, so call this before changing the font
    // the text was drawn with.
    void Spot(int x, int y, const QString& text, const QString& action)
    {
        Hotspots << FormatHotspot(x, y, TextWidth(C_, text), action);
    }
    void Fill(int top, int bottom, ColorValue color)
    {
        if (Layout_ != nullptr && bottom > top)
            C_.fillRect(SI_ + 10, top, Cols_.Right - SI_ - 10, bottom - top, QtColor(color));
    }
    void Rule(int y, ColorValue color, int width)
    {
        C_.setPen(QPen(QtColor(color), width));
        // The start moves left as the pen gets thicker: a width of 1 begins on the left frame at
        // SI_ + 10, a width of 2 one pixel before it, so the corner stays closed.
        DrawLine(C_, SI_ + 11 - width, y, Cols_.Right, y);
    }
    ColorValue AspectColor(const QString& item, const QStringList& applying, const QStringList& separating) const;
    int Widest(const QStringList& texts)
    {
        int widest = 0;
        for (const QString& text : texts)
            widest = std::max(widest, TextWidth(C_, text));
        return widest;
    }
    void MeasureColumns();

    void Heading();
    int LongTermBlock(int y);
    void Event(const DailySection& section, const QString& item, int& x, int& y);
    int PositionsColumn(int top);
    int TransitsColumn(int top);
    int SunColumn(int top);
    int Footer(int y);

    const PageStyle& S_;
    const DailyForecastData& D_;
    const DailyTableTexts& X_;
    const int Kind_;
    const QStringList& Lines_;
    const QChar Mode_;
    QPainter& C_;
    const DailyLayout* Layout_;
    const int SI_;
    std::vector<SunRow> SunRows_;
    DayColumns Cols_;
    int W_ = 0;
};

// Works from left to right, each position being the larger of its normal place and the room its
// contents need, so one long name pushes along all that follows. The font has to be set first, as
// the widths depend on it.
void DailyPainter::MeasureColumns()
{
    Font(0);
    QStringList names, positions, declinations, aspects, orbs, sunTexts;
    for (const DailyPosition& position : D_.Positions) {
        names << PointNames.value(position.Code);
        positions << PositionText(position);
        declinations << FormatLatitude(position.Point.Declination);
    }
    for (const QString& item : D_.DayTransits) {
        aspects << FormatAspectCode(item);
        orbs << FormatArcSec(StrToIntDef(Trim(CopyFrom1(item, 10)), 0));
    }
    for (const SunRow& row : SunRows_)
        sunTexts << row.Text;
    const int houseWidth = TextWidth(C_, QStringLiteral("12"));
    DayColumns& c = Cols_;
    c.X[0] = 10 + SI_;
    c.NameX = 2 * SI_ + 20;
    c.PositionX = std::max(4 * SI_ + 46, c.NameX + Widest(names) + Gap());
    c.DeclinationX = std::max(R(185), c.PositionX + Widest(positions) + Gap());
    c.HouseCentre = std::max(R(278), c.DeclinationX + Widest(declinations) + Gap() + houseWidth / 2);
    c.Width[0] = std::max(R(290), c.HouseCentre + houseWidth / 2 + Gap() - c.X[0]);
    c.X[1] = c.X[0] + c.Width[0];
    c.TransitX = c.X[1] + R(12);
    c.OrbRight = std::max(c.X[1] + R(174), c.TransitX + Widest(aspects) + Gap() + Widest(orbs));
    c.MarksX = c.OrbRight + R(4);
    // Takes all the mark letters together, more than a row shows, plus the dot and digit that some
    // transits add.
    const int marks = TextWidth(C_, ForecastMarkLetters + QStringLiteral(".9"));
    c.Width[1] = std::max(R(205), c.MarksX + marks + Gap() - c.X[1]);
    c.X[2] = c.X[1] + c.Width[1];
    // The fixed part is what remains of a picture R(644) wide. At a scale of 1 with index 0 it is
    // 644 - 290 - 205 - 20 - 1 = 128, and 10 + 290 + 205 + 128 + 11 gives 644 again. A column
    // wider than normal widens the picture by the same amount.
    c.Width[2] = std::max(R(644) - R(290) - R(205) - 2 * (10 + SI_) - 1, Widest(sunTexts) + 2 * Gap());
    c.Right = c.X[2] + c.Width[2];
    W_ = c.Right + 11 + SI_;
}

ColorValue DailyPainter::AspectColor(const QString& item, const QStringList& applying,
                                     const QStringList& separating) const
{
    AspectEntry entry;
    entry.Angle = Field(item, 3, 3);
    // Any class letter but 's' or 'S' is coloured from the applying list.
    entry.Separating = CharAt1(item, 8).toLower() == QLatin1Char('s');
    return AspectEntryColor(entry, applying, separating, S_.Monochrome());
}

// The date and the name stand above the table on the page background and so take the page's text
// colour, unlike the black texts on the table cells. Both are centred on the measured width.
void DailyPainter::Heading()
{
    const int y0 = R(52);
    Font(TextColor());
    const QString title = WeekdayNames2.value(WeekdayOf(D_.Moment)) + QStringLiteral(", ") +
                          FormatTimestamp(ArrayToTimestamp(D_.Moment)) + QStringLiteral(" GMT");
    const int titleX = (W_ - TextWidth(C_, title)) / 2;
    TextOut(C_, titleX, 3 * SI_ + 30, title);
    Spot(titleX, 3 * SI_ + 30, title, QStringLiteral("NewDate"));
    const QString name = ChartRecordFields::Parse(D_.Record).TrimmedName();
    TextOut(C_, (W_ - TextWidth(C_, name)) / 2, SI_ + 8, name);
    Fill(y0, y0 + BandHeight(), S_.Colors.HeaderCellColor);
    Rule(y0, FrameColor, S_.PenWidth());
    Rule(y0 + BandHeight(), RuleColor, 1);
}

// Draws one event and moves x, and on a wrap also y, for the next one. LongTermBlock goes on from
// the changed y, so a section takes as many rows as its events need.
void DailyPainter::Event(const DailySection& section, const QString& item, int& x, int& y)
{
    const QChar letter = section.Letter;
    const QString text =
        letter == QLatin1Char('E') ? FormatPointCode(CharAt1(item, 8) + item) : FormatAspectCode(item);
    const bool shown = IsDailyEventShown(Kind_, letter, item, D_, Lines_);
    const QString suffix = letter == QLatin1Char('T')
                               ? QString(NarrowSpace) + QChar(0x00B7) + NarrowSpace + TransitMarks(item, true)
                               : QString();
    Font(0);
    const int width = TextWidth(C_, text) + TextWidth(C_, suffix);
    // The second condition keeps an event wider than a whole row from wrapping when it already
    // stands at the left margin, which would just leave an empty row.
    if (x + width > Cols_.Right - Gap() && x > 2 * SI_ + 20) {
        x = 2 * SI_ + 20;
        y += Row();
    }
    Font(shown ? AspectColor(item, section.ApplyingStyles, section.SeparatingStyles) : GreyedColor);
    TextOut(C_, x, y, text);
    // The clickable area covers the aspect text alone, not the orb and marks behind it.
    Spot(x, y, text, QStringLiteral("f") + letter.toLower() + item);
    int drawn = TextWidth(C_, text);
    if (!suffix.isEmpty()) {
        Font(shown ? OrbColor : GreyedColor);
        TextOut(C_, x + drawn, y, suffix);
        drawn += TextWidth(C_, suffix);
    }
    x += drawn + 2 * SI_ + 20;
}

// Returns where the header band of the day block begins, which Paint also records as LongTermEnd.
// A section without events still takes one row for its heading.
int DailyPainter::LongTermBlock(int y)
{
    Font(0);
    const QString title = X_.FactorsTitle;
    TextOut(C_, (W_ - TextWidth(C_, title)) / 2, R(52) + 3 + SI_ / 2, title);
    for (const DailySection& section : D_.Sections) {
        y += SI_ + 8;
        Font(0);
        const QString heading = Title(section.Title);
        TextOut(C_, 2 * SI_ + 20, y, heading);
        int x = TextWidth(C_, heading) + 3 * SI_ + 30;
        for (const QString& item : section.Items)
            Event(section, item, x, y);
        y += 20 + 2 * SI_;
    }
    return y + 8 + SI_;
}

// Returns the y below its last row, as the two other columns do; the longest of the three sets the
// footer.
int DailyPainter::PositionsColumn(int top)
{
    int y = top;
    for (const DailyPosition& position : D_.Positions) {
        Font(0);
        TextOut(C_, Cols_.NameX, y, PointNames.value(position.Code));
        TextOut(C_, Cols_.PositionX, y, PositionText(position));
        if (position.Point.InUse) {
            TextOut(C_, Cols_.DeclinationX, y, FormatLatitude(position.Point.Declination));
            Font(S_.Monochrome() ? 0 : HouseColor);
            const QString house = QString::number(position.House);
            TextOut(C_, Cols_.HouseCentre - TextWidth(C_, house) / 2, y, house);
        }
        y += Row();
    }
    return y;
}

int DailyPainter::TransitsColumn(int top)
{
    const int x = Cols_.TransitX;
    int y = top;
    // value() gives an empty text for an empty list, so a day without transits needs no check of
    // its own.
    QString group = D_.DayTransits.value(0).left(2);
    for (int i = 0; i < D_.DayTransits.size(); ++i) {
        const QString& item = D_.DayTransits[i];
        const bool shown = IsDailyEventShown(Kind_, QLatin1Char('T'), item, D_, Lines_);
        Font(shown ? AspectColor(item, D_.TransitApplying, D_.TransitSeparating) : GreyedColor);
        const QString text = FormatAspectCode(item);
        TextOut(C_, x, y, text);
        Spot(x, y, text, DayTransitAction(item));
        Font(shown ? OrbColor : GreyedColor);
        // Every transit of the day shows its orb, a partile one too (beside
        // its exact mark): how close it is matters on the day itself.
        const QString orb = FormatArcSec(StrToIntDef(Trim(CopyFrom1(item, 10)), 0));
        TextOut(C_, Cols_.OrbRight - TextWidth(C_, orb), y, orb);
        QString marks = TransitMarks(item, false);
        if (item.left(2) > QStringLiteral("05"))
            marks += QLatin1Char('.') + CharAt1(item, 9);
        TextOut(C_, Cols_.MarksX, y, marks);
        const QString next = D_.DayTransits.value(i + 1).left(2);
        // The text after the last transit is empty, so no rule is drawn below the final group.
        if (!next.isEmpty() && next != group) {
            // A light rule between the transits of one planet and the next.
            C_.setPen(QPen(QtColor(GroupRuleColor), 1));
            // With scale index 0 a row is 22 high: the rule lies at y + 23 and the next group
            // starts at y + 27.
            DrawLine(C_, x - 6, y + Row() + 1, Cols_.X[2] - Gap(), y + Row() + 1);
            y += 5 + SI_;
            group = next;
        }
        y += Row();
    }
    return y;
}

int DailyPainter::SunColumn(int top)
{
    const int centre = Cols_.X[2] + Cols_.Width[2] / 2;
    int y = top;
    if (SunRows_.empty()) {
        // With an area highlighted the empty column is greyed like the events outside that area.
        Font(Kind_ < 0 ? 0 : GreyedColor);
        TextOut(C_, centre - TextWidth(C_, NoneText) / 2, y, NoneText);
        return y + Row();
    }
    for (const SunRow& row : SunRows_) {
        Font(row.Black ? 0 : GreyedColor);
        const int x = centre - TextWidth(C_, row.Text) / 2;
        TextOut(C_, x, y, row.Text);
        Spot(x, y, row.Text, QStringLiteral("QQ") + row.Line);
        if (!row.Before.isEmpty()) {
            // The star in the gap is smaller than the names it joins.
            const int starX = x + TextWidth(C_, row.Before) + 2;
            SetCanvasFont(C_, QStringLiteral("Verdana"), SI_ >= 3 ? 15 : 12, 0, 0, 0, 1);
            SetFontColor(C_, row.Black ? 0 : GreyedColor);
            TextOut(C_, starX, y + 4 + 2 * (SI_ / 4) + SI_ / 3, QStringLiteral("*"));
        }
        y += Row();
    }
    return y;
}

// Writes the lunar day and phase on the left, the Moon's sign and void course on the right; each
// is left out when its data is empty. Returns the y of the closing rule.
int DailyPainter::Footer(int y)
{
    const int x = 6 * SI_ + 60;
    const int secondX = Cols_.X[1] + 5 * SI_ + 50;
    Font(Kind_ < 0 ? 0 : GreyedColor);
    int phaseY = y + 4 + SI_;
    const QString day = D_.LunarDay.left(2);
    // Two digits other than "00" are required, so an empty or unknown lunar day is skipped and the
    // phase moves up to its line.
    if (day.size() == 2 && day != QStringLiteral("00")) {
        const int n = day.toInt();
        const QString text = QString::number(n) + MainList131.value(n) + QLatin1Char(' ') + MainText135;
        TextOut(C_, x, phaseY, text);
        Spot(x, phaseY, text, QStringLiteral("LF") + QString::number(n));
        phaseY += static_cast<int>(std::lround(1.5 * SI_ + 22));
    }
    if (!D_.PhaseCode.isEmpty()) {
        QString phase = D_.PhaseCode;
        GetMoonPhaseText(D_.PhaseCode.left(1), phase);
        TextOut(C_, x, phaseY, phase);
        Spot(x, phaseY, phase, QStringLiteral("MP") + D_.PhaseCode.left(1).toLower() + D_.PhaseCode.mid(1));
    }
    if (D_.MoonSign > 0) {
        const QString sign = BodyNames.value(2) + QLatin1Char(' ') + MainList95.value(D_.MoonSign);
        TextOut(C_, secondX, y + 4 + SI_, sign);
        Spot(secondX, y + 4 + SI_, sign, QStringLiteral("MS") + IntToStrZero(D_.MoonSign, 2));
    }
    if (!D_.VoidStart.isEmpty()) {
        // Two digits of point code, then the angle: "06090" shows 90 and the name of point 6.
        // Reading the angle as a number drops its leading zeros.
        const QString text = VoidOfCourseText + QStringLiteral("  [") + NarrowSpace +
                             QString::number(StrToIntDef(D_.VoidStart.mid(2), 0)) + QChar(0x00B7) +
                             PointNames.value(Field(D_.VoidStart, 1, 2)) + NarrowSpace + QLatin1Char(']');
        TextOut(C_, secondX, y + 26 + 2 * SI_, text);
        Spot(secondX, y + 26 + 2 * SI_, text, QStringLiteral("VM") + D_.VoidStart);
    }
    // The footer keeps a least height for two lines even when empty. At index 0 with y = 300, both
    // left lines lead to 326 + 22 = 348, the same as 300 + 48.
    return std::max(phaseY + Row(), y + 48 + 5 * SI_);
}

// Each band is filled before its texts and rules are drawn, since a later fill would cover them.
// The positions returned by the first pass are the ones the second reads from Layout_.
DailyLayout DailyPainter::Paint()
{
    DailyLayout found;
    Heading();
    int y = R(52);
    if (D_.LongTermBlock) {
        // Fill has its own check for a missing layout, but its argument already reads through the
        // pointer, so the check is needed here as well.
        if (Layout_ != nullptr)
            Fill(y + BandHeight(), Layout_->LongTermEnd, S_.Colors.TableColor);
        y = LongTermBlock(y + BandHeight());
        found.LongTermEnd = y;
        Fill(y, y + BandHeight(), S_.Colors.HeaderCellColor);
        Rule(y, FrameColor, S_.PenWidth());
        Rule(y + BandHeight(), RuleColor, 1);
    }
    const int bandBottom = y + BandHeight();
    // Starts one pixel lower so that the rule under the header band stays visible.
    if (Layout_ != nullptr)
        Fill(bandBottom + 1, Layout_->Bottom, S_.Colors.TableColor);
    Font(0);
    for (int i = 0; i < 3; ++i) {
        const QString header = Title(8 + i);
        TextOut(C_, Cols_.X[i] + (Cols_.Width[i] - TextWidth(C_, header)) / 2, y + 3 + SI_ / 2, header);
    }
    const int top = y + 28 + 3 * SI_;
    // The columns share one top and run in the order written, which also sets the order of their
    // hotspots.
    const int bottom = std::max({PositionsColumn(top), TransitsColumn(top), SunColumn(top)});
    const int footer = bottom + 2 + SI_;
    found.FooterTop = footer;
    C_.setPen(QPen(QtColor(RuleColor), 1));
    DrawLine(C_, Cols_.X[1], y, Cols_.X[1], footer);
    DrawLine(C_, Cols_.X[2], y, Cols_.X[2], footer);
    Rule(footer, FrameColor, S_.PenWidth());
    const int last = Footer(footer);
    found.Bottom = last;
    Rule(last, FrameColor, S_.PenWidth());
    // The side frames come after the fills and run from the first header band to the closing rule,
    // whose y is known only once the footer is drawn.
    C_.setPen(QPen(QtColor(FrameColor), S_.PenWidth()));
    DrawLine(C_, SI_ + 10, R(52), SI_ + 10, last);
    DrawLine(C_, Cols_.Right, R(52), Cols_.Right, last);

    const std::array<double, 2> coords = ParseLocationCoords(D_.Location);
    // The lines' own leading " · " is left out.
    const QString place = std::abs(coords[0]) <= PolarLatitude
                              ? SectionLine(X_.Forecast, LunarPlaceText).mid(3) + QLatin1Char(' ') +
                                    LocationPlaceText(D_.Location)
                              : SectionLine(X_.Forecast, PolarPlaceText).mid(3);
    Font(OrbColor);
    const int placeY = last + 10 + SI_;
    TextOut(C_, 6 * SI_ + 60, placeY, place);
    found.Height = placeY + 30 + 3 * SI_;
    return found;
}

} // namespace

DailyTablePicture DrawDailyTable(const PageStyle& Style, const DailyForecastData& Data, const DailyTableTexts& Texts,
                                 int Kind, const QStringList& HighlightLines, QChar Mode)
{
    // Laid out first on a scrap picture, then drawn on one of its height.
    QImage scrap(1, 1, QImage::Format_RGB32);
    DailyLayout layout;
    int width = 0;
    {
        QPainter measure(&scrap);
        DailyPainter pass(Style, Data, Texts, Kind, HighlightLines, Mode, measure, nullptr);
        layout = pass.Paint();
        width = pass.Width();
    }
    DailyTablePicture picture;
    picture.Image = NewPicture(QSize(width, layout.Height));
    picture.Image.fill(QtColor(Style.Colors.BackgroundColor));
    QPainter canvas(&picture.Image);
    // Style, data, kind and mode must be the same as in the measuring pass, or the rows would no
    // longer fit the image and the filled bands. The layout is passed by address and has to live
    // until Paint returns.
    DailyPainter painter(Style, Data, Texts, Kind, HighlightLines, Mode, canvas, &layout);
    painter.Paint();
    // Taken from this pass alone; the measuring pass collected the same entries, which went away
    // with its painter.
    picture.Hotspots = painter.Hotspots;
    return picture;
}
