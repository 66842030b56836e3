/*
 * Checks how settings files are read, written and repaired. The fixture gives each of its tests a
 * temporary folder seeded with the source tree's live files and their factory copies, so files can
 * be damaged or deleted there. A read gives the stored values or, if the file is missing or
 * malformed, the factory ones. A malformed file must also raise one message and be kept aside,
 * while a missing one falls back silently. Messages and kept copies add up over a whole test, so
 * repairs are counted after the reads that cause them.
 */
#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainSettings.h"
#include "support/MessageHooks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A settings folder holding a copy of the shipped factory files.
class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Folder = Dir.path() + QStringLiteral("/Settings/");
        QDir().mkpath(Folder + FactorySubfolder);
        const QString factory = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
        // The empty name stands for the settings folder itself, so the live files and their
        // factory copies are both seeded. QFile::copy does not create folders, which is why mkpath
        // runs first.
        for (const QString& sub : {QString(), FactorySubfolder})
            for (const QString& name : QDir(factory + sub).entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(factory + sub + name, Folder + sub + name));
    }
    void Write(const QString& name, const QStringList& lines) { WriteTextLines(Folder + name, lines); }
    // Opened without the text flag, so the carriage returns before each newline stay visible. A
    // file that cannot be opened gives the same empty array as an empty file.
    QByteArray Bytes(const QString& name)
    {
        QFile file(Folder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The damaged copies of a settings file kept aside so far.
    qsizetype Asides(const QString& name) const
    {
        return QDir(Folder).entryList({name + QStringLiteral(".*.damaged")}, QDir::Files).size();
    }
    // Each repair is told once and keeps the damaged file aside.
    void ExpectRepaired(const QString& name, qsizetype times)
    {
        // The count is a total for the whole test, since nothing clears Messages between repairs.
        // Calling this again with the same number therefore shows that the reads in between
        // repaired nothing.
        EXPECT_EQ(Messages.texts().size(), times) << Messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(Asides(name), times);
        for (const QString& text : Messages.texts())
            EXPECT_TRUE(text.contains(Folder + name)) << text.toStdString();
    }

    QTemporaryDir Dir;
    QString Folder;
    RecordedMessages Messages;
};

TEST_F(SettingsFolderTest, MainSettingsRoundTrip)
{
    MainFileSettings settings;
    settings.LanguageName = QStringLiteral("Russian");
    settings.ScaleIndex = 3;
    settings.WindowStateText = QStringLiteral("wsMaximized");
    settings.MainWindowBounds = {10, -20, 1100, 800};
    settings.AutoPlacedLeft = 11;
    settings.AutoPlacedHeight = 792;
    settings.MainOptionFlags = QStringLiteral("010101010101");
    WriteMainSettings(Folder, settings);
    // Ten lines: language, scale, window state, then left, top, width and height, the automatic
    // left and height, and the option flags. The -20 shows that a negative top is kept.
    EXPECT_EQ(Bytes(MainSettingsFile),
              "Russian\r\n3\r\nwsMaximized\r\n10\r\n-20\r\n1100\r\n800\r\n11\r\n792\r\n010101010101\r\n");
    const MainFileSettings read = ReadMainSettings(Folder);
    EXPECT_EQ(read.LanguageName, settings.LanguageName);
    EXPECT_EQ(read.ScaleIndex, 3);
    EXPECT_EQ(read.WindowStateText, settings.WindowStateText);
    EXPECT_EQ(read.MainWindowBounds, settings.MainWindowBounds);
    EXPECT_EQ(read.AutoPlacedLeft, 11);
    EXPECT_EQ(read.AutoPlacedHeight, 792);
    EXPECT_EQ(read.MainOptionFlags, settings.MainOptionFlags);
}

TEST(MainSettings, OptionFlagsFillWithOnes)
{
    // Flags are brought to twelve characters: "01" gains ten ones, an empty text becomes twelve
    // ones, and sixteen zeros are cut to twelve.
    EXPECT_EQ(NormalizeOptionFlags(QStringLiteral("01")), QStringLiteral("011111111111"));
    EXPECT_EQ(NormalizeOptionFlags(QString()), QStringLiteral("111111111111"));
    EXPECT_EQ(NormalizeOptionFlags(QStringLiteral("0000000000000000")), QStringLiteral("000000000000"));
}

TEST_F(SettingsFolderTest, MainSettingsIntegerLineSkipsItsRemainder)
{
    // Two lenient cases in one file: "2 scale" still counts as 2, and the tenth line is left out,
    // so the option flags come back as twelve ones.
    Write(MainSettingsFile, {QStringLiteral("English"), QStringLiteral("2 scale"), QStringLiteral("wsNormal"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("700"),
                             QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("0")});
    const MainFileSettings read = ReadMainSettings(Folder);
    EXPECT_EQ(read.ScaleIndex, 2);
    EXPECT_EQ(read.MainWindowBounds, (WindowBounds{5, 6, 700, 500}));
    EXPECT_EQ(read.MainOptionFlags, QStringLiteral("111111111111"));
}

// Every damaged form falls back to the factory copy (a first run).
TEST_F(SettingsFolderTest, DamagedMainSettingsFallBackToFactoryCopy)
{
    const QList<QStringList> damaged = {
        {},                                                     // empty
        {QStringLiteral("English"), QStringLiteral("9")},       // scale beyond 5, short
        {QStringLiteral("English"), QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("0")},                                  // scale 6
        {QStringLiteral("English"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("x"),
         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("0")},                                  // not an integer
    };
    for (const QStringList& lines : damaged) {
        Write(MainSettingsFile, lines);
        const MainFileSettings read = ReadMainSettings(Folder);
        EXPECT_EQ(read.LanguageName, QStringLiteral("0")) << lines.join(u'|').toStdString();
        EXPECT_EQ(read.ScaleIndex, 0);
    }
    // Four damaged forms, four repairs. The deletion below leaves the total at four, so a missing
    // file is neither reported nor kept aside.
    ExpectRepaired(MainSettingsFile, damaged.size());
    QFile::remove(Folder + MainSettingsFile);
    EXPECT_EQ(ReadMainSettings(Folder).LanguageName, QStringLiteral("0"));
    ExpectRepaired(MainSettingsFile, damaged.size());
}

// Geometry that no screen has is damage: such a window would not fit in memory.
TEST_F(SettingsFolderTest, MainSettingsHoldWindowsAScreenCanShow)
{
    // All the lines parse and the scale is in range, so only the geometry (left -200, top 5, width
    // 99999, height 500) can make this file count as damaged.
    Write(MainSettingsFile, {QStringLiteral("English"), QStringLiteral("1"), QStringLiteral("wsNormal"),
                             QStringLiteral("-200"), QStringLiteral("5"), QStringLiteral("99999"),
                             QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("0")});
    EXPECT_EQ(ReadMainSettings(Folder).MainWindowBounds, (WindowBounds{0, 0, 0, 0}));
    ExpectRepaired(MainSettingsFile, 1);
}

TEST_F(SettingsFolderTest, WithoutAnyFactoryCopyTheStartStopsWithTheDamagedFactoryError)
{
    QFile::remove(Folder + MainSettingsFile);
    QFile::remove(FactoryPath(Folder, MainSettingsFile));
    try {
        ReadMainSettings(Folder);
        // Reached only if the read returns; without it the test would pass when nothing is thrown.
        ADD_FAILURE() << "no copy is left to start from";
    } catch (const ZError& error) {
        EXPECT_EQ(error.kind(), ZError::Kind::DamagedFactory);
        EXPECT_TRUE(error.detail().contains(MainSettingsFile));
    }
}

TEST_F(SettingsFolderTest, HelpSettingsRoundTripAndFallback)
{
    // Sixteen different numbers, so two windows exchanged on writing or reading would show: the
    // second group is MeaningWindowBounds and the fourth DistancesWindowBounds.
    HelpFileSettings settings{{{1, 2, 3, 4}}, {{5, 6, 7, 8}}, {{9, 10, 11, 12}}, {{13, 14, 15, 16}}};
    WriteHelpSettings(Folder, settings);
    HelpFileSettings read = ReadHelpSettings(Folder, false);
    EXPECT_EQ(read.DistancesWindowBounds, (WindowBounds{13, 14, 15, 16}));
    EXPECT_EQ(read.MeaningWindowBounds, (WindowBounds{5, 6, 7, 8}));
    // After a geometry reset the factory copy is read even though the file is fine.
    EXPECT_EQ(ReadHelpSettings(Folder, true).HelpWindowBounds, (WindowBounds{-999999, -999999, 0, 0}));
    QFile::remove(Folder + HelpSettingsFile);
    EXPECT_EQ(ReadHelpSettings(Folder, false).AspectsWindowBounds, (WindowBounds{-999999, -999999, 0, 0}));
    // Four windows of four numbers need sixteen lines. Fifteen are one short, so even the valid
    // first number is dropped for the factory's.
    Write(HelpSettingsFile, QStringList(15, QStringLiteral("1")));
    EXPECT_EQ(ReadHelpSettings(Folder, false).HelpWindowBounds[0], -999999);
    ExpectRepaired(HelpSettingsFile, 1);
}

TEST_F(SettingsFolderTest, ChartPositionAcceptsOnlyTheOfferedPositions)
{
    // Blanks around the number are accepted, but 4, 255, -1, a word and an empty line give 0. The
    // five repairs counted after the loop show that these zeros come from the fallback.
    const struct {
        QString text;
        int expected;
    } cases[] = {{QStringLiteral("2"), 2}, {QStringLiteral(" 3 "), 3}, {QStringLiteral("4"), 0},
                 {QStringLiteral("255"), 0}, {QStringLiteral("-1"), 0}, {QStringLiteral("two"), 0},
                 {QString(), 0}};
    for (const auto& c : cases) {
        Write(ChartPositionFile, {c.text});
        EXPECT_EQ(ReadChartPosition(Folder), c.expected) << c.text.toStdString();
    }
    ExpectRepaired(ChartPositionFile, 5);
    WriteChartPosition(Folder, 1);
    EXPECT_EQ(Bytes(ChartPositionFile), "1\r\n");
    EXPECT_EQ(ReadChartPosition(Folder), 1);
}

TEST_F(SettingsFolderTest, FindingPointsFallBackWhenMalformed)
{
    const QString factory = ReadFindingPoints(Folder);
    EXPECT_EQ(factory.size(), 12);
    WriteFindingPoints(Folder, QStringLiteral("901211010101"));
    EXPECT_EQ(ReadFindingPoints(Folder), QStringLiteral("901211010101"));
    // A weight is a digit 0-9; an underscore is none.
    for (const QString& bad : {QStringLiteral("44321"), QStringLiteral("4432a1111111"),
                               QStringLiteral("443211111112"), QStringLiteral("9_1211010101")}) {
        // The writer stores the text unchecked and the reader judges it. "443211111112" is twelve
        // digits long and still refused: it ends in 2, while the accepted "901211010101" holds
        // just 0 and 1 from its fifth character on.
        WriteFindingPoints(Folder, bad);
        EXPECT_EQ(ReadFindingPoints(Folder), factory) << bad.toStdString();
    }
    ExpectRepaired(FindingFile, 4);
}

TEST_F(SettingsFolderTest, AverageMotionsNeedEveryPointLine)
{
    const QStringList factory = ReadAverageMotions(Folder, true);
    ASSERT_EQ(factory.size(), AverageMotionCount);
    EXPECT_EQ(factory[1], QStringLiteral("+0.9856"));
    QStringList mine = factory;
    mine[3] = QStringLiteral("+1.2000");
    WriteAverageMotions(Folder, mine);
    EXPECT_EQ(ReadAverageMotions(Folder, false), mine);
    // A short file, or one with a malformed entry, reads as the factory copy.
    WriteAverageMotions(Folder, mine.mid(0, 25));
    // The valid +1.2000 at index 3 is lost with the rest: a short file is not filled up line by
    // line.
    EXPECT_EQ(ReadAverageMotions(Folder, false), factory);
    mine[3] = QStringLiteral("1.20000");
    WriteAverageMotions(Folder, mine);
    EXPECT_EQ(ReadAverageMotions(Folder, false), factory);
    ExpectRepaired(AverageFile, 2);
}

// The shipped mean motions against the bodies' sidereal periods (days):
// 360 / period, plus the precession of the equinoxes (tropical longitudes).
TEST_F(SettingsFolderTest, ShippedAverageMotionsMatchTheSiderealPeriods)
{
    const QStringList motions = ReadAverageMotions(Folder, true);
    // Arcseconds a year turned into degrees a day: 50.29 / 3600 / 365.25 is about 0.0000382.
    const double precession = 50.29 / 3600 / 365.25;
    // The code is the index into the list. Code 1 expects 360 / 365.25636 + 0.0000382, about
    // 0.98565, which +0.9856 meets within 1e-4. The negative period of code 25 gives a backward
    // motion of about -0.0529. Code 2, at about 13.176, has room for only three decimals in seven
    // characters, hence its wider tolerance.
    const struct {
        int code;
        double period;
        double tolerance;
    } bodies[] = {{1, 365.25636, 1e-4}, {2, 27.321661, 1e-3}, {5, 686.98, 1e-3},  {6, 4332.59, 1e-4},
                  {7, 10759.22, 1e-4}, {8, 30688.5, 1e-4},  {9, 60182.0, 1e-4}, {10, 90560.0, 1e-4},
                  {19, 3232.6, 1e-3},  {25, -6798.38, 1e-4}};
    for (const auto& body : bodies)
        EXPECT_NEAR(motions.at(body.code).toDouble(), 360 / body.period + precession, body.tolerance) << body.code;
    // Mercury and Venus keep the Sun's pace on average.
    EXPECT_NEAR(motions.at(3).toDouble(), motions.at(1).toDouble(), 2e-4);
    EXPECT_NEAR(motions.at(4).toDouble(), motions.at(1).toDouble(), 2e-4);
}

TEST(MainSettings, AverageMotionText)
{
    // A valid text has seven characters: a sign, then digits with one point among them. The
    // decimals give way to the whole part, from +0.9856 to +360.99.
    for (const QString& good : {QStringLiteral("+0.9856"), QStringLiteral("-0.0529"), QStringLiteral("+13.176"),
                                QStringLiteral("+360.99")})
        EXPECT_TRUE(IsAverageMotionText(good)) << good.toStdString();
    // One broken rule each: no sign, six characters, no digit before the point, two points, a
    // comma for the point, no point at all.
    for (const QString& bad : {QStringLiteral("0.98560"), QStringLiteral("+0.985"), QStringLiteral("+.98560"),
                               QStringLiteral("+0.9.56"), QStringLiteral("+0,9856"), QStringLiteral("+098560")})
        EXPECT_FALSE(IsAverageMotionText(bad)) << bad.toStdString();
}

TEST_F(SettingsFolderTest, AspectDisplayHoldsOneLinePerKind)
{
    QStringList lines = ReadAspectDisplay(Folder);
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], QStringLiteral("C111111110"));
    // A line is a kind letter and nine digits, and the letter is tied to the position: index 4
    // belongs to H.
    lines[4] = QStringLiteral("H000000001");
    WriteAspectDisplay(Folder, lines);
    EXPECT_EQ(ReadAspectDisplay(Folder), lines);
    // Index 4 is present and valid among these nineteen lines, yet it returns to the factory text,
    // because one missing line makes the whole file count as damaged.
    WriteAspectDisplay(Folder, lines.mid(0, 19));
    EXPECT_EQ(ReadAspectDisplay(Folder)[4], QStringLiteral("H111111110"));
    lines[4] = QStringLiteral("N000000001"); // wrong kind at its place
    WriteAspectDisplay(Folder, lines);
    EXPECT_EQ(ReadAspectDisplay(Folder)[4], QStringLiteral("H111111110"));
    ExpectRepaired(AspectDisplayFile, 2);
}

TEST_F(SettingsFolderTest, CurrentLocationInRangeIsKeptAndDamageIsRepaired)
{
    // Two latitude digits, N or S, two minute digits; three longitude digits, E or W, two minute
    // digits; two country letters, two region characters, then the name, which may be absent. This
    // one is 51°29' north, 0°00' east.
    EXPECT_EQ(ReadCurrentLocation(Folder), QStringLiteral("51N29000E00gb01Greenwich"));
    for (const QString& good : {QStringLiteral("50N27030E31ua01"), QStringLiteral("90S00180W00aq01Pole"),
                                QStringLiteral("00N00000E00gb01Null Island")}) {
        WriteCurrentLocation(Folder, good);
        EXPECT_EQ(ReadCurrentLocation(Folder), good);
    }
    EXPECT_TRUE(Messages.texts().isEmpty());
    // Each text breaks one rule and keeps the others, so that no check can hide behind another.
    // The colon and the slash are the direct neighbours of the digits in ASCII, which an
    // off-by-one range test would let through.
    const QStringList damaged = {
        QStringLiteral("50N27030E31ua0"),           // shorter than a location
        QStringLiteral("99N29000E00gb01Greenwich"), // latitude beyond the pole
        QStringLiteral("90N30000E00gb01Greenwich"), // minutes past 90°
        QStringLiteral("51N60000E00gb01Greenwich"), // 60 minutes
        QStringLiteral("51N29181E00gb01Greenwich"), // longitude beyond 180°
        QStringLiteral("9:N29000E00gb01Greenwich"), // not a number
        QStringLiteral("51X29000E00gb01Greenwich"), // neither north nor south
        QStringLiteral("51N29000E00GB01Greenwich"), // country codes are lower case
        QStringLiteral("51N29000E00gb/.Greenwich"), // region codes are letters and digits
    };
    for (const QString& location : damaged) {
        WriteCurrentLocation(Folder, location);
        EXPECT_EQ(ReadCurrentLocation(Folder), QStringLiteral("51N29000E00gb01Greenwich")) << location.toStdString();
    }
    ExpectRepaired(CurrentLocationFile, damaged.size());
    QFile::remove(Folder + CurrentLocationFile);
    EXPECT_EQ(ReadCurrentLocation(Folder), QStringLiteral("51N29000E00gb01Greenwich"));
    ExpectRepaired(CurrentLocationFile, damaged.size());
}

// A damaged "Default" copy is restored from the installed tree, never
// reported as a file that cannot be read, and the user's own file stays.
TEST_F(SettingsFolderTest, DamagedDefaultCopyIsRestoredFromTheInstalledTree)
{
    const QString saved = QDir::currentPath();
    // The "Settings/" used below is relative, so the process moves into the temporary folder to
    // make it name the same files as Folder.
    QDir::setCurrent(Dir.path());
    QStringList mine = ReadAverageMotions(Folder, false);
    mine[3] = QStringLiteral("+1.2000");
    WriteAverageMotions(Folder, mine);
    const QString defaultCopy = FactorySubfolder + AverageFile;
    Write(defaultCopy, {QStringLiteral("+0.98")});
    // The user's own file is whole and is returned in spite of the damaged factory copy; the next
    // read asks for that copy.
    EXPECT_EQ(ReadAverageMotions(QStringLiteral("Settings/"), false), mine);
    EXPECT_EQ(ReadAverageMotions(QStringLiteral("Settings/"), true)[1], QStringLiteral("+0.9856"));
    EXPECT_EQ(ReadTextLines(Folder + defaultCopy),
              ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/Average.dat"))));
    ASSERT_EQ(Messages.texts().size(), 1);
    EXPECT_TRUE(Messages.texts()[0].contains(QStringLiteral("Settings/Default/Average.dat")));
    EXPECT_FALSE(Messages.texts()[0].contains(QStringLiteral("read or write")));
    QDir::setCurrent(saved);
}

TEST_F(SettingsFolderTest, CoordinatorUrlFallsBackWhenEmpty)
{
    const QString factory = ReadCoordinatorUrl(Folder);
    EXPECT_TRUE(factory.endsWith(u'/'));
    Write(CoordinatorFile, {QString()});
    EXPECT_EQ(ReadCoordinatorUrl(Folder), factory);
    ExpectRepaired(CoordinatorFile, 1);
}

TEST_F(SettingsFolderTest, MenuFontSizeFollowsTheScale)
{
    // The three values fit 10 plus half the index, divided by the second argument: 10 / 1.25 gives
    // the 8 of the last one.
    EXPECT_EQ(MenuFontSizeForScale(1, 1.0), 10); // 10.5 rounds to even
    EXPECT_EQ(MenuFontSizeForScale(3, 1.0), 12); // 11.5 rounds to even
    EXPECT_EQ(MenuFontSizeForScale(0, 1.25), 8);
    Write(MenuFontFile, {QStringLiteral("Tahoma"), QStringLiteral("9"), QStringLiteral("1"), QString(),
                         QString(), QString()});
    WriteMenuFontSize(Folder, 12);
    EXPECT_EQ(Bytes(MenuFontFile), "Tahoma\r\n12\r\n1\r\n\r\n\r\n\r\n");
    // With no file to change, the writer still has to leave a complete one of six lines. value(1)
    // yields an empty text when the line is missing, so a short file fails the check without an
    // out-of-range access.
    QFile::remove(Folder + MenuFontFile);
    WriteMenuFontSize(Folder, 11);
    EXPECT_EQ(ReadTextLines(Folder + MenuFontFile).value(1), QStringLiteral("11"));
    EXPECT_EQ(ReadTextLines(Folder + MenuFontFile).size(), 6);
}

} // namespace
