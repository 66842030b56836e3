/*
 * Turns the dialog's choice into a self-contained session and passes it to the callback its
 * purpose selects. The session is filled in a fixed order: the moments, then the clock, then for
 * the forecast tables the settings, snapshot and natal arcs, which read fields set before them.
 * The hand-over changes nothing in the session; it calls the matching entry of the global
 * ForecastLinks.
 */
#include "forecasts/ForecastStart.h"

#include "calculation/EqArcs.h"
#include "calculation/SensitivePoints.h"
#include "forecasts/ForecastDateLogic.h"
#include "foundation/Errors.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "records/ChartRecord.h"
#include "records/TimeRegions.h"

ForecastWindowLinks ForecastLinks;

namespace {

// A place without time-region rules keeps the offset its record was saved
// with all year: the record's local time minus its universal time.
int RecordOffsetSeconds(const QString& record)
{
    const ChartRecordFields fields = ChartRecordFields::Parse(record);
    // The universal stamp goes first so that a place ahead of Greenwich gets a positive offset:
    // 12:00 local against 06:15 universal gives 20700 seconds, shown as GMT+05:45.
    return CheckedNarrow(SecondsBetween(fields.UniversalStamp, fields.LocalStamp));
}

QString OffsetClockName(int seconds)
{
    return QStringLiteral("GMT") + FormatUtcOffset(seconds);
}

void SetClockOfChoice(ForecastSession& session, const ForecastChoice& choice)
{
    // A region with rules decides the clock whatever LocalTime says. The record's offset serves as
    // the fallback for local time when there is a record to read; otherwise Clock and ClockName
    // stay empty, which stands for Greenwich time.
    const QStringList rules = LoadTimeRegionRules(choice.RegionName);
    if (!rules.isEmpty()) {
        session.Clock = PlaceClockOf(rules);
        session.ClockName = choice.RegionName;
    } else if (choice.LocalTime && !choice.Record.isEmpty()) {
        const int seconds = RecordOffsetSeconds(choice.Record);
        session.Clock = FixedOffsetClock(seconds);
        session.ClockName = OffsetClockName(seconds);
    }
}

bool NeedsSensitivePoints(ForecastPurpose purpose)
{
    return purpose == ForecastPurpose::Daily || purpose == ForecastPurpose::Monthly;
}

// The sensitive points are shown beside the transiting Sun, so they are
// marked by the rulers of the transit chart kind.
QStringList TransitSensitivePoints(const QString& record)
{
    const ChartSettingsValues transit = LoadChartSettingsValue(QLatin1Char('T'));
    return CalcSensitivePoints(record, SignRulerTables{transit.Rulers[0], transit.Rulers[1]}, transit.Aberration);
}

void AddNatalData(ForecastSession& session)
{
    // Each kind's files are read once, for both the search and the snapshot.
    const ForecastSettingsByKind settings = LoadForecastSettings();
    // The letters and the settings run in parallel, so index i must mean the same kind in both.
    // This loop has to come before the natal arcs below, whose TechniqueOf call fails for a kind
    // not yet in the map.
    for (int i = 0; i < SnapshotKindCount; ++i) {
        const QChar kind = SnapshotKindLetters[i];
        session.Techniques.emplace(kind, MakeTechniqueSettings(kind, settings[i].Chart, settings[i].Orbs));
    }
    session.Snapshot = CalcNatalSnapshot(session.Record, settings);
    session.BirthStamp = Copy1(session.Record, 16, 14);
    session.BirthCoords = ParseLocationCoords(CopyFrom1(session.Record, 55));
    // The stamp is set even when factor 1 is off; the event list then stays empty.
    session.NatalArcs.Stamp = ArrayToTimestamp(session.Moment);
    if (CharAt1(session.FactorFlags, 1) == QLatin1Char('1')) {
        session.NatalArcs.Events = CalcNatalArcs(session.Record, session.Moment, session.SecondMoment,
                                                 session.TechniqueOf(QLatin1Char('N')).Aberration);
    }
    if (NeedsSensitivePoints(session.Purpose))
        session.SensitivePoints = TransitSensitivePoints(session.Record);
}

} // namespace

ForecastSession PrepareForecastSession(const ForecastChoice& Choice)
{
    ForecastSession session;
    session.Purpose = Choice.Purpose;
    session.Record = Choice.Record;
    session.FactorFlags = Choice.FactorFlags;
    session.Moment = SessionMoment(Choice.Purpose, Choice.DialogTime);
    session.SecondMoment = Choice.Purpose == ForecastPurpose::PlanetaryHours ? PlanetaryWeekEnd(session.Moment)
                                                                              : NatalArcWindowEnd(session.Moment);
    session.RegionName = Choice.RegionName;
    SetClockOfChoice(session, Choice);
    // The aspects-and-ingress table lists the sky's transits whatever the
    // person's factors are.
    if (Choice.Purpose == ForecastPurpose::AspectsIngress) {
        // The seventh of the 17 switches, the transits, is the one left on, and the settings of
        // kind T are the one entry in Techniques; TechniqueOf fails for other kinds in this
        // session.
        session.FactorFlags = QStringLiteral("00000010000000000");
        session.Techniques.emplace(QLatin1Char('T'), LoadTechniqueSettings(QLatin1Char('T')));
    } else if (IsTablePurpose(Choice.Purpose))
        AddNatalData(session);
    return session;
}

bool HandOverForecastSession(const ForecastSession& Session)
{
    const std::function<void(const ForecastSession&)>* target = nullptr;
    switch (Session.Purpose) {
    case ForecastPurpose::Daily: target = &ForecastLinks.showDaily; break;
    case ForecastPurpose::Monthly: target = &ForecastLinks.showMonthly; break;
    case ForecastPurpose::Longterm: target = &ForecastLinks.showLongterm; break;
    case ForecastPurpose::AspectsIngress: target = &ForecastLinks.showAspectsIngress; break;
    case ForecastPurpose::PlanetaryHours: target = &ForecastLinks.showPlanetaryHours; break;
    case ForecastPurpose::AnimationMoment: target = &ForecastLinks.moveAnimation; break;
    }
    // Calling an empty std::function throws, so the link is tested first and false tells the
    // caller that nothing was opened.
    if (!*target)
        return false;
    (*target)(Session);
    return true;
}
