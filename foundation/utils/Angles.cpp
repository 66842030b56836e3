#include "foundation/utils/Angles.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"

#include <cmath>
#include <numbers>

double SinDeg(double x) { return std::sin(x * std::numbers::pi / 180.0); }
double CosDeg(double x) { return std::cos(x * std::numbers::pi / 180.0); }
double TanDeg(double x) { return SinDeg(x) / CosDeg(x); }
double ArcTanDeg(double x) { return std::atan(x) * 180.0 / std::numbers::pi; }

ArcSeconds NormArcSec(long long n)
{
    long long r = n % ArcSecondsPerCircle;
    if (r < 0)
        r += ArcSecondsPerCircle;
    return static_cast<ArcSeconds>(r);
}

ArcSeconds NormArcSec180(long long n)
{
    const ArcSeconds r = NormArcSec(n);
    return r > ArcSecondsPerHalfCircle ? r - ArcSecondsPerCircle : r;
}

ArcSeconds ArcSecDistance(long long diff) { return std::abs(NormArcSec180(diff)); }

ArcSeconds DegToArcSec(double x) { return RoundToInt(x * 3600.0); }

int WrapRange(int value, int n)
{
    if (n < 1)
        ThrowRangeError(QStringLiteral("wrap range"));
    int r = value % n;
    if (r <= 0)
        r += n;
    return r;
}

int WrapTwelve(int value) { return WrapRange(value, 12); }

QChar PlusMinusChar(double x) { return x < 0 ? QLatin1Char('-') : QLatin1Char('+'); }
QChar MinusOrZeroChar(double x) { return x < 0 ? QLatin1Char('-') : QLatin1Char('0'); }
int BoolToInt(bool flag) { return flag ? 1 : 0; }
int BoolToPlusMinus(bool flag) { return flag ? 1 : -1; }
QChar BoolToChar(bool flag) { return flag ? QLatin1Char('1') : QLatin1Char('0'); }

int IndexOfInt(int value, const std::vector<int>& items)
{
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        if (items[i] == value)
            return i;
    }
    return -1;
}

int IndexOfStr(const QString& text, const QStringList& items)
{
    return static_cast<int>(items.lastIndexOf(text));
}

QString FormatSignedFixed(int intDigits, int fracDigits, double x)
{
    // A number with no digits to show (infinite, not a number, or beyond the
    // integer part's range) is a fault of the caller's data, not a text.
    constexpr double LargestWhole = 1e18;
    if (!std::isfinite(x) || std::fabs(x) >= LargestWhole)
        ThrowConversionError(QString::number(x));
    const long double scale = 100000000.0L;
    const long double a = std::fabs(static_cast<long double>(x));
    long double whole = std::trunc(a);
    long double fraction = std::nearbyint(a * scale - whole * scale);
    if (fraction >= scale) {
        whole += 1;
        fraction = 0;
    }
    const QString fractionDigits = IntToStrZero(static_cast<long long>(fraction), 8);
    return PlusMinusChar(x) + IntToStrZero(static_cast<long long>(whole), intDigits) + QLatin1Char('.')
           + fractionDigits.left(fracDigits);
}
