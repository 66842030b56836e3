/*
 * Weighs two significators by running a table of aspect groups through an event finder and turning
 * each event key found into text for or against the matter. A Writer lives for one judgement: its
 * Run first works through the groups, then adds mutual reception and transferred light to the YES
 * text and the afflictions of either point to the NO text. The order matters, because the first
 * perfection written to YES silences later perfections and the light testimony. Both texts are
 * collected with generous line breaks that are tidied at the end.
 */
#include "horary/HoraryJudgement.h"

#include "calculation/HoraryEvents.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Line numbers count from 1. A line beyond the end of the list gives an empty string, not a
// failure.
QString Line(const JudgementTexts& texts, int line) { return texts.Lines.value(line - 1); }

// One row of the search table: the angles to try in one mode, the text a perfection among them
// goes to, and the preference flag that switches the row on.
struct Group {
    JudgementMode Mode;
    std::vector<int> Angles;
    bool ToYes;
    int Flag;          // 0: always
    // The row tests points 2 and 1 in place of the two significators.
    bool MoonSun = false;
};

// Rows are tried from top to bottom, so where both rows of a family are switched on, the YES row
// comes first and its perfection keeps the NO row from writing the same one. Angles are signed to
// cover both sides of a point; 0 and 180 need one entry. The antiscia rows repeat the aspect rows
// with 200 added to the size: 60 becomes 260, and -60 becomes -260.
const std::vector<Group>& Groups()
{
    static const std::vector<Group> groups = {
        {JudgementMode::Aspects, {-120, -60, -30, 0, 30, 60, 120}, true, 0},
        {JudgementMode::Aspects, {-135, -90, -45, 45, 90, 135, 180}, true, 1},
        {JudgementMode::Aspects, {-135, -90, -45, 45, 90, 135, 180}, false, 12},
        {JudgementMode::Aspects, {-150, 150}, true, 2},
        {JudgementMode::Aspects, {-150, 150}, false, 13},
        {JudgementMode::Aspects, {-120, -60, 60, 120}, true, 8, true},
        {JudgementMode::Aspects, {-90, 90, 180}, true, 9, true},
        {JudgementMode::Aspects, {0}, true, 10, true},
        {JudgementMode::Antiscia, {-320, -260, -230, 200, 230, 260, 320}, true, 0},
        {JudgementMode::Antiscia, {-335, -290, -245, 245, 290, 335, 380}, true, 1},
        {JudgementMode::Antiscia, {-335, -290, -245, 245, 290, 335, 380}, false, 12},
        {JudgementMode::Antiscia, {-350, 350}, true, 2},
        {JudgementMode::Antiscia, {-350, 350}, false, 13},
        {JudgementMode::Parallels, {ParallelCode}, true, 0},
        {JudgementMode::Parallels, {ContraparallelCode}, true, 3},
        {JudgementMode::Parallels, {ContraparallelCode}, false, 14},
    };
    return groups;
}

// The family flag that lets a pair's header into the YES box when one
// significator is retrograde and the other direct.
int MixedMotionFlag(int angle)
{
    switch (std::abs(angle)) {
    case 30:
    case 60:
    case 120:
        return 4;
    case 45:
    case 90:
    case 135:
    case 180:
        return 5;
    case 0:
        return 6;
    case 150:
        return 7;
    default:
        return 0;
    }
}

// Holds references to the input, the texts and the finder, so these must outlive it, and the chart
// pointer must not be null. Yes, No and YesWritten are not reset by Run, so each judgement needs a
// new Writer.
class Writer {
public:
    Writer(const JudgementChart& input, const JudgementTexts& texts, const EventFinder& find)
        : In(input), C(*input.Chart), T(texts), Find(find), TitleTexts(texts.Meaning)
    {
        // A title reads as a sentence of the judgement: "the Moon in opposition
        // to Venus", not the bare name of the aspect a heading elsewhere shows.
        const QStringList names = Line(texts, JudgementLine::TitleAspectNames).split(QLatin1Char('@'));
        // A list shorter than the ordinary aspect names is ignored as a whole, since aspects past
        // its end would have no name. An empty line splits into one empty item and so normally
        // falls under this too.
        if (names.size() >= texts.Meaning.AspectNames.size())
            TitleTexts.AspectNames = names;
    }

