// The forecast aspect search and its moving charts: the search's own rules on
// hand-made charts, the moving charts against swetest at births from 1800 to
// 2100, and the main window's settings left as they were.
#include "calculation/ForecastSearch.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/utils/Angles.h"
#include "ForecastReference.h"
#include "support/MessageHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Every factor on except "main aspects only".
const QString AllFactors = QStringLiteral("11111111110111111");

// One orb in arc-minutes for every pair and aspect given; the rest has none.
struct OrbFixture {
    OrbSettingsValues Orbs;
    ChartSettingsValues Chart;

    OrbFixture()
    {
        Orbs.Rule = QStringLiteral("22");
        Chart.PointFlags = QString(25, QLatin1Char('1'));
    }
    // Writes the orb into the aspect's column in each row, so it holds for all pairs. The fixture
    // itself is changed and returned, which lets calls be chained. A negative number of minutes is
    // a marked orb.
    OrbFixture& Orb(int angle, int minutes)
    {
        for (int row = 0; row < OrbRowCount; ++row)
            Orbs.Table[row * OrbColumnCount + AspectColumn(angle)] = minutes;
        return *this;
    }
    // Builds the settings anew at each call. A test that changes Orbs or Chart afterwards has to
    // call this again for the change to reach the search.
    TechniqueSettings Settings(QChar kind = QLatin1Char('T')) const { return MakeTechniqueSettings(kind, Chart, Orbs); }
};

// A chart with a single moving point; the other slots keep their defaults. Slots count from zero
// and are not point codes: slot 6 is reported as point 7, and slot 10 as point 13.
MovingPointData OnePoint(int slot, double longitude, double speed)
{
    MovingPointData moving;
    moving.Slots[slot] = {true, longitude, speed, false, 0.0, 0.0};
    return moving;
}

// Sets the longitudes of the listed points by code. The points left out keep the default that
// marks them as not in use, so they cannot become targets.
NatalPoints NatalWith(std::initializer_list<std::pair<PointCode, double>> points)
{
    NatalPoints natal;
    for (const auto& [code, longitude] : points)
        natal.Longitudes[code] = longitude;
    return natal;
}

struct SearchCase {
    const char* What;
    int Slot;
    double Moving;
    double Speed;
    double Natal;     // longitude of the natal Sun
    QChar Technique;
    QStringList Expected;
};

// An item is the moving point in two digits, the aspect code in three, the natal point in two, the
// letter, the day mark and the distance in arc-seconds. The trine at 217.5 is 117.5 from the Sun,
// 2.5 degrees short, which gives 07 120 01 a 8 -9000. At 0.03 degrees a day exactness is some 83
// days off, so the day digit stands at its cap of 8.
TEST(ForecastSearch, WorkedExamples)
{
    // The orbs are in arc-minutes: 240 gives the trine four degrees, so the cases 2.5 degrees from
    // exactness are inside it.
    const TechniqueSettings settings = OrbFixture().Orb(0, 60).Orb(120, 240).Orb(180, 300).Orb(51, 120).Settings();
    // In the last case Saturn is 0.3 degrees past the Sun, or 1080 arc-seconds. At 0.125 a day
    // that is 2.4 days ago, and counting from one makes it day 3. The septile is measured from 360
    // / 7 degrees: 51.5 - 0.2 = 51.3 is 0.12857 short, which rounds to -463.
    const std::vector<SearchCase> cases = {
        {"Saturn direct exactly on the Sun", 6, 100.0, 0.03, 100.0, QLatin1Char('t'), {"0700001S10"}},
        {"Saturn retrograde exactly on the Sun", 6, 100.0, -0.03, 100.0, QLatin1Char('t'), {"0700001A00"}},
        {"applying trine 2 30 short", 6, 217.5, 0.03, 100.0, QLatin1Char('t'), {"0712001a8-9000"}},
        {"retrograde trine from the other side", 6, 342.5, -0.03, 100.0, QLatin1Char('t'), {"0712001a89000"}},
        {"opposition inside the orb: one item", 6, 281.0, 0.5, 100.0, QLatin1Char('t'), {"0718001s33600"}},
        {"Moon conjunction within the day", 1, 99.9, 13.0, 100.8, QLatin1Char('t'), {"0200001a0-3240"}},
        {"septile is never partile", 4, 51.5, 0.5, 0.2, QLatin1Char('t'), {"0505101a0-463"}},
        {"upper-case technique writes a plus", 6, 100.0, 0.03, 100.0, QLatin1Char('T'), {"0700001S+0"}},
        {"separating days count from one", 6, 100.3, 0.125, 100.0, QLatin1Char('t'), {"0700001S31080"}},
    };
    for (const SearchCase& c : cases) {
        const ForecastAspects found = FindAspects(OnePoint(c.Slot, c.Moving, c.Speed), NatalWith({{1, c.Natal}}),
                                                  settings, c.Technique, AllFactors);
        // The whole list is compared, so an aspect reported twice fails too. The opposition could
        // be, since its two sides fall on the same degree.
        EXPECT_EQ(ItemTexts(found), c.Expected) << c.What;
    }
}

