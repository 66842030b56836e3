/*
 * Checks the helpers that read, write, edit, copy and compare text files, mostly by the exact
 * bytes or lines left on disk. WriteBytes and ReadBytes go straight through QFile, so a test can
 * set up or inspect line ends and byte order marks without relying on the helper under test.
 * Several tests run in steps, where one call's output is the next call's input, so their order
 * matters. Depending on the helper, failure is a ZError, a false or empty result, or nullopt.
 */
#include "foundation/Errors.h"
#include "foundation/utils/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TextFiles : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    void WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        // ASSERT_TRUE can stand only in a function returning void, so this helper returns nothing
        // while ReadBytes has to report through its result.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadBytes(const QString& name) const
    {
        QFile file(Path(name));
        // The marker keeps an absent file apart from an empty one: a test expecting "" fails if
        // the file was never made.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Googletest builds a new fixture for each test, so each gets its own empty folder, removed
    // with the fixture.
    QTemporaryDir dir;
};

} // namespace

TEST_F(TextFiles, WritesUtf8WithoutBomAndCrLfAfterEveryLine)
{
    WriteTextLines(Path("a.dat"), {"Київ", "", "Москва"});
    EXPECT_EQ(ReadBytes("a.dat"), QByteArray("\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2\r\n\r\n"
                                             "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\r\n"));
    // The text has no line end after "two"; the saved file gains one.
    SaveTextUtf8(Path("b.dat"), "one\r\ntwo");
    EXPECT_EQ(ReadBytes("b.dat"), "one\r\ntwo\r\n");
}

TEST_F(TextFiles, ReadsAnyLineEndAndDropsTheBom)
{
    // The literal is split after \xBF because a hex escape takes in all hex digits that follow,
    // and 'a' is one.
    WriteBytes("mixed.txt", "\xEF\xBB\xBF" "a\r\nb\rc\nd");
    EXPECT_EQ(ReadTextLines(Path("mixed.txt")), QStringList({"a", "b", "c", "d"}));
    // A line end closes a line and does not open another: two of them give "a" and "", not a third
    // empty line.
    WriteBytes("trailing.txt", "a\r\n\r\n");
    EXPECT_EQ(ReadTextLines(Path("trailing.txt")), QStringList({"a", ""}));
    EXPECT_TRUE(ReadTextLines(Path("absent.txt")).isEmpty());
}

TEST_F(TextFiles, LoadTextFileTrimsAndJoins)
{
    WriteBytes("f.txt", " a \r\nb \r\n");
    // The separator goes before each line, the first included, hence "|a|b" and not "a|b".
    EXPECT_EQ(LoadTextFile(Path("f.txt"), "|"), "|a|b");
    EXPECT_EQ(LoadTextFile(Path("f.txt"), ""), "ab");
    EXPECT_EQ(LoadTextFile(Path("none.txt"), "|"), "");
}

TEST_F(TextFiles, AWriteThatCannotHappenIsReported)
{
    EXPECT_THROW(WriteTextLines(Path("no/such/folder/x.dat"), {"x"}), ZError);
}

TEST_F(TextFiles, RemoveLineReadsCyrillic)
{
    // Both equal lines must go, while the Latin "Lviv" stays.
    WriteTextLines(Path("r.dat"), {"Львів", "Одеса", "Львів", "Lviv"});
    RemoveLineFromFile(Path("r.dat"), "Львів");
    EXPECT_EQ(ReadTextLines(Path("r.dat")), QStringList({"Одеса", "Lviv"}));
}

TEST_F(TextFiles, ReplaceLineComparesWholeTrimmedLines)
{
    WriteBytes("c.dat", "\r\nxx-abc\r\n  abc  \r\nother\r\n\r\n");
    // The sought text and the file's lines are both trimmed before comparing, so "  abc  " matches
    // and "xx-abc" does not. The new line goes to the end, after "other", and blank lines are
    // dropped.
    ReplaceLineInFile(" abc ", "new", Path("c.dat"));
    EXPECT_EQ(ReadBytes("c.dat"), "xx-abc\r\nother\r\nnew\r\n");
    // An empty replacement only removes the line.
    ReplaceLineInFile("other", "", Path("c.dat"));
    EXPECT_EQ(ReadBytes("c.dat"), "xx-abc\r\nnew\r\n");
}

TEST_F(TextFiles, InsertSortedInFileKeepsTheFileSorted)
{
    WriteTextLines(Path("k.dat"), {"atAustria", "deGermany"});
    // The order ignores the first 2 characters: Austria, France, Germany. Comparing whole lines
    // would put "fr" after "de".
    InsertSortedInFile(Path("k.dat"), "frFrance", 2);
    EXPECT_EQ(ReadBytes("k.dat"), "atAustria\r\nfrFrance\r\ndeGermany\r\n");
}

