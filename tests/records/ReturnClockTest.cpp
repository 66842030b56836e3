// The clock time of a return at its place, with the letter of a doubled
// hour, against Python's zoneinfo around every change of the clock.

#include "TempDataFolder.h"
#include "ZoneinfoReference.h"
#include "calculation/Returns.h"
#include "records/TimeRegions.h"

#include <gtest/gtest.h>

TEST_F(ShippedData, ReturnClockTimesAgreeWithZoneinfoAroundClockChanges)
{
    const struct {
        const char* Zone;
        const char* Region;
    } places[] = {{"Europe/Berlin", "DE-Berlin"},
                  {"America/New_York", "US-New_York"},
                  {"Australia/Lord_Howe", "AU-Lord_Howe"}};
    for (const auto& place : places) {
        const QString zone = QString::fromLatin1(place.Zone);
        const PlaceClock clock = PlaceClockOf(LoadTimeRegionRulesChecked(QString::fromLatin1(place.Region)));
        QStringList moments;
        for (const QString& change : ZoneinfoChanges(zone, 2024, 2025)) {
            for (int seconds = -3 * 3600; seconds <= 3 * 3600; seconds += 900)
                moments << AddSecondsTimestamp(change, seconds);
            for (const int seconds : {-1, 1})
                moments << AddSecondsTimestamp(change, seconds);
        }
        const QStringList expected = ZoneinfoLocalReadings(zone, moments);
        ASSERT_EQ(expected.size(), moments.size());
        int doubled = 0;
        for (qsizetype i = 0; i < moments.size(); ++i) {
            const ReturnMoment ours = ReturnMomentAt(moments[i], clock);
            EXPECT_EQ(ours.Local + ours.Reading, expected[i]) << place.Zone << " " << moments[i].toStdString();
            doubled += ours.Reading != QLatin1Char('L');
        }
        EXPECT_GT(doubled, 0) << place.Zone;
    }
}

// A return late in the universal day is dated the next day east of Greenwich.
TEST_F(ShippedData, ReturnLateInTheUniversalDayFallsOnTheNextLocalDay)
{
    const PlaceClock kyiv = PlaceClockOf(LoadTimeRegionRulesChecked(QStringLiteral("UA-Kyiv")));
    const ReturnMoment moment = ReturnMomentAt(QStringLiteral("20250115233000"), kyiv);
    EXPECT_EQ(moment.Local, ZoneinfoLocalTimes(QStringLiteral("Europe/Kyiv"), {QStringLiteral("20250115233000")}).value(0));
    EXPECT_EQ(moment.Local, QStringLiteral("20250116013000"));
    EXPECT_EQ(moment.Reading, QLatin1Char('L'));
}