TEST(ForecastSearch, MarkedOrbWritesMinusForUpperCase)
{
    // The minus sign is only a mark on the orb: the aspect is still found, and an upper-case
    // technique writes a minus where an unmarked orb gives a plus.
    const TechniqueSettings settings = OrbFixture().Orb(0, -60).Settings();
    const auto found = FindAspects(OnePoint(6, 100.0, 0.03), NatalWith({{1, 100.0}}), settings, QLatin1Char('T'),
                                   AllFactors);
    EXPECT_EQ(ItemTexts(found), QStringList{"0700001S-0"});
}

TEST(ForecastSearch, SignsOptionDropsOnlyAspectsOfWholeSigns)
{
    OrbFixture fixture;
    fixture.Orb(150, 120).Orb(144, 900);
    // The two points are 149 degrees 40 minutes apart, within two degrees of 150 and within
    // fifteen of 144. By signs they stand in the first and the ninth, four signs apart the short
    // way where a 150 needs five. The 144 is no whole number of signs, so the option leaves it in.
    const NatalPoints natal = NatalWith({{1, 240.0 + 10.0 / 60}});
    const MovingPointData moving = OnePoint(6, 29.0 + 50.0 / 60, 0.03);
    EXPECT_EQ(FindAspects(moving, natal, fixture.Settings(), QLatin1Char('t'), AllFactors).size(), 2u);
    fixture.Orbs.ConsiderSigns = true;
    const auto found = FindAspects(moving, natal, fixture.Settings(), QLatin1Char('t'), AllFactors);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Angle, 144);
}

TEST(ForecastSearch, PercentagesAboveTwoHundredWidenTheOrb)
{
    OrbFixture fixture;
    fixture.Orb(0, 60);
    // The percentage is taken of the orb as given: 300 % of 60 minutes is three degrees, and the
    // aspect 2.5 degrees short falls inside.
    fixture.Orbs.ApplyingPercent = 300;
    // Two and a half degrees short: outside twice the orb, inside three times it.
    const auto found = FindAspects(OnePoint(6, 97.5, 0.03), NatalWith({{1, 100.0}}), fixture.Settings(),
                                   QLatin1Char('t'), AllFactors);
    EXPECT_EQ(ItemTexts(found), QStringList{"0700001a8-9000"});
}

TEST(ForecastSearch, StandstillAndTinySpeedsCapTheDayDigit)
{
    OrbFixture fixture;
    fixture.Orb(0, 60).Orb(ParallelCode, 60);
    // Days to exactness are distance over speed. Half a degree at 1e-300 a day is 5e299 days, far
    // beyond an integer, and at zero speed there is no quotient at all, so the digit has to be
    // capped before it is converted.
    for (const double speed : {0.0, 1e-300, -1e-300}) {
        MovingPointData moving = OnePoint(6, 99.5, speed);
        moving.Slots[6].HasDeclination = true;
        moving.Slots[6].Declination = 10.2;
        moving.Slots[6].DeclinationSpeed = speed;
        NatalPoints natal = NatalWith({{1, 100.0}});
        natal.Declinations[1] = 10.0;
        const auto found = FindAspects(moving, natal, fixture.Settings(), QLatin1Char('t'), AllFactors);
        ASSERT_EQ(found.size(), 2u) << speed;
        // At 99.5 the point is short of the Sun. Standing still or creeping forward it gets the
        // applying cap 8; creeping backward it moves away and gets the separating cap 9.
        EXPECT_EQ(found[0].DayMark, speed < 0 ? QLatin1Char('9') : QLatin1Char('8')) << speed;
        EXPECT_EQ(found[1].Angle, ParallelCode);
        // The declinations 10.2 and 10.0 are 0.2 degrees apart, which is 720 arc-seconds.
        EXPECT_EQ(found[1].Distance, 720);
        EXPECT_TRUE(found[1].DayMark == QLatin1Char('8') || found[1].DayMark == QLatin1Char('9')) << speed;
    }
}

