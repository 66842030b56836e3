/*
 * Checks how chart settings become a list of wanted report sections, and how that list is then
 * compared with the text files in a folder. WantedReportSections turns the settings of three chart
 * kinds into file names with section keys, CheckReportCoverage looks those keys up on disk, and
 * CoverageReportLines turns the result into printable counts. Small hand-made settings and
 * temporary files pin down the key rules; the shipped texts then go through the same path. Some
 * tests touch global settings and folders: one expects them unchanged, another swaps the folders
 * and must put them back for the tests that follow.
 */
#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "interpretation/ReportCoverage.h"
#include "support/ShippedLanguages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {


// Returns a pointer into the caller's list, so the list must outlive it and stay unchanged. The
// name is compared with its exact case and an unknown one gives null; callers dereference the
// result directly, so they must ask for a file that WantedReportSections lists.
const WantedFile* FileNamed(const QList<WantedFile>& files, const QString& name)
{
    for (const WantedFile& file : files) {
        if (file.FileName == name)
            return &file;
    }
    return nullptr;
}

// Keeps the order of the sections, so comparing with a QStringList checks the order of the keys as
// well as their presence.
QStringList KeysOf(const WantedFile& file)
{
    QStringList keys;
    for (const WantedSection& section : file.Sections)
        keys << section.Key;
    return keys;
}

// Sun, Moon, Saturn and both nodes; only the square between the Sun and
// Saturn, and the receptions by rulership.
CoverageCharts SmallCharts()
{
    CoverageSettings settings;
    settings.Points = {1, 2, 7, 11, 12};
    settings.ReceptionCodes = {501};
    // Accepts the pair in both orders because the relationship files also ask for the reversed
    // pair, such as 07.090.01.
    settings.AspectPossible = [](int a, int b, int code) {
        return code == 90 && ((a == 1 && b == 7) || (a == 7 && b == 1));
    };
    // All three chart kinds get the same settings, so any difference between files in a test comes
    // from the rules of the file itself.
    return {settings, settings, settings};
}

TEST(ReportCoverage, WantedKeysFollowTheSettings)
{
    const QList<WantedFile> files = WantedReportSections(SmallCharts());
    const QStringList signs = KeysOf(*FileNamed(files, "PlanetSign.txt"));
    // Five points are set, but 12 adds no keys of its own: 1, 2, 7 and 11 with twelve signs each
    // give 48.
    EXPECT_EQ(signs.size(), 4 * 12) << "the south node shares the north node's sections";
    EXPECT_TRUE(signs.contains("11.12"));
    EXPECT_FALSE(signs.contains("12.01"));
    // The first two points want D alone, while 7 and 11 want all four letters; 12 is again left
    // out.
    EXPECT_EQ(KeysOf(*FileNamed(files, "PlanetMotion.txt")),
              QStringList({"D.01", "D.02", "D.07", "R.07", "S.07", "T.07", "D.11", "R.11", "S.11", "T.11"}));
    EXPECT_EQ(KeysOf(*FileNamed(files, "Aspect.txt")), KeysOf(*FileNamed(files, "RelocAspect.txt")));
    // A chart's own aspects name each pair once, lower point first. The three pairs among 1, 2 and
    // 7 each want MRR, and 1 with 7 also wants 090, which makes four keys; the nodes add none.
    EXPECT_EQ(KeysOf(*FileNamed(files, "RelocAspect.txt")),
              QStringList({"01.MRR.02", "01.090.07", "01.MRR.07", "02.MRR.07"}));
    EXPECT_TRUE(KeysOf(*FileNamed(files, "MutualAspect-L.txt")).contains("07.090.01"));
    EXPECT_FALSE(KeysOf(*FileNamed(files, "MutualAspect-L.txt")).contains("00.090.00"));
    EXPECT_EQ(KeysOf(*FileNamed(files, "MutualAspect-M.txt")), QStringList({"00.MRR.00", "00.090.00"}));
    EXPECT_TRUE(KeysOf(*FileNamed(files, "MutualAspect-C.txt")).contains("00.090.00"));
    EXPECT_TRUE(KeysOf(*FileNamed(files, "MutualAspect-C.txt")).contains("01.090.07"));
    EXPECT_EQ(KeysOf(*FileNamed(files, "LunarBirthday.txt")).size(), 31);
    const QStringList phases = KeysOf(*FileNamed(files, "MoonPhase.txt"));
    // Ten of the 18 keys are named below. The lookup is case-sensitive, so "n" and "N" must both
    // be there as separate keys.
    EXPECT_EQ(phases.size(), 18);
    for (const char* code : {"n", "N", "1", "3", "c", "C", "s", "S", "l", "L"})
        EXPECT_TRUE(phases.contains(code)) << code;
    // Unlike the sign and motion files, this one wants both nodes, 11 and 12.
    EXPECT_EQ(KeysOf(*FileNamed(files, "RetroPlanets.txt")), QStringList({"07", "11", "12"}));
    EXPECT_EQ(KeysOf(*FileNamed(files, "HouseRuler.txt")).size(), 144);
}

