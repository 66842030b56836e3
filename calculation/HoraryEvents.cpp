/*
 * Finds the next event that completes, disturbs or breaks off an applying aspect between two
 * bodies of a chart. The search samples both bodies at each midnight from the start of the chart's
 * day, looks for quantities that change sign between two samples, and narrows each change down to
 * a moment with ZeroBetween. Positions come through a cache shared by these steps, and all moments
 * are seconds from that first midnight. The events of one day become text keys led by their
 * timestamp, and the earliest key is returned. FindLightTransfer stands apart: it reads only the
 * chart's aspect text and speeds and computes no positions.
 */
#include "calculation/HoraryEvents.h"

#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/Timestamps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// Added to a station's or an ingress's moment, so that at the moment the key
// names the body already moves the new way or stands in the new sign.
constexpr int StationMargin = 60;

bool IsNegative(double x) { return PlusMinusChar(x) == QLatin1Char('-'); }

// A zero of F between the moments A and B (seconds) whose values FA and FB
// lie on either side of zero. The Illinois form of false position: it
// brackets the zero at every step, so it never divides by a speed taken at a
// single moment and never leaves the day the daily samples enclose. None when
// a position could not be computed.
std::optional<double> ZeroBetween(const std::function<std::optional<double>(double)>& F, double A, double FA,
                                  double B, double FB)
{
    // An exact zero at either end is the answer, so the sign test below and the divisions later
    // only meet ends on opposite sides.
    if (FA == 0.0)
        return A;
    if (FB == 0.0)
        return B;
    // Two ends on the same side enclose no sure zero. Callers treat the empty result like a failed
    // position and give up the search.
    if (IsNegative(FA) == IsNegative(FB))
        return std::nullopt;
    // Which end moved last: -1 for B, 1 for A, 0 before the first step.
    int lastSide = 0;
    // Stops once the bracket is at most 0.2 seconds wide, fine enough for whole-second results;
    // the step limit bounds the work if it narrows slowly.
    for (int step = 0; step < 80 && B - A > 0.2; ++step) {
        double C = (A * FB - B * FA) / (FB - FA);
        // Written as a negated test so that a NaN also falls back to the midpoint, as does a C
        // that rounding puts on or outside the ends.
        if (!(C > A && C < B))
            C = (A + B) / 2.0;
        const std::optional<double> FC = F(C);
        if (!FC)
            return std::nullopt;
        if (*FC == 0.0)
            return C;
        if (IsNegative(*FC) == IsNegative(FB)) {
            B = C;
            FB = *FC;
            // When B moves twice running, A is the stale end, and halving its value pulls the next
            // C towards it. With A=0, FA=-8, B=10, FB=2 the next C would be 8; with FA halved to
            // -4 it is about 6.7. Without this one end could creep along while the other never
            // moved.
            if (lastSide == -1)
                FA /= 2.0;
            lastSide = -1;
        } else {
            A = C;
            FA = *FC;
            if (lastSide == 1)
                FB /= 2.0;
            lastSide = 1;
        }
    }
    // One last interpolation inside the remaining bracket. FA and FB still differ in sign, so the
    // divisor is not zero.
    return (A * FB - B * FA) / (FB - FA);
}

// Whole seconds, halves to even.
long long WholeSeconds(double seconds) { return std::llround(std::nearbyint(seconds)); }

QString Code2(int code) { return IntToStrZero(code, 2); }

} // namespace

// Every Seconds value in this class counts from the midnight set here, and ChartSecond is the
// chart's own place on that scale: a chart at 14:30:00 gives 52200.
HoraryEventSearch::HoraryEventSearch(const ChartState& Chart, const SkyView& View, const QString& Flags)
    : Chart(Chart), View(View), Flags(Flags)
{
    const TimeArray& utc = Chart.ChartUtcTime;
    DayStart = {utc.at(0), utc.at(1), utc.at(2), 0, 0, 0};
    DayStartJd = GetJulianDay(DayStart);
    ChartSecond = utc.at(3) * 3600 + utc.at(4) * 60 + utc.at(5);
}

// Flags are counted from 1, and a number beyond the end of the string reads as off, so a short
// string is allowed.
bool HoraryEventSearch::IsFlag(int Flag) const
{
    return Flag >= 1 && Flag <= Flags.size() && Flags.at(Flag - 1) == QLatin1Char('1');
}

