// Times a rectification of one chart with the most events a list holds:
// the pass over 51 life events of every kind (moments, arcs, reference
// positions, the rule sets with their directions, progressions and
// crossings) and the rating of the candidates at the widest exactitude.
//
//   bench_rectification [repeats]     (default 5, the best run counts; run from a release build)

#include "calculation/Planets.h"
#include "records/RectificationEvents.h"
#include "rectification/RectificationPass.h"
#include "rectification/RectificationRating.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    SetEphemerisPath();

    RectificationNatal natal;
    natal.ChartUtcTime = {1975, 4, 12, 8, 40, 0};
    natal.JulianDay = GetJulianDay(natal.ChartUtcTime);
    natal.GeoPosition = {52.52, 13.40};
    std::vector<double> position(6, 0.0);
    for (int body = 1; body <= 12; ++body) {
        CalcPlanet(body, position, natal.JulianDay);
        natal.BodyLongitudes[body] = position[0];
    }
    std::vector<double> cusps;
    CalcHouses(natal.GeoPosition, 0, cusps, natal.JulianDay);
    natal.Armc = cusps[13];

    QStringList events;
    for (int i = 0; i < MaxRectificationEvents; ++i)
        events << RectificationEventLine({i % RectificationEventKinds, i % 12 + 1, 1980 + i % 45});
    const QStringList names(RectificationEventKinds, QStringLiteral("kind"));

    double best = 1e18;
    double bestRating = 1e18;
    std::size_t hits = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const RectificationPassResult pass = RunRectificationPass(natal, events, 60, names);
        const auto rated = std::chrono::steady_clock::now();
        const std::vector<CandidateRating> ratings = RateCandidates(pass.EventHitList, events);
        const auto end = std::chrono::steady_clock::now();
        hits = pass.EventHitList.size();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
        bestRating = std::min(bestRating, std::chrono::duration<double, std::milli>(end - rated).count());
        if (ratings.size() != 721)
            return 1;
    }
    std::printf("51 events, exactitude 60 minutes (721 candidates): pass and rating %.1f ms, of which rating "
                "%.1f ms; %zu lines of hits; %lld ephemeris calls per pass\n",
                best, bestRating, hits, EphemerisCallCount() / repeats);
    return 0;
}
