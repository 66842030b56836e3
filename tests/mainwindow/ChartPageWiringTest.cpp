// The main window's chart page: drawn at start-up, redrawn when a record is
// opened, kept live by the clock, and written out as PNG.
#include "support/DeferredStart.h"
#include "foundation/Language.h"
#include "foundation/Unit25Text.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/ChartPageView.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/LiveChart.h"
#include "mainwindow/MainSettings.h"
#include "mainwindow/PageInputs.h"
#include "mainwindow/PageLinks.h"
#include "records/DatabaseListView.h"
#include "records/MainWindowLinks.h"
#include "records/Unit3Database.h"
#include "support/MessageHooks.h"
#include "UserFolder.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Samples every seventh pixel in both directions, so the result is a lower bound on the real
// number of colours. That suits checks of the form "more than 5", which tell a drawn picture from
// a blank one.
int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

QImage Picture(const TForm1& form, int index)
{
    // The result is an image of its own, so a picture taken before a redraw can be compared with
    // one taken after it.
    return form.PageView->Image(index)->pixmap().toImage();
}

class ChartPageWiringTest : public UserFolderTest {};

TEST_F(ChartPageWiringTest, StartUpShowsTheCurrentMomentPage)
{
    auto form = Start();
    for (const int i : {1, 2, 3, 4, 5, 6, 7}) {
        // isVisibleTo asks whether the picture would show if the page widget did, so the answer
        // doesn't depend on the window being on screen.
        EXPECT_TRUE(form->PageView->Image(i)->isVisibleTo(form->PageView)) << i;
        EXPECT_FALSE(Picture(*form, i).isNull()) << i;
    }
    EXPECT_FALSE(form->PageView->Image(8)->isVisibleTo(form->PageView)) << "the point list is hidden";
    const QImage wheel = Picture(*form, 1);
    // The widget must show the picture that ShownPage describes, at the same place. Hit areas are
    // kept in ShownPage, so a shift between the two would make clicks miss their glyphs.
    EXPECT_EQ(wheel.width(), form->ShownPage.Images[1].Image.width());
    EXPECT_GT(DistinctColours(wheel), 5) << "the wheel shows a chart, not one colour";
    // Compares a point near the top edge with the centre; an evenly filled picture would have the
    // same colour at both.
    EXPECT_NE(wheel.pixel(wheel.width() / 2, 2), wheel.pixel(wheel.width() / 2, wheel.height() / 2));
    EXPECT_EQ(form->PageView->Image(1)->x(), form->ShownPage.Images[1].Pos.x());
    EXPECT_TRUE(form->ShownPage.WheelHit.Has(1)) << "the Sun's glyph has its hit area";
    EXPECT_FALSE(form->ShownPage.Image2Hits.isEmpty());
    EXPECT_FALSE(form->ShownPage.Image3Hits.isEmpty());
    EXPECT_FALSE(form->ShownPage.Image4Hits.isEmpty());
    EXPECT_FALSE(form->ShownPage.Image5Hits.isEmpty());
    // The page widget holds every picture, so the scroll area reaches all.
    for (const int i : {1, 2, 3, 4, 5})
        EXPECT_TRUE(form->PageView->rect().contains(form->PageView->Image(i)->geometry())) << i;
    EXPECT_TRUE(form->MenuCurrentPause->isEnabled());
    Stop(form);
}

TEST_F(ChartPageWiringTest, ChartMenuOpensTheRecordWindowsAndOnlyThose)
{
    auto form = Start();
    for (const char* name : {"MenuNewChart", "MenuDatabase", "MenuCurrentSaveAs"})
        EXPECT_TRUE(form->ChartMenuItems.value(name)->isEnabled()) << name;
    EXPECT_FALSE(form->ChartMenuItems.value("MenuChangeData")->isEnabled()) << "the current moment is no stored chart";
    form->ChartMenuItems.value("MenuDatabase")->trigger();
    // Form3 is a global pointer. The test goes on only if the menu item has left a window there,
    // since the next lines use it.
    ASSERT_NE(Form3, nullptr);
    EXPECT_TRUE(Form3->isVisible());
    Form3->close();
    Stop(form);
}

