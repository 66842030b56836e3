/*
 * These tests pin down the rules behind the forecast date dialog as plain functions, with no
 * window involved. Flag strings of 17 characters, one per box a to q, go through FactorBoxesOf to
 * give the state of the boxes; FlagsAfterClick turns a click into new flags, and FlagsOfBoxes
 * gives the string to be saved. The other tests cover stepping, limits, typed numbers, session
 * moments and the mapping between house systems and list items. Most tests walk a local table of
 * cases and name the failing row in the message.
 */
#include "forecasts/ForecastDateLogic.h"
#include "records/ChartRecord.h"

#include <gtest/gtest.h>

namespace {

using P = ForecastPurpose;

// Box letters a..q as the dialog names them.
int Box(char letter) { return letter - 'a'; }

// Draws the boxes as one character per position, with a dash for a disabled box, so a failed
// comparison shows at once which letter differs. Box h disabled (index 7) gives
// "abcdefg-ijklmnopq".
QString EnabledLetters(const FactorBoxStates& boxes)
{
    QString letters;
    for (int i = 0; i < ForecastFactorCount; ++i)
        letters += boxes.Enabled[i] ? QChar(u'a' + i) : QLatin1Char('-');
    return letters;
}

QString CheckedLetters(const FactorBoxStates& boxes)
{
    QString letters;
    for (int i = 0; i < ForecastFactorCount; ++i)
        letters += boxes.Checked[i] ? QChar(u'a' + i) : QLatin1Char('-');
    return letters;
}

} // namespace

// The rows fix these dependencies: h needs a; i and j need b or c; in the long-term layout l to q
// need g, and both k and Apply need at least one of a to g. The daily layout keeps k to q and
// Apply even when a to g are all off.
TEST(ForecastDateLogic, TheEnablingChainFollowsTheMainFactorsAndTheLayout)
{
    struct Case {
        const char* what;
        P purpose;
        QString flags;
        QString enabled;
        // Differs from the flags wherever a box is disabled: in the second row the flag of h is 1,
        // but the box shows a dash because a is 0.
        QString checked;
        bool apply;
        bool houseSystems;
    };
    const Case cases[] = {
        {"all on, daily", P::Daily, "11111111111111111", "abcdefghijklmnopq", "abcdefghijklmnopq", true, true},
        {"natal arcs off: h off", P::Daily, "01111111111111111", "abcdefg-ijklmnopq", "-bcdefg-ijklmnopq", true, true},
        {"no progression: i, j off", P::Daily, "10011111111111111", "abcdefgh--klmnopq", "a--defgh--klmnopq", true, true},
        {"converse alone keeps i, j", P::Monthly, "00100001111111111", "abcdefg-ijklmnopq", "--c-----ijklmnopq", true, true},
        {"long-term, no transits: l-q off", P::Longterm, "11111101111111111", "abcdefghijk------", "abcdef-hijk------", true, false},
        {"daily, no transits: l-q stay", P::Daily, "11111101111111111", "abcdefghijklmnopq", "abcdef-hijklmnopq", true, true},
        {"long-term, nothing: Apply and k off", P::Longterm, "00000001111111111", "abcdefg----------", "-----------------", false, false},
        {"daily, nothing: Apply stays", P::Daily, "00000000001111111", "abcdefg---klmnopq", "----------klmnopq", true, true},
        {"q off: house systems off", P::Daily, "11111111111111110", "abcdefghijklmnopq", "abcdefghijklmnop-", true, false},
    };
    for (const Case& c : cases) {
        const FactorBoxStates boxes = FactorBoxesOf(c.purpose, c.flags);
        EXPECT_EQ(EnabledLetters(boxes), c.enabled) << c.what;
        EXPECT_EQ(CheckedLetters(boxes), c.checked) << c.what;
        EXPECT_EQ(boxes.ApplyEnabled, c.apply) << c.what;
        // Box k is tied to Apply in every row, so one expected value serves both.
        EXPECT_EQ(boxes.Enabled[Box('k')], c.apply) << c.what;
        // House systems need q both enabled and checked; the long-term row without transits fails
        // on the first condition, the last row on the second.
        EXPECT_EQ(boxes.HouseSystemsEnabled, c.houseSystems) << c.what;
    }
}

