/*
 * Checks the free functions that turn a picked place and a return year into text and numbers,
 * without opening a window. A city line and its two codes become a location string, and that
 * string is what a relocation record carries after its fixed columns. The mode functions tell the
 * four uses of the location window apart, and the year functions bound the list a return is chosen
 * from. Records and timestamps are plain strings here, so exact column positions and digit counts
 * matter throughout.
 */
#include "records/LocationChoice.h"

#include "records/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Born at 14:30 local and 11:30 universal time. The name is padded to 24 characters, which puts
// the letter F at index 53 and the place at index 54.
const QString Natal = QStringLiteral("19800615143000L19800615113000Olena                   F50N27030E31ua12Kyiv");

} // namespace

TEST(LocationChoiceTest, CityBecomesALocationStringOnlyWithValidCoordinates)
{
    // A valid city line starts with an 11-character code: two latitude digits, N or S, two minute
    // digits, three longitude digits, E or W, two minute digits. The country and region codes go
    // in between that code and the name. The exact limits 90N00 and 180W00 pass, while one part of
    // a degree more is refused. A region code of one character is refused as well, because the
    // fixed columns need two.
    const struct {
        const char* city;
        const char* country;
        const char* region;
        const char* expected; // "" refused
    } cases[] = {
        {"50N27030E31Kyiv", "ua", "12", "50N27030E31ua12Kyiv"},
        {"33S52151E13Sydney", "au", "02", "33S52151E13au02Sydney"},
        {"90N00000E00North Pole", "zz", "01", "90N00000E00zz01North Pole"},
        {"00N00180W00Date Line", "zz", "01", "00N00180W00zz01Date Line"},
        // minutes beyond the pole or the date line, a three-digit latitude,
        // a missing hemisphere, and no country or region
        {"90N30000E00Beyond", "zz", "01", ""},
        {"10N00180E15Beyond", "zz", "01", ""},
        {"151N12033S86Swapped", "au", "02", ""},
        {"50X27030E31Kyiv", "ua", "12", ""},
        {"50N27030E31Kyiv", "", "12", ""},
        {"50N27030E31Kyiv", "ua", "1", ""},
        {"", "ua", "12", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        const std::optional<QString> location =
            LocationOfCity(QString::fromUtf8(c.city), QString::fromLatin1(c.country), QString::fromLatin1(c.region));
        // A refusal comes back as an empty optional, which value_or turns into the empty text that
        // marks it in the table.
        EXPECT_EQ(location.value_or(QString()), QString::fromUtf8(c.expected));
    }
}

TEST(LocationChoiceTest, RelocationKeepsUniversalTimeAndNameAndTakesThePlace)
{
    const QString record = RelocationRecord(Natal, QStringLiteral("40N43074W00us36New York"));
    EXPECT_EQ(record, QStringLiteral("00000000000000R19800615113000Olena                   R40N43074W00us36New York"));
    // columns: local time 1-14 zero, time mode 15 and kind 54 'R', universal time 16-29 and the name 30-53 kept
    EXPECT_EQ(record.mid(0, 15), QStringLiteral("00000000000000R"));
    // mid counts from 0, so 38 characters from index 15 are the 14 digits of universal time
    // followed by the 24-character name.
    EXPECT_EQ(record.mid(15, 38), Natal.mid(15, 38));
    EXPECT_EQ(record.at(53), QLatin1Char('R'));
    EXPECT_EQ(record.mid(54), QStringLiteral("40N43074W00us36New York"));
    // a relocation moved again keeps the same moment and name
    EXPECT_EQ(RelocationRecord(record, QStringLiteral("51N29000E00gb01Greenwich")),
              QStringLiteral("00000000000000R19800615113000Olena                   R51N29000E00gb01Greenwich"));
}

TEST(LocationChoiceTest, ModesNameTheirKindAndHelpTopic)
{
    const struct {
        LocationWindowMode mode;
        char kind;
        const char* topic;
        bool isReturn;
    } cases[] = {
        {LocationWindowMode::CurrentLocation, 'C', "CurrentLocation", false},
        {LocationWindowMode::Relocation, 'R', "Relocation", false},
        {LocationWindowMode::SolarReturn, 'S', "SolarReturn", true},
        {LocationWindowMode::LunarReturn, 'L', "LunarReturn", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        EXPECT_EQ(KindLetterOfMode(c.mode), QLatin1Char(c.kind));
        EXPECT_EQ(LocationHelpTopic(c.mode), QString::fromLatin1(c.topic));
        EXPECT_EQ(IsReturnMode(c.mode), c.isReturn);
    }
}

TEST(LocationChoiceTest, ReturnYearsRunFromBeforeBirthToFiveYearsAhead)
{
    // The shown return has both its local and its universal time in 2023, away from the birth year
    // 2000 and the current year 2026, so the chosen year reveals which record it was taken from.
    const QString bornJune = QStringLiteral("20000615120000L20000615090000Born in June            F50N27030E31ua12Kyiv");
    const QString returnShown = QStringLiteral("20230617060000L20230617030000Born in June            S50N27030E31ua12Kyiv");
    const struct {
        const char* label;
        LocationWindowMode mode;
        const char* today;
        QString natal;
        QString shown;
        bool natalShown;
        int first, last, chosen;
    } cases[] = {
        // 1 March, birthday on 15 June: this year's solar return is still to come
        {"solar before birthday", LocationWindowMode::SolarReturn, "20260301100000", bornJune, bornJune, true, 1999, 2030, 2025},
        {"solar after birthday", LocationWindowMode::SolarReturn, "20260701100000", bornJune, bornJune, true, 1999, 2031, 2026},
        {"lunar ignores the birthday", LocationWindowMode::LunarReturn, "20260301100000", bornJune, bornJune, true, 1999, 2031, 2026},
        {"a return shown keeps its year", LocationWindowMode::SolarReturn, "20260701100000", bornJune, returnShown, false, 1999, 2031, 2023},
        // born after the years the program computes: the list still starts a year back
        {"born in the future", LocationWindowMode::LunarReturn, "20260301100000",
         QStringLiteral("28000101120000L28000101090000Future                  F50N27030E31ua12Kyiv"),
         QString(), true, 2025, 2031, 2026},
        {"years capped at the end", LocationWindowMode::LunarReturn, "29980301100000", bornJune, bornJune, true, 1999, 3000, 2998},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // For a birth in 2000 the list starts at 1999. On 1 March 2026 the solar case chooses 2025
        // and ends five years later, at 2030; after the birthday it chooses 2026 and ends at 2031.
        // A shown return changes only the choice, to 2023, not the end. In 2998 five years ahead
        // would be 3003, which the upper limit cuts to 3000.
        const ReturnYearList years =
            ReturnYearsFor(c.mode, QString::fromLatin1(c.today), c.natal, c.shown, c.natalShown, 1, 3000);
        EXPECT_EQ(years.first, c.first);
        EXPECT_EQ(years.last, c.last);
        EXPECT_EQ(years.chosen, c.chosen);
    }
}

// A return's clock time may fall in the year after the last one (or before
// the first) a chart can be kept for.
TEST(LocationChoiceTest, ReturnYearsOutsideTheLimitsAreRefused)
{
    // Both limits are inclusive: the last second of 3000 and the first of year 1 pass, and the
    // years 3001 and 0 fail. An empty timestamp has no year and is refused.
    EXPECT_TRUE(IsYearWithinLimits(QStringLiteral("30001231235959"), 1, 3000));
    EXPECT_FALSE(IsYearWithinLimits(QStringLiteral("30010101013000"), 1, 3000));
    EXPECT_TRUE(IsYearWithinLimits(QStringLiteral("00010101000000"), 1, 3000));
    EXPECT_FALSE(IsYearWithinLimits(QStringLiteral("00001231220000"), 1, 3000));
    EXPECT_FALSE(IsYearWithinLimits(QString(), 1, 3000));
}
