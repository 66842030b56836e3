#include "records/ChartDatabase.h"

#include "foundation/Errors.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartRecord.h"
#include "records/SectionTexts.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace {

enum class Encoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE };

struct DecodedDatabase {
    QStringList Lines;
    // Lines whose bytes were not valid UTF-8: their decoded text and the bytes
    // to write back in their place.
    QHash<QString, QList<QByteArray>> DamagedLines;
    Encoding Source = Encoding::Utf8;
    int UnreadableLines = 0;
};

// Contents already kept aside or written by this program: keeping them aside
// again would only pile up copies.
QSet<QByteArray>& SafeContents()
{
    static QSet<QByteArray> contents;
    return contents;
}

QByteArray Fingerprint(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Without a byte-order mark, UTF-16 shows itself by the zero high bytes of the
// digits that fill every record; UTF-8 text has no zero bytes at all.
Encoding GuessEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8WithMark;
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    const qsizetype sample = std::min<qsizetype>(bytes.size(), 4096) & ~qsizetype(1);
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
        evenZeros += bytes[i] == '\0' ? 1 : 0;
        oddZeros += bytes[i + 1] == '\0' ? 1 : 0;
    }
    const qsizetype pairs = sample / 2;
    if (pairs > 0 && oddZeros * 3 > pairs && evenZeros * 10 < pairs)
        return Encoding::Utf16LE;
    if (pairs > 0 && evenZeros * 3 > pairs && oddZeros * 10 < pairs)
        return Encoding::Utf16BE;
    return Encoding::Utf8;
}

// Lines end at CR LF, lone CR or lone LF; a final line break ends the last
// line rather than starting another.
template <typename Text, typename Char>
QList<Text> SplitAtLineBreaks(const Text& text, Char cr, Char lf)
{
    QList<Text> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != cr && text[i] != lf)
            continue;
        lines << text.mid(start, i - start);
        if (text[i] == cr && i + 1 < text.size() && text[i + 1] == lf)
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

void DecodeUtf8Lines(const QByteArray& bytes, DecodedDatabase& result)
{
    QStringDecoder whole(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = whole.decode(bytes);
    if (!whole.hasError()) {
        result.Lines = SplitAtLineBreaks(text, QChar(u'\r'), QChar(u'\n'));
        return;
    }
    // Only a damaged file is decoded line by line, to keep each damaged line's bytes.
    for (const QByteArray& raw : SplitAtLineBreaks(bytes, '\r', '\n')) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder.decode(raw);
        if (decoder.hasError())
            result.DamagedLines[line] << raw;
        result.Lines << line;
    }
}

void DecodeUtf16Lines(const QByteArray& bytes, QStringDecoder::Encoding encoding, DecodedDatabase& result)
{
    QStringDecoder decoder(encoding);
    const QString text = decoder.decode(bytes);
    result.Lines = SplitAtLineBreaks(text, QChar(u'\r'), QChar(u'\n'));
}

DecodedDatabase DecodeDatabase(const QByteArray& bytes)
{
    DecodedDatabase result;
    result.Source = GuessEncoding(bytes);
    switch (result.Source) {
    case Encoding::Utf8:
        DecodeUtf8Lines(bytes, result);
        break;
    case Encoding::Utf8WithMark:
        DecodeUtf8Lines(bytes.mid(3), result);
        break;
    case Encoding::Utf16LE:
        DecodeUtf16Lines(bytes.startsWith("\xFF\xFE") ? bytes.mid(2) : bytes, QStringDecoder::Utf16LE, result);
        break;
    case Encoding::Utf16BE:
        DecodeUtf16Lines(bytes.startsWith("\xFE\xFF") ? bytes.mid(2) : bytes, QStringDecoder::Utf16BE, result);
        break;
    }
    result.UnreadableLines = static_cast<int>(
        std::count_if(result.Lines.begin(), result.Lines.end(), [](const QString& line) { return !IsReadableDatabaseLine(line); }));
    return result;
}

QByteArray ReadDatabaseBytes()
{
    QFile file(DatabaseFileName());
    if (!file.exists())
        WriteTextLines(DatabaseFileName(), {});
    if (!file.open(QIODevice::ReadOnly))
        ThrowFileError(DatabaseFileName());
    return file.readAll();
}

bool NeedsKeepingAside(const DecodedDatabase& database)
{
    return database.Source != Encoding::Utf8 || !database.DamagedLines.isEmpty() || database.UnreadableLines > 0;
}

QString KeptFileName()
{
    const QString base = DatabaseFileName() + QLatin1Char('.')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base + QStringLiteral(".kept");
    for (int n = 2; QFile::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".kept");
    return name;
}

// The original goes aside before the first change of a file that holds lines
// the program cannot read or that an editor saved in another encoding.
void KeepOriginalAside(const QByteArray& original, const DecodedDatabase& database)
{
    if (!NeedsKeepingAside(database) || SafeContents().contains(Fingerprint(original)))
        return;
    WriteFileBytes(KeptFileName(), original);
    SafeContents().insert(Fingerprint(original));
}

// Lines that were read with damaged bytes get those bytes back, in the order
// they were read when several decode to the same text.
QByteArray EncodeDatabase(const QStringList& lines, const DecodedDatabase& read)
{
    QHash<QString, qsizetype> used;
    QByteArray bytes;
    for (const QString& line : lines) {
        const auto damaged = read.DamagedLines.constFind(line);
        if (damaged == read.DamagedLines.constEnd()) {
            bytes += line.toUtf8();
        } else {
            qsizetype& next = used[line];
            bytes += damaged->at(std::min(next, damaged->size() - 1));
            ++next;
        }
        bytes += "\r\n";
    }
    return bytes;
}