TEST(ForecastSearch, MainAspectsOnlyRules)
{
    struct Rule { PointCode A; int G; PointCode B; char T; bool Allowed; };
    // The order of the two points counts: for t, 6 30 4 is allowed and 4 30 6 is refused. So does
    // the technique: 3 30 4 is refused for p and allowed for a. Point 2 is held more tightly than
    // the others, a 45 to itself being refused for p where 3 45 3 passes. Point 13 is refused even
    // a conjunction, while 51 may take a square.
    const std::vector<Rule> rules = {
        {2, 0, 5, 't', true},    {2, 90, 5, 't', false},  {2, 777, 5, 't', true},  {2, 90, 2, 't', true},
        {2, 45, 2, 't', false},  {6, 30, 4, 't', true},   {6, 135, 4, 't', true},  {6, 72, 4, 't', false},
        {4, 30, 6, 't', false},  {4, 120, 6, 't', true},  {7, 90, 7, 't', true},   {6, 90, 13, 't', false},
        {6, 0, 13, 't', false},  {5, 90, 51, 't', true},  {3, 45, 3, 'p', true},   {2, 45, 2, 'p', false},
        {2, 90, 2, 'p', true},   {2, 90, 3, 'p', false},  {3, 90, 4, 'p', true},   {3, 30, 4, 'p', false},
        {3, 0, 13, 'p', false},  {3, 90, 51, 'p', true},  {3, 90, 60, 'w', true},  {3, 30, 4, 'a', true},
        {1, 150, 20, 'z', true},
    };
    // This asks the rule directly; the next test shows that the search applies it when the factor
    // is on.
    for (const Rule& r : rules)
        EXPECT_EQ(IsForecastAspectAllowed(r.A, r.G, r.B, QLatin1Char(r.T)), r.Allowed)
            << r.A << ' ' << r.G << ' ' << r.B << ' ' << r.T;
}

TEST(ForecastSearch, MainAspectsOnlyFlagFiltersTheSearch)
{
    const TechniqueSettings settings = OrbFixture().Orb(0, 60).Orb(90, 120).Settings();
    QString flags = AllFactors;
    // The Moon at 10 is exactly on the Sun and 90.5 degrees from point 3, half a degree off a
    // square. With the factor on the square goes, as the rule table has it for point 2 and another
    // point.
    const NatalPoints natal = NatalWith({{1, 10.0}, {3, 100.5}});
    EXPECT_EQ(FindAspects(OnePoint(1, 10.0, 13.0), natal, settings, QLatin1Char('t'), flags).size(), 2u);
    // Factors are numbered from one and the flag string from zero, hence the - 1 here and wherever
    // a factor is switched.
    flags[MainAspectsOnly - 1] = QLatin1Char('1');
    const auto found = FindAspects(OnePoint(1, 10.0, 13.0), natal, settings, QLatin1Char('t'), flags);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Angle, 0);
}

TEST(ForecastSearch, MoonOnlyAndInnerProgressionsLimitTheSlots)
{
    const TechniqueSettings settings = OrbFixture().Orb(0, 60).Settings();
    MovingPointData moving;
    // All fifteen slots stand on the natal Sun, so the number of aspects found is the number of
    // slots that were searched.
    for (int slot = 0; slot < ForecastPointSlots; ++slot)
        moving.Slots[slot] = {true, 50.0, 0.5, false, 0, 0};
    const NatalPoints natal = NatalWith({{1, 50.0}});
    EXPECT_EQ(FindAspects(moving, natal, settings, QLatin1Char('t'), AllFactors).size(), 15u);
    // The last argument limits the search to the Moon, point 2, whatever the factor flags say
    // about the other slots.
    const auto moon = FindAspects(moving, natal, settings, QLatin1Char('t'), AllFactors, true);
    ASSERT_EQ(moon.size(), 1u);
    EXPECT_EQ(moon[0].Moving, 2);
    QString flags = AllFactors;
    flags[ProgressAllPoints - 1] = QLatin1Char('0');
    // With the factor off a progression searches five of the fifteen slots; the same chart
    // searched as a transit gave all of them.
    EXPECT_EQ(FindAspects(moving, natal, settings, QLatin1Char('p'), flags).size(), 5u);
    EXPECT_EQ(FindAspects(moving, natal, settings, QLatin1Char('p'), AllFactors).size(), 15u);
}

TEST(ForecastSearch, NatalPointsOutOfMaskOrUseAreNeverTargets)
{
    OrbFixture fixture;
    fixture.Orb(0, 60);
    // The leading 0 switches off the Sun. Points 2, 51 and 21 stay possible, and of these 51 and
    // 21 also need the TransitAngleTargets factor.
    fixture.Chart.PointFlags = QStringLiteral("0111111111111111111111111");
    const NatalPoints natal = NatalWith({{1, 50.0}, {2, 50.0}, {51, 50.0}, {21, 50.0}});
    QString flags = AllFactors;
    flags[TransitAngleTargets - 1] = QLatin1Char('0');
    const auto transit = FindAspects(OnePoint(6, 50.0, 0.1), natal, fixture.Settings(), QLatin1Char('t'), flags);
    ASSERT_EQ(transit.size(), 1u);
    EXPECT_EQ(transit[0].Natal, 2);
    // The factor brings back points 51 and 21 beside the Moon. The Sun would make four, but its
    // flag still keeps it out.
    EXPECT_EQ(FindAspects(OnePoint(6, 50.0, 0.1), natal, fixture.Settings(), QLatin1Char('t'), AllFactors).size(), 3u);
}

