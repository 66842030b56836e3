#include "records/DatabaseList.h"

#include "calculation/ChartSettings.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "records/ChartDatabase.h"

#include <QCollator>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

const QString RecordKindLetters = QStringLiteral("MFOEIHD");
constexpr int DisplayWidth = 33;
constexpr int SortKeyWidth = 45;

QString SortKeyOf(const ChartRecordFields& record, DatabaseSort sort)
{
    switch (sort) {
    case DatabaseSort::FileOrder:
        return QString();
    case DatabaseSort::Name:
        return record.Name.toUpper();
    case DatabaseSort::Kind:
        return record.Kind.isNull() ? QString() : QString(record.Kind);
    case DatabaseSort::Date:
        return record.LocalStamp + (record.TimeMode.isNull() ? QString() : QString(record.TimeMode));
    case DatabaseSort::Place:
        return (record.Place + QStringLiteral(", ") + record.Country).toUpper();
    }
    return QString();
}

QString ShownKindLetter(QChar kind, const QString& kindLetters)
{
    const qsizetype position = kind.isNull() ? -1 : RecordKindLetters.indexOf(kind);
    return position >= 0 ? Copy1(kindLetters, static_cast<int>(position) + 1, 1) : QStringLiteral("?");
}

QString ListLineOf(const DatabaseEntry& entry, const QString& kindLetters)
{
    const ChartRecordFields& fields = entry.Fields;
    const TimeArray local = TimestampToArray(fields.LocalStamp);
    QChar mode = fields.TimeMode;
    if (mode == QLatin1Char('L'))
        mode = QLatin1Char(' ');
    const QString display = ShownKindLetter(fields.Kind, kindLetters) + QString(5, QLatin1Char(' '))
                            + FormatDate(local, DatePatterns[4]) + QStringLiteral("  ")
                            + FormatTime(local, QStringLiteral("[HH]:[nn]:[ss]")) + QLatin1Char(' ') + mode
                            + QString(11, QLatin1Char(' '));
    return PadRightTo(PadRightTo(display, DisplayWidth) + LocationPlaceText(fields.Location()),
                      DatabaseRecordColumn - 1)
           + entry.Record;
}

// Runs Work(begin, end) over 0..Count in parallel slices; every slice writes
// only its own elements.
template <typename Work>
void ForSlices(size_t count, Work work)
{
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    if (count < 2000 || threads == 1) {
        work(size_t(0), count);
        return;
    }
    const size_t slice = (count + threads - 1) / threads;
    std::vector<std::thread> running;
    for (size_t begin = 0; begin < count; begin += slice)
        running.emplace_back(work, begin, std::min(count, begin + slice));
    for (std::thread& thread : running)
        thread.join();
}

// The collation keys of Count texts, made in parallel with one collator per
// thread.
template <typename NewCollator, typename TextOf>
std::vector<QCollatorSortKey> CollationKeys(size_t count, NewCollator newCollator, TextOf textOf)
{
    std::vector<std::optional<QCollatorSortKey>> made(count);
    ForSlices(count, [&](size_t begin, size_t end) {
        const QCollator collator = newCollator();
        for (size_t i = begin; i < end; ++i)
            made[i] = collator.sortKey(textOf(i));
    });
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    for (std::optional<QCollatorSortKey>& key : made)
        keys.push_back(std::move(*key));
    return keys;
}

// The text without accents and letter case: keys equal here may be ordered
// differently by the rest of their lines.
QString BaseLetters(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            base += c;
    }
    return base.toCaseFolded();
}

// Keys that differ first at two different letters without accents differ in
// their letters; only other differences need the full comparison.
bool SameBaseLetters(const QString& a, const QString& b)
{
    qsizetype p = 0;
    const qsizetype shorter = std::min(a.size(), b.size());
    while (p < shorter && a[p] == b[p])
        ++p;
    if (p == a.size() && p == b.size())
        return true;
    const auto plain = [](QChar c) {
        return c.category() != QChar::Mark_NonSpacing && c.decompositionTag() == QChar::NoDecomposition;
    };
    if (p < shorter && plain(a[p]) && plain(b[p]) && QChar::toCaseFolded(a[p].unicode()) != QChar::toCaseFolded(b[p].unicode()))
        return false;
    return BaseLetters(a) == BaseLetters(b);
}

// The list lines of the last database listed, kept for the next listing of
// the same records in the same language.
struct ListLineCache {
    std::weak_ptr<const DatabaseEntries> Entries;
    QString KindLetters;
    QString DatePattern;
    std::shared_ptr<std::vector<QString>> Lines;
};

