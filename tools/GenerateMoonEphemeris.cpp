// Writes the Moon's data files of the factory tree from the Swiss Ephemeris:
//   Ephemeris/NewMoon/DDD.dat   the new moons of each decade (years 1 to 3009),
//                               with the last one before and the first after it
//   Ephemeris/SolarEclipse.dat  every solar eclipse of the years 1 to 3000
//   Ephemeris/LunarEclipse.dat  every lunar eclipse of the years 1 to 3000
// All moments are universal time. The output depends only on the ephemeris
// files, so running the tool again gives byte-identical files.
//
// Usage: GenerateMoonEphemeris <data folder> [ephemeris folder]

#include "foundation/Utils.h"

#include <QDir>
#include <cmath>
#include <cstdio>
#include <swephexp.h>

namespace {

constexpr int FirstYear = 1;
constexpr int LastYear = 3000;
constexpr int LastDecade = LastYear / 10;
constexpr double SynodicMonth = 29.530588853;
constexpr int32 EphemerisFlags = SEFLG_SWIEPH;

[[noreturn]] void Fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

double JulianDayOf(int year, int month, int day)
{
    return swe_julday(year, month, day, 0.0, SE_GREG_CAL);
}

// The Julian day as a timestamp, rounded to whole units of the given number
// of seconds (60 for the new-moon lists, 1 for the eclipse lists).
Timestamp StampOfJulianDay(double jd, int unitSeconds)
{
    const double units = std::floor((jd + 0.5) * 86400.0 / unitSeconds + 0.5);
    const long long seconds = static_cast<long long>(units) * unitSeconds;
    const long long day = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    const long long second = seconds - day * 86400;
    int year = 0, month = 0, dayOfMonth = 0;
    double hours = 0;
    swe_revjul(static_cast<double>(day), SE_GREG_CAL, &year, &month, &dayOfMonth, &hours);
    return IntToStrZero(year, 4) + IntToStrZero(month, 2) + IntToStrZero(dayOfMonth, 2)
           + IntToStrZero(second / 3600, 2) + IntToStrZero(second / 60 % 60, 2)
           + IntToStrZero(second % 60, 2);
}

double Elongation(double jd, double* speed)
{
    double sun[6], moon[6];
    char error[AS_MAXCH];
    if (swe_calc_ut(jd, SE_SUN, EphemerisFlags | SEFLG_SPEED, sun, error) < 0
        || swe_calc_ut(jd, SE_MOON, EphemerisFlags | SEFLG_SPEED, moon, error) < 0)
        Fail(QString::fromLatin1(error));
    *speed = moon[3] - sun[3];
    return Norm180(moon[0] - sun[0]);
}

// The new moon nearest to the estimate, by Newton steps on the elongation.
double RefineNewMoon(double estimate)
{
    double jd = estimate;
    for (int step = 0; step < 20; ++step) {
        double speed = 0;
        const double correction = -Elongation(jd, &speed) / speed;
        jd += correction;
        if (std::fabs(correction) < 1e-8)
            return jd;
    }
    Fail(QStringLiteral("New moon search does not converge near JD %1").arg(estimate, 0, 'f', 3));
}

// Every new moon from the last before year 1 to the first after the last decade.
std::vector<double> NewMoonsOfRange()
{
    const double start = JulianDayOf(FirstYear, 1, 1);
    const double end = JulianDayOf((LastDecade + 1) * 10, 1, 1);
    double jd = RefineNewMoon(start - SynodicMonth / 2);
    if (jd >= start)
        jd = RefineNewMoon(jd - SynodicMonth);
    std::vector<double> moons{jd};
    while (moons.back() < end)
        moons.push_back(RefineNewMoon(moons.back() + SynodicMonth));
    return moons;
}

void WriteNewMoonFiles(const QString& folder, const std::vector<double>& moons)
{
    QDir().mkpath(folder);
    for (int decade = 0; decade <= LastDecade; ++decade) {
        const double from = JulianDayOf(std::max(decade * 10, FirstYear), 1, 1);
        const double to = JulianDayOf(decade * 10 + 10, 1, 1);
        QStringList lines;
        for (size_t i = 0; i < moons.size(); ++i) {
            const bool lastBefore = moons[i] < from && i + 1 < moons.size() && moons[i + 1] >= from;
            const bool firstAfter = moons[i] >= to && i > 0 && moons[i - 1] < to;
            if (lastBefore || (moons[i] >= from && moons[i] < to) || firstAfter)
                lines << StampOfJulianDay(moons[i], 60).left(12);
        }
        WriteTextLines(JoinPath(folder, IntToStrZero(decade, 3) + ".dat"), lines);
    }
}

QString FixedNumber(double value, int width, int decimals)
{
    return PadLeftChar(QString::number(value, 'f', decimals), '_', width);
}

// Degrees and minutes of a geographic coordinate, rounded to the minute.
QString DegreesMinutes(double value, int degreeDigits, QChar positive, QChar negative)
{
    const int minutes = RoundToInt(std::fabs(value) * 60.0);
    return IntToStrZero(minutes / 60, degreeDigits) + (value < 0 ? negative : positive)
           + IntToStrZero(minutes % 60, 2);
}

QString CoordinateCodeOf(double latitude, double longitude)
{
    return DegreesMinutes(latitude, 2, 'N', 'S') + DegreesMinutes(longitude, 3, 'E', 'W');
}

QChar SolarTypeLetter(int32 type)
{
    if (type & SE_ECL_PARTIAL)
        return 'P';
    if (type & SE_ECL_NONCENTRAL)
        return 'N';
    if (type & SE_ECL_ANNULAR_TOTAL)
        return 'H';
    if (type & SE_ECL_TOTAL)
        return 'T';
    return 'A';
}

// Width of the Moon's core shadow (km) and the length of totality or
// annularity at the place of greatest eclipse (minutes, seconds); blank for
// partial and non-central eclipses, whose core shadow has no central line.
QString CentralFields(QChar type, double maximum, const double* geopos, double coreShadow)
{
    const QString blank(7, '_');
    if (type == 'P' || type == 'N')
        return blank;
    double place[3] = {geopos[0], geopos[1], 0.0};
    double contacts[10], attr[20];
    char error[AS_MAXCH];
    if (swe_sol_eclipse_when_loc(maximum - 1.0, EphemerisFlags, place, contacts, attr, 0, error) <= 0
        || std::fabs(contacts[0] - maximum) > 0.1 || contacts[2] <= 0 || contacts[3] <= 0)
        return blank;
    const int seconds = RoundToInt((contacts[3] - contacts[2]) * 86400.0);
    const int width = RoundToInt(std::fabs(coreShadow));
    // The library reports a negative length for a few grazing annular eclipses.
    if (width > 999 || seconds < 0 || seconds >= 100 * 60)
        return blank;
    return IntToStrZero(width, 3) + IntToStrZero(seconds / 60, 2) + IntToStrZero(seconds % 60, 2);
}

QString SolarEclipseLine(const double* tret, int32 type)
{
    const double maximum = tret[0];
    double geopos[10], attr[20];
    char error[AS_MAXCH];
    if (swe_sol_eclipse_where(maximum, EphemerisFlags, geopos, attr, error) < 0)
        Fail(QString::fromLatin1(error));
    const QChar letter = SolarTypeLetter(type);
    return StampOfJulianDay(maximum, 1) + letter + FixedNumber(attr[8], 6, 4)
           + CoordinateCodeOf(geopos[1], geopos[0]) + CentralFields(letter, maximum, geopos, attr[3]);
}

QString DurationMinutes(double begin, double end)
{
    if (begin <= 0 || end <= 0)
        return QStringLiteral("-----");
    return FixedNumber((end - begin) * 1440.0, 5, 1);
}

// The point where the Moon stands in the zenith at greatest eclipse.
QString SubLunarPoint(double maximum)
{
    double moon[6];
    char error[AS_MAXCH];
    if (swe_calc_ut(maximum, SE_MOON, EphemerisFlags | SEFLG_EQUATORIAL, moon, error) < 0)
        Fail(QString::fromLatin1(error));
    const double longitude = Norm180(moon[0] - swe_sidtime(maximum) * 15.0);
    const int latitude = RoundToInt(moon[1]);
    const int east = RoundToInt(longitude);
    return IntToStrZero(std::abs(latitude), 2) + (latitude < 0 ? 'S' : 'N')
           + IntToStrZero(std::abs(east), 3) + (east < 0 ? 'W' : 'E');
}

QString LunarEclipseLine(const double* tret, int32 type)
{
    double geopos[3] = {0, 0, 0}, attr[20];
    char error[AS_MAXCH];
    if (swe_lun_eclipse_how(tret[0], EphemerisFlags, geopos, attr, error) < 0)
        Fail(QString::fromLatin1(error));
    const QChar letter = (type & SE_ECL_TOTAL) ? 'T' : (type & SE_ECL_PARTIAL) ? 'P' : 'N';
    // Umbral magnitude, then penumbral magnitude (which exceeds 2 in deep
    // eclipses); a penumbral eclipse has no umbral contact.
    return StampOfJulianDay(tret[0], 1) + letter + FixedNumber(std::max(attr[0], 0.0), 6, 4)
           + FixedNumber(attr[1], 7, 4) + DurationMinutes(tret[6], tret[7])
           + DurationMinutes(tret[2], tret[3]) + DurationMinutes(tret[4], tret[5])
           + SubLunarPoint(tret[0]);
}

// The library's search for the next eclipse from a Julian day: the eclipse
// type, or 0 or less with the error text; contact times into tret.
using EclipseSearch = int32 (*)(double, int32, int32, double*, int32, char*);
using EclipseDescription = QString (*)(const double* tret, int32 type);

// Every eclipse whose greatest phase falls in the years FirstYear to LastYear.
QStringList EclipseLines(EclipseSearch search, EclipseDescription describe)
{
    const double end = JulianDayOf(LastYear + 1, 1, 1);
    QStringList lines;
    double jd = JulianDayOf(FirstYear, 1, 1);
    for (;;) {
        double tret[10];
        char error[AS_MAXCH];
        const int32 type = search(jd, EphemerisFlags, 0, tret, 0, error);
        if (type <= 0)
            Fail(QString::fromLatin1(error));
        if (tret[0] >= end)
            return lines;
        lines << describe(tret, type);
        jd = tret[0] + 20.0;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        Fail(QStringLiteral("Usage: GenerateMoonEphemeris <data folder> [ephemeris folder]"));
    const QString dataFolder = QString::fromLocal8Bit(argv[1]);
    QByteArray ephemerisFolder = argc > 2 ? QByteArray(argv[2]) : QByteArray("/usr/share/libswe/ephe");
    swe_set_ephe_path(ephemerisFolder.data());
    const QString folder = JoinPath(dataFolder, "Ephemeris");
    try {
        WriteNewMoonFiles(JoinPath(folder, "NewMoon"), NewMoonsOfRange());
        WriteTextLines(JoinPath(folder, "SolarEclipse.dat"),
                      EclipseLines(swe_sol_eclipse_when_glob, SolarEclipseLine));
        WriteTextLines(JoinPath(folder, "LunarEclipse.dat"),
                      EclipseLines(swe_lun_eclipse_when, LunarEclipseLine));
    } catch (const ZError& error) {
        Fail(error.detail());
    }
    swe_close();
    return 0;
}
