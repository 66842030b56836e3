// The text tables as values: the Arabic-part formulas, the asteroids and the
// fixed stars against swetest, the midpoints, and the window's filter.
#include "calculation/Planets.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "tables/TextTables.h"

#include <QProcess>
#include <cmath>
#include <iostream>
#include <gtest/gtest.h>

namespace {

// Runs the swetest program and returns its non-empty output lines, which the callers split at
// commas. A missing program or a run of more than 60 seconds fails the expectation but does not
// stop here: the caller then gets whatever was printed, perhaps nothing, and has to check the
// number of lines itself.
QStringList Swetest(const QStringList& arguments)
{
    QProcess process;
    // The comma set by "-g," is what the callers split on, and "-head" drops the heading so that
    // the first line is already data. The caller's own arguments come first.
    process.start(QStringLiteral("/usr/bin/swetest"),
                  arguments + QStringList{QStringLiteral("-eswe"), QStringLiteral("-edir/usr/share/libswe/ephe"),
                                          QStringLiteral("-g,"), QStringLiteral("-head")});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The table builders take point and sign names from global lists, so the fixture swaps in short
// English ones and restores the old ones afterwards. GoogleTest makes a new fixture object for
// each test, so a test may change Chart freely without affecting the next one.
class TextTablesTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, because several tests here compute positions
    // with the ephemeris.
    static void SetUpTestSuite() { SetEphemerisPath(); }
    void SetUp() override
    {
        // The order matters: TearDown puts the lists back by index 0, 1 and 2.
        Saved = {PointNames, MainList91, MainList94};
        // The empty first entry makes the list index equal to the point number, so the Sun is 1
        // and Chiron 13.
        PointNames = QStringList{QString(), "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
                                 "Neptune", "Pluto", "North Node", "South Node", "Chiron"};
        // Fills the list up to index 35, so that the two assignments by index below stay within
        // it. The first filler is P14.
        while (PointNames.size() < 36)
            PointNames << QStringLiteral("P%1").arg(PointNames.size());
        PointNames[26] = QStringLiteral("Ascendant");
        PointNames[35] = QStringLiteral("Midheaven");
        MainList91 = QStringList{QString(), "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
                                 "Neptune", "Pluto", "N. Node", "S. Node", "Chiron", "Ceres", "Pallas", "Juno",
                                 "Vesta", "Lilith", "M. Lilith", "Fortune", "Vertex", "Anti-Vertex"};
        MainList94 = QStringList{QString(), "Ari", "Tau", "Gem", "Can", "Leo", "Vir",
                                 "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"};
        // Cusps every 30 degrees from an Ascendant at 100 degrees; MC at 10 (Aries).
        for (int h = 1; h <= 12; ++h)
            Chart.HouseCusps[h] = Norm360(100 + 30 * (h - 1));
        // The same value as the loop gives, 100 + 270 = 370 = 10, written out because the formula
        // tests rely on the MC standing in Aries.
        Chart.HouseCusps[10] = 10;
        // Entries 13 and 14 lie past the twelve houses and are reached by the codes C13 and C14;
        // their sum, 12 + 200 = 212, is expected below.
        Chart.HouseCusps[13] = 12;
        Chart.HouseCusps[14] = 200;
        // Index 0 is a filler and the loop starts at 1. Both longitude arrays get the same values,
        // since the formulas read one and the midpoint tables the other.
        const double bodies[] = {0, 200, 50, 210, 170, 300, 120, 250, 330, 280, 230};
        for (int p = 1; p <= 10; ++p)
            Chart.BodyLongitudes[p] = Chart.PointLongitudes[p] = bodies[p];
        // Points 51 and 60 repeat cusps 1 and 10, so the Ascendant and the MC agree whether they
        // are read as points or as cusps.
        Chart.PointLongitudes[51] = 100;
        Chart.PointLongitudes[60] = 10;
        Chart.BodyHouses[1] = 4; // the Sun below the horizon
    }
    void TearDown() override
    {
        PointNames = Saved[0];
        MainList91 = Saved[1];
        MainList94 = Saved[2];
    }

    std::array<QStringList, 3> Saved;
    ChartState Chart;
};

} // namespace