TEST(ForecastSearch, PointFlagsMissingFromTheSettingsSwitchNoNatalPointOff)
{
    // A kind whose chart settings hold no point flags, or too few, searches
    // every natal point the flags do not name: the Sun is not switched off
    // by an empty mask.
    const struct {
        // A flag counts just for the point at its place in the string: "10" keeps point 1 and
        // drops point 2, while 13 and 51 lie past its end and stay in.
        const char* Flags;
        std::vector<PointCode> Searched;
    } cases[] = {{"", {1, 2, 13, 51}}, {"0", {2, 13, 51}}, {"10", {1, 13, 51}}};
    OrbFixture fixture;
    fixture.Orb(0, 60);
    const NatalPoints natal = NatalWith({{1, 50.0}, {2, 50.0}, {13, 50.0}, {51, 50.0}});
    for (const auto& c : cases) {
        fixture.Chart.PointFlags = QLatin1String(c.Flags);
        std::vector<PointCode> searched;
        for (const ForecastAspect& a :
             FindAspects(OnePoint(6, 50.0, 0.1), natal, fixture.Settings(), QLatin1Char('t'), AllFactors))
            searched.push_back(a.Natal);
        // The vectors are compared in order, so the aspects must also come by ascending natal
        // code.
        EXPECT_EQ(searched, c.Searched) << '"' << c.Flags << '"';
    }
}

