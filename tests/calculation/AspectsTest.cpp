// The orb rules and the aspect list, each rule shown by a small chart.
#include "calculation/AspectOrbs.h"
#include "calculation/Planets.h"
#include "foundation/Errors.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class AspectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Orbs.Table.assign(OrbRowCount * OrbColumnCount, OrbNotUsed);
        Orbs.Rule = QStringLiteral("20");
        Orbs.ApplyingPercent = 100;
        Orbs.SeparatingPercent = 100;
        Orbs.ConsiderSigns = false;
        Chart.Rulership = QStringLiteral("00000");
        for (SignTable& table : Chart.Rulers)
            table.fill(0);
    }

    ChartSettingsValues Chart;
    OrbSettingsValues Orbs;

    // The same orb in arc-minutes for the aspect on every row.
    void SetOrbEverywhere(int angle, int minutes)
    {
        for (int row = 0; row < OrbRowCount; ++row)
            SetOrb(row, angle, minutes);
    }
    void SetOrb(int row, int angle, int minutes)
    {
        Orbs.Table[row * OrbColumnCount + AspectColumn(angle)] = minutes;
    }

    static void Place(ChartPositions& chart, PointCode code, double longitude, double speed = 0.0)
    {
        chart.PointLongitudes[code] = longitude;
        chart.BodyLongitudes[code] = longitude;
        chart.LongitudeSpeeds[code] = speed;
    }

    QStringList Natal(const ChartPositions& chart, QChar kind = QLatin1Char('N')) const
    {
        return CalcAspects(false, chart, ChartPositions{}, kind, Chart, Orbs);
    }
    double Orb(PointCode a, PointCode b, int angle, QChar technique, QChar kind) const
    {
        return GetOrbOf(Orbs.Table, Orbs.Rule, a, b, angle, technique, kind);
    }
};

TEST_F(AspectsTest, OrbRowsOfEveryKindOfPoint)
{
    const std::vector<std::pair<PointCode, int>> rows = {
        {1, 0},   {10, 9},  {23, 10}, {13, 11}, {14, 12}, {17, 12}, {11, 13}, {12, 13},
        {25, 13}, {18, 14}, {19, 14}, {24, 15}, {51, 16}, {57, 17}, {60, 18}, {54, 19},
        {52, 20}, {62, 20}, {20, 21}, {21, 22}, {22, 22}};
    for (const auto& [code, row] : rows)
        EXPECT_EQ(OrbRow(code), row) << code;
    EXPECT_THROW(OrbRow(0), ZError);
    EXPECT_THROW(OrbRow(26), ZError);
    EXPECT_EQ(AspectColumn(888), 21);
    EXPECT_EQ(AspectColumn(154), 19);
    EXPECT_EQ(AspectColumn(7), 0);
}

TEST_F(AspectsTest, CombinationRulesAndMarkedOrbs)
{
    SetOrb(0, 90, 300);            // Sun
    SetOrb(1, 90, OrbMarkedZero);  // Moon: " -000"
    SetOrb(2, 90, -240);           // Mercury: a marked 4 degrees
    SetOrb(16, 90, 120);           // Ascendant
    const QChar none = QLatin1Char('0');
    const QChar natal = QLatin1Char('N');
    Orbs.Rule = QStringLiteral("0");
    EXPECT_EQ(Orb(1, 2, 90, none, natal), 0.0);
    Orbs.Rule = QStringLiteral("1");
    EXPECT_EQ(Orb(1, 2, 90, none, natal), -5.0);
    EXPECT_EQ(Orb(1, 3, 90, none, natal), -5.0);
    Orbs.Rule = QStringLiteral("2");
    EXPECT_EQ(Orb(1, 3, 90, none, natal), -4.5);
    // A cusp takes part: the second rule character decides.
    Orbs.Rule = QStringLiteral("10");
    EXPECT_EQ(Orb(1, 51, 90, none, natal), 2.0);
    Orbs.Rule = QStringLiteral("01");
    EXPECT_EQ(Orb(1, 51, 90, none, natal), 5.0);
    // A row without the aspect rules it out whatever the other orb.
    EXPECT_EQ(Orb(1, 4, 90, none, natal), 0.0);
    EXPECT_EQ(Orb(1, 2, 60, none, natal), 0.0);
}

