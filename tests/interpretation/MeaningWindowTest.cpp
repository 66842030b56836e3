// The meaning window on a computed chart, with a report folder in a
// temporary directory and real file times: the edit cycle as the user lives
// it with an outside editor.
#include "MeaningFixture.h"

#include "drawing/RenderSupport.h"
#include "foundation/Errors.h"
#include "foundation/ReportCopies.h"
#include "foundation/utils/Scaling.h"
#include "interpretation/ReportKeys.h"
#include "interpretation/Unit8Meaning.h"
#include "mainwindow/MainGlobals.h"
#include "records/QtPrinters.h"
#include "support/MessageHooks.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QTimeZone>
#include <QTest>
#include <QTextEdit>
#include <cstdio>

namespace {

// How an editor such as gedit or vim saves: a new file, renamed over the old one.
void SaveAsAnEditorDoes(const QString& path, const QStringList& lines)
{
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces the target in one step. The result is a new file with a current modification time,
    // not the old one written over.
    const QString temporary = path + QStringLiteral(".swp");
    WriteFixtureFile(QFileInfo(temporary).path(), QFileInfo(temporary).fileName(), lines);
    // std::rename replaces an existing target here, which QFile::rename refuses to do.
    ASSERT_EQ(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
}

// Opens the real window on a report folder with three shipped files, each holding one section for
// the Sun. Requests to open a file are recorded in opened instead of starting an editor, so a test
// can tell which path would have been edited. The user's save is played by SaveAsAnEditorDoes, and
// the window notices it through its timer, either by waiting or by calling Timer1Timer directly.
class MeaningWindow : public MeaningOnMainCharts {
protected:
    void SetUp() override
    {
        MeaningOnMainCharts::SetUp();
        // Signs are counted from 1 and span 30 degrees each: a longitude of 353 gives 11 + 1 = 12.
        // The keys are computed from the chart so that the written sections are the ones the
        // window looks up.
        sun = PlanetSignKey(1, int(einstein.BodyLongitudes[1] / 30) + 1);
        sunHouse = PlanetHouseKey(1, einstein.BodyHouses[1]);
        WriteShipped("PlanetSign.txt", {"[" + sun + "] The Sun in its sign", "Shipped sign text.", ""});
        WriteShipped("PlanetHouse.txt", {"[" + sunHouse + "] The Sun in its house", "Shipped house text.", ""});
        WriteShipped("PlanetMotion.txt", {"[M.01] The Sun's motion", "Shipped motion text.", ""});
        // The hook captures this fixture, so it must not outlive it; TearDown installs another in
        // its place.
        SetShellOpenHook([this](const QString& target) { opened << target; });
        window = std::make_unique<TForm8>();
    }
    void TearDown() override
    {
        // The window goes first, while the charts and folders it reads are still those of the
        // test; the base TearDown then restores the main window's values.
        window.reset();
        InstallFailingShellHook();
        MeaningOnMainCharts::TearDown();
    }
    void WriteShipped(const QString& name, const QStringList& lines)
    {
        WriteFixtureFile(report, name, lines);
        // The time is set after the writing, which would otherwise stamp the file with the current
        // time. A fixed time in the past lets a later save be told from an untouched copy.
        SetModified(report + name, ShippedTime);
    }
    QString Shown() const { return window->RichEdit1->toPlainText(); }
    QString Copy(const QString& name) const { return ReportCustomPath(report, name); }

    QString sun, sunHouse;
    QStringList opened;
    std::unique_ptr<TForm8> window;
};

TEST_F(MeaningWindow, EditMakesACopyThatReadsAsUnedited)
{
    window->OpenMeaning("P1", false);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), BodyNames[1]);
    EXPECT_TRUE(window->Panel1->isVisible());
    // Opening a meaning must not create the folder of copies; only the edit command below does.
    ASSERT_FALSE(QDir(report + "Custom").exists());