TEST(ReportCoverage, EachFileFollowsTheSettingsOfItsChartKind)
{
    CoverageCharts charts = SmallCharts();
    // One point gives 1 * 12 house sections, and no pair at all, so the relocation aspect file
    // below wants nothing. The natal files keep their 4 * 12 houses and four aspect keys.
    charts.Relocation.Points = {1};
    charts.Synastry.AspectPossible = [](int, int, int code) { return code == 0; };
    charts.Synastry.ReceptionCodes = {};
    const QList<WantedFile> files = WantedReportSections(charts);
    EXPECT_EQ(KeysOf(*FileNamed(files, "RelocPlanetHouse.txt")).size(), 12);
    EXPECT_EQ(KeysOf(*FileNamed(files, "PlanetHouse.txt")).size(), 4 * 12);
    EXPECT_EQ(KeysOf(*FileNamed(files, "RelocAspect.txt")), QStringList());
    EXPECT_EQ(KeysOf(*FileNamed(files, "MutualAspect-F.txt")), QStringList({"00.000.00"}));
    EXPECT_EQ(KeysOf(*FileNamed(files, "Aspect.txt")).size(), 4);
}

// Each relationship file is held to what is written for it: love every
// ordered pair of the points shown, the same-sex files the general sections,
// the other bonds the general sections and the ordered pairs of the planets,
// the nodes and the two angles.
TEST(ReportCoverage, SynastryFilesFollowTheirRelationship)
{
    CoverageSettings settings;
    settings.Points = {1, 2, 7, 11, 12, 13};
    settings.Angles = {51, 60};
    // The answer ignores the points, so even a point paired with itself is possible; that is why
    // the counts below are full squares.
    settings.AspectPossible = [](int, int, int code) { return code == 90; };
    const QList<WantedFile> files = WantedReportSections({settings, settings, settings});

    const QStringList love = KeysOf(*FileNamed(files, "MutualAspect-L.txt"));
    // Six points in both orders, each also with itself, give 36 keys; the two angles take no part
    // here.
    EXPECT_EQ(love.size(), 6 * 6);
    EXPECT_TRUE(love.contains("13.090.01"));
    EXPECT_TRUE(love.contains("01.090.13"));
    EXPECT_FALSE(love.contains("00.090.00"));
    for (const char* letter : {"M", "F"}) {
        EXPECT_EQ(KeysOf(*FileNamed(files, QStringLiteral("MutualAspect-%1.txt").arg(letter))),
                  QStringList({"00.090.00"}))
            << letter;
    }
    for (const char* letter : {"C", "R", "I", "B"}) {
        const QStringList keys = KeysOf(*FileNamed(files, QStringLiteral("MutualAspect-%1.txt").arg(letter)));
        // Seven bodies count here: 1, 2, 7, 11, 12 and the angles 51 and 60. Point 13 is dropped,
        // so 49 ordered pairs and the one general section make 50.
        EXPECT_EQ(keys.size(), 7 * 7 + 1) << letter;
        for (const char* key : {"00.090.00", "01.090.02", "02.090.01", "12.090.11", "51.090.60", "60.090.51",
                                "01.090.51", "60.090.07"})
            EXPECT_TRUE(keys.contains(key)) << letter << ' ' << key;
        EXPECT_FALSE(keys.contains("13.090.01")) << letter;
        EXPECT_FALSE(keys.contains("01.090.13")) << letter;
    }
}

