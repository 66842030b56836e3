/*
 * Checks the steps around a run of the program: preparing a restart for another language or scale,
 * mending the horary settings, handing a text to the next instance, and cleaning up at close. The
 * fixture moves the process into a seeded temporary folder, because the tests and the code they
 * call use paths relative to the current folder. The restart tests change global settings in
 * memory and read the files back, so what memory holds and what the disk holds differ until a
 * restart is accepted.
 */
#include "calculation/HorarySettings.h"
#include "foundation/Language.h"
#include "foundation/Folders.h"
#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/MainStartup.h"
#include "records/CurrentLocation.h"
#include "support/MessageHooks.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(MainStartup, LanguageCodeAndGlyphSize)
{
    // Case does not matter, and a name that is not known, even a single letter, gives English.
    EXPECT_EQ(LanguageCodeOf(QStringLiteral("Ukrainian")), QStringLiteral("uk"));
    EXPECT_EQ(LanguageCodeOf(QStringLiteral("RUSSIAN")), QStringLiteral("ru"));
    EXPECT_EQ(LanguageCodeOf(QStringLiteral("Deutsch")), QStringLiteral("en"));
    EXPECT_EQ(LanguageCodeOf(QStringLiteral("N")), QStringLiteral("en"));
    EXPECT_EQ(GlyphImageSize(0), 12);
    EXPECT_EQ(GlyphImageSize(3), 14);
    EXPECT_EQ(GlyphImageSize(5), 16);
}

class StartupFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Saved before the move, so that TearDown can take the process out of the folder before
        // Dir deletes it.
        Previous = QDir::currentPath();
        ASSERT_TRUE(SeedDataFolder(FactoryDataFolder() + QStringLiteral("/Settings"), Dir.path() + QStringLiteral("/Settings"))
                        .Failed.isEmpty());
        QDir::setCurrent(Dir.path());
        DataFolder.clear();
        SettingsFolder = QStringLiteral("Settings/");
        LoadMainSettingsFiles();
        // Fixed after the files are loaded, so the tests know which language and scale count as
        // current, whatever the seeded files say.
        LanguageName = QStringLiteral("English");
        SetScaleIndex(1);
        CurrentLocation = QStringLiteral("50N27030E31ua01Kyiv");
    }
    void TearDown() override { QDir::setCurrent(Previous); }

    QTemporaryDir Dir;
    QString Previous;
};

TEST_F(StartupFilesTest, LanguageSwitchWritesEverySettingBeforeTheRestart)
{
    AspectDisplaySettings[1] = QStringLiteral("N000000001");
    ChartPositionIndex = 3;
    const QString storedLocation = ReadCurrentLocation(QStringLiteral("Settings/"));
    const MainFileSettings current = CurrentMainSettings(QStringLiteral("wsNormal"), {10, 20, 900, 700});
    // The current language is no change, so nothing may be written: memory holds position 3 while
    // the file still gives 0.
    EXPECT_FALSE(PrepareRestart(QStringLiteral("English"), current));
    EXPECT_EQ(ReadChartPosition(QStringLiteral("Settings/")), 0); // nothing written
    ASSERT_TRUE(PrepareRestart(QStringLiteral("Russian"), current));
    const MainFileSettings main = ReadMainSettings(QStringLiteral("Settings/"));
    EXPECT_EQ(main.LanguageName, QStringLiteral("Russian"));
    EXPECT_EQ(main.MainWindowBounds, (WindowBounds{10, 20, 900, 700}));
    EXPECT_EQ(ReadAspectDisplay(QStringLiteral("Settings/"))[1], QStringLiteral("N000000001"));
    EXPECT_EQ(ReadChartPosition(QStringLiteral("Settings/")), 3);
    // The location is written when it is chosen; a restart never writes this
    // instance's copy over another instance's choice.
    EXPECT_EQ(ReadCurrentLocation(QStringLiteral("Settings/")), storedLocation);
}

TEST_F(StartupFilesTest, ScaleSwitchResetsTheGeometryAndKeepsTheOtherSettings)
{
    HelpWindowBounds = {1, 2, 3, 4};
    AspectDisplaySettings[4] = QStringLiteral("H000000001");
    const MainFileSettings current = CurrentMainSettings(QStringLiteral("wsMaximized"), {10, 20, 900, 700});
    // The same function takes a language name, or "Scale" with an index. SetUp made index 1
    // current, so the first call is refused and "Scale3" is the real change.
    EXPECT_FALSE(PrepareRestart(QStringLiteral("Scale1"), current));
    ASSERT_TRUE(PrepareRestart(QStringLiteral("Scale3"), current));
    const QStringList lines = ReadTextLines(QStringLiteral("Settings/Main.dat"));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("English"));
    EXPECT_EQ(lines[1], QStringLiteral("3"));
    // These are the window state, the four bounds and the automatic left and height. A state of
    // "0" has the window placed anew at the next start.
    for (int i = 2; i <= 8; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("0")) << i;
    EXPECT_EQ(lines[9], MainOptionFlags);
    // Memory holds {1, 2, 3, 4}, yet the factory bounds come back: a scale change must not save
    // the help window's old place.
    EXPECT_EQ(ReadHelpSettings(QStringLiteral("Settings/"), false).HelpWindowBounds, (WindowBounds{-999999, -999999, 0, 0}));
    EXPECT_EQ(ReadTextLines(QStringLiteral("Settings/Menu.dat")).value(1), QStringLiteral("12"));
    EXPECT_EQ(ReadAspectDisplay(QStringLiteral("Settings/"))[4], QStringLiteral("H000000001"));
}

