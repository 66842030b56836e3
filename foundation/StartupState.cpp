#include "foundation/StartupState.h"

#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "foundation/Language.h"
#include "foundation/StaleSaveCopies.h"
#include "foundation/TimeRegionTexts.h"
#include "foundation/utils/TextFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

QString DataFolder;
QString ProgramFolder;
int YearMin = 1;
int YearMax = 3000;
int DefaultYear = 1980;

const QString SeedManifestName = QStringLiteral(".seeded");
const QString NewFactoryVersionSuffix = QStringLiteral(".new");
const QString EarlierVersionsName = QStringLiteral(".earlier-versions");
const QString FactoryManifestName = QStringLiteral(".factory-manifest");

namespace {

// What a factory file was when its copy last reached the user's folder. The
// size and times let a start skip reading a factory file that has not
// changed; the status-change time moves whenever the file is rewritten or
// replaced, even by a tool that restores the write time.
struct SeededFile {
    QByteArray Hash;
    qint64 Size = -1;
    qint64 Modified = -1;
    qint64 Changed = -1;

    bool operator==(const SeededFile&) const = default;
};
// What a start compares before anything else: the factory tree as the file
// system describes it (every entry's path, kind, size, times and inode, so a
// file rewritten, replaced or touched shows) and which of its entries the
// user's folder holds. Both as the seeding last left them: nothing can have
// changed that a walk through the files would act on.
struct TreeStamp {
    QByteArray Factory;
    QByteArray Present;

    bool operator==(const TreeStamp&) const = default;
};
// The times of a factory file say something only about the same file: they
// are trusted while the factory folder is the one the record was made from.
struct SeedManifest {
    QString FactoryFolder;
    std::optional<TreeStamp> Stamp;
    QHash<QString, SeededFile> Files;

    bool operator==(const SeedManifest&) const = default;
};

// Files the user builds up through the program, not the program's own: the
// charts, the current location, the window state written at every close and
// the user's own time regions. A new version never replaces them, even when
// they still hold what the factory gave; a missing one is still created.
bool IsUserData(const QString& relativePath)
{
    static const QStringList files = {QStringLiteral("Database.dat"),
                                      QStringLiteral("Settings/CurrentLocation.dat"),
                                      QStringLiteral("Settings/Main.dat"),
                                      QStringLiteral("Settings/Help.dat"),
                                      QStringLiteral("Settings/ChartPosition.dat"),
                                      QStringLiteral("Settings/Finding.dat"),
                                      QStringLiteral("Settings/AspectDisplay.dat")};
    return files.contains(relativePath) || relativePath.startsWith(QStringLiteral("TRData/.Custom/"));
}

// The place tree is the user's to change: time regions, countries, regions
// and their cities are deleted through the program's own editors and by an
// import, and such a deletion must hold. The country list is the exception:
// without it no place can be chosen. Everything else (settings, texts,
// pictures, ephemeris) the program cannot run without.
bool MayStayRemoved(const QString& relativePath)
{
    return relativePath.startsWith(QStringLiteral("TRData/")) && relativePath != QStringLiteral("TRData/countries.dat");
}

QByteArray HashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}


