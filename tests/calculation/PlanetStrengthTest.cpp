// Planetary strength scores and critical degrees.
#include "calculation/HorarySettings.h"
#include "calculation/PlanetStrength.h"
#include "foundation/SourceTree.h"
#include "foundation/Utils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Every point out of use except those a case places.
std::vector<double> Positions(std::initializer_list<std::pair<int, double>> placed)
{
    // The index is the point code, so a code placed here must lie from 0 to 25; -1.0 marks a point
    // that is not in use.
    std::vector<double> positions(26, -1.0);
    for (const auto& [code, longitude] : placed)
        positions[code] = longitude;
    return positions;
}

// Equal houses from the Ascendant; [10] is the Midheaven as given.
std::vector<double> Cusps(double ascendant, double midheaven)
{
    std::vector<double> cusps(15, 0.0);
    for (int house = 1; house <= 12; ++house)
        cusps[house] = Norm360(ascendant + 30 * (house - 1));
    // Set after the loop, which would otherwise put the equal house back. The charts in these
    // tests pass the equal value anyway: an Ascendant of 60 gives 60 + 30 * 9 = 330.
    cusps[10] = midheaven;
    return cusps;
}

QString Strength(int body, const std::vector<double>& positions, const std::vector<double>& cusps,
                 const QString& starFlags = QStringLiteral("0000000"))
{
    // A text that no score can produce tells a result that was cleared from one that was never
    // written.
    QString text = QStringLiteral("unchanged");
    GetPlanetStrength(body, positions, text, starFlags, cusps);
    return text;
}

} // namespace

TEST(PlanetStrength, SunInLeoInTheFifthHouseWithoutAspects)
{
    // Own sign 3, house 1, aspects -3, Sun's sign 3: total 4, score 4.76.
    EXPECT_EQ(Strength(1, Positions({{1, 130.0}}), Cusps(0, 270)), QStringLiteral("4.7"));
}

TEST(PlanetStrength, PlanetWithoutAspectsOrDignityScoresOne)
{
    // Mars at 310 stands in the ninth house, which runs from 300 to 330 here. Its total is -3: the
    // star contact in the next test adds three and brings it to 0.
    EXPECT_EQ(Strength(5, Positions({{5, 310.0}}), Cusps(60, 330)), QStringLiteral("1.0"));
}

// The flag of body p is character p - 1, so Mars, code 5, reads the fifth one.
TEST(PlanetStrength, FixedStarOfItsOwnNatureAddsThree)
{
    // Mars as above with a star contact: total 0 -> 2.0.
    EXPECT_EQ(Strength(5, Positions({{5, 310.0}}), Cusps(60, 330), QStringLiteral("0000100")),
              QStringLiteral("2.0"));
    // A star flag counts only for the planets 1 to 7.
    EXPECT_EQ(Strength(8, Positions({{8, 310.0}}), Cusps(60, 330), QStringLiteral("11111111")),
              Strength(8, Positions({{8, 310.0}}), Cusps(60, 330), QStringLiteral("00000000")));
}

TEST(PlanetStrength, NoTextForOtherBodiesOrABodyNotInUse)
{
    EXPECT_EQ(Strength(13, Positions({{13, 10.0}}), Cusps(0, 270)), QString());
    // Here the position is what rules the body out, as nothing is placed; body 13 above has a
    // valid position and is turned down for its code.
    EXPECT_EQ(Strength(4, Positions({}), Cusps(0, 270)), QString());
}

TEST(PlanetStrength, ScoreTextCutsToATenthWithoutLosingOne)
{
    // The score is cut, not rounded. The sums are among the cases because a binary fraction can
    // land a hair under its tenth, where a bare cut would turn 3.7 into 3.6. An allowance for that
    // has to stay below 0.001, or 3.999 would come out as 4.0.
    const std::pair<double, const char*> cases[] = {
        {4.76, "4.7"}, {3.999, "3.9"}, {3.0 + 0.9 / 3.0, "3.3"}, {4.0 + 0.19 * 10, "5.9"},
        {3.0 + 2.1 / 3.0, "3.7"}, {1.0, "1.0"}, {2.0, "2.0"}};
    for (const auto& [score, text] : cases)
        EXPECT_EQ(FormatStrengthScore(score), QLatin1String(text)) << score;
}