TEST(ForecastSearch, TheEffectiveOrbDecidesAtEveryPercentage)
{
    // A one-degree orb (twice the orb two degrees): at 40 % an aspect is taken
    // to 0.4 degrees from exactness, at 260 % to 2.6 degrees, whichever side
    // of the orb is the wider; in longitude and in declination alike.
    struct EdgeCase {
        int Applying, Separating; // percentages
        int Angle;
        double Offset;            // degrees from exactness; negative is applying
        char Letter;              // '-' for none
    };
    // The cases come in pairs 0.01 degrees to either side of an edge. The applying and the
    // separating percentage are exchanged between groups, so that a search using the wrong one of
    // the two fails.
    const std::vector<EdgeCase> cases = {
        {40, 260, 0, -0.39, 'a'},  {40, 260, 0, -0.41, '-'},  {40, 260, 0, 2.59, 's'},   {40, 260, 0, 2.61, '-'},
        {260, 40, 0, -2.59, 'a'},  {260, 40, 0, -2.61, '-'},  {260, 40, 0, 0.39, 's'},   {260, 40, 0, 0.41, '-'},
        {40, 260, 90, 2.59, 's'},  {40, 260, 90, 2.61, '-'},  {260, 40, 120, -2.59, 'a'}, {260, 40, 120, -2.61, '-'},
        {40, 260, 51, 2.59, 's'},  {40, 260, 51, 2.61, '-'},  {100, 100, 0, -0.99, 'a'}, {100, 100, 0, -1.01, '-'},
        {40, 260, ParallelCode, -0.39, 'a'}, {40, 260, ParallelCode, -0.41, '-'},
        {40, 260, ParallelCode, 2.59, 's'},  {40, 260, ParallelCode, 2.61, '-'},
        {260, 40, ContraparallelCode, -2.59, 'a'}, {260, 40, ContraparallelCode, -2.61, '-'},
    };
    const double natalLongitude = 100.5;
    const double natalDeclination = 10.5;
    for (const EdgeCase& c : cases) {
        OrbFixture fixture;
        fixture.Orb(c.Angle, 60);
        fixture.Orbs.ApplyingPercent = c.Applying;
        fixture.Orbs.SeparatingPercent = c.Separating;
        NatalPoints natal = NatalWith({{1, natalLongitude}});
        natal.Declinations[1] = natalDeclination;
        // Saturn moves forward in longitude and north in declination.
        MovingPointData moving = OnePoint(6, natalLongitude, 0.03);
        MovingPoint& saturn = moving.Slots[6];
        if (c.Angle == ParallelCode || c.Angle == ContraparallelCode) {
            // A right angle away in longitude, so that the declinations alone can bring the two
            // points together.
            saturn.Longitude = natalLongitude + 90.0;
            saturn.HasDeclination = true;
            saturn.DeclinationSpeed = 0.01;
            // A contraparallel is exact at the opposite declination, here -10.5. The point moves
            // north, so a negative offset lies before exactness and is applying in both cases.
            saturn.Declination = (c.Angle == ParallelCode ? natalDeclination : -natalDeclination) + c.Offset;
        } else {
            // Code 51 stands for a septile of 360 / 7 = 51.43 degrees. Measured from 51 itself,
            // the offset 2.61 would be 2.18 from exactness and wrongly inside the orb.
            const double exact = c.Angle == 51 ? SeptileAngles[0] : c.Angle;
            saturn.Longitude = Norm360(natalLongitude + exact + c.Offset);
        }
        const ForecastAspects found = FindAspects(moving, natal, fixture.Settings(), QLatin1Char('t'), AllFactors);
        const QString what = QStringLiteral("%1 %2/%3 %4").arg(c.Angle).arg(c.Applying).arg(c.Separating).arg(c.Offset);
        if (c.Letter == '-') {
            EXPECT_TRUE(found.empty()) << what.toStdString() << ' ' << ItemTexts(found).join(' ').toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << what.toStdString();
        EXPECT_EQ(found[0].Angle, c.Angle) << what.toStdString();
        // The case of the letter says something else about the aspect, so it is folded away and
        // just applying or separating is compared.
        EXPECT_EQ(found[0].Letter.toLower(), QLatin1Char(c.Letter)) << what.toStdString();
    }
}

// A stepping search looks at far fewer pairs than a whole search; whatever
// the orbs, percentages and motions, it must find at every step exactly what
// the whole search finds there, less the aspects it has taken.
class SteppingSearchAgreement : public ::testing::Test {
protected:
    // The seed is fixed, so a failing trial comes back on the next run. All the random makers draw
    // from this one generator, and a draw added anywhere changes the values of the trials that
    // follow.
    std::mt19937 Random{20261213};

    double Uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(Random); }

    TechniqueSettings RandomSettings()
    {
        OrbFixture fixture;
        // Marked orbs (negative) and minor aspects among them.
        const std::vector<std::pair<int, int>> orbs = {{0, 480}, {30, 60}, {45, 120}, {51, 90}, {72, 45},
                                                       {90, 300}, {120, 360}, {135, 120}, {150, -120}, {180, 480},
                                                       {ParallelCode, 60}, {ContraparallelCode, 40}};
        for (const auto& [angle, minutes] : orbs)
            fixture.Orb(angle, minutes);
        // One value narrower than the orb, one equal to it and one wider than twice the orb, drawn
        // separately for applying and separating so that the two sides may differ.
        const int percentages[] = {40, 100, 260};
        fixture.Orbs.ApplyingPercent = percentages[Random() % 3];
        fixture.Orbs.SeparatingPercent = percentages[Random() % 3];
        return fixture.Settings();
    }

    NatalPoints RandomNatal()
    {
        NatalPoints natal;
        // Some codes, 12 among them, are left out on purpose, so the search also meets points not
        // in use. The cusps below get a longitude but no declination.
        for (PointCode code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 20, 21, 22}) {
            natal.Longitudes[code] = Uniform(0.0, 360.0);
            natal.Declinations[code] = Uniform(-25.0, 25.0);
        }
        for (PointCode code = FirstCuspCode; code <= LastCuspCode; ++code)
            natal.Longitudes[code] = Uniform(0.0, 360.0);
        return natal;
    }

    struct Motion {
        MovingPoint Start;
        // How far the point is carried is drawn apart from its speed, so the search meets motions
        // and speeds that do not agree with each other.
        double Longitude = 0.0;   // over the whole stretch
        double Declination = 0.0;
    };

    std::array<Motion, ForecastSlotCount> RandomMotions()
    {
        std::array<Motion, ForecastSlotCount> motions;
        for (int slot = 0; slot < ForecastSlotCount; ++slot) {
            Motion& m = motions[slot];
            // Values in braces are evaluated from left to right, so the draws have a fixed order.
            // About one slot in eight is out of use, and one in four has no declination.
            m.Start = {Random() % 8 != 0, Uniform(0.0, 360.0), Uniform(-1.0, 14.0), Random() % 4 != 0,
                       Uniform(-28.0, 28.0), Uniform(-6.0, 6.0)};
            m.Longitude = Uniform(-15.0, 15.0);
            m.Declination = Uniform(-6.0, 6.0);
        }
        return motions;
    }

    // The chart at a part of the stretch from 0 to 1. Positions alone change; speeds and the flags
    // for use and declination stay as at the start. Longitude is folded into the circle,
    // declination is not.
    static MovingPointData At(const std::array<Motion, ForecastSlotCount>& motions, double part)
    {
        MovingPointData moving;
        for (int slot = 0; slot < ForecastSlotCount; ++slot) {
            const Motion& m = motions[slot];
            moving.Slots[slot] = m.Start;
            moving.Slots[slot].Longitude = Norm360(m.Start.Longitude + part * m.Longitude);
            moving.Slots[slot].Declination = m.Start.Declination + part * m.Declination;
        }
        return moving;
    }
};

