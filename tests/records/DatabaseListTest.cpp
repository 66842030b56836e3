/*
 * Checks how the lines of the database file become the lines of the on-screen list, and how that
 * list is set in type. A request names a group of kinds, a sort order, an optional criteria
 * callback and records to keep on top; ListDatabase applies them to the file's lines. A list line
 * carries its full record behind the visible columns, so the tests take the records back out of
 * the result and compare them with the file. Sorting is also checked against a plain second
 * implementation under several default locales, and the last tests cover the font and the
 * shortening of names.
 */
#include "records/DatabaseList.h"
#include "records/DatabaseListView.h"

#include "foundation/Language.h"
#include "foundation/Utils.h"

#include <QCollator>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include "records/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The same stamp serves as local and universal time, so a record's order is the same by either.
// Counted from 1, the name starts at column 30, the kind at 54, the country at 66 and the place at
// 70; the tests below cut records at these columns.
QString Record(const QString& local, QChar mode, const QString& name, QChar kind, const QString& place,
               const QString& country = QStringLiteral("gb"))
{
    return local + mode + local + PadRightTo(name, 24) + kind + QStringLiteral("51N29000E00") + country
           + QStringLiteral("01") + place;
}

// A few hundred records: Latin and Cyrillic names, every kind, repeated names
// with different kinds and dates, in a scrambled file order.
QStringList DatabaseFixture()
{
    const QStringList names = {QStringLiteral("Anna"),   QStringLiteral("anna"),   QStringLiteral("Борис"),
                               QStringLiteral("Zoe"),    QStringLiteral("Яна"),    QStringLiteral("Олег"),
                               QStringLiteral("Émile"),  QStringLiteral("Ivan"),   QStringLiteral("Ірина"),
                               QStringLiteral("Mark"),   QStringLiteral("борис"),  QStringLiteral("Ölga")};
    const QStringList places = {QStringLiteral("London"), QStringLiteral("Київ"), QStringLiteral("Москва"),
                                QStringLiteral("Zürich"), QStringLiteral("Amsterdam")};
    const QString kinds = QStringLiteral("MFOEIHD");
    const QString modes = QStringLiteral("LGSA+-");
    QStringList lines;
    // The steps 37, 7 and 5 share no factor with 120, 12 and 7, so each year, name and kind comes
    // up, but out of order: records 3 and 4 fall in 2011 and 1928. Years repeat after 120 records,
    // but then the day differs, so no two records are equal. Days stop at 28 to be valid in every
    // month.
    for (int i = 0; i < 300; ++i) {
        const int year = 1900 + (i * 37) % 120;
        const QString local = IntToStrZero(year, 4) + IntToStrZero(1 + i % 12, 2) + IntToStrZero(1 + i % 28, 2)
                              + IntToStrZero(i % 24, 2) + QStringLiteral("3000");
        lines << Record(local, modes.at(i % modes.size()), names.at((i * 7) % names.size()),
                        kinds.at((i * 5) % kinds.size()), places.at(i % places.size()));
    }
    return lines;
}

DatabaseListRequest Request(int filterItem, DatabaseSort sort)
{
    DatabaseListRequest request;
    request.filterItem = filterItem;
    request.sort = sort;
    request.kindLetters = QStringLiteral("MFOEIHD");
    return request;
}

QStringList RecordsOf(const QStringList& listLines)
{
    QStringList records;
    for (const QString& line : listLines)
        records << RecordOfListLine(line);
    return records;
}

} // namespace

TEST(DatabaseList, LineShowsKindDateTimeModeAndPlaceThenTheRecord)
{
    // The date in a list line follows this global pattern, so it is set before a line is built.
    DatePatterns[4] = QStringLiteral("[dd].[mm].[yyyy]");
    const QString record = Record(QStringLiteral("19900601123000"), QLatin1Char('S'), QStringLiteral("Anna"),
                                  QLatin1Char('F'), QStringLiteral("Greenwich"));
    const QString line = BuildDatabaseListLine(record, QStringLiteral("МЖДСЭХП"));
    // F is the second letter of MFOEIHD and shows as the second of the letters passed in. The kind
    // takes column 1, the date starts at 7, the time at 19 and the mode letter stands at 28; the
    // place begins at 34.
    EXPECT_EQ(line.left(33), PadRightTo(QStringLiteral("Ж     01.06.1990  12:30:00 S"), 33));
    EXPECT_EQ(Copy1(line, 34, 13), QStringLiteral("Greenwich, GB"));
    // The visible part is 155 characters wide and the record follows it unchanged. Here the record
    // has 78 characters, so the line has 233.
    EXPECT_EQ(line.size(), 155 + record.size());
    EXPECT_EQ(RecordOfListLine(line), record);
    const QString local = BuildDatabaseListLine(
        Record(QStringLiteral("19900601123000"), QLatin1Char('L'), QStringLiteral("A"), QLatin1Char('E'),
               QStringLiteral("X"), QStringLiteral("00")),
        QStringLiteral("MFOEIHD"));
    EXPECT_EQ(local.left(33), PadRightTo(QStringLiteral("E     01.06.1990  12:30:00"), 33)); // 'L' shows blank
    EXPECT_EQ(Copy1(local, 34, 3), QStringLiteral("X  "));                                   // no ", 00"
}

