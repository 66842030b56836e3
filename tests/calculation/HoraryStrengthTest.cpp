#include "Swetest.h"
#include "calculation/ChartPipeline.h"
#include "calculation/HoraryStrength.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "calculation/Stars.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"

#include <gtest/gtest.h>

namespace {

constexpr int Sun = 1, Moon = 2, Mercury = 3, Venus = 4, Mars = 5, Jupiter = 6, Saturn = 7;

// The terms by sign: the horary tradition's (Ptolemy, Lilly), but for
// Virgo, where Venus rules to 16 degrees and Jupiter from 16 to 18.
struct TermSpan {
    int Ruler;
    int End; // degree of the sign where the term ends
};
const std::vector<std::vector<TermSpan>> TermsBySign = {
    {{6, 6}, {4, 14}, {3, 21}, {5, 26}, {7, 30}},  // Aries
    {{4, 8}, {3, 15}, {6, 22}, {7, 26}, {5, 30}},  // Taurus
    {{3, 7}, {6, 14}, {4, 21}, {7, 25}, {5, 30}},  // Gemini
    {{5, 6}, {6, 13}, {3, 20}, {4, 27}, {7, 30}},  // Cancer
    {{7, 6}, {3, 13}, {4, 19}, {6, 25}, {5, 30}},  // Leo
    {{3, 7}, {4, 16}, {6, 18}, {7, 24}, {5, 30}},  // Virgo
    {{7, 6}, {4, 11}, {6, 19}, {3, 24}, {5, 30}},  // Libra
    {{5, 6}, {6, 14}, {4, 21}, {3, 27}, {7, 30}},  // Scorpio
    {{6, 8}, {4, 14}, {3, 19}, {7, 25}, {5, 30}},  // Sagittarius
    {{4, 6}, {3, 12}, {6, 19}, {5, 25}, {7, 30}},  // Capricorn
    {{7, 6}, {3, 12}, {4, 20}, {6, 25}, {5, 30}},  // Aquarius
    {{4, 8}, {6, 14}, {3, 20}, {5, 26}, {7, 30}},  // Pisces
};

int TermRulerBySign(int degree)
{
    for (const TermSpan& span : TermsBySign.at(degree / 30))
        if (degree % 30 < span.End)
            return span.Ruler;
    return 0;
}

TEST(HoraryTables, EveryDegreeHasItsTermAndFace)
{
    // Mars, Sun, Venus, Mercury, Moon, Saturn, Jupiter from 0 Aries, round and round.
    const int chaldean[] = {Mars, Sun, Venus, Mercury, Moon, Saturn, Jupiter};
    for (int degree = 0; degree < 360; ++degree) {
        for (double within : {0.0, 0.5, 0.999999}) {
            const double longitude = degree + within;
            EXPECT_EQ(GetTermRuler(longitude), QChar(QLatin1Char('0' + TermRulerBySign(degree)))) << longitude;
            EXPECT_EQ(GetFaceRuler(longitude), chaldean[(degree / 10) % 7]) << longitude;
        }
    }
    // Virgo: Venus to 16 degrees, Jupiter from 16 to 18, Saturn from 18.
    EXPECT_EQ(GetTermRuler(163.0), QLatin1Char('4'));
    EXPECT_EQ(GetTermRuler(165.99), QLatin1Char('4'));
    EXPECT_EQ(GetTermRuler(166.0), QLatin1Char('6'));
    EXPECT_EQ(GetTermRuler(167.99), QLatin1Char('6'));
    EXPECT_EQ(GetTermRuler(168.0), QLatin1Char('7'));
    EXPECT_THROW(GetTermRuler(360.0), ZError);
}

TEST(HoraryTables, TriplicityByElementAndTimeOfDay)
{
    struct Case {
        int Sign;
        int Day;
        int Night;
    };
    const Case cases[] = {{1, Sun, Jupiter}, {5, Sun, Jupiter}, {2, Venus, Moon}, {10, Venus, Moon},
                          {3, Saturn, Mercury}, {11, Saturn, Mercury}, {4, Mars, Mars}, {12, Mars, Mars}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetTriplicityRuler(c.Sign, false), c.Day) << c.Sign;
        EXPECT_EQ(GetTriplicityRuler(c.Sign, true), c.Night) << c.Sign;
    }
}

