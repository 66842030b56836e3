/*
 * Formats chart texts and draws panels, tables and grids from fixture charts, then checks the
 * strings, hit areas and pixels that come back. The code under test reads names, texts and
 * settings from globals, so tests load the fixture values or assign their own before drawing. Grid
 * hits are strings that begin with four-digit left, right and top fields followed by the entry,
 * and the layout tests slice them to find where a text was placed. Some images are also written
 * out with KeepRender for viewing.
 */
#include "ChartFixture.h"
#include "RenderSupport.h"
#include "drawing/AspectPairs.h"
#include "drawing/ChartPanels.h"
#include "drawing/DrawingKit.h"
#include "drawing/PanelKit.h"
#include "drawing/PointTable.h"
#include "drawing/PointPosition.h"
#include "drawing/SidePanels.h"
#include "calculation/ChartSettings.h"
#include "calculation/HorarySettings.h"
#include "calculation/PlanetStrength.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The narrow no-break space that the drawn texts contain. An ordinary space looks much the same
// but would make the comparisons fail.
const QChar Narrow(0x202F);

TEST(PointPosition, DegreesGapMinutesAndSeconds)
{
    int sign = 0;
    // 84.1295554 less two whole signs of 30 leaves 24.1295554 in sign 3. The fraction gives 7.773
    // minutes, and .773 of a minute gives 46 seconds.
    EXPECT_EQ(PointPositionText(84.1295554, sign), QStringLiteral("24     07'") + Narrow + QStringLiteral("46\""));
    EXPECT_EQ(sign, 3);
    // This lies 0.036 seconds below 30 degrees, so rounding to whole seconds carries it over the
    // boundary. The sign must follow the rounded value, or the text would name the wrong one.
    PointPositionText(29.99999, sign);
    EXPECT_EQ(sign, 2) << "a position a hair before the next sign is written in it";
    PointPositionText(359.5, sign);
    EXPECT_EQ(sign, 12);
}

TEST(DataRows, LabelsAndPoints)
{
    // A two-digit row has one narrow space in front and a one-digit row three, so the numbers line
    // up. Rows 1 and 10 also carry the name of their angle.
    EXPECT_EQ(DataRowLabel(10), QStringLiteral("\u202F10MC"));
    EXPECT_EQ(DataRowLabel(1), QString(3, Narrow) + QStringLiteral("1") + Narrow + QStringLiteral("As"));
    EXPECT_EQ(DataRowLabel(2), QString(3, Narrow) + QStringLiteral("2"));
    // Rows 1 to 12 are the houses, at row + 50. The rows after them follow no such sum: 13 is
    // point 21, 16 is 22 and 19 is 20.
    for (const auto& [row, point] : {std::pair{1, 51}, std::pair{12, 62}, std::pair{13, 21}, std::pair{16, 22},
                                     std::pair{19, 20}})
        EXPECT_EQ(DataRowPoint(row), point);
}

TEST(HeaderHits, PerChartKind)
{
    UseFixtureChartSettings();
    UseFixtureTexts();
    const ChartState chart = FixtureChart();
    const PageStyle style = FactoryStyle();
    struct Case { QChar kind; bool partner; int hits; };
    // The number of hits depends on the chart kind: a partner leaves kind Y at two, and kinds B
    // and U have none.
    for (const Case c : {Case{'C', false, 3}, Case{'N', false, 4}, Case{'R', false, 4}, Case{'H', false, 2},
                         Case{'Y', false, 2}, Case{'Y', true, 2}, Case{'B', false, 0}, Case{'U', true, 0}})
        EXPECT_EQ(DrawChartHeader(style, c.kind, chart, c.partner).Hits.size(), c.hits) << c.kind.toLatin1();
    ChartState utc = chart;
    utc.TimeBasis = QLatin1Char('G');
    // The time basis may change what the header says but not its size, so the two images must
    // match in both dimensions.
    EXPECT_EQ(DrawChartHeader(style, 'G', utc, false).Image.size(), DrawChartHeader(style, 'N', chart, false).Image.size());
}