// Flags 45 to 54 mark bodies 1 to 10 as malefic; any other code is not malefic.
bool HoraryEventSearch::IsMalefic(PointCode Code) const { return Code >= 1 && Code <= 10 && IsFlag(44 + Code); }

// Positions are cached by body, frame and time rounded to the millisecond. One day's end sample is
// the next day's start sample, and the same bodies are asked for by many tests, so this saves much
// ephemeris work. A failure is not stored, so asking again computes again.
std::optional<std::vector<double>> HoraryEventSearch::Position(PointCode Code, Frame Kind, double Seconds)
{
    const auto key = std::make_tuple(Code, static_cast<int>(Kind), std::llround(Seconds * 1000.0));
    const auto found = Positions.find(key);
    if (found != Positions.end())
        return found->second;
    std::vector<double> pos(6, 0.0);
    const double jd = DayStartJd + Seconds / SecondsPerDay;
    const bool ok = Kind == Frame::Ecliptic ? CalcPlanet(Code, pos, jd, View) : CalcPlanetEqu(Code, pos, jd, View);
    if (!ok)
        return std::nullopt;
    Positions.emplace(key, pos);
    return pos;
}

std::optional<HoraryEventSearch::Sample> HoraryEventSearch::At(PointCode Code, Frame Kind, double Seconds)
{
    const auto pos = Position(Code, Kind, Seconds);
    if (!pos)
        return std::nullopt;
    // Ecliptic: longitude and its speed; equatorial: declination and its speed.
    if (Kind == Frame::Ecliptic)
        return Sample{pos->at(0), pos->at(3)};
    return Sample{pos->at(1), pos->at(4)};
}

// The timestamp comes first so that sorting keys as text sorts them by time. The cast drops any
// fraction, so callers round to whole seconds beforehand.
QString HoraryEventSearch::KeyAt(double Seconds, const QString& Rest) const
{
    return ArrayToTimestamp(AddSecondsArray(DayStart, static_cast<int>(Seconds))) + Rest;
}

QString HoraryEventSearch::FindAspectPerfection(PointCode Point1, PointCode Point2, int Aspect)
{
    return Search(Point1, Point2, Aspect, false);
}

// Only the two declination codes are accepted; any other aspect gives an empty result before a
// search starts.
QString HoraryEventSearch::FindParallelPerfection(PointCode Point1, PointCode Point2, int Aspect)
{
    if (Aspect != ParallelCode && Aspect != ContraparallelCode)
        return {};
    return Search(Point1, Point2, Aspect, true);
}

