#pragma once
// The pass over a chart's life events: for each event the moments it is
// tested at, the arcs of direction and the reference positions, the rule set
// of its kind, and the hits collected for the rating and the table page.

#include "records/RectificationEvents.h"
#include "rectification/RectificationTests.h"

#include <QList>
#include <QStringList>

// One day after birth for each year of life, in seconds per day of life.
constexpr double SecondsPerDayOfLife = 236.5503;

struct RectificationEventTimes {
    TimeArray Event;      // the 15th of the event month, 0:00 UT
    TimeArray MonthStart; // the 1st of the month, 0:00 UT
    TimeArray MonthEnd;   // the 1st of the next month, 0:00 UT
    double Age = 0;       // days from birth to Event
    TimeArray Progressed; // birth + Age days of life
    TimeArray Converse;   // birth - Age days of life
};
RectificationEventTimes EventTimesOf(const RectificationNatal& natal, const RectificationEvent& event);

// The arcs of direction, the latitude the directions are measured under, and
// for kinds 0..8 the kind's progressed and month-bracket positions (the rest
// reset to PointNotInUse). For kinds 9..22 the positions are left as they are.
void PrepareEventInputs(RectificationEventInputs& inputs, const RectificationNatal& natal, int kind,
                        const RectificationEventTimes& times);

// The right ascension of an ecliptic longitude on the ecliptic.
double RightAscensionOf(double longitude);

struct RectificationEventResult {
    int Number = 0; // position of the event in the list, from 0
    RectificationEvent Event;
    QStringList Strong; // sorted by residual
    QStringList Other;  // sorted by residual
    QStringList Points; // in rule order
};

struct RectificationPassResult {
    // Line 0 "$" + the exactitude in three digits; per event a header "$" +
    // MMYYYY + the kind's name, then its hits, each prefixed by the event
    // number in two digits (direction hits without their sort key).
    QStringList EventHitList;
    QList<RectificationEventResult> Events;
};

// KindNames are the 23 names of the event kinds (a missing name is empty).
RectificationPassResult RunRectificationPass(const RectificationNatal& natal, const QStringList& eventLines,
                                             int exactitudeMinutes, const QStringList& kindNames);
