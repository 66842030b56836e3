// The sky's month of the aspects-and-ingress table: the aspect finder on
// made-up day starts, the void-of-course loop and spans, and real months
// against swetest (aspect moments, a retrograde ingress, noon positions) and
// the clock times of New York and Kyiv against zdump.
#include "calculation/Moon.h"
#include "calculation/Planets.h"
#include "forecasts/SkyMonth.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/SwetestLines.h"
#include "records/TimeRegions.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

// Points DataFolder at the source tree and loads the eclipse lists for each test. The ephemeris
// path is set once for the whole suite. The new-moon lines and eclipse lists are globals, so they
// are emptied again afterwards and no later test sees data from this folder.
class SkyMonthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
    void SetUp() override
    {
        Saved = DataFolder;
        DataFolder = (SourceTreeDataFolder() + QStringLiteral("/"));
        // The file name and its lines are cleared together, so new-moon data kept from an earlier
        // folder isn't taken for this one's. LoadEclipseLists follows the change of DataFolder
        // because it takes no path.
        NewMoonFileName.clear();
        NewMoonLines.clear();
        LoadEclipseLists();
    }
    void TearDown() override
    {
        DataFolder = Saved;
        NewMoonFileName.clear();
        NewMoonLines.clear();
        SolarEclipseList.clear();
        LunarEclipseList.clear();
    }
    QString Saved;
};

// Latitude first, then longitude, with east positive; New York's -74.01 is west.
constexpr std::array<double, 2> Kyiv = {50.45, 30.52};
constexpr std::array<double, 2> NewYork = {40.71, -74.01};

PlaceClock ClockOf(const char* region)
{
    const QStringList rules = LoadTimeRegionRules(QString::fromLatin1(region));
    // A non-fatal check, because a fatal googletest assertion can't be used in a function that
    // returns a value. Execution therefore goes on to PlaceClockOf even with empty rules.
    EXPECT_FALSE(rules.isEmpty()) << region;
    return PlaceClockOf(rules);
}

// Hour, minute and second default to zero, so a bare date means midnight at its start.
Timestamp StampOf(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return ArrayToTimestamp({y, mo, d, h, mi, s});
}

// ---- The finder on made-up longitudes ----------------------------------------

// Ten bodies standing still; the case moves some of them.
std::array<double, 10> Still() { return {5, 200, 40, 70, 130, 250, 310, 345, 160, 225}; }

// The sign of the angle is ignored, so an aspect is found whichever body is ahead. First and
// second must be given with the lower number first, as the caller does with min and max.
std::optional<AspectCrossing> CrossingOf(const std::vector<AspectCrossing>& found, int first, int second, int angle)
{
    for (const AspectCrossing& c : found)
        if (c.First == first && c.Second == second && std::abs(c.SignedAngle) == angle)
            return c;
    return std::nullopt;
}

TEST_F(SkyMonthTest, AspectCrossingsOfADay)
{
    // One body moves from one longitude to another during the day while another is held at a fixed
    // place. Fraction is the part of the day gone by when the aspect is exact.
    struct Case {
        const char* what;
        int body;
        double from, to;
        int other;
        double at;
        int angle;
        std::optional<double> fraction; // none: no aspect that day
    };
    // A day excludes its start and includes its end, so an aspect exact on the boundary between
    // two days is counted once. For the square, the separation goes from 191 - 100 = 91 to 89 and
    // passes 90 halfway. For the trine it goes from 119 to 123, so 120 is reached after 1/4 of the
    // day. From 179 to 181 the normalised difference jumps to -179, a change of sign that must not
    // pass for a conjunction.
    const Case cases[] = {
        {"conjunction halfway", 3, 99.0, 101.0, 4, 100.0, 0, 0.5},
        {"exact at the start: found the day before", 3, 100.0, 101.0, 4, 100.0, 0, std::nullopt},
        {"exact at the next start: found on this day", 3, 99.0, 100.0, 4, 100.0, 0, 1.0},
        {"backwards through a square", 5, 191.0, 189.0, 6, 100.0, 90, 0.5},
        {"the conjunction's 180-degree wrap is no conjunction", 3, 279.0, 281.0, 4, 100.0, 0, std::nullopt},
        {"but the opposition there is one", 3, 279.0, 281.0, 4, 100.0, 180, 0.5},
        {"a trine a quarter into the day", 9, 219.0, 223.0, 10, 100.0, 120, 0.25},
    };
    for (const Case& c : cases) {
        std::array<double, 10> start = Still(), end = Still();
        // Bodies are numbered from 1 and the arrays from 0. The other eight keep still, so
        // crossings between them can't arise.
        start[c.body - 1] = c.from;
        end[c.body - 1] = c.to;
        start[c.other - 1] = end[c.other - 1] = c.at;
        const auto found = CrossingOf(FindAspectCrossings(start, end), std::min(c.body, c.other),
                                      std::max(c.body, c.other), c.angle);
        // Presence is compared before the value, so cases that expect no aspect end here and the
        // fraction is read just when both sides have one.
        ASSERT_EQ(found.has_value(), c.fraction.has_value()) << c.what;
        if (found) {
            EXPECT_NEAR(found->Fraction, *c.fraction, 1e-9) << c.what;
        }
    }
    // Some of the still bodies are in exact aspect already: 70 and 130 are 60 apart, 70 and 250
    // are opposed. Without movement these must not be reported as crossings.
    EXPECT_TRUE(FindAspectCrossings(Still(), Still()).empty());
}

