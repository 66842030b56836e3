/*
 * Tests progressed, transiting and directed bodies against the natal chart and writes each match
 * as a fixed-column hit line. The composite methods of RectificationCalls only split an aspect
 * family into single angles; RectificationTester works those out in CheckPointAspect,
 * CheckPointCrossing and CheckDirection. Point tests read the positions in Inputs, direction tests
 * its arcs and latitude plus the ephemeris, so Inputs must be filled for the event first. Hits are
 * appended and pile up until they are cleared.
 */
#include "rectification/RectificationTests.h"

#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <cmath>

RectificationNatal RectificationNatalOf(const ChartState& chart)
{
    RectificationNatal natal;
    natal.BodyLongitudes = chart.BodyLongitudes;
    natal.Armc = chart.Armc;
    natal.ChartUtcTime = chart.ChartUtcTime;
    natal.JulianDay = chart.JulianDay;
    natal.GeoPosition = chart.GeoPosition;
    return natal;
}

// Empty slots need a mark of their own, as 0 is a real longitude; the point tests skip a body that
// carries it.
RectificationEventInputs::RectificationEventInputs()
{
    Progressed.fill(PointNotInUse);
    MonthStart.fill(PointNotInUse);
    MonthEnd.fill(PointNotInUse);
}

void RectificationHits::Clear()
{
    Strong.clear();
    Other.clear();
    Points.clear();
}

// Kind 1, letter P, body 4, angle -90, point 12 and 3 tenths give 01P040901203; the angle's sign
// is dropped. With the event number in front the letter is the fifth character, where
// RateCandidates looks for it.
QString PointHitLine(int kind, QChar letter, int body, int angle, int point, int orbTenths)
{
    return IntToStrZero(kind, 2) + letter + IntToStrZero(body, 2) + IntToStrZero(std::abs(angle), 3)
           + IntToStrZero(point, 2) + IntToStrZero(orbTenths, 2);
}

// Adding 100 keeps the leading sort key positive: a residual of -1.2 becomes 98.8. The offset
// comes last because its width varies.
QString DirectionHitLine(double residual, int kind, QChar letter, int house, int angle, int body, int offset)
{
    const int separation = static_cast<int>(std::lround(AngleDistance(angle)));
    return FormatSignedFixed(3, 1, residual + 100) + IntToStrZero(kind, 2) + letter + IntToStrZero(house, 2)
           + IntToStrZero(separation, 3) + IntToStrZero(body, 2) + QString::number(offset);
}

// ---- Composite tests --------------------------------------------------------

void RectificationCalls::CheckPointTrineSextile(int kind, int body, int point)
{
    // The angle is added to the body's longitude, so each side needs its own test: a body at 100
    // meets a point at 160 with +60 and one at 40 with -60.
    for (int angle : {60, -60, 120, -120})
        CheckPointAspect(kind, body, angle, point);
}

void RectificationCalls::CheckPointHarmonious(int kind, int body, int point)
{
    CheckPointTrineSextile(kind, body, point);
    CheckPointAspect(kind, body, 0, point);
}

void RectificationCalls::CheckPointSquareOpposition(int kind, int body, int point)
{
    for (int angle : {90, -90, 180})
        CheckPointAspect(kind, body, angle, point);
    // Half squares count only for a body against its own natal place.
    if (body == point) {
        CheckPointAspect(kind, body, 45, point);
        CheckPointAspect(kind, body, -45, point);
    }
}

void RectificationCalls::CheckPointTense(int kind, int body, int point)
{
    CheckPointSquareOpposition(kind, body, point);
    CheckPointAspect(kind, body, 0, point);
}

void RectificationCalls::CheckPointCrossingTense(int kind, int body, int point)
{
    if (body == point)
        for (int angle : {45, -45, 135, -135})
            CheckPointCrossing(kind, body, angle, point);
    for (int angle : {90, -90, 180})
        CheckPointCrossing(kind, body, angle, point);
}

void RectificationCalls::CheckDirectionsSoft(int kind, int house, int body, const RulerHouses& houses)
{
    for (int angle : SoftDirectionAngles)
        CheckDirection(kind, house, angle, body, houses);
    for (int angle : {0, 150, 210})
        CheckDirection(kind, house, angle, body, houses);
}

void RectificationCalls::CheckDirectionsHard(int kind, int house, int body, const RulerHouses& houses)
{
    for (int angle : HardDirectionAngles)
        CheckDirection(kind, house, angle, body, houses);
}

