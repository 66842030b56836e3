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

// A text's place in the user's collation, made once so that sorting compares
// keys only. The C locale's collator compares case-folded code points, which
// its sort keys do not reproduce.
struct CollationKey {
    QString Folded;                       // in the C locale
    std::optional<QCollatorSortKey> Sort; // in every other locale
    bool operator<(const CollationKey& other) const
    {
        return Sort ? Sort->compare(*other.Sort) < 0 : Folded < other.Folded;
    }
};

// The case-insensitive collation of the interface locale.
class Collation {
public:
    // The keys of Count texts, made in parallel with one collator per thread.
    template <typename TextOf>
    std::vector<CollationKey> Keys(size_t count, TextOf textOf) const
    {
        std::vector<CollationKey> keys(count);
        ForSlices(count, [&](size_t begin, size_t end) {
            QCollator collator(Locale);
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            for (size_t i = begin; i < end; ++i) {
                if (CodePoints)
                    keys[i].Folded = textOf(i).toCaseFolded();
                else
                    keys[i].Sort = collator.sortKey(textOf(i));
            }
        });
        return keys;
    }

    // Two neighbouring keys of equal width that the rest of their lines may
    // order either way: equal in the C locale, else differing at most in
    // accents or case (the collation weighs letters before accents over the
    // whole text).
    bool Tied(const QString& a, const QString& b) const
    {
        return CodePoints ? QString::compare(a, b, Qt::CaseInsensitive) == 0 : SameBaseLetters(a, b);
    }

private:
    QLocale Locale;
    bool CodePoints = Locale.language() == QLocale::C;
};

// The positions 0..Count-1 in the order of their keys, equal keys in place.
std::vector<int> StableOrder(const std::vector<CollationKey>& keys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    return order;
}

using Run = std::pair<size_t, size_t>; // [begin, end) of an order

// The parts of Runs where neighbours in Order have tied texts.
template <typename TextOf>
std::vector<Run> TiedRuns(const std::vector<int>& order, const std::vector<Run>& runs, const Collation& collation,
                          TextOf textOf)
{
    std::vector<Run> tied;
    for (const auto& [first, last] : runs) {
        for (size_t begin = first; begin < last;) {
            size_t end = begin + 1;
            while (end < last && collation.Tied(textOf(order[end - 1]), textOf(order[end])))
                ++end;
            if (end - begin > 1)
                tied.emplace_back(begin, end);
            begin = end;
        }
    }
    return tied;
}

// Orders each run of Order by the texts of its positions.
template <typename TextOf>
void OrderRuns(std::vector<int>& order, const std::vector<Run>& runs, const Collation& collation, TextOf textOf)
{
    std::vector<int> positions;
    for (const auto& [begin, end] : runs)
        positions.insert(positions.end(), order.begin() + static_cast<qsizetype>(begin),
                         order.begin() + static_cast<qsizetype>(end));
    const std::vector<CollationKey> keys =
        collation.Keys(positions.size(), [&](size_t i) { return textOf(positions[i]); });
    std::vector<size_t> keyOf(order.size());
    for (size_t i = 0; i < positions.size(); ++i)
        keyOf[positions[i]] = i;
    for (const auto& [begin, end] : runs)
        std::stable_sort(order.begin() + static_cast<qsizetype>(begin), order.begin() + static_cast<qsizetype>(end),
                         [&](int a, int b) { return keys[keyOf[a]] < keys[keyOf[b]]; });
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

namespace {

// Whether each entry passes, by its index. Criteria compute a chart for every
// record, and the ephemeris library reads its files a stretch of time at a
// time: taken in the order of their moments, the records need a small part
// of the reads that the file's order costs. The list keeps the file's order.
template <typename Passes>
std::vector<char> PassingEntries(const DatabaseEntries& entries, const Passes& passes, bool computesCharts)
{
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    if (computesCharts) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return entries[a].Fields.UniversalStamp < entries[b].Fields.UniversalStamp;
        });
    }
    std::vector<char> passed(entries.size(), 0);
    for (const int i : order)
        passed[i] = passes(entries[i]);
    return passed;
}

} // namespace

