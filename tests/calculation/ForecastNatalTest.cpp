// The forecast person's natal chart computed with a technique's own settings
// values, and the main window's chart computed before and after it.
#include "calculation/ForecastNatal.h"
#include "calculation/ChartKinds.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Angles.h"
#include "Swetest.h"

#include <gtest/gtest.h>

namespace {

// Einstein's birth: 14 March 1879, 10:50 UT, Ulm.
const QString BirthStamp = QStringLiteral("18790314105000");
// The coordinates stand in degrees and minutes: 48N24 is 48 + 24 / 60 = 48.4 and 010E00 is 10.0,
// the Latitude and Longitude handed to swetest below. Whoever changes one form has to change the
// other, or the cusps no longer agree.
const QString Record = BirthStamp + QLatin1Char('L') + BirthStamp + QStringLiteral("A test chart            M") +
                       QStringLiteral("48N24010E00") + QStringLiteral("gb01Test");
constexpr double Latitude = 48.4;
constexpr double Longitude = 10.0;

// Loads the natal kind's settings with the settings folder pointed at the source tree. The folder
// is a global, so its old value is kept before it is replaced and put back after each test.
class ForecastNatal : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEphemerisPath();
        Saved = SettingsFolder;
        SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
        Natal = LoadChartSettingsValue(QLatin1Char('N'));
        NatalOrbs = LoadOrbSettingsValue(QLatin1Char('N'));
    }
    void TearDown() override { SettingsFolder = Saved; }

    QString Saved;
    ChartSettingsValues Natal;
    OrbSettingsValues NatalOrbs;
};

// Everything the drawing reads from the main window's settings globals.
struct MainWindowGlobals {
    QString PointFlags;
    int Levels;
    bool Topocentric, Aberration, NightBirth;
    QString Rulership;
    SignTable Rulers, Exalted;
    int HouseSystem, PolarSystem;
    double CuspOrb;
    std::vector<int> Orbs;
    QStringList Styles;
    int Star1, Star2;
    QString Rule;
    int Applying, Separating;
    bool Signs;
    // Compares member by member, the doubles exactly. A global without a member here is not
    // watched by the leak test.
    bool operator==(const MainWindowGlobals&) const = default;
};

MainWindowGlobals MainWindowGlobalsNow()
{
    // The list fills the struct by position, so a new global needs its place in both, in the same
    // order.
    return {ChartPointFlags, SymbolLevels, TopocentricFlag, AberrationFlag, NightBirthFlag, RulershipOptions,
            SignRulers, SignRulers3, DefaultHouseSystem, PolarHouseSystem, HouseCuspOrb, OrbTable,
            OrbAspectsApplying, StarOrb1, StarOrb2, OrbRule, OrbApplyingPercent, OrbSeparatingPercent,
            OrbConsiderSigns};
}

// What the page shows of a computed chart.
struct ShownChart {
    std::vector<double> Longitudes, Cusps, Declinations;
    std::vector<int> Houses;
    QString Motion, Wheel;
    QStringList Aspects;
    std::vector<QString> Strength, Stars;
    int LunarDay;
    bool operator==(const ShownChart&) const = default;
};

ShownChart ShownOf(const ChartState& c)
{
    return {c.PointLongitudes, c.HouseCusps, c.Declinations, c.BodyHouses, c.MotionLetters, c.WheelPointList,
            c.AspectList, c.PlanetStrengthTexts, c.BodyStarTexts, c.LunarDay};
}

// The main window's current chart at a moment, computed as its live clock does.
ChartState LiveChart(const ChartSettingsValues& chart, const OrbSettingsValues& orbs)
{
    ChartState c;
    c.TimeBasis = QLatin1Char('U');
    // A fixed moment instead of the running clock, so that two calls have the same input and their
    // results can be compared exactly.
    c.ChartUtcStamp = QStringLiteral("20260312093000");
    c.ChartTime = TimestampToArray(c.ChartUtcStamp);
    c.GeoPosition = {55.75, 37.62};
    ChartRequest request;
    request.Kind = QLatin1Char('C');
    // The house system is derived from the place, so GeoPosition has to be filled before this
    // line.
    request.HouseSystem = HouseSystemOf(chart, c.GeoPosition[0]);
    CalculateChart(c, request, chart, orbs);
    return c;
}

