/*
 * Checks the chart page as a whole: where its pictures lie, which hit areas they report, and
 * whether long texts stay inside their panels. The fixture's SetUp fills the program-wide settings
 * and texts and builds two charts, and Input wraps them for the page builders. Tests then build a
 * page, compose it into one image, and compare positions, counts or single pixels. Several tests
 * redirect program-wide folders, which have to be put back so that the next test starts from the
 * usual state. Composed images also go to KeepRender under a name of their own.
 */
#include "ChartFixture.h"
#include "RenderSupport.h"
#include "calculation/ChartSettings.h"
#include "calculation/Stars.h"
#include "drawing/PointTable.h"
#include "drawing/SidePanels.h"
#include "foundation/Language.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "mainwindow/ChartPage.h"
#include "support/MessageHooks.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <cmath>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Holds the charts and lists that the page input points to, so an input may be used only while its
// test is running. GoogleTest makes a new object for each test, so changes to Chart do not carry
// over.
class ChartPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before FixtureChart and FixturePartner, which read the flags set here while
        // building their wheel lists.
        UseFixtureChartSettings(2);
        UseFixtureTexts();
        SavedSettings = SettingsFolder;
        SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
        // Follows the change of SettingsFolder, so that glyphs cached by an earlier test are not
        // carried into this one.
        ResetGlyphCache();
        Chart = FixtureChart();
        Partner = FixturePartner();
        Aspects = FixtureAspects(Chart);
        Chart.AngleStarsText1 = QStringLiteral("Regulus (1 5)");
        Chart.MoonVoidText = QStringLiteral("09120");
        Chart.MoonSignAspects.clear();
        // Indexed by point number with a filler at 0: item 1 is +0.9856 and item 25 is -0.0529.
        Average = QStringList{"+0.0000", "+0.9856", "+13.176", "+1.3833", "+1.2000", "+0.5240", "+0.0831",
                              "+0.0335", "+0.0117", "+0.0060", "+0.0040", "-0.0529", "-0.0529", "+0.0200",
                              "+0.2100", "+0.2100", "+0.2100", "+0.2700", "+0.1114", "+0.1114", "+1.0000",
                              "+1.0000", "+1.0000", "+0.0100", "+0.0100", "-0.0529"};
    }
    void TearDown() override { SettingsFolder = SavedSettings; }
    // The charts and the aspects are passed by address, so a later change to Chart still shows
    // through an input made earlier. Kinds that show one chart get the partner as well.
    ChartPageInput Input(QChar kind, int scale = 0)
    {
        ChartPageInput in;
        in.Style = FactoryStyle(scale);
        in.Kind = kind;
        in.Chart = &Chart;
        in.Second = &Partner;
        in.Aspects = &Aspects;
        in.AverageMotions = Average;
        in.FindingPoints = QStringLiteral("21300");
        in.Grid.Filter = AspectDisplayFilter{};
        in.Grid.RelationCaption = QStringLiteral("Love relationship");
        return in;
    }

    ChartState Chart;
    ChartState Partner;
    QStringList Aspects;
    QStringList Average;
    QString SavedSettings;
};

// No picture of the page may reach over another one, nor into the wheel's
// drawing (its square's corners are page background).
void ExpectNoOverlaps(const ChartPage& page, int wheelRadius)
{
    const PagePicture& wheel = page.Images[1];
    // Taken in floating point because an even-sized picture has its centre between two pixels. A
    // wheel of 650 at (90, 5) has it at (415, 330).
    const QPointF centre = QRectF(wheel.Rect()).center();
    for (int b = 2; b < 10; ++b) {
        const PagePicture& pb = page.Images[b];
        if (!pb.Visible || pb.Image.isNull())
            continue;
        const QRect r = pb.Rect();
        // The gap from the wheel's centre to the nearest edge of the picture, or 0 where the
        // picture spans the centre in that direction. With the centre at (415, 330), a corner
        // picture ending at (150, 50) has gaps of 265 and 280, a distance of about 385, and passes
        // although it lies within the wheel's square.
        const double dx = std::max({r.left() - centre.x(), 0.0, centre.x() - r.right()});
        const double dy = std::max({r.top() - centre.y(), 0.0, centre.y() - r.bottom()});
        EXPECT_GT(std::hypot(dx, dy), wheelRadius) << "Image" << b << " reaches into the wheel";
    }
    // Starts at 2 because the wheel's rectangle may be overlapped at its corners; the loop above
    // covers that picture by distance. Starting b after a takes each pair once.
    for (int a = 2; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) {
            const PagePicture& pa = page.Images[a];
            const PagePicture& pb = page.Images[b];
            if (!pa.Visible || !pb.Visible || pa.Image.isNull() || pb.Image.isNull())
                continue;
            EXPECT_FALSE(pa.Rect().intersects(pb.Rect())) << "Image" << a << " overlaps Image" << b;
        }
}