// Checks the sum and the resolved text of a formula together. By day "*" stands for plus and "~"
// for minus, and by night the two change places, while plain "+" and "-" stay as written. Thus
// C01*MOO~SUN is 100 + 50 - 200 = -50 by day and 100 - 50 + 200 = 250 by night.
TEST_F(TextTablesTest, ArabicPartFormulasByDayAndByNight)
{
    // Asc 100, Sun 200, Moon 50, Mercury 210, Mars 300, Uranus 330, MC 10.
    struct Case {
        const char* formula;
        bool night;
        // The sum is not brought into 0 to 360, which is why -50 is expected and not 310. An empty
        // value means that the formula cannot be evaluated.
        std::optional<double> sum;
        // The formula with its day or night signs put in and its spaces removed; it is expected
        // even where there is no sum.
        const char* resolved;
    };
    const Case cases[] = {
        {"C01+MOO-SUN", false, 100 + 50 - 200, "C01+MOO-SUN"},
        {"C01+MOO-SUN", true, 100 + 50 - 200, "C01+MOO-SUN"},
        {"C01*MOO~SUN", false, 100 + 50 - 200, "C01+MOO-SUN"},
        {"C01*MOO~SUN", true, 100 - 50 + 200, "C01-MOO+SUN"},
        {"C01*SUN~MOO", true, 100 - 200 + 50, "C01-SUN+MOO"},
        // A number of one to three digits is degrees: +30 is thirty, not 300.
        {"C01+030", false, 130, "C01+030"},
        {"C01+30", false, 130, "C01+30"},
        {"C01+5", false, 105, "C01+5"},
        // The MC (cusp 10) in Aries: its ruler Mars; cusp 7 at 280 (Capricorn): Saturn.
        {"R10", false, 300, "R10"},
        {"C01+R07-SUN", false, 100 + 250 - 200, "C01+R07-SUN"},
        {"C13+C14", false, 212, "C13+C14"},
        {"C00+MER", false, 210, "C00+MER"},
        // Spaces are not codes.
        {"C01 + MOO - SUN", false, -50, "C01+MOO-SUN"},
        // What does not parse gives no value, never cusp 1 or 0.
        {"CHI", false, std::nullopt, "CHI"},
        {"C01+XYZ", false, std::nullopt, "C01+XYZ"},
        {"C01+C15", false, std::nullopt, "C01+C15"},
        {"C01+R00", false, std::nullopt, "C01+R00"},
        {"C01+", false, std::nullopt, "C01+"},
        {"C01+1000", false, std::nullopt, "C01+1000"},
        {"", false, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const PartValue value = EvaluatePartFormula(QString::fromLatin1(c.formula), Chart, c.night);
        EXPECT_EQ(value.Sum.has_value(), c.sum.has_value()) << c.formula;
        // Both must hold a value before they are dereferenced, because the expectation above lets
        // the test go on after a mismatch.
        if (value.Sum && c.sum) {
            EXPECT_DOUBLE_EQ(*value.Sum, *c.sum) << c.formula << (c.night ? " night" : " day");
        }
        EXPECT_EQ(value.Resolved, QString::fromLatin1(c.resolved)) << c.formula;
    }
    // A body the ephemeris could not compute gives no part.
    Chart.BodyLongitudes[2] = PointNotInUse;
    EXPECT_FALSE(EvaluatePartFormula(QStringLiteral("C01+MOO-SUN"), Chart, false).Sum);
}

// A chart counts as a night chart when the option is on and the Sun is in houses 1 to 6; the cases
// at 6 and 7 pin that border. With the option off the day signs apply under a neutral heading,
// even with the Sun in house 4.
TEST_F(TextTablesTest, NightNeedsTheOptionAndTheSunBelowTheHorizon)
{
    const struct {
        bool option;
        int sunHouse;
        bool night;
        int heading;
    } cases[] = {{false, 4, false, ArabicPartsHeading}, {true, 4, true, NightPartsHeading},
                 {true, 6, true, NightPartsHeading}, {true, 7, false, DayPartsHeading},
                 {true, 12, false, DayPartsHeading}};
    for (const auto& c : cases) {
        Chart.BodyHouses[1] = c.sunHouse;
        // The input holds a pointer to Chart, not a copy, so Chart has to outlive the call that
        // uses it.
        const TextTableChart input{&Chart, c.option, 0};
        EXPECT_EQ(IsNightChart(input), c.night) << c.sunHouse;
        const TextTable table = BuildArabicPartsTable({{QStringLiteral("Fortune"), QStringLiteral("C01*MOO~SUN")}},
                                                      input, QStringLiteral("formula?"));
        EXPECT_EQ(table.Heading, c.heading);
        ASSERT_EQ(table.Values.size(), 1u);
        EXPECT_DOUBLE_EQ(*table.Values[0], c.night ? 250 : -50);
    }
}

// Covers the reading of the formula file and the layout of its rows. Lines outside a "$---" to
// "#---" block and blank lines inside one are dropped, a file may have several blocks, and text
// after the opening dashes does no harm. The part before "@" is the name and the part after it the
// formula, both trimmed.
TEST_F(TextTablesTest, PartLinesBetweenTheDashedLines)
{
    const QStringList lines = {
        QStringLiteral("Free text @ C01"),        QStringLiteral("$-------"),
        QStringLiteral("Fortune @ C01*MOO~SUN"),  QStringLiteral("   "),
        QStringLiteral("C01+SAT-SUN"),            QStringLiteral("#-------"),
        QStringLiteral("Outside @ C02"),          QStringLiteral("$-------- second block"),
        QStringLiteral("  Spirit  @  C01*SUN~MOO  "), QStringLiteral("#-------"),
    };
    const std::vector<ArabicPart> parts = ReadArabicParts(lines);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].Name, QStringLiteral("Fortune"));
    // Without "@" the whole line is the formula and the name stays empty.
    EXPECT_EQ(parts[1].Name, QString());
    EXPECT_EQ(parts[1].Formula, QStringLiteral("C01+SAT-SUN"));
    EXPECT_EQ(parts[2].Name, QStringLiteral("Spirit"));
    EXPECT_EQ(parts[2].Formula, QStringLiteral("C01*SUN~MOO"));

    // The name and one space are filled with middle dots to 40 characters: "Fortune " has 8 and
    // takes 32 dots, an empty name has the space and takes 39. The sum is reduced for display, and
    // 310 lies exactly on cusp 8 (100 + 210), which counts as house 8.
    const TextTable table = BuildArabicPartsTable(parts, {&Chart, false, 0}, QStringLiteral("formula?"));
    ASSERT_EQ(table.Rows.size(), 3);
    // A line without "@": a space and 39 dots, then the position of the sum.
    EXPECT_TRUE(table.Rows[1].startsWith(QStringLiteral(" ") + QString(39, QChar(0x00B7)) + QStringLiteral("  ")));
    // Fortune by day: 100 + 50 - 200 = -50 = 310, 10 Aquarius, house 8.
    EXPECT_EQ(table.Rows[0], QStringLiteral("Fortune ") + QString(32, QChar(0x00B7))
                                 + QStringLiteral("  10 Aqu 00'00\"    8   C01+MOO-SUN"));
    // The shipped files parse whole in every language.
    for (const char* language : {"English", "Russian", "Ukrainian"}) {
        // Reads the shipped files from the source tree, so a user's edited copy cannot influence
        // the result.
        const QString path = SourceTreeDataFolder() + QStringLiteral("/Languages/") + QLatin1String(language)
                             + QStringLiteral("/Report/ArabicParts.txt");
        const std::vector<ArabicPart> shipped = ReadArabicParts(ReadTextLines(path));
        EXPECT_GE(shipped.size(), 40u) << language;
        EXPECT_LE(shipped.size(), 100u) << language;
        // A mistyped code in one language's file shows up here, together with the language and the
        // formula.
        for (const ArabicPart& part : shipped)
            EXPECT_TRUE(EvaluatePartFormula(part.Formula, Chart, true).Sum) << language << " " << part.Formula.toStdString();
    }
}

