#pragma once
// A copy of a folder's files, hidden ones too, below another folder. Fixtures copy folders of the
// factory tree (some megabytes) for every case, so the kernel copies them without reading them in.

#include "foundation/utils/TextFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>

// False, and the rest not copied, at the first file that could not be.
inline bool CopyTree(const QString& from, const QString& to)
{
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (!QDir().mkpath(QFileInfo(target).path()) || !CopyFileUnsynced(path, target))
            return false;
    }
    return QDir().mkpath(to);
}
