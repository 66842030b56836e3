/*
 * Calculates the events of one forecast year and keeps the latest result for reuse. The cache
 * compares its key with the session and recalculates on a difference: natal arcs are taken once
 * for the year, directed aspects and transits month by month. The events are stored by technique,
 * and LongtermSectionsOf later turns one month into titled lists of item strings. The factor flags
 * steer both stages, so sections should be asked for with the flags the year was calculated with.
 */
#include "forecasts/LongtermYear.h"

#include "calculation/EqArcs.h"
#include "calculation/MonthEphemeris.h"
#include "foundation/utils/Strings.h"

namespace {

// Factors are positions, counted from 1, in the flag string, where '1' switches one on. The
// directed techniques start at factor 2, which is why their loops use k + 2.
constexpr int NatalArcMainFactor = 1;
constexpr int TransitFactor = 7;
constexpr int NatalArcSecondaryFactor = 8;
constexpr int NatalArcTitle = 0;
constexpr int SecondaryArcTitle = 1;
constexpr int TransitTitle = 7;
constexpr int MonthMiddleDay = 16;

bool FactorOn(const QString& flags, int factor) { return CharAt1(flags, factor) == QLatin1Char('1'); }

bool ShowsNatalArcs(const QString& flags)
{
    return FactorOn(flags, NatalArcMainFactor) || FactorOn(flags, NatalArcSecondaryFactor);
}

// 'P' and 'W' share the progression calculation and differ only in direction, 1 against -1; other
// letters go to the direction calculation in lower case. The moving points are filled for the
// callee's sake and dropped here.
ForecastAspects DirectedAspects(const ForecastSession& session, QChar kind, const TimeArray& date)
{
    const TechniqueNatal& natal = session.Snapshot.Of(kind);
    MovingPointData moving;
    if (kind == QLatin1Char('P') || kind == QLatin1Char('W')) {
        const int direction = kind == QLatin1Char('P') ? 1 : -1;
        return CalcProgressionAspects(date, session.BirthStamp, direction, natal.Points, natal.Settings,
                                      session.FactorFlags, moving);
    }
    return CalcDirectionAspects(date, session.BirthStamp, kind.toLower(), natal.Points, natal.Settings,
                                session.FactorFlags, moving);
}

MonthEvents MonthTransits(const ForecastSession& session, int year, int month)
{
    const TechniqueNatal& transits = session.Snapshot.Of(QLatin1Char('T'));
    // The month's events read the planets from Jupiter on alone.
    const MonthEphemeris ephemeris = CalcMonthEphemeris(year, month, session.Clock, session.FactorFlags,
                                                        transits.Settings.Aberration, FirstSlowSlot);
    return FilterMonthTransits(CalcMonthTransits(ephemeris, transits.Points, transits.Settings, session.FactorFlags),
                               session.FactorFlags);
}

QStringList ItemsOf(const ForecastAspects& aspects)
{
    QStringList items;
    for (const ForecastAspect& a : aspects)
        items << a.Item();
    return items;
}

QStringList ItemsOf(const MonthEvents& events)
{
    QStringList items;
    for (const MonthEvent& e : events)
        items << e.Item();
    return items;
}

// The natal arcs of a class in the month: the main class leaves out the
// ordinary arcs ('c', 'e'), the secondary class the strong ones.
QStringList ArcsOfClass(const QStringList& arcs, int year, int month, bool mainClass)
{
    // Character 8 carries the class. An arc with a letter outside these four is kept by both
    // classes and so can appear in both natal sections.
    const QString excluded = mainClass ? QStringLiteral("ce") : QStringLiteral("CE");
    QStringList items;
    for (const QString& arc : arcs) {
        if (!excluded.contains(CharAt1(arc, 8)) && IsNatalArcInMonth(arc, year, month))
            items << arc;
    }
    return items;
}

} // namespace

LongtermYearKey LongtermKeyOf(const ForecastSession& Session, int Year)
{
    return {Session.Record, Year, Session.FactorFlags, Session.ClockName, TechniqueInputsOf(Session.Snapshot)};
}

// Must compare every field that LongtermKeyOf fills in; an input missing here would let the cache
// return a year calculated from old values.
bool IsKeyOf(const LongtermYearKey& Key, const ForecastSession& Session, int Year)
{
    return Key.Year == Year && Key.Record == Session.Record && Key.FactorFlags == Session.FactorFlags &&
           Key.ClockName == Session.ClockName && InputsMatch(Key.Techniques, Session.Snapshot);
}

