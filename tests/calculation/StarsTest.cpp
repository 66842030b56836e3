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

// Every entry of the catalogues with its library designation, and where the
// old catalogue put it in 1900 (to prove the designation names that star).
struct ListedStar {
    QString Designation;
    double Longitude1900;
    int Main; // index in the main catalogue, -1 for a catalogue point
};

std::vector<ListedStar> ListedStars()
{
    std::vector<ListedStar> stars;
    for (size_t i = 0; i < StarCatalogue.size(); ++i)
        if (StarCatalogue[i].Library)
            stars.push_back({QLatin1String(StarCatalogue[i].Library), StarCatalogue[i].Longitude, int(i)});
    stars.push_back({QLatin1String(MoonStarPoint.Library), MoonStarPoint.Longitude, -1});
    for (const std::vector<CataloguePoint>& catalogue : PlanetStarCatalogues)
        for (const CataloguePoint& point : catalogue)
            stars.push_back({QLatin1String(point.Library), point.Longitude, -1});
    return stars;
}

// The place StarSkyAt gives the listed star at T.
StarPlace SkyPlace(const StarSky& sky, const ListedStar& star)
{
    if (star.Main >= 0)
        return sky.Main[star.Main];
    if (star.Longitude1900 == MoonStarPoint.Longitude && star.Designation == QLatin1String(MoonStarPoint.Library))
        return {sky.MoonPoint, 0};
    for (size_t k = 0; k < PlanetStarCatalogues.size(); ++k)
        for (size_t i = 0; i < PlanetStarCatalogues[k].size(); ++i)
            if (QLatin1String(PlanetStarCatalogues[k][i].Library) == star.Designation)
                return {sky.Points[k][i], 0};
    ADD_FAILURE() << star.Designation.toStdString();
    return {};
}

} // namespace

TEST_F(StarsTest, EveryListedStarStandsWhereSwetestPutsItFrom1800To2200)
{
    // One moment a century, noon UT on the first of January; every entry of
    // every catalogue (the chart page's contacts, flags and angles and the
    // horary list all read StarSkyAt) against the library's own tool.
    constexpr int moments = 5;
    std::vector<double> centuries;
    const double firstJd = GetJulianDay({1800, 1, 1, 12, 0, 0});
    for (int n = 0; n < moments; ++n) {
        const double jd = firstJd + n * 36525.0;
        centuries.push_back((jd - 2415020 + GetDeltaT(jd)) / 36525);
    }
    const std::vector<ListedStar> stars = ListedStars();
    ASSERT_EQ(stars.size(), 29u + 1u + 31u + 25u + 22u + 12u + 36u);
    for (const ListedStar& star : stars) {
        const QStringList out = RunSwetest({QStringLiteral("-b1.1.1800"), QStringLiteral("-ut12:00"),
                                            QStringLiteral("-n%1").arg(moments), QStringLiteral("-s36525"),
                                            QStringLiteral("-pf"), QStringLiteral("-xf,") + star.Designation,
                                            QStringLiteral("-flb"), QStringLiteral("-head")});
        ASSERT_EQ(out.size(), moments) << star.Designation.toStdString();
        for (int n = 0; n < moments; ++n) {
            const QStringList fields = out[n].split(QLatin1Char(','));
            ASSERT_EQ(fields.size(), 2) << star.Designation.toStdString();
            const StarPlace place = SkyPlace(StarSkyAt(centuries[n]), star);
            EXPECT_LT(AngleDistance(place.Longitude - fields[0].trimmed().toDouble()) * 60, 0.1)
                << star.Designation.toStdString() << " " << 1800 + 100 * n;
            if (star.Main >= 0)
                EXPECT_NEAR(place.Latitude, fields[1].trimmed().toDouble(), 0.1 / 60)
                    << star.Designation.toStdString() << " " << 1800 + 100 * n;
        }
        // The designation names the star the catalogue meant.
        const StarPlace in1900 = SkyPlace(StarSkyAt(centuries[1]), star);
        EXPECT_LT(AngleDistance(in1900.Longitude - StarLongitudeAt(star.Longitude1900, centuries[1])), 0.4)
            << star.Designation.toStdString();
    }
}