// ---- Void-of-course periods -----------------------------------------------------

QString VoidText(const Timestamp& start, const Timestamp& end, const char* last = "05090")
{
    // The text is two stamps followed by two digits for the point and three for the angle: "05090"
    // reads as point 5, angle 90.
    return start + end + QString::fromLatin1(last);
}

TEST_F(SkyMonthTest, VoidSearchStepsFromPeriodToPeriodAndStopsWhenTheEndDoesNotAdvance)
{
    // Periods every two and a half days.
    int calls = 0;
    // 216000 seconds are two and a half days, and the void fills the last two hours of each
    // period. From 1 March the ends fall on 3 March 12:00, 6 March 00:00, 8 March 12:00 and 11
    // March 00:00. The fourth passes the limit of 10 March, so four calls suffice.
    const auto steady = [&](const Timestamp& t) {
        ++calls;
        const Timestamp end = AddSecondsTimestamp(t, 216000);
        return VoidText(AddSecondsTimestamp(end, -7200), end);
    };
    const auto periods = CollectVoidPeriods(StampOf(2026, 3, 1), StampOf(2026, 3, 10), steady, std::nullopt);
    // As many periods as calls means that no search was wasted and no result dropped.
    EXPECT_EQ(static_cast<int>(periods.size()), calls);
    EXPECT_EQ(periods.size(), 4u);
    EXPECT_EQ(periods.front().Point, 5);
    EXPECT_EQ(periods.front().Angle, 90);

    // A search that answers the same period, or one that ended already.
    const auto stuck = [&](const Timestamp&) { return VoidText(StampOf(2026, 3, 2), StampOf(2026, 3, 3)); };
    // The first answer is kept. The second has the same end, and without the stop at that point
    // the loop would ask for ever.
    EXPECT_EQ(CollectVoidPeriods(StampOf(2026, 3, 1), StampOf(2026, 3, 30), stuck, std::nullopt).size(), 1u);
    const auto past = [&](const Timestamp&) { return VoidText(StampOf(2026, 2, 2), StampOf(2026, 2, 3)); };
    // This answer ends before the search begins, so not even the first one is kept.
    EXPECT_TRUE(CollectVoidPeriods(StampOf(2026, 3, 1), StampOf(2026, 3, 30), past, std::nullopt).empty());

    // The Moon that makes no aspect in its sign: the text has no last aspect.
    const auto bare = [&](const Timestamp& t) {
        // Once the search has moved beyond the start of 2 March the answer is an empty text, which
        // must end the collection without adding a period.
        return t < StampOf(2026, 3, 2) ? StampOf(2026, 3, 1, 6) + StampOf(2026, 3, 2, 1) : QString();
    };
    const auto none = CollectVoidPeriods(StampOf(2026, 3, 1), StampOf(2026, 3, 30), bare, std::nullopt);
    ASSERT_EQ(none.size(), 1u);
    // Point 0 stands for no last aspect, since the bodies are numbered from 1.
    EXPECT_EQ(none.front().Point, 0);
}

