#pragma once
// Directions on the circle, in degrees (double) and in whole arc-seconds
// (1 296 000 to the circle), with the small conversions between flags, signs
// and characters that settings files and records use.

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

using ArcSeconds = int;
constexpr ArcSeconds ArcSecondsPerCircle = 1296000;
constexpr ArcSeconds ArcSecondsPerHalfCircle = 648000;

double SinDeg(double x);
double CosDeg(double x);
double TanDeg(double x);
double ArcTanDeg(double x);
// [0, 360); a tiny negative value gives 0. A non-finite value stays non-finite.
double Norm360(double x);
// (-180, 180]
double Norm180(double x);
double AngleDistance(double diff);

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
