// Moon phases, eclipses near a moment, moonrise and the lunar day.
#include "FactoryData.h"
#include "Swetest.h"
#include "calculation/Moon.h"
#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/Utils.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "records/TimeRegions.h"
#include "support/FileBytes.h"
#include "support/MessageHooks.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>

namespace {

// Each test starts from global state that SetUp puts in order: no remembered new-moon file and
// eclipse lists freshly loaded. Tests that replace a list or the data folder rely on this. A test
// that fills other globals, such as the phase names or the eclipse labels, has to empty them
// itself, because TearDown doesn't touch them.
class MoonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
    void SetUp() override
    {
        // The new-moon file name and its lines are globals that outlive a test. Emptied here, they
        // can't carry one test's decade into the next.
        NewMoonFileName.clear();
        NewMoonLines.clear();
        LoadEclipseLists();
    }
    void TearDown() override
    {
        NewMoonFileName.clear();
        SolarEclipseList.clear();
        LunarEclipseList.clear();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the lists are loaded
    // while it is in place.
    FactoryDataScope Data;
};

// A data folder holding one new-moon file.
class NewMoonFixture {
public:
    // No lines: the folder has no file for the decade.
    explicit NewMoonFixture(const QStringList& lines) : Saved_(DataFolder)
    {
        // The directory is made even when no lines are given, so in that case just the decade file
        // is absent, not its folder.
        QDir(Dir_.path()).mkpath(QStringLiteral("Ephemeris/NewMoon"));
        if (!lines.isEmpty())
            WriteTextLines(Dir_.filePath(QStringLiteral("Ephemeris/NewMoon/202.dat")), lines);
        // The trailing slash is needed because paths are built by plain concatenation, DataFolder
        // + "Ephemeris/...". Saved_ took the old value in the initializer list, before this
        // assignment.
        DataFolder = Dir_.path() + QLatin1Char('/');
        // The folder has changed under the remembered name, so the name is emptied to keep lines
        // of the former folder from answering for this one.
        NewMoonFileName.clear();
    }
    ~NewMoonFixture()
    {
        // The destructor body runs before the members are destroyed, so DataFolder stops pointing
        // at the temporary directory before QTemporaryDir removes it.
        DataFolder = Saved_;
        NewMoonFileName.clear();
    }

private:
    QTemporaryDir Dir_;
    QString Saved_;
};

// The moonrises swetest lists from the day of Start on, universal time: the
// Moon's centre on the horizon, without refraction.
QStringList SwetestMoonrises(const QString& start, double latitude, double longitude, int count)
{
    // swetest wants the date as day.month.year and the place as longitude, latitude, height, the
    // reverse of this function's parameter order. The toInt calls drop leading zeros:
    // 20240409120000 gives -b9.4.2024. The time of day is not passed on, so the first rises listed
    // may come before start.
    const QStringList lines = RunSwetest(
        {QStringLiteral("-rise"), QStringLiteral("-norefrac"), QStringLiteral("-disccenter"), QStringLiteral("-p1"),
         QStringLiteral("-b%1.%2.%3").arg(start.mid(6, 2).toInt()).arg(start.mid(4, 2).toInt()).arg(start.left(4)),
         QStringLiteral("-n%1").arg(count),
         QStringLiteral("-geopos%1,%2,0").arg(longitude).arg(latitude)});
    // Captures day, month, year, hour, minute, second and one decimal of the second. The decimal
    // is matched but not used, so the stamps are cut to whole seconds.
    const QRegularExpression rise(
        QStringLiteral("rise[ ,]+(\\d+)\\.(\\d+)\\.(\\d+)[ ,\\t]+(\\d+):(\\d+):(\\d+)\\.(\\d)"));
    QStringList rises;
    for (const QString& line : lines) {
        const auto m = rise.match(line);
        // A line whose rise carries no date and time does not match and is left out, so the result
        // can hold fewer than count entries. The captures are put back in the order year to
        // second, zero-padded, which makes the stamps comparable as text.
        if (m.hasMatch())
            rises << IntToStrZero(m.captured(3).toInt(), 4) + IntToStrZero(m.captured(2).toInt(), 2)
                         + IntToStrZero(m.captured(1).toInt(), 2) + IntToStrZero(m.captured(4).toInt(), 2)
                         + IntToStrZero(m.captured(5).toInt(), 2) + IntToStrZero(m.captured(6).toInt(), 2);
    }
    return rises;
}

// Works by text comparison, which equals time order because the stamps are all 14 digits, year
// first. The list must be ascending. A stamp equal to moment is passed over, and an empty string
// means that none is later.
QString FirstAfter(const QStringList& stamps, const QString& moment)
{
    for (const QString& stamp : stamps)
        if (stamp > moment)
            return stamp;
    return QString();
}

// In degrees. Body 2 is the Moon in this program's numbering, while swetest is asked for it as
// -p1.
double MoonDeclination(const TimeArray& time)
{
    std::vector<double> pos;
    CalcPlanetEqu(2, pos, GetJulianDay(time));
    return pos[1];
}

} // namespace

