/*
 * Checks the ranking of seven bodies by their arc from a reference point, and the page that shows
 * the result. A ladder has eight gaps in whole arc-seconds that add up to a full circle; the last
 * one leads back to the reference, which has the code 8. The first tests work on plain longitudes
 * and numbers. The page tests then pass ladders and texts through FillLadderPage, first with short
 * pages and then with the shipped template, and finally write real files in a temporary folder.
 * The last test replaces the global data folder and the shell hook, and has to put both back.
 */
#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "platform/Shell.h"
#include "tables/PlanetaryLadder.h"
#include "tables/PlanetaryLadderPage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Longitudes indexed by point code, Sun to Saturn at 1-7.
std::vector<double> Bodies(const std::array<double, 7>& sunToSaturn)
{
    // Slot 0 and the slots after 7 stay at zero; copying starts at slot 1 because the codes of the
    // bodies start there.
    std::vector<double> longitudes(30, 0.0);
    std::copy(sunToSaturn.begin(), sunToSaturn.end(), longitudes.begin() + 1);
    return longitudes;
}

// The two arrays run in step: gap i starts at the body before it, or at the reference for the
// first gap, ends at order[i] and is lengths[i] long. The bodies are given in degrees and the
// lengths in arc-seconds, 3600 to a degree.
struct LadderCase {
    const char* name;
    std::array<double, 7> bodies;
    double reference;
    std::array<int, 8> order;         // the body ending each gap
    std::array<ArcSeconds, 8> lengths;
};

// This is the narrow no-break space, U+202F, and not the common U+00A0; the expected texts match
// with this character alone.
const QString Nbsp(QChar(0x202F));

// The parts are joined as given, so the caller writes the leading zeros of minutes and seconds.
QString Dms(const char* degrees, const char* minutes, const char* seconds)
{
    return QString::fromLatin1(degrees) + "°" + Nbsp + minutes + "'" + Nbsp + seconds + "\"";
}

}

// Each body's arc is its longitude minus the reference, taken round the circle, and a gap is the
// difference between neighbouring arcs. In the first case Jupiter at 45.5° follows Mercury at 20°,
// which gives 25.5 × 3600 = 91800. In the equal arc-second case 123.4567° is 444444 seconds; less
// Jupiter's 162000 that leaves 282444, and Venus follows the Moon with a gap of 0.
TEST(PlanetaryLadder, RanksTheBodiesByArcFromTheReference)
{
    const LadderCase cases[] = {
        // Sun 10°, Moon 100°, Mercury 20°, Venus 350°, Mars 200°, Jupiter 45°30', Saturn 300°.
        {"ordinary chart from Aries", {10, 100, 20, 350, 200, 45.5, 300}, 0.0,
         {1, 3, 6, 2, 5, 7, 4, 8}, {36000, 36000, 91800, 196200, 360000, 360000, 180000, 36000}},
        // The same chart from an Ascendant at 340°: Venus 10°, Sun 30°, Mercury 40° …
        {"same chart from an Ascendant in Pisces", {10, 100, 20, 350, 200, 45.5, 300}, 340.0,
         {4, 1, 3, 6, 2, 5, 7, 8}, {36000, 72000, 36000, 91800, 196200, 360000, 360000, 144000}},
        // All bodies between 190° and 300°: the first gap is longer than a half circle.
        {"first gap over 180 degrees", {190.5, 200, 210, 220, 250, 280, 299}, 0.0,
         {1, 2, 3, 4, 5, 6, 7, 8}, {685800, 34200, 36000, 36000, 108000, 108000, 68400, 219600}},
        // Mars exactly at 0° Aries ends a gap of zero.
        {"body at 0 Aries", {30, 60, 90, 120, 0, 150, 180}, 0.0,
         {5, 1, 2, 3, 4, 6, 7, 8}, {0, 108000, 108000, 108000, 108000, 108000, 108000, 648000}},
        // Moon and Venus on the same arc-second: the smaller body number first.
        {"same arc-second keeps body order", {10, 123.4567, 20, 123.4567, 200, 45, 300}, 0.0,
         {1, 3, 6, 2, 4, 5, 7, 8}, {36000, 36000, 90000, 282444, 0, 275556, 360000, 216000}},
        // 359.99999° is 0° Aries to the arc-second: it starts the ladder, not ends it.
        {"a hair before 0 Aries rounds to 0 Aries", {359.99999, 60, 90, 120, 30, 150, 180}, 0.0,
         {1, 5, 2, 3, 4, 6, 7, 8}, {0, 108000, 108000, 108000, 108000, 108000, 108000, 648000}},
    };
    for (const LadderCase& c : cases) {
        const Ladder ladder = LadderFrom(Bodies(c.bodies), c.reference);
        // The sum must be exactly one circle. Positions rounded to the arc-second before
        // subtraction guarantee this, while gaps rounded one by one could drift by a second.
        ArcSeconds total = 0;
        for (int gap = 0; gap < 8; ++gap) {
            EXPECT_EQ(ladder.at(gap).Body, c.order.at(gap)) << c.name << ", gap " << gap + 1;
            EXPECT_EQ(ladder.at(gap).Length, c.lengths.at(gap)) << c.name << ", gap " << gap + 1;
            total += ladder.at(gap).Length;
        }
        EXPECT_EQ(total, ArcSecondsPerCircle) << c.name;
    }
}

