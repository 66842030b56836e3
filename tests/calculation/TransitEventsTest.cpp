// The month's transit events against swetest: an exact aspect is dated the
// day swetest's positions pass it, a station the day the speed changes sign.
#include "Swetest.h"
#include "calculation/TransitEvents.h"
#include "foundation/utils/Angles.h"

#include <gtest/gtest.h>

namespace {

const QString AllFactors = QStringLiteral("11111111110111111");

struct DayRow {
    double Longitude, Speed, Declination;
};

// A body at 0 h universal time of each day of March 2026 and of 1 April.
std::vector<DayRow> MarchRows(char body)
{
    auto run = [&](const char* format) {
        return ParseSwetestRows(RunSwetest({QStringLiteral("-b1.3.2026"), QStringLiteral("-ut0:00"),
                                            QStringLiteral("-p") + QLatin1Char(body), QStringLiteral("-n32"),
                                            QStringLiteral("-s1"), QStringLiteral("-f") + QLatin1String(format),
                                            QStringLiteral("-head")}));
    };
    const auto ecliptic = run("Pls");
    const auto equatorial = run("Pad");
    EXPECT_EQ(ecliptic.size(), 32u);
    std::vector<DayRow> rows;
    for (size_t k = 0; k < ecliptic.size() && k < equatorial.size(); ++k)
        rows.push_back({ecliptic[k].Values[0], ecliptic[k].Values[1], equatorial[k].Values[1]});
    return rows;
}

TechniqueSettings SettingsWithOrbs(std::initializer_list<std::pair<int, int>> orbs)
{
    OrbSettingsValues values;
    values.Rule = QStringLiteral("22");
    for (const auto& [angle, minutes] : orbs) {
        for (int row = 0; row < OrbRowCount; ++row)
            values.Table[row * OrbColumnCount + AspectColumn(angle)] = minutes;
    }
    ChartSettingsValues chart;
    chart.PointFlags = QString(25, QLatin1Char('1'));
    return MakeTechniqueSettings(QLatin1Char('T'), chart, values);
}

MonthEvents EventsOf(const MonthEvents& events, PointCode moving)
{
    MonthEvents kept;
    std::copy_if(events.begin(), events.end(), std::back_inserter(kept),
                 [&](const MonthEvent& e) { return e.Aspect.Moving == moving; });
    return kept;
}

const MonthEphemeris& March2026()
{
    static const MonthEphemeris month = CalcMonthEphemeris(2026, 3, std::nullopt, AllFactors, true);
    return month;
}

TEST(MonthTransits, ExactAspectIsDatedTheFirstDayPastIt)
{
    // Saturn moves direct all month; the natal Sun stands where it is at noon of the 10th.
    const auto noon = ParseSwetestRows(RunSwetest({QStringLiteral("-b10.3.2026"), QStringLiteral("-ut12:00"),
                                                    QStringLiteral("-p6"), QStringLiteral("-fPl"), QStringLiteral("-head")}));
    ASSERT_EQ(noon.size(), 1u);
    NatalPoints natal;
    natal.Longitudes[1] = noon[0].Values[0];
    const std::vector<DayRow> saturn = MarchRows('6');
    int passed = 0;
    while (passed < 31 && Norm180(saturn[passed].Longitude - natal.Longitudes[1]) < 0)
        ++passed;
    const MonthEvents events = EventsOf(CalcMonthTransits(March2026(), natal, SettingsWithOrbs({{0, 120}}), AllFactors), 7);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Mark, QLatin1Char('E'));
    EXPECT_EQ(events[0].Day, passed + 1);
    EXPECT_EQ(events[0].Day, 11);
    // Half a day past exact: separating, and in the same degree, partile.
    EXPECT_EQ(events[0].Aspect.Letter, QLatin1Char('S'));
    const double past = Norm180(saturn[10].Longitude - natal.Longitudes[1]) * 3600;
    EXPECT_NEAR(double(events[0].Aspect.Distance), past, 1.5);
    EXPECT_TRUE(events[0].Item().endsWith(QStringLiteral("E11"))) << events[0].Item().toStdString();
}

TEST(MonthTransits, StationIsDatedTheDayTheSpeedChangesSign)
{
    const std::vector<DayRow> jupiter = MarchRows('5');
    ASSERT_EQ(jupiter.size(), 32u);
    int station = -1;
    for (int d = 0; d < 31 && station < 0; ++d) {
        if (jupiter[d].Speed < 0 && jupiter[d + 1].Speed > 0)
            station = d;
    }
    ASSERT_GE(station, 0) << "Jupiter turns direct in March 2026";
    // The natal Moon a square and one degree ahead of the station: Jupiter
    // comes closer while retrograde and leaves it afterwards.
    NatalPoints natal;
    natal.Longitudes[2] = Norm360(jupiter[station].Longitude + 89);
    natal.Declinations[2] = jupiter[station].Declination;
    const MonthEvents events = EventsOf(
        CalcMonthTransits(March2026(), natal, SettingsWithOrbs({{90, 180}, {ParallelCode, 60}}), AllFactors), 6);
    ASSERT_EQ(events.size(), 2u);
    const MonthEvent& square = events[0];
    EXPECT_EQ(square.Aspect.Angle, 90);
    EXPECT_EQ(square.Mark, QLatin1Char('D'));
    EXPECT_EQ(square.Day, station + 1);
    // The distance follows the days after the station, up to the last one.
    const double last = Norm180(jupiter[30].Longitude - natal.Longitudes[2] + 90) * 3600;
    EXPECT_NEAR(double(square.Aspect.Distance), last, 1.5);
    const MonthEvent& parallel = events[1];
    EXPECT_EQ(parallel.Aspect.Angle, ParallelCode);
    EXPECT_TRUE(parallel.Mark == QLatin1Char('~') || parallel.Mark == QLatin1Char('E'));
}

TEST(MonthTransits, AnAspectApplyingAllMonthIsDatedItsClosestDay)
{
    MonthEphemeris month;
    month.Days.resize(31); // thirty days and the next month's first
    for (int d = 0; d < 31; ++d)
        month.Days[d].Slots[6] = {true, 100.0 + 0.1 * d, 0.1, false, 0.0, 0.0};
    NatalPoints natal;
    natal.Longitudes[1] = 105.0;
    const MonthEvents events = CalcMonthTransits(month, natal, SettingsWithOrbs({{0, 600}}), AllFactors);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Item(), QStringLiteral("0700001a8-7560~30"));
}

TEST(MonthTransits, FastPointsAndShortEphemeridesMakeNoEvents)
{
    NatalPoints natal;
    for (PointCode code = 1; code <= 10; ++code)
        natal.Longitudes[code] = 36.0 * code;
    const MonthEvents events = CalcMonthTransits(March2026(), natal, SettingsWithOrbs({{0, 600}}), AllFactors);
    for (const MonthEvent& e : events)
        EXPECT_GE(e.Aspect.Moving, 6) << e.Item().toStdString();
    MonthEphemeris oneDay = March2026();
    oneDay.Days.resize(1);
    EXPECT_TRUE(CalcMonthTransits(oneDay, natal, SettingsWithOrbs({{0, 600}}), AllFactors).empty());
}

} // namespace