TEST_F(MoonTest, NewMoonBracketFromTheDecadeFile)
{
    // A whole decade: the first of every month from December 2019 to January 2030.
    QStringList lines;
    // The offset of 11 makes the count begin in December. Month 0 gives 2019 + 11 / 12 = 2019 and
    // 11 % 12 + 1 = 12; month 1 gives 2020 and 1; month 121, the last, gives 2019 + 132 / 12 =
    // 2030 and 1.
    for (int month = 0; month < 122; ++month)
        lines << IntToStrZero(2019 + (month + 11) / 12, 4) + IntToStrZero((month + 11) % 12 + 1, 2)
                     + QStringLiteral("010000");
    // The line for February 2020 gets spaces around it. The first three cases have it as an end or
    // a start of their bracket and expect it without them.
    lines[2] = QStringLiteral(" ") + lines[2] + QStringLiteral(" ");
    NewMoonFixture fixture(lines);
    struct Case {
        TimeArray Moment;
        QString Bracket;
    };
    // A bracket is two 14-digit stamps joined, the start excluded and the end included. Midnight
    // of 1 February 2020 therefore still belongs to January's bracket, and one second later
    // February's begins.
    const Case cases[] = {
        {{2020, 1, 15, 0, 0, 0}, QStringLiteral("2020010100000020200201000000")},
        {{2020, 2, 1, 0, 0, 0}, QStringLiteral("2020010100000020200201000000")},
        {{2020, 2, 1, 0, 0, 1}, QStringLiteral("2020020100000020200301000000")},
        // At a line, the month that ends there.
        {{2020, 1, 1, 0, 0, 0}, QStringLiteral("2019120100000020200101000000")},
        {{2029, 12, 31, 0, 0, 0}, QStringLiteral("2029120100000020300101000000")},
        // 2019 and 2010 read 201.dat, which this folder lacks.
        {{2019, 12, 31, 0, 0, 0}, QString()},
        {{2010, 6, 1, 0, 0, 0}, QString()},
    };
    for (const Case& c : cases) {
        // The old content shows that a moment without a bracket empties the text instead of
        // leaving it as it was.
        QString text = QStringLiteral("old");
        GetNewMoonBracket(c.Moment, text);
        EXPECT_EQ(text, c.Bracket) << ArrayToTimestamp(c.Moment).toStdString();
    }
}

// Half of a decade file loses the new moons after its cut: the file is
// damage, kept aside and replaced by its installed copy, and the bracket comes
// from the whole list.
TEST_F(MoonTest, AHalfDecadeFileIsReplacedByItsInstalledCopy)
{
    const QStringList whole = ReadTextLines(SourceTreeDataFolder() + QStringLiteral("/Ephemeris/NewMoon/202.dat"));
    // The first half of the decade's lines ends years before June 2028, so the moment asked for
    // below can't be bracketed from what the fixture wrote.
    NewMoonFixture fixture(whole.mid(0, whole.size() / 2));
    RecordedMessages messages;
    QString text;
    GetNewMoonBracket({2028, 6, 15, 0, 0, 0}, text);
    // Two stamps of 14 digits. The size must hold before the text is cut in the middle, or the two
    // comparisons below would compare fragments.
    ASSERT_EQ(text.size(), 28);
    EXPECT_LT(text.left(14), QStringLiteral("20280615000000"));
    EXPECT_GE(text.mid(14), QStringLiteral("20280615000000"));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("202.dat")));
    EXPECT_EQ(ReadTextLines(DataFolder + QStringLiteral("Ephemeris/NewMoon/202.dat")), whole);
}