TEST(AspectScore, TrueNodeConjunctTheSun)
{
    // The expected angle fits a contact of 0.3 degrees counted as half a degree, in an orb of 6:
    // 180 * 0.5 / 6 = 15.
    const std::vector<double> positions = Positions({{1, 100.0}, {11, 100.3}});
    EXPECT_NEAR(GetAspectScore(11, positions), (std::cos(15 * M_PI / 180) + 1) * 2, 1e-12);
}

TEST(AspectScore, DeviationCountsTheSameOnBothSidesOfExactness)
{
    struct Case {
        double Separation;
        double Expected;
    };
    // Mercury against Mars: the score of a deviation d is the same below and
    // above the exact angle and peaks within half a degree of it.
    const double peak45 = (std::cos(22.5 * M_PI / 180) + 1) * 1.5;
    // The values fit (cos(180 * d / orb) + 1) * 1.5, with d the deviation, taken as at least 0.5,
    // and an orb of 5 degrees for the conjunction and opposition, 4 for the square and trine. So
    // 178 gives 180 * 2 / 5 = 72, 88 gives cos 90 = 0 and a score of 1.5, and 124 sits on the edge
    // of its orb, where cos 180 brings the score to 0.
    const Case cases[] = {
        {0.0, (std::cos(18 * M_PI / 180) + 1) * 1.5},  // exact conjunction
        {88.0, 1.5},                                   // square 2 degrees short
        {92.0, 1.5},                                   // and 2 degrees past
        {89.8, peak45},
        {90.3, peak45},
        {178.0, (std::cos(72 * M_PI / 180) + 1) * 1.5},
        {120.0, peak45},
        {124.0, 0.0},
        {40.0, 0.0},
    };
    for (const Case& c : cases) {
        const std::vector<double> positions = Positions({{3, 10.0}, {5, Norm360(10.0 + c.Separation)}});
        EXPECT_NEAR(GetAspectScore(3, positions), c.Expected, 1e-9) << c.Separation;
    }
}

TEST(AspectScore, NodesCountOnlyConjunctions)
{
    // A node opposite a planet adds nothing; a planet sums its contacts.
    EXPECT_EQ(GetAspectScore(11, Positions({{11, 10.0}, {4, 190.0}})), 0.0);
    EXPECT_EQ(GetAspectScore(4, Positions({{4, 10.0}, {11, 70.0}})), 0.0);
    const double sextile = GetAspectScore(4, Positions({{4, 10.0}, {6, 70.0}}));
    // Body 7 is 120 degrees from body 4, an exact trine that weighs as much as the exact sextile.
    // Bodies 6 and 7 are also a sextile apart, but that contact must not enter the score of body
    // 4.
    const double both = GetAspectScore(4, Positions({{4, 10.0}, {6, 70.0}, {7, 130.0}}));
    EXPECT_GT(sextile, 0.0);
    EXPECT_NEAR(both, 2 * sextile, 1e-12);
}

TEST(AspectScore, PositionsMustReachTheNodes)
{
    // Ten entries hold body 3 itself but end before the node's index 11, so the call has to refuse
    // the vector instead of reading past it.
    EXPECT_THROW(GetAspectScore(3, std::vector<double>(10, 0.0)), ZError);
}

