// The shipped new-moon and eclipse lists: complete for every year the
// program accepts, in their line formats, and in agreement with the Swiss
// Ephemeris, swetest and published dates.
#include "FactoryData.h"
#include "Swetest.h"
#include "calculation/Moon.h"
#include "calculation/Planets.h"
#include "foundation/SourceTree.h"
#include "foundation/Utils.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <swephexp.h>

namespace {

QString FactoryFile(const QString& name)
{
    return (SourceTreeDataFolder() + QStringLiteral("/Ephemeris/")) + name;
}

// Takes fourteen digits, with seconds. Twelve-digit new-moon lines need "00" added by the caller.
double JulianDayOfStamp(const QString& stamp)
{
    const TimeArray t = TimestampToArray(stamp.left(14));
    return swe_julday(t[0], t[1], t[2], t[3] + t[4] / 60.0 + t[5] / 3600.0, SE_GREG_CAL);
}

// Negative before the new moon, positive after it and zero at the conjunction. Norm180 keeps the
// value small when Sun and Moon stand on either side of 0 degrees.
double Elongation(double jd)
{
    double sun[6], moon[6];
    char error[AS_MAXCH];
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, sun, error);
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, moon, error);
    return Norm180(moon[0] - sun[0]);
}

QStringList EclipseLines(const QString& name)
{
    return ReadTextLines(FactoryFile(name));
}

// Seconds between two timestamps that may differ in length (12 or 14 digits).
long long SecondsApart(const QString& a, const QString& b)
{
    // A stamp of 12 digits is filled up to 14 and the blanks become zeros, so 200001061814 is read
    // as 18:14:00.
    return std::llabs(SecondsBetween(PadRightTo(a, 14).replace(' ', '0'),
                                     PadRightTo(b, 14).replace(' ', '0')));
}

// Lunar entries leave Length empty; the shared check below reads only the moment and the type.
struct Published {
    const char* Moment;
    QChar Type;
    const char* Length;  // minutes and seconds of a solar eclipse
};

// The list's line of the published eclipse's day, checked against its moment
// (within a minute: the published Delta T differs slightly) and type.
QString CheckedLineOfDay(const QStringList& lines, const Published& published)
{
    const QString moment = QLatin1String(published.Moment);
    // The first eight digits are the date, so the day must match exactly and must occur once in
    // the list. If nothing is found, value(0) gives an empty string, and the checks that follow
    // fail without reading past the list.
    const QStringList found = lines.filter(QRegularExpression(QStringLiteral("^") + moment.left(8)));
    EXPECT_EQ(found.size(), 1) << published.Moment;
    const QString line = found.value(0);
    EXPECT_LE(SecondsApart(line.left(14), moment), 60) << published.Moment;
    EXPECT_EQ(line.mid(14, 1), QString(published.Type)) << published.Moment;
    return line;
}

// Several tests here call the Swiss Ephemeris directly and need its path. The MoonLists tests work
// on text alone and go without this fixture.
class MoonData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
};

} // namespace