TEST_F(SkyMonthTest, VoidSpansOnTheDaysTheyTouch)
{
    VoidPeriod over;
    over.LocalStart = StampOf(2026, 2, 28, 21, 14);
    over.LocalEnd = StampOf(2026, 3, 1, 3, 7);
    VoidPeriod within;
    within.LocalStart = StampOf(2026, 3, 31, 8, 5);
    within.LocalEnd = StampOf(2026, 3, 31, 9, 40);
    VoidPeriod across;
    across.LocalStart = StampOf(2026, 3, 31, 22, 50);
    across.LocalEnd = StampOf(2026, 4, 2, 0, 30);
    // A span is cut to its day: it starts at 00:00 if the period began earlier and ends at 24:00
    // if it runs on. The period from 31 March 22:50 to 2 April 00:30 thus gives three spans, with
    // 1 April covered from 00:00 to 24:00.
    const struct {
        const VoidPeriod* period;
        const char* date;
        const char* start;
        const char* end; // null: not on that day
    } cases[] = {
        {&over, "20260228", "21:14", "24:00"}, {&over, "20260301", "00:00", "03:07"},
        {&over, "20260302", "", nullptr},      {&within, "20260331", "08:05", "09:40"},
        {&across, "20260331", "22:50", "24:00"}, {&across, "20260401", "00:00", "24:00"},
        {&across, "20260402", "00:00", "00:30"}, {&across, "20260330", "", nullptr},
    };
    for (const auto& c : cases) {
        const auto span = VoidSpanOnDay(*c.period, QString::fromLatin1(c.date));
        // A null end marks a day the period doesn't touch. The assertion keeps the null pointer
        // from being read as text below.
        ASSERT_EQ(span.has_value(), c.end != nullptr) << c.date;
        if (span) {
            EXPECT_EQ(span->Start, QLatin1String(c.start)) << c.date;
            EXPECT_EQ(span->End, QLatin1String(c.end)) << c.date;
        }
    }
}

TEST_F(SkyMonthTest, VoidPeriodsCoverBothEdgesOfTheMonthAndEndWhereTheMoonChangesSign)
{
    const SkyMonth month = CalcSkyMonth(2026, 3, ClockOf("UA-Kyiv"), Kyiv);
    ASSERT_EQ(month.Days.size(), 31u);
    // The Moon passes through twelve signs in a little over 27 days, so a month of 31 days has
    // room for at least twelve periods.
    ASSERT_GE(month.Voids.size(), 12u);
    // The list reaches beyond the month on both sides: its first period is over before 1 March
    // begins, and its last ends after the start of 3 April.
    EXPECT_LT(month.Voids.front().LocalEnd, StampOf(2026, 3, 1));
    EXPECT_GT(month.Voids.back().LocalEnd, StampOf(2026, 4, 3));
    // A period begun in February shows from 00:00 on the first day, one
    // running into April until 24:00 on the last.
    for (const VoidPeriod& v : month.Voids) {
        if (const auto span = VoidSpanOnDay(v, QStringLiteral("20260301"))) {
            // The equality works both ways: a span that starts at 00:00 must belong to a period
            // from February, and a period from February must start at 00:00. The check on the last
            // day is built alike.
            EXPECT_EQ(span->Start == QStringLiteral("00:00"), v.LocalStart < StampOf(2026, 3, 1));
        }
        if (const auto span = VoidSpanOnDay(v, QStringLiteral("20260331"))) {
            EXPECT_EQ(span->End == QStringLiteral("24:00"), v.LocalEnd >= StampOf(2026, 4, 1));
        }
    }
    // Periods must be in order and apart, with a gap between one end and the next start. The
    // comparison is made in universal time, where a clock change can't shift them.
    for (size_t i = 1; i < month.Voids.size(); ++i)
        EXPECT_GT(month.Voids[i].UniversalStart, month.Voids[i - 1].UniversalEnd);
    // The Moon's every change of sign is the end of a void period that day.
    int ingresses = 0;
    for (const SkyDay& day : month.Days) {
        // MoonSign and NextMoonSign differ just on days when the Moon changes sign. On the others
        // no ingress time may be set.
        if (day.MoonSign == day.NextMoonSign) {
            EXPECT_FALSE(day.MoonIngressLocal) << day.Day;
            continue;
        }
        ++ingresses;
        ASSERT_TRUE(day.MoonIngressLocal) << day.Day;
        // The times must agree to the second, with no tolerance, so the end of the void and the
        // ingress on the table can't show different minutes.
        EXPECT_TRUE(std::any_of(month.Voids.begin(), month.Voids.end(),
                                [&](const VoidPeriod& v) { return v.LocalEnd == *day.MoonIngressLocal; }))
            << day.Day;
    }
    EXPECT_GE(ingresses, 12);
    // Each void begins with the Moon's last aspect, shown at that very time.
    for (const SkyDay& day : month.Days)
        for (const SkyAspect& aspect : day.Aspects)
            if (aspect.First == 2)
                for (const VoidPeriod& v : month.Voids)
                    if (v.Point == aspect.Second && v.Angle == aspect.Angle
                        && std::llabs(SecondsBetween(v.UniversalStart, aspect.Universal)) < 7200) {
                        // The two-hour window just picks the right aspect, as the Moon can make
                        // the same one with the same body twice in a month. Once paired, the two
                        // moments must be identical.
                        EXPECT_EQ(v.UniversalStart, aspect.Universal) << day.Day;
                    }
}