TEST(ReportCoverage, AliasAndGeneralSectionsCountAsFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile aspects(dir.filePath("Aspect.txt"));
    ASSERT_TRUE(aspects.open(QIODevice::WriteOnly));
    // No section is headed 01.090.07 or 01.MRR.07, yet both must count as found: the pair's text
    // stands under 180 and 000, and 090 and MRR appear only in the alias lines at the top.
    aspects.write("[#-090 MRR\r\n[@-180 000\r\n\r\n[01.180.07] Hard aspects of the Sun and Saturn\r\nText.\r\n\r\n"
                  "[01.000.07] The Sun conjunct Saturn\r\nText.\r\n");
    // Closing writes out the buffered text; the QFile object lives until the end of the test, so
    // without this the checker could read an incomplete file.
    aspects.close();
    // The lower-case name is deliberate in its effect: the file must still be matched to
    // MutualAspect-M.txt.
    QFile mutual(dir.filePath("mutualaspect-m.txt"));
    ASSERT_TRUE(mutual.open(QIODevice::WriteOnly));
    mutual.write("[00.090.00] Any square\r\nText.\r\n");
    mutual.close();

    const QList<FileCoverage> coverage =
        CheckReportCoverage(dir.path() + "/", WantedReportSections(SmallCharts()), LegacyCodePage::Windows1252);
    for (const FileCoverage& file : coverage) {
        if (file.FileName == "Aspect.txt") {
            EXPECT_TRUE(file.Present);
            EXPECT_EQ(file.Missing, QStringList({"01.MRR.02", "02.MRR.07"}));
        } else if (file.FileName == "MutualAspect-M.txt") {
            EXPECT_TRUE(file.Present);
            EXPECT_EQ(file.Missing, QStringList({"00.MRR.00"}));
        } else {
            EXPECT_FALSE(file.Present) << file.FileName.toStdString();
            // A file that is absent counts all its wanted keys as missing.
            EXPECT_EQ(file.Missing.size(), file.Wanted) << file.FileName.toStdString();
        }
    }
    const QStringList lines = CoverageReportLines(coverage, true);
    EXPECT_TRUE(lines.contains("Aspect.txt: 2 of 4"));
    EXPECT_TRUE(lines.contains("  missing: 01.MRR.02 02.MRR.07"));
    EXPECT_TRUE(lines.contains("PlanetSign.txt: 0 of 48 (no file)"));
}

// The files whose every wanted key has its text in all three languages; a file
// joins the list when its last text is written, and stays complete.
const QStringList CompleteFiles = {
    "PlanetSign.txt",      "PlanetHouse.txt",   "PlanetMotion.txt",  "HouseSign.txt",
    "HouseRuler.txt",      "HouseCoRuler.txt",  "LunarBirthday.txt", "LunarCurrentDay.txt",
    "MoonPhase.txt",       "MoonSign.txt",      "VocMoon.txt",       "PlanetaryDays.txt",
    "PlanetaryHours.txt",  "RetroPlanets.txt",  "Star.txt",          "Aspect.txt",
    "RelocPlanetHouse.txt", "RelocAspect.txt",
};