    HoraryJudgement Run(PointCode p1, PointCode p2, JudgementMode mode);

private:
    bool Flag(int n) const { return In.Horary.PreferenceFlag(n); }
    double Lon(PointCode p) const { return C.BodyLongitudes.at(p); }
    double Speed(PointCode p) const { return C.LongitudeSpeeds.at(p); }
    QString Title(const QString& key) const
    {
        return GetAspectHeader(key, {QLatin1Char('H'), In.Gender, In.Gender}, TitleTexts);
    }
    QString BodyName(PointCode p) const { return T.BodyNames.value(p); }
    void Pair(PointCode a, PointCode b, int angle, bool toYes);
    void Statement(int line, PointCode planet, const QString& star = QString());
    bool Besieged(PointCode planet) const;

    const JudgementChart& In;
    const ChartState& C;
    const JudgementTexts& T;
    const EventFinder& Find;
    MeaningTexts TitleTexts;
    QString Yes, No;
    // Set when a perfection goes to YES. A perfection written to NO leaves it unset, so a later
    // group can still give a YES.
    bool YesWritten = false;
    // True during the MoonSun groups: their perfections count, but whatever hinders that pair is
    // not held against the question.
    bool NoSuppressed = false;
    // Planet codes in zodiac order, built by Run before Besieged reads it.
    QString Ring;
};

// Searches one angle between two points and writes what the event key reports. As read here, the
// key holds a 14-character moment, the event letter at 14, a seven-character aspect from 15 and
// the orb in arc-seconds from 31.
void Writer::Pair(PointCode a, PointCode b, int angle, bool toYes)
{
    // The title names the faster point first, and a when the speeds are equal. Speeds are compared
    // by size, so retrograde motion does not count as slower. Points 2 and 1 at -120, with 2 the
    // faster, give the key "0212001"; the sign of the angle is needed only for the search.
    const bool aFirst = std::fabs(Speed(b)) <= std::fabs(Speed(a));
    const QString titleKey = IntToStrZero(aFirst ? a : b, 2) + IntToStrZero(std::abs(angle), 3) +
                             IntToStrZero(aFirst ? b : a, 2);
    const QString key = Find(a, b, angle);
    // An empty or short key means no event, and nothing is written for this angle.
    if (key.size() < 23)
        return;
    const bool mixedMotion = PlusMinusChar(Speed(a)) != PlusMinusChar(Speed(b));
    QString block = QStringLiteral("\n\n") + Title(titleKey) + QLatin1Char('\n') + T.Meaning.MeaningText55 +
                    QStringLiteral(": ") + FormatArcSec(key.mid(31).toLongLong()) + QStringLiteral(", ") +
                    Line(T, JudgementLine::OrbRemark);
    if (mixedMotion)
        block += QLatin1Char(' ') + Line(T, JudgementLine::MixedMotion);
    block += QLatin1Char('\n');
    const QChar letter = key.at(14);
    const bool perfection = letter == HoraryEvent::Perfection || letter == HoraryEvent::PerfectionMixedMotion;
    const int familyFlag = MixedMotionFlag(angle);
    // Only plain aspects qualify: antiscion and parallel angles lie above 180 and have no family
    // flag.
    const bool headerToYes = std::abs(angle) <= 180 && familyFlag != 0 && Flag(familyFlag) && mixedMotion;
    // The header alone goes to YES here. A perfection is left out because the branch below writes
    // the same block with its moment.
    if (headerToYes && !perfection)
        Yes += block + QLatin1Char('\n');

    const Timestamp stamp = key.left(14);
    const TimeArray moment = TimestampToArray(stamp);
    const QString timeText = FormatDuration(C.ChartUtcStamp, stamp) + QStringLiteral(" (") +
                             FormatDate(moment, T.DatePattern) + QStringLiteral(", ") +
                             FormatTime(moment, QStringLiteral("[HH]:[nn] GMT)"));
    // Only the first perfection for YES is written. Perfections of a NO group are also dropped
    // once YES has one.
    if (!YesWritten && perfection) {
        (toYes ? Yes : No) += block + Line(T, JudgementLine::Perfects) + QLatin1Char(' ') + timeText +
                              QStringLiteral(".\n");
        if (toYes)
            YesWritten = true;
    }
    int eventLine = 0;
    if (letter == HoraryEvent::RelativeStation)
        eventLine = JudgementLine::RelativeStation;
    else if (letter == HoraryEvent::SignIngress)
        eventLine = JudgementLine::SignIngress;
    else if (letter == HoraryEvent::TurnsDirect)
        eventLine = JudgementLine::TurnsDirect;
    else if (letter == HoraryEvent::TurnsRetrograde)
        eventLine = JudgementLine::TurnsRetrograde;
    else if (letter == HoraryEvent::Frustration)
        eventLine = JudgementLine::Frustration;
    else if (letter == HoraryEvent::Prohibition)
        eventLine = JudgementLine::Prohibition;
    // A perfection has no event line and ends here. The hindrances below do not look at
    // YesWritten, so they reach NO even when YES already holds a perfection.
    if (NoSuppressed || eventLine == 0)
        return;
    // In a frustration or prohibition, [A] is the aspect made by the intervening planet, taken
    // from the key: "0509002" at position 15 would be point 5 at 90 to point 2, and 5 is the point
    // named. For the other events [A] is the significators' own aspect.
    const bool third = letter == HoraryEvent::Frustration || letter == HoraryEvent::Prohibition;
    const PointCode named = key.mid(15, 2).toInt();
    QString text = Line(T, eventLine);
    text.replace(QStringLiteral("[A]"), Title(third ? key.mid(15, 7) : titleKey));
    text.replace(QStringLiteral("[T]"), timeText);
    text.replace(QStringLiteral("[p]"), JudgementName(T, JudgementLine::NamesLower, named));
    text.replace(QStringLiteral("[P]"), JudgementName(T, JudgementLine::NamesUpper, named));
    No += block + QLatin1Char('\n') + text + QLatin1Char('\n');
}