TEST_F(MoonData, EveryDecadeFileBracketsItsWholeDecade)
{
    const QRegularExpression twelveDigits(QStringLiteral("^[0-9]{12}$"));
    // File 000 holds years 1 to 9 and file 300 begins with the year 3000, so 301 files cover the
    // range.
    for (int decade = 0; decade <= 300; ++decade) {
        const QStringList lines = ReadTextLines(FactoryFile(
            QStringLiteral("NewMoon/") + IntToStrZero(decade, 3) + QStringLiteral(".dat")));
        ASSERT_GE(lines.size(), 3) << decade;
        EXPECT_TRUE(IsValidNewMoonList(lines)) << decade << ": the loader would replace it";
        EXPECT_TRUE(IsWholeNewMoonDecade(lines, decade)) << decade << ": the loader would replace it";
        // There is no year 0, hence the lower bound of 1. Decade 202 runs from 202001010000 up to,
        // but not including, 203001010000. Digits of fixed width can be compared as text.
        const QString first = IntToStrZero(std::max(decade * 10, 1), 4) + QStringLiteral("01010000");
        const QString after = IntToStrZero(decade * 10 + 10, 4) + QStringLiteral("01010000");
        // Together the four checks ask for exactly one new moon before the decade and one at or
        // after its end. Any moment of the decade then has both its neighbours in the same file.
        EXPECT_LT(lines.first(), first) << decade;
        EXPECT_GE(lines.last(), after) << decade;
        EXPECT_LT(lines[lines.size() - 2], after) << decade;
        EXPECT_GE(lines[1], first) << decade;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            ASSERT_TRUE(twelveDigits.match(lines[i]).hasMatch()) << decade << ": " << lines[i].toStdString();
            if (i == 0)
                continue;
            // Two successive new moons are about 29.5 days apart, so a missing line would show as
            // roughly 59 days and a doubled one as 0.
            const double days = SecondsBetween(lines[i - 1] + "00", lines[i] + "00") / 86400.0;
            EXPECT_TRUE(days > 29.2 && days < 29.9) << lines[i].toStdString();
        }
    }
}

TEST_F(MoonData, NewMoonsAreTheLibrarysConjunctionsToTheMinute)
{
    // A sample across the whole range. A minute moves the Moon up to 0.01
    // degrees from the Sun, so rounding to the minute leaves at most half that.
    int checked = 0;
    for (int decade = 0; decade <= 300; decade += 7) {
        const QStringList lines = ReadTextLines(FactoryFile(
            QStringLiteral("NewMoon/") + IntToStrZero(decade, 3) + QStringLiteral(".dat")));
        // The starting line shifts with the decade, so that the sample does not fall on the same
        // part of every file. A file has about 125 lines and gives three or four of them.
        for (qsizetype i = decade % 5; i < lines.size(); i += 40) {
            EXPECT_LT(std::fabs(Elongation(JulianDayOfStamp(lines[i] + "00"))), 0.0055)
                << lines[i].toStdString();
            ++checked;
        }
    }
    // Makes sure that the sample did not shrink to nothing, for instance through empty files.
    EXPECT_GT(checked, 100);
}

TEST_F(MoonData, NewMoonsAgreeWithPublishedDates)
{
    FactoryDataScope data;
    // Published new moons, universal time to the minute.
    const char* published[] = {"200001061814", "199908111108", "201708211830", "202401111157",
                               "202402092259", "202403100900", "202404081821", "202405080322",
                               "202406061238", "202407052257", "202408041113", "202409030155",
                               "202410021849", "202411011247", "202412010621", "202412302227"};
    for (const char* line : published) {
        const QString expected = QLatin1String(line) + QStringLiteral("00");
        QString bracket;
        // Asked a day before the published moment, the bracket must hold the new moon before that
        // day and the published one after it, 14 digits each; the second half is the one compared.
        GetNewMoonBracket(TimestampToArray(AddToTimestamp(expected, 0, 0, -1, 0, 0, 0)), bracket);
        ASSERT_EQ(bracket.size(), 28) << line;
        EXPECT_LE(SecondsApart(bracket.mid(14), expected), 60) << line;
    }
}

