/*
 * Checks the chart wheel at two depths. The first tests work on plain numbers: the radii and
 * points of the geometry, the spreading of crowded glyphs over rings, and the dashes of aspect
 * lines. The WheelDrawing tests then paint whole wheels into an image, read pixels back and look
 * up the recorded click positions in Hits, which each Draw overwrites. Their expected positions
 * come from the same geometry and spreading functions that the first tests pin to literal numbers,
 * so a failure among the first tests is the one to look at first. Chart settings are globals,
 * which the fixture prepares before each of its tests.
 */
#include "ChartFixture.h"
#include "RenderSupport.h"
#include "calculation/ChartSettings.h"
#include "drawing/Graph.h"
#include "drawing/WheelGeometry.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Angles.h"
#include "support/MessageHooks.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(WheelGeometry, RadiiOfTheWorkedExample)
{
    // W is half the side, 650 / 2 = 325. The zodiac ring takes the 286 - 256 = 30 pixels between
    // R2 and R3, and with one level 256 - 208 = 48 pixels are left between R1 and R2 for the
    // glyphs.
    const WheelGeometry g = MakeWheelGeometry(650, 1, 0, 1);
    EXPECT_EQ(g.W, 325);
    EXPECT_EQ(g.R3, 286);
    EXPECT_EQ(g.R2, 256);
    EXPECT_EQ(g.R1, 208);
    EXPECT_EQ(MakeWheelGeometry(650, 3, 0, 1).R1, 208 - 24) << "three rings shrink only the inner circle";
    // A side of 975 is 1.5 times 650, yet R3 is 428 and not 286 * 1.5 = 429, so radii must be
    // asked for at each size and not scaled up from another wheel.
    EXPECT_EQ(MakeWheelGeometry(975, 1, 0, 1).R3, 428);
}

TEST(WheelGeometry, ChartPositionsTurnTheWheel)
{
    // Index 1 puts the Ascendant at 9 o'clock and index 0 puts 0 degrees at 3 o'clock; both run
    // downwards from there, as y grows down the image. Indices 2, 3 and 7 give the same picture
    // whether or not 200 is the Ascendant: longitude 0 stays on the horizontal. Offsets are cut,
    // not rounded: 30 degrees at radius 100 is 86.6 across and 50 down, which becomes 325 - 86 =
    // 239 and 325 + 49 = 374, because the computed sine falls a hair short of one half.
    struct Case { int index; double asc; double longitude; QPoint expected; };
    // Ascendant 0 Aries; a point at radius 100.
    for (const Case c : {Case{1, 0, 0, {225, 325}}, Case{1, 0, 90, {325, 425}}, Case{1, 0, 30, {239, 374}},
                         Case{0, 0, 0, {425, 325}}, Case{0, 0, 30, {411, 374}},
                         Case{2, 200, 0, {425, 325}}, Case{3, 200, 0, {225, 325}}, Case{7, 200, 0, {225, 325}},
                         Case{1, 200, 200, {225, 325}}})
        EXPECT_EQ(MakeWheelGeometry(650, 1, c.asc, c.index).P(c.longitude, 100), c.expected)
            << "index " << c.index << " longitude " << c.longitude;
}

TEST(WheelGeometry, SignCentresAndCuspEndsAtScaleZero)
{
    // Middle of the zodiac ring: 256 + 30 / 2 = 271. At 15 degrees that is 261.8 across and 70.1
    // down, cut to 261 and 70. A cusp line runs from 286 + 35 = 321 to 208 - 5 = 203 pixels from
    // the centre, hence x = 4 and x = 122.
    const WheelGeometry g = MakeWheelGeometry(650, 1, 0, 1);
    const double rm = g.R2 + (g.R3 - g.R2) / 2.0;
    EXPECT_EQ(rm, 271);
    EXPECT_EQ(g.P(15, rm), QPoint(325 - 261, 325 + 70));
    EXPECT_EQ(g.P(0, g.R3 + 35), QPoint(4, 325)) << "cusp 1 starts 321 pixels from the centre";
    EXPECT_EQ(g.P(0, g.R1 - 5), QPoint(122, 325));
}

