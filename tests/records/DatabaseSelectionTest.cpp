#include "foundation/SourceTree.h"
#include "records/DatabaseSelection.h"

#include "calculation/ChartSettings.h"
#include "foundation/Folders.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/SwetestLines.h"
#include "records/ChartRecord.h"

#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The factory settings of the birth charts, read in place.
class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SavedSettings = SettingsFolder;
        SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
        Settings = LoadChartSettingsValue(QLatin1Char('N'));
    }
    void TearDown() override { SettingsFolder = SavedSettings; }
    QString SavedSettings;
    ChartSettingsValues Settings;
};

// A birth record of a woman at a universal moment ("yyyymmddhhnnss") and place.
ChartRecordFields Record(const char* universal, const char* coordinates = "51N30000W07")
{
    const QString stamp = QString::fromLatin1(universal);
    return ChartRecordFields::Parse(MakeChartRecord(stamp, QLatin1Char('L'), stamp, QStringLiteral("Test"),
                                                    QLatin1Char('F'),
                                                    QString::fromLatin1(coordinates) + QStringLiteral("gb01London")));
}

SelectionCriteria Positions(const QString& group)
{
    SelectionCriteria criteria;
    criteria.PositionCriterion = group;
    return criteria;
}

// swetest's longitudes of the bodies ("0" Sun, "1" Moon, "2" Mercury) at
// the moment, geocentric and apparent as the factory settings see them.
std::vector<double> SwetestLongitudes(const char* universal, const QString& bodies)
{
    const QString u = QString::fromLatin1(universal);
    const QString date = u.mid(6, 2) + QLatin1Char('.') + u.mid(4, 2) + QLatin1Char('.') + u.left(4);
    const QString time = u.mid(8, 2) + QLatin1Char(':') + u.mid(10, 2) + QLatin1Char(':') + u.mid(12, 2);
    std::vector<double> longitudes;
    for (const QString& line : Swetest({QStringLiteral("-b") + date, QStringLiteral("-ut") + time,
                                        QStringLiteral("-p") + bodies, QStringLiteral("-fl"),
                                        QStringLiteral("-head"), QStringLiteral("-eswe"),
                                        QStringLiteral("-edir/usr/share/libswe/ephe")}))
        longitudes.push_back(line.trimmed().toDouble());
    return longitudes;
}

} // namespace

TEST(SelectionGroups, AreBuiltAsTheirFixedColumns)
{
    EXPECT_EQ(PositionGroup(QLatin1Char('P'), 1, QLatin1Char('S'), 1), QStringLiteral("P01S0010000000"));
    EXPECT_EQ(PositionGroup(QLatin1Char('C'), 10, QLatin1Char('D'), 360), QStringLiteral("C10D3600000000"));
    EXPECT_EQ(RelationGroup(QLatin1Char('P'), 1, QLatin1Char('R'), 7, 5, 3), QStringLiteral("P01A000R070503"));
    EXPECT_EQ(RelationGroup(QLatin1Char('P'), 1, QLatin1Char('P'), 2, 20, -1), QStringLiteral("P01A000P0220-1"));
    EXPECT_EQ(MotionGroup(QLatin1Char('R'), 3), QStringLiteral("R03"));

    const struct {
        const char *From, *To, *Group;
    } years[] = {{"1950", "", "19509999"}, {"2000", "1990", "19902000"}, {"", "", "00009999"}, {"800", "1200", "08001200"}};
    for (const auto& y : years)
        EXPECT_EQ(YearGroup(QString::fromLatin1(y.From), QString::fromLatin1(y.To)), QString::fromLatin1(y.Group))
            << y.From << "-" << y.To;

    QString criterion;
    AddCriterionGroup(criterion, QStringLiteral("P01S0010000000"));
    AddCriterionGroup(criterion, QStringLiteral("P02S0020000000"));
    AddCriterionGroup(criterion, QStringLiteral("P01S0010000000"));
    EXPECT_EQ(criterion, QStringLiteral("P01S0010000000P02S0020000000"));
}

TEST(SelectionGroups, SexAndYearsNeedNoChart)
{
    const ChartRecordFields woman = Record("19600101120000");
    SelectionCriteria criteria;
    criteria.SexCriterion = QStringLiteral("F");
    EXPECT_TRUE(RecordColumnsPass(woman, criteria));
    // Women found among the men: the two groups together match nobody.
    criteria.SexCriterion = QStringLiteral("MF");
    EXPECT_FALSE(RecordColumnsPass(woman, criteria));
    criteria.SexCriterion.clear();
    for (const auto& [group, passes] : {std::pair{"19509999", true}, std::pair{"19601960", true},
                                        std::pair{"19611999", false}, std::pair{"00001959", false}}) {
        criteria.YearCriterion = QString::fromLatin1(group);
        EXPECT_EQ(RecordColumnsPass(woman, criteria), passes) << group;
    }
    criteria.YearCriterion = QStringLiteral("1950999919611999");
    EXPECT_FALSE(RecordColumnsPass(woman, criteria));
}

