/*
 * Finds, makes, compares and deletes the user's copies of report files, kept in a Custom folder
 * below the report folder. MakeReportCopy gives a copy the shipped file's modification time, and
 * IsReportCopyEdited relies on it to recognise an untouched copy without reading either file.
 * ReportPathToRead and RemoveUneditedReportCopies follow that judgement, while CleanCustomReports
 * goes by age and content. Nothing is remembered between calls, so each one sees the folders as
 * they are.
 */
#include "foundation/ReportCopies.h"

#include "foundation/utils/TextFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// A file that cannot be opened gives nullopt, which differs from the empty array of an empty file,
// so a missing file never equals an empty one.
std::optional<QByteArray> FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool KeepModificationTime(const QString& path, const QDateTime& time)
{
    // The time can only be set on an open file. ReadWrite opens it without cutting its content,
    // which WriteOnly alone would do.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// When the copy was made: its birth time where the file system keeps one,
// otherwise its last status change, which making the copy (setting its time)
// moved to the moment of copying.
QDateTime MadeTime(const QFileInfo& copy)
{
    const QDateTime birth = copy.birthTime();
    return birth.isValid() ? birth : copy.metadataChangeTime();
}

} // namespace

QString FindReportFile(const QString& folder, const QString& fileName)
{
    const QString exact = JoinPath(folder, fileName);
    // The exact spelling is tried first: it saves listing the folder and wins where two names
    // differ only in case.
    if (QFile::exists(exact))
        return exact;
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return JoinPath(folder, name);
    }
    return exact;
}

QString ReportCustomFolder(const QString& reportFolder)
{
    // The closing slash is needed, because ReportCustomPath appends the file name directly.
    return JoinPath(reportFolder, QStringLiteral("Custom/"));
}

QString ReportCustomPath(const QString& reportFolder, const QString& fileName)
{
    return ReportCustomFolder(reportFolder) + fileName;
}

ReportCopyResult MakeReportCopy(const QString& reportFolder, const QString& fileName)
{
    // Looked up without regard to case, so a copy spelled differently is also found and not
    // doubled or overwritten.
    if (QFile::exists(FindReportFile(ReportCustomFolder(reportFolder), fileName)))
        return ReportCopyResult::AlreadyThere;
    const QFileInfo shipped(FindReportFile(reportFolder, fileName));
    // The shipped file is checked first, so an unknown name does not create the folder.
    if (!shipped.isFile() || !QDir().mkpath(ReportCustomFolder(reportFolder)))
        return ReportCopyResult::Failed;
    // The copy takes the spelling found on disk, not the caller's.
    const QString copy = ReportCustomPath(reportFolder, shipped.fileName());
    if (!CopyFileOver(shipped.filePath(), copy) || !KeepModificationTime(copy, shipped.lastModified())) {
        // A half-made copy must not stay, or the next call would find it and answer AlreadyThere.
        QFile::remove(copy);
        return ReportCopyResult::Failed;
    }
    return ReportCopyResult::Made;
}

bool IsReportCopyEdited(const QString& reportFolder, const QString& fileName)
{
    const QFileInfo copy(FindReportFile(ReportCustomFolder(reportFolder), fileName));
    const QFileInfo shipped(FindReportFile(reportFolder, fileName));
    if (!copy.isFile())
        return false;
    if (shipped.isFile() && copy.lastModified() == shipped.lastModified())
        return false;
    // Reached when the times differ or the shipped file is gone. A copy saved again with the same
    // text is therefore not edited.
    return FileBytes(shipped.filePath()) != FileBytes(copy.filePath());
}

QString ReportPathToRead(const QString& reportFolder, const QString& fileName, ReportCopyUse use)
{
    const QString copy = FindReportFile(ReportCustomFolder(reportFolder), fileName);
    // An unedited copy is passed over under WhenEdited but taken under WhenExists; Never fails
    // both tests and leads to the shipped file.
    const bool takeCopy = (use == ReportCopyUse::WhenExists && QFile::exists(copy)) ||
                          (use == ReportCopyUse::WhenEdited && IsReportCopyEdited(reportFolder, fileName));
    return takeCopy ? copy : FindReportFile(reportFolder, fileName);
}

bool RemoveReportCopy(const QString& reportFolder, const QString& fileName)
{
    const QString copy = FindReportFile(ReportCustomFolder(reportFolder), fileName);
    return !QFile::exists(copy) || QFile::remove(copy);
}

void RemoveUneditedReportCopies(const QString& reportFolder)
{
    const QStringList names = QDir(ReportCustomFolder(reportFolder)).entryList(QDir::Files);
    for (const QString& name : names) {
        // A file without a shipped counterpart stays, as nothing could be read in its place.
        if (QFile::exists(FindReportFile(reportFolder, name)) && !IsReportCopyEdited(reportFolder, name))
            QFile::remove(ReportCustomPath(reportFolder, name));
    }
}

void CleanCustomReports(const QString& reportFolder, const QDateTime& now, qint64 maxAgeSeconds)
{
    const QStringList names = QDir(ReportCustomFolder(reportFolder)).entryList(QDir::Files);
    for (const QString& name : names) {
        // The age must exceed the limit: with 100000 seconds, a copy made exactly that long ago
        // stays. Age is tested first, so younger copies are not read.
        const QFileInfo copy(ReportCustomPath(reportFolder, name));
        const QString shipped = FindReportFile(reportFolder, name);
        // Only a copy that still holds the shipped text goes: an edit kept
        // under the shipped file's time (a restore, a tool that keeps
        // times) is still the user's.
        if (MadeTime(copy).secsTo(now) > maxAgeSeconds && QFile::exists(shipped) &&
            FileBytes(shipped) == FileBytes(copy.filePath()))
            QFile::remove(copy.filePath());
    }
}
