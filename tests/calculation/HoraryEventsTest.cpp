/*
 * Checks horary event searches against an independent source: the reported second is handed to
 * swetest, and the positions, speeds and declinations it returns must show the event really
 * happening then. The fixture loads settings, calculates a chart for a real moment and leaves the
 * matching view in a member, so the chart has to be calculated before a search or a check uses
 * that view. The keys that the search returns are decoded by their event letter, and each letter
 * has its own criterion. The later tests need no fixture: they feed hand-written aspect records to
 * the light transfer finder and to the search, and compare exact keys or the count of ephemeris
 * calls.
 */
#include "Swetest.h"
#include "calculation/ChartPipeline.h"
#include "calculation/HoraryEvents.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <gtest/gtest.h>
#include <cmath>
#include <set>

namespace {

// Every event reported, every interfering aspect enabled, Mars and Saturn malefic.
QString AllEventFlags()
{
    // Flags are numbered from 1 but stored from index 0, so flag 15 sits at index 14.
    QString flags(58, QLatin1Char('0'));
    for (int f : {15, 16, 17, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 49, 51})
        flags[f - 1] = QLatin1Char('1');
    return flags;
}

// Utc holds year, month, day, hour, minute, second. North and east are positive: Sydney is -33.87,
// 151.21 and New York is 40.71, -74.01.
struct HoraryMoment {
    const char* Name;
    TimeArray Utc;
    double Latitude;
    double Longitude;
    bool Topocentric;
};

// Questions asked at real moments and places; two of them close to a
// station of Mercury, one seen from the querent's place.
const std::vector<HoraryMoment> Moments = {
    {"Kyiv", {2026, 11, 4, 14, 30, 0}, 50.45, 30.52, false},
    {"London", {2025, 3, 15, 9, 12, 0}, 51.51, -0.13, false},
    {"NewYork", {2024, 8, 10, 18, 45, 0}, 40.71, -74.01, false},
    {"MoscowTopocentric", {2023, 12, 10, 7, 5, 0}, 55.75, 37.62, true},
    {"Sydney", {2025, 7, 14, 23, 40, 0}, -33.87, 151.21, false},
};

// Redirects the global settings folder to the source tree for the length of one test, so results
// do not depend on the settings of the machine that runs it.
class HoraryEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ephemeris path has to be in place before a chart is calculated, and the settings
        // folder must be switched before the two loads below, which would otherwise read from the
        // previous folder.
        SetEphemerisPath();
        Saved = SettingsFolder;
        SettingsFolder = SourceTreeDataFolder() + QStringLiteral("/Settings/");
        Settings = LoadChartSettingsValue(QLatin1Char('H'));
        Orbs = LoadOrbSettingsValue(QLatin1Char('H'));
        // swetest is asked for apparent positions, which include aberration. Without it here, the
        // Sun alone would differ by about 20 arc seconds and event times would shift.
        Settings.Aberration = true;
    }
    void TearDown() override { SettingsFolder = Saved; }

    // Builds the chart for a moment and, as a side effect, replaces View. A search or check that
    // uses View must therefore follow the call for its own chart, with no other call in between.
    ChartState Chart(const HoraryMoment& m)
    {
        ChartState chart;
        chart.TimeBasis = QLatin1Char('G');
        chart.ChartUtcStamp = ArrayToTimestamp(m.Utc);
        chart.ChartTime = m.Utc;
        // Latitude comes first here, while swetest's -topo option in ReferenceAt takes longitude
        // first.
        chart.GeoPosition = {m.Latitude, m.Longitude};
        // Works on a copy, so the topocentric choice of one moment does not carry over to the next
        // chart of the same test.
        ChartSettingsValues settings = Settings;
        settings.Topocentric = m.Topocentric;
        ChartRequest request;
        request.Kind = QLatin1Char('H');
        request.HouseSystem = settings.HouseSystem;
        CalculateChart(chart, request, settings, Orbs);
        // Built after the calculation and from the same adjusted settings, so that the search and
        // swetest see the sky from the same place.
        View = ChartView(chart, settings);
        return chart;
    }

    QString Saved;
    ChartSettingsValues Settings;
    OrbSettingsValues Orbs;
    // Belongs to the chart most recently made by Chart().
    SkyView View;
};

