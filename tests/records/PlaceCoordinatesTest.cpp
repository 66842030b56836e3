/*
 * Checks the conversions between a place's latitude and longitude parts, its eleven-character code
 * and pasted decimal text. Table rows go through the builder or the paste reader, and the paste
 * test feeds the entry it read back into the builder, so both must agree on the code layout.
 */
#include "records/PlaceCoordinates.h"

#include "records/QtPrinters.h"

#include <gtest/gtest.h>

TEST(PlaceCoordinates, CodesOnlyFromPartsInRange)
{
    struct Case {
        // Latitude degrees, minutes, south flag, then the same for longitude with a west flag: 33,
        // 55, true, 151, 12, false gives 33S55151E12.
        CoordinateEntry entry;
        const char* code; // "" when refused
    };
    const Case cases[] = {
        {{51, 29, false, 0, 0, false}, "51N29000E00"},
        {{33, 55, true, 151, 12, false}, "33S55151E12"},
        {{90, 0, false, 180, 0, true}, "90N00180W00"},
        {{90, 1, false, 0, 0, false}, ""},
        {{91, 0, false, 0, 0, false}, ""},
        {{0, 60, false, 0, 0, false}, ""},
        {{0, 0, false, 180, 30, false}, ""},
        {{0, 0, false, 181, 0, false}, ""},
        {{-1, 0, false, 0, 0, false}, ""},
    };
    for (const Case& c : cases) {
        const std::optional<QString> code = BuildCoordinateCode(c.entry);
        // A null QString equals "", so a refused entry matches its empty code.
        EXPECT_EQ(code.value_or(QString()), QLatin1String(c.code));
    }
    const CoordinateEntry back = EntryFromCoordinateCode(QStringLiteral("33S55151W12"));
    EXPECT_EQ(BuildCoordinateCode(back).value_or(QString()), QStringLiteral("33S55151W12"));
    // West is negative: 151 + 12/60 = 151.2.
    EXPECT_DOUBLE_EQ(EastLongitudeOf(back), -151.2);
}

TEST(PlaceCoordinates, PastedTextIsReadAndRangeChecked)
{
    struct Case {
        const char* text;
        PastedCoordinates outcome;
        const char* code;
    };
    // Minutes are cut, not rounded: 89.9999 holds 59.994 minutes and gives 59, never 60. -0.0001
    // keeps its W although both parts are zero.
    const Case cases[] = {
        {"48.8566, 2.3522", PastedCoordinates::Read, "48N51002E21"},
        {"-33.9, 151.2", PastedCoordinates::Read, "33S54151E12"},
        {"89.9999, -0.0001", PastedCoordinates::Read, "89N59000W00"},
        {"48.8566,2.3522", PastedCoordinates::NotCoordinates, ""},
        {"north, east", PastedCoordinates::NotCoordinates, ""},
        {"nan, 1", PastedCoordinates::NotCoordinates, ""},
        {"", PastedCoordinates::NotCoordinates, ""},
        {"95.5, 10", PastedCoordinates::OutOfRange, ""},
        {"10, -180.5", PastedCoordinates::OutOfRange, ""},
        {"1e300, 1", PastedCoordinates::OutOfRange, ""},
    };
    for (const Case& c : cases) {
        CoordinateEntry entry;
        EXPECT_EQ(ReadPastedCoordinates(QString::fromUtf8(c.text), entry), c.outcome) << c.text;
        if (c.outcome == PastedCoordinates::Read) {
            EXPECT_EQ(BuildCoordinateCode(entry).value_or(QString()), QLatin1String(c.code)) << c.text;
        }
    }
}

TEST(PlaceCoordinates, MapCentreUsesSignsForSouthAndWest)
{
    // Minutes are dropped, so 33S55 gives -33, not -34.
    EXPECT_EQ(MapCentreOf(QStringLiteral("51N29000E00")), QStringLiteral("51,000"));
    EXPECT_EQ(MapCentreOf(QStringLiteral("33S55151W12")), QStringLiteral("-33,-151"));
}
