/*
 * Turns the hit lines of a pass into one rating per candidate birth time, formats ratings as list
 * rows, and saves the chart moved to a chosen offset. RateCandidates keeps the best score per
 * event and candidate, then averages over the events; ByRating only reorders its result. A row
 * starts with the text of OffsetText, which OffsetOfRow reads back into seconds, the unit
 * SaveRectifiedChart takes. Hit lines are read by fixed column, so their layout must match
 * PointHitLine and DirectionHitLine behind the two-digit event number.
 */
#include "rectification/RectificationRating.h"

#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"
#include "records/ChartRecord.h"
#include "records/RectificationEvents.h"
#include "records/SectionTexts.h"
#include "records/TimeRegions.h"
#include "mainwindow/PlaceRules.h"
#include "rectification/RectificationRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// From counts from 1, and a count of -1 takes the rest. An empty or non-numeric part gives none,
// so a damaged hit line is skipped instead of read as 0.
std::optional<int> NumberAt(const QString& text, int from, int count = -1)
{
    const QString part = text.mid(from - 1, count);
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok && !part.isEmpty() ? std::optional<int>(value) : std::nullopt;
}

// NewChart lines of the year checks.
constexpr int UtBeforeFirstYearLine = 26;
constexpr int UtAfterLastYearLine = 27;
constexpr int UtYearHintLine = 28;
constexpr int LocalYearOutOfRangeLine = 29;

} // namespace

std::vector<CandidateRating> RateCandidates(const QStringList& eventHitList, const QStringList& eventLines)
{
    if (eventHitList.isEmpty() || !eventHitList[0].startsWith(QLatin1Char('$')))
        return {};
    const std::optional<int> minutes = NumberAt(eventHitList[0], 2);
    if (!minutes || *minutes < 0)
        return {};
    const int x = *minutes;
    // One candidate every 10 seconds from -60x to +60x, both ends included: 20 minutes give 241.
    // Candidate c sits in column c + 6x.
    const int candidates = 12 * x + 1;
    const int events = static_cast<int>(eventLines.size());
    // Every score starts at zero: a candidate no hit reaches is found by it.
    std::vector<std::vector<int>> score(events, std::vector<int>(candidates, 0));

    for (int i = 1; i < eventHitList.size(); ++i) {
        const QString& line = eventHitList[i];
        if (line.startsWith(QLatin1Char('$')))
            continue;
        const std::optional<int> e = NumberAt(line, 1, 2);
        const std::optional<int> kind = NumberAt(line, 3, 2);
        const std::optional<int> offset = NumberAt(line, 13);
        if (!e || !kind || !offset || *e < 0 || *e >= events)
            continue;
        const int conj = line.mid(7, 3) == QLatin1String("000") ? 1 : 0;
        // A conjunction gets 20 more here and twice the reach below. For kind 0 (weight 5) a
        // strong square right on the candidate scores 50 + 5 = 55, a weak one 18, a strong
        // conjunction 70 + 10 = 80.
        const int weight = EventKindWeight(*kind) * 10 + 20 * conj;
        const QChar letter = line.size() >= 5 ? line[4] : QChar();
        const bool lift = letter == QLatin1Char('P') || letter == QLatin1Char('T');
        const bool strong = letter == QLatin1Char('E') || letter == QLatin1Char('C');
        const bool weak = letter == QLatin1Char('e') || letter == QLatin1Char('c');
        for (int c = -6 * x; c <= 6 * x; ++c) {
            int& cell = score[*e][c + 6 * x];
            const int dist = std::abs(10 * c - *offset);
            // Falls from 5 on the spot to 0 at 240 seconds (10 and 480 for a conjunction); past
            // that neither branch below uses it. At 130 seconds it is 2, and a strong hit of
            // weight 50 drops to (50 + 2) / 2 = 26.
            const int inc = (240 + 240 * conj - dist) / 48;
            if (lift)
                cell = std::max(cell, 10);
            int candidate = 0;
            if (dist <= 120 + 120 * conj)
                candidate = strong ? weight + inc : weak ? (weight + inc) / 3 : 0;
            else if (dist <= 240 + 240 * conj)
                candidate = strong ? (weight + inc) / 2 : weak ? (weight + inc) / 6 : 0;
            cell = std::max(cell, candidate);
        }
    }

    std::vector<CandidateRating> ratings;
    for (int c = -6 * x; c <= 6 * x; ++c) {
        float accumulator = 0;
        for (int e = 0; e < events; ++e) {
            int cell = score[e][c + 6 * x];
            // An unreached cell still holds 0. A kind of weight 5 then costs 100, while an event
            // line without a readable kind weighs 0 and costs nothing.
            if (cell == 0)
                cell = -20 * EventKindWeight(NumberAt(eventLines[e], 1, 2).value_or(-1));
            accumulator += 10.0f * cell / events;
        }
        // 200 is the neutral level. Two events with cells 55 and 10 give 275 + 50 + 200 = 525.
        // With no events the division is never reached and every candidate rates 200.
        const int rating = std::clamp(static_cast<int>(std::trunc(accumulator + 200)), 100, 999);
        ratings.push_back({10 * c, rating});
    }
    return ratings;
}

