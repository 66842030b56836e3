// The factor formula language of the rule files, on a small chart built by
// hand so that every expected value can be worked out from the positions.
#include "calculation/FactorFormulas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FactorCase {
    const char* Token;
    bool Expected;
};

// Equal houses, cusp h at 10 + 30 (h - 1) degrees.
//   body  longitude  sign        house  declination  motion
//   1 Sun      15.0  Aries  15      1        6.0     D
//   2 Moon    130.5  Leo    10.5    5       20.5     D
//   3 Mercury  25.0  Aries  25      1        9.0     R
//   4 Venus    61.0  Gemini  1      2       22.0     D
//   5 Mars    200.0  Libra  20      7       -8.0     D
//   6 Jupiter 245.0  Sag     5      8      -21.0     D
//   7 Saturn   18.0  Aries  18      1        7.0     S
//   8 Uranus  300.0  Aqua    0     10      -15.0     D
//   9 Neptune 333.0  Pisces  3     11      -10.0     T
//  10 Pluto   282.0  Cap    12     10      -23.0     D
// Every other point is out of use (longitude -1).
ChartState HandBuiltChart()
{
    ChartState chart;
    const std::vector<double> longitudes = {15.0, 130.5, 25.0, 61.0, 200.0, 245.0, 18.0, 300.0, 333.0, 282.0};
    const std::vector<int> houses = {1, 5, 1, 2, 7, 8, 1, 10, 11, 10};
    const std::vector<double> declinations = {6.0, 20.5, 9.0, 22.0, -8.0, -21.0, 7.0, -15.0, -10.0, -23.0};
    for (int body = 1; body <= 10; ++body) {
        chart.PointLongitudes[body] = longitudes[body - 1];
        chart.BodyLongitudes[body] = longitudes[body - 1];
        chart.BodyHouses[body] = houses[body - 1];
        chart.Declinations[body] = declinations[body - 1];
    }
    for (int house = 1; house <= 12; ++house) {
        chart.HouseCusps[house] = 10.0 + 30 * (house - 1);
        chart.PointLongitudes[FirstCuspCode + house - 1] = chart.HouseCusps[house];
    }
    chart.MotionLetters = QStringLiteral("DDRDDDSDTD") + QString(15, QLatin1Char('D'));
    // First point, aspect, second point, motion letter, then the rest of the record.
    chart.AspectText = QStringLiteral("$0100003s0958$0100007A0300$0112002a0430$0212006s0130"
                                      "$0418006a0400$0509010A0200$0900062a0700$0277708s0100");
    chart.ChartGender = QLatin1Char('N');
    chart.MoonPhaseLetter = QLatin1Char('F');
    chart.LunarDay = 14;
    chart.JulianCenturies = 1.0;
    return chart;
}

// Column 1 rulers, column 2 co-rulers, column 3 the exalted planets.
std::array<SignTable, 4> TraditionalRulerColumns()
{
    return {SignTable{5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6}, SignTable{0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 8, 9},
            SignTable{1, 2, 0, 6, 0, 3, 7, 0, 0, 5, 0, 4}, SignTable{}};
}

// Sign and in-sign degree of bodies 1-10, each in a sign of its own.
void PlaceInSigns(ChartState& chart, const std::vector<double>& degrees)
{
    for (int body = 1; body <= 10; ++body)
        chart.PointLongitudes[body] = 30 * (body - 1) + degrees[body - 1];
}

class FactorFormulasTest : public ::testing::Test {
protected:
    ChartState Chart = HandBuiltChart();
    std::array<SignTable, 4> Rulers = TraditionalRulerColumns();
    QStringList CriticalDegrees = {QStringLiteral("01150000")}; // 15°00' Aries

    FactorChart Factors() const { return {Chart, Rulers, CriticalDegrees}; }

    void ExpectTokens(const std::vector<FactorCase>& cases) const
    {
        for (const FactorCase& c : cases)
            EXPECT_EQ(IsFactor(QString::fromUtf8(c.Token), Factors()), c.Expected) << c.Token;
    }
};

