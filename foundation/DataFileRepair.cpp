/*
 * Reads data files through a caller's check and puts the factory copy in place of a file that is
 * missing or fails it. The line-based readers wrap their check into a check on bytes, and
 * ReadCheckedBytes does the reading, the setting aside and the replacing for all of them.
 * Replacements are noted in a list shared by the whole process, which is shown at once or, while a
 * RepairNoticeHold lives, when the last hold ends. The counter and the list have no lock, so
 * repairs and holds belong on one thread.
 */
#include "foundation/DataFileRepair.h"

#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <optional>

namespace {

struct RepairNotice {
    QString replaced;
    QString keptAs;
};

// Counts the living holds, so nested ones work: notices wait until it is back at 0.
int NoticeHolds = 0;
std::vector<RepairNotice> PendingNotices;

void ShowPendingNotices()
{
    if (PendingNotices.empty())
        return;
    QStringList parts;
    for (const RepairNotice& notice : PendingNotices)
        parts << WithPathsOnOwnLines(ErrorText(ErrorTextFileReplaced), {notice.replaced, notice.keptAs});
    // Emptied before the message appears, so a repair noted while the message is open starts a new
    // list and the old notices are not shown twice.
    PendingNotices.clear();
    ShowMsg(parts.join(QStringLiteral("\n\n")));
}

QString ShownPath(const QString& path)
{
    // Made absolute because the user has to find the file, and a relative path would depend on the
    // working directory.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

void NoteRepair(const QString& path, const QString& keptAs)
{
    PendingNotices.push_back({ShownPath(path), ShownPath(keptAs)});
    if (NoticeHolds == 0)
        ShowPendingNotices();
}

bool HasOnlyTextCharacters(const QString& text)
{
    int lineLength = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lineLength = 0;
            continue;
        }
        const bool control = (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F;
        // PlainTextOf strips a byte-order mark at the start, so one met here sits inside the text
        // and counts as damage.
        const bool undecodable = c == QChar::ReplacementCharacter || c == QChar::ByteOrderMark;
        // Only accepted characters are counted, tabs included: a line of 8192 passes and the next
        // character fails it. Line ends reset the count. Empty text passes, so a caller that needs
        // content must test for it.
        if (control || undecodable || ++lineLength > LongestDataLine)
            return false;
    }
    return true;
}

// The bytes of the factory copy when they pass IsValid; Path names the file
// to repair, for the message when no copy can be named.
QByteArray FactoryBytes(const QString& path, const QString& factoryPath, const DataBytesCheck& isValid)
{
    if (factoryPath.isEmpty())
        ThrowDamagedFactoryError(ShownPath(path));
    // A copy that is missing, unreadable or fails the check ends at the same error below, which
    // names the factory file. The copy has to pass the very check the user's file failed.
    try {
        if (QFileInfo(factoryPath).isFile()) {
            QByteArray bytes = ReadFileBytes(factoryPath);
            if (isValid(bytes))
                return bytes;
        }
    } catch (const ZError&) {
        // An unreadable factory copy is as useless as a damaged one.
    }
    ThrowDamagedFactoryError(ShownPath(factoryPath));
}

void WriteBytesAtomically(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves no half-written file under this path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        ThrowFileError(path);
}

// The text of Bytes when they can be a text file of the program.
std::optional<QString> PlainTextOf(const QByteArray& bytes)
{
    // Stateless makes the decoder report a sequence cut off at the end of the bytes as an error,
    // so a file that stops inside a character is rejected.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion to QString does the decoding, so hasError tells something only after this
    // line.
    QString text = decoder.decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    if (decoder.hasError() || !HasOnlyTextCharacters(text))
        return std::nullopt;
    return text;
}

// The lines of Bytes when they are plain text whose lines pass IsValid;
// decoded and split once, as the check and the reader both need them.
std::optional<QStringList> CheckedLinesOf(const QByteArray& bytes, const DataLinesCheck& isValid)
{
    const std::optional<QString> text = PlainTextOf(bytes);
    if (!text)
        return std::nullopt;
    QStringList lines = SplitTextLines(*text);
    if (!isValid(lines))
        return std::nullopt;
    return lines;
}

// Turns a check on lines into one on bytes. The check is copied into the result, which may
// therefore outlive the caller's argument.
DataBytesCheck TextCheck(const DataLinesCheck& isValid)
{
    return [isValid](const QByteArray& bytes) { return CheckedLinesOf(bytes, isValid).has_value(); };
}

} // namespace

bool IsListOfLines(const QStringList& lines, const std::function<bool(const QString& line)>& isLine)
{
    int count = 0;
    for (const QString& raw : lines) {
        const QString line = Trim(raw);
        if (line.isEmpty())
            continue;
        if (!isLine(line))
            return false;
        ++count;
    }
    // Blank lines are not counted, so an empty file or one of blank lines only is not a list.
    return count > 0;
}

bool IsPlainText(const QByteArray& bytes)
{
    return PlainTextOf(bytes).has_value();
}

