/*
 * Checks the planetary-hours page from its HTML table to the written file handed to the shell.
 * Hand-made days with known start times are turned into a table and into a filled page, and
 * compared as exact HTML. The last tests run the whole opening with computed hours in the
 * fixture's folder. There a hook records what would be opened, and since that hook is shared by
 * the process it has to be restored after each test.
 */
#include "forecasts/PlanetaryHoursPage.h"

#include "ForecastFolder.h"
#include "forecasts/ForecastStart.h"
#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "platform/Shell.h"

#include <gtest/gtest.h>

namespace {

// The wording is short and differs from field to field, so a text put in the wrong place shows up
// in the comparison. ScaleIndex 2 is the one the page tests expect as a font size of 15px.
PlanetaryHoursTexts TestTexts()
{
    PlanetaryHoursTexts texts;
    texts.ScaleIndex = 2;
    texts.Caption = QStringLiteral("Hours");
    texts.Place = QStringLiteral("Oslo, NO");
    texts.Region = QStringLiteral("Time region: NO-Oslo");
    texts.PreviousDay = QStringLiteral("Back");
    texts.NextDay = QStringLiteral("On");
    texts.HourColumn = QStringLiteral("Hour");
    texts.DayHours = QStringLiteral("Day");
    texts.NightHours = QStringLiteral("Night");
    texts.HourStarts = QStringLiteral("Starts");
    texts.NoHours = QStringLiteral("No hours");
    texts.SunUp = QStringLiteral("Up");
    texts.SunDown = QStringLiteral("Down");
    // Weekdays count from 1 for Monday to 7 for Sunday, so slot 0 is an empty filler.
    texts.WeekdayAbbreviations = QStringList{"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    texts.DatePattern = QStringLiteral("[d].[mm].");
    texts.GlyphFolder = QStringLiteral("../Images/Planet-14/");
    return texts;
}

// A Sunday whose hours start every hour from 06:00, the night's last hours
// after midnight; the first one a minute before the date when Early.
PlanetaryHourDay TimedSunday(bool early = false)
{
    PlanetaryHourDay day;
    day.Date = {2026, 6, 21, 12, 0, 0};
    day.Weekday = 7;
    for (int h = 0; h < PlanetaryHoursPerDay; ++h) {
        // The array counts hours from 0, PlanetaryHourRuler from 1, hence h + 1.
        day.Hours.at(h).Ruler = PlanetaryHourRuler(7, h + 1);
        // Index 17 starts at 23:00, index 18 at 00:00 on the 22nd and index 23 at 05:00. The date
        // in the stamp moves on by itself, and that is what the table's mark for hours after
        // midnight depends on.
        day.Hours.at(h).Start = AddSecondsTimestamp(QStringLiteral("20260621060000"), h * 3600);
    }
    if (early)
        day.Hours.at(0).Start = QStringLiteral("20260620235900");
    return day;
}

// Every hour gets the same sky state and no start time is filled in, as on a day when the Sun
// neither rises nor sets.
PlanetaryHourDay PolarMonday(HourSky sky)
{
    PlanetaryHourDay day;
    day.Date = {2026, 6, 22, 12, 0, 0};
    day.Weekday = 1;
    for (int h = 0; h < PlanetaryHoursPerDay; ++h) {
        day.Hours.at(h).Ruler = PlanetaryHourRuler(1, h + 1);
        day.Hours.at(h).Sky = sky;
    }
    return day;
}

QString ShippedTemplate()
{
    return ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/Samples/PlanetaryHours.htm"))).join("\r\n");
}

} // namespace

TEST(PlanetaryHoursPage, TheTableShowsEachDaysHoursAndWhereTheSunAllowsNone)
{
    const QString table = PlanetaryHoursTable({TimedSunday(true), PolarMonday(HourSky::SunUp)}, TestTexts());
    // The day heads: date, weekday and the day ruler on its colour.
    EXPECT_TRUE(table.contains("<th class=\"day\" colspan=\"2\" data-day=\"0\" data-date=\"2026-06-21\" "
                               "style=\"background: #fdeacf\">21.06.<br>Sun <img src=\"../Images/Planet-14/sun.png\" alt=\"\"></th>"));
    EXPECT_TRUE(table.contains("data-date=\"2026-06-22\" style=\"background: #e5ffff\">22.06.<br>Mon "
                               "<img src=\"../Images/Planet-14/moo.png\" alt=\"\"></th>"));
    // Sunday's second hour is Venus's; the hour before the date is marked «,
    // the night's hours after midnight ».
    EXPECT_TRUE(table.contains("<tr><th class=\"hour\">1</th><td class=\"glyph\" data-day=\"0\" style=\"background: "
                               "#fdeacf\"><img src=\"../Images/Planet-14/sun.png\" alt=\"\"></td><td class=\"time\" "
                               "data-day=\"0\">23:59:00\u00A0\u00AB</td>"));
    EXPECT_TRUE(table.contains("<tr><th class=\"hour\">2</th><td class=\"glyph\" data-day=\"0\" style=\"background: "
                               "#e5ffe5\"><img src=\"../Images/Planet-14/ven.png\" alt=\"\"></td><td class=\"time\" "
                               "data-day=\"0\">07:00:00</td>"));
    // The last hour before midnight closes its cell right after the time, without a mark; the one
    // that follows it carries the mark.
    EXPECT_TRUE(table.contains(">23:00:00</td>"));
    EXPECT_TRUE(table.contains(">00:00:00\u00A0\u00BB</td>"));
    EXPECT_TRUE(table.contains(">05:00:00\u00A0\u00BB</td>"));
    // The polar day: one cell for each half of the day.
    EXPECT_EQ(table.count("<td class=\"sky\" colspan=\"2\" rowspan=\"12\" data-day=\"1\">Up</td>"), 2);
    // The three are the day's head and its two sky cells. A polar day adds no cells to the single
    // hour rows, because each sky cell spans twelve of them.
    EXPECT_EQ(table.count("data-day=\"1\""), 3);
    EXPECT_EQ(table.count("<tr><th class=\"hour\">"), 25); // the head and the 24 hours
    // Five columns: one for the hour number and two, glyph and time, for each of the two days. The
    // span has to grow with the number of days.
    EXPECT_TRUE(table.contains("<tr class=\"part\"><th colspan=\"5\">Day</th></tr>"));
    EXPECT_TRUE(table.contains("<tr class=\"part\"><th colspan=\"5\">Night</th></tr>"));
}

TEST(PlanetaryHoursPage, InsertedTextsAreEscapedAndNeverReadAsTokens)
{
    PlanetaryHoursTexts texts = TestTexts();
    // The place holds characters that HTML must escape, and a token of its own. That token has to
    // come out as plain text, so inserted texts must not be searched for tokens again.
    texts.Place = QStringLiteral("A & B <x> {{TABLE}} 36 6p");
    texts.Caption = QStringLiteral("Hours <i>");
    // An unknown token and the literal 36px must both pass through unchanged. {{NOHOURS}} comes
    // out empty because every hour of this Sunday has a time.
    const QString page = QStringLiteral("<title>{{TITLE}}</title>|{{SCALE}}px|{{PLACE}}|{{REGION}}|{{PREVDAY}}|"
                                        "{{NEXTDAY}}|{{HOURSTARTS}}|{{NOHOURS}}|{{UNKNOWN}}|width: 36px|{{TABLE}}");
    const QString filled = FillPlanetaryHoursPage(page, {TimedSunday()}, texts);
    // The expected table is made with the same texts, so this test checks where the table goes;
    // its contents are checked above.
    const QString table = PlanetaryHoursTable({TimedSunday()}, texts);
    EXPECT_EQ(filled, "<title>Hours &lt;i&gt;</title>|15px|A &amp; B &lt;x&gt; {{TABLE}} 36 6p|Time region: NO-Oslo|"
                      "Back|On|Starts||{{UNKNOWN}}|width: 36px|" + table);
}

TEST(PlanetaryHoursPage, TheNoteOnMissingHoursShowsOnlyWhenTheSunStaysUpOrDown)
{
    const QString page = QStringLiteral("[{{NOHOURS}}]");
    EXPECT_EQ(FillPlanetaryHoursPage(page, {TimedSunday()}, TestTexts()), "[]");
    EXPECT_EQ(FillPlanetaryHoursPage(page, {TimedSunday(), PolarMonday(HourSky::SunDown)}, TestTexts()), "[No hours]");
    PlanetaryHourDay shortNight = TimedSunday();
    // Index 20 is the 21st hour, in the night half. One hour without a time is enough to bring up
    // the note, even though the other 23 have theirs.
    shortNight.Hours.at(20).Sky = HourSky::SunDown;
    EXPECT_EQ(FillPlanetaryHoursPage(page, {shortNight}, TestTexts()), "[No hours]");
}

TEST(PlanetaryHoursPage, TheShippedTemplateKeepsNoToken)
{
    const QString shipped = ShippedTemplate();
    // An empty template would also contain no token, so it is ruled out first.
    ASSERT_FALSE(shipped.isEmpty());
    const QString filled = FillPlanetaryHoursPage(shipped, {TimedSunday(), PolarMonday(HourSky::SunDown)}, TestTexts());
    EXPECT_FALSE(filled.contains("{{"));
    EXPECT_EQ(filled.count("<title>Hours</title>"), 1);
    EXPECT_EQ(filled.count("<h1>Hours</h1>"), 1);
    EXPECT_EQ(filled.count("<table>"), 1);
    EXPECT_EQ(filled.count("<tr><th class=\"hour\">"), 25);
    EXPECT_TRUE(filled.contains("font-size: 15px"));
}

namespace {

// Runs OpenPlanetaryHours on the shipped template and a current location in Oslo. The shell hook
// is replaced by one that adds each target to Opened, so a test can tell what was opened, or that
// nothing was.
class PlanetaryHoursOpening : public ForecastFolder {
protected:
    void SetUp() override
    {
        // The base class comes first here and last in TearDown, so its folder is there while the
        // template and the location file are written.
        ForecastFolder::SetUp();
        SavedHook = CurrentShellOpenHook();
        // The hook holds a pointer to this fixture, so it must be replaced before the fixture is
        // destroyed; TearDown does that.
        SetShellOpenHook([this](const QString& target) { Opened << target; });
        CopyFileInto((SourceTreeDataFolder() + QStringLiteral("/Samples/PlanetaryHours.htm")), PlanetaryHoursTemplatePath());
        WriteTextLines(SettingsFile(QStringLiteral("CurrentLocation.dat")), {QStringLiteral("59N55010E45no03Oslo")});
    }
    void TearDown() override
    {
        SetShellOpenHook(SavedHook);
        ForecastFolder::TearDown();
    }
    static ForecastSession WeekFrom21June()
    {
        return PrepareForecastSession({ForecastPurpose::PlanetaryHours, QString(), {2026, 6, 21, 9, 30, 0}, AllFactorsOn, {}});
    }

