// Hints and clicks of the chart page, read from the hit lists of pages drawn
// for a natal, an event, a finding, a live and a synastry chart, and sent to
// the page's pictures as mouse events.
#include "drawing/RenderSupport.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/ChartPageView.h"
#include "mainwindow/LiveChart.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/PageHits.h"
#include "mainwindow/PageLinks.h"
#include "records/Unit9CurrentLoc.h"
#include "UserFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QFrame>
#include <QSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds this printer by argument-dependent lookup in PageAction's own namespace and
// uses it to spell out the actions when a comparison fails. Inside the unnamed namespace below it
// would not be found. The command prints as its number.
void PrintTo(const PageAction& action, std::ostream* out)
{
    *out << "{command " << static_cast<int>(action.Command) << ", key \"" << action.Key.toStdString() << "\", "
         << (action.Chart == MeaningChart::Second ? "second" : "first") << ", value " << action.Value
         << (action.CloseTableOfAspects ? ", closes the table" : "") << "}";
}

namespace {

// The columns are fixed: a 14-digit time, one letter, a second 14-digit time and a name padded to
// 24 characters. The F after them therefore stands at index 14 + 1 + 14 + 24 = 53, counted from 0,
// and a name of another width would shift the columns behind it.
const QString NatalRecord = QStringLiteral("19800101110000G19800101110000")
                          + PadRightTo(QStringLiteral("Page person"), 24) + QStringLiteral("F50N27030E31ua01Kyiv");
// The columns are those of the natal record, so WithKindLetter can be used on this one too. Here
// the two times lie two hours apart, while in the natal record they are equal.
const QString PartnerRecord = QStringLiteral("19950115063000L19950115043000")
                            + PadRightTo(QStringLiteral("Partner"), 24) + QStringLiteral("M50N27030E31ua01Kyiv");

// The record with another letter in the sex column, which also names event
// (E) and finding (D) charts.
QString WithKindLetter(QString record, QChar letter)
{
    // The record is taken by value, so the shared constants keep their own letter. The index
    // relies on the name being padded to its full 24 characters.
    record[53] = letter;
    return record;
}

// What the linked windows were asked, in order, while it lives.
class LinkRecorder {
public:
    // Keeps the whole set of links before putting its own handlers in place. The handlers append
    // to Calls through this object, so they must not outlive it.
    LinkRecorder() : Saved(PageLinks)
    {
        // The key comes first, then the chart's suffix, then the one for the original. P3 asked of
        // the second chart reads "meaning P3 of the second", and the expected strings in the tests
        // must follow that order.
        PageLinks.openMeaning = [this](const QString& key, bool original, MeaningChart chart) {
            const QString whose = chart == MeaningChart::Second ? QStringLiteral(" of the second") : QString();
            Calls << QStringLiteral("meaning ") + key + whose
                         + (original ? QStringLiteral(" original") : QString());
        };
        PageLinks.closeMeaning = [this] { Calls << QStringLiteral("close meaning"); };
        PageLinks.openTableOfAspects = [this] { Calls << QStringLiteral("table of aspects"); };
        PageLinks.closeTableOfAspects = [this] { Calls << QStringLiteral("close table of aspects"); };
    }
    // Puts the earlier links back, since the handlers point to this recorder and would dangle once
    // it is gone. Recorders that overlap must end in the reverse order of their creation, as
    // nested scopes make them do.
    ~LinkRecorder() { PageLinks = Saved; }
    // A copy would carry handlers tied to the first recorder's Calls nowhere, and would restore
    // the links a second time, so copying is ruled out.
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    QStringList Calls;

private:
    ChartPageLinks Saved;
};

// Delivers the event straight to the picture's label, with the position in the label's own
// coordinates. sendEvent returns after the event was handled, so a test can check the result on
// the next line.
void SendMouse(TForm1& form, QEvent::Type type, int picture, QPoint at, Qt::MouseButton button)
{
    QLabel* label = form.PageView->Image(picture);
    // Qt reports the buttons as they stand after the event: a press or a double click counts its
    // button as held, while a release or a move made here has none held.
    const bool pressed = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const Qt::MouseButtons held = pressed ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(label->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(label, &event);
}

// The natal chart with its partner as a synastry.
void OpenPair(TForm1& form)
{
    // The first chart is set before the partner is joined to it. Tests call this again after a
    // click that has opened one of the two charts alone.
    form.ApplyUserDataString(NatalRecord);
    form.ApplyDataStr2(PartnerRecord, QLatin1Char('Y'));
}

// The release belongs to the click: a right press in the wheel's centre holds the point list open
// until a button is let go.
void Click(TForm1& form, int picture, QPoint at, Qt::MouseButton button)
{
    SendMouse(form, QEvent::MouseButtonPress, picture, at, button);
    SendMouse(form, QEvent::MouseButtonRelease, picture, at, button);
}

// A move carries no button, so it exercises hints and cursor without starting a click.
void Hover(TForm1& form, int picture, QPoint at)
{
    SendMouse(form, QEvent::MouseMove, picture, at, Qt::NoButton);
}

// Positions are counted from 1, so start 4 and width 3 read the fourth to sixth characters. Text
// that is not a number gives 0, without a failure.
int Digits(const QString& entry, int start, int width)
{
    return Copy1(entry, start, width).toInt();
}

// A point inside the box of an entry, by the layouts the painters write.
QPoint InsideHeaderEntry(const QString& e)
{
    // Left edge, right edge and top take three digits each. An entry beginning "100200050" gives x
    // = (100 + 200) / 2 = 150 and y = 50 + 8 = 58.
    return {(Digits(e, 1, 3) + Digits(e, 4, 3)) / 2, Digits(e, 7, 3) + 8};
}
QPoint InsideDataTableEntry(const QString& e)
{
    // The top takes four digits here, so the payload starts at character 3 + 3 + 4 + 1 = 11, the
    // start given to EntryEndingWith for these tables.
    return {(Digits(e, 1, 3) + Digits(e, 4, 3)) / 2, Digits(e, 7, 4) + 8};
}
QPoint InsidePointTableEntry(const QString& e)
{
    // With four digits for each of the three numbers, the payload starts at character 13. That is
    // why the tests read point numbers, aspects and star contacts from there.
    return {(Digits(e, 1, 4) + Digits(e, 5, 4)) / 2, Digits(e, 9, 4) + 8};
}
QPoint InsideMoonEntry(const QString& e)
{
    // Three digits of x and three of y come before the key, which starts at character 7. There is
    // no left edge in the entry, so half of x is used, a place between the picture's left side and
    // that column.
    return {Digits(e, 1, 3) / 2, Digits(e, 4, 3) + 8};
}
QPoint InsideFindingEntry(const QString& e)
{
    // The two numbers are taken as a corner, and 8 pixels right of it and below it is a point
    // inside the box.
    return {Digits(e, 1, 3) + 8, Digits(e, 4, 3) + 8};
}

// Compares everything from start to the end of the entry, so a longer payload that merely begins
// or ends alike does not match. The first match wins. A miss records a failure without stopping
// the test, and the caller goes on with an empty string.
QString EntryEndingWith(const QStringList& entries, int start, const QString& payload)
{
    for (const QString& entry : entries)
        if (CopyFrom1(entry, start) == payload)
            return entry;
    ADD_FAILURE() << "no entry " << payload.toStdString();
    return QString();
}

// Looks for the start of a Moon panel key, which begins at character 7, because the rest of the
// key depends on the chart. The first match wins, and a miss fails as in EntryEndingWith.
QString EntryWithKey(const QStringList& entries, const QString& prefix)
{
    for (const QString& entry : entries)
        if (CopyFrom1(entry, 7).startsWith(prefix))
            return entry;
    ADD_FAILURE() << "no entry " << prefix.toStdString();
    return QString();
}

// One click with both of its expected results. Actions is what the hit test should answer, and
// Calls is what a real click should make the page ask of the linked windows. Calls stays empty for
// an action that reaches no linked window, such as KindOverview.
struct ClickCase {
    const char* Name;
    int Picture;
    QPoint At;
    Qt::MouseButton Button;
    std::vector<PageAction> Actions;
    // What the linked windows are asked once the click reaches the page.
    QStringList Calls;
};

// Holds the helpers that turn wheel entries into points and run click cases. They read the page as
// the form shows it at the time of the call, so a chart must be applied first.
class PageHitsTest : public UserFolderTest {
protected:
    // The middle of the wheel entry's glyph box, which must hold no other entry.
    QPoint WheelEntry(const TForm1& form, int index)
    {
        // A missing entry is reported with EXPECT, since GoogleTest's ASSERT macros cannot be used
        // in a function that returns a value.
        const WheelHits& hits = form.ShownPage.WheelHit;
        EXPECT_TRUE(hits.Has(index)) << index;
        // X and Y hold the corner of the glyph's box, so half the font size leads to its middle.
        const QPoint at(hits.X.at(index) + DrawFontSize / 2, hits.Y.at(index) + DrawFontSize / 2);
        // The list must hold exactly this index. If a neighbouring glyph overlapped the point, a
        // click there could mean the other entry and the case would prove nothing.
        EXPECT_EQ(WheelEntriesAt(form.CurrentHitContext(), at), std::vector<int>{index}) << "entry " << index;
        return at;
    }
    QPoint WheelCentre(const TForm1& form) const
    {
        // The wheel's picture is taken as square, so half its width serves for both coordinates.
        const int c = form.ShownPage.Images[WheelPicture].Image.width() / 2;
        return {c, c};
    }
    // Checks each case twice: first the answer of the hit test alone, then the calls that a press
    // and release sent to the picture bring about. The context is fetched anew for each case, as
    // an earlier click may have changed the page, while the points stay as the caller worked them
    // out.
    void CheckClicks(TForm1& form, const std::vector<ClickCase>& cases)
    {
        for (const ClickCase& c : cases) {
            EXPECT_EQ(PageClickAt(form.CurrentHitContext(), c.Picture, c.At, c.Button), c.Actions) << c.Name;
            // A fresh recorder per case starts with no calls and also keeps the click from
            // reaching the real linked windows.
            LinkRecorder links;
            Click(form, c.Picture, c.At, c.Button);
            EXPECT_EQ(links.Calls, c.Calls) << c.Name;
        }
    }
};

TEST_F(PageHitsTest, ClicksOnANatalPage)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    const ChartPage& page = form->ShownPage;
    // Payloads in the data table are numbers: 20 leads to the key P20, while 60 is a cusp and
    // leads to C10, that is 60 - 50.
    const QString fortuneRow = EntryEndingWith(page.Image3Hits, 11, QStringLiteral("20"));
    const QString midheavenRow = EntryEndingWith(page.Image3Hits, 11, QStringLiteral("60"));
    // value(0) gives an empty string if the list is empty, where indexing would be invalid.
    const QString firstName = page.Image4Hits.value(0);
    const QString firstMotion = page.Image4Hits2.value(0);
    // Converting to a number drops leading zeros: a payload "05" becomes 5 and the expected key
    // P5.
    const int firstPoint = CopyFrom1(firstName, 13).toInt();
    const QPoint centre = WheelCentre(*form);
    // The cases index entries 1 and 2 of the header, so the size is asserted before they are
    // built.
    ASSERT_EQ(page.Image2Hits.size(), 4);
    // The points are worked out here, before the first click. On the wheel 60 is a house number
    // and gives C10 as 60 - 50, while 41, 47 and 50 are angle markers and give C1, C7 and C10 as
    // the index less 40. The two centre cases bound its box: 39 pixels off still counts, 42 does
    // not.
    const std::vector<ClickCase> cases = {
        {"Sun glyph", WheelPicture, WheelEntry(*form, 1), Qt::LeftButton, {MeaningAction("P1")}, {"meaning P1"}},
        {"Moon glyph, middle button", WheelPicture, WheelEntry(*form, 2), Qt::MiddleButton, {MeaningAction("P2")},
         {"meaning P2"}},
        {"Sun glyph, right button", WheelPicture, WheelEntry(*form, 1), Qt::RightButton, {}, {}},
        {"tenth house number", WheelPicture, WheelEntry(*form, 60), Qt::LeftButton, {MeaningAction("C10")}, {"meaning C10"}},
        {"Midheaven marker", WheelPicture, WheelEntry(*form, 50), Qt::LeftButton, {MeaningAction("C10")}, {"meaning C10"}},
        {"Ascendant marker", WheelPicture, WheelEntry(*form, 41), Qt::LeftButton, {MeaningAction("C1")}, {"meaning C1"}},
        {"Descendant marker", WheelPicture, WheelEntry(*form, 47), Qt::LeftButton, {MeaningAction("C7")}, {"meaning C7"}},
        {"wheel centre", WheelPicture, centre, Qt::LeftButton, {CommandAction(PageCommand::OpenTableOfAspects)},
         {"table of aspects"}},
        {"wheel centre's edge", WheelPicture, centre + QPoint(39, -39), Qt::LeftButton,
         {CommandAction(PageCommand::OpenTableOfAspects)}, {"table of aspects"}},
        {"beside the centre's box", WheelPicture, centre + QPoint(42, 0), Qt::LeftButton, {}, {}},
        {"header title", HeaderPicture, InsideHeaderEntry(page.Image2Hits[1]), Qt::LeftButton,
         {CommandAction(PageCommand::KindOverview)}, {}},
        // The relocation window closes what explains the chart it replaces.
        {"header coordinates", HeaderPicture, InsideHeaderEntry(page.Image2Hits[2]), Qt::LeftButton,
         {CommandAction(PageCommand::Relocation)}, {"close meaning", "close table of aspects"}},
        {"header coordinates, right button of a natal chart", HeaderPicture, InsideHeaderEntry(page.Image2Hits[2]),
         Qt::RightButton, {}, {}},
        {"data table's Part of Fortune", DataTablePicture, InsideDataTableEntry(fortuneRow), Qt::LeftButton,
         {MeaningAction("P20")}, {"meaning P20"}},
        {"data table's Midheaven", DataTablePicture, InsideDataTableEntry(midheavenRow), Qt::LeftButton,
         {MeaningAction("C10")}, {"meaning C10"}},
        {"data table, right button", DataTablePicture, InsideDataTableEntry(fortuneRow), Qt::RightButton, {}, {}},
        {"point table's first name", PointTablePicture, InsidePointTableEntry(firstName), Qt::LeftButton,
         {MeaningAction(QStringLiteral("P%1").arg(firstPoint))}, {QStringLiteral("meaning P%1").arg(firstPoint)}},
        {"point table's average motion", PointTablePicture, InsidePointTableEntry(firstMotion), Qt::LeftButton,
         {CommandAction(PageCommand::SetAverageMotion, firstPoint)}, {}},
        {"point table, middle button", PointTablePicture, InsidePointTableEntry(firstName), Qt::MiddleButton, {}, {}},
        {"quadrant panel", QuadrantPicture, QPoint(20, 20), Qt::LeftButton, {}, {}},
        {"element table of a natal chart", ElementPicture, QPoint(20, 20), Qt::LeftButton, {}, {}},
    };
    // The coordinates open the location window to relocate the chart; it is closed again at once.
    std::vector<LocationWindowMode> locationModes;
    // The timer repeats because the moment the window appears is not known. It fires whenever
    // events are processed, also in the loop a dialog runs while it is open, so the click can come
    // to its end.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&locationModes] {
        if (Form9 != nullptr && Form9->isVisible()) {
            // The mode is noted before the window is dismissed. The visibility test above keeps a
            // closed window from being noted again on the next tick.
            locationModes.push_back(Form9->mode());
            Form9->reject();
        }
    });
    // Must run before the clicks, or nothing would dismiss the location window.
    closer.start(10);
    CheckClicks(*form, cases);
    // One entry means the window opened once, for the left click on the coordinates. The right
    // click on the same line must not add a second.
    EXPECT_EQ(locationModes, std::vector<LocationWindowMode>{LocationWindowMode::Relocation});
    Stop(form);
}

