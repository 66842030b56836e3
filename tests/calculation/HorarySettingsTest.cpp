/*
 * Checks the horary settings file as a list of text lines and as a file on disk. The first tests
 * edit copies of the factory lines in memory and compare the strict validator with the more
 * lenient reader. The fixture tests then work on a temporary copy: two writers each replace one
 * half of the file, and loading decides between reading the file as it is and restoring it from
 * the default copy. Every expectation starts from the factory file in the source tree, so a change
 * to that file can alter the results here.
 */
#include "calculation/HorarySettings.h"
#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "support/MessageHooks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList FactoryLines()
{
    return ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/Horary.dat")));
}

// The list is taken by value, so each case gets its own edited copy and the caller's factory lines
// stay intact. The index must already exist in the list.
QStringList With(QStringList lines, int line, const QString& text)
{
    lines[line] = text;
    return lines;
}

TEST(HorarySettingsFile, ValidatorTakesWhatTheWindowsCanShow)
{
    const QStringList factory = FactoryLines();
    // The 98 lines are 70 fixed ones, at indexes 0 to 69, and 28 critical degrees from index 70.
    // The check is fatal because the cases below index lines up to 70 directly.
    ASSERT_EQ(factory.size(), 98);
    QStringList many = factory.mid(0, 70);
    // Sign, degree and minute all repeat within 60 steps, so the 300 entries are 60 different
    // texts, each five times: the validator must accept duplicates and unsorted degrees too. The
    // last one, i = 299, gives 12295900.
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("%1%2%3%4").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 30, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0')).arg(0, 2, 10, QLatin1Char('0'));
    struct Case {
        const char* What;
        QStringList Lines;
        bool Valid;
    };
    // Each case departs from the factory file in one respect, so a wrong verdict points to one
    // rule. The number limits are tried on both sides, such as 20 and 21. Orbs count in steps of
    // five minutes: 120 is 10 degrees and 121 is 10 degrees 5 minutes.
    const Case cases[] = {
        {"the factory file", factory, true},
        {"no critical degree", factory.mid(0, 70), true},
        {"300 critical degrees", many, true},
        {"69 lines", factory.mid(0, 69), false},
        {"57 preference flags", With(factory, 68, factory[68].left(57)), false},
        {"more flags than read", With(factory, 68, factory[68] + QStringLiteral("0101")), true},
        {"97 star marks", With(factory, 69, factory[69].left(97)), true},
        {"no star marks", With(factory, 69, QString()), true},
        {"seconds not held to a range", With(factory, 70, QStringLiteral("12290060")), true},
        {"a thirteenth sign", With(factory, 70, QStringLiteral("13000000")), false},
        {"a thirtieth degree", With(factory, 70, QStringLiteral("01300000")), false},
        {"a sixtieth minute", With(factory, 70, QStringLiteral("01006000")), false},
        {"seven digits", With(factory, 70, QStringLiteral("0100000")), false},
        {"a weight of 20", With(factory, 56, QStringLiteral("20")), true},
        {"a weight of 21", With(factory, 56, QStringLiteral("21")), false},
        {"a weight below 0", With(factory, 0, QStringLiteral("-1")), false},
        {"a weight that is no number", With(factory, 5, QStringLiteral("five")), false},
        {"an orb of 10 degrees", With(factory, 59, QStringLiteral("120")), true},
        {"an orb beyond 10 degrees", With(factory, 57, QStringLiteral("121")), false},
        {"a percentage of 100", With(factory, 61, QStringLiteral("100")), true},
        {"a percentage of 101", With(factory, 60, QStringLiteral("101")), false},
        {"essential mode 2", With(factory, 62, QStringLiteral("2")), false},
        {"an option of 2", With(factory, 67, QStringLiteral("2")), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidHorarySettings(c.Lines), c.Valid) << c.What;
}

TEST(HorarySettingsFile, ReaderSortsTheDegreesAndSkipsDamagedOnes)
{
    QStringList lines = FactoryLines().mid(0, 70);
    // Star marks are counted from 0, so this text marks stars 1 and 2 only.
    lines[69] = QStringLiteral("0110");
    // Two usable degrees out of order, one of them padded with spaces, then a sign that does not
    // exist and plain text. The reader trims and sorts the first two and drops the others.
    lines << QStringLiteral("08150000") << QStringLiteral(" 01001230 ") << QStringLiteral("13000000")
          << QStringLiteral("junk");
    const std::optional<HorarySettings> settings = HorarySettingsOf(lines);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Numbers.size(), size_t(HoraryNumberCount));
    EXPECT_EQ(settings->CriticalDegreeList, (QStringList{QStringLiteral("01001230"), QStringLiteral("08150000")}));
    // The same lines that the reader accepts fail the validator, so a successful read does not
    // prove that a file is valid.
    EXPECT_FALSE(IsValidHorarySettings(lines));
    // A star beyond the marks written is unmarked.
    EXPECT_FALSE(settings->IsStarMarked(0));
    EXPECT_TRUE(settings->IsStarMarked(1));
    EXPECT_TRUE(settings->IsStarMarked(2));
    EXPECT_FALSE(settings->IsStarMarked(3));
    EXPECT_FALSE(settings->IsStarMarked(97));

    const HorarySettings bare = *HorarySettingsOf(FactoryLines().mid(0, 70));
    EXPECT_TRUE(bare.CriticalDegreeList.isEmpty());
    const QString flags = FactoryLines()[68];
    // Preference flags are counted from 1, unlike the star marks: flag 1 is the first character
    // and flag 58 the last one read.
    EXPECT_EQ(bare.PreferenceFlag(1), flags[0] == QLatin1Char('1'));
    EXPECT_EQ(bare.PreferenceFlag(58), flags[57] == QLatin1Char('1'));
    // The file stores a weight raised by 10, so its range of 0 to 20 stands for -10 to +10.
    EXPECT_EQ(bare.Weight(0), FactoryLines()[0].toInt() - 10);
}

