// The one repair rule for data files: a damaged file is kept aside, the
// factory copy takes its place, the user is told once; only a missing or
// damaged factory copy stops the operation.
#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/TextFiles.h"
#include "support/FileBytes.h"
#include "support/MessageHooks.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// These lines pass the check and differ from whatever the tests write as the user's file, so the
// result shows which file was read.
const QStringList FactoryLines = {QStringLiteral("alpha 1"), QStringLiteral("beta 2")};

// Two numbered lines, each number at most 9.
bool IsTwoSmallNumbers(const QStringList& lines)
{
    if (lines.size() != 2)
        return false;
    for (const QString& line : lines) {
        bool ok = false;
        // Takes the field after the first space: "mine 99" fails on its range, and "broken" has no
        // such field, so toInt fails.
        const int value = line.section(QLatin1Char(' '), 1).toInt(&ok);
        if (!ok || value < 0 || value > 9)
            return false;
    }
    return true;
}

// Gives each test its own temporary folder with a valid factory copy and an empty user folder. The
// user's file is not created here, so a test that writes none starts with a missing file.
class DataFileRepairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // ErrorTexts is shared by the whole program. It is emptied so the tests see the wording
        // used when no language is loaded, and TearDown puts it back for later tests.
        SavedErrors = ErrorTexts;
        ErrorTexts.clear();
        QDir(Dir.path()).mkpath(QStringLiteral("factory"));
        QDir(Dir.path()).mkpath(QStringLiteral("user"));
        WriteTextLines(Factory, FactoryLines);
    }
    void TearDown() override { ErrorTexts = SavedErrors; }

    QStringList Aside() const
    {
        // An empty list means that nothing was kept aside.
        return QDir(Dir.filePath(QStringLiteral("user"))).entryList({QStringLiteral("x.dat.*.damaged")}, QDir::Files);
    }

    // Must stay declared before Factory and User: members are initialised in order of declaration,
    // and both paths are built from this folder.
    QTemporaryDir Dir;
    QString Factory = Dir.filePath(QStringLiteral("factory/x.dat"));
    QString User = Dir.filePath(QStringLiteral("user/x.dat"));
    QStringList SavedErrors;
    RecordedMessages Messages;
};

} // namespace

TEST(PlainText, TellsTextFromDamage)
{
    // In UTF-16 each of these Latin letters carries a zero byte, so such a file counts as damaged
    // although an editor would show it properly.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf16Text = utf16(QStringLiteral("Aries\r\nTaurus\r\n"));
    struct Case {
        QByteArray bytes;
        bool text;
    };
    // Covers the limits on both sides: an empty file is text, a line of exactly LongestDataLine
    // bytes is accepted and one byte more is not. Non-Latin text passes as long as it is whole
    // UTF-8. The array with a zero byte needs its explicit length, since the literal would
    // otherwise end at that byte.
    const std::vector<Case> cases = {
        {"Aries\r\nTaurus\tBull\r\n", true},
        {"\xEF\xBB\xBFОвен\nТелець\r", true},
        {"", true},
        {QByteArray(LongestDataLine, 'x'), true},
        {QByteArray(LongestDataLine + 1, 'x'), false},
        {"12\r\n" + QByteArray(1 << 20, 'x') + "\r\n", false},
        {utf16Text, false},
        {QByteArray("Ar\0ies", 6), false},
        {"\xFF\xFE\x01\x80\x81", false},
        {"\xD0", false}, // half a Cyrillic letter
        {"bell\x07", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlainText(c.bytes), c.text) << c.bytes.left(20).toHex().toStdString();
}

TEST_F(DataFileRepairTest, AValidFileIsReadAsItIs)
{
    WriteTextLines(User, {QStringLiteral("mine 7"), QStringLiteral("mine 8")});
    EXPECT_EQ(ReadCheckedLines(User, Factory, IsTwoSmallNumbers), QStringList({"mine 7", "mine 8"}));
    EXPECT_TRUE(Aside().isEmpty());
    EXPECT_TRUE(Messages.texts().isEmpty());
}

TEST_F(DataFileRepairTest, AMissingFileIsRestoredSilently)
{
    // Nothing was written to User, so there is no damaged content to keep and no notice is due.
    EXPECT_EQ(ReadCheckedLines(User, Factory, IsTwoSmallNumbers), FactoryLines);
    EXPECT_EQ(ReadTextLines(User), FactoryLines);
    EXPECT_TRUE(Messages.texts().isEmpty());
}

TEST_F(DataFileRepairTest, ADamagedFileIsKeptAsideReplacedAndTheUserToldOnce)
{
    // Four kinds of damage: a number above 9, an empty file, bytes that are not UTF-8, and a
    // missing second line. The empty file is plain text, so it is the caller's check that rejects
    // it.
    const std::vector<QByteArray> damages = {"mine 7\r\nmine 99\r\n", "", "\xFF\xFE" "m\0i\0", "mine 7\r\n"};
    QStringList seen;
    for (const QByteArray& damage : damages) {
        WriteBytes(User, damage);
        // Messages accumulate over the rounds, so each round compares with its own starting count.
        const qsizetype before = Messages.texts().size();
        EXPECT_EQ(ReadCheckedLines(User, Factory, IsTwoSmallNumbers), FactoryLines);
        EXPECT_EQ(ReadTextLines(User), FactoryLines);
        ASSERT_EQ(Messages.texts().size(), before + 1);
        const QString message = Messages.texts().last();
        EXPECT_TRUE(message.contains(QFileInfo(User).absoluteFilePath())) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("read or write")));
        // The aside is named for the moment, and holds exactly what was damaged.
        QStringList added = Aside();
        // Asides from earlier rounds are still in the folder; with their names removed, exactly
        // one new name must remain.
        for (const QString& earlier : seen)
            added.removeAll(earlier);
        ASSERT_EQ(added.size(), 1);
        seen << added;
        const QString newest = Dir.filePath(QStringLiteral("user/")) + added[0];
        EXPECT_TRUE(message.contains(newest)) << message.toStdString();
        EXPECT_EQ(ReadFileBytes(newest), damage);
        // The time in the name goes down to the minute only. Rounds can fall within the same
        // minute, and the optional number before ".damaged" then keeps the names distinct.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^x\\.dat\\.\\d{4}-\\d\\d-\\d\\d-\\d{4}(-\\d+)?\\.damaged$"))
                        .match(added[0])
                        .hasMatch())
            << added[0].toStdString();
    }
    EXPECT_EQ(Aside().size(), int(damages.size())) << "no damaged copy overwrites an earlier one";
    // Read again, the repaired file is simply read.
    ReadCheckedLines(User, Factory, IsTwoSmallNumbers);
    // The extra read finds the restored file valid, so the count stays at one message per damage.
    EXPECT_EQ(Messages.texts().size(), int(damages.size()));
}

