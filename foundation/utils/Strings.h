#pragma once
// Text and list operations shared by every subsystem. Positions count from 1,
// as in the record layouts; a QString index is the position minus one.

#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;

// The space between a number and its unit or sign, which a line never breaks.
inline constexpr QChar NarrowSpace(0x202F);
// Between a label and its value: the colon, and a space that keeps the value on the label's line.
inline const QString LabelGlue = QStringLiteral(": ") + NarrowSpace;

// Rounds to the nearest integer, a half to the even neighbour (2.5 -> 2).
double RoundHalfEven(double x);
// RoundHalfEven as a 32-bit integer; fails on overflow or a non-finite value.
int RoundToInt(double x);
// Toward zero, as a 32-bit integer; fails on overflow.
int TruncToInt(double x);

// Removes characters up to U+0020 at both ends (and only those).
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);
// The same, as a view of the text.
QStringView TrimView(QStringView text);

// Characters Start .. Start+Count-1, counted from 1; clipped to the text.
QString Copy1(const QString& text, int start, int count);
// Characters from Start (counted from 1) to the end.
QString CopyFrom1(const QString& text, int start);
// The character at Position (counted from 1), or '\0' past either end.
QChar CharAt1(const QString& text, int position);
// Position of SubText in Text counted from 1, searching from From; 0 when absent.
int Pos1(const QString& subText, const QString& text, int from = 1);
// Text cut or filled with spaces on the right to exactly Width characters.
QString PadRightTo(const QString& text, int width);
// Character Index of the text as PadRightTo would pad it: a blank past the end. Lets a fixed-width
// field be read in place.
inline QChar CharOrBlank(QStringView text, qsizetype index)
{
    return index < text.size() ? text[index] : QLatin1Char(' ');
}

// The decimal integer in Text (optional sign, nothing else); fails with the
// conversion error otherwise.
int StrToIntChecked(const QString& text);
double StrToFloatChecked(const QString& text);

QString IntToStrZero(long long value, int width);
QString IntToStrSpace(long long value, int width);
QString PadLeftChar(const QString& text, QChar ch, int width);
int StrToIntDef(const QString& text, int defaultValue);
bool IsDigitString(QStringView text);
QString CapitalizeFirst(const QString& text);
// Text with its first What (if any) replaced by With.
QString ReplaceFirst(QString text, const QString& what, const QString& with);
int CountOccurrences(const QString& subText, const QString& text);
int LastPos(const QString& subText, const QString& text);
int StrPosToRichEditPos(const QString& text, int pos);

QStringList SplitText(const QString& delimiter, const QString& text);
QString JoinList(const QString& separator, const QStringList& list);
QStringList ReverseList(const QStringList& list);
void SwapStr(QString& a, QString& b);
void SwapInt(int& a, int& b);
std::vector<int> CopyIntArray(const std::vector<int>& source);
std::vector<double> CopyDoubleArray(const std::vector<double>& source);
void SelectComboItem(QComboBox* combo, const QString& text);
// Sets a box's item without telling anyone; an item the box lacks shows none.
void ShowComboItem(QComboBox* combo, int item);

// Keyed name lines: a key of KeyLength characters and a display text of at
// most KeyedNameWidth characters, kept sorted by display text, then key.
constexpr int KeyedNameWidth = 67;
void InsertSorted(QStringList& list, const QString& line, int keyLength);
