// Sunrise and sunset are checked against swetest -rise (upper limb, standard
// refraction), e.g. swetest -rise -p0 -geopos-74,40.716667,0 -b21.6.2026
// -ut4:00 -n2, started at the place's local midnight; the clock offsets
// against zdump (America/New_York EDT -4, Australia/Sydney AEST +10,
// Europe/Kyiv EET +2 until 29 Mar 2026 01:00 UT then EEST +3,
// Africa/Libreville WAT +1, Europe/Oslo CET +1 in winter).

#include "calculation/PlanetaryHours.h"
#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "records/TimeRegions.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class PlanetaryHoursTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
};

PlaceClock ClockOf(const char* region)
{
    return PlaceClockOf(
        ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/TRData/timeregions/")) + region + QStringLiteral(".tr")));
}

// Within a second: the library's moment is rounded to whole seconds.
void ExpectSameSecond(const std::optional<Timestamp>& actual, const char* expected, const std::string& what)
{
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_LE(std::llabs(SecondsBetween(QString::fromLatin1(expected), *actual)), 1)
        << what << ": " << actual->toStdString() << " instead of " << expected;
}

struct SunCase {
    const char* name;
    double latitude;
    double longitude;
    const char* region;
    TimeArray date;
    const char* sunrise; // universal time, swetest
    const char* sunset;
    const char* nextSunrise;
    const char* localSunrise; // the same on the place's clock
    const char* localSunset;
};

} // namespace

TEST_F(PlanetaryHoursTest, SunriseAndSunsetFallOnThePlacesDate)
{
    const SunCase cases[] = {
        // Sunset after 00:00 UT: still the evening of 21 June in New York.
        {"New York, 21 June 2026", 40.716667, -74.0, "US-New_York", {2026, 6, 21}, "20260621092504",
         "20260622003040", "20260622092518", "20260621052504", "20260621203040"},
        // Sunrise before 00:00 UT: already the morning of 21 June in Sydney.
        {"Sydney, 21 June 2026", -33.866667, 151.2, "AU-Sydney", {2026, 6, 21}, "20260620210003",
         "20260621065348", "20260621210016", "20260621070003", "20260621165348"},
        {"Kyiv, the day the clocks go forward", 50.45, 30.516667, "UA-Kyiv", {2026, 3, 29}, "20260329034117",
         "20260329162507", "20260330033905", "20260329064117", "20260329192507"},
        {"equator, March equinox", 0.0, 9.45, "GA-Libreville", {2026, 3, 20}, "20260320052625", "20260320173252",
         "20260321052607", "20260320062625", "20260320183252"},
    };
    for (const SunCase& c : cases) {
        const PlanetaryHourDay day =
            CalcPlanetaryHourDay(c.date, ObserverPlace{c.latitude, c.longitude, 0.0}, ClockOf(c.region));
        ExpectSameSecond(day.Sunrise, c.sunrise, std::string(c.name) + " sunrise");
        ExpectSameSecond(day.Sunset, c.sunset, std::string(c.name) + " sunset");
        ExpectSameSecond(day.NextSunrise, c.nextSunrise, std::string(c.name) + " next sunrise");
        ExpectSameSecond(day.Hours.at(0).Start, c.localSunrise, std::string(c.name) + " first day hour");
        ExpectSameSecond(day.Hours.at(12).Start, c.localSunset, std::string(c.name) + " first night hour");
        for (const PlanetaryHour& hour : day.Hours)
            EXPECT_EQ(hour.Sky, HourSky::Timed) << c.name;
    }
}

TEST_F(PlanetaryHoursTest, EachHalfIsDividedIntoTwelveEqualHours)
{
    // At the equator at an equinox every hour lasts about an hour; the day
    // hours a little longer, as the upper limb rises early and sets late.
    const PlanetaryHourDay day =
        CalcPlanetaryHourDay({2026, 3, 20}, ObserverPlace{0.0, 9.45, 0.0}, ClockOf("GA-Libreville"));
    const double dayHour = SecondsBetween(*day.Sunrise, *day.Sunset) / 12.0;
    const double nightHour = SecondsBetween(*day.Sunset, *day.NextSunrise) / 12.0;
    EXPECT_NEAR(dayHour, 3630, 15);
    EXPECT_NEAR(nightHour, 3570, 15);
    for (int h = 1; h < PlanetaryHoursPerDay; ++h) {
        const double length = h <= 12 ? dayHour : nightHour;
        EXPECT_NEAR(SecondsBetween(day.Hours.at(h - 1).Start, day.Hours.at(h).Start), length, 1) << h;
    }
}

