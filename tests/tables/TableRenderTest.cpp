// The table windows drawn in each language, for a person to look at under
// the temporary folder "zorvane-tables": the table of aspects of a natal
// chart and of a synastry at scale 0 and 5, the distances table, and the
// printable versions in colour and black and white.
#include "TableCharts.h"
#include "calculation/ChartSettings.h"
#include "drawing/PrintableOutput.h"
#include "mainwindow/PageLinks.h"
#include "support/MessageHooks.h"
#include "tables/Unit10Aspects.h"
#include "tables/Unit11Distances.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Messages and opened files are failures by default. A test that expects a file to be opened
// installs its own recording hook, and puts the failing one back before its local list goes away.
class TableRenderTest : public UserFolderTest {
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        InstallFailingMessageHook();
        InstallFailingShellHook();
    }
};

// Pixels of a colour other than black, white and greys.
int ColouredPixels(const QImage& image)
{
    // Every second pixel is looked at in both directions, so the count covers about a quarter of
    // the picture and is good for comparing, not for measuring area.
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // The spread between the strongest and weakest channel is 0 for black, white and grey.
            // A pixel counts as 1 when the spread is above 40: (200, 170, 150) has 50 and counts,
            // while a faint tint does not.
            count += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40;
        }
    return count;
}

// For each language the main window is started anew, since its texts are loaded first. The natal
// pictures must be drawn before the partner is added, because ShownCharts reads whatever chart the
// main window shows at that moment.
TEST_F(TableRenderTest, TablesInEachLanguage)
{
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        auto form = Start();
        form->ApplyUserDataString(WomanRecord);
        for (const int scale : {0, 5}) {
            const TableCharts charts = ShownCharts(scale);
            const AspectTableOpening opening = AspectTableOpeningOf(charts);
            const AspectDisplayFilter filter = AspectFilterForKind(charts.DisplaySettings, charts.Kind);
            // The width grows with the style's scale factor, so that larger text gets a wider
            // table.
            const int width = static_cast<int>(800 * charts.Style.ScaleFactor());
            const AspectTablePicture natal = DrawAspectTable(charts.Style, opening.Table, filter, QLatin1Char('0'), width);
            EXPECT_FALSE(natal.Hotspots.isEmpty());
            KeepTableRender(natal.Image, QStringLiteral("aspects-natal-%1-%2").arg(scale).arg(language));
        }
        TForm10 table;
        table.resize(800, 700);
        table.Open(AspectTableOpeningOf(ShownCharts(0)));
        // The event loop runs briefly so that the window is laid out and painted before it is
        // captured.
        QTest::qWait(20);
        KeepTableRender(table.grab().toImage(), QStringLiteral("window-aspects-") + language);

        const DistanceTableInput distances = DistanceInputOf(ShownCharts(0));
        KeepTableRender(DrawDistanceTable(FactoryStyle(0), distances, 1), QStringLiteral("distances-natal-") + language);
        KeepTableRender(DrawDistanceTable(FactoryStyle(0), distances, 35),
                        QStringLiteral("distances-midheaven-") + language);

        // From here on the same main window shows a synastry, and the charts have to be fetched
        // again.
        form->ApplyDataStr2(ManRecord, QLatin1Char('Y'));
        for (const int scale : {0, 5}) {
            const TableCharts charts = ShownCharts(scale);
            const AspectTableOpening opening = AspectTableOpeningOf(charts);
            const AspectDisplayFilter filter = AspectFilterForKind(charts.DisplaySettings, charts.Kind);
            const int width = static_cast<int>(800 * charts.Style.ScaleFactor());
            const AspectTablePicture synastry =
                DrawAspectTable(charts.Style, opening.Table, filter, QLatin1Char('0'), width);
            EXPECT_FALSE(synastry.Hotspots.isEmpty());
            KeepTableRender(synastry.Image, QStringLiteral("aspects-synastry-%1-%2").arg(scale).arg(language));
            for (const char mode : {'C', 'M'}) {
                const PageStyle print = PrintableStyle(charts.Style, QLatin1Char(mode));
                // The printed page has a fixed width of 1040 at both scales, unlike the picture on
                // the screen.
                const AspectTablePicture page = DrawAspectTable(print, opening.Table, filter, QLatin1Char(mode), 1040);
                if (scale == 0)
                    KeepTableRender(page.Image, QStringLiteral("aspects-print-%1-%2").arg(mode).arg(language));
                // The colour version must keep a fair amount of colour. The black and white one is
                // compared with the screen picture and must have less, so a few coloured pixels
                // are allowed.
                if (mode == 'C')
                    EXPECT_GT(ColouredPixels(page.Image), 100);
                else
                    EXPECT_LT(ColouredPixels(page.Image), ColouredPixels(synastry.Image));
            }
        }
        const DistanceTableInput pair = DistanceInputOf(ShownCharts(0));
        TForm11 distancesWindow;
        distancesWindow.SetInput(FactoryStyle(0), pair, QStringLiteral("pair"));
        distancesWindow.resize(760, 600);
        // The input has to be set before a point is shown, and the point chosen gives the window
        // its title.
        distancesWindow.ShowPoint(2);
        QTest::qWait(20);
        EXPECT_EQ(distancesWindow.windowTitle(), BodyNames.value(2));
        KeepTableRender(distancesWindow.grab().toImage(), QStringLiteral("window-distances-") + language);
        distancesWindow.close();
        KeepTableRender(DrawDistanceTable(FactoryStyle(0), pair, 2), QStringLiteral("distances-synastry-") + language);
        KeepTableRender(DrawDistanceTable(PrintableStyle(FactoryStyle(0), QLatin1Char('M')), pair, 2),
                        QStringLiteral("distances-print-M-") + language);
        table.close();
        Stop(form);
    }
}

