/*
 * Turns angles in degrees or arc seconds, and fixed-column codes, into display text, and reads
 * coordinates back out of such codes. Angles pass through SplitArcSeconds and are put together
 * with zero-padded fields, while codes are cut by position with Copy1 and DigitsAt, so a misplaced
 * column ends in a conversion error or a wrong name. FormatSignPosition takes the text
 * FormatLongitude makes within a sign, which ties the two layouts together. Names are looked up
 * through CheckedAt in the language's lists at the time of the call.
 */
#include "foundation/utils/PositionText.h"

#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

#include <cmath>

namespace {

const QChar SecondsMark(0x0022);
const QChar DegreeSign(0x00B0);
const QChar MiddleDot(0x00B7);

struct ArcParts {
    int degrees;
    int minutes;
    int seconds;
};

// Expects a non-negative count, since the remainders of a negative one would be negative too;
// callers pass a normalized, absolute or folded value. 163845 gives 45 degrees, 30 minutes and 45
// seconds.
ArcParts SplitArcSeconds(int secs) { return {secs / 3600, secs % 3600 / 60, secs % 60}; }

QString TwoDigits(int value) { return IntToStrZero(value, 2); }

// A point number of a code: house cusps 51..62 index the point names from 26.
int PointNameIndex(int code) { return code > 50 ? code - 25 : code; }

// A field cut short by the end of the text, or holding a blank, fails in StrToIntChecked instead
// of reading as a smaller number, except that a field missing only its last digits still reads as
// what is left.
int DigitsAt(const QString& text, int position, int count)
{
    return StrToIntChecked(Copy1(text, position, count));
}

} // namespace

// Within the sign the sign number stands in brackets, counted from 1: 45.5 degrees gives
// 15[02]30'00" with seconds and 15[02]30' without. FormatSignPosition depends on these columns.
QString FormatLongitude(LongitudeTextOptions options, double x)
{
    const double a = Norm360(x);
    QString text;
    if (options.withSeconds) {
        // Rounded to whole seconds before the split; a value that rounds up to
        // the full circle is 0.
        const ArcParts parts = SplitArcSeconds(NormArcSec(DegToArcSec(a)));
        text = options.withinSign ? TwoDigits(parts.degrees % 30) + QLatin1Char('[')
                                        + TwoDigits(parts.degrees / 30 + 1) + QLatin1Char(']')
               : options.padDegrees ? IntToStrZero(parts.degrees, 3) + DegreeSign
                                    : QString::number(parts.degrees) + DegreeSign;
        return text + TwoDigits(parts.minutes) + QLatin1Char('\'') + TwoDigits(parts.seconds) + SecondsMark;
    }
    const int d = TruncToInt(a);
    // Capped at 59 and not carried into the degree: 29.999 leaves 59.94 minutes, which would round
    // to 60, and reads 29 degrees 59 minutes, so the position stays in its own degree and sign.
    const int minutes = std::min(RoundToInt((a - d) * 60.0), 59);
    text = options.withinSign ? TwoDigits(d % 30) + QLatin1Char('[') + TwoDigits(d / 30 + 1) + QLatin1Char(']')
           : options.padDegrees ? IntToStrZero(d, 3) + DegreeSign
                                : QString::number(d) + DegreeSign;
    return text + TwoDigits(minutes) + QLatin1Char('\'');
}

QString FormatSignPosition(const QString& packed)
{
    // The last column read is 11, the second digit of the seconds; the closing mark in column 12
    // may be absent.
    if (packed.size() < 11)
        ThrowRangeError(QStringLiteral("sign position"));
    return Copy1(packed, 1, 2) + QLatin1Char(' ') + CheckedAt(SignNames, DigitsAt(packed, 4, 2))
           + QLatin1Char(' ') + Copy1(packed, 7, 2) + QStringLiteral("' ") + Copy1(packed, 10, 2) + SecondsMark;
}

// The hemisphere letter carries the sign, so the split works on the absolute value; exactly 0
// reads as N.
QString FormatLatitude(double x)
{
    const ArcParts parts = SplitArcSeconds(DegToArcSec(std::fabs(x)));
    return TwoDigits(parts.degrees) + NarrowSpace + QLatin1Char(x < 0 ? 'S' : 'N') + NarrowSpace
           + TwoDigits(parts.minutes) + QLatin1Char('\'') + NarrowSpace + TwoDigits(parts.seconds) + SecondsMark;
}

QString FormatArcSec(long long secs)
{
    const ArcParts parts = SplitArcSeconds(ArcSecDistance(secs));
    return QString::number(parts.degrees) + DegreeSign + NarrowSpace + TwoDigits(parts.minutes)
           + QLatin1Char('\'') + NarrowSpace + TwoDigits(parts.seconds) + SecondsMark;
}

QString MotionText(QChar letter)
{
    // Indexed by the letter's position in "RST", where 0 means not found, so an unknown letter
    // gives no mark. The order here must follow that string.
    static const QString marks[] = {QString(), QStringLiteral("R"), QString(QChar(0x015A)),
                                    QString(QChar(0x0218))};
    return marks[Pos1(QString(letter), QStringLiteral("RST"))];
}

