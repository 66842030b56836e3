#include "TempDataFolder.h"
#include "ZoneinfoReference.h"
#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "records/TimeRegions.h"
#include "support/MessageHooks.h"

#include <QDirIterator>

namespace {

// Clocks go forward at 02:00 on the last Sunday of March and back at 03:00
// on the last Sunday of October (Central Europe).
const QStringList Europe = {QStringLiteral("00010101000000+01:00:00L703020000L710030000+01:00:00")};
// Southern: saving from the first Sunday of October to the first Sunday of April.
const QStringList South = {QStringLiteral("00010101000000+10:00:0047100200004704030000+01:00:00")};

} // namespace

TEST(TimeRegions, WeekdayOfMonthTable)
{
    EXPECT_EQ(NthWeekdayOfMonth(1, 1, 3, 2024), 4);  // March 2024 starts on a Friday
    EXPECT_EQ(NthWeekdayOfMonth(1, 7, 3, 2024), 3);
    EXPECT_EQ(LastWeekdayOfMonth(7, 10, 2024), 27);
    EXPECT_EQ(NthWeekdayOfMonth(5, 7, 2, 2025), 30); // beyond the month
    EXPECT_EQ(LastWeekdayOfMonth(7, 2, 2024), 25);
}

TEST(TimeRegions, OffsetsTable)
{
    struct Case {
        const char* Moment;
        const QStringList* Rules;
        int Standard;
        int Saving;
    };
    const QStringList equalKeys = {QStringLiteral("00010101000000+02:00:00L703020000L703020000+01:00:00")};
    const QStringList dated = {QStringLiteral("00010101000000-00:01:15"), QStringLiteral("18471201000000+00:00:00")};
    const QStringList late = {QStringLiteral("19000101000000+01:00:00")};
    const QStringList fifth = {QStringLiteral("00010101000000+00:00:0087020000000101000000+01:00:00")};
    const Case cases[] = {
        {"20240615120000", &Europe, 3600, 3600},  {"20240115120000", &Europe, 3600, 0},
        {"20240115120000", &South, 36000, 3600},  {"20241215120000", &South, 36000, 3600},
        {"20240615120000", &South, 36000, 0},     {"20240615120000", &equalKeys, 7200, 0},
        {"18000101000000", &dated, -75, 0},       {"18471201000000", &dated, 0, 0},
        // February 2025 has no fifth Sunday: day 30 starts the saving with March.
        {"20250301000000", &fifth, 0, 3600},
        {"20250228235959", &fifth, 0, 0},
        {"18000101000000", &late, 3600, 0}, // before every line: the first applies
    };
    for (const Case& c : cases) {
        const TimeRegionOffsets o = GetTimeRegionOffsets(QString::fromLatin1(c.Moment), *c.Rules);
        EXPECT_EQ(o[0], c.Standard) << c.Moment;
        EXPECT_EQ(o[1], c.Saving) << c.Moment;
    }
    EXPECT_EQ(GetTimeRegionOffsets("20240101000000", {}), (TimeRegionOffsets{0, 0}));
    EXPECT_EQ(GetTimeRegionOffsets("20240101000000", {"00010101000000+01:0"}), (TimeRegionOffsets{0, 0}));
    EXPECT_THROW(GetTimeRegionOffsets("20240101000000", {"00010101000000+0x:00:00"}), ZError);
}

TEST(TimeRegions, GapAndOverlapValidity)
{
    struct Case {
        const char* Moment;
        int Validity;
    };
    const Case cases[] = {
        {"20240331023000", LocalTimeSkipped}, {"20240331030000", LocalTimeUnique},
        {"20240331015959", LocalTimeUnique},  {"20241027023000", LocalTimeTwice},
        {"20241027030000", LocalTimeUnique},  {"20241027015959", LocalTimeUnique},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTimeRegionState(QString::fromLatin1(c.Moment), Europe)[2], c.Validity) << c.Moment;
    const TimeRegionState s = GetTimeRegionState("20241027023000", Europe);
    EXPECT_EQ(AddSecondsTimestamp("20241027023000", -ReadingOffset(s, '-')), QStringLiteral("20241027003000"));
    EXPECT_EQ(AddSecondsTimestamp("20241027023000", -ReadingOffset(s, '+')), QStringLiteral("20241027013000"));
}