TEST(SidePanels, HoraryMoonPanelLeavesTheChartAndShowsNoLunarDay)
{
    UseFixtureChartSettings();
    UseFixtureTexts();
    const ChartState chart = FixtureChart();
    // Drawn first to show that the fixture does have a lunar day to display; otherwise its absence
    // from the horary panel would prove nothing.
    const PanelResult natal = DrawMoonPanel(FactoryStyle(), 'N', chart);
    ASSERT_FALSE(natal.Hits.isEmpty());
    EXPECT_TRUE(natal.Hits[0].endsWith(QStringLiteral("LD23")));
    const PanelResult horary = DrawMoonPanel(FactoryStyle(), 'H', chart);
    for (const QString& hit : horary.Hits)
        EXPECT_FALSE(hit.contains(QStringLiteral("LD")) || hit.contains(QStringLiteral("MP"))) << hit.toStdString();
    // The horary panel leaves the day out of its drawing; the chart keeps its value for other
    // panels.
    EXPECT_EQ(chart.LunarDay, 23);
}

// The horary Moon lists stand in the narrow column left of the wheel: their
// titles and notes are broken into lines there, never cut at its edge.
TEST(SidePanels, HoraryMoonListsBreakTheirTitlesInTheColumn)
{
    UseFixtureChartSettings();
    UseFixtureTexts();
    // These texts are globals shared with other tests, so they are copied before being replaced
    // and put back at the end.
    const QString saved[] = {MainText239, MainText240, MainText212, MoonAspectsTitle};
    MainText240 = QStringLiteral("Retrograde planets");
    MainText239 = QStringLiteral("Aspects of the Moon before it leaves its sign");
    MainText212 = QStringLiteral("No planet is retrograde.");
    MoonAspectsTitle = QStringLiteral("No further aspects of the Moon in this sign");
    ChartState chart = FixtureChart();
    chart.MoonAspectsBefore.clear();
    chart.MoonAspectsAfter.clear();
    for (const int scale : {0, 5}) {
        const PageStyle style = FactoryStyle(scale);
        // The limit is taken from the scaled style, so the same check holds at both scales.
        const int column = style.T(90) - 20;
        const QImage panel = DrawQuadrantPanel(style, QLatin1Char('H'), chart, column);
        EXPECT_LT(panel.width(), column * 3 / 2) << scale; // only a word longer than the column widens it
        const QColor background = QtColor(style.Colors.BackgroundColor);
        int inked = 0;
        // Walks down the last pixel column. A text cut at the edge would leave ink there, so each
        // pixel must equal the background exactly.
        for (int y = 0; y < panel.height(); ++y)
            inked += panel.pixelColor(panel.width() - 1, y) != background ? 1 : 0;
        EXPECT_EQ(inked, 0) << "text runs into the right edge at scale " << scale;
        KeepRender(panel, QStringLiteral("horary-moon-lists-%1").arg(scale));
    }
    MainText239 = saved[0];
    MainText240 = saved[1];
    MainText212 = saved[2];
    MoonAspectsTitle = saved[3];
}

