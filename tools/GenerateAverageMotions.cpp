// Writes "Average.dat": the mean daily motion of every point code 0..25, in
// degrees, from the Swiss Ephemeris. A body's mean motion is its whole travel
// in longitude over a thousand years (sampled every five days, so no step
// passes half a circle) divided by the days; the house-derived points move
// with the Ascendant, once around per sidereal day, and the two formula
// points at their defining rates.
//
// Usage: GenerateAverageMotions <output file> [ephemeris folder]

#include "foundation/utils/TextFiles.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <swephexp.h>

namespace {

constexpr double StartJd = 2268923.5; // 1500-01-01
constexpr double EndJd = 2634166.5;   // 2500-01-01
constexpr double StepDays = 5.0;
constexpr double SiderealDayMotion = 360.98564736629; // Earth's turn per solar day
constexpr double Formula24Motion = 0.140816792;
constexpr double Formula23CycleYears = 688.0;
constexpr double JulianYearDays = 365.25;

// Library body numbers by point code; -1 where the point is not a body.
constexpr int BodyOfPoint[26] = {-1, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  SE_TRUE_NODE, SE_TRUE_NODE,
                                 SE_CHIRON, SE_CERES, SE_PALLAS, SE_JUNO, SE_VESTA, SE_OSCU_APOG,
                                 SE_MEAN_APOG, -1, -1, -1, -1, -1, SE_MEAN_NODE};

double Longitude(int body, double jd)
{
    double xx[6] = {};
    char error[AS_MAXCH] = {};
    if (swe_calc_ut(jd, body, SEFLG_SWIEPH, xx, error) < 0) {
        std::fprintf(stderr, "body %d at %.1f: %s\n", body, jd, error);
        std::exit(1);
    }
    return xx[0];
}

double MeanMotion(int body)
{
    double travelled = 0;
    double previous = Longitude(body, StartJd);
    for (double jd = StartJd + StepDays; jd <= EndJd; jd += StepDays) {
        const double current = Longitude(body, jd);
        travelled += std::remainder(current - previous, 360.0);
        previous = current;
    }
    return travelled / (EndJd - StartJd);
}

// A sign, then the number with as many decimals as fill seven characters.
QString AverageText(double value)
{
    const QString sign = value < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const double magnitude = std::fabs(value);
    const int integerDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    QString digits = QString::number(magnitude, 'f', 5 - integerDigits);
    return (sign + digits).left(7);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: GenerateAverageMotions <output file> [ephemeris folder]\n");
        return 2;
    }
    QByteArray ephe = args.size() > 2 ? args[2].toLocal8Bit() : QByteArray("/usr/share/libswe/ephe");
    swe_set_ephe_path(ephe.data());

    const double sun = MeanMotion(0);
    const double moon = MeanMotion(1);
    QStringList lines;
    for (int code = 0; code <= 25; ++code) {
        double motion = 0;
        if (BodyOfPoint[code] >= 0)
            motion = MeanMotion(BodyOfPoint[code]);
        else if (code == 20)
            motion = SiderealDayMotion + moon - sun; // Ascendant + Moon - Sun
        else if (code == 21 || code == 22)
            motion = SiderealDayMotion;
        else if (code == 23)
            motion = 360.0 / (Formula23CycleYears * JulianYearDays);
        else if (code == 24)
            motion = Formula24Motion;
        lines << AverageText(motion);
    }
    WriteTextLines(args[1], lines);
    swe_close();
    return 0;
}
