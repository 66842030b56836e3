#pragma once
// One rule for every file the program reads from the user's data folder: a
// file that fails its check is kept aside under a name that says so
// ("Palette.dat.2026-12-12-1405.damaged"), the factory copy takes its place,
// the user is told once which file was replaced and where the damaged one is,
// and the program goes on. Only a missing or damaged factory copy stops the
// operation, with a message that names the file and says what to do.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

using DataLinesCheck = std::function<bool(const QStringList& lines)>;
using DataBytesCheck = std::function<bool(const QByteArray& bytes)>;

// The longest line any data file of the program holds, with room to spare;
// a longer one is damage, not text.
constexpr int LongestDataLine = 8192;

// Whether a list file holds at least one line and every line but the blank
// ones passes IsLine (given the line trimmed).
bool IsListOfLines(const QStringList& lines, const std::function<bool(const QString& line)>& isLine);

// Bytes that can be a text file of the program: UTF-8 (a byte-order mark
// allowed), no control characters but tab and line ends, no line longer than
// LongestDataLine.
bool IsPlainText(const QByteArray& bytes);

// The installed copy of a file of the data folder: the same relative path in
// FactoryDataFolder(). Empty when Path lies outside the data folder.
QString InstalledCopyOf(const QString& path);

// The lines of Path once they pass IsValid. A missing file is restored from
// FactoryPath silently; a file that is not plain text or fails IsValid is
// kept aside and replaced by it, and the user is told. Fails with the
// damaged-factory error when FactoryPath is missing or fails too (the user's
// file is then left as it is). FactoryPath defaults to InstalledCopyOf(Path).
QStringList ReadCheckedLines(const QString& path, const DataLinesCheck& isValid);
QStringList ReadCheckedLines(const QString& path, const QString& factoryPath, const DataLinesCheck& isValid);

// ReadCheckedLines for a file with a line of no length of its own among its
// first ClosedLines lines (flags, one for each entry of a list that may
// grow): only the line end after it shows that it was not cut short, so a
// file that stops inside one of those lines is damage. A file that stops
// after them without a last line end is whole, as an editor may leave it.
QStringList ReadCheckedLinesClosedTo(const QString& path, const QString& factoryPath, int closedLines,
                                     const DataLinesCheck& isValid);

// The same rule for a file read whole as bytes (a picture); the factory copy
// is copied as it is.
QByteArray ReadCheckedBytes(const QString& path, const DataBytesCheck& isValid);
QByteArray ReadCheckedBytes(const QString& path, const QString& factoryPath, const DataBytesCheck& isValid);

// Whether the file at Path is plain text whose lines pass IsValid; a missing
// or unreadable file is not.
bool IsValidDataFile(const QString& path, const DataLinesCheck& isValid);

// While a hold lives, notices of replaced files wait; when the last hold ends
// they are shown together in one message. Start-up holds them until the
// interface language is loaded.
class RepairNoticeHold {
public:
    RepairNoticeHold();
    ~RepairNoticeHold();
    RepairNoticeHold(const RepairNoticeHold&) = delete;
    RepairNoticeHold& operator=(const RepairNoticeHold&) = delete;
};

// The name the damaged file at Path is kept under at the moment Stamp
// ("yyyy-MM-dd-HHmm"), not taken by an earlier one.
QString DamagedCopyPath(const QString& path, const QString& stamp);