// The columns are ddNmmdddEmm: 52N30013E25 gives 52.5 and about 13.4167. A letter other than S or
// W counts as north or east, and a field that is not a number fails.
std::array<double, 2> ParseLocationCoords(const QString& location)
{
    double latitude = DigitsAt(location, 1, 2) + DigitsAt(location, 4, 2) / 60.0;
    double longitude = DigitsAt(location, 6, 3) + DigitsAt(location, 10, 2) / 60.0;
    // The sign goes on after the minutes are added, so that they increase the distance from zero
    // in the south and west as well.
    if (CharAt1(location, 3) == QLatin1Char('S'))
        latitude = -latitude;
    if (CharAt1(location, 9) == QLatin1Char('W'))
        longitude = -longitude;
    return {latitude, longitude};
}

QString FormatLocationCoords(const QString& location)
{
    return Copy1(location, 1, 2) + NarrowSpace + CharAt1(location, 3) + NarrowSpace + Copy1(location, 4, 2)
           + QLatin1Char(' ') + MiddleDot + QLatin1Char(' ') + Copy1(location, 6, 3) + NarrowSpace
           + CharAt1(location, 9) + NarrowSpace + Copy1(location, 10, 2);
}

QString LocationPlaceText(const QString& location)
{
    QString text = CopyFrom1(location, 16);
    const QString country = Copy1(location, 12, 2);
    // Columns 12 and 13 hold the country, with 00 for none; a string that ends with the
    // coordinates has no such columns and gets no comma.
    if (location.size() > 11 && country != QStringLiteral("00"))
        text += QStringLiteral(", ") + country.toUpper();
    return text;
}

QString CoordsToDecimalText(const std::array<double, 2>& coords)
{
    QStringList parts;
    for (const double value : coords) {
        // Written as a negated comparison so that NaN fails too. The limit also keeps the value
        // times 10000 well inside a long long.
        if (!(std::fabs(value) <= 1e12))
            ThrowOverflowError();
        // Whole ten-thousandths first, so that 50.99999 reads 51.0000.
        const auto scaled = static_cast<long long>(RoundHalfEven(std::fabs(value) * 10000.0));
        // Kept apart from the digits because a whole part of 0 cannot carry it: -0.5 scales to
        // 5000 and reads -0.5000.
        const QString sign = value < 0 ? QStringLiteral("-") : QString();
        parts << sign + QString::number(scaled / 10000) + QLatin1Char('.') + IntToStrZero(scaled % 10000, 4);
    }
    return parts.join(QLatin1Char(','));
}

QString FormatAspectCode(const QString& code)
{
    // Reading the angle as a number drops its leading zeros, so 060 shows as 60. The dots on both
    // sides let the searches below match 777 and 888 as a whole field, and they are replaced
    // together with it.
    QString text = CheckedAt(PointNames, PointNameIndex(DigitsAt(code, 1, 2))) + MiddleDot
                   + QString::number(DigitsAt(code, 3, 3)) + MiddleDot;
    const QString parallel = QString(MiddleDot) + QStringLiteral("777") + MiddleDot;
    const QString contraparallel = QString(MiddleDot) + QStringLiteral("888") + MiddleDot;
    qsizetype at = text.indexOf(parallel);
    if (at >= 0)
        text.replace(at, parallel.size(), QStringLiteral(" ll "));
    at = text.indexOf(contraparallel);
    if (at >= 0)
        text.replace(at, contraparallel.size(), QString(NarrowSpace) + QStringLiteral("-ll-") + NarrowSpace);
    return text + CheckedAt(PointNames, PointNameIndex(DigitsAt(code, 6, 2)));
}

// Column 1 is the kind, 2-3 a number, 4-6 an angle and 7-8 a point. E0509003 starts with 5 and 90
// and ends with the name of point 3; a kind other than E or e swaps the two ends.
QString FormatPointCode(const QString& code)
{
    const QString first = QString::number(DigitsAt(code, 2, 2));
    const QString angle = QString::number(DigitsAt(code, 4, 3));
    const QString point = CheckedAt(PointNames, DigitsAt(code, 7, 2));
    const QChar kind = CharAt1(code, 1);
    if (kind == QLatin1Char('E') || kind == QLatin1Char('e'))
        return first + MiddleDot + angle + MiddleDot + point;
    return point + MiddleDot + angle + MiddleDot + first;
}

bool IsMainAspectAngle(int angle)
{
    // 777 is the parallel of FormatAspectCode; its counterpart 888 is not in the list.
    static const std::vector<int> main = {0, 40, 51, 60, 72, 90, 120, 150, 180, 777};
    return IndexOfInt(angle, main) >= 0;
}

QChar GetPairTypeChar(const QString& genders, int relationshipItem)
{
    // Without a chosen item the letters decide: MF and FM both occur in "MFM" and give L. The
    // length test shuts out an empty, single or triple text, which "MFM" also contains.
    if (relationshipItem <= 0)
        return QStringLiteral("MFM").contains(genders) && genders.size() == 2 ? QLatin1Char('L') : QLatin1Char('R');
    // An item past the five named types reads as relatives, the neutral set.
    const QChar letter = relationshipItem <= 5 ? CharAt1(QStringLiteral("LCRIB"), relationshipItem) : QLatin1Char('R');
    if (letter == QLatin1Char('L') && genders == QStringLiteral("MM"))
        return QLatin1Char('M');
    if (letter == QLatin1Char('L') && genders == QStringLiteral("FF"))
        return QLatin1Char('F');
    return letter;
}
