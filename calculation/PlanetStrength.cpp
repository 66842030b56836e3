#include "calculation/PlanetStrength.h"

#include "calculation/HorarySettings.h"
#include "calculation/Planets.h"
#include "foundation/Utils.h"

#include <algorithm>
#include <cmath>

const std::array<DignityRow, 13> PlanetDignityTable = {{
    {0, 0, 0, 0, 0, 0},
    {5, 5, 1, 11, 11, 7},  // Sun
    {4, 4, 2, 10, 10, 8},  // Moon
    {3, 6, 6, 9, 12, 12},  // Mercury
    {2, 7, 12, 8, 1, 6},   // Venus
    {1, 8, 10, 7, 2, 4},   // Mars
    {9, 12, 4, 3, 6, 10},  // Jupiter
    {10, 11, 7, 4, 5, 1},  // Saturn
    {11, 10, 8, 5, 4, 2},  // Uranus
    {12, 9, 11, 6, 3, 5},  // Neptune
    {8, 1, 5, 2, 7, 11},   // Pluto
    {0, 0, 3, 0, 0, 9},    // true node
    {0, 0, 9, 0, 0, 3},    // south node
}};

namespace {

enum DignityColumn { Domicile1, Domicile2, Exaltation, Detriment1, Detriment2, Fall };

constexpr int LastStrengthBody = 12;

bool InUse(double longitude)
{
    return longitude >= 0.0;
}

// One aspect whose contribution falls from about Weight x 2 near exactness
// toward nothing at the edges of its range; Steepness turns the deviation
// into the cosine's argument.
struct AspectBand {
    double Exact;
    double Low;
    double High;
    double Steepness;
    double Weight;
};

constexpr std::array<AspectBand, 8> AspectBands = {{
    {30, 29, 31, 180, 0.75},
    {45, 44, 46, 180, 0.75},
    {60, 56.5, 63.5, 45, 1.5},
    {90, 86.5, 93.5, 45, 1.5},
    {120, 116, 124, 45, 1.5},
    {135, 134, 136, 180, 0.75},
    {150, 149, 151, 180, 0.75},
    {180, 175.5, 181, 36, 1.5},
}};

// A deviation counts by its size, whichever side of exactness it lies on, and
// an exact aspect (a conjunction at zero separation too) counts in full.
// Deviations under half a degree count as exact, so that the contribution
// peaks over a small plateau instead of a point.
double Contribution(double deviation, double steepness, double weight)
{
    return (CosDeg(std::max(std::fabs(deviation), 0.5) * steepness) + 1.0) * weight;
}

// A conjunction with the Sun or the Moon reaches further than one with
// another planet; with a node only up to 4 degrees.
double ConjunctionContribution(int other, double separation)
{
    if (other <= 2)
        return separation < 6 ? Contribution(separation, 30, 2) : 0.0;
    const double limit = other <= 10 ? 5 : 4;
    return separation < limit ? Contribution(separation, 36, 1.5) : 0.0;
}

double BandContribution(double separation)
{
    for (const AspectBand& band : AspectBands)
        if (separation > band.Low && separation < band.High)
            return Contribution(separation - band.Exact, band.Steepness, band.Weight);
    return 0.0;
}

// The ranges of the conjunction and of the other aspects do not overlap, so
// at most one of the two terms is not zero.
double ContactOf(int body, int other, double separation)
{
    const double conjunction = ConjunctionContribution(other, separation);
    if (body > 10 || other > 10)
        return conjunction;
    return conjunction + BandContribution(separation);
}

// Values by body 1-12 for the rules whose amount depends on the body; 0 in
// an entry means the rule leaves the component as it was.
using BodyValues = std::array<int, 13>;

void ApplyBodyRule(int& component, bool holds, int body, const BodyValues& values)
{
    if (holds && values[body] != 0)
        component = values[body];
}

int OwnSignScore(int p, const DignityRow& t, int sign)
{
    int score = 0;
    if (p < 11 && t[Domicile1] == sign)
        score = 3;
    ApplyBodyRule(score, t[Domicile2] == sign, p, {0, 0, 0, 3, 3, 2, 3, 1, 1, 1, 1, 0, 0});
    if (p < 11 && t[Detriment1] == sign)
        score = -2;
    if (p > 2 && p < 11 && t[Detriment2] == sign)
        score = -2;
    return score;
}

int ExaltationScore(int p, const DignityRow& t, int sign)
{
    int score = 0;
    if (t[Exaltation] == sign)
        score = p == 3 ? 1 : 3;
    if (p == 9 && sign == 4)
        score = 3;
    if (t[Fall] == sign)
        score = p == 3 ? -1 : -2;
    if (p == 9 && sign == 10)
        score = -2;
    return score;
}

int HouseScore(int p, const DignityRow& t, int house)
{
    if (house < 1 || house > 12)
        return 0;
    int score = 0;
    if (t[Domicile1] == house || t[Domicile2] == house || t[Exaltation] == house)
        score = 1;
    if (t[Detriment1] == house || t[Detriment2] == house || t[Fall] == house)
        score = -1;
    if ((p == 4 || p == 7) && house == 1)
        score = 0;
    if (p == 9 && house == 4)
        score = 1;
    if (p == 9 && house == 10)
        score = -1;
    return score;
}

double AspectComponent(int p, double aspectScore)
{
    if (p >= 11)
        return aspectScore + 1.0;
    return aspectScore > 0.0 ? std::min(aspectScore / 2.0, 3.0) : -3.0;
}

int AngleScore(double longitude, const std::vector<double>& cusps)
{
    int score = 0;
    if (AngleDistance(longitude - CheckedAt(cusps, 1)) < 3)
        score = 2;
    if (AngleDistance(longitude - CheckedAt(cusps, 10)) < 3)
        score = 1;
    return score;
}

int SunSignScore(int p, const DignityRow& t, int sunSign)
{
    int score = 0;
    if (t[Domicile1] == sunSign)
        score = p == 1 ? 3 : 4;
    ApplyBodyRule(score, t[Domicile2] == sunSign, p, {0, 0, 0, 4, 4, 4, 4, 0, 1, 2, 1, 0, 0});
    return score;
}

int ExaltedBySunSignScore(int p, const DignityRow& t, int sunSign)
{
    if (t[Exaltation] != sunSign)
        return 0;
    return p == 3 ? 1 : p == 11 ? 3 : 2;
}

int AscendantSignScore(int p, const DignityRow& t, int ascendantSign)
{
    int score = 0;
    if (p < 11 && t[Domicile1] == ascendantSign)
        score = 4;
    ApplyBodyRule(score, t[Domicile2] == ascendantSign, p, {0, 0, 0, 4, 4, 4, 4, 4, 4, 2, 4, 0, 0});
    return score;
}

int MidheavenSignScore(int p, const DignityRow& t, int midheavenSign)
{
    int score = 0;
    if (t[Domicile1] == midheavenSign)
        score = 2;
    ApplyBodyRule(score, t[Domicile2] == midheavenSign, p, {0, 0, 0, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0});
    return score;
}

double ScoreOfTotal(double total)
{
    if (total < 0)
        return 1.0;
    if (total == 0)
        return 2.0;
    if (total <= 3)
        return 3.0 + total / 3.0;
    return std::min(4.0 + 0.19 * total, 5.9);
}

// Sign 1-12 of a longitude, 0 for a point not in use.
int SignOfLongitude(double longitude)
{
    return InUse(longitude) ? SignIndexOf(longitude) + 1 : 0;
}

double CriticalDegreeStart(const QString& code)
{
    return (code.left(2).toInt() - 1) * 30 + code.mid(2, 2).toInt() + code.mid(4, 2).toInt() / 60.0
           + code.mid(6, 2).toInt() / 3600.0;
}

} // namespace