TEST_F(AspectsTest, TwoCuspsOnlyMeetInDoubleChartsAndDirections)
{
    SetOrbEverywhere(180, 300);
    EXPECT_EQ(Orb(51, 57, 180, QLatin1Char('0'), QLatin1Char('N')), 0.0);
    EXPECT_EQ(Orb(21, 60, 180, QLatin1Char('0'), QLatin1Char('N')), 0.0);
    EXPECT_EQ(Orb(51, 57, 180, QLatin1Char('0'), QLatin1Char('T')), 5.0);
    EXPECT_EQ(Orb(51, 57, 180, QLatin1Char('a'), QLatin1Char('N')), 5.0);

    ChartPositions chart;
    Place(chart, 51, 100);
    Place(chart, 57, 280);
    EXPECT_TRUE(Natal(chart).isEmpty());
    EXPECT_EQ(Natal(chart, QLatin1Char('T')),
              (QStringList{QStringLiteral("5118057S+-1296000"), QStringLiteral("5718051S+-1296000")}));
}

TEST_F(AspectsTest, ConjunctionOnTheMidheavenInNatalAndSynastryModes)
{
    SetOrbEverywhere(0, 300);
    ChartPositions chart;
    Place(chart, 1, 123.5, 1.0);
    Place(chart, 60, 123.5);
    EXPECT_EQ(Natal(chart), (QStringList{QStringLiteral("0100060S+0"), QStringLiteral("6000001S+0")}));
    ChartPositions second;
    Place(second, 60, 123.5);
    ChartPositions first;
    Place(first, 1, 123.5, 1.0);
    EXPECT_EQ(CalcAspects(true, first, second, QLatin1Char('Y'), Chart, Orbs), QStringList{QStringLiteral("0100060S+0")});
}

TEST_F(AspectsTest, ApplyingAndSeparatingCoefficients)
{
    SetOrbEverywhere(0, 300);  // 5 degrees
    Orbs.ApplyingPercent = 100;
    Orbs.SeparatingPercent = 50;
    // Sun behind Mars by 4.5 degrees and catching up: applying, full orb.
    ChartPositions applying;
    Place(applying, 1, 10.0, 1.0);
    Place(applying, 5, 14.5, 0.5);
    EXPECT_EQ(Natal(applying), (QStringList{QStringLiteral("0100005a+-16200"), QStringLiteral("0500001a+-16200")}));
    // The same distance growing: separating, half the orb.
    ChartPositions separating;
    Place(separating, 1, 10.0, 0.5);
    Place(separating, 5, 14.5, 1.0);
    EXPECT_TRUE(Natal(separating).isEmpty());
    Place(separating, 5, 12.0, 1.0);
    EXPECT_EQ(Natal(separating).value(0), QStringLiteral("0100005s+-7200"));
}

TEST_F(AspectsTest, BothSidesOfTheCircle)
{
    SetOrbEverywhere(90, 180);
    ChartPositions chart;
    Place(chart, 1, 10.0, 1.0);
    Place(chart, 2, 101.0, 13.0);  // Moon 91 degrees ahead: the other side
    Place(chart, 3, 280.5, 1.5);   // Mercury 89.5 degrees behind
    const QStringList items = Natal(chart);
    // Sun-Moon: D = -91, side 2, number N + 90 degrees.
    EXPECT_TRUE(items.contains(QStringLiteral("0109002s+-3600")));
    // Sun-Mercury: D = -270.5 (89.5 on side 1), number N - 90 degrees; the
    // faster Mercury closes the gap, so the square separates; 10 and 280 in
    // whole degrees make it partile.
    EXPECT_TRUE(items.contains(QStringLiteral("0109003S+-1297800")));
}