// Entries 3 and 4 are the offsets at t + d whenever the total offset six
// hours later is smaller by d, also when t itself occurs once: an hour before
// the doubled hour they are still summer time, not those after the change.
TEST(TimeRegions, StateEntriesAfterTheChange)
{
    const struct {
        const char* Moment;
        int Validity;
        int After[2];
    } cases[] = {
        {"20241027013000", LocalTimeUnique, {3600, 3600}}, // probed at 02:30, still summer time
        {"20241027023000", LocalTimeTwice, {3600, 0}},     // the second reading
        {"20241027033000", LocalTimeUnique, {3600, 0}},    // six hours later
        {"20240331023000", LocalTimeSkipped, {3600, 3600}},
    };
    for (const auto& c : cases) {
        const TimeRegionState s = GetTimeRegionState(QString::fromLatin1(c.Moment), Europe);
        EXPECT_EQ(s[2], c.Validity) << c.Moment;
        EXPECT_EQ(s[3], c.After[0]) << c.Moment;
        EXPECT_EQ(s[4], c.After[1]) << c.Moment;
    }
}

// The readings of a doubled hour where the standard offset itself changes,
// and a skipped day longer than six hours. Expected universal times from
// zdump -v -c 2011,2015 Europe/Moscow Pacific/Apia.
TEST(TimeRegions, StandardOffsetChangeAndSkippedDay)
{
    const QStringList moscow = {QStringLiteral("00010101000000+04:00:00"), QStringLiteral("20141026020000+03:00:00")};
    EXPECT_EQ(LocalToUniversal("20141026013000", moscow, '-'), QStringLiteral("20141025213000"));
    EXPECT_EQ(LocalToUniversal("20141026013000", moscow, '+'), QStringLiteral("20141025223000"));
    const QStringList apia = {QStringLiteral("00010101000000-10:00:00"), QStringLiteral("20111230000000+14:00:00")};
    EXPECT_EQ(GetTimeRegionState("20111230120000", apia)[2], LocalTimeSkipped);
    EXPECT_EQ(GetTimeRegionState("20111231000000", apia)[2], LocalTimeUnique);
    const QStringList back = {QStringLiteral("00010101000000+14:00:00"), QStringLiteral("18671019000000-10:00:00")};
    const TimeRegionState s = GetTimeRegionState("18671018120000", back);
    EXPECT_EQ(s[2], LocalTimeTwice);
    EXPECT_EQ(ReadingOffset(s, '+'), -36000);
}

TEST_F(TempDataFolder, RegionNamesAndMissingRuleFiles)
{
    Write("TRData/gb/regions.dat", {"01England@GB-London", "02Wales"});
    Write("TRData/timeregions/GB-London.tr", {"00010101000000+00:00:00"});
    EXPECT_EQ(GetTimeRegionName("51N29000E00gb01Greenwich"), QStringLiteral("GB-London"));
    EXPECT_EQ(GetTimeRegionName("51N29000E00gb02Cardiff"), QStringLiteral("02Wales"));
    EXPECT_EQ(GetTimeRegionName("51N29000E000000Nowhere"), QString());
    EXPECT_EQ(LoadTimeRegionRulesChecked("GB-London").size(), 1);
    EXPECT_TRUE(LoadTimeRegionRules("XX-Missing").isEmpty());
    EXPECT_THROW(LoadTimeRegionRulesChecked("XX-Missing"), ZError);
    EXPECT_TRUE(LoadTimeRegionRulesChecked(QString()).isEmpty());
}

TEST(TimeRegions, RuleLinesAreCheckedFieldByField)
{
    for (const QString& good : {QStringLiteral("00010101000000-00:01:15"), Europe[0], South[0],
                                QStringLiteral("19160101000000+00:00:0021050200000110030000+01:00:00"),
                                QStringLiteral("20000101000000+14:00:00")})
        EXPECT_TRUE(IsValidTimeRegionRules({good, QString()})) << good.toStdString();
    const QStringList damaged = {
        QStringLiteral("9:"),
        QStringLiteral("00010101000000+00:01"),
        QStringLiteral("0001010100000a+00:00:00"),
        QStringLiteral("00010101000000*00:00:00"),
        QStringLiteral("00010101000000+00:60:00"),
        QStringLiteral("00010101000000+99:00:00"),
        QStringLiteral("00010101000000+01:00:00L713020000L710030000+01:00:00"),  // month 13
        QStringLiteral("00010101000000+01:00:00L803020000L710030000+01:00:00"),  // weekday 8
        QStringLiteral("00010101000000+01:00:0032030200000110030000+01:00:00"),  // day 32
        QStringLiteral("00010101000000+01:00:00X703020000L710030000+01:00:00"),
        QStringLiteral("00010101000000+01:00:00L703020000L710030000+01:00:0"),
    };
    for (const QString& line : damaged)
        EXPECT_FALSE(IsValidTimeRegionRules({Europe[0], line})) << line.toStdString();
    EXPECT_FALSE(IsValidTimeRegionRules({})) << "a region without rules";
}