// Criteria over records whose positions swetest confirms: the fixture's
// fact is checked against swetest first, then the test against it.
TEST_F(SelectionTest, PositionsSignsDegreesAndOrbsAtTheirLimits)
{
    const struct {
        const char* Universal;
        const char* Bodies;
        double Low, High; // swetest: the first body's longitude, or the first minus the second, lies within
        const char* Group;
        bool Passes;
    } cases[] = {
        // The Sun 0.02 degrees before and after the March equinox of 2000.
        {"20000320070000", "0", 359.9, 360.0, "P01S0120000000", true},
        {"20000320070000", "0", 359.9, 360.0, "P01S0010000000", false},
        {"20000320070000", "0", 359.9, 360.0, "P01D3600000000", true},
        {"20000320080000", "0", 0.0, 0.1, "P01S0010000000", true},
        {"20000320080000", "0", 0.0, 0.1, "P01D0010000000", true},
        {"20000320080000", "0", 0.0, 0.1, "P01D3600000000", false},
        // The Moon 1.0007 and 0.9995 degrees behind the Sun: orb item 3 is 1°00'.
        {"20000106160110", "01", 1.0005, 1.001, "P01A000P020003", false},
        {"20000106160120", "01", 0.999, 0.9997, "P01A000P020003", true},
        {"20000106160110", "01", 1.0005, 1.001, "P01A000P020004", true},
        // The Moon 14 degrees ahead of the Sun, both in Libra; then 5.4
        // degrees behind it across the border of Virgo.
        {"20000928220000", "01", -14.1, -13.9, "P01A000P020060", true},
        {"20000927100000", "01", 5.3, 5.5, "P01A000P020060", false},
        {"20000927100000", "01", 5.3, 5.5, "P01A000P020021", true},
        {"20000927100000", "01", 5.3, 5.5, "P01A000P020020", false},
        // A body is never in aspect with itself, whatever the orb.
        {"20000927100000", "0", 184.0, 185.0, "P01A000P010059", false},
        {"20000927100000", "0", 184.0, 185.0, "P01A000P010060", false},
        {"20000927100000", "0", 184.0, 185.0, "P01A000P0124-1", true},
        // The Sun in Cancer and the Moon in Leo receive each other by rulership.
        {"20240707120000", "01", -19.0, -18.0, "P01A000P0220-1", true},
        {"20240707120000", "01", -19.0, -18.0, "P01A000P0221-1", false},
        {"20240707120000", "01", -19.0, -18.0, "C01A000P0220-1", false},
    };
    for (const auto& c : cases) {
        const std::vector<double> longitudes = SwetestLongitudes(c.Universal, QString::fromLatin1(c.Bodies));
        ASSERT_EQ(longitudes.size(), strlen(c.Bodies)) << c.Universal;
        const double fact = longitudes.size() == 2 ? longitudes[0] - longitudes[1] : longitudes[0];
        ASSERT_TRUE(fact >= c.Low && fact <= c.High) << c.Universal << " swetest " << fact;
        EXPECT_EQ(PassesSelection(Record(c.Universal), Positions(QString::fromLatin1(c.Group)), Settings), c.Passes)
            << c.Universal << " " << c.Group;
    }
}

