// The distances table: hand-computed distances, the rows and columns of each
// kind of chart, the directed Fortune, Vertex and anti-Vertex, the aspects
// marking a cell, and a real chart's Sun and Moon against swetest.
#include "TableCharts.h"
#include "mainwindow/SwetestLines.h"
#include "support/MessageHooks.h"
#include "foundation/utils/PositionText.h"
#include "tables/DistanceTable.h"
#include "tables/DistanceTablePicture.h"
#include "tables/AspectTableText.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

constexpr ArcSeconds Degree = 3600;

// The selected point 1 at a, point 2 at b; declinations d1 and d2.
DistanceArrays Pair(double a, double b, double d1 = 0, double d2 = 0)
{
    DistanceArrays arrays;
    arrays.Positions[1] = DegToArcSec(a);
    arrays.Positions[2] = DegToArcSec(b);
    arrays.Declinations[1] = DegToArcSec(d1);
    arrays.Declinations[2] = DegToArcSec(d2);
    return arrays;
}

TEST(DistanceTable, HandComputedDistances)
{
    const QChar natal = QLatin1Char('N');
    EXPECT_EQ(DistanceValue(Pair(350, 10), natal, 1, 2, 1), 20 * Degree);
    // 15 Gemini and 15 Cancer mirror each other across 0 Cancer.
    EXPECT_EQ(DistanceValue(Pair(75, 105), natal, 1, 2, 2), 0);
    EXPECT_EQ(DistanceValue(Pair(75, 110), natal, 1, 2, 2), 5 * Degree);
    // Declinations 10 N and 3 S: 13 apart, their sum 7.
    EXPECT_EQ(DistanceValue(Pair(0, 0, 10, -3), natal, 1, 2, 3), 13 * Degree);
    EXPECT_EQ(DistanceValue(Pair(0, 0, 10, -3), natal, 1, 2, 4), 7 * Degree);
    EXPECT_EQ(FormatArcSec(*DistanceValue(Pair(350, 10), natal, 1, 2, 1)),
              QStringLiteral("20°\u202F00'\u202F00\""));
}

TEST(DistanceTable, RowsAndColumnsFollowTheKindOfChart)
{
    EXPECT_EQ(DistanceRowPoints(QLatin1Char('N'), 1).size(), 36u);
    EXPECT_EQ(DistanceRowPoints(QLatin1Char('Y'), 1).size(), 37u);
    EXPECT_EQ(DistanceRowPoints(QLatin1Char('T'), 1).size(), 37u);
    const std::vector<int> natal = DistanceRowPoints(QLatin1Char('N'), 2);
    EXPECT_EQ(std::count(natal.begin(), natal.end(), 2), 0);
    struct Case {
        char Kind;
        std::array<bool, 4> Shown;
    };
    for (const Case& c : {Case{'N', {true, true, true, true}}, Case{'Y', {true, true, true, true}},
                          Case{'T', {true, false, true, true}}, Case{'P', {true, false, true, true}},
                          Case{'A', {true, false, false, false}}, Case{'Z', {true, false, false, false}}})
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(IsDistanceColumnShown(QLatin1Char(c.Kind), column), c.Shown[column - 1])
                << c.Kind << column;
    // A cusp, Fortune, Vertex and anti-Vertex have no declination columns.
    DistanceArrays arrays;
    for (const int point : {20, 21, 22, 26, 35}) {
        EXPECT_FALSE(DistanceValue(arrays, QLatin1Char('N'), point, 1, 3)) << point;
        EXPECT_FALSE(DistanceValue(arrays, QLatin1Char('N'), 1, point, 4)) << point;
        EXPECT_TRUE(DistanceValue(arrays, QLatin1Char('N'), point, 1, 1)) << point;
    }
    EXPECT_FALSE(DistanceValue(arrays, QLatin1Char('A'), 1, 2, 2));
    EXPECT_FALSE(DistanceValue(arrays, QLatin1Char('A'), 1, 2, 3));
}