TEST(TimeRegions, EveryShippedRuleFileIsValid)
{
    QDirIterator it((SourceTreeDataFolder() + QStringLiteral("/TRData/timeregions")), {QStringLiteral("*.tr")}, QDir::Files);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_TRUE(IsValidTimeRegionRules(ReadTextLines(path))) << path.toStdString();
        ++files;
    }
    EXPECT_GT(files, 400);
}

TEST_F(TempDataFolder, EveryShippedRegionListReadsWithoutRepair)
{
    DataFolder = (SourceTreeDataFolder() + QStringLiteral("/"));
    RecordedMessages messages;
    QDirIterator it(DataFolder + QStringLiteral("TRData"), {QStringLiteral("regions.dat")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString country = QFileInfo(it.next()).dir().dirName();
        EXPECT_NO_THROW(GetTimeRegionName(QStringLiteral("51N29000E00") + country + QStringLiteral("01Place")))
            << country.toStdString();
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The default location's rule file: damaged, it is replaced by its installed
// copy and named in the one message, instead of stopping the start.
TEST_F(TempDataFolder, DamagedRuleFileIsReplacedAndNamed)
{
    const QStringList installed = ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/TRData/timeregions/GB-London.tr")));
    Write("TRData/timeregions/GB-London.tr", {"00010101000000-00:01:15", "9:"});
    RecordedMessages messages;
    EXPECT_EQ(LoadTimeRegionRules("GB-London").size(), installed.size());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("TRData/timeregions/GB-London.tr")));
    EXPECT_EQ(QDir(DataFolder + "TRData/timeregions").entryList({"GB-London.tr.*.damaged"}).size(), 1);
    EXPECT_EQ(Read("TRData/timeregions/GB-London.tr"), installed);
}

TEST(TimeRegions, ShiftKeepsOwnOffsetsAndFollowsTheRegion)
{
    const QString record = QStringLiteral("20240331013000L20240331003000Name                    M48N51002E21fr01Paris");
    EXPECT_EQ(ShiftChartRecord(record, 3600, Europe).left(29), QStringLiteral("20240331033000L20240331013000"));
    QString universal = record;
    universal[14] = QLatin1Char('G');
    EXPECT_EQ(ShiftChartRecord(universal, 3600, Europe).left(29), QStringLiteral("20240331023000G20240331013000"));
    // Into the second 01:30 of New York's night of falling back (zdump: 06:30 UT is 01:30 EST).
    const QStringList newYork = {QStringLiteral("00010101000000-05:00:0057030200004711020000+01:00:00")};
    const QString night = QStringLiteral("20261101003000L20261101043000Name                    M40N43074W00us0MNew York");
    EXPECT_EQ(ShiftChartRecord(night, 7200, newYork).left(29), QStringLiteral("20261101013000L20261101063000"));
    EXPECT_EQ(ShiftChartRecord(night, 3600, newYork).left(29), QStringLiteral("20261101013000L20261101053000"));
}

// The clock time of universal moments around every change of five regions
// from 1970 to 2037: New York and Kyiv (summer time and, for Kyiv, changes of
// the standard offset), Auckland (southern summer), Lord Howe (half an hour of
// summer time) and Apia (the day skipped in December 2011). Their history is
// the same in every tz release since 2012, so the installed zoneinfo serves.
TEST_F(ShippedData, UniversalToLocalAgreesWithZoneinfoAroundEveryChange)
{
    const struct {
        const char* Zone;
        const char* Region;
    } places[] = {{"America/New_York", "US-New_York"},
                  {"Europe/Kyiv", "UA-Kyiv"},
                  {"Pacific/Auckland", "NZ-Auckland"},
                  {"Australia/Lord_Howe", "AU-Lord_Howe"},
                  {"Pacific/Apia", "WS-Apia"}};
    const int around[] = {-3600, -1800, -1, 0, 1, 1800, 3600};
    for (const auto& place : places) {
        const QString zone = QString::fromLatin1(place.Zone);
        const QStringList rules = LoadTimeRegionRulesChecked(QString::fromLatin1(place.Region));
        const QStringList changes = ZoneinfoChanges(zone, 1970, 2037);
        EXPECT_GT(changes.size(), 20) << place.Zone;
        QStringList moments;
        for (const QString& change : changes)
            for (const int seconds : around)
                moments << AddSecondsTimestamp(change, seconds);
        const QStringList expected = ZoneinfoLocalTimes(zone, moments);
        int faults = 0;
        const PlaceClock clock = PlaceClockOf(rules);
        for (qsizetype i = 0; i < moments.size() && i < expected.size(); ++i) {
            const LocalReading ours = UniversalToLocal(moments[i], rules);
            const bool ok = ours.Local == expected[i] && SecondsBetween(moments[i], ours.Local) == ours.Offset
                            && clock.ToLocal(moments[i]) == expected[i];
            if (!ok && ++faults <= 5)
                ADD_FAILURE() << place.Zone << " " << moments[i].toStdString() << " UT: zoneinfo "
                              << expected[i].toStdString() << ", ours " << ours.Local.toStdString() << " offset "
                              << ours.Offset;
        }
        EXPECT_EQ(faults, 0) << place.Zone;
    }
}

// The hour after the clocks fall back west of Greenwich, where the offset of
// the universal time read as a local time is an hour off. Expected from
// zdump -v -c 2026,2027 America/New_York.
TEST_F(ShippedData, UniversalToLocalInTheHourAfterFallingBack)
{
    const QStringList newYork = LoadTimeRegionRulesChecked(QStringLiteral("US-New_York"));
    const struct {
        const char* Universal;
        const char* Local;
        int Offset;
    } cases[] = {
        {"20261101053000", "20261101013000", -14400}, // first 01:30, daylight time
        {"20261101063000", "20261101013000", -18000}, // second 01:30, standard time
        {"20261101070000", "20261101020000", -18000},
    };
    for (const auto& c : cases) {
        const LocalReading reading = UniversalToLocal(QString::fromLatin1(c.Universal), newYork);
        EXPECT_EQ(reading.Local, QString::fromLatin1(c.Local)) << c.Universal;
        EXPECT_EQ(reading.Offset, c.Offset) << c.Universal;
    }
    const PlaceClock clock = PlaceClockOf(newYork);
    EXPECT_EQ(clock.ToLocal(QStringLiteral("20261101063000")), QStringLiteral("20261101013000"));
    EXPECT_EQ(clock.ToUniversal(QStringLiteral("20261101013000")), QStringLiteral("20261101053000"));
}

// The clock reads the rule in force directly away from the changes and works
// the reading out near them; on both sides of that border, and on the
// changes' own seconds, it gives what the rules and zoneinfo give.
TEST_F(ShippedData, PlaceClockReadsAsTheRulesNearAndFarFromEveryChange)
{
    const struct {
        const char* Zone;
        const char* Region;
        int FirstYear, LastYear;
    } places[] = {{"America/New_York", "US-New_York", 2024, 2027},
                  {"Europe/Berlin", "DE-Berlin", 2024, 2027},
                  {"Australia/Lord_Howe", "AU-Lord_Howe", 2025, 2026},
                  {"Pacific/Apia", "WS-Apia", 2011, 2012}};
    for (const auto& place : places) {
        const QString zone = QString::fromLatin1(place.Zone);
        const QStringList rules = LoadTimeRegionRulesChecked(QString::fromLatin1(place.Region));
        const PlaceClock clock = PlaceClockOf(rules);
        QStringList moments;
        for (const QString& change : ZoneinfoChanges(zone, place.FirstYear, place.LastYear)) {
            for (int seconds = -5 * 86400; seconds <= 5 * 86400; seconds += 9973)
                moments << AddSecondsTimestamp(change, seconds);
            for (const int seconds : {-1, 0, 1})
                moments << AddSecondsTimestamp(change, seconds);
        }
        const QStringList expected = ZoneinfoLocalTimes(zone, moments);
        ASSERT_EQ(expected.size(), moments.size()) << place.Zone;
        int faults = 0;
        for (qsizetype i = 0; i < moments.size(); ++i) {
            const Timestamp& moment = moments[i];
            const Timestamp local = clock.ToLocal(moment);
            const bool ok = local == expected[i]
                            && clock.ToUniversal(moment) == LocalToUniversal(moment, rules, QLatin1Char('-'));
            if (!ok && ++faults <= 5)
                ADD_FAILURE() << place.Region << " " << moment.toStdString() << " UT: zoneinfo "
                              << expected[i].toStdString() << ", clock " << local.toStdString();
        }
        EXPECT_EQ(faults, 0) << place.Region;
    }
}

TEST(TimeRegions, UniversalToLocalWithoutOrWithContradictoryRules)
{
    EXPECT_EQ(UniversalToLocal("20240101120000", {}).Local, QStringLiteral("20240101120000"));
    // An hour ahead from 01:00 and back at 02:30, which the rules still read
    // as an hour ahead: 02:00 universal time has no consistent reading and
    // keeps the offset of the universal time read as a local time.
    const QStringList contradictory = {QStringLiteral("00010101000000+00:00:00"),
                                       QStringLiteral("20240601010000+01:00:00"),
                                       QStringLiteral("20240601023000+00:00:00"),
                                       QStringLiteral("20240601040000+01:00:00")};
    const LocalReading reading = UniversalToLocal("20240601020000", contradictory);
    EXPECT_EQ(reading.Local, QStringLiteral("20240601030000"));
    EXPECT_EQ(reading.Offset, 3600);
    EXPECT_EQ(UniversalToLocal("20240601060000", contradictory).Local, QStringLiteral("20240601070000"));
}