// A kind's coverage is read from its settings values: the points shown, the
// receptions switched on and the aspects with an orb; the settings the main
// window has loaded stay as they were.
TEST(ReportCoverage, KindSettingsComeFromTheValuesGiven)
{
    ChartSettingsValues chart;
    // The string gets its full length first, because point n is then set by index n - 1.
    chart.PointFlags = QString(60, QLatin1Char('0'));
    for (const int point : {1, 2, 7})
        chart.PointFlags[point - 1] = QLatin1Char('1');
    chart.Rulership = QStringLiteral("10100");
    OrbSettingsValues orbs;
    orbs.Rule = QStringLiteral("22");
    // The table is flat, row times column count plus column. Only 1, 7 and 51 get an orb, and only
    // for 90, so 1 with 2 must fail although one side has an orb, and 1 with 7 must fail at 180.
    for (const PointCode point : {1, 7, 51})
        orbs.Table[OrbRow(point) * OrbColumnCount + AspectColumn(90)] = 300;
    // Copies taken before the call, so that the comparison at the end notices any write to the
    // globals.
    const QString loadedFlags = ChartPointFlags;
    const std::vector<int> loadedOrbs = OrbTable;

    const CoverageSettings settings = KindCoverageSettings(chart, orbs, QLatin1Char('N'));
    EXPECT_EQ(settings.Points, (QList<int>{1, 2, 7}));
    EXPECT_EQ(settings.ReceptionCodes, (QList<int>{502}));
    EXPECT_TRUE(settings.AspectPossible(1, 7, 90));
    EXPECT_TRUE(settings.AspectPossible(7, 1, 90));
    EXPECT_FALSE(settings.AspectPossible(1, 2, 90));
    EXPECT_FALSE(settings.AspectPossible(1, 7, 180));
    EXPECT_EQ(settings.Angles, QList<int>{51}) << "the Midheaven has no orb";
    EXPECT_TRUE(settings.AspectPossible(51, 7, 90));
    EXPECT_FALSE(settings.AspectPossible(60, 7, 90));
    EXPECT_EQ(ChartPointFlags, loadedFlags);
    EXPECT_EQ(OrbTable, loadedOrbs);
}

// The checker over the shipped texts with the factory natal settings; the
// counts it prints are the authors' to-do list.
TEST(ReportCoverage, ShippedTextsWithFactorySettings)
{
    const QString savedSettings = SettingsFolder;
    SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
    const CoverageCharts charts = FactoryCoverageCharts();
    // Restored before the assertions below, since a failing ASSERT leaves the test at once and
    // would carry the changed folder into later tests.
    SettingsFolder = savedSettings;
    ASSERT_TRUE(charts.Natal.Points.contains(1));
    ASSERT_TRUE(charts.Natal.Points.contains(2));
    const QList<WantedFile> wanted = WantedReportSections(charts);
    const QString savedLanguageFolder = LanguageFolder;
    for (const QString& language : ShippedLanguages) {
        LanguageFolder = ShippedLanguagesFolder + language + "/";
        // Star keys are names in the language itself, so this file is built anew for each language
        // and added to the shared list.
        const WantedFile stars = StarSections(StarNamesOfLanguage(language));
        EXPECT_GE(stars.Sections.size(), 30) << language.toStdString();
        const QList<FileCoverage> coverage = CheckReportCoverage(
            ShippedLanguagesFolder + language + "/Report/", wanted + QList<WantedFile>{stars}, LegacyCodePageOf(language));
        std::cout << "== " << language.toStdString() << '\n';
        for (const QString& line : CoverageReportLines(coverage, false))
            std::cout << line.toStdString() << '\n';
        for (const FileCoverage& file : coverage) {
            // Files outside the list are printed with their counts but cannot fail the test.
            if (!CompleteFiles.contains(file.FileName))
                continue;
            EXPECT_TRUE(file.Present) << language.toStdString() << ' ' << file.FileName.toStdString();
            EXPECT_EQ(file.Missing, QStringList()) << language.toStdString() << ' ' << file.FileName.toStdString();
        }
    }
    // The loop above uses only EXPECT checks, which carry on after a failure, so a failed check
    // does not skip this restore.
    LanguageFolder = savedLanguageFolder;
}

TEST(ReportCoverage, StarsAreWantedOnceByTheirTrimmedNames)
{
    // Four names give two keys: the blanks around Sirius go, the second Algol is dropped, and so
    // is the empty name.
    EXPECT_EQ(KeysOf(StarSections({"Algol", " Sirius ", "Algol", ""})), QStringList({"Algol", "Sirius"}));
    // An empty list of stars still yields a file entry with its name.
    EXPECT_EQ(StarSections({}).FileName, QStringLiteral("Star.txt"));
}

} // namespace
