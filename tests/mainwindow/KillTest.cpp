// A process killed outright (SIGKILL, a power cut of the process) while it
// saves leaves every file whole: the chart database, a settings file and a
// user's copy of a report text are each the old or the new version, never
// empty, mixed or missing, and the database lock it held does not keep the
// next instance from saving.
//
// Most of a kill's time is waiting: for the moment to kill, and for a lock
// file its killed owner left empty to count as ownerless. The kills are
// therefore made by a few processes side by side, each in a data folder of
// its own.

#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainSettings.h"
#include "records/ChartDatabase.h"
#include "records/DatabaseLock.h"
#include "records/TempDataFolder.h"

#include <QFile>

#include <cerrno>

#include <csignal>
#include <random>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Kills = 300;
constexpr int KillingProcesses = 4;
constexpr int RecordsPerVersion = 200;

QString SettingsDir()
{
    return DataFolder + QStringLiteral("Settings/");
}

QString ReportCopy()
{
    return DataFolder + QStringLiteral("Custom/Natal.txt");
}

QStringList DatabaseVersion(int version)
{
    QStringList records;
    for (int i = 0; i < RecordsPerVersion; ++i)
        records << QStringLiteral("19800101120000L19800101110000Version %1 chart %2").arg(version).arg(i);
    return records;
}

MainFileSettings SettingsVersion(int version)
{
    MainFileSettings settings;
    settings.LanguageName = QStringLiteral("English");
    settings.WindowStateText = QStringLiteral("wsNormal");
    settings.MainWindowBounds = {version, version + 1, version + 2, version + 3};
    settings.AutoPlacedLeft = version;
    settings.AutoPlacedHeight = version;
    settings.MainOptionFlags = QStringLiteral("111111111111");
    return settings;
}

// Two shipped texts of different lengths, large enough that a copy takes a
// while; the user's copy is made from one, then the other.
QString ReportSource(int version)
{
    return DataFolder + (version % 2 ? QStringLiteral("Natal-odd.txt") : QStringLiteral("Natal-even.txt"));
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SaveVersion(int version)
{
    if (!WithDatabaseLock([version] { SaveChartDatabase(DatabaseVersion(version)); }))
        throw std::runtime_error("database lock not obtained");
    WriteMainSettings(SettingsDir(), SettingsVersion(version));
    if (!CopyFileOver(ReportSource(version), ReportCopy()))
        throw std::runtime_error("report not copied");
}

// Runs in the forked child until it is killed.
[[noreturn]] void KeepSaving(int firstVersion)
{
    try {
        for (int version = firstVersion;; ++version)
            SaveVersion(version);
    } catch (...) {
        ::_exit(1);
    }
}

// The version a file holds, or a text that says what is wrong with it.
class SavedFiles {
public:
    explicit SavedFiles(QString scratch) : Scratch_(std::move(scratch)) { QDir().mkpath(Scratch_); }

    // Empty when every file is one whole version.
    QString Damage() const
    {
        const QStringList records = ReadTextLines(DatabaseFileName());
        const QStringList first = records.value(0).split(QLatin1Char(' '));
        if (records != DatabaseVersion(first.value(1).toInt()))
            return QStringLiteral("the database is damaged: %1 lines").arg(records.size());

        const QStringList settings = ReadTextLines(SettingsDir() + MainSettingsFile);
        const int settingsVersion = settings.value(3).toInt();
        WriteMainSettings(Scratch_, SettingsVersion(settingsVersion));
        if (ReadBytes(SettingsDir() + MainSettingsFile) != ReadBytes(Scratch_ + QLatin1Char('/') + MainSettingsFile))
            return QStringLiteral("the settings file is damaged: %1 lines").arg(settings.size());

        const QByteArray copy = ReadBytes(ReportCopy());
        if (copy != ReadBytes(ReportSource(0)) && copy != ReadBytes(ReportSource(1)))
            return QStringLiteral("the report copy is damaged: %1 bytes").arg(copy.size());
        return {};
    }

private:
    QString Scratch_;
};

// Saves the first version into the data folder, then kills a saving process
// Count times at random moments; after each kill every file must be whole and
// the lock free. Returns what went wrong, or an empty text.
QString KillWhileSaving(int firstKill, int count, unsigned seed)
{
    QDir().mkpath(SettingsDir());
    QDir().mkpath(DataFolder + QStringLiteral("Custom"));
    if (!TryWriteFileBytes(ReportSource(0), QByteArray(150000, 'e'))
        || !TryWriteFileBytes(ReportSource(1), QByteArray(230000, 'o')))
        return QStringLiteral("the report sources were not written");
    SaveVersion(0);

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, 25000);
    const SavedFiles files(DataFolder + QStringLiteral("scratch"));
    for (int kill = firstKill; kill < firstKill + count; ++kill) {
        const pid_t child = ::fork();
        if (child < 0)
            return QStringLiteral("fork failed");
        if (child == 0)
            KeepSaving(kill * 100000);
        ::usleep(moment(random));
        ::kill(child, SIGKILL);
        int status = 0;
        if (::waitpid(child, &status, 0) != child)
            return QStringLiteral("waitpid failed at kill %1").arg(kill);
        if (!WIFSIGNALED(status))
            return QStringLiteral("the saving process stopped by itself at kill %1").arg(kill);

        const QString damage = files.Damage();
        if (!damage.isEmpty())
            return damage + QStringLiteral(" after kill %1").arg(kill);
        // Five seconds is far below the 30 s after which any lock counts as stale: the lock is
        // only had within them when the dead owner's lock file is recognised at once.
        if (!WithDatabaseLock([] {}, 5000))
            return QStringLiteral("the database stayed locked after kill %1").arg(kill);
    }
    return {};
}

// A process that makes its share of the kills in a folder of its own and
// writes what went wrong, if anything, into its pipe.
struct KillingProcess {
    pid_t Pid = -1;
    int Reading = -1;
};

KillingProcess StartKillingProcess(int index)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(ends[1]);
        return {pid, ends[0]};
    }
    ::close(ends[0]);
    constexpr int Share = Kills / KillingProcesses;
    DataFolder += QStringLiteral("killer%1/").arg(index);
    QString outcome;
    try {
        outcome = KillWhileSaving(1 + index * Share, Share, 20261212 + index);
    } catch (const std::exception& error) {
        outcome = QString::fromLocal8Bit(error.what());
    }
    const QByteArray text = outcome.toUtf8();
    for (qsizetype written = 0; written < text.size();) {
        const ssize_t n = ::write(ends[1], text.constData() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    ::_exit(outcome.isEmpty() ? 0 : 1);
}

QByteArray ReadToEnd(int descriptor)
{
    QByteArray text;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, n);
    }
    ::close(descriptor);
    return text;
}

} // namespace

class KilledWhileSaving : public TempDataFolder {};

TEST_F(KilledWhileSaving, EveryFileIsTheOldOrTheNewVersionAndTheLockIsFree)
{
    static_assert(Kills % KillingProcesses == 0);
    std::vector<KillingProcess> processes;
    for (int index = 0; index < KillingProcesses; ++index) {
        processes.push_back(StartKillingProcess(index));
        ASSERT_GE(processes.back().Pid, 0) << "no killing process " << index;
    }
    for (const KillingProcess& process : processes) {
        const QByteArray failure = ReadToEnd(process.Reading);
        int status = 0;
        ASSERT_EQ(::waitpid(process.Pid, &status, 0), process.Pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << failure.toStdString();
    }
}
