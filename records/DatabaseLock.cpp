#include "records/DatabaseLock.h"

#include "records/ChartDatabase.h"

#include <QLockFile>

bool WithDatabaseLock(const std::function<void()>& change, int waitMs)
{
    QLockFile lock(DatabaseFileName() + QStringLiteral(".lock"));
    // A lock left by a crashed instance is taken over once it is this old.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(waitMs))
        return false;
    change();
    return true;
}
