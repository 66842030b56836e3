/*
 * Tests each event of a chart against the rectification rules and gathers the hits in two forms: a
 * row per event for the table, and a flat list of strings. For each event the dates are derived
 * first, then the positions the rules need, and then the rules fill the shared tester's hit lists.
 * The tester is reused, so its hits and inputs must be renewed before the rules run.
 */
#include "rectification/RectificationPass.h"

#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "rectification/RectificationRules.h"

#include <algorithm>

namespace {

double LongitudeAt(int body, const TimeArray& time)
{
    std::vector<double> position(6, 0.0);
    CalcPlanet(body, position, GetJulianDay(time));
    return position[0];
}

} // namespace

double RightAscensionOf(double longitude)
{
    return *GetMundanePosition(10, 0, 0, longitude);
}

RectificationEventTimes EventTimesOf(const RectificationNatal& natal, const RectificationEvent& event)
{
    RectificationEventTimes times;
    // Only year and month are known, so the 15th stands for the event.
    times.Event = {event.Year, event.Month, 15, 0, 0, 0};
    times.MonthStart = {event.Year, event.Month, 1, 0, 0, 0};
    // The end is the first day of the next month; December gives month 13, which normalising
    // carries into January of the next year.
    times.MonthEnd = NormalizeDateTime({event.Year, event.Month + 1, 1, 0, 0, 0});
    times.Age = GetJulianDay(times.Event) - natal.JulianDay;
    // The age in days becomes seconds of progression, added to the birth time for the progressed
    // moment and subtracted for the converse one.
    times.Progressed = AddSecondsArray(natal.ChartUtcTime, RoundToInt(times.Age * SecondsPerDayOfLife));
    times.Converse = AddSecondsArray(natal.ChartUtcTime, RoundToInt(times.Age * -SecondsPerDayOfLife));
    return times;
}

void PrepareEventInputs(RectificationEventInputs& inputs, const RectificationNatal& natal, int kind,
                        const RectificationEventTimes& times)
{
    const double natalSun = RightAscensionOf(natal.BodyLongitudes[1]);
    // The two differences are taken in opposite order, so both arcs are positive when the Sun
    // moves forward. Norm180 handles the passage over 0 degrees: from 359 to 1 the difference of
    // -358 becomes 2.
    inputs.DirectArc = Norm180(RightAscensionOf(LongitudeAt(1, times.Progressed)) - natalSun);
    inputs.ConverseArc = Norm180(natalSun - RightAscensionOf(LongitudeAt(1, times.Converse)));
    const double latitude = natal.GeoPosition[0];
    inputs.DirectionLatitude = std::fabs(latitude) > PolarLatitudeLimit ? 0.01 : latitude;
    // The three tables below keep their earlier contents for such kinds, so their rules must not
    // depend on them.
    if (!UsesReferenceBodies(kind))
        return;
    // Clears the bodies of the previous event, since only those named for this kind are filled in
    // below.
    inputs.Progressed.fill(PointNotInUse);
    inputs.MonthStart.fill(PointNotInUse);
    inputs.MonthEnd.fill(PointNotInUse);
    const RectificationReferenceBodies bodies = ReferenceBodiesOf(kind);
    for (int body : bodies.Progressed)
        inputs.Progressed[body] = LongitudeAt(body, times.Progressed);
    for (int body : bodies.Transiting) {
        inputs.MonthStart[body] = LongitudeAt(body, times.MonthStart);
        inputs.MonthEnd[body] = LongitudeAt(body, times.MonthEnd);
    }
}

RectificationPassResult RunRectificationPass(const RectificationNatal& natal, const QStringList& eventLines,
                                             int exactitudeMinutes, const QStringList& kindNames)
{
    RectificationPassResult result;
    // Heading lines start with a dollar sign, this one holding the exactitude: 30 minutes gives
    // $030.
    result.EventHitList.append(QLatin1Char('$') + IntToStrZero(exactitudeMinutes, 3));
    RectificationTester tester(natal, exactitudeMinutes);
    for (int q = 0; q < eventLines.size(); ++q) {
        const std::optional<RectificationEvent> event = ParseRectificationEvent(eventLines[q]);
        if (!event)
            continue;
        tester.Hits.Clear();
        result.EventHitList.append(QLatin1Char('$') + eventLines[q].trimmed().mid(2, 6)
                                   + kindNames.value(event->Kind));
        PrepareEventInputs(tester.Inputs, natal, event->Kind, EventTimesOf(natal, *event));
        ApplyRectificationRules(event->Kind, tester);

        RectificationEventResult row;
        // The number is the line's index in the input, so skipped lines leave gaps.
        row.Number = q;
        row.Event = *event;
        row.Strong = tester.Hits.Strong;
        row.Other = tester.Hits.Other;
        row.Points = tester.Hits.Points;
        // Sorting uses the whole strings and must come before the flat list drops their first six
        // characters. Point hits keep the order in which the rules found them.
        std::sort(row.Strong.begin(), row.Strong.end());
        std::sort(row.Other.begin(), row.Other.end());
        const QString number = IntToStrZero(q, 2);
        for (const QStringList* list : {&row.Strong, &row.Other})
            for (const QString& hit : *list)
                result.EventHitList.append(number + hit.mid(6));
        for (const QString& hit : row.Points)
            result.EventHitList.append(number + hit);
        result.Events.append(row);
    }
    return result;
}
