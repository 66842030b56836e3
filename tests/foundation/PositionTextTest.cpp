/*
 * Checks the conversions between numbers or compact codes and the position texts shown to the
 * user: longitudes, latitudes, arcs, places and aspect titles. Most tests run a table of inputs
 * against exact strings, special spaces and dots included. Texts that name a sign or a point look
 * it up in the global SignNames and PointNames, so those tests use a fixture that installs short
 * known names and restores the old ones.
 */
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <gtest/gtest.h>

namespace {

// The narrow no-break space, which keeps the parts of a position on one line. An ordinary space in
// an expected text would not match.
const QString NS(QChar(0x202F));
const QString Dot(QChar(0x00B7));

class PositionTextFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSigns = SignNames;
        savedPoints = PointNames;
        // The leading "@" makes item 0 empty, so sign numbers count from 1 and item 5 is Leo.
        SignNames = SplitText("@", "@Ari@Tau@Gem@Can@Leo@Vir@Lib@Sco@Sag@Cap@Aqu@Pis");
        PointNames.clear();
        // Each name carries its own index, so an expected "P26" shows directly which entry was
        // looked up.
        for (int i = 0; i <= 37; ++i)
            PointNames << QString("P%1").arg(i);
    }
    void TearDown() override
    {
        SignNames = savedSigns;
        PointNames = savedPoints;
    }
    QStringList savedSigns, savedPoints;
};

} // namespace