std::shared_ptr<std::vector<QString>> ListLinesFor(const std::shared_ptr<const DatabaseEntries>& entries,
                                                   const QString& kindLetters)
{
    static ListLineCache cache;
    if (cache.Entries.lock() != entries || cache.KindLetters != kindLetters || cache.DatePattern != DatePatterns[4]) {
        cache = {entries, kindLetters, DatePatterns[4], std::make_shared<std::vector<QString>>(entries->size())};
    }
    return cache.Lines;
}

DatabaseEntry EntryOf(const QString& record)
{
    return {record, ChartRecordFields::Parse(record)};
}

QString IdentityOf(const QString& record)
{
    return Trim(record).toCaseFolded();
}

// What identifies the file's content: an atomic save always gives it a new
// inode, another writer a new time or size.
struct FileIdentity {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    long long ModifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOfFile(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size,
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

} // namespace

bool IsSameRecord(const QString& a, const QString& b)
{
    return Trim(a).compare(Trim(b), Qt::CaseInsensitive) == 0;
}

bool ContainsRecord(const QStringList& records, const QString& record)
{
    return std::any_of(records.begin(), records.end(),
                       [&record](const QString& line) { return IsSameRecord(line, record); });
}

QString AcceptedKindLetters(int filterItem)
{
    if (filterItem <= 0)
        return QStringLiteral("MFO");
    return Copy1(ChartKindLetters, filterItem + 2, 1);
}

QString BuildDatabaseListLine(const QString& record, const QString& kindLetters)
{
    return ListLineOf(EntryOf(Trim(record)), kindLetters);
}

QString RecordOfListLine(const QString& line)
{
    return CopyFrom1(line, DatabaseRecordColumn);
}

DatabaseEntries ParseDatabaseEntries(const QStringList& lines)
{
    DatabaseEntries entries;
    entries.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines) {
        const QString record = Trim(line);
        if (IsReadableDatabaseLine(record))
            entries.push_back(EntryOf(record));
    }
    return entries;
}

LoadedDatabase LoadDatabaseEntries()
{
    static QString lastPath;
    static FileIdentity lastIdentity;
    static LoadedDatabase last;
    const QString path = DatabaseFileName();
    const FileIdentity identity = IdentityOfFile(path);
    if (last.Entries && identity.Exists && path == lastPath && identity == lastIdentity)
        return last;
    const ChartDatabaseLines file = ReadChartDatabase();
    last = {std::make_shared<const DatabaseEntries>(ParseDatabaseEntries(file.Lines)), file.UnreadableLines};
    lastPath = path;
    // Reading creates a missing file; a change made while reading is seen next time.
    lastIdentity = identity.Exists ? identity : IdentityOfFile(path);
    return last;
}

DatabaseListing::DatabaseListing(std::shared_ptr<const DatabaseEntries> entries, const DatabaseListRequest& request)
    : KindLetters(request.kindLetters)
{
    const QString accepted = AcceptedKindLetters(request.filterItem);
    const auto passes = [&](const DatabaseEntry& entry) {
        const QChar kind = entry.Fields.Kind;
        return !kind.isNull() && accepted.contains(kind)
               && (!request.matchesCriteria || request.matchesCriteria(entry.Record));
    };
    if (request.keptSelection.isEmpty()) {
        Entries = std::move(entries);
        for (size_t i = 0; i < Entries->size(); ++i)
            if (passes((*Entries)[i]))
                Rows.push_back(static_cast<int>(i));
    } else {
        // The kept records come first, whatever their kind; the file adds the
        // records that pass and are not among them.
        QSet<QString> kept;
        auto combined = std::make_shared<DatabaseEntries>();
        for (const QString& record : request.keptSelection) {
            kept.insert(IdentityOf(record));
            Rows.push_back(static_cast<int>(combined->size()));
            combined->push_back(EntryOf(Trim(record)));
        }
        for (const DatabaseEntry& entry : *entries) {
            if (kept.contains(IdentityOf(entry.Record)) || !passes(entry))
                continue;
            Rows.push_back(static_cast<int>(combined->size()));
            combined->push_back(entry);
        }
        Entries = std::move(combined);
    }
    Lines = ListLinesFor(Entries, KindLetters);
    if (request.sort != DatabaseSort::FileOrder)
        SortRows(request.sort);
}