TEST_F(FactorFormulasTest, MoonStateReadsPhaseVoidMoonAndLunarDay)
{
    ExpectTokens({{"[MPF]", true}, {"[MPN]", false}, {"[MPF}", false}, {"[MPN}", true},
                  {"[VOC]", false}, {"[L14]", true}, {"[L15]", false}, {"[L00]", false}});
    Chart.MoonVoidText = QStringLiteral("202612131405");
    Chart.LunarDay = 0;
    // A chart without a lunar day is on no day, not on day 0.
    ExpectTokens({{"[VOC]", true}, {"[L00]", false}});
}

TEST_F(FactorFormulasTest, ClusterCountsBodiesWithinTheOrbOfEachBody)
{
    // Declinations 9 (Mercury), 8 (Mars) and 10 (Neptune) lie within one degree of Mercury.
    ExpectTokens({{"[D060]", true}, {"[D030]", false}, {"[L060]", false}, {"[LABC]", false}, {"[LABC}", true}});
    PlaceInSigns(Chart, {10, 11, 12, 20, 23, 26, 29.5, 2, 5, 15.5});
    ExpectTokens({{"[L060]", false}, {"[L120]", true}});
    PlaceInSigns(Chart, {10, 10.5, 11, 20, 23, 26, 29.5, 2, 5, 15.5});
    ExpectTokens({{"[L060]", true}, {"[L000]", false}, {"[L059]", false}});
    PlaceInSigns(Chart, {10.2, 10.9, 10.0, 20, 23, 26, 29.5, 2, 5, 15.5});
    ExpectTokens({{"[L000]", true}});
}

// Only the bodies after each body in code order are counted, so the same
// three degrees make a cluster in one order and not in another.
TEST_F(FactorFormulasTest, ClusterSizeDependsOnTheOrderOfTheBodies)
{
    PlaceInSigns(Chart, {11, 10, 12, 20, 23, 26, 29.5, 2, 5, 15.5});
    ExpectTokens({{"[L060]", true}});
    PlaceInSigns(Chart, {10, 11, 12, 20, 23, 26, 29.5, 2, 5, 15.5});
    ExpectTokens({{"[L060]", false}});
}

TEST_F(FactorFormulasTest, HouseCountCountsBodiesOrMeasuresTheHouse)
{
    ExpectTokens({{"[H01.M03]", true},  {"[H01.M04]", false}, {"[H01.N03]", false}, {"[H01.N02]", true},
                  {"[H03.M00]", true},  {"[H03.Q00]", true},  {"[H03.M01]", false}, {"[H03.M01}", true},
                  {"[H01.Z30]", true},  {"[H01.Z31]", false}, {"[H10.M02]", true},  {"[H01.Q01]", false},
                  {"[HAB.M01]", false}, {"[HAB.M01}", false}, {"[H01.M0 }", false}});
    Chart.HouseCusps[2] = 45.0;
    ExpectTokens({{"[H01.Z35]", true}, {"[H01.Z36]", false}});
}

TEST_F(FactorFormulasTest, PropertyLettersTestSignHouseAndDegree)
{
    ExpectTokens({
        {"[P-01.S01]", true},  {"[P-01.S02]", false}, {"[P-02.S13]", true},  {"[P-04.S15]", true},
        {"[P-04.S13]", false}, {"[P-05.S17]", true},  {"[P-06.S19]", true},  {"[P-06.S18]", false},
        {"[P-01.S20]", true},  {"[P-01.G16]", true},  {"[P-01.G15]", false}, {"[P-02.H05]", true},
        {"[P-05.H13]", true},  {"[P-01.H13]", false}, {"[P-01.H14]", true},  {"[P-08.H15]", true},
        {"[P-06.H16]", true},  {"[P-08.H17]", true},  {"[P-04.H18]", true},  {"[P-09.H19]", false},
        {"[P-09.H18]", true},  {"[P-01.E06]", true},  {"[P-01.E05]", false}, {"[P-01.T01]", true},
        {"[P-01.T02]", false}, {"[P-03.T02]", true},  {"[P-01.T04]", false}, {"[P-02.D20]", true},
        {"[P-02.D21]", false}, {"[P-06.D21]", true},  {"[P-01.016]", true},  {"[P-02.131]", true},
        {"[P-09.334]", true},  {"[P-09.333]", false}, {"[P-01.R05]", true},  {"[P-01.I99]", true},
        {"[C-01.C01]", true},  {"[C-01.S01]", true},  {"[C-05.G11]", true},  {"[P-01.S00]", false},
    });
}