// Items of aspects of one code (the code + 200 for antiscia) left out.
QStringList WithoutAspect(const QStringList& items, int code)
{
    QStringList kept;
    for (const QString& item : items) {
        // The aspect code stands in the third to fifth characters of an item. For code 120 the
        // items with 120 and 320 are dropped, and the others keep their order.
        const int found = item.mid(2, 3).toInt();
        if (found != code && found != code + 200)
            kept << item;
    }
    return kept;
}

TEST_F(ForecastNatal, LiveChartIsTheSameWithAForecastInBetween)
{
    // The globals are set from the same values that LiveChart is given, and recorded before any
    // forecast runs.
    ApplyChartSettings(Natal);
    ApplyOrbSettings(NatalOrbs);
    const MainWindowGlobals globals = MainWindowGlobalsNow();
    const ShownChart before = ShownOf(LiveChart(Natal, NatalOrbs));
    ASSERT_FALSE(before.Aspects.isEmpty());

    const TimeArray date{2026, 3, 12, 0, 0, 0};
    const Timestamp birth = BirthStamp;
    MovingPointData moving;
    int found = 0;
    // Kinds T, P and W have their own branches, W being the progression with direction -1. The
    // remaining kinds go through the directions, which take the kind's letter in lower case.
    for (const QChar kind : MovingChartKinds) {
        const TechniqueNatal natal = LoadTechniqueNatal(Record, kind);
        const QChar technique = kind.toLower();
        if (kind == QLatin1Char('T'))
            found += CalcTransitAspects(date, natal.Points, natal.Settings, QStringLiteral("11111111111111111"),
                                        moving).size();
        else if (kind == QLatin1Char('P') || kind == QLatin1Char('W'))
            found += CalcProgressionAspects(date, birth, kind == QLatin1Char('P') ? 1 : -1, natal.Points,
                                            natal.Settings, QStringLiteral("11111111111111111"), moving).size();
        else
            found += CalcDirectionAspects(date, birth, technique, natal.Points, natal.Settings,
                                          QStringLiteral("11111111111111111"), moving).size();
    }
    // The count is a sum over the kinds: it shows that the searches did some work, not that each
    // kind found an aspect.
    EXPECT_GT(found, 0);
    // The forecast kinds' settings differ from the natal kind's, so any of
    // them leaking into the main window would show.
    EXPECT_NE(LoadChartSettingsValue(QLatin1Char('T')).PointFlags, Natal.PointFlags);
    EXPECT_NE(LoadOrbSettingsValue(QLatin1Char('A')).Table, NatalOrbs.Table);

    // The globals are compared first, then a second chart from the same input, which would also
    // show a change kept outside these globals.
    EXPECT_TRUE(MainWindowGlobalsNow() == globals);
    EXPECT_TRUE(ShownOf(LiveChart(Natal, NatalOrbs)) == before);
}

TEST_F(ForecastNatal, NatalChartMatchesSwetest)
{
    const ChartState chart = CalcForecastNatalChart(Record, Natal, NatalOrbs);
    const QStringList lines = RunSwetest({QStringLiteral("-b14.3.1879"), QStringLiteral("-ut10:50:00"),
                                          QStringLiteral("-p0123456789"), QStringLiteral("-fPld"),
                                          QStringLiteral("-head")});
    const auto rows = ParseSwetestRows(lines);
    // The loop below indexes the rows without a check, so a short answer has to end the test here.
    // Points count from 1 and rows from 0: point 1 is compared with row 0.
    ASSERT_EQ(rows.size(), 10u);
    const NatalPoints points = NatalPointsOf(chart);
    for (int p = 1; p <= 10; ++p) {
        EXPECT_LT(AngleDistance(points.Longitudes[p] - rows[p - 1].Values.at(0)), 2e-6) << p;
    }
    // swetest takes the longitude before the latitude. HouseSystem counts from 1, hence the - 1
    // into the string of letters.
    const auto houses = ParseSwetestRows(RunSwetest(
        {QStringLiteral("-b14.3.1879"), QStringLiteral("-ut10:50:00"), QStringLiteral("-p0"), QStringLiteral("-fPl"),
         QStringLiteral("-head"),
         QStringLiteral("-house%1,%2,%3").arg(Longitude).arg(Latitude).arg(HouseSystemLetters.at(Natal.HouseSystem - 1))}));
    // Row 0 is the body asked for with -p0, so cusps 1 to 12 stand in rows 1 to 12 and at least 13
    // rows are needed.
    ASSERT_GE(houses.size(), 13u);
    for (int h = 1; h <= 12; ++h)
        EXPECT_LT(AngleDistance(points.Longitudes[FirstCuspCode + h - 1] - houses[h].Values.at(0)), 1e-5) << h;
}

