// The main window started headless on a fresh user folder.
#include "support/DeferredStart.h"
#include "UserFolder.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/MainStartup.h"
#include "mainwindow/Unit1Main.h"
#include "support/MessageHooks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Names are relative to Settings/, the folder that Digest puts in front of them. The close test
// walks this list twice and pairs the results by index.
const QStringList WrittenAtClose = {QStringLiteral("Main.dat"), QStringLiteral("Help.dat"),
                                    QStringLiteral("AspectDisplay.dat"), QStringLiteral("CurrentLocation.dat"),
                                    QStringLiteral("ChartPosition.dat"), QStringLiteral("Finding.dat")};

class MainWindowTest : public UserFolderTest {
protected:
    // Yields the 20-byte SHA-1 of the file, or an empty array when it cannot be opened. Two absent
    // files therefore compare equal, while a file that vanishes or appears between two calls shows
    // as a difference.
    QByteArray Digest(const QString& settingsFile)
    {
        QFile file(QStringLiteral("Settings/") + settingsFile);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                              : QByteArray();
    }

};

TEST_F(MainWindowTest, OpensOnTheCurrentMomentAndWritesItsSettingsBack)
{
    // Read before Start so that two clock readings bracket the chart's stamp. The bounds are
    // inclusive because both readings can be equal to it.
    const Timestamp before = NowUtcTimestamp();
    auto form = Start();
    EXPECT_EQ(ChartKind, QLatin1Char('C'));
    EXPECT_EQ(FirstChart.ChartLocation, QStringLiteral("51N29000E00gb01Greenwich"));
    EXPECT_GE(FirstChart.ChartUtcStamp, before);
    EXPECT_LE(FirstChart.ChartUtcStamp, NowUtcTimestamp());
    // Element 0 is the latitude in decimal degrees: 51N29 becomes 51 + 29/60, about 51.4833.
    EXPECT_NEAR(FirstChart.GeoPosition[0], 51 + 29 / 60.0, 1e-9);
    for (int p = 1; p <= 10; ++p)
        EXPECT_GE(FirstChart.PointLongitudes[p], 0.0) << p;
    // This compares addresses, so a separate list with equal contents would not pass.
    EXPECT_EQ(CurrentAspectList, &FirstChart.AspectList);
    // A first run takes the language from the locale; the geometry was reset.
    EXPECT_NE(LanguageName, QStringLiteral("0"));
    Stop(form);

    const MainFileSettings written = ReadMainSettings(QStringLiteral("Settings/"));
    EXPECT_EQ(written.LanguageName, LanguageName);
    EXPECT_TRUE(written.WindowStateText == QStringLiteral("wsMaximized")
                || written.WindowStateText == QStringLiteral("wsNormal"));
    EXPECT_EQ(ReadCurrentLocation(QStringLiteral("Settings/")), QStringLiteral("51N29000E00gb01Greenwich"));

    // Started again it reads what it wrote.
    WriteChartPosition(QStringLiteral("Settings/"), 2);
    // The 2 had to be written after the first Stop, because closing writes ChartPosition.dat
    // itself and could have replaced it.
    form = Start();
    EXPECT_EQ(ChartPositionIndex, 2);
    EXPECT_EQ(LanguageName, written.LanguageName);
    Stop(form);
    EXPECT_EQ(ReadChartPosition(QStringLiteral("Settings/")), 2);
}

TEST_F(MainWindowTest, SkipSaveOnCloseLeavesTheFilesUntouched)
{
    auto form = Start();
    std::vector<QByteArray> digests;
    for (const QString& name : WrittenAtClose)
        digests.push_back(Digest(name));
    // With the file gone, a save betrays itself by bringing it back, even if it would have written
    // the same bytes as before.
    QFile::remove(QStringLiteral("Settings/Finding.dat"));
    SkipSaveOnClose = true;
    // Changes a value that is saved at close. Otherwise a save could rewrite identical bytes and
    // the digests would not reveal it.
    ChartPositionIndex = 3;
    Stop(form);
    EXPECT_FALSE(QFile::exists(QStringLiteral("Settings/Finding.dat")));
    for (size_t i = 0; i < digests.size(); ++i) {
        // The digest of Finding.dat was taken before its removal, so it may differ although
        // nothing was saved.
        if (WrittenAtClose[static_cast<int>(i)] != QStringLiteral("Finding.dat")) {
            EXPECT_EQ(Digest(WrittenAtClose[static_cast<int>(i)]), digests[i]) << i;
        }
    }
}

TEST_F(MainWindowTest, MissingMainAndHelpFilesFallBackToTheirFactoryCopies)
{
    QFile::remove(QStringLiteral("Settings/Main.dat"));
    QFile::remove(QStringLiteral("Settings/Help.dat"));
    WriteTextLines(QStringLiteral("Settings/ChartPosition.dat"), {QStringLiteral("7")});
    // Must exist before Start so that it catches messages raised while the window is starting.
    RecordedMessages messages;
    auto form = Start();
    // The 7 written above is a readable number, yet it is refused and the index falls back to 0.
    EXPECT_EQ(ChartPositionIndex, 0);
    EXPECT_EQ(HelpWindowBounds[0], -999999);
    Stop(form);
    EXPECT_TRUE(QFile::exists(QStringLiteral("Settings/Main.dat")));
    // Only the damaged file is worth a word; the missing ones are simply restored.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("Settings/ChartPosition.dat")));
}