// Read from the file system directly: a start compares these for every
// factory file, and QFileInfo's times go through the local time zone.
SeededFile StampOf(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    const auto nanoseconds = [](const timespec& time) { return qint64(time.tv_sec) * 1000000000 + time.tv_nsec; };
    return {QByteArray(), qint64(status.st_size), nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

// The factory files of the releases before the seed record, as "hash<TAB>path"
// lines (tools/earlier_factory_versions.py): in a folder they seeded, a file
// that is one of them is the program's, not the user's.
QSet<QString> ReadEarlierVersions(const QString& factoryFolder)
{
    QSet<QString> versions;
    try {
        for (const QString& line : ReadTextLines(JoinPath(factoryFolder, EarlierVersionsName)))
            versions.insert(line);
    } catch (const ZError&) {
        // Without the list an old file is kept with the new version beside:
        // nothing of the user's is lost.
    }
    return versions;
}

bool SameFileState(const SeededFile& a, const SeededFile& b)
{
    return a.Size == b.Size && a.Modified == b.Modified && a.Changed == b.Changed;
}

const QString StampMark = QStringLiteral("stamp");

// A folder's descriptor, closed when it goes out of scope; -1 for a folder
// that cannot be opened (in the user's folder: one not there).
class FolderHandle {
public:
    FolderHandle(int parent, const char* name) : Fd(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    explicit FolderHandle(const QString& path)
        : Fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    int Fd;
};

template <typename T>
void AppendRaw(QByteArray& bytes, const T& value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What changes whenever a file is written, replaced or touched, even by a tool that restores
// its write time.
void AppendStatus(QByteArray& bytes, const struct stat& status)
{
    for (const auto value : {qint64(status.st_size), qint64(status.st_ino), qint64(status.st_mtim.tv_sec),
                             qint64(status.st_mtim.tv_nsec), qint64(status.st_ctim.tv_sec),
                             qint64(status.st_ctim.tv_nsec)})
        AppendRaw(bytes, value);
}

// Read with the system's own calls, names and types from the listing and
// one status per file: the check costs a small part of what the walk through
// the files costs.
bool StampFolder(int factory, int user, const QByteArray& relative, TreeStamp& stamp)
{
    struct Entry {
        std::string Name;
        bool Folder;
    };
    std::vector<Entry> entries;
    {
        const int listed = ::dup(factory);
        DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
        if (!listing) {
            if (listed >= 0)
                ::close(listed);
            return false;
        }
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            bool folder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat own = {};
                folder = ::fstatat(factory, entry->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(own.st_mode);
            }
            entries.push_back({name, folder});
        }
        ::closedir(listing);
    }
    // Listings come in no promised order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Name < b.Name; });
    for (const Entry& entry : entries) {
        const QByteArray path = relative + QByteArray::fromStdString(entry.Name);
        struct stat status = {};
        if (::fstatat(factory, entry.Name.c_str(), &status, 0) != 0)
            return false;
        stamp.Factory += path;
        stamp.Factory += '\0';
        AppendRaw(stamp.Factory, entry.Folder);
        AppendStatus(stamp.Factory, status);
        struct stat copy = {};
        stamp.Present += user >= 0 && ::fstatat(user, entry.Name.c_str(), &copy, 0) == 0 ? '1' : '0';
        if (entry.Folder) {
            const FolderHandle factorySub(factory, entry.Name.c_str());
            if (factorySub.Fd < 0)
                return false;
            const FolderHandle userSub(user, entry.Name.c_str());
            if (!StampFolder(factorySub.Fd, user >= 0 ? userSub.Fd : -1, path + '/', stamp))
                return false;
        }
    }
    return true;
}

// A file of the factory tree's list of its files, as the build wrote it: "hash<TAB>size<TAB>path".
struct ListedFile {
    QByteArray Hash;
    qint64 Size = -1;
    QByteArray Path;
};

std::vector<ListedFile> ListedFilesOf(const QByteArray& listed)
{
    std::vector<ListedFile> files;
    for (const QByteArray& line : listed.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        const qsizetype pathAt = tab < 0 ? -1 : line.indexOf('\t', tab + 1);
        if (pathAt < 0)
            continue;
        bool sized = false;
        const qint64 size = line.mid(tab + 1, pathAt - tab - 1).toLongLong(&sized);
        files.push_back({line.left(tab), sized ? size : -1, line.mid(pathAt + 1)});
    }
    return files;
}

// The stamp of a tree that lists its files: the list's status stands for
// every file in it (the build writes the list anew whenever a file of the
// tree changes), and of the user's folder only the files that may not
// stay removed are looked for (a removed place file stays removed whatever
// the walk finds, and a changed file is for its reader to judge). None when
// there is no list.
std::optional<TreeStamp> StampListedTree(const QString& factoryFolder, const QString& userFolder)
{
    // The status is taken before the bytes: a list replaced in between shows as changed at the
    // next start.
    const QString listPath = JoinPath(factoryFolder, FactoryManifestName);
    struct stat status = {};
    if (::stat(QFile::encodeName(listPath).constData(), &status) != 0)
        return std::nullopt;
    const std::optional<QByteArray> listed = TryReadFileBytes(listPath);
    if (!listed)
        return std::nullopt;
    TreeStamp stamp;
    stamp.Factory = QFile::encodeName(factoryFolder) + '\0';
    AppendStatus(stamp.Factory, status);
    stamp.Factory = QCryptographicHash::hash(stamp.Factory, QCryptographicHash::Sha256).toHex();
    const FolderHandle user(userFolder);
    for (const ListedFile& file : ListedFilesOf(*listed)) {
        if (MayStayRemoved(QString::fromUtf8(file.Path)))
            continue;
        struct stat copy = {};
        stamp.Present += user.Fd >= 0 && ::fstatat(user.Fd, file.Path.constData(), &copy, 0) == 0 ? '1' : '0';
    }
    stamp.Present = QCryptographicHash::hash(stamp.Present, QCryptographicHash::Sha256).toHex();
    return stamp;
}

// None when the factory tree cannot be read through: then every file is
// walked, as without a stamp.
std::optional<TreeStamp> StampTree(const QString& factoryFolder, const QString& userFolder)
{
    if (std::optional<TreeStamp> listed = StampListedTree(factoryFolder, userFolder))
        return listed;
    const FolderHandle factory(factoryFolder);
    if (factory.Fd < 0)
        return std::nullopt;
    const FolderHandle user(userFolder);
    TreeStamp stamp;
    stamp.Factory = QFile::encodeName(factoryFolder) + '\0';
    if (!StampFolder(factory.Fd, user.Fd, QByteArray(), stamp))
        return std::nullopt;
    stamp.Factory = QCryptographicHash::hash(stamp.Factory, QCryptographicHash::Sha256).toHex();
    stamp.Present = QCryptographicHash::hash(stamp.Present, QCryptographicHash::Sha256).toHex();
    return stamp;
}

QString StampLine(const TreeStamp& stamp)
{
    return StampMark + QLatin1Char('\t') + QString::fromLatin1(stamp.Factory) + QLatin1Char('\t') +
           QString::fromLatin1(stamp.Present);
}

std::optional<TreeStamp> ParseStampLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 3 || fields[0] != StampMark)
        return std::nullopt;
    return TreeStamp{fields[1].toLatin1(), fields[2].toLatin1()};
}

// The record's first two lines, the factory folder and the stamp, without
// reading the thousands of lines after them.
std::pair<QString, std::optional<TreeStamp>> ReadSeedHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray head = file.readLine();
    head += file.readLine();
    const QStringList lines = TextLinesOf(head);
    if (lines.size() < 2)
        return {};
    return {lines[0], ParseStampLine(lines[1])};
}