QString InstalledCopyOf(const QString& path)
{
    // With the data folder "data/", the path "data/lists/a.dat" becomes "lists/a.dat", which is
    // then looked up below the factory folder.
    QString relative = !DataFolder.isEmpty() && path.startsWith(DataFolder) ? path.mid(DataFolder.size()) : path;
    if (QDir::isAbsolutePath(relative))
        relative = QDir::current().relativeFilePath(relative);
    // Cleaning moves any remaining ".." to the front, where the test below finds it: "a/../../b"
    // becomes "../b" and is refused.
    relative = QDir::cleanPath(relative);
    const QString factory = FactoryDataFolder();
    if (factory.isEmpty() || relative.startsWith(QStringLiteral("..")))
        return {};
    return JoinPath(factory, relative);
}

QString DamagedCopyPath(const QString& path, const QString& stamp)
{
    const QString stem = path + QLatin1Char('.') + stamp;
    QString copy = stem + QStringLiteral(".damaged");
    // A second damaged copy within the same minute gets "-2" after the stamp, the next "-3", so an
    // earlier copy keeps its name.
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".damaged");
    return copy;
}

QStringList ReadCheckedLines(const QString& path, const DataLinesCheck& isValid)
{
    return ReadCheckedLines(path, InstalledCopyOf(path), isValid);
}

QStringList ReadCheckedLines(const QString& path, const QString& factoryPath, const DataLinesCheck& isValid)
{
    // The bytes the check passes last are the ones returned: their lines are
    // kept rather than decoded again.
    QStringList lines;
    // The bytes returned are not needed. When no version passes the check, the call throws and the
    // empty list is never returned.
    ReadCheckedBytes(path, factoryPath, [&lines, &isValid](const QByteArray& bytes) {
        std::optional<QStringList> checked = CheckedLinesOf(bytes, isValid);
        if (checked)
            lines = std::move(*checked);
        return checked.has_value();
    });
    return lines;
}

QStringList ReadCheckedLinesClosedTo(const QString& path, const QString& factoryPath, int closedLines,
                                     const DataLinesCheck& isValid)
{
    QStringList lines;
    ReadCheckedBytes(path, factoryPath, [&lines, closedLines, &isValid](const QByteArray& bytes) {
        std::optional<QStringList> checked = CheckedLinesOf(bytes, isValid);
        // Split lines hide whether the last one had its line end.
        const bool lastClosed = bytes.endsWith('\n') || bytes.endsWith('\r');
        // A last line without its line end does not count as closed. With 3 closed lines required,
        // "a\nb\nc" counts 3 - 1 = 2 and fails, while "a\nb\nc\nd" counts 4 - 1 = 3 and passes.
        if (!checked || checked->size() - (lastClosed ? 0 : 1) < closedLines)
            return false;
        lines = std::move(*checked);
        return true;
    });
    return lines;
}

QByteArray ReadCheckedBytes(const QString& path, const DataBytesCheck& isValid)
{
    return ReadCheckedBytes(path, InstalledCopyOf(path), isValid);
}

QByteArray ReadCheckedBytes(const QString& path, const QString& factoryPath, const DataBytesCheck& isValid)
{
    const bool present = QFileInfo::exists(path);
    if (present) {
        // An error while reading an existing file goes to the caller: only content that was read
        // and failed the check leads to a replacement.
        QByteArray bytes = ReadFileBytes(path);
        if (isValid(bytes))
            return bytes;
    }
    // Fetched before the rename below, so the user's file is moved only once a valid replacement
    // is in memory.
    const QByteArray factory = FactoryBytes(path, factoryPath, isValid);
    if (present) {
        const QString keptAs =
            DamagedCopyPath(path, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")));
        // A failed rename stops here, before the write could destroy the damaged content.
        if (!QFile::rename(path, keptAs))
            ThrowFileError(path);
        WriteBytesAtomically(path, factory);
        // Noted only after the write has succeeded. If it fails, the path stays empty and the next
        // read restores the file as a missing one, without a notice.
        NoteRepair(path, keptAs);
    } else {
        // The folder may be missing along with the file. The result is not tested, because without
        // a folder the write below fails and throws.
        QDir().mkpath(QFileInfo(path).path());
        WriteBytesAtomically(path, factory);
    }
    return factory;
}

// Only looks: unlike the readers above, it neither repairs nor notes anything, and a read error
// counts as not valid.
bool IsValidDataFile(const QString& path, const DataLinesCheck& isValid)
{
    try {
        return QFileInfo(path).isFile() && TextCheck(isValid)(ReadFileBytes(path));
    } catch (const ZError&) {
        return false;
    }
}

RepairNoticeHold::RepairNoticeHold()
{
    ++NoticeHolds;
}

RepairNoticeHold::~RepairNoticeHold()
{
    if (--NoticeHolds > 0)
        return;
    try {
        ShowPendingNotices();
    } catch (...) {
        // A notice must never turn the end of a failed start into a crash.
    }
}
