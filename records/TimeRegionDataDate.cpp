/*
 * Finds the date stamp of the time-region data by taking the first valid "Date=" line of a text
 * file, and works out the limit five days later. An empty stamp stands for an unknown date and
 * passes through the limit as empty.
 */
#include "records/TimeRegionDataDate.h"

#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/TimeRegions.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString DateKey = QStringLiteral("Date=");
constexpr int FiveDays = 5 * 86400;

// Fourteen digits naming a moment that exists, after the no-date stamp.
bool IsRealTimestamp(const QString& text)
{
    const auto asciiDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (text.size() != 14 || !std::all_of(text.begin(), text.end(), asciiDigit))
        return false;
    // The stamp must survive the round trip through the normalized fields unchanged, so one that
    // normalization alters is refused.
    return text > NoDateTimestamp && ArrayToTimestamp(NormalizeDateTime(TimestampToArray(text))) == text;
}

} // namespace

Timestamp ReadTimeRegionDataDate(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return {};
    for (const QString& raw : ReadTextLines(path)) {
        const QString line = Trim(raw);
        // A "Date=" line with an unusable stamp does not end the search; a later valid one still
        // counts.
        if (line.startsWith(DateKey) && IsRealTimestamp(line.mid(DateKey.size())))
            return line.mid(DateKey.size());
    }
    return {};
}

Timestamp TimeRegionDataDate()
{
    return ReadTimeRegionDataDate(TRDataFolder() + QStringLiteral("UpdateList.dat"));
}

Timestamp TimeRegionDataLimitOf(const Timestamp& dataDate)
{
    return dataDate.isEmpty() ? Timestamp() : AddSecondsTimestamp(dataDate, FiveDays);
}
