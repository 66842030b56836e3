#include "foundation/StartupState.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "records/TimeRegions.h"
#include "records/TimeRuleLines.h"
#include "ZoneinfoReference.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every day item with the code it is written as: the days of the month, the
// n-th weekday as n + 3 and the ISO weekday (Monday 1 … Sunday 7), the last
// weekday as "L" and the weekday.
const char* const DayCodeTable =
    "01=01 02=02 03=03 04=04 05=05 06=06 07=07 08=08 09=09 10=10 11=11 12=12 13=13 14=14 15=15 16=16 17=17 "
    "18=18 19=19 20=20 21=21 22=22 23=23 24=24 25=25 26=26 27=27 28=28 29=29 30=30 31=31 "
    "1-Su=47 1-Mo=41 1-Tu=42 1-We=43 1-Th=44 1-Fr=45 1-Sa=46 2-Su=57 2-Mo=51 2-Tu=52 2-We=53 2-Th=54 2-Fr=55 "
    "2-Sa=56 3-Su=67 3-Mo=61 3-Tu=62 3-We=63 3-Th=64 3-Fr=65 3-Sa=66 4-Su=77 4-Mo=71 4-Tu=72 4-We=73 4-Th=74 "
    "4-Fr=75 4-Sa=76 5-Su=87 5-Mo=81 5-Tu=82 5-We=83 5-Th=84 5-Fr=85 5-Sa=86 "
    "L.Su=L7 L.Mo=L1 L.Tu=L2 L.We=L3 L.Th=L4 L.Fr=L5 L.Sa=L6";

// A working tree of rule files in a data folder of its own.
class RuleFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataFolder = Dir.path() + '/';
        QDir().mkpath(TimeRegionsFolder());
    }
    void TearDown() override { DataFolder.clear(); }
    void Put(const QString& name, const QStringList& lines) { WriteTextLines(TimeRegionsFolder() + name + ".tr", lines); }
    QStringList Get(const QString& name) { return ReadTextLines(TimeRegionsFolder() + name + ".tr"); }
    QTemporaryDir Dir;
};

// A line and the short line of the same date that is its start.
const QString Long = "19960101000000+01:00:00L703020000L710030000+01:00:00";
const QString Short = "19960101000000+01:00:00";
const QString Base = "00010101000000+00:00:00";

} // namespace

TEST(RuleLines, TheSeventyThreeDayCodesGoBothWays)
{
    const QStringList pairs = QString::fromLatin1(DayCodeTable).split(' ');
    ASSERT_EQ(pairs.size(), DayCodeCount);
    for (int item = 0; item < DayCodeCount; ++item) {
        const QString text = pairs[item].section('=', 0, 0);
        const QString code = pairs[item].section('=', 1, 1);
        EXPECT_EQ(DayCodeItemText(item), text) << item;
        EXPECT_EQ(DayCodeOfItem(item), code) << item;
        EXPECT_EQ(ItemOfDayCode(code), item) << code.toStdString();
    }
    for (const char* code : {"00", "32", "40", "48", "91", "L0", "L8", "X1", "4"})
        EXPECT_EQ(ItemOfDayCode(QString::fromLatin1(code)), -1) << code;
}

// Every line of every shipped rule file is read into the editor's boxes and
// built back unchanged: the signs of offsets under an hour west of
// Greenwich included.
TEST(RuleLines, EveryShippedLineIsBuiltBackAsItWasRead)
{
    const QDir folder(SourceTreeFolder() + "/data/TRData/timeregions");
    int lines = 0;
    for (const QString& file : folder.entryList({"*.tr"}, QDir::Files)) {
        for (const QString& line : ReadTextLines(folder.filePath(file))) {
            EXPECT_EQ(BuildRuleLine(ParseRuleLine(line)), line) << file.toStdString();
            ++lines;
        }
    }
    EXPECT_GT(lines, 6000);
    const RuleLineParts london = ParseRuleLine("00010101000000-00:01:15");
    EXPECT_TRUE(london.StandardNegative);
    EXPECT_EQ(OffsetHourItemText(OffsetHourItem(london.StandardNegative, london.StandardHours)), u"\u201300");
    EXPECT_EQ(OffsetHourItemText(0), u"\u201323");
    EXPECT_EQ(OffsetHourItemText(OffsetHourItemCount - 1), "+24");
}

TEST(RuleLines, AZeroAmountGivesAShortLine)
{
    RuleLineParts parts = ParseRuleLine(Long);
    EXPECT_EQ(BuildRuleLine(parts).size(), 52);
    parts.SavingHours = 0;
    EXPECT_EQ(BuildRuleLine(parts), Short);
    parts.StartDayItem = 39; // 2-Mo
    parts.SavingHours = 1;
    EXPECT_EQ(BuildRuleLine(parts).mid(23, 2), "51");
}