TEST_F(PlanetaryHoursTest, TheNightRunsToTheNextSunriseAcrossMidnight)
{
    // New York's night (20:30 to 05:25, hours of 44.6 minutes): its sixth
    // hour starts just after midnight, on 22 June, and its twelfth ends at
    // the next sunrise.
    const PlanetaryHourDay day =
        CalcPlanetaryHourDay({2026, 6, 21}, ObserverPlace{40.716667, -74.0, 0.0}, ClockOf("US-New_York"));
    const long long nightHour = SecondsBetween(*day.Sunset, *day.NextSunrise) / 12;
    EXPECT_NEAR(SecondsBetween(day.Hours.at(23).Start, AddSecondsTimestamp(*day.NextSunrise, -4 * 3600)), nightHour, 1);
    EXPECT_EQ(day.Hours.at(16).Start.left(8), QStringLiteral("20260621"));
    EXPECT_EQ(day.Hours.at(17).Start.left(8), QStringLiteral("20260622"));
}

TEST_F(PlanetaryHoursTest, BeyondThePolarCircleTheSunMayStayUpOrDown)
{
    const ObserverPlace north{70.0, 19.0, 0.0};
    const PlaceClock clock = ClockOf("NO-Oslo");
    struct PolarCase {
        TimeArray date;
        HourSky day;
        HourSky night;
    };
    const PolarCase cases[] = {
        {{2026, 6, 21}, HourSky::SunUp, HourSky::SunUp},
        {{2026, 12, 21}, HourSky::SunDown, HourSky::SunDown},
        // The last sunrise before the polar night (10:15 to 10:45 UT): day
        // hours, and a night that no sunrise ends.
        {{2026, 11, 25}, HourSky::Timed, HourSky::SunDown},
        {{2026, 11, 26}, HourSky::SunDown, HourSky::SunDown},
    };
    for (const PolarCase& c : cases) {
        const PlanetaryHourDay day = CalcPlanetaryHourDay(c.date, north, clock);
        const std::string name = ArrayToTimestamp(day.Date).left(8).toStdString();
        for (int h = 0; h < PlanetaryHoursPerDay; ++h) {
            EXPECT_EQ(day.Hours.at(h).Sky, h < 12 ? c.day : c.night) << name << " hour " << h + 1;
            EXPECT_EQ(day.Hours.at(h).Start.isEmpty(), day.Hours.at(h).Sky != HourSky::Timed) << name;
        }
    }
    const PlanetaryHourDay lastSunrise = CalcPlanetaryHourDay({2026, 11, 25}, north, clock);
    ExpectSameSecond(lastSunrise.Sunrise, "20261125101528", "last sunrise");
    ExpectSameSecond(lastSunrise.Sunset, "20261125104540", "last sunset");
    EXPECT_FALSE(lastSunrise.NextSunrise.has_value());
}

TEST(PlanetaryHourRulers, FollowTheChaldeanOrderFromTheDayRuler)
{
    // Point codes: 1 Sun, 2 Moon, 3 Mercury, 4 Venus, 5 Mars, 6 Jupiter, 7 Saturn.
    const std::array<int, 8> dayRulers = {0, 2, 5, 3, 6, 4, 7, 1};
    for (int weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(DayRuler(weekday), dayRulers.at(weekday)) << weekday;
    struct RulerCase {
        int weekday;
        int hour;
        int ruler;
    };
    const RulerCase cases[] = {
        {1, 1, 2}, {1, 2, 7}, {1, 3, 6},  // Monday: Moon, Saturn, Jupiter
        {7, 1, 1}, {7, 2, 4}, {7, 8, 1},  // Sunday: Sun, Venus, ... the Sun again in hour 8
        {7, 13, 6},                       // Sunday's first night hour: Jupiter
        {6, 24, 5},                       // Saturday's last night hour: Mars, before Sunday's Sun
    };
    for (const RulerCase& c : cases)
        EXPECT_EQ(PlanetaryHourRuler(c.weekday, c.hour), c.ruler) << c.weekday << "/" << c.hour;
    // Every night ends with the hour that the next day's ruler follows in
    // the Chaldean order, which is how the weekdays got their names.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const int next = weekday % 7 + 1;
        EXPECT_EQ(PlanetaryHourRuler(next, 7), PlanetaryHourRuler(weekday, 24)) << weekday;
    }
    EXPECT_THROW(PlanetaryHourRuler(1, 0), ZError);
    EXPECT_THROW(PlanetaryHourRuler(1, 25), ZError);
    EXPECT_THROW(DayRuler(8), ZError);
}

TEST_F(PlanetaryHoursTest, AWeekIsEveryDateFromFirstToLast)
{
    const std::vector<PlanetaryHourDay> days = CalcPlanetaryHourDays(
        {2026, 3, 26, 17, 5, 0}, {2026, 4, 1, 17, 5, 0}, ObserverPlace{50.45, 30.516667, 0.0}, ClockOf("UA-Kyiv"));
    ASSERT_EQ(days.size(), 7u);
    for (size_t d = 0; d < days.size(); ++d) {
        EXPECT_EQ(days[d].Date, (TimeArray{2026, d < 6 ? 3 : 4, d < 6 ? 26 + static_cast<int>(d) : 1, 12, 0, 0}));
        EXPECT_EQ(days[d].Weekday, (3 + static_cast<int>(d)) % 7 + 1); // from a Thursday
        EXPECT_EQ(days[d].Hours.at(0).Start.left(8), ArrayToTimestamp(days[d].Date).left(8));
    }
}