TEST_F(TextFiles, EnsureFileCreatesFolderAndFileOnce)
{
    EnsureFile(Path("Sub"), "e.dat");
    EXPECT_EQ(ReadBytes("Sub/e.dat"), "");
    WriteTextLines(Path("Sub/e.dat"), {"kept"});
    // A second call must leave existing content alone.
    EnsureFile(Path("Sub"), "e.dat");
    EXPECT_EQ(ReadBytes("Sub/e.dat"), "kept\r\n");
    // Only the last folder level is created; here "a" is missing too, so the call throws.
    EXPECT_THROW(EnsureFile(Path("a/b"), "e.dat"), ZError);
}

TEST_F(TextFiles, CopyHelpersReportFailure)
{
    EXPECT_FALSE(CopyFileOver(Path("missing"), Path("t")));
    WriteTextLines(Path("s.dat"), {"new"});
    WriteTextLines(Path("t.dat"), {"old"});
    EXPECT_TRUE(CopyFileOver(Path("s.dat"), Path("t.dat")));
    EXPECT_EQ(ReadBytes("t.dat"), "new\r\n");
}

// The seeding's copy: every byte of a file larger than one read, over an older target; a copy
// that cannot be made leaves neither the target nor a part of it.
TEST_F(TextFiles, AnUnsyncedCopyIsWholeOrNothing)
{
    // The numbers 0 to 49999 with their line ends make 288890 bytes, and no two lines are alike,
    // so a lost or repeated block shows.
    QByteArray large;
    for (int i = 0; i < 50000; ++i)
        large += QByteArray::number(i) + '\n';
    WriteBytes("source", large);
    WriteBytes("target", "older");
    EXPECT_EQ(CopyFileUnsynced(Path("source"), Path("target")), large.size());
    EXPECT_EQ(ReadBytes("target"), large);
    WriteBytes("empty", "");
    // Zero bytes copied is a success and differs from nullopt, which means no copy was made.
    EXPECT_EQ(CopyFileUnsynced(Path("empty"), Path("copy")), 0);
    EXPECT_EQ(ReadBytes("copy"), "");

    EXPECT_EQ(CopyFileUnsynced(Path("missing"), Path("none")), std::nullopt);
    EXPECT_EQ(CopyFileUnsynced(Path("source"), Path("no/such/folder/file")), std::nullopt);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"copy", "empty", "source", "target"}));
}

TEST_F(TextFiles, CopyDatFilesTakesOnlyDatFiles)
{
    QDir(dir.path()).mkpath("src");
    // Only a name ending in lower-case ".dat" qualifies: "b.dat.bak" and "d.DAT" are near misses.
    for (const char* name : {"a.dat", "b.dat.bak", "c.txt", "d.DAT"})
        WriteTextLines(Path(QString("src/") + name), {name});
    QDir(dir.path()).mkpath("out");
    EXPECT_TRUE(CopyDatFiles(Path("src/"), Path("out"), "Settings"));
    EXPECT_EQ(QDir(Path("out/Settings")).entryList(QDir::Files), QStringList({"a.dat"}));
    EXPECT_FALSE(CopyDatFiles(Path("src/"), Path("nowhere/deeper"), "Settings"));
}

// A file is compared with bytes a piece at a time: a difference in any piece, at either end or
// across a piece's edge, and any difference of length make it another file.
TEST_F(TextFiles, AFileHoldsTheBytesOnlyWhenEveryByteAndTheLengthAgree)
{
    QByteArray large(200000, 'x');
    // The pattern repeats every 26 bytes, which does not divide 65536, so the data at the start of
    // one 64 KiB block differs from that of the next.
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('a' + i % 26);
    WriteBytes("large.dat", large);
    WriteBytes("empty.dat", "");
    EXPECT_TRUE(FileHoldsBytes(Path("large.dat"), large));
    EXPECT_TRUE(FileHoldsBytes(Path("empty.dat"), QByteArray("")));
    for (const qsizetype at : {qsizetype{0}, qsizetype{65535}, qsizetype{65536}, large.size() - 1}) {
        QByteArray changed = large;
        changed[at] = '#';
        EXPECT_FALSE(FileHoldsBytes(Path("large.dat"), changed)) << at;
    }
    EXPECT_FALSE(FileHoldsBytes(Path("large.dat"), large.left(large.size() - 1)));
    EXPECT_FALSE(FileHoldsBytes(Path("large.dat"), large + 'a'));
    EXPECT_FALSE(FileHoldsBytes(Path("empty.dat"), QByteArray("a")));
    // A missing file is not equal to an empty array, and neither is a folder.
    EXPECT_FALSE(FileHoldsBytes(Path("missing.dat"), QByteArray()));
    EXPECT_FALSE(FileHoldsBytes(dir.path(), QByteArray()));
}