// A list that passed at one load and is damaged before the next (its size
// unchanged, one moment moved out of order) is still refused there: kept
// aside, replaced by its installed copy, and the eclipses come from that.
TEST_F(MoonTest, AnEclipseListDamagedBetweenTwoLoadsIsReplacedAtTheSecond)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DataFolder = dir.path() + QLatin1Char('/');
    const QString lunar = DataFolder + QStringLiteral("Ephemeris/LunarEclipse.dat");
    const QByteArray whole = FileBytes(SourceTreeDataFolder() + QStringLiteral("/Ephemeris/LunarEclipse.dat"));
    WriteBytes(lunar, whole);
    // LoadEclipseLists reads both lists, so the solar one has to be present and whole too; the
    // single message expected later is then about the lunar list.
    WriteBytes(DataFolder + QStringLiteral("Ephemeris/SolarEclipse.dat"),
               FileBytes(SourceTreeDataFolder() + QStringLiteral("/Ephemeris/SolarEclipse.dat")));
    LoadEclipseLists();
    const QString loaded = LunarEclipseList;
    ASSERT_FALSE(loaded.isEmpty());

    QByteArray damaged = whole;
    // indexOf gives -1 when there is no line end, which makes this 0. The assertion below catches
    // that, so the first line is never the one overwritten.
    const qsizetype secondLine = damaged.indexOf('\n') + 1;
    ASSERT_GT(secondLine, 0);
    // The first four bytes of the second line, the year of its moment, become 0000. The file keeps
    // its length, but the second moment now lies before the first.
    damaged[secondLine] = '0';
    damaged[secondLine + 1] = '0';
    damaged[secondLine + 2] = '0';
    damaged[secondLine + 3] = '0';
    ASSERT_NE(damaged, whole);
    WriteBytes(lunar, damaged);
    {
        // The recorder lives just for the second load, so its count covers no message from the
        // first one.
        RecordedMessages messages;
        LoadEclipseLists();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("LunarEclipse.dat")));
    }
    EXPECT_EQ(LunarEclipseList, loaded);
    EXPECT_EQ(FileBytes(lunar), whole);
    // The refused file stays beside the new one under a longer name ending in .damaged, and there
    // is exactly one such copy.
    EXPECT_EQ(QDir(DataFolder + QStringLiteral("Ephemeris")).entryList({QStringLiteral("LunarEclipse.dat.*.damaged")}).size(), 1);
}

// A user's list that passes its check with other bytes than the installed copy's (line ends
// of another system, blank lines, spaces around the lines) gives the installed copy's eclipses.
TEST_F(MoonTest, AnEclipseListInOtherLineEndsGivesTheInstalledCopysEclipses)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DataFolder = dir.path() + QLatin1Char('/');
    for (const QString name : {QStringLiteral("SolarEclipse.dat"), QStringLiteral("LunarEclipse.dat")})
        WriteBytes(DataFolder + QStringLiteral("Ephemeris/") + name,
                   FileBytes(SourceTreeDataFolder() + QStringLiteral("/Ephemeris/") + name));
    // This load of the unchanged copies gives the value to compare with, before the lunar file is
    // rewritten.
    LoadEclipseLists();
    const QString installed = LunarEclipseList;
    ASSERT_TRUE(installed.startsWith(QLatin1Char('@')));

    QByteArray other = FileBytes(SourceTreeDataFolder() + QStringLiteral("/Ephemeris/LunarEclipse.dat"));
    // Each line gains a space at its end, a bare line feed, an empty line after it and a tab
    // before the next: "A\r\nB" becomes "A \n\n\tB". The line feed put in front when writing makes
    // the file start with an empty line as well.
    other.replace("\r\n", " \n\n\t");
    WriteBytes(DataFolder + QStringLiteral("Ephemeris/LunarEclipse.dat"), "\n" + other);
    RecordedMessages messages;
    LoadEclipseLists();
    // Spacing and line ends don't count as damage, so nothing is reported.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(LunarEclipseList, installed);
}

TEST_F(MoonTest, MoonriseAgreesWithSwetestUpToLatitude64)
{
    struct Place {
        double Latitude;
        double Longitude;
    };
    const Place places[] = {{0.0, -78.5}, {35.7, 139.7}, {-33.9, 151.2}, {50.45, 30.5}, {60.0, 10.0},
                            {64.0, -21.9}, {-64.0, 0.0}};
    const QString moments[] = {QStringLiteral("20240409120000"), QStringLiteral("20240415033000"),
                               QStringLiteral("20240422180000"), QStringLiteral("19800101000000")};
    int compared = 0;
    for (const Place& place : places) {
        for (const QString& moment : moments) {
            const TimeArray time = TimestampToArray(moment);
            const std::optional<int> minutes = GetMoonriseMinutes(time, {place.Latitude, place.Longitude});
            // The list starts at the beginning of the moment's day, so its first rise may already
            // be past. Four entries leave later ones for FirstAfter to pick.
            const QString reference =
                FirstAfter(SwetestMoonrises(moment, place.Latitude, place.Longitude, 4), moment);
            // A missing value on either side is accepted only at a high declination. At latitude
            // 64 the Moon stops rising and setting at about 90 - 64 = 26 degrees; the bound of 20
            // also admits a Moon still moving towards that.
            if (!minutes || reference.isEmpty()) {
                // Only where the Moon stays up or down all day.
                EXPECT_GT(std::fabs(MoonDeclination(time)), 20.0) << moment.toStdString();
                continue;
            }
            // Whole minutes, the seconds dropped.
            const double expected = SecondsBetween(moment, reference) / 60.0;
            // Dropping the seconds puts the result up to one minute below the exact value, never
            // above it. The extra 0.02 minute is 1.2 seconds of tolerance. An exact 125.7 minutes
            // should give 125, and anything above 124.68 and up to 125.72 passes.
            EXPECT_GT(*minutes, expected - 1.02)
                << moment.toStdString() << " at " << place.Latitude << ", " << place.Longitude;
            EXPECT_LE(*minutes, expected + 0.02)
                << moment.toStdString() << " at " << place.Latitude << ", " << place.Longitude;
            ++compared;
        }
    }
    // Seven places and four moments make 28 pairs, so at most four may be skipped. Without this
    // the test could pass with next to nothing compared.
    EXPECT_GE(compared, 24);
}