TEST(HoraryTables, PartileCountsWholeDegrees)
{
    std::vector<double> longitudes(26, -1.0);
    longitudes[1] = 10.9;
    longitudes[2] = 70.0;
    longitudes[3] = 69.99;
    longitudes[4] = 359.5;
    longitudes[5] = 0.2;
    longitudes[6] = 190.0;
    EXPECT_TRUE(IsPartileAspect(longitudes, 1, 2, 60));
    EXPECT_FALSE(IsPartileAspect(longitudes, 1, 3, 60));
    EXPECT_FALSE(IsPartileAspect(longitudes, 4, 5, 0)); // 359 and 0 are two degrees
    EXPECT_TRUE(IsPartileAspect(longitudes, 6, 1, 180));
    EXPECT_FALSE(IsPartileAspect(longitudes, 1, 1, 0));
    EXPECT_FALSE(IsPartileAspect(longitudes, 1, 7, 0)); // not in use
}

// A chart where no rule of the weights at zero scores: the planets in no
// whole-degree aspect to each other or the nodes, far from the stars, speeds
// at their averages, no houses.
class HoraryStrengthTest : public ::testing::Test {
protected:
    // The stars are the library's, found on its ephemeris path.
    static void SetUpTestSuite() { SetEphemerisPath(); }
    void SetUp() override
    {
        const double longitudes[] = {0, 100.5, 203.5, 127.5, 71.5, 254.5, 313.5, 347.5};
        for (int p = Sun; p <= Saturn; ++p) {
            Chart.BodyLongitudes[p] = longitudes[p];
            Chart.LongitudeSpeeds[p] = 1.0;
        }
        Chart.BodyLongitudes[11] = 20.5;
        Chart.BodyLongitudes[12] = 200.5;
        Chart.BodyLongitudes[25] = 21.5;
        Chart.JulianCenturies = 1.0;
        Input.Ascendant = 0; // the Sun above the horizon: night
        Input.ChartSettings.PointFlags = QStringLiteral("1111111000110000000100000");
        Input.ChartSettings.Rulership = QStringLiteral("21111");
        Input.ChartSettings.Rulers[0] = {Mars, Venus, Mercury, Moon, Sun, Mercury, Venus, Mars, Jupiter, Saturn,
                                         Saturn, Jupiter};
        Input.ChartSettings.Rulers[2] = {Sun, Moon, 0, Jupiter, 0, Mercury, Saturn, 0, 0, Mars, 0, Venus};
        Input.AverageMotions = QStringList(26, QStringLiteral("+1.0000"));
        Input.Settings.Numbers.assign(HoraryNumberCount, 0);
        std::fill(Input.Settings.Numbers.begin(), Input.Settings.Numbers.begin() + HoraryWeightCount, 10);
    }

    // The total and essential score of planet P.
    std::pair<int, int> Scores(int p) const
    {
        const QString text = CalcHoraryStrength(Chart, Input).at(p);
        const int open = text.indexOf(QLatin1Char('['));
        return {text.left(open).toInt(), text.mid(open + 1).chopped(1).toInt()};
    }
    // Whether the rule of weight line Line scores for planet P (once).
    int Scored(int line, int p)
    {
        Input.Settings.Numbers[line] = 11;
        const int total = Scores(p).first;
        Input.Settings.Numbers[line] = 10;
        return total;
    }

    ChartState Chart;
    HoraryStrengthInput Input;
};

TEST_F(HoraryStrengthTest, DistanceFromTheSun)
{
    constexpr int FreeOfRays = 12, Cazimi = 13, Combust = 24, Sunbeams = 25;
    struct Case {
        double Elongation;
        bool Free, IsCazimi, IsCombust, InBeams;
    };
    // Every limit is strict: a planet just at one belongs to neither side.
    const Case cases[] = {
        {0.28, true, true, false, false},   {0.283333, true, false, false, false},
        {0.2834, false, false, true, false}, {8.49, false, false, true, false},
        {8.5, true, false, false, false},    {8.51, false, false, false, true},
        {16.99, false, false, false, true},  {17.0, true, false, false, false},
        {17.01, true, false, false, false},
    };
    Chart.BodyLongitudes[Sun] = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Elongation);
        Chart.BodyLongitudes[Mercury] = c.Elongation;
        EXPECT_EQ(Scored(FreeOfRays, Mercury), c.Free);
        EXPECT_EQ(Scored(Cazimi, Mercury), c.IsCazimi);
        EXPECT_EQ(Scored(Combust, Mercury), c.IsCombust);
        EXPECT_EQ(Scored(Sunbeams, Mercury), c.InBeams);
    }
    // The Sun is neither free nor burnt, nor oriental, nor direct or retrograde.
    for (int line : {10, 12, 13, 22, 24, 25})
        EXPECT_EQ(Scored(line, Sun), 0) << line;
    for (int line = 33; line <= 44; ++line)
        EXPECT_EQ(Scored(line, Sun), 0) << line;
}