// London, 1 January 2000 at noon: swetest puts the Ascendant at 24° Aries,
// the Midheaven at 9.5° Capricorn and the Sun just past it in the tenth house.
TEST_F(SelectionTest, HousesAndTheirRulers)
{
    const QStringList houses = Swetest({QStringLiteral("-b1.1.2000"), QStringLiteral("-ut12:00"), QStringLiteral("-p"),
                                        QStringLiteral("-house-0.116667,51.5,P"), QStringLiteral("-fl"),
                                        QStringLiteral("-head"), QStringLiteral("-eswe"),
                                        QStringLiteral("-edir/usr/share/libswe/ephe")});
    ASSERT_GE(houses.size(), 12);
    const int ascendantSign = static_cast<int>(houses[0].trimmed().toDouble() / 30) + 1;
    const int midheavenSign = static_cast<int>(houses[9].trimmed().toDouble() / 30) + 1;
    ASSERT_EQ(ascendantSign, 1);
    ASSERT_EQ(midheavenSign, 10);
    const int ascendantRuler = Settings.Rulers[0][ascendantSign - 1];
    const int midheavenRuler = Settings.Rulers[0][midheavenSign - 1];
    ASSERT_GE(ascendantRuler, 1);

    const ChartRecordFields london = Record("20000101120000");
    const auto passes = [&](const QString& group) { return PassesSelection(london, Positions(group), Settings); };
    EXPECT_TRUE(passes(QStringLiteral("C01S0010000000")));
    EXPECT_FALSE(passes(QStringLiteral("C01S0020000000")));
    EXPECT_TRUE(passes(QStringLiteral("C10S0100000000")));
    EXPECT_TRUE(passes(QStringLiteral("P01H0100000000")));
    EXPECT_FALSE(passes(QStringLiteral("P01H0090000000")));
    // Identity with the ruler of a house holds for the ruler's own body only.
    EXPECT_TRUE(passes(QStringLiteral("R01A000P") + IntToStrZero(ascendantRuler, 2) + QStringLiteral("24-1")));
    EXPECT_FALSE(passes(QStringLiteral("R01A000P") + IntToStrZero(ascendantRuler % 10 + 1, 2) + QStringLiteral("24-1")));
    EXPECT_TRUE(passes(QStringLiteral("P") + IntToStrZero(midheavenRuler, 2) + QStringLiteral("A000R1024-1")));
    // The ruler's sign is the sign of its own longitude.
    const std::vector<double> ruler = SwetestLongitudes("20000101120000", QString::number(ascendantRuler - 1));
    ASSERT_EQ(ruler.size(), 1u);
    const int rulerSign = static_cast<int>(ruler[0] / 30) + 1;
    EXPECT_TRUE(passes(QStringLiteral("R01S") + IntToStrZero(rulerSign, 3) + QStringLiteral("0000000")));
    EXPECT_FALSE(passes(QStringLiteral("R01S") + IntToStrZero(rulerSign % 12 + 1, 3) + QStringLiteral("0000000")));

    // A house whose sign has no ruler in the settings fails every record.
    ChartSettingsValues noRulers = Settings;
    noRulers.Rulers[0].fill(0);
    EXPECT_FALSE(PassesSelection(london, Positions(QStringLiteral("R01S0010000000")), noRulers));
}

// Mercury's motion on dates of its spring 2024 retrograde period, each
// confirmed by swetest's speeds a day before and after.
TEST_F(SelectionTest, MotionOfMercury)
{
    const struct {
        const char* Universal;
        const char *Before, *After; // swetest -b dates of the day before and after
        QChar Letter;
    } cases[] = {{"20240402000000", "1.4.2024", "3.4.2024", QLatin1Char('T')},
                 {"20240410000000", "9.4.2024", "11.4.2024", QLatin1Char('R')},
                 {"20240425000000", "24.4.2024", "26.4.2024", QLatin1Char('S')},
                 {"20240601000000", "31.5.2024", "2.6.2024", QLatin1Char('D')}};
    const auto speed = [](const char* date) {
        const QStringList lines = Swetest({QStringLiteral("-b") + QString::fromLatin1(date), QStringLiteral("-ut0"),
                                           QStringLiteral("-p2"), QStringLiteral("-fs"), QStringLiteral("-head"),
                                           QStringLiteral("-eswe"), QStringLiteral("-edir/usr/share/libswe/ephe")});
        return lines.value(0).trimmed().toDouble();
    };
    for (const auto& c : cases) {
        const double before = speed(c.Before);
        const double after = speed(c.After);
        const QChar fact = before < 0 && after < 0   ? QLatin1Char('R')
                           : before >= 0 && after <= 0 ? QLatin1Char('T')
                           : before <= 0 && after >= 0 ? QLatin1Char('S')
                                                       : QLatin1Char('D');
        ASSERT_EQ(fact, c.Letter) << c.Universal << " swetest speeds " << before << ", " << after;
        for (const QChar letter : QStringLiteral("DRST")) {
            SelectionCriteria criteria;
            criteria.MotionCriterion = MotionGroup(letter, 3);
            EXPECT_EQ(PassesSelection(Record(c.Universal), criteria, Settings), letter == c.Letter)
                << c.Universal << " " << QString(letter).toStdString();
        }
    }
}