TEST_F(SkyMonthTest, TheFirstAndTheLastMonthOfTheCalendarAreComputed)
{
    // The void search begins days before January of year 1 and ends days
    // after December 3000; neither may fail or lose a day.
    for (const auto& [year, month] : {std::pair{1, 1}, std::pair{3000, 12}}) {
        // Without a clock the month is computed in universal time, so no time-region rules are
        // needed for these distant years.
        const SkyMonth sky = CalcSkyMonth(year, month, std::nullopt, {51.5, 0.0});
        EXPECT_EQ(sky.Days.size(), 31u) << year;
        EXPECT_FALSE(sky.Voids.empty()) << year;
    }
}

// ---- Against swetest ------------------------------------------------------------

// Exact aspects of the ten bodies from swetest's longitudes at ten-minute
// steps through the month, each as code (Moon first, else the lower body) and
// universal moment.
std::multimap<QString, Timestamp> ReferenceAspects(int year, int month)
{
    // A day has 144 steps of ten minutes, and one more sample closes the last interval: March
    // needs 31 * 144 + 1 = 4465.
    const int steps = DaysInMonth(month, year) * 144 + 1;
    std::vector<std::array<double, 10>> samples(steps);
    // One body at a time: the tool prints at most 36 525 lines a run.
    for (int body = 0; body < 10; ++body) {
        const QStringList lines = Reference({QStringLiteral("-b1.%1.%2").arg(month).arg(year), QStringLiteral("-ut0:00"),
                                             QStringLiteral("-p%1").arg(body), QStringLiteral("-fl"),
                                             QStringLiteral("-n%1").arg(steps), QStringLiteral("-s10m")});
        EXPECT_EQ(lines.size(), steps);
        // The count of lines is checked without stopping, so the loop also ends with the lines
        // received; samples not received stay at zero.
        for (int i = 0; i < steps && i < lines.size(); ++i)
            samples[i][body] = lines[i].toDouble();
    }
    // A multimap, because the Moon can repeat an aspect with the same body within one month.
    std::multimap<QString, Timestamp> aspects;
    const Timestamp start = StampOf(year, month, 1);
    for (int i = 0; i < 10; ++i)
        for (int j = i + 1; j < 10; ++j)
            for (const int angle : {0, 60, 90, 120, 180, -60, -90, -120}) {
                for (int s = 0; s + 1 < steps; ++s) {
                    // Adding the signed angle puts the exact aspect at zero, so finding it means
                    // finding a change of sign. Both signs of 60, 90 and 120 are tried because
                    // either body may be ahead; 0 and 180 need one form each.
                    const double d0 = Norm180(samples[s][i] - samples[s][j] + angle);
                    const double d1 = Norm180(samples[s + 1][i] - samples[s + 1][j] + angle);
                    // Norm180 also changes sign where it wraps from 180 to -180. Even the Moon
                    // moves about a tenth of a degree in ten minutes, so a value further than 10
                    // from zero can't be a real crossing.
                    if (std::fabs(d0) > 10 || (d0 < 0) == (d1 < 0))
                        continue;
                    // Straight-line interpolation within the step: with d0 = -0.02 and d1 = 0.06
                    // the crossing lies at 0.02 / 0.08 = 1/4 of 600 seconds, or 150 seconds after
                    // the sample.
                    const int seconds = s * 600 + static_cast<int>(600 * std::fabs(d0) / (std::fabs(d0) + std::fabs(d1)));
                    // Index 1 is the Moon. It comes second in the loop just when paired with the
                    // Sun, and the two are then swapped so that the Moon leads. Moon square Sun
                    // becomes 0209001.
                    const bool moon = j == 1;
                    const int first = moon ? 2 : i + 1, second = moon ? 1 : j + 1;
                    aspects.emplace(IntToStrZero(first, 2) + IntToStrZero(std::abs(angle), 3) + IntToStrZero(second, 2),
                                    AddSecondsTimestamp(start, seconds));
                }
            }
    return aspects;
}

