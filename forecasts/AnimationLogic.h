#pragma once
// What the animation window decides without showing anything: the step and
// the timer's pace, the limits of the years a step may reach, the chart a
// progressed or regressed animation shows, and what Save Data does with the
// moved chart in the chart database. The window only reads these.

#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <functional>

// The step of the four step fields, in seconds.
int AnimationStepSeconds(int days, int hours, int minutes, int seconds);

// Milliseconds between two steps of a run at a speed slider position 0..20:
// 900 at 0 down to 100 at 20.
int AnimationInterval(int speed);

// Which way a step may still go from a local and a universal stamp: a step
// that would take either of them before the first second of MinYear or past
// the last second of MaxYear is refused. Counted in seconds from year one,
// so that a step back never stops at the first second of year 1, which the
// records read as "no date".
struct StepDirections {
    bool Back = false;
    bool Forward = false;
};
StepDirections AllowedStepDirections(const Timestamp& localStamp, const Timestamp& utStamp, long long step,
                                     int minYear, int maxYear);

// The record of a progressed ('G', forward) or regressed ('J', backward)
// chart at the animation moment Moment (universal time): the birth's
// universal time moved by the time elapsed to Moment divided by 365.25, as
// a chart in universal time with the person's name, sex or kind and place.
// Built from the birth record every time, so a chart already progressed is
// never progressed again.
QString ProgressedChartRecord(const QString& birthRecord, QChar kind, const TimeArray& moment);

// Save Data: the moved chart goes into the chart database.
enum class SaveQuestion {
    NotMoved,       // the start chart is in the database and was not moved: only a message
    AddAsNew,       // the start chart is not in the database: add the moved one?
    ReplaceStart,   // replace the start chart's line by the moved one?
};
enum class SaveOutcome {
    NotMoved,     // told, nothing written
    Declined,     // the user said no, nothing written
    Added,        // the moved chart added at the top
    Replaced,     // the start chart's line replaced; its event file follows it
    NotWritten,   // the database could not be locked or written; told by the caller
};
// Decides from the database lines which question Save Data asks.
SaveQuestion SaveQuestionFor(const QStringList& databaseLines, const QString& startRecord,
                             const QString& movedRecord);
// Reads the database (a failed read fails with the file error: it never looks
// like an empty one), asks through Ask (true = yes) and makes the change under
// the database lock.
SaveOutcome SaveMovedChart(const QString& startRecord, const QString& movedRecord,
                           const std::function<bool(SaveQuestion)>& ask);