QChar SwetestLetter(PointCode code)
{
    // swetest numbers the planets from 0 (Sun) to 9 (Pluto), one less than the point codes here.
    // The lunar nodes have letters instead: t for the true node, m for the mean one. Any code
    // outside 1 to 11 also ends up as m.
    if (code >= 1 && code <= 10)
        return QLatin1Char('0' + code - 1);
    return code == 11 ? QLatin1Char('t') : QLatin1Char('m');
}

// Longitude and declination are in degrees, speed in degrees of longitude per day. The zero
// defaults are what ReferenceAt returns after a failure.
struct Reference {
    double Longitude = 0;
    double Speed = 0;
    double Declination = 0;
};

// swetest's apparent position of a body, Seconds after the UT moment of Stamp.
Reference ReferenceAt(PointCode code, const Timestamp& stamp, int seconds, const SkyView& view)
{
    // The shift may be negative: the checks look at both sides of an event. Each call starts
    // swetest anew, so a perfection check costs six runs.
    const TimeArray t = AddSecondsArray(TimestampToArray(stamp), seconds);
    // swetest wants the date as day.month.year, the reverse of the array's order. The format
    // letters Plsd ask for name, longitude, speed and declination, in the order in which the
    // values are read below.
    QStringList args = {QStringLiteral("-b%1.%2.%3").arg(t[2]).arg(t[1]).arg(t[0]),
                        QStringLiteral("-ut%1:%2:%3").arg(t[3]).arg(t[4]).arg(t[5]),
                        QStringLiteral("-p") + SwetestLetter(code), QStringLiteral("-fPlsd"), QStringLiteral("-head")};
    // Without an observer the option is left out and swetest answers for the Earth's centre.
    if (view.Observer)
        args << QStringLiteral("-topo%1,%2,%3")
                    .arg(view.Observer->Longitude)
                    .arg(view.Observer->Latitude)
                    .arg(view.Observer->Altitude);
    const auto rows = ParseSwetestRows(RunSwetest(args));
    // The failure is recorded but does not stop the test; the caller goes on with zeros, so
    // further failures after this message may be mere consequences of it.
    if (rows.size() != 1 || rows[0].Values.size() < 3) {
        ADD_FAILURE() << "swetest gave no position for " << code;
        return {};
    }
    return {rows[0].Values[0], rows[0].Values[1], rows[0].Values[2]};
}

// The value that passes zero when Point2 perfects Aspect with Point1 (the
// search's signed aspect, 777 or 888), by swetest.
double Gap(const Reference& r1, const Reference& r2, int aspect)
{
    // The two declination codes, 777 and 888, are handled first because they would also satisfy
    // the test for values above 180 below.
    if (aspect == ParallelCode)
        return r2.Declination - r1.Declination;
    if (aspect == ContraparallelCode)
        return r2.Declination + r1.Declination;
    // Antiscion codes are 200 plus the angle, with the sign choosing the side. The remainder keeps
    // the sign of the aspect: 260 gives 60 and the gap closes when the longitudes add up to 120,
    // while -260 gives -60 and it closes at 240.
    if (std::abs(aspect) > 180)
        return Norm180(180.0 - r2.Longitude - r1.Longitude - aspect % 200);
    return Norm180(r2.Longitude - r1.Longitude - aspect);
}

// Numbers the signs from 0 to 11 for longitudes from 0 up to 360; 29.99 gives 0 and 30.0 gives 1.
int SignOf(double longitude) { return static_cast<int>(longitude / 30.0); }

