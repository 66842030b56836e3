#include "records/NewChartRecord.h"

#include "calculation/ChartSettings.h"
#include "foundation/Utils.h"
#include "foundation/StartupState.h"
#include "records/DatabaseList.h"

#include <QFile>

namespace {
constexpr int NameWidth = 24;
} // namespace

QString BuildChartRecord(const NewChartEntry& entry)
{
    return entry.local + entry.modeLetter + ArrayToTimestamp(entry.universal)
           + PadRightTo(Trim(entry.name), NameWidth) + entry.sexOrKind + Copy1(entry.cityLine, 1, 11)
           + entry.countryCode + entry.regionCode + CopyFrom1(entry.cityLine, 12);
}

QChar SexOrKindLetter(int sexItem, int kindItem)
{
    if (kindItem > 0)
        return CharAt1(ChartKindLetters, kindItem + 2);
    return CharAt1(QStringLiteral("MFO"), std::clamp(sexItem, 0, 2) + 1);
}

QStringList StoreChartRecord(const QStringList& lines, const QString& record, const QString& edited)
{
    QStringList result = lines;
    if (!edited.isEmpty()) {
        const auto old = std::find_if(result.begin(), result.end(),
                                      [&edited](const QString& line) { return IsSameRecord(line, edited); });
        if (old != result.end())
            result.erase(old);
    }
    if (!ContainsRecord(result, record))
        result.prepend(record);
    return result;
}

QString RectificationFilePath(const QString& record)
{
    return DataFolder + QStringLiteral("Rectification/") + Copy1(record, 1, 14) + Copy1(record, 54, 12)
           + QStringLiteral(".dat");
}

void MoveRectificationFile(const QString& oldRecord, const QString& newRecord)
{
    const QString from = RectificationFilePath(oldRecord), to = RectificationFilePath(newRecord);
    if (from != to && QFile::exists(from) && !QFile::exists(to))
        QFile::rename(from, to);
}