// Flattens the glyphs to strings so that a whole result compares in one line. An entry reads as
// two digits of point code, one digit of ring level, then the angle: "021101" is point 02 on level
// 1 at 101 degrees.
QStringList Spread(const QString& list, int extra, int levels)
{
    return SpreadEntries(SpreadWheelGlyphs(list, extra, levels));
}

TEST(SpreadWheelGlyphs, CasesOfAStellium)
{
    // List entries are six characters of longitude and two of point code, joined by "$".
    // Neighbours a degree apart keep their angle and climb one level each; 150 is far enough away
    // to start again on level 0.
    EXPECT_EQ(Spread("100.0001$101.0002$102.0003$150.0004", 0, 3),
              (QStringList{"010100", "021101", "032102", "040150"}));
    // With three levels the fourth close point finds no free ring, so it returns to level 0 and is
    // moved along from 103 to 106 degrees.
    EXPECT_EQ(Spread("100.0001$101.0002$102.0003$103.0004", 0, 3),
              (QStringList{"010100", "021101", "032102", "040106"}));
    EXPECT_EQ(Spread("005.3001", 0, 2), QStringList{"0105.3"});
}

TEST(SpreadWheelGlyphs, OneRingKeepsEveryGlyphAGapAfterTheLast)
{
    // With a single ring there is no level to escape to, so crowding can be solved by angle alone:
    // points half a degree apart end up at least 4 degrees apart, while the one at 200 has room
    // and must not move.
    const auto glyphs = SpreadWheelGlyphs("100.0001$100.5002$101.0003$101.5004$200.0005", 0, 1);
    ASSERT_EQ(glyphs.size(), 5u);
    for (size_t i = 1; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].Level, 0);
        // The small allowance absorbs floating-point error in sums that should come to exactly 4.
        EXPECT_GE(glyphs[i].Angle, glyphs[i - 1].Angle + 4 - 1e-9) << "glyph " << i;
    }
    EXPECT_EQ(glyphs[4].Angle, 200.0);
}

TEST(SpreadWheelGlyphs, WrapsOnlyAClusterAcrossZeroDegrees)
{
    // 1 and 358 degrees are 3 degrees apart across zero although their numbers differ by 357.
    // Point 01 is moved on to 3 degrees, which leaves a gap of 5, and both stay on level 0.
    EXPECT_EQ(Spread("001.0001$358.0002", 0, 2), (QStringList{"0103", "020358"}));
    EXPECT_EQ(Spread("100.0001$103.0002", 0, 3), (QStringList{"010100", "021103"}))
        << "two close points far from 0 degrees stay where they are";
    // Five glyphs with gaps of 4 need 16 degrees, so a run starting at 350 reaches past 360. All
    // pairs are compared, not just neighbours, since the last glyph could otherwise land on one
    // near the start of the circle.
    const auto pushed = SpreadWheelGlyphs("350.0001$352.0002$354.0003$356.0004$358.0005", 0, 1);
    for (size_t i = 0; i < pushed.size(); ++i)
        for (size_t j = i + 1; j < pushed.size(); ++j)
            EXPECT_GE(AngleDistance(pushed[i].Angle - pushed[j].Angle), 4 - 1e-9) << i << " " << j;
}

TEST(SpreadWheelGlyphs, EmptyListAndBadEntries)
{
    EXPECT_TRUE(SpreadWheelGlyphs(QString(), 0, 2).empty());
    // A longitude that is no number counts as 0 and the point is kept, whereas an unreadable point
    // code throws, as there would be no telling which glyph to draw.
    EXPECT_EQ(Spread("abcdef03", 1, 1), QStringList{"0300"});
    EXPECT_THROW(SpreadWheelGlyphs("100.00xx", 0, 1), ZError);
}

// Lengths of the painted and empty runs along row y, from x = from on.
std::vector<int> RunsAlongRow(const QImage& image, int y, int from, QRgb background)
{
    std::vector<int> runs;
    // Starting as painted makes even indices painted runs and odd ones gaps. If the first pixel is
    // background, a run of length 0 is stored first, so the parity still holds.
    bool painted = true;
    int length = 0;
    for (int x = from; x < image.width(); ++x) {
        const bool here = image.pixel(x, y) != background;
        if (here == painted) {
            ++length;
            continue;
        }
        runs.push_back(length);
        painted = here;
        length = 1;
    }
    // The run still open at the right edge is not stored, as the image border and not the pen
    // would decide its length.
    return runs;
}

