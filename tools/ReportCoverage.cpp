// Lists, per language and file, how many of the interpretation sections the
// program can ask for with the factory chart settings the report folder
// answers, following the alias and general-key fallbacks of the aspect files.
//
// Usage: ReportCoverage [--list] [data folder]
//   --list  also print the keys that resolve to no section
// The data folder defaults to the factory data of the source tree.

#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "interpretation/ReportCoverage.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool listKeys = arguments.removeAll(QStringLiteral("--list")) > 0;
    const QString dataFolder = arguments.isEmpty() ? SourceTreeDataFolder() : arguments.first();
    SettingsFolder = dataFolder + QStringLiteral("/Settings/");
    const QList<WantedFile> wanted = WantedReportSections(FactoryCoverageCharts());
    const QString languages = dataFolder + QStringLiteral("/Languages/");
    const QStringList names = QDir(languages).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& language : names) {
        std::printf("== %s\n", qPrintable(language));
        LanguageFolder = languages + language + QLatin1Char('/');
        const QList<WantedFile> files = wanted + QList<WantedFile>{StarSections(StarNamesOfLanguage(language))};
        const QList<FileCoverage> coverage =
            CheckReportCoverage(LanguageFolder + QStringLiteral("Report/"), files, LegacyCodePageOf(language));
        for (const QString& line : CoverageReportLines(coverage, listKeys))
            std::printf("%s\n", qPrintable(line));
    }
    return names.isEmpty() ? 1 : 0;
}
