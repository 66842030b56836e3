#pragma once
// A file's creation, last-access and last-write times, in universal time.

#include "foundation/utils/Timestamps.h"

#include <QDateTime>
#include <QString>

// Fails with the file error when the file cannot be read. A file system that
// keeps no creation time gives the time of the last status change instead.
void GetFileTimes(const QString& path, QDateTime& created, QDateTime& accessed, QDateTime& written);
// Kind 'C' creation, 'A' last access, 'W' last write; "00010101000000" for a
// missing file, the empty text for any other kind.
Timestamp GetFileTimestamp(const QString& path, QChar kind);