TEST(PositionText, Longitudes)
{
    // The three flags are, in order, padded degrees, sign number and seconds. With all set,
    // 123.456 is 3.456 degrees into the fifth sign: 0.456 * 60 = 27.36 minutes, and 0.36 * 60 =
    // 21.6 seconds, rounded to 22. Without seconds the minutes are cut, not rounded.
    const LongitudeTextOptions all;
    const LongitudeTextOptions none{false, false, false};
    const LongitudeTextOptions padded{true, false, false};
    const struct {
        LongitudeTextOptions options;
        double x;
        QString expected;
    } cases[] = {
        {all, 123.456, "03[05]27'22\""},
        {none, 123.456, "123°27'"},
        {padded, 5.5, "005°30'"},
        {none, -0.5, "359°30'"},
        {none, 29.9999, "29°59'"},                       // minutes never round to 60
        {{false, false, true}, 1 + 1.0 / 60, "1°01'00\""}, // not 1°00'59"
        {{false, false, true}, 359.99999, "0°00'00\""},    // rounds up to the full circle
        {all, 29.99999, "00[02]00'00\""},                  // and into the next sign
        {{true, false, true}, 7.5, "007°30'00\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLongitude(c.options, c.x), c.expected) << c.x;
}

TEST_F(PositionTextFixture, SignPositionNamesTheSign)
{
    EXPECT_EQ(FormatSignPosition(FormatLongitude({}, 123.456)), "03 Leo 27' 22\"");
    // There are 12 signs, so number 13 is refused, as is a text without its seconds.
    EXPECT_THROW(FormatSignPosition("03[13]27'22\""), ZError);
    EXPECT_THROW(FormatSignPosition("03[05]27'"), ZError);
}

TEST(PositionText, LatitudesAndArcSeconds)
{
    // The hemisphere letter replaces the minus sign: 0.4392 * 60 = 26.352 minutes, and 0.352 * 60
    // = 21.12 seconds. Zero counts as north.
    EXPECT_EQ(FormatLatitude(-23.4392), "23" + NS + "S" + NS + "26'" + NS + "21\"");
    EXPECT_EQ(FormatLatitude(1 + 1.0 / 60), "01" + NS + "N" + NS + "01'" + NS + "00\"");
    EXPECT_EQ(FormatLatitude(0), "00" + NS + "N" + NS + "00'" + NS + "00\"");
    // Whole circles of 1296000 seconds drop out, the sign is ignored, and an arc beyond half a
    // circle is measured the other way round: 1296000 - 648001 = 647999, or 179°59'59".
    const struct {
        long long secs;
        QString expected;
    } cases[] = {
        {1296000, "0°" + NS + "00'" + NS + "00\""},
        {-3600, "1°" + NS + "00'" + NS + "00\""},
        {648001, "179°" + NS + "59'" + NS + "59\""},
        {2 * 1296000 + 3661, "1°" + NS + "01'" + NS + "01\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatArcSec(c.secs), c.expected) << c.secs;
}

TEST(PositionText, MotionMarks)
{
    EXPECT_EQ(MotionText('D'), "");
    EXPECT_EQ(MotionText('R'), "R");
    // The marks for S and T are two look-alike letters, S with an acute and S with a comma below,
    // so they are compared by code point.
    EXPECT_EQ(MotionText('S'), QString(QChar(0x015A)));
    EXPECT_EQ(MotionText('T'), QString(QChar(0x0218)));
}

TEST(PositionText, LocationCodes)
{
    // A code holds latitude degrees, letter and minutes, then three-digit longitude degrees,
    // letter and minutes. South and west come out negative: 151E12 is 151 + 12 / 60 = 151.2.
    auto coords = ParseLocationCoords("51N29000E00");
    EXPECT_NEAR(coords[0], 51 + 29 / 60.0, 1e-12);
    EXPECT_EQ(coords[1], 0.0);
    coords = ParseLocationCoords("33S55151E12ua07Sydney");
    EXPECT_NEAR(coords[0], -(33 + 55 / 60.0), 1e-12);
    EXPECT_NEAR(coords[1], 151.2, 1e-12);
    EXPECT_NEAR(ParseLocationCoords("40N43074W00")[1], -74.0, 1e-12);
    EXPECT_THROW(ParseLocationCoords("4xN43074W00"), ZError);

    EXPECT_EQ(FormatLocationCoords("51N29000E00"),
              "51" + NS + "N" + NS + "29 " + Dot + " 000" + NS + "E" + NS + "00");
    // After the 11 characters of coordinates come two for the country, two more that are not
    // shown, and the place name. A country of "00" is left out together with its comma.
    EXPECT_EQ(LocationPlaceText("51N29000E00gb01London"), "London, GB");
    EXPECT_EQ(LocationPlaceText("51N29000E000001Somewhere"), "Somewhere");
    EXPECT_EQ(LocationPlaceText("51N29000E00gb01"), ", GB");
    EXPECT_EQ(LocationPlaceText("51N29000E00"), "");
}

TEST(PositionText, DecimalCoordinates)
{
    // The minus sign has to survive although the whole part of -0.05 is zero.
    EXPECT_EQ(CoordsToDecimalText({50.05, -0.05}), "50.0500,-0.0500");
    EXPECT_EQ(CoordsToDecimalText({51 + 29 / 60.0, -(74 + 1 / 60.0)}), "51.4833,-74.0167");
    EXPECT_EQ(CoordsToDecimalText({0.99999, 179.99996}), "1.0000,180.0000"); // carried, never ".10000"
    EXPECT_EQ(CoordsToDecimalText({0.5, 0.0}), "0.5000,0.0000");
}

TEST_F(PositionTextFixture, AspectAndEventTitles)
{
    // The code is two digits, a three-digit angle and two digits. A second point of 51 is shown as
    // P26 and 62 as P37, each 25 less, while 05 stays P5.
    EXPECT_EQ(FormatAspectCode("0177751"), "P1 ll P26");
    EXPECT_EQ(FormatAspectCode("0388862"), "P3" + NS + "-ll-" + NS + "P37");
    EXPECT_EQ(FormatAspectCode("0209005"), "P2" + Dot + "90" + Dot + "P5");
    // After the leading letter one of the two numbers stays a plain number: the first for E, while
    // t also puts the named point in front. In E0509003 that gives 5, 90 and P3.
    EXPECT_EQ(FormatPointCode("E0509003"), "5" + Dot + "90" + Dot + "P3");
    EXPECT_EQ(FormatPointCode("t0512004"), "P4" + Dot + "120" + Dot + "5");
    EXPECT_THROW(FormatAspectCode("9900001"), ZError);
}

TEST(PositionText, MainAspectsAndPairTypes)
{
    for (int angle : {0, 40, 51, 60, 72, 90, 120, 150, 180, 777})
        EXPECT_TRUE(IsMainAspectAngle(angle)) << angle;
    for (int angle : {30, 45, 135, 36, 108, 144, 20, 80, 100, 102, 154, 888})
        EXPECT_FALSE(IsMainAspectAngle(angle)) << angle;

    // For item 1 a pair of equal genders gives that gender and a mixed pair gives L; for item 0 a
    // mixed pair gives L and an equal one R.
    const struct {
        const char* genders;
        int item;
        char expected;
    } cases[] = {
        {"FF", 1, 'F'}, {"MM", 1, 'M'}, {"MF", 1, 'L'}, {"MF", 0, 'L'}, {"FM", 0, 'L'},
        {"MM", 0, 'R'}, {"FF", 0, 'R'}, {"MF", 2, 'C'}, {"MM", 3, 'R'}, {"FF", 4, 'I'}, {"MF", 5, 'B'}, {"MF", 6, 'R'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPairTypeChar(c.genders, c.item), QChar(c.expected)) << c.genders << c.item;
}
