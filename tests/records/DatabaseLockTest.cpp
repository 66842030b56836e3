#include "records/DatabaseLock.h"

#include "foundation/StartupState.h"
#include "records/ChartDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// An instance killed right after creating the lock file leaves it empty,
// without an owner to wait for; the next save must not wait half a minute.
TEST(DatabaseLock, AnOwnerlessLockFileIsTakenOverAfterAMoment)
{
    QTemporaryDir dir;
    const QString saved = QDir::currentPath();
    const QString savedData = DataFolder;
    QDir::setCurrent(dir.path());
    DataFolder.clear();
    QFile orphan(DatabaseFileName() + QStringLiteral(".lock"));
    ASSERT_TRUE(orphan.open(QIODevice::WriteOnly));
    orphan.close();

    QElapsedTimer waited;
    waited.start();
    bool ran = false;
    EXPECT_TRUE(WithDatabaseLock([&ran] { ran = true; }));
    EXPECT_TRUE(ran);
    // A fresh file may still be getting its owner written.
    EXPECT_GE(waited.elapsed(), 900);
    EXPECT_LT(waited.elapsed(), 3000);
    EXPECT_FALSE(QFile::exists(DatabaseFileName() + QStringLiteral(".lock")));
    QDir::setCurrent(saved);
    DataFolder = savedData;
}