TEST(AspectLinePen, DashesGrowWithThePenWidth)
{
    // Scale indices 0-2 draw 1 pixel lines, 3-5 lines of 2 pixels: a dash of
    // (scale div 2 + 7) pen widths and a gap of 4 pen widths.
    for (const int si : {0, 2, 3, 5}) {
        // Worked lengths: scale 0 gives a dash of (0 + 7) * 1 = 7 pixels and a gap of 4; scale 3
        // gives (1 + 7) * 2 = 16 and 8; scale 5 gives (2 + 7) * 2 = 18 and 8. Both integer
        // divisions cut the fraction.
        const PageStyle style = FactoryStyle(si);
        const QPen pen = AspectLinePen(style, QStringLiteral("~Red"), 72, 72.0);
        const int width = si >= 3 ? 2 : 1;
        ASSERT_EQ(pen.width(), width) << si;
        QImage image(300, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        canvas.setPen(pen);
        canvas.drawLine(10, 10, 290, 10);
        // Painting has to be finished before the pixels are read.
        canvas.end();
        // The scan starts at x = 10, where the line starts; an earlier start would count the
        // margin as a run and shift the indices below.
        const std::vector<int> runs = RunsAlongRow(image, 10, 10, qRgb(255, 255, 255));
        ASSERT_GE(runs.size(), 4u) << si;
        EXPECT_EQ(runs[0], (si / 2 + 7) * width) << "dash at scale " << si;
        EXPECT_EQ(runs[1], 4 * width) << "gap at scale " << si;
        EXPECT_EQ(runs[2], (si / 2 + 7) * width) << "second dash at scale " << si;
    }
}

TEST(AspectLinePen, CloseAspectsGetSolidCirclesAndReceptionsThinCyan)
{
    // Scale 5 has a pen of 2 pixels, so the close aspect's width of 1 shows the reduction by one;
    // a scale with 1 pixel lines could not show it.
    const PageStyle style = FactoryStyle(5);
    const QPen close = AspectLinePen(style, QStringLiteral("~Sil"), 0, 4.0);
    EXPECT_EQ(close.style(), Qt::SolidLine);
    EXPECT_TRUE(close.dashPattern().isEmpty());
    EXPECT_EQ(close.width(), 1) << "pen width less one beside close points";
    const QPen reception = AspectLinePen(style, QStringLiteral("~Bla"), 501, 40.0);
    EXPECT_EQ(reception.width(), 1);
    EXPECT_EQ(reception.color(), QColor(0, 255, 255));
    // Qt counts dash patterns in pen widths, so 9 is 5 / 2 + 7 before any multiplication, and 4 is
    // the usual gap.
    EXPECT_EQ(reception.dashPattern(), QList<qreal>({9.0, 4.0}));
    EXPECT_EQ(AspectLinePen(FactoryPrintStyle('M'), QStringLiteral("_Bla"), 501, 40.0).color(), QColor(0, 0, 0));
}

// Shared ground for tests that paint a wheel. Some tests overwrite the globals ChartPointFlags or
// RulershipOptions, so the settings call in SetUp has to run before each test.
class WheelDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 2 must agree with the ring count that the tests pass to MakeWheelGeometry and
        // SpreadWheelGlyphs; otherwise R1 and the glyph levels they compute differ from the
        // painted ones.
        UseFixtureChartSettings(2);
        ResetGlyphCache();
    }
    // Paints one wheel on a square image and keeps its click positions in Hits. A second call
    // replaces them, so checks on Hits must follow the Draw they are about.
    QImage Draw(QChar kind, const ChartState& chart, const ChartState& second, const QStringList& aspects,
                const PageStyle& style, const WheelOptions& options = {}, int side = 650)
    {
        QImage image(side, side, QImage::Format_RGB32);
        Hits = DrawChartWheel(image, style, kind, chart, second, aspects, options);
        return image;
    }
    WheelHits Hits;
};

