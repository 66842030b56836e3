/*
 * Pins down the fixed-column chart record and the edits of Database.dat, which holds one record on
 * each line. The record tests work on plain strings: a line is checked, built from its parts and
 * split into fields by column number alone, so a shift of one column spoils the fields after it.
 * The database tests run in TempDataFolder: they write a file, call the edits and read the lines
 * back, because order and spelling matter as much as content. WithColumn makes their records from
 * one valid line.
 */
#include "TempDataFolder.h"
#include "foundation/SourceTree.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"
#include "support/MessageHooks.h"

#include <QFile>

namespace {

// Columns count from 1: local stamp 1-14, time mode 15, universal stamp 16-29, name 30-53 padded
// with blanks to 24 characters, kind 54, coordinates 55-65, country 66-67, region 68-69, and the
// place name from 70 to the end.
const QString Valid = QStringLiteral(
    "19800315143000L19800315133000Anna Ivanova            F51N29000E00gb01Greenwich");

// Overwrites as many characters as the text has, so the later columns stay put. A shorter name
// leaves the tail of the old one: "Boris" at column 30 turns "Anna Ivanova" into "BorisIvanova",
// which is still a different record.
QString WithColumn(QString record, int column, const QString& text)
{
    return record.replace(column - 1, text.size(), text);
}

} // namespace