TEST_F(HoraryStrengthTest, SunSignOptionsKeepARayAcrossTheBoundary)
{
    Chart.BodyLongitudes[Sun] = 2.0;
    Chart.BodyLongitudes[Mercury] = 357.0; // 5 degrees off, in Pisces
    Chart.BodyLongitudes[Venus] = 347.0;   // 15 degrees off, in Pisces
    Chart.BodyLongitudes[Jupiter] = 16.0;  // 14 degrees off, in Aries
    EXPECT_EQ(Scored(24, Mercury), 1);
    EXPECT_EQ(Scored(25, Venus), 1);
    Input.Settings.Numbers[CombustInSunSignLine] = 1;
    Input.Settings.Numbers[SunbeamsInSunSignLine] = 1;
    EXPECT_EQ(Scored(24, Mercury), 0);
    EXPECT_EQ(Scored(12, Mercury), 1);
    EXPECT_EQ(Scored(25, Venus), 0);
    EXPECT_EQ(Scored(25, Jupiter), 1);
}

TEST_F(HoraryStrengthTest, OrientalAndOccidental)
{
    Chart.BodyLongitudes[Sun] = 100.0;
    Chart.BodyLongitudes[Moon] = 100.0; // at the Sun counts as oriental
    Chart.BodyLongitudes[Mercury] = 110.0;
    Chart.BodyLongitudes[Saturn] = 50.0;
    EXPECT_EQ(Scored(33, Moon), 1);
    EXPECT_EQ(Scored(39, Moon), 0);
    EXPECT_EQ(Scored(40, Mercury), 1);
    EXPECT_EQ(Scored(34, Mercury), 0);
    EXPECT_EQ(Scored(38, Saturn), 1);
}

TEST_F(HoraryStrengthTest, MotionAgainstTheAverage)
{
    Input.Settings.Numbers[FastPercentLine] = 20;
    Input.Settings.Numbers[SlowPercentLine] = 25;
    struct Case {
        int Planet;
        double Speed;
        bool RetrogradeSlow;
        bool Direct, Fast, Retrograde, Slow;
    };
    const Case cases[] = {
        {Mercury, 1.2, false, true, false, false, false},
        {Mercury, 1.21, false, true, true, false, false},
        {Mercury, 0.8, false, true, false, false, false},
        {Mercury, 0.79, false, true, false, false, true},
        {Mercury, -5.0, false, false, true, true, false},
        {Mercury, -5.0, true, false, false, true, true},
        {Mercury, -0.5, false, false, false, true, true},
        {Moon, 2.0, false, false, true, false, false},
        {Moon, -2.0, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Planet << " at " << c.Speed << (c.RetrogradeSlow ? " (option)" : ""));
        Chart.LongitudeSpeeds[c.Planet] = c.Speed;
        Input.Settings.Numbers[RetrogradeSlowLine] = c.RetrogradeSlow ? 1 : 0;
        EXPECT_EQ(Scored(10, c.Planet), c.Direct);
        EXPECT_EQ(Scored(11, c.Planet), c.Fast);
        EXPECT_EQ(Scored(22, c.Planet), c.Retrograde);
        EXPECT_EQ(Scored(23, c.Planet), c.Slow);
    }
    Input.AverageMotions[Mercury] = QStringLiteral("fast");
    EXPECT_THROW(CalcHoraryStrength(Chart, Input), ZError);
}

