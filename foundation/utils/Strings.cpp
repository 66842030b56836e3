/*
 * Provides the text, number and list helpers that the fixed-column records are read and written
 * with. Searches answer 0 for not found, and cutting clips to the text instead of failing. Number
 * parsing comes in a failing form and, for integers, one with a default, both built on
 * ParseStrictInt. Rounding and truncation share one range check. InsertSorted combines the
 * cutting, trimming and padding helpers to reorder keyed lines.
 */
#include "foundation/utils/Strings.h"

#include "foundation/Errors.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

double RoundHalfEven(double x)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; the program never does.
    return std::nearbyint(x);
}

namespace {

int ToIntChecked(double value)
{
    // Checked while still a double, because converting an out-of-range value to int is undefined.
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min()
        || value > std::numeric_limits<int>::max())
        ThrowOverflowError();
    return static_cast<int>(value);
}

// Takes in tabs, line breaks and other control characters, but not U+00A0 or NarrowSpace, which
// therefore survive trimming.
bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

} // namespace

// The range check sees the rounded value, so 2147483647.4 still fits.
int RoundToInt(double x) { return ToIntChecked(RoundHalfEven(x)); }
int TruncToInt(double x) { return ToIntChecked(std::trunc(x)); }

QString TrimLeft(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    return text.mid(first);
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end);
}

QString Trim(const QString& text) { return TrimLeft(TrimRight(text)); }

