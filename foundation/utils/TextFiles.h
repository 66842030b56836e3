#pragma once
// Reading and writing the program's text files. Files are read as UTF-8 (a
// byte-order mark is dropped) with lines ending at CR LF, CR or LF; they are
// written as UTF-8 without a byte-order mark, every line ending in CR LF, and
// always through a temporary file renamed into place, so a crash or a full
// disk never leaves half a file behind.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The lines of a file, untrimmed; an empty list when the file does not exist.
// A file that exists but cannot be read fails with the file error.
QStringList ReadTextLines(const QString& path);
// The lines of a text, split at CR LF, CR or LF; a final line break ends the
// last line rather than starting an empty one.
QStringList SplitTextLines(const QString& text);
// The bytes of a file; empty when it does not exist. A file that exists but
// cannot be read fails with the file error.
QByteArray ReadFileBytes(const QString& path);
// The bytes of a regular file; nothing when it cannot be opened or read to its end.
std::optional<QByteArray> TryReadFileBytes(const QString& path);
// Whether a regular file holds exactly these bytes, read a piece at a time: a large file is
// compared without a copy of it. False when it cannot be read.
bool FileHoldsBytes(const QString& path, const QByteArray& bytes);
// A file's bytes as text: UTF-8, a byte-order mark at the start left out.
QString DecodeUtf8(QByteArray bytes);
// The lines of a file's bytes, decoded as ReadTextLines decodes them.
QStringList TextLinesOf(const QByteArray& bytes);
// Called with the path of every file read through this unit; lets a test see
// which files a piece of the program reads. Pass nullptr to stop.
void SetTextFileReadObserver(std::function<void(const QString& path)> observer);
// Writes the lines, each followed by CR LF, replacing the file atomically;
// fails with the file error when the file cannot be written.
void WriteTextLines(const QString& path, const QStringList& lines);
// Writes Bytes as the whole file, replacing it atomically; fails with the file
// error when the file cannot be written.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

QString LoadTextFile(const QString& path, const QString& separator);
void SaveTextUtf8(const QString& path, const QString& text);
void RemoveLineFromFile(const QString& path, const QString& line);
void ReplaceLineInFile(const QString& oldLine, const QString& newLine, const QString& path);
void InsertSortedInFile(const QString& path, const QString& line, int keyLength);
void EnsureFile(const QString& folder, const QString& fileName);

// These report success to the caller instead of failing the operation.
// WriteFileBytes, telling a failure by false.
bool TryWriteFileBytes(const QString& path, const QByteArray& bytes);
// WriteTextLines, telling a failure by false.
bool TryWriteTextLines(const QString& path, const QStringList& lines);
// The same without waiting for the disk, for writing many files at once: a
// killed process still leaves the old file or the new one, and one
// SyncFileSystemOf afterwards makes the lot survive a power failure.
bool WriteFileBytesUnsynced(const QString& path, const QByteArray& bytes);
// The same for a copy of Source, made by the kernel without reading the file
// into memory. The size copied, or nothing when the copy failed.
std::optional<qint64> CopyFileUnsynced(const QString& source, const QString& target);
bool SyncFileSystemOf(const QString& path);
bool CopyFileOver(const QString& source, const QString& target);
bool CopyDatFiles(const QString& sourceFolder, const QString& targetRoot, const QString& subFolder);

// Joins a folder and a name with exactly one '/' between them.
QString JoinPath(const QString& folder, const QString& name);
