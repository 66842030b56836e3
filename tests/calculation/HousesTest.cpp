// House cusps against swetest, the house of a longitude, antiscia, ruled
// houses and the coordinate conversions with their fixed obliquity constants.
#include "calculation/Planets.h"
#include "foundation/utils/Angles.h"
#include "Swetest.h"

#include <gtest/gtest.h>
#include <swephexp.h>

namespace {

// Only the suites built on this fixture set the ephemeris path. The plain TEST suites below use
// fixed cusps and coordinates, or a pure coordinate rotation, and need no ephemeris files.
class HousesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
};

// Cusps 1-12, ARMC and Vertex from swetest (the rows after the Sun: house 1
// to 12, Ascendant, MC, ARMC, Vertex).
std::vector<double> ReferenceCusps(double jd, double latitude, double longitude, QChar letter)
{
    // The -house option takes longitude before latitude, the reverse of the geo vectors given to
    // CalcHouses. The Julian day is printed with eight decimals, about a thousandth of a second;
    // the ARMC turns less than 0.000004 degrees in that time, so the rounding stays well inside
    // the 1e-5 tolerance.
    const auto rows = ParseSwetestRows(RunSwetest(
        {QStringLiteral("-bj") + QString::number(jd, 'f', 8), QStringLiteral("-ut"), QStringLiteral("-p0"),
         QStringLiteral("-fPl"), QStringLiteral("-head"),
         QStringLiteral("-house%1,%2,%3").arg(longitude).arg(latitude).arg(letter)}));
    std::vector<double> cusps(15, 0.0);
    // Seventeen rows are the Sun, twelve houses and four further points. A function that returns a
    // value cannot use ASSERT, so a short answer is recorded with ADD_FAILURE and fifteen zeros go
    // back, which keeps the caller's indexing in range.
    if (rows.size() < 17) {
        ADD_FAILURE() << "swetest gave " << rows.size() << " rows";
        return cusps;
    }
    for (int h = 1; h <= 12; ++h)
        cusps[h] = rows[h].Values.at(0);
    // Rows 13 and 14, the Ascendant and MC, are passed over: slots 13 and 14 take the ARMC and
    // Vertex, the order in which CalcHouses fills its result. Slot 0 stays unused so that the
    // index equals the house number.
    cusps[13] = rows[15].Values.at(0);
    cusps[14] = rows[16].Values.at(0);
    return cusps;
}

TEST_F(HousesTest, AllNineSystemsMatchSwetestAtOrdinaryAndPolarLatitudes)
{
    // Three dates, six places and nine systems make 162 charts, each with its own swetest run and
    // fourteen compared entries.
    const std::vector<double> dates = {GetJulianDay({1066, 10, 14, 9, 0, 0}), GetJulianDay({1990, 6, 21, 3, 15, 0}),
                                       GetJulianDay({2999, 1, 1, 20, 0, 0})};
    const std::vector<std::vector<double>> places = {{0.0, -78.5},   {40.71, -74.0}, {-33.87, 151.21},
                                                     {66.56, 25.7},  {70.0, 10.5},   {-70.0, -60.0}};
    for (const double jd : dates) {
        for (const auto& geo : places) {
            for (int system = 1; system <= 9; ++system) {
                // Systems count from 1 and the letter table from 0. System 0, the automatic
                // choice, has no letter of its own here and is tested separately below.
                const QChar letter = HouseSystemLetters[system - 1];
                std::vector<double> cusps;
                CalcHouses(geo, system, cusps, jd);
                const auto expected = ReferenceCusps(jd, geo[0], geo[1], letter);
                // Fatal on purpose: the loop below reads up to index 14.
                ASSERT_EQ(cusps.size(), 15u);
                for (int k = 1; k <= 14; ++k)
                    // swetest prints seven decimals; near the poles the last one wavers.
                    EXPECT_LT(AngleDistance(cusps[k] - expected[k]), 1e-5)
                        << "jd " << jd << " lat " << geo[0] << " system " << letter.toLatin1() << " entry " << k;
            }
        }
    }
}

// The limit lies at or above 66.56 degrees and below 70. The vectors are compared for exact
// equality, because the automatic choice has to give the very numbers of the system it stands for,
// 1 or 9.
TEST_F(HousesTest, AutomaticSystemIsPlacidusUpToThePolarLimitThenAxialRotation)
{
    const double jd = GetJulianDay({2000, 1, 1, 12, 0, 0});
    std::vector<double> automatic;
    std::vector<double> chosen;
    CalcHouses({66.56, 10.0}, 0, automatic, jd);
    CalcHouses({66.56, 10.0}, 1, chosen, jd);
    EXPECT_EQ(automatic, chosen);
    CalcHouses({70.0, 10.0}, 0, automatic, jd);
    CalcHouses({70.0, 10.0}, 9, chosen, jd);
    EXPECT_EQ(automatic, chosen);
    // The southern latitude shows that the limit applies to the size of the latitude and not to
    // its sign.
    CalcHouses({-70.0, 10.0}, 0, automatic, jd);
    CalcHouses({-70.0, 10.0}, 9, chosen, jd);
    EXPECT_EQ(automatic, chosen);
}