TEST_F(WheelDrawing, NatalWheelRecordsItsClickableItems)
{
    const ChartState chart = FixtureChart();
    const QImage image = Draw('N', chart, ChartState{}, FixtureAspects(chart), FactoryStyle());
    KeepRender(image, "wheel-natal");
    // Point codes are indices into Hits directly; 51 to 62 are the house numbers, and the second
    // chart's items sit 100 higher, which is why 101, 141 and 151 must be absent from a single
    // chart.
    for (const int code : {1, 2, 10, 13, 20, 21, 22, 25})
        EXPECT_TRUE(Hits.Has(code)) << code;
    EXPECT_FALSE(Hits.Has(23)) << "point switched off";
    for (const int index : {41, 44, 47, 50, 51, 62})
        EXPECT_TRUE(Hits.Has(index)) << index;
    for (const int index : {101, 141, 151})
        EXPECT_FALSE(Hits.Has(index)) << index;
    EXPECT_EQ(Hits.X[0], 0);
    // The Ascendant marker, 20 pixels wide, centred 17 pixels outside R3 at 9 o'clock.
    EXPECT_EQ(QPoint(Hits.X[41], Hits.Y[41]), QPoint(325 - 303 - 10, 325 - 10));
    // The Sun's glyph square: its centre on ring level k at R1 + 4 + 16 (k + 1).
    const WheelGeometry g = MakeWheelGeometry(650, 2, chart.HouseCusps[1], 1);
    bool onARing = false;
    for (const int level : {0, 1}) {
        for (const auto& glyph : SpreadWheelGlyphs(chart.WheelPointList, 0, 2))
            if (glyph.Code == 1 && glyph.Level == level) {
                const QPoint centre = g.P(glyph.Angle, g.R1 + 4 + 16 * (level + 1));
                onARing = QPoint(Hits.X[1], Hits.Y[1]) == centre - QPoint(8, 8);
            }
    }
    EXPECT_TRUE(onARing);
}

TEST_F(WheelDrawing, RingColoursFollowTheOrientation)
{
    ChartState chart = FixtureChart();
    chart.HouseCusps[1] = 0; // Ascendant at 0 Aries
    const PageStyle style = FactoryStyle();
    // The ring spans 256 to 286 with its glyphs centred at 271, so 264 samples plain colour. The
    // number of glyph rings moves R1 but not R2, so this radius holds for two rings as well.
    const double rm = 256 + 8; // inside the ring, away from the glyph discs
    // The element is the sign number modulo 4: 28 degrees is sign 0, 32 is sign 1, and 358 is sign
    // 11, which gives 11 mod 4 = 3. Samples 2 degrees either side of a sign border catch a ring
    // turned the wrong way.
    for (const auto& [index, longitude, element] : {std::tuple{1, 28.0, 0}, std::tuple{1, 32.0, 1},
                                                     std::tuple{0, 28.0, 0}, std::tuple{0, 358.0, 3}}) {
        WheelOptions options;
        options.ChartPositionIndex = index;
        const QImage image = Draw('N', chart, ChartState{}, {}, style, options);
        const QPoint p = MakeWheelGeometry(650, 2, 0, index).P(longitude, rm);
        EXPECT_EQ(image.pixelColor(p), QtColor(style.Colors.ElementColors[element]))
            << "position " << index << " longitude " << longitude;
    }
    const QImage image = Draw('N', chart, ChartState{}, {}, style);
    EXPECT_EQ(image.pixelColor(2, 2), QtColor(style.Colors.BackgroundColor));
    // This point is about 85 pixels from the centre, well inside the inner circle, and no aspects
    // were passed whose lines could cross it.
    EXPECT_EQ(image.pixelColor(325 - 60, 325 - 60), QtColor(style.Colors.WheelBackgroundColor));
}