TEST_F(ChartPageWiringTest, OpeningANatalRecordRedrawsThePage)
{
    auto form = Start();
    // Both pictures are taken before the record is applied, because applying it redraws the page
    // at once.
    const QImage currentWheel = Picture(*form, 1);
    const QImage currentHeader = Picture(*form, 2);
    form->ApplyUserDataString(NatalRecord);
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_NE(Picture(*form, 1), currentWheel);
    EXPECT_NE(Picture(*form, 2), currentHeader);
    EXPECT_FALSE(form->MenuCurrentPause->isEnabled()) << "the clock belongs to the current moment";
    EXPECT_TRUE(form->ShownPage.WheelHit.Has(1));
    Stop(form);
}

TEST_F(ChartPageWiringTest, PauseAndResumeToggleTheLiveClock)
{
    auto form = Start();
    // The start draws one chart without starting the clock, so the menu item begins by offering to
    // resume. The caption names what the next click does, not the present state.
    EXPECT_FALSE(form->LiveClock->Running()) << "the first chart is drawn once";
    EXPECT_EQ(form->MenuCurrentPause->text(), ResumeCaption);
    form->MenuCurrentPause->trigger();
    EXPECT_TRUE(form->LiveClock->Running());
    // Timer1 and the live clock share one timer, which is why the spy on Timer1 below sees the
    // clock's own ticks.
    EXPECT_EQ(form->Timer1, form->LiveClock->Timer());
    EXPECT_EQ(form->MenuCurrentPause->text(), PauseCaption);
    const QString before = form->ShownPage.Image2Hits.join(QLatin1Char('|'));
    QSignalSpy ticks(form->Timer1, &QTimer::timeout);
    // Waits for one tick and returns as soon as it comes; two minutes is just the upper limit.
    ASSERT_TRUE(ticks.wait(120000));
    EXPECT_EQ(CalcState[1], 0) << "the first tick after a start repaints everything";
    EXPECT_FALSE(Picture(*form, 2).isNull());
    EXPECT_FALSE(before.isEmpty());
    form->MenuCurrentPause->trigger();
    EXPECT_FALSE(form->LiveClock->Running());
    EXPECT_EQ(form->MenuCurrentPause->text(), ResumeCaption);
    // Another chart stops a running clock.
    form->MenuCurrentPause->trigger();
    // The clock is running again at this point, so the check shows that opening a record stops it.
    // A later tick would otherwise draw the current moment over the opened chart.
    form->ApplyUserDataString(NatalRecord);
    EXPECT_FALSE(form->LiveClock->Running());
    Stop(form);
}