TEST_F(MoonTest, NoMoonriseBeyondThePolarCirclesOrWhileTheMoonStaysUpOrDown)
{
    // These two places lie beyond the polar circles, one in each hemisphere, and get no value
    // whatever the Moon does that day.
    EXPECT_FALSE(GetMoonriseMinutes({2024, 4, 9, 12, 0, 0}, {70.0, 20.0}));
    EXPECT_FALSE(GetMoonriseMinutes({2024, 4, 9, 12, 0, 0}, {-67.0, 20.0}));
    // 2025 is a year of the Moon's greatest declinations: at 64 degrees it
    // then stays above or below the horizon for days. Every moonrise given is
    // the next one swetest lists; none is given only where swetest lists none
    // within the next day.
    int none = 0;
    for (const double latitude : {64.0, -64.0}) {
        const QStringList rises = SwetestMoonrises(QStringLiteral("20250101000000"), latitude, 0.0, 32);
        // Every six hours for 28 days, 112 moments per latitude, which takes the Moon through a
        // whole cycle of declinations, northern and southern.
        for (int hour = 0; hour < 24 * 28; hour += 6) {
            const TimeArray time = AddSecondsArray({2025, 1, 1, 0, 0, 0}, hour * 3600);
            const QString moment = ArrayToTimestamp(time);
            const QString next = FirstAfter(rises, moment);
            const std::optional<int> minutes = GetMoonriseMinutes(time, {latitude, 0.0});
            if (!minutes) {
                // A missing result is right only if swetest has no later rise in its list or the
                // next one is more than 86400 seconds, one day, away.
                EXPECT_TRUE(next.isEmpty() || SecondsBetween(moment, next) > 86400)
                    << moment.toStdString() << " at " << latitude;
                ++none;
                continue;
            }
            ASSERT_FALSE(next.isEmpty()) << moment.toStdString();
            EXPECT_NEAR(*minutes, SecondsBetween(moment, next) / 60.0, 1.02) << moment.toStdString() << " at " << latitude;
        }
    }
    // Makes sure the branch without a moonrise was really taken at least once.
    EXPECT_GT(none, 0);
}

TEST_F(MoonTest, LunarDayCountsMoonrisesSinceTheLastNewMoon)
{
    // Every eight hours through a lunar month, in Kyiv and in Sydney.
    struct Month {
        double Latitude;
        double Longitude;
        const char* NewMoon;
        const char* NextNewMoon;
    };
    const Month months[] = {{50.45, 30.5, "20240408182100", "20240508032200"},
                            {-33.9, 151.2, "20240903015600", "20241002184900"}};
    for (const Month& month : months) {
        const QString newMoon = QLatin1String(month.NewMoon);
        // The list begins with the day of the new moon, so it may hold a rise earlier than the new
        // moon itself; the count below filters that out. More than 30 rises are needed to reach
        // past the end of the month.
        const QStringList rises = SwetestMoonrises(newMoon, month.Latitude, month.Longitude, 34);
        ASSERT_GT(rises.size(), 30);
        int checked = 0;
        // From 18 to 690 hours after the new moon, 85 moments, all before the next new moon, so
        // the same NextNewMoon is expected throughout.
        for (int hours = 18; hours < 29 * 24; hours += 8) {
            const Timestamp moment = AddSecondsTimestamp(newMoon, hours * 3600);
            // A moment within half an hour of a moonrise may fall on either side.
            bool nearRise = false;
            int count = 0;
            for (const QString& rise : rises) {
                nearRise = nearRise || std::llabs(SecondsBetween(rise, moment)) < 1800;
                // A rise at the moment itself already counts. Lunar day 1 runs from the new moon
                // to the first moonrise, so the day number is the count plus one: after two
                // moonrises it is day 3.
                if (rise > newMoon && rise <= moment)
                    ++count;
            }
            if (nearRise)
                continue;
            QString text;
            // The text is two digits of lunar day, 14 digits of the next new moon and then, to the
            // end, the minutes until the next moonrise. Since 2 + 14 = 16, the minutes start at
            // character 17, and CopyFrom1 counts characters from 1.
            GetLunarDay(TimestampToArray(moment), {month.Latitude, month.Longitude}, SkyView{}, text);
            EXPECT_EQ(text.left(2).toInt(), count + 1) << moment.toStdString();
            EXPECT_EQ(text.mid(2, 14), QLatin1String(month.NextNewMoon)) << moment.toStdString();
            EXPECT_NEAR(CopyFrom1(text, 17).toInt(), SecondsBetween(moment, FirstAfter(rises, moment)) / 60.0,
                        1.02)
                << moment.toStdString();
            ++checked;
        }
        // Of the 85 moments at most 14 may be left out for lying close to a moonrise.
        EXPECT_GT(checked, 70);
    }
}