TEST_F(SelectionTest, EveryGroupMustHoldAndAMalformedOneNever)
{
    // 2000-03-20 08:00: the Sun at 0.017 degrees Aries (swetest, above).
    const ChartRecordFields equinox = Record("20000320080000");
    EXPECT_TRUE(PassesSelection(equinox, Positions(QStringLiteral("P01S0010000000P01D0010000000")), Settings));
    EXPECT_FALSE(PassesSelection(equinox, Positions(QStringLiteral("P01S0010000000P01D0020000000")), Settings));
    EXPECT_FALSE(PassesSelection(equinox, Positions(QStringLiteral("P01D0020000000P01S0010000000")), Settings));
    for (const char* group : {"X01S0010000000", "P99S0010000000", "P00S0010000000", "R13S0010000000",
                              "P01A000P02990-", "P01A000P0203-1", "P01Q0010000000"})
        EXPECT_FALSE(PassesSelection(equinox, Positions(QString::fromLatin1(group)), Settings)) << group;
    // A record without a readable universal time has no chart to pass.
    ChartRecordFields unknown = equinox;
    unknown.UniversalStamp = QStringLiteral("2000032008____");
    EXPECT_FALSE(PassesSelection(unknown, Positions(QStringLiteral("P01S0010000000")), Settings));
}

namespace {

// The groups are tested cheapest first and the first that fails ends the
// test: a record whose Sun is not in the sign asked costs one ephemeris call,
// whatever order the groups were chosen in; where every group is tested, the
// answer is the one each group gives alone.
TEST_F(SelectionTest, TheCheapestGroupIsTestedFirstAndTheFirstFailureEndsTheTest)
{
    // 2000-03-20 08:00: the Sun at 0.017 degrees Aries.
    const ChartRecordFields equinox = Record("20000320080000");
    const QStringList positions = {PositionGroup(QLatin1Char('P'), 2, QLatin1Char('H'), 4),
                                   RelationGroup(QLatin1Char('P'), 2, QLatin1Char('P'), 7, 5, 59),
                                   PositionGroup(QLatin1Char('C'), 10, QLatin1Char('S'), 10)};
    SelectionCriteria criteria;
    criteria.PositionCriterion = positions.join(QString()) + PositionGroup(QLatin1Char('P'), 1, QLatin1Char('S'), 2);
    criteria.MotionCriterion = MotionGroup(QLatin1Char('R'), 3);
    long long before = EphemerisCallCount();
    EXPECT_FALSE(PassesSelection(equinox, criteria, Settings));
    EXPECT_EQ(EphemerisCallCount() - before, 1) << "the Sun's sign alone is asked";

    for (const int sign : {1, 2}) {
        criteria.PositionCriterion = positions.join(QString()) + PositionGroup(QLatin1Char('P'), 1, QLatin1Char('S'), sign);
        bool each = true;
        for (const QString& group : positions + QStringList{PositionGroup(QLatin1Char('P'), 1, QLatin1Char('S'), sign)})
            each = each && PassesSelection(equinox, Positions(group), Settings);
        SelectionCriteria motion;
        motion.MotionCriterion = criteria.MotionCriterion;
        each = each && PassesSelection(equinox, motion, Settings);
        EXPECT_EQ(PassesSelection(equinox, criteria, Settings), each) << sign;
    }
}

} // namespace

