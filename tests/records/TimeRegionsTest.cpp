#include "TempDataFolder.h"
#include "foundation/Errors.h"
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
    QDirIterator it(QStringLiteral(ZORVANE_FACTORY_DATA "/TRData/timeregions"), {QStringLiteral("*.tr")}, QDir::Files);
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
    DataFolder = QStringLiteral(ZORVANE_FACTORY_DATA "/");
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
    const QStringList installed = ReadTextLines(QStringLiteral(ZORVANE_FACTORY_DATA "/TRData/timeregions/GB-London.tr"));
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
}
