// Times a full chart (every body in ecliptic and equatorial form, the houses
// and the aspect list) through the ephemeris layer, next to the bare library
// calls for the same bodies and houses, so that the layer's overhead shows.
//
//   bench_chart [charts]     (default 2000; run from a release build)

#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <swephexp.h>
#include <vector>

namespace {

const std::vector<PointCode> ChartBodies = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                            13, 14, 15, 16, 17, 18, 19, 23, 24, 25};
const std::vector<double> Geo = {48.85, 2.35};

double JdOf(int chart) { return 2451545.0 + chart * 37.123; }

ChartPositions ComputeChart(double jd)
{
    ChartPositions chart;
    std::vector<double> pos;
    std::vector<double> equ;
    for (const PointCode code : ChartBodies) {
        if (!CalcPlanet(code, pos, jd) || !CalcPlanetEqu(code, equ, jd))
            continue;
        chart.PointLongitudes[code] = pos[0];
        chart.BodyLongitudes[code] = pos[0];
        chart.LongitudeSpeeds[code] = pos[3];
        chart.Declinations[code] = equ[1];
        chart.DeclinationsAhead[code] = equ[1] + equ[4] / 1000000;
    }
    std::vector<double> cusps;
    CalcHouses(Geo, 1, cusps, jd);
    for (int h = 1; h <= 12; ++h)
        chart.PointLongitudes[FirstCuspCode + h - 1] = cusps[h];
    return chart;
}

void BareLibraryChart(double jd)
{
    static const int bodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 11, 15, 17, 18, 19, 20, 13, 12, 10};
    char error[AS_MAXCH];
    double values[6];
    for (const int body : bodies) {
        swe_calc_ut(jd, body, SEFLG_SPEED, values, error);
        swe_calc_ut(jd, body, SEFLG_SPEED | SEFLG_EQUATORIAL, values, error);
    }
    // Formula point 23 needs the Sun a day later as well.
    swe_calc_ut(jd + 1, 0, SEFLG_SPEED, values, error);
    double cusps[13];
    double angles[10];
    swe_houses(jd, Geo[0], Geo[1], 'P', cusps, angles);
}

template <typename Work>
double MicrosecondsPerChart(int first, int charts, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = first; i < first + charts; ++i)
        work(JdOf(i));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::micro>(elapsed).count() / charts;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int charts = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    SetEphemerisPath();
    SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
    const ChartSettingsValues chartSettings = LoadChartSettingsValue(QLatin1Char('N'));
    const OrbSettingsValues orbSettings = LoadOrbSettingsValue(QLatin1Char('N'));

    // The lists themselves, natal and synastry under every kind's settings, so
    // that a faster list can be shown to write the same bytes.
    QCryptographicHash lists(QCryptographicHash::Sha256);
    for (const QChar kind : QStringLiteral("NYHCRSEBUZ")) {
        const ChartSettingsValues kindChart = LoadChartSettingsValue(kind);
        const OrbSettingsValues kindOrbs = LoadOrbSettingsValue(kind);
        for (int i = 0; i < std::min(charts, 500); ++i) {
            const bool synastry = QStringLiteral("YBU").contains(kind);
            const ChartPositions chart = ComputeChart(JdOf(i));
            const ChartPositions second = synastry ? ComputeChart(JdOf(i + 7919)) : ChartPositions{};
            lists.addData(CalcAspects(synastry, chart, second, kind, kindChart, kindOrbs).join(QLatin1Char(',')).toUtf8());
            lists.addData("\n");
        }
    }

    // The three are timed in turn over blocks of the same charts, so that a machine whose
    // speed drifts during the run weighs on all three alike; each ratio is the median of the
    // blocks' ratios.
    int aspects = 0;
    constexpr int Block = 100;
    std::vector<double> positionRatios;
    std::vector<double> fullRatios;
    double positions = 0;
    double full = 0;
    double bare = 0;
    for (int start = 0; start < charts; start += Block) {
        const int count = std::min(Block, charts - start);
        const double p = MicrosecondsPerChart(start, count, [](double jd) { ComputeChart(jd); });
        const double f = MicrosecondsPerChart(start, count, [&](double jd) {
            aspects += CalcAspects(false, ComputeChart(jd), ChartPositions{}, QLatin1Char('N'), chartSettings,
                                   orbSettings)
                           .size();
        });
        const double b = MicrosecondsPerChart(start, count, BareLibraryChart);
        positionRatios.push_back(p / b);
        fullRatios.push_back(f / b);
        positions += p * count / charts;
        full += f * count / charts;
        bare += b * count / charts;
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::printf("charts: %d, aspect items per chart: %.1f\n", charts, double(aspects) / charts);
    std::printf("bare library calls:        %9.1f us per chart\n", bare);
    std::printf("positions and houses:      %9.1f us per chart (%.2fx the bare calls, median of %zu blocks)\n",
                positions, median(positionRatios), positionRatios.size());
    std::printf("with the aspect list:      %9.1f us per chart (%.2fx the bare calls, median of %zu blocks)\n", full,
                median(fullRatios), fullRatios.size());
    std::printf("aspect lists digest: %s\n", lists.result().toHex().constData());
    return 0;
}
