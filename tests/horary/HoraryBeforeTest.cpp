// The considerations before judgement: which texts of a rule file are
// listed, which file a chart kind reads, and the commands on the user's copy.
#include "foundation/Errors.h"
#include "foundation/ReportCopies.h"
#include "foundation/utils/TextFiles.h"
#include "horary/Strictures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A token holds when it starts with "[T"; every token asked is recorded.
struct StubEvaluator {
    // Tokens are kept in the order ListStrictures asks for them, so a test can check both which
    // were evaluated and in what sequence.
    QStringList Asked;
    FactorTokenTest Test()
    {
        // The returned function holds a pointer to this stub, so the stub must outlive the
        // ListStrictures call that uses it.
        return [this](const QString& token) {
            Asked << token;
            return token.startsWith(QStringLiteral("[T"));
        };
    }
};

// Rules is a rule file line by line. Shown is the exact list expected back, including the empty
// line between two holding rules.
struct ListingCase {
    const char* What;
    QStringList Rules;
    QStringList Shown;
};

TEST(HoraryBefore, ListsTheTextsOfTheRulesThatHold)
{
    const QString b = StrictureBullet;
    // The bullet goes on the first text line of a holding rule only. For "[T1]", "a", "[F1]", "b",
    // "[T2]", "c" the first rule gives bullet + "a", the false one drops "b", and the third adds
    // an empty line and bullet + "c". A holding rule without text, as in the first case, adds
    // neither a bullet nor a separating line.
    const std::vector<ListingCase> cases = {
        {"a rule directly followed by another shows nothing of its own",
         {"[T1]", "[T2]", "second"}, {b + "second"}},
        {"an empty line ends the text", {"[T1]", "a", "b", "", "after the empty line", "[F1]", "c"}, {b + "a", "b"}},
        {"indented text keeps its indent", {"[T1]", "  first", "    second"}, {b + "  first", "    second"}},
        {"all rules false", {"[F1]", "a", "", "[F2]+[T3]", "b"}, {}},
        {"holding rules are parted by an empty line", {"[T1]", "a", "", "[T2]", "b", "c"},
         {b + "a", "", b + "b", "c"}},
        {"an indented rule line is a rule", {"   [T1]  ", "a"}, {b + "a"}},
        {"text before the first rule is never shown", {"intro", "[T1]", "a"}, {b + "a"}},
        {"a false rule hides the text up to the next rule", {"[T1]", "a", "[F1]", "b", "[T2]", "c"},
         {b + "a", "", b + "c"}},
        {"an empty file", {}, {}},
    };
    for (const ListingCase& c : cases) {
        StubEvaluator stub;
        EXPECT_EQ(ListStrictures(c.Rules, stub.Test()), c.Shown) << c.What;
    }
}

TEST(HoraryBefore, EveryTokenIsEvaluatedAlsoAfterAFalseOne)
{
    StubEvaluator stub;
    // Both rules contain a false token, so neither text is listed. The first token is already
    // false, yet "[T2]" and "[F3]" must still be asked: evaluation may not stop at the first
    // failure.
    EXPECT_TRUE(ListStrictures({"[F1]+[T2]+[F3]", "text", "[T4]+[T5]"}, stub.Test()).isEmpty());
    EXPECT_EQ(stub.Asked, (QStringList{"[F1]", "[T2]", "[F3]", "[T4]", "[T5]"}));
}

TEST(HoraryBefore, AFindingChartHasItsOwnRulesAndHelp)
{
    EXPECT_EQ(StricturesFileName(QLatin1Char('D')), QStringLiteral("FindingFormulas.txt"));
    EXPECT_EQ(StricturesHelpTopic(QLatin1Char('D')), QStringLiteral("FindingBefore"));
    // Only 'D' selects the finding files; these three kinds share the horary rules and help topic.
    for (const char kind : {'H', 'N', 'E'}) {
        EXPECT_EQ(StricturesFileName(QLatin1Char(kind)), QStringLiteral("HoraryFormulas.txt")) << kind;
        EXPECT_EQ(StricturesHelpTopic(QLatin1Char(kind)), QStringLiteral("HoraryBefore")) << kind;
    }
}

// A report folder with a shipped rule file and a folder to exchange files with.
class StricturesFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here also keeps the test body from running, so no test works in a folder
        // that was never made.
        ASSERT_TRUE(Dir.isValid());
        // Both folders end in a slash because file names are appended to them directly.
        Report = Dir.path() + QStringLiteral("/Report/");
        Outside = Dir.path() + QStringLiteral("/Outside/");
        QDir().mkpath(Report);
        QDir().mkpath(Outside);
        WriteTextLines(Report + Name, Shipped);
        // The shipped file is older than anything the test writes.
        SetTime(Report + Name, QDateTime::currentDateTime().addDays(-10));
    }
    // Qt sets a file's time only while the file is open. ReadWrite does not truncate, so the text
    // survives the change of time.
    static void SetTime(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    QString Copy() const { return ReportCustomPath(Report, Name); }
    // Reads through the choice between copy and shipped file. Tests use ReadTextLines instead when
    // they want the content of one particular file.
    QStringList Read() const { return ReadStricturesRules(Report, Name, LegacyCodePage::Windows1252); }

    QTemporaryDir Dir;
    QString Report;
    QString Outside;
    const QString Name = QStringLiteral("HoraryFormulas.txt");
    // The two sets share the rule and differ only in the text, so comparing the text tells which
    // file was read.
    const QStringList Shipped = {"[VOC]", "shipped text"};
    const QStringList Users = {"[VOC]", "the user's text"};
};

