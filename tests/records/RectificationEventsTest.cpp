/*
 * Checks event lines of eight digits (two for the kind, two for the month, four for the year),
 * first as single strings and then as whole files. The file tests share one path below the
 * temporary data folder of the base fixture. Reading must drop and count bad lines and stop at a
 * limit, while writing must leave bad entries out and throw if the file cannot be made.
 */
#include "TempDataFolder.h"
#include "foundation/Errors.h"
#include "records/RectificationEvents.h"
#include "support/FileBytes.h"

#include <QFile>

TEST(RectificationEventLines, AcceptOnlyEightDigitsWithAKnownKindAndMonth)
{
    struct Case {
        const char* Line;
        bool Valid;
        const char* Why;
    };
    const Case cases[] = {
        {"07031990", true, "kind 7, March 1990"},
        {"00011900", true, "lowest kind and month"},
        {"22122099", true, "highest kind and month"},
        {" 07031990\t", true, "surrounding blanks are trimmed"},
        {"23031990", false, "kind 23 is unknown"},
        {"99031990", false, "kind 99"},
        {"07001990", false, "month 0"},
        {"07131990", false, "month 13"},
        {"0703199", false, "seven digits"},
        {"070319900", false, "nine digits"},
        {"07 31990", false, "a blank inside"},
        {"0703199x", false, "a letter"},
        {"-7031990", false, "a sign"},
        {"", false, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRectificationEvent(QString::fromLatin1(c.Line)).has_value(), c.Valid) << c.Why;

    const std::optional<RectificationEvent> event = ParseRectificationEvent(QStringLiteral("07031990"));
    // An assertion, because the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(event);
    EXPECT_EQ(*event, (RectificationEvent{7, 3, 1990}));
    EXPECT_EQ(RectificationEventLine({7, 3, 1990}), QStringLiteral("07031990"));
    // A year below 1000 is padded, 845 to 0845, or the line would lose its eight digits.
    EXPECT_EQ(RectificationEventLine({0, 12, 845}), QStringLiteral("00120845"));
}

class RectificationEventFile : public TempDataFolder {
protected:
    QString Path() const { return DataFolder + QStringLiteral("Rectification/19800315143000M51N29000E00.dat"); }
};

TEST_F(RectificationEventFile, BadLinesAreDroppedAndCountedBlankLinesIgnored)
{
    Write("Rectification/19800315143000M51N29000E00.dat",
          {"07031990", "23031990", "", "0713199", "  ", "abcdefgh", "05122001", "07131990"});
    const RectificationEventList list = ReadRectificationEvents(Path());
    // Dropped are 23031990 (kind), 0713199 (seven digits), abcdefgh and 07131990 (month 13), which
    // makes four; the empty and the blank line count neither way.
    EXPECT_EQ(list.Lines, QStringList({"07031990", "05122001"}));
    EXPECT_EQ(list.DroppedLines, 4);
}

TEST_F(RectificationEventFile, AtMostFiftyOneEventsAreKept)
{
    QStringList lines;
    // The remainders keep kind and month in range, so the two lines dropped, i = 51 and 52, can
    // only fail on the limit.
    for (int i = 0; i < 53; ++i)
        lines << RectificationEventLine({i % RectificationEventKinds, i % 12 + 1, 1950 + i});
    Write("Rectification/19800315143000M51N29000E00.dat", lines);
    const RectificationEventList list = ReadRectificationEvents(Path());
    EXPECT_EQ(list.Lines, lines.mid(0, 51));
    EXPECT_EQ(list.DroppedLines, 2);
}

TEST_F(RectificationEventFile, AMissingFileHasNoEvents)
{
    const RectificationEventList list = ReadRectificationEvents(Path());
    EXPECT_TRUE(list.Lines.isEmpty());
    EXPECT_EQ(list.DroppedLines, 0);
}

TEST_F(RectificationEventFile, WritesEventsInOrderWithCrLfAndNothingElse)
{
    QDir().mkpath(DataFolder + QStringLiteral("Rectification"));
    WriteRectificationEvents(Path(), {"07031990", "bad", "00011900", "23011900"});
    // Compares raw bytes, since reading the file back as lines would not show which line ends were
    // written.
    EXPECT_EQ(FileBytes(Path()), QByteArray("07031990\r\n00011900\r\n"));
    EXPECT_EQ(ReadRectificationEvents(Path()).Lines, QStringList({"07031990", "00011900"}));
}

TEST_F(RectificationEventFile, AFailedWriteIsReported)
{
    // The folder's name is taken by a file, so nothing can be written below it.
    Write("Rectification", {"not a folder"});
    EXPECT_THROW(WriteRectificationEvents(Path(), {"00011900"}), ZError);
}
