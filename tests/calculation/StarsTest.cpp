// Fixed-star positions, contacts, stars on the angles and the star flag.
#include "Swetest.h"
#include "calculation/Planets.h"
#include "calculation/Stars.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"

#include <gtest/gtest.h>

namespace {

class StarsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
    void SetUp() override
    {
        for (size_t i = 0; i < StarCatalogue.size(); ++i)
            StarNames << QStringLiteral("Star%1").arg(i);
        PlanetStarNames[0] = QStringList{QStringLiteral("MoonPoint")};
        const char* planets[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn"};
        for (size_t k = 0; k < PlanetStarCatalogues.size(); ++k)
            for (size_t i = 0; i < PlanetStarCatalogues[k].size(); ++i)
                PlanetStarNames[k + 1] << QStringLiteral("%1%2").arg(QLatin1String(planets[k])).arg(i);
    }
    void TearDown() override
    {
        StarNames.clear();
        for (QStringList& names : PlanetStarNames)
            names.clear();
    }
};

// Positions by point code with one body placed.
std::vector<double> Placed(int code, double longitude)
{
    std::vector<double> positions(26, 0.0);
    positions[code] = longitude;
    return positions;
}

} // namespace

TEST_F(StarsTest, CatalogueCarriedToTheMomentAgreesWithSwetest)
{
    // The linear precession of the catalogue stays within about four arc-minutes
    // of the library's stars (proper motion, nutation and two-decimal values).
    const std::pair<int, const char*> stars[] = {
        {2, "Algol"},   {3, "Aldebaran"}, {4, "Rigel"},     {5, "Capella"}, {7, "Betelgeuse"},
        {8, "Sirius"},  {9, "Canopus"},   {10, "Pollux"},   {11, "Procyon"}, {12, "Regulus"},
        {15, "Spica"},  {16, "Arcturus"}, {20, "Antares"},  {25, "Vega"},    {26, "Altair"},
        {27, "Fomalhaut"}, {28, "Deneb"}, {29, "Achernar"}};
    for (const int year : {1950, 2000, 2050}) {
        const double t = GetCenturies({year, 1, 1, 12, 0, 0});
        for (const auto& [index, name] : stars) {
            const QStringList out = RunSwetest({QStringLiteral("-b1.1.%1").arg(year), QStringLiteral("-ut12:00"),
                                                QStringLiteral("-pf"), QStringLiteral("-xf") + QLatin1String(name),
                                                QStringLiteral("-flb"), QStringLiteral("-head")});
            ASSERT_EQ(out.size(), 1) << name;
            const QStringList fields = out[0].split(QLatin1Char(','));
            ASSERT_EQ(fields.size(), 2) << name;
            EXPECT_LT(AngleDistance(StarLongitudeAt(StarCatalogue[index].Longitude, t) - fields[0].trimmed().toDouble()), 0.07)
                << name << " " << year;
            EXPECT_NEAR(StarCatalogue[index].Latitude, fields[1].trimmed().toDouble(), 0.2) << name << " " << year;
        }
    }
}

TEST_F(StarsTest, BungulaLiesSouthOfTheEcliptic)
{
    // Alpha Centauri moves too fast for the longitude check above, but a
    // latitude of the wrong sign would put it on the wrong angles.
    const QStringList out = RunSwetest({QStringLiteral("-b1.1.2000"), QStringLiteral("-ut12:00"), QStringLiteral("-pf"),
                                        QStringLiteral("-xfBungula"), QStringLiteral("-fb"), QStringLiteral("-head")});
    ASSERT_EQ(out.size(), 1);
    EXPECT_NEAR(StarCatalogue[19].Latitude, out[0].trimmed().toDouble(), 0.2);
}

TEST_F(StarsTest, ClosestMainCatalogueStarWithinTheOrb)
{
    QString text;
    // Exactly on the star at T = 0 (the catalogue longitude less 0.3).
    FindStarContact(1, Placed(1, 68.36), text, 0.5, 0.0);
    EXPECT_EQ(text, QStringLiteral("Star3 (1 5)"));
    // In 2000 (T = 1) star 2 stands at 56.1956: a body at 56.2 is within a minute.
    FindStarContact(4, Placed(4, 56.2), text, 1.0 / 60, 1.0);
    EXPECT_EQ(text, QStringLiteral("Star2 (V 7 6)"));
    // Between stars 21 (264.65) and 22 (267.6) the nearer one wins.
    FindStarContact(4, Placed(4, 265.7), text, 2.0, 0.0);
    EXPECT_EQ(text, QStringLiteral("Star21 (C 5 2)"));
    FindStarContact(4, Placed(4, 10.0), text, 2.0, 0.0);
    EXPECT_EQ(text, QString());
}

