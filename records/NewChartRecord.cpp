/*
 * Packs a new-chart entry into record text, with the city line split after its 11-character code.
 */
#include "records/NewChartRecord.h"

#include "calculation/ChartSettings.h"
#include "foundation/Utils.h"
#include "records/ChartRecord.h"

QString BuildChartRecord(const NewChartEntry& entry)
{
    return MakeChartRecord(entry.local, entry.modeLetter, ArrayToTimestamp(entry.universal), entry.name,
                           entry.sexOrKind,
                           MakeLocationString(Copy1(entry.cityLine, 1, 11), entry.countryCode, entry.regionCode,
                                              CopyFrom1(entry.cityLine, 12)));
}

QChar SexOrKindLetter(int sexItem, int kindItem)
{
    // A kind outranks the sex: item 1 reads letter 3 of ChartKindLetters. Sex is clamped, so -1
    // gives 'M'.
    if (kindItem > 0)
        return CharAt1(ChartKindLetters, kindItem + 2);
    return CharAt1(QStringLiteral("MFO"), std::clamp(sexItem, 0, 2) + 1);
}
