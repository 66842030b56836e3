// Times a whole horary judgement of real questions: the considerations before
// judgement, the houses and significators of the question, the event search
// for every angle and the written judgement, in each of the three modes.
//
//   bench_horary [runs]     (default 20; run from a release build)

#include "calculation/ChartPipeline.h"
#include "calculation/FactorFormulas.h"
#include "calculation/HorarySettings.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "horary/HoraryJudgement.h"
#include "horary/HoraryQuestion.h"
#include "horary/HoraryStarList.h"
#include "horary/Strictures.h"
#include "interpretation/MeaningTexts.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// One benchmark case. The list below fills it by position, so the order of the fields matters:
// latitude and longitude are both doubles, and swapping them would still compile.
struct Question {
    const char* Name;
    // Universal time: it becomes both the chart's UTC stamp and its chart time, with no zone
    // conversion in between.
    TimeArray Utc;
    // Degrees, north and east positive: New York is 40.71, -74.01.
    double Latitude, Longitude;
    // Should differ from 1, since the 1st house already gives the first significator and both
    // would then come from the same house.
    int QuesitedHouse;
};

// Questions with several applying aspects between their significators.
const std::vector<Question> Questions = {
    {"London 2025-04-08", {2025, 4, 8, 10, 20, 0}, 51.51, -0.13, 7},
    {"Kyiv 2026-11-04", {2026, 11, 4, 14, 30, 0}, 50.45, 30.52, 10},
    {"New York 2024-08-10", {2024, 8, 10, 18, 45, 0}, 40.71, -74.01, 2},
};

QStringList Lines(const QString& path) { return ReadTextLines(path); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is no number, zero and negative counts all become 1, so the list of times is never
    // empty when the median is read.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString data = SourceTreeDataFolder();
    // Set before the horary settings are read, because their path is built from it.
    SettingsFolder = data + QStringLiteral("/Settings/");
    SetEphemerisPath();
    const ChartSettingsValues settings = LoadChartSettingsValue(QLatin1Char('H'));
    const OrbSettingsValues orbs = LoadOrbSettingsValue(QLatin1Char('H'));
    HorarySettings horary = ReadHorarySettings(SettingsFolder + QStringLiteral("Default/Horary.dat"));
    // Every judgement and every event on: the heaviest judgement there is.
    horary.HoraryPreferenceFlags = QString(58, QLatin1Char('1'));
    const QString english = data + QStringLiteral("/Languages/English/");
    JudgementTexts texts;
    texts.Lines = Lines(english + QStringLiteral("Strings/HoraryInterpretation.txt"));
    texts.Meaning = ParseMeaningTexts(Lines(english + QStringLiteral("Strings/Meaning.txt")));
    // The index counts from 0, so this is the 90th line of the file; the names in it are separated
    // by @.
    texts.BodyNames = Lines(english + QStringLiteral("Strings/Main.txt")).value(89).split(QLatin1Char('@'));
    texts.DatePattern = QStringLiteral("[dd].[mm].[yyyy]");
    const QStringList rules = Lines(english + QStringLiteral("Report/HoraryFormulas.txt"));

    for (const Question& q : Questions) {
        std::vector<double> times;
        int written = 0;
        for (int run = 0; run < runs; ++run) {
            // The clock starts before the chart is calculated, so chart, strictures, stars and
            // judgement all count, while the settings and texts read above do not.
            const auto start = std::chrono::steady_clock::now();
            ChartState chart;
            chart.TimeBasis = QLatin1Char('G');
            chart.ChartUtcStamp = ArrayToTimestamp(q.Utc);
            chart.ChartTime = q.Utc;
            chart.GeoPosition = {q.Latitude, q.Longitude};
            ChartRequest request;
            request.Kind = QLatin1Char('H');
            request.HouseSystem = settings.HouseSystem;
            CalculateChart(chart, request, settings, orbs);
            // The considerations before judgement.
            const FactorChart factors{chart, settings.Rulers, horary.CriticalDegreeList};
            const QStringList strictures =
                ListStrictures(rules, [&factors](const QString& token) { return IsFactor(token, factors); });
            // The question: the significators of the 1st and of the quesited house.
            const auto item1 = SignificatorItemOfHouse(chart, settings.Rulers[0], 1);
            // A house may yield no item. The fallbacks differ, 0 here above and 1 for this one, so
            // that after the shift by one they pick entries 1 and 2 and not the same entry twice.
            const auto item2 = SignificatorItemOfHouse(chart, settings.Rulers[0], q.QuesitedHouse);
            const PointCode p1 = HorarySignificatorPoints.at(item1.value_or(0) + 1);
            const PointCode p2 = HorarySignificatorPoints.at(item2.value_or(1) + 1);
            // The judgement in every mode, one search for all of them.
            JudgementChart input;
            // Only a pointer is kept, so the chart must outlive the input; both live for one run.
            input.Chart = &chart;
            input.Rulers = settings.Rulers[0];
            input.Rulers2 = settings.Rulers[1];
            input.Horary = horary;
            // Needs the calculated chart for its time, and must come before the marks, which are
            // applied to this list.
            input.Stars = CreateStarList(chart.JulianCenturies);
            ApplyStarMarks(input.Stars, horary.StarMarkFlags);
            input.StarOrb1 = orbs.Star1;
            input.StarOrb2 = orbs.Star2;
            // Takes the same preference flags as the judgement's own settings above; change them
            // together.
            const EventFinder find = ChartEventFinder(chart, ChartView(chart, settings), horary.HoraryPreferenceFlags);
            for (const JudgementMode mode : {JudgementMode::Aspects, JudgementMode::Antiscia, JudgementMode::Parallels}) {
                const HoraryJudgement j = JudgeHorary(input, p1, p2, mode, texts, find);
                written += static_cast<int>(j.Yes.size() + j.No.size());
            }
            written += static_cast<int>(strictures.size());
            // One entry covers all three modes together.
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        // With 20 sorted runs the median is entry 10, the eleventh fastest; with a single run
        // median and worst are the same.
        std::printf("%-22s median %7.1f ms   worst %7.1f ms   (%d runs, %d characters written)\n", q.Name,
                    times[times.size() / 2], times.back(), runs, written / runs);
    }
    return 0;
}