TEST(DistanceTable, DoubleAndMovingChartsMeasureAgainstTheOtherChart)
{
    DistanceArrays arrays;
    arrays.Positions[1] = 10 * Degree;   // the natal or first chart's Sun
    arrays.Positions2[1] = 40 * Degree;  // the partner's or moving Sun
    arrays.Positions[2] = 100 * Degree;
    arrays.Positions2[2] = 130 * Degree;
    // Synastry: the first chart's Sun against the partner's Moon.
    EXPECT_EQ(DistanceValue(arrays, QLatin1Char('Y'), 1, 2, 1), 120 * Degree);
    // Transits: the moving Sun against the natal Moon.
    EXPECT_EQ(DistanceValue(arrays, QLatin1Char('T'), 1, 2, 1), 60 * Degree);
    // Natal: both from the chart itself.
    EXPECT_EQ(DistanceValue(arrays, QLatin1Char('N'), 1, 2, 1), 90 * Degree);
}

TEST(DistanceTable, DirectedFortuneVertexAndAntiVertexReadTheirDirectedLongitudes)
{
    MovingPointData moving;
    for (int slot = 0; slot < ForecastSlotCount; ++slot) {
        moving.Slots[slot].InUse = true;
        moving.Slots[slot].Longitude = 10.0 + slot;
        moving.Slots[slot].HasDeclination = true;
        moving.Slots[slot].Declination = 1.0;
    }
    DistanceArrays arrays;
    FillMovingDistances(arrays, moving);
    EXPECT_EQ(arrays.Positions2[20], 37 * Degree); // slot 27
    EXPECT_EQ(arrays.Positions2[21], 38 * Degree);
    EXPECT_EQ(arrays.Positions2[22], 39 * Degree);
    EXPECT_EQ(arrays.Positions2[13], 20 * Degree); // Chiron, slot 10
    EXPECT_EQ(arrays.Positions2[11], 21 * Degree); // the true node, slot 11
    EXPECT_EQ(arrays.Positions2[26], 25 * Degree); // the Ascendant, slot 15
    EXPECT_EQ(arrays.Positions2[37], 36 * Degree);
    EXPECT_EQ(arrays.Declinations2[1], Degree);
    EXPECT_EQ(arrays.Declinations2[20], 0);
    // Fortune under solar-arc directions against the natal Sun at 0.
    EXPECT_EQ(DistanceValue(arrays, QLatin1Char('A'), 20, 1, 1), 37 * Degree);
}

TEST(DistanceTable, ACellCarriesTheAspectsOfItsColumn)
{
    const QStringList list = {QStringLiteral("0109002a 3600"), QStringLiteral("0129002s 3600"),
                              QStringLiteral("0177702a 360"), QStringLiteral("0106051a 100"),
                              QStringLiteral("0209001a 100")};
    const QStringList styles(22, QStringLiteral("_Red"));
    const auto angles = [&](int selected, int row, int column) {
        std::vector<int> found;
        for (const CellAspect& a : DistanceCellAspects(list, selected, row, column, styles, styles))
            found.push_back(a.Angle);
        return found;
    };
    EXPECT_EQ(angles(1, 2, 1), std::vector<int>{90});
    EXPECT_EQ(angles(1, 2, 2), std::vector<int>{90});
    EXPECT_EQ(angles(1, 2, 3), std::vector<int>{777});
    EXPECT_TRUE(angles(1, 2, 4).empty());
    EXPECT_EQ(angles(1, 26, 1), std::vector<int>{60});
    EXPECT_TRUE(angles(2, 3, 1).empty());
}

// Two aspects in one cell: both glyphs are drawn, one before the value and
// one after it, in their own colours.
TEST(DistanceTable, TwoAspectsInACellDrawTwoGlyphsApart)
{
    DistanceTableInput input;
    input.Arrays = Pair(0, 90);
    const QStringList styles = {QStringLiteral("_Red"), QStringLiteral("_Red"), QStringLiteral("_Red"),
                                QStringLiteral("_Red"), QStringLiteral("_Red"), QStringLiteral("_Blu"),
                                QStringLiteral("_Red"), QStringLiteral("_Grn")};
    input.ApplyingStyles = styles;
    input.SeparatingStyles = styles;
    // Columns holding a pixel of the hue (0 red, 1 green, 2 blue) clearly above the other two.
    const auto inkColumns = [](const QImage& image, int y0, int y1, int hue) {
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x)
            for (int y = y0; y < y1; ++y) {
                const QColor c = image.pixelColor(x, y);
                const std::array<int, 3> rgb = {c.red(), c.green(), c.blue()};
                if (rgb[hue] > rgb[(hue + 1) % 3] + 50 && rgb[hue] > rgb[(hue + 2) % 3] + 50) {
                    columns.push_back(x);
                    break;
                }
            }
        return columns;
    };
    // The Sun's row of the Moon is the first row when the Sun is selected in a synastry.
    input.Kind = QLatin1Char('Y');
    input.Arrays.Positions2[1] = 90 * Degree;
    input.Aspects = {QStringLiteral("0109001a 0"), QStringLiteral("0104501s 0")};
    const QImage image = DrawDistanceTable(FactoryStyle(0), input, 1);
    const int rowTop = 22 + 29;
    const std::vector<int> blue = inkColumns(image, rowTop, rowTop + 26, 2);
    const std::vector<int> green = inkColumns(image, rowTop, rowTop + 26, 1);
    ASSERT_FALSE(blue.empty());
    ASSERT_FALSE(green.empty());
    // The square's glyph before the value, the semi-square's after it: apart.
    EXPECT_GT(green.front(), blue.back());
}