TEST_F(MoonTest, LunarDayWithoutMoonriseOrNewMoonsIsMarkedUnknown)
{
    QString text;
    GetLunarDay({2024, 4, 9, 12, 0, 0}, {70.0, 20.0}, SkyView{}, text);
    // At latitude 70 there is no moonrise to count by, so the text is the bare marker with no
    // minutes after it.
    EXPECT_EQ(text, NoLunarDayText);
    // From here on the new-moon lookup finds an empty folder, while the moonrise, which doesn't
    // depend on that file, can still be calculated.
    NewMoonFixture fixture({});
    GetLunarDay({2024, 4, 9, 12, 0, 0}, {50.45, 30.5}, SkyView{}, text);
    const std::optional<int> minutes = GetMoonriseMinutes({2024, 4, 9, 12, 0, 0}, {50.45, 30.5});
    ASSERT_TRUE(minutes);
    // The marker takes the place of the day number and the new moon, and the minutes to the
    // moonrise still follow it.
    EXPECT_EQ(text, NoLunarDayText + QString::number(*minutes));
}

TEST_F(MoonTest, LunarDaysOfAMonthGiveTheNextNewMoonInLocalTime)
{
    // Kyiv keeps summer time (three hours east) all through May 2024.
    const std::vector<double> geo = {50.45, 30.5};
    const QStringList rules = LoadTimeRegionRules(QStringLiteral("UA-Kyiv"));
    ASSERT_FALSE(rules.isEmpty());
    const QStringList days = GetLunarDaysOfMonth(2024, 5, 31, PlaceClockOf(rules), geo);
    ASSERT_EQ(days.size(), 31);
    for (int day = 1; day <= 31; day += 6) {
        QString universal;
        // Local midnight is 21:00 universal time of the day before, hence the three hours taken
        // off. AddSecondsArray carries day 1 back into April.
        GetLunarDay(AddSecondsArray({2024, 5, day, 0, 0, 0}, -3 * 3600), geo, SkyView{}, universal);
        const QString& local = days[day - 1];
        // The day number and the minutes are the same in both texts, because the clock keeps one
        // offset all month; just the new moon's stamp moves by three hours.
        EXPECT_EQ(local.left(2), universal.left(2)) << day;
        EXPECT_EQ(local.mid(2, 14), AddSecondsTimestamp(universal.mid(2, 14), 3 * 3600)) << day;
        EXPECT_EQ(CopyFrom1(local, 17), CopyFrom1(universal, 17)) << day;
    }
    // The new moon of 8 May 2024, 03:22 universal time, is 06:22 in Kyiv.
    EXPECT_EQ(days[0].mid(2, 14), QStringLiteral("20240508062200"));
}

