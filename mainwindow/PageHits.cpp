/*
 * Answers two questions about a mouse position on a chart page picture: which cursor and hint to
 * show, and which actions a click asks for. Both entry points choose by picture index and read the
 * same hit lists through the same box parsers, so hint and click agree on where a box lies. Panel
 * entries are fixed-column strings, while the wheel keeps coordinates by index. Nothing is carried
 * out here except in PassToLinkedWindow, which calls the linked windows and returns false for the
 * actions left to its caller.
 */
#include "mainwindow/PageHits.h"

#include "calculation/ChartKinds.h"
#include "calculation/Planets.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

namespace {

// Wheel indexes from 100 up belong to the outer ring and carry the point code plus 100: 153 is
// code 53 of the second chart.
constexpr int OuterRing = 100;
// Half the side of the centre square, compared strictly, so 39 pixels either way still count.
constexpr int WheelCentreReach = 40;
const QString LastConjunctionKey = QStringLiteral("-MoonLastConjunction");
const QString VoidMoonKeyPrefix = QStringLiteral("VM");

// A number of a fixed-column hit entry (start counted from 1).
int Field(const QString& entry, int start, int width)
{
    // Columns have fixed widths, so a change to a column in a painter must be matched in the box
    // parser that reads its list.
    return StrToIntChecked(Copy1(entry, start, width));
}

// A box of a panel hit list: the bottom is the top plus the row height, and
// every comparison is strict, so a box's edge belongs to none.
struct HitBox {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    bool Holds(const PageHitContext& c, QPoint at) const
    {
        // With a top of 10 and a row height of 16, the rows 11 to 25 are inside. Two boxes that
        // share an edge therefore never both answer on it.
        return Left < at.x() && at.x() < Right && Top < at.y() && at.y() < Top + c.RowHeight;
    }
};

// Header and partner header: left (3), right (3), top (3).
HitBox HeaderBox(const QString& entry)
{
    // "010200030" gives left 10, right 200 and top 30.
    return {Field(entry, 1, 3), Field(entry, 4, 3), Field(entry, 7, 3)};
}

// Data tables: left (3), right (3), top (4), then the point code.
HitBox DataTableBox(const QString& entry)
{
    return {Field(entry, 1, 3), Field(entry, 4, 3), Field(entry, 7, 4)};
}
int DataTablePoint(const QString& entry)
{
    // The code runs to the end of the entry, so its width is free.
    return StrToIntChecked(CopyFrom1(entry, 11));
}

// Point table and double grid: left (4), right (4), top (4), then the payload.
HitBox PointTableBox(const QString& entry)
{
    return {Field(entry, 1, 4), Field(entry, 5, 4), Field(entry, 9, 4)};
}
QString PointTablePayload(const QString& entry)
{
    // Kept as text because the double grid puts it into a meaning key unchanged; PointTablePoint
    // turns it into a number where a point code is wanted.
    return CopyFrom1(entry, 13);
}
int PointTablePoint(const QString& entry)
{
    return StrToIntChecked(PointTablePayload(entry));
}

// Moon panel: right (3), top (3), then a meaning key; the box starts at the
// panel's left edge.
HitBox MoonBox(const QString& entry)
{
    return {0, Field(entry, 1, 3), Field(entry, 4, 3)};
}
QString MoonKey(const QString& entry)
{
    return CopyFrom1(entry, 7);
}

// Finding weights: left (3), top (3), significator (1); 16 pixels wide.
HitBox FindingBox(const QString& entry)
{
    const int left = Field(entry, 1, 3);
    return {left, left + 16, Field(entry, 4, 3)};
}

bool IsAngleCode(int n)
{
    // These are the cusps 1, 4, 7 and 10 with 40 added, while the other cusps on the wheel have 50
    // added.
    return n == 41 || n == 44 || n == 47 || n == 50;
}

const ChartState& RingChart(const PageHitContext& c, int index)
{
    // An index of the outer ring dereferences Second, so the context must set it whenever the page
    // holds such entries.
    return index >= OuterRing ? *c.Second : *c.First;
}

// The hint and the click of an outer-ring point of a forecast tell the
// moving point, which has no meaning of its own here.
bool IsMovingRingEntry(const PageHitContext& c, int index)
{
    return index >= OuterRing && IsKindIn(c.Kind, MovingChartKinds);
}

QString WheelMeaningKey(int n)
{
    if (n < 41)
        return QLatin1Char('P') + QString::number(n);
    // The angle test has to come before the general cusp rule: 50 must give "C10", and subtracting
    // 50 would make it "C0". Code 44 gives "C4" and 53 gives "C3".
    if (IsAngleCode(n))
        return QLatin1Char('C') + QString::number(n - 40);
    return QLatin1Char('C') + QString::number(n - 50);
}

// An angle marker shows the longitude of its cusp: 41 the first, 50 the tenth.
double WheelEntryLongitude(const PageHitContext& c, int index)
{
    const int n = index % OuterRing;
    const ChartState& chart = RingChart(c, index);
    // Cusp longitudes are stored from slot 51 on, so angle code 41 reads slot 51 and 50 reads slot
    // 60. The other codes are already slot numbers.
    return CheckedAt(chart.PointLongitudes, IsAngleCode(n) ? n + 10 : n);
}

QString HintPositionText(double longitude)
{
    QString text = FormatSignPosition(FormatLongitude({}, longitude));
    // The narrow spaces go in before the ordinary one is appended, so that the last one stays wide
    // and separates the motion text that may follow.
    text.replace(QLatin1Char(' '), NarrowSpace);
    return text + QLatin1Char(' ');
}

QString PaddedHint(const QString& text)
{
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

QString WheelHintText(const PageHitContext& c, int index)
{
    const int n = index % OuterRing;
    const QString position = HintPositionText(WheelEntryLongitude(c, index));
    if (n <= 40) {
        QString motion;
        // Codes above BodyCount have no motion letter to read. The letters are counted from 1,
        // like the codes.
        if (n <= BodyCount)
            motion = MotionText(CharAt1(RingChart(c, index).MotionLetters, n));
        return BodyNames.value(n) + QStringLiteral(": ") + position + motion;
    }
    if (IsAngleCode(n))
        return CuspNames.value(n - 40) + QStringLiteral(": ") + position;
    // The house's cusp with the invitation to click it, on a line of its own;
    // a directed cusp has no meaning to open.
    const QString cusp = MainList97.value(n - 50) + QStringLiteral(": ") + position;
    return IsMovingRingEntry(c, index) ? cusp : cusp + QLatin1Char('\n') + CuspHintText;
}

int WheelCentre(const PageHitContext& c)
{
    // Half the width serves as the centre in both directions, which relies on the wheel picture
    // being square.
    return c.Page->Images.at(WheelPicture).Image.width() / 2;
}

QPoint PictureOrigin(const PageHitContext& c, int picture)
{
    return c.Page->Images.at(picture).Pos;
}

PageHint WheelHint(const PageHitContext& c, QPoint at)
{
    PageHint hint;
    const QPoint origin = PictureOrigin(c, WheelPicture);
    const int si = c.ScaleIndex;
    // Glyph boxes can overlap. The text and place of the last entry win, but the hand stays once
    // one of the entries can be clicked. A moving point still gets its text, though no hand by
    // itself.
    for (const int index : WheelEntriesAt(c, at)) {
        hint.Hand = hint.Hand || !IsMovingRingEntry(c, index);
        hint.Text = PaddedHint(WheelHintText(c, index));
        // At least 1 in both directions, so that a hint near the top or left edge of the page does
        // not start outside it.
        hint.At = QPoint(std::max(1, origin.x() + at.x() - 50), std::max(1, origin.y() + at.y() - 30 - 3 * si));
    }
    // Tested after the glyphs, so the centre's hint replaces the text of a glyph lying under the
    // same position.
    if (IsInWheelCentre(c, at)) {
        const int centre = WheelCentre(c);
        hint.Hand = true;
        hint.Text = PaddedHint(TableOfAspectsCaption);
        hint.At = origin + QPoint(centre - 50 - 4 * si, centre - 45 - 4 * si);
    }
    return hint;
}

PageHint HeaderHint(const PageHitContext& c, QPoint at)
{
    PageHint hint;
    const PagePicture& header = c.Page->Images.at(HeaderPicture);
    for (int i = 0; i < c.Page->Image2Hits.size(); ++i) {
        const HitBox box = HeaderBox(c.Page->Image2Hits.at(i));
        if (!box.Holds(c, at))
            continue;
        hint.Hand = true;
        // Only the running clock's line of the live chart tells what a click does.
        if (c.Kind == QLatin1Char('C') && i == 0) {
            hint.Text = PaddedHint(c.LiveClockRunning ? PauseCaption : ResumeCaption);
            // With AlignRight this point is the hint's top-right corner, 5 pixels inside the
            // header's right edge. The hint therefore grows to the left and a long caption does
            // not move that corner.
            hint.At = QPoint(header.Pos.x() + header.Image.width() - 5,
                             header.Pos.y() + box.Top - 25 - 5 * c.ScaleIndex);
            hint.AlignRight = true;
        }
    }
    return hint;
}

// The column layout comes in as a parser function, so one loop serves lists of different formats.
// The caller must pair each list with its own parser.
bool AnyHolds(const PageHitContext& c, const QStringList& entries, HitBox (*box)(const QString&), QPoint at)
{
    for (const QString& entry : entries)
        if (box(entry).Holds(c, at))
            return true;
    return false;
}

// The Moon's last aspect before it goes void is the second line of the
// void-of-course Moon: its glyphs.
bool IsLastAspectRow(const QStringList& entries, int i)
{
    // The index test must stay first, because it keeps the look at the previous entry within the
    // list. Two neighbouring entries with the same "VM" key make the second one the row sought.
    return i > 0 && MoonKey(entries.at(i)).startsWith(VoidMoonKeyPrefix)
           && MoonKey(entries.at(i - 1)) == MoonKey(entries.at(i));
}

PageHint MoonHint(const PageHitContext& c, QPoint at)
{
    PageHint hint;
    const QStringList& entries = c.Page->Image5Hits;
    if (c.Kind == QLatin1Char('Y')) {
        // For kind Y this list has the header's columns (left, right, top) and no key, so MoonBox
        // would misread it. MoonClick makes the same distinction.
        hint.Hand = AnyHolds(c, entries, HeaderBox, at);
        return hint;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const HitBox box = MoonBox(entries.at(i));
        if (at.x() <= 0 || !box.Holds(c, at))
            continue;
        hint.Hand = true;
        if (IsLastAspectRow(entries, i)) {
            hint.Text = PaddedHint(MainText159);
            hint.At = PictureOrigin(c, MoonPicture) + QPoint(box.Right + 20, box.Top + 20);
        }
    }
    return hint;
}

PageHint HandOnly(bool hand)
{
    PageHint hint;
    hint.Hand = hand;
    return hint;
}

// A glyph gives a meaning or, for a moving point, closes the open one. The centre test follows the
// glyphs, so one press on both yields both actions, the glyph's first.
std::vector<PageAction> WheelClick(const PageHitContext& c, QPoint at, Qt::MouseButton button)
{
    std::vector<PageAction> actions;
    const bool pair = IsKindIn(c.Kind, DoubleChartKinds);
    // Double charts answer the left button alone, so their centre never asks for the point list.
    if (pair && button != Qt::LeftButton)
        return actions;
    for (const int index : WheelEntriesAt(c, at)) {
        // A right press on a glyph does nothing, not even when the glyph lies in the centre
        // square.
        if (button == Qt::RightButton)
            return actions;
        if (IsMovingRingEntry(c, index))
            actions.push_back(CommandAction(PageCommand::CloseMeaning));
        else
            actions.push_back(MeaningAction(WheelMeaningKey(index % OuterRing),
                                      index >= OuterRing ? MeaningChart::Second : MeaningChart::First));
    }
    if (IsInWheelCentre(c, at))
        actions.push_back(CommandAction(button == Qt::LeftButton ? PageCommand::OpenTableOfAspects
                                                                  : PageCommand::ShowPointList));
    return actions;
}

// The index is the entry's place in the header's hit list, so the order in which the painter adds
// entries decides what they do. The tests run from the special case to the general one and the
// first match wins.
PageAction HeaderAction(const PageHitContext& c, int i, Qt::MouseButton button)
{
    const bool natalOrRelocated = IsKindIn(c.Kind, QStringLiteral("NR"));
    const bool left = button == Qt::LeftButton;
    // For kinds N and R the entry at index 2 must be settled before the shared rule for 0 and 2
    // below, which would answer None and lose the relocation.
    if (natalOrRelocated && i == 2 && button == Qt::RightButton)
        return CommandAction(c.Kind == QLatin1Char('R') ? PageCommand::BackToNatal : PageCommand::None);
    if (natalOrRelocated && i == 2 && left)
        return CommandAction(PageCommand::Relocation);
    if ((i == 0 || i == 2) && left)
        return CommandAction(c.Kind == QLatin1Char('C') ? PageCommand::ToggleLiveClock : PageCommand::None);
    // Reached for the entries other than 0 and 2, since those have returned above for a left
    // press.
    if (c.Kind == QLatin1Char('C') && left)
        return CommandAction(PageCommand::ChangeCurrentLocation);
    if (IsKindIn(c.Kind, DoubleChartKinds))
        return CommandAction(PageCommand::FirstChartAlone);
    // Also reached by presses of another button on kinds N and R away from index 2, because
    // HeaderClick lets them through.
    return CommandAction(PageCommand::KindOverview);
}

std::vector<PageAction> HeaderClick(const PageHitContext& c, QPoint at, Qt::MouseButton button)
{
    std::vector<PageAction> actions;
    if (!IsKindIn(c.Kind, QStringLiteral("NR")) && button != Qt::LeftButton)
        return actions;
    for (int i = 0; i < c.Page->Image2Hits.size(); ++i) {
        if (!HeaderBox(c.Page->Image2Hits.at(i)).Holds(c, at))
            continue;
        const PageAction action = HeaderAction(c, i, button);
        // None marks an entry without a reaction to this button; dropping it spares the caller
        // empty actions.
        if (action.Command != PageCommand::None)
            actions.push_back(action);
    }
    return actions;
}

// The first chart's table says "P" and "C", the second chart's "p" and "c".
std::vector<PageAction> DataTableClick(const PageHitContext& c, const QStringList& entries, MeaningChart chart,
                                       QPoint at, Qt::MouseButton button)
{
    std::vector<PageAction> actions;
    if (button == Qt::RightButton)
        return actions;
    const bool second = chart == MeaningChart::Second;
    for (const QString& entry : entries) {
        if (!DataTableBox(entry).Holds(c, at))
            continue;
        const int e = DataTablePoint(entry);
        const bool cusp = e >= FirstCuspCode;
        QString letter = cusp ? QStringLiteral("C") : QStringLiteral("P");
        // The case of the letter tells the charts apart inside the key, in addition to the chart
        // passed along: code 53 gives "C3" for the first and "c3" for the second.
        if (second)
            letter = letter.toLower();
        // Cusp codes lie 50 above the house number, while point codes go into the key as they are.
        actions.push_back(MeaningAction(letter + QString::number(cusp ? e - 50 : e), chart));
    }
    return actions;
}

std::vector<PageAction> PointTableClick(const PageHitContext& c, QPoint at, Qt::MouseButton button)
{
    std::vector<PageAction> actions;
    if (button != Qt::LeftButton)
        return actions;
    // The three lists are searched one after another and none ends the search, so boxes that
    // overlap add their actions in list order.
    const ChartPage& page = *c.Page;
    const bool pair = IsKindIn(c.Kind, DoubleChartKinds);
    for (const QString& entry : page.Image4Hits) {
        if (!PointTableBox(entry).Holds(c, at))
            continue;
        if (pair) {
            PageAction aspect = MeaningAction(QLatin1Char('a') + QString(c.Kind) + PointTablePayload(entry));
            // PassToLinkedWindow acts on this flag before it opens the meaning.
            aspect.CloseTableOfAspects = true;
            actions.push_back(aspect);
        } else {
            // Point keys carry the code without leading zeros, as the wheel's do.
            actions.push_back(MeaningAction(QLatin1Char('P') + QString::number(PointTablePoint(entry))));
        }
    }
    // This list carries point codes and asks for a change of setting instead of a meaning, in
    // single and double charts alike.
    for (const QString& entry : page.Image4Hits2)
        if (PointTableBox(entry).Holds(c, at))
            actions.push_back(CommandAction(PageCommand::SetAverageMotion, PointTablePoint(entry)));
    // The payload follows the prefix unchanged, leading zeros included, unlike the point keys
    // above.
    const QString starPrefix = c.Kind == QLatin1Char('Y') ? QStringLiteral("qY") : QStringLiteral("Star");
    for (const QString& entry : page.Image4Hits3)
        if (PointTableBox(entry).Holds(c, at))
            actions.push_back(MeaningAction(starPrefix + PointTablePayload(entry)));
    return actions;
}

std::vector<PageAction> MoonClick(const PageHitContext& c, QPoint at, Qt::MouseButton button)
{
    std::vector<PageAction> actions;
    if (button == Qt::RightButton)
        return actions;
    const QStringList& entries = c.Page->Image5Hits;
    if (c.Kind == QLatin1Char('Y')) {
        // One action however many boxes hold the position, since AnyHolds stops at the first.
        if (AnyHolds(c, entries, HeaderBox, at))
            actions.push_back(CommandAction(PageCommand::PartnerAlone));
        return actions;
    }
    for (const QString& entry : entries) {
        if (!MoonBox(entry).Holds(c, at))
            continue;
        const QString key = MoonKey(entry);
        // This one key names no meaning to open but leads to the finding panel; the others are
        // passed on as they stand.
        actions.push_back(key == LastConjunctionKey ? CommandAction(PageCommand::OpenFindingPanel)
                                                    : MeaningAction(key));
    }
    return actions;
}

// Takes no button, so a press of any of them sets the weight. The kind is tested here as in
// PageHintAt, so that no click works where no hand is shown.
std::vector<PageAction> FindingClick(const PageHitContext& c, QPoint at)
{
    std::vector<PageAction> actions;
    if (c.Kind != QLatin1Char('D'))
        return actions;
    for (const QString& entry : c.Page->Image7Hits)
        if (FindingBox(entry).Holds(c, at))
            actions.push_back(CommandAction(PageCommand::SetFindingWeight, Field(entry, 7, 1)));
    return actions;
}

} // namespace

PageAction MeaningAction(const QString& Key, MeaningChart Chart)
{
    // Filled by position, so the order of the first three fields of PageAction matters. Value and
    // CloseTableOfAspects keep their defaults.
    return {PageCommand::OpenMeaning, Key, Chart};
}

PageAction CommandAction(PageCommand Command, int Value)
{
    PageAction action;
    action.Command = Command;
    action.Value = Value;
    return action;
}

bool IsInWheelCentre(const PageHitContext& Context, QPoint At)
{
    const int c = WheelCentre(Context);
    // With the centre at 300 the positions 261 to 339 count in each direction. It is a square, not
    // a circle.
    return std::abs(At.x() - c) < WheelCentreReach && std::abs(At.y() - c) < WheelCentreReach;
}

std::vector<int> WheelEntriesAt(const PageHitContext& Context, QPoint At)
{
    std::vector<int> entries;
    const WheelHits& hits = Context.Page->WheelHit;
    const int size = Context.RowHeight;
    // Slot 0 is never tested. The rising order puts outer-ring entries last, which gives them the
    // hint text where they overlap inner ones.
    for (int i = 1; i < WheelHitCount; ++i) {
        if (!hits.Has(i))
            continue;
        const int x = hits.X.at(i);
        const int y = hits.Y.at(i);
        // The stored position is the glyph's top-left corner, and the row height serves as both
        // width and height of its box.
        if (x < At.x() && At.x() < x + size && y < At.y() && At.y() < y + size)
            entries.push_back(i);
    }
    return entries;
}

PageHint PageHintAt(const PageHitContext& Context, int Picture, QPoint At)
{
    const ChartPage& page = *Context.Page;
    // A picture without a case here, such as QuadrantPicture, gets the default hint: no hand and
    // no text. A new clickable picture needs a case here and in PageClickAt.
    switch (Picture) {
    case WheelPicture:
        return WheelHint(Context, At);
    case HeaderPicture:
        return HeaderHint(Context, At);
    case DataTablePicture:
        return HandOnly(AnyHolds(Context, page.Image3Hits, DataTableBox, At));
    case PointListPicture:
        return HandOnly(AnyHolds(Context, page.Image8Hits, DataTableBox, At));
    case PointTablePicture:
        return HandOnly(AnyHolds(Context, page.Image4Hits, PointTableBox, At)
                        || AnyHolds(Context, page.Image4Hits2, PointTableBox, At)
                        || AnyHolds(Context, page.Image4Hits3, PointTableBox, At));
    case MoonPicture:
        return MoonHint(Context, At);
    case ElementPicture:
        return HandOnly(Context.Kind == QLatin1Char('D') && AnyHolds(Context, page.Image7Hits, FindingBox, At));
    default:
        return {};
    }
}

std::vector<PageAction> PageClickAt(const PageHitContext& Context, int Picture, QPoint At, Qt::MouseButton Button)
{
    const ChartPage& page = *Context.Page;
    switch (Picture) {
    case WheelPicture:
        return WheelClick(Context, At, Button);
    case HeaderPicture:
        return HeaderClick(Context, At, Button);
    case DataTablePicture:
        // The two data tables share one handler; the list and the chart must be passed as a
        // matching pair, or the keys would name the wrong chart.
        return DataTableClick(Context, page.Image3Hits, MeaningChart::First, At, Button);
    case PointListPicture:
        return DataTableClick(Context, page.Image8Hits, MeaningChart::Second, At, Button);
    case PointTablePicture:
        return PointTableClick(Context, At, Button);
    case MoonPicture:
        return MoonClick(Context, At, Button);
    case ElementPicture:
        return FindingClick(Context, At);
    default:
        return {};
    }
}

bool PassToLinkedWindow(const PageAction& Action, const ChartPageLinks& Links)
{
    // Done before the switch, so the table is closed by the time the meaning opens.
    if (Action.CloseTableOfAspects && Links.closeTableOfAspects)
        Links.closeTableOfAspects();
    switch (Action.Command) {
    case PageCommand::OpenMeaning:
        if (Links.openMeaning)
            Links.openMeaning(Action.Key, false, Action.Chart);
        // True even when no window is linked: the action counts as taken and the caller must not
        // try it again.
        return true;
    case PageCommand::CloseMeaning:
        if (Links.closeMeaning)
            Links.closeMeaning();
        return true;
    case PageCommand::OpenTableOfAspects:
        if (Links.openTableOfAspects)
            Links.openTableOfAspects();
        return true;
    default:
        // The caller has to carry out these commands itself; None ends here too.
        return false;
    }
}
