#pragma once
// What Apply of the forecast date dialog starts: a session value prepared
// from the person, the moment, the factors and the region, handed to the
// window the dialog's purpose names. The table windows, the planetary-hours
// page and the animation fill the links when they exist; an empty link is a
// window this version does not have yet, and Apply says so.

#include "forecasts/ForecastSession.h"

#include <QString>
#include <functional>

struct ForecastWindowLinks {
    // The three forecast tables and the aspects-and-ingress table take the
    // session as theirs (an open window redraws with it and keeps its place,
    // and its highlight unless another table opened it with its own).
    std::function<void(const ForecastSession&)> showDaily;
    std::function<void(const ForecastSession&)> showMonthly;
    std::function<void(const ForecastSession&)> showLongterm;
    std::function<void(const ForecastSession&)> showAspectsIngress;
    // The planetary-hours page of the week from Moment to SecondMoment.
    std::function<void(const ForecastSession&)> showPlanetaryHours;
    // The animation moves its chart to the session's moment.
    std::function<void(const ForecastSession&)> moveAnimation;
    // The windows the dialog's buttons open: the transit orbs and the time
    // settings (with the region to show).
    std::function<void()> openTransitOrbs;
    std::function<void(const QString& regionName)> openTimeSettings;
};

extern ForecastWindowLinks ForecastLinks;

// What the user chose in the dialog.
struct ForecastChoice {
    ForecastPurpose Purpose = ForecastPurpose::Daily;
    QString Record;
    TimeArray DialogTime;
    QString FactorFlags = AllFactorsOn;
    // The time region whose clock the tables read; empty for Greenwich time
    // and for a place without time-region rules.
    QString RegionName;
    // The place's own time was chosen rather than Greenwich time. Without a
    // region the clock keeps the offset the person's record was saved with.
    bool LocalTime = false;
};

// The session of a choice: the moment (the 16th at 00:00 for the monthly and
// long-term tables), the end of the natal-arc window (of the week for
// planetary hours), the clock (the region's; for local time at a place
// without one, the record's own offset; none for Greenwich time), and for
// the forecast tables the person's birth, natal arcs (only the stamp when
// factor 1 is off), sensitive points (daily and monthly) and the settings of
// every technique.
ForecastSession PrepareForecastSession(const ForecastChoice& Choice);

// Hands the session to the window of its purpose, and to no other. False when
// that window does not exist in this version (its link is empty).
bool HandOverForecastSession(const ForecastSession& Session);