// The printable version is written to the page's picture and the page opened.
TEST_F(TableRenderTest, ThePrintableVersionWritesThePictureAndOpensThePage)
{
    auto form = Start();
    form->ApplyUserDataString(WomanRecord);
    // The printable picture is written below the current folder, so its HTML folder is made first.
    QDir().mkpath(QStringLiteral("HTML"));
    QStringList opened;
    SetShellOpenHook([&](const QString& target) { opened << target; });
    TForm10 table;
    table.Open(AspectTableOpeningOf(ShownCharts(0)));
    // This copy keeps the picture as it was, so that the later comparison can show that printing
    // leaves the table on the screen unchanged.
    const QImage screen = table.Shown().Image;
    table.PrintableVersion(QLatin1Char('M'));
    // One call to the shell is expected: the page is opened, and the picture it contains is not
    // opened separately.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), PrintablePagePath());
    const QImage page(PrintablePicturePath());
    EXPECT_GT(page.width(), screen.width());
    EXPECT_EQ(table.Shown().Image, screen);
    // This replaces the save dialog. The proposal has to be a bare file name, without a folder,
    // and the answer puts the file in the test's own folder.
    table.ChooseSaveFile = [](const QString& proposed) {
        EXPECT_TRUE(proposed.endsWith(QStringLiteral(".png")));
        EXPECT_FALSE(proposed.contains(QLatin1Char('/')));
        return QDir::current().filePath(QStringLiteral("table.png"));
    };
    table.MenuSaveTableAsPNGClick();
    EXPECT_TRUE(QFile::exists(QStringLiteral("table.png")));
    // The second call is the saved picture, which is opened after saving just as the page was.
    EXPECT_EQ(opened.size(), 2);
    InstallFailingShellHook();
    table.close();
    Stop(form);
}