// The edge of the orb, where the list's quick refusal of far columns and the
// full distance test must agree: on both sides of the circle, across Aries,
// for the whole and for a narrowed effective orb.
TEST_F(AspectsTest, TheOrbsEdgeOnBothSidesAndAcrossAries)
{
    struct Case {
        int Angle;
        double Exact;
        int Percent;      // of the wide orb for applying and separating alike
        double Beyond;    // how far past the aspect the Moon stands, signed by side
        bool Found;
    };
    // A 3-degree orb (6 wide); at 200 % the effective orb is the wide one, and past it the
    // wide orb still bounds the aspect.
    const std::vector<Case> cases = {
        {90, 90.0, 200, 6.0 - 1e-6, true},        {90, 90.0, 200, 6.0 + 1e-6, false},
        {90, 90.0, 200, -(6.0 - 1e-6), true},     {90, 90.0, 200, -(6.0 + 1e-6), false},
        {90, 90.0, 100, 3.0 - 1e-6, true},        {90, 90.0, 100, 3.0 + 1e-6, false},
        {90, 90.0, 50, 1.5 - 1e-6, true},         {90, 90.0, 50, -(1.5 + 1e-6), false},
        {90, 90.0, 300, -(6.0 - 1e-6), true},     {90, 90.0, 300, 6.0 + 1e-6, false},
        {0, 0.0, 200, 6.0 - 1e-6, true},          {0, 0.0, 200, -(6.0 + 1e-6), false},
        {180, 180.0, 200, -(6.0 - 1e-6), true},   {180, 180.0, 200, 6.0 + 1e-6, false},
        {51, 51.4285714, 200, 6.0 - 1e-6, true},  {51, 51.4285714, 200, 6.0 + 1e-6, false},
        {154, 154.285714, 200, -(6.0 - 1e-6), true}, {154, 154.285714, 200, -(6.0 + 1e-6), false},
    };
    for (const Case& c : cases) {
        for (const double side : {1.0, -1.0}) {
            SetUp();
            SetOrb(0, c.Angle, 180);
            SetOrb(1, c.Angle, 180);
            Orbs.ApplyingPercent = c.Percent;
            Orbs.SeparatingPercent = c.Percent;
            ChartPositions chart;
            const double sun = 358.5;
            Place(chart, 1, sun);
            Place(chart, 2, std::fmod(sun + side * (c.Exact + c.Beyond) + 720.0, 360.0));
            const QString prefix = QStringLiteral("01%1").arg(c.Angle, 3, 10, QLatin1Char('0')) + QStringLiteral("02");
            const QStringList items = Natal(chart);
            const bool found = std::any_of(items.cbegin(), items.cend(),
                                           [&](const QString& item) { return item.startsWith(prefix); });
            EXPECT_EQ(found, c.Found) << "angle " << c.Angle << " percent " << c.Percent << " beyond " << c.Beyond
                                      << " side " << side;
        }
    }
}

TEST_F(AspectsTest, ConsideringSignsAffectsWholeSignAspectsOnly)
{
    SetOrbEverywhere(90, 180);
    SetOrbEverywhere(120, 180);
    SetOrbEverywhere(45, 180);
    ChartPositions square;  // 29 Aries and 1 Leo: 92 degrees, signs four apart
    Place(square, 1, 29.0);
    Place(square, 2, 121.0);
    ChartPositions trine;   // 1 Aries and 29 Cancer: 118 degrees, signs three apart
    Place(trine, 1, 1.0);
    Place(trine, 2, 119.0);
    ChartPositions semiSquare;  // 28 Aries and 14 Gemini: 46 degrees, two signs
    Place(semiSquare, 1, 28.0);
    Place(semiSquare, 2, 74.0);
    EXPECT_FALSE(Natal(square).isEmpty());
    EXPECT_FALSE(Natal(trine).isEmpty());
    EXPECT_FALSE(Natal(semiSquare).isEmpty());
    Orbs.ConsiderSigns = true;
    EXPECT_TRUE(Natal(square).isEmpty());
    EXPECT_TRUE(Natal(trine).isEmpty());
    EXPECT_FALSE(Natal(semiSquare).isEmpty());
}

