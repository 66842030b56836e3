/*
 * Recomputes a person's birth chart for one forecast technique, under that technique's own chart
 * and orb settings, and packs the natal positions the aspect search reads. The record goes through
 * CalcForecastNatalChart into NatalPointsOf; LoadTechniqueNatal fetches the stored settings first.
 */
#include "calculation/ForecastNatal.h"

#include "foundation/Utils.h"
#include "foundation/utils/PositionText.h"

ChartState CalcForecastNatalChart(const QString& Record, const ChartSettingsValues& ChartSettings,
                                  const OrbSettingsValues& OrbSettings)
{
    ChartState chart;
    chart.ChartUtcStamp = Copy1(Record, 16, 14);
    chart.ChartTime = TimestampToArray(chart.ChartUtcStamp);
    chart.TimeBasis = QLatin1Char('U');
    const auto coords = ParseLocationCoords(CopyFrom1(Record, 55));
    chart.GeoPosition = {coords[0], coords[1]};
    ChartRequest request;
    // The house system depends on the first coordinate, so the place has to be parsed before the
    // request is filled.
    request.HouseSystem = HouseSystemOf(ChartSettings, coords[0]);
    CalculateChart(chart, request, ChartSettings, OrbSettings);
    return chart;
}

NatalPoints NatalPointsOf(const ChartState& Chart)
{
    NatalPoints points;
    for (PointCode p = 1; p <= BodyCount; ++p) {
        points.Longitudes[p] = Chart.PointLongitudes.at(p);
        points.Declinations[p] = Chart.Declinations.at(p);
    }
    // Cusps get a longitude but no declination; the parallel search therefore leaves out codes
    // from 50 up.
    for (PointCode p = FirstCuspCode; p <= LastCuspCode; ++p)
        points.Longitudes[p] = Chart.PointLongitudes.at(p);
    return points;
}

TechniqueNatal CalcTechniqueNatal(const QString& Record, QChar Kind, const ChartSettingsValues& ChartSettings,
                                  const OrbSettingsValues& OrbSettings)
{
    TechniqueNatal natal{MakeTechniqueSettings(Kind, ChartSettings, OrbSettings),
                         CalcForecastNatalChart(Record, ChartSettings, OrbSettings), {}};
    // Filled last because it reads the finished Chart.
    natal.Points = NatalPointsOf(natal.Chart);
    return natal;
}

TechniqueNatal LoadTechniqueNatal(const QString& Record, QChar Kind)
{
    return CalcTechniqueNatal(Record, Kind, LoadChartSettingsValue(Kind), LoadOrbSettingsValue(Kind));
}