// Tolerance for an exact aspect. The Moon moves about 13 degrees a day, or roughly half an arc
// minute per minute of time, so this allows it about two minutes of error.
constexpr double OneArcMinute = 1.0 / 60.0;

// Checks a found key against swetest by its letter; returns the letter.
QChar CheckKey(const QString& key, PointCode p1, PointCode p2, int aspect, const ChartState& chart,
               const SkyView& view)
{
    const QString where = key + QStringLiteral(" aspect ") + QString::number(aspect);
    // The stamp has fixed width, from year down to second, so comparing the text compares the
    // times. An event at the very second of the chart is accepted.
    EXPECT_GE(key.left(14), ArrayToTimestamp(chart.ChartUtcTime)) << where.toStdString();
    const Timestamp stamp = key.left(14);
    const QChar letter = key.at(14);
    const auto ref = [&](PointCode code, int seconds) { return ReferenceAt(code, stamp, seconds, view); };
    // Key layout: 14 characters of time, the letter, then columns 15-16 a point, 17-19 an aspect
    // code, 20-21 a second point, and from column 22 the first significator in two digits.
    EXPECT_TRUE(key.mid(22).startsWith(IntToStrZero(p1, 2))) << where.toStdString();
    if (letter == QLatin1Char('A') || letter == QLatin1Char('M')) {
        EXPECT_LT(std::fabs(Gap(ref(p1, 0), ref(p2, 0), aspect)), OneArcMinute) << where.toStdString();
        // A small gap alone could be a near miss. The opposite signs two minutes either side prove
        // that the aspect is really crossed.
        const double before = Gap(ref(p1, -120), ref(p2, -120), aspect);
        const double after = Gap(ref(p1, 120), ref(p2, 120), aspect);
        EXPECT_LT(before * after, 0.0) << where.toStdString();
    } else if (letter == QLatin1Char('S')) {
        // The sign with which the first body's speed enters. Where the gap is built on a sum, as
        // for antiscia and the contraparallel, it stands still when the speeds are opposite, not
        // equal. The limit of 700 keeps the parallel, 777, out of the antiscion range.
        const int d = (aspect == ContraparallelCode || (std::abs(aspect) > 180 && aspect < 700)) ? -1 : 1;
        if (aspect == ParallelCode || aspect == ContraparallelCode) {
            // The declination speed from two swetest declinations a minute apart.
            const auto rate = [&](PointCode code, int s) {
                // swetest's speed is that of longitude, so the declination rate is taken as a
                // difference over 60 seconds, from 30 before to 30 after, and scaled by the 1440
                // minutes of a day.
                return (ref(code, s + 30).Declination - ref(code, s - 30).Declination) * 1440.0;
            };
            EXPECT_LT((rate(p2, -120) - d * rate(p1, -120)) * (rate(p2, 120) - d * rate(p1, 120)), 0.0)
                << where.toStdString();
        } else {
            // The relative speed must change sign around the stamp: the bodies stop closing in on
            // the aspect, or stop drawing away from it.
            const double before = ref(p2, -120).Speed - d * ref(p1, -120).Speed;
            const double after = ref(p2, 120).Speed - d * ref(p1, 120).Speed;
            EXPECT_LT(before * after, 0.0) << where.toStdString();
        }
    } else if (letter == QLatin1Char('E')) {
        const PointCode body = key.mid(15, 2).toInt();
        // The stamp lies about a minute after the sign boundary: 61 seconds earlier the body is
        // still in the other sign, 58 seconds earlier it is already in the new one.
        EXPECT_NE(SignOf(ref(body, -61).Longitude), SignOf(ref(body, 0).Longitude)) << where.toStdString();
        EXPECT_EQ(SignOf(ref(body, -58).Longitude), SignOf(ref(body, 0).Longitude)) << where.toStdString();
    } else if (letter == QLatin1Char('R') || letter == QLatin1Char('D')) {
        const PointCode body = key.mid(15, 2).toInt();
        // The station lies within the two minutes before the stamp, so at the stamp itself the
        // body already moves in its new direction: negative speed for R, positive for D.
        const double before = ref(body, -120).Speed, after = ref(body, 0).Speed;
        EXPECT_EQ(after < 0, letter == QLatin1Char('R')) << where.toStdString();
        EXPECT_LT(before * after, 0.0) << where.toStdString();
    } else if (letter == QLatin1Char('F') || letter == QLatin1Char('P')) {
        // These events carry their own pair and aspect code, which can differ from the pair that
        // was searched.
        const PointCode a = key.mid(15, 2).toInt(), b = key.mid(20, 2).toInt();
        const int code = key.mid(17, 3).toInt();
        const Reference ra = ref(a, 0), rb = ref(b, 0);
        // The code in the key has no sign, so both orientations are measured and the nearer one
        // counts. For 290 the angle is 90, and longitudes adding up to 90 or to 270 both fit.
        double off = 0;
        if (code == ParallelCode)
            off = std::fabs(ra.Declination - rb.Declination);
        else if (code == ContraparallelCode)
            off = std::fabs(ra.Declination + rb.Declination);
        else if (code > 180)
            off = std::min(AngleDistance(180.0 - ra.Longitude - rb.Longitude - (code - 200)),
                           AngleDistance(180.0 - ra.Longitude - rb.Longitude + (code - 200)));
        else
            off = std::min(AngleDistance(ra.Longitude - rb.Longitude - code),
                           AngleDistance(ra.Longitude - rb.Longitude + code));
        EXPECT_LT(off, OneArcMinute) << where.toStdString();
        // An interfering aspect has to involve at least one of the two significators; one between
        // two outsiders would be an error.
        EXPECT_TRUE(a == p1 || a == p2 || b == p1 || b == p2) << where.toStdString();
    } else {
        ADD_FAILURE() << "unknown event letter in " << where.toStdString();
    }
    return letter;
}