TEST_F(WheelDrawing, MonochromePageHasNoColouredCusps)
{
    const ChartState chart = FixtureChart();
    const QImage image = Draw('N', chart, ChartState{}, FixtureAspects(chart), FactoryPrintStyle('M'), {}, 975);
    KeepRender(image, "wheel-mono");
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Greys have equal channels and stay uncounted, including the soft edges of black
            // lines. Green is caught by its green-blue difference, cyan by its red-blue
            // difference. The limit of 400 compares with some 950,000 pixels on the page.
            if (std::abs(c.red() - c.blue()) > 40 || std::abs(c.green() - c.blue()) > 40)
                ++coloured;
        }
    // The glyph tints and aspect colours are gone; only the small green and
    // cyan marks the page keeps in colour remain.
    EXPECT_LT(coloured, 400);
}

TEST_F(WheelDrawing, DerivativeHousesRecordNoHouseNumbers)
{
    const ChartState chart = FixtureChart();
    WheelOptions options;
    // Counting houses from another house leaves the twelve number positions empty, while the
    // Ascendant marker keeps its own.
    options.DerivativeHouse = 4;
    KeepRender(Draw('N', chart, ChartState{}, {}, FactoryStyle(), options), "wheel-derivative");
    for (int index = 51; index <= 62; ++index)
        EXPECT_FALSE(Hits.Has(index)) << index;
    EXPECT_TRUE(Hits.Has(41));
}

TEST_F(WheelDrawing, LostPicturesNeverEndTheDrawing)
{
    PageStyle style = FactoryStyle();
    style.ImageFolder = QStringLiteral("/nonexistent/Images/");
    const ChartState chart = FixtureChart();
    RecordedMessages messages;
    // Three drawings in a row stand for an animation: the missing folder may be reported once, not
    // once a frame. Hits then belongs to the third drawing.
    for (int tick = 0; tick < 3; ++tick)
        Draw('C', chart, ChartState{}, FixtureAspects(chart), style);
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(Hits.Has(1) && Hits.Has(41) && Hits.Has(62)) << "everything after the lost pictures is drawn";
}

TEST_F(WheelDrawing, EmptyPointListDrawsAnEmptyWheel)
{
    ChartState chart = FixtureChart();
    chart.WheelPointList.clear();
    // The list and the flags are both emptied, so neither can bring a point back. The Ascendant
    // marker must survive, as it does not depend on them.
    ChartPointFlags = QString(65, QLatin1Char('0'));
    const QImage image = Draw('N', chart, ChartState{}, {}, FactoryStyle());
    for (int code = 1; code <= 25; ++code)
        EXPECT_FALSE(Hits.Has(code));
    EXPECT_TRUE(Hits.Has(41));
}

TEST_F(WheelDrawing, SynastryAndTransitRings)
{
    const ChartState chart = FixtureChart();
    const ChartState partner = FixturePartner();
    Draw('Y', chart, partner, FixtureAspects(chart), FactoryStyle());
    // Drawn again without aspects for the kept picture; the checks below read the positions of
    // this second drawing.
    KeepRender(Draw('Y', chart, partner, {}, FactoryStyle()), "wheel-synastry");
    for (const int index : {101, 110, 141, 144, 151, 162})
        EXPECT_TRUE(Hits.Has(index)) << index;
    ChartState moving = FixturePartner();
    moving.WheelPointList = WheelListOf(moving.PointLongitudes, QStringLiteral("1111111111"));
    // The two adjacent literals join into one aspect entry, "0100002a+100"; a comma between them
    // would make two broken ones. The moving list holds points 1 to 10 alone.
    const QImage transit = Draw('T', chart, moving, {"01000" "02a+100"}, FactoryStyle());
    KeepRender(transit, "wheel-transit");
    EXPECT_TRUE(Hits.Has(101));
    EXPECT_FALSE(Hits.Has(151)) << "no second houses for a forecast";
}

