#include "records/NewChartRecord.h"

#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "records/DatabaseLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include "records/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

NewChartEntry Entry(const QString& name, QChar letter)
{
    NewChartEntry entry;
    entry.local = QStringLiteral("19800101120000");
    entry.modeLetter = QLatin1Char('L');
    entry.universal = {1980, 1, 1, 11, 0, 0};
    entry.name = name;
    entry.sexOrKind = letter;
    entry.cityLine = QStringLiteral("50N27030E31Kyiv");
    entry.countryCode = QStringLiteral("ua");
    entry.regionCode = QStringLiteral("12");
    return entry;
}

// Runs in a child process started by DatabaseLock.TwoInstancesLoseNothing.
constexpr const char* ChildVariable = "ZORVANE_DATABASE_WRITER";

} // namespace

TEST(NewChartRecord, ColumnsFollowTheRecordLayout)
{
    const QString record = BuildChartRecord(Entry(QStringLiteral("  A name longer than twenty-four  "), QLatin1Char('F')));
    EXPECT_EQ(record, QStringLiteral("19800101120000L19800101110000A name longer than twentF50N27030E31ua12Kyiv"));
    EXPECT_EQ(record.size(), 69 + 4);
    EXPECT_EQ(SexOrKindLetter(1, 0), QLatin1Char('F'));
    EXPECT_EQ(SexOrKindLetter(1, 3), QLatin1Char('H'));
    EXPECT_EQ(SexOrKindLetter(2, 0), QLatin1Char('O'));
}

TEST(NewChartRecord, StoringAddsOnceAndReplacesTheEditedLine)
{
    const QString a = BuildChartRecord(Entry(QStringLiteral("A"), QLatin1Char('M')));
    const QString b = BuildChartRecord(Entry(QStringLiteral("B"), QLatin1Char('M')));
    const QString other = BuildChartRecord(Entry(QStringLiteral("Other"), QLatin1Char('F')));
    EXPECT_EQ(StoreChartRecord({other}, a, QString()), (QStringList{a, other}));
    EXPECT_EQ(StoreChartRecord({other, a.toLower()}, a, QString()), (QStringList{other, a.toLower()}));
    EXPECT_EQ(StoreChartRecord({other, a}, b, a), (QStringList{b, other}));
    // the edit now equals another stored line: the old one goes, no duplicate
    EXPECT_EQ(StoreChartRecord({other, a}, other, a), (QStringList{other}));
    // a line holding the edited record as a substring is another chart
    EXPECT_EQ(StoreChartRecord({a + QStringLiteral("x")}, b, a), (QStringList{b, a + QStringLiteral("x")}));
}

TEST(NewChartRecord, EventFileFollowsTheKeyButNeverOverwrites)
{
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QDir().mkdir(QStringLiteral("Rectification"));
    const QString a = BuildChartRecord(Entry(QStringLiteral("A"), QLatin1Char('M')));
    NewChartEntry moved = Entry(QStringLiteral("A"), QLatin1Char('M'));
    moved.local = QStringLiteral("19800101130000");
    const QString b = BuildChartRecord(moved);
    SaveTextUtf8(RectificationFilePath(a), QStringLiteral("events of A"));
    MoveRectificationFile(a, BuildChartRecord(Entry(QStringLiteral("Renamed"), QLatin1Char('M'))));
    EXPECT_TRUE(QFile::exists(RectificationFilePath(a))); // name change keeps the key
    SaveTextUtf8(RectificationFilePath(b), QStringLiteral("events of B"));
    MoveRectificationFile(a, b);
    EXPECT_EQ(LoadTextFile(RectificationFilePath(b), QString()), QStringLiteral("events of B"));
    QFile::remove(RectificationFilePath(b));
    MoveRectificationFile(a, b);
    EXPECT_EQ(LoadTextFile(RectificationFilePath(b), QString()), QStringLiteral("events of A"));
    QDir::setCurrent(saved);
}

TEST(DatabaseLock, HeldLockRefusesTheChange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Database.dat"));
    WriteTextLines(path, {QStringLiteral("one")});
    QLockFile other(path + QStringLiteral(".lock"));
    ASSERT_TRUE(other.lock());
    EXPECT_FALSE(ModifyDatabaseFile(path, [](const QStringList&) { return QStringList(); }, 100));
    EXPECT_EQ(ReadTextLines(path), QStringList{QStringLiteral("one")});
    other.unlock();
    EXPECT_TRUE(ModifyDatabaseFile(path, [](QStringList lines) { return lines << QStringLiteral("two"); }, 100));
    EXPECT_EQ(ReadTextLines(path), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

// Two processes each add records one at a time; without the lock one
// process's read-modify-write would drop lines the other had just written.
TEST(DatabaseLock, TwoInstancesLoseNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Database.dat"));
    WriteTextLines(path, {});
    QList<QProcess*> writers;
    for (const char* tag : {"a", "b"}) {
        auto* process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildVariable), path + QLatin1Char('|') + QLatin1String(tag));
        process->setProcessEnvironment(environment);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=DatabaseLockChild.*")});
        writers << process;
    }
    for (QProcess* process : writers) {
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0);
        delete process;
    }
    EXPECT_EQ(ReadTextLines(path).size(), 80);
}

TEST(DatabaseLockChild, AddRecords)
{
    const QString task = qEnvironmentVariable(ChildVariable);
    if (task.isEmpty())
        GTEST_SKIP() << "runs only as a child of TwoInstancesLoseNothing";
    const QString path = task.section(QLatin1Char('|'), 0, 0), tag = task.section(QLatin1Char('|'), 1);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(ModifyDatabaseFile(path, [&](const QStringList& lines) {
            return StoreChartRecord(lines, tag + QString::number(i), QString());
        }));
}
