/*
 * Checks the text line a chart is stored as and the lock that guards the database file holding
 * such lines. The record test fills an entry and compares the columns built from it. The lock
 * tests change the file through WithDatabaseLock, first against a lock held in the same process
 * and then from two child processes writing to one folder. Those children are this same program,
 * started again with a filter that selects a test disabled in normal runs.
 */
#include "records/NewChartRecord.h"

#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "records/ChartDatabase.h"
#include "records/DatabaseLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include "records/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Gives a complete entry in which only the name and the letter vary. Local noon and 11:00
// universal time differ, so swapped time columns would show up.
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
// The folder of the shared database: a test program works in a folder of its own run.
constexpr const char* ChildFolderVariable = "ZORVANE_DATABASE_FOLDER";

} // namespace

TEST(NewChartRecord, ColumnsFollowTheRecordLayout)
{
    // The name loses its outer blanks first and is then cut to 24 characters, ending in "twent".
    // Cutting first would spend two columns on the leading blanks.
    const QString record = BuildChartRecord(Entry(QStringLiteral("  A name longer than twenty-four  "), QLatin1Char('F')));
    EXPECT_EQ(record, QStringLiteral("19800101120000L19800101110000A name longer than twentF50N27030E31ua12Kyiv"));
    // 54 columns up to the letter, 11 for the coordinates and two each for country and region make
    // 69; the four letters of Kyiv follow.
    EXPECT_EQ(record.size(), 69 + 4);
    EXPECT_EQ(SexOrKindLetter(1, 0), QLatin1Char('F'));
    EXPECT_EQ(SexOrKindLetter(1, 3), QLatin1Char('H'));
    EXPECT_EQ(SexOrKindLetter(2, 0), QLatin1Char('O'));
}

TEST(DatabaseLock, HeldLockRefusesTheChange)
{
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    WriteTextLines(DatabaseFileName(), {QStringLiteral("one")});
    // Uses the lock file name that WithDatabaseLock has to use as well, or the two would not
    // exclude each other.
    QLockFile other(DatabaseFileName() + QStringLiteral(".lock"));
    ASSERT_TRUE(other.lock());
    bool ran = false;
    EXPECT_FALSE(WithDatabaseLock([&ran] { ran = true; }, 100));
    EXPECT_FALSE(ran);
    other.unlock();
    EXPECT_TRUE(WithDatabaseLock([] { AddChartRecord(QStringLiteral("two")); }, 100));
    // The new record stands above the older one, and the refused attempt left no trace.
    EXPECT_EQ(ReadTextLines(DatabaseFileName()), (QStringList{QStringLiteral("two"), QStringLiteral("one")}));
    QDir::setCurrent(saved);
}

// Two processes each add records one at a time; without the lock one
// process's read-modify-write would drop lines the other had just written.
TEST(DatabaseLock, TwoInstancesLoseNothing)
{
    QTemporaryDir dir;
    WriteTextLines(dir.filePath(QStringLiteral("Database.dat")), {});
    QList<QProcess*> writers;
    for (const char* tag : {"a", "b"}) {
        auto* process = new QProcess;
        // setProcessEnvironment replaces the child's whole environment, so the two variables are
        // added to a copy of the current one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildVariable), QLatin1String(tag));
        environment.insert(QString::fromLatin1(ChildFolderVariable), dir.path());
        process->setProcessEnvironment(environment);
        // start does not wait for the child, so both writers are started before the first wait and
        // can overlap.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=DatabaseLockChild.*"),
                        QStringLiteral("--gtest_also_run_disabled_tests")});
        writers << process;
    }
    for (QProcess* process : writers) {
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0);
        delete process;
    }
    // Two writers with 40 records each make 80 lines; a lost update would leave fewer.
    EXPECT_EQ(ReadTextLines(dir.filePath(QStringLiteral("Database.dat"))).size(), 80);
}

// Disabled, so that only TwoInstancesLoseNothing runs it, in its child processes.
TEST(DatabaseLockChild, DISABLED_AddRecords)
{
    const QString tag = qEnvironmentVariable(ChildVariable);
    // Without a tag the test was not started by its parent, and it stops before touching any
    // folder.
    ASSERT_FALSE(tag.isEmpty());
    ASSERT_TRUE(QDir::setCurrent(qEnvironmentVariable(ChildFolderVariable)));
    // The lock is taken anew for each record, not once around the loop, so the two processes can
    // take turns between records.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(WithDatabaseLock([&] { AddChartRecord(tag + QString::number(i)); }));
}