    window->MenuEditSourceTextClick();
    // the missing folder is made, the copy keeps the shipped time and the editor opens the copy
    ASSERT_TRUE(QFile::exists(Copy("PlanetSign.txt")));
    EXPECT_EQ(QFileInfo(Copy("PlanetSign.txt")).lastModified().toUTC(), ShippedTime);
    EXPECT_FALSE(IsReportCopyEdited(report, "PlanetSign.txt"));
    EXPECT_EQ(opened, QStringList{Copy("PlanetSign.txt")});
    // Called directly to bring the menu items up to date without showing the menu. A copy that is
    // still unedited leaves "edit" on offer and gives nothing to return to.
    window->PopupMenu1Popup();
    EXPECT_TRUE(window->MenuEditSourceText->isVisible());
    EXPECT_FALSE(window->MenuReturnOriginalText->isVisible());
}

TEST_F(MeaningWindow, ACopyThatCannotBeMadeIsToldAndNoEditorOpens)
{
    window->OpenMeaning("P1", false);
    // a file where the folder of copies should be: the folder cannot be made
    WriteFixtureFile(report, "Custom", {"not a folder"});
    EXPECT_THROW(window->MenuEditSourceTextClick(), ZError);
    // The failure comes before the editor is asked to open, so the user is never sent to a file
    // that does not exist.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MeaningWindow, AnEditorsSaveIsShownWithinThePollAndKeepsTheChosenFile)
{
    window->OpenMeaning("P1", false);
    // The order is sign, house, motion, so index 1 is the house file and 2 the motion file.
    ASSERT_EQ(window->HeaderMenuList.size(), 3);
    window->MenuHeaderClick(1); // the house text
    EXPECT_TRUE(window->MeaningFilePath.endsWith("/PlanetHouse.txt"));
    EXPECT_TRUE(Shown().contains("Shipped sign text.")); // choosing a file does not change the text
    window->MenuEditSourceTextClick();
    EXPECT_EQ(opened, QStringList{Copy("PlanetHouse.txt")});

    SaveAsAnEditorDoes(Copy("PlanetHouse.txt"), {"[" + sunHouse + "] The Sun in its house", "My own house text.", ""});
    // The macro keeps the event loop running while it waits, so the window's own timer can fire;
    // 3500 ms is the upper limit, not a fixed delay.
    QTRY_VERIFY_WITH_TIMEOUT(Shown().contains("My own house text."), 3500);
    EXPECT_TRUE(Shown().contains("Shipped sign text."));
    // Showing the text again must not throw the user's choice back to the first file.
    EXPECT_EQ(window->SelectedHeaderIndex, 1);
    EXPECT_TRUE(window->MeaningFilePath.endsWith("/PlanetHouse.txt"));
    EXPECT_TRUE(IsReportCopyEdited(report, "PlanetHouse.txt"));

    // shown again once, not on every tick
    const QString shown = Shown();
    window->Timer1Timer();
    EXPECT_EQ(Shown(), shown);

    window->PopupMenu1Popup();
    EXPECT_FALSE(window->MenuEditSourceText->isVisible());
    EXPECT_TRUE(window->MenuReturnOriginalText->isVisible());
    // Of the two views, the one on show is checked and disabled and the other can be chosen; the
    // pair swaps after the switch to the original below.
    EXPECT_TRUE(window->MenuDisplayModified->isChecked());
    EXPECT_FALSE(window->MenuDisplayModified->isEnabled());

    window->MenuDisplayOriginalClick();
    EXPECT_TRUE(Shown().contains("Shipped house text."));
    window->PopupMenu1Popup();
    EXPECT_TRUE(window->MenuDisplayOriginal->isChecked());
    EXPECT_FALSE(window->MenuDisplayOriginal->isEnabled());
    EXPECT_FALSE(window->MenuDisplayModified->isChecked());
    EXPECT_TRUE(window->MenuDisplayModified->isEnabled());
    EXPECT_EQ(window->SelectedHeaderIndex, 1);
}

TEST_F(MeaningWindow, ReturnOriginalRemovesTheCopyOnlyWhenTheUserAgrees)
{
    window->OpenMeaning("P1", false);
    window->MenuEditSourceTextClick();
    SaveAsAnEditorDoes(Copy("PlanetSign.txt"), {"[" + sun + "] The Sun in its sign", "Mine.", ""});
    // A direct tick takes the place of waiting for the timer.
    window->Timer1Timer();
    ASSERT_TRUE(Shown().contains("Mine."));
    {
        // The number is the answer given to the question: 1 declines, so the copy stays, and 0
        // agrees, so it is deleted. Each recorder lives in its own block, so its answer applies to
        // one click only.
        RecordedMessages no(1);
        window->MenuReturnOriginalTextClick();
        ASSERT_EQ(no.texts(), QStringList{texts.MeaningText9});
    }
    EXPECT_TRUE(QFile::exists(Copy("PlanetSign.txt")));
    {
        RecordedMessages yes(0);
        window->MenuReturnOriginalTextClick();
    }
    EXPECT_FALSE(QFile::exists(Copy("PlanetSign.txt")));
    // The shipped text returns at once, without waiting for a tick.
    EXPECT_TRUE(Shown().contains("Shipped sign text."));
    window->PopupMenu1Popup();
    EXPECT_TRUE(window->MenuEditSourceText->isVisible());
    // With the copy gone there are no two versions to choose between and nothing to continue.
    EXPECT_FALSE(window->MenuDisplayOriginal->isVisible());
    EXPECT_FALSE(window->MenuContinueEditing->isVisible());
}

TEST_F(MeaningWindow, TheCleanUpAtCloseRemovesUneditedCopiesAndNeverAnEditedOne)
{
    window->OpenMeaning("P1", false);
    window->MenuEditSourceTextClick(); // opened, never saved
    window->MenuHeaderClick(1);
    window->MenuEditSourceTextClick();
    SaveAsAnEditorDoes(Copy("PlanetHouse.txt"), {"[" + sunHouse + "] The Sun in its house", "Kept.", ""});
    window->close();
    // The sign copy still has the shipped time and goes; the house copy was replaced by a newer
    // file and stays. Losing the second would destroy the user's own text.
    RemoveUneditedReportCopies(report);
    EXPECT_FALSE(QFile::exists(Copy("PlanetSign.txt")));
    EXPECT_TRUE(QFile::exists(Copy("PlanetHouse.txt")));
}

TEST_F(MeaningWindow, ANewFactorStartsAtItsFirstFile)
{
    window->OpenMeaning("P1", false);
    // Index 2 is chosen first so that the return to 0 for the next factor can be seen; with the
    // first file chosen the test would pass without any reset.
    window->MenuHeaderClick(2);
    EXPECT_TRUE(window->MeaningFilePath.endsWith("/PlanetMotion.txt"));
    window->OpenMeaning("P2", false);
    EXPECT_EQ(window->SelectedHeaderIndex, 0);
    EXPECT_TRUE(window->MeaningFilePath.endsWith("/PlanetSign.txt"));
    EXPECT_TRUE(window->MenuHeaders[0]->isChecked());
    EXPECT_FALSE(window->MenuHeaders[0]->isEnabled());
    EXPECT_TRUE(window->MenuHeaders[2]->isEnabled());
}

TEST_F(MeaningWindow, AFactorWithoutTextsOffersNoEditing)
{
    ChartKind = QLatin1Char('E');
    window->OpenMeaning("C5", false);
    EXPECT_FALSE(window->Panel1->isVisible());
    EXPECT_TRUE(window->MeaningFilePath.isEmpty());
    // With no file chosen the command does nothing; it must neither throw nor open an empty path.
    window->MenuEditSourceTextClick();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MeaningWindow, AMissingTextFileIsToldAndTheRestShown)
{
    QFile::remove(report + "PlanetMotion.txt");
    QFile::remove(report + "PlanetSign.txt");
    // Has to exist before the window is opened, as the message comes during OpenMeaning.
    RecordedMessages messages;
    window->OpenMeaning("P1", false);
    // Both missing files are named in one message, so the user is not stopped once for each.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("PlanetMotion.txt"));
    EXPECT_TRUE(messages.texts()[0].contains("PlanetSign.txt"));
    EXPECT_TRUE(Shown().contains("Shipped house text."));
    // only the file that is there is offered for editing
    EXPECT_EQ(window->HeaderMenuList.size(), 1);
    // The first file found becomes the one to edit, here the house file, as the sign file before
    // it is gone.
    EXPECT_TRUE(window->MeaningFilePath.endsWith("/PlanetHouse.txt"));
}

TEST_F(MeaningWindow, TheTranslationPageKeepsMarkupAsText)
{
    WriteShipped("PlanetSign.txt", {"[" + sun + "] The Sun in its sign", "Bold <b>claims</b> & more.", ""});
    window->OpenMeaning("P1", false);
    window->MenuTranslateTextClick();
    // DataFolder points into the temporary directory, so the page does not land in the user's
    // data.
    const QString page = DataFolder + "HTML/Interpretation.htm";
    EXPECT_EQ(opened, QStringList{page});
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The ampersand and the angle brackets must be escaped, or a browser would read "<b>" as bold
    // and drop it from the text.
    EXPECT_TRUE(html.contains("Bold &lt;b&gt;claims&lt;/b&gt; &amp; more.")) << html.toStdString();
    EXPECT_FALSE(html.contains("<b>claims"));
}

} // namespace