// The result points into the caller's characters, which must outlive it.
QStringView TrimView(QStringView text)
{
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

QString Copy1(const QString& text, int start, int count)
{
    if (count <= 0)
        return {};
    // The part before the text uses up some of the count: start 0 with count 3 becomes start 1
    // with count 2.
    if (start < 1) {
        count += start - 1;
        start = 1;
    }
    if (start > text.size() || count <= 0)
        return {};
    return text.mid(start - 1, count);
}

QString CopyFrom1(const QString& text, int start)
{
    return start < 1 ? text : (start > text.size() ? QString() : text.mid(start - 1));
}

QChar CharAt1(const QString& text, int position)
{
    return position >= 1 && position <= text.size() ? text[position - 1] : QChar();
}

int Pos1(const QString& subText, const QString& text, int from)
{
    // Qt finds an empty text at every position; here it counts as absent.
    if (subText.isEmpty() || from < 1)
        return 0;
    return static_cast<int>(text.indexOf(subText, from - 1)) + 1;
}

QString PadRightTo(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

namespace {

// An optional sign and decimal digits, nothing else: QString::toInt would
// also accept surrounding blanks, which a fixed-column field must not hold.
bool ParseStrictInt(const QString& text, int& value)
{
    // A sign with no digits after it is rejected by the length test below.
    const qsizetype start = !text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
    if (start == text.size())
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    }
    // The digits alone do not settle it: a number too large for an int is refused here.
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

int StrToIntChecked(const QString& text)
{
    int value = 0;
    if (!ParseStrictInt(text, value))
        ThrowConversionError(text);
    return value;
}

double StrToFloatChecked(const QString& text)
{
    bool ok = false;
    // Uses the C locale, so the decimal sign is a point whatever the interface language. The
    // finite test is needed because Qt also parses inf and nan.
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        ThrowConversionError(text);
    return value;
}

QString PadLeftChar(const QString& text, QChar ch, int width)
{
    // Text already longer than the width is kept whole, not cut.
    return text.rightJustified(width, ch, false);
}

QString IntToStrZero(long long value, int width)
{
    // The minus counts towards the width: -5 at width 3 gives -05.
    if (value < 0)
        return QLatin1Char('-') + PadLeftChar(QString::number(-value), QLatin1Char('0'), width - 1);
    return PadLeftChar(QString::number(value), QLatin1Char('0'), width);
}

QString IntToStrSpace(long long value, int width)
{
    return PadLeftChar(QString::number(value), QLatin1Char(' '), width);
}

int StrToIntDef(const QString& text, int defaultValue)
{
    int value = 0;
    return ParseStrictInt(text, value) ? value : defaultValue;
}

bool IsDigitString(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString ReplaceFirst(QString text, const QString& what, const QString& with)
{
    const qsizetype at = what.isEmpty() ? -1 : text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}

QString CapitalizeFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Follows the default locale's casing rules; in Turkish, for example, i becomes a dotted
    // capital.
    return QLocale().toUpper(text.left(1)) + text.mid(1);
}

int CountOccurrences(const QString& subText, const QString& text)
{
    if (subText.isEmpty())
        return 0;
    // QString::count would count overlapping matches; removal counts them
    // left to right without overlap.
    return static_cast<int>((text.size() - QString(text).remove(subText).size()) / subText.size());
}

int LastPos(const QString& subText, const QString& text)
{
    if (subText.isEmpty())
        return 0;
    return static_cast<int>(text.lastIndexOf(subText)) + 1;
}

// Counts the characters before a position with a line break as one. In "ab", CR, LF, "cd" the c
// stands at position 5 and the result is 3.
int StrPosToRichEditPos(const QString& text, int pos)
{
    int count = 0;
    for (int p = 1; p < pos && p <= text.size(); ++p) {
        ++count;
        const QChar c = text[p - 1];
        // A control character other than a tab is taken as the first half of a two-character
        // break, so its partner is skipped. The text must have its breaks in that form.
        if (c.unicode() < 32 && c != QLatin1Char('\t') && p < text.size())
            ++p;
    }
    return count;
}

// Blank text gives an empty list, but empty items inside other text are kept untrimmed: "a,,b,"
// gives a, an empty item, b and another empty item.
QStringList SplitText(const QString& delimiter, const QString& text)
{
    if (Trim(text).isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {text};
    QStringList items;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(delimiter, from);
        if (at < 0) {
            items << text.mid(from);
            return items;
        }
        items << text.mid(from, at - from);
        from = at + delimiter.size();
    }
}

QString JoinList(const QString& separator, const QStringList& list) { return list.join(separator); }

QStringList ReverseList(const QStringList& list)
{
    QStringList reversed(list.crbegin(), list.crend());
    return reversed;
}

void SwapStr(QString& a, QString& b) { a.swap(b); }
void SwapInt(int& a, int& b) { std::swap(a, b); }
std::vector<int> CopyIntArray(const std::vector<int>& source) { return source; }
std::vector<double> CopyDoubleArray(const std::vector<double>& source) { return source; }

void SelectComboItem(QComboBox* combo, const QString& text)
{
    // Runs from the end, so the last of several equal items is chosen. Without a match the current
    // choice stays.
    for (int i = combo->count() - 1; i >= 0; --i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void ShowComboItem(QComboBox* combo, int item)
{
    // Signals stay blocked until the function returns, then go back to their former state.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : -1);
}

void InsertSorted(QStringList& list, const QString& line, int keyLength)
{
    // Moves the key behind a name column of fixed width, so that one comparison orders by name and
    // then by key. With a key length of 3, 001Paris becomes Paris, 62 blanks and 001. A name over
    // KeyedNameWidth is cut here, in the existing lines too.
    const auto nameFirst = [keyLength](const QString& item) {
        return PadRightTo(Trim(CopyFrom1(item, keyLength + 1)), KeyedNameWidth) + Copy1(item, 1, keyLength);
    };
    QStringList work;
    work.reserve(list.size() + 1);
    for (const QString& item : list)
        work << nameFirst(item);
    work << nameFirst(line);

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The new line was added last, and the stable sort leaves it behind lines that compare equal;
    // duplicates are kept.
    std::stable_sort(work.begin(), work.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });

    list.clear();
    // Undoes the swap: the key follows the name column, and the name loses its padding.
    for (const QString& item : work)
        list << CopyFrom1(item, KeyedNameWidth + 1) + Trim(item.left(KeyedNameWidth));
}
