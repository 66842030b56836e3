// The forecast person's natal snapshot: every technique's natal chart against
// swetest, the polar houses, the Part of Fortune by day and by night, and the
// house links the highlighting reads.
#include "forecasts/NatalSnapshot.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Angles.h"
#include "mainwindow/SwetestLines.h"

#include <gtest/gtest.h>

namespace {

// Einstein's birth: 14 March 1879, 10:50 UT, Ulm.
constexpr double UlmLatitude = 48.4;
// The two constants restate UlmLocation in decimal degrees: 48N24 is 48 + 24/60 = 48.4 and 010E00
// is 10.0. The snapshot is computed from the record and the reference houses from these numbers,
// so a change of place has to be made in both.
constexpr double UlmLongitude = 10.0;

// The one stamp goes in on both sides of the L, and the tests give the same clock time to swetest
// as universal time. A record with two different stamps would need its reference time worked out
// separately.
QString RecordAt(const QString& stamp, const QString& location)
{
    return stamp + QLatin1Char('L') + stamp + QStringLiteral("A test chart            M") + location +
           QStringLiteral("gb01Test");
}

// This has to stand above the records: objects at namespace scope in one file are initialised from
// top to bottom, and RecordAt reads this string while DayRecord is being built.
const QString UlmLocation = QStringLiteral("48N24010E00");
const QString DayRecord = RecordAt(QStringLiteral("18790314105000"), UlmLocation);
// The same day, an hour before midnight: the Sun is below the horizon.
const QString NightRecord = RecordAt(QStringLiteral("18790314230000"), UlmLocation);
// 70 degrees north, 25 east (Hammerfest's latitude).
const QString PolarRecord = RecordAt(QStringLiteral("19800621120000"), QStringLiteral("70N00025E00"));

// Longitudes of Sun to Pluto at a moment given as swetest's -b and -ut.
std::vector<double> ReferencePlanets(const QString& date, const QString& time)
{
    // Slot 0 is a filler, so that the Sun lands at index 1 and Pluto at index 10, the same codes
    // that index the snapshot's point longitudes.
    std::vector<double> longitudes{0.0};
    for (const QString& line : Reference({QStringLiteral("-b") + date, QStringLiteral("-ut") + time,
                                          QStringLiteral("-p0123456789"), QStringLiteral("-fPl")}))
        longitudes.push_back(Numbers(line.section(QLatin1Char(','), 1)).at(0));
    return longitudes;
}

// [1..12] cusps, [13] ARMC, [14] Vertex, as the snapshot lays them out.
std::vector<double> ReferenceHouses(const QString& date, const QString& time, double latitude, double longitude,
                                    QChar system)
{
    // The house option takes the longitude before the latitude, the reverse of this function's
    // parameters. The Sun is requested just to have a body; its line matches none of the names
    // below and is dropped.
    const QStringList lines = Reference({QStringLiteral("-b") + date, QStringLiteral("-ut") + time,
                                         QStringLiteral("-p0"), QStringLiteral("-fPl"),
                                         QStringLiteral("-house%1,%2,%3").arg(longitude).arg(latitude).arg(system)});
    std::vector<double> cusps(15, 0.0);
    for (const QString& line : lines) {
        // The house number is read from the name itself: "house 5" without its first five
        // characters leaves 5, the slot to fill. The order of the printed lines therefore doesn't
        // matter.
        const QString name = line.section(QLatin1Char(','), 0, 0).trimmed();
        const double value = Numbers(line.section(QLatin1Char(','), 1)).at(0);
        if (name.startsWith(QStringLiteral("house")))
            cusps.at(name.mid(5).trimmed().toInt()) = value;
        else if (name == QStringLiteral("ARMC"))
            cusps[13] = value;
        else if (name == QStringLiteral("Vertex"))
            cusps[14] = value;
    }
    return cusps;
}

void ExpectSameAngles(const std::vector<double>& actual, const std::vector<double>& expected, int first, int last,
                      double tolerance, const char* what)
{
    // The range includes both ends. Differences go through AngleDistance because 359.9999 and
    // 0.0001 are neighbours on the circle, though their plain difference is almost 360.
    for (int i = first; i <= last; ++i)
        EXPECT_LT(AngleDistance(actual.at(i) - expected.at(i)), tolerance) << what << " " << i;
}

// Gives each test a fresh copy of the forecast settings, read from the source tree's data folder,
// which it may alter freely. SettingsFolder is a global shared with other tests, so its old value
// is kept in Saved and put back afterwards.
class NatalSnapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEphemerisPath();
        Saved = SettingsFolder;
        // The folder is switched before the settings are loaded, since LoadForecastSettings takes
        // no path of its own.
        SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
        Settings = LoadForecastSettings();
    }
    void TearDown() override { SettingsFolder = Saved; }

    // A letter's position in SnapshotKindLetters is also its index in Settings. The result is a
    // reference, so tests change the very settings they later pass to CalcNatalSnapshot. A letter
    // outside that list would give index -1.
    ForecastKindSettings& SettingsOf(QChar kind) { return Settings[SnapshotKindLetters.indexOf(kind)]; }

    QString Saved;
    ForecastSettingsByKind Settings;
};