TEST_F(SkyMonthTest, AspectMomentsOfMarch2026AgreeWithSwetestWithinTwoMinutes)
{
    const SkyMonth month = CalcSkyMonth(2026, 3, std::nullopt, {51.5, 0.0});
    // A copy that can be changed: matched moments are taken out below, and what is left at the end
    // is what the month failed to find.
    std::multimap<QString, Timestamp> reference = ReferenceAspects(2026, 3);
    ASSERT_GT(reference.size(), 80u);
    size_t ours = 0;
    long long worst = 0;
    for (const SkyDay& day : month.Days) {
        for (const SkyAspect& aspect : day.Aspects) {
            ++ours;
            // No clock was given, so local and universal time must be the same.
            EXPECT_EQ(aspect.Local, aspect.Universal);
            EXPECT_TRUE(aspect.First == 2 || (aspect.First < aspect.Second && aspect.Second != 2)) << aspect.Code().toStdString();
            // A start value far above any gap within a month. If the code isn't in the reference
            // at all it stays as it is, and the two-minute limit fails.
            long long nearest = 1LL << 40;
            auto match = reference.end();
            const auto [from, to] = reference.equal_range(aspect.Code());
            for (auto it = from; it != to; ++it) {
                const long long gap = std::llabs(SecondsBetween(it->second, aspect.Universal));
                if (gap < nearest) {
                    nearest = gap;
                    match = it;
                }
            }
            EXPECT_LE(nearest, 120) << aspect.Code().toStdString() << " " << aspect.Universal.toStdString();
            worst = std::max(worst, nearest);
            // Each reference moment may be used once. An aspect listed twice by the month would
            // find its partner gone and fail.
            if (match != reference.end())
                reference.erase(match);
        }
    }
    // Nothing swetest finds inside the month is missing.
    EXPECT_TRUE(reference.empty()) << reference.size() << " missing, first "
                                   << (reference.empty() ? "" : reference.begin()->first.toStdString() + " "
                                                                    + reference.begin()->second.toStdString());
    EXPECT_GT(ours, 80u);
    // Puts the largest gap into the test report, where a loss of precision can be seen before it
    // reaches the limit.
    RecordProperty("worst_seconds", static_cast<int>(worst));
}

// The moment swetest shows the body's longitude passing Boundary within the
// day, found at one-minute steps (swetest counts bodies from 0 for the Sun).
Timestamp ReferenceCrossing(int code, double boundary, const QString& date)
{
    // 1441 samples a minute apart cover the day including the midnight that ends it. The code
    // counts from 1 for the Sun, so one is taken off for swetest.
    const QStringList lines = Reference({QStringLiteral("-b") + date, QStringLiteral("-ut0:00"),
                                         QStringLiteral("-p%1").arg(code - 1), QStringLiteral("-fTl"),
                                         QStringLiteral("-n1441"), QStringLiteral("-s1m")});
    double before = 0;
    for (int minute = 0; minute < lines.size(); ++minute) {
        const double d = Norm180(lines[minute].section(QLatin1Char(','), -1).toDouble() - boundary);
        // The first sample has nothing before it to compare with. After that, the first change of
        // sign in either direction counts, so retrograde crossings are found as well.
        if (minute > 0 && (d < 0) != (before < 0)) {
            const QStringList dmy = date.split(QLatin1Char('.'));
            // If the body is 0.003 before the boundary at one minute and 0.001 past it at the
            // next, the crossing lies 0.003 / 0.004 = 0.75 of the way. That fraction counts from
            // the earlier sample, hence minute - 1.
            const double fraction = std::fabs(before) / (std::fabs(before) + std::fabs(d));
            return AddSecondsTimestamp(StampOf(dmy[2].toInt(), dmy[1].toInt(), dmy[0].toInt()),
                                       static_cast<int>((minute - 1 + fraction) * 60));
        }
        before = d;
    }
    // Reports the failure and returns an empty stamp, because a function with a result can't use a
    // fatal assertion.
    ADD_FAILURE() << "no crossing on " << date.toStdString();
    return {};
}