std::vector<CandidateRating> ByRating(std::vector<CandidateRating> ratings)
{
    // Stable, so equal ratings stay in offset order, provided the list comes in as RateCandidates
    // built it.
    std::stable_sort(ratings.begin(), ratings.end(),
                     [](const CandidateRating& a, const CandidateRating& b) { return a.Rating > b.Rating; });
    return ratings;
}

QString OffsetText(int seconds)
{
    const int size = std::abs(seconds);
    return QString(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+')) + IntToStrZero(size / 60, 2)
           + QLatin1Char(':') + IntToStrZero(size % 60, 2);
}

std::optional<int> OffsetOfRow(const QString& row)
{
    if (row.size() < 6 || (row[0] != QLatin1Char('+') && row[0] != QLatin1Char('-')) || row[3] != QLatin1Char(':'))
        return std::nullopt;
    const std::optional<int> minutes = NumberAt(row, 2, 2);
    const std::optional<int> seconds = NumberAt(row, 5, 2);
    // The digit tests refuse parts such as "-5", which toInt would accept as a number.
    if (!minutes || !seconds || !row[1].isDigit() || !row[4].isDigit() || *seconds > 59)
        return std::nullopt;
    const int total = *minutes * 60 + *seconds;
    return row[0] == QLatin1Char('-') ? -total : total;
}

RectifiedChart RectifiedChartOf(const QString& record)
{
    return {record, RulesOfLocation(ChartLocation(record))};
}

QString CandidateLocalText(const RectifiedChart& chart, int offset)
{
    const TimeArray local = TimestampToArray(
        ChartRecordFields::Parse(ShiftChartRecord(chart.Record, offset, chart.BirthplaceRules)).LocalStamp);
    return FormatDate(local, DatePatterns[4]) + QStringLiteral(", ") + FormatTime(local, QStringLiteral("[HH]:[nn]:[ss]"));
}

QString RatingRow(const CandidateRating& candidate, const QString& localText, int width)
{
    return OffsetText(candidate.Offset) + QStringLiteral("    ") + localText.leftJustified(width, QLatin1Char(' '))
           + QString::number(candidate.Rating);
}

RectifiedSave SaveRectifiedChart(const RectifiedChart& chart, int seconds,
                                 const std::function<bool(SaveQuestion)>& ask,
                                 const std::function<void(const QString&)>& tell)
{
    RectifiedSave save;
    save.NewRecord = ShiftChartRecord(chart.Record, seconds, chart.BirthplaceRules);
    const ChartRecordFields fields = ChartRecordFields::Parse(save.NewRecord);
    const int localYear = fields.LocalStamp.left(4).toInt();
    const int utYear = fields.UniversalStamp.left(4).toInt();
    const auto text = [](int line) { return SectionText(LoadSectionTexts(QStringLiteral("NewChart"), line), line); };
    QString refusal;
    // Tested on the moved record, since a shift over New Year can leave the range in local time,
    // in UT or in both. The local year goes first, and at most one refusal is told.
    if (localYear < YearMin || localYear > YearMax)
        refusal = text(LocalYearOutOfRangeLine);
    else if (utYear < YearMin)
        refusal = text(UtBeforeFirstYearLine) + QStringLiteral("\r\n") + text(UtYearHintLine);
    else if (utYear > YearMax)
        refusal = text(UtAfterLastYearLine) + QStringLiteral("\r\n") + text(UtYearHintLine);
    if (!refusal.isEmpty()) {
        tell(refusal);
        save.YearRefused = true;
        save.Outcome = SaveOutcome::NotMoved;
        return save;
    }
    save.Outcome = SaveMovedChart(chart.Record, save.NewRecord, ask);
    return save;
}
