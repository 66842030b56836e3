// Times the sky's month of the aspects-and-ingress table (aspects with their
// ephemeris step, ingresses, void-of-course periods, lunar days, phases) for
// March 2026 in Kyiv, whose clocks change that month, and its painting.
//
//   bench_skymonth [repeats]     (default 5, the best run counts; run from a release build)

#include "calculation/Moon.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "drawing/DrawingKit.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/SkyMonth.h"
#include "forecasts/SkyMonthPicture.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "records/TimeRegions.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

template <typename Work>
double BestMilliseconds(int repeats, Work work)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    // Painting text needs the GUI; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The factory files are read in place, so a run never writes into the folder it is started from.
    DataFolder = (SourceTreeDataFolder() + QStringLiteral("/"));
    SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
    LanguageFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages/English/"));
    LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
    SetEphemerisPath();
    LoadEclipseLists();
    const std::optional<PlaceClock> clock = PlaceClockOf(LoadTimeRegionRules(QStringLiteral("UA-Kyiv")));
    SkyMonth month;
    const double compute = BestMilliseconds(repeats, [&] { month = CalcSkyMonth(2026, 3, clock, {50.45, 30.52}); });
    const SkyMonthPage page{QStringLiteral("UA-Kyiv"), QStringLiteral("Kyiv UA"), ReadLanguageSection(QStringLiteral("Forecast")),
                            LoadOrbSettingsValue(QLatin1Char('C')).Applying};
    const double paint = BestMilliseconds(repeats, [&] { PaintSkyMonth(month, page, PageStyle{}); });
    std::printf("sky month, March 2026, Kyiv: computed in %.1f ms, painted in %.1f ms (best of %d)\n", compute, paint,
                repeats);
    return 0;
}