void RectificationCalls::CheckDirectionsAll(int kind, int house, int body, const RulerHouses& houses)
{
    CheckDirectionsHard(kind, house, body, houses);
    // Adds the conjunction and 150 degrees on both sides to the hard list; SoftDirectionAngles is
    // not run here.
    for (int angle : {0, 150, 210})
        CheckDirection(kind, house, angle, body, houses);
}

// ---- The tests worked with the ephemeris -----------------------------------

namespace {

bool IsNode(int body)
{
    return body == TrueNodeCode || body == SouthNodeCode;
}

double NatalAt(const RectificationNatal& natal, int point)
{
    return point >= 0 && point < static_cast<int>(natal.BodyLongitudes.size()) ? natal.BodyLongitudes[point]
                                                                              : PointNotInUse;
}

bool IsBody(int body)
{
    return body >= 1 && body <= RectificationBodyCount;
}

} // namespace

RectificationTester::RectificationTester(const RectificationNatal& natal, int exactitudeMinutes)
    : Natal_(natal), ExactitudeMinutes_(exactitudeMinutes)
{
}

void RectificationTester::CheckPointAspect(int kind, int body, int angle, int point)
{
    if (!IsBody(body) || (IsNode(body) && angle != 0) || Inputs.Progressed[body] == PointNotInUse)
        return;
    // The progressed Moon covers about 13 degrees per year of life, the Sun about 1, so body 2 has
    // the wider orb. A body at 100.3 with angle 90 misses a point at 190.1 by 0.2, written as 02.
    const double orb = body == 2 ? 3.0 : 0.5;
    const double h = AngleDistance(angle + Inputs.Progressed[body] - NatalAt(Natal_, point));
    if (h < orb)
        Hits.Points.append(PointHitLine(kind, QLatin1Char('P'), body, angle, point, RoundToInt(h * 10)));
}

void RectificationTester::CheckPointCrossing(int kind, int body, int angle, int point)
{
    if (!IsBody(body) || Inputs.MonthStart[body] == PointNotInUse || Inputs.MonthEnd[body] == PointNotInUse)
        return;
    const int size = std::abs(angle);
    const double limit = size == 0 ? 4.0 : (size == 45 || size == 135) ? 1.0 : 3.0;
    const double natal = NatalAt(Natal_, point);
    const double d1 = Norm180(Inputs.MonthStart[body] + angle - natal);
    const double d2 = Norm180(Inputs.MonthEnd[body] + angle - natal);
    // Opposite signs mean the place was crossed within the month. The bound of 30 keeps out the
    // jump of Norm180 on the far side, such as 179 to -179. Without a crossing the nearer end
    // counts: 3.5 and 2.6 at angle 0 give 26.
    if (std::fabs(d1) < 30 && d1 * d2 < 0)
        Hits.Points.append(PointHitLine(kind, QLatin1Char('T'), body, angle, point, 0));
    else if (std::fabs(d1) < limit || std::fabs(d2) < limit)
        Hits.Points.append(PointHitLine(kind, QLatin1Char('T'), body, angle, point,
                                        RoundToInt(std::min(std::fabs(d1), std::fabs(d2)) * 10)));
}

std::optional<double> RectificationTester::MundaneAt(int house, int angle, int body, int seconds) const
{
    std::vector<double> position(6, 0.0);
    if (!CalcPlanet(body, position, GetJulianDay(AddSecondsArray(Natal_.ChartUtcTime, seconds))))
        return std::nullopt;
    return GetMundanePosition(house, Inputs.DirectionLatitude, position[1], Norm360(angle + position[0]));
}

