/*
 * Computes what the forecast date dialog shows and saves, as plain functions that keep no state of
 * their own. Remembered switches go through FactorBoxesOf to become box states; a click goes back
 * into the remembered text through FlagsAfterClick, and FlagsOfBoxes gives the text of what is
 * shown checked. StepButtonsFor and DayStep compare a moment's timestamp with the same limits, so
 * day and month steps refuse where their button is off. Typed dates are brought into range, and
 * house systems are mapped to list items and back.
 */
#include "forecasts/ForecastDateLogic.h"

#include "foundation/StartupState.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/Timestamps.h"

#include <algorithm>

namespace {

// The first day counts too: a week starting on the 10th ends on the 16th, six days later.
constexpr int PlanetaryWeekSeconds = 6 * SecondsPerDay;
// The main factors take boxes 0-6; these are the boxes that follow them.
constexpr int SecondaryArcsBox = 7;
constexpr int ProgressAllBox = 8;
constexpr int ProgressDeclinationsBox = 9;
constexpr int MainAspectsBox = 10;
constexpr int FirstTransitOptionBox = 11;
constexpr int TransitAnglesBox = 16;
// Timestamps are fixed-width digits, year first, so comparing them as text orders them by time.
// Stepping back is allowed from 2 January of year 1 on, which lands on 1 January; stepping forward
// only before 31 December 3000.
const Timestamp FirstSteppableDay = QStringLiteral("00010102000000");
const Timestamp LastSteppableDay = QStringLiteral("30001231000000");
const QString FirstSteppableMonth = QStringLiteral("000101");
const QString LastSteppableMonth = QStringLiteral("300012");
constexpr double PolarCircle = 66.56;

bool IsOn(const QString& flags, int box) { return CharAt1(flags, box + 1) == QLatin1Char('1'); }

bool AnyMainFactorOn(const QString& flags)
{
    for (int box = 0; box < 7; ++box) {
        if (IsOn(flags, box))
            return true;
    }
    return false;
}

// The moment moved by Seconds, as the dialog holds moments: six fields.
TimeArray MovedBy(const TimeArray& moment, int seconds)
{
    TimeArray moved = AddSecondsArray(moment, seconds);
    moved.resize(6);
    return moved;
}

// The limit is tested before moving, with direction -1 or 1. 30 December 3000 at 18:00 still steps
// to the 31st at 18:00, while a moment on the 31st comes back unchanged.
TimeArray DayStep(const TimeArray& moment, int direction)
{
    const Timestamp stamp = ArrayToTimestamp(moment);
    if (direction < 0 ? stamp < FirstSteppableDay : stamp >= LastSteppableDay)
        return moment;
    return MovedBy(moment, direction * SecondsPerDay);
}

// The layouts that show a month without its days.
bool StepsByMonth(ForecastPurpose purpose)
{
    return purpose == ForecastPurpose::Monthly || purpose == ForecastPurpose::AspectsIngress;
}

TimeArray WithDay(TimeArray moment, int day)
{
    moment[2] = day;
    return moment;
}

} // namespace

FactorBoxStates FactorBoxesOf(ForecastPurpose Purpose, const QString& Remembered)
{
    FactorBoxStates boxes;
    const bool longterm = Purpose == ForecastPurpose::Longterm;
    boxes.ApplyEnabled = !longterm || AnyMainFactorOn(Remembered);
    for (int box = 0; box < 7; ++box)
        boxes.Enabled[box] = true;
    // Boxes 7 to 9 hang on main factors: 7 on box 0, 8 and 9 on box 1 or 2. With remembered flags
    // starting 0010000, box 7 is off while 8 and 9 can be used.
    boxes.Enabled[SecondaryArcsBox] = IsOn(Remembered, 0);
    boxes.Enabled[ProgressAllBox] = IsOn(Remembered, 1) || IsOn(Remembered, 2);
    boxes.Enabled[ProgressDeclinationsBox] = boxes.Enabled[ProgressAllBox];
    boxes.Enabled[MainAspectsBox] = boxes.ApplyEnabled;
    for (int box = FirstTransitOptionBox; box < ForecastFactorCount; ++box)
        boxes.Enabled[box] = IsOn(Remembered, 6) || !longterm;
    for (int box = 0; box < ForecastFactorCount; ++box)
        boxes.Checked[box] = boxes.Enabled[box] && IsOn(Remembered, box);
    // Read from Checked, not from the flags, so a remembered '1' in a disabled box leaves the
    // house systems off.
    boxes.HouseSystemsEnabled = boxes.Checked[TransitAnglesBox];
    return boxes;
}