TEST_F(PageHitsTest, StarContactsOfThePointTableOpenTheirMeaning)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    // A copy of the list, so the entry stays valid even if the page is drawn again.
    const QStringList stars = form->ShownPage.Image4Hits3;
    ASSERT_FALSE(stars.isEmpty()) << "the fixture chart has a star contact";
    // The payload after the three coordinates is joined unchanged to "Star" to form the key.
    const QString payload = CopyFrom1(stars[0], 13);
    CheckClicks(*form, {{"star contact", PointTablePicture, InsidePointTableEntry(stars[0]), Qt::LeftButton,
                         {MeaningAction(QStringLiteral("Star") + payload)}, {QStringLiteral("meaning Star") + payload}}});
    Stop(form);
}

TEST_F(PageHitsTest, MoonPanelOfAnEventChart)
{
    auto form = Start();
    form->ApplyUserDataString(WithKindLetter(NatalRecord, QLatin1Char('E')));
    // Guards the setup: the Moon keys looked up below belong to an event chart, so the letter put
    // into the record must have become the chart's kind.
    ASSERT_EQ(ChartKind, QLatin1Char('E'));
    const QStringList& moon = form->ShownPage.Image5Hits;
    const QString sign = EntryWithKey(moon, QStringLiteral("MS"));
    const QString phase = EntryWithKey(moon, QStringLiteral("MP"));
    // The panel's keys are passed on unchanged as meaning keys, so the expected action is built
    // from the entry itself.
    const QString signKey = CopyFrom1(sign, 7);
    const QString phaseKey = CopyFrom1(phase, 7);
    CheckClicks(*form, {
        {"Moon's sign", MoonPicture, InsideMoonEntry(sign), Qt::LeftButton, {MeaningAction(signKey)},
         {"meaning " + signKey}},
        {"Moon phase", MoonPicture, InsideMoonEntry(phase), Qt::MiddleButton, {MeaningAction(phaseKey)},
         {"meaning " + phaseKey}},
        {"Moon's sign, right button", MoonPicture, InsideMoonEntry(sign), Qt::RightButton, {}, {}},
    });
    Stop(form);
}