namespace {

// The Sun's sign from the moments it enters its signs is the sign of the
// library's own position on both sides of every ingress, with and without
// aberration: each stretch is first met in its middle, so that the moments
// near its ends are answered from the stretch kept, without a library call.
// Within a second of an ingress the library decides.
TEST_F(SelectionTest, TheSunsSignsAreTheLibrarysAtTheEdgesOfEverySign)
{
    for (const bool aberration : {true, false}) {
        SCOPED_TRACE(aberration);
        const SkyView view{aberration, std::nullopt};
        std::vector<double> position;
        const auto librarySign = [&](double jd) {
            EXPECT_TRUE(CalcPlanet(1, position, jd, view));
            return static_cast<int>(position[0] / 30) + 1;
        };
        SunSigns signs(aberration);
        // The ingresses of a year in each of three centuries, found by halving
        // the day on which the library's sign changes.
        for (const double start : {GetJulianDay({1851, 1, 1, 0, 0, 0}), GetJulianDay({1999, 12, 20, 0, 0, 0}),
                                   GetJulianDay({2124, 6, 1, 0, 0, 0})}) {
            std::vector<double> ingresses;
            for (double day = start; day < start + 366; day += 1) {
                if (librarySign(day) == librarySign(day + 1))
                    continue;
                double low = day;
                double high = day + 1;
                while (high - low > 1e-8) {
                    const double middle = (low + high) / 2;
                    (librarySign(middle) == librarySign(low) ? low : high) = middle;
                }
                ingresses.push_back(high);
            }
            ASSERT_EQ(ingresses.size(), 12u);
            for (std::size_t i = 0; i + 1 < ingresses.size(); ++i) {
                const double middle = (ingresses[i] + ingresses[i + 1]) / 2;
                ASSERT_EQ(signs.SignAt(middle), librarySign(middle));
                const long long calls = signs.Calls();
                const double second = 1.0 / 86400;
                for (const double offset : {1.5 * second, 2 * second, 10 * second, 3600 * second, 2.0}) {
                    for (const double jd : {ingresses[i] + offset, ingresses[i + 1] - offset}) {
                        const std::optional<int> sign = signs.SignAt(jd);
                        ASSERT_TRUE(sign.has_value()) << jd;
                        EXPECT_EQ(*sign, librarySign(jd)) << jd;
                    }
                }
                EXPECT_EQ(signs.Calls(), calls) << "a stretch kept is read, not computed";
                for (const double offset : {-0.5 * second, 0.0, 0.5 * second}) {
                    const std::optional<int> sign = signs.SignAt(ingresses[i + 1] + offset);
                    if (sign)
                        EXPECT_EQ(*sign, librarySign(ingresses[i + 1] + offset));
                }
            }
        }
    }
}

// A selection over many records in the order of their moments (ten years of
// them) finds what each record's own test finds, for a small part of the
// library calls.
TEST_F(SelectionTest, ASelectionOverManyRecordsFindsWhatEachRecordsTestFinds)
{
    SelectionCriteria criteria;
    // The Sun in Aries, the Moon square Saturn within 6 degrees, Mercury retrograde.
    criteria.PositionCriterion = QStringLiteral("P01S0010000000P02A000P070523");
    criteria.MotionCriterion = QStringLiteral("R03");
    SelectionCriteria sunOnly = Positions(QStringLiteral("P01S0050000000"));
    std::vector<ChartRecordFields> records;
    quint32 seed = 4711;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(range));
    };
    QStringList moments;
    for (int i = 0; i < 4000; ++i)
        moments << QStringLiteral("%1%2%3%4%5%6")
                       .arg(2000 + next(10), 4, 10, QLatin1Char('0'))
                       .arg(1 + next(12), 2, 10, QLatin1Char('0'))
                       .arg(1 + next(28), 2, 10, QLatin1Char('0'))
                       .arg(next(24), 2, 10, QLatin1Char('0'))
                       .arg(next(60), 2, 10, QLatin1Char('0'))
                       .arg(next(60), 2, 10, QLatin1Char('0'));
    moments.sort();
    for (const QString& moment : moments)
        records.push_back(Record(moment.toLatin1().constData()));
    // Some 330 of the records have the Sun in Leo.
    EXPECT_GT(std::count_if(records.begin(), records.end(),
                            [&](const ChartRecordFields& r) { return PassesSelection(r, sunOnly, Settings); }),
              250);
    for (const SelectionCriteria& c : {criteria, sunOnly}) {
        long long calls = EphemerisCallCount();
        std::vector<bool> each;
        for (const ChartRecordFields& record : records)
            each.push_back(PassesSelection(record, c, Settings));
        const long long eachCalls = EphemerisCallCount() - calls;
        calls = EphemerisCallCount();
        DatabaseSelection selection(c, Settings);
        std::vector<bool> together;
        for (const ChartRecordFields& record : records)
            together.push_back(selection.Passes(record));
        const long long togetherCalls = EphemerisCallCount() - calls;
        EXPECT_EQ(together, each);
        EXPECT_LT(togetherCalls * 2, eachCalls) << togetherCalls << " against " << eachCalls;
    }
    // Months and years apart, where a sign's neighbours known so far are
    // another year's.
    QStringList sparse;
    for (int i = 0; i < 600; ++i)
        sparse << QStringLiteral("%1%2%3120000")
                      .arg(1900 + next(130), 4, 10, QLatin1Char('0'))
                      .arg(1 + next(12), 2, 10, QLatin1Char('0'))
                      .arg(1 + next(28), 2, 10, QLatin1Char('0'));
    sparse.sort();
    for (const SelectionCriteria& c : {criteria, sunOnly}) {
        DatabaseSelection selection(c, Settings);
        for (const QString& moment : sparse) {
            const ChartRecordFields record = Record(moment.toLatin1().constData());
            EXPECT_EQ(selection.Passes(record), PassesSelection(record, c, Settings)) << moment.toStdString();
        }
    }
}

} // namespace