// Adds one affliction to the NO text. Each placeholder is optional and is replaced at its first
// occurrence only.
void Writer::Statement(int line, PointCode planet, const QString& star)
{
    QString text = Line(T, line);
    // Named by the point's own code, whatever its place in the significator list.
    if (const int at = text.indexOf(QStringLiteral("[p]")); at >= 0)
        text.replace(at, 3, JudgementName(T, JudgementLine::NamesLower, planet));
    if (const int at = text.indexOf(QStringLiteral("[P]")); at >= 0)
        text.replace(at, 3, JudgementName(T, JudgementLine::NamesUpper, planet));
    if (const int at = text.indexOf(QStringLiteral("[S]")); at >= 0)
        text.replace(at, 3, star);
    No += QStringLiteral("\n\n") + text + QLatin1Char('\n');
}

// Tells whether a planet stands between points 5 and 7. Those two cannot be besieged by
// themselves, and codes outside 1 to 7 are not in the ring. Flag 57 also demands that all three
// share a sign, flag 58 that the aspect text lists a 0-degree aspect of the planet with both.
bool Writer::Besieged(PointCode planet) const
{
    if (planet < 1 || planet > 7 || planet == 5 || planet == 7)
        return false;
    const auto sign = [&](PointCode p) { return static_cast<int>(Lon(p) / 30.0) + 1; };
    if (Flag(57) && (sign(planet) != sign(5) || sign(planet) != sign(7)))
        return false;
    const QString aspects = C.AspectText;
    const QString code = IntToStrZero(planet, 2);
    if (Flag(58) && (!aspects.contains(QStringLiteral("05000") + code) || !aspects.contains(QStringLiteral("07000") + code)))
        return false;
    return Ring.contains(QLatin1Char('5') + QString::number(planet) + QLatin1Char('7'));
}

