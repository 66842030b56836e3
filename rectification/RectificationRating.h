#pragma once
// The rating of candidate birth times from the hits of a rectification pass,
// the rows that show them, and the saving of the chosen one.
//
// Candidates lie every 10 seconds within the exactitude around the recorded
// birth time. For each event a candidate gets the best score any hit of that
// event gives it (a strong direction hit near it scores most, a progression or
// crossing hit lifts every candidate a little); a candidate no hit of an
// event reaches is penalised by the event kind's weight. The rating averages
// the events and lies between 100 and 999.

#include "forecasts/AnimationLogic.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

struct CandidateRating {
    int Offset = 0; // seconds from the recorded birth time, a multiple of 10
    int Rating = 0; // 100..999
    bool operator==(const CandidateRating&) const = default;
};

// The ratings of every candidate, earliest first, from a pass's event-hit
// list (line 0 "$" + the exactitude in minutes) and the event lines it was
// made from. Empty when line 0 carries no exactitude. Hits of an event
// number outside the list are ignored.
std::vector<CandidateRating> RateCandidates(const QStringList& eventHitList, const QStringList& eventLines);

// The candidates by rating (best first; equal ratings by offset) and by
// time (earliest first).
std::vector<CandidateRating> ByRating(std::vector<CandidateRating> ratings);

// +MM:SS or -MM:SS of an offset in seconds.
QString OffsetText(int seconds);
// The offset of a row's first six characters; none when they are not one.
std::optional<int> OffsetOfRow(const QString& row);

// The chart being rectified with the time-region rules of its birthplace:
// a candidate's local time is the clock time where the person was born,
// whatever the user's own location.
struct RectifiedChart {
    QString Record;
    QStringList BirthplaceRules;
};
RectifiedChart RectifiedChartOf(const QString& record);

// The local date and time (date pattern 4 of the language, then HH:nn:ss)
// of the chart moved by Offset seconds: the local time its saved record
// would carry.
QString CandidateLocalText(const RectifiedChart& chart, int offset);
// A list row: offset, four blanks, the local date and time padded to Width,
// the rating.
QString RatingRow(const CandidateRating& candidate, const QString& localText, int width);

// Save Data: the chart moved by Seconds, its years checked against
// YearMin..YearMax (Tell shows the refusal from the NewChart texts), then
// written as the animation writes a moved chart: the corrected record on
// top, the old one removed, the event file renamed with it.
struct RectifiedSave {
    SaveOutcome Outcome = SaveOutcome::Declined;
    bool YearRefused = false; // told, nothing written
    QString NewRecord;
};
RectifiedSave SaveRectifiedChart(const RectifiedChart& chart, int seconds,
                                 const std::function<bool(SaveQuestion)>& ask,
                                 const std::function<void(const QString&)>& tell);
