#include "records/NewChartTime.h"

#include "foundation/Utils.h"

namespace {

TimePanelResult Refused(TimePanelProblem problem)
{
    TimePanelResult result;
    result.state = TimePanelState::Error;
    result.problem = problem;
    return result;
}

// The offsets the mode applies to the local time, or a refusal.
TimePanelResult ApplyMode(const TimePanelInput& input)
{
    TimePanelResult result;
    switch (input.mode) {
    case TimeModeChoice::Universal:
        result.modeLetter = QLatin1Char('G');
        return result;
    case TimeModeChoice::LocalMean:
        result.modeLetter = QLatin1Char('S');
        result.standardOffset = LocalMeanOffset(input.eastLongitude);
        return result;
    case TimeModeChoice::Local:
        break;
    }
    if (!input.hasTimeRegion)
        return Refused(TimePanelProblem::NoTimeRegion);
    const TimeRegionState& zone = input.zone;
    if (zone[2] == LocalTimeSkipped) {
        const bool future = ArrayToTimestamp(input.local) > input.nowLocal;
        return Refused(future ? TimePanelProblem::FutureGap : TimePanelProblem::Gap);
    }
    result.modeLetter = QLatin1Char('L');
    result.standardOffset = zone[0];
    result.daylightOffset = zone[1];
    if (zone[2] == LocalTimeTwice) {
        // the first reading keeps the offsets before the clocks went back, the second those after
        result.state = TimePanelState::Ambiguous;
        result.modeLetter = input.secondReading ? QLatin1Char('+') : QLatin1Char('-');
        if (input.secondReading) {
            result.standardOffset = zone[3];
            result.daylightOffset = zone[4];
        }
    }
    return result;
}

// Without a known data date there is nothing to say the data might miss.
bool MayBeOutOfDate(const TimePanelInput& input)
{
    if (input.dataStamp.isEmpty())
        return false;
    const Timestamp local = ArrayToTimestamp(input.local);
    return local > input.dataStamp && local < input.nowUtcPlusYear && input.nowLocal > input.dataLimit;
}

} // namespace

bool IsExistingDate(const TimeArray& local)
{
    const int month = CheckedAt(local, 1), day = CheckedAt(local, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, CheckedAt(local, 0));
}

int LocalMeanOffset(double eastLongitude)
{
    return RoundToInt(eastLongitude * 240.0);
}

TimePanelResult ComputeTimePanel(const TimePanelInput& input)
{
    if (!IsExistingDate(input.local))
        return Refused(TimePanelProblem::InvalidDate);
    TimePanelResult result = ApplyMode(input);
    if (result.state == TimePanelState::Error)
        return result;
    const int offset = CheckedAdd(result.standardOffset, result.daylightOffset);
    // The calendar arithmetic stops at the start of year 1, so a moment before it is
    // told by its seconds, not by the year it would be normalised to.
    if (SecondsFromYearOne(input.local) - offset < 0)
        return Refused(TimePanelProblem::YearTooEarly);
    const TimeArray universal = AddSecondsArray(input.local, -offset);
    const int year = CheckedAt(universal, 0);
    if (year < input.yearMin)
        return Refused(TimePanelProblem::YearTooEarly);
    if (year > input.yearMax)
        return Refused(TimePanelProblem::YearTooLate);
    result.universal = TimeArray(universal.begin(), universal.begin() + 6);
    result.mayBeOutOfDate = input.mode == TimeModeChoice::Local && result.state == TimePanelState::Computed
                            && MayBeOutOfDate(input);
    return result;
}