// Degrees are written without padding, minutes and seconds with two digits. 685800 is 190 × 3600 +
// 30 × 60, hence 190° 30' 00". A full circle has to read 360° and not wrap to 0°, since one gap
// can span it all.
TEST(PlanetaryLadder, GapLengthsShowTheFullArc)
{
    const std::pair<ArcSeconds, QString> cases[] = {
        {0, Dms("0", "00", "00")},
        {685800, Dms("190", "30", "00")},
        {282444, Dms("78", "27", "24")},
        {ArcSecondsPerCircle - 1, Dms("359", "59", "59")},
        {ArcSecondsPerCircle, Dms("360", "00", "00")},
    };
    for (const auto& [length, text] : cases)
        EXPECT_EQ(GapLengthText(length), text) << length;
}

// Spacing falls by one for each rung away from the fourth and by one for each step of scale, and
// stops at zero. At scale 3 the fourth rung has 5 - 3 = 2 and the third 4 - 3 = 1, while the first
// would be 2 - 3 and so gets 0.
TEST(PlanetaryLadder, GlyphSpacingIsWidestMidLadderAndNeverNegative)
{
    const std::array<int, 7> atScale0{2, 3, 4, 5, 4, 3, 2};
    const std::array<int, 7> atScale3{0, 0, 1, 2, 1, 0, 0};
    for (int rung = 1; rung <= 7; ++rung) {
        EXPECT_EQ(LadderGlyphSpacing(rung, 0), atScale0.at(rung - 1)) << rung;
        EXPECT_EQ(LadderGlyphSpacing(rung, 3), atScale3.at(rung - 1)) << rung;
        EXPECT_EQ(LadderGlyphSpacing(rung, 5), 0) << rung;
    }
}

namespace {

LadderPageTexts TestTexts(const QString& chartName)
{
    LadderPageTexts texts;
    // Scale index 2 is what gives the 15 for SCALE and the row height of 30 in the expected page.
    texts.ScaleIndex = 2;
    texts.Caption = QStringLiteral("Ladder");
    texts.ChartName = chartName;
    texts.FromAries = QStringLiteral("from 0° Aries");
    texts.FromAscendant = QStringLiteral("from Asc");
    texts.Area = QStringLiteral("Gap");
    texts.PointAbbrev = QStringLiteral("Pt");
    texts.Length = QStringLiteral("Arc");
    texts.GlyphFolder = QStringLiteral("../Images/Planet-14/");
    texts.Moment = QStringLiteral("1 January 1980, 11:00:00 GMT+02:00");
    // The angle brackets are there to show that the place is escaped before it goes into the page.
    texts.Place = QStringLiteral("Kyiv <UA>");
    // This list starts with the Sun at index 0, while the body codes in a ladder start at 1.
    texts.BodyNames = {QStringLiteral("Sun"), QStringLiteral("Moon"), QStringLiteral("Mercury"), QStringLiteral("Venus"),
                       QStringLiteral("Mars"), QStringLiteral("Jupiter"), QStringLiteral("Saturn")};
    return texts;
}

// This is the chart of the first ranking case: the Sun comes first at 10° and Venus last at 350°.
const Ladder AnyLadder = LadderFrom(Bodies({10, 100, 20, 350, 200, 45.5, 300}), 0.0);
// On the page each degree sign from the ladder and its texts is replaced by this markup; one
// inside the chart's name is left alone.
const QString DegreeSign = QStringLiteral("<font face=\"arial\">&deg;</font>");

}

