// The frame of the forecast tables, on a stub table with a dummy picture:
// Escape, the Highlight menu and its red item, double click, the hand cursor
// over a hotspot, the printable versions (colour, black and white, and a
// failed save), and a highlight Apply repainting without the ephemeris.
#include "ForecastFixture.h"
#include "calculation/Planets.h"
#include "drawing/Palette.h"
#include "drawing/PrintableOutput.h"
#include "drawing/RenderSupport.h"
#include "forecasts/ForecastTableWindow.h"
#include "tables/PaletteRepaints.h"
#include "foundation/StartupState.h"
#include "foundation/utils/DateText.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// The stub lists its hotspot from these values and the hand cursor test aims by them, so both stay
// in step when they change.
constexpr int HotspotX = 40;
constexpr int HotspotY = 60;
constexpr int HotspotW = 200;

// Red, blue, green and purple rows (0x00BBGGRR).
constexpr ColorValue RowColours[] = {0x0000CC, 0xCC4400, 0x008800, 0x880088};

// A tall dummy table: coloured rows, greyed ones while an area is chosen.
class StubForecastTable : public TForecastTableWindow {
public:
    // The style is fixed here to the factory one at scale 0, so later tests can tell a style
    // fetched from elsewhere by its scale index.
    StubForecastTable()
        : TForecastTableWindow(nullptr, QStringLiteral("New Date"),
                               {{QStringLiteral("DailyForecast"), QStringLiteral("Daily Forecast")}})
    {
        setWindowTitle(QStringLiteral("Stub forecast"));
        Style = FactoryStyle(0);
    }
    // Follows the steps the frame relies on: build the picture from the current style, show it,
    // then replace the hotspot list. Draws counts calls of this method only, so a picture made for
    // printing leaves it unchanged.
    void DrawTable() override
    {
        ++Draws;
        ShowPicture(Picture(Style, QLatin1Char('0')));
        HotspotList = {FormatHotspot(HotspotX, HotspotY, HotspotW, QStringLiteral("T0509004"))};
    }
    // Draws from the style it is given and not from the Style member, which lets the frame ask for
    // a printable picture without touching the screen. It notes each style and mode so that a test
    // can see how it was called.
    QImage Picture(const PageStyle& style, QChar mode) const override
    {
        Styles.push_back(style);
        Modes.push_back(mode);
        const int width = style.T(600);
        QImage image(width, style.T(PictureHeight), QImage::Format_RGB32);
        image.fill(QtColor(style.Colors.BackgroundColor));
        QPainter canvas(&image);
        // The row height follows the font, and the gap is scaled like every other measure, so the
        // table keeps its proportions at each scale.
        const int row = style.DrawFontSize() + style.T(6);
        // The number of rows comes from the unscaled height: 1400 gives 40 rows and 200 gives 5.
        for (int i = 0; i < PictureHeight / 35; ++i) {
            // While an area is chosen, rows 0, 3, 6 and so on keep their colour and the others
            // turn grey. A highlight therefore changes the picture visibly without real events.
            const bool greyed = HighlightKind() >= 0 && i % 3 != 0;
            // The style's colour factor applies to the row colours only; the grey of a row outside
            // the area is the same in every style.
            const ColorValue colour = greyed ? 0xB7B7B7 : RowColours[i % 4] * style.ColorFactor();
            SetCanvasFont(canvas, QStringLiteral("Verdana"), style.DrawFontSize(), 0, 0, 0, 1);
            SetFontColor(canvas, colour);
            TextOut(canvas, style.T(40), style.T(60) + i * row, QStringLiteral("Transit %1 · ♂ □ ♀").arg(i));
            canvas.setPen(QPen(QColor(130, 130, 130), style.PenWidth()));
            canvas.drawLine(style.T(20), style.T(60) + i * row - 2, width - style.T(20), style.T(60) + i * row - 2);
        }
        return image;
    }
    QString ProposedFileName() const override
    {
        // Passes the area's name as well, which is how a highlighted table gets a file name of its
        // own.
        return HighlightedPictureName(QStringLiteral("Stub · 12.12.2026"), HighlightKindName());
    }
    // A table without steps.
    void Button1Click() override {}
    void Button2Click() override {}
    void Button3Click() override {}

    // Taller than the windows of these tests, so there is something to scroll. A test that changes
    // it must call DrawTable again, because it is read only while a picture is made.
    int PictureHeight = 1400;
    int Draws = 0;
    // Mutable because Picture is const and still has to record its calls.
    mutable std::vector<PageStyle> Styles;
    mutable std::vector<QChar> Modes;
};