std::vector<double> EqualCusps(double first)
{
    // Fifteen entries match the layout of CalcHouses, with 0, 13 and 14 left at zero. For a first
    // cusp of 350, cusp 2 is 380 - 360 = 20, cusp 5 is 470 - 360 = 110 and cusp 12 is 680 - 360 =
    // 320.
    std::vector<double> cusps(15, 0.0);
    for (int h = 1; h <= 12; ++h)
        cusps[h] = Norm360(first + (h - 1) * 30);
    return cusps;
}

TEST(HouseOfLongitudeTest, CuspsOffsetsAndWrapAround)
{
    const auto cusps = EqualCusps(350);  // cusp 1 at 350, cusp 2 at 20, ...
    struct Case {
        double Offset;
        double Longitude;
        int House;
    };
    // A house includes its own cusp and ends just before the next one, so 19.999 is still in house
    // 1 and 20 is in house 2. The offset lets a point count for the coming house early: 108.5 + 2
    // = 110.5 has passed cusp 5 at 110, while without the offset the same point stays in house 4.
    const std::vector<Case> cases = {
        {0, 350, 1},   // exactly on a cusp: the house that begins there
        {0, 0, 1},     // across 0 degrees
        {0, 19.999, 1},
        {0, 20, 2},
        {0, 349.9, 12},
        {2, 108.5, 5}, // 1.5 degrees before cusp 5 (110) with a 2 degree offset
        {0, 108.5, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetHouse(cusps, c.Offset, c.Longitude), c.House) << c.Longitude;
    // Cusps that are all zero enclose no house, and the answer is 0 instead of a number from 1 to
    // 12.
    EXPECT_EQ(GetHouse(std::vector<double>(15, 0.0), 0, 100), 0);
}

TEST(AntiscionTest, PackedPositions)
{
    // The sign number, 1 to 12, stands in brackets between degrees and minutes. The mirrored
    // longitude is 180 minus the original, brought back into the circle: 10 30'15" becomes 169
    // 29'45", which is 19 29'45" of sign 6. The fourth case borrows through every field and wraps:
    // 180 - 359 59'59" gives 180 00'01".
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("00[01]00'00\""), QStringLiteral("00[07]00'00\"")},
        {QStringLiteral("10[01]30'15\""), QStringLiteral("19[06]29'45\"")},
        {QStringLiteral("00[04]00'00\""), QStringLiteral("00[04]00'00\"")},
        {QStringLiteral("29[12]59'59\""), QStringLiteral("00[07]00'01\"")},
        {QStringLiteral("15[07]00'00\""), QStringLiteral("15[12]00'00\"")},
    };
    for (const auto& [packed, expected] : cases) {
        QString text;
        GetAntiscion(packed, text);
        EXPECT_EQ(text, expected) << packed.toStdString();
    }
}