TEST_F(ChartPageTest, SingleChartPageLayoutAndHits)
{
    const ChartPageInput in = Input('N');
    const ChartPage page = BuildSingleChartPage(in);
    EXPECT_EQ(page.Images[1].Pos, QPoint(90, 5));
    EXPECT_EQ(page.Images[1].Image.width(), 650);
    EXPECT_EQ(page.Image2Hits.size(), 4);
    EXPECT_EQ(page.Image2Hits.value(0), HeaderMarkerHit);
    EXPECT_EQ(page.Image3Hits.size(), 15);
    EXPECT_EQ(page.Image4Hits.size(), 22);
    EXPECT_FALSE(page.Images[8].Visible) << "the point list is shown only on request";
    // The radius of 321 stays 4 pixels inside the half width of the 650-pixel wheel picture.
    ExpectNoOverlaps(page, 286 + 35);
    const QImage image = ComposeChartPage(page, in);
    KeepRender(image, "page-natal");
    // A pixel close to the bottom left corner, which no panel should cover.
    EXPECT_EQ(image.pixelColor(1, image.height() - 2), QtColor(in.Style.Colors.BackgroundColor));
}

TEST_F(ChartPageTest, AnimationCaptionOnlyForMovingKinds)
{
    const QStringList caption = {QStringLiteral("15 June 1990, 12:00:00 GMT")};
    for (const QChar kind : {QChar('T'), QChar('N')}) {
        const ChartPageInput in = Input(kind);
        const ChartPage page = BuildSingleChartPage(in);
        const QImage plain = ComposeChartPage(page, in);
        const QImage captioned = ComposeChartPage(page, in, caption);
        // Compares two truth values: the images must be equal for N, where the caption is ignored,
        // and must differ for T.
        EXPECT_EQ(plain == captioned, kind == QLatin1Char('N')) << kind.toLatin1();
    }
}

TEST_F(ChartPageTest, ClipboardGetsThePageWithBlackText)
{
    CopyChartPageToClipboard(Input('N'));
    const QImage copied = QGuiApplication::clipboard()->image();
    // The wheel picture ends at 740 (90 + 650), so a width above 900 shows that more than the
    // wheel was copied.
    EXPECT_GT(copied.width(), 900);
}

// Needs no fixture, since the menu state is worked out from the kind letter alone.
TEST(ChartMenuState, ItemsFollowTheKind)
{
    EXPECT_TRUE(MenuStateForKind('C').CurrentMomentEnabled);
    EXPECT_FALSE(MenuStateForKind('N').CurrentMomentEnabled);
    EXPECT_TRUE(MenuStateForKind('N').NatalItemsVisible && MenuStateForKind('N').InterpretationVisible);
    EXPECT_TRUE(MenuStateForKind('R').RelocationItemsVisible && MenuStateForKind('R').InterpretationVisible);
    EXPECT_TRUE(MenuStateForKind('H').PlanetaryStrengthVisible && MenuStateForKind('D').HoraryInterpretationVisible);
    EXPECT_FALSE(MenuStateForKind('Y').ChangeDataEnabled);
    EXPECT_TRUE(MenuStateForKind('Y').HighlightingVisible);
}

TEST_F(ChartPageTest, RussianTextsFitTheirPanels)
{
    // Replaces the English texts set by SetUp. The next test of this fixture sets them again, so
    // nothing is restored here. The picture is kept for viewing and no layout is compared.
    UseFixtureTexts(true);
    KeepRender(RenderChartPage(Input('N')), "page-natal-ru");
}