class HorarySettingsWriting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Path = Dir.filePath(HoraryFileName);
        WriteTextLines(Path, FactoryLines());
    }

    QTemporaryDir Dir;
    QString Path;
};

TEST_F(HorarySettingsWriting, EachHalfKeepsTheOther)
{
    const HorarySettings before = ReadHorarySettings(Path);
    // The value 1 is within the range of every numeric line, be it weight, orb, percentage or
    // option. Three lines are then set to their highest permitted values.
    std::vector<int> numbers(HoraryNumberCount, 1);
    numbers[0] = 20;
    numbers[SpicaOrbLine] = 120;
    numbers[FastPercentLine] = 100;
    WriteStrengthHalf(Path, numbers);
    HorarySettings after = ReadHorarySettings(Path);
    EXPECT_EQ(after.Numbers, numbers);
    EXPECT_EQ(after.HoraryPreferenceFlags, before.HoraryPreferenceFlags);
    EXPECT_EQ(after.StarMarkFlags, before.StarMarkFlags);
    EXPECT_EQ(after.CriticalDegreeList, before.CriticalDegreeList);
    // Compared as raw text as well, since equal parsed values would not show a line that had been
    // rewritten differently.
    EXPECT_EQ(ReadTextLines(Path).mid(HoraryFlagsLine), FactoryLines().mid(HoraryFlagsLine));

    const QString flags = QString(HoraryFlagCount, QLatin1Char('1'));
    const QString marks = QStringLiteral("0001");
    // The degrees are passed in descending order and expected back ascending, so the writer does
    // the sorting.
    WritePreferenceHalf(Path, flags, marks, {QStringLiteral("12290000"), QStringLiteral("01130000")});
    after = ReadHorarySettings(Path);
    EXPECT_EQ(after.Numbers, numbers);
    EXPECT_EQ(after.HoraryPreferenceFlags, flags);
    EXPECT_EQ(after.StarMarkFlags, marks);
    EXPECT_EQ(ReadTextLines(Path).mid(FirstCriticalDegreeLine),
              (QStringList{QStringLiteral("01130000"), QStringLiteral("12290000")}));
    EXPECT_TRUE(IsValidHorarySettings(Path));

    // Without critical degrees the file still has its star-mark line.
    WritePreferenceHalf(Path, flags, QString(), {});
    EXPECT_EQ(ReadTextLines(Path).size(), FirstCriticalDegreeLine);
    EXPECT_TRUE(IsValidHorarySettings(Path));
}