TEST(RuleLines, ImpossibleDatesAreRecognised)
{
    const struct {
        const char* line;
        bool real;
    } cases[] = {
        {"20230228000000+00:00:00", true},  {"20230229000000+00:00:00", false}, {"20240229000000+00:00:00", true},
        {"20230231000000+00:00:00", false}, {"20230431000000+00:00:00", false}, {"20231231000000+00:00:00", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCalendarDate(ParseRuleLine(c.line)), c.real) << c.line;
}

TEST(RuleLines, TheListShowsTheLineInColumns)
{
    EXPECT_EQ(RuleLineDisplay("00010101000000+01:00:00"), "Jan 01 0001, 00:00:00    +01:00:00");
    EXPECT_EQ(RuleLineDisplay(Long),
              "Jan 01 1996, 00:00:00    +01:00:00    +01:00:00    Mar L.Su, 02:00:00    Oct L.Su, 03:00:00");
    EXPECT_EQ(RuleLineDisplay("19800101000000+02:00:0047040200002509030000+01:00:00").mid(51),
              "Apr 1-Su, 02:00:00    Sep 25,   03:00:00");
}

// Edit, Add and Delete compare whole lines: the short line of 1996 is the
// start of the long one, and neither is taken for the other.
TEST_F(RuleFiles, EditAddAndDeleteCompareWholeLines)
{
    Put("AA-Long", {Base, Long});
    Put("BB-Short", {Base, Short});
    Put("CC-Both", {Base, Short, Long});
    const QString edited = "19960101000000+02:00:00";

    const RuleFilesResult replaced = ChangeRuleFiles({"AA-Long", "BB-Short", "CC-Both"}, RuleFileChange::Replace,
                                                     Short, edited);
    EXPECT_TRUE(replaced.Missing.isEmpty());
    EXPECT_EQ(Get("AA-Long"), (QStringList{Base, Long}));
    EXPECT_EQ(Get("BB-Short"), (QStringList{Base, edited}));
    EXPECT_EQ(Get("CC-Both"), (QStringList{Base, Long, edited}));

    // A line that is the start of an existing one is still added.
    ChangeRuleFiles({"AA-Long"}, RuleFileChange::Add, {}, Short);
    EXPECT_EQ(Get("AA-Long"), (QStringList{Base, Short, Long}));
    ChangeRuleFiles({"AA-Long"}, RuleFileChange::Add, {}, Short);
    EXPECT_EQ(Get("AA-Long"), (QStringList{Base, Short, Long}));

    // Every copy of the line goes, the longer line stays, the base line too.
    Put("DD-Twice", {Base, Short, Short, Long});
    ChangeRuleFiles({"DD-Twice"}, RuleFileChange::Delete, Short, {});
    EXPECT_EQ(Get("DD-Twice"), (QStringList{Base, Long}));
    ChangeRuleFiles({"DD-Twice"}, RuleFileChange::Delete, Base, {});
    EXPECT_EQ(Get("DD-Twice"), (QStringList{Base, Long}));
}

TEST_F(RuleFiles, AMissingRuleFileIsSkippedAndNamed)
{
    Put("AA-Here", {Base, Short});
    for (const RuleFileChange change : {RuleFileChange::Replace, RuleFileChange::Add, RuleFileChange::Delete}) {
        const RuleFilesResult result = ChangeRuleFiles({"AA-Here", "ZZ-Gone"}, change, Short, Long);
        EXPECT_EQ(result.Missing, QStringList{"ZZ-Gone"});
        EXPECT_TRUE(result.NotWritten.isEmpty());
        EXPECT_FALSE(QFile::exists(TimeRegionsFolder() + "ZZ-Gone.tr"));
    }

    QTemporaryDir saved;
    QDir().mkpath(saved.filePath("timeregions"));
    WriteTextLines(saved.filePath("timeregions/AA-Here.tr"), {Base});
    const RuleFilesResult copied = CopyRuleFiles({"AA-Here", "ZZ-Gone"}, saved.path());
    EXPECT_EQ(copied.Missing, QStringList{"ZZ-Gone"});
    EXPECT_EQ(Get("AA-Here"), QStringList{Base});
}

// A historical error put right with the editor: London's summer time from
// 1993 entered as starting on the first Sunday of March is corrected to the
// last Sunday; the conversion at the change then agrees with zoneinfo.
TEST_F(RuleFiles, AnEditedTransitionConvertsAsZoneinfoDoes)
{
    const QStringList shipped =
        ReadTextLines(SourceTreeFolder() + "/data/TRData/timeregions/GB-London.tr");
    QString wrong;
    QStringList damaged;
    for (const QString& line : shipped) {
        if (line.startsWith("1993")) {
            RuleLineParts parts = ParseRuleLine(line);
            ASSERT_EQ(DayCodeItemText(parts.StartDayItem), "L.Su");
            parts.StartDayItem = ItemOfDayCode("47");
            wrong = BuildRuleLine(parts);
            damaged << wrong;
        } else {
            damaged << line;
        }
    }
    ASSERT_FALSE(wrong.isEmpty());
    Put("GB-London", damaged);

    RuleLineParts corrected = ParseRuleLine(wrong);
    corrected.StartDayItem = ItemOfDayCode("L7");
    ASSERT_TRUE(ChangeRuleFiles({"GB-London"}, RuleFileChange::Replace, wrong, BuildRuleLine(corrected))
                    .NotWritten.isEmpty());
    const QStringList rules = LoadTimeRegionRules("GB-London");
    EXPECT_EQ(rules, shipped);

    const QStringList universal = {"19960303005959", "19960303010000", "19960331005959", "19960331010000",
                                   "19961027005959", "19961027010000"};
    const QStringList reference = ZoneinfoLocalTimes("Europe/London", universal);
    ASSERT_EQ(reference.size(), universal.size());
    for (int i = 0; i < universal.size(); ++i)
        EXPECT_EQ(UniversalToLocal(universal[i], rules).Local, reference[i]) << universal[i].toStdString();
    EXPECT_EQ(LocalToUniversal("19960331020000", rules, 'L'), "19960331010000");
}