// Two strings are in play: the remembered flags keep the user's choice for a disabled box, while
// FlagsOfBoxes reports what is shown. Mixing them up would lose the choice for h as soon as a is
// switched off.
TEST(ForecastDateLogic, ADisabledBoxShowsUncheckedButGetsItsStateBack)
{
    QString flags = QStringLiteral("11111110111111111"); // h on, and then also off
    for (const bool hWasOn : {true, false}) {
        // Overwrites position 7 on each pass, so the literal's own value there does not matter.
        // Both values are tried because a rule that simply checked h again would pass with h on.
        flags[Box('h')] = hWasOn ? QLatin1Char('1') : QLatin1Char('0');
        FactorBoxStates boxes = FactorBoxesOf(P::Daily, flags);
        QString remembered = FlagsAfterClick(flags, boxes, Box('a'), false);
        boxes = FactorBoxesOf(P::Daily, remembered);
        EXPECT_FALSE(boxes.Enabled[Box('h')]);
        EXPECT_FALSE(boxes.Checked[Box('h')]);
        EXPECT_EQ(FlagsOfBoxes(boxes)[Box('h')], QLatin1Char('0')) << "a disabled box is saved as off";
        // a click on the disabled box changes nothing
        EXPECT_EQ(FlagsAfterClick(remembered, boxes, Box('h'), true), remembered);
        // Switching a back on must bring back the flag h had before, not a default.
        remembered = FlagsAfterClick(remembered, boxes, Box('a'), true);
        boxes = FactorBoxesOf(P::Daily, remembered);
        EXPECT_TRUE(boxes.Enabled[Box('h')]);
        EXPECT_EQ(boxes.Checked[Box('h')], hWasOn);
    }
}

// Only g is on among a to g, so one click removes the last main factor. Everything then shows as
// off, yet the remembered flags of k to q survive and return with g.
TEST(ForecastDateLogic, TheLongTermLayoutLosesApplyWithTheLastMainFactor)
{
    QString flags = QStringLiteral("00000011111111111");
    FactorBoxStates boxes = FactorBoxesOf(P::Longterm, flags);
    ASSERT_TRUE(boxes.ApplyEnabled);
    flags = FlagsAfterClick(flags, boxes, Box('g'), false);
    boxes = FactorBoxesOf(P::Longterm, flags);
    EXPECT_FALSE(boxes.ApplyEnabled);
    EXPECT_FALSE(boxes.Enabled[Box('k')]);
    EXPECT_FALSE(boxes.Enabled[Box('q')]);
    EXPECT_EQ(FlagsOfBoxes(boxes), QStringLiteral("00000000000000000"));
    flags = FlagsAfterClick(flags, boxes, Box('g'), true);
    // h, i and j stay disabled: their main factors are off
    EXPECT_EQ(FlagsOfBoxes(FactorBoxesOf(P::Longterm, flags)), QStringLiteral("00000010001111111"));
}