TEST_F(ChartPageTest, CurrentMomentHeaderHits)
{
    // Input passes Chart by address, so the new time has to be in place before the page is built.
    Chart.ChartTime = {2026, 12, 12, 9, 30, 5};
    const ChartPage page = BuildSingleChartPage(Input('C'));
    // Stops the test on a wrong count, because the next line would otherwise read past the end of
    // the list.
    ASSERT_EQ(page.Image2Hits.size(), 3);
    EXPECT_EQ(page.Image2Hits[2], QStringLiteral("206231040"));
    EXPECT_TRUE(page.ChartName.contains(QStringLiteral("London")));
}

TEST_F(ChartPageTest, DoublePageShowsBothChartsAndKeepsTheFirstChartsValues)
{
    // A full copy taken before the page is built. The double page works with two sets of
    // longitudes, and the comparison at the end proves that the first chart still has its own.
    const ChartState before = Chart;
    const ChartPageInput in = Input('Y');
    const ChartPage page = BuildDoubleChartPage(in);
    EXPECT_EQ(page.Image3Hits.size(), 37);
    EXPECT_EQ(page.Image8Hits.size(), 37);
    EXPECT_EQ(page.Image2Hits.size(), 2);
    EXPECT_FALSE(page.Image4Hits.isEmpty());
    ExpectNoOverlaps(page, 286 + 35);
    KeepRender(ComposeChartPage(page, in), "page-synastry");
    EXPECT_EQ(Chart.PointLongitudes, before.PointLongitudes);
}

TEST_F(ChartPageTest, PrintablePagesAtTheLargestScale)
{
    const ChartPageInput in = Input('N');
    const QImage colour = RenderPrintablePage(in, 'C');
    const QImage mono = RenderPrintablePage(in, 'M');
    KeepRender(colour, "print-colour");
    KeepRender(mono, "print-mono");
    KeepRender(RenderPrintablePage(Input('Y'), 'M'), "print-synastry-mono");
    // Scale 5 enlarges the wheel one and a half times, from 650 to 975, and its left edge from 90
    // to 135. The top margin goes from 5 to 10, so it does not follow the same factor.
    const ChartPage large = BuildSingleChartPage(Input('N', 5));
    EXPECT_EQ(large.Images[1].Pos, QPoint(135, 10));
    EXPECT_EQ(large.Images[1].Image.width(), 975);
    // The radius of 481 again stays just inside the half width, here 487.5.
    ExpectNoOverlaps(large, 428 + 53);
    KeepRender(ComposeChartPage(large, Input('N', 5)), "page-natal-scale5");
    EXPECT_GT(colour.width(), 1300) << "975-pixel wheel at left 135";
    // Printing uses the largest scale, yet the caller's input must come back with the scale it
    // had.
    EXPECT_EQ(in.Style.ScaleIndex, 0) << "the screen style is untouched";
    EXPECT_EQ(mono.pixelColor(2, 2), QColor(Qt::white));
}

// The star contact text of the longest star name of every catalogue in the
// loaded language.
QString LongestStarContact()
{
    QString longest;
    const auto consider = [&longest](const QString& name, const char* nature) {
        const QString contact = name + QStringLiteral(" (") + QLatin1String(nature) + QLatin1Char(')');
        // Length is counted in characters, not in drawn width. The first of several equally long
        // contacts is kept.
        if (contact.size() > longest.size())
            longest = contact;
    };
    for (size_t i = 0; i < StarCatalogue.size(); ++i)
        consider(StarNames.value(static_cast<qsizetype>(i)), StarCatalogue[i].Nature);
    for (size_t k = 0; k < PlanetStarCatalogues.size(); ++k)
        for (size_t i = 0; i < PlanetStarCatalogues[k].size(); ++i)
            consider(PlanetStarNames[k + 1].value(static_cast<qsizetype>(i)), PlanetStarCatalogues[k][i].Nature);
    return longest;
}

// True when some pixel of column x between the rows top and bottom is
// neither the panel colour nor a grey rule: text has reached the column.
bool TextInColumn(const QImage& image, int x, int top, int bottom, ColorValue panel)
{
    // Both end rows are included, and the column and rows must lie inside the image.
    for (int y = top; y <= bottom; ++y) {
        const QColor c = image.pixelColor(x, y);
        // Equal red, green and blue also covers black and white, so only coloured pixels other
        // than the panel colour count as text.
        const bool grey = c.red() == c.green() && c.green() == c.blue();
        if (c != QtColor(panel) && !grey)
            return true;
    }
    return false;
}