// A subject in house V holds at once; one in the house before only through
// its conjunction with cusp V listed with the subject first.
TEST_F(FactorFormulasTest, PropertyUReadsTheHouseOrTheConjunctionWithItsCusp)
{
    ExpectTokens({{"[P-09.U11]", true}, {"[P-09.U12]", true}, {"[P-08.U11]", false}, {"[P-10.U10]", true}});
}

TEST_F(FactorFormulasTest, PropertyCodesTestDignityMotionAndCriticalDegrees)
{
    ExpectTokens({{"[P-06.SIR]", true},  {"[P-01.SIR]", false}, {"[P-01.SIE]", true},  {"[P-02.SIE]", false},
                  {"[P-05.SID]", true},  {"[P-06.SID]", false}, {"[P-07.SIF]", true},  {"[P-05.SIF]", false},
                  {"[P-03.RET]", true},  {"[P-01.RET]", false}, {"[P-07.STD]", true},  {"[P-09.STR]", true},
                  {"[P-01.DIR]", true},  {"[P-03.DIR]", false}, {"[P-01.CRD]", true},  {"[P-03.CRD]", false},
                  {"[P-02.INT]", false}, {"[P-01.SAB]", false}, {"[P-01.SAB}", true}});
    // House 1 from 10 to 70 degrees holds the whole of Taurus.
    Chart.HouseCusps[2] = 70.0;
    Chart.PointLongitudes[2] = 45.0;
    ExpectTokens({{"[P-02.INT]", true}, {"[P-01.INT]", false}});
}

TEST_F(FactorFormulasTest, AspectConditionReadsOnlyAspectsWithTheSubjectFirst)
{
    ExpectTokens({{"[PE01.S01]", true},  {"[PH01.S01]", false}, {"[PW01.S01]", true},  {"[PB04.S03]", true},
                  {"[PU04.S03]", false}, {"[PU03.S01]", true},  {"[PE03.S01]", false}, {"[PH10.S10]", false},
                  {"[PE06.S09]", false}, {"[PX06.S09]", true}});
}

TEST_F(FactorFormulasTest, SubjectLettersExpandToRulersHousesAndCusps)
{
    ExpectTokens({{"[D-02.S01]", true},  {"[I-05.S03]", true},  {"[I-09.S12]", true},  {"[D-09.S12]", false},
                  {"[D-09.S09]", true},  {"[R-01.S07]", true},  {"[O-11.S11]", true},  {"[R-11.S11]", false},
                  {"[A-01.S01]", true},  {"[A-01.S02]", false}, {"[A-10.S10]", true},  {"[A-03.S01]", false},
                  {"[P-00.S12]", true},  {"[P-00.S06]", false}, {"[D-00.S07]", true},  {"[D-00.S12]", false},
                  {"[I-00.S12]", true},  {"[P-98.S01]", false}, {"[P-26.R01]", false}});
    Chart.PlanetaryHourText = QStringLiteral("357");
    ExpectTokens({{"[P-98.S01]", true}, {"[P-99.S07]", true}, {"[P-99.S01]", false}});
    Chart.PlanetaryHourText = QStringLiteral("307");
    ExpectTokens({{"[P-99.R01]", false}});
}

// Rejected tokens stay false whatever their last character; a value that is
// merely false is inverted.
TEST_F(FactorFormulasTest, MalformedTokensAreFalseAndNeverInverted)
{
    ExpectTokens({{"[X-01.S01}", false},       {"[C-01.H01]", false},       {"[C-01.H01}", false},
                  {"[C-13.S01}", false},       {"[P-AB.S01}", false},       {"[P-01.Q01}", false},
                  {"[P-1 .S01}", false},       {"[P01.SAM.C13}", false},    {"[Z01.SAM.P01}", false},
                  {"[P01.SAM.PA1}", false},    {"[X-01.000.360}", false},   {"[C-13.000.360}", false},
                  {"[P-01.0A0.360}", false},   {"[C13.010.00.060}", false}, {"[P01.0A5.00.001}", false},
                  {"[P-01.S01x]", false},      {"[P-01.S01x}", true},       {"[P-01.S02}", true},
                  {"[P01.SAM.P03}", true}});
}