double GetAspectScore(int Body, const std::vector<double>& Positions)
{
    const double own = CheckedAt(Positions, Body);
    CheckedAt(Positions, LastStrengthBody);
    const int last = Body <= 10 ? LastStrengthBody : 10;
    double sum = 0.0;
    if (!InUse(own))
        return sum;
    for (int other = 1; other <= last; ++other)
        if (other != Body && InUse(Positions[other]))
            sum += ContactOf(Body, other, AngleDistance(own - Positions[other]));
    return sum;
}

void GetPlanetStrength(int Body, const std::vector<double>& Positions, QString& Text,
                       const QString& StarFlags, const std::vector<double>& Cusps)
{
    Text.clear();
    if (Body < 1 || Body > LastStrengthBody || !InUse(CheckedAt(Positions, Body)))
        return;
    const DignityRow& t = PlanetDignityTable[Body];
    const double longitude = Positions[Body];
    const int sign = SignOfLongitude(longitude);
    const int sunSign = SignOfLongitude(CheckedAt(Positions, 1));
    const int ascendantSign = SignOfLongitude(CheckedAt(Cusps, 1));
    const int midheavenSign = SignOfLongitude(CheckedAt(Cusps, 10));
    const bool starContact = Body < 8 && CharAt1(StarFlags, Body) == QLatin1Char('1');
    const double total = OwnSignScore(Body, t, sign) + ExaltationScore(Body, t, sign)
                         + HouseScore(Body, t, GetHouse(Cusps, 0, longitude))
                         + AspectComponent(Body, GetAspectScore(Body, Positions))
                         + (starContact ? 3 : 0) + AngleScore(longitude, Cusps)
                         + SunSignScore(Body, t, sunSign) + ExaltedBySunSignScore(Body, t, sunSign)
                         + AscendantSignScore(Body, t, ascendantSign)
                         + MidheavenSignScore(Body, t, midheavenSign);
    Text = FormatStrengthScore(ScoreOfTotal(total));
}

QString FormatStrengthScore(double Score)
{
    // The fixed-point text rounds to eight decimals before it cuts, which is
    // the small margin that keeps 3.2999... at 3.3.
    return FormatSignedFixed(1, 1, Score).mid(1);
}

bool IsCriticalDegree(double Longitude, const QStringList& Codes)
{
    return std::any_of(Codes.begin(), Codes.end(), [Longitude](const QString& code) {
        return IsCriticalDegreeCode(code) && Norm360(Longitude - CriticalDegreeStart(code)) < 1.0;
    });
}

bool IsCriticalDegree(double Longitude)
{
    return IsCriticalDegree(Longitude, LoadedHorarySettings.CriticalDegreeList);
}
