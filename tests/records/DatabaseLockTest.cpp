#include "records/DatabaseLock.h"

#include "records/ChartDatabase.h"
#include "records/TempDataFolder.h"

#include <QElapsedTimer>
#include <QFile>

// An instance killed right after creating the lock file leaves it empty,
// without an owner to wait for; the next save must not wait half a minute.
class DatabaseLockFile : public TempDataFolder {};

TEST_F(DatabaseLockFile, AnOwnerlessLockFileIsTakenOverAfterAMoment)
{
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
}