// Monthly steps go to the last day of the previous month or the first day of the next one and keep
// the clock. Long-term steps go to 1 January of the previous year or to noon on 31 December of the
// next, and fall back to single days in year 1 and year 3000. A daily or monthly step that would
// leave years 1 to 3000 returns the moment unchanged.
TEST(ForecastDateLogic, StepsMoveByDayMonthOrYearAndStopAtTheLimits)
{
    struct Case {
        const char* what;
        P purpose;
        TimeArray from;
        TimeArray back;
        TimeArray forward;
    };
    const Case cases[] = {
        {"monthly from 15 March", P::Monthly, {2025, 3, 15, 10, 20, 30}, {2025, 2, 28, 10, 20, 30}, {2025, 4, 1, 10, 20, 30}},
        {"monthly in a leap year", P::Monthly, {2024, 3, 15, 0, 0, 0}, {2024, 2, 29, 0, 0, 0}, {2024, 4, 1, 0, 0, 0}},
        {"aspects and ingress by month", P::AspectsIngress, {2025, 12, 15, 0, 0, 0}, {2025, 11, 30, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}},
        {"long-term from 2025", P::Longterm, {2025, 6, 15, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}, {2026, 12, 31, 12, 0, 0}},
        {"long-term year 1 steps a day back", P::Longterm, {1, 1, 5, 0, 0, 0}, {1, 1, 4, 0, 0, 0}, {2, 12, 31, 12, 0, 0}},
        {"long-term year 3000 steps a day on", P::Longterm, {3000, 6, 1, 0, 0, 0}, {2999, 1, 1, 0, 0, 0}, {3000, 6, 2, 0, 0, 0}},
        {"daily", P::Daily, {2025, 1, 1, 0, 30, 0}, {2024, 12, 31, 0, 30, 0}, {2025, 1, 2, 0, 30, 0}},
        {"daily, 2 January of year 1", P::Daily, {1, 1, 2, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, {1, 1, 3, 0, 0, 0}},
        {"daily, 1 January of year 1", P::Daily, {1, 1, 1, 12, 0, 0}, {1, 1, 1, 12, 0, 0}, {1, 1, 2, 12, 0, 0}},
        {"daily, 31 December 3000", P::Daily, {3000, 12, 31, 0, 0, 0}, {3000, 12, 30, 0, 0, 0}, {3000, 12, 31, 0, 0, 0}},
        {"monthly, January of year 1", P::Monthly, {1, 1, 16, 0, 0, 0}, {1, 1, 16, 0, 0, 0}, {1, 2, 1, 0, 0, 0}},
        {"monthly, December 3000", P::Monthly, {3000, 12, 16, 0, 0, 0}, {3000, 11, 30, 0, 0, 0}, {3000, 12, 16, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepBack(c.purpose, c.from), c.back) << c.what;
        EXPECT_EQ(StepForward(c.purpose, c.from), c.forward) << c.what;
    }
}

// The limits look at the day or month and ignore the clock: 23:59:59 on 1 January of year 1 still
// has no way back. Long-term keeps Back enabled in June of year 1, because there it steps by a
// day.
TEST(ForecastDateLogic, StepButtonsAreEnabledByTheDayAndMonthLimits)
{
    struct Case {
        P purpose;
        TimeArray moment;
        bool back;
        bool forward;
    };
    const Case cases[] = {
        {P::Daily, {1, 1, 1, 23, 59, 59}, false, true},
        {P::Daily, {1, 1, 2, 0, 0, 0}, true, true},
        {P::Daily, {3000, 12, 30, 23, 59, 59}, true, true},
        {P::Daily, {3000, 12, 31, 0, 0, 0}, true, false},
        {P::Monthly, {1, 1, 31, 0, 0, 0}, false, true},
        {P::Monthly, {1, 2, 1, 0, 0, 0}, true, true},
        {P::Monthly, {3000, 11, 30, 0, 0, 0}, true, true},
        {P::Monthly, {3000, 12, 1, 0, 0, 0}, true, false},
        {P::Longterm, {1, 6, 1, 0, 0, 0}, true, true},
        {P::Longterm, {3000, 12, 31, 12, 0, 0}, true, false},
    };
    for (const Case& c : cases) {
        const StepButtonStates buttons = StepButtonsFor(c.purpose, c.moment);
        EXPECT_EQ(buttons.Back, c.back) << ArrayToTimestamp(c.moment).toStdString();
        EXPECT_EQ(buttons.Forward, c.forward) << ArrayToTimestamp(c.moment).toStdString();
    }
}

// Text that is no number, or too large for an int, gives the fallback year 2026, while a readable
// year is clamped to 1..3000.
TEST(ForecastDateLogic, AYearThatIsNoNumberNeverAborts)
{
    const struct {
        QString text;
        int year;
    } cases[] = {{"2031", 2031}, {" 0007 ", 7}, {"", 2026}, {"20x1", 2026}, {"0", 1}, {"-5", 1}, {"3001", 3000},
                 {"99999999999", 2026}};
    for (const auto& c : cases)
        EXPECT_EQ(YearOfText(c.text, 2026), c.year) << c.text.toStdString();
    // Unlike the year, a number out of range gives the fallback instead of the nearest limit:
    // clamping 61 would give 59.
    EXPECT_EQ(NumberOfText("61", 0, 59, 0), 0);
    EXPECT_EQ(NumberOfText("x", 0, 23, 12), 12);
    EXPECT_EQ(NumberOfText("07", 0, 23, 12), 7);
    // A day the month does not have is cut to its last day, so 31 February 2025 becomes the 28th.
    EXPECT_EQ(DialogMoment(2025, 2, 31, 1, 2, 3), (TimeArray{2025, 2, 28, 1, 2, 3}));
}

// Monthly and long-term sessions move to midnight on the 16th of the chosen month; the daily and
// aspects sessions keep the exact moment.
TEST(ForecastDateLogic, TablesStartOnTheSixteenthAndNatalArcsRunToNextJanuary)
{
    const TimeArray chosen{2025, 3, 9, 17, 45, 0};
    EXPECT_EQ(SessionMoment(P::Daily, chosen), chosen);
    EXPECT_EQ(SessionMoment(P::AspectsIngress, chosen), chosen);
    EXPECT_EQ(SessionMoment(P::Monthly, chosen), (TimeArray{2025, 3, 16, 0, 0, 0}));
    EXPECT_EQ(SessionMoment(P::Longterm, chosen), (TimeArray{2025, 3, 16, 0, 0, 0}));
    EXPECT_EQ(NatalArcWindowEnd(chosen), (TimeArray{2026, 1, 16, 0, 0, 0}));
    // The week ends six days after its start with the same clock time. From 28 December 3000 that
    // would be 3 January 3001, so the end is cut to noon on 31 December 3000.
    EXPECT_EQ(PlanetaryWeekEnd({2025, 12, 29, 10, 0, 0}), (TimeArray{2026, 1, 4, 10, 0, 0}));
    EXPECT_EQ(PlanetaryWeekEnd({3000, 12, 28, 0, 0, 0}), (TimeArray{3000, 12, 31, 12, 0, 0}));
}

// The limit itself counts as polar, and both hemispheres are treated alike: 66 degrees 34 minutes
// is in, 33 minutes is out.
TEST(ForecastDateLogic, ThePolarHouseSystemBeginsAt66Degrees34Minutes)
{
    const struct {
        QString coordinates;
        bool polar;
    } cases[] = {{"66N34000E00", true}, {"66N33000E00", false}, {"66S34000E00", true}, {"89N59000E00", true},
                 {"51N30000W07", false}};
    for (const auto& c : cases) {
        const QString record = MakeChartRecord("19850412120000", 'L', "19850412120000", "A", 'F',
                                               c.coordinates + QStringLiteral("gb01Test"));
        EXPECT_EQ(NeedsPolarHouseSystem(record), c.polar) << c.coordinates.toStdString();
    }
}

// Items count from 0 and systems from 1; the polar box starts at system 7, so system 9 is item 2.
// Item -1 is Qt's index for no selection and maps to no system, which leaves nothing to write.
TEST(ForecastDateLogic, APolarSystemTheBoxCannotShowHasNoItemAndIsNeverWritten)
{
    EXPECT_EQ(HouseSystemItem(1), 0);
    EXPECT_EQ(HouseSystemItem(9), 8);
    EXPECT_EQ(HouseSystemItem(0), std::nullopt);
    for (int system = 1; system <= 6; ++system)
        EXPECT_EQ(PolarHouseSystemItem(system), std::nullopt) << system;
    EXPECT_EQ(PolarHouseSystemItem(7), 0);
    EXPECT_EQ(PolarHouseSystemItem(9), 2);
    EXPECT_EQ(PolarHouseSystemOfItem(-1), std::nullopt);
    EXPECT_EQ(PolarHouseSystemOfItem(2), 9);
    EXPECT_EQ(HouseSystemOfItem(-1), std::nullopt);
    EXPECT_EQ(HouseSystemOfItem(1), 2);
}

// Capital modes open at now, small ones at the shown table: 'd' keeps its moment, 'm' takes the
// 16th of its month and 'f' 16 January of its year, both at midnight.
TEST(ForecastDateLogic, APickOpensAtNowOrAtTheShownTablesMoment)
{
    const TimeArray now{2026, 12, 12, 20, 0, 0};
    const TimeArray shown{2024, 7, 9, 13, 30, 0};
    const struct {
        QChar mode;
        TimeArray preset;
    } cases[] = {{'D', now}, {'M', now}, {'F', now}, {'d', shown}, {'m', {2024, 7, 16, 0, 0, 0}}, {'f', {2024, 1, 16, 0, 0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(PickPreset(c.mode, now, shown), c.preset) << QString(c.mode).toStdString();
}