TEST(DatabaseList, KindFilterAcceptsItsLettersOnly)
{
    const QStringList file = DatabaseFixture();
    // Item 0 takes three kinds together, the others one each. The fixture has no record of kind S,
    // so item 5 must give an empty list.
    const struct {
        int item;
        QString letters;
    } cases[] = {{0, QStringLiteral("MFO")}, {1, QStringLiteral("E")}, {2, QStringLiteral("I")},
                 {3, QStringLiteral("H")},   {4, QStringLiteral("D")}, {5, QStringLiteral("S")}};
    for (const auto& c : cases) {
        const QStringList records = RecordsOf(ListDatabase(file, Request(c.item, DatabaseSort::FileOrder)));
        int expected = 0;
        for (const QString& line : file)
            expected += c.letters.contains(line.at(53)) ? 1 : 0;
        EXPECT_EQ(records.size(), expected) << c.item;
        for (const QString& record : records)
            EXPECT_TRUE(c.letters.contains(record.at(53)));
    }
}

TEST(DatabaseList, FileOrderKeepsTheFileAndCriteriaFilter)
{
    const QStringList file = DatabaseFixture();
    DatabaseListRequest request = Request(0, DatabaseSort::FileOrder);
    request.matchesCriteria = [](const DatabaseEntry& entry) { return entry.Record.startsWith(QStringLiteral("19")); };
    const QStringList records = RecordsOf(ListDatabase(file, request));
    QStringList expected;
    for (const QString& line : file)
        if (QStringLiteral("MFO").contains(line.at(53)) && line.startsWith(QStringLiteral("19")))
            expected << line;
    EXPECT_EQ(records, expected);
}

TEST(DatabaseList, SortsByNameWithEqualNamesByKindThenDate)
{
    const QStringList lines = ListDatabase(DatabaseFixture(), Request(0, DatabaseSort::Name));
    const QStringList records = RecordsOf(lines);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < records.size(); ++i) {
        // Both names are put in capitals, so Anna and anna compare equal and fall under the tie
        // check below.
        const QString a = Copy1(records[i - 1], 30, 24).toUpper(), b = Copy1(records[i], 30, 24).toUpper();
        ASSERT_LE(collator.compare(a, b), 0) << a.toStdString() << " / " << b.toStdString();
        if (a == b) { // kind letter, then date: the start of the list line
            ASSERT_LE(collator.compare(lines[i - 1], lines[i]), 0);
        }
    }
    // "Anna" and "anna" are one name to the sort: they stand together
    const qsizetype first = records.indexOf(QRegularExpression(QStringLiteral("^.{29}[Aa]nna .*")));
    // Without a match indexOf gives -1, and the loop would start before the first record. The
    // pattern ends in .* because indexOf wants the whole string to match.
    ASSERT_GE(first, 0);
    for (qsizetype i = first; i < first + 10 && i < records.size(); ++i)
        EXPECT_EQ(Copy1(records[i], 30, 4).toUpper(), QStringLiteral("ANNA"));
}

TEST(DatabaseList, SortsByDateAcrossYearsAndByPlace)
{
    const QStringList byDate = RecordsOf(ListDatabase(DatabaseFixture(), Request(0, DatabaseSort::Date)));
    // Year, month, day and time stand in this order with fixed widths, so comparing the text
    // compares the moments. The date as shown, day first, would not sort across years.
    for (int i = 1; i < byDate.size(); ++i)
        ASSERT_LE(byDate[i - 1].left(15).compare(byDate[i].left(15)), 0);
    const QStringList byPlace = RecordsOf(ListDatabase(DatabaseFixture(), Request(1, DatabaseSort::Place)));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < byPlace.size(); ++i)
        ASSERT_LE(collator.compare(CopyFrom1(byPlace[i - 1], 70).toUpper(), CopyFrom1(byPlace[i], 70).toUpper()), 0);
}