TEST_F(StricturesFiles, TheCopyCountsOnlyOnceItIsEdited)
{
    EXPECT_EQ(Read(), Shipped);
    // A fresh copy for the editor keeps the shipped file's time and text.
    const QString copy = StricturesCopyForEditing(Report, Name);
    EXPECT_EQ(copy, Copy());
    EXPECT_EQ(ReadTextLines(copy), Shipped);
    EXPECT_EQ(Read(), Shipped);
    // This write gives the copy a current time, ten days after the shipped file's, and from then
    // on it is the one read.
    WriteTextLines(copy, Users);
    EXPECT_EQ(Read(), Users);
    // Edit again keeps the user's text.
    EXPECT_EQ(ReadTextLines(StricturesCopyForEditing(Report, Name)), Users);
}

TEST_F(StricturesFiles, AnEditCopyThatCannotBeMadeFailsAndNoFileIsOpened)
{
    // Without the shipped file there is nothing to copy from, and no earlier copy to fall back on.
    QFile::remove(Report + Name);
    EXPECT_THROW(StricturesCopyForEditing(Report, Name), ZError);
    EXPECT_FALSE(QFile::exists(Copy()));
    EXPECT_THROW(Read(), ZError);
}

TEST_F(StricturesFiles, ImportCreatesTheCustomFolderAndTheCopyCounts)
{
    ASSERT_FALSE(QDir(ReportCustomFolder(Report)).exists());
    WriteTextLines(Outside + Name, Users);
    EXPECT_EQ(ImportStrictures(Report, Name, Outside, LegacyCodePage::Windows1252), StricturesImport::Imported);
    EXPECT_EQ(ReadTextLines(Copy()), Users);
    EXPECT_EQ(Read(), Users);
}

TEST_F(StricturesFiles, ImportWithoutAFileOrWithoutRulesChangesNothing)
{
    EXPECT_EQ(ImportStrictures(Report, Name, Outside, LegacyCodePage::Windows1252), StricturesImport::NotInFolder);
    // The file is found, but no line opens with a bracket, so it counts as having no rules and
    // must not become the copy.
    WriteTextLines(Outside + Name, {"no rule here", "", "  nor here"});
    EXPECT_EQ(ImportStrictures(Report, Name, Outside, LegacyCodePage::Windows1252), StricturesImport::NoRules);
    EXPECT_FALSE(QFile::exists(Copy()));
    EXPECT_EQ(Read(), Shipped);
}

TEST_F(StricturesFiles, AnImportThatCannotBeWrittenFails)
{
    // A file where the custom folder should be: no folder, no copy.
    WriteTextLines(Report + QStringLiteral("Custom"), {"in the way"});
    WriteTextLines(Outside + Name, Users);
    EXPECT_THROW(ImportStrictures(Report, Name, Outside, LegacyCodePage::Windows1252), ZError);
    EXPECT_EQ(Read(), Shipped);
}

TEST_F(StricturesFiles, ImportReplacesACopyWhateverTheCaseOfItsName)
{
    QDir().mkpath(ReportCustomFolder(Report));
    WriteTextLines(ReportCustomFolder(Report) + QStringLiteral("horaryformulas.txt"), {"[VOC]", "old"});
    WriteTextLines(Outside + Name, Users);
    ASSERT_EQ(ImportStrictures(Report, Name, Outside, LegacyCodePage::Windows1252), StricturesImport::Imported);
    // One entry under its old lower-case name shows the import wrote over the existing file. On a
    // case-sensitive file system a second file could otherwise stand beside it.
    EXPECT_EQ(QDir(ReportCustomFolder(Report)).entryList(QDir::Files), QStringList{"horaryformulas.txt"});
    EXPECT_EQ(Read(), Users);
}

TEST_F(StricturesFiles, DefaultDeletesTheCopy)
{
    WriteTextLines(Outside + Name, Users);
    ASSERT_EQ(ImportStrictures(Report, Name, Outside, LegacyCodePage::Windows1252), StricturesImport::Imported);
    RestoreShippedStrictures(Report, Name);
    EXPECT_FALSE(QFile::exists(Copy()));
    EXPECT_EQ(Read(), Shipped);
    // Nothing to delete is no failure.
    EXPECT_NO_THROW(RestoreShippedStrictures(Report, Name));
}

TEST_F(StricturesFiles, SaveAsWritesTheCopyWhenThereIsOneElseTheShippedFile)
{
    SaveStricturesTo(Report, Name, Outside);
    EXPECT_EQ(ReadTextLines(Outside + Name), Shipped);
    // Even an unedited copy is what the user keeps.
    StricturesCopyForEditing(Report, Name);
    WriteTextLines(Copy(), Users);
    // With equal times the copy counts as unedited, so Read returns the shipped text although the
    // copy's text differs. Saving goes by the copy's existence alone and must still write the
    // user's text.
    SetTime(Copy(), QFileInfo(Report + Name).lastModified());
    EXPECT_EQ(Read(), Shipped);
    SaveStricturesTo(Report, Name, Outside);
    EXPECT_EQ(ReadTextLines(Outside + Name), Users);
    // A target folder that does not exist is not created; the save fails instead.
    EXPECT_THROW(SaveStricturesTo(Report, Name, Dir.path() + QStringLiteral("/missing/folder")), ZError);
}

} // namespace