void RectificationTester::CheckDirection(int kind, int house, int angle, int body, const RulerHouses& houses)
{
    if (!IsBody(body) || (IsNode(body) && angle != 0))
        return;
    // The sky turns one degree in 240 seconds, so exactitude / 4 is the outermost candidate in
    // degrees. The extra 1 or 2 degrees match the 240 or 480 seconds over which RateCandidates
    // lets a hit score. For 20 minutes the orb is 6, or 7 at angle 0.
    const double orb = ExactitudeMinutes_ / 4.0 + 1 + (angle == 0 ? 1 : 0);
    // House 10 lies at the ARMC and each house 30 degrees further on; Norm180 takes care of the
    // wrap later.
    const double cusp = Natal_.Armc + (house - 10) * 30;
    const double direct = Inputs.DirectArc;
    const double converse = Inputs.ConverseArc;

    // Direct: the body where the sky has turned by the arc after birth.
    if (std::optional<double> m = MundaneAt(house, angle, body, RoundToInt(direct * 240))) {
        double d = Norm180(*m - cusp - direct);
        if (std::fabs(d) < orb + 1) {
            // The body moves while the sky turns, so a near match is measured again at the
            // corrected time: arc 30 and d 1.5 go from 7200 to 7560 seconds after birth. The first
            // limit is a degree wider so that this can still bring a match into orb.
            m = MundaneAt(house, angle, body, RoundToInt((direct + d) * 240));
            // Setting d to orb makes the strict test below fail when the ephemeris gives nothing.
            d = m ? Norm180(*m - cusp - direct) : orb;
        }
        if (std::fabs(d) < orb)
            AddDirectionHit(QLatin1Char('e'), d, kind, house, angle, body, houses);
    }

    // Converse, measured first with the direct arc, then with the converse
    // arc from the position the first measure ended on.
    std::optional<double> m = MundaneAt(house, angle, body, -RoundToInt(converse * 240));
    if (!m)
        return;
    double d = Norm180(*m - cusp + direct);
    if (std::fabs(d) < orb + 1) {
        // Counted back from birth, so d is subtracted: arc 30 and d 1.5 give 6840 seconds before
        // it.
        m = MundaneAt(house, angle, body, -RoundToInt((direct - d) * 240));
        if (!m)
            return;
        d = Norm180(*m - cusp + direct);
    }
    if (std::fabs(d) < orb)
        AddDirectionHit(QLatin1Char('c'), d, kind, house, angle, body, houses);

    d = Norm180(*m - cusp + converse);
    if (std::fabs(d) < orb + 1) {
        m = MundaneAt(house, angle, body, -RoundToInt((converse - d) * 240));
        if (!m)
            return;
        d = Norm180(*m - cusp + converse);
    }
    // Both converse measures can add a hit for the same aspect. The rating takes the best score
    // per event, so the two do not add up.
    if (std::fabs(d) < orb)
        AddDirectionHit(QLatin1Char('c'), d, kind, house, angle, body, houses);
}

void RectificationTester::AddDirectionHit(QChar letter, double d, int kind, int house, int angle, int body,
                                          const RulerHouses& houses)
{
    // The residual in degrees becomes a birth-time correction in seconds: 0.5 gives 120, the
    // offset around which RateCandidates scores highest.
    const int offset = RoundToInt(d * 240);
    const bool condition = IsRulerCondition(body, offset, houses);
    if (RulerOnly_ && !condition)
        return;
    // A capital marks a strong hit and selects the list below. Angles 150 and 210 stay weak even
    // for a ruler-bound body.
    if (!RulerOnly_ && condition && angle != 150 && angle != 210)
        letter = letter.toUpper();
    const QString line = DirectionHitLine(d, kind, letter, house, angle, body, offset);
    (letter.isUpper() ? Hits.Strong : Hits.Other).append(line);
}

bool RectificationTester::IsRulerCondition(int body, int offset, const RulerHouses& houses) const
{
    if (houses.empty() || houses.front() == 0)
        return true;
    std::vector<double> cusps;
    // The automatic system: Placidus, or beyond the polar circles, where
    // Placidus has no cusps, the one the chart itself is cast in there.
    CalcHouses(Natal_.GeoPosition, 0, cusps, GetJulianDay(AddSecondsArray(Natal_.ChartUtcTime, offset)));
    // The cusps belong to the birth time corrected by this hit's offset, while the body keeps its
    // natal longitude, so the answer can differ between hits of one body.
    const int h = GetHouse(cusps, 0, NatalAt(Natal_, body));
    for (int house : houses) {
        if (house < 1 || house > 12)
            continue;
        if (h == house)
            return true;
        // Signs count from 1: a cusp at 125.4 gives 4 + 1 = 5. A match in either ruler table is
        // enough.
        const int sign = static_cast<int>(std::trunc(Norm360(cusps[house]) / 30)) + 1;
        if (sign >= 1 && sign <= 12 && (body == ModernCoRulers[sign] || body == ModernRulers[sign]))
            return true;
    }
    return false;
}