TEST_F(AspectsTest, AntiscionAspectsTestTheAntiscionsSign)
{
    SetOrbEverywhere(0, 120);
    Orbs.ConsiderSigns = true;
    // Moon at 20 Virgo has its antiscion at 10 Aries, on the Sun; the bodies
    // themselves are five signs apart.
    ChartPositions chart;
    Place(chart, 1, 10.25, 1.0);
    Place(chart, 2, 170.0, 13.0);
    EXPECT_EQ(Natal(chart), (QStringList{QStringLiteral("0120002S+900"), QStringLiteral("0220001S+900")}));
    // An antiscion in the neighbouring sign is no conjunction under the option.
    Place(chart, 1, 29.5, 1.0);
    Place(chart, 2, 151.0, 13.0);  // antiscion 29 Aries
    EXPECT_FALSE(Natal(chart).isEmpty());
    Place(chart, 2, 149.0, 13.0);  // antiscion 1 Taurus
    EXPECT_TRUE(Natal(chart).isEmpty());
}

TEST_F(AspectsTest, AntisciaAreNotTakenToHouseCusps)
{
    SetOrbEverywhere(0, 120);
    ChartPositions chart;
    Place(chart, 1, 10.0);
    Place(chart, 51, 170.0);  // the Sun sits on the cusp's antiscion
    EXPECT_TRUE(Natal(chart).isEmpty());
}

TEST_F(AspectsTest, PartileAndSeptiles)
{
    SetOrbEverywhere(0, 120);
    SetOrbEverywhere(51, 60);
    ChartPositions chart;
    Place(chart, 1, 10.2);
    Place(chart, 2, 10.9);
    EXPECT_EQ(Natal(chart).value(0), QStringLiteral("0100002S+-2520"));  // same whole degree
    Place(chart, 2, 11.1);
    EXPECT_EQ(Natal(chart).value(0), QStringLiteral("0100002s+-3240"));
    ChartPositions septile;
    Place(septile, 1, 0.0);
    Place(septile, 2, 51.4285714);
    EXPECT_EQ(Natal(septile).value(0).left(8), QStringLiteral("0105102s"));
}

TEST_F(AspectsTest, ParallelsAndContraparallels)
{
    SetOrbEverywhere(777, 60);
    SetOrbEverywhere(888, 60);
    ChartPositions chart;
    Place(chart, 1, 100.0);
    Place(chart, 2, 300.0);
    chart.Declinations[1] = 20.0;
    chart.DeclinationsAhead[1] = 20.0;
    chart.Declinations[2] = 20.5;
    chart.DeclinationsAhead[2] = 20.4;  // closing in
    EXPECT_EQ(Natal(chart), (QStringList{QStringLiteral("0177702A+-1800"), QStringLiteral("0277701A+-1800")}));
    chart.Declinations[2] = -20.3;
    chart.DeclinationsAhead[2] = -20.4;  // drawing apart
    EXPECT_EQ(Natal(chart).value(0), QStringLiteral("0188802S+-1080"));
    // The Part of Fortune and the cusps have no declination in the list.
    Place(chart, 20, 200.0);
    chart.Declinations[20] = 20.0;
    EXPECT_EQ(Natal(chart).size(), 2);
}

TEST_F(AspectsTest, MarkedOrbsMarkTheirItems)
{
    SetOrbEverywhere(60, 120);
    SetOrb(3, 60, -120);  // Venus
    ChartPositions chart;
    Place(chart, 1, 0.0);
    Place(chart, 4, 61.0);
    EXPECT_EQ(Natal(chart).value(0), QStringLiteral("0106004s--3600"));
}

