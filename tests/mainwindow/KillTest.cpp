// A process killed outright (SIGKILL, a power cut of the process) while it
// saves leaves every file whole: the chart database, a settings file and a
// user's copy of a report text are each the old or the new version, never
// empty, mixed or missing, and the database lock it held does not keep the
// next instance from saving.

#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainSettings.h"
#include "records/ChartDatabase.h"
#include "records/DatabaseLock.h"
#include "records/TempDataFolder.h"

#include <QFile>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Kills = 300;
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
    // Empty when every file is one whole version.
    QString Damage() const
    {
        const QStringList records = ReadTextLines(DatabaseFileName());
        const QStringList first = records.value(0).split(QLatin1Char(' '));
        if (records != DatabaseVersion(first.value(1).toInt()))
            return QStringLiteral("the database is damaged: %1 lines").arg(records.size());

        const QStringList settings = ReadTextLines(SettingsDir() + MainSettingsFile);
        const int settingsVersion = settings.value(3).toInt();
        WriteMainSettings(Scratch.path(), SettingsVersion(settingsVersion));
        if (ReadBytes(SettingsDir() + MainSettingsFile) != ReadBytes(Scratch.filePath(MainSettingsFile)))
            return QStringLiteral("the settings file is damaged: %1 lines").arg(settings.size());

        const QByteArray copy = ReadBytes(ReportCopy());
        if (copy != ReadBytes(ReportSource(0)) && copy != ReadBytes(ReportSource(1)))
            return QStringLiteral("the report copy is damaged: %1 bytes").arg(copy.size());
        return {};
    }

private:
    QTemporaryDir Scratch;
};

} // namespace

class KilledWhileSaving : public TempDataFolder {};

TEST_F(KilledWhileSaving, EveryFileIsTheOldOrTheNewVersionAndTheLockIsFree)
{
    QDir().mkpath(SettingsDir());
    QDir().mkpath(DataFolder + QStringLiteral("Custom"));
    ASSERT_TRUE(TryWriteFileBytes(ReportSource(0), QByteArray(150000, 'e')));
    ASSERT_TRUE(TryWriteFileBytes(ReportSource(1), QByteArray(230000, 'o')));
    SaveVersion(0);

    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> moment(0, 25000);
    const SavedFiles files;
    for (int kill = 1; kill <= Kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            KeepSaving(kill * 100000);
        ::usleep(moment(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself at kill " << kill;

        const QString damage = files.Damage();
        ASSERT_TRUE(damage.isEmpty()) << damage.toStdString() << " after kill " << kill;
        // Five seconds is far below the 30 s after which any lock counts as stale: the lock is
        // only had within them when the dead owner's lock file is recognised at once.
        ASSERT_TRUE(WithDatabaseLock([] {}, 5000)) << "the database stayed locked after kill " << kill;
    }
}