TEST_F(MainWindowTest, HandOffRecordOpensAtTheDeferredStart)
{
    // The fields are 14 digits of local time, a mode letter, 14 digits of universal time, the name
    // padded to 24 characters, one letter for gender or kind, and the location.
    const QString record = QStringLiteral("19800101120000G19800101110000")
                         + PadRightTo(QStringLiteral("Hand-off person"), 24) + QStringLiteral("F50N27030E31ua01Kyiv");
    WriteHandOffText(record);
    auto form = Start();
    // Start returns before the hand-off is opened, so the window still shows the current moment
    // here.
    EXPECT_EQ(ChartKind, QLatin1Char('C'));
    ASSERT_TRUE(WaitForDeferredStart(*form));
    // The record's letter F is a gender, which makes the kind N.
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(FirstChart.ChartName, QStringLiteral("Hand-off person"));
    // 12:00 local time less 11:00 universal time gives 3600 seconds.
    EXPECT_EQ(FirstChart.ZoneOffset, 3600);
    // The hand-off is used up on opening, so the next start does not open it again.
    EXPECT_FALSE(QFile::exists(QStringLiteral("OpenChart")));
    Stop(form);
}

TEST_F(MainWindowTest, ClosingBeforeTheDeferredStartIsClean)
{
    WriteHandOffText(QStringLiteral("UserGuide"));
    auto form = Start();
    // No wait for the deferred start comes between Start and Stop, so the window closes while it
    // is still pending.
    Stop(form);
    // The deferred start never ran, so the hand-off is still there for the next start.
    EXPECT_TRUE(QFile::exists(QStringLiteral("OpenChart")));
}

// The live chart at Kyiv: the offset in force now, as the system's time-zone
// database has it, and a new moment at every tick.
TEST_F(MainWindowTest, LiveChartFollowsThePresentWithTheOffsetInForceNow)
{
    WriteCurrentLocation(QStringLiteral("Settings/"), QStringLiteral("50N27030E31ua0QKyiv"));
    auto form = Start();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The expected offset is looked up, not fixed, because it depends on the day the test runs:
    // 7200 in winter, 10800 in summer.
    EXPECT_EQ(FirstChart.ZoneOffset, QTimeZone(QByteArrayLiteral("Europe/Kyiv")).offsetFromUtc(now));
    const Timestamp first = FirstChart.ChartUtcStamp;
    // Acts as a toggle despite its name: this call leaves Timer1 running and the second one stops
    // it.
    form->StopCurrentTime();
    EXPECT_TRUE(form->Timer1->isActive());
    // The clock ticks once a second; the chart moves on at a tick in a later second.
    EXPECT_TRUE(QTest::qWaitFor([&first] { return FirstChart.ChartUtcStamp > first; }, 120000));
    // Universal time goes first so that an offset east of Greenwich is positive. It shows that a
    // tick moves local and universal time together.
    EXPECT_EQ(SecondsBetween(FirstChart.ChartUtcStamp, ArrayToTimestamp(FirstChart.ChartTime)), FirstChart.ZoneOffset);
    form->StopCurrentTime();
    EXPECT_FALSE(form->Timer1->isActive());
    Stop(form);
}

TEST_F(MainWindowTest, LanguageAndScaleMenus)
{
    auto form = Start();
    QStringList scales;
    for (QAction* item : form->MenuScale->actions()) {
        scales << item->text();
        // Exactly the item whose name ends in the current index may be checked: with ScaleIndex 2,
        // that is Scale2.
        EXPECT_EQ(item->isChecked(), item->objectName() == QStringLiteral("Scale") + QString::number(ScaleIndex));
    }
    EXPECT_EQ(scales, (QStringList{"100%", "110%", "120%", "130%", "140%", "150%"}));
    QStringList languages;
    for (QAction* item : form->MenuLanguage->actions()) {
        if (!item->isCheckable())
            continue;
        languages << item->objectName();
        EXPECT_EQ(item->isChecked(), item->objectName() == LanguageName);
    }
    // Sorted so that the check does not depend on the order of the menu.
    languages.sort();
    EXPECT_EQ(languages, (QStringList{"English", "Russian", "Ukrainian"}));
    // Items of windows that do not exist yet are there but disabled.
    QMenu* chart = form->menuBar()->actions().first()->menu();
    ASSERT_NE(chart, nullptr);
    int disabled = 0;
    for (QAction* item : chart->actions())
        disabled += !item->isSeparator() && !item->isEnabled();
    EXPECT_GT(disabled, 0);
    Stop(form);
}

TEST_F(MainWindowTest, IncompleteRecordIsRefusedWhole)
{
    auto form = Start();
    // A copy, so that a recalculation by a refused record would show in the comparison at the end.
    const std::vector<double> before = FirstChart.PointLongitudes;
    const QString record = CurrentChartRecord;
    const QString complete = QStringLiteral("19800101120000G19800101110000") + PadRightTo(QStringLiteral("X"), 24)
                           + QStringLiteral("F50N27030E31ua0QKyiv");
    QString unknownKind = complete;
    // Index 53 is the gender or kind letter: 14 + 1 + 14 + 24 characters come before it.
    unknownKind[53] = QLatin1Char('Q');
    // The location starts at index 54, so 68 characters cut it inside the region code, after
    // "ua0". The second record breaks off within its universal time, and the third has full length
    // but an unknown letter.
    for (const QString& bad : {complete.left(68), QStringLiteral("19800101120000G1980010111"), unknownKind})
        EXPECT_THROW(form->ApplyUserDataString(bad), ZError) << bad.toStdString();
    // A record must be checked completely before any state changes: after three refusals the kind,
    // the current record and the positions are all as they were.
    EXPECT_EQ(ChartKind, QLatin1Char('C'));
    EXPECT_EQ(CurrentChartRecord, record);
    EXPECT_EQ(FirstChart.PointLongitudes, before);
    Stop(form);
}

} // namespace