TEST_F(AspectsTest, MutualReceptionsIncludingAriesAndPisces)
{
    ChartPositions chart;
    // Traditional rulers: Venus in Aries, Mars in Taurus.
    Chart.Rulership = QStringLiteral("11111");
    Place(chart, 4, 10.0);
    Place(chart, 5, 40.0);
    EXPECT_EQ(Natal(chart), (QStringList{QStringLiteral("0450105"), QStringLiteral("0550104")}));
    // The ruler table: Mars in Pisces, Neptune in Aries.
    Chart.Rulership = QStringLiteral("21111");
    Chart.Rulers[0] = {5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
    ChartPositions table;
    Place(table, 5, 350.0);
    Place(table, 9, 5.0);
    EXPECT_EQ(GetMutualReception(5, 9, 350.0, 5.0, Chart), 1);
    EXPECT_EQ(Natal(table).value(0), QStringLiteral("0550109"));
    // Exaltation wins over rulership: Sun in Libra, Saturn in Aries.
    Chart.Rulers[2] = {1, 2, 0, 6, 0, 3, 7, 0, 0, 5, 0, 4};
    EXPECT_EQ(GetMutualReception(1, 7, 190.0, 5.0, Chart), 2);
    // Each in the sign of the other's fall: Sun in Aries, Saturn in Libra.
    EXPECT_EQ(GetMutualReception(1, 7, 5.0, 190.0, Chart), 4);
    EXPECT_EQ(GetMutualReception(1, 7, 5.0, 100.0, Chart), 0);
    // Outside mode 1 to 3 only exaltation and fall count.
    Chart.Rulership = QStringLiteral("0");
    EXPECT_EQ(GetMutualReception(5, 9, 350.0, 5.0, Chart), 0);
}

TEST_F(AspectsTest, PointsNotInUseAreSkipped)
{
    SetOrbEverywhere(0, 300);
    ChartPositions chart;
    Place(chart, 1, 10.0);
    Place(chart, 13, PointNotInUse);  // Chiron the library could not compute
    EXPECT_TRUE(Natal(chart).isEmpty());
}

} // namespace

namespace {

// The aspect list reads its orbs from a table built once per settings value:
// for every pair of points that has an orb row, every aspect and chart kind,
// the table holds what the orb rule gives, on orb settings of every sort of
// cell (unused, marked, marked zero) and every combination rule.
TEST(AspectOrbs, TheTableHoldsWhatTheOrbRuleGives)
{
    quint32 seed = 2718281u;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(range));
    };
    std::vector<PointCode> codes;
    for (PointCode code = 1; code <= LastCuspCode; ++code) {
        try {
            OrbRow(code);
            codes.push_back(code);
        } catch (const std::exception&) {
        }
    }
    ASSERT_GT(codes.size(), 30u);
    for (const QString& rule : {QStringLiteral("00"), QStringLiteral("12"), QStringLiteral("21"), QStringLiteral("2")}) {
        OrbSettingsValues orbs;
        orbs.Rule = rule;
        for (int& cell : orbs.Table) {
            switch (next(5)) {
            case 0: cell = OrbNotUsed; break;
            case 1: cell = OrbMarkedZero; break;
            case 2: cell = -next(600); break;
            default: cell = next(900); break;
            }
        }
        for (const QChar kind : QStringLiteral("NYZHa")) {
            const AspectOrbTable& table = AspectOrbsFor(orbs, kind);
            ASSERT_TRUE(table.IsFor(orbs, kind));
            for (const PointCode a : codes)
                for (const PointCode b : codes) {
                    const double* wide = table.ForPair(a, b).Orbs;
                    for (int column = 0; column < OrbColumnCount; ++column) {
                        const double expected =
                            2 * GetOrbOf(orbs.Table, orbs.Rule, a, b, AspectAngles[column], QLatin1Char('0'), kind);
                        ASSERT_EQ(wide == nullptr ? 0.0 : wide[column], expected)
                            << rule.toStdString() << ' ' << kind.toLatin1() << ' ' << a << '-' << b << " column "
                            << column;
                    }
                }
        }
        OrbSettingsValues changed = orbs;
        changed.Table[5] = changed.Table[5] == 60 ? 61 : 60;
        EXPECT_FALSE(AspectOrbsFor(orbs, QLatin1Char('N')).IsFor(changed, QLatin1Char('N')));
        EXPECT_TRUE(AspectOrbsFor(changed, QLatin1Char('N')).IsFor(changed, QLatin1Char('N')));
        // The percentages bound how far from its angle an aspect is looked for.
        OrbSettingsValues separating = orbs;
        separating.SeparatingPercent += 10;
        EXPECT_FALSE(AspectOrbsFor(orbs, QLatin1Char('N')).IsFor(separating, QLatin1Char('N')));
    }
}

