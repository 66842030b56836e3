// Times the chart database window on a large database: opening it, sorting
// by each column, filtering by chart kind, and a selection by three criteria
// groups (a sign, an aspect and a motion). The database, a copy of the factory settings and the working
// folder are a temporary folder, so neither the user's files nor the folder it is run from are touched.
//
//   bench_database [records]     (default 100000; run from a release build;
//                                 LC_ALL chooses the locale whose collation sorts)

#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartDatabase.h"
#include "records/DatabaseListView.h"
#include "records/Unit3Database.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <functional>

namespace {

// A reproducible mix of Latin and Cyrillic names, places, kinds and years.
QStringList BuildRecords(int count)
{
    const QStringList first = {"Anna", "Boris", "Олег", "Ірина", "Émile", "Zoe", "Яна", "Mark", "Ölga", "Тарас"};
    const QStringList last = {"Ivanova", "Smith", "Шевченко", "Müller", "Петров", "García", "Коваль", "Brown"};
    const QStringList places = {"Greenwich", "Київ", "Москва", "Zürich", "Amsterdam", "Львів", "Paris", "Одеса"};
    const QStringList countries = {"gb", "ua", "ru", "ch", "nl", "ua", "fr", "ua"};
    const QString kinds = QStringLiteral("MFMFOEIHD");
    const QString modes = QStringLiteral("LLLLGSA+-");
    QStringList records;
    records.reserve(count);
    quint32 seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(range));
    };
    for (int i = 0; i < count; ++i) {
        const QString local = IntToStrZero(1800 + next(225), 4) + IntToStrZero(1 + next(12), 2)
                              + IntToStrZero(1 + next(28), 2) + IntToStrZero(next(24), 2) + IntToStrZero(next(60), 2)
                              + QStringLiteral("00");
        const int place = next(places.size());
        records << local + modes.at(next(modes.size())) + local
                       + PadRightTo(first.at(next(first.size())) + QLatin1Char(' ') + last.at(next(last.size()))
                                        + QLatin1Char(' ') + QString::number(i),
                                    24)
                       + kinds.at(next(kinds.size())) + QStringLiteral("50N27030E31") + countries.at(place)
                       + QStringLiteral("01") + places.at(place);
    }
    return records;
}

double Milliseconds(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Report(const char* step, double ms)
{
    std::printf("%-32s %9.1f ms\n", step, ms);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir folder;
    // Everything the window reads or may write lies in the temporary folder,
    // which is also the working folder: nothing lands where the benchmark is
    // run from, nor in the source tree (the factory settings are a copy).
    DataFolder = folder.path() + QLatin1Char('/');
    QDir::setCurrent(folder.path());
    SettingsFolder = DataFolder + QStringLiteral("Settings/");
    const QString factory = SourceTreeDataFolder() + QStringLiteral("/Settings/");
    QDirIterator files(factory, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = SettingsFolder + source.mid(factory.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
            return 1;
        }
    }
    LanguageFolder = SourceTreeDataFolder() + QStringLiteral("/Languages/English/");
    ReportFolder = LanguageFolder + QStringLiteral("Report/");
    HighlightFolder = SettingsFolder + QStringLiteral("Highlight/");
    ChartKindNames = QStringList{QStringLiteral("Natal"), QStringLiteral("Event"), QStringLiteral("Election"),
                                 QStringLiteral("Horary"), QStringLiteral("Finding")};
    DatePatterns[4] = QStringLiteral("[dd].[mm].[yyyy]");
    WriteTextLines(DatabaseFileName(), BuildRecords(count));
    std::printf("%d records in %s, sorted for the locale %s\n", count, qPrintable(DatabaseFileName()),
                qPrintable(QLocale().name()));

    Report("read the file", Milliseconds([] { ReadChartDatabase(); }));
    TForm3* window = nullptr;
    Report("open the window", Milliseconds([&window] {
               window = new TForm3;
               window->LoadDatabase();
           }));
    Report("list again (file order)", Milliseconds([window] { window->LoadDatabase(); }));
    const std::pair<const char*, QToolButton*> headers[] = {{"sort by name", window->Panel1},
                                                            {"sort by kind", window->Panel2},
                                                            {"sort by date", window->Panel3},
                                                            {"sort by place", window->Panel4}};
    for (const auto& [step, header] : headers)
        Report(step, Milliseconds([header = header] { header->click(); }));
    Report("back to file order", Milliseconds([window] { window->Panel4->click(); }));
    for (int item = 1; item < window->ComboBox1->count(); ++item) {
        const QByteArray step = "filter by kind " + ChartKindNames.value(item).toUtf8();
        Report(step.constData(), Milliseconds([window, item] {
                   window->ComboBox1->setCurrentIndex(item);
                   window->LoadDatabase();
               }));
    }
    Report("filter natal charts again", Milliseconds([window] {
               window->ComboBox1->setCurrentIndex(0);
               window->LoadDatabase();
           }));

    SetEphemerisPath();
    // The Sun in Aries, the Moon square Saturn within 6 degrees, Mercury retrograde.
    window->Criteria.PositionCriterion = QStringLiteral("P01S0010000000P02A000P070523");
    window->Criteria.MotionCriterion = QStringLiteral("R03");
    int found = 0;
    Report("select by three criteria groups", Milliseconds([window, &found] {
               window->LoadDatabase();
               found = window->ListBox1->count();
           }));
    std::printf("%d charts selected\n", found);
    delete window;
    return 0;
}
