#include "foundation/StaleSaveCopies.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

bool IsSaveCopyName(const QString& fileName, QString* saved)
{
    static const QRegularExpression copyName(QStringLiteral("^(.+\\.(?:dat|tr|txt|htm))\\.([A-Za-z]{6})$"));
    const QRegularExpressionMatch match = copyName.match(fileName);
    if (!match.hasMatch())
        return false;
    const QString suffix = match.captured(2);
    if (suffix == suffix.toLower() || suffix == suffix.toUpper())
        return false;
    if (saved)
        *saved = match.captured(1);
    return true;
}

QStringList RemoveStaleSaveCopies(const QString& folder, const QDateTime& now)
{
    QStringList removed;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo copy = it.nextFileInfo();
        QString saved;
        if (!IsSaveCopyName(copy.fileName(), &saved))
            continue;
        if (!QFileInfo(copy.dir(), saved).isFile() || copy.lastModified().secsTo(now) <= StaleSaveCopySeconds)
            continue;
        if (QFile::remove(copy.filePath()))
            removed << copy.filePath();
    }
    return removed;
}
