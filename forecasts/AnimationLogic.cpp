/*
 * Does the time arithmetic of an animation and saves its moved chart. Stamps become seconds
 * counted from year one, so step limits and progressions are sums and comparisons of plain
 * numbers. Saving has two stages: SaveQuestionFor picks the question, and after a yes it chooses
 * again from a fresh read to decide what is written.
 */
#include "forecasts/AnimationLogic.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "records/ChartDatabase.h"
#include "records/DatabaseLock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SecondsPerProgressedSecond = 365.25;

long long SecondsOf(const Timestamp& stamp)
{
    return SecondsFromYearOne(TimestampToArray(stamp));
}

bool HasLine(const QStringList& lines, const QString& record)
{
    for (const QString& line : lines)
        if (Trim(line) == record)
            return true;
    return false;
}

} // namespace

int AnimationStepSeconds(int days, int hours, int minutes, int seconds)
{
    return days * 86400 + hours * 3600 + minutes * 60 + seconds;
}

int AnimationInterval(int speed)
{
    // The clamp keeps the interval within 100..900 even for a position off the slider; position 10
    // gives 500.
    return 900 - 40 * std::clamp(speed, 0, 20);
}

StepDirections AllowedStepDirections(const Timestamp& localStamp, const Timestamp& utStamp, long long step,
                                     int minYear, int maxYear)
{
    StepDirections allowed;
    if (step <= 0)
        return allowed;
    const long long first = SecondsFromYearOne({minYear, 1, 1, 0, 0, 0});
    const long long last = SecondsFromYearOne({maxYear, 12, 31, 23, 59, 59});
    const long long local = SecondsOf(localStamp);
    const long long universal = SecondsOf(utStamp);
    // The earlier stamp limits the way back and the later one the way forward, so both stay in
    // range.
    allowed.Back = std::min(local, universal) - step >= first;
    allowed.Forward = std::max(local, universal) + step <= last;
    return allowed;
}

QString ProgressedChartRecord(const QString& birthRecord, QChar kind, const TimeArray& moment)
{
    // The birth stamp takes characters 16 to 29, counted from 1, and the part copied at the end
    // starts at the 30th.
    if (birthRecord.size() < 30)
        ThrowRangeError(QStringLiteral("progressed chart of a short record"));
    const TimeArray birth = TimestampToArray(Copy1(birthRecord, 16, 14));
    const double elapsed = static_cast<double>(SecondsFromYearOne(moment) - SecondsFromYearOne(birth));
    // A moment 36525 days after birth gives 3155760000 / 365.25 = 8640000 seconds, a shift of 100
    // days; kind 'J' makes it negative.
    const long long shift =
        std::llround(elapsed / SecondsPerProgressedSecond) * (kind == QLatin1Char('J') ? -1 : 1);
    const Timestamp progressed = ArrayToTimestamp(AddSecondsArray(birth, CheckedNarrow(shift)));
    return progressed + QLatin1Char('G') + progressed + birthRecord.mid(29);
}

SaveQuestion SaveQuestionFor(const QStringList& databaseLines, const QString& startRecord,
                             const QString& movedRecord)
{
    // This test comes first, so even an unmoved chart is offered as new when the database lacks
    // it.
    if (!HasLine(databaseLines, startRecord))
        return SaveQuestion::AddAsNew;
    return movedRecord == startRecord ? SaveQuestion::NotMoved : SaveQuestion::ReplaceStart;
}

SaveOutcome SaveMovedChart(const QString& startRecord, const QString& movedRecord,
                           const std::function<bool(SaveQuestion)>& ask)
{
    const SaveQuestion question = SaveQuestionFor(LoadChartDatabase(), startRecord, movedRecord);
    if (question == SaveQuestion::NotMoved) {
        ask(question);
        return SaveOutcome::NotMoved;
    }
    if (!ask(question))
        return SaveOutcome::Declined;
    SaveOutcome outcome = SaveOutcome::NotWritten;
    const bool locked = WithDatabaseLock([&] {
        // Read again under the lock: another instance may have changed the
        // file while the question was open.
        const SaveQuestion now = SaveQuestionFor(LoadChartDatabase(), startRecord, movedRecord);
        if (now == SaveQuestion::ReplaceStart) {
            // An existing line equal to the moved record goes first; after the replacement, this
            // removal would match the new line too.
            RemoveChartRecords({movedRecord});
            ReplaceChartRecord(startRecord, movedRecord);
            outcome = SaveOutcome::Replaced;
        } else if (now == SaveQuestion::AddAsNew) {
            AddChartRecord(movedRecord);
            outcome = SaveOutcome::Added;
        } else {
            // Reached when an unmoved chart was absent at the first read but has been added to the
            // file since.
            outcome = SaveOutcome::NotMoved;
        }
    });
    return locked ? outcome : SaveOutcome::NotWritten;
}