// Returns the earliest key of the first day that has an event at or after the chart's moment. An
// empty result means a refused pair or aspect, no event within SearchDays, or a position that
// could not be computed; the caller cannot tell these apart.
QString HoraryEventSearch::Search(PointCode Point1, PointCode Point2, int Aspect, bool Declination)
{
    const auto isBody = [](PointCode p) { return p >= 1 && p <= BodyCount; };
    // An absolute aspect above 180 stands for an antiscion, coded as 200 plus the angle, so 380 is
    // the largest code allowed.
    if (!isBody(Point1) || !isBody(Point2) || Point1 == Point2 || (!Declination && std::abs(Aspect) > 380))
        return {};

    // Direction: -1 when the second value is mirrored (antiscion, contraparallel).
    const bool antiscion = !Declination && std::abs(Aspect) > 180;
    const int D = Declination ? (Aspect == ContraparallelCode ? -1 : 1) : (antiscion ? -1 : 1);
    // Strips the antiscion offset: 290 becomes 90 and -260 becomes -60, while a plain aspect up to
    // 180 stays as it is.
    const int a = Aspect % 200; // keeps Aspect's sign
    const QString code = Declination ? QString::number(Aspect) : IntToStrZero(std::abs(Aspect), 3);
    const QString pairKey = Code2(Point1) + code + Code2(Point2);

    // Only an aspect the chart holds as applying is searched.
    const QString lowered = Chart.AspectText.toLower();
    const int at = lowered.indexOf(QLatin1Char('$') + pairKey);
    // A record is '$', two digits, a three-character aspect code and two digits, which puts its
    // motion letter at offset 8. Lower-casing lets an upper-case 'A' count as applying too. The
    // pair is looked up in the given order only.
    if (at < 0 || at + 8 >= lowered.size() || lowered.at(at + 8) != QLatin1Char('a'))
        return {};
    if (!Declination) {
        const double lon1 = Chart.BodyLongitudes.at(Point1), lon2 = Chart.BodyLongitudes.at(Point2);
        // The record's code has no sign, so a 090 record matches both 90 and -90. With longitudes
        // 10 and 100 the plain sum is 0 for 90 but -180 for -90, and the 30-degree limit turns the
        // wrong side away.
        const double off = antiscion ? AngleDistance(lon1 - 180.0 + lon2 + a) : AngleDistance(lon1 - lon2 + Aspect);
        if (off > 30.0)
            return {};
    }
    const int end = Chart.AspectText.indexOf(QLatin1Char('$'), at + 1);
    // Cut from the original text so that its letter case survives. The index comes from the
    // lowered copy, which holds as long as lower-casing keeps the length.
    const QString suffix = Chart.AspectText.mid(at + 1, end < 0 ? -1 : end - at - 1);

    const Frame frame = Declination ? Frame::Equatorial : Frame::Ecliptic;
    // The value that passes zero at the perfection.
    const auto gap = [&](double v1, double v2) {
        if (Declination)
            return v2 - D * v1;
        // Longitudes 350 and 80 with aspect 90 give -360, which folds to 0. For an antiscion the
        // sum of the longitudes counts instead: with a = 0, longitudes 10 and 170 give 0.
        return D == 1 ? Norm180(v2 - v1 - Aspect) : Norm180(180.0 - v2 - v1 - a);
    };
    const auto gapAt = [&](double s) -> std::optional<double> {
        const auto s1 = At(Point1, frame, s), s2 = At(Point2, frame, s);
        if (!s1 || !s2)
            return std::nullopt;
        return gap(s1->Value, s2->Value);
    };
    const auto relativeSpeedAt = [&](double s) -> std::optional<double> {
        const auto s1 = At(Point1, frame, s), s2 = At(Point2, frame, s);
        if (!s1 || !s2)
            return std::nullopt;
        // For a mirrored pair the speeds add up instead of cancelling. The sign may be opposite to
        // the gap's own rate, but the zero falls at the same moment.
        return s2->Speed - D * s1->Speed;
    };

    // Third planets that may interfere, with the aspects their flags enable.
    struct Candidate {
        PointCode Body;
        std::vector<int> Angles;
    };
    std::vector<Candidate> candidates;
    const std::vector<double>& chartSpeeds = Declination ? Chart.DeclinationSpeeds : Chart.LongitudeSpeeds;
    const double speed1 = std::fabs(chartSpeeds.at(Point1)), speed2 = std::fabs(chartSpeeds.at(Point2));
    for (PointCode x = 1; x <= 10; ++x) {
        if (x == 2 || x == Point1 || x == Point2)
            continue;
        const double speedX = std::fabs(chartSpeeds.at(x));
        // With flag 44 on, a body whose speed lies strictly between the pair's is passed over: for
        // speeds 1 and 13, one moving at 5 is skipped. The chart's speeds decide this once for the
        // whole search.
        if (IsFlag(44) && speedX > std::min(speed1, speed2) && speedX < std::max(speed1, speed2))
            continue;
        const int malefic = IsMalefic(x) ? 1 : 0;
        Candidate candidate{x, {}};
        const std::vector<int> angles = Declination ? std::vector<int>{ParallelCode, ContraparallelCode}
                                                    : std::vector<int>{-120, -90, -60, 0, 60, 90, 120, 180};
        for (int angle : angles) {
            int flag = 38;
            if (angle == ParallelCode)
                flag = 40;
            else if (angle == ContraparallelCode)
                flag = 42;
            else if (std::abs(angle) == 60 || std::abs(angle) == 120)
                flag = 34;
            else if (std::abs(angle) == 90 || angle == 180)
                flag = 36;
            // Each aspect family has two neighbouring flags, the second for malefics: a square or
            // opposition reads flag 36, or 37 when the third body is malefic.
            if (IsFlag(flag + malefic))
                candidate.Angles.push_back(angle);
        }
        if (!candidate.Angles.empty())
            candidates.push_back(candidate);
    }

    // Yesterday's samples of the pair.
    auto prev1 = At(Point1, frame, 0), prev2 = At(Point2, frame, 0);
    // Longitudes are sampled even in a declination search, because sign changes and stations are
    // always judged on the ecliptic.
    auto prevLon1 = At(Point1, Frame::Ecliptic, 0), prevLon2 = At(Point2, Frame::Ecliptic, 0);
    if (!prev1 || !prev2 || !prevLon1 || !prevLon2)
        return {};

    // The first day is searched from midnight, so events earlier than the chart turn up and are
    // dropped here. Ingresses and stations are tested with their margin added, so one up to a
    // minute before the chart still counts.
    const auto afterChart = [&](long long second) { return second >= ChartSecond; };

    for (int day = 1; day <= SearchDays; ++day) {
        const double t0 = (day - 1) * SecondsPerDay, t1 = day * SecondsPerDay;
        const auto now1 = At(Point1, frame, t1), now2 = At(Point2, frame, t1);
        const auto lon1 = At(Point1, Frame::Ecliptic, t1), lon2 = At(Point2, Frame::Ecliptic, t1);
        if (!now1 || !now2 || !lon1 || !lon2)
            return {};
        QStringList keys;
        bool failed = false;

        // The perfection. A longitude gap jumping through 180 degrees is no
        // perfection: within one day a genuine one moves the gap by far less.
        const double p = gap(prev1->Value, prev2->Value), c = gap(now1->Value, now2->Value);
        if (IsNegative(p) != IsNegative(c) && (Declination || (std::fabs(p) < 90.0 && std::fabs(c) < 90.0))) {
            const auto zero = ZeroBetween(gapAt, t0, p, t1, c);
            if (!zero)
                failed = true;
            else if (const long long s = WholeSeconds(*zero); afterChart(s)) {
                QChar letter = HoraryEvent::Perfection;
                // Judged by the longitude speeds at the start of the day, not at the perfection
                // itself.
                if (!Declination && D == 1 && IsNegative(prevLon1->Speed) != IsNegative(prevLon2->Speed))
                    letter = HoraryEvent::PerfectionMixedMotion;
                // The seven characters after the letter match the width of the point-aspect-point
                // field in other events, so the suffix starts at the same place in every key.
                keys << KeyAt(s, letter + QStringLiteral("0100002") + suffix);
            }
        }

        // The relative motion of the pair turns.
        const double relPrev = prev2->Speed - D * prev1->Speed, relNow = now2->Speed - D * now1->Speed;
        const bool turns = Declination ? IsNegative(relPrev) != IsNegative(relNow) : relPrev * relNow < 0.0;
        if (turns) {
            const auto zero = ZeroBetween(relativeSpeedAt, t0, relPrev, t1, relNow);
            if (!zero)
                failed = true;
            else if (const long long s = WholeSeconds(*zero); afterChart(s))
                keys << KeyAt(s, HoraryEvent::RelativeStation + QStringLiteral("0100002") + suffix);
        }

        // A significator leaves its sign or turns retrograde or direct.
        for (const auto& [point, before, after] :
             {std::make_tuple(Point1, *prevLon1, *lon1), std::make_tuple(Point2, *prevLon2, *lon2)}) {
            // The init-capture copies the structured binding, which a lambda could not capture
            // directly before C++20.
            const auto lonAt = [&, point = point](double s) -> std::optional<double> {
                const auto x = At(point, Frame::Ecliptic, s);
                return x ? std::optional<double>(x->Value) : std::nullopt;
            };
            const auto speedAt = [&, point = point](double s) -> std::optional<double> {
                const auto x = At(point, Frame::Ecliptic, s);
                return x ? std::optional<double>(x->Speed) : std::nullopt;
            };
            const int signBefore = static_cast<int>(before.Value / 30.0) % 12;
            const int signAfter = static_cast<int>(after.Value / 30.0) % 12;
            if (IsFlag(15) && signBefore != signAfter) {
                // Folding the step handles the wrap at 0 degrees. From sign 11 to 0 it is -330,
                // folded to 30: forward, boundary 0, the start of the new sign. From 0 to 11 it is
                // -30: backward, boundary 0 again, the start of the sign being left.
                const bool forward = Norm180(30.0 * (signAfter - signBefore)) > 0.0;
                const double boundary = 30.0 * (forward ? signAfter : signBefore);
                const auto offset = [&](double s) -> std::optional<double> {
                    const auto lon = lonAt(s);
                    return lon ? std::optional<double>(Norm180(*lon - boundary)) : std::nullopt;
                };
                const auto zero = ZeroBetween(offset, t0, Norm180(before.Value - boundary), t1,
                                              Norm180(after.Value - boundary));
                if (!zero)
                    failed = true;
                else if (const long long s = WholeSeconds(*zero) + StationMargin; afterChart(s))
                    keys << KeyAt(s, HoraryEvent::SignIngress + Code2(point) + QStringLiteral("00001") + suffix);
            }
            if (IsNegative(before.Speed) != IsNegative(after.Speed)) {
                const QChar letter = IsNegative(after.Speed) ? HoraryEvent::TurnsRetrograde : HoraryEvent::TurnsDirect;
                // Flag 16 admits retrograde stations and flag 17 direct ones; with the flag off
                // the moment is not even computed.
                if (IsFlag(letter == HoraryEvent::TurnsRetrograde ? 16 : 17)) {
                    const auto zero = ZeroBetween(speedAt, t0, before.Speed, t1, after.Speed);
                    if (!zero)
                        failed = true;
                    else if (const long long s = WholeSeconds(*zero) + StationMargin; afterChart(s))
                        keys << KeyAt(s, letter + Code2(point) + QStringLiteral("00001") + suffix);
                }
            }
        }

        // A third planet reaches a significator first. Every candidate is
        // tried: the earliest of the day's hits after the chart's moment wins.
        for (const Candidate& candidate : candidates) {
            const auto xPrev = At(candidate.Body, frame, t0), xNow = At(candidate.Body, frame, t1);
            if (!xPrev || !xNow) {
                // One failed position discards the whole day, including keys already gathered,
                // since the missing event might have been the earliest.
                failed = true;
                break;
            }
            for (int angle : candidate.Angles) {
                for (const auto& [sig, sPrev, sNow] :
                     {std::make_tuple(Point1, *prev1, *now1), std::make_tuple(Point2, *prev2, *now2)}) {
                    const auto thirdGap = [&, angle](double vS, double vX) {
                        if (Declination)
                            return vS - (angle == ContraparallelCode ? -1.0 : 1.0) * vX;
                        return antiscion ? Norm180(180.0 - vS - vX - angle) : Norm180(vS - vX - angle);
                    };
                    const double cc = thirdGap(sNow.Value, xNow->Value), pp = thirdGap(sPrev.Value, xPrev->Value);
                    // The 30-degree limit keeps out the jump of a folded gap: 179 to -179 changes
                    // sign without any contact.
                    const bool crosses = Declination ? IsNegative(cc) != IsNegative(pp)
                                                     : std::fabs(cc) < 30.0 && std::fabs(pp) < 30.0 && cc * pp < 0.0;
                    if (!crosses)
                        continue;
                    const PointCode body = candidate.Body, sigCode = sig;
                    const auto gapOf = [&, body, sigCode](double s) -> std::optional<double> {
                        const auto x = At(body, frame, s), y = At(sigCode, frame, s);
                        if (!x || !y)
                            return std::nullopt;
                        return thirdGap(y->Value, x->Value);
                    };
                    const auto zero = ZeroBetween(gapOf, t0, pp, t1, cc);
                    if (!zero) {
                        failed = true;
                        continue;
                    }
                    const long long s = WholeSeconds(*zero);
                    if (!afterChart(s))
                        continue;
                    // Positions are taken again at the rounded second, so the speeds compared for
                    // the letter belong to the moment the key names.
                    const auto x = At(body, frame, static_cast<double>(s)), y = At(sigCode, frame, static_cast<double>(s));
                    if (!x || !y) {
                        failed = true;
                        continue;
                    }
                    // Magnitudes are compared here, so retrograde motion makes no difference;
                    // equal speeds count as a prohibition.
                    const QChar letter = std::fabs(x->Speed) < std::fabs(y->Speed) ? HoraryEvent::Frustration
                                                                                  : HoraryEvent::Prohibition;
                    // The sign is dropped and an antiscion regains its offset, so -60 is written
                    // 060, or 260 for an antiscion.
                    const QString angleCode = Declination ? QString::number(angle)
                                                          : IntToStrZero(std::abs(angle) + (antiscion ? 200 : 0), 3);
                    // The body with the greater signed speed at the day's end is written first, so
                    // a direct body precedes a retrograde one however fast the latter moves. On a
                    // tie the third body leads.
                    const QString key = sNow.Speed > xNow->Speed ? Code2(sigCode) + angleCode + Code2(body)
                                                                 : Code2(body) + angleCode + Code2(sigCode);
                    keys << KeyAt(s, letter + key + suffix);
                }
            }
        }

        if (failed)
            return {};
        if (!keys.isEmpty()) {
            // Keys with the same moment are ordered by their event letter and what follows it.
            std::sort(keys.begin(), keys.end(),
                      [](const QString& l, const QString& r) { return l.compare(r, Qt::CaseInsensitive) < 0; });
            return keys.first();
        }
        prev1 = now1;
        prev2 = now2;
        prevLon1 = lon1;
        prevLon2 = lon2;
    }
    return {};
}

