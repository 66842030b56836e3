#include "records/DatabaseLock.h"

#include "records/ChartDatabase.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace {

constexpr qint64 RetryMs = 100;
constexpr qint64 OwnerlessLockAgeMs = 1000;

// A process killed between creating the lock file and writing its owner
// into it leaves an empty file, which QLockFile would honour for the whole
// stale time. An owner writes at once, so a file still without one a second
// later belongs to nobody.
void RemoveOwnerlessLockFile(QLockFile& lock, const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists() || file.lastModified().msecsTo(QDateTime::currentDateTime()) < OwnerlessLockAgeMs)
        return;
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        lock.removeStaleLockFile();
}

} // namespace

bool WithDatabaseLock(const std::function<void()>& change, int waitMs)
{
    const QString path = DatabaseFileName() + QStringLiteral(".lock");
    QLockFile lock(path);
    // A lock left by a crashed instance is taken over once it is this old.
    lock.setStaleLockTime(30000);
    const QDeadlineTimer deadline(waitMs);
    while (!lock.tryLock(static_cast<int>(std::min(deadline.remainingTime(), RetryMs)))) {
        if (deadline.hasExpired())
            return false;
        RemoveOwnerlessLockFile(lock, path);
    }
    change();
    return true;
}