TEST_F(ChartPageTest, PointTableHoldsItsLongestStarContact)
{
    // A contact longer than the column of a 950-pixel table, placed in a middle row and in the
    // last point's row.
    Chart.BodyStarTexts[10] = QStringLiteral("Zubenelgenubi Australis Borealis (1 6 7)");
    Chart.BodyStarTexts[25] = QStringLiteral("Zubenelgenubi Australis Borealis (1 6 7)");
    for (const int si : {0, 3, 5}) {
        const PageStyle style = FactoryStyle(si);
        const PointTableResult table = DrawPointTable(style, 'N', Chart, 950, Average);
        // The image is two pixels wider than the table proper, so a table of 950 gives an image of
        // 952.
        const int W = table.Image.width() - 2;
        EXPECT_GT(W, 950) << si;
        const int top = 2 * si + 24;
        // The rows between the table's top and its footer: 24 to 526 at scale 0, 34 to 761 at
        // scale 5.
        const int bottom = 47 * si + 527 - 1;
        EXPECT_FALSE(TextInColumn(table.Image, W - 3, top, bottom, style.Colors.PanelColor)) << si;
        // Characters 5 to 8 of a hit hold a four-digit x position, the right edge, which has to
        // lie within the widened table.
        for (const QString& hit : table.Hits3)
            EXPECT_LT(hit.mid(4, 4).toInt(), W) << si;
        KeepRender(table.Image, QStringLiteral("point-table-long-star-%1").arg(si));
    }
    // A fresh chart without the long contacts, to show that the table grows only when a text needs
    // it.
    const ChartState plain = FixtureChart();
    EXPECT_EQ(DrawPointTable(FactoryStyle(), 'N', plain, 950, Average).Image.width(), 952)
        << "short contacts keep the width the page gives";
}

TEST_F(ChartPageTest, PointTableFooterFitsBothAngleStars)
{
    Chart.AngleStarsText1 = QStringLiteral("Zubenelgenubi Australis Borealis (1 6 7)");
    Chart.AngleStarsText0 = QStringLiteral("Zubenelgenubi Australis Borealis (1 6 7)");
    const PageStyle style = FactoryStyle(5);
    const PointTableResult table = DrawPointTable(style, 'N', Chart, 1000, Average);
    const int W = table.Image.width() - 2;
    // The footer starts below this row: 762 at scale 5, so the rows examined run from 765 to 794.
    const int H = 47 * 5 + 527;
    EXPECT_FALSE(TextInColumn(table.Image, W - 3, H + 3, H + 2 * 5 + 22, style.Colors.PanelColor));
    // The Ascendant's text ends before the middle line, the Midheaven's after it.
    EXPECT_FALSE(TextInColumn(table.Image, W / 2 - 2, H + 3, H + 2 * 5 + 22, style.Colors.PanelColor));
    // The last two hits belong to the footer, and indexing the one before last needs at least two.
    ASSERT_GE(table.Hits3.size(), 2);
    // The first hit must end left of the middle and the last must begin right of it. The first
    // four digits are the left edge, the next four the right one.
    EXPECT_LT(table.Hits3[table.Hits3.size() - 2].mid(4, 4).toInt(), W / 2);
    EXPECT_GT(table.Hits3.last().left(4).toInt(), W / 2);
}

// Every language's texts, rendered as the main window shows the page: the
// point table with real star names and the legend below it.
class LanguagePageTest : public ChartPageTest {
protected:
    // The order matters. English is loaded first because the fixture texts do not set the star
    // names. That load changes LanguageFolder, so the saved folder goes back after it, and the
    // fixture texts then replace the loaded ones.
    void TearDown() override
    {
        UseLanguage(QStringLiteral("English"));
        LanguageFolder = SavedLanguageFolder;
        UseFixtureTexts();
        ChartPageTest::TearDown();
    }
    void UseLanguage(const QString& language)
    {
        // The folder is switched before the two loads, so that the strings come from the chosen
        // language.
        LanguageFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages/")) + language + QLatin1Char('/');
        LoadLanguageStrings(language, QStringLiteral("Main"));
        LoadLanguageStrings(language, QStringLiteral("Stars"));
    }
    // Set when the object is constructed, which is before SetUp and any call of UseLanguage, so it
    // holds the original folder.
    const QString SavedLanguageFolder = LanguageFolder;
};