// The list is ordered by the text key + list line under the user's collation
// (the C locale's collator compares case-folded code points). As the key has a
// fixed width, the rows are ordered by their keys first, and only runs of rows
// whose keys differ at most in accents or case are ordered again by the whole
// text, so most list lines are never made for sorting.
void DatabaseListing::SortRows(DatabaseSort sort)
{
    const size_t count = Rows.size();
    std::vector<QString> keys(count);
    for (size_t i = 0; i < count; ++i)
        keys[i] = PadRightTo(SortKeyOf((*Entries)[Rows[i]].Fields, sort), SortKeyWidth);
    const QLocale locale;
    const bool codePoints = locale.language() == QLocale::C;
    const auto newCollator = [&locale] {
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        return collator;
    };

    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::vector<QCollatorSortKey> keyOrder;
    if (codePoints) {
        for (QString& key : keys)
            key = key.toCaseFolded();
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    } else {
        keyOrder = CollationKeys(count, newCollator, [&keys](size_t i) { return keys[i]; });
        std::stable_sort(order.begin(), order.end(),
                         [&keyOrder](int a, int b) { return keyOrder[a].compare(keyOrder[b]) < 0; });
    }

    // Runs of rows whose keys differ at most in accents or case (in the C
    // locale: not at all).
    const auto tiedKeys = [&keys, codePoints](int a, int b) {
        return codePoints ? keys[a] == keys[b] : SameBaseLetters(keys[a], keys[b]);
    };
    std::vector<std::pair<size_t, size_t>> runs;
    std::vector<int> tied;
    for (size_t begin = 0; begin < count;) {
        size_t end = begin + 1;
        while (end < count && tiedKeys(order[end - 1], order[end]))
            ++end;
        if (end - begin > 1) {
            runs.emplace_back(begin, end);
            tied.insert(tied.end(), order.begin() + static_cast<qsizetype>(begin), order.begin() + static_cast<qsizetype>(end));
        }
        begin = end;
    }

    // Whole texts of the tied rows, made in parallel.
    ForSlices(tied.size(), [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            LineOfEntry(Rows[tied[i]]);
    });
    std::vector<QString> foldedTexts(codePoints ? count : 0);
    std::vector<QCollatorSortKey> textOrder;
    if (codePoints) {
        for (const int i : tied)
            foldedTexts[i] = keys[i] + LineOfEntry(Rows[i]).toCaseFolded();
    } else {
        const std::vector<QCollatorSortKey> tiedKeys = CollationKeys(
            tied.size(), newCollator, [&](size_t i) { return keys[tied[i]] + LineOfEntry(Rows[tied[i]]); });
        textOrder.assign(count, tiedKeys.empty() ? QCollatorSortKey(keyOrder.front()) : tiedKeys.front());
        for (size_t i = 0; i < tied.size(); ++i)
            textOrder[tied[i]] = tiedKeys[i];
    }
    const auto textLess = [&](int a, int b) {
        return codePoints ? foldedTexts[a] < foldedTexts[b] : textOrder[a].compare(textOrder[b]) < 0;
    };
    for (const auto& [begin, end] : runs)
        std::stable_sort(order.begin() + static_cast<qsizetype>(begin), order.begin() + static_cast<qsizetype>(end),
                         textLess);

    std::vector<int> sorted;
    sorted.reserve(count);
    for (const int i : order)
        sorted.push_back(Rows[i]);
    Rows = std::move(sorted);
}

const DatabaseEntry& DatabaseListing::EntryAt(int row) const
{
    return (*Entries)[CheckedAt(Rows, row)];
}

const QString& DatabaseListing::LineOfEntry(int entry) const
{
    QString& line = (*Lines)[entry];
    if (line.isEmpty())
        line = ListLineOf((*Entries)[entry], KindLetters);
    return line;
}

const QString& DatabaseListing::LineAt(int row) const
{
    return LineOfEntry(CheckedAt(Rows, row));
}

QStringList DatabaseListing::Records() const
{
    QStringList records;
    records.reserve(size());
    for (const int entry : Rows)
        records << (*Entries)[entry].Record;
    return records;
}

QStringList ListDatabase(const QStringList& fileLines, const DatabaseListRequest& request)
{
    const DatabaseListing listing(std::make_shared<const DatabaseEntries>(ParseDatabaseEntries(fileLines)), request);
    QStringList lines;
    for (int row = 0; row < listing.size(); ++row)
        lines << listing.LineAt(row);
    return lines;
}