TEST(ForecastPictureName, TheAreaIsNamedAndTheNameIsSafe)
{
    // With no area the name ends in a single space, and with one the area stands between a dot and
    // that space. Callers can count on the trailing space in both cases.
    EXPECT_EQ(HighlightedPictureName(QStringLiteral("Ann · 01/02/2026"), QString()),
              SafeFileName(QStringLiteral("Ann · 01/02/2026")) + QLatin1Char(' '));
    EXPECT_EQ(HighlightedPictureName(QStringLiteral("Ann"), QStringLiteral("Money")), QStringLiteral("Ann · Money "));
    // The slashes of a date would be read as folders in a path, so none may remain.
    EXPECT_FALSE(HighlightedPictureName(QStringLiteral("Ann · 01/02/2026"), QString()).contains(QLatin1Char('/')));
}

class ForecastFrame : public ForecastFixture {
protected:
    void SetUp() override
    {
        ForecastFixture::SetUp();
        SavedData = DataFolder;
        // The printable page and its picture are written below DataFolder, so it points to the
        // test's own folder. The slash at the end is needed because paths are made by plain
        // joining.
        DataFolder = Folder.path() + QLatin1Char('/');
        // Notes the targets instead of opening them, so a test can tell which page was opened and
        // whether any was.
        SetShellOpenHook([this](const QString& target) { Opened << target; });
    }
    void TearDown() override
    {
        DataFolder = SavedData;
        ForecastFixture::TearDown();
    }
    QString SavedData;
    QStringList Opened;
};

TEST_F(ForecastFrame, EscapeClosesTheWindow)
{
    StubForecastTable table;
    table.show();
    table.DrawTable();
    // A highlight and a hotspot list are both in place before Escape, so the checks below show
    // that closing clears this state and does not merely hide the window.
    table.SetHighlight(3);
    QTest::keyClick(&table, Qt::Key_Escape);
    EXPECT_FALSE(table.isVisible());
    EXPECT_EQ(table.HighlightKind(), -1);
    EXPECT_TRUE(table.HotspotList.isEmpty());
}

