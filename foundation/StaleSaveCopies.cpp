#include "foundation/StaleSaveCopies.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QStringList RemoveStaleSaveCopies(const QString& folder, const QDateTime& now)
{
    static const QRegularExpression saveCopy(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    QStringList removed;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo copy = it.nextFileInfo();
        const QRegularExpressionMatch match = saveCopy.match(copy.fileName());
        if (!match.hasMatch())
            continue;
        const QFileInfo original(copy.dir(), match.captured(1));
        if (!original.isFile() || copy.lastModified().secsTo(now) <= StaleSaveCopySeconds)
            continue;
        if (QFile::remove(copy.filePath()))
            removed << copy.filePath();
    }
    return removed;
}