TEST_F(StarsTest, OnlyTheObjectTheLibraryLacksFallsBackToTheCatalogue)
{
    // Copula (the Whirlpool galaxy) is not in the library's star file; the
    // catalogue carries it. Every other star is the library's.
    const double t = GetCenturies({2000, 1, 1, 12, 0, 0});
    const StarSky& sky = StarSkyAt(t);
    EXPECT_EQ(StarCatalogue[13].Library, nullptr);
    EXPECT_DOUBLE_EQ(sky.Main[13].Longitude, StarLongitudeAt(StarCatalogue[13].Longitude, t));
    EXPECT_DOUBLE_EQ(sky.Main[13].Latitude, StarCatalogue[13].Latitude);
    const std::optional<StarPlace> bungula = LibraryStarPlace(QStringLiteral("alCen"), t);
    ASSERT_TRUE(bungula);
    EXPECT_EQ(sky.Main[19].Longitude, bungula->Longitude);
    EXPECT_EQ(sky.Main[19].Latitude, bungula->Latitude);
    EXPECT_FALSE(LibraryStarPlace(QStringLiteral("noSuchStar"), t).has_value());
}

TEST_F(StarsTest, BungulaLiesSouthOfTheEcliptic)
{
    // A latitude of the wrong sign would put it on the wrong angles.
    const QStringList out = RunSwetest({QStringLiteral("-b1.1.2000"), QStringLiteral("-ut12:00"), QStringLiteral("-pf"),
                                        QStringLiteral("-xfBungula"), QStringLiteral("-fb"), QStringLiteral("-head")});
    ASSERT_EQ(out.size(), 1);
    const double t = GetCenturies({2000, 1, 1, 12, 0, 0});
    EXPECT_NEAR(StarSkyAt(t).Main[19].Latitude, out[0].trimmed().toDouble(), 0.001);
    EXPECT_LT(StarSkyAt(t).Main[19].Latitude, -40);
}

TEST_F(StarsTest, ClosestMainCatalogueStarWithinTheOrb)
{
    const double t = 1.0;
    const StarSky& sky = StarSkyAt(t);
    QString text;
    // Exactly on the star's place of date.
    FindStarContact(1, Placed(1, sky.Main[3].Longitude), text, 0.5, t);
    EXPECT_EQ(text, QStringLiteral("Star3 (1 5)"));
    FindStarContact(4, Placed(4, sky.Main[2].Longitude + 0.5 / 60), text, 1.0 / 60, t);
    EXPECT_EQ(text, QStringLiteral("Star2 (V 7 6)"));
    FindStarContact(4, Placed(4, sky.Main[2].Longitude + 1.5 / 60), text, 1.0 / 60, t);
    EXPECT_EQ(text, QString());
    // Between stars 21 and 22 the nearer one wins.
    const double between = sky.Main[21].Longitude + 0.3 * Norm180(sky.Main[22].Longitude - sky.Main[21].Longitude);
    FindStarContact(4, Placed(4, between), text, 4.0, t);
    EXPECT_EQ(text, QStringLiteral("Star21 (C 5 2)"));
    FindStarContact(4, Placed(4, 10.0), text, 2.0, t);
    EXPECT_EQ(text, QString());
}

TEST_F(StarsTest, SmallCataloguesOwnOrAll)
{
    const double t = 0.0;
    const StarSky& sky = StarSkyAt(t);
    QString text;
    // The Moon on the Moon's point (Alcyone): its own catalogue only.
    FindPointContact(2, Placed(2, sky.MoonPoint), text, false, 1.0, t);
    EXPECT_EQ(text, QStringLiteral("MoonPoint (3 2 5)"));
    // With every catalogue Mars's entry of the same star replaces it.
    FindPointContact(2, Placed(2, sky.MoonPoint), text, true, 1.0, t);
    EXPECT_EQ(text, QStringLiteral("Mars3 (3 2 5)"));
    // Jupiter near an entry of his own catalogue; the Sun has no catalogue.
    const double jupiter1 = sky.Points[3][1];
    FindPointContact(6, Placed(6, jupiter1 - 0.5), text, false, 1.0, t);
    EXPECT_EQ(text, QStringLiteral("Jupiter1 (4 7 6)"));
    FindPointContact(1, Placed(1, jupiter1 - 0.5), text, false, 1.0, t);
    EXPECT_EQ(text, QString());
    // A star of the main catalogue first, the small catalogues otherwise.
    GetStarContact(1, Placed(1, jupiter1 - 0.5), text, 1.0, 1.0, t);
    EXPECT_EQ(text, QStringLiteral("Jupiter1 (4 7 6)"));
    GetStarContact(1, Placed(1, sky.Main[0].Longitude), text, 1.0, 1.0, t);
    EXPECT_EQ(text, QStringLiteral("Star0 (N 5 2)"));
}