TEST(SidePanels, FindingWeightsSkipAPointWithoutHouse)
{
    ChartState chart = FixtureChart();
    // Entry 0 belongs to Aries. A cusp at 200 gives 200 / 30 = 6, the entry for Libra, which is 4;
    // longitude 10 gives entry 0, which is 5.
    SignRulers = {5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
    chart.HouseCusps[2] = 200;  // Libra: ruler 4 (Venus)
    chart.BodyLongitudes[20] = 10; // Aries: ruler 5 (Mars)
    chart.BodyHouses[4] = 1;
    chart.BodyHouses[2] = 2;
    chart.BodyHouses[20] = 4;
    chart.BodyHouses[5] = 10;
    EXPECT_EQ(FindingTotals(chart, QStringLiteral("21300")), (std::array<int, 3>{5, 1, 0}));
    // House 0 means that the point has no house. Its weight, the 3 in the third digit, then drops
    // out: the first total falls from 2 + 3 = 5 to 2, and the second stays at 1.
    chart.BodyHouses[20] = 0;
    EXPECT_EQ(FindingTotals(chart, QStringLiteral("21300")), (std::array<int, 3>{2, 1, 0}));
}

TEST(DoubleGrid, ContactTextsAndPairSets)
{
    PointNames = QStringLiteral("@Sun@Moon@Mercury@Venus@Mars@Jupiter@Saturn@Uranus@Neptune@Pluto@a@b@c@d@e@f@g@h@i"
                                "@j@k@l@m@n@o@I@II@III@IV@V@VI@VII@VIII@IX@X@XI@XII").split(QLatin1Char('@'));
    // 4 degrees from the Sun; sensitive point of kind 5 at the partner's Sun.
    const QString entry = QStringLiteral("4" "05" "01" "12345678" "*" "+-." "abcd" "$14400");
    // Kind 05 is name 25 + 5 = 30, which is V, and 01 is the Sun. The 4 in brackets agrees with
    // 14400 / 3600 = 4 degrees.
    const ContactText text = FormatContactText(entry, 'M', 'F', 1);
    EXPECT_EQ(text.Label, QStringLiteral("\u2248 V+Sun [4]"));
    EXPECT_EQ(text.Entry, QStringLiteral("4" "05" "01" "12345678" "*" "+" "abcd" "$14400"))
        << "the man-woman mark is kept, the other two pair marks dropped";
    const ContactText mixed = FormatContactText(QStringLiteral("0" "00" "01" "12345678" "*" "." "--" "abcd" "$1"), 'M', 'O', 0);
    // The first 13 characters pass through unchanged. The star flag and the plain mark then merge
    // into a colon, and kind 00 gives the text for none as the label.
    EXPECT_EQ(mixed.Entry.left(14), QStringLiteral("0" "00" "01" "12345678" ":")) << "a star flag beside a plain one";
    EXPECT_EQ(mixed.Label, NoneText.trimmed());
    EXPECT_FALSE(mixed.Grey);
    EXPECT_TRUE(FormatContactText(QStringLiteral("201011234567*+++abcd$1"), 'M', 'F', 0).Label.isEmpty());
    // Long point names are kept whole rather than cut at a fixed width.
    PointNames[36] = QStringLiteral("Eleventh house cusp");
    PointNames[11] = QStringLiteral("North Node");
    // Kind 11 is name 25 + 11 = 36 and point 11 is name 11, the two just replaced. The two spaces
    // and the narrow space between them are the gap in which the grid draws its star.
    EXPECT_EQ(FormatContactText(QStringLiteral("4" "11" "11" "12345678" "*" "***" "****" "$14400"), 'M', 'F', 0).Label,
              QStringLiteral("\u2248 Eleventh house cusp  \u202FNorth Node [4]"));

    PairHighlightSets sets;
    // Rows and columns count from 0 while points count from 1, so [0][1] marks point 1 of the man
    // with point 2 of the woman. Points 2 and 1 look up [1][0], which is blank, and the pair is
    // excluded. With the sexes swapped, 2 and 1 are turned round and find the mark again.
    sets.Sets[0] = QStringList(28, QString(28, QLatin1Char(' ')));
    sets.Sets[0][0][1] = QLatin1Char('+'); // man's Sun, woman's Moon
    EXPECT_FALSE(IsPairExcluded(sets, 0, 'M', 'F', 3, 4)) << "no relationship type";
    EXPECT_FALSE(IsPairExcluded(sets, 1, 'M', 'F', 1, 2));
    EXPECT_TRUE(IsPairExcluded(sets, 1, 'M', 'F', 2, 1));
    EXPECT_FALSE(IsPairExcluded(sets, 1, 'F', 'M', 2, 1)) << "the man's point is always the row";
    EXPECT_FALSE(IsPairExcluded(sets, 1, 'M', 'O', 3, 4)) << "an event dims nothing";
    EXPECT_FALSE(IsPairExcluded(sets, 1, 'M', 'F', 21, 4)) << "the Vertex is not in the grid";
    EXPECT_TRUE(IsPairExcluded(sets, 2, 'M', 'O', 3, 4)) << "set C dims unmarked pairs whatever the sexes";
}

TEST(DoubleGrid, StarContactsShowASmallStarInTheirGap)
{
    UseFixtureChartSettings();
    UseFixtureTexts();
    PointNames = QStringLiteral("@Sun@Moon@Mercury@Venus@Mars@Jupiter@Saturn@Uranus@Neptune@Pluto@a@b@c@d@e@f@g@h@i"
                                "@j@k@l@m@n@o@I@II@III@IV@V@VI@VII@VIII@IX@X@XI@XII").split(QLatin1Char('@'));
    const ChartState chart = FixtureChart();
    const ChartState partner = FixturePartner();
    AspectGridSettings settings;
    for (const int si : {0, 5}) {
        const PageStyle style = FactoryStyle(si);
        // The first list goes to the left column and carries star marks; the second goes to the
        // right column with plain ones, so a single drawing shows both cases.
        const PointTableResult grid = DrawDoubleAspectGrid(
            style, 'Y', chart, partner, {}, {QStringLiteral("1" "05" "01" "12345678" "*" "***" "****" "$3600")},
            {QStringLiteral("1" "05" "01" "12345678" "." "..." "...." "$3600")}, settings);
        KeepRender(grid.Image, QStringLiteral("grid-star-mark-%1").arg(si));
        ASSERT_EQ(grid.Hits3.size(), 2);
        // Measuring text needs a painter with the page font set, but nothing is drawn on this
        // one-pixel image.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter canvas(&scratch);
        SetPageFont(canvas, style, 0);
        const int before = TextWidth(canvas, QStringLiteral("V"));
        // Subtracting the width of the name leaves the width of the two spaces and the narrow
        // space after it.
        const int gap = TextWidth(canvas, QStringLiteral("V  ") + Narrow) - before;
        // Counts dark pixels in the gap, starting just after the name V and going down one font
        // height. It begins a pixel late and stops a pixel early, so the edges of the neighbouring
        // letters are not taken for a star.
        const auto inkInGap = [&](const QString& hit) {
            const int left = hit.left(4).toInt() + before + 1;
            const int top = hit.mid(8, 4).toInt();
            int ink = 0;
            for (int y = top; y < top + style.DrawFontSize(); ++y)
                for (int x = left; x < left + gap - 1; ++x)
                    ink += grid.Image.pixelColor(x, y).lightness() < 160 ? 1 : 0;
            return ink;
        };
        EXPECT_GT(inkInGap(grid.Hits3[0]), 2) << "a star in the gap at scale " << si;
        const QString plainText = grid.Hits3[1];
        // The entry starts at character 12, after the three position fields. Its 13 leading
        // characters and the flag make 14, and the flag must still be a dot.
        EXPECT_EQ(plainText.mid(12, 14), QStringLiteral("1" "05" "01" "12345678" ".")) << "no star, no gap";
    }
}

TEST(DoubleGrid, SideColumnsWidenToTheirLongestNames)
{
    UseFixtureChartSettings();
    UseFixtureTexts();
    PointNames = QStringLiteral("@Sun@Moon@Mercury@Venus@Mars@Jupiter@Saturn@Uranus@Neptune@Pluto@North Node@b@c@d"
                                "@e@f@g@h@i@j@k@l@m@n@o@I@II@III@IV@Fifth house cusp@VI@Seventh house cusp@VIII@IX@X"
                                "@XI@XII").split(QLatin1Char('@'));
    const ChartState chart = FixtureChart();
    const ChartState partner = FixturePartner();
    AspectGridSettings settings;
    settings.Width = 900;
    const QString shortEntry = QStringLiteral("0" "00" "01" "12345678" "*" "***" "****" "$30");
    // Kind 07 is name 25 + 7 = 32, Seventh house cusp, and point 11 is North Node, so this label
    // is far longer than the one for none.
    const QString longEntry = QStringLiteral("4" "07" "11" "12345678" "*" "***" "****" "$14400");
    const PointTableResult plain = DrawDoubleAspectGrid(FactoryStyle(), 'Y', chart, partner, {}, {shortEntry}, {}, settings);
    const PointTableResult wide =
        DrawDoubleAspectGrid(FactoryStyle(), 'Y', chart, partner, {}, {longEntry}, {longEntry}, settings);
    KeepRender(wide.Image, QStringLiteral("grid-long-contacts"));
    EXPECT_GT(wide.ColumnWidth, plain.ColumnWidth);
    // However long the names are, a side column may take at most a third of the grid: 900 / 3 =
    // 300.
    EXPECT_LE(wide.ColumnWidth, settings.Width / 3);
    ASSERT_EQ(wide.Hits3.size(), 2);
    const auto left = [](const QString& hit) { return hit.left(4).toInt(); };
    const auto right = [](const QString& hit) { return hit.mid(4, 4).toInt(); };
    EXPECT_GE(left(wide.Hits3[0]), 0);
    EXPECT_LE(right(wide.Hits3[0]), wide.ColumnWidth) << "the left column holds its text";
    // The right column starts at the grid's width less the column width, so its text has to lie
    // between there and 900.
    EXPECT_GE(left(wide.Hits3[1]), settings.Width - wide.ColumnWidth);
    EXPECT_LE(right(wide.Hits3[1]), settings.Width) << "the right column holds its text";
}

TEST(DoubleGrid, FiltersOfTheKindAndHeightFollowsTheContent)
{
    UseFixtureChartSettings();
    UseFixtureTexts();
    // The letter names the chart kind and the digits switch aspects on or off, so the filter
    // depends on finding the line for the right kind.
    const QStringList lines = {QStringLiteral("C111111110"), QStringLiteral("N000000000")};
    const AspectDisplayFilter none = AspectFilterForKind(lines, 'N');
    EXPECT_FALSE(GridAdmitsAspect(none, 1, 0, 2));
    const AspectDisplayFilter all = AspectFilterForKind(lines, 'C');
    EXPECT_TRUE(GridAdmitsAspect(all, 1, 0, 2));
    EXPECT_TRUE(GridAdmitsAspect(all, 1, 30, 51));
    const ChartState chart = FixtureChart();
    const ChartState partner = FixturePartner();
    // Forty copies of the fixture's aspects make a list that cannot fit in the height of a single
    // one, so the image has to grow with its content.
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << FixtureAspects(chart);
    AspectGridSettings settings;
    settings.Filter = all;
    const PointTableResult few = DrawDoubleAspectGrid(FactoryStyle(), 'Y', chart, partner, FixtureAspects(chart), {}, {}, settings);
    const PointTableResult longList = DrawDoubleAspectGrid(FactoryStyle(), 'Y', chart, partner, many, {}, {}, settings);
    EXPECT_GT(longList.Image.height(), few.Image.height());
    const int lastTop = longList.Hits.last().mid(8, 4).toInt();
    EXPECT_LT(lastTop + 18, longList.Image.height()) << "the last line is not clipped";
    settings.Filter = none;
    // The same long list gives no hits under the closed filter, so a filtered aspect is not
    // clickable either.
    EXPECT_TRUE(DrawDoubleAspectGrid(FactoryStyle(), 'Y', chart, partner, many, {}, {}, settings).Hits.isEmpty());
}

} // namespace