TEST_F(ChartPageWiringTest, SavesThePageAsPng)
{
    auto form = Start();
    const QString path = Dir.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(form->SaveChartPageAsPng(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These eight bytes are the PNG signature, so the format is checked by content and not by the
    // file name.
    EXPECT_EQ(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    file.close();
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_GE(saved.width(), form->ShownPage.Images[1].Rect().right());
    EXPECT_GT(DistinctColours(saved), 5);
    {
        RecordedMessages messages;
        // page.png is a file by now, so a path that treats it as a folder can't be written. The
        // save must return false and tell the user once.
        EXPECT_FALSE(form->SaveChartPageAsPng(path + QStringLiteral("/under-a-file.png")));
        EXPECT_EQ(messages.texts().size(), 1);
    }
    Stop(form);
}

TEST_F(ChartPageWiringTest, ClipboardAndPrintableVersionsLeaveTheScreenPageAsItWas)
{
    auto form = Start();
    // Both exports below draw at another size than the screen. The wheel kept here and the scale
    // index at the end show that the screen page comes through unchanged.
    const QImage screenWheel = Picture(*form, 1);
    {
        RecordedMessages messages;
        form->CopyChartPage();
        EXPECT_EQ(messages.texts(), QStringList{MsgImageCopied});
    }
    EXPECT_GT(QGuiApplication::clipboard()->image().width(), screenWheel.width());
    QStringList opened;
    // The hook records the target instead of opening it. It refers to the local list, so it is
    // replaced right after the call and can't be used once the list is gone.
    SetShellOpenHook([&opened](const QString& target) { opened << target; });
    form->OpenPrintableVersionClick(QLatin1Char('M'));
    InstallFailingShellHook();
    EXPECT_EQ(opened, QStringList{PrintablePagePath()});
    const QImage printable(PrintablePicturePath());
    ASSERT_FALSE(printable.isNull());
    EXPECT_GT(printable.width(), form->ShownPage.Images[1].Rect().right()) << "drawn at the largest scale";
    EXPECT_EQ(form->PageView->Image(1)->pixmap().toImage(), screenWheel);
    EXPECT_EQ(ScaleIndex, 0);
    Stop(form);
}

TEST_F(ChartPageWiringTest, UsersGuideOpensAfterTheDeferredStart)
{
    auto form = Start();
    // The guide's item stays disabled until the deferred part of the start is done, so the test
    // has to wait before it triggers the item.
    EXPECT_FALSE(form->MenuHelpUsersGuide->isEnabled());
    ASSERT_TRUE(WaitForDeferredStart(*form));
    form->MenuHelpUsersGuide->trigger();
    ASSERT_NE(Form25, nullptr);
    EXPECT_TRUE(Form25->isVisible());
    EXPECT_TRUE(Form25->TextViewerFile.endsWith(QStringLiteral("UserGuide.htm")));
    Stop(form);
    // Stopping the form must also clear the global pointer, or the next test would find a window
    // that no longer exists.
    EXPECT_EQ(Form25, nullptr);
}

TEST_F(ChartPageWiringTest, PositionAndAspectMenusRedrawTheWheel)
{
    auto form = Start();
    const QImage ascendantLeft = Picture(*form, 1);
    form->findChild<QAction*>(QStringLiteral("ChartPos2"))->trigger();
    EXPECT_EQ(ChartPositionIndex, 2);
    EXPECT_NE(Picture(*form, 1), ascendantLeft);
    QAction* easy = form->findChild<QAction*>(QStringLiteral("MenuAspectsSeries3"));
    easy->trigger();
    EXPECT_TRUE(easy->isChecked());
    // Triggering the checked series again takes the check mark off. The third click puts it back,
    // so that Escape has both a series and a filter to clear.
    easy->trigger();
    EXPECT_FALSE(easy->isChecked()) << "the same series twice clears it";
    easy->trigger();
    QAction* exact = form->findChild<QAction*>(QStringLiteral("MenuAspectsExact"));
    exact->trigger();
    // Taken with the series and the exact filter both on. The wheel must differ after Escape,
    // which proves a redraw and not just cleared check marks.
    const QImage filtered = Picture(*form, 1);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(easy->isChecked() || exact->isChecked()) << "Escape clears the series and the filters";
    EXPECT_NE(Picture(*form, 1), filtered);
    Stop(form);
}

TEST_F(ChartPageWiringTest, HousesMenuKeepsTheSystemOfTheKind)
{
    auto form = Start();
    QAction* koch = form->findChild<QAction*>(QStringLiteral("HouseSystem2"));
    ASSERT_NE(koch, nullptr);
    koch->trigger();
    EXPECT_EQ(HouseSystem, 2);
    // Each kind of chart has its own settings file, C.dat for the current moment and N.dat for a
    // natal chart. value(10) reads the eleventh line and gives an empty string if the file is
    // shorter, so a short file fails the check without stopping the run.
    EXPECT_EQ(ReadTextLines(QStringLiteral("Settings/Chart/C.dat")).value(10), QStringLiteral("Hsys  2"));
    EXPECT_TRUE(form->findChild<QAction*>(QStringLiteral("HouseSystem2"))->isChecked());
    // Beyond the polar circle Koch is refused and the file stays as it was.
    form->ApplyUserDataString(QStringLiteral("19800101120000G19800101110000") + PadRightTo(QStringLiteral("Polar"), 24)
                              + QStringLiteral("F70N00000E00gb01Arctic"));
    // Read after the polar record is opened and before Koch is chosen, so any difference later
    // comes from the refused choice. At 70 degrees north the choice must end in one message and no
    // write.
    const QStringList before = ReadTextLines(QStringLiteral("Settings/Chart/N.dat"));
    {
        RecordedMessages messages;
        form->findChild<QAction*>(QStringLiteral("HouseSystem2"))->trigger();
        EXPECT_EQ(messages.texts(), QStringList{MsgPolarHouseSystem});
    }
    EXPECT_EQ(ReadTextLines(QStringLiteral("Settings/Chart/N.dat")), before);
    Stop(form);
}

TEST_F(ChartPageWiringTest, SynastryPageOffersTheRelationshipType)
{
    auto form = Start();
    EXPECT_FALSE(form->ComboBox3->isVisibleTo(form->PageView));
    form->ApplyUserDataString(NatalRecord);
    // The partner goes in second, with kind Y, on top of the natal chart already shown. The type
    // list appears only with such a pair.
    form->ApplyDataStr2(PartnerRecord, QLatin1Char('Y'));
    ASSERT_TRUE(form->ComboBox3->isVisibleTo(form->PageView));
    EXPECT_EQ(form->ComboBox3->count(), RelationshipTypes.size());
    EXPECT_EQ(form->ComboBox3->currentIndex(), 0);
    // The list is a separate widget laid over picture 4, so its rectangle has to stay inside the
    // picture's.
    EXPECT_TRUE(form->PageView->Image(4)->geometry().contains(form->ComboBox3->geometry()));
    const QImage automatic = Picture(*form, 4);
    // Emitting the signal doesn't move the list itself. Index 3 after the refresh therefore comes
    // from the form's own record of the choice.
    emit form->ComboBox3->activated(3);
    EXPECT_NE(Picture(*form, 4), automatic) << "the grid greys the pairs the type leaves out";
    form->FormRefresh();
    EXPECT_EQ(form->ComboBox3->currentIndex(), 3) << "a redraw keeps the chosen type";
    form->MenuCurrentChartClick();
    EXPECT_FALSE(form->ComboBox3->isVisibleTo(form->PageView));
    Stop(form);
}

// Chart › Synastry: the partner is picked among the birth charts and the
// pair opens with the chart shown first; F7 then reaches the pair
// highlighting of the pair's genders.
TEST_F(ChartPageWiringTest, SynastryPicksThePartnerInTheDatabase)
{
    // Runs even when a failed ASSERT leaves the test early. The guard is declared before the form
    // and so acts after the form is destroyed. Without it the links would reach later tests, one
    // of them with a reference to a local vector.
    const auto unlink = qScopeGuard([] {
        PageLinks.openHighlighting = nullptr;
        ChartLinks = ChartWindowLinks();
    });
    std::vector<std::pair<QChar, QChar>> highlighted;
    // Stands in for the highlighting window and keeps just the two gender letters it is called
    // with.
    PageLinks.openHighlighting = [&highlighted](int, QChar first, QChar second, std::function<void()>) {
        highlighted.emplace_back(first, second);
    };
    WriteTextLines(QStringLiteral("Database.dat"), {PartnerRecord, NatalRecord});
    auto form = Start();
    QAction* synastry = form->ChartMenuItems.value(QStringLiteral("MenuSynastry"));
    QAction* highlighting = form->ChartMenuItems.value(QStringLiteral("MenuHighlightingAspects"));
    ASSERT_NE(synastry, nullptr);
    EXPECT_FALSE(synastry->isVisible()) << "the current moment has no partner";
    form->ApplyUserDataString(NatalRecord);
    ASSERT_TRUE(synastry->isVisible());
    ASSERT_TRUE(synastry->isEnabled());
    EXPECT_FALSE(highlighting->isVisible());

    synastry->trigger();
    ASSERT_NE(Form3, nullptr);
    EXPECT_TRUE(Form3->isVisible());
    // The pick mode is global: Y while a partner is being chosen, 0 again afterwards. It makes a
    // double click in the same list add a partner instead of opening a single chart.
    EXPECT_EQ(DatabasePickMode, QLatin1Char('Y'));
    EXPECT_EQ(Form3->ComboBox1->currentIndex(), 0) << "the partners are the birth charts";
    int partnerRow = -1;
    // The row is looked up by its record, so the test doesn't rely on the order in which the list
    // shows the two charts.
    for (int row = 0; row < Form3->ListBox1->count(); ++row)
        if (Form3->ListBox1->recordAt(row) == PartnerRecord)
            partnerRow = row;
    ASSERT_GE(partnerRow, 0);
    Form3->ListBox1->setCurrentRow(partnerRow);
    emit Form3->ListBox1->doubleClicked(Form3->ListBox1->model()->index(partnerRow, 0));

    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(DatabasePickMode, QLatin1Char('0'));
    EXPECT_EQ(ChartKind, QLatin1Char('Y'));
    // The chart shown before stays first and the picked one becomes second. The title, the gender
    // letters and the partner's table follow that order.
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    EXPECT_EQ(SecondChartRecord, PartnerRecord);
    EXPECT_EQ(SecondChart.ChartName, QStringLiteral("Partner"));
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Page person - Partner")));
    EXPECT_TRUE(form->PageView->Image(8)->isVisibleTo(form->PageView)) << "the partner's data table";
    EXPECT_TRUE(form->ComboBox3->isVisibleTo(form->PageView)) << "the grid's relationship type";
    EXPECT_FALSE(SynastryAspectList.isEmpty());
    EXPECT_TRUE(synastry->isVisible() && synastry->isEnabled()) << "another partner can be picked";

    ASSERT_TRUE(highlighting->isVisible());
    ASSERT_TRUE(highlighting->isEnabled());
    highlighting->trigger();
    // The size is checked first because the next line reads element 0.
    ASSERT_EQ(highlighted.size(), 1U);
    EXPECT_EQ(highlighted[0], std::make_pair(QChar(u'F'), QChar(u'M')));
    Stop(form);
}

// At the largest scale the page grows with it and the scroll area reaches
// its far corner.
TEST_F(ChartPageWiringTest, LargestScalePageScrollsToItsEnd)
{
    UseLanguage(QStringLiteral("Ukrainian"), 5);
    auto form = Start();
    // The fixed size, smaller than the page at this scale, gives the scroll area something to
    // scroll. The short wait lets the event loop apply the new layout before positions are read.
    form->showNormal();
    form->resize(1100, 800);
    QTest::qWait(50);
    EXPECT_EQ(form->ShownPage.Images[1].Image.width(), 975);
    EXPECT_EQ(form->PageView->Image(1)->x(), 135);
    auto* scroll = qobject_cast<QScrollArea*>(form->centralWidget());
    ASSERT_NE(scroll, nullptr);
    QTest::keyClick(form.get(), Qt::Key_End);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
    // Guards the check above: with nothing to scroll, value and maximum would both be 0 and agree
    // without proving anything.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    if (!shots.isEmpty())
        form->grab().save(shots + QStringLiteral("/scale5-end-Ukrainian.png"));
    Stop(form);
}

// Each filter toggles and drops only its partner.
TEST(AspectMenuChoiceTest, SeriesAndFilters)
{
    // These functions take a choice and return a new one without touching a window, so each result
    // is fed into the next call.
    AspectMenuChoice choice = ChooseAspectSeries({}, 3, QStringLiteral("Easy"));
    EXPECT_EQ(choice.Series, 3);
    EXPECT_EQ(choice.SeriesCaption, QStringLiteral("Easy"));
    choice = ChooseAspectSeries(choice, 5, QStringLiteral("Quintile"));
    EXPECT_EQ(choice.Series, 5);
    // Choosing series 5 again gives the default choice, with the caption cleared along with the
    // number.
    choice = ChooseAspectSeries(choice, 5, QStringLiteral("Quintile"));
    EXPECT_EQ(choice, AspectMenuChoice{});

    // Exact and Partile exclude each other, and so do Applying and Separating, but one of each
    // pair can be on together. Partile therefore drops Exact and leaves Applying.
    choice = ToggleAspectFilter(ToggleAspectFilter({}, AspectFilterItem::Exact), AspectFilterItem::Applying);
    EXPECT_TRUE(choice.Exact && choice.Applying);
    choice = ToggleAspectFilter(choice, AspectFilterItem::Partile);
    EXPECT_TRUE(choice.Partile && !choice.Exact && choice.Applying);
    choice = ToggleAspectFilter(choice, AspectFilterItem::Separating);
    EXPECT_TRUE(choice.Separating && !choice.Applying && choice.Partile);
    // Switching Separating off doesn't bring back Applying, which it had replaced; both end up
    // off.
    choice = ToggleAspectFilter(choice, AspectFilterItem::Separating);
    EXPECT_FALSE(choice.Separating || choice.Applying);
}

// The whole window in each language, for a person to look at when
// ZORVANE_SHOT_DIR names a folder.
TEST_F(ChartPageWiringTest, WholeWindowRendersInEachLanguage)
{
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        // The language is set before the form is created, and each round stops its form at the
        // end, so each window is built anew in its own language.
        UseLanguage(language);
        auto form = Start();
        form->showNormal();
        form->resize(1300, 900);
        QTest::qWait(50);
        const QImage window = form->grab().toImage();
        EXPECT_GT(DistinctColours(window), 5) << language.toStdString();
        if (!shots.isEmpty())
            window.save(shots + QStringLiteral("/main-") + language + QStringLiteral(".png"));
        form->ApplyUserDataString(NatalRecord);
        if (!shots.isEmpty())
            form->grab().save(shots + QStringLiteral("/natal-") + language + QStringLiteral(".png"));
        // The pair as a user opens it: Chart › Synastry and the partner's line.
        WriteTextLines(QStringLiteral("Database.dat"), {PartnerRecord});
        form->ChartMenuItems.value(QStringLiteral("MenuSynastry"))->trigger();
        ASSERT_NE(Form3, nullptr);
        // The database was just rewritten with the partner alone, so row 0 must be the partner's
        // line and no search is needed.
        ASSERT_EQ(Form3->ListBox1->count(), 1);
        Form3->ListBox1->setCurrentRow(0);
        emit Form3->ListBox1->doubleClicked(Form3->ListBox1->model()->index(0, 0));
        ASSERT_EQ(ChartKind, QLatin1Char('Y'));
        EXPECT_TRUE(form->PageView->Image(8)->isVisibleTo(form->PageView)) << "the partner's data table";
        // The reverse of the start-up page, where picture 7 shows and picture 8 is hidden.
        EXPECT_FALSE(form->PageView->Image(7)->isVisibleTo(form->PageView));
        if (!shots.isEmpty())
            form->grab().save(shots + QStringLiteral("/synastry-") + language + QStringLiteral(".png"));
        Stop(form);
    }
}

} // namespace
