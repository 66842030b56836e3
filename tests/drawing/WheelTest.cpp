#include "ChartFixture.h"
#include "RenderSupport.h"
#include "calculation/ChartSettings.h"
#include "drawing/Graph.h"
#include "drawing/WheelGeometry.h"
#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "support/MessageHooks.h"

#include <gtest/gtest.h>

namespace {

TEST(WheelGeometry, RadiiOfTheWorkedExample)
{
    const WheelGeometry g = MakeWheelGeometry(650, 1, 0, 1);
    EXPECT_EQ(g.W, 325);
    EXPECT_EQ(g.R3, 286);
    EXPECT_EQ(g.R2, 256);
    EXPECT_EQ(g.R1, 208);
    EXPECT_EQ(MakeWheelGeometry(650, 3, 0, 1).R1, 208 - 24) << "three rings shrink only the inner circle";
    EXPECT_EQ(MakeWheelGeometry(975, 1, 0, 1).R3, 428);
}

TEST(WheelGeometry, ChartPositionsTurnTheWheel)
{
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
    const WheelGeometry g = MakeWheelGeometry(650, 1, 0, 1);
    const double rm = g.R2 + (g.R3 - g.R2) / 2.0;
    EXPECT_EQ(rm, 271);
    EXPECT_EQ(g.P(15, rm), QPoint(325 - 261, 325 + 70));
    EXPECT_EQ(g.P(0, g.R3 + 35), QPoint(4, 325)) << "cusp 1 starts 321 pixels from the centre";
    EXPECT_EQ(g.P(0, g.R1 - 5), QPoint(122, 325));
}

QStringList Spread(const QString& list, int extra, int levels)
{
    return SpreadEntries(SpreadWheelGlyphs(list, extra, levels));
}

TEST(SpreadWheelGlyphs, CasesOfAStellium)
{
    EXPECT_EQ(Spread("100.0001$101.0002$102.0003$150.0004", 0, 3),
              (QStringList{"010100", "021101", "032102", "040150"}));
    EXPECT_EQ(Spread("100.0001$101.0002$102.0003$103.0004", 0, 3),
              (QStringList{"010100", "021101", "032102", "040106"}));
    EXPECT_EQ(Spread("005.3001", 0, 2), QStringList{"0105.3"});
}

TEST(SpreadWheelGlyphs, OneRingKeepsEveryGlyphAGapAfterTheLast)
{
    const auto glyphs = SpreadWheelGlyphs("100.0001$100.5002$101.0003$101.5004$200.0005", 0, 1);
    ASSERT_EQ(glyphs.size(), 5u);
    for (size_t i = 1; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].Level, 0);
        EXPECT_GE(glyphs[i].Angle, glyphs[i - 1].Angle + 4 - 1e-9) << "glyph " << i;
    }
    EXPECT_EQ(glyphs[4].Angle, 200.0);
}

TEST(SpreadWheelGlyphs, WrapsOnlyAClusterAcrossZeroDegrees)
{
    EXPECT_EQ(Spread("001.0001$358.0002", 0, 2), (QStringList{"0103", "020358"}));
    EXPECT_EQ(Spread("100.0001$103.0002", 0, 3), (QStringList{"010100", "021103"}))
        << "two close points far from 0 degrees stay where they are";
    const auto pushed = SpreadWheelGlyphs("350.0001$352.0002$354.0003$356.0004$358.0005", 0, 1);
    for (size_t i = 0; i < pushed.size(); ++i)
        for (size_t j = i + 1; j < pushed.size(); ++j)
            EXPECT_GE(AngleDistance(pushed[i].Angle - pushed[j].Angle), 4 - 1e-9) << i << " " << j;
}

TEST(SpreadWheelGlyphs, EmptyListAndBadEntries)
{
    EXPECT_TRUE(SpreadWheelGlyphs(QString(), 0, 2).empty());
    EXPECT_EQ(Spread("abcdef03", 1, 1), QStringList{"0300"});
    EXPECT_THROW(SpreadWheelGlyphs("100.00xx", 0, 1), ZError);
}

class WheelDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseFixtureChartSettings(2);
        ResetGlyphCache();
    }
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
    const double rm = 256 + 8; // inside the ring, away from the glyph discs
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
    for (int tick = 0; tick < 3; ++tick)
        Draw('C', chart, ChartState{}, FixtureAspects(chart), style);
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(Hits.Has(1) && Hits.Has(41) && Hits.Has(62)) << "everything after the lost pictures is drawn";
}

TEST_F(WheelDrawing, EmptyPointListDrawsAnEmptyWheel)
{
    ChartState chart = FixtureChart();
    chart.WheelPointList.clear();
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
    KeepRender(Draw('Y', chart, partner, {}, FactoryStyle()), "wheel-synastry");
    for (const int index : {101, 110, 141, 144, 151, 162})
        EXPECT_TRUE(Hits.Has(index)) << index;
    ChartState moving = FixturePartner();
    moving.WheelPointList = WheelListOf(moving.PointLongitudes, QStringLiteral("1111111111"));
    const QImage transit = Draw('T', chart, moving, {"01000" "02a+100"}, FactoryStyle());
    KeepRender(transit, "wheel-transit");
    EXPECT_TRUE(Hits.Has(101));
    EXPECT_FALSE(Hits.Has(151)) << "no second houses for a forecast";
}

TEST_F(WheelDrawing, AspectFilters)
{
    const ChartState chart = FixtureChart();
    WheelOptions options;
    const QString pairs = QStringLiteral("0102~");
    EXPECT_TRUE(IsAspectLineShown("0109002a+3000", chart, options, pairs));
    EXPECT_FALSE(IsAspectLineShown("0209001a+3000", chart, options, pairs)) << "second point first";
    EXPECT_FALSE(IsAspectLineShown("0109002a-3000", chart, options, pairs)) << "marked orb";
    EXPECT_FALSE(IsAspectLineShown("0129002a+3000", chart, options, pairs)) << "antiscion";
    EXPECT_FALSE(IsAspectLineShown("0177702a+3000", chart, options, pairs)) << "pair already drawn";
    EXPECT_FALSE(IsAspectLineShown("0123002a+3000", chart, options, pairs)) << "point switched off";
    options.Exact.Checked = true;
    EXPECT_FALSE(IsAspectLineShown("0109002a+3700", chart, options, pairs));
    EXPECT_TRUE(IsAspectLineShown("0109002a+3500", chart, options, pairs));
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

} // namespace