// Equal points are answered at once. Otherwise the ring must be ready before the siege test, and
// the groups must be finished before the light testimony, which depends on YesWritten.
HoraryJudgement Writer::Run(PointCode p1, PointCode p2, JudgementMode mode)
{
    if (p1 == p2) {
        HoraryJudgement same;
        same.Yes = Line(T, JudgementLine::SamePoint);
        return same;
    }
    // The seven planets in the order of their longitudes, round the circle both ways.
    QStringList order;
    // Nine digits of millionths of a degree make text order equal to numeric order, with the code
    // as last digit: point 3 at 15.5 degrees becomes "0155000003".
    for (int p = 1; p <= 7; ++p)
        order << IntToStrZero(std::llround(Lon(p) * 1000000.0), 9) + QString::number(p);
    order.sort();
    QString o;
    for (const QString& item : order)
        o += item.right(1);
    QString reversed = o;
    std::reverse(reversed.begin(), reversed.end());
    // Doubling closes the circle and the reversed copies cover the other direction. With the order
    // 7123456, the doubled text contains "567", so 6 is found between 5 and 7 across the start of
    // the zodiac. The seam between the two directions repeats a digit and so cannot produce a
    // false match.
    Ring = o + o + reversed + reversed;

    for (const Group& group : Groups()) {
        if (group.Mode != mode || (group.Flag != 0 && !Flag(group.Flag)))
            continue;
        // The points differ, so with codes from 1 up a sum of 3 or less means they are 1 and 2
        // themselves, whose aspects the ordinary groups have covered.
        if (group.MoonSun && p1 + p2 <= 3)
            continue;
        NoSuppressed = group.MoonSun;
        for (int angle : group.Angles) {
            if (group.MoonSun)
                Pair(2, 1, angle, group.ToYes);
            else
                Pair(p1, p2, angle, group.ToYes);
        }
        NoSuppressed = false;
    }

    // True when b rules the sign a stands in, by either ruler table. Signs count from 0 here, so
    // 95 degrees gives index 3; the remainder brings 360 degrees back to the first sign. Reception
    // needs this in both directions.
    const auto rules = [&](PointCode a, PointCode b) {
        const int sign = static_cast<int>(Lon(a) / 30.0) % 12;
        return In.Rulers.at(sign) == b || In.Rulers2.at(sign) == b;
    };
    if (Flag(11) && rules(p1, p2) && rules(p2, p1))
        Yes += QStringLiteral("\n\n") + BodyName(p1) + QStringLiteral(" – ") + BodyName(p2) + QLatin1Char('\n') +
               Line(T, JudgementLine::MutualReception) + QStringLiteral(".\n");

    const LightMode lightMode = mode == JudgementMode::Antiscia    ? LightMode::Antiscion
                                : mode == JudgementMode::Parallels ? LightMode::Declination
                                                                   : LightMode::Longitude;
    const QString light = FindLightTransfer(C.AspectText, C.LongitudeSpeeds, C.DeclinationSpeeds,
                                            In.Horary.HoraryPreferenceFlags, p1, p2, lightMode);
    // Light carried by a third planet is written only when no perfection reached YES. The result
    // starts with T for a translation, anything else being taken as a collection, and holds two
    // aspect keys at 3 and 12.
    if (!YesWritten && !light.isEmpty()) {
        const QString join = T.Meaning.MeaningText50;
        QString body = Line(T, light.startsWith(QLatin1Char('T')) ? JudgementLine::Translation : JudgementLine::Collection) +
                       QStringLiteral(": ") + Title(light.mid(3, 7)) + QLatin1Char(' ') + join + QLatin1Char(' ') +
                       Title(light.mid(12, 7)) + QLatin1Char('.');
        // The third planet is named once.
        const QString twice = QLatin1Char(' ') + join + QLatin1Char(' ') + BodyName(light.mid(3, 2).toInt());
        // If the second title begins with the third planet's name, that name is dropped after the
        // join word; otherwise the sentence stays as it is.
        if (const int at = body.indexOf(twice); at >= 0)
            body.replace(at, twice.size(), QLatin1Char(' ') + join);
        Yes += QStringLiteral("\n\n") + BodyName(p1) + QStringLiteral(" – ") + BodyName(p2) + QLatin1Char('\n') + body +
               QLatin1Char('\n');
    }

    const double sun = Lon(1);
    // The two bands do not overlap: 5 degrees from the Sun falls in the inner one, 12 in the outer
    // one. A point within 17 arc-minutes falls in neither, which also keeps the Sun from being
    // afflicted by itself. Flags 55 and 56 restrict each band to the Sun's own sign.
    const auto sunbeams = [&](PointCode p, bool inner) {
        const double d = AngleDistance(Lon(p) - sun);
        const bool sameSign = std::floor(Lon(p) / 30.0) == std::floor(sun / 30.0);
        if (inner)
            return d > 0.283333 && d < 8.5 && (!Flag(55) || sameSign);
        return d > 8.5 && d < 17.0 && (!Flag(56) || sameSign);
    };
    for (PointCode p : {p1, p2})
        if (Flag(18) && sunbeams(p, true))
            Statement(JudgementLine::Combust, p);
    for (PointCode p : {p1, p2})
        if (Flag(19) && sunbeams(p, false))
            Statement(JudgementLine::Sunbeams, p);
    for (PointCode p : {p1, p2})
        if (Flag(20) && Besieged(p))
            Statement(JudgementLine::Besieged, p);
    if (Flag(21)) {
        for (const QString& code : In.Horary.CriticalDegreeList) {
            // An entry is read as two digits each of sign, degree, minute and second, with signs
            // from 1: "04130000" gives 4 * 30 - 30 + 13 = 103 degrees. The test is centred half a
            // degree further on, so it catches points between 103 and 104, not those just before
            // the entry.
            const double point = code.mid(0, 2).toInt() * 30 - 30 + code.mid(2, 2).toInt() +
                                 code.mid(4, 2).toInt() / 60.0 + code.mid(6, 2).toInt() / 3600.0;
            for (PointCode p : {p1, p2})
                if (AngleDistance(point + 0.5 - Lon(p)) < 0.5)
                    Statement(JudgementLine::CriticalDegree, p);
        }
    }
    if (Flag(22)) {
        for (const HoraryStarEntry& star : In.Stars) {
            if (!star.Marked)
                continue;
            // A star without a nature gets a null character and so takes the first orb. The orbs
            // are in arc-minutes: 90 becomes 1.5 degrees.
            const QChar kind = star.Nature.isEmpty() ? QChar() : star.Nature.at(0);
            const bool wide = kind == QLatin1Char('2') || kind == QLatin1Char('3') || kind == QLatin1Char('4');
            const double orb = (wide ? In.StarOrb2 : In.StarOrb1) / 60.0;
            for (PointCode p : {p1, p2})
                if (AngleDistance(star.Longitude - Lon(p)) < orb)
                    Statement(JudgementLine::FixedStar, p, star.Name.trimmed());
        }
    }

    // Blocks begin with two line breaks and end with at least one. Halving each pair turns the
    // three between two blocks into two, which leaves one blank line, and the pair inside a block
    // into a plain break. The break left at the very start is then removed.
    const auto finish = [](QString text) {
        text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
        if (text.startsWith(QLatin1Char('\n')))
            text.remove(0, 1);
        return text;
    };
    HoraryJudgement result;
    result.Yes = finish(Yes);
    result.No = finish(No);
    const QString remark = Line(T, JudgementLine::MixedMotion);
    // An empty remark has to be excluded, since every text contains the empty string.
    result.MotionRemarkInBoth = !remark.isEmpty() && result.Yes.contains(remark) && result.No.contains(remark);
    return result;
}

} // namespace