TEST_F(PageHitsTest, FindingChartPanels)
{
    auto form = Start();
    form->ApplyUserDataString(WithKindLetter(NatalRecord, QLatin1Char('D')));
    ASSERT_EQ(ChartKind, QLatin1Char('D'));
    const ChartPage& page = form->ShownPage;
    // Five entries, one for each weight, are needed before indexing. The case below takes index 2
    // and expects the value 3, as the weights are counted from 1 in the command.
    ASSERT_EQ(page.Image7Hits.size(), 5);
    const QString lastConjunction = EntryWithKey(page.Image5Hits, QStringLiteral("-MoonLastConjunction"));
    CheckClicks(*form, {
        {"third finding weight", ElementPicture, InsideFindingEntry(page.Image7Hits[2]), Qt::RightButton,
         {CommandAction(PageCommand::SetFindingWeight, 3)}, {}},
        {"Moon's last conjunction", MoonPicture, InsideMoonEntry(lastConjunction), Qt::LeftButton,
         {CommandAction(PageCommand::OpenFindingPanel)}, {}},
    });
    EXPECT_TRUE(PageHintAt(form->CurrentHitContext(), ElementPicture, InsideFindingEntry(page.Image7Hits[0])).Hand);
    Stop(form);
}

// The first five characters are weights and the other seven are flags. "443211010101" splits into
// "44321" and "1010101", which reads as on, off, on, off, on, off, on.
TEST(FindingPointFlagsTest, FlagsAreTheCharactersAfterTheFiveWeights)
{
    using Flags = std::array<bool, FindingPointFlagCount>;
    const struct {
        const char* Text;
        Flags Read;
    } cases[] = {
        {"443211010101", {true, false, true, false, true, false, true}},
        {"000000000000", {}},
        {"99999" "1111111", {true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindingPointFlags(QString::fromLatin1(c.Text)), c.Read) << c.Text;
        // Writing the flags back goes into a string with other weights, 12345. This shows that the
        // flags are replaced and the weights are taken from the string given, not from the one the
        // flags were read from.
        EXPECT_EQ(WithFindingPointFlags(QStringLiteral("12345") + QString(7, QLatin1Char('0')), c.Read),
                  QStringLiteral("12345") + QString::fromLatin1(c.Text).mid(5))
            << "the weights stay; " << c.Text;
    }
}

TEST_F(PageHitsTest, FindingPanelKeepsTheExtraPointsOnlyOnApply)
{
    auto form = Start();
    form->ApplyUserDataString(WithKindLetter(NatalRecord, QLatin1Char('D')));
    const QString lastConjunction = EntryWithKey(form->ShownPage.Image5Hits, QStringLiteral("-MoonLastConjunction"));
    // A copy of the stored string, against which Default and Apply are compared further down.
    const QString before = FindingPoints;
    Click(*form, MoonPicture, InsideMoonEntry(lastConjunction), Qt::LeftButton);
    // isVisibleTo asks whether the panel would show together with its page, so the check does not
    // depend on the form being on the screen.
    ASSERT_TRUE(form->Panel3->isVisibleTo(form->PageView));
    // Reads the check boxes anew at each call and returns the flags by value, so a result kept in
    // a variable does not follow later changes.
    const auto boxes = [&form] {
        std::array<bool, FindingPointFlagCount> flags{};
        for (int i = 0; i < FindingPointFlagCount; ++i)
            flags.at(i) = form->FindingPointBoxes.at(i)->isChecked();
        return flags;
    };
    EXPECT_EQ(boxes(), FindingPointFlags(FindingPoints));
    // Each box is turned over, so the boxes no longer match the stored flags when Default is
    // pressed.
    for (QCheckBox* box : form->FindingPointBoxes)
        box->setChecked(!box->isChecked());
    form->Panel3->findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    // Default fills the boxes from the settings read with the second argument true and leaves the
    // panel open for Apply.
    EXPECT_EQ(boxes(), FindingPointFlags(ReadFindingPoints(QStringLiteral("Settings/"), true)));
    EXPECT_EQ(FindingPoints, before) << "Default stores nothing";

    // One box is changed after Default, so what Apply stores differs from the default flags in
    // that place.
    form->FindingPointBoxes.at(0)->setChecked(!form->FindingPointBoxes.at(0)->isChecked());
    const auto chosen = boxes();
    form->Panel3->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    EXPECT_EQ(FindingPointFlags(FindingPoints), chosen);
    // Apply replaces the flags alone: the five weights at the front of the string stay as they
    // were.
    EXPECT_EQ(FindingPoints.left(5), before.left(5));
    EXPECT_TRUE(form->Panel3->isHidden());

    Click(*form, MoonPicture, InsideMoonEntry(lastConjunction), Qt::LeftButton);
    // The point lies in the wheel's corner, far from its centre, so the double click hits the page
    // and not the table of aspects.
    SendMouse(*form, QEvent::MouseButtonDblClick, WheelPicture, QPoint(3, 3), Qt::LeftButton);
    EXPECT_TRUE(form->Panel3->isHidden()) << "a double click on the page closes it";
    form->ApplyUserDataString(NatalRecord);
    EXPECT_TRUE(form->Panel3->isHidden());
    Stop(form);
}

TEST_F(PageHitsTest, HeaderOfTheLiveChartStartsAndStopsTheClock)
{
    auto form = Start();
    ASSERT_EQ(ChartKind, QLatin1Char('C'));
    // The header list is copied, because starting the clock below may have the page drawn again.
    const QStringList header = form->ShownPage.Image2Hits;
    ASSERT_EQ(header.size(), 3);
    const QPoint clockLine = InsideHeaderEntry(header[0]);
    // PageClickAt answers what a click would do without doing it, so the clock is still stopped
    // when the hint is read further down.
    EXPECT_EQ(PageClickAt(form->CurrentHitContext(), HeaderPicture, clockLine, Qt::LeftButton),
              std::vector<PageAction>{CommandAction(PageCommand::ToggleLiveClock)});
    EXPECT_EQ(PageClickAt(form->CurrentHitContext(), HeaderPicture, InsideHeaderEntry(header[1]), Qt::LeftButton),
              std::vector<PageAction>{CommandAction(PageCommand::ChangeCurrentLocation)});
    EXPECT_EQ(PageClickAt(form->CurrentHitContext(), HeaderPicture, InsideHeaderEntry(header[2]), Qt::LeftButton),
              std::vector<PageAction>{CommandAction(PageCommand::ToggleLiveClock)});
    EXPECT_TRUE(PageClickAt(form->CurrentHitContext(), HeaderPicture, clockLine, Qt::RightButton).empty());

    // The caption names what the next click will do, not the present state: Resume while the clock
    // stands, Pause once it runs.
    const PageHint resume = PageHintAt(form->CurrentHitContext(), HeaderPicture, clockLine);
    EXPECT_TRUE(resume.Hand);
    EXPECT_EQ(resume.Text, QLatin1Char(' ') + ResumeCaption + QLatin1Char(' '));
    const PagePicture& picture = form->ShownPage.Images[HeaderPicture];
    EXPECT_TRUE(resume.AlignRight);
    // The hint is placed in page coordinates, 5 pixels in from the right edge of the header
    // picture.
    EXPECT_EQ(resume.At.x(), picture.Pos.x() + picture.Image.width() - 5);
    EXPECT_TRUE(PageHintAt(form->CurrentHitContext(), HeaderPicture, InsideHeaderEntry(header[1])).Text.isEmpty())
        << "only the clock line tells what a click does";

    Click(*form, HeaderPicture, clockLine, Qt::LeftButton);
    EXPECT_TRUE(form->LiveClock->Running());
    EXPECT_EQ(PageHintAt(form->CurrentHitContext(), HeaderPicture, clockLine).Text,
              QLatin1Char(' ') + PauseCaption + QLatin1Char(' '));
    // The second click also leaves the clock stopped before the form is closed.
    Click(*form, HeaderPicture, clockLine, Qt::LeftButton);
    EXPECT_FALSE(form->LiveClock->Running());
    Stop(form);
}

TEST_F(PageHitsTest, ClicksOnASynastryPage)
{
    auto form = Start();
    OpenPair(*form);
    ASSERT_EQ(ChartKind, QLatin1Char('Y'));
    const ChartPage& page = form->ShownPage;
    const QString aspect = page.Image4Hits.value(0);
    const QString aspectItem = CopyFrom1(aspect, 13);
    // In the second chart's table the keys are lower case: payload 01 gives p1, and 54 gives c4,
    // that is 54 - 50.
    const QString partnerSun = EntryEndingWith(page.Image8Hits, 11, QStringLiteral("01"));
    const QString partnerCusp = EntryEndingWith(page.Image8Hits, 11, QStringLiteral("54"));
    // Copied before the clicks, to show at the end that none of them changed the first chart.
    const std::vector<double> firstBefore = FirstChart.PointLongitudes;
    // The partner's points are entered on the wheel with 100 added, so 103 is point 3 and gives
    // P3, and 150 is its marker 50 and gives C10. The same keys serve both charts, and
    // MeaningChart tells them apart. The aspect case also expects the table of aspects to be
    // closed before the meaning opens.
    std::vector<ClickCase> cases = {
        {"first chart's Sun", WheelPicture, WheelEntry(*form, 1), Qt::LeftButton, {MeaningAction("P1")}, {"meaning P1"}},
        {"partner's Mercury", WheelPicture, WheelEntry(*form, 103), Qt::LeftButton,
         {MeaningAction("P3", MeaningChart::Second)}, {"meaning P3 of the second"}},
        {"partner's Mercury, right button", WheelPicture, WheelEntry(*form, 103), Qt::RightButton, {}, {}},
        {"partner's Midheaven label", WheelPicture, WheelEntry(*form, 150), Qt::LeftButton,
         {MeaningAction("C10", MeaningChart::Second)}, {"meaning C10 of the second"}},
        {"wheel centre", WheelPicture, WheelCentre(*form), Qt::LeftButton, {CommandAction(PageCommand::OpenTableOfAspects)},
         {"table of aspects"}},
        {"wheel centre, right button", WheelPicture, WheelCentre(*form), Qt::RightButton, {}, {}},
        {"aspect of the grid", PointTablePicture, InsidePointTableEntry(aspect), Qt::LeftButton,
         {[&] {
             PageAction action = MeaningAction(QStringLiteral("aY") + aspectItem);
             action.CloseTableOfAspects = true;
             return action;
         }()},
         {"close table of aspects", "meaning aY" + aspectItem}},
        {"partner's Sun in the second table", PointListPicture, InsideDataTableEntry(partnerSun), Qt::LeftButton,
         {MeaningAction("p1", MeaningChart::Second)}, {"meaning p1 of the second"}},
        {"partner's fourth cusp in the second table", PointListPicture, InsideDataTableEntry(partnerCusp),
         Qt::LeftButton, {MeaningAction("c4", MeaningChart::Second)}, {"meaning c4 of the second"}},
    };
    // Asserted before the entry is indexed. The case is added afterwards because the list may not
    // be read until it is known to hold something.
    ASSERT_FALSE(page.Image4Hits3.isEmpty()) << "the fixture pair has a sensitive point near a Sun";
    const QString contact = page.Image4Hits3[0];
    cases.push_back({"sensitive point of a side column", PointTablePicture, InsidePointTableEntry(contact),
                     Qt::LeftButton, {MeaningAction(QStringLiteral("qY") + CopyFrom1(contact, 13))},
                     {QStringLiteral("meaning qY") + CopyFrom1(contact, 13)}});
    CheckClicks(*form, cases);
    EXPECT_EQ(FirstChart.PointLongitudes, firstBefore) << "a click on the partner's ring leaves the first chart";
    // One of the cases presses the right button in the centre, and its release must have let the
    // point list go.
    EXPECT_FALSE(form->PageView->PointListHeld());
    Stop(form);
}

TEST_F(PageHitsTest, OuterRingOfATransitChartClosesTheMeaning)
{
    auto form = Start();
    OpenPair(*form);
    // A copy of the synastry's context with another kind. The hit functions then answer as for a
    // transit chart while the drawn page and its hit lists stay those of the pair.
    PageHitContext transit = form->CurrentHitContext();
    transit.Kind = QLatin1Char('T');
    const QPoint outer = WheelEntry(*form, 103);
    EXPECT_EQ(PageClickAt(transit, WheelPicture, outer, Qt::LeftButton),
              std::vector<PageAction>{CommandAction(PageCommand::CloseMeaning)});
    EXPECT_FALSE(PageHintAt(transit, WheelPicture, outer).Hand) << "the moving ring shows no hand";
    EXPECT_FALSE(PageHintAt(transit, WheelPicture, outer).Text.isEmpty());
    EXPECT_TRUE(PageHintAt(transit, WheelPicture, WheelEntry(*form, 1)).Hand);
    // A directed cusp tells its place without inviting the click that opens nothing.
    PageHitContext directions = transit;
    directions.Kind = QLatin1Char('A');
    // Entry 160 is a house number of the outer ring: 160 less 150 gives the tenth name.
    const PageHint cusp = PageHintAt(directions, WheelPicture, WheelEntry(*form, 160));
    EXPECT_TRUE(cusp.Text.startsWith(QLatin1Char(' ') + MainList97.value(10) + QStringLiteral(": ")));
    EXPECT_FALSE(cusp.Text.contains(CuspHintText)) << cusp.Text.toStdString();
    LinkRecorder links;
    // The action is passed on directly, since a click on the form would be judged by its real
    // kind, a synastry.
    PassToLinkedWindow(CommandAction(PageCommand::CloseMeaning), PageLinks);
    EXPECT_EQ(links.Calls, QStringList{"close meaning"});
    Stop(form);
}

TEST_F(PageHitsTest, HeadersOfASynastryOpenEitherChartAlone)
{
    auto form = Start();
    OpenPair(*form);
    // The last entry of a header is the chart's name, here in the picture that a single chart uses
    // for the Moon panel.
    const QPoint partnerName = InsideHeaderEntry(form->ShownPage.Image5Hits.last());
    EXPECT_TRUE(PageHintAt(form->CurrentHitContext(), MoonPicture, partnerName).Hand);
    Click(*form, MoonPicture, partnerName, Qt::LeftButton);
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    // Opening the partner alone makes it the first chart, so its name is looked for there.
    EXPECT_EQ(FirstChart.ChartName, QStringLiteral("Partner"));

    // The pair is gone after the first click and has to be set up again before the other header
    // can be tried.
    OpenPair(*form);
    Click(*form, HeaderPicture, InsideHeaderEntry(form->ShownPage.Image2Hits.last()), Qt::LeftButton);
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(FirstChart.ChartName, QStringLiteral("Page person"));
    Stop(form);
}

TEST_F(PageHitsTest, RightPressInTheCentreHoldsThePointListUntilAnyRelease)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    QLabel* table = form->PageView->Image(DataTablePicture);
    QLabel* list = form->PageView->Image(PointListPicture);
    // A press without its release, so the state in between can be seen: the point list stands in
    // the data table's place.
    SendMouse(*form, QEvent::MouseButtonPress, WheelPicture, WheelCentre(*form), Qt::RightButton);
    EXPECT_TRUE(list->isVisibleTo(form->PageView));
    EXPECT_FALSE(table->isVisibleTo(form->PageView));
    // Let go far from the centre, where the press's box no longer reaches.
    SendMouse(*form, QEvent::MouseButtonRelease, WheelPicture, QPoint(3, 3), Qt::RightButton);
    EXPECT_FALSE(list->isVisibleTo(form->PageView));
    EXPECT_TRUE(table->isVisibleTo(form->PageView));
    Stop(form);
}