class DistanceTableOnCharts : public UserFolderTest {
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        InstallFailingMessageHook();
        InstallFailingShellHook();
    }
};

// 1 January 1980 11:00 UT: swetest's longitudes and declinations of the Sun
// and the Moon give columns 1, 3 and 4 of the Sun's row of the Moon.
TEST_F(DistanceTableOnCharts, SunAndMoonAgreeWithSwetest)
{
    auto form = Start();
    form->ApplyUserDataString(WomanRecord);
    const DistanceTableInput input = DistanceInputOf(ShownCharts(0));
    const QStringList lines = Swetest({QStringLiteral("-b1.1.1980"), QStringLiteral("-ut11:00:00"),
                                       QStringLiteral("-p01"), QStringLiteral("-fld"), QStringLiteral("-eswe"),
                                       QStringLiteral("-edir/usr/share/libswe/ephe"), QStringLiteral("-head"),
                                       QStringLiteral("-g,")});
    ASSERT_EQ(lines.size(), 2);
    const std::vector<double> sun = Numbers(lines[0]);
    const std::vector<double> moon = Numbers(lines[1]);
    const auto arc = [](double degrees) { return degrees * 3600; };
    // The chart's positions may carry the light-time and topocentric
    // corrections the settings ask for: well under a minute of arc for the
    // Sun, under a degree for the Moon's parallax.
    EXPECT_NEAR(input.Arrays.Positions[1], arc(sun[0]), 30);
    EXPECT_NEAR(input.Arrays.Declinations[1], arc(sun[1]), 30);
    EXPECT_NEAR(input.Arrays.Positions[2], arc(moon[0]), 3600);
    EXPECT_NEAR(input.Arrays.Declinations[2], arc(moon[1]), 3600);
    const double longitude = std::fabs(std::remainder(sun[0] - moon[0], 360.0));
    EXPECT_NEAR(*DistanceValue(input.Arrays, QLatin1Char('N'), 1, 2, 1), arc(longitude), 3600);
    EXPECT_NEAR(*DistanceValue(input.Arrays, QLatin1Char('N'), 1, 2, 3), arc(std::fabs(sun[1] - moon[1])), 3600);
    EXPECT_NEAR(*DistanceValue(input.Arrays, QLatin1Char('N'), 1, 2, 4), arc(std::fabs(sun[1] + moon[1])), 3600);
    // The table's own arrays give its values exactly.
    EXPECT_EQ(*DistanceValue(input.Arrays, QLatin1Char('N'), 1, 2, 1),
              ArcSecDistance(input.Arrays.Positions[1] - input.Arrays.Positions[2]));
    Stop(form);
}

TEST_F(DistanceTableOnCharts, APictureHasOneRowPerPoint)
{
    auto form = Start();
    form->ApplyUserDataString(WomanRecord);
    const DistanceTableInput natal = DistanceInputOf(ShownCharts(0));
    const QImage natalPicture = DrawDistanceTable(FactoryStyle(0), natal, 1);
    form->ApplyDataStr2(ManRecord, QLatin1Char('Y'));
    const DistanceTableInput synastry = DistanceInputOf(ShownCharts(0));
    const QImage synastryPicture = DrawDistanceTable(FactoryStyle(0), synastry, 1);
    // One pitch (row height 22 + 4) more for the partner's own Sun.
    EXPECT_EQ(synastryPicture.height() - natalPicture.height(), 26);
    EXPECT_EQ(synastry.Arrays.Positions2[1], DegToArcSec(SecondChart.BodyLongitudes[1]));
    Stop(form);
}

