#include "foundation/utils/TextFiles.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString CrLf = QStringLiteral("\r\n");

std::function<void(const QString& path)> ReadObserver;

QString DecodeUtf8(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

QStringList SplitLines(const QString& text)
{
    QString unified = text;
    unified.replace(CrLf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = unified.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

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

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (ReadObserver)
        ReadObserver(path);
    if (!file.open(QIODevice::ReadOnly))
        ThrowFileError(path);
    return file.readAll();
}

QStringList TextLinesOf(const QByteArray& bytes)
{
    return SplitLines(DecodeUtf8(bytes));
}

QStringList ReadTextLines(const QString& path)
{
    return TextLinesOf(ReadFileBytes(path));
}

void WriteTextLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        ThrowFileError(path);
}

QString LoadTextFile(const QString& path, const QString& separator)
{
    QString result;
    for (const QString& line : ReadTextLines(path))
        result += separator + Trim(line);
    return result;
}

void SaveTextUtf8(const QString& path, const QString& text)
{
    WriteTextLines(path, {text});
}

void RemoveLineFromFile(const QString& path, const QString& line)
{
    QStringList lines = ReadTextLines(path);
    lines.removeAll(line);
    WriteTextLines(path, lines);
}

void ReplaceLineInFile(const QString& oldLine, const QString& newLine, const QString& path)
{
    const QString trimmedOld = Trim(oldLine);
    QStringList kept;
    for (const QString& line : SplitLines(Trim(LoadTextFile(path, CrLf)))) {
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
    if (!dir.exists(folder) && !dir.mkdir(folder))
        ThrowFileError(folder);
    const QString path = JoinPath(folder, fileName);
    if (QFile::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ThrowFileError(path);
}

bool CopyFileOver(const QString& source, const QString& target)
{
    if (!QFile::exists(source))
        return false;
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}

bool CopyDatFiles(const QString& sourceFolder, const QString& targetRoot, const QString& subFolder)
{
    const QString targetFolder = JoinPath(targetRoot, subFolder);
    if (!targetRoot.isEmpty() && !QDir().exists(targetFolder) && !QDir().mkdir(targetFolder))
        return false;
    bool allCopied = true;
    const QStringList names = QDir(sourceFolder).entryList(QDir::Files);
    for (const QString& name : names) {
        if (name.endsWith(QStringLiteral(".dat")))
            allCopied = CopyFileOver(JoinPath(sourceFolder, name), JoinPath(targetFolder, name)) && allCopied;
    }
    return allCopied;
}
