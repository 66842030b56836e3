#include "foundation/StaleSaveCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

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

namespace {

// The shape of a copy's name in bytes: a dot and six ASCII letters at the
// end. Every start lists the whole user's folder; only the few names of this
// shape are looked at further.
bool MayBeSaveCopyName(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length < 8 || name[length - 7] != '.')
        return false;
    for (std::size_t i = length - 6; i < length; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

// Read with the system's own listing, which tells each entry's kind: a start
// reads the status of no file but a copy's. Symbolic links are neither
// followed nor removed.
void RemoveIn(const QByteArray& folder, const QDateTime& now, QStringList& removed)
{
    DIR* listing = ::opendir(folder.constData());
    if (!listing)
        return;
    std::vector<QByteArray> folders;
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const QByteArray path = folder + '/' + name;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat status = {};
            if (::lstat(path.constData(), &status) != 0)
                continue;
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_DIR) {
            folders.push_back(path);
            continue;
        }
        if (type != DT_REG || !MayBeSaveCopyName(name))
            continue;
        QString saved;
        if (!IsSaveCopyName(QFile::decodeName(name), &saved))
            continue;
        const QFileInfo copy(QFile::decodeName(path));
        if (!QFileInfo(copy.dir(), saved).isFile() || copy.lastModified().secsTo(now) <= StaleSaveCopySeconds)
            continue;
        if (QFile::remove(copy.filePath()))
            removed << copy.filePath();
    }
    ::closedir(listing);
    for (const QByteArray& sub : folders)
        RemoveIn(sub, now, removed);
}

} // namespace

QStringList RemoveStaleSaveCopies(const QString& folder, const QDateTime& now)
{
    QStringList removed;
    QByteArray root = QFile::encodeName(folder);
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    RemoveIn(root, now, removed);
    return removed;
}
