/*
 * Builds the texts of the strength settings boxes, each list in ascending order without gaps,
 * because the position of an item is the stored value. Adding, dropping or reordering items would
 * change the meaning of saved settings.
 */
#include "horary/StrengthSettingsItems.h"

#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <cstdlib>

namespace {

constexpr int HighestWeight = 10;
constexpr int OrbStepMinutes = 5;
constexpr int HighestOrbDegree = 10;
constexpr int HighestPercent = 100;

} // namespace

QStringList StrengthWeightItems()
{
    QStringList items;
    // The index is the weight plus 10: "–10" is item 0 and the neutral weight item 10.
    for (int weight = -HighestWeight; weight <= HighestWeight; ++weight) {
        QString item = PlusMinusChar(weight) + QString::number(std::abs(weight));
        if (item == QLatin1String("+0"))
            item = QStringLiteral("  0");
        items << item.replace(QLatin1Char('-'), QChar(0x2013));
    }
    return items;
}

QStringList StarOrbItems()
{
    QStringList items;
    // Twelve items per degree, so 1° 30' is item 12 + 6 = 18 and the closing 10° 00' item 120.
    for (int degree = 0; degree < HighestOrbDegree; ++degree)
        for (int minutes = 0; minutes < 60; minutes += OrbStepMinutes)
            items << QString::number(degree) + QStringLiteral("° ") + IntToStrZero(minutes, 2) + QLatin1Char('\'');
    items << QString::number(HighestOrbDegree) + QStringLiteral("° 00'");
    return items;
}

QStringList PercentItems()
{
    QStringList items;
    for (int percent = 0; percent <= HighestPercent; ++percent)
        items << IntToStrSpace(percent, 2);
    return items;
}