// A formula that cannot be evaluated keeps its row, with the given text in place of a position and
// the formula at the end. Dropping the row would shift the later ones, and rows and values have to
// match by index because the filter returns indexes.
TEST_F(TextTablesTest, UnparsableFormulaMarksItsRow)
{
    const TextTable table = BuildArabicPartsTable({{QStringLiteral("Odd"), QStringLiteral("C01+CHI")}},
                                                  {&Chart, false, 0}, QStringLiteral("formula?"));
    ASSERT_EQ(table.Rows.size(), 1);
    EXPECT_FALSE(table.Values[0].has_value());
    EXPECT_TRUE(table.Rows[0].contains(QStringLiteral("formula?")));
    EXPECT_TRUE(table.Rows[0].endsWith(QStringLiteral("C01+CHI")));
    // The filter never picks it, whatever the reference.
    EXPECT_TRUE(FilterTableRows(table, 0, 0, 9).empty());
}

// The midpoint lies on the shorter arc, whichever point comes first. For 100 and 300 the plain
// mean is 200, but the arc between them is 200 degrees, so the midpoint is on the other side, at
// 20.
TEST_F(TextTablesTest, LongitudeMidpoints)
{
    const struct {
        double a, b;
        std::optional<double> m;
    } cases[] = {
        {10, 20, 15},   {20, 10, 15},   {350, 10, 0},  {10, 350, 0},  {100, 300, 20},
        // Exactly opposite: 90 degrees after the smaller longitude.
        {10, 190, 100}, {190, 10, 100}, {270, 90, 180},
        // A point the ephemeris could not compute has no midpoint.
        {PointNotInUse, 20, std::nullopt}, {20, PointNotInUse, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> m = LongitudeMidpoint(c.a, c.b);
        ASSERT_EQ(m.has_value(), c.m.has_value()) << c.a << " " << c.b;
        if (m) {
            // The comparison is linear, so the pair 350 and 10 must give a value next to 0; one
            // just below 360 would fail although it is the same direction.
            EXPECT_NEAR(*m, *c.m, 1e-9) << c.a << " " << c.b;
        }
    }
}

// Nineteen points paired once each give 19 * 18 / 2 = 171 rows, of which the first 18, indexes 0
// to 17, belong to the Sun. The row indexes below depend on this order.
TEST_F(TextTablesTest, MidpointRowsInTheirOrder)
{
    Chart.PointLongitudes[13] = 40;
    Chart.PointLongitudes[11] = 60;
    Chart.PointLongitudes[12] = 240;
    Chart.PointLongitudes[21] = 200;
    Chart.PointLongitudes[22] = 20;
    Chart.PointLongitudes[54] = 280;
    Chart.PointLongitudes[57] = 190;
    const TextTable table = BuildLongitudeMidpointsTable({&Chart, false, 0});
    ASSERT_EQ(table.Rows.size(), 171);
    ASSERT_EQ(table.Values.size(), 171u);
    // The Sun's pairs: Moon .. Pluto, then Chiron before the node.
    EXPECT_TRUE(table.Rows[9].startsWith(QStringLiteral("Sun - Chiron")));
    EXPECT_TRUE(table.Rows[10].startsWith(QStringLiteral("Sun - N.Node")));
    EXPECT_TRUE(table.Rows[14].startsWith(QStringLiteral("Sun - Asc ")));
    EXPECT_TRUE(table.Rows[17].startsWith(QStringLiteral("Sun - MC ")));
    // 200 and 50 are 150 degrees apart, so the plain mean 125 is on the shorter arc. That is 5
    // Leo, in house 1, which runs from 100 to 130. Jupiter at 120 is 5 degrees away and is printed
    // with the number 6.
    EXPECT_DOUBLE_EQ(*table.Values[0], 125); // Sun 200, Moon 50
    // The row: label cut at 25, position, house, contacts within 9 degrees.
    EXPECT_EQ(table.Rows[0], PadRightTo(QStringLiteral("Sun - Moon"), 25) + QStringLiteral("05 Leo 00'00\"    1    Jupiter(6)"));
    // An uncomputed Vertex leaves its rows without a value.
    Chart.PointLongitudes[21] = PointNotInUse;
    // The first table keeps the values it was built with, so the changed chart needs a new one.
    // Row 12 keeps its label and place, and just its value is missing.
    const TextTable missing = BuildLongitudeMidpointsTable({&Chart, false, 0});
    EXPECT_FALSE(missing.Values[12].has_value());
    EXPECT_TRUE(missing.Rows[12].startsWith(QStringLiteral("Sun - Vertex")));
}

// Twelve points give 12 * 11 / 2 = 66 pairs. A parallel compares a point's declination with the
// midpoint, a contraparallel with the midpoint of opposite sign; at midpoint 0 both lists are
// therefore the same.
TEST_F(TextTablesTest, DeclinationMidpoints)
{
    for (int p = 1; p <= 12; ++p)
        Chart.PointLongitudes[p] = 10;
    // Index 0 is a filler. The last two points stand at 1 and -1, exactly one degree from the
    // first midpoint, and are not listed as contacts: the distance has to be below 1.
    const double declinations[] = {0, 10, -10, 20, 0.5, -20, 5, 19.5, -0.3, 23, -23, 1, -1};
    for (int p = 1; p <= 12; ++p)
        Chart.Declinations[p] = declinations[p];
    const TextTable table = BuildDeclinationMidpointsTable({&Chart, false, 0});
    ASSERT_EQ(table.Rows.size(), 66);
    // Sun 10 and Moon -10: midpoint 0; parallel to Venus 0.5 and Uranus -0.3;
    // contraparallel to the same two.
    EXPECT_DOUBLE_EQ(*table.Values[0], 0);
    EXPECT_TRUE(table.Rows[0].startsWith(QStringLiteral("Sun - Moon")));
    EXPECT_EQ(table.Rows[0].mid(59, 2), QStringLiteral("  "));
    // The parallels take columns 36 to 58: 15 characters of text and 8 blanks make 23. The
    // contraparallels start at column 59 with three blanks of their own.
    EXPECT_EQ(table.Rows[0].mid(36), QStringLiteral("   Venus Uranus") + QString(8, QLatin1Char(' '))
                                         + QStringLiteral("   Venus Uranus"));
    // A row of many parallels is cut at column 59 before the contraparallels.
    for (const QString& row : table.Rows)
        EXPECT_TRUE(row.size() <= 59 || row.mid(59, 2) == QStringLiteral("  ")) << row.toStdString();
}

// The filter returns row indexes worked out from Kind and Values, so these tables need no row
// texts. A missing value, such as index 6, is passed over.
TEST_F(TextTablesTest, FilterKeepsRowsWithinTheOrb)
{
    TextTable longitudes;
    longitudes.Kind = TextTableKind::LongitudeMidpoints;
    longitudes.Values = {70.5, 309.2, 71.5, 18.99, 19.0, 10.0, std::nullopt, 430.5};
    struct Case {
        // For longitudes the angle is applied on both sides of the reference: 10 with 60 looks
        // near 70 and near -50 = 310. So 70.5 and 309.2 pass with orb 1, and 71.5, 1.5 degrees
        // away, does not.
        double reference, angle;
        int orb;
        std::vector<int> rows;
    };
    const Case cases[] = {
        // Sextile from 10 Aries, orb 1: within 1 of 70 or of 310; 430.5 is 70.5.
        {10, 60, 1, {0, 1, 7}},
        // Conjunction with 10 Aries, orb 9: 18.99 is kept, 19.00 dropped.
        {10, 0, 9, {3, 5}},
        {10, 180, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterTableRows(longitudes, c.reference, c.angle, c.orb), c.rows) << c.reference << " " << c.angle;

    TextTable declinations;
    declinations.Kind = TextTableKind::DeclinationMidpoints;
    // For declinations the angle argument is a sign, 1 for parallel and -1 for contraparallel.
    // Reference 5 with -1 looks near -5: -5.3 is within 1, while -6.2 is 1.2 away and needs orb 2.
    declinations.Values = {-5.3, 5.3, -6.2, std::nullopt};
    // Contraparallel to 5 north keeps midpoints near 5 south; parallel near 5 north.
    EXPECT_EQ(FilterTableRows(declinations, 5, -1, 1), (std::vector<int>{0}));
    EXPECT_EQ(FilterTableRows(declinations, 5, 1, 1), (std::vector<int>{1}));
    EXPECT_EQ(FilterTableRows(declinations, 5, -1, 2), (std::vector<int>{0, 2}));
}

TEST_F(TextTablesTest, AsteroidsAgreeWithSwetestNearTheirEpoch)
{
    const QString path = SourceTreeDataFolder() + QStringLiteral("/Samples/Asteroids.dat");
    const std::vector<AsteroidElements> asteroids = ParseAsteroidFile(ReadTextLines(path), path);
    ASSERT_EQ(asteroids.size(), 6u);
    // The swetest letters follow the order of the lines in the data file; if that order changes,
    // this list has to change with it.
    const char* letters[] = {"F", "G", "H", "I", "D", "E"};
    // Returns the larger of the longitude and latitude errors, in degrees, for one asteroid at a
    // moment in universal time.
    const auto errorAt = [&](size_t i, double jdUt) {
        std::vector<double> sun;
        EXPECT_TRUE(CalcPlanet(1, sun, jdUt, SkyView{true, std::nullopt}));
        // The time in Julian centuries from day 2415020. Delta T is added here because jdUt is
        // universal time; swetest gets the same jdUt with "-ut" and makes its own correction.
        const double t = (jdUt + GetDeltaT(jdUt) - 2415020) / 36525;
        const EclipticPlace place = AsteroidPlace(asteroids[i], t, sun[0], GetSunDistance(t));
        const QStringList out = Swetest({QStringLiteral("-bj%1").arg(jdUt, 0, 'f', 6), QStringLiteral("-ut"),
                                         QStringLiteral("-p") + QLatin1String(letters[i]), QStringLiteral("-flb")});
        // An ASSERT cannot be used in a lambda that returns a value. The value(0) and value(1)
        // reads therefore give empty strings when output is missing, instead of reading out of
        // range.
        EXPECT_EQ(out.size(), 1);
        const QStringList fields = out.value(0).split(QLatin1Char(','));
        // Longitude needs the circular distance, or 359.99 against 0.01 would look like an error
        // of nearly 360 degrees; latitude does not wrap.
        return std::max(AngleDistance(place.Longitude - fields.value(0).toDouble()),
                        std::fabs(place.Latitude - fields.value(1).toDouble()));
    };
    for (size_t i = 0; i < asteroids.size(); ++i) {
        for (const double days : {-365.0, -180.0, 0.0, 180.0, 365.0})
            EXPECT_LT(errorAt(i, asteroids[i].EpochJd + days), 0.05) << asteroids[i].Name.toStdString() << " " << days;
        // Twenty years on, the unperturbed orbit drifts; the figure is reported, not judged.
        std::cout << asteroids[i].Name.toStdString() << " 20 years after the epoch: "
                  << errorAt(i, asteroids[i].EpochJd + 20 * 365.25) << " degrees\n";
    }
}

// The bad line stands between two good ones, so the expected line number 2 also shows that
// counting starts at 1. The eccentricity e must be at least 0 and below 1, and the axis a above 0;
// "nan" is refused as a field, and eight fields instead of nine are refused too.
TEST_F(TextTablesTest, BadElementLineFailsFastWithItsLine)
{
    const QString good = QStringLiteral("Ceres,1,145.8,73.3,80.3,10.6,0.079,2.766,60600");
    const struct {
        QString line;
        const char* reason;
    } cases[] = {
        {QStringLiteral("Bad,9,10,20,30,5,1.2,2.5,60600"), "e"},
        {QStringLiteral("Bad,9,10,20,30,5,1.0,2.5,60600"), "e"},
        {QStringLiteral("Bad,9,10,20,30,5,-0.1,2.5,60600"), "e"},
        {QStringLiteral("Bad,9,10,20,30,5,0.1,0,60600"), "a"},
        {QStringLiteral("Bad,9,10,20,30,5,0.1,nan,60600"), "field"},
        {QStringLiteral("Bad,9,10,x,30,5,0.1,2.5,60600"), "field"},
        {QStringLiteral("Bad,9,10,20,30,5,0.1,2.5"), "fields"},
    };
    for (const auto& c : cases) {
        try {
            ParseAsteroidFile({good, c.line, good}, QStringLiteral("Asteroids.dat"));
            // Reached when nothing was thrown, which would otherwise let the case pass unnoticed.
            ADD_FAILURE() << c.line.toStdString();
        } catch (const TableDataError& error) {
            EXPECT_EQ(error.Line, 2) << c.line.toStdString();
            EXPECT_EQ(error.File, QStringLiteral("Asteroids.dat"));
            EXPECT_TRUE(error.Reason.contains(QLatin1String(c.reason))) << error.Reason.toStdString();
        }
    }
}

// Compares each star of the shipped catalogue with swetest at five moments a Julian century apart.
// One swetest call per star prints all five, one line for each moment.
TEST_F(TextTablesTest, StarTableAgreesWithSwetestFrom1800To2200)
{
    const QString path = SourceTreeDataFolder() + QStringLiteral("/Samples/FixedStars.dat");
    const std::vector<CatalogueLine> stars = ParseStarFile(ReadTextLines(path), path);
    ASSERT_GE(stars.size(), 100u);
    constexpr int moments = 5;
    std::vector<double> centuries;
    const double firstJd = GetJulianDay({1800, 1, 1, 12, 0, 0});
    for (int n = 0; n < moments; ++n) {
        // The step of 36525 days has to equal the "-s36525" given to swetest, and the start its
        // date and hour, or line n would belong to another moment than centuries[n].
        const double jd = firstJd + n * 36525.0;
        centuries.push_back((jd - 2415020 + GetDeltaT(jd)) / 36525);
    }
    for (const CatalogueLine& star : stars) {
        // The comma after "-xf" makes swetest look the star up by its designation instead of its
        // traditional name.
        const QStringList out = Swetest({QStringLiteral("-b1.1.1800"), QStringLiteral("-ut12:00"),
                                         QStringLiteral("-n%1").arg(moments), QStringLiteral("-s36525"),
                                         QStringLiteral("-pf"), QStringLiteral("-xf,") + star.Designation,
                                         QStringLiteral("-flb")});
        // Has to stop the test on a mismatch, because out[n] below is read without a range check.
        ASSERT_EQ(out.size(), moments) << star.Designation.toStdString();
        for (int n = 0; n < moments; ++n) {
            const QStringList fields = out[n].split(QLatin1Char(','));
            const StarOfDate place = StarTablePlace(star, centuries[n]);
            // The factor 60 turns degrees into arcminutes, so the limit is 0.1 arcminute, or 6
            // arcseconds.
            EXPECT_LT(AngleDistance(place.Longitude - fields.value(0).toDouble()) * 60, 0.1)
                << star.Name.toStdString() << " " << 1800 + 100 * n;
            EXPECT_LT(std::fabs(place.Latitude - fields.value(1).toDouble()) * 60, 0.1)
                << star.Name.toStdString() << " " << 1800 + 100 * n;
        }
    }
}

// Works out two stars from their catalogue lines alone and compares them with the library's places
// for the same stars, found by their real designations.
TEST_F(TextTablesTest, CatalogueFallbackKeepsSignsAndQuadrants)
{
    // Mintaka's declination "-00 17 56": south, not north.
    QString reason;
    // The degrees field "-00" loses its sign when read as a plain number, so the sign has to come
    // from the text. The expected declination is -(0.2833 + 0.0158), about -0.299 degrees.
    const std::optional<CatalogueLine> mintaka =
        ParseStarLine(QStringLiteral("Mintaka,noSuch1,05,32,0.400,-00,17,56.74,0.0043,-0.07,2.41"), reason);
    ASSERT_TRUE(mintaka);
    EXPECT_NEAR(mintaka->Declination, -(17 / 60.0 + 56.74 / 3600), 1e-9);
    // Delta Ursae Minoris, 3.4 degrees from the celestial pole on the side of
    // the ecliptic pole: its longitude near 91 degrees, not 271.
    const std::optional<CatalogueLine> pole =
        ParseStarLine(QStringLiteral("Yildun,noSuch2,17,32,12.997,86,35,11.26,3.31,4.77,4.35"), reason);
    ASSERT_TRUE(pole);
    const double t2000 = GetCenturies({2000, 1, 1, 12, 0, 0});
    const struct {
        const CatalogueLine& line;
        const char* designation;
    } cases[] = {{*mintaka, "deOri"}, {*pole, "deUMi"}};
    for (const auto& c : cases) {
        const StarOfDate fallback = StarTablePlace(c.line, t2000); // the library lacks "noSuch"
        // A copy with just the designation changed, so that both calls work from the same
        // catalogue figures.
        CatalogueLine named = c.line;
        named.Designation = QLatin1String(c.designation);
        const StarOfDate library = StarTablePlace(named, t2000);
        EXPECT_LT(AngleDistance(fallback.Longitude - library.Longitude), 0.05) << c.designation;
        EXPECT_NEAR(fallback.Latitude, library.Latitude, 0.05) << c.designation;
        EXPECT_NEAR(fallback.Declination, library.Declination, 0.05) << c.designation;
        // Right ascension gets a wider limit because its circles crowd together near the pole: at
        // declination 86.6 one degree of it is about 0.06 degrees on the sky.
        EXPECT_LT(AngleDistance(fallback.RightAscension - library.RightAscension), 1.0) << c.designation;
    }
    // Tells the sign apart once more: with declination -0.3 the latitude is about -23.6, with +0.3
    // it would be about -22.96 and fail.
    EXPECT_LT(StarTablePlace(*mintaka, t2000).Latitude, -23);
}