TEST_F(FactorFormulasTest, GenderMarksBarATokenEvenWhenInverted)
{
    Chart.ChartGender = QLatin1Char('F');
    ExpectTokens({{"{P-01.S01]", false}, {"{P-01.S02}", false}, {"(P-01.S01]", true}, {"{", false}});
    Chart.ChartGender = QLatin1Char('M');
    ExpectTokens({{"(P-01.S01]", false}, {"(P-01.S02}", false}, {"{P-01.S01]", true}});
    Chart.ChartGender = QLatin1Char('N');
    ExpectTokens({{"(P-01.S01]", true}, {"{P-01.S01]", true}});
}

TEST_F(FactorFormulasTest, RelationOfTwoSubjectsReadsAspectsAndRelations)
{
    ExpectTokens({
        {"[P01*MMM<P02]", false}, {"[P01.MMM<P02]", true},  {"[P01.MMM>P02]", false}, {"[P02.MMM<P01]", false},
        {"[P01*000.P07]", true},  {"[P01*000.P03]", false}, {"[P01.000.P03]", true},  {"[P01.000<P03]", false},
        {"[P05.HHH.P10]", true},  {"[P05.HHI.P10]", false}, {"[P04.HHM>P06]", false}, {"[P04.HHM<P06]", true},
        {"[P02.EEE.P06]", true},  {"[P02.EEM.P06]", true},  {"[P09.AAA.C12]", true},  {"[P02.PAR.P08]", true},
        {"[P02.CPR.P08]", false}, {"[P00.000.P07]", true},  {"[P07.000.P00]", false}, {"[P01.SAM.P01]", true},
        {"[P01.SAM.P03]", false}, {"[P01.SGN.P07]", true},  {"[P01.SGN.P02]", false}, {"[P01.TRI.P02]", true},
        {"[P01.TRI.P06]", true},  {"[P01.TRI.P05]", false}, {"[P01.HOU.P03]", true},  {"[P01.HOU.C01]", false},
        {"[C01.HOU.C01]", false}, {"[P02.DEG.C01]", true},  {"[P01.DEG.C01]", false}, {"[H05.SAM.P05]", true},
        {"[H05.SAM.P02]", true},  {"[H05.SAM.P01]", false}, {"[X05.SAM.P05]", true},
    });
}

// The Sun in house 5 takes the first slot of the subject, in place of the
// point the letter names.
TEST_F(FactorFormulasTest, SunInTheHouseTakesThePlaceOfThePointNamed)
{
    Chart.BodyHouses[1] = 5;
    ExpectTokens({{"[H05.SAM.P01]", true}, {"[H05.SAM.P02]", true}, {"[H05.SAM.P05]", false}});
}

TEST_F(FactorFormulasTest, LongitudeRangeIncludesTheLowAndExcludesTheHighDegree)
{
    ExpectTokens({{"[P-01.000.360]", true}, {"[P-01.015.016]", true}, {"[P-01.000.015]", false},
                  {"[PE01.010.020]", true}, {"[PH01.010.020]", false}, {"[C-10.280.281]", true},
                  {"[P-00.330.340]", true}, {"[P-00.340.360]", false}, {"[P-01.000.360}", false}});
}

TEST_F(FactorFormulasTest, FixedPositionMovesWithThePrecessionAndNeedsAStrictlySmallerDistance)
{
    ExpectTokens({{"[P01.015.00.001]", true},  {"[P01.015.00.000]", false}, {"[P01.014.30.030]", false},
                  {"[P01.014.30.031]", true},  {"[Q01.015.00.001]", true},  {"[Q00.015.00.001]", false},
                  {"[P00.015.00.001]", true},  {"[C01.010.00.001]", true},  {"[P01.015.00.001}", false}});
    // A century later the same star stands 1.3956 degrees further on.
    Chart.JulianCenturies = 2.0;
    ExpectTokens({{"[P01.013.36.001]", true}, {"[P01.015.00.001]", false}});
}

