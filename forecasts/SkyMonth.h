#pragma once
// The sky's own month, day by day, for the aspects-and-ingress table: the
// exact aspects among the Sun to Pluto, the sign ingresses, the Moon's sign,
// its void-of-course periods, lunar days and phase, and the planets moving
// backwards; and the positions of one day at local noon. Every moment is kept
// in universal time and in the clock time of the table's place, taken with
// the offsets in force at that universal moment. Computed once per month;
// the window only paints it.

#include "calculation/MonthEphemeris.h"
#include "calculation/Planets.h"
#include "foundation/utils/PlaceClock.h"
#include "foundation/utils/Timestamps.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// An exact aspect between two of the ten bodies. The Moon stands first when
// it takes part, otherwise the lower code.
struct SkyAspect {
    Timestamp Universal;
    Timestamp Local;
    PointCode First = 0;
    int Angle = 0; // 0, 60, 90, 120 or 180
    PointCode Second = 0;
    // The aspect key PPAAAQQ.
    QString Code() const;
};

// A body leaving the sign From (0 Aries .. 11 Pisces) for To.
struct SkyIngress {
    PointCode Body = 0;
    int From = 0;
    int To = 0;
    Timestamp Universal;
    Timestamp Local;
};

// The Moon void of course from its last aspect in a sign to its egress; no
// point when it made no aspect in that sign.
struct VoidPeriod {
    Timestamp UniversalStart;
    Timestamp UniversalEnd;
    Timestamp LocalStart;
    Timestamp LocalEnd;
    PointCode Point = 0;
    int Angle = 0;
};

struct SkyDay {
    int Day = 0;
    Timestamp UniversalStart; // local midnight
    std::vector<SkyAspect> Aspects;    // in time order
    std::vector<SkyIngress> Ingresses; // Sun, then Mercury to Pluto
    int MoonSign = 0;                  // 0 Aries .. 11 Pisces, at the day's start
    int NextMoonSign = 0;              // at the next day's start
    std::optional<Timestamp> MoonIngressLocal;
    // The lunar-day text of local midnight (Moon.h); empty beyond the polar circles.
    QString LunarDay;
    // The phase code of the day (GetMoonPhaseInInterval) and, for a new
    // moon, quarter, full moon or eclipse, its clock time.
    QString PhaseCode;
    std::optional<Timestamp> PhaseLocal;
    std::vector<PointCode> Retrograde; // Mercury to Pluto
};

struct SkyMonth {
    int Year = 0;
    int Month = 0;
    bool HasLunarDays = false;
    std::vector<SkyDay> Days;
    std::vector<VoidPeriod> Voids; // from before day 1 to after the last day
};

// The month on the clock of the place (Greenwich time without one) at Place
// [latitude, longitude]; beyond the polar circles without lunar days.
SkyMonth CalcSkyMonth(int Year, int Month, const std::optional<PlaceClock>& Clock, const std::array<double, 2>& Place);

// ---- The steps, open to tests ------------------------------------------------

// The clock time of a universal moment; Greenwich time without a clock.
Timestamp ClockTime(const Timestamp& Universal, const std::optional<PlaceClock>& Clock);

// An aspect whose difference changes sign within a day, and the linear
// estimate of its moment as a fraction of the day.
struct AspectCrossing {
    PointCode First = 0;
    PointCode Second = 0;
    int SignedAngle = 0; // the angle added to First - Second
    double Fraction = 0.0;
};
// Longitudes of the ten bodies (index 0 the Sun) at two day starts. A
// difference exactly zero at the start counts as positive, so an aspect
// exact at midnight is found on one day only; a difference passing 180
// degrees is no aspect.
std::vector<AspectCrossing> FindAspectCrossings(const std::array<double, 10>& Start, const std::array<double, 10>& End);

// The moment of a crossing: the linear estimate moved by one secant step on
// the ephemeris, kept inside the day.
Timestamp RefineAspectMoment(const AspectCrossing& Crossing, const Timestamp& DayStart, long long DaySeconds);

// The moment within the day at which Body's longitude passes Boundary
// (degrees), found by halving the day, to the second; the body may move
// either way, however slowly.
Timestamp BoundaryCrossing(PointCode Body, double Boundary, const Timestamp& DayStart, long long DaySeconds);

// The Moon's phase of a local day, from the day's start to the next one's
// (GetMoonPhaseInInterval's code) and, for a new moon, quarter, full moon or
// eclipse within the day, the moment the Moon's elongation from the Sun
// reaches it, found on the ephemeris to the second. Every table that shows a
// phase takes it from here.
struct DayPhase {
    QString Code;
    std::optional<Timestamp> Universal;
    std::optional<Timestamp> Local; // on the place's clock
};
DayPhase PhaseOfDay(const EphemerisDay& Day, const EphemerisDay& Next, const std::optional<PlaceClock>& Clock);

// The void-of-course periods from From until one begins after To. VoidAt
// answers GetVoidOfCourse's text for a universal moment. The search stops
// as well when a period's end does not move past the one before.
std::vector<VoidPeriod> CollectVoidPeriods(const Timestamp& From, const Timestamp& To,
                                           const std::function<QString(const Timestamp&)>& VoidAt,
                                           const std::optional<PlaceClock>& Clock);

// What a day's lunar-day cell shows, in order: the lunar days' numbers (each
// a link to its text) with the clock times between them (the moonrise, and the
// new moon when it falls on the day). Entry is GetLunarDaysOfMonth's line of
// the day, Date the local day (yyyymmdd). The last number of a day with a new
// moon is drawn with a wider link.
struct LunarDayPiece {
    bool IsTime = false;
    int Value = 0; // the lunar day, or the clock time in minutes
    bool Wide = false;
};
std::vector<LunarDayPiece> LunarDayPieces(const QString& Entry, const QString& Date);
// The moonrise of the entry in minutes, 1440 for none on the day.
int LunarDayMoonrise(const QString& Entry);

// The clock-time span of a void period on a local day (Date: yyyymmdd):
// "00:00" when it began on an earlier day, "24:00" when it ends on a later
// one; none when it does not touch the day.
struct ClockSpan {
    QString Start;
    QString End;
};
std::optional<ClockSpan> VoidSpanOnDay(const VoidPeriod& Period, const QString& Date);

// ---- One day's positions -------------------------------------------------------

struct NoonPosition {
    PointCode Code = 0;
    double Longitude = 0.0;
    double Speed = 0.0; // degrees per day
    QChar Motion;       // GetMotion's letter
};
// Universal time of 12:00 on the place's clock of the day.
Timestamp LocalNoonUniversal(int Year, int Month, int Day, const std::optional<PlaceClock>& Clock);
// The Sun to Pluto at local noon of the day.
std::vector<NoonPosition> CalcDailyPositions(int Year, int Month, int Day, const std::optional<PlaceClock>& Clock);