// The Chart menu's item (F6) opens the table of the chart shown; the
// table's windows go where the user left them, or beside the main window.
TEST_F(TableRenderTest, TheChartMenuOpensTheTableOfTheChartShown)
{
    auto form = Start();
    // The menu item reaches the table through this link, which is cleared again at the end of the
    // test.
    PageLinks.openTableOfAspects = OpenTableOfAspects;
    form->ApplyUserDataString(WomanRecord);
    QAction* item = form->findChild<QAction*>(QStringLiteral("MenuChartTableOfAspects"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F6));
    item->trigger();
    ASSERT_NE(Form10, nullptr);
    EXPECT_TRUE(Form10->isVisible());
    EXPECT_EQ(Form10->Label1->text(), QStringLiteral("Page person"));
    EXPECT_FALSE(Form10->Shown().Hotspots.isEmpty());
    // The user's choice of boxes is what the program keeps for the kind.
    Form10->CheckBox[1]->setChecked(false);
    EXPECT_EQ(AspectDisplaySettings.at(ChartKindLetters.indexOf(ChartKind)), QStringLiteral("N101111110"));
    Form10->CheckBox[1]->setChecked(true);
    // RowY holds the top of each row, so three pixels below it lies inside row 2, and x = 40 falls
    // on the point's name. That click opens the distances window for point 2.
    Form10->ClickPicture(40, Form10->Shown().RowY[2] + 3);
    ASSERT_NE(Form11, nullptr);
    EXPECT_TRUE(Form11->isVisible());
    EXPECT_EQ(Form11->SelectedPoint, 2);
    EXPECT_EQ(Form11->windowTitle(), BodyNames.value(2));
    // A new palette reaches both shown tables at once.
    const QImage before = Form11->Image1->pixmap().toImage();
    // The style is a copy, so changing its background affects the two tables it is passed to and
    // not the main window.
    PageStyle mono = Form1->CurrentPageInput().Style;
    mono.Colors.BackgroundColor = RgbToColor(10, 20, 30);
    Form10->Restyle(mono);
    Form11->Restyle(mono);
    // The pixel at 1, 1 lies in the empty corner, so it shows the plain background colour.
    EXPECT_EQ(QColor(Form10->Shown().Image.pixel(1, 1)), QColor(10, 20, 30));
    EXPECT_NE(Form11->Image1->pixmap().toImage(), before);
    Form10->close();
    // The distances window goes away together with the table it was opened from.
    EXPECT_FALSE(Form11->isVisible());
    PageLinks.openTableOfAspects = nullptr;
    Stop(form);
}

// A transit chart's tables opened from the Chart menu as a user does: the
// table of aspects and a click on the Sun's name, each titled with the
// moment, kept in each language for a look.
TEST_F(TableRenderTest, ATransitChartsTablesTellTheirMoment)
{
    PageLinks.openTableOfAspects = OpenTableOfAspects;
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        auto form = Start();
        // The noon given here is what both titles must end with, as 12:00:00 GMT in each of the
        // three languages.
        form->OpenTechniqueChart(WomanRecord, QLatin1Char('T'), {2026, 3, 15, 12, 0, 0});
        form->findChild<QAction*>(QStringLiteral("MenuChartTableOfAspects"))->trigger();
        ASSERT_NE(Form10, nullptr);
        ASSERT_TRUE(Form10->isVisible());
        EXPECT_TRUE(Form10->Label1->text().endsWith(QStringLiteral(", 12:00:00 GMT")))
            << Form10->Label1->text().toStdString();
        // Row 1 is the Sun, so the distances window has to begin its title with that name and
        // still end with the moment.
        Form10->ClickPicture(40, Form10->Shown().RowY[1] + 3);
        ASSERT_NE(Form11, nullptr);
        EXPECT_TRUE(Form11->isVisible());
        EXPECT_TRUE(Form11->windowTitle().startsWith(BodyNames.value(1)));
        EXPECT_TRUE(Form11->windowTitle().endsWith(QStringLiteral(", 12:00:00 GMT")))
            << Form11->windowTitle().toStdString();
        QTest::qWait(20);
        KeepTableRender(Form10->grab().toImage(), QStringLiteral("window-aspects-transits-") + language);
        KeepTableRender(Form11->grab().toImage(), QStringLiteral("window-distances-transits-") + language);
        // Closing the table also takes the distances window along, so neither is left open when
        // the main window stops.
        Form10->close();
        Stop(form);
    }
    PageLinks.openTableOfAspects = nullptr;
}