TEST_F(PageHitsTest, WheelHintsNameThePointAndItsPlace)
{
    auto form = Start();
    OpenPair(*form);
    const PageHitContext context = form->CurrentHitContext();
    const PagePicture& wheel = form->ShownPage.Images[WheelPicture];
    // The sign names are counted from 1.
    const auto signOf = [](double longitude) { return SignNames.value(static_cast<int>(longitude / 30) + 1); };

    const QPoint sun = WheelEntry(*form, 1);
    const PageHint sunHint = PageHintAt(context, WheelPicture, sun);
    EXPECT_TRUE(sunHint.Hand);
    EXPECT_TRUE(sunHint.Text.startsWith(QLatin1Char(' ') + BodyNames.value(1) + QStringLiteral(": ")))
        << sunHint.Text.toStdString();
    EXPECT_TRUE(sunHint.Text.contains(signOf(FirstChart.PointLongitudes[1]))) << sunHint.Text.toStdString();
    // The hint stands 50 pixels left of the point and 30 above it, in page coordinates, but not
    // below 1. A point 40 pixels from the page's left would give -10 and is set to 1.
    EXPECT_EQ(sunHint.At, QPoint(std::max(1, wheel.Pos.x() + sun.x() - 50), std::max(1, wheel.Pos.y() + sun.y() - 30)));

    // Entry 103 must be read from the second chart at index 3. Reading the first chart there would
    // name the right planet with the wrong place.
    const PageHint partner = PageHintAt(context, WheelPicture, WheelEntry(*form, 103));
    EXPECT_TRUE(partner.Text.contains(signOf(SecondChart.PointLongitudes[3]))) << "the partner's own place";
    EXPECT_TRUE(partner.Text.startsWith(QLatin1Char(' ') + BodyNames.value(3)));

    const PageHint midheaven = PageHintAt(context, WheelPicture, WheelEntry(*form, 150));
    EXPECT_TRUE(midheaven.Text.startsWith(QLatin1Char(' ') + CuspNames.value(10) + QStringLiteral(": ")));
    // Marker 150 names cusp 10, whose longitude is kept at index 50 + 10 = 60 of the point
    // longitudes.
    EXPECT_TRUE(midheaven.Text.contains(signOf(SecondChart.PointLongitudes[60])));

    const PageHint house = PageHintAt(context, WheelPicture, WheelEntry(*form, 160));
    EXPECT_TRUE(house.Text.startsWith(QLatin1Char(' ') + MainList97.value(10) + QStringLiteral(": ")));
    EXPECT_TRUE(house.Text.contains(CuspHintText));

    const QPoint centre = WheelCentre(*form);
    const PageHint table = PageHintAt(context, WheelPicture, centre);
    EXPECT_TRUE(table.Hand);
    EXPECT_EQ(table.Text, QLatin1Char(' ') + TableOfAspectsCaption + QLatin1Char(' '));
    // Where a click does nothing, no hand promises it.
    EXPECT_EQ(PageHintAt(context, WheelPicture, centre + QPoint(42, 0)), PageHint{});
    Stop(form);
}

