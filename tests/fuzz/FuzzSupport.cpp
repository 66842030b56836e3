/*
 * Sets up one process for a fuzz target and gives the targets their files, chart and error
 * handling. PrepareFuzzProcess runs once and moves into a temporary folder, so the relative paths
 * used by the placing functions and the readers resolve there. RunReader separates an expected
 * refusal, a ZError, from a fault, which escapes or aborts. Setup failures abort too, so a broken
 * environment cannot pass for a harmless input.
 */
#include "FuzzSupport.h"

#include "calculation/ChartState.h"
#include "calculation/ForecastNatal.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/Application.h"
#include "foundation/Language.h"
#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "platform/InputDialog.h"
#include "platform/MessageDialog.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A short write counts as failure, since the reader would otherwise be tested on a truncated
// input.
void PutInputBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

} // namespace

void PrepareFuzzProcess()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // Qt picks its platform plugin while the application object is built, so this must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // Qt keeps references to argc and argv for the life of the application object, so they are
    // static and not locals.
    static int argc = 1;
    static char name[] = "zorvane-fuzz";
    static char* argv[] = {name, nullptr};
    // Never deleted, so it outlives the readers of all inputs.
    static TApplication* app = new TApplication(argc, argv);
    (void)app;
    // Being static, the folder lasts until the process exits and is then deleted with its
    // contents.
    static std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid() || !QDir::setCurrent(folder->path())) {
        std::fprintf(stderr, "no working folder\n");
        std::abort();
    }
    // A closed dialog answers its last button, as the user's Escape would.
    SetMessageDialogHook([](const MessageRequest& request) { return int(std::max<qsizetype>(request.buttons.size() - 1, 0)); });
    // An empty optional stands for a cancelled input dialog.
    SetInputDialogHook([](const InputRequest&) { return std::optional<QString>(); });
    SetShellOpenHook([](const QString&) {});
}

QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    PrepareFuzzProcess();
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString PlaceFuzzFile(const QString& path, const QByteArray& bytes)
{
    PrepareFuzzProcess();
    const QFileInfo info(path);
    QDir folder = info.dir();
    // Matches the file's name followed by a dot and more, such as "N.dat.1" beside "N.dat". Left
    // in place, such copies would let one input affect the next.
    for (const QString& copy : folder.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        folder.remove(copy);
    PutInputBytes(path, bytes);
    return path;
}

void PlaceFixtureFile(const QString& path, const QByteArray& bytes)
{
    PrepareFuzzProcess();
    PutInputBytes(path, bytes);
}

QByteArray FactoryFileBytes(const QString& path)
{
    QFile file(SourceTreeDataFolder() + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no factory file %s\n", qPrintable(path));
        std::abort();
    }
    return file.readAll();
}

void RunReader(const std::function<void()>& read)
{
    PrepareFuzzProcess();
    try {
        // Only ZError is caught below; another exception type passes through and stops the fuzzer.
        read();
    } catch (const ZError&) {
        // The program shows this message and goes on.
    }
}

void FuzzFault(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void PrepareEnglishTexts()
{
    PrepareFuzzProcess();
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
}

const ChartState& FuzzChart()
{
    PrepareEnglishTexts();
    // Computed on the first call from the settings as they then stand, and kept, so later inputs
    // cannot change it.
    static const ChartState chart = [] {
        SetEphemerisPath();
        return CalcForecastNatalChart(
            QStringLiteral("19800615143000L19800615113000Olena                   F50N27030E31ua12Kyiv"),
            LoadChartSettingsValue(QLatin1Char('N')), LoadOrbSettingsValue(QLatin1Char('N')));
    }();
    return chart;
}

// Each target defines this function; it is declared here for the warm-up call below.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// libFuzzer calls this once before the first input: the process and whatever the target reads
// besides its input (its fixture, the chart) are prepared here, so that no input's time limit
// counts the start-up.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrepareFuzzProcess();
    // An empty input makes the target build its fixtures, so targets must accept a null pointer
    // with size 0.
    LLVMFuzzerTestOneInput(nullptr, 0);
    return 0;
}