QString FlagsAfterClick(const QString& Remembered, const FactorBoxStates& Boxes, int Box, bool Checked)
{
    // Brought to exactly ForecastFactorCount characters, whatever length was remembered, so that
    // flags[Box] exists.
    QString flags = PadRightTo(Remembered, ForecastFactorCount).left(ForecastFactorCount);
    if (Box < 0 || Box >= ForecastFactorCount || !Boxes.Enabled[Box])
        return flags;
    flags[Box] = Checked ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

QString FlagsOfBoxes(const FactorBoxStates& Boxes)
{
    QString flags(ForecastFactorCount, QLatin1Char('0'));
    for (int box = 0; box < ForecastFactorCount; ++box) {
        if (Boxes.Enabled[box] && Boxes.Checked[box])
            flags[box] = QLatin1Char('1');
    }
    return flags;
}

StepButtonStates StepButtonsFor(ForecastPurpose Purpose, const TimeArray& Moment)
{
    const Timestamp stamp = ArrayToTimestamp(Moment);
    StepButtonStates buttons{stamp >= FirstSteppableDay, stamp < LastSteppableDay};
    if (StepsByMonth(Purpose)) {
        buttons.Back = buttons.Back && stamp.left(6) > FirstSteppableMonth;
        buttons.Forward = buttons.Forward && stamp.left(6) < LastSteppableMonth;
    }
    return buttons;
}

TimeArray StepBack(ForecastPurpose Purpose, const TimeArray& Moment)
{
    // Going to the 1st and then one day back reaches the previous month whatever its length: 15
    // March gives 28 or 29 February, the time of day kept.
    if (StepsByMonth(Purpose))
        return StepButtonsFor(Purpose, Moment).Back ? DayStep(WithDay(Moment, 1), -1) : Moment;
    // A long-term step back lands on 1 January at 00:00, a step forward on 31 December at 12:00;
    // in the limit year each moves by a day instead.
    if (Purpose == ForecastPurpose::Longterm && Moment[0] > YearMin)
        return {Moment[0] - 1, 1, 1, 0, 0, 0};
    return DayStep(Moment, -1);
}

TimeArray StepForward(ForecastPurpose Purpose, const TimeArray& Moment)
{
    if (StepsByMonth(Purpose)) {
        return StepButtonsFor(Purpose, Moment).Forward
                   ? DayStep(WithDay(Moment, DaysInMonth(Moment[1], Moment[0])), 1)
                   : Moment;
    }
    if (Purpose == ForecastPurpose::Longterm && Moment[0] < YearMax)
        return {Moment[0] + 1, 12, 31, 12, 0, 0};
    return DayStep(Moment, 1);
}

int YearOfText(const QString& Text, int ThisYear)
{
    return std::clamp(StrToIntDef(Trim(Text), ThisYear), YearMin, YearMax);
}

int NumberOfText(const QString& Text, int Low, int High, int Fallback)
{
    const int value = StrToIntDef(Trim(Text), Fallback);
    return value < Low || value > High ? Fallback : value;
}

TimeArray DialogMoment(int Year, int Month, int Day, int Hour, int Minute, int Second)
{
    const int year = std::clamp(Year, YearMin, YearMax);
    const int month = std::clamp(Month, 1, 12);
    // Year and month are clamped first because the day's limit depends on them: 31 February 2023
    // becomes 28 February. The time fields pass unchanged.
    return {year, month, std::clamp(Day, 1, DaysInMonth(month, year)), Hour, Minute, Second};
}

TimeArray PickPreset(QChar Mode, const TimeArray& Now, const TimeArray& TableMoment)
{
    switch (Mode.unicode()) {
    case u'd': return TableMoment;
    case u'm': return {TableMoment.at(0), TableMoment.at(1), 16, 0, 0, 0};
    case u'f': return {TableMoment.at(0), 1, 16, 0, 0, 0};
    default: return Now;
    }
}

TimeArray SessionMoment(ForecastPurpose Purpose, const TimeArray& DialogTime)
{
    if (Purpose == ForecastPurpose::Monthly || Purpose == ForecastPurpose::Longterm)
        return {DialogTime[0], DialogTime[1], 16, 0, 0, 0};
    return DialogTime;
}

TimeArray NatalArcWindowEnd(const TimeArray& Moment) { return {Moment[0] + 1, 1, 16, 0, 0, 0}; }

TimeArray PlanetaryWeekEnd(const TimeArray& Moment)
{
    const TimeArray end = MovedBy(Moment, PlanetaryWeekSeconds);
    // A week starting on 28 December of the last year would end on 3 January; it is cut to 31
    // December at noon.
    if (end[0] > YearMax)
        return {YearMax, 12, 31, 12, 0, 0};
    return end;
}

bool NeedsPolarHouseSystem(const QString& Record)
{
    const int degrees = StrToIntDef(Copy1(Record, 55, 2), 0);
    const int minutes = StrToIntDef(Copy1(Record, 58, 2), 0);
    // 66 degrees 33 minutes is 66.55 and stays ordinary, 34 minutes gives about 66.567 and needs
    // the polar box. Unreadable digits count as 0.
    return degrees + minutes / 60.0 > PolarCircle;
}

std::optional<int> HouseSystemItem(int System)
{
    return System >= 1 && System <= 9 ? std::optional<int>(System - 1) : std::nullopt;
}

std::optional<int> PolarHouseSystemItem(int System)
{
    // Polar items start at system 7, so system 8 is item 1 here and item 7 in the ordinary box.
    return System >= 7 && System <= 9 ? std::optional<int>(System - 7) : std::nullopt;
}

std::optional<int> HouseSystemOfItem(int Item)
{
    return Item >= 0 && Item <= 8 ? std::optional<int>(Item + 1) : std::nullopt;
}

std::optional<int> PolarHouseSystemOfItem(int Item)
{
    return Item >= 0 && Item <= 2 ? std::optional<int>(Item + 7) : std::nullopt;
}
