/*
 * Decides whether a stored record can be opened, which chart kind it gives and which local time
 * and offset its chart uses. The functions keep no state, so callers pass in the current kind and
 * the place's clock.
 */
#include "mainwindow/ChartOpening.h"

#include "calculation/ChartKinds.h"
#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "records/ChartRecord.h"

namespace {

bool IsDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // An empty field counts as not digits, so a blank stamp fails the record.
    return !text.isEmpty();
}

int OffsetBetween(const Timestamp& universalTime, const Timestamp& localTime)
{
    return CheckedNarrow(SecondsBetween(universalTime, localTime));
}

} // namespace

bool IsCompleteChartRecord(const QString& record)
{
    const ChartRecordFields fields = ChartRecordFields::Parse(record);
    return record.size() >= ChartRecordMinLength && IsDigits(fields.LocalStamp) && IsDigits(fields.UniversalStamp);
}

QChar KindOfRecord(QChar recordLetter, QChar currentKind, bool returnWithNatal, QChar currentRecordLetter,
                   QChar& gender)
{
    // A technique letter returns before gender is written, so the caller's value stays.
    if (IsKindIn(recordLetter, TechniqueKindLetters))
        return recordLetter;
    gender = recordLetter;
    if (IsKindIn(currentKind, DoubleChartKinds))
        return currentKind;
    // An F record gives N, or B when returnWithNatal is set and the current letter is S.
    QChar kind = QStringLiteral("MFO").contains(recordLetter) ? QLatin1Char('N') : recordLetter;
    if (returnWithNatal && currentRecordLetter == QLatin1Char('S'))
        kind = QLatin1Char('B');
    else if (returnWithNatal && currentRecordLetter == QLatin1Char('L'))
        kind = QLatin1Char('U');
    return kind;
}

bool HasTimeRegion(const QString& location)
{
    return Copy1(location, 12, 4) != QStringLiteral("0000");
}

RecordTime ResolveRecordTime(QChar timeBasis, const Timestamp& localTime, const Timestamp& universalTime,
                             const QString& location, const PlaceClock& clock)
{
    // With any other basis, or a region of 0000, the recorded stamps stand. R recomputes the local
    // time from the universal one; L keeps the local time and recomputes only the offset.
    const bool byRules = (timeBasis == QLatin1Char('L') || timeBasis == QLatin1Char('R')) && HasTimeRegion(location);
    if (!byRules)
        return {localTime, OffsetBetween(universalTime, localTime)};
    if (timeBasis == QLatin1Char('R')) {
        const Timestamp local = clock.ToLocal(universalTime);
        return {local, OffsetBetween(universalTime, local)};
    }
    return {localTime, OffsetBetween(clock.ToUniversal(localTime), localTime)};
}