TEST_F(NatalSnapshot, BeforeComputingEveryTechniqueHasNoPointInUse)
{
    const ForecastNatalSnapshot empty;
    for (const QChar kind : SnapshotKindLetters) {
        const std::vector<double>& points = empty.Of(kind).Points.Longitudes;
        EXPECT_TRUE(std::all_of(points.begin(), points.end(), [](double p) { return p == PointNotInUse; }))
            << kind.toLatin1();
    }
}

TEST_F(NatalSnapshot, EveryTechniqueIsComputedWithItsOwnSettingsAndMatchesSwetest)
{
    const ForecastNatalSnapshot s = CalcNatalSnapshot(DayRecord, Settings);
    const std::vector<double> planets = ReferencePlanets(QStringLiteral("14.3.1879"), QStringLiteral("10:50:00"));
    for (const QChar kind : SnapshotKindLetters) {
        const TechniqueNatal& natal = s.Of(kind);
        EXPECT_EQ(natal.Settings.Kind, kind);
        // The expected flags are rebuilt from this technique's own chart and orb settings, so a
        // snapshot that reused another technique's settings is caught wherever the two differ.
        EXPECT_EQ(natal.Settings.PointFlags, MakeTechniqueSettings(kind, SettingsOf(kind).Chart, SettingsOf(kind).Orbs).PointFlags);
        ExpectSameAngles(natal.Points.Longitudes, planets, 1, 10, 2e-6, "planet");
        // House systems are numbered from 1 while the letters are indexed from 0, hence system - 1
        // below. System 1 is the letter P, as the natal comparison further down uses it.
        const int system = HouseSystemOf(SettingsOf(kind).Chart, UlmLatitude);
        const std::vector<double> houses = ReferenceHouses(QStringLiteral("14.3.1879"), QStringLiteral("10:50:00"),
                                                           UlmLatitude, UlmLongitude, HouseSystemLetters.at(system - 1));
        // Moves the cusps from their point codes to slots 1 to 12, the layout of the reference.
        // Slots 13 and 14 stay zero here, so the comparison must stop at 12.
        std::vector<double> cusps(15, 0.0);
        for (int h = 1; h <= 12; ++h)
            cusps[h] = natal.Points.Longitudes.at(FirstCuspCode + h - 1);
        ExpectSameAngles(cusps, houses, 1, 12, 1e-5, "cusp");
        EXPECT_LT(AngleDistance(natal.Points.Longitudes.at(21) - houses[14]), 1e-5) << "Vertex";
        EXPECT_LT(AngleDistance(natal.Points.Longitudes.at(22) - houses[14] - 180), 1e-5) << "anti-Vertex";
    }
    const std::vector<double> natalHouses = ReferenceHouses(QStringLiteral("14.3.1879"), QStringLiteral("10:50:00"),
                                                            UlmLatitude, UlmLongitude, QLatin1Char('P'));
    // The reference above was computed with the letter P, so the cusp comparison makes sense just
    // when the natal system is number 1; the assertion ends the test otherwise.
    ASSERT_EQ(s.NatalHouseSystem, 1);
    ExpectSameAngles(s.NatalCusps(), natalHouses, 1, 14, 1e-5, "natal cusps, ARMC and Vertex");
    // At Ulm's latitude no polar system steps in, so the automatic cusps must equal the chosen
    // ones exactly, without a tolerance.
    EXPECT_EQ(s.NatalCuspsAutomatic, s.NatalCusps());
    EXPECT_EQ(s.NatalJulianDay, s.Natal().Chart.JulianDay);
    EXPECT_EQ(s.NatalStarFlags.size(), 7);
    EXPECT_EQ(s.HouseLinks.size(), 26);
}