// The signed aspect to search for an applying chart record of two planets:
// the orientation in which the pair stands now.
int SignedAspect(const ChartState& chart, PointCode p1, PointCode p2, int code)
{
    // Uses at(), so a point code beyond the stored longitudes throws instead of reading past the
    // end.
    const double lon1 = chart.BodyLongitudes.at(p1), lon2 = chart.BodyLongitudes.at(p2);
    if (code == ParallelCode || code == ContraparallelCode)
        return code;
    if (code >= 200) {
        // The same expression as in Gap, so the sign chosen here means the same side there. For
        // code 200 the angle is 0, both distances are equal and the positive code wins.
        const int angle = code - 200;
        return AngleDistance(180.0 - lon2 - lon1 - angle) <= AngleDistance(180.0 - lon2 - lon1 + angle) ? code
                                                                                                      : -code;
    }
    // With longitudes 100 and 150 and code 60, the distances are 10 for +60 and 110 for -60, so
    // the result is 60.
    return AngleDistance(lon2 - lon1 - code) <= AngleDistance(lon2 - lon1 + code) ? code : -code;
}

// Aspect is signed as the search expects it, unlike the bare code in the chart record.
struct Applying {
    PointCode P1;
    PointCode P2;
    int Aspect;
};

// The applying chart aspects of the planets that a judgement searches.
std::vector<Applying> ApplyingPairs(const ChartState& chart)
{
    // The five longitude aspects, their antiscion counterparts with 200 added, and the two
    // declination codes.
    static const std::set<int> searched = {0, 60, 90, 120, 180, 200, 260, 290, 320, 380, 777, 888};
    std::vector<Applying> pairs;
    for (const QString& record : chart.AspectText.split(QLatin1Char('$'), Qt::SkipEmptyParts)) {
        // Columns of a record once the leading $ is split off: first point 0-1, aspect code 2-4,
        // second point 5-6, motion letter 7.
        const PointCode p1 = record.left(2).toInt(), p2 = record.mid(5, 2).toInt();
        const int code = record.mid(2, 3).toInt();
        // Restricts the pairs to point codes 1 to 10 in ascending order, which also drops a record
        // that lists the same pair the other way round.
        if (p1 < 1 || p1 > 10 || p2 < 1 || p2 > 10 || p1 > p2 || !searched.count(code))
            continue;
        // The motion letter may be upper or lower case; both count as applying.
        if (record.at(7).toLower() != QLatin1Char('a'))
            continue;
        pairs.push_back({p1, p2, SignedAspect(chart, p1, p2, code)});
    }
    return pairs;
}

