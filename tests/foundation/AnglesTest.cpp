/*
 * Pins the angle helpers to literal results at the points where their behaviour changes: a full
 * turn, half a turn, zero, negative input and numbers too large to convert. Angles appear both as
 * fractional degrees and as whole arc-seconds, 1296000 to a turn, and the same folding rules are
 * checked for both. The tests share no state, so their order does not matter. Comparison is exact
 * where the last bit or the text counts and has a small tolerance elsewhere.
 */
#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"

#include <cmath>
#include <iomanip>
#include <vector>
#include <limits>
#include <gtest/gtest.h>

TEST(Angles, NormalisationOfDegrees)
{
    // Half a turn stays positive: 180 is kept, while 180.0001 becomes 180.0001 - 360 = -179.9999.
    // The signed range therefore excludes -180 and includes 180.
    const struct {
        double in, norm360, norm180;
    } cases[] = {
        {-30, 330, -30},       {720, 0, 0},          {359.999, 359.999, -0.001}, {180, 180, 180},
        {180.0001, 180.0001, -179.9999}, {-1e-15, 0, 0}, {360e9 + 90, 90, 90},  {-360e9 - 90, 270, -90},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Norm360(c.in), c.norm360, 1e-9) << c.in;
        EXPECT_NEAR(Norm180(c.in), c.norm180, 1e-9) << c.in;
    }
    EXPECT_EQ(Norm360(-1e-15), 0.0) << "a tiny negative gives exactly 0, never 360";
    EXPECT_NEAR(AngleDistance(-190), 170, 1e-12);
}

TEST(Angles, NormalisationAgreesBitForBitWithTheRemainderAcrossTwoTurns)
{
    // The fold of a value within two turns skips the library's remainder; the aspect items'
    // arc-seconds and letters hang on the last bit, so it must give the remainder's own value.
    const auto byRemainder = [](double x) {
        // fmod keeps the sign of its first operand: -540.25 leaves -180.25, and adding a turn
        // gives 179.75.
        double r = std::fmod(x, 360.0);
        if (r < 0)
            r += 360.0;
        // A tiny negative remainder plus 360 rounds to exactly 360.0, which lies outside the
        // range, so it becomes 0.
        return r >= 360.0 ? 0.0 : r;
    };
    std::vector<double> values = {360.0, -360.0, 719.9999999999999, -719.9999999999999, 720.0, -720.0,
                                  360.0000000000001, -360.0000000000001, 540.25, -540.25};
    for (double x = -719.875; x < 720.0; x += 0.3779)
        values.push_back(x);
    // Dense steps on both sides of one turn, where a fold changes from leaving a value alone to
    // subtracting 360.
    for (double x = 359.0; x < 361.0; x += 1e-5) {
        values.push_back(x);
        values.push_back(-x);
    }
    for (const double x : values) {
        const double expected = byRemainder(x);
        const double folded = Norm360(x);
        // Since 0.0 == -0.0 holds, the sign bit is compared separately: -360 leaves a remainder of
        // -0.0, and the fold must return that too.
        EXPECT_TRUE(folded == expected && std::signbit(folded) == std::signbit(expected))
            << std::setprecision(17) << x << ": " << folded << " against " << expected;
    }
}

TEST(Angles, NonFiniteValuesReturnInsteadOfLoopingForever)
{
    // Subtracting 360 from infinity leaves infinity, so a fold by repeated subtraction would never
    // end.
    EXPECT_TRUE(std::isnan(Norm360(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(Norm180(-std::numeric_limits<double>::infinity())));
}

TEST(Angles, ArcSecondNormalisation)
{
    EXPECT_EQ(NormArcSec(-1), 1295999);
    EXPECT_EQ(NormArcSec(1296000), 0);
    EXPECT_EQ(NormArcSec180(648000), 648000);
    EXPECT_EQ(NormArcSec180(648001), -647999);
    EXPECT_EQ(ArcSecDistance(1295999), 1);
    // The largest 32-bit integer must pass without overflow: 2147483647 - 1657 * 1296000 = 11647.
    EXPECT_EQ(NormArcSec(2147483647), 2147483647 % 1296000);
}

TEST(Angles, DegreesToTheNearestArcSecond)
{
    EXPECT_EQ(DegToArcSec(13 + 2.0 / 60), 46920) << "13 deg 02' 00\" is 46 920 arc-seconds";
    EXPECT_EQ(DegToArcSec(0.999999), 3600);
    EXPECT_EQ(DegToArcSec(-(13 + 2.0 / 60)), -46920);
    // 359.99999 * 3600 = 1295999.964 rounds up to a whole turn and is not folded to 0, so the
    // result can equal 1296000.
    EXPECT_EQ(DegToArcSec(359.99999), 1296000);
    // 3.6e12 arc-seconds do not fit a 32-bit integer; the conversion throws instead of wrapping.
    EXPECT_THROW(DegToArcSec(1e9), ZError);
}

TEST(Angles, WrapRange)
{
    // The range runs from 1 to 12, so multiples of twelve give 12 and not 0.
    EXPECT_EQ(WrapTwelve(0), 12);
    EXPECT_EQ(WrapTwelve(25), 1);
    EXPECT_EQ(WrapTwelve(-12), 12);
    EXPECT_EQ(WrapTwelve(13), 1);
    EXPECT_EQ(WrapRange(7, 7), 7);
}

TEST(Angles, SmallConversions)
{
    EXPECT_EQ(PlusMinusChar(0), '+');
    EXPECT_EQ(PlusMinusChar(-0.1), '-');
    EXPECT_EQ(MinusOrZeroChar(0), '0');
    EXPECT_EQ(BoolToPlusMinus(false), -1);
    EXPECT_EQ(BoolToChar(true), '1');
    // With duplicates the last position is returned, here 2 and not 0.
    EXPECT_EQ(IndexOfInt(5, {5, 3, 5}), 2);
    EXPECT_EQ(IndexOfInt(4, {}), -1);
    EXPECT_EQ(IndexOfStr("x", {"a", "b"}), -1);
    EXPECT_EQ(IndexOfStr("a", {"a", "b", "a"}), 2);
}

TEST(Angles, SignedFixedPointText)
{
    // The digit count is a minimum width: 1234.5 keeps its four digits. The sign comes from the
    // number before rounding, so -0.04 gives "-0.0".
    const struct {
        int intDigits, fracDigits;
        double x;
        const char* text;
    } cases[] = {
        {1, 7, 0.999999996, "+1.0000000"}, {1, 1, -0.04, "-0.0"},     {1, 7, 0, "+0.0000000"},
        {3, 2, -12.345, "-012.34"},        {3, 2, 12.345, "+012.34"}, {3, 1, 1234.5, "+1234.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSignedFixed(c.intDigits, c.fracDigits, c.x), c.text) << c.x;
}

TEST(Angles, SignedFixedPointRefusesNumbersWithoutDigits)
{
    // The last two values are finite but beyond a signed 64-bit integer, and are refused like the
    // others.
    for (const double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1e300, -1e19})
        EXPECT_THROW(FormatSignedFixed(3, 2, x), ZError) << x;
}

TEST(Angles, TrigonometryInDegrees)
{
    EXPECT_NEAR(SinDeg(30), 0.5, 1e-15);
    EXPECT_NEAR(CosDeg(60), 0.5, 1e-15);
    EXPECT_NEAR(TanDeg(45), 1.0, 1e-15);
    EXPECT_NEAR(ArcTanDeg(1), 45.0, 1e-13);
}
