// The Houses menu: which systems a latitude admits and the settings line
// that keeps the choice.
#include "mainwindow/HouseMenu.h"
#include "foundation/Errors.h"

#include <gtest/gtest.h>

TEST(HouseMenuTest, PolarLatitudesAdmitOnlyTheSystemsThatDivideTheirSky)
{
    struct Case {
        int system;
        double latitude;
        bool allowed;
    };
    // The cutoff for system 2 lies between 66.56 and 66.57 degrees, and system 6 at -70.0 shows
    // that southern latitudes are limited too.
    for (const Case& c : {Case{1, 51.5, true}, Case{2, 66.56, true}, Case{2, 66.57, false}, Case{6, -70.0, false},
                          Case{7, 70.0, true}, Case{9, -89.0, true}})
        EXPECT_EQ(IsHouseSystemAllowed(c.system, c.latitude), c.allowed) << c.system << " at " << c.latitude;
}

TEST(HouseMenuTest, TheLineOfTheLatitudeTakesTheSystem)
{
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("Line%1").arg(i, 2, 10, QLatin1Char('0'));
    lines[10] = QStringLiteral("Hsys  1");
    lines[11] = QStringLiteral("Hpol  9");
    // At 51.5 degrees only index 10 changes; the polar choice at index 11 must survive.
    const QStringList temperate = WithHouseSystem(lines, 2, 51.5);
    EXPECT_EQ(temperate[10], QStringLiteral("Hsys  2"));
    EXPECT_EQ(temperate[11], QStringLiteral("Hpol  9"));
    // Index 10 still reads 1, not 2, because the earlier call returned a changed copy and left the
    // input list alone.
    const QStringList polar = WithHouseSystem(lines, 8, 70.0);
    EXPECT_EQ(polar[10], QStringLiteral("Hsys  1"));
    EXPECT_EQ(polar[11], QStringLiteral("Hpol  8"));
    // Eleven lines end at index 10, so the polar line that 70.0 needs is absent.
    EXPECT_THROW(WithHouseSystem(lines.mid(0, 11), 8, 70.0), ZError);
    // A bare key with no value is refused as well, here on the line that latitude 10.0 uses.
    lines[10] = QStringLiteral("Hsys");
    EXPECT_THROW(WithHouseSystem(lines, 3, 10.0), ZError);
}