namespace {

TEST_F(MeaningWindow, EscapeClosesIt)
{
    ChartKind = QLatin1Char('N');
    window->OpenMeaning("P1", false);
    ASSERT_TRUE(window->isVisible());
    // Sent to the text box rather than the window, because that is where a reader's key presses
    // may arrive; the box must not keep Escape for itself.
    QTest::keyClick(window->RichEdit1, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MeaningWindow, F2OpensTheMenuOnlyWhereTextsCanBeEdited)
{
    ChartKind = QLatin1Char('E');
    window->OpenMeaning("C5", false);
    // The window gets the key here and the text box gets it below, so the menu has to stay shut in
    // the first case because of the factor, and open in the second from inside the text.
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_FALSE(window->PopupMenu1->isVisible());

    ChartKind = QLatin1Char('N');
    window->OpenMeaning("P1", false);
    QTest::keyClick(window->RichEdit1, Qt::Key_F2);
    EXPECT_TRUE(window->PopupMenu1->isVisible());
    // An open popup would otherwise remain when the window is torn down.
    window->PopupMenu1->close();
}

} // namespace

namespace {

TEST_F(MeaningWindow, StandsBesideATableWindowAndReturnsWhereItWasWhenClosed)
{
    // A screen with room for both windows.
    OverrideWorkArea(QRect(0, 0, 1920, 1080));
    // Runs even when an assertion leaves the test early, so the made-up screen does not reach
    // later tests.
    const auto restore = qScopeGuard([] { OverrideWorkArea(std::nullopt); });
    window->OpenMeaning("P1", false);
    window->move(300, 120);
    QWidget table;
    table.setGeometry(900, 100, 400, 300);
    table.show();
    window->PlaceMeaningBeside(&table);
    // The right edge of a QRect is its last pixel, left + width - 1, so this lets the frame reach
    // the table's left edge but not pass it.
    EXPECT_LT(window->frameGeometry().right(), table.frameGeometry().left() + 1);
    // The left edge is remembered while the window stands beside the table and set back to 0 once
    // closing has returned it there.
    EXPECT_EQ(window->MeaningWindowLeft, 300);
    EXPECT_EQ(MeaningWindowBounds[0], 300) << "the settings keep where the user had it";
    window->close();
    EXPECT_EQ(window->x(), 300);
    EXPECT_EQ(window->MeaningWindowLeft, 0);
    EXPECT_EQ(MeaningWindowBounds[0], 300);
    // Entry 0 of the bounds is the left edge and entry 2 the width.
    EXPECT_EQ(MeaningWindowBounds[2], window->width());
}

} // namespace

namespace {

// The frame's left edge beside the main window and beside a table window, on
// work areas that do not start at the screen's corner (a panel at the left, a
// second screen): the whole frame stays on the work area.
TEST(MeaningPlacement, TheFrameStaysOnAWorkAreaAwayFromTheCorner)
{
    struct Case {
        QRect Area;
        QRect Anchor;
        int FrameWidth;
    };
    const Case cases[] = {
        {{400, 0, 1000, 700}, {600, 20, 500, 400}, 500},   // too little room left of the anchor
        {{400, 0, 1000, 700}, {1000, 20, 300, 400}, 520},  // room left of it
        {{0, 32, 1366, 736}, {0, 32, 1366, 700}, 784},     // the anchor fills the screen
        {{64, 0, 1300, 760}, {70, 10, 300, 300}, 600},     // a panel at the left
        {{1920, 0, 1366, 768}, {2000, 0, 900, 500}, 700},  // a second screen
    };
    for (const Case& c : cases) {
        for (const int left : {MeaningLeftBesideMain(c.Anchor, c.FrameWidth, c.Area),
                               MeaningLeftBeside(c.Anchor, c.FrameWidth, c.Area)}) {
            EXPECT_GE(left, c.Area.left()) << c.Area.left() << ' ' << c.Anchor.left();
            // QRect::right() is one less than left + width: for the first area it is 1399, so a
            // frame may end at 1400.
            EXPECT_LE(left + c.FrameWidth, c.Area.right() + 1) << c.Area.left() << ' ' << c.Anchor.left();
        }
    }
    // Beside a table it takes the free side.
    EXPECT_EQ(MeaningLeftBeside({1000, 20, 300, 400}, 520, {400, 0, 1000, 700}), 480);
    // Only 50 pixels are free on the left, so the frame starts at the anchor's right edge, 450 +
    // 300 = 750, and ends at 1270, within 1400.
    EXPECT_EQ(MeaningLeftBeside({450, 20, 300, 400}, 520, {400, 0, 1000, 700}), 750);
}

// At the smallest and the largest scale on a small screen, in every
// language, the shown window keeps its whole frame on the work area wherever
// it is put beside a table window, and when it goes back to where the user
// had it.
TEST_F(MeaningWindow, ItsFrameStaysOnASmallScreenAtEveryScale)
{
    const QRect area(0, 32, 1366, 736);
    OverrideWorkArea(area);
    const auto restore = qScopeGuard([] {
        OverrideWorkArea(std::nullopt);
        SetScaleIndex(0);
        UseMeaningLanguage(QStringLiteral("English"));
    });
    for (const int scale : {0, 5}) {
        for (const QString language : {"English", "Russian", "Ukrainian"}) {
            const std::string where = language.toStdString() + " scale " + std::to_string(scale);
            SetScaleIndex(scale);
            UseMeaningLanguage(language);
            // Closing the previous window stored its place and size; without clearing them the
            // next scale or language would start from those.
            MeaningWindowBounds = {};
            // Built anew after the scale and language are set, so that its layout is made under
            // them.
            window = std::make_unique<TForm8>();
            window->OpenMeaning("P1", false);
            // Fitting the screen must not be bought by shrinking the window below what its layout
            // needs.
            ASSERT_GE(window->width(), window->layout()->totalMinimumSize().width()) << where;
            EXPECT_TRUE(area.contains(window->frameGeometry())) << where;
            QWidget table;
            // Tables at the left edge, in the middle, at the right edge and over nearly the whole
            // area. The last leaves only 6 pixels free in width, so the window has to cover part
            // of it and still stay on the screen.
            for (const QRect& place : {QRect(0, 40, 500, 400), QRect(500, 40, 600, 400),
                                       QRect(area.right() - 300, 40, 300, 400), QRect(0, 32, 1360, 700)}) {
                table.setGeometry(place);
                table.show();
                window->PlaceMeaningBeside(&table);
                const QRect frame = window->frameGeometry();
                EXPECT_TRUE(area.contains(frame)) << where << " beside " << place.x() << ": " << frame.x() << ','
                                                  << frame.y() << ' ' << frame.width() << 'x' << frame.height();
            }
            KeepRender(window->grab().toImage(), QStringLiteral("meaning-small-screen-%1-%2").arg(language).arg(scale));
            window->close();
            // Closing moves the window back to its earlier place, which must lie on the work area
            // as well.
            EXPECT_TRUE(area.contains(window->frameGeometry())) << where;
        }
    }
}

} // namespace