TEST_F(StarsTest, SmallCataloguesOwnOrAll)
{
    QString text;
    // The Moon on the Moon's point: its own catalogue only.
    FindPointContact(2, Placed(2, 58.56), text, false, 1.0, 0.0);
    EXPECT_EQ(text, QStringLiteral("MoonPoint (3 2 5)"));
    // With every catalogue Mars's entry at the same place replaces it.
    FindPointContact(2, Placed(2, 58.56), text, true, 1.0, 0.0);
    EXPECT_EQ(text, QStringLiteral("Mars3 (3 2 5)"));
    // Jupiter near an entry of his own catalogue; the Sun has no catalogue.
    FindPointContact(6, Placed(6, 24.9), text, false, 1.0, 0.0);
    EXPECT_EQ(text, QStringLiteral("Jupiter1 (4 7 6)"));
    FindPointContact(1, Placed(1, 24.9), text, false, 1.0, 0.0);
    EXPECT_EQ(text, QString());
    // A star of the main catalogue first, the small catalogues otherwise.
    GetStarContact(1, Placed(1, 24.9), text, 1.0, 1.0, 0.0);
    EXPECT_EQ(text, QStringLiteral("Jupiter1 (4 7 6)"));
    GetStarContact(1, Placed(1, 26.41), text, 1.0, 1.0, 0.0);
    EXPECT_EQ(text, QStringLiteral("Star0 (N 5 2)"));
}

TEST_F(StarsTest, StarFlagNeedsAStarOfThePlanetsOwnNature)
{
    // Star 7 has the nature "1 5 3": the leading 1 is its class, not the Sun.
    const std::vector<double> onStar7 = [] {
        std::vector<double> positions(26, 0.0);
        for (int code = 1; code <= 7; ++code)
            positions[code] = 87.35;
        return positions;
    }();
    EXPECT_EQ(GetStarFlag(1, onStar7, 0.5, 0.5, 0.0), QLatin1Char('0'));
    EXPECT_EQ(GetStarFlag(5, onStar7, 0.5, 0.5, 0.0), QLatin1Char('1'));
    EXPECT_EQ(GetStarFlag(3, onStar7, 0.5, 0.5, 0.0), QLatin1Char('1'));
    EXPECT_EQ(GetStarFlag(6, onStar7, 0.5, 0.5, 0.0), QLatin1Char('0'));
    // Jupiter on an entry of his own small catalogue.
    EXPECT_EQ(GetStarFlag(6, Placed(6, 25.4), 0.5, 0.5, 0.0), QLatin1Char('1'));
    // The flag reads the positions it is given.
    EXPECT_EQ(GetStarFlag(5, Placed(5, 200.0), 0.5, 0.5, 0.0), QLatin1Char('0'));
}

TEST_F(StarsTest, UncomputedBodyTouchesNoStar)
{
    // PointNotInUse carried to the catalogue epoch would land at 359.3 degrees,
    // 1.05 degrees from the Mercury and Mars entries at 358.25.
    const std::vector<double> missing = Placed(5, PointNotInUse);
    QString text = QStringLiteral("stale");
    GetStarContact(5, missing, text, 2.0, 2.0, 0.0);
    EXPECT_EQ(text, QString());
    text = QStringLiteral("stale");
    FindPointContact(5, missing, text, true, 2.0, 0.0);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(GetStarFlag(5, missing, 2.0, 2.0, 0.0), QLatin1Char('0'));
    // The same orbs do reach those entries from a computed body there.
    GetStarContact(5, Placed(5, 359.3), text, 2.0, 2.0, 0.0);
    EXPECT_EQ(text, QStringLiteral("Mars21 (2 5 3)"));
    EXPECT_EQ(GetStarFlag(5, Placed(5, 359.3), 2.0, 2.0, 0.0), QLatin1Char('1'));
}

TEST_F(StarsTest, StarsOnTheAngles)
{
    const double t = 1.0;
    const double latitude = 50.0;
    const auto ascensionOf = [&](int i) {
        return *GetMundanePosition(10, latitude, StarCatalogue[i].Latitude,
                                   StarLongitudeAt(StarCatalogue[i].Longitude, t));
    };
    // Stars 22 and 23 both within the orb of the ARMC: the later one is named.
    const double a22 = ascensionOf(22), a23 = ascensionOf(23);
    const AngleSky sky{latitude, Norm360(a22 + Norm180(a23 - a22) / 2), t};
    const double orb = AngleDistance(a23 - a22) / 2 + 0.01;
    ASSERT_GT(AngleDistance(ascensionOf(21) - sky.Armc), orb);
    QString text;
    GetStarsOnAngle(0, text, orb, sky);
    EXPECT_EQ(text, QStringLiteral("Star23 (C 5 2)"));
    GetStarsOnAngle(0, text, 0.001, sky);
    EXPECT_EQ(text, QString());
    // Canopus never rises at 60 degrees north: never on the Ascendant, while
    // its right ascension still meets the Midheaven.
    const AngleSky north{60.0, 0.0, t};
    EXPECT_FALSE(IsStarOnAngle(1, 360.0, StarCatalogue[9].Latitude, StarCatalogue[9].Longitude, north));
    EXPECT_TRUE(IsStarOnAngle(0, 360.0, StarCatalogue[9].Latitude, StarCatalogue[9].Longitude, north));
    // A star that rises: its oblique ascension against ARMC + 90.
    const double oblique = *GetMundanePosition(1, 60.0, StarCatalogue[12].Latitude,
                                               StarLongitudeAt(StarCatalogue[12].Longitude, t));
    const AngleSky rising{60.0, Norm360(oblique - 90 + 0.2), t};
    EXPECT_TRUE(IsStarOnAngle(1, 0.3, StarCatalogue[12].Latitude, StarCatalogue[12].Longitude, rising));
    EXPECT_FALSE(IsStarOnAngle(1, 0.1, StarCatalogue[12].Latitude, StarCatalogue[12].Longitude, rising));
}
