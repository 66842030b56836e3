/*
 * Builds ZError objects for the failures the program reports and throws them. Each Throw function
 * fixes the kind and the wording, so callers pass only the value at fault; the Checked functions
 * turn a result that does not fit an int into an overflow error.
 */
#include "foundation/Errors.h"

#include <limits>

ZError::ZError(Kind kind, const QString& detail)
    : std::runtime_error(detail.toStdString()), Kind_(kind), Detail_(detail)
{
}

void ThrowConversionError(const QString& text)
{
    throw ZError(ZError::Kind::Conversion, QStringLiteral("'%1' is not a valid number").arg(text));
}

void ThrowIndexError(qsizetype index, qsizetype count)
{
    throw ZError(ZError::Kind::Index,
                 QStringLiteral("List index out of bounds (%1 of %2)").arg(index).arg(count));
}

void ThrowOverflowError()
{
    throw ZError(ZError::Kind::Overflow, QStringLiteral("Arithmetic overflow"));
}

void ThrowRangeError(const QString& what)
{
    throw ZError(ZError::Kind::Range, QStringLiteral("Value out of range: %1").arg(what));
}

void ThrowFileError(const QString& path)
{
    throw ZError(ZError::Kind::File, QStringLiteral("Cannot read or write file %1").arg(path));
}

void ThrowDamagedFactoryError(const QString& path)
{
    throw ZError(ZError::Kind::DamagedFactory, path);
}

int CheckedAdd(int a, int b)
{
    int sum = 0;
    // The builtin reports the overflow itself; testing a + b afterwards would come too late, as
    // signed overflow is undefined.
    if (__builtin_add_overflow(a, b, &sum))
        ThrowOverflowError();
    return sum;
}

int CheckedNarrow(long long value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        ThrowOverflowError();
    return static_cast<int>(value);
}