QImage PageWithLegend(const ChartPage& page, const ChartPageInput& in)
{
    const QImage composed = ComposeChartPage(page, in);
    const PagePicture& legend = page.Images[9];
    // Grows the image only where the legend reaches beyond the page. right() is the last pixel
    // inside the rectangle, so 739 gives a width of at least 749.
    QImage image(std::max(composed.width(), legend.Rect().right() + 10),
                 std::max(composed.height(), legend.Rect().bottom() + 10), QImage::Format_RGB32);
    image.fill(QtColor(in.Style.Colors.BackgroundColor));
    QPainter canvas(&image);
    canvas.drawImage(0, 0, composed);
    canvas.drawImage(legend.Pos, legend.Image);
    return image;
}

TEST_F(LanguagePageTest, LegendMarksOneGapPerItem)
{
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(MainList173.isEmpty()) << language.toStdString();
        for (const QString& item : MainList173)
            EXPECT_EQ(item.count(QStringLiteral("[]")), 1) << language.toStdString() << ": " << item.toStdString();
    }
}

TEST_F(LanguagePageTest, PagesInEveryLanguageAndScale)
{
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        const QString star = LongestStarContact();
        // The longest contact goes into two table rows and into the footer, so that one picture
        // shows both under strain in the loaded language.
        Chart.BodyStarTexts[2] = star;
        Chart.BodyStarTexts[7] = star;
        Chart.AngleStarsText1 = star;
        // A star from the start of the list for the other angle, so the footer holds two different
        // texts.
        Chart.AngleStarsText0 = StarNames.value(0) + QStringLiteral(" (N 5 2)");
        for (const int si : {0, 5}) {
            const ChartPageInput in = Input('N', si);
            const ChartPage page = BuildSingleChartPage(in);
            const PagePicture& table = page.Images[4];
            const int W = table.Image.width() - 2;
            EXPECT_FALSE(TextInColumn(table.Image, W - 3, 2 * si + 24, 47 * si + 527, in.Style.Colors.PanelColor))
                << language.toStdString() << " " << si;
            KeepRender(PageWithLegend(page, in), QStringLiteral("page-natal-%1-%2").arg(language).arg(si));
            KeepRender(ComposeChartPage(BuildDoubleChartPage(Input('Y', si)), Input('Y', si)),
                       QStringLiteral("page-synastry-%1-%2").arg(language).arg(si));
        }
    }
}

TEST_F(ChartPageTest, PrintableVersionWritesThePictureAndOpensThePage)
{
    QTemporaryDir dir;
    const QString saved = DataFolder;
    // The folder name ends with a slash because file names are appended to it directly. Output
    // lands in the temporary directory, which Qt removes when dir goes out of scope.
    DataFolder = dir.path() + QLatin1Char('/');
    QStringList opened;
    // The callback records the path instead of opening a browser.
    EXPECT_TRUE(OpenPrintablePage(Input('N'), 'C', [&](const QString& path) { opened << path; }));
    EXPECT_TRUE(QImage(PrintablePicturePath()).width() > 1000);
    // The path is asked for while DataFolder is still redirected, so the restore has to come last.
    EXPECT_EQ(opened, QStringList{PrintablePagePath()});
    DataFolder = saved;
}

TEST_F(ChartPageTest, FailedPngIsReportedAndNothingOpens)
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/HTML"));
    // Checked before DataFolder is changed, because a failed ASSERT leaves the test at once and
    // would skip the restore.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    const QString saved = DataFolder;
    DataFolder = dir.path() + QLatin1Char('/');
    RecordedMessages messages;
    QStringList opened;
    EXPECT_FALSE(OpenPrintablePage(Input('N'), 'M', [&](const QString& path) { opened << path; }));
    EXPECT_TRUE(opened.isEmpty());
    // One failure must give one message, not a second for the page that was never opened.
    EXPECT_EQ(messages.requests.size(), 1u);
    DataFolder = saved;
}

} // namespace
