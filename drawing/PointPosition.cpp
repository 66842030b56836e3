/*
 * Rearranges the packed longitude text into degrees, a gap for the sign glyph, and minutes and
 * seconds, handing the sign number back separately.
 */
#include "drawing/PointPosition.h"

#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

QString PointPositionText(double longitude, int& sign)
{
    // Counted from 1, the packed text holds degrees at 1-2, the sign at 4-5 and minutes from 7.
    const QString packed = FormatLongitude({true, true, true}, longitude);
    sign = StrToIntChecked(Copy1(packed, 4, 2));
    QString text = Copy1(packed, 1, 2) + QStringLiteral("     ") + CopyFrom1(packed, 7);
    const int minutes = text.indexOf(QLatin1Char('\''));
    if (minutes >= 0)
        text.replace(minutes, 1, QStringLiteral("'\u202F"));
    return text;
}