TEST_F(SkyMonthTest, SaturnsRetrogradeIngressOfSeptember2025)
{
    const SkyMonth month = CalcSkyMonth(2025, 9, std::nullopt, {51.5, 0.0});
    const SkyDay& first = month.Days.front();
    const auto saturn = std::find_if(first.Ingresses.begin(), first.Ingresses.end(),
                                     [](const SkyIngress& i) { return i.Body == 7; });
    ASSERT_NE(saturn, first.Ingresses.end());
    EXPECT_EQ(saturn->From, 0);  // Aries
    EXPECT_EQ(saturn->To, 11);   // back into Pisces
    // Signs are counted from 0 for Aries, so the border between Pisces (11) and Aries (0) is
    // longitude 0.
    const Timestamp reference = ReferenceCrossing(7, 0.0, QStringLiteral("1.9.2025"));
    EXPECT_LE(std::llabs(SecondsBetween(reference, saturn->Universal)), 60) << saturn->Universal.toStdString();
    // Saturn moves backwards through the whole month.
    for (const SkyDay& day : month.Days)
        EXPECT_NE(std::find(day.Retrograde.begin(), day.Retrograde.end(), 7), day.Retrograde.end()) << day.Day;
    // Every other ingress of the month, forwards or backwards, agrees too.
    for (const SkyDay& day : month.Days)
        for (const SkyIngress& ingress : day.Ingresses) {
            // Moving forwards a body enters at the start of its new sign; moving backwards it
            // leaves through the start of the old one. From 11 to 0 is forwards because of the
            // remainder by 12, and the boundary is 0. From 0 to 11 is backwards, with the same
            // boundary.
            const bool forwards = ingress.To == (ingress.From + 1) % 12;
            const double boundary = 30.0 * (forwards ? ingress.To : ingress.From);
            const QString date = QStringLiteral("%1.9.2025").arg(day.Day);
            EXPECT_LE(std::llabs(SecondsBetween(ReferenceCrossing(ingress.Body, boundary, date), ingress.Universal)), 60)
                << ingress.Body << " on " << day.Day;
        }
}

TEST_F(SkyMonthTest, AnIngressAtAStationIsTimedInsideItsDay)
{
    // Mercury turned direct on 8 November 2000 a few minutes of arc from
    // 0° Scorpio, moving under 0.02° a day: it slipped back into Libra on the
    // 7th and returned on the 8th. A correction divided by that speed would
    // land days away.
    const SkyMonth month = CalcSkyMonth(2000, 11, std::nullopt, {51.5, 0.0});
    // Sign 6 is Libra and 7 is Scorpio: out of Scorpio on the 7th, into it again on the 8th.
    const struct {
        int day, from, to;
    } cases[] = {{7, 7, 6}, {8, 6, 7}};
    for (const auto& c : cases) {
        const SkyDay& day = month.Days.at(c.day - 1);
        const auto mercury = std::find_if(day.Ingresses.begin(), day.Ingresses.end(),
                                          [](const SkyIngress& i) { return i.Body == 3; });
        ASSERT_NE(mercury, day.Ingresses.end()) << c.day;
        EXPECT_EQ(mercury->From, c.from);
        EXPECT_EQ(mercury->To, c.to);
        // The first eight characters of a stamp are its date, so this holds the ingress to the day
        // it is listed under.
        EXPECT_EQ(mercury->Universal.left(8), StampOf(2000, 11, c.day).left(8));
        // 210 is 7 * 30, the start of Scorpio, and is the border crossed on both days, whatever
        // the direction.
        const Timestamp reference = ReferenceCrossing(3, 210.0, QStringLiteral("%1.11.2000").arg(c.day));
        EXPECT_LE(std::llabs(SecondsBetween(reference, mercury->Universal)), 60) << mercury->Universal.toStdString();
    }
}

