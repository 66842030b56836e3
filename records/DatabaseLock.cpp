#include "records/DatabaseLock.h"

#include "foundation/utils/TextFiles.h"

#include <QFile>
#include <QLockFile>

bool ModifyDatabaseFile(const QString& path, const std::function<QStringList(const QStringList&)>& change,
                        int waitMs)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    // A lock left by a crashed instance is taken over once it is this old.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(waitMs))
        return false;
    const QStringList before = ReadTextLines(path);
    const QStringList after = change(before);
    if (after != before || !QFile::exists(path))
        WriteTextLines(path, after);
    return true;
}