TEST(ChartRecord, ValidationTable)
{
    struct Case {
        QString Record;
        bool Expected;
        const char* Why;
    };
    // A record may stop after the region code at column 69, but not one character earlier. Columns
    // 57 and 63 hold the hemisphere letters of 51N29000E00; an N at 63 is refused although it is a
    // valid letter at 57.
    const Case cases[] = {
        {Valid, true, "a birth chart"},
        {Valid.left(69), true, "no place name"},
        {Valid.left(68), false, "68 characters"},
        {WithColumn(Valid, 15, "R"), false, "relocation record"},
        {WithColumn(Valid, 54, "S"), false, "solar return"},
        {WithColumn(Valid, 54, "L"), false, "lunar return"},
        {WithColumn(Valid, 54, "E"), true, "moment chart"},
        {WithColumn(Valid, 15, "+"), true, "second reading"},
        {WithColumn(Valid, 5, "x"), false, "letter in the local time"},
        {WithColumn(Valid, 20, "x"), false, "letter in the universal time"},
        {WithColumn(Valid, 59, "x"), false, "letter in the longitude"},
        {WithColumn(Valid, 5, "_"), true, "'_' in a digit column"},
        {WithColumn(Valid, 57, "X"), false, "bad hemisphere letter"},
        {WithColumn(Valid, 63, "N"), false, "bad east-west letter"},
        {QString(), false, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidChartRecord(c.Record), c.Expected) << c.Why;
}

TEST(ChartRecord, BuildsColumnsAndKeys)
{
    // The name is trimmed before it is cut to 24 characters: the 28 that remain after trimming end
    // at "charact". The coordinate parts "0" and "0" are padded to 000 and 00, which keeps the
    // code at 11 characters.
    const QString record = MakeChartRecord(QStringLiteral("19800315143000"), QLatin1Char('L'),
                                           QStringLiteral("19800315133000"),
                                           QStringLiteral("  A name of thirty characters!  "), QLatin1Char('M'),
                                           MakeLocationString(MakeCoordinateCode("51", 'N', "29", "0", 'E', "0"),
                                                              "gb", "01", "Greenwich"));
    EXPECT_EQ(record, QStringLiteral("19800315143000L19800315133000A name of thirty charactM51N29000E00gb01Greenwich"));
    EXPECT_TRUE(IsValidChartRecord(record));
    EXPECT_EQ(ChartLocation(record), DefaultLocation);
    // The key joins local stamp, kind and coordinates, 14 + 1 + 11 characters. Name, time mode,
    // universal stamp and place are left out, so a change to those alone keeps the key.
    EXPECT_EQ(RectificationKey(record), QStringLiteral("19800315143000M51N29000E00"));
}

TEST(ChartRecord, FieldsReadEachColumnOnce)
{
    const ChartRecordFields fields = ChartRecordFields::Parse(Valid);
    EXPECT_EQ(fields.LocalStamp, QStringLiteral("19800315143000"));
    EXPECT_EQ(fields.TimeMode, QLatin1Char('L'));
    EXPECT_EQ(fields.UniversalStamp, QStringLiteral("19800315133000"));
    EXPECT_EQ(fields.Name, QStringLiteral("Anna Ivanova            "));
    EXPECT_EQ(fields.TrimmedName(), QStringLiteral("Anna Ivanova"));
    EXPECT_EQ(fields.Kind, QLatin1Char('F'));
    EXPECT_EQ(fields.CoordinateCode, QStringLiteral("51N29000E00"));
    EXPECT_EQ(fields.Country, QStringLiteral("gb"));
    EXPECT_EQ(fields.Region, QStringLiteral("01"));
    EXPECT_EQ(fields.Place, QStringLiteral("Greenwich"));
    EXPECT_EQ(fields.Location(), DefaultLocation);
    // Every prefix of a record, however short, reads back to itself.
    for (int length = 0; length <= Valid.size(); ++length)
        EXPECT_EQ(ChartRecordFields::Parse(Valid.left(length)).Line(), Valid.left(length)) << length;
    // Only the first 14 characters change; the universal stamp is not recomputed from the new
    // local one.
    EXPECT_EQ(WithLocalStamp(Valid, QStringLiteral("20000101000000")),
              QStringLiteral("20000101000000") + Valid.mid(14));
}

// A hand-edited database: a NUL, a tab or a DEL in a name or a place is read
// as a blank, every column staying where it was.
TEST(ChartRecord, FieldsHoldNoControlCharacters)
{
    QString record = Valid;
    // Indexes here count from 0. Index 31 is the third letter of the name, 35 the seventh, and 72
    // the fourth letter of the place, which starts at index 69.
    record[31] = QChar(0);
    record[35] = QChar(0x7F);
    record[72] = QLatin1Char('\t');
    const ChartRecordFields fields = ChartRecordFields::Parse(record);
    EXPECT_EQ(fields.Name, QStringLiteral("An a I anova            "));
    EXPECT_EQ(fields.TrimmedName(), QStringLiteral("An a I anova"));
    EXPECT_EQ(fields.Place, QStringLiteral("Gre nwich"));
    EXPECT_EQ(fields.Kind, QLatin1Char('F'));
    EXPECT_EQ(fields.Location(), QStringLiteral("51N29000E00gb01Gre nwich"));
}

TEST_F(TempDataFolder, DatabaseIsCreatedAndAddIgnoresLetterCase)
{
    EXPECT_TRUE(AddChartRecord(Valid));
    // Upper case changes the name, the country code and the place, yet the line still counts as
    // the same record and is refused.
    EXPECT_FALSE(AddChartRecord(Valid.toUpper()));
    const QString second = WithColumn(Valid, 30, "Boris");
    EXPECT_TRUE(AddChartRecord(second));
    // A new record goes to the top of the file, above the older ones.
    EXPECT_EQ(Read("Database.dat"), QStringList({second, Valid}));
    QFile file(DataFolder + "Database.dat");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("Greenwich\r\n"));
}

TEST_F(TempDataFolder, ReplaceKeepsAnotherEqualLineInPlace)
{
    const QString a = WithColumn(Valid, 30, "Anna A");
    const QString b = WithColumn(Valid, 30, "Boris B");
    const QString c = WithColumn(Valid, 30, "Clara C");
    Write("Database.dat", {a, b, c});
    // The new text equals b but for letter case, so c is dropped and b keeps its own place and
    // spelling. In the next call c is gone from the file, so it simply takes the place of a.
    ReplaceChartRecord(c, b.toLower());
    EXPECT_EQ(Read("Database.dat"), QStringList({a, b}));
    ReplaceChartRecord(a, c);
    EXPECT_EQ(Read("Database.dat"), QStringList({c, b}));
}

