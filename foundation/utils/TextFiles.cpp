/*
 * Reads, writes, compares and copies files, both as raw bytes and as lines of UTF-8 text. Line
 * functions go through ReadFileBytes and WriteFileBytes, so a missing file reads as empty, while
 * other failures raise the file error; the Try and Unsynced functions report failure in their
 * result instead. Files are replaced by writing beside the target and renaming, so a reader finds
 * the old or the new content. Functions that edit a file read it whole, change the list and write
 * it back without a lock, so two edits of one file must not overlap.
 */
#include "foundation/utils/TextFiles.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Called by ReadFileBytes and FileHoldsBytes with the path; TryReadFileBytes called directly does
// not report. An empty function turns it off.
std::function<void(const QString& path)> ReadObserver;

} // namespace

QString DecodeUtf8(QByteArray bytes)
{
    // The byte order mark would otherwise become an invisible first character and spoil
    // comparisons with the first line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

// CR LF is replaced before a lone CR, or each pair would count as two breaks. Empty text gives no
// lines, and just one final break is dropped: "a", LF, LF gives a and an empty line.
QStringList SplitTextLines(const QString& text)
{
    QString unified = text;
    // Most files have no carriage return at all: looking for one is cheaper than the replacing.
    if (text.contains(QLatin1Char('\r')))
        unified.replace(CrLf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = unified.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

void SetTextFileReadObserver(std::function<void(const QString& path)> observer)
{
    ReadObserver = std::move(observer);
}

// Straight from the file system: a start reads thousands of small files, and QFile asks for
// each one's status three times before its bytes.
std::optional<QByteArray> TryReadFileBytes(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status = {};
    std::optional<QByteArray> bytes;
    // Opening a folder for reading succeeds too, so the type is checked.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        // Read to the end whatever the size said: a file can grow while it is read.
        QByteArray read(qsizetype(status.st_size) + 1, Qt::Uninitialized);
        qsizetype filled = 0;
        ssize_t got = 0;
        do {
            // With no room left, read would be asked for 0 bytes and its 0 would look like the
            // end. The extra byte allotted above lets a file of 100 bytes be read and its end seen
            // without growing the buffer.
            if (filled == read.size())
                read.resize(read.size() * 2);
            got = ::read(descriptor, read.data() + filled, size_t(read.size() - filled));
            if (got > 0)
                filled += got;
        } while (got > 0 || (got < 0 && errno == EINTR));
        // Zero means the end was reached; after an error the part already read is dropped and
        // nothing is returned.
        if (got == 0) {
            read.truncate(filled);
            bytes = std::move(read);
        }
    }
    ::close(descriptor);
    return bytes;
}

// Compares piece by piece without loading the file; a different size settles it before anything is
// read.
bool FileHoldsBytes(const QString& path, const QByteArray& bytes)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    if (ReadObserver)
        ReadObserver(path);
    struct stat status = {};
    bool same = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size == bytes.size();
    char piece[65536];
    qsizetype compared = 0;
    while (same) {
        const ssize_t got = ::read(descriptor, piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // The end, where the bytes end too; a file that grew since fstat has more to read.
            same = got == 0 && compared == bytes.size();
            break;
        }
        // The length is tested first, so that memcmp does not run past the end of the given bytes
        // when the file has grown.
        same = compared + got <= bytes.size() && std::memcmp(piece, bytes.constData() + compared, size_t(got)) == 0;
        compared += got;
    }
    ::close(descriptor);
    return same;
}

QByteArray ReadFileBytes(const QString& path)
{
    // A missing file is an ordinary empty result; one that exists but cannot be read fails below.
    if (!QFileInfo::exists(path))
        return {};
    if (ReadObserver)
        ReadObserver(path);
    std::optional<QByteArray> bytes = TryReadFileBytes(path);
    if (!bytes)
        ThrowFileError(path);
    return *std::move(bytes);
}

QStringList TextLinesOf(const QByteArray& bytes)
{
    return SplitTextLines(DecodeUtf8(bytes));
}

QStringList ReadTextLines(const QString& path)
{
    return TextLinesOf(ReadFileBytes(path));
}

// The last line gets a break too. SplitTextLines drops it again, so a list of lines without breaks
// in them comes back unchanged.
void WriteTextLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    WriteFileBytes(path, bytes);
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit. If a step fails, the
    // old content stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        ThrowFileError(path);
}

// The separator goes before each line, so a non-empty result starts with one; callers who don't
// want it there must remove it.
QString LoadTextFile(const QString& path, const QString& separator)
{
    QString result;
    for (const QString& line : ReadTextLines(path))
        result += separator + Trim(line);
    return result;
}

// The text is passed as a single line, so its own breaks are kept and one CR LF is added at the
// end.
void SaveTextUtf8(const QString& path, const QString& text)
{
    WriteTextLines(path, {text});
}

void RemoveLineFromFile(const QString& path, const QString& line)
{
    QStringList lines = ReadTextLines(path);
    // Removes every line exactly equal to the given one, blanks included, and the file is written
    // again even when none matched.
    lines.removeAll(line);
    WriteTextLines(path, lines);
}

// The new line goes to the end, not to the old one's place, and a blank new line makes this a
// deletion. The other lines lose their surrounding blanks.
void ReplaceLineInFile(const QString& oldLine, const QString& newLine, const QString& path)
{
    const QString trimmedOld = Trim(oldLine);
    QStringList kept;
    // LoadTextFile trims each line, which is why the old line is trimmed for the comparison. The
    // outer Trim removes the leading separator.
    for (const QString& line : SplitTextLines(Trim(LoadTextFile(path, CrLf)))) {
        if (line != trimmedOld)
            kept << line;
    }
    QString text = Trim(kept.join(CrLf));
    const QString trimmedNew = Trim(newLine);
    if (!trimmedNew.isEmpty())
        text = text.isEmpty() ? trimmedNew : text + CrLf + trimmedNew;
    SaveTextUtf8(path, text);
}