// The factory folder's path, then one line per file: hash, size, the two
// times, then the file's path (last, so that any character it holds is kept).
SeedManifest ReadSeedManifest(const QString& path)
{
    SeedManifest manifest;
    QStringList lines;
    try {
        lines = ReadTextLines(path);
    } catch (const ZError&) {
        // Unreadable, it is as if there were none: nothing is lost but the
        // knowledge which files are still as seeded.
        return manifest;
    }
    manifest.FactoryFolder = lines.value(0);
    manifest.Stamp = ParseStampLine(lines.value(1));
    manifest.Files.reserve(lines.size());
    for (const QString& line : lines.mid(manifest.Stamp ? 2 : 1)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 5)
            continue;
        bool sizeOk = false;
        bool modifiedOk = false;
        bool changedOk = false;
        const SeededFile file{fields[0].toLatin1(), fields[1].toLongLong(&sizeOk), fields[2].toLongLong(&modifiedOk),
                              fields[3].toLongLong(&changedOk)};
        if (sizeOk && modifiedOk && changedOk)
            manifest.Files.insert(fields.mid(4).join(QLatin1Char('\t')), file);
    }
    return manifest;
}

void WriteSeedManifest(const QString& path, const SeedManifest& manifest)
{
    QStringList lines;
    for (auto it = manifest.Files.cbegin(); it != manifest.Files.cend(); ++it) {
        const QStringList fields = {QString::fromLatin1(it->Hash), QString::number(it->Size),
                                    QString::number(it->Modified), QString::number(it->Changed), it.key()};
        lines << fields.join(QLatin1Char('\t'));
    }
    lines.sort();
    // Read by the next start before anything else.
    if (manifest.Stamp)
        lines.prepend(StampLine(*manifest.Stamp));
    lines.prepend(manifest.FactoryFolder);
    WriteTextLines(path, lines);
}

class FolderSeeder {
public:
    FolderSeeder(const QString& factoryFolder, const QString& userFolder, const std::optional<TreeStamp>& before)
        : Factory(factoryFolder), UserFolder(userFolder), Before(before),
          Previous(ReadSeedManifest(JoinPath(userFolder, SeedManifestName))),
          TimesTrusted(Previous.FactoryFolder == Factory.absolutePath()), Listed(ListedHashes(factoryFolder))
    {
        Current.FactoryFolder = Factory.absolutePath();
        Current.Files.reserve(Previous.Files.size());
    }