    ShellOpenHook SavedHook;
    QStringList Opened;
};

} // namespace

TEST_F(PlanetaryHoursOpening, TheWeekAtTheCurrentLocationIsWrittenAndOpened)
{
    SetEphemerisPath();
    OpenPlanetaryHours(WeekFrom21June());
    // Comparing the whole list also proves that the page was opened exactly once.
    ASSERT_EQ(Opened, QStringList{PlanetaryHoursPagePath()});
    const QString page = ReadTextLines(PlanetaryHoursPagePath()).join("\n");
    EXPECT_EQ(page.count("<th class=\"day\""), 7);
    EXPECT_TRUE(page.contains("data-date=\"2026-06-21\""));
    // The week counts its first day, so it ends on 21 + 6 = 27 June.
    EXPECT_TRUE(page.contains("data-date=\"2026-06-27\""));
    // Oslo's sunrise and sunset of 21 June 2026 (swetest: 01:53:52.7 and
    // 20:43:44.2 UT) on the summer clock, UT + 2.
    EXPECT_TRUE(page.contains(">03:53:53</td>"));
    // Times are rounded to the nearest second: 43:44.2 goes down to 43:44, while the sunrise's
    // 53:52.7 goes up to 53:53.
    EXPECT_TRUE(page.contains(">22:43:44</td>"));
    EXPECT_TRUE(page.contains("NO-Oslo"));
}

TEST_F(PlanetaryHoursOpening, APageThatCannotBeWrittenIsReportedAndNotOpened)
{
    // The setup has already written its own files; the obstacle below is added afterwards, so what
    // fails is the page's folder.
    SetEphemerisPath();
    // A file where the HTML folder should be.
    WriteTextLines(DataFolder + QStringLiteral("HTML"), {QStringLiteral("not a folder")});
    EXPECT_THROW(OpenPlanetaryHours(WeekFrom21June()), ZError);
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(PlanetaryHoursOpening, AMissingTemplateIsReportedAndNothingIsWritten)
{
    SetEphemerisPath();
    // Takes away the copy made by the setup. The page must then not exist at all, not even empty,
    // and the shell must not be called.
    QFile::remove(PlanetaryHoursTemplatePath());
    EXPECT_THROW(OpenPlanetaryHours(WeekFrom21June()), ZError);
    EXPECT_FALSE(QFile::exists(PlanetaryHoursPagePath()));
    EXPECT_TRUE(Opened.isEmpty());
}