TEST(DatabaseList, KeptSelectionComesFirstWithoutRepeats)
{
    const QStringList file = DatabaseFixture();
    DatabaseListRequest request = Request(0, DatabaseSort::FileOrder);
    // Kept records come in the order of the selection, not of the file, and the kind filter does
    // not hold them back: file[1] is of kind H, which item 0 leaves out. file[0] is of kind M and
    // passes the filter too, so it could appear twice.
    request.keptSelection = {file[1], file[0]};
    const QStringList records = RecordsOf(ListDatabase(file, request));
    EXPECT_EQ(records.mid(0, 2), (QStringList{file[1], file[0]}));
    EXPECT_EQ(records.count(file[0]), 1);
}

// The criteria compute a chart per record: they are asked in the order of
// the records' moments, which spares the ephemeris library most of its file
// reads, while the list keeps the file's order, the kept records first.
TEST(DatabaseList, CriteriaAreAskedInTheOrderOfTheMomentsAndTheListKeepsTheFileOrder)
{
    const QStringList file = DatabaseFixture();
    QStringList moments;
    for (const QString& line : file)
        moments << line.mid(15, 14);
    // If the file were already in the order of its moments, the check on the order of the calls
    // would prove nothing.
    ASSERT_FALSE(std::is_sorted(moments.begin(), moments.end()));
    for (const bool keeping : {false, true}) {
        SCOPED_TRACE(keeping);
        DatabaseListRequest request = Request(0, DatabaseSort::FileOrder);
        if (keeping)
            request.keptSelection = {file[7]};
        QStringList asked;
        request.matchesCriteria = [&](const DatabaseEntry& entry) {
            asked << entry.Fields.UniversalStamp;
            // Index 20 is the last digit of the month, so January to April and October to December
            // pass. file[7] is an August record and fails, yet it is expected on top when kept:
            // the criteria do not remove a kept record.
            return entry.Record.at(20) < QLatin1Char('5');
        };
        const QStringList records = RecordsOf(ListDatabase(file, request));
        // An empty or very short list would count as sorted. Item 0 matches 128 records of the
        // fixture, so well over 100 calls are due.
        EXPECT_GT(asked.size(), 100);
        EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
        QStringList expected = keeping ? QStringList{file[7]} : QStringList();
        for (const QString& line : file) {
            if (QStringLiteral("MFO").contains(line.at(53)) && line.at(20) < QLatin1Char('5') &&
                !(keeping && line == file[7]))
                expected << line;
        }
        EXPECT_EQ(records, expected);
    }
}