TEST_F(PageHitsTest, LastAspectHintStandsBesideTheMoonPanel)
{
    auto form = Start();
    form->ApplyUserDataString(WithKindLetter(NatalRecord, QLatin1Char('E')));
    const QStringList& moon = form->ShownPage.Image5Hits;
    // Searches for two neighbouring entries with the same VM key and keeps the second. The loop
    // starts at 1 so that the entry before exists, and -1 remains if there is no such pair.
    int glyphRow = -1;
    for (int i = 1; i < moon.size(); ++i)
        if (CopyFrom1(moon[i], 7).startsWith(QStringLiteral("VM")) && CopyFrom1(moon[i - 1], 7) == CopyFrom1(moon[i], 7))
            glyphRow = i;
    ASSERT_GT(glyphRow, 0) << "the fixture's Moon makes a last aspect before it goes void";
    const QString entry = moon[glyphRow];
    const PageHint hint = PageHintAt(form->CurrentHitContext(), MoonPicture, InsideMoonEntry(entry));
    EXPECT_EQ(hint.Text, QLatin1Char(' ') + MainText159 + QLatin1Char(' '));
    const QPoint panel = form->ShownPage.Images[MoonPicture].Pos;
    // Here the entry's full x is used, not its half as in InsideMoonEntry: the hint stands 20
    // pixels right of it and below its y, moved by the panel's place on the page.
    EXPECT_EQ(hint.At, panel + QPoint(Digits(entry, 1, 3) + 20, Digits(entry, 4, 3) + 20));
    // The entry before has the same key and can be clicked too, but shows no text, so the key
    // alone does not decide whether there is a hint.
    const PageHint voidLine = PageHintAt(form->CurrentHitContext(), MoonPicture, InsideMoonEntry(moon[glyphRow - 1]));
    EXPECT_TRUE(voidLine.Hand);
    EXPECT_TRUE(voidLine.Text.isEmpty());
    Stop(form);
}