// On the days the clocks change, a month's lunar days give the moonrise as
// the clock shows it: swetest's rise read with zoneinfo's offsets.
TEST_F(MoonTest, LunarDaysOfAMonthGiveTheMoonriseOnTheClockAlsoWhenTheClocksChange)
{
    // On 29 March 2026 Berlin's day has 23 hours, on 25 October 2026 it has 25, and so has 4
    // November 2074 in Chicago under the first-Sunday rule. 2 November 2074 is an ordinary day of
    // the same month, before the change.
    const struct {
        const char* Region;
        const char* Zone;
        double Latitude, Longitude;
        int Year, Month, Day;
    } cases[] = {{"US-Chicago", "America/Chicago", 41.85, -87.65, 2074, 11, 4},
                 {"US-Chicago", "America/Chicago", 41.85, -87.65, 2074, 11, 2},
                 {"DE-Berlin", "Europe/Berlin", 52.52, 13.40, 2026, 3, 29},
                 {"DE-Berlin", "Europe/Berlin", 52.52, 13.40, 2026, 10, 25}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.Region) + ' ' + std::to_string(c.Month) + '/' + std::to_string(c.Day);
        const QStringList rules = LoadTimeRegionRules(QLatin1String(c.Region));
        ASSERT_FALSE(rules.isEmpty()) << what;
        const QStringList days =
            GetLunarDaysOfMonth(c.Year, c.Month, DaysInMonth(c.Month, c.Year), PlaceClockOf(rules), {c.Latitude, c.Longitude});
        const QTimeZone zone(c.Zone);
        const QDate date(c.Year, c.Month, c.Day);
        // The day starts at local midnight, which falls on the previous date in universal time for
        // Berlin: 25 October 2026 starts at 20261024220000.
        const QDateTime midnight(date, QTime(0, 0), zone);
        const QString start = midnight.toUTC().toString(QStringLiteral("yyyyMMddHHmmss"));
        const QString rise = FirstAfter(SwetestMoonrises(start, c.Latitude, c.Longitude, 3), start);
        ASSERT_FALSE(rise.isEmpty()) << what;
        const QDateTime local =
            QDateTime::fromString(rise, QStringLiteral("yyyyMMddHHmmss")).toUTC().toTimeZone(zone);
        // Counts what the clock shows, not the time elapsed: a rise at 15:00 on 29 March gives
        // 900, though only 840 minutes have passed since midnight. A rise after the next midnight
        // goes on past 1440, so 00:40 gives 1480.
        const int clockMinute = static_cast<int>(date.daysTo(local.date())) * 1440 + local.time().hour() * 60 +
                                local.time().minute();
        EXPECT_NEAR(CopyFrom1(days.at(c.Day - 1), 17).toInt(), clockMinute, 1) << what;
    }
}

TEST_F(MoonTest, PhaseLettersByElongation)
{
    // The values sit on both sides of the limits: 10.0 is still n and 10.5 already x. An
    // elongation of 360 is not folded back to 0, so it gives c and not n.
    const std::pair<double, const char*> cases[] = {
        {0.0, "n"},   {10.0, "n"},  {10.5, "x"},  {85.0, "x"},  {90.0, "1"},  {95.5, "g"},
        {172.0, "f"}, {185.0, "f"}, {187.0, "w"}, {270.0, "3"}, {275.5, "c"}, {360.0, "c"}};
    for (const auto& [elongation, letter] : cases) {
        QString text;
        // A moment far from any eclipse.
        GetMoonPhaseCode(QStringLiteral("20240420120000"), text, elongation);
        EXPECT_EQ(text, QLatin1String(letter)) << elongation;
    }
}

TEST_F(MoonTest, EclipseWithinADayJoinsThePhaseCode)
{
    QString line;
    FindEclipseNear(QStringLiteral("20240408000000"), SolarEclipseList, line);
    ASSERT_EQ(line.left(15), QStringLiteral("20240408181720T"));
    // The Sun's longitude at greatest eclipse, from swetest.
    const auto rows = ParseSwetestRows(RunSwetest({QStringLiteral("-b8.4.2024"), QStringLiteral("-ut18:17:20"),
                                                   QStringLiteral("-p0"), QStringLiteral("-fPl"),
                                                   QStringLiteral("-head")}));
    ASSERT_EQ(rows.size(), 1u);
    QString code;
    GetMoonPhaseCode(QStringLiteral("20240409101500"), code, 355.0);
    // The eclipse replaces the phase letter by s, followed by the whole line from the list and
    // then the Sun's longitude.
    ASSERT_TRUE(code.startsWith(QStringLiteral("s") + line)) << code.toStdString();
    // The longitude is written in units of 1/100000 degree without a decimal point, so 1924040
    // stands for 19.2404. The tolerance is two of these units.
    EXPECT_NEAR(code.mid(1 + line.size()).toLongLong() / 100000.0, rows[0].Values[0], 0.00002);
    GetMoonPhaseCode(QStringLiteral("20240410000000"), code, 5.0);
    // Two calendar days after the eclipse only the letter for 5 degrees is left.
    EXPECT_EQ(code, QStringLiteral("n"));
    // A full moon beside a lunar eclipse.
    GetMoonPhaseCode(QStringLiteral("20221108000000"), code, 178.0);
    EXPECT_TRUE(code.startsWith(QStringLiteral("l20221108105911T"))) << code.toStdString();
}