// An empty item falls back to the body's name just as a missing one does. The parameter Line hides
// the function of that name, so the list is read directly.
QString JudgementName(const JudgementTexts& Texts, int Line, PointCode Code)
{
    const QStringList names = Texts.Lines.value(Line - 1).split(QLatin1Char('@'));
    const QString name = names.value(Code).trimmed();
    return name.isEmpty() ? Texts.BodyNames.value(Code) : name;
}

HoraryJudgement JudgeHorary(const JudgementChart& Input, PointCode Point1, PointCode Point2, JudgementMode Mode,
                            const JudgementTexts& Texts, const EventFinder& Find)
{
    Writer writer(Input, Texts, Find);
    return writer.Run(Point1, Point2, Mode);
}

// The search is held by a shared pointer because a std::function may be copied: all copies then
// work on the same search and what it has already computed. Angles above 700 are the codes for
// parallels, well clear of the largest antiscion angle, 380.
EventFinder ChartEventFinder(const ChartState& Chart, const SkyView& View, const QString& Flags)
{
    auto search = std::make_shared<HoraryEventSearch>(Chart, View, Flags);
    return [search](PointCode a, PointCode b, int angle) {
        return angle > 700 ? search->FindParallelPerfection(a, b, angle) : search->FindAspectPerfection(a, b, angle);
    };
}