TEST_F(PageHitsTest, HoveringLeavesTheFocusWhereItIsAndAClickTakesIt)
{
    auto form = Start();
    OpenPair(*form);
    form->show();
    form->activateWindow();
    // A widget has the focus only in an active window, so the checks below would fail without this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->ComboBox3->setFocus();
    ASSERT_TRUE(form->ComboBox3->hasFocus());
    Hover(*form, WheelPicture, WheelEntry(*form, 1));
    EXPECT_EQ(form->PageView->Image(WheelPicture)->cursor().shape(), Qt::PointingHandCursor);
    // The wheel's corner holds no entry, so both the hand and the hint of the previous move must
    // go.
    Hover(*form, WheelPicture, QPoint(2, 2));
    EXPECT_EQ(form->PageView->Image(WheelPicture)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(form->PageView->Hint()->isHidden());
    Hover(*form, MoonPicture, InsideHeaderEntry(form->ShownPage.Image5Hits.last()));
    EXPECT_TRUE(form->ComboBox3->hasFocus());
    // Catches the meaning the click asks for, which would otherwise go to the real link and might
    // take the focus.
    LinkRecorder links;
    Click(*form, WheelPicture, WheelEntry(*form, 2), Qt::LeftButton);
    EXPECT_TRUE(form->PageView->hasFocus());
    Stop(form);
}

TEST_F(PageHitsTest, RelationshipBoxGreysLoveForAPairWithAnOrganisation)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    form->ApplyDataStr2(WithKindLetter(PartnerRecord, QLatin1Char('O')), QLatin1Char('Y'));
    EXPECT_EQ(form->ComboBox3->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(170, 170, 170));
    form->ApplyDataStr2(PartnerRecord, QLatin1Char('Y'));
    // The colour must be removed, not replaced: without it the item falls back to the box's normal
    // text colour.
    EXPECT_FALSE(form->ComboBox3->itemData(1, Qt::ForegroundRole).isValid());
    LinkRecorder links;
    // Emitting the signal stands in for a choice made by the user. It does not by itself move the
    // current index.
    form->ComboBox3->activated(2);
    EXPECT_EQ(links.Calls, (QStringList{"close meaning", "close table of aspects"}));
    // Its arrow keys choose the next type rather than scroll the page.
    QTest::keyClick(form->ComboBox3, Qt::Key_Down);
    EXPECT_EQ(form->ComboBox3->currentIndex(), 3);
    Stop(form);
}