    SeedResult Run()
    {
        QDirIterator it(Factory.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = Factory.relativeFilePath(path);
            if (relative == EarlierVersionsName || relative == FactoryManifestName)
                continue;
            SeedFile(relative, path);
            ++Result.FilesWalked;
        }
        CreateEmptyFolders();
        KeepStamp();
        SaveManifest();
        return Result;
    }

private:
    void SeedFile(const QString& relative, const QString& factoryPath)
    {
        const QString target = JoinPath(UserFolder, relative);
        const bool present = QFileInfo::exists(target);
        const auto found = Previous.Files.constFind(relative);
        const SeededFile* previous = found == Previous.Files.cend() ? nullptr : &*found;
        // A file seeded once and gone since was removed after it arrived.
        const bool removed = !present && previous;
        if (removed && MayStayRemoved(relative)) {
            Current.Files.insert(relative, *previous);
            return;
        }
        if (IsUserData(relative)) {
            // Recorded without its contents: the record only has to know
            // that the file once arrived.
            Current.Files.insert(relative, previous ? *previous : StampOf(factoryPath));
            if (!present && CreateUserData(factoryPath, target) && removed)
                Result.PutBack << relative;
            return;
        }
        SeededFile factory = StampOf(factoryPath);
        if (present && previous && TimesTrusted && SameFileState(*previous, factory)) {
            Current.Files.insert(relative, *previous);
            return;
        }
        if (!present && CopyListedFile(relative, factoryPath, target, factory)) {
            if (removed)
                Result.PutBack << relative;
            return;
        }
        const std::optional<QByteArray> bytes = TryReadFileBytes(factoryPath);
        if (!bytes) {
            Result.Failed << target;
            return;
        }
        factory.Hash = FactoryHashOf(relative, *bytes);
        if (!present ? Write(target, *bytes) : Update(relative, target, previous, *bytes, factory.Hash)) {
            Current.Files.insert(relative, factory);
            if (removed)
                Result.PutBack << relative;
        }
    }

    // The build's list holds the hash of every factory file; a file read at another size than
    // the list gives has changed since, and is hashed here.
    static QHash<QString, ListedFile> ListedHashes(const QString& factoryFolder)
    {
        QHash<QString, ListedFile> listed;
        if (const std::optional<QByteArray> bytes = TryReadFileBytes(JoinPath(factoryFolder, FactoryManifestName)))
            for (ListedFile& file : ListedFilesOf(*bytes))
                listed.insert(QString::fromUtf8(file.Path), std::move(file));
        return listed;
    }

    // A file the user does not have yet needs no comparison: the kernel copies it
    // unread, and the build's list gives its hash while its size is the listed one.
    bool CopyListedFile(const QString& relative, const QString& factoryPath, const QString& target,
                        SeededFile factory)
    {
        factory.Hash = ListedHashOf(relative, factory.Size);
        if (factory.Hash.isEmpty() || !MakeFolderOf(target) || CopyFileUnsynced(factoryPath, target) != factory.Size)
            return false;
        Current.Files.insert(relative, factory);
        return true;
    }

    QByteArray FactoryHashOf(const QString& relative, const QByteArray& bytes) const
    {
        const QByteArray listed = ListedHashOf(relative, bytes.size());
        return listed.isEmpty() ? HashOf(bytes) : listed;
    }

    // The build's hash of the file while it is the listed size; empty when not listed or changed since.
    QByteArray ListedHashOf(const QString& relative, qint64 size) const
    {
        const auto found = Listed.constFind(relative);
        return found != Listed.cend() && found->Size == size ? found->Hash : QByteArray();
    }

    // True once the user's file is settled with the factory's: it is the
    // same, it has been replaced, or it is kept with the new version beside.
    bool Update(const QString& relative, const QString& target, const SeededFile* previous, const QByteArray& bytes,
                const QByteArray& hash)
    {
        if (previous && previous->Hash == hash)
            return true;
        const std::optional<QByteArray> userBytes = TryReadFileBytes(target);
        const QByteArray userHash = userBytes ? HashOf(*userBytes) : QByteArray();
        if (userHash == hash)
            return true;
        if (previous ? userHash == previous->Hash : IsEarlierFactoryVersion(relative, userHash))
            return Write(target, bytes);
        // Recorded as seeded with the new version's hash, so the user hears
        // of the file once, not at every start, and a later version replaces
        // it again once the user has taken the new version over.
        if (!Write(target + NewFactoryVersionSuffix, bytes))
            return false;
        Result.KeptChanged << relative;
        return true;
    }

    bool IsEarlierFactoryVersion(const QString& relative, const QByteArray& hash)
    {
        // Read only when a folder without a record meets a changed file.
        if (!Earlier)
            Earlier = ReadEarlierVersions(Factory.path());
        return Earlier->contains(QString::fromLatin1(hash) + QLatin1Char('\t') + relative);
    }