// A point the library could not compute (longitude -1) would otherwise read
// as Aries, as degree 359 and as a member of every range.
TEST_F(FactorFormulasTest, PointNotInUseHoldsNothingInAnyForm)
{
    ExpectTokens({{"[P-14.R01]", false},       {"[P-14.S01]", false},       {"[P-14.000.360]", false},
                  {"[P14.359.00.120]", false}, {"[P14.SGN.P14]", false},    {"[P14.SAM.P14]", false},
                  {"[H14.SAM.P14]", false}, {"[D-07.S07]", true}});
    Chart.PointLongitudes[7] = PointNotInUse;
    ExpectTokens({{"[H01.M03]", false}, {"[H01.M02]", true}, {"[D-07.S07]", false}});
}

TEST_F(FactorFormulasTest, ShortAndEmptyTokensAreReadWithinTheirEnds)
{
    ExpectTokens({{"", false},     {"[", false},         {"[P", false},        {"[P-0", false},
                  {"[P-01.", false}, {"[P-01.S01", false}, {"]", false},         {"}", true},
                  {"[MP]", false}, {"[L14", false},       {"[P01.SAM.P0", false}});
}

TEST(FactorFormulaSplit, SeparatesAtEveryPlusAndTrimsOnlyTheEnds)
{
    EXPECT_EQ(SplitFactorFormula(QStringLiteral("  a++b ")), QStringList({"a", "", "b"}));
    EXPECT_EQ(SplitFactorFormula(QStringLiteral("a +b+")), QStringList({"a ", "b", ""}));
    EXPECT_EQ(SplitFactorFormula(QString()), QStringList({""}));
}

TEST_F(FactorFormulasTest, FormulaHoldsOnlyWhenEveryTokenHolds)
{
    const std::vector<FactorCase> formulas = {
        {"[P-01.S01]+[P-02.S05]", true},
        {" [P-01.S01]+[P-02.S05]+[MPF] ", true},
        {"[P-01.S01]+[P-02.S04]", false},
        {"[P-01.S02]+[P-02.S05]", false},
        {"[P-01.S01]+[P-02.S04]+[MPF]", false},
        // The blank before "+" makes the first token eleven characters long.
        {"[P-01.S01] +[P-02.S05]", false},
        {"[P-01.S01]+", false},
        {"[P-01.S01]++[P-02.S05]", false},
        {"", false},
    };
    for (const FactorCase& c : formulas)
        EXPECT_EQ(IsFactors(QString::fromUtf8(c.Token), Factors()), c.Expected) << c.Token;
}

TEST(FactorFormulaLint, AcceptsEveryWellFormedToken)
{
    const QString formula = QStringLiteral(
        "[MPF]+[VOC]+[L14]+[L090]+[D000]+[H05.M02]+[H12.N00]+[H01.Z20]+[PE02.S05]+[P-03.RET]+{C-01.G11]"
        "+(A-12.H13}+[P-01.CRD]+[I-00.SIE]+[P-01.359]+[P01*MMM<P02]+[H05.SGN.X25]+[A12.PAR>C12]"
        "+[O01.072.R12]+[P-01.000.090]+[RH12.180.360]+[P01.029.50.060]+[Q25.359.59.999]");
    EXPECT_EQ(MalformedFactorTokens(formula), QStringList());
}

TEST(FactorFormulaLint, ReportsEachTokenNoFormReads)
{
    const QStringList bad = {
        "[P-01.S01] ",     // a stray blank before "+"
        "[P-01.S01x]",     // a length without a form
        "",                // two "+" in a row
        "[MPQ]",           // no such Moon phase
        "[L31]",           // no such lunar day
        "[LAB0]",          // orb not a number
        "[H13.M01]",       // no such house
        "[H01.Q01]",       // no such count
        "[Y-01.S01]",      // subject letter outside the form's set
        "[C-01.H01]",      // a cusp has no house
        "[R-13.S01]",      // no such house cusp
        "[P-01.SAB]",      // neither a property code nor a value
        "[P01.XYZ.P02]",   // no such relation or aspect
        "[P01.MMM.C13]",   // no such cusp
        "[X-01.000.360]",  // subject letter outside the range form's set
        "[P-01.0 0.360]",  // a blank inside a number
        "[101.015.00.001]" // the subject is not a letter
    };
    EXPECT_EQ(MalformedFactorTokens(bad.join(QLatin1Char('+'))), bad);
}

} // namespace
