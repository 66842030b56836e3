/*
 * Builds the strings under which interpretation sections are filed and picks which of several
 * candidate keys a loaded text answers. The plain key builders only pad and join numbers and never
 * look at a text. Aspects and natal arcs go in two steps: one function lists the candidates, then
 * FindAspectSection or ChooseNatalArcKey tries them against a ReportText, from the specific to the
 * general. ParseNatalArcLine then splits a body line into the houses and sex that decide whether
 * it applies.
 */
#include "calculation/Planets.h"
#include "interpretation/ReportKeys.h"

#include "interpretation/AspectHeader.h"

#include "foundation/utils/Strings.h"

namespace {

constexpr int NorthNode = 11;
using Points::SouthNode;

const QString KeyDot = QStringLiteral(".");

QString TwoDigits(int value)
{
    return IntToStrZero(value, 2);
}

QString JoinKey(const QStringList& parts)
{
    return parts.join(KeyDot);
}

// Natal arcs of the hard family share the square's texts, the easy family the sextile's.
int GroupedNatalArcCode(int aspectCode)
{
    switch (aspectCode) {
    case 45:
    case 135:
    case 180:
        return 90;
    case 30:
    case 120:
        return 60;
    default:
        return aspectCode;
    }
}

bool TakesSoftArcFallbacks(int aspectCode)
{
    // Callers pass the ungrouped code, so 0 and 150, which GroupedNatalArcCode leaves alone, are
    // listed beside the easy arcs.
    return aspectCode == 0 || aspectCode == 30 || aspectCode == 60 || aspectCode == 120 || aspectCode == 150;
}

// The shared natal-arc texts of a point: group "99" for Jupiter, Saturn,
// Uranus, Pluto and the south node, group "96" for every other point.
QString NatalArcPointGroup(int point)
{
    const bool firstGroup = point == 5 || point == 7 || point == 8 || point == 10 || point == 12;
    return firstGroup ? QStringLiteral("99") : QStringLiteral("96");
}

QStringList NatalArcKeysFor(int house, int code, int point)
{
    const QString prefix = TwoDigits(house) + KeyDot + IntToStrZero(code, 3) + KeyDot;
    return {prefix + TwoDigits(point), prefix + NatalArcPointGroup(point), prefix + QStringLiteral("00")};
}

} // namespace

QString PointTopicCode(int point)
{
    return TwoDigits(point == SouthNode ? NorthNode : point);
}

QString PlanetSignKey(int point, int sign)
{
    return JoinKey({PointTopicCode(point), TwoDigits(sign)});
}

QString PlanetHouseKey(int point, int house)
{
    return JoinKey({PointTopicCode(point), QStringLiteral("H"), TwoDigits(house)});
}

QString PlanetMotionKey(int point, QChar motionLetter)
{
    return JoinKey({QString(motionLetter), PointTopicCode(point)});
}

QString HouseSignKey(int house, int sign)
{
    return JoinKey({TwoDigits(house), TwoDigits(sign)});
}

QString HouseRulerKey(int house, int rulerHouse)
{
    return JoinKey({QStringLiteral("R"), TwoDigits(house), TwoDigits(rulerHouse)});
}

QString HouseCoRulerKey(int house, int coRulerHouse)
{
    return JoinKey({QStringLiteral("C"), TwoDigits(house), TwoDigits(coRulerHouse)});
}

QString LunarDayKey(int day)
{
    return TwoDigits(day);
}

QString MoonSignKey(int sign)
{
    return TwoDigits(sign);
}

// Keeps the point's own code, without the folding of the south node into the north node that
// PointTopicCode does.
QString RetroPlanetKey(int point)
{
    return TwoDigits(point);
}

QString AspectCodeText(int aspectCode)
{
    switch (aspectCode) {
    case 777:
        return QStringLiteral("PAR");
    case 888:
        return QStringLiteral("CPR");
    case 501:
        return QStringLiteral("MRR");
    case 502:
        return QStringLiteral("MRE");
    case 503:
        return QStringLiteral("MRD");
    case 504:
        return QStringLiteral("MRF");
    default:
        return IntToStrZero(aspectCode, 3);
    }
}

bool IsAspectKeyCode(const QString& code)
{
    // Built once, on the first call, through AspectCodeText, so the accepted spellings cannot
    // drift from those written into keys.
    static const QStringList known = [] {
        QStringList codes;
        for (const int angle : AspectAnglesByValue)
            codes << AspectCodeText(angle);
        for (const int reception : {501, 502, 503, 504})
            codes << AspectCodeText(reception);
        return codes;
    }();
    return known.contains(code);
}

