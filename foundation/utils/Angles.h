#pragma once
// Directions on the circle, in degrees (double) and in whole arc-seconds
// (1 296 000 to the circle), with the small conversions between flags, signs
// and characters that settings files and records use.

#include <QChar>
#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

using ArcSeconds = int;
constexpr ArcSeconds ArcSecondsPerCircle = 1296000;
constexpr ArcSeconds ArcSecondsPerHalfCircle = 648000;

double SinDeg(double x);
double CosDeg(double x);
double TanDeg(double x);
double ArcTanDeg(double x);
// [0, 360); a tiny negative value gives 0. A non-finite value stays non-finite.
// Inline, as the two below: the aspect and forecast searches call them
// millions of times from other files, where a call costs more than the work.
inline double Norm360(double x)
{
    // Within a turn either way the remainder is the value itself, and within two it is the
    // value less a turn: that subtraction is exact, as fmod's remainder is, and much cheaper
    // (a difference of two angles, or of an angle and an aspect, lies within two turns).
    const double a = std::fabs(x);
    double r = a < 360.0 ? x : a < 720.0 ? std::copysign(a - 360.0, x) : std::fmod(x, 360.0);
    if (r < 0)
        r += 360.0;
    // A tiny negative remainder plus 360 rounds to exactly 360.
    return r >= 360.0 ? 0.0 : r;
}
// (-180, 180]
inline double Norm180(double x)
{
    const double r = Norm360(x);
    return r > 180.0 ? r - 360.0 : r;
}
inline double AngleDistance(double diff) { return std::fabs(Norm180(diff)); }

ArcSeconds NormArcSec(long long n);
ArcSeconds NormArcSec180(long long n);
ArcSeconds ArcSecDistance(long long diff);
// Degrees to the nearest whole arc-second.
ArcSeconds DegToArcSec(double x);

int WrapRange(int value, int n);
int WrapTwelve(int value);

QChar PlusMinusChar(double x);
QChar MinusOrZeroChar(double x);
int BoolToInt(bool flag);
int BoolToPlusMinus(bool flag);
QChar BoolToChar(bool flag);
int IndexOfInt(int value, const std::vector<int>& items);
int IndexOfStr(const QString& text, const QStringList& items);
QString FormatSignedFixed(int intDigits, int fracDigits, double x);
