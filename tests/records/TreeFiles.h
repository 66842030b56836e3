#pragma once
// Files of a time-region tree for the tests of the jobs and edits on it:
// written and read as bytes, and every file below a folder with its bytes.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>

using TreeFiles = QMap<QString, QByteArray>;

inline void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What stands below Root, every file with its bytes.
inline TreeFiles FilesBelow(const QString& root)
{
    TreeFiles files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), Read(path));
    }
    return files;
}

// The place data among Files (paths relative to the tree's root): what edit
// mode keeps a pristine copy of.
inline TreeFiles PlaceDataOf(const TreeFiles& files)
{
    TreeFiles places;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString top = it.key().section('/', 0, 0);
        if (it.key() == "countries.dat" || (it.key().contains('/') && !top.contains('.')))
            places.insert(it.key(), it.value());
    }
    return places;
}
