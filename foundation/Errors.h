#pragma once
// The one exception type of the program. Checked conversions, list indexes
// and arithmetic throw it; the application object catches it once per event
// and shows its text, so a bad file line or a bad entry ends only the
// operation that met it.

#include <QString>
#include <stdexcept>

class ZError : public std::runtime_error {
public:
    // DamagedFactory: the installed copy that would repair a damaged data file
    // is missing or damaged itself.
    enum class Kind { Conversion, Index, Overflow, Range, File, DamagedFactory };

    ZError(Kind kind, const QString& detail);

    Kind kind() const { return Kind_; }
    QString detail() const { return Detail_; }

private:
    Kind Kind_;
    QString Detail_;
};

[[noreturn]] void ThrowConversionError(const QString& text);
[[noreturn]] void ThrowIndexError(qsizetype index, qsizetype count);
[[noreturn]] void ThrowOverflowError();
[[noreturn]] void ThrowRangeError(const QString& what);
[[noreturn]] void ThrowFileError(const QString& path);
[[noreturn]] void ThrowDamagedFactoryError(const QString& path);

// a + b for 32-bit fields, failing instead of wrapping.
int CheckedAdd(int a, int b);
// A 64-bit value that must fit a 32-bit field.
int CheckedNarrow(long long value);

// Element i of any indexable container, failing instead of reading past the end.
template <typename Container>
decltype(auto) CheckedAt(Container& items, qsizetype i)
{
    if (i < 0 || i >= static_cast<qsizetype>(items.size()))
        ThrowIndexError(i, static_cast<qsizetype>(items.size()));
    return items[i];
}