TEST_F(HoraryEventsTest, EveryFoundEventHoldsBySwetest)
{
    // The set is ordered, so the letters come out alphabetically whatever the order in which
    // events are found. The comparison at the end relies on this.
    std::set<QChar> letters;
    int searched = 0;
    for (const HoraryMoment& moment : Moments) {
        SCOPED_TRACE(moment.Name);
        const ChartState chart = Chart(moment);
        // Every event; the significators' own events only; the perfection alone.
        const QString own = QStringLiteral("00000000000000111") + QString(41, QLatin1Char('0'));
        // With fewer flags on, a different event can be the first to count for the same pair,
        // which is how the three settings together reach the different letters.
        for (const QString& flags : {AllEventFlags(), own, QString(58, QLatin1Char('0'))}) {
            HoraryEventSearch search(chart, View, flags);
            for (const Applying& pair : ApplyingPairs(chart)) {
                const bool declination = pair.Aspect == ParallelCode || pair.Aspect == ContraparallelCode;
                const QString key = declination ? search.FindParallelPerfection(pair.P1, pair.P2, pair.Aspect)
                                                : search.FindAspectPerfection(pair.P1, pair.P2, pair.Aspect);
                // An empty key means that nothing was found. It is not a failure, and the counter
                // below counts found events, not attempts.
                if (key.isEmpty())
                    continue;
                ++searched;
                letters.insert(CheckKey(key, pair.P1, pair.P2, pair.Aspect, chart, View));
            }
        }
    }
    QString seen;
    for (QChar c : letters)
        seen += c;
    // Guards against a search that finds next to nothing, in which case the checks above would
    // hardly have run. The letters seen are printed to show what was missing.
    EXPECT_GE(searched, 20) << seen.toStdString();
    // The moments are chosen so that every kind of event is met.
    EXPECT_EQ(seen, QStringLiteral("ADEFMPRS"));
}

TEST_F(HoraryEventsTest, APerfectionBeforeTheChartMomentIsSkipped)
{
    // Kyiv: the Moon reaches the antiscion of Saturn the same evening.
    const ChartState chart = Chart(Moments[0]);
    // With no event flag set, the perfection itself is what the search can report.
    const QString none(58, QLatin1Char('0'));
    const QString key = HoraryEventSearch(chart, View, none).FindAspectPerfection(2, 7, 200);
    ASSERT_EQ(key.left(15), QStringLiteral("20261104220553A"));
    // Asked at that very second: the event is still to come.
    ChartState atIt = chart;
    // Only the clock is moved. Longitudes and aspect records stay those of the original chart, so
    // the pair still counts as applying and the result depends on the start time alone.
    atIt.ChartUtcTime = TimestampToArray(key.left(14));
    EXPECT_EQ(HoraryEventSearch(atIt, View, none).FindAspectPerfection(2, 7, 200), key);
    // A second later it lies behind: the search goes on to what comes next.
    ChartState after = atIt;
    after.ChartUtcTime = AddSecondsArray(atIt.ChartUtcTime, 1);
    // Keeps the six fields from year to second that the other time arrays here have.
    after.ChartUtcTime.resize(6);
    const QString next = HoraryEventSearch(after, View, none).FindAspectPerfection(2, 7, 200);
    ASSERT_FALSE(next.isEmpty());
    EXPECT_GT(next.left(14), key.left(14));
    // The later event may be of another kind, so it is verified by its own letter instead of
    // against a fixed key.
    CheckKey(next, 2, 7, 200, after, View);
}