TEST_F(TempDataFolder, ReplaceMovesEventFileButNeverOverAnotherChart)
{
    const QString oldRecord = Valid;
    // Another year changes the local stamp and with it the key, so the chart's event file has to
    // follow to a new name.
    const QString moved = WithColumn(Valid, 1, "1981");
    const QString taken = WithColumn(Valid, 1, "1982");
    Write("Rectification/" + RectificationKey(oldRecord) + ".dat", {"old events"});
    Write("Rectification/" + RectificationKey(taken) + ".dat", {"other chart"});
    Write("Database.dat", {oldRecord});
    ReplaceChartRecord(oldRecord, moved);
    EXPECT_EQ(Read("Rectification/" + RectificationKey(moved) + ".dat"), QStringList({"old events"}));
    LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/English/"));
    RecordedMessages messages;
    // The key of the new record already has an event file. The database line is still replaced,
    // but both event files keep their names and contents, and the one message names the file left
    // behind.
    EXPECT_FALSE(ReplaceChartRecord(moved, taken));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(RectificationKey(moved) + ".dat")) << messages.texts()[0].toStdString();
    EXPECT_EQ(Read("Database.dat"), QStringList({taken}));
    EXPECT_EQ(Read("Rectification/" + RectificationKey(taken) + ".dat"), QStringList({"other chart"}));
    EXPECT_EQ(Read("Rectification/" + RectificationKey(moved) + ".dat"), QStringList({"old events"}));
}

TEST_F(TempDataFolder, RemoveMoveToTopAndPrepend)
{
    const QString a = WithColumn(Valid, 30, "Anna A");
    const QString b = WithColumn(Valid, 30, "Boris B");
    const QString c = WithColumn(Valid, 30, "Clara C");
    Write("Database.dat", {a, b, c});
    MoveChartRecordsToTop({c, b});
    EXPECT_EQ(Read("Database.dat"), QStringList({c, b, a}));
    RemoveChartRecords({b});
    EXPECT_EQ(Read("Database.dat"), QStringList({c, a}));
    const QString d = WithColumn(Valid, 30, "Dora D");
    // Only d is counted: a is in the file already, "foreign line" is no record, and the last has R
    // in the time mode column.
    EXPECT_EQ(PrependChartRecords({d, a, "foreign line", WithColumn(d, 15, "R")}, true), 1);
    EXPECT_EQ(Read("Database.dat"), QStringList({d, c, a}));
}

TEST_F(TempDataFolder, RemoveDropsOnlyTheChosenLinesAndMoveWritesOncePerChosenLine)
{
    const QString a = WithColumn(Valid, 30, "Anna A");
    const QString b = WithColumn(Valid, 30, "Boris B");
    const QString upper = a.toUpper(); // another line to the user: kept by Remove and Move to Top
    Write("Database.dat", {a, b, upper, a});
    // Both copies of a leave their places and one is written on top, since it was chosen once.
    // Choosing it twice, as below, writes two.
    MoveChartRecordsToTop({a});
    EXPECT_EQ(Read("Database.dat"), QStringList({a, b, upper}));
    Write("Database.dat", {a, b, upper, a});
    MoveChartRecordsToTop({a, a});
    EXPECT_EQ(Read("Database.dat"), QStringList({a, a, b, upper}));
    MoveChartRecordsToTop({WithColumn(Valid, 30, "Gone")}); // no longer in the file: not written back
    EXPECT_EQ(Read("Database.dat"), QStringList({a, a, b, upper}));
    RemoveChartRecords({a});
    EXPECT_EQ(Read("Database.dat"), QStringList({b, upper}));
}