namespace {

// Counts clearly red pixels. The thresholds admit softened edges of red letters but reject black
// and grey, whose components are equal. QRect's right and bottom are its last pixels, hence the
// inclusive loops.
int RedPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    return count;
}

TEST(CriticalDegrees, HoraryRowsMarkedInRedAndBlackWhenMonochrome)
{
    UseFixtureChartSettings();
    UseFixtureTexts();
    const ChartState chart = FixtureChart();
    const QStringList saved = LoadedHorarySettings.CriticalDegreeList;
    LoadedHorarySettings.CriticalDegreeList = {QStringLiteral("06250000")}; // 25 Virgo: the Ascendant's degree
    const PageStyle style = FactoryStyle();
    // Counting is limited to a narrow strip, so red elsewhere in the table does not affect the
    // result.
    const QRect markColumn(style.T(160), 0, 12, 60 + 22 + 121);
    EXPECT_GT(RedPixels(DrawChartDataTable(style, 'H', chart, 0).Image, markColumn), 3);
    // The same degree is still listed as critical here, so the missing red is due to the chart
    // kind alone.
    EXPECT_EQ(RedPixels(DrawChartDataTable(style, 'N', chart, 0).Image, markColumn), 0);
    PageStyle mono = FactoryPrintStyle('M');
    // The print style comes with scale 5. The strip was placed for scale 0, so the scale has to
    // match or the count would look in the wrong place.
    mono.ScaleIndex = 0;
    EXPECT_EQ(RedPixels(DrawChartDataTable(mono, 'H', chart, 0).Image, markColumn), 0);
    LoadedHorarySettings.CriticalDegreeList = saved;
}

} // namespace