void InsertSortedInFile(const QString& path, const QString& line, int keyLength)
{
    QStringList lines = ReadTextLines(path);
    InsertSorted(lines, line, keyLength);
    WriteTextLines(path, lines);
}

void EnsureFile(const QString& folder, const QString& fileName)
{
    QDir dir;
    // mkdir makes one level only, so the parent folder must exist.
    if (!dir.exists(folder) && !dir.mkdir(folder))
        ThrowFileError(folder);
    const QString path = JoinPath(folder, fileName);
    if (QFile::exists(path))
        return;
    // Opening for writing creates an empty file. The test above keeps an existing one from being
    // emptied.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ThrowFileError(path);
}

bool TryWriteFileBytes(const QString& path, const QByteArray& bytes)
{
    // Turns the program's own error into false; other exceptions pass through.
    try {
        WriteFileBytes(path, bytes);
        return true;
    } catch (const ZError&) {
        return false;
    }
}

bool TryWriteTextLines(const QString& path, const QStringList& lines)
{
    try {
        WriteTextLines(path, lines);
        return true;
    } catch (const ZError&) {
        return false;
    }
}

// Skips forcing the data to disk, which makes writing many files fast. After a power loss the
// content is certain only once a flush such as SyncFileSystemOf has succeeded.
bool WriteFileBytesUnsynced(const QString& path, const QByteArray& bytes)
{
    const QByteArray part = QFile::encodeName(path + QStringLiteral(".part"));
    // Straight to the file system, as the seeding of a new folder writes thousands of files.
    const int descriptor = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped.
        const ssize_t put = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        written += put;
    }
    // Some file systems report a write error only at close, so its result counts before the
    // rename.
    const bool closed = ::close(descriptor) == 0;
    // rename(2) replaces the target in one step, unlike QFile::rename.
    if (written == bytes.size() && closed && std::rename(part.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    ::unlink(part.constData());
    return false;
}

namespace {

// Copies what is left of Source into Target from their current offsets; false on a failure.
bool CopyRest(int source, int target, qint64* copied)
{
    bool kernelCopies = true;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = 0;
        if (kernelCopies) {
            // Null offsets make the call move both descriptors' own positions, so the read and
            // write fallback carries on where it stopped. Up to 1 GiB is asked for at a time.
            got = ::copy_file_range(source, nullptr, target, nullptr, 1 << 30, 0);
            // Not between these file systems, or not on this kernel: read and write.
            if (got < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernelCopies = false;
                continue;
            }
        } else {
            got = ::read(source, buffer, sizeof buffer);
            for (ssize_t put = 0, written = 0; got > 0 && written < got; written += put) {
                put = ::write(target, buffer + written, size_t(got - written));
                // An interrupted write counts as 0 bytes, so the loop's step adds nothing and the
                // same piece is tried again.
                if (put < 0 && errno == EINTR)
                    put = 0;
                else if (put <= 0)
                    return false;
            }
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        *copied += got;
    }
}

} // namespace

// The result is the number of bytes copied; an empty source gives 0, which is a success and
// differs from no value.
std::optional<qint64> CopyFileUnsynced(const QString& source, const QString& target)
{
    const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return std::nullopt;
    const QByteArray part = QFile::encodeName(target + QStringLiteral(".part"));
    const int to = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    qint64 copied = 0;
    const bool whole = to >= 0 && CopyRest(from, to, &copied);
    ::close(from);
    // Closed whether or not the copy succeeded, so the descriptor does not leak, and a failed
    // close keeps the target from being replaced.
    const bool closed = to >= 0 && ::close(to) == 0;
    if (whole && closed && std::rename(part.constData(), QFile::encodeName(target).constData()) == 0)
        return copied;
    if (to >= 0)
        ::unlink(part.constData());
    return std::nullopt;
}

bool SyncFileSystemOf(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Flushes the whole file system that holds the path, not just this file, so one call covers a
    // batch of unsynced writes there.
    const bool synced = ::syncfs(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

bool CopyFileOver(const QString& source, const QString& target)
{
    // Canonical paths see through links, so a file is not copied onto itself. Two missing files
    // both give an empty path and compare equal, hence the check that the source exists.
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return QFile::exists(source);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Written beside the target and renamed over it: the target is never
    // missing or half copied, whenever the process ends.
    return TryWriteFileBytes(target, file.readAll());
}

bool CopyDatFiles(const QString& sourceFolder, const QString& targetRoot, const QString& subFolder)
{
    const QString targetFolder = JoinPath(targetRoot, subFolder);
    // An empty root skips creating the folder, and the subfolder is then used as the path by
    // itself.
    if (!targetRoot.isEmpty() && !QDir().exists(targetFolder) && !QDir().mkdir(targetFolder))
        return false;
    // Turns false at the first failure, but the remaining files are still copied, because the copy
    // stands before the && below. A source folder without .dat files counts as success.
    bool allCopied = true;
    const QStringList names = QDir(sourceFolder).entryList(QDir::Files);
    for (const QString& name : names) {
        if (name.endsWith(QStringLiteral(".dat")))
            allCopied = CopyFileOver(JoinPath(sourceFolder, name), JoinPath(targetFolder, name)) && allCopied;
    }
    return allCopied;
}