TEST_F(HorarySettingsWriting, ValuesTheFileDoesNotTakeAreRefused)
{
    const QStringList saved = ReadTextLines(Path);
    std::vector<int> numbers(HoraryNumberCount, 0);
    numbers[EssentialModeLine] = 2;
    EXPECT_THROW(WriteStrengthHalf(Path, numbers), ZError);
    // Every value here is in range; the list is refused because it holds the weights alone.
    EXPECT_THROW(WriteStrengthHalf(Path, std::vector<int>(HoraryWeightCount, 0)), ZError);
    EXPECT_THROW(WritePreferenceHalf(Path, QString(57, QLatin1Char('0')), QString(), {}), ZError);
    // The flags have the right length this time, so only the thirteenth sign can cause the
    // refusal.
    EXPECT_THROW(WritePreferenceHalf(Path, QString(58, QLatin1Char('0')), QString(), {QStringLiteral("13000000")}),
                 ZError);
    // A refused write must leave the file's lines as they were.
    EXPECT_EQ(ReadTextLines(Path), saved);

    WriteTextLines(Path, saved.mid(0, 69));
    EXPECT_FALSE(IsValidHorarySettings(Path));
    EXPECT_THROW(ReadHorarySettings(Path), ZError);
    // For a missing file the validator answers false and does not throw.
    EXPECT_FALSE(IsValidHorarySettings(Dir.filePath(QStringLiteral("missing.dat"))));
}

// At load, a file cut inside its star marks (whose length follows the star
// list) or inside a critical degree is damage, repaired from the default copy
// with one message; a file an editor left without its last line end, or with
// fewer critical degrees, is the user's and is read as it is.
TEST_F(HorarySettingsWriting, LoadRepairsAFileCutInItsStarMarksOnly)
{
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("Default")));
    WriteTextLines(Dir.filePath(QStringLiteral("Default/") + HoraryFileName), FactoryLines());
    const QByteArray whole = ReadFileBytes(Path);
    // Finds the line break just before the first critical degree, which is the offset where the
    // star marks end.
    const qsizetype marksEnd = whole.indexOf("\r\n" + FactoryLines()[FirstCriticalDegreeLine].toUtf8());
    ASSERT_GT(marksEnd, 0);
    // A critical degree takes 10 bytes, eight digits and a two-byte line end, so 20 bytes are
    // exactly the last two degrees.
    const QByteArray fewerDegrees = ReadFileBytes(Path).left(whole.size() - 20);
    struct Case {
        const char* What;
        QByteArray Bytes;
        bool Repaired;
    };
    // The cuts differ in where they fall: chopping 2 bytes loses only the last line end, while
    // chopping 5 also takes three digits and leaves a degree of five.
    const Case cases[] = {
        {"without its last line end", whole.chopped(2), false},
        {"with fewer critical degrees", fewerDegrees, false},
        {"without critical degrees", whole.left(marksEnd + 2), false},
        {"cut inside its star marks", whole.left(marksEnd - 5), true},
        {"cut at half", whole.left(whole.size() / 2), true},
        {"cut inside a critical degree", whole.chopped(5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteFileBytes(Path, c.Bytes);
        RecordedMessages messages;
        const HorarySettings loaded = LoadHorarySettings(Dir.path() + QLatin1Char('/'));
        EXPECT_EQ(messages.texts().size(), c.Repaired ? 1 : 0);
        // A repaired file must match the default copy byte for byte, and an accepted one must not
        // be rewritten, not even to add its last line end.
        EXPECT_EQ(ReadFileBytes(Path), c.Repaired ? whole : c.Bytes);
        // Removes files set aside during this case, so that the next one starts without them.
        for (const QString& aside : QDir(Dir.path()).entryList({QStringLiteral("*.damaged")}, QDir::Files))
            QFile::remove(Dir.filePath(aside));
    }
    // This value outlives the fixture, so it is reset to keep later tests from starting with
    // settings loaded here.
    LoadedHorarySettings = HorarySettings();
}

} // namespace