// Returns null when the form has no item of that name, which is how the test of pairs sees that
// the items are gone. The item is looked up at each use, so no pointer is kept across a change of
// chart.
QAction* HousesItem(const TForm1& form, const char* name)
{
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

// The key goes directly to the page view, whichever widget has the focus.
void PressEscape(TForm1& form)
{
    QTest::keyClick(form.PageView, Qt::Key_Escape);
}

TEST_F(PageHitsTest, DerivativeHousesNumberTheWheelFromTheChosenHouse)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    ASSERT_TRUE(form->ShownPage.WheelHit.Has(51));
    // A copy of the picture, to be compared pixel by pixel with the redrawn ones: different with
    // houses counted from the fourth, the same again after Escape.
    const QImage plain = form->ShownPage.Images[WheelPicture].Image;
    HousesItem(*form, "MenuHousesDerivative")->trigger();
    EXPECT_TRUE(form->SpinEdit1->isVisibleTo(form->PageView));
    EXPECT_TRUE(HousesItem(*form, "MenuHousesDerivative")->isChecked());
    form->SpinEdit1->setValue(4);
    EXPECT_NE(form->ShownPage.Images[WheelPicture].Image, plain);
    EXPECT_FALSE(form->ShownPage.WheelHit.Has(51)) << "the doubly numbered houses are not clicked";
    form->SpinEdit1->setValue(13);
    // The spin box holds values to its maximum, so 13 becomes 12, the last house.
    EXPECT_EQ(form->SpinEdit1->value(), 12);
    PressEscape(*form);
    EXPECT_TRUE(form->SpinEdit1->isHidden());
    EXPECT_EQ(form->SpinEdit1->value(), 1);
    EXPECT_FALSE(HousesItem(*form, "MenuHousesDerivative")->isChecked());
    EXPECT_TRUE(form->ShownPage.WheelHit.Has(51));
    EXPECT_EQ(form->ShownPage.Images[WheelPicture].Image, plain);
    Stop(form);
}