TEST_F(HoraryStrengthTest, PartileAspectsAndNodes)
{
    Chart.BodyLongitudes[Mercury] = 131.9; // whole degree 131
    Chart.BodyLongitudes[Venus] = 11.2;    // a trine by whole degrees
    Chart.BodyLongitudes[Saturn] = 41.0;   // a square
    EXPECT_EQ(Scored(15, Mercury), 1);
    EXPECT_EQ(Scored(28, Mercury), 1);
    EXPECT_EQ(Scored(14, Mercury), 0);
    Chart.BodyLongitudes[Venus] = 12.0; // 119 degrees by whole degrees
    EXPECT_EQ(Scored(15, Mercury), 0);

    constexpr int NorthNode = 17, SouthNode = 29;
    Chart.BodyLongitudes[11] = 131.0;
    EXPECT_EQ(Scored(NorthNode, Mercury), 1);
    // The true node shown but not partile: the mean node is tried.
    Chart.BodyLongitudes[11] = 133.0;
    Chart.BodyLongitudes[25] = 131.5;
    EXPECT_EQ(Scored(NorthNode, Mercury), 1);
    Chart.BodyLongitudes[25] = 132.0;
    EXPECT_EQ(Scored(NorthNode, Mercury), 0);
    // The south node scores once, whichever of its forms is partile.
    Chart.BodyLongitudes[11] = 311.0;
    Chart.BodyLongitudes[12] = 131.0;
    Chart.BodyLongitudes[25] = 311.7;
    EXPECT_EQ(Scored(SouthNode, Mercury), 1);
    Input.ChartSettings.PointFlags = QStringLiteral("1111111000000000000100000");
    EXPECT_EQ(Scored(SouthNode, Mercury), 1); // by the mean node
    Chart.BodyLongitudes[25] = 312.0;
    EXPECT_EQ(Scored(SouthNode, Mercury), 0);
}

TEST_F(HoraryStrengthTest, FixedStarsByDegreeAndOrb)
{
    // One century after 1900, where the library puts the three stars:
    // Spica near 203.84, Regulus near 149.83, Algol near 56.17.
    const StarSky& sky = StarSkyAt(Chart.JulianCenturies);
    const double spica = sky.Main[15].Longitude, regulus = sky.Main[12].Longitude, algol = sky.Main[2].Longitude;
    ASSERT_NEAR(spica, 203.84, 0.02);
    ASSERT_NEAR(regulus, 149.83, 0.02);
    ASSERT_NEAR(algol, 56.17, 0.02);
    Input.Settings.Numbers[SpicaOrbLine] = 12; // one degree
    Input.Settings.Numbers[AlgolOrbLine] = 6;  // half a degree
    Chart.BodyLongitudes[Moon] = std::floor(spica) + 0.01;
    EXPECT_EQ(Scored(18, Moon), 1);
    EXPECT_EQ(Scored(20, Moon), 1);
    Chart.BodyLongitudes[Moon] = std::floor(spica) - 0.01;
    EXPECT_EQ(Scored(18, Moon), 0);
    EXPECT_EQ(Scored(20, Moon), 1);
    Chart.BodyLongitudes[Moon] = spica - 1.01;
    EXPECT_EQ(Scored(20, Moon), 0);
    Chart.BodyLongitudes[Mars] = regulus + 0.1;
    EXPECT_EQ(Scored(19, Mars), 1);
    EXPECT_EQ(Scored(21, Mars), 0); // an orb of nothing
    Chart.BodyLongitudes[Jupiter] = algol + 0.45;
    EXPECT_EQ(Scored(31, Jupiter), 1);
    EXPECT_EQ(Scored(32, Jupiter), 1);
}

TEST_F(HoraryStrengthTest, BesiegedBetweenMarsAndSaturn)
{
    Chart.BodyLongitudes[Mars] = 10.0;
    Chart.BodyLongitudes[Venus] = 20.0;
    Chart.BodyLongitudes[Saturn] = 40.0;
    EXPECT_EQ(Scored(30, Venus), 1);
    EXPECT_EQ(Scored(30, Mercury), 0);
    EXPECT_EQ(Scored(30, Mars), 0);
    Input.Settings.Numbers[BesiegedInOneSignLine] = 1;
    EXPECT_EQ(Scored(30, Venus), 0); // Saturn is in Taurus
    Chart.BodyLongitudes[Saturn] = 29.0;
    EXPECT_EQ(Scored(30, Venus), 1);
    Input.Settings.Numbers[BesiegedByAspectLine] = 1;
    Chart.AspectText = QStringLiteral("$0500004A+100$0400005A+100");
    EXPECT_EQ(Scored(30, Venus), 0);
    Chart.AspectText += QStringLiteral("$0700004S-200");
    EXPECT_EQ(Scored(30, Venus), 1);

    // All seven at one longitude: the order is that of the codes, so only
    // Jupiter stands between Mars and Saturn.
    for (int p = Sun; p <= Saturn; ++p)
        Chart.BodyLongitudes[p] = 29.5;
    Input.Settings.Numbers[BesiegedByAspectLine] = 0;
    EXPECT_EQ(Scored(30, Jupiter), 1);
    EXPECT_EQ(Scored(30, Venus), 0);
    EXPECT_EQ(Scored(30, Saturn), 0);
}