TEST_F(MoonTest, FindEclipseNearLooksOneDayEitherSide)
{
    const QString list = QStringLiteral("@20240101120000Tfirst@20240103060000Psecond");
    // The distance is counted in calendar days, not in 24 hours: 2 January at midnight finds the
    // eclipse of 3 January at 06:00, 30 hours later. Two dates away, as on 30 December or 5
    // January, nothing is found and the old text is emptied.
    const std::pair<const char*, const char*> cases[] = {
        {"20231231235959", "20240101120000Tfirst"},
        {"20240102000000", "20240103060000Psecond"},  // the later day wins
        {"20240104000000", "20240103060000Psecond"},  // the last line has no "@" after it
        {"20240105000000", ""},
        {"20231230000000", ""}};
    for (const auto& [stamp, expected] : cases) {
        QString text = QStringLiteral("old");
        FindEclipseNear(QLatin1String(stamp), list, text);
        EXPECT_EQ(text, QLatin1String(expected)) << stamp;
    }
}

TEST_F(MoonTest, PhaseInsideAnInterval)
{
    QString text;
    // The interval is its start stamp followed by its length in seconds, 86400. The elongation is
    // taken as changing evenly: it goes 12.7 degrees and reaches 0 after 0.254 / 12.7 = 0.02 of
    // the day, 28.8 minutes, rounded to 29 and written with six digits after the letter.
    GetMoonPhaseInInterval(QStringLiteral("2024042000000086400"), QStringLiteral("20240421000000"), text,
                           -0.254, 12.446);
    EXPECT_EQ(text, QStringLiteral("n000029"));
    // 90 degrees comes after 10 of the 12 degrees, at 1200 of 1440 minutes.
    GetMoonPhaseInInterval(QStringLiteral("2024042000000086400"), QStringLiteral("20240421000000"), text,
                           80.0, 92.0);
    EXPECT_EQ(text, QStringLiteral("1001200"));
    GetMoonPhaseInInterval(QStringLiteral("2024042000000086400"), QStringLiteral("20240421000000"), text,
                           -120.0, -108.0);
    // No new, full or quarter moon lies between -120 and -108 degrees, so the letter stands alone
    // without minutes.
    EXPECT_EQ(text, QStringLiteral("w"));
    GetMoonPhaseInInterval(QStringLiteral("2024042000000086400"), QStringLiteral("20240421000000"), text,
                           170.0, -178.0);
    // The step from 170 to -178 is one of 12 degrees across 180, not of 348 backwards; the full
    // moon is again 10 / 12 of the way, at 1200 minutes.
    EXPECT_EQ(text, QStringLiteral("f001200"));
}

TEST_F(MoonTest, EclipseInsideAnIntervalIncludingItsFirstSecond)
{
    // One eclipse placed exactly on the start of the interval tests the inclusive lower end. SetUp
    // reloads the real list for the next test.
    SolarEclipseList = QStringLiteral("@20240408000000T1.0575_25N17104W091890428");
    QString text;
    GetMoonPhaseInInterval(QStringLiteral("2024040800000086400"), QStringLiteral("20240409000000"), text,
                           -3.0, 9.0);
    // The 360 minutes come from the elongation, 3 of 12 degrees through the day, and not from the
    // eclipse's own stamp, which is midnight. mid(0, 7) cuts the @ off, as the eclipse line
    // follows the minutes directly.
    EXPECT_TRUE(text.startsWith(QStringLiteral("s000360@").mid(0, 7) + QStringLiteral("20240408000000T")))
        << text.toStdString();
    // An eclipse the day before the interval is not inside it.
    GetMoonPhaseInInterval(QStringLiteral("2024040900000086400"), QStringLiteral("20240410000000"), text,
                           9.0, 21.0);
    EXPECT_EQ(text, QStringLiteral("x"));
}

TEST_F(MoonTest, PhaseNamesFromTheLanguageLists)
{
    // The names stand in the order of the phase through the month, so c, the last letter, takes
    // the eighth name.
    MoonPhaseNames = QStringList{"new", "crescent", "first", "gibbous", "full", "waning", "last", "old"};
    MoonPhaseNames2 = QStringList{"solar", "total", "partial", "annular", "hybrid", "noncentral"};
    MoonPhaseNames3 = QStringList{"lunar", "total lunar", "partial lunar", "penumbral"};
    // The letter after the 14-digit stamp picks the kind, and its meaning depends on the first
    // letter: N is noncentral for the Sun but penumbral for the Moon. A kind without a name of its
    // own, such as A for a lunar eclipse, falls back to the general name, and an unknown code
    // leaves the text alone.
    const std::pair<const char*, const char*> cases[] = {
        {"n", "new"}, {"c", "old"}, {"3", "last"}, {"s", "solar"}, {"s20240408181720H", "hybrid"},
        {"s20240408181720N", "noncentral"}, {"l20221108105911T", "total lunar"},
        {"l20221108105911N", "penumbral"}, {"l20221108105911A", "lunar"}, {"q", "unchanged"}};
    for (const auto& [code, name] : cases) {
        QString text = QStringLiteral("unchanged");
        GetMoonPhaseText(QLatin1String(code), text);
        EXPECT_EQ(text, QLatin1String(name)) << code;
    }
    // The fixture does not reset these three lists, so the made-up names are removed here.
    MoonPhaseNames.clear();
    MoonPhaseNames2.clear();
    MoonPhaseNames3.clear();
}