TEST(CriticalDegree, CoversTheDegreeThatBeginsAtTheCode)
{
    // A code is sign, degree, minute and second, two digits each: 01001230 is 0.2083 and covers up
    // to 1.2083. The last two entries must be skipped without an error; a sign 13 read as 360
    // degrees would make 0.2 critical.
    const QStringList codes = {QStringLiteral("01150000"), QStringLiteral("01001230"),
                               QStringLiteral("12290060"), QStringLiteral("junk"),
                               QStringLiteral("13000000")};
    struct Case {
        double Longitude;
        bool Critical;
    };
    // 12 29 00 60: the seconds are not checked, and the degree runs past 0 Aries.
    const Case cases[] = {{15.0, true},   {15.999, true}, {14.99, false}, {16.0, false},
                          {0.2084, true}, {0.2, false},   {1.2084, false}, {359.5, true},
                          {0.0, true},    {0.02, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsCriticalDegree(c.Longitude, codes), c.Critical) << c.Longitude;
    EXPECT_FALSE(IsCriticalDegree(15.5, QStringList()));
}

TEST(CriticalDegree, FactorySettingsHoldTheTraditionalDegrees)
{
    for (const char* file : {"Settings/Horary.dat", "Settings/Default/Horary.dat"}) {
        const QString path = (SourceTreeDataFolder() + QStringLiteral("/")) + QLatin1String(file);
        const QStringList lines = ReadTextLines(path);
        // Fatal on a mismatch, because the checks below index the lines directly. The 70 lines
        // before the degrees and the 28 degrees make up the 98.
        ASSERT_EQ(lines.size(), 98) << file;
        for (int i = 0; i < 57; ++i) {
            const int weight = StrToIntChecked(lines[i]);
            EXPECT_TRUE(weight >= 0 && weight <= 20) << file << " line " << i;
        }
        for (int i = 57; i < 68; ++i)
            StrToIntChecked(lines[i]);
        EXPECT_EQ(lines[68].size(), 58);
        // The two counts can only add up to 58 when no other character occurs.
        EXPECT_TRUE(lines[68].count(QLatin1Char('0')) + lines[68].count(QLatin1Char('1')) == 58);
        EXPECT_EQ(lines[69].size(), 98);
        // Flags 1 and 12 are never equal; 2 and 13, 3 and 14 never both set.
        EXPECT_NE(lines[68][0], lines[68][11]);
        // IsCriticalDegree without a list goes by this global, so it has to be filled before the
        // longitudes below are tried.
        LoadedHorarySettings = ReadHorarySettings(path);
        const QStringList& degrees = LoadedHorarySettings.CriticalDegreeList;
        EXPECT_EQ(degrees.size(), 28);
        EXPECT_EQ(degrees, lines.mid(70));
        for (const QString& code : degrees) {
            ASSERT_TRUE(code.size() == 8 && IsDigitString(code)) << code.toStdString();
            EXPECT_TRUE(code.left(2).toInt() >= 1 && code.left(2).toInt() <= 12);
            EXPECT_LE(code.mid(2, 2).toInt(), 29);
        }
        // 13 degrees of the cardinal signs, 8 of the fixed, 4 of the mutable.
        EXPECT_TRUE(IsCriticalDegree(13.5));
        EXPECT_TRUE(IsCriticalDegree(38.5));
        EXPECT_TRUE(IsCriticalDegree(64.5));
        EXPECT_FALSE(IsCriticalDegree(12.5));
    }
    // Puts the global back to its defaults, so that later tests don't run on the degrees read
    // here.
    LoadedHorarySettings = HorarySettings();
}

// A missing working file is the factory's, as on a first start.
TEST(CriticalDegree, MissingSettingsFileGivesTheFactoryDegrees)
{
    QTemporaryDir dir;
    // QFile::copy does not create folders, so the target folder has to exist first.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Default")));
    ASSERT_TRUE(QFile::copy((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/Horary.dat")),
                            dir.filePath(QStringLiteral("Default/Horary.dat"))));
    // A list that differs from the factory's shows that the load replaces the global: 13.5 turns
    // critical and 15.5 stops being so.
    LoadedHorarySettings.CriticalDegreeList = QStringList{QStringLiteral("01150000")};
    EXPECT_FALSE(IsCriticalDegree(13.5));
    const HorarySettings loaded = LoadHorarySettings(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(loaded.CriticalDegreeList.size(), 28);
    EXPECT_TRUE(IsCriticalDegree(13.5));
    EXPECT_FALSE(IsCriticalDegree(15.5));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Horary.dat"))));
    LoadedHorarySettings = HorarySettings();
}