QStringList NatalArcsOfYear(const ForecastSession& Session, int Year)
{
    // The session's arcs are reused when their stamp starts with the wanted year. An empty list
    // counts as not calculated, so it is worked out again from 1 January to the next 1 January.
    const bool computedForYear = !Session.NatalArcs.Events.isEmpty() &&
                                 Copy1(Session.NatalArcs.Stamp, 1, 4).toInt() == Year;
    if (computedForYear)
        return Session.NatalArcs.Events;
    return CalcNatalArcs(Session.Record, {Year, 1, 1, 0, 0, 0}, {Year + 1, 1, 1, 0, 0, 0},
                         Session.Snapshot.Natal().Settings.Aberration);
}

LongtermYear CalcLongtermYear(const ForecastSession& Session, int Year)
{
    LongtermYear year;
    year.Key = LongtermKeyOf(Session, Year);
    if (ShowsNatalArcs(Session.FactorFlags))
        year.NatalArcs = NatalArcsOfYear(Session, Year);
    for (int m = 1; m <= 12; ++m) {
        LongtermMonth& month = year.Months[m - 1];
        // One date, the 16th at 0 hours, stands for the whole month in the directed techniques.
        const TimeArray middle = {Year, m, MonthMiddleDay, 0, 0, 0};
        for (int k = 0; k < DirectedLetters.size(); ++k) {
            // Techniques switched off keep their default, empty entry, so Directed stays indexed
            // by k.
            if (FactorOn(Session.FactorFlags, k + 2))
                month.Directed[k] = DirectedAspects(Session, DirectedLetters[k], middle);
        }
        if (FactorOn(Session.FactorFlags, TransitFactor))
            month.Transits = MonthTransits(Session, Year, m);
    }
    return year;
}

bool IsNatalArcInMonth(const QString& ArcLine, int Year, int Month)
{
    // Arcs of angle 000 are shown for twelve months on either side, others for six.
    const int reach = Copy1(ArcLine, 3, 3) == QStringLiteral("000") ? 12 : 6;
    QString first;
    QString last;
    // The month passed here can be below 1 or above 12, so GetMonthKey has to carry it into the
    // neighbouring year. For July 2020 and a reach of 6 the range is 202001 to 202101.
    GetMonthKey(Year, Month - reach, first);
    GetMonthKey(Year, Month + reach, last);
    const QString key = Copy1(ArcLine, 9, 6);
    // Keys of six digits compare as text in date order; a line too short to hold a full key
    // belongs to no month.
    return key.size() == 6 && first <= key && key <= last;
}

// Returns the sections in drawing order: main and secondary natal arcs, directed techniques,
// transits. A factor switched on gets a section even when it has no events. Month must be 1 to 12.
std::vector<LongtermSection> LongtermSectionsOf(const LongtermYear& Year, int Month, const QString& FactorFlags)
{
    std::vector<LongtermSection> sections;
    const LongtermMonth& month = Year.Months.at(Month - 1);
    const int year = Year.Key.Year;
    if (FactorOn(FactorFlags, NatalArcMainFactor))
        sections.push_back({NatalArcTitle, QLatin1Char('E'), ArcsOfClass(Year.NatalArcs, year, Month, true)});
    if (FactorOn(FactorFlags, NatalArcSecondaryFactor))
        sections.push_back({SecondaryArcTitle, QLatin1Char('E'), ArcsOfClass(Year.NatalArcs, year, Month, false)});
    for (int k = 0; k < DirectedLetters.size(); ++k) {
        if (FactorOn(FactorFlags, k + 2))
            sections.push_back({k + 2, DirectedLetters[k], ItemsOf(month.Directed[k])});
    }
    if (FactorOn(FactorFlags, TransitFactor))
        sections.push_back({TransitTitle, QLatin1Char('T'), ItemsOf(month.Transits)});
    return sections;
}

// Holds one year at a time. A call with other inputs overwrites it, so a reference from an earlier
// call must not be relied on afterwards.
const LongtermYear& LongtermYearCache::Get(const ForecastSession& Session, int Year)
{
    if (!Held || !IsKeyOf(Held->Key, Session, Year))
        Held = CalcLongtermYear(Session, Year);
    return *Held;
}
