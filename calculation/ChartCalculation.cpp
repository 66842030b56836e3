/*
 * Turns ephemeris results already computed elsewhere into the values and texts a chart shows. The
 * functions take what they need as arguments and keep nothing between calls, so the caller decides
 * the order. Points and houses are counted from 1, with a negative longitude or a house outside
 * 1-12 marking one to be skipped. The planetary hour is the longest path: it rules out the polar
 * day and night, measures the Sun's time to culmination, then numbers the hour and names its
 * rulers.
 */
#include "calculation/ChartCalculation.h"

#include "calculation/PlanetaryHours.h"

#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/Timestamps.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int PlanetCount = 10;
constexpr int ShownPointCount = 25;
constexpr double SecondsPerDegreeOfRightAscension = 240.0;

// Hour 1-24 counted from sunrise, T seconds before the Sun culminates and
// DA its semi-diurnal arc in seconds.
int PlanetaryHourNumber(double T, double DA)
{
    // Six equal day hours lie on either side of culmination. With DA = 21600, sunrise (T = 21600)
    // gives 1, T = 10800 gives 4 and culmination gives 7.
    if (T <= DA)
        return TruncToInt(7 - 6 * T / DA);
    // After culmination T has wrapped to nearly a full day, so the rest of the day is the time
    // passed: T = 75600 leaves 10800 and gives 10.
    if (SecondsPerDay - T <= DA)
        return TruncToInt(7 + 6 * (SecondsPerDay - T) / DA);
    // The night is cut into twelve parts from sunset: with DA = 21600, T = 43200 gives 13 + 12 *
    // 21600 / 43200 = 19.
    return TruncToInt(13 + 12 * (SecondsPerDay - T - DA) / (SecondsPerDay - 2 * DA));
}

} // namespace

TimeArray ChartUniversalTime(const TimeArray& ChartTime, int ZoneOffset, QChar TimeBasis,
                             const Timestamp& ChartUtcStamp)
{
    if (TimeBasis != QLatin1Char('L'))
        return TimestampToArray(ChartUtcStamp);
    return AddSecondsArray(ChartTime, -ZoneOffset);
}

double PartOfFortune(double Ascendant, double Sun, double Moon, bool NightChart)
{
    return NightChart ? Norm360(Ascendant + Sun - Moon) : Norm360(Ascendant + Moon - Sun);
}

QString WheelPointEntry(double Longitude, int Code)
{
    return FormatSignedFixed(3, 2, Longitude).remove(QLatin1Char('+')) + IntToStrZero(Code, 2);
}

QString BuildWheelPointList(const std::vector<double>& PointLongitudes, const QString& PointFlags)
{
    QStringList entries;
    for (int p = 1; p <= ShownPointCount; ++p) {
        const double longitude = CheckedAt(PointLongitudes, p);
        if (CharAt1(PointFlags, p) != QLatin1Char('1') || longitude < 0)
            continue;
        entries << WheelPointEntry(longitude, p);
    }
    return entries.join(QLatin1Char('$'));
}

void RotateCusps(std::vector<double>& HouseCusps, int House, double Longitude)
{
    // The shift is taken before the loop because the loop overwrites this cusp too. Entries beyond
    // 12 are not turned.
    const double shift = CheckedAt(HouseCusps, House) - Longitude;
    for (int j = 1; j <= 12; ++j)
        CheckedAt(HouseCusps, j) = Norm360(HouseCusps[j] - shift);
}

std::array<int, 4> CountQuadrants(const std::vector<int>& BodyHouses)
{
    std::array<int, 4> counts{};
    for (int p = 1; p <= PlanetCount; ++p) {
        const int house = CheckedAt(BodyHouses, p);
        // House 0 stands for a point without a house; integer division puts houses 1-3 in entry 0
        // and house 4 in entry 1.
        if (house >= 1 && house <= 12)
            ++counts[(house - 1) / 3];
    }
    return counts;
}

std::array<int, 12> CountSigns(const std::vector<double>& PointLongitudes)
{
    std::array<int, 12> counts{};
    for (int p = 1; p <= PlanetCount; ++p) {
        const double longitude = CheckedAt(PointLongitudes, p);
        if (longitude >= 0 && longitude < 360)
            ++counts[static_cast<size_t>(std::floor(longitude / 30))];
    }
    return counts;
}

QString PlanetaryHourText(const TimeArray& LocalTime, double Latitude, double SunDeclination,
                          double SunRightAscension, double Armc)
{
    int weekday = WeekdayOf(LocalTime);
    QString text = QString::number(DayRuler(weekday));
    // A is the cosine of the Sun's semi-diurnal arc, so beyond 1 in size there is no rising or
    // setting to reckon from.
    const double A = -TanDeg(Latitude) * TanDeg(SunDeclination);
    const double B = SunDeclination * Latitude;
    // At |A| = 1 the Sun only touches the horizon; treating it as the polar
    // case keeps the hour arithmetic away from a zero-length day or night.
    if (std::fabs(A) >= 1 && B > 0)
        return text + QStringLiteral("0-1");
    if (std::fabs(A) >= 1)
        return text + QStringLiteral("0-2");
    // An A of 0, as on the equator, gives a quarter of a day from sunrise to culmination.
    const double DA = std::acos(A) / std::numbers::pi * (SecondsPerDay / 2);
    // The angle the sky must still turn until the Sun culminates, as time: 15 degrees make 3600
    // seconds.
    const double T = Norm360(SunRightAscension - Armc) * SecondsPerDegreeOfRightAscension;
    const int hour = PlanetaryHourNumber(T, DA);
    const bool night = T > DA && SecondsPerDay - T > DA;
    if (night && CheckedAt(LocalTime, 3) < 12) {
        // A night hour before noon belongs to the night that began the day before.
        weekday = WeekdayOf(AddSecondsArray(LocalTime, -SecondsPerDay));
        text = QString::number(DayRuler(weekday));
    }
    return text + QString::number(PlanetaryHourRuler(weekday, hour)) + QString::number(hour);
}

void SplitMoonAspects(const QStringList& MoonSignAspects, const Timestamp& ChartMoment, bool Horary,
                      QStringList& Before, QStringList& After)
{
    Before.clear();
    After.clear();
    // A list of fewer than three entries leaves both results empty.
    for (qsizetype i = 1; i + 1 < MoonSignAspects.size(); ++i) {
        const QString& entry = MoonSignAspects[i];
        // Both sides are two-character texts, so with zero-padded codes the text order is the
        // number order.
        if (Horary && Copy1(entry, 15, 2) > QStringLiteral("10"))
            continue;
        (entry < ChartMoment ? Before : After) << entry;
    }
}

QString FormatDeltaT(double DeltaTDays, const QString& Unit)
{
    return FormatSignedFixed(1, 1, DeltaTDays * SecondsPerDay) + QLatin1Char(' ') + Unit;
}