// The Julian day of a universal moment, counted here and not by the program.
double JulianDayOf(const TimeArray& t)
{
    const QDate date(t[0], t[1], t[2]);
    return static_cast<double>(date.toJulianDay()) - 0.5 + (t[3] * 3600 + t[4] * 60 + t[5]) / 86400.0;
}

// Apparent longitude and declination of a body (swetest's number: 0 the Sun,
// 1 the Moon) at a universal Julian day.
std::vector<double> SwetestAt(double julianDay, char body)
{
    const QStringList lines = Swetest({QStringLiteral("-bj%1").arg(julianDay, 0, 'f', 8), QStringLiteral("-ut"),
                                       QStringLiteral("-p") + QLatin1Char(body), QStringLiteral("-fld"),
                                       QStringLiteral("-eswe"), QStringLiteral("-edir/usr/share/libswe/ephe"),
                                       QStringLiteral("-head"), QStringLiteral("-g,")});
    EXPECT_EQ(lines.size(), 1);
    return lines.isEmpty() ? std::vector<double>{0, 0} : Numbers(lines[0]);
}

// Each technique chart opened on the main window: its moving Sun against
// the natal Moon, with the Sun where the technique puts it by swetest's
// positions, and the moment in the titles and file names of both tables.
TEST_F(DistanceTableOnCharts, TechniqueChartsMeasureTheirMovingPointsAtTheirMoment)
{
    UseMainTexts(QStringLiteral("English"));
    const TimeArray moment = {2026, 3, 15, 12, 0, 0};
    const double birth = JulianDayOf({1980, 1, 1, 11, 0, 0});
    const double at = JulianDayOf(moment);
    const double years = (at - birth) / 365.25;
    const std::vector<double> natalSun = SwetestAt(birth, '0');
    const std::vector<double> natalMoon = SwetestAt(birth, '1');
    const auto arc = [](double degrees) { return degrees * 3600; };
    struct Case {
        char Kind;
        std::vector<double> Sun; // longitude, and declination where the kind measures one
    };
    const Case cases[] = {
        {'T', SwetestAt(at, '0')},
        {'P', SwetestAt(birth + years, '0')},
        {'W', SwetestAt(birth - years, '0')},
        {'A', {SwetestAt(birth + years, '0')[0]}}, // the solar arc brings the Sun to its progressed place
        {'X', {natalSun[0] + years}},
        {'Z', {natalSun[0] + 30 * years}},
    };
    auto form = Start();
    for (const Case& c : cases) {
        const QChar kind = QLatin1Char(c.Kind);
        form->OpenTechniqueChart(WomanRecord, kind, moment);
        const TableCharts charts = ShownCharts(0);
        const DistanceTableInput input = DistanceInputOf(charts);
        const double longitude = std::fabs(std::remainder(c.Sun[0] - natalMoon[0], 360.0));
        EXPECT_NEAR(*DistanceValue(input.Arrays, kind, 1, 2, 1), arc(longitude), 10) << c.Kind;
        if (c.Sun.size() > 1) {
            EXPECT_NEAR(*DistanceValue(input.Arrays, kind, 1, 2, 3), arc(std::fabs(c.Sun[1] - natalMoon[1])), 10)
                << c.Kind;
            EXPECT_NEAR(*DistanceValue(input.Arrays, kind, 1, 2, 4), arc(std::fabs(c.Sun[1] + natalMoon[1])), 10)
                << c.Kind;
        }
        const QString gmt = QStringLiteral(", 12:00:00 GMT");
        EXPECT_TRUE(input.Moment.contains(QStringLiteral("2026")) && input.Moment.endsWith(gmt))
            << input.Moment.toStdString();
        EXPECT_TRUE(DistanceCaption(kind, 1, input.Moment).endsWith(gmt)) << c.Kind;
        const AspectTableOpening opening = AspectTableOpeningOf(charts);
        EXPECT_EQ(opening.Table.Title,
                  QStringLiteral("Page person · ") + TechniqueName(kind) + QStringLiteral(" · ") + input.Moment);
        EXPECT_FALSE(TechniqueName(kind).isEmpty());
        const QString file = TableFileName(opening.FileTitle, TableOfAspectsCaption, kind, opening.Moment);
        EXPECT_TRUE(file.contains(QStringLiteral("2026")) && file.endsWith(QStringLiteral(", 12-00-00 GMT")))
            << file.toStdString();
    }
    Stop(form);
}

} // namespace