// The order by definition: key and list line as one text, compared with the
// locale's case-insensitive collator, equal texts in file order.
QStringList SortedByDefinition(const QStringList& fileLines, DatabaseSort sort)
{
    const auto keyOf = [sort](const QString& record) {
        switch (sort) {
        case DatabaseSort::Name:
            return Copy1(record, 30, 24).toUpper();
        case DatabaseSort::Kind:
            return Copy1(record, 54, 1);
        case DatabaseSort::Date:
            return Copy1(record, 1, 15);
        case DatabaseSort::Place:
            return (CopyFrom1(record, 70) + QStringLiteral(", ") + Copy1(record, 66, 2)).toUpper();
        case DatabaseSort::FileOrder:
            break;
        }
        return QString();
    };
    QStringList texts;
    // The file-order list supplies the lines, so the kind filter has been applied already. Each
    // key is padded to 45 characters, which is what mid(45) cuts off again; a key must not be
    // longer, and the longest here is the 24-character name field.
    for (const QString& line : ListDatabase(fileLines, Request(0, DatabaseSort::FileOrder)))
        texts << PadRightTo(keyOf(RecordOfListLine(line)), 45) + line;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Key and line have to be compared as one text. A collator can weigh an accent in the key less
    // than a letter further on, so a record with place Émile and name Abe may come before one with
    // Emile and Zed, which comparing the keys first would reverse. The stable sort keeps equal
    // texts in file order.
    std::stable_sort(texts.begin(), texts.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    for (QString& text : texts)
        text = text.mid(45);
    return texts;
}

TEST(DatabaseList, SortAgreesWithTheCollatorOfEveryInterfaceLocale)
{
    DatePatterns[4] = QStringLiteral("[d] [mmm] [yyyy]");
    // names and places that differ only in accents or case, on different dates
    QStringList file = DatabaseFixture();
    const QStringList variants = {QStringLiteral("Emile"), QStringLiteral("ÉMILE"), QStringLiteral("émile"),
                                  QStringLiteral("Елена"), QStringLiteral("Ёлка"), QStringLiteral("елка")};
    for (int i = 0; i < variants.size(); ++i) {
        // The years run down from 1990 to 1955 in steps of 7, and only kinds M and F are used so
        // that item 0 lists them all. Shifting the place by three pairs Latin names with Cyrillic
        // places and the other way round.
        file << Record(QStringLiteral("19") + IntToStrZero(90 - i * 7, 2) + QStringLiteral("0101120000"),
                       QLatin1Char('L'), variants[i], QLatin1Char(i % 2 ? 'M' : 'F'), variants[(i + 3) % 6]);
    }
    // shown alike but for an accent, while the names differ the other way
    file << Record(QStringLiteral("19770707070000"), QLatin1Char('L'), QStringLiteral("Zed"), QLatin1Char('M'),
                   QStringLiteral("Emile"))
         << Record(QStringLiteral("19770707070000"), QLatin1Char('L'), QStringLiteral("Abe"), QLatin1Char('M'),
                   QStringLiteral("Émile"));
    // A default-constructed QLocale takes the current default, which is put back after the loop.
    // Collators made without a locale follow that default, so each round compares by its own
    // rules.
    const QLocale saved;
    for (const char* name : {"C", "en_GB", "ru_RU", "uk_UA"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        for (const DatabaseSort sort : {DatabaseSort::Name, DatabaseSort::Kind, DatabaseSort::Date, DatabaseSort::Place}) {
            EXPECT_TRUE(ListDatabase({}, Request(0, sort)).isEmpty());
            EXPECT_EQ(ListDatabase(file.mid(0, 1), Request(0, sort)).size(), 1);
            const QStringList listed = ListDatabase(file, Request(0, sort));
            const QStringList expected = SortedByDefinition(file, sort);
            // The sizes must agree before the rows are compared, as expected is indexed by the
            // rows of listed.
            ASSERT_EQ(listed.size(), expected.size());
            for (int i = 0; i < listed.size(); ++i)
                ASSERT_EQ(listed[i], expected[i]) << name << " sort " << static_cast<int>(sort) << " row " << i;
        }
    }
    QLocale::setDefault(saved);
}

TEST(DatabaseList, ListFontFollowsTheInterfaceScale)
{
    const struct {
        int scale;
        int points;
        bool bold;
    } cases[] = {{0, 10, false}, {1, 11, false}, {3, 13, false}, {4, 14, true}, {5, 15, true}};
    for (const auto& c : cases) {
        const QFont font = DatabaseListFont(c.scale, 1.0);
        EXPECT_EQ(font.pointSize(), c.points) << c.scale;
        EXPECT_EQ(font.bold(), c.bold) << c.scale;
        // The columns are padded with spaces, so they line up only in a font with equal character
        // widths.
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << c.scale;
    }
    // The second argument divides the size: scale 5 gives 15 points, and 15 / 1.5 = 10.
    EXPECT_EQ(DatabaseFontPointSize(5, 1.5), 10);
}

TEST(DatabaseList, LongNamesAreShortenedByWholeCharacters)
{
    const QFontMetrics metrics(DatabaseListFont(0, 1.0));
    // The limit is the width of 24 characters, the length of the name field in a record.
    const int limit = metrics.horizontalAdvance(QString(24, QLatin1Char(' ')));
    // The samples include a name of exactly 24 characters, one of 25, one in Chinese characters,
    // and one with 24 letters that take two UTF-16 units each, where a cut by units could split a
    // letter.
    const QString names[] = {QStringLiteral("Short"), QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"),
                             QStringLiteral("Александра Константиновна"), QStringLiteral("中文名字很长的一个名字中文名字很长"),
                             QStringLiteral("Ann") + QString::fromUcs4(U"\U0001D538\U0001D539\U0001D53B").repeated(8)};
    for (const QString& name : names) {
        const QString shown = ShortenToWidth(name, metrics, limit);
        // The result must be a plain beginning of the name, with nothing such as an ellipsis
        // added.
        EXPECT_TRUE(name.startsWith(shown)) << name.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), limit) << name.toStdString();
        if (shown != name) { // one more character would not fit
            // When the first dropped unit is a high surrogate, the next character is a pair, and
            // both units must be added to measure it.
            const qsizetype next = name.at(shown.size()).isHighSurrogate() ? 2 : 1;
            EXPECT_GT(metrics.horizontalAdvance(name.left(shown.size() + next)), limit) << name.toStdString();
        }
        // A high surrogate at the end would be half a character. The check for an empty text comes
        // first because back() needs at least one unit.
        EXPECT_FALSE(!shown.isEmpty() && shown.back().isHighSurrogate()) << name.toStdString();
    }
    EXPECT_EQ(ShortenToWidth(QStringLiteral("Short"), metrics, limit), QStringLiteral("Short"));
}
