/*
 * Reads a file's times through QFileInfo as universal time, and gives one of them as a timestamp
 * chosen by letter.
 */
#include "platform/FileTimes.h"

#include "foundation/Errors.h"

#include <QFileInfo>

void GetFileTimes(const QString& path, QDateTime& created, QDateTime& accessed, QDateTime& written)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable())
        ThrowFileError(path);
    created = info.birthTime().toUTC();
    if (!created.isValid())
        created = info.metadataChangeTime().toUTC();
    accessed = info.lastRead().toUTC();
    written = info.lastModified().toUTC();
}

Timestamp GetFileTimestamp(const QString& path, QChar kind)
{
    // Tested first because GetFileTimes fails for a missing file; a file that exists but cannot be
    // read still fails here, whatever the kind.
    if (!QFileInfo::exists(path))
        return NoDateTimestamp;
    QDateTime created;
    QDateTime accessed;
    QDateTime written;
    GetFileTimes(path, created, accessed, written);
    switch (kind.unicode()) {
    case 'C':
        return DateTimeToTimestamp(created);
    case 'A':
        return DateTimeToTimestamp(accessed);
    case 'W':
        return DateTimeToTimestamp(written);
    default:
        return QString();
    }
}