// The chart of the current moment, which the program starts with.
TEST_F(TableRenderTest, TheCurrentMomentHasATitle)
{
    auto form = Start();
    form->GetCurrentChartSettings();
    ASSERT_EQ(ChartKind, QLatin1Char('C'));
    const AspectTableOpening opening = AspectTableOpeningOf(ShownCharts(0));
    // The title is trimmed first, so one made of spaces counts as empty.
    EXPECT_FALSE(Trim(opening.Table.Title).isEmpty()) << FirstChart.ChartName.toStdString();
    EXPECT_FALSE(opening.Table.Aspects.isEmpty());
    Stop(form);
}

// F1 shows the window's own help topic; the keys move the picture.
TEST_F(TableRenderTest, KeysShowHelpAndMoveTheTable)
{
    auto form = Start();
    form->ApplyUserDataString(WomanRecord);
    TForm10 table;
    // The height is kept small so that the table is taller than the window; otherwise End would
    // have nothing to scroll.
    table.resize(800, 500);
    table.Open(AspectTableOpeningOf(ShownCharts(0)));
    QStringList opened;
    SetShellOpenHook([&](const QString& target) { opened << target; });
    QTest::keyClick(&table, Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("Help/TableOfAspects.htm"))) << opened.first().toStdString();
    // The topic must exist as a file too, because a correct name alone would still open nothing.
    EXPECT_TRUE(QFile::exists(opened.first()));
    QTest::keyClick(&table, Qt::Key_End);
    EXPECT_GT(table.Scroll->verticalScrollBar()->value(), 0);
    QTest::keyClick(&table, Qt::Key_Home);
    EXPECT_EQ(table.Scroll->verticalScrollBar()->value(), 0);
    InstallFailingShellHook();
    table.close();
    Stop(form);
}

TEST(TableWindowPlace, SavedBoundsWinOverThePlaceBesideTheMainWindow)
{
    const QRect work(0, 0, 1920, 1080);
    // The main window ends at 100 + 900 = 1000, and 1000 + 800 fits into 1920, so the table starts
    // there; its height is 1080 - 5 = 1075. With the main window at 1000 the right side would need
    // 1900 + 800, so the table goes to 1000 - 800 = 200.
    const QRect beside = AspectsWindowPlace(QRect(100, 50, 900, 700), work, 1.0);
    EXPECT_EQ(beside, QRect(1000, 5, 800, 1075));
    // No room on the right: the table goes left of a main window that leaves room there.
    EXPECT_EQ(AspectsWindowPlace(QRect(1000, 50, 900, 700), work, 1.0).x(), 200);
    // A position of -999999 and a size of 0 mean that nothing was saved. Each of the four values
    // falls back on its own: {30, -999999, 0, 600} keeps x and height and takes y = 5 and width
    // 800 from the default place.
    EXPECT_EQ(TableWindowGeometry({-999999, -999999, 0, 0}, beside), beside);
    EXPECT_EQ(TableWindowGeometry({30, 40, 500, 600}, beside), QRect(30, 40, 500, 600));
    EXPECT_EQ(TableWindowGeometry({30, -999999, 0, 600}, beside), QRect(30, 5, 800, 600));
    // The distances window goes to the left of the table with a small overlap: 1000 - 700 + 15 =
    // 315. For a table at x = 100 the same sum is -585, off the screen, and the window is put at
    // 10 instead.
    const QRect distances = DistancesWindowPlace(beside, work, 0, 700);
    EXPECT_EQ(distances, QRect(315, 5, 700, 245 + 36 * 22));
    EXPECT_EQ(DistancesWindowPlace(QRect(100, 5, 800, 900), work, 0, 700).x(), 10);
}

} // namespace