// The first digit after P or Length picks the ladder, 0 for Aries and 1 for the Ascendant, and the
// second digit picks the gap. So P07 is the last body from Aries and P11 the first from the
// Ascendant, both Venus here, and Length18 is 144000 seconds, or 40°.
TEST(PlanetaryLadderPage, PlaceholdersBecomeTheLadderAndItsTexts)
{
    const QString page = QStringLiteral(
        "<title>PlanetaryLadder</title>|SCALE|UserName|FromAries|FromAscendant|Area Area|P.|LengthStr|"
        "<tr height=\"26\">|P01|P07|P11|Length01|Length08|Length18");
    const QString filled = FillLadderPage(page, AnyLadder, LadderFrom(Bodies({10, 100, 20, 350, 200, 45.5, 300}), 340.0),
                                          TestTexts(QStringLiteral("Jane")));
    const QString expected =
        "<title>Ladder · Jane</title>|15|Jane|from 0" + DegreeSign + " Aries|from Asc|Gap Gap|Pt|Arc|"
        "<tr height=\"30\">|<img src=\"../Images/Planet-14/sun.bmp\" vspace=\"0\">|"
        "<img src=\"../Images/Planet-14/ven.bmp\" vspace=\"0\">|"
        "<img src=\"../Images/Planet-14/ven.bmp\" vspace=\"0\">|"
        "10" + DegreeSign + Nbsp + "00'" + Nbsp + "00\"|10" + DegreeSign + Nbsp + "00'" + Nbsp + "00\"|"
        "40" + DegreeSign + Nbsp + "00'" + Nbsp + "00\"";
    EXPECT_EQ(filled, expected);
}

// These names contain placeholders themselves. If the name went in before the other replacements,
// "Area 51" would come out as "Gap 51", so it must be put in where later replacements cannot touch
// it.
TEST(PlanetaryLadderPage, TheChartNameReachesThePageAsWritten)
{
    const QString page = QStringLiteral("<title>PlanetaryLadder</title><h1>UserName</h1><th>Area</th><th>P.</th>P01 Length01");
    const QString names[] = {
        QStringLiteral("Area 51"), QStringLiteral("P. Smith"), QStringLiteral("P01 Length01 °"),
        QStringLiteral("UserName PlanetaryLadder"), QStringLiteral("Tom & Jerry <b>"),
    };
    for (const QString& name : names) {
        const QString filled = FillLadderPage(page, AnyLadder, AnyLadder, TestTexts(name));
        // The name is still escaped for HTML, so "Tom & Jerry <b>" is expected as "Tom &amp; Jerry
        // &lt;b&gt;".
        const QString shown = name.toHtmlEscaped();
        EXPECT_TRUE(filled.startsWith("<title>Ladder · " + shown + "</title><h1>" + shown + "</h1><th>Gap</th><th>Pt</th>"))
            << filled.toStdString();
    }
}

TEST(PlanetaryLadderPage, TheShippedTemplateKeepsNoPlaceholder)
{
    const QString shipped = ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/Samples/PlanetaryLadder.htm"))).join("\r\n");
    // An empty template would pass the search for leftover placeholders below, so the test stops
    // here if nothing was read.
    ASSERT_FALSE(shipped.isEmpty());
    const QString filled = FillLadderPage(shipped, AnyLadder, AnyLadder, TestTexts(QStringLiteral("Jane")));
    // Short beginnings cover whole groups: "P0" and "P1" stand for all the rungs, and "FromA" for
    // both reference headings. The chart's name and the other texts must not contain these
    // strings, or the check would fail without cause.
    for (const char* placeholder : {"PlanetaryLadder", "UserName", "SCALE", "FromA", "Area", "P.", "LengthStr",
                                    "height=\"26\"", "P0", "P1", "Length0", "Length1", "ChartMoment", "ChartPlace",
                                    "LadderLegend"})
        EXPECT_FALSE(filled.contains(QString::fromLatin1(placeholder))) << placeholder;
    // Fourteen rungs and the legend's seven glyphs, each with its planet's name.
    EXPECT_EQ(filled.count("<img "), 21);
    EXPECT_TRUE(filled.contains("1 January 1980, 11:00:00 GMT+02:00"));
    EXPECT_TRUE(filled.contains("Kyiv &lt;UA&gt;"));
    // A glyph in the legend has no vspace attribute and is followed by its name, which sets it
    // apart from the glyphs on the rungs.
    EXPECT_TRUE(filled.contains("<img src=\"../Images/Planet-14/sat.bmp\"> Saturn</span>"));
    EXPECT_EQ(filled.count("<title>Ladder · Jane</title>"), 1);
    EXPECT_EQ(filled.count("<h1>Jane</h1>"), 1);
}