TEST_F(SteppingSearchAgreement, EveryStepFindsWhatTheWholeSearchFindsLessWhatWasTaken)
{
    constexpr int Steps = 6;
    // With six steps the search is focused at steps 0, 3 and 6, and each focus has to serve the
    // steps up to the next.
    constexpr int StepsPerFocus = 3;
    for (int trial = 0; trial < 120; ++trial) {
        const TechniqueSettings settings = RandomSettings();
        const NatalPoints natal = RandomNatal();
        const auto motions = RandomMotions();
        const QChar technique = trial % 3 == 0 ? QLatin1Char('a') : QLatin1Char('t');
        const bool moonOnly = trial % 5 == 0;
        const AspectSearch search = PrepareAspectSearch(natal, settings, technique, AllFactors);
        PointSpreads spreads;
        // A spread is how far a slot moves until the next focus: a motion of 12 over the stretch
        // gives 12 * 3 / 6 = 6. The multiplication stands first, since 3 / 6 in integers would be
        // 0.
        for (int slot = 0; slot < ForecastSlotCount; ++slot)
            spreads[slot] = {motions[slot].Longitude * StepsPerFocus / Steps,
                             motions[slot].Declination * StepsPerFocus / Steps};
        SteppingSearch stepping(search, moonOnly);
        ForecastAspects taken;
        for (int k = 0; k <= Steps; ++k) {
            const MovingPointData moving = At(motions, static_cast<double>(k) / Steps);
            // Focus has to come before Append in the same step, because Append works on the pairs
            // that the last focus picked out around the moving chart.
            if (k % StepsPerFocus == 0)
                stepping.Focus(moving, spreads);
            ForecastAspects whole;
            AppendAspects(moving, search, moonOnly, whole);
            // The whole search knows nothing of taken aspects, so they are removed here by moving
            // point, angle and natal point. Distance and day mark are left out of the match, as
            // they change from step to step.
            std::erase_if(whole, [&](const ForecastAspect& a) {
                return std::any_of(taken.begin(), taken.end(), [&](const ForecastAspect& t) {
                    return t.Moving == a.Moving && t.Angle == a.Angle && t.Natal == a.Natal;
                });
            });
            ForecastAspects stepped;
            stepping.Append(moving, stepped);
            // The texts are compared in order, so order, letters and distances must agree as well.
            // A mismatch ends the test, since the later steps would build on a wrong set of taken
            // aspects.
            ASSERT_EQ(ItemTexts(stepped), ItemTexts(whole)) << "trial " << trial << ", step " << k;
            // Half the aspects are taken, as the Moon's are only when their
            // moment falls within the day.
            for (std::size_t i = 0; i < stepped.size(); i += 2) {
                // Both records must get the same aspects: the stepping search leaves out what it
                // was told to take, and the list does the same for the whole search.
                stepping.Take(stepped[i]);
                taken.push_back(stepped[i]);
            }
        }
    }
}

// ---- moving charts against swetest -----------------------------------------

struct Birth {
    TimeArray Moment;   // universal time
    TimeArray Forecast; // universal time
};

// Some tests pick a birth by its index, so new ones belong at the end.
const std::vector<Birth> Births = {
    {{1805, 3, 10, 6, 0, 0}, {1850, 1, 1, 0, 0, 0}},
    {{1947, 8, 15, 0, 0, 0}, {2026, 3, 29, 1, 30, 0}},
    {{1990, 6, 21, 13, 45, 0}, {2030, 7, 1, 12, 0, 0}},
    {{2071, 11, 5, 22, 10, 0}, {2099, 12, 31, 23, 0, 0}},
};

// No aspect has an orb here. These settings serve the tests that look at the moving chart and not
// at the aspects found.
TechniqueSettings NeutralSettings(QChar kind) { return OrbFixture().Settings(kind); }

TEST(ForecastMovingCharts, TransitsMatchSwetest)
{
    for (const Birth& b : Births) {
        MovingPointData moving;
        CalcTransitAspects(b.Forecast, NatalPoints(), NeutralSettings(QLatin1Char('T')), AllFactors, moving);
        ExpectForecastPoints(moving.Slots, ReferenceSlots(GetJulianDay(b.Forecast)), ForecastPointSlots - 1, 1e-6,
                          ArrayToTimestamp(b.Forecast).toStdString());
    }
}