TEST_F(MoonData, EclipseLinesHaveTheirFormatsForEveryYear)
{
    // After the time, type and magnitude comes the place in a mixed form: 25N17104W09 is 25
    // degrees 17 minutes north, 104 degrees 9 minutes west. The last seven characters are three
    // digits of path width and four of duration, or underscores when there is no central path.
    const QRegularExpression solar(QStringLiteral(
        "^[0-9]{14}[TPAHN][0-9.]{6}[0-9]{2}[NS][0-9]{5}[EW][0-9]{2}([0-9]{7}|_{7})$"));
    // Umbral and penumbral magnitude, then three durations in minutes, where dashes stand for a
    // phase that does not occur, and the zenith point in whole degrees.
    const QRegularExpression lunar(QStringLiteral(
        "^[0-9]{14}[TPN][0-9.]{6}[_0-9.]{7}[_0-9.]{5}([_0-9.]{5}|-{5})([_0-9.]{5}|-{5})[0-9]{2}[NS][0-9]{3}[EW]$"));
    for (const auto& [name, pattern] : {std::pair{QStringLiteral("SolarEclipse.dat"), solar},
                                        std::pair{QStringLiteral("LunarEclipse.dat"), lunar}}) {
        const QStringList lines = EclipseLines(name);
        ASSERT_GT(lines.size(), 7000);
        EXPECT_TRUE(name.startsWith(QStringLiteral("Solar")) ? IsValidSolarEclipseList(lines)
                                                             : IsValidLunarEclipseList(lines))
            << name.toStdString() << ": the loader would replace it";
        const bool solarList = name.startsWith(QStringLiteral("Solar"));
        EXPECT_TRUE(IsWholeEclipseList(lines, solarList)) << name.toStdString();
        // Cut anywhere, a list is no longer whole: its end or a stretch of it is missing.
        EXPECT_FALSE(IsWholeEclipseList(lines.mid(0, lines.size() / 2), solarList)) << name.toStdString();
        EXPECT_FALSE(IsWholeEclipseList(lines.mid(1), solarList)) << name.toStdString();
        // Only four lines are cut out of the middle, so both ends still look right and the gap
        // itself has to be noticed.
        EXPECT_FALSE(IsWholeEclipseList(lines.mid(0, 3000) + lines.mid(3004), solarList)) << name.toStdString();
        EXPECT_EQ(lines.first().left(4), QStringLiteral("0001"));
        EXPECT_EQ(lines.last().left(4), QStringLiteral("3000"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            ASSERT_TRUE(pattern.match(lines[i]).hasMatch()) << lines[i].toStdString();
            if (i > 0) {
                // Consecutive eclipses of a kind lie a fortnight to six months apart.
                const double days = SecondsBetween(lines[i - 1].left(14), lines[i].left(14)) / 86400.0;
                EXPECT_TRUE(days > 14 && days < 180) << lines[i].toStdString();
            }
        }
    }
}

// What the loaders take for damage: the list is replaced by its installed copy.
TEST(MoonLists, DamagedListsAreRefused)
{
    const QStringList newMoons = {QStringLiteral("202001241442"), QStringLiteral("202002231532")};
    EXPECT_TRUE(IsValidNewMoonList(newMoons));
    EXPECT_TRUE(IsValidNewMoonList(newMoons + QStringList{QString()})) << "a blank line is no damage";
    // In turn: no lines, wrong order, a repeated line, month 13, day 32, hour 24, minute 60,
    // eleven digits and a letter among the digits.
    for (const QStringList& damaged :
         {QStringList(), QStringList{newMoons[1], newMoons[0]}, QStringList{newMoons[0], newMoons[0]},
          QStringList{QStringLiteral("202013241442")}, QStringList{QStringLiteral("202001321442")},
          QStringList{QStringLiteral("202001242442")}, QStringList{QStringLiteral("202001241460")},
          QStringList{QStringLiteral("20200124144")}, QStringList{QStringLiteral("2020012414a2")}})
        EXPECT_FALSE(IsValidNewMoonList(damaged)) << damaged.join(u'|').toStdString();
    const QString solar = QStringLiteral("00010608034816T1.062644N23121E142050456");
    const QString lunar = QStringLiteral("00010622091245P0.0564_1.1169292.6_57.8-----23S139W");
    EXPECT_TRUE(IsValidSolarEclipseList({solar}));
    EXPECT_TRUE(IsValidLunarEclipseList({lunar}));
    // Each list is refused by the other's check, so files that were swapped would not pass.
    EXPECT_FALSE(IsValidSolarEclipseList({lunar}));
    EXPECT_FALSE(IsValidLunarEclipseList({solar}));
    // The type stands at index 14, right behind the time. The sample is copied first, because
    // replace changes the string it is called on.
    EXPECT_FALSE(IsValidSolarEclipseList({QString(solar).replace(14, 1, QLatin1Char('X'))})) << "no such type";
    EXPECT_FALSE(IsValidLunarEclipseList({QString(lunar).replace(14, 1, QLatin1Char('A'))})) << "no annular Moon";
    EXPECT_FALSE(IsValidSolarEclipseList({QString(solar).replace(4, 2, QStringLiteral("99"))}));
}

// A decade file cut short, or with months cut out, is damage: the loader
// replaces it by its installed copy instead of losing the moments it lacks.
TEST(MoonLists, ADecadeFileIsWholeOnlyWithEveryMonthOfItsDecade)
{
    // The first of every month from December 2019 to January 2030.
    QStringList decade;
    // The count starts at December: month 0 gives 2019 and 11 % 12 + 1 = 12, month 1 gives 2020
    // and January, and month 121 gives 2019 + 132 / 12 = 2030 and January. That is one line before
    // the decade, 120 in it and one after.
    for (int month = 0; month < 122; ++month) {
        const int year = 2019 + (month + 11) / 12;
        decade << IntToStrZero(year, 4) + IntToStrZero((month + 11) % 12 + 1, 2) + QStringLiteral("010000");
    }
    ASSERT_EQ(decade.first(), QStringLiteral("201912010000"));
    ASSERT_EQ(decade.last(), QStringLiteral("203001010000"));
    EXPECT_TRUE(IsWholeNewMoonDecade(decade, 202));
    EXPECT_FALSE(IsWholeNewMoonDecade(decade, 201)) << "another decade";
    EXPECT_FALSE(IsWholeNewMoonDecade(decade.mid(0, decade.size() / 2), 202)) << "cut in half";
    EXPECT_FALSE(IsWholeNewMoonDecade(decade.mid(0, decade.size() - 1), 202)) << "without its last line";
    EXPECT_FALSE(IsWholeNewMoonDecade(decade.mid(1), 202)) << "without its first line";
    // Index 40 is April 2023. The ends stay intact, so only the gap of two months can give the
    // damage away.
    EXPECT_FALSE(IsWholeNewMoonDecade(decade.mid(0, 40) + decade.mid(41), 202)) << "a month missing";
    EXPECT_FALSE(IsWholeNewMoonDecade({}, 202));
}

TEST_F(MoonData, EclipsesAreTheLibrarysOwnSearchResults)
{
    const QStringList solarLines = EclipseLines(QStringLiteral("SolarEclipse.dat"));
    // Every 211th line from a small offset keeps the search short while still reaching across all
    // thirty centuries.
    for (qsizetype i = 3; i < solarLines.size(); i += 211) {
        double tret[10];
        char error[AS_MAXCH];
        const double jd = JulianDayOfStamp(solarLines[i]);
        // The search runs forward from a day before the listed time, for any type of eclipse, so
        // the first one found must be the listed one. The 0.51 seconds allow for rounding to the
        // whole second.
        const int32 type = swe_sol_eclipse_when_glob(jd - 1.0, SEFLG_SWIEPH, 0, tret, 0, error);
        EXPECT_LE(std::fabs(tret[0] - jd) * 86400, 0.51) << solarLines[i].toStdString();
        // Tested in both directions: a line marked P must be partial for the library, and a
        // partial eclipse must be marked P.
        EXPECT_EQ(solarLines[i][14] == 'P', (type & SE_ECL_PARTIAL) != 0);
    }
    const QStringList lunarLines = EclipseLines(QStringLiteral("LunarEclipse.dat"));
    for (qsizetype i = 5; i < lunarLines.size(); i += 211) {
        double tret[10];
        char error[AS_MAXCH];
        const double jd = JulianDayOfStamp(lunarLines[i]);
        const int32 type = swe_lun_eclipse_when(jd - 1.0, SEFLG_SWIEPH, 0, tret, 0, error);
        EXPECT_LE(std::fabs(tret[0] - jd) * 86400, 0.51) << lunarLines[i].toStdString();
        EXPECT_EQ(lunarLines[i][14] == 'T', (type & SE_ECL_TOTAL) != 0);
    }
}

TEST_F(MoonData, EclipsesAgreeWithPublishedCircumstances)
{
    // Greatest eclipse in universal time, type and length of totality at the
    // place of greatest eclipse, as NASA's eclipse pages publish them.
    const Published solar[] = {{"19990811110304", 'T', "0223"}, {"20170821182532", 'T', "0240"},
                               {"20240408181721", 'T', "0428"}};
    const QStringList solarLines = EclipseLines(QStringLiteral("SolarEclipse.dat"));
    for (const Published& p : solar) {
        const QString line = CheckedLineOfDay(solarLines, p);
        // The duration stands at the end of the line as two digits of minutes and two of seconds:
        // 0428 is 4 * 60 + 28 = 268 seconds.
        const int seconds = line.mid(35, 2).toInt() * 60 + line.mid(37, 2).toInt();
        const int published = QString(p.Length).left(2).toInt() * 60 + QString(p.Length).mid(2).toInt();
        EXPECT_LE(std::abs(seconds - published), 2) << p.Moment;
    }
    const Published lunar[] = {{"20180727202144", 'T', ""}, {"20190121051214", 'T', ""},
                               {"20221108105911", 'T', ""}, {"20231028201405", 'P', ""}};
    const QStringList lunarLines = EclipseLines(QStringLiteral("LunarEclipse.dat"));
    for (const Published& p : lunar)
        CheckedLineOfDay(lunarLines, p);
}

TEST_F(MoonData, EclipseFieldsAgreeWithSwetest)
{
    // swetest -solecl prints: type, date, time, core shadow width, the three
    // magnitudes; then the contacts; then longitude, latitude and duration.
    const QStringList solar = RunSwetest({QStringLiteral("-solecl"), QStringLiteral("-b7.4.2024"),
                                          QStringLiteral("-n1")});
    ASSERT_GE(solar.size(), 4);
    const QString text = solar.join('\n');
    const QString line = EclipseLines(QStringLiteral("SolarEclipse.dat")).filter(QRegularExpression("^20240408")).value(0);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("18:17:20"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-189.3"))) << text.toStdString();
    // swetest prints the core shadow as -189.3 for a total eclipse. The list keeps the width
    // without sign or decimals.
    EXPECT_EQ(line.mid(32, 3), QStringLiteral("189"));
    EXPECT_TRUE(text.contains(QStringLiteral(",") + line.mid(15, 6) + QStringLiteral("/")));
    EXPECT_EQ(line.mid(21, 11), QStringLiteral("25N17104W09"));  // 25 17' 8" N, 104 9' 15" W
    EXPECT_TRUE(text.contains(QStringLiteral("4 min 28.03 sec")));

    const QStringList lunar = RunSwetest({QStringLiteral("-lunecl"), QStringLiteral("-b7.11.2022"),
                                          QStringLiteral("-n1")});
    const QString lunarText = lunar.join('\n');
    const QString lunarLine = EclipseLines(QStringLiteral("LunarEclipse.dat")).filter(QRegularExpression("^20221108")).value(0);
    ASSERT_FALSE(lunarLine.isEmpty());
    EXPECT_TRUE(lunarText.contains(QStringLiteral("10:59:11"))) << lunarText.toStdString();
    // Umbral / penumbral magnitude, then the zenith point -168 57' 42", 16 51' 6".
    EXPECT_TRUE(lunarText.contains(lunarLine.mid(15, 6) + QStringLiteral("/") + lunarLine.mid(22, 6)))
        << lunarText.toStdString() << lunarLine.toStdString();
    // The zenith point is rounded to whole degrees, 16 51' to 17 and 168 57' to 169, and a
    // negative longitude becomes west.
    EXPECT_EQ(lunarLine.mid(43, 7), QStringLiteral("17N169W"));
    // Contacts 08:02:16.5 09:09:15.4 10:16:43.4 11:41:40.2 12:49:07.3 13:56:15.2.
    EXPECT_EQ(lunarLine.mid(28, 15), QStringLiteral("354.0219.9_84.9"));
}