TEST_F(PageHitsTest, ThematicChartTurnsTheChosenCuspOntoThePoint)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    // A copy of the chart's own cusps, because the thematic chart changes them in place.
    const std::vector<double> cusps = FirstChart.HouseCusps;
    const QStringList cuspItems = {"As", "02", "03", "IC", "05", "06", "Ds", "08", "09", "MC", "11", "12"};
    ASSERT_EQ(form->ComboBox1->count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(form->ComboBox1->itemText(i), cuspItems[i]) << "Latin letters only";
    EXPECT_EQ(form->ComboBox2->itemText(0), MainList91.value(1));

    HousesItem(*form, "MenuHousesThematic")->trigger();
    EXPECT_TRUE(form->Panel2->isVisibleTo(form->PageView));
    // Setting the index from code does not emit activated, so the signal is sent by hand. Index 9
    // is "MC", cusp 10, as the items count from 0 and the cusps from 1. The point box stays on its
    // first item, body 1.
    form->ComboBox1->setCurrentIndex(9);
    form->ComboBox1->activated(9);
    EXPECT_NEAR(FirstChart.HouseCusps[10], FirstChart.BodyLongitudes[1], 1e-9) << "the Midheaven on the Sun";
    // The whole set of houses must turn by one angle. The difference is brought into one circle
    // because a cusp may cross 0: from 10 to 340 it is -330, which becomes 30, the same as from 50
    // to 20.
    const double shift = Norm360(cusps[10] - FirstChart.HouseCusps[10]);
    for (int j = 1; j <= 12; ++j)
        EXPECT_NEAR(Norm360(cusps[j] - FirstChart.HouseCusps[j]), shift, 1e-9) << "cusp " << j;

    // A double click on the page brings the chart's own houses back.
    SendMouse(*form, QEvent::MouseButtonDblClick, WheelPicture, QPoint(3, 3), Qt::LeftButton);
    EXPECT_TRUE(form->Panel2->isHidden());
    EXPECT_NEAR(FirstChart.HouseCusps[10], cusps[10], 1e-9);
    Stop(form);
}

TEST_F(PageHitsTest, PairsHaveNeitherDerivativeHousesNorAThematicChart)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    // Both controls are opened on the natal chart first, so the checks show that joining a partner
    // closes them.
    HousesItem(*form, "MenuHousesThematic")->trigger();
    HousesItem(*form, "MenuHousesDerivative")->trigger();
    form->ApplyDataStr2(PartnerRecord, QLatin1Char('Y'));
    EXPECT_TRUE(form->Panel2->isHidden());
    EXPECT_TRUE(form->SpinEdit1->isHidden());
    EXPECT_EQ(HousesItem(*form, "MenuHousesThematic"), nullptr);
    EXPECT_EQ(HousesItem(*form, "MenuHousesDerivative"), nullptr);
    Stop(form);
}

// The hints and the page's controls, kept for a look by eye in each language.
TEST_F(PageHitsTest, RendersHintsInEveryLanguage)
{
    for (const char* language : {"English", "Russian", "Ukrainian"}) {
        // The language is set before the form is started, so the form is built with its texts.
        UseLanguage(QString::fromLatin1(language));
        auto form = Start();
        form->ApplyUserDataString(NatalRecord);
        const std::pair<const char*, QPoint> spots[] = {
            {"planet", WheelEntry(*form, 1)}, {"cusp", WheelEntry(*form, 60)}, {"centre", WheelCentre(*form)}};
        for (const auto& [name, at] : spots) {
            Hover(*form, WheelPicture, at);
            QLabel* hint = form->PageView->Hint();
            EXPECT_FALSE(hint->isHidden()) << language << " " << name;
            // Texts differ in length between languages, so the hint must be shown to fit on the
            // page in each of them.
            EXPECT_TRUE(form->PageView->rect().contains(hint->geometry())) << language << " " << name;
            KeepRender(form->PageView->grab().toImage(),
                       QStringLiteral("pagehint-%1-%2").arg(QLatin1String(language), QLatin1String(name)));
        }
        // Moving the pointer off a picture sends it a Leave event and no further move, so the hint
        // has to be hidden on that event too.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(form->PageView->Image(WheelPicture), &leave);
        EXPECT_TRUE(form->PageView->Hint()->isHidden());
        // And the Houses menu's two controls beside the header.
        HousesItem(*form, "MenuHousesDerivative")->trigger();
        HousesItem(*form, "MenuHousesThematic")->trigger();
        form->SpinEdit1->setValue(5);
        KeepRender(form->PageView->grab().toImage(), QStringLiteral("pagehint-%1-controls").arg(QLatin1String(language)));
        // The finding chart's panel of extra points beside its Moon panel.
        form->ApplyUserDataString(WithKindLetter(NatalRecord, QLatin1Char('D')));
        // The entry is looked up on the page just drawn, since the finding chart has its own Moon
        // panel entries.
        Click(*form, MoonPicture,
              InsideMoonEntry(EntryWithKey(form->ShownPage.Image5Hits, QStringLiteral("-MoonLastConjunction"))),
              Qt::LeftButton);
        KeepRender(form->PageView->grab().toImage(), QStringLiteral("pagehint-%1-finding").arg(QLatin1String(language)));
        // The finding chart is replaced by the natal one before the partner joins, so the pair is
        // the same as in the other tests.
        form->ApplyUserDataString(NatalRecord);
        // A partner's point on the outer ring of a synastry.
        form->ApplyDataStr2(PartnerRecord, QLatin1Char('Y'));
        Hover(*form, WheelPicture, WheelEntry(*form, 103));
        EXPECT_FALSE(form->PageView->Hint()->isHidden()) << language << " partner";
        KeepRender(form->PageView->grab().toImage(), QStringLiteral("pagehint-%1-partner").arg(QLatin1String(language)));
        Stop(form);
    }
}

} // namespace
