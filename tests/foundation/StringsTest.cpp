/*
 * Pins down how the string, number, list and array helpers treat empty, short, out-of-range and
 * non-ASCII input. Text positions passed to the helpers count from 1, and a search that finds
 * nothing returns 0. Strict conversions and checked arithmetic report bad input by throwing
 * ZError, while StrToIntDef falls back to the caller's default. The tests share no state and can
 * run in any order, but the combo box test needs a QApplication to exist, as every Qt widget does.
 */
#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(Strings, SplitTextKeepsEmptyItems)
{
    // A delimiter at either end yields an empty item, yet text of spaces alone yields no items.
    // "<>" is matched as a whole, so the lone ">" in "c>" stays, and an empty delimiter leaves the
    // text in one piece.
    const struct {
        QString delimiter, text;
        QStringList items;
    } cases[] = {
        {"@", "@a@b", {"", "a", "b"}},
        {"@", "a@@b@", {"a", "", "b", ""}},
        {"@", "  ", {}},
        {"@", "abc", {"abc"}},
        {"<>", "a<>b<>c>", {"a", "b", "c>"}},
        {"", "a b", {"a b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitText(c.delimiter, c.text), c.items) << c.text.toStdString();
}

TEST(Strings, JoinAndReverse)
{
    EXPECT_EQ(JoinList(",", {}), "");
    EXPECT_EQ(JoinList(",", {"a"}), "a");
    EXPECT_EQ(JoinList(", ", {"a", "b"}), "a, b");
    EXPECT_EQ(ReverseList({"a", "b", "c"}), QStringList({"c", "b", "a"}));
}

TEST(Strings, Padding)
{
    EXPECT_EQ(IntToStrZero(7, 3), "007");
    // The width is a minimum here: a longer number keeps all its digits, whereas PadRightTo below
    // cuts to the width.
    EXPECT_EQ(IntToStrZero(1234, 2), "1234");
    EXPECT_EQ(IntToStrSpace(42, 4), "  42");
    EXPECT_EQ(PadLeftChar("ab", '*', 4), "**ab");
    EXPECT_EQ(PadRightTo("abcdef", 3), "abc");
    EXPECT_EQ(PadRightTo("ab", 4), "ab  ");
}

TEST(Strings, TrimRemovesOnlyControlsAndSpaces)
{
    // Qt's own trimmed() would strip both no-break spaces, U+00A0 and U+202F; Trim must keep them.
    const QString nbsp = QString(QChar(0x00A0));
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(Trim(nbsp + "x" + QChar(0x202F)), nbsp + "x" + QChar(0x202F));
    EXPECT_EQ(TrimRight("  x  "), "  x");
    for (const QString& text : {QString(" \t a b \r\n"), nbsp + "x" + QChar(0x202F), QString("  x  "), QString(" \r\n "),
                                QString(), QString("x")})
        EXPECT_EQ(TrimView(text).toString(), Trim(text)) << text.toStdString();
}

TEST(Strings, OneBasedHelpersNeverReadPastTheEnd)
{
    EXPECT_EQ(Copy1("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy1("abc", 3, 10), "c");
    EXPECT_EQ(Copy1("abc", 5, 2), "");
    // Start 0 with count 2 covers positions 0 and 1, and only position 1 holds a character.
    EXPECT_EQ(Copy1("abc", 0, 2), "a");
    EXPECT_EQ(CopyFrom1("abc", 2), "bc");
    EXPECT_EQ(CopyFrom1("abc", 9), "");
    EXPECT_EQ(CharAt1("abc", 1), 'a');
    EXPECT_EQ(CharAt1("abc", 4), QChar());
    EXPECT_EQ(Pos1("b", "abcb"), 2);
    // The search starts at position 3, but the result still counts from the start of the text.
    EXPECT_EQ(Pos1("b", "abcb", 3), 4);
    EXPECT_EQ(Pos1("x", "abc"), 0);
}

TEST(Strings, IntegerConversions)
{
    EXPECT_EQ(StrToIntChecked("-12"), -12);
    EXPECT_EQ(StrToIntChecked("+7"), 7);
    for (const char* bad : {"", " 1", "1 ", "1a", "-", "0x10", "99999999999"})
        EXPECT_THROW(StrToIntChecked(bad), ZError) << bad;
    EXPECT_EQ(StrToIntDef(" 5", 3), 3);
    EXPECT_EQ(StrToIntDef("5", 3), 5);
    // Ties go to the even neighbour, where std::round would give 3 and -3 for 2.5 and -2.5.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(TruncToInt(-2.7), -2);
    EXPECT_THROW(RoundToInt(3e9), ZError);
}

TEST(Strings, DigitFields)
{
    EXPECT_TRUE(IsDigitString(u"0123456789"));
    EXPECT_TRUE(IsDigitString(QStringView(u"T12 ").mid(1, 2))) << "a field inside a line, up to its own end";
    EXPECT_FALSE(IsDigitString(QStringView(u"T12 ").mid(1, 3)));
    EXPECT_FALSE(IsDigitString(u""));
    EXPECT_FALSE(IsDigitString(u"12_3")) << "an underscore is no digit";
    EXPECT_FALSE(IsDigitString(u" 12"));
    EXPECT_FALSE(IsDigitString(u"12\n"));
    // QChar::isDigit accepts these Arabic-Indic digits, so it cannot replace the 0-9 check.
    EXPECT_FALSE(IsDigitString(QString::fromUtf16(u"١٢"))) << "only the digits 0-9 count";
}

TEST(Strings, CountingAndSearching)
{
    // Matches do not overlap: in "aaa" the first match uses up two letters and leaves one.
    EXPECT_EQ(CountOccurrences("aa", "aaaa"), 2);
    EXPECT_EQ(CountOccurrences("aa", "aaa"), 1);
    EXPECT_EQ(CountOccurrences("x", ""), 0);
    EXPECT_EQ(CountOccurrences("", "abc"), 0);
    EXPECT_EQ(LastPos("ab", "abcab"), 4);
    EXPECT_EQ(LastPos("zz", "abc"), 0);
    // Position 5 is "c", at zero-based offset 4; the line break counts as one character, which
    // gives 3.
    EXPECT_EQ(StrPosToRichEditPos("ab\r\ncd", 5), 3);
    EXPECT_EQ(StrPosToRichEditPos("ab", 1), 0);
    EXPECT_EQ(StrPosToRichEditPos("a\tb", 3), 2);
}

TEST(Strings, CapitalizeFirst)
{
    EXPECT_EQ(CapitalizeFirst(""), "");
    EXPECT_EQ(CapitalizeFirst("mars"), "Mars");
    EXPECT_EQ(CapitalizeFirst(QString::fromUtf16(u"марс")), QString::fromUtf16(u"Марс"));
}

TEST(Strings, InsertSortedOrdersByNameThenKey)
{
    // The first two characters are the key and the rest is the name, so Austria, France, Germany
    // is the order although the keys run at, fr, de.
    QStringList list = {"deGermany", "atAustria"};
    InsertSorted(list, "frFrance", 2);
    EXPECT_EQ(list, QStringList({"atAustria", "frFrance", "deGermany"}));

    InsertSorted(list, "xx" + QString(70, 'z'), 2);
    EXPECT_EQ(list.last(), "xx" + QString(67, 'z'));

    // Names compare without case, so the two Paris entries tie and their keys decide: a1 before
    // b1. The entries already in the list are reordered too.
    QStringList sameName = {"b1Paris", "a1paris"};
    InsertSorted(sameName, "c1Lyon", 2);
    EXPECT_EQ(sameName, QStringList({"c1Lyon", "a1paris", "b1Paris"}));
}

TEST(Strings, SelectComboItemPicksTheLastEqualItem)
{
    QComboBox combo;
    combo.addItems({"a", "b", "a"});
    combo.setCurrentIndex(1);
    SelectComboItem(&combo, "a");
    EXPECT_EQ(combo.currentIndex(), 2);
    SelectComboItem(&combo, "missing");
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST(Strings, ArrayCopies)
{
    EXPECT_TRUE(CopyIntArray({}).empty());
    std::vector<double> large(100000);
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = double(i) / 3;
    EXPECT_EQ(CopyDoubleArray(large), large);
}

TEST(Errors, CheckedIndexAndArithmetic)
{
    QStringList items = {"a"};
    EXPECT_EQ(CheckedAt(items, 0), "a");
    EXPECT_THROW(CheckedAt(items, 1), ZError);
    EXPECT_THROW(CheckedAt(items, -1), ZError);
    EXPECT_THROW(CheckedAdd(2147483647, 1), ZError);
    EXPECT_THROW(CheckedNarrow(1LL << 40), ZError);
    try {
        CheckedAt(items, 3);
    } catch (const ZError& error) {
        EXPECT_EQ(error.kind(), ZError::Kind::Index);
    }
}
