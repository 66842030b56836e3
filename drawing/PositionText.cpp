/*
 * Turns numbers and fixed-layout strings into the texts the chart page writes. Angles, hours and
 * UTC offsets share one splitter that rounds to whole seconds before dividing; the callers then
 * pad, join and add a sign or letter. PointPositionText cuts its result out of the packed sign
 * text by character position, so those two layouts must change together. Nothing is kept between
 * calls.
 */
#include "drawing/PositionText.h"

#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <cmath>

namespace {

const QChar Narrow(0x202F);

struct Dms {
    long long degrees = 0;
    int minutes = 0;
    int seconds = 0;
};

Dms SplitDegrees(double value)
{
    const long long total = std::llround(std::abs(value) * 3600.0);
    return {total / 3600, static_cast<int>(total / 60 % 60), static_cast<int>(total % 60)};
}

QString Two(long long v) { return IntToStrZero(v, 2); }

} // namespace

QString MotionMarkText(QChar letter)
{
    if (letter == QLatin1Char('R'))
        return QStringLiteral("R");
    if (letter == QLatin1Char('S'))
        return QString(QChar(0x015A));
    if (letter == QLatin1Char('T'))
        return QString(QChar(0x0218));
    return {};
}

QString PackedSignPosition(double longitude)
{
    // Rounding can lift a value just below 360 to a full circle, which the modulo takes back to
    // the first sign. For 40.5 the total is 145800, the sign index 1 and the rest 10.5 degrees,
    // giving 10[02]30'00".
    const long long total = std::llround(Norm360(longitude) * 3600.0) % ArcSecondsPerCircle;
    const long long sign = total / (30 * 3600);
    const Dms inSign = SplitDegrees((total - sign * 30 * 3600) / 3600.0);
    return Two(inSign.degrees) + QLatin1Char('[') + Two(sign + 1) + QLatin1Char(']') + Two(inSign.minutes)
           + QLatin1Char('\'') + Two(inSign.seconds) + QLatin1Char('"');
}

QString PointPositionText(double longitude, int& sign)
{
    const QString packed = PackedSignPosition(longitude);
    sign = StrToIntChecked(Copy1(packed, 4, 2));
    // Characters 3 to 6 of the packed text are the bracketed sign, so the minutes start at
    // character 7.
    QString text = Copy1(packed, 1, 2) + QStringLiteral("     ") + CopyFrom1(packed, 7);
    text.replace(text.indexOf(QLatin1Char('\'')), 1, QString(QLatin1Char('\'')) + Narrow);
    return text;
}

QString DegreesText(double degrees, bool threeDigits)
{
    const Dms d = SplitDegrees(Norm360(degrees));
    // Rounding may still leave 360 degrees after Norm360, as for 359.99999; the modulo shows that
    // as 0.
    const QString deg = threeDigits ? IntToStrZero(d.degrees % 360, 3) : QString::number(d.degrees % 360);
    return deg + QChar(0x00B0) + Two(d.minutes) + QLatin1Char('\'') + Two(d.seconds) + QLatin1Char('"');
}

QString LatitudeText(double degrees)
{
    const Dms d = SplitDegrees(degrees);
    return Two(d.degrees) + Narrow + (degrees < 0 ? QLatin1Char('S') : QLatin1Char('N')) + Narrow + Two(d.minutes)
           + QLatin1Char('\'') + Narrow + Two(d.seconds) + QLatin1Char('"');
}

QString HoursText(double hours)
{
    const Dms h = SplitDegrees(hours);
    return QString::number(h.degrees) + QLatin1Char(':') + Two(h.minutes) + QLatin1Char(':') + Two(h.seconds);
}

QString UtcOffsetText(int seconds)
{
    const Dms h = SplitDegrees(seconds / 3600.0);
    QString text = QString::number(h.degrees);
    // Minutes are also written when only the seconds are non-zero, so 3605 reads 1:00:05 and not
    // 1:05.
    if (h.minutes != 0 || h.seconds != 0)
        text += QLatin1Char(':') + Two(h.minutes);
    if (h.seconds != 0)
        text += QLatin1Char(':') + Two(h.seconds);
    return QString(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+')) + Narrow + text;
}

QString LocationCoordsText(const QString& location)
{
    // Fixed columns: degrees 1-2, letter 3 and minutes 4-5, then degrees 6-8, letter 9 and minutes
    // 10-11.
    return Copy1(location, 1, 2) + Narrow + CharAt1(location, 3) + Narrow + Copy1(location, 4, 2)
           + QStringLiteral(" \u00B7 ") + Copy1(location, 6, 3) + Narrow + CharAt1(location, 9) + Narrow
           + Copy1(location, 10, 2);
}

QString LocationPlaceName(const QString& location)
{
    QString text = CopyFrom1(location, 16);
    const QString country = Copy1(location, 12, 2);
    // A country of "00" or blanks counts as none and leaves the bare place name.
    if (location.size() > 11 && country != QStringLiteral("00") && !Trim(country).isEmpty())
        text += QStringLiteral(", ") + country.toUpper();
    return text;
}

QString FillTimePattern(const TimeArray& time, const QString& pattern)
{
    // Fields a short time array lacks read as 0.
    const auto field = [&time](int i) { return i < static_cast<int>(time.size()) ? time[i] : 0; };
    const int month = field(1);
    QString text = pattern;
    // The brackets belong to each placeholder, so [mmm] cannot match inside [mmmm]. A month
    // outside the name list falls back to its number.
    const QList<std::pair<QString, QString>> replacements = {
        {QStringLiteral("[yyyy]"), IntToStrZero(field(0), 4)},
        {QStringLiteral("[y]"), QString::number(field(0))},
        {QStringLiteral("[mmmm]"), MonthNames.value(month, QString::number(month))},
        {QStringLiteral("[mmm]"), MonthNames.value(month, QString::number(month)).left(3)},
        {QStringLiteral("[mm]"), Two(month)},
        {QStringLiteral("[m]"), QString::number(month)},
        {QStringLiteral("[dd]"), Two(field(2))},
        {QStringLiteral("[ d]"), IntToStrSpace(field(2), 2)},
        {QStringLiteral("[d]"), QString::number(field(2))},
        {QStringLiteral("[th]"), QString()},
        {QStringLiteral("[HH]"), Two(field(3))},
        {QStringLiteral("[ H]"), IntToStrSpace(field(3), 2)},
        {QStringLiteral("[H]"), QString::number(field(3))},
        {QStringLiteral("[nn]"), Two(field(4))},
        {QStringLiteral("[n]"), QString::number(field(4))},
        {QStringLiteral("[ss]"), Two(field(5))},
        {QStringLiteral("[s]"), QString::number(field(5))},
    };
    for (const auto& [placeholder, value] : replacements)
        text.replace(placeholder, value);
    return text;
}