// A user's horary settings are replaced only when the horary windows could
// not read them; fewer critical degrees is a choice, not damage.
TEST_F(StartupFilesTest, HorarySettingsAreReplacedOnlyWhenInvalid)
{
    const QString path = QStringLiteral("Settings/Horary.dat");
    const QStringList factory = ReadTextLines(QStringLiteral("Settings/Default/Horary.dat"));
    ASSERT_GE(factory.size(), 98);
    ASSERT_TRUE(IsValidHorarySettings(factory));
    // Seventy fixed lines come first, then any critical degrees. The entry added below, 12290060,
    // reads as sign 12, degree 29, minute 00, second 60, so sign and degree are at their upper
    // limits.
    QStringList mine = factory.mid(0, 70);
    mine[0] = QStringLiteral("17");
    mine << QStringLiteral("12290060"); // seconds are not held to a range
    // Copies the valid lines and changes one, so a case built with it differs from a good file in
    // a single place.
    const auto with = [&mine](int line, const QString& text) {
        QStringList lines = mine;
        lines[line] = text;
        return lines;
    };
    RecordedMessages messages;
    // No critical degree at all, and star marks written for a shorter star list.
    for (const QStringList& valid : {mine, mine.mid(0, 70), with(69, mine[69].left(97))}) {
        WriteTextLines(path, valid);
        EnsureHorarySettings();
        EXPECT_EQ(ReadTextLines(path), valid);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    // The last valid round carried one critical degree, and that one stays loaded.
    EXPECT_EQ(LoadedHorarySettings.CriticalDegreeList, mine.mid(70));
    const QList<QStringList> damaged = {
        mine.mid(0, 69),                         // the star marks are missing
        with(5, QStringLiteral("five")),         // a weight that is no number
        with(68, mine[68].left(57)),             // a preference flag short
        with(0, QStringLiteral("21")),           // a weight beyond its box
        with(57, QStringLiteral("121")),         // a star orb beyond 10 degrees
        with(62, QStringLiteral("2")),           // no third essential mode
        with(70, QStringLiteral("13000000")),    // no thirteenth sign
        with(70, QStringLiteral("01300000")),    // no thirtieth degree
        with(70, QStringLiteral("01006000")),    // no sixtieth minute
        with(70, QStringLiteral("0100000")),     // seven digits
    };
    for (const QStringList& lines : damaged) {
        WriteTextLines(path, lines);
        EnsureHorarySettings();
        EXPECT_EQ(ReadTextLines(path), factory);
    }
    EXPECT_EQ(messages.texts().size(), damaged.size());
    // One copy for each of the ten rounds means that no copy may take the name of an earlier one.
    EXPECT_EQ(QDir(QStringLiteral("Settings")).entryList({QStringLiteral("Horary.dat.*.damaged")}).size(),
              damaged.size());
}

TEST_F(StartupFilesTest, HandOffIsReadOnce)
{
    EXPECT_EQ(TakeHandOffText(), QString());
    WriteHandOffText(QStringLiteral("  UserGuide "));
    // Taking the text trims it and deletes the file, so a later start does not act on it again.
    EXPECT_EQ(TakeHandOffText(), QStringLiteral("UserGuide"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("OpenChart")));
}

TEST_F(StartupFilesTest, CloseRemovesTemporaryFilesAndUneditedReportCopies)
{
    ReportFolder = QStringLiteral("Report/");
    QDir().mkpath(QStringLiteral("Report/Custom"));
    QDir().mkpath(QStringLiteral("Report/Animation"));
    // Each file holds its own path as text, so a report and its Custom copy differ in content, and
    // their equal modification times must be what marks the copy as unedited.
    for (const QString& name : {QStringLiteral("DownloadData"), QStringLiteral("Table.tmp"),
                                QStringLiteral("Report/Animation/Predisposition.txt"), QStringLiteral("Report/A.txt"),
                                QStringLiteral("Report/B.txt"), QStringLiteral("Report/Custom/A.txt"),
                                QStringLiteral("Report/Custom/B.txt"), QStringLiteral("Report/Custom/Own.txt")})
        SaveTextUtf8(name, name);
    // One time shared by both A files and Report/B.txt. Custom/B.txt keeps its creation time,
    // about three days later, so it counts as edited; Own.txt has no original to match.
    const QDateTime shipped = QDateTime::currentDateTimeUtc().addDays(-3);
    for (const QString& name : {QStringLiteral("Report/A.txt"), QStringLiteral("Report/Custom/A.txt"),
                                QStringLiteral("Report/B.txt")}) {
        QFile file(name);
        // ReadWrite opens the file without truncating it, and setFileTime works only on an open
        // file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(shipped, QFileDevice::FileModificationTime));
    }
    DeleteTemporaryFiles();
    CleanUnchangedReportCopies();
    for (const QString& gone : {QStringLiteral("DownloadData"), QStringLiteral("Table.tmp"),
                                QStringLiteral("Report/Animation/Predisposition.txt"), QStringLiteral("Report/Custom/A.txt")})
        EXPECT_FALSE(QFile::exists(gone)) << gone.toStdString();
    for (const QString& kept : {QStringLiteral("Report/Custom/B.txt"), QStringLiteral("Report/Custom/Own.txt"),
                                QStringLiteral("Report/A.txt")})
        EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
}

} // namespace