// Offsets east of Greenwich from each change on, as zdump lists them.
std::vector<std::pair<Timestamp, int>> ZdumpOffsets(const char* zone, int year)
{
    QProcess process;
    process.start(QStringLiteral("zdump"), {QStringLiteral("-v"), QStringLiteral("-c"),
                                            QStringLiteral("%1,%2").arg(year - 1).arg(year + 1),
                                            QString::fromLatin1(zone)});
    EXPECT_TRUE(process.waitForFinished(20000));
    // Captures the month name, day, hour, minute, second and year of the universal moment, then
    // the offset in seconds, negative west of Greenwich. Lines without these parts don't match and
    // are passed over.
    const QRegularExpression line(QStringLiteral(R"(\w{3} (\w{3}) +(\d+) (\d\d):(\d\d):(\d\d) (\d{4}) UT = .* gmtoff=(-?\d+))"));
    const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<std::pair<Timestamp, int>> changes;
    for (const QString& text : QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const auto m = line.match(text);
        if (!m.hasMatch())
            continue;
        const Timestamp at = StampOf(m.captured(6).toInt(), months.indexOf(m.captured(1)) + 1, m.captured(2).toInt(),
                                     m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
        changes.emplace_back(at, m.captured(7).toInt());
    }
    EXPECT_GE(changes.size(), 4u) << zone;
    return changes;
}

// Takes the last change not later than the moment, which relies on the list being in order of
// time. Stamps have a fixed width from year to second, so comparing them as text compares the
// moments. Before the first change the first offset applies, and the list must not be empty.
int OffsetAt(const std::vector<std::pair<Timestamp, int>>& changes, const Timestamp& universal)
{
    int offset = changes.front().second;
    for (const auto& [at, value] : changes)
        if (at <= universal)
            offset = value;
    return offset;
}

TEST_F(SkyMonthTest, ClockTimesAcrossTheClockChangesOfNewYorkAndKyiv)
{
    // Each of these months contains a change of the clock, forwards in March and back in October
    // or November.
    const struct {
        const char* region;
        const char* zone;
        std::array<double, 2> place;
        int month;
    } cases[] = {{"US-New_York", "America/New_York", NewYork, 3},
                 {"US-New_York", "America/New_York", NewYork, 11},
                 {"UA-Kyiv", "Europe/Kyiv", Kyiv, 3},
                 {"UA-Kyiv", "Europe/Kyiv", Kyiv, 10}};
    for (const auto& c : cases) {
        const auto offsets = ZdumpOffsets(c.zone, 2026);
        // Converts with zdump's offsets, not with the program's own time-region rules, so an error
        // in those rules can't hide in the expected value.
        const auto local = [&](const Timestamp& u) { return AddSecondsTimestamp(u, OffsetAt(offsets, u)); };
        const SkyMonth month = CalcSkyMonth(2026, c.month, ClockOf(c.region), c.place);
        std::set<int> offsetsSeen;
        for (const SkyDay& day : month.Days) {
            // Each day must begin at midnight on the local clock. On the day after a change its
            // universal start therefore shifts by the change.
            EXPECT_EQ(local(day.UniversalStart), StampOf(2026, c.month, day.Day)) << c.zone << " " << day.Day;
            offsetsSeen.insert(OffsetAt(offsets, day.UniversalStart));
            for (const SkyAspect& aspect : day.Aspects) {
                EXPECT_EQ(aspect.Local, local(aspect.Universal)) << c.zone;
                // Aspects are listed by local date, which near midnight can differ from the
                // universal one.
                EXPECT_EQ(aspect.Local.left(8), StampOf(2026, c.month, day.Day).left(8)) << c.zone;
            }
            for (const SkyIngress& ingress : day.Ingresses)
                EXPECT_EQ(ingress.Local, local(ingress.Universal)) << c.zone;
        }
        for (const VoidPeriod& v : month.Voids) {
            EXPECT_EQ(v.LocalStart, local(v.UniversalStart)) << c.zone;
            EXPECT_EQ(v.LocalEnd, local(v.UniversalEnd)) << c.zone;
        }
        // Two different offsets among the day starts prove that the month really crossed a clock
        // change; with one, the checks above would say nothing about it.
        EXPECT_EQ(offsetsSeen.size(), 2u) << c.zone << " month " << c.month;
    }
}

TEST_F(SkyMonthTest, NoonPositionsAgreeWithSwetest)
{
    // The universal times already contain the change: New York is four hours behind on its first
    // day of summer time, so noon is 16:00. Kyiv's noon moves from 9:00 in summer time to 10:00
    // when winter time returns.
    const struct {
        const char* region;
        int month, day;
        const char* universal; // 12:00 on the clock that day, as zoneinfo has it
    } cases[] = {
        {"US-New_York", 3, 8, "16:00"}, // the first day of summer time
        {"UA-Kyiv", 3, 29, "9:00"},
        {"UA-Kyiv", 10, 25, "10:00"},   // back to winter time
        {nullptr, 9, 1, "12:00"},       // Greenwich time
    };
    for (const auto& c : cases) {
        const std::optional<PlaceClock> clock = c.region ? std::optional(ClockOf(c.region)) : std::nullopt;
        const auto rows = CalcDailyPositions(2026, c.month, c.day, clock);
        ASSERT_EQ(rows.size(), 10u);
        const QStringList lines = Reference({QStringLiteral("-b%1.%2.2026").arg(c.day).arg(c.month),
                                             QStringLiteral("-ut") + QString::fromLatin1(c.universal),
                                             QStringLiteral("-p0123456789"), QStringLiteral("-fls")});
        ASSERT_EQ(lines.size(), 10);
        for (int p = 0; p < 10; ++p) {
            const std::vector<double> ref = Numbers(lines[p]);
            EXPECT_EQ(rows[p].Code, p + 1);
            // Allows one second of arc. The difference is normalised first, so that 359.9999
            // against 0.0001 doesn't count as a whole circle.
            EXPECT_NEAR(Norm180(rows[p].Longitude - ref.at(0)), 0.0, 1.0 / 3600) << c.month << "/" << c.day << " " << p;
            EXPECT_NEAR(rows[p].Speed, ref.at(1), 1e-5) << p;
        }
        // Rows 0 and 1 are the Sun and the Moon, which are never retrograde, so their motion is
        // direct on any date.
        EXPECT_EQ(rows[0].Motion, QLatin1Char('D'));
        EXPECT_EQ(rows[1].Motion, QLatin1Char('D'));
    }
}

} // namespace