TEST_F(HoraryStrengthTest, HouseOfThePlanet)
{
    Chart.BodyHouses[Venus] = 7;
    EXPECT_EQ(Scored(51, Venus), 1);
    EXPECT_EQ(Scored(45, Venus), 0);
    Chart.BodyHouses[Sun] = 12;
    EXPECT_EQ(Scored(56, Sun), 1);
}

TEST_F(HoraryStrengthTest, EssentialDignitiesAndDebilities)
{
    struct Case {
        int Planet;
        double Longitude;
        int Line;
        bool Holds;
    };
    const Case cases[] = {
        {Mars, 5.0, 0, true},       // domicile
        {Mars, 5.0, 6, true},       // the first face of Aries
        {Mars, 5.0, 5, false},      // Jupiter's term
        {Sun, 15.0, 2, true},       // exaltation
        {Sun, 15.0, 4, false},      // the night's fire ruler is Jupiter
        {Jupiter, 125.0, 4, true},
        {Sun, 3.0, 6, false},
        {Venus, 10.0, 5, true},
        {Jupiter, 166.5, 5, true},  // Virgo 16: Jupiter's term
        {Jupiter, 165.0, 5, false}, // Virgo 15: still Venus's
        {Venus, 165.0, 5, true},
        {Venus, 10.0, 7, false},    // debilities only in the second mode
        {Venus, 10.0, 9, false},
    };
    const std::vector<double> neutral = Chart.BodyLongitudes;
    for (const Case& c : cases) {
        Chart.BodyLongitudes[c.Planet] = c.Longitude;
        EXPECT_EQ(Scored(c.Line, c.Planet), c.Holds) << c.Planet << " line " << c.Line;
        Chart.BodyLongitudes = neutral;
    }
    Input.Settings.Numbers[EssentialModeLine] = 1;
    Chart.BodyLongitudes[Venus] = 10.0; // detriment, but in its own term: not peregrine
    EXPECT_EQ(Scored(7, Venus), 1);
    EXPECT_EQ(Scored(9, Venus), 0);
    Chart.BodyLongitudes[Saturn] = 15.0; // fall, no dignity at all
    EXPECT_EQ(Scored(8, Saturn), 1);
    EXPECT_EQ(Scored(9, Saturn), 1);
}

TEST_F(HoraryStrengthTest, ReceptionByDomicileCountsEachPartner)
{
    Input.ChartSettings.Rulership = QStringLiteral("31111");
    Input.ChartSettings.Rulers[1][0] = Jupiter; // a co-ruler of Aries
    Chart.BodyLongitudes[Venus] = 5.0;   // Aries
    Chart.BodyLongitudes[Mars] = 45.0;   // Taurus
    Chart.BodyLongitudes[Jupiter] = 50.0;
    EXPECT_EQ(Scored(1, Venus), 2);
    EXPECT_EQ(Scored(1, Mars), 1);
    Chart.BodyLongitudes[Moon] = 15.0;   // the Sun exalted in Aries, the Moon there too
    Chart.BodyLongitudes[Sun] = 35.0;    // and the Moon's exaltation Taurus holds the Sun
    EXPECT_EQ(Scored(3, Sun), 1);
}

TEST_F(HoraryStrengthTest, TextsNameTheBestValues)
{
    Chart.BodyLongitudes[Mars] = 15.0;  // domicile only
    Chart.BodyHouses[Mars] = 1;
    Input.Settings.Numbers[0] = 14;     // +4
    Input.Settings.Numbers[45] = 3;     // -7
    std::vector<QString> texts = CalcHoraryStrength(Chart, Input);
    ASSERT_EQ(texts.size(), size_t(BodyCount + 1));
    EXPECT_EQ(texts[Mars], QStringLiteral("-3[+4]"));
    EXPECT_EQ(texts[Sun], QStringLiteral("+0[+0]"));
    EXPECT_EQ(texts[8], QStringLiteral("+0"));
    EXPECT_EQ(texts[9], QStringLiteral("[+4]"));
    EXPECT_TRUE(texts[0].isEmpty() && texts[10].isEmpty() && texts[BodyCount].isEmpty());

    Input.Settings.Numbers[0] = 8;      // -2
    Input.Settings.Numbers[45] = 12;    // +2
    texts = CalcHoraryStrength(Chart, Input);
    EXPECT_EQ(texts[Mars], QStringLiteral("+0[-2]"));
    EXPECT_EQ(texts[9], QStringLiteral("[+0]"));

    // When every total is below zero the best is "+0", which no planet shows.
    for (int p = Sun; p <= Saturn; ++p)
        Chart.BodyHouses[p] = 1;
    Input.Settings.Numbers[45] = 7;     // -3
    texts = CalcHoraryStrength(Chart, Input);
    EXPECT_EQ(texts[8], QStringLiteral("+0"));
    for (int p = Sun; p <= Saturn; ++p)
        EXPECT_TRUE(texts[p].startsWith(QLatin1Char('-'))) << texts[p].toStdString();

    Input.Settings.Numbers.resize(HoraryWeightCount);
    EXPECT_THROW(CalcHoraryStrength(Chart, Input), ZError);
}