TEST_F(MoonTest, EclipseDescriptionLines)
{
    // The date text needs the month names and date patterns of a language.
    const QString savedFolder = LanguageFolder;
    // The folder is pointed at the source tree only for the load and put back at once.
    LanguageFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages/English/"));
    LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
    LanguageFolder = savedFolder;
    // Numbered labels replace the real ones after the load, so each expected line shows which
    // label it was built with.
    EclipseLabels.clear();
    for (int label = 1; label <= 15; ++label)
        EclipseLabels << QStringLiteral("L%1").arg(label);
    const QString gap = QStringLiteral(": \u202F");
    std::vector<QString> lines;
    // Solar: width 089 km, length 04 min 05 s, Sun at 19.24 degrees.
    const QString solar = QStringLiteral("s20240408181720T1.057525N17104W0908904051924040");
    GetEclipseDescription(solar, lines);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], QStringLiteral("L1") + gap + FormatTimestamp(QStringLiteral("20240408181720"))
                            + QStringLiteral(" GMT"));
    EXPECT_EQ(lines[1], QStringLiteral("L2") + gap + FormatSignPosition(FormatLongitude({}, 19.2404)));
    EXPECT_EQ(lines[2], QStringLiteral("L5") + gap + QStringLiteral("1.0575"));
    EXPECT_EQ(lines[3], QStringLiteral("L4") + gap + FormatLocationCoords(QStringLiteral("25N17104W09")));
    // Leading zeros are dropped from the numbers: 089 becomes 89, and 0405 in the next line
    // becomes 4 and 5.
    EXPECT_EQ(lines[4], QStringLiteral("L8") + gap + QStringLiteral("89 L13"));
    EXPECT_EQ(lines[5], QStringLiteral("L9") + gap + QStringLiteral("4 L14 5 L15"));
    EXPECT_EQ(lines[6], QString());
    // A partial eclipse has no central line.
    GetEclipseDescription(QStringLiteral("s20221025110006P0.862261N44077E14_______21321000"), lines);
    EXPECT_EQ(lines[2], QStringLiteral("L5") + gap + QStringLiteral("0.8622"));
    // Underscores fill the seven places of width and length, and both lines stay empty. They keep
    // their positions, so the later lines don't move up.
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], QString());
    // Lunar: penumbral magnitude before umbral, the zenith point with whole
    // degrees, and no partial or total phase.
    const QString lunar =
        QStringLiteral("l20240325071253N0.0000_0.9560279.3----------01S106W18490000");
    GetEclipseDescription(lunar, lines);
    EXPECT_EQ(lines[1], QStringLiteral("L3") + gap + FormatSignPosition(FormatLongitude({}, 184.9)));
    EXPECT_EQ(lines[2], QStringLiteral("L6") + gap + QStringLiteral("0.9560"));
    EXPECT_EQ(lines[3], QStringLiteral("L7") + gap + QStringLiteral("0.0000"));
    EXPECT_EQ(lines[4], QStringLiteral("L4") + gap + FormatLocationCoords(QStringLiteral("01S00106W00")));
    EXPECT_EQ(lines[5], QStringLiteral("L10") + gap + QStringLiteral("279.3 L14"));
    EXPECT_EQ(lines[6], QString());
    EXPECT_EQ(lines[7], QString());
    GetEclipseDescription(QStringLiteral("l20221108105911T1.3587_2.4144354.0219.9_84.917N169W4567"), lines);
    EXPECT_EQ(lines[6], QStringLiteral("L11") + gap + QStringLiteral("219.9 L14"));
    // A duration below 100 is padded with an underscore, _84.9, which must not appear in the line.
    EXPECT_EQ(lines[7], QStringLiteral("L12") + gap + QStringLiteral("84.9 L14"));
    // Too short for a moment: eight empty lines.
    GetEclipseDescription(QStringLiteral("s2024"), lines);
    // The vector is reused from the call before, so this also shows that earlier lines are removed
    // and that the size stays eight.
    EXPECT_EQ(lines, std::vector<QString>(8));
    EclipseLabels.clear();
}