QString AspectSectionKeys::FirstKey() const
{
    return JoinKey({Left, FirstCode, Right});
}

QString AspectSectionKeys::FallbackKey(const QString& aliasCode) const
{
    return JoinKey({Left, aliasCode, Right});
}

AspectSectionKeys NatalAspectKeys(int point1, int aspectCode, int point2)
{
    const QString code = AspectCodeText(aspectCode);
    const QString a = TwoDigits(point1);
    const QString b = TwoDigits(point2);
    // Comparing text gives numeric order only because both codes are padded to two digits: points
    // 10 and 4 with aspect 90 give "04.090.10", while an unpadded "4" would sort after "10".
    return a <= b ? AspectSectionKeys{a, b, code, code} : AspectSectionKeys{b, a, code, code};
}

AspectSectionKeys SynastryAspectKeys(int point1, int aspectCode, int point2, QChar gender1, QChar gender2)
{
    const QString code = AspectCodeText(aspectCode);
    if (gender1 == QLatin1Char('M') && gender2 == QLatin1Char('F'))
        return {TwoDigits(point1), TwoDigits(point2), code, code};
    if (gender1 == QLatin1Char('F') && gender2 == QLatin1Char('M'))
        return {TwoDigits(point2), TwoDigits(point1), code, code};
    const QString anyPoint = QStringLiteral("00");
    // Code keeps the real aspect although FirstCode is 999: for aspect 120 the first key is
    // "00.999.00", and the fallback is "00.120.00" unless the file gives 120 an alias.
    return {anyPoint, anyPoint, QStringLiteral("999"), code};
}

std::optional<ReportSection> FindAspectSection(const ReportText& text, const AspectSectionKeys& keys)
{
    // A key quoted inside a paragraph is no section: only a header counts.
    if (std::optional<ReportSection> section = text.Section(keys.FirstKey()))
        return section;
    // AliasCode returns the code itself when the file names no substitute; a natal fallback then
    // equals the first key and the result is empty.
    return text.Section(keys.FallbackKey(text.AliasCode(keys.Code)));
}

QStringList NatalArcKeyChain(int house, int aspectCode, int point)
{
    // House 7, aspect 120, point 5 gives "07.060.05", "07.060.99", "07.060.00", then the same
    // three endings under 062 and under 001. Aspect 90 stops after its first three keys.
    QStringList keys = NatalArcKeysFor(house, GroupedNatalArcCode(aspectCode), point);
    if (TakesSoftArcFallbacks(aspectCode))
        keys << NatalArcKeysFor(house, 62, point) << NatalArcKeysFor(house, 1, point);
    return keys;
}

QString ChooseNatalArcKey(const ReportText& text, int house, int aspectCode, int point)
{
    const QStringList keys = NatalArcKeyChain(house, aspectCode, point);
    for (const QString& key : keys) {
        if (text.HasSection(key))
            return key;
    }
    // The chain holds at least three keys, so there is always a last one; the caller may still
    // find no section under it.
    return keys.last();
}

// Any chart sex other than 'F', a null one included, counts as male here.
bool NatalArcLine::AppliesTo(QChar chartSex) const
{
    if (Sex == QLatin1Char('F'))
        return chartSex == QLatin1Char('F');
    if (Sex == QLatin1Char('M'))
        return chartSex != QLatin1Char('F');
    return true;
}

NatalArcLine ParseNatalArcLine(const QString& line)
{
    const qsizetype bullet = line.indexOf(QChar(0x2022));
    if (bullet < 0)
        return {{}, {}, Trim(line)};
    NatalArcLine parsed{{}, {}, Trim(line.mid(bullet + 2))};
    // The blanks around the prefix let " f " and " m " match at its ends too.
    const QString prefix = QLatin1Char(' ') + line.left(bullet) + QLatin1Char(' ');
    // " f " is tested first, so it wins when a prefix carries both letters.
    if (prefix.contains(QStringLiteral(" f ")))
        parsed.Sex = QLatin1Char('F');
    else if (prefix.contains(QStringLiteral(" m ")))
        parsed.Sex = QLatin1Char('M');
    const QStringList tokens = prefix.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        bool isNumber = false;
        const int house = token.toInt(&isNumber);
        // The sex letter fails the number test and drops out here, as do repeats and numbers
        // outside 1 to 12: "1 7 7 13 f" leaves houses 1 and 7.
        if (isNumber && house >= 1 && house <= 12 && !parsed.Houses.contains(house))
            parsed.Houses << house;
    }
    return parsed;
}