// A table measures the same texts thousands of times and the widths are kept; a width kept for
// one font is never given for another, whichever was measured first.
TEST(TextMeasure, EveryFontAndTextHasItsOwnWidth)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter canvas(&scratch);
    QFont small = canvas.font();
    small.setPixelSize(11);
    QFont large = small;
    large.setPixelSize(23);
    QFont bold = large;
    bold.setBold(true);
    // Several scripts, symbols and an empty text, which must measure as wide as QFontMetrics says.
    const QStringList texts = {QStringLiteral("Jupiter"), QStringLiteral("♃ □ ♄"), QStringLiteral("Юпитер"),
                               QStringLiteral("12°34'"), QString()};
    // The second round asks again for widths already measured. Small and large differ only in
    // size, large and bold only in weight, and small returns last, so a width kept without regard
    // to either would be caught.
    for (int round = 0; round < 2; ++round) {
        for (const QFont& font : {small, large, bold, small}) {
            canvas.setFont(font);
            for (const QString& text : texts)
                EXPECT_EQ(TextWidth(canvas, text), QFontMetrics(font).horizontalAdvance(text))
                    << text.toStdString() << " at " << font.pixelSize() << " px, bold " << font.bold();
        }
    }
    canvas.setFont(small);
    const int narrow = TextWidth(canvas, QStringLiteral("Jupiter"));
    canvas.setFont(large);
    // Shows that the two sizes really give different widths, so the comparisons above could tell
    // them apart.
    EXPECT_GT(TextWidth(canvas, QStringLiteral("Jupiter")), narrow);
}