TEST(RuledHousesTest, RulersOfAriesAndPiscesAreFound)
{
    // Cusp 1 in Aries, cusp 12 in Pisces.
    const auto cusps = EqualCusps(5);
    // Entry 0 is the ruler of Aries. With the first cusp at 5 degrees, cusp h falls in sign h, so
    // a planet's positions in this table are directly its houses: 3 stands at entries 2 and 5 and
    // rules houses 3 and 6.
    const SignTable rulers = {5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
    QString text;
    GetRuledHouses(5, cusps, rulers, text);
    EXPECT_EQ(text, QStringLiteral("1"));
    GetRuledHouses(9, cusps, rulers, text);
    EXPECT_EQ(text, QStringLiteral("12"));
    GetRuledHouses(3, cusps, rulers, text);
    EXPECT_EQ(text, QStringLiteral("3, 6"));
    // A table that names no ruler leaves the planet without houses, which is shown as a dash and
    // not as empty text.
    GetRuledHouses(2, cusps, SignTable{}, text);
    EXPECT_EQ(text, QStringLiteral("\u2013"));
}

// Reference equatorial coordinates of an ecliptic point from the library.
std::pair<double, double> ReferenceEquatorial(double longitude, double latitude)
{
    // The third coordinate is a distance and does not affect the angles. The obliquity below is
    // negative because swe_cotrans turns from ecliptic to equatorial with a negative angle and
    // back with a positive one.
    double in[3] = {longitude, latitude, 1.0};
    double out[3] = {};
    // The obliquity of J2000; the routines' own constants stand for about 23.45 degrees.
    swe_cotrans(in, out, -23.4392911);
    return {out[0], out[1]};
}

TEST(ConversionTest, DeclinationAndRightAscensionWithinTheFixedObliquity)
{
    // The routines' fixed obliquity constants limit them to about 0.015 degrees.
    for (double longitude = 0; longitude < 360; longitude += 17.5) {
        for (const double latitude : {-5.0, 0.0, 3.0}) {
            const auto [ra, dec] = ReferenceEquatorial(longitude, latitude);
            EXPECT_NEAR(GetDeclination(longitude, latitude), dec, 0.015) << longitude;
            EXPECT_LT(AngleDistance(*GetMundanePosition(10, 0, latitude, longitude) - ra), 0.015) << longitude;
            // Houses 10 and 4 lie on the meridian, where the latitude of the place plays no part.
            // The results for 45 and 0 degrees must therefore be identical and not merely close.
            EXPECT_EQ(*GetMundanePosition(4, 45, latitude, longitude),
                      *GetMundanePosition(10, 0, latitude, longitude));
        }
        const auto [ra, dec] = ReferenceEquatorial(longitude, 0);
        EXPECT_LT(AngleDistance(LongitudeToRightAscension(longitude) - ra), 0.015) << longitude;
        EXPECT_LT(AngleDistance(RightAscensionToLongitude(ra) - longitude), 0.015) << longitude;
    }
    // The tangent of the longitude has no finite value at 90 and 270, yet longitude and right
    // ascension coincide there, so the exact number is expected.
    EXPECT_EQ(LongitudeToRightAscension(90), 90.0);
    EXPECT_EQ(LongitudeToRightAscension(270), 270.0);
}

TEST(ConversionTest, DeclinationAtTheCelestialPoleIsFinite)
{
    // sin(66.546) * 0.9174 + cos(66.546) * 0.398 slightly exceeds 1.
    const double atPole = GetDeclination(90, 66.546);
    // An arcsine of a value above 1 would be NaN, so the sum must be brought back into range
    // first. The southern case below does the same at -1.
    EXPECT_TRUE(std::isfinite(atPole));
    EXPECT_NEAR(atPole, 90.0, 1e-6);
    EXPECT_NEAR(GetDeclination(270, -66.546), -90.0, 1e-6);
    EXPECT_NEAR(GetDeclination(0, 90), 66.56, 0.015);  // the ecliptic pole
    const auto pole = GetMundanePosition(10, 45, 66.546, 90);
    // Fatal, since the next line reads the value. Right ascension is undefined at the pole itself,
    // so only a finite number is asked for.
    ASSERT_TRUE(pole.has_value());
    EXPECT_TRUE(std::isfinite(*pole));
}

TEST(ConversionTest, MundanePositionsAndPointsThatNeverRise)
{
    const double ra = *GetMundanePosition(10, 0, 0, 40);
    // The ascensional difference. At longitude 40 the declination is about 14.8 degrees, which at
    // latitude 50 gives about 18.4 degrees. House 1 subtracts it from the right ascension, house 7
    // adds it, and house 12 subtracts two thirds, about 12.2.
    const double ad = std::asin(std::tan(GetDeclination(40, 0) * M_PI / 180) * std::tan(50 * M_PI / 180)) *
                      180 / M_PI;
    EXPECT_NEAR(*GetMundanePosition(1, 50, 0, 40), Norm360(ra - ad), 0.01);
    EXPECT_NEAR(*GetMundanePosition(7, 50, 0, 40), Norm360(ra + ad), 0.01);
    EXPECT_NEAR(*GetMundanePosition(12, 50, 0, 40), Norm360(ra - ad * 2 / 3), 0.01);
    // Beyond the polar limit the latitude counts as 0.01 degrees.
    EXPECT_EQ(*GetMundanePosition(1, 80, 0, 40), *GetMundanePosition(1, 0.01, 0, 40));
    // 5 degrees north of 0 Cancer stays above the horizon at 66 degrees north.
    for (int house = 1; house <= 12; ++house) {
        // The declination is about 28.4 degrees, and tan(28.4) * tan(66) is about 1.22, which has
        // no arcsine. Only the meridian houses 10 and 4 do without it and still have a value.
        const auto value = GetMundanePosition(house, 66, 5, 90);
        EXPECT_EQ(value.has_value(), house == 10 || house == 4) << house;
    }
    // The arcsine near 1 magnifies the rounding of the two obliquity constants.
    EXPECT_NEAR(*GetMundanePosition(4, 66, 5, 90), 90.0, 0.1);
}

TEST_F(HousesTest, SiderealTimeAgreesWithTheLibrary)
{
    for (const TimeArray& time : {TimeArray{1900, 1, 1, 0, 0, 0}, TimeArray{2000, 1, 1, 12, 0, 0},
                                  TimeArray{2024, 6, 30, 18, 45, 10}}) {
        const double jd = GetJulianDay(time);
        // swe_sidtime gives Greenwich sidereal time in hours. Fifteen degrees an hour plus the
        // eastern longitude make it local, and Norm360 takes off a full turn when the sum passes
        // 360.
        const double expected = Norm360(swe_sidtime(jd) * 15 + 37.6);
        EXPECT_LT(AngleDistance(GetSiderealTime(time, {55.75, 37.6}) - expected), 0.01) << time[0];
    }
}

} // namespace
