#pragma once
// The rules of the forecast date dialog without the dialog: which factor
// boxes are enabled and checked, how the stepping buttons move the moment and
// where they stop, how typed numbers are read, and which house-system box a
// person's latitude needs.

#include "forecasts/ForecastSession.h"
#include "foundation/utils/Timestamps.h"

#include <QString>
#include <array>
#include <optional>

// Factor box i shows character i + 1 of the flags.
struct FactorBoxStates {
    std::array<bool, ForecastFactorCount> Enabled{};
    std::array<bool, ForecastFactorCount> Checked{};
    bool ApplyEnabled = true;
    bool HouseSystemsEnabled = false;
};

// The boxes as the dialog laid out for Purpose shows the remembered flags: a
// disabled box shows unchecked but keeps its character in the flags, and gets
// it back once it is enabled again.
FactorBoxStates FactorBoxesOf(ForecastPurpose Purpose, const QString& Remembered);
// The remembered flags after box Box (0-16) was clicked to Checked; a click
// on a disabled box changes nothing.
QString FlagsAfterClick(const QString& Remembered, const FactorBoxStates& Boxes, int Box, bool Checked);
// What the dialog saves and hands out: '1' for each box enabled and checked.
QString FlagsOfBoxes(const FactorBoxStates& Boxes);

// Whether "<" and ">" may move from Moment in the layout of Purpose.
struct StepButtonStates {
    bool Back = true;
    bool Forward = true;
};
StepButtonStates StepButtonsFor(ForecastPurpose Purpose, const TimeArray& Moment);
// The moment "<" and ">" show: a day in the calendar layouts, the
// neighbouring month in the monthly and aspects-and-ingress ones, the neighbouring year in the long-term one (a
// day at the year limits). At a limit the moment stays.
TimeArray StepBack(ForecastPurpose Purpose, const TimeArray& Moment);
TimeArray StepForward(ForecastPurpose Purpose, const TimeArray& Moment);

// The year of the year box's text: ThisYear when it is no number, and never
// outside YearMin..YearMax.
int YearOfText(const QString& Text, int ThisYear);
// A number typed into a time box, Fallback when it is no number or outside Low..High.
int NumberOfText(const QString& Text, int Low, int High, int Fallback);
// The moment of the dialog's boxes, the day brought into the month.
TimeArray DialogMoment(int Year, int Month, int Day, int Hour, int Minute, int Second);

// The moment the dialog opens with for a database pick: now (Now, UT) for a
// new person ('D', 'M', 'F'); for a new date of the same person the shown
// table's moment ('d'), the 16th of its month ('m') or of its year's
// January ('f').
TimeArray PickPreset(QChar Mode, const TimeArray& Now, const TimeArray& TableMoment);

// The moment a table is computed for: monthly and long-term tables start on
// the 16th at 00:00 UT of the chosen month.
TimeArray SessionMoment(ForecastPurpose Purpose, const TimeArray& DialogTime);
// The end of the natal-arc window: 16 January of the year after Moment.
TimeArray NatalArcWindowEnd(const TimeArray& Moment);
// The last day of the planetary-hours week that starts at Moment, never past
// the last year accepted.
TimeArray PlanetaryWeekEnd(const TimeArray& Moment);

// A latitude beyond the polar circles (from 66 degrees 34 minutes, read from
// the record's columns 55-56 and 58-59, sign ignored) needs the polar house system.
bool NeedsPolarHouseSystem(const QString& Record);
// House system 1-9 as the item of the ordinary box, 7-9 of the polar box;
// none for a system the box cannot show (it is then kept as it is).
std::optional<int> HouseSystemItem(int System);
std::optional<int> PolarHouseSystemItem(int System);
// The systems the boxes' items stand for; none without a selection.
std::optional<int> HouseSystemOfItem(int Item);
std::optional<int> PolarHouseSystemOfItem(int Item);