TEST_F(StarsTest, StarFlagNeedsAStarOfThePlanetsOwnNature)
{
    const StarSky& sky = StarSkyAt(0.0);
    // Star 7 has the nature "1 5 3": the leading 1 is its class, not the Sun.
    const std::vector<double> onStar7 = [&] {
        std::vector<double> positions(26, 0.0);
        for (int code = 1; code <= 7; ++code)
            positions[code] = sky.Main[7].Longitude;
        return positions;
    }();
    EXPECT_EQ(GetStarFlag(1, onStar7, 0.5, 0.5, 0.0), QLatin1Char('0'));
    EXPECT_EQ(GetStarFlag(5, onStar7, 0.5, 0.5, 0.0), QLatin1Char('1'));
    EXPECT_EQ(GetStarFlag(3, onStar7, 0.5, 0.5, 0.0), QLatin1Char('1'));
    EXPECT_EQ(GetStarFlag(6, onStar7, 0.5, 0.5, 0.0), QLatin1Char('0'));
    // Jupiter on an entry of his own small catalogue.
    EXPECT_EQ(GetStarFlag(6, Placed(6, sky.Points[3][1] + 0.1), 0.5, 0.5, 0.0), QLatin1Char('1'));
    // The flag reads the positions it is given.
    EXPECT_EQ(GetStarFlag(5, Placed(5, 200.0), 0.5, 0.5, 0.0), QLatin1Char('0'));
}

TEST_F(StarsTest, UncomputedBodyTouchesNoStar)
{
    // PointNotInUse is -1, one degree before the Mars and Mercury entries of
    // Scheat (about 359 degrees in 1900): it must touch nothing.
    const StarSky& sky = StarSkyAt(0.0);
    ASSERT_LT(AngleDistance(sky.Points[2][21] - PointNotInUse), 2.0);
    const std::vector<double> missing = Placed(5, PointNotInUse);
    QString text = QStringLiteral("stale");
    GetStarContact(5, missing, text, 2.0, 2.0, 0.0);
    EXPECT_EQ(text, QString());
    text = QStringLiteral("stale");
    FindPointContact(5, missing, text, true, 2.0, 0.0);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(GetStarFlag(5, missing, 2.0, 2.0, 0.0), QLatin1Char('0'));
    // The same orbs do reach those entries from a computed body there.
    GetStarContact(5, Placed(5, sky.Points[2][21]), text, 2.0, 2.0, 0.0);
    EXPECT_EQ(text, QStringLiteral("Mars21 (2 5 3)"));
    EXPECT_EQ(GetStarFlag(5, Placed(5, sky.Points[2][21]), 2.0, 2.0, 0.0), QLatin1Char('1'));
}

TEST_F(StarsTest, StarsOnTheAngles)
{
    const double t = 1.0;
    const double latitude = 50.0;
    const StarSky& stars = StarSkyAt(t);
    const auto ascensionOf = [&](int i) {
        return *GetMundanePosition(10, latitude, stars.Main[i].Latitude, stars.Main[i].Longitude);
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
    EXPECT_FALSE(IsStarOnAngle(1, 360.0, stars.Main[9], north));
    EXPECT_TRUE(IsStarOnAngle(0, 360.0, stars.Main[9], north));
    // A star that rises: its oblique ascension against ARMC + 90.
    const double oblique = *GetMundanePosition(1, 60.0, stars.Main[12].Latitude, stars.Main[12].Longitude);
    const AngleSky rising{60.0, Norm360(oblique - 90 + 0.2), t};
    EXPECT_TRUE(IsStarOnAngle(1, 0.3, stars.Main[12], rising));
    EXPECT_FALSE(IsStarOnAngle(1, 0.1, stars.Main[12], rising));
}