namespace {

// The folder must be declared before the two paths, because members are initialised in order and
// the paths are built from it. Neither Samples nor HTML exists at first; a test creates what it
// needs, and the whole folder is deleted with this object.
struct LadderFolder {
    QTemporaryDir dir;
    QString templatePath = dir.path() + "/Samples/PlanetaryLadder.htm";
    QString pagePath = dir.path() + "/HTML/PlanetaryLadder.htm";
    ChartState chart;
    LadderFolder()
    {
        chart.BodyLongitudes = Bodies({10, 100, 20, 350, 200, 45.5, 300});
        // The first cusp is the Ascendant, from which the second ladder is counted.
        chart.HouseCusps.at(1) = 340.0;
        chart.ChartName = QStringLiteral("P. Smith");
    }
};

}

// The Samples folder was not created, so reading the template fails. The error has to come before
// any output, which is why the page must not exist afterwards.
TEST(PlanetaryLadderPage, AMissingTemplateFailsAndWritesNothing)
{
    LadderFolder folder;
    EXPECT_THROW(WritePlanetaryLadderPage(folder.chart, TestTexts(folder.chart.ChartName), folder.templatePath,
                                          folder.pagePath),
                 ZError);
    EXPECT_FALSE(QFile::exists(folder.pagePath));
}

TEST(PlanetaryLadderPage, ThePageIsWrittenIntoANewHtmlFolder)
{
    LadderFolder folder;
    // Just the Samples folder is made here; creating the HTML folder is left to the writer.
    QDir().mkpath(folder.dir.path() + "/Samples");
    // P01 comes from the Aries ladder and Length18 from the Ascendant ladder, so one short line
    // shows that both are computed from the chart. The 40° follows from the cusp at 340°: Saturn
    // at 300° lies 320° on from it, and 360 - 320 = 40.
    WriteTextLines(folder.templatePath, {"<h1>UserName</h1>", "P01 Length18"});
    WritePlanetaryLadderPage(folder.chart, TestTexts(folder.chart.ChartName), folder.templatePath, folder.pagePath);
    EXPECT_EQ(ReadTextLines(folder.pagePath),
              QStringList({"<h1>P. Smith</h1>",
                           "<img src=\"../Images/Planet-14/sun.bmp\" vspace=\"0\"> 40" + DegreeSign + Nbsp + "00'" + Nbsp + "00\""}));
}

TEST(PlanetaryLadderPage, TheCommandOpensTheWrittenPage)
{
    LadderFolder folder;
    const QString savedData = DataFolder;
    // Folder names are appended directly to this global, so it needs its closing slash. It has to
    // be set before the template path is asked for, or the copy would go to the wrong folder.
    DataFolder = folder.dir.path() + "/";
    QDir().mkpath(DataFolder + "Samples");
    QFile::copy((SourceTreeDataFolder() + QStringLiteral("/Samples/PlanetaryLadder.htm")), PlanetaryLadderTemplatePath());
    // The hook in place is kept and put back right after the command, because the one installed
    // here refers to the local list.
    const ShellOpenHook savedHook = CurrentShellOpenHook();
    QStringList opened;
    SetShellOpenHook([&opened](const QString& target) { opened << target; });
    // The command takes no arguments and works on the program's own chart; the fixture supplies
    // the folder and the expected page path.
    OpenPlanetaryLadder();
    SetShellOpenHook(savedHook);
    DataFolder = savedData;
    EXPECT_EQ(opened, QStringList{folder.pagePath});
    EXPECT_TRUE(QFile::exists(folder.pagePath));
}
