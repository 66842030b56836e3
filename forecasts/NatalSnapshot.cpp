/*
 * Computes one natal chart for each technique from a birth record and gathers what the forecast
 * tables read from them. Settings and charts share one index, the position of the letter in
 * SnapshotKindLetters, and KindIndex turns a letter into it. CalcNatalSnapshot fills the charts
 * first, because the rulers, house systems, cusps, star flags and house links are then derived
 * from them.
 */
#include "forecasts/NatalSnapshot.h"

#include "foundation/Errors.h"

namespace {

constexpr int AutomaticHouses = 0;
constexpr int PlacidusHouses = 1;
constexpr char NoLinks[] = "000000000000";

// An unknown letter gives -1, which must fail here because callers index arrays with the result
// directly.
int KindIndex(QChar kind)
{
    const qsizetype index = SnapshotKindLetters.indexOf(kind.toUpper());
    if (index < 0)
        ThrowRangeError(QStringLiteral("forecast technique %1").arg(kind));
    return static_cast<int>(index);
}

SignRulerTables RulersOf(const ChartSettingsValues& settings)
{
    return {settings.Rulers[0], settings.Rulers[1]};
}

// Placidus reuses the cusps already in the chart; for another system the houses are calculated
// again for the same place and moment.
std::vector<double> AutomaticCusps(const ChartState& natal, int houseSystem)
{
    if (houseSystem == PlacidusHouses)
        return natal.HouseCusps;
    std::vector<double> cusps;
    CalcHouses(natal.GeoPosition, AutomaticHouses, cusps, natal.JulianDay);
    return cusps;
}

QString HouseLinkDigits(PointCode point, double longitude, const std::vector<double>& cusps,
                        const SignRulerTables& rulers)
{
    QString digits = QString::fromLatin1(NoLinks);
    // A negative longitude marks a point not in use: it gets no house digit, yet its rulerships
    // are still marked below.
    const int house = longitude >= 0 ? GetHouse(cusps, 0, longitude) : 0;
    if (house >= 1)
        digits[house - 1] = QLatin1Char('3');
    // The house digit must already be written, since a rulership adds 1 to it: '0' becomes '1' and
    // '3' becomes '4'. A point that is both ruler and co-ruler of a sign still adds only 1.
    for (int cusp = 1; cusp <= 12; ++cusp) {
        const int sign = SignIndexOf(CheckedAt(cusps, cusp));
        if (rulers.Rulers[sign] == point || rulers.CoRulers[sign] == point)
            digits[cusp - 1] = QChar(digits[cusp - 1].unicode() + 1);
    }
    return digits;
}

} // namespace

ForecastSettingsByKind LoadForecastSettings()
{
    ForecastSettingsByKind settings;
    for (int i = 0; i < SnapshotKindCount; ++i)
        settings[i] = {LoadChartSettingsValue(SnapshotKindLetters[i]), LoadOrbSettingsValue(SnapshotKindLetters[i])};
    return settings;
}

const TechniqueNatal& ForecastNatalSnapshot::Of(QChar Kind) const
{
    return Techniques[KindIndex(Kind)];
}

QStringList HouseLinksOf(const std::vector<double>& Points, const std::vector<double>& Cusps,
                         const SignRulerTables& Rulers)
{
    // The leading item keeps item p in step with point code p.
    QStringList links{QString::fromLatin1(NoLinks)};
    for (PointCode p = 1; p <= BodyCount; ++p)
        links << HouseLinkDigits(p, CheckedAt(Points, p), Cusps, Rulers);
    return links;
}

ForecastNatalSnapshot CalcNatalSnapshot(const QString& Record, const ForecastSettingsByKind& Settings)
{
    ForecastNatalSnapshot s;
    for (int i = 0; i < SnapshotKindCount; ++i)
        s.Techniques[i] = CalcTechniqueNatal(Record, SnapshotKindLetters[i], Settings[i].Chart, Settings[i].Orbs);
    const TechniqueNatal& natal = s.Natal();
    const double latitude = natal.Chart.GeoPosition.at(0);
    s.NatalJulianDay = natal.Chart.JulianDay;
    s.NatalCenturies = natal.Chart.JulianCenturies;
    s.NatalRulers = RulersOf(Settings[KindIndex(QLatin1Char('N'))].Chart);
    s.NatalHouseSystem = HouseSystemOf(Settings[KindIndex(QLatin1Char('N'))].Chart, latitude);
    s.TransitHouseSystem = HouseSystemOf(Settings[KindIndex(QLatin1Char('T'))].Chart, latitude);
    s.NatalCuspsAutomatic = AutomaticCusps(natal.Chart, s.NatalHouseSystem);
    // The star flags come from the transit technique's chart, so its settings decide them and not
    // the natal ones.
    s.NatalStarFlags = s.Of(QLatin1Char('T')).Chart.NarrowStarContacts;
    s.HouseLinks = HouseLinksOf(natal.Points.Longitudes, natal.Chart.HouseCusps, s.NatalRulers);
    return s;
}
