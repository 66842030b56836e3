/*
 * Checks that the chart database can be read and changed even when its file is damaged or in
 * another encoding. The tests write a file into the fixture's data folder, call the read, add,
 * replace, remove or move functions, and compare the resulting bytes or lines. Added and replaced
 * records are expected on top and unreadable lines in their old order, while a file in a foreign
 * form is first kept aside unaltered.
 */
#include "TempDataFolder.h"
#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "records/ChartDatabase.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QStringEncoder>

namespace {

QString Chart(const QString& name, const QString& year = QStringLiteral("1980"))
{
    // Fields have fixed columns: local time and mode letter (15), universal time (14), name (24),
    // then the kind letter at index 53. For 1980 the times are 19800315143000 and 19800315133000,
    // one hour apart.
    return year + QStringLiteral("0315143000L") + year + QStringLiteral("0315133000") + PadRightTo(name, 24)
           + QStringLiteral("F51N29000E00gb01Greenwich");
}

QByteArray Utf16(const QString& text, QStringConverter::Encoding encoding)
{
    // The encoder writes no byte-order mark unless a flag asks for it, so the cases add the mark
    // themselves.
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// The lines of a file this program wrote: UTF-8, each ending in CR LF.
QList<QByteArray> WrittenLines(const QByteArray& bytes)
{
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    // Splitting leaves an empty piece after the last LF, and a single empty piece for an empty
    // file; neither is a line.
    lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

struct DamagedFileCase {
    const char* Why;
    QByteArray Bytes;             // the file as an editor or a crash left it
    QList<QByteArray> LineBytes;  // each of its lines as it must be written back
    QStringList Readable;         // the records the program can use, in file order
    int Unreadable;
};

const QString A = Chart(QStringLiteral("Anna"));
const QString B = Chart(QStringLiteral("Boris"));
const QString C = Chart(QStringLiteral("Clara"));
// 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot continue. The bytes are replaced after
// encoding because a QString could not carry them.
const QByteArray Damaged = Chart(QStringLiteral("Dmytro")).toUtf8().replace("Dmytro", "Dm\xC3\x28tro");

// The first four cases hold whole records in another encoding or behind a mark, so no line is
// unreadable. The last three have one bad line each: an empty line counts, and a record cut to 40
// characters ends inside the name, before its kind letter.
QList<DamagedFileCase> Cases()
{
    const QString text = A + QStringLiteral("\r\n") + B + QStringLiteral("\r\n") + C + QStringLiteral("\r\n");
    const QList<QByteArray> utf8 = {A.toUtf8(), B.toUtf8(), C.toUtf8()};
    return {
        {"UTF-16 with a byte-order mark", "\xFF\xFE" + Utf16(text, QStringConverter::Utf16LE), utf8, {A, B, C}, 0},
        {"UTF-16 without a byte-order mark", Utf16(text, QStringConverter::Utf16LE), utf8, {A, B, C}, 0},
        {"big-endian UTF-16 with a byte-order mark", "\xFE\xFF" + Utf16(text, QStringConverter::Utf16BE), utf8,
         {A, B, C}, 0},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text.toUtf8(), utf8, {A, B, C}, 0},
        {"invalid UTF-8 bytes in one record", A.toUtf8() + "\r\n" + Damaged + "\r\n" + C.toUtf8() + "\r\n",
         {A.toUtf8(), Damaged, C.toUtf8()}, {A, C}, 1},
        {"a cut-off last record", A.toUtf8() + "\r\n" + C.toUtf8() + "\r\n" + B.left(40).toUtf8(),
         {A.toUtf8(), C.toUtf8(), B.left(40).toUtf8()}, {A, C}, 1},
        {"an empty line in the middle", A.toUtf8() + "\r\n\r\n" + C.toUtf8() + "\n",
         {A.toUtf8(), QByteArray(), C.toUtf8()}, {A, C}, 1},
    };
}

QStringList ReadableOf(const QStringList& lines)
{
    QStringList readable;
    for (const QString& line : lines)
        if (IsReadableDatabaseLine(line))
            readable << line;
    return readable;
}

} // namespace

TEST_F(TempDataFolder, DamagedDatabaseShowsWhatItCanAndKeepsEveryOtherLine)
{
    for (const DamagedFileCase& c : Cases()) {
        SCOPED_TRACE(c.Why);
        // The cases share one folder, so the copy kept for the previous case must go before copies
        // are counted again.
        for (const QString& kept : KeptDatabaseFiles())
            QFile::remove(kept);
        WriteBytes(DatabaseFileName(), c.Bytes);

        const ChartDatabaseLines read = ReadChartDatabase();
        EXPECT_EQ(ReadableOf(read.Lines), c.Readable);
        EXPECT_EQ(read.UnreadableLines, c.Unreadable);

        QList<QByteArray> expected = c.LineBytes;
        const QString added = Chart(QStringLiteral("Added"), QStringLiteral("2001"));
        EXPECT_TRUE(AddChartRecord(added));
        // In the cut-off case A, C, cut B becomes Added, A, C, cut B, and after the next two steps
        // Anna Edited, Added, cut B.
        expected.prepend(added.toUtf8());
        EXPECT_EQ(WrittenLines(FileBytes(DatabaseFileName())), expected);

        const QString edited = Chart(QStringLiteral("Anna Edited"));
        EXPECT_TRUE(ReplaceChartRecord(A, edited));
        expected.removeAll(A.toUtf8());
        expected.prepend(edited.toUtf8());
        EXPECT_EQ(WrittenLines(FileBytes(DatabaseFileName())), expected);

        RemoveChartRecords({C});
        expected.removeAll(C.toUtf8());
        EXPECT_EQ(WrittenLines(FileBytes(DatabaseFileName())), expected);

        // the file as it was found is kept aside once, before the first change
        const QStringList kept = KeptDatabaseFiles();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(FileBytes(kept[0]), c.Bytes);
    }
}

TEST_F(TempDataFolder, CleanDatabaseIsNotKeptAside)
{
    Write(QStringLiteral("Database.dat"), {A, B});
    EXPECT_EQ(ReadChartDatabase().UnreadableLines, 0);
    AddChartRecord(C);
    RemoveChartRecords({B});
    EXPECT_EQ(Read(QStringLiteral("Database.dat")), (QStringList{C, A}));
    EXPECT_TRUE(KeptDatabaseFiles().isEmpty());
}

TEST_F(TempDataFolder, ADamagedLineIsNeverTakenForTheChartItResembles)
{
    // equal to A but for letter case, and unreadable: its time-mode letter is lower case
    const QString lookalike = A.toLower();
    ASSERT_FALSE(IsReadableDatabaseLine(lookalike));
    Write(QStringLiteral("Database.dat"), {lookalike, B});
    // A itself is not in the file, so nothing is replaced and C is just put on top.
    ReplaceChartRecord(A, C);
    EXPECT_EQ(Read(QStringLiteral("Database.dat")), (QStringList{C, lookalike, B}));
    EXPECT_TRUE(AddChartRecord(A));
    EXPECT_EQ(Read(QStringLiteral("Database.dat")), (QStringList{A, C, lookalike, B}));
}

TEST_F(TempDataFolder, AChangeThatChangesNothingLeavesTheFileAsItIs)
{
    // The mark, the bare LF line ends and the unended last line would all be lost in a rewrite, so
    // the byte comparison would show one.
    const QByteArray original = "\xEF\xBB\xBF" + A.toUtf8() + "\n" + B.toUtf8() + "\nforeign line";
    WriteBytes(DatabaseFileName(), original);
    EXPECT_FALSE(AddChartRecord(A.toUpper()));
    RemoveChartRecords({C});
    MoveChartRecordsToTop({});
    EXPECT_EQ(FileBytes(DatabaseFileName()), original);
    EXPECT_TRUE(KeptDatabaseFiles().isEmpty());
}