TEST_F(HoraryEventsTest, StationFlagsChooseTheDirection)
{
    // Sydney: Mercury turns retrograde before it reaches Venus.
    const ChartState chart = Chart(Moments[4]);
    const auto letter = [&](bool retrograde, bool direct) {
        QString flags(58, QLatin1Char('0'));
        // Index 15 is flag 16, turning retrograde; index 16 is flag 17, turning direct.
        flags[15] = retrograde ? QLatin1Char('1') : QLatin1Char('0');
        flags[16] = direct ? QLatin1Char('1') : QLatin1Char('0');
        // The aspect -60 is perfect when Venus stands 60 degrees behind Mercury.
        const QString key = HoraryEventSearch(chart, View, flags).FindAspectPerfection(3, 4, -60);
        // A null character stands for an empty key. It differs from R, so the two negative
        // expectations also hold when nothing is found.
        return key.isEmpty() ? QChar() : key.at(14);
    };
    EXPECT_EQ(letter(true, true), QLatin1Char('R'));
    EXPECT_EQ(letter(true, false), QLatin1Char('R'));
    EXPECT_NE(letter(false, true), QLatin1Char('R'));
    EXPECT_NE(letter(false, false), QLatin1Char('R'));
}

} // namespace

namespace {

// One chart aspect record: third planet (or first point), aspect code, second point, motion letter.
QString Record(int p1, int code, int p2, char motion)
{
    // Zero padding keeps the columns fixed: 7, 60, 3 and 'a' give $0706003a+3600. The tail after
    // the motion letter is the same in every record.
    return QStringLiteral("$") + IntToStrZero(p1, 2) + IntToStrZero(code, 3) + IntToStrZero(p2, 2) +
           QLatin1Char(motion) + QStringLiteral("+3600");
}

QString LightFlags(std::initializer_list<int> on)
{
    // Takes flag numbers from 1 to 58; a number outside that range would index outside the string.
    QString flags(58, QLatin1Char('0'));
    for (int f : on)
        flags[f - 1] = QLatin1Char('1');
    return flags;
}

// Daily speeds by point code: Sun 1, Moon 13, Mercury 1.5, Venus 1.2, Mars 0.6,
// Jupiter 0.1, Saturn 0.05, the rest 0.02.
std::vector<double> Speeds()
{
    // Indexed directly by point code, so slot 0 is a mere filler.
    std::vector<double> speeds(SpeedArraySize, 0.02);
    speeds[1] = 1.0;
    speeds[2] = 13.0;
    speeds[3] = 1.5;
    speeds[4] = 1.2;
    speeds[5] = 0.6;
    speeds[6] = 0.1;
    speeds[7] = 0.05;
    return speeds;
}

TEST(LightTransfer, CollectionTranslationAndTheirRules)
{
    const QString families = QStringLiteral("23 25 27");
    struct Case {
        const char* Name;
        QString Text;
        QString Flags;
        PointCode P1, P2;
        LightMode Mode;
        std::vector<double> Speeds;
        // Expected result, empty when no transfer exists: C for collection or T for translation,
        // then for P1 and P2 in turn the motion letter in lower case and the record up to its
        // second point. Ts$0212003a$0218006 reads: separating from 3, applying to 6.
        QString Key;
    };
    // Saturn at exactly Mercury's speed tests the boundary of the speed comparison.
    std::vector<double> saturnAsFastAsMercury = Speeds();
    saturnAsFastAsMercury[7] = 1.5;
    // As the cases show, flag 23 admits 60 and 120, 25 admits 90, 27 the conjunction, 29 and 31
    // the declination codes, and 33 turns on the speed rule. Flag 51 makes Saturn malefic, after
    // which flag 24 is needed in place of 23.
    const std::vector<Case> cases = {
        // Saturn, slower than both, receives the applying aspects of Mercury and Venus.
        {"collection", Record(7, 60, 3, 'a') + Record(7, 90, 4, 'A'), LightFlags({23, 25, 33}), 3, 4,
         LightMode::Longitude, Speeds(), QStringLiteral("Ca$0706003a$0709004")},
        // The Moon separates from Mercury and applies to Jupiter: it carries the light.
        {"translation by the Moon", Record(2, 120, 3, 's') + Record(2, 180, 6, 'a'), LightFlags({23, 25, 33}), 3,
         6, LightMode::Longitude, Speeds(), QStringLiteral("Ts$0212003a$0218006")},
        {"applying then separating", Record(2, 120, 3, 'a') + Record(2, 0, 6, 's'), LightFlags({23, 27}), 3, 6,
         LightMode::Longitude, Speeds(), QStringLiteral("Ta$0212003s$0200006")},
        // Both separating: nothing.
        {"both separating", Record(2, 120, 3, 's') + Record(2, 0, 6, 's'), LightFlags({23, 27}), 3, 6,
         LightMode::Longitude, Speeds(), QString()},
        // Under the speed rule a translating Moon must be faster than both, a collecting Saturn slower.
        {"slow planet cannot translate", Record(7, 60, 3, 's') + Record(7, 90, 4, 'a'), LightFlags({23, 25, 33}), 3,
         4, LightMode::Longitude, Speeds(), QString()},
        {"without the speed rule it can", Record(7, 60, 3, 's') + Record(7, 90, 4, 'a'), LightFlags({23, 25}), 3, 4,
         LightMode::Longitude, Speeds(), QStringLiteral("Ts$0706003a$0709004")},
        // As fast as Mercury: not strictly between, so considered, but not strictly slower than both.
        {"equal speed considered, not accepted", Record(7, 60, 3, 'a') + Record(7, 90, 6, 'a'),
         LightFlags({23, 25, 33}), 3, 6, LightMode::Longitude, saturnAsFastAsMercury, QString()},
        // Mars, between Mercury and Jupiter in speed, is left out under the speed rule.
        {"between the significators", Record(5, 60, 3, 'a') + Record(5, 90, 6, 'a'), LightFlags({23, 25, 33}), 3,
         6, LightMode::Longitude, Speeds(), QString()},
        {"between, no speed rule", Record(5, 60, 3, 'a') + Record(5, 90, 6, 'a'), LightFlags({23, 25}), 3, 6,
         LightMode::Longitude, Speeds(), QStringLiteral("Ca$0506003a$0509006")},
        // The sextile comes before the conjunction in the order of codes and decides, though separating.
        {"first enabled code decides", Record(7, 0, 3, 'a') + Record(7, 60, 3, 's') + Record(7, 90, 4, 'a'),
         LightFlags({23, 25, 27}), 3, 4, LightMode::Longitude, Speeds(), QStringLiteral("Ts$0706003a$0709004")},
        {"family off", Record(7, 60, 3, 'a') + Record(7, 90, 4, 'a'), LightFlags({23}), 3, 4, LightMode::Longitude,
         Speeds(), QString()},
        // A malefic third planet counts only through its own flag of the family.
        {"malefic needs its flag", Record(7, 60, 3, 'a') + Record(7, 120, 4, 'a'), LightFlags({23, 51}), 3, 4,
         LightMode::Longitude, Speeds(), QString()},
        {"malefic flag on", Record(7, 60, 3, 'a') + Record(7, 120, 4, 'a'), LightFlags({24, 51}), 3, 4,
         LightMode::Longitude, Speeds(), QStringLiteral("Ca$0706003a$0712004")},
        {"same significator twice", Record(7, 60, 3, 'a') + Record(7, 120, 3, 'a'), LightFlags({23}), 3, 3,
         LightMode::Longitude, Speeds(), QString()},
        {"antiscion", Record(7, 260, 3, 'a') + Record(7, 200, 4, 'a'), LightFlags({23, 27}), 3, 4,
         LightMode::Antiscion, Speeds(), QStringLiteral("Ca$0726003a$0720004")},
        {"longitude records do not count for the antiscion", Record(7, 60, 3, 'a') + Record(7, 0, 4, 'a'),
         LightFlags({23, 27}), 3, 4, LightMode::Antiscion, Speeds(), QString()},
        {"parallel", Record(7, 777, 3, 'a') + Record(7, 888, 4, 'a'), LightFlags({29, 31}), 3, 4,
         LightMode::Declination, Speeds(), QStringLiteral("Ca$0777703a$0788804")},
        {"the pair's own record is no third planet", Record(3, 60, 4, 'a') + Record(4, 60, 3, 'a'), LightFlags({23}),
         3, 4, LightMode::Longitude, Speeds(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindLightTransfer(c.Text, c.Speeds, c.Speeds, c.Flags, c.P1, c.P2, c.Mode), c.Key) << c.Name;
}

// A chart state by hand: the search reads the moment, the longitudes, the
// speeds and the aspect records.
ChartState HandChart(const QString& aspectText)
{
    ChartState chart;
    chart.ChartUtcTime = {2026, 3, 10, 12, 0, 0};
    chart.ChartUtcStamp = ArrayToTimestamp(chart.ChartUtcTime);
    // Venus is 50 degrees ahead of Mercury. The cases that follow are built around this distance.
    chart.BodyLongitudes[3] = 100.0;
    chart.BodyLongitudes[4] = 150.0;
    chart.AspectText = aspectText;
    return chart;
}

TEST(HoraryEventSearchPretest, NothingToSearchCostsNoEphemerisCall)
{
    struct Case {
        const char* Name;
        QString Text;
        PointCode P1, P2;
        int Aspect;
    };
    // The 30 degree case asks for 90 while the distance is 50, which leaves 40 to go. The case
    // ending alike turns $0306004a into $1306004a, a record of point 13, which a careless text
    // search for the tail would take for point 3.
    const std::vector<Case> cases = {
        {"separating", Record(3, 60, 4, 's'), 3, 4, 60},
        {"no record", Record(3, 90, 4, 'a'), 3, 4, 60},
        // Venus stands 50 degrees ahead of Mercury: 60 behind is 110 away.
        {"the other orientation", Record(3, 60, 4, 'a'), 3, 4, -60},
        {"more than 30 degrees off", Record(3, 90, 4, 'a'), 3, 4, 90},
        {"a record of other points ending alike", QStringLiteral("$1") + Record(3, 60, 4, 'a').mid(2), 3, 4, 60},
        {"separating parallel", Record(3, 777, 4, 's'), 3, 4, 777},
        {"same point", Record(3, 0, 3, 'a'), 3, 3, 0},
    };
    for (const Case& c : cases) {
        const ChartState chart = HandChart(c.Text);
        // All event flags are on, so an empty answer cannot be blamed on a disabled event.
        HoraryEventSearch search(chart, {}, AllEventFlags());
        // Read after the search object exists, so only calls made by the search itself are
        // counted. An unchanged count proves that the chart data alone settled the matter.
        const long long calls = EphemerisCallCount();
        const QString key = c.Aspect > 700 ? search.FindParallelPerfection(c.P1, c.P2, c.Aspect)
                                           : search.FindAspectPerfection(c.P1, c.P2, c.Aspect);
        EXPECT_TRUE(key.isEmpty()) << c.Name;
        EXPECT_EQ(EphemerisCallCount(), calls) << c.Name;
    }
}

} // namespace