// A horary chart through the chart calculation, with the factory settings:
// its strength texts are those of the same rules on swetest's positions,
// speeds and Regiomontanus houses.
class HoraryChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEphemerisPath();
        Saved = SettingsFolder;
        SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
        Settings = LoadChartSettingsValue(QLatin1Char('H'));
        Orbs = LoadOrbSettingsValue(QLatin1Char('H'));
        Horary = ReadHorarySettings(SettingsFolder + QStringLiteral("Default/Horary.dat"));
        for (const QString& line : ReadTextLines(SettingsFolder + QStringLiteral("Default/Average.dat")))
            AverageMotions << Trim(line);
    }
    void TearDown() override { SettingsFolder = Saved; }

    QString Saved;
    ChartSettingsValues Settings;
    OrbSettingsValues Orbs;
    HorarySettings Horary;
    QStringList AverageMotions;
};

TEST_F(HoraryChartTest, StrengthOfSwetestPositions)
{
    // Kyiv, 4 November 2026 14:30 UT: Mercury in the heart of the Sun, Saturn
    // in its fall in Aries.
    const TimeArray utc = {2026, 11, 4, 14, 30, 0};
    ChartState chart;
    chart.TimeBasis = QLatin1Char('G');
    chart.ChartUtcStamp = ArrayToTimestamp(utc);
    chart.ChartTime = utc;
    chart.GeoPosition = {50.45, 30.5};
    ChartRequest request;
    request.Kind = QLatin1Char('H');
    request.HouseSystem = Settings.HouseSystem;
    CalculateChart(chart, request, Settings, Orbs);
    EXPECT_TRUE(chart.PlanetStrengthTexts[1].isEmpty()); // no weights, no horary strength
    request.Horary = Horary;
    request.AverageMotions = AverageMotions;
    CalculateChart(chart, request, Settings, Orbs);

    const std::vector<SwetestRow> rows = ParseSwetestRows(RunSwetest(
        {QStringLiteral("-b4.11.2026"), QStringLiteral("-ut14:30:00"), QStringLiteral("-p0123456tm"),
         QStringLiteral("-fPls"), QStringLiteral("-head"),
         QStringLiteral("-house30.5,50.45,") + HouseSystemLetters.at(Settings.HouseSystem - 1)}));
    ASSERT_GE(rows.size(), 9u + 12u);
    ChartState reference;
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 11, 25};
    for (int i = 0; i < 9; ++i) {
        reference.BodyLongitudes[codes[i]] = rows[i].Values.at(0);
        reference.LongitudeSpeeds[codes[i]] = rows[i].Values.at(1);
    }
    reference.BodyLongitudes[12] = Norm360(reference.BodyLongitudes[11] + 180);
    std::vector<double> cusps(13, 0.0);
    for (int h = 1; h <= 12; ++h)
        cusps[h] = rows[8 + h].Values.at(0);
    for (int p = 1; p <= 7; ++p)
        reference.BodyHouses[p] = GetHouse(cusps, Settings.CuspOrbMinutes / 60.0, reference.BodyLongitudes[p]);
    reference.AspectText = chart.AspectText;
    reference.JulianCenturies = chart.JulianCenturies;
    const std::vector<QString> expected =
        CalcHoraryStrength(reference, {cusps[1], Settings, AverageMotions, Horary});
    for (int p = 1; p <= 9; ++p)
        EXPECT_EQ(chart.PlanetStrengthTexts[p], expected[p]) << p;
    // Saturn has no dignity in Aries: peregrine and in its fall.
    EXPECT_TRUE(chart.PlanetStrengthTexts[7].endsWith(QStringLiteral("[-9]")))
        << chart.PlanetStrengthTexts[7].toStdString();
    EXPECT_TRUE(chart.PlanetStrengthTexts[10].isEmpty());
}

} // namespace