TEST_F(NatalSnapshot, APolarBirthTakesThePolarSystemAndKeepsTheAutomaticOne)
{
    // The polar system is set for every technique because the natal and the transit house systems
    // are both expected to become 5.
    for (const QChar kind : SnapshotKindLetters) {
        SettingsOf(kind).Chart.HouseSystem = 1;
        SettingsOf(kind).Chart.PolarSystem = 5; // Porphyry
    }
    const ForecastNatalSnapshot s = CalcNatalSnapshot(PolarRecord, Settings);
    EXPECT_EQ(s.NatalHouseSystem, 5);
    EXPECT_EQ(s.TransitHouseSystem, 5);
    const QString date = QStringLiteral("21.6.1980");
    const QString time = QStringLiteral("12:00:00");
    // System 5 corresponds to the letter O. The automatic cusps below are compared with the letter
    // X instead, which shows that the PolarSystem setting doesn't reach them.
    ExpectSameAngles(s.NatalCusps(), ReferenceHouses(date, time, 70, 25, QLatin1Char('O')), 1, 14, 1e-5, "polar");
    ExpectSameAngles(s.NatalCuspsAutomatic, ReferenceHouses(date, time, 70, 25, QLatin1Char('X')), 1, 14, 1e-5,
                     "automatic");
}

// Fortune is Ascendant + Moon - Sun, and with the night option Ascendant +
// Sun - Moon when the Sun is below the horizon.
TEST_F(NatalSnapshot, PartOfFortuneByDayAndByNight)
{
    struct Case {
        const QString* record;
        QString time;
        bool nightOption;
        bool reversed;
    };
    // Fortune is reversed just when both conditions meet: a night birth and the option switched
    // on. The first case has the option without the night, the last the night without the option.
    const Case cases[] = {
        {&DayRecord, QStringLiteral("10:50:00"), true, false},
        {&NightRecord, QStringLiteral("23:00:00"), true, true},
        {&NightRecord, QStringLiteral("23:00:00"), false, false},
    };
    for (const Case& c : cases) {
        // Settings keeps its values from one case to the next, so the option is written each time,
        // including when it is false.
        for (const QChar kind : SnapshotKindLetters)
            SettingsOf(kind).Chart.NightBirth = c.nightOption;
        const ForecastNatalSnapshot s = CalcNatalSnapshot(*c.record, Settings);
        const std::vector<double> planets = ReferencePlanets(QStringLiteral("14.3.1879"), c.time);
        const double ascendant =
            ReferenceHouses(QStringLiteral("14.3.1879"), c.time, UlmLatitude, UlmLongitude, QLatin1Char('P'))[1];
        // With Ascendant 100, Sun 350 and Moon 50, the day formula gives 100 + 50 - 350 = -200,
        // normalised to 160; the reversed one gives 100 + 350 - 50 = 400, normalised to 40.
        const double fortune = c.reversed ? Norm360(ascendant + planets[1] - planets[2])
                                          : Norm360(ascendant + planets[2] - planets[1]);
        EXPECT_LT(AngleDistance(s.Natal().Points.Longitudes.at(20) - fortune), 1e-5)
            << c.time.toStdString() << " night option " << c.nightOption;
    }
}