// Kind T here differs from kind N in one switched-off point and in having no
// trines: the natal chart is the same, its wheel lacks the point, its aspect
// list lacks the trines, and the search mask lacks the point.
TEST_F(ForecastNatal, KindsDifferExactlyWhereTheirSettingsDiffer)
{
    ChartSettingsValues transit = Natal;
    transit.PointFlags = ShownPointFlags(Natal);
    // The flags count from zero and the point codes from one, so index 12 switches off point 13,
    // the code looked for in the wheel and in the search mask below.
    transit.PointFlags[12] = QLatin1Char('0'); // Chiron
    OrbSettingsValues transitOrbs = NatalOrbs;
    // The table is flat, with OrbColumnCount entries to a row, so clearing one column in each row
    // takes the trines from all pairs.
    for (int row = 0; row < OrbRowCount; ++row)
        transitOrbs.Table[row * OrbColumnCount + AspectColumn(120)] = OrbNotUsed;

    const ChartState n = CalcForecastNatalChart(Record, Natal, NatalOrbs);
    const ChartState t = CalcForecastNatalChart(Record, transit, transitOrbs);
    EXPECT_EQ(t.PointLongitudes, n.PointLongitudes);
    EXPECT_EQ(t.HouseCusps, n.HouseCusps);
    // If the natal list held no such aspect, the next comparison would pass even with the orb
    // having no effect.
    ASSERT_NE(WithoutAspect(n.AspectList, 120), n.AspectList);
    EXPECT_EQ(t.AspectList, WithoutAspect(n.AspectList, 120));
    QStringList wheel = n.WheelPointList.split(QLatin1Char('$'));
    const qsizetype removed = wheel.removeIf([](const QString& entry) { return entry.endsWith(QStringLiteral("13")); });
    // The match is on the last two characters of an entry, so the count makes sure that exactly
    // one entry was taken out.
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(t.WheelPointList, wheel.join(QLatin1Char('$')));

    const TechniqueSettings searchN = MakeTechniqueSettings(QLatin1Char('N'), Natal, NatalOrbs);
    const TechniqueSettings searchT = MakeTechniqueSettings(QLatin1Char('T'), transit, transitOrbs);
    for (int p = 1; p <= LastCuspCode; ++p)
        EXPECT_EQ(searchT.PointFlags.at(p - 1) == QLatin1Char('1'), searchN.PointFlags.at(p - 1) == QLatin1Char('1') && p != 13)
            << p;
}

// The aberration option of a kind reaches its natal chart: the light-time
// step moves every body by its speed times its light time, the houses stay.
TEST_F(ForecastNatal, AberrationOptionOfTheKindReachesItsNatalChart)
{
    ChartSettingsValues stepped = Natal;
    stepped.Aberration = !Natal.Aberration;
    const ChartState n = CalcForecastNatalChart(Record, Natal, NatalOrbs);
    const ChartState s = CalcForecastNatalChart(Record, stepped, NatalOrbs);
    EXPECT_EQ(s.HouseCusps, n.HouseCusps);
    // The option was turned round rather than set to a fixed value, so the test works whichever
    // way the settings file has it. The two charts are told apart here by the option's value.
    const ChartState& apparent = Natal.Aberration ? n : s;
    const ChartState& corrected = Natal.Aberration ? s : n;
    for (int p = 1; p <= 10; ++p) {
        const std::vector<double>& pos = apparent.BodyPositions[p];
        // A body at distance 1 moving 1 degree a day is shifted by 8.333 / 1440 = 0.00579 degrees.
        // The shift takes the sign of the speed, so for a retrograde body the corrected longitude
        // lies behind the apparent one.
        EXPECT_NEAR(Norm180(corrected.PointLongitudes[p] - apparent.PointLongitudes[p]),
                    apparent.LongitudeSpeeds[p] * pos.at(2) * 8.333 / 1440, 1e-9)
            << p;
    }
}

} // namespace
