/*
 * Checks the text that makes up the rectification page: hit times, the options of the rating
 * selector, and the whole page built from a pass result. The page is first built with the
 * selector's placeholder still in it and filled with the rating rows in a separate step. The last
 * test ties the page to its shipped script and style sheet, which are separate files and could
 * drift apart from it.
 */
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "rectification/RectificationPage.h"

#include <gtest/gtest.h>

TEST(RectificationPage, HitTimesAreWholeMinutesAndSecondsWithAnEnDash)
{
    // 75 seconds are 1 minute and 15 seconds. Zero takes a plus sign, and minutes are not carried
    // into hours, as far as 59:59 shows.
    EXPECT_EQ(HitTimeText(-75), QStringLiteral("\u20131:15"));
    EXPECT_EQ(HitTimeText(0), QStringLiteral("+0:00"));
    EXPECT_EQ(HitTimeText(150), QStringLiteral("+2:30"));
    EXPECT_EQ(HitTimeText(-3599), QStringLiteral("\u201359:59"));
    EXPECT_EQ(HitTimeText(719), QStringLiteral("+11:59"));
}

TEST(RectificationPage, RatingRowsBecomeOptionsInTheirOrder)
{
    // Columns are parted by runs of spaces. The first one also becomes the option's value.
    const QString row = QStringLiteral("+02:30    15 Mar 1990, 07:02:30       512");
    EXPECT_EQ(RatingOption(row, false),
              QStringLiteral("<option value=\"+02:30\" style=\"font-family: Courier New; font-weight: normal\">"
                             "+02:30 │ 15 Mar 1990, 07:02:30 │ 512</option>"));
    EXPECT_TRUE(RatingOption(row, true).contains(QStringLiteral("font-weight: bold")));
    const QString page = FinishRectificationPage(QStringLiteral("<select>@ptions</select> @ptions"),
                                                 {row, QStringLiteral("-00:10    15 Mar 1990, 07:00:00    450")}, false);
    EXPECT_LT(page.indexOf(QStringLiteral("+02:30")), page.indexOf(QStringLiteral("-00:10")));
    EXPECT_EQ(page.count(QStringLiteral("@ptions")), 1); // only the selector's placeholder is filled
}

TEST(RectificationPage, NamesAndPlacesAreEscapedAndEveryEventHasItsRow)
{
    // PointNames is global, so it is put back right after the page is built and later tests see
    // their own names.
    const QStringList savedPoints = PointNames;
    // The empty first entry makes numbers start at 1: the 07 in the hit below is Saturn and 2 is
    // the Moon.
    PointNames = QStringList{"", "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
                             "Pluto", "Node", "South Node"};
    RectificationPassResult pass;
    RectificationEventResult married;
    married.Number = 0;
    married.Event = {0, 6, 2018};
    married.Strong = {QStringLiteral("+099.500E0700004-120")};
    married.Points = {QStringLiteral("01T070000200")};
    RectificationEventResult quiet;
    quiet.Number = 1;
    quiet.Event = {9, 1, 2001};
    pass.Events = {married, quiet};
    RectificationPageTexts texts;
    texts.ChartName = QStringLiteral("<b>Ann & Bob</b>");
    // The markup stands where the place name belongs, after coordinates, country and region, to
    // show that this part is escaped as well.
    texts.ChartLocation = QStringLiteral("51N29000E00gb01<script>alert(1)</script>");
    texts.ExactitudeSeconds = 1800;
    texts.KindNames = QStringList(23, QStringLiteral("kind"));
    texts.TransitPrefix = QStringLiteral("Transit:");
    const QString page = BuildRectificationPage(pass, texts);
    PointNames = savedPoints;

    EXPECT_FALSE(page.contains(QStringLiteral("<b>Ann")));
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;Ann &amp; Bob&lt;/b&gt;")));
    EXPECT_FALSE(page.contains(QStringLiteral("<script>alert")));
    EXPECT_TRUE(page.contains(QStringLiteral("<select name=\"1800\" id=\"rating\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("../Samples/rectification.js")));
    EXPECT_TRUE(page.contains(QStringLiteral("../Samples/rectification.css")));
    EXPECT_EQ(page.count(QStringLiteral("class=\"event\"")), 2); // the event without hits has its row
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"d1\" onclick=\"highlight('d1')\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("\u20132:00"))); // -120 seconds
    EXPECT_TRUE(page.contains(QStringLiteral("Transit: <font color=\"#990077\">Saturn·0·Moon</font> &thinsp;[0.0]")));
    EXPECT_EQ(page.count(QStringLiteral("@ptions")), 1);
}

TEST(RectificationPage, TheShippedScriptAndStyleSheetOfferWhatThePageCalls)
{
    const QString folder = SourceTreeDataFolder() + QStringLiteral("/Samples/");
    const QString script = QString::fromUtf8(ReadFileBytes(folder + QStringLiteral("rectification.js")));
    // Looks for the names in the script's text without running it. Renaming one there would leave
    // the page calling a function that does not exist.
    for (const char* function : {"function handlerClick(", "function highlight(", "function highlightRating(",
                                 "getElementById(\"near\")"})
        EXPECT_TRUE(script.contains(QString::fromLatin1(function))) << function;
    EXPECT_FALSE(ReadFileBytes(folder + QStringLiteral("rectification.css")).isEmpty());
}