TEST_F(WheelDrawing, AspectFilters)
{
    const ChartState chart = FixtureChart();
    WheelOptions options;
    // The pair 01 and 02 is listed as drawn, yet its 090 aspect still shows; the list holds back
    // the 777 entry further down.
    const QString pairs = QStringLiteral("0102~");
    EXPECT_TRUE(IsAspectLineShown("0109002a+3000", chart, options, pairs));
    EXPECT_FALSE(IsAspectLineShown("0209001a+3000", chart, options, pairs)) << "second point first";
    EXPECT_FALSE(IsAspectLineShown("0109002a-3000", chart, options, pairs)) << "marked orb";
    EXPECT_FALSE(IsAspectLineShown("0129002a+3000", chart, options, pairs)) << "antiscion";
    EXPECT_FALSE(IsAspectLineShown("0177702a+3000", chart, options, pairs)) << "pair already drawn";
    EXPECT_FALSE(IsAspectLineShown("0123002a+3000", chart, options, pairs)) << "point switched off";
    options.Exact.Checked = true;
    // An orb of 3700 is too wide for the exact filter and 3500 is not, so the limit lies between
    // them.
    EXPECT_FALSE(IsAspectLineShown("0109002a+3700", chart, options, pairs));
    EXPECT_TRUE(IsAspectLineShown("0109002a+3500", chart, options, pairs));
    // Options are reset before each new filter, as filters left on would add up and hide which one
    // decided.
    options = {};
    options.Applying.Checked = true;
    EXPECT_FALSE(IsAspectLineShown("0109002s+3000", chart, options, pairs));
    EXPECT_TRUE(IsAspectLineShown("0150102s+0", chart, options, QString())) << "receptions ignore it";
    options = {};
    options.AspectSeries = 2;
    EXPECT_TRUE(IsAspectLineShown("0109002a-3000", chart, options, pairs)) << "a series shows marked orbs";
    EXPECT_FALSE(IsAspectLineShown("0112002a+3000", chart, options, pairs));
    RulershipOptions = QStringLiteral("10111");
    options = {};
    EXPECT_FALSE(IsAspectLineShown("0150102s+0", chart, options, QString()));
}

TEST_F(WheelDrawing, DoubleChartOnAWhitePageTakesTheWheelColourInTheCorners)
{
    const ChartState chart = FixtureChart();
    const ChartState partner = FixturePartner();
    PageStyle style = FactoryStyle();
    // The replacement needs both a double chart and a pure white page, so the two later drawings
    // each change one condition and expect the page colour to stay.
    style.Colors.BackgroundColor = RgbToColor(255, 255, 255);
    style.Colors.WheelBackgroundColor = RgbToColor(250, 240, 200);
    const QColor wheelColour = QtColor(style.Colors.WheelBackgroundColor);
    const QImage synastry = Draw('Y', chart, partner, {}, style);
    KeepRender(synastry, "wheel-synastry-white-page");
    for (const QPoint corner : {QPoint(1, 1), QPoint(648, 1), QPoint(1, 648), QPoint(648, 648)})
        EXPECT_EQ(synastry.pixelColor(corner), wheelColour) << corner.x() << "," << corner.y();
    const QImage natal = Draw('N', chart, ChartState{}, {}, style);
    EXPECT_EQ(natal.pixelColor(1, 1), QColor(Qt::white)) << "a single chart keeps the page colour";
    style.Colors.BackgroundColor = RgbToColor(230, 230, 240);
    const QImage tinted = Draw('Y', chart, partner, {}, style);
    EXPECT_EQ(tinted.pixelColor(1, 1), QtColor(style.Colors.BackgroundColor)) << "only a white page changes";
}

TEST_F(WheelDrawing, SecondChartCuspsHaveMarkersInsideTheInnerCircle)
{
    const ChartState chart = FixtureChart();
    const ChartState partner = FixturePartner();
    const PageStyle style = FactoryStyle();
    // The second chart is plotted in the first one's orientation, so cusp 1 of the first chart is
    // the Ascendant here.
    const WheelGeometry g = MakeWheelGeometry(650, 2, chart.HouseCusps[1], 1);
    const int t = 3;
    const auto markerCentre = [&](int code) { return g.P(partner.PointLongitudes[code], g.R1 - t) - QPoint(0, 1); };
    const QImage shown = Draw('Y', chart, partner, {}, style);
    for (const int cusp : {51, 53, 56, 62})
        EXPECT_EQ(shown.pixelColor(markerCentre(cusp)), QColor(0, 255, 0)) << cusp;
    // Flags are counted from 0 and codes from 1, so cusps 51 to 62 are the twelve characters from
    // 50 on. This has to come after the first drawing, which needs them switched on.
    ChartPointFlags.replace(50, 12, QString(12, QLatin1Char('0')));
    const QImage hidden = Draw('Y', chart, partner, {}, style);
    for (const int cusp : {51, 53, 56, 62})
        EXPECT_NE(hidden.pixelColor(markerCentre(cusp)), QColor(0, 255, 0)) << "flag off: " << cusp;
}