// The lunar-day cell of a day: the days' numbers with the moonrise and, on
// the day of a new moon, the new moon's time between them, in clock order.
TEST(LunarDayCell, NumbersAndTimesComeInClockOrder)
{
    struct Case {
        const char* entry;
        std::vector<std::tuple<bool, int, bool>> pieces; // is time, value, wide
    };
    const QString date = QStringLiteral("20260318");
    // An entry is the lunar day in two digits, the stamp of a new moon and, if there is one, the
    // moonrise in minutes after midnight: 06:40 is 6 * 60 + 40 = 400. A new moon on another date
    // adds nothing to the cell. On the date itself its time is added, 03:15 as 195 and 21:05 as
    // 1265, and numbering restarts at 1. The last number of such a five-piece cell is the one
    // marked wide.
    const std::vector<Case> cases = {
        // No moonrise on the day: the one lunar day.
        {"0720260305123000", {{false, 7, false}}},
        // A moonrise at 06:40 on an ordinary day.
        {"0720260305123000400", {{false, 7, false}, {true, 400, false}, {false, 8, false}}},
        // New moon at 03:15 before a moonrise at 06:40.
        {"2920260318031500400",
         {{false, 29, false}, {true, 195, false}, {false, 1, false}, {true, 400, false}, {false, 2, true}}},
        // Moonrise at 06:40, then the new moon at 21:05.
        {"2920260318210500400",
         {{false, 29, false}, {true, 400, false}, {false, 30, false}, {true, 1265, false}, {false, 1, true}}},
    };
    for (const Case& c : cases) {
        std::vector<std::tuple<bool, int, bool>> got;
        for (const LunarDayPiece& p : LunarDayPieces(QString::fromLatin1(c.entry), date))
            got.emplace_back(p.IsTime, p.Value, p.Wide);
        // Whole lists are compared, so a piece too many or in the wrong order fails just as a
        // wrong value does.
        EXPECT_EQ(got, c.pieces) << c.entry;
    }
}