// A pair is tested only against the aspects whose reach takes in its distance: the reach is
// never short of the orb an aspect is taken within, applying or separating, nor past the doubled
// orb; at every distance where the longitude test's own first check passes (at the reaches' edges,
// at the aspects themselves and at the edges of the table's distance bands), the column is among
// those offered.
TEST(AspectOrbs, EveryAspectWithinItsOrbIsOfferedAtItsDistance)
{
    quint32 seed = 1618033u;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(range));
    };
    OrbSettingsValues orbs;
    orbs.Rule = QStringLiteral("21");
    for (int& cell : orbs.Table)
        cell = next(4) == 0 ? OrbNotUsed : next(4) == 0 ? -next(900) : next(1200);
    std::vector<PointCode> codes;
    for (const PointCode code : {1, 2, 5, 10, 11, 13, 16, 21, 23, 51, 60}) {
        try {
            OrbRow(code);
            codes.push_back(code);
        } catch (const std::exception&) {
        }
    }
    ASSERT_GE(codes.size(), 8u);
    for (const auto& [applying, separating] : {std::pair{100, 100}, std::pair{70, 130}, std::pair{250, 40}}) {
        orbs.ApplyingPercent = applying;
        orbs.SeparatingPercent = separating;
        for (const QChar kind : QStringLiteral("NY")) {
            const AspectOrbTable& table = AspectOrbsFor(orbs, kind);
            for (const PointCode a : codes)
                for (const PointCode b : codes) {
                    const AspectOrbTable::PairOrbs pair = table.ForPair(a, b);
                    if (pair.Orbs == nullptr)
                        continue;
                    std::vector<double> distances;
                    for (int band = 0; band <= AspectOrbTable::DistanceBands; ++band)
                        for (const double off : {-1e-12, 0.0, 1e-12})
                            distances.push_back(band * AspectOrbTable::DistanceBand + off);
                    for (int column = 0; column < OrbColumnCount; ++column) {
                        const double exact = ExactAngle(AspectAngles[column]);
                        const double reach = pair.Reach[column];
                        const double wide = std::fabs(pair.Orbs[column]);
                        for (const int percent : {applying, separating})
                            ASSERT_GE(reach, std::min(wide, std::fabs(pair.Orbs[column] * 0.005 * percent)));
                        ASSERT_LE(reach, wide);
                        for (const double d : {exact - reach, exact, exact + reach})
                            for (const double off : {-2e-9, -1e-12, 0.0, 1e-12, 2e-9})
                                distances.push_back(d + off);
                    }
                    for (int column = 0; column < OrbColumnCount; ++column) {
                        const bool used = pair.Orbs[column] != 0.0;
                        ASSERT_EQ((pair.Columns >> column & 1u) != 0, used) << a << '-' << b << " column " << column;
                        const int angle = AspectAngles[column];
                        if (!used || angle == ParallelCode || angle == ContraparallelCode)
                            continue;
                        const double exact = ExactAngle(angle);
                        for (const double folded : distances) {
                            if (folded < 0.0 || folded > 180.0 ||
                                !(std::fabs(folded - exact) < pair.Reach[column] + 1e-9))
                                continue;
                            ASSERT_TRUE(ColumnsNear(pair, folded) >> column & 1u)
                                << kind.toLatin1() << ' ' << a << '-' << b << " column " << column << " at " << folded;
                        }
                    }
                }
        }
    }
}

// An item's text is the pair's key in two, three and two digits, then the
// letter, the orb's mark and the number; a reception has the key alone.
TEST(AspectOrbs, ItemTextsAsTheListWritesThem)
{
    QStringList items;
    AppendAspectItem(items, 1, 0, 2, QLatin1Char('a'), QLatin1Char('+'), 12345);
    AppendAspectItem(items, 10, 290, 51, QLatin1Char('S'), QLatin1Char('-'), -7);
    AppendAspectItem(items, 62, 888, 9, QLatin1Char('A'), QLatin1Char('+'), 0);
    AppendAspectItem(items, 3, 1088, 4, QLatin1Char('s'), QLatin1Char('+'), -1296000);
    AppendAspectItem(items, 2, 503, 7);
    EXPECT_EQ(items, QStringList({QStringLiteral("0100002a+12345"), QStringLiteral("1029051S--7"),
                                  QStringLiteral("6288809A+0"), QStringLiteral("03108804s+-1296000"),
                                  QStringLiteral("0250307")}));
}

} // namespace