TEST(ForecastMovingCharts, SwitchedOffTransitSlotsAreClearedWhateverTheChartHeld)
{
    MovingPointData moving;
    // Every slot starts as if in use with a declination, so a slot that the calculation merely
    // skipped would still show these values.
    for (MovingPoint& p : moving.Slots)
        p = {true, 1.0, 1.0, true, 1.0, 1.0};
    QString flags = AllFactors;
    for (const ForecastFactor f : {TransitChiron, TransitNodes, TransitOsculatingApogee, TransitMeanApogee,
                                   TransitDeclinations})
        flags[f - 1] = QLatin1Char('0');
    CalcTransitAspects(Births[1].Forecast, NatalPoints(), NeutralSettings(QLatin1Char('T')), flags, moving);
    for (int slot = 0; slot < ForecastSlotCount; ++slot) {
        // The first ten slots have no switch among these factors and stay in use. The declinations
        // are gone from them too, since their factor is off for all slots.
        EXPECT_EQ(moving.Slots[slot].InUse, slot < 10) << slot;
        EXPECT_FALSE(moving.Slots[slot].HasDeclination) << slot;
    }
}

TEST(ForecastMovingCharts, ChironBeforeItsEphemerisMakesNoAspect)
{
    RecordedMessages messages;
    ResetEphemerisFailureNotice();
    MovingPointData moving;
    // The Sun stands at 0 with an orb of ten degrees, so a failed position left at longitude 0
    // would make an exact conjunction.
    const NatalPoints natal = NatalWith({{1, 0.0}});
    const TechniqueSettings settings = OrbFixture().Orb(0, 600).Settings();
    const auto found = CalcTransitAspects({600, 1, 1, 0, 0, 0}, natal, settings, AllFactors, moving);
    EXPECT_FALSE(moving.Slots[10].InUse);
    for (const ForecastAspect& a : found)
        EXPECT_NE(a.Moving, 13);
}

TEST(ForecastMovingCharts, ProgressionsAreADayForAYear)
{
    for (const Birth& b : Births) {
        const double birth = GetJulianDay(b.Moment);
        // Years of 365.25 days become days after the birth, or before it for direction -1. From 15
        // August 1947 to 29 March 2026 are 28716 days, or 78.62 years, so the progressed chart is
        // that of 78.62 days from the birth.
        const double years = (GetJulianDay(b.Forecast) - birth) / 365.25;
        for (const int direction : {1, -1}) {
            MovingPointData moving;
            CalcProgressionAspects(b.Forecast, ArrayToTimestamp(b.Moment), direction, NatalPoints(),
                                   NeutralSettings(direction > 0 ? QLatin1Char('P') : QLatin1Char('W')), AllFactors,
                                   moving);
            // The progressed moment is kept to the second: the Moon moves 0.00015 degrees in it.
            ExpectForecastPoints(moving.Slots, ReferenceSlots(birth + direction * years), ForecastPointSlots - 1, 2e-4,
                              ArrayToTimestamp(b.Moment).toStdString() + (direction > 0 ? " P" : " W"));
        }
    }
}

TEST(ForecastMovingCharts, ProgressionsSearchWithTheirOwnKindsOrbs)
{
    const Birth& b = Births[2];
    MovingPointData moving;
    EXPECT_EQ(ProgressionKind(1), QLatin1Char('P'));
    EXPECT_EQ(ProgressionKind(-1), QLatin1Char('W'));
    // Settings made for the other direction are refused with an exception; taken as they are, they
    // would bring the wrong kind's orbs into the search without a sign.
    EXPECT_THROW(CalcProgressionAspects(b.Forecast, ArrayToTimestamp(b.Moment), 1, NatalPoints(),
                                        NeutralSettings(QLatin1Char('W')), AllFactors, moving),
                 ZError);
    EXPECT_THROW(CalcProgressionAspects(b.Forecast, ArrayToTimestamp(b.Moment), -1, NatalPoints(),
                                        NeutralSettings(QLatin1Char('P')), AllFactors, moving),
                 ZError);
}