DatabaseListing::DatabaseListing(std::shared_ptr<const DatabaseEntries> entries, const DatabaseListRequest& request)
    : KindLetters(request.kindLetters)
{
    const QString accepted = AcceptedKindLetters(request.filterItem);
    QSet<QString> kept;
    for (const QString& record : request.keptSelection)
        kept.insert(IdentityOf(record));
    const auto passes = [&](const DatabaseEntry& entry) {
        const QChar kind = entry.Fields.Kind;
        return !kind.isNull() && accepted.contains(kind) && (kept.isEmpty() || !kept.contains(IdentityOf(entry.Record)))
               && (!request.matchesCriteria || request.matchesCriteria(entry));
    };
    const std::vector<char> passed = PassingEntries(*entries, passes, static_cast<bool>(request.matchesCriteria));
    if (request.keptSelection.isEmpty()) {
        Entries = std::move(entries);
        for (size_t i = 0; i < Entries->size(); ++i)
            if (passed[i])
                Rows.push_back(static_cast<int>(i));
    } else {
        // The kept records come first, whatever their kind; the file adds the
        // records that pass and are not among them.
        auto combined = std::make_shared<DatabaseEntries>();
        for (const QString& record : request.keptSelection) {
            Rows.push_back(static_cast<int>(combined->size()));
            combined->push_back(EntryOf(Trim(record)));
        }
        for (size_t i = 0; i < entries->size(); ++i) {
            if (!passed[i])
                continue;
            Rows.push_back(static_cast<int>(combined->size()));
            combined->push_back((*entries)[i]);
        }
        Entries = std::move(combined);
    }
    Lines = ListLinesFor(Entries, KindLetters);
    if (request.sort != DatabaseSort::FileOrder)
        SortRows(request.sort);
}

// The list is ordered by the text key + list line under the user's collation,
// which weighs the letters of the whole text before its accents and case. The
// rows are ordered by their fixed-width keys first; runs of tied keys by the
// shown part of their lines, whose trailing blanks weigh least and are left
// out; and only rows whose shown parts tie as well by their whole texts. So
// most rows never have a line made for sorting, and few a long collation key.
void DatabaseListing::SortRows(DatabaseSort sort)
{
    const Collation collation;
    std::vector<QString> keys(Rows.size());
    for (size_t i = 0; i < Rows.size(); ++i)
        keys[i] = PadRightTo(SortKeyOf((*Entries)[Rows[i]].Fields, sort), SortKeyWidth);
    std::vector<int> order = StableOrder(collation.Keys(keys.size(), [&keys](size_t i) { return keys[i]; }));

    const auto keyOf = [&keys](int position) -> const QString& { return keys[position]; };
    const std::vector<Run> tiedKeys = TiedRuns(order, {{0, order.size()}}, collation, keyOf);
    MakeLines(order, tiedKeys);
    const auto shownOf = [this](int position) {
        return TrimRight(LineOfEntry(Rows[position]).left(DatabaseRecordColumn - 1));
    };
    OrderRuns(order, tiedKeys, collation, shownOf);
    const std::vector<Run> tiedLines = TiedRuns(order, tiedKeys, collation, shownOf);
    OrderRuns(order, tiedLines, collation, [&](int position) { return keys[position] + LineOfEntry(Rows[position]); });

    std::vector<int> sorted;
    sorted.reserve(order.size());
    for (const int i : order)
        sorted.push_back(Rows[i]);
    Rows = std::move(sorted);
}

// The lines of the rows in Runs, made in parallel, each into its own slot.
void DatabaseListing::MakeLines(const std::vector<int>& order, const std::vector<std::pair<size_t, size_t>>& runs) const
{
    std::vector<int> positions;
    for (const auto& [begin, end] : runs)
        positions.insert(positions.end(), order.begin() + static_cast<qsizetype>(begin),
                         order.begin() + static_cast<qsizetype>(end));
    ForSlices(positions.size(), [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            LineOfEntry(Rows[positions[i]]);
    });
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