// Equal houses from 0 Aries: cusp h stands on the first degree of sign h.
std::vector<double> EqualCusps()
{
    std::vector<double> cusps(15, 0.0);
    for (int h = 1; h <= 12; ++h)
        cusps[h] = (h - 1) * 30.0;
    return cusps;
}

TEST_F(NatalSnapshot, HouseLinksTellStandingRulingAndBoth)
{
    // Signs are indexed from 0 for Aries. Those not assigned below keep ruler 0, which must not
    // count as a ruling point: the string for code 0 is expected to stay all zeros.
    SignRulerTables rulers{};
    rulers.Rulers[4] = 1;   // the Sun rules Leo, on cusp 5
    rulers.Rulers[1] = 3;   // Mercury rules Taurus and Gemini, cusps 2 and 3
    rulers.Rulers[2] = 3;
    rulers.Rulers[7] = 10;  // Pluto rules Scorpio and co-rules it too
    rulers.CoRulers[7] = 10;
    std::vector<double> points(PointArraySize, PointNotInUse);
    points[1] = 125.0; // house 5
    points[3] = 280.0; // house 10
    points[10] = 215.0; // house 8
    rulers.Rulers[0] = 5;   // Mars, not in use, still rules Aries on cusp 1

    // Character h - 1 of a string belongs to house h. The digit is 1 for ruling the cusp, 3 for
    // standing in the house and 4 for both. Mercury at 280 stands in house 10 and rules cusps 2
    // and 3, which gives 011000000300.
    const QStringList links = HouseLinksOf(points, EqualCusps(), rulers);
    ASSERT_EQ(links.size(), 26);
    EXPECT_EQ(links[0], QStringLiteral("000000000000"));
    EXPECT_EQ(links[1], QStringLiteral("000040000000"));
    EXPECT_EQ(links[3], QStringLiteral("011000000300"));
    // Pluto is both ruler and co-ruler of Scorpio, yet ruling counts once: 3 + 1 = 4, not 5.
    EXPECT_EQ(links[10], QStringLiteral("000000040000"));
    EXPECT_EQ(links[5], QStringLiteral("100000000000"));
    EXPECT_EQ(links[2], QStringLiteral("000000000000"));
}

TEST_F(NatalSnapshot, APointInNoHouseSetsNoHouseDigit)
{
    // With every cusp at 100 the houses have no width, so neither the point exactly on the cusp
    // nor the one at 250 belongs to a house.
    const std::vector<double> degenerate(15, 100.0);
    std::vector<double> points(PointArraySize, PointNotInUse);
    points[1] = 100.0;
    points[2] = 250.0;
    const QStringList links = HouseLinksOf(points, degenerate, SignRulerTables{});
    EXPECT_EQ(links[1], QStringLiteral("000000000000"));
    EXPECT_EQ(links[2], QStringLiteral("000000000000"));
}

TEST_F(NatalSnapshot, TheSnapshotsHouseLinksFollowItsNatalHouses)
{
    const ForecastNatalSnapshot s = CalcNatalSnapshot(DayRecord, Settings);
    const ChartState& natal = s.Natal().Chart;
    for (PointCode p = 1; p <= 10; ++p) {
        const int house = GetHouse(natal.HouseCusps, 0, natal.PointLongitudes.at(p));
        // The house number indexes the string on the next line, so a point in no house must stop
        // the test first.
        ASSERT_GE(house, 1);
        EXPECT_GE(s.HouseLinks.at(p).at(house - 1), QLatin1Char('3')) << p;
    }
}

TEST_F(NatalSnapshot, LowerCaseLettersNameTheSameTechniquesAndOthersFail)
{
    const ForecastNatalSnapshot s;
    // Addresses are compared, not contents: both spellings must lead to the same stored object.
    EXPECT_EQ(&s.Of(QLatin1Char('t')), &s.Of(QLatin1Char('T')));
    EXPECT_EQ(&s.Of(QLatin1Char('w')), &s.Of(QLatin1Char('W')));
    EXPECT_THROW(s.Of(QLatin1Char('Q')), ZError);
}

} // namespace