// Looks for a third body that links the two points and returns 'C' or 'T' followed by its two
// aspect fragments, or an empty string. Bodies are tried in code order and the first that fits
// wins, not the closest in time. Unlike the search above, body 2 may take part.
QString FindLightTransfer(const QString& AspectText, const std::vector<double>& LongitudeSpeeds,
                          const std::vector<double>& DeclinationSpeeds, const QString& Flags, PointCode Point1,
                          PointCode Point2, LightMode Mode)
{
    if (Point1 == Point2)
        return {};
    const auto isFlag = [&](int flag) {
        return flag >= 1 && flag <= Flags.size() && Flags.at(flag - 1) == QLatin1Char('1');
    };
    std::vector<int> codes;
    if (Mode == LightMode::Declination) {
        // A code is listed when either its plain or its malefic flag is on; which of the two
        // applies is settled for each body below.
        if (isFlag(29) || isFlag(30))
            codes.push_back(ParallelCode);
        if (isFlag(31) || isFlag(32))
            codes.push_back(ContraparallelCode);
    } else {
        // The mode's value is added to each angle, and c % 200 below takes it off again, which
        // requires the value to be a multiple of 200.
        const int m = static_cast<int>(Mode);
        if (isFlag(23) || isFlag(24))
            codes.insert(codes.end(), {m + 60, m + 120});
        if (isFlag(25) || isFlag(26))
            codes.insert(codes.end(), {m + 90, m + 180});
        if (isFlag(27) || isFlag(28))
            codes.push_back(m);
    }
    const std::vector<double>& speeds = Mode == LightMode::Declination ? DeclinationSpeeds : LongitudeSpeeds;
    const auto speedOf = [&](PointCode p) {
        return p >= 0 && p < static_cast<int>(speeds.size()) ? std::fabs(speeds[p]) : 0.0;
    };
    const double speed1 = speedOf(Point1), speed2 = speedOf(Point2);
    const QString text = AspectText.toLower();

    for (PointCode x = 1; x <= 10; ++x) {
        if (x == Point1 || x == Point2)
            continue;
        const double speedX = speedOf(x);
        // With flag 33 on, a body of middling speed can neither collect from both points nor carry
        // light between them, so it is skipped early.
        if (isFlag(33) && speedX > std::min(speed1, speed2) && speedX < std::max(speed1, speed2))
            continue;
        const int malefic = isFlag(44 + x) ? 1 : 0;
        // The first enabled aspect code with a chart record decides each significator's fragment.
        QString fragments[2] = {QStringLiteral("0"), QStringLiteral("0")};
        for (int c : codes) {
            const int family = c % 200;
            int flag = 27;
            if (c == ParallelCode)
                flag = 29;
            else if (c == ContraparallelCode)
                flag = 31;
            else if (family == 60 || family == 120)
                flag = 23;
            else if (family == 90 || family == 180)
                flag = 25;
            if (!isFlag(flag + malefic))
                continue;
            const PointCode sigs[2] = {Point1, Point2};
            for (int k = 0; k < 2; ++k) {
                // A fragment starting with '0' has found no record yet, so a later code may
                // replace it; one that starts with a motion letter is kept.
                if (fragments[k].at(0) != QLatin1Char('0'))
                    continue;
                const QString key = Code2(x) + IntToStrZero(c, 3) + Code2(sigs[k]);
                const int q = text.indexOf(QLatin1Char('$') + key);
                const QChar motion = q >= 0 && q + 8 < text.size() ? text.at(q + 8) : QLatin1Char('0');
                fragments[k] = motion + QLatin1Char('$') + key;
            }
        }
        const QString pattern = QString(fragments[0].at(0)) + fragments[1].at(0);
        // Both records applying means collection, and flag 33 then demands a body slower than both
        // points. One applying and one separating means transfer, which demands a faster one. A
        // body that fails its speed test is dropped and the next is tried.
        if (pattern == QStringLiteral("aa")) {
            if (!isFlag(33) || (speedX < speed1 && speedX < speed2))
                return QLatin1Char('C') + fragments[0] + fragments[1];
        } else if (pattern == QStringLiteral("as") || pattern == QStringLiteral("sa")) {
            if (!isFlag(33) || (speedX > speed1 && speedX > speed2))
                return QLatin1Char('T') + fragments[0] + fragments[1];
        }
    }
    return {};
}