    bool CreateUserData(const QString& factoryPath, const QString& target)
    {
        const std::optional<QByteArray> bytes = TryReadFileBytes(factoryPath);
        if (bytes)
            return Write(target, *bytes);
        Result.Failed << target;
        return false;
    }

    bool Write(const QString& target, const QByteArray& bytes)
    {
        if (MakeFolderOf(target) && WriteFileBytesUnsynced(target, bytes))
            return true;
        Result.Failed << target;
        return false;
    }

    bool MakeFolderOf(const QString& target)
    {
        const QString folder = QFileInfo(target).path();
        // Thousands of files share a few hundred folders: each is made once.
        if (MadeFolders.contains(folder))
            return true;
        if (!QDir().mkpath(folder))
            return false;
        MadeFolders.insert(folder);
        return true;
    }

    // Empty folders of the factory tree matter too (user additions go there).
    // A folder with files comes with them: one whose files the user removed
    // (a country deleted in the place editor) stays removed with them.
    void CreateEmptyFolders()
    {
        QDirIterator dirs(Factory.path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (dirs.hasNext()) {
            const QString folder = dirs.next();
            if (QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
                QDir().mkpath(JoinPath(UserFolder, Factory.relativeFilePath(folder)));
        }
    }

    // The tree as this walk settled it. Not kept after a failure, so that the
    // next start tries again; nor when the factory tree changed during the
    // walk, which may have read the files before the change.
    void KeepStamp()
    {
        if (!Result.Failed.isEmpty() || !Before)
            return;
        const std::optional<TreeStamp> after = StampTree(Current.FactoryFolder, UserFolder);
        if (after && after->Factory == Before->Factory)
            Current.Stamp = after;
    }

    // The copies reach the disk before the record that says they are there.
    void SaveManifest()
    {
        if (Current == Previous)
            return;
        const QString path = JoinPath(UserFolder, SeedManifestName);
        SyncFileSystemOf(UserFolder);
        try {
            WriteSeedManifest(path, Current);
        } catch (const ZError&) {
            Result.Failed << path;
        }
    }

    const QDir Factory;
    const QString UserFolder;
    const std::optional<TreeStamp> Before;
    const SeedManifest Previous;
    const bool TimesTrusted;
    const QHash<QString, ListedFile> Listed;
    QSet<QString> MadeFolders;
    SeedManifest Current;
    SeedResult Result;
    std::optional<QSet<QString>> Earlier;
};

} // namespace

SeedResult SeedDataFolder(const QString& factoryFolder, const QString& userFolder)
{
    const QString factory = QDir(factoryFolder).absolutePath();
    const std::optional<TreeStamp> stamp = StampTree(factory, userFolder);
    if (stamp && ReadSeedHeader(JoinPath(userFolder, SeedManifestName)) == std::pair(factory, stamp))
        return {};
    return FolderSeeder(factoryFolder, userFolder, stamp).Run();
}

QStringList SeedMessages(const SeedResult& result)
{
    // A first start after an upgrade can name many files; the box stays
    // within the screen.
    constexpr int MaxNamesShown = 20;
    const auto message = [](const QString& headline, const QStringList& files) {
        QStringList lines = {headline};
        lines << files.mid(0, MaxNamesShown);
        if (files.size() > MaxNamesShown)
            lines << QStringLiteral("… +%1").arg(files.size() - MaxNamesShown);
        return lines.join(QLatin1Char('\n'));
    };
    QStringList messages;
    if (!result.Failed.isEmpty())
        messages << message(ErrorTexts.value(ErrorTextDataFolderIncomplete), result.Failed);
    if (!result.PutBack.isEmpty())
        messages << message(MsgFilesPutBack, result.PutBack);
    if (!result.KeptChanged.isEmpty())
        messages << message(ErrorTexts.value(ErrorTextFactoryVersionsBeside), result.KeptChanged);
    return messages;
}

QString FactoryDataFolder()
{
    const QStringList candidates = {ProgramFolder + QStringLiteral("data"),
                                    ProgramFolder + QStringLiteral("../share/zorvane/data"),
                                    SourceTreeDataFolder()};
    for (const QString& folder : candidates) {
        if (QFileInfo(folder).isDir())
            return QDir(folder).absolutePath();
    }
    return {};
}

SeedResult PrepareStartupState()
{
    DataFolder.clear();
    ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(userFolder);
    const QString factory = FactoryDataFolder();
    const SeedResult seeded = factory.isEmpty() ? SeedResult() : SeedDataFolder(factory, userFolder);
    RemoveStaleSaveCopies(userFolder, QDateTime::currentDateTime());
    QDir::setCurrent(userFolder);
    return seeded;
}
