// Times the interpretation report of real charts with the shipped texts:
// Einstein's natal chart with every section, the same chart relocated to
// Greenwich, and his synastry with Marie Curie. The pages are written into
// Folder/Interpretation/, so that they can be opened in a browser from a
// folder that holds (or links) the data tree's Images, Samples and Languages.
//
//   bench_report [folder] [language] [runs]   (run from a release build)

#include "calculation/ChartSettings.h"
#include "calculation/ForecastNatal.h"
#include "calculation/HorarySettings.h"
#include "calculation/OrbSettings.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "interpretation/InterpretationReport.h"
#include "records/ChartRecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

const QString Einstein =
    QStringLiteral("18790314113000L18790314105000Albert Einstein         M48N24000E09de01Ulm");
const QString Curie =
    QStringLiteral("18671107120000L18671107103600Marie Curie             F52N15000E21pl01Warsaw");

// Every section of a natal report; a relocation and a synastry take theirs.
ReportSections SectionsOf(QChar kind)
{
    ReportSections sections{};
    for (int i = 0; i < ReportSectionCount; ++i)
        sections[i] = kind == QLatin1Char('N') || (kind == QLatin1Char('R') && (i == 1 || i == 6)) ||
                      (kind == QLatin1Char('Y') && i == 6);
    return sections;
}

// The chart of a record with the identity the page's header shows.
ChartState ChartOfRecord(const QString& record, const ChartSettingsValues& settings, const OrbSettingsValues& orbs)
{
    ChartState chart = CalcForecastNatalChart(record, settings, orbs);
    const ChartRecordFields fields = ChartRecordFields::Parse(record);
    chart.ChartName = fields.TrimmedName();
    chart.ChartGender = fields.Kind;
    chart.ChartLocation = fields.Location();
    chart.TimeBasis = fields.TimeMode;
    chart.ChartTime = TimestampToArray(fields.LocalStamp);
    const QDateTime local = QDateTime::fromString(fields.LocalStamp, QStringLiteral("yyyyMMddHHmmss"));
    const QDateTime universal = QDateTime::fromString(fields.UniversalStamp, QStringLiteral("yyyyMMddHHmmss"));
    chart.ZoneOffset = static_cast<int>(universal.secsTo(local));
    return chart;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + QStringLiteral("/zorvane-report");
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("English");
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 20;
    SetEphemerisPath();
    SettingsFolder = SourceTreeDataFolder() + QStringLiteral("/Settings/");
    LanguageName = language;
    LanguageFolder = SourceTreeDataFolder() + QStringLiteral("/Languages/") + language + QLatin1Char('/');
    LoadLanguageStrings(language, QStringLiteral("Main"));
    // The star names, which the chart's star contacts are written with.
    LoadLanguageStrings(language, QStringLiteral("Stars"));
    const MeaningTexts texts = LoadMeaningTexts();
    const InterpretationTexts captions = LoadInterpretationTexts();
    const ChartSettingsValues settings = LoadChartSettingsValue(QLatin1Char('N'));
    const OrbSettingsValues orbs = LoadOrbSettingsValue(QLatin1Char('N'));

    ReportLook look;
    look.ReportFolder = LanguageFolder + QStringLiteral("Report/");
    look.Legacy = LegacyCodePageOf(language);
    look.LanguageName = language;
    look.AspectCaption = RelationshipTypes.value(0) + QStringLiteral(": ") + QChar(0x202F) + RelationshipTypes.value(1);

    const auto chartOf = [&](QChar kind) {
        ReportChart chart;
        chart.Kind = kind;
        // The relocation: the same moment at Greenwich.
        chart.Record = kind == QLatin1Char('R')
                           ? Einstein.left(53) + QStringLiteral("R51N29000W00gb01Greenwich")
                           : Einstein;
        chart.First = ChartOfRecord(chart.Record, settings, orbs);
        chart.AspectList = chart.First.AspectList;
        chart.Rulers = settings.Rulers;
        chart.CriticalDegrees = LoadedHorarySettings.CriticalDegreeList;
        if (kind == QLatin1Char('Y')) {
            chart.SecondRecord = Curie;
            chart.Second = ChartOfRecord(Curie, settings, orbs);
            chart.AspectList = CalcAspects(true, chart.First, chart.Second, kind, settings, orbs);
            chart.PairLetter = QLatin1Char('L');
            chart.RelationIndex = 1;
        }
        return chart;
    };
    for (const QChar kind : {QLatin1Char('N'), QLatin1Char('R'), QLatin1Char('Y')}) {
        const ReportChart chart = chartOf(kind);
        const QString path = folder + QLatin1Char('/') + InterpretationReportPath(chart);
        double best = 1e9;
        qsizetype lines = 0;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const QStringList page = BuildInterpretationReport(chart, SectionsOf(kind), look, texts, captions);
            WriteInterpretationReport(path, page);
            const auto elapsed = std::chrono::steady_clock::now() - start;
            best = std::min(best, std::chrono::duration<double, std::milli>(elapsed).count());
            lines = page.size();
        }
        std::printf("%c report (%s): %lld page items, best of %d runs %.1f ms\n  %s\n", char(kind.unicode()),
                    qPrintable(language), static_cast<long long>(lines), runs, best, qPrintable(path));
    }
    return 0;
}