TEST_F(WheelDrawing, MovingVertexStaysPurple)
{
    const ChartState chart = FixtureChart();
    ChartState moving = FixturePartner();
    QString flags(25, QLatin1Char('0'));
    // Position 0 is point 1, the Sun, and position 20 is point 21, the Vertex; as moving points
    // they are recorded at 101 and 121.
    flags[0] = QLatin1Char('1');
    flags[20] = QLatin1Char('1');
    moving.WheelPointList = WheelListOf(moving.PointLongitudes, flags);
    // Glyph ink blends into the square, so hues are counted, not exact colours.
    const auto purple = [](const QColor& c) { return c.red() > 100 && c.blue() > 100 && c.green() < c.red() / 2; };
    const auto blue = [](const QColor& c) { return c.blue() > 120 && c.red() < c.blue() / 2 && c.green() < c.blue() / 2; };
    const auto countIn = [](const QImage& image, int x, int y, const auto& hue) {
        int count = 0;
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx)
                count += hue(image.pixelColor(x + dx, y + dy)) ? 1 : 0;
        return count;
    };
    for (const QChar kind : {QLatin1Char('T'), QLatin1Char('P'), QLatin1Char('W')}) {
        const QImage image = Draw(kind, chart, moving, {}, FactoryStyle());
        KeepRender(image, QStringLiteral("wheel-moving-vertex-") + kind);
        // Without a recorded position the counts below would sample an unrelated square, so the
        // test stops here.
        ASSERT_TRUE(Hits.Has(121) && Hits.Has(101));
        EXPECT_GT(countIn(image, Hits.X[121], Hits.Y[121], purple), 3) << kind.toLatin1();
        EXPECT_EQ(countIn(image, Hits.X[121], Hits.Y[121], blue), 0) << kind.toLatin1();
        EXPECT_GT(countIn(image, Hits.X[101], Hits.Y[101], blue), 3) << "the moving Sun is blue";
    }
}

TEST_F(WheelDrawing, CentreCaptionsTakeTheWindowFontOfTheScale)
{
    const ChartState chart = FixtureChart();
    // Measures a caption by difference: two drawings that differ in the caption alone, compared in
    // a strip 160 pixels wide below the centre. No aspects are passed, so switching the exact
    // filter on cannot remove lines and disturb the result.
    const auto captionHeight = [&](int si) {
        const PageStyle style = FactoryStyle(si);
        const int side = style.T(650);
        WheelOptions options;
        const QImage plain = Draw('N', chart, ChartState{}, {}, style, options, side);
        options.Exact = {true, QStringLiteral("Exact aspects")};
        const QImage captioned = Draw('N', chart, ChartState{}, {}, style, options, side);
        // If no pixel differs, these start values give a negative height, which the check on the
        // small caption turns into a failure.
        int top = side;
        int bottom = -1;
        for (int y = side / 2; y < side; ++y)
            for (int x = side / 2 - 80; x < side / 2 + 80; ++x)
                if (plain.pixel(x, y) != captioned.pixel(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    const int small = captionHeight(0);
    const int large = captionHeight(5);
    ASSERT_GT(small, 4);
    // 10 points at scale 0, 15 points at scale 5.
    EXPECT_GT(large, small * 13 / 10) << small << " " << large;
    EXPECT_EQ(FactoryStyle(5).WindowFontSize(), 15);
    const QString savedSettings = SettingsFolder;
    // The global folder is changed for this one call and put back, so that later tests find the
    // old one.
    SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
    const PageStyle printable = PrintableStyle(FactoryStyle(1), QLatin1Char('C'));
    SettingsFolder = savedSettings;
    EXPECT_EQ(printable.ScaleIndex, 5);
    EXPECT_EQ(printable.WindowFontSize(), 11) << "a printable page keeps the window's font";
}

} // namespace