TEST_F(ForecastFrame, KeysScrollATallPictureAndF2OpensTheMenu)
{
    StubForecastTable table;
    table.resize(600, 400);
    table.show();
    table.DrawTable();
    QScrollBar* bar = table.Scroll->verticalScrollBar();
    QTest::keyClick(&table, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    QTest::keyClick(&table, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(&table, Qt::Key_End);
    // Runs from the bottom of the picture, where End has put the bar, so a call that did nothing
    // would be noticed.
    table.ScrollToTop();
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(&table, Qt::Key_F2);
    EXPECT_TRUE(table.PopupMenu1->isVisible());
    table.PopupMenu1->close();
    // A picture that fits does not move.
    table.PictureHeight = 200;
    table.DrawTable();
    QTest::keyClick(&table, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ForecastFrame, ChoosingTheShownAreaAgainCancelsIt)
{
    StubForecastTable table;
    table.show();
    table.DrawTable();
    table.HighlightItems[5]->trigger();
    EXPECT_EQ(table.HighlightKind(), 5);
    EXPECT_TRUE(table.HighlightItems[5]->isChecked());
    EXPECT_TRUE(table.MenuCancelHighlight->isEnabled());
    EXPECT_FALSE(table.MenuHighlightItem->isHidden());
    EXPECT_EQ(table.MenuHighlightItem->text(), table.HighlightKindName());
    EXPECT_FALSE(table.HighlightKindName().isEmpty());
    // Choosing another area moves the check mark; it does not need a cancel in between. Only the
    // second choice of the same area, below, takes the highlight away.
    table.HighlightItems[20]->trigger();
    EXPECT_EQ(table.HighlightKind(), 20);
    EXPECT_FALSE(table.HighlightItems[5]->isChecked());
    table.HighlightItems[20]->trigger();
    EXPECT_EQ(table.HighlightKind(), -1);
    EXPECT_TRUE(table.MenuHighlightItem->isHidden());
    EXPECT_FALSE(table.MenuCancelHighlight->isEnabled());
    // Item 11 only holds the submenu of the areas 16-27.
    ASSERT_NE(table.HighlightItems[11]->menu(), nullptr);
    // Areas 16 to 27 inclusive make 12 entries.
    EXPECT_EQ(table.HighlightItems[11]->menu()->actions().size(), 12);
    EXPECT_FALSE(table.HighlightItems[11]->isCheckable());
    // The number of the submenu's holder is not an area, so setting it leaves the table without a
    // highlight.
    table.SetHighlight(11);
    EXPECT_EQ(table.HighlightKind(), -1);
    // One direct call and three menu choices make four draws. The refused area 11 must not add a
    // fifth.
    EXPECT_EQ(table.Draws, 4);
}

// The menu's check, the cancel item and the red item follow a highlight taken
// from the table that opened this one; an Apply leaves the table's own.
TEST_F(ForecastFrame, AnAreaTakenOverShowsInTheMenu)
{
    // Makes a session that carries nothing but the highlight of the table that opened it.
    const auto openedWith = [](int kind) {
        ForecastSession opened;
        opened.HighlightTaken = kind;
        return opened;
    };
    StubForecastTable table;
    table.show();
    // The table has an area of its own first, so the check below shows that the one taken over
    // replaces it, including its mark in the menu.
    table.SetHighlight(6);
    table.TakeHighlightOf(openedWith(10));
    EXPECT_EQ(table.HighlightKind(), 10);
    EXPECT_FALSE(table.HighlightItems[6]->isChecked());
    EXPECT_TRUE(table.HighlightItems[10]->isChecked());
    EXPECT_TRUE(table.MenuCancelHighlight->isEnabled());
    EXPECT_FALSE(table.MenuHighlightItem->isHidden());
    EXPECT_EQ(table.MenuHighlightItem->text(), table.HighlightKindName());
    // The red item grew with the longer name.
    EXPECT_GE(table.MenuHighlightItem->width(), table.MenuHighlightItem->sizeHint().width());
    // Chosen again from the menu, the area taken over is cancelled.
    table.HighlightItems[10]->trigger();
    EXPECT_EQ(table.HighlightKind(), -1);

    table.SetHighlight(3);
    // A session made by default carries no highlight to take over, which is not the same as
    // carrying -1: here area 3 stays, while -1 in the loop below clears it.
    table.TakeHighlightOf(ForecastSession());
    EXPECT_EQ(table.HighlightKind(), 3);
    EXPECT_TRUE(table.HighlightItems[3]->isChecked());
    // Opened by a table without a highlight, or with no area of the menu.
    for (const int none : {-1, 11, 28}) {
        // Gives the table an area to lose, as otherwise the second and third rounds would start
        // with none and prove nothing.
        table.TakeHighlightOf(openedWith(3));
        table.TakeHighlightOf(openedWith(none));
        EXPECT_EQ(table.HighlightKind(), -1) << none;
        EXPECT_FALSE(table.HighlightItems[3]->isChecked());
        EXPECT_FALSE(table.MenuCancelHighlight->isEnabled());
        EXPECT_TRUE(table.MenuHighlightItem->isHidden());
    }
}

TEST_F(ForecastFrame, TheRedItemAndADoubleClickCancelTheArea)
{
    StubForecastTable table;
    table.show();
    table.SetHighlight(2);
    table.MenuHighlightItem->click();
    EXPECT_EQ(table.HighlightKind(), -1);
    table.SetHighlight(2);
    // The point lies left of and above the hotspot at 40, 60, so the double click lands on the
    // bare picture.
    QTest::mouseDClick(table.Image1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(table.HighlightKind(), -1);
}

TEST_F(ForecastFrame, TheHandShowsOverAHotspotOnly)
{
    StubForecastTable table;
    table.show();
    table.DrawTable();
    QTest::mouseMove(table.Image1, QPoint(HotspotX + 10, HotspotY + 5));
    // The event is sent by hand with no button held, so the picture gets a move whether or not the
    // platform makes one from the simulated cursor.
    QMouseEvent over(QEvent::MouseMove, QPointF(HotspotX + 10, HotspotY + 5), QPointF(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(table.Image1, &over);
    EXPECT_EQ(table.Image1->cursor().shape(), Qt::PointingHandCursor);
    // The hotspot ends at 40 + 200 = 240 and this point is at 250, on the same row, so only the
    // width decides.
    QMouseEvent beside(QEvent::MouseMove, QPointF(HotspotX + HotspotW + 10, HotspotY + 5), QPointF(), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table.Image1, &beside);
    EXPECT_EQ(table.Image1->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ForecastFrame, CommandsWithoutTheirWindowAreDisabled)
{
    StubForecastTable table;
    int asked = 0;
    // Only this link is set. The items for the name and the orbs have none and must be disabled,
    // while the new date item works and asks once.
    table.Links.newDate = [&asked] { ++asked; };
    table.show();
    EXPECT_FALSE(table.MenuForecastName->isEnabled());
    EXPECT_FALSE(table.MenuForecastAspectOrbs->isEnabled());
    ASSERT_TRUE(table.MenuForecastNewDate->isEnabled());
    table.MenuForecastNewDate->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(table.PopupMenu1->actions().contains(table.MenuForecastNewDate));
    EXPECT_TRUE(table.PopupMenu1->actions().contains(table.MenuForecastClose));
}

TEST_F(ForecastFrame, PrintableVersionsLeaveTheScreenAsItIs)
{
    StubForecastTable table;
    table.show();
    table.SetHighlight(0);
    // Taken after the highlight was set, so a printable version that dropped or redrew the
    // highlight on screen would differ from it.
    const QImage screen = table.Image1->pixmap().toImage();
    for (const QChar mode : {QLatin1Char('C'), QLatin1Char('M')}) {
        // Forgets the screen draws and the previous round, so the one style left must be that of
        // the printable picture.
        table.Styles.clear();
        Opened.clear();
        table.PrintableVersion(mode);
        ASSERT_EQ(table.Styles.size(), 1u);
        // The printable picture is made at scale index 5 although the screen stays at 0, and the
        // width read back from the file below confirms that the saved picture has that size.
        EXPECT_EQ(table.Styles[0].ScaleIndex, 5);
        EXPECT_EQ(table.Styles[0].Monochrome(), mode == QLatin1Char('M'));
        EXPECT_EQ(Opened, QStringList{PrintablePagePath()});
        const QImage page(PrintablePicturePath());
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.width(), FactoryStyle(5).T(600));
        KeepForecastRender(page, QStringLiteral("frame-printable-") + mode);
        EXPECT_EQ(table.Image1->pixmap().toImage(), screen);
    }
}

TEST_F(ForecastFrame, AFailedPrintableSaveOpensNoPage)
{
    StubForecastTable table;
    table.show();
    table.DrawTable();
    const QImage screen = table.Image1->pixmap().toImage();
    // A file where the folder of the page's picture should be.
    WriteTextLines(DataFolder + QStringLiteral("HTML"), {QStringLiteral("not a folder")});
    {
        // Collects the message within this block, so the failed save is reported to the user
        // exactly once and the test does not wait for an answer.
        RecordedMessages messages;
        table.PrintableVersion(QLatin1Char('C'));
        ASSERT_EQ(messages.requests.size(), 1u);
    }
    // The page must not be opened after a failed save, since it would show a missing picture or an
    // old one.
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_EQ(table.Image1->pixmap().toImage(), screen);
}

TEST_F(ForecastFrame, AHighlightApplyRedrawsTheShownTableWithoutTheEphemeris)
{
    StubForecastTable shown;
    // Never shown, so it must be passed over when the highlight is applied.
    StubForecastTable hidden;
    shown.show();
    shown.DrawTable();
    const int draws = shown.Draws;
    // The counter is read after the first draw, so any calculation during the Apply would raise
    // it.
    const long long calls = EphemerisCallCount();
    ApplyHighlightLines(FactoryHighlightLines());
    EXPECT_EQ(shown.Draws, draws + 1);
    EXPECT_EQ(hidden.Draws, 0);
    EXPECT_EQ(EphemerisCallCount(), calls);
}

TEST_F(ForecastFrame, AColourChangeRedrawsTheShownTableInTheNewStyle)
{
    StubForecastTable shown;
    StubForecastTable hidden;
    // The stubs were built with scale 0, so a 4 in the recorded style can only come from this
    // callback, asked for again on the repaint.
    shown.ScreenStyle = hidden.ScreenStyle = [] { return FactoryStyle(4); };
    shown.show();
    shown.DrawTable();
    shown.Styles.clear();
    RepaintPaletteWindows();
    ASSERT_EQ(shown.Styles.size(), 1u);
    EXPECT_EQ(shown.Styles[0].ScaleIndex, 4);
    EXPECT_EQ(hidden.Draws, 0);
}

TEST_F(ForecastFrame, InEachLanguage)
{
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        // The second round uses 16, the first area of the submenu, whose name has to fit into the
        // menu bar in each language.
        for (const int kind : {-1, 16}) {
            StubForecastTable table;
            table.resize(700, 500);
            table.show();
            table.DrawTable();
            if (kind >= 0)
                table.SetHighlight(kind);
            // Lets pending layout and paint events run before the window is grabbed.
            QCoreApplication::processEvents();
            EXPECT_FALSE(table.MenuHighlight->title().isEmpty());
            EXPECT_FALSE(table.MenuForecast->title().isEmpty());
            KeepForecastRender(table.grab().toImage(),
                               QStringLiteral("frame-%1-%2").arg(language, kind < 0 ? QStringLiteral("plain")
                                                                                    : QStringLiteral("highlight")));
            // The menu is opened first so that it has its final size and contents when its picture
            // is taken.
            table.MenuHighlight->popup(table.mapToGlobal(QPoint(0, 0)));
            KeepForecastRender(table.MenuHighlight->grab().toImage(), QStringLiteral("frame-menu-") + language);
            table.MenuHighlight->close();
        }
    }
}

} // namespace
