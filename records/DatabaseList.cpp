#include "records/DatabaseList.h"

#include "calculation/ChartSettings.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"

#include <QCollator>
#include <algorithm>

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

// Key and list line are compared as one text, so equal keys order by the
// shown kind letter, then the date.
QStringList SortedByKey(const QStringList& listLines, DatabaseSort sort)
{
    QStringList keyed;
    for (const QString& line : listLines)
        keyed << PadRightTo(SortKeyOf(ChartRecordFields::Parse(RecordOfListLine(line)), sort), SortKeyWidth) + line;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList sorted;
    for (const QString& line : keyed)
        sorted << line.mid(SortKeyWidth);
    return sorted;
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
    const ChartRecordFields fields = ChartRecordFields::Parse(record);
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
           + Trim(record);
}

QString RecordOfListLine(const QString& line)
{
    return CopyFrom1(line, DatabaseRecordColumn);
}

QStringList ListDatabase(const QStringList& fileLines, const DatabaseListRequest& request)
{
    const QString accepted = AcceptedKindLetters(request.filterItem);
    const bool adding = !request.keptSelection.isEmpty();
    QStringList records = request.keptSelection;
    for (const QString& line : fileLines) {
        const QString record = Trim(line);
        if (!IsReadableDatabaseLine(record) || (adding && ContainsRecord(request.keptSelection, record)))
            continue;
        const QChar kind = ChartRecordFields::Parse(record).Kind;
        if (kind.isNull() || !accepted.contains(kind))
            continue;
        if (request.matchesCriteria && !request.matchesCriteria(record))
            continue;
        records << record;
    }
    QStringList lines;
    for (const QString& record : records)
        lines << BuildDatabaseListLine(record, request.kindLetters);
    if (request.sort != DatabaseSort::FileOrder)
        lines = SortedByKey(lines, request.sort);
    return lines;
}