TEST_F(DataFileRepairTest, WithoutAUsableFactoryCopyTheUsersFileStaysAndTheErrorSaysWhatToDo)
{
    // 70 is above 9, so the user's file fails the check and the factory copy is needed.
    WriteTextLines(User, {QStringLiteral("mine 70")});
    // The empty array stands for a factory file that is missing altogether. The user's file is not
    // rewritten between the rounds, so it has to survive the first failure as well as the second.
    for (const QByteArray& factory : {QByteArray("beta 99\r\n"), QByteArray()}) {
        if (factory.isEmpty())
            QFile::remove(Factory);
        else
            WriteBytes(Factory, factory);
        try {
            ReadCheckedLines(User, Factory, IsTwoSmallNumbers);
            ADD_FAILURE() << "a damaged factory copy must stop the operation";
        } catch (const ZError& error) {
            // The kind and the text are both examined, hence a catch block and not just an
            // expectation that something is thrown.
            EXPECT_EQ(error.kind(), ZError::Kind::DamagedFactory);
            const QString text = ErrorMessageText(error);
            EXPECT_TRUE(text.contains(QFileInfo(Factory).absoluteFilePath())) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Reinstall"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("read or write")));
        }
        EXPECT_EQ(ReadTextLines(User), QStringList{QStringLiteral("mine 70")});
        EXPECT_TRUE(Aside().isEmpty());
    }
    EXPECT_TRUE(Messages.texts().isEmpty());
}

TEST_F(DataFileRepairTest, HeldNoticesComeTogetherWhenTheHoldEnds)
{
    const QString second = Dir.filePath(QStringLiteral("user/y.dat"));
    WriteTextLines(User, {QStringLiteral("broken")});
    WriteTextLines(second, {QStringLiteral("broken")});
    {
        // Holds nest: the end of the inner one must not release the first notice while the outer
        // one is open. The check after the second read would find a message if it did.
        const RepairNoticeHold outer;
        {
            const RepairNoticeHold inner;
            ReadCheckedLines(User, Factory, IsTwoSmallNumbers);
        }
        ReadCheckedLines(second, Factory, IsTwoSmallNumbers);
        EXPECT_TRUE(Messages.texts().isEmpty()) << "held while the language is not loaded";
        // Stands in for a language being loaded during the hold. The notices must be worded when
        // the hold ends, not when the damage is found, or they would miss this text.
        ErrorTexts = QStringList(ErrorTextCount, QString());
        ErrorTexts[ErrorTextFileReplaced] = QStringLiteral("Файл %1 заменён; повреждённый сохранён как %2");
    }
    ASSERT_EQ(Messages.texts().size(), 1);
    const QString message = Messages.texts()[0];
    EXPECT_TRUE(message.contains(QFileInfo(User).absoluteFilePath()));
    EXPECT_TRUE(message.contains(QFileInfo(second).absoluteFilePath()));
    // The template has a space before %1, but the message has a line break there: the paths start
    // on a line of their own, which leaves room for several files in one notice.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Файл\n"))) << "in the interface language loaded meanwhile";
}

TEST(InstalledCopy, IsTheSamePathInTheFactoryTree)
{
    // DataFolder is shared by the whole program, so it is saved here and put back at the end.
    const QString saved = DataFolder;
    DataFolder.clear();
    EXPECT_EQ(InstalledCopyOf(QStringLiteral("Settings/Palette.dat")),
              FactoryDataFolder() + QStringLiteral("/Settings/Palette.dat"));
    // With no data folder set, an absolute path below the current directory maps like the relative
    // one above.
    EXPECT_EQ(InstalledCopyOf(QDir::current().filePath(QStringLiteral("Settings/Default/Average.dat"))),
              FactoryDataFolder() + QStringLiteral("/Settings/Default/Average.dat"));
    // With a data folder set, its prefix is cut off: "/some/where/TRData/gb/regions.dat" leaves
    // "TRData/gb/regions.dat", which is then looked up in the factory tree.
    DataFolder = QStringLiteral("/some/where/");
    EXPECT_EQ(InstalledCopyOf(QStringLiteral("/some/where/TRData/gb/regions.dat")),
              FactoryDataFolder() + QStringLiteral("/TRData/gb/regions.dat"));
    DataFolder = saved;
}
