#pragma once
// What the monthly forecast table is drawn from: one month of a person's
// forecast in the local days of the session's region (the month ephemeris,
// the slow transits of the month, every day's transits and the Moon's with
// their clock times, lunar days and void-of-course periods), and the choices
// the table makes from the session's lists (the natal arcs near the month,
// the progressions and directions of the month). Pure functions over values.

#include "calculation/MonthEphemeris.h"
#include "calculation/TransitEvents.h"
#include "forecasts/ForecastSession.h"
#include "forecasts/TechniqueInputs.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// Everything the month's data depend on. A month kept under an equal key is
// drawn again as it is (a highlight or a colour changes only how it looks);
// another person, month, factor set, region, place, sensitive point or
// technique setting computes anew. The natal arcs are not part of the data:
// the picture reads them from the session.
struct MonthlyDataKey {
    QString Record;
    int Year = 0;
    int Month = 0;
    QString FactorFlags;
    QString ClockName;
    std::array<double, 2> Location{};
    QStringList SensitivePoints;
    TechniqueInputs Techniques;
    bool operator==(const MonthlyDataKey&) const = default;
};

MonthlyDataKey MonthlyKeyOf(const ForecastSession& Session, int Year, int Month,
                            const std::array<double, 2>& Location);
// Whether Key is MonthlyKeyOf(Session, Year, Month, Location), without
// building that key.
bool IsKeyOf(const MonthlyDataKey& Key, const ForecastSession& Session, int Year, int Month,
             const std::array<double, 2>& Location);

// Secondary and converse progressions, solar-arc and symbolic directions and
// profections; their factors are 2 to 6.
inline const QString MovedChartKinds = QStringLiteral("PWAXZ");

struct MonthlyMonthData {
    MonthlyDataKey Key;
    MonthEphemeris Ephemeris;
    // The aspect items of the progressions and directions on the 16th, by
    // the position of their kind in MovedChartKinds; empty for a factor off.
    std::array<QStringList, 5> MovedChartEvents;
    // Empty unless transits (factor 7) are on.
    MonthEvents MonthTransits;
    // By day - 1.
    std::vector<DayEvents> DayTransits;
    std::vector<MoonEvents> DayMoonTransits;
    // The Moon-phase code of each day (GetMoonPhaseInInterval) and, for a
    // day with an exact phase, its clock time (PhaseOfDay).
    QStringList PhaseCodes;
    std::vector<std::optional<Timestamp>> PhaseMoments;
    // One lunar-day text per day; empty beyond the polar circles.
    QStringList LunarDays;
    // The sensitive points the Sun passes from three days before the month to
    // three after it (ListSunPassages), sorted.
    QStringList SunPassages;
    // Local start (14), "~", local end (14), then the point and the angle of
    // the Moon's last aspect before the period.
    QStringList VoidPeriods;
};

// The month of the key's session, in the local days of its region.
MonthlyMonthData CalcMonthlyData(const ForecastSession& Session, int Year, int Month,
                                 const std::array<double, 2>& Location);

// The lunar data are not given beyond the polar circles.
bool HasLunarDays(double Latitude);

// The Moon's void-of-course periods from about three and a half days before
// the month's first day start to two days after its end, in local time. The
// search steps from each period's end; it stops should an end not advance.
QStringList VoidPeriodsAround(const MonthEphemeris& Ephemeris, const std::optional<PlaceClock>& Clock);

// The natal-arc events (NatalArcRecord lines) shown for the month: a
// conjunction from twelve months before its month to twelve after, any
// other aspect six; of the main classes ('E', 'C') or the secondary ones
// ('e', 'c'); each event once (by its first eight characters, Shown keeping
// those already listed in the drawing).
QStringList NatalArcsOfMonth(const QStringList& Events, int Year, int Month, bool MainClass, QStringList& Shown);

// What the Sun's passages add to 0 h universal time of the 15th to take the
// Sun at local midnight: minus the offset of the place's clock in the month.
int SunPassageOffset(const std::optional<PlaceClock>& Clock, int Year, int Month);

// The months shown lately: each line year (4), month (2) and title, in the
// order each month was first shown; the six latest kept.
void AddRecentMonth(QStringList& History, const QString& Line);
// The lines of History but Line, in time order.
QStringList RecentMonthMenu(const QStringList& History, const QString& Line);

// The day of the week (1 Monday to 7 Sunday) of a local date.
int LocalWeekday(int Year, int Month, int Day);