// Reads the file once, lets Change edit its lines and writes them back.
template <typename Change>
auto ChangeDatabase(Change change)
{
    const QByteArray original = ReadDatabaseBytes();
    const DecodedDatabase database = DecodeDatabase(original);
    QStringList lines = database.Lines;
    const auto result = change(lines);
    // A change that changes nothing leaves the file as it is, byte for byte.
    if (lines == database.Lines)
        return result;
    KeepOriginalAside(original, database);
    const QByteArray bytes = EncodeDatabase(lines, database);
    WriteFileBytes(DatabaseFileName(), bytes);
    SafeContents().insert(Fingerprint(bytes));
    return result;
}

bool SameRecordIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only readable lines are charts to compare with: a damaged line that happens
// to equal a chart but for letter case is never taken for it and dropped.
qsizetype IndexIgnoringCase(const QStringList& lines, const QString& record)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (SameRecordIgnoringCase(lines[i], record) && IsReadableDatabaseLine(lines[i]))
            return i;
    }
    return -1;
}

bool ContainsIgnoringCase(const QStringList& lines, const QString& record)
{
    return IndexIgnoringCase(lines, record) >= 0;
}

// The records the window hands over are trimmed lines; a line matches one
// only when it is the same text.
QSet<QString> ExactRecords(const QStringList& records)
{
    QSet<QString> set;
    for (const QString& record : records)
        set.insert(Trim(record));
    return set;
}

// The event file follows the chart to its new key; it never replaces the
// file of another chart that already has that key. False when it had to stay.
bool MoveRectificationFile(const QString& oldRecord, const QString& newRecord)
{
    const QString from = RectificationFileName(oldRecord);
    const QString to = RectificationFileName(newRecord);
    if (from == to || !QFile::exists(from))
        return true;
    return !QFile::exists(to) && QFile::rename(from, to);
}

} // namespace

QString DatabaseFileName()
{
    return DataFolder + QStringLiteral("Database.dat");
}

bool IsReadableDatabaseLine(const QString& line)
{
    return IsValidChartRecord(line) && !line.contains(QChar::ReplacementCharacter);
}

ChartDatabaseLines ReadChartDatabase()
{
    const DecodedDatabase database = DecodeDatabase(ReadDatabaseBytes());
    return {database.Lines, database.UnreadableLines};
}

QStringList LoadChartDatabase()
{
    return ReadChartDatabase().Lines;
}

void SaveChartDatabase(const QStringList& records)
{
    ChangeDatabase([&records](QStringList& lines) {
        lines = records;
        return true;
    });
}

QStringList KeptDatabaseFiles()
{
    const QFileInfo database(DatabaseFileName());
    QStringList names = database.dir().entryList({database.fileName() + QStringLiteral(".*.kept")}, QDir::Files,
                                                 QDir::Name);
    for (QString& name : names)
        name = database.dir().filePath(name);
    return names;
}

bool AddChartRecord(const QString& record)
{
    return ChangeDatabase([&record](QStringList& lines) {
        if (ContainsIgnoringCase(lines, record))
            return false;
        lines.prepend(record);
        return true;
    });
}

bool ReplaceChartRecord(const QString& oldRecord, const QString& newRecord)
{
    const bool followed = ChangeDatabase([&](QStringList& lines) {
        const qsizetype old = IndexIgnoringCase(lines, oldRecord);
        if (old >= 0)
            lines.removeAt(old);
        const bool followed = MoveRectificationFile(oldRecord, newRecord);
        if (!ContainsIgnoringCase(lines, newRecord))
            lines.prepend(newRecord);
        return followed;
    });
    if (!followed)
        ShowMsg(SectionText(LoadSectionTexts(QStringLiteral("Database"), 17), 17)
                    .arg(QDir::toNativeSeparators(RectificationFileName(oldRecord))));
    return followed;
}

void RemoveChartRecords(const QStringList& records)
{
    const QSet<QString> chosen = ExactRecords(records);
    ChangeDatabase([&chosen](QStringList& lines) {
        lines.removeIf([&chosen](const QString& line) { return chosen.contains(Trim(line)); });
        return true;
    });
}

void MoveChartRecordsToTop(const QStringList& records)
{
    const QSet<QString> chosen = ExactRecords(records);
    ChangeDatabase([&](QStringList& lines) {
        QSet<QString> present;
        for (const QString& line : lines)
            present.insert(Trim(line));
        QStringList result;
        for (const QString& record : records) {
            if (present.contains(Trim(record)))
                result << Trim(record);
        }
        for (const QString& line : lines) {
            if (!chosen.contains(Trim(line)))
                result << line;
        }
        lines = result;
        return true;
    });
}

int PrependChartRecords(const QStringList& records, bool validOnly)
{
    return ChangeDatabase([&](QStringList& lines) {
        // One pass over the file and one over the records: a restore of a
        // large database into a large one stays linear.
        QSet<QString> present;
        for (const QString& line : lines) {
            if (IsReadableDatabaseLine(line))
                present.insert(line.toCaseFolded());
        }
        QStringList added;
        for (const QString& record : records) {
            if ((validOnly && !IsValidChartRecord(record)) || present.contains(record.toCaseFolded()))
                continue;
            present.insert(record.toCaseFolded());
            added << record;
        }
        lines = added + lines;
        return static_cast<int>(added.size());
    });
}