// The natal chart of a birth from swetest, with made-up cusps and lots.
NatalPoints NatalFromSwetest(const Birth& b)
{
    NatalPoints natal;
    const auto rows = ReferenceSlots(GetJulianDay(b.Moment));
    // The reference is ordered by slot and the natal chart by point code, so ForecastSlotPoints
    // translates. The second bound keeps a short swetest answer from being read past its end.
    for (int slot = 0; slot < ForecastPointSlots && slot < int(rows.size()); ++slot)
        natal.Longitudes[ForecastSlotPoints[slot]] = rows[slot].Longitude;
    // The cusps run from 17 to 17 + 330 = 347 degrees, so none of them needs folding into the
    // circle.
    for (int house = 0; house < 12; ++house)
        natal.Longitudes[FirstCuspCode + house] = 17.0 + 30.0 * house;
    natal.Longitudes[20] = 123.0;
    natal.Longitudes[21] = 211.0;
    natal.Longitudes[22] = 31.0;
    return natal;
}

TEST(ForecastMovingCharts, DirectionsAndProfectionsMoveEveryNatalPoint)
{
    for (const Birth& b : Births) {
        const NatalPoints natal = NatalFromSwetest(b);
        const double birth = GetJulianDay(b.Moment);
        const double years = (GetJulianDay(b.Forecast) - birth) / 365.25;
        // The solar arc is the way of the progressed Sun, one day for a year, from its natal
        // place. Row 0 of the reference is the Sun.
        const double solarArc = Norm360(ReferenceSlots(birth + years)[0].Longitude - natal.Longitudes[1]);
        // One degree a year for x and thirty for z. After 78.62 years these are 78.62 and 2358.6
        // degrees, the second of which folds to 198.6 in the expected longitude.
        const std::vector<std::pair<char, double>> arcs = {{'x', years}, {'z', 30 * years}, {'a', solarArc}};
        for (const auto& [technique, arc] : arcs) {
            MovingPointData moving;
            CalcDirectionAspects(b.Forecast, ArrayToTimestamp(b.Moment), QLatin1Char(technique), natal,
                                 NeutralSettings(QChar(technique).toUpper()), AllFactors, moving);
            for (int slot = 0; slot < ForecastSlotCount; ++slot) {
                const double expected = Norm360(natal.Longitudes[ForecastSlotPoints[slot]] + arc);
                EXPECT_TRUE(moving.Slots[slot].InUse);
                EXPECT_LT(AngleDistance(moving.Slots[slot].Longitude - expected), 2e-5)
                    << technique << ' ' << slot << ' ' << b.Moment[0];
                // A directed point moves forward whatever its natal motion was, so the speed must
                // be positive even where the planet was retrograde at birth.
                EXPECT_GT(moving.Slots[slot].Speed, 0) << technique;
            }
        }
    }
}

TEST(ForecastMovingCharts, PointsNotInUseAreNeverDirected)
{
    // Thirty-nine years on, a point not in use read as a longitude of -1
    // would stand on the natal Sun.
    const NatalPoints natal = NatalWith({{1, 38.0}, {5, 40.0}});
    MovingPointData moving;
    const TechniqueSettings settings = OrbFixture().Orb(0, 600).Settings(QLatin1Char('X'));
    const auto found = CalcDirectionAspects({2039, 1, 1, 0, 0, 0}, QStringLiteral("20000101000000"), QLatin1Char('x'),
                                            natal, settings, AllFactors, moving);
    // Slots 0 and 4 belong to points 1 and 5, the two with a natal longitude. The others must stay
    // out of use instead of being moved from a placeholder.
    for (int slot = 0; slot < ForecastSlotCount; ++slot)
        EXPECT_EQ(moving.Slots[slot].InUse, slot == 0 || slot == 4) << slot;
    for (const ForecastAspect& a : found)
        EXPECT_TRUE(a.Moving == 1 || a.Moving == 5);
}

TEST(ForecastMovingCharts, DirectionsDoNotDependOnTheSearchBefore)
{
    const Birth& b = Births[2];
    const NatalPoints natal = NatalFromSwetest(b);
    const TechniqueSettings settings = OrbFixture().Orb(0, 120).Orb(90, 120).Orb(60, 120).Settings(QLatin1Char('A'));
    MovingPointData fresh;
    const auto alone = CalcDirectionAspects(b.Forecast, ArrayToTimestamp(b.Moment), QLatin1Char('a'), natal, settings,
                                            AllFactors, fresh);
    MovingPointData reused;
    // Fills the chart with positions, speeds and declinations of another technique, which the
    // direction has to replace completely.
    CalcTransitAspects({2030, 1, 1, 0, 0, 0}, natal, NeutralSettings(QLatin1Char('T')), AllFactors, reused);
    const auto after = CalcDirectionAspects(b.Forecast, ArrayToTimestamp(b.Moment), QLatin1Char('a'), natal,
                                            settings, AllFactors, reused);
    // Two empty lists would be equal as well, so the first search must have found something for
    // the comparison to count.
    EXPECT_FALSE(alone.empty());
    EXPECT_EQ(alone, after);
}

} // namespace
