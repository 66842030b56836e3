// Backup, export and restore of the user's data, on a fixture data folder.
#include "foundation/ReportCopies.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/SettingsFileCheck.h"
#include "records/ChartDatabase.h"
#include "records/Sharing.h"
#include "records/TimeRegions.h"
#include "sharing/SharingFixture.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fills a data folder with charts, events, places and report texts, then runs backup, export and
// restore on it and compares files byte for byte or line by line. Most tests either back up,
// damage the data and restore, or write a small Backup or Incoming folder by hand and restore from
// that. What a restore may touch is set by a SharingChoice, one flag per item. The outcome
// separates write failures, files refused by a check, and chart records added or skipped.
QString Record(const QString& name, const QString& place = QStringLiteral("Kyiv"))
{
    // The name is padded to 24 characters, so the fields after it start at a fixed offset. A
    // longer name would not be cut and would shift them.
    return QStringLiteral("19800615143000L19800615113000") + name.leftJustified(24, QLatin1Char(' ')) +
           QStringLiteral("F50N27030E31ua12") + place;
}

const QStringList Languages = {QStringLiteral("English"), QStringLiteral("Russian")};
// A fixed moment keeps the backup's timestamp independent of the clock.
const Timestamp BackupMoment = QStringLiteral("20261213234510");

SharingChoice Every()
{
    SharingChoice all;
    all.fill(true);
    return all;
}

class BackupRestore : public SharingFolders {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the files below are added to the data folder
        // it provides.
        SharingFolders::SetUp();
        Write(QStringLiteral("Database.dat"), {Record(QStringLiteral("Anna")), Record(QStringLiteral("Boris"))});
        // An event file is named by its chart's first time, sex and coordinates: 19800615143000,
        // F, 50N27030E31. Anna and Boris share all of these, so the one file fits both.
        Write(QStringLiteral("Rectification/19800615143000F50N27030E31.dat"), {QStringLiteral("01061995")});
        Write(QStringLiteral("TRData/.Custom/Countries.dat"), {QStringLiteral("zzMy Country")});
        Write(QStringLiteral("TRData/.Custom/ua/12.dat"), {QStringLiteral("50N27030E31My Village")});
        for (const QString& language : Languages) {
            Write(QStringLiteral("Languages/%1/TopCountries.dat").arg(language), {QStringLiteral("ua")});
            Write(QStringLiteral("Languages/%1/Report/Custom/Natal.txt").arg(language), {QStringLiteral("[1] mine")});
            Write(QStringLiteral("Languages/%1/Report/Custom/HoraryFormulas.txt").arg(language), {QStringLiteral("h")});
            Write(QStringLiteral("Languages/%1/Report/Custom/FindingObject.txt").arg(language), {QStringLiteral("f")});
            Write(QStringLiteral("Languages/%1/Report/Custom/ElectionalFormulas.txt").arg(language), {QStringLiteral("e")});
        }
    }

    // The files of the user's data that the items cover.
    QMap<QString, QByteArray> UserData()
    {
        // Paths are relative to the data folder. Factory defaults, lock files and three settings
        // files are dropped, so neither the comparisons nor Spoil() touch them.
        QMap<QString, QByteArray> files = TreeBytes(DataFolder);
        files.removeIf([](const auto& entry) {
            const QString& path = entry.key();
            return path.startsWith(QStringLiteral("Settings/Default/")) || path.contains(QStringLiteral("/Default/")) ||
                   path == QStringLiteral("Settings/Main.dat") || path == QStringLiteral("Settings/Help.dat") ||
                   path == QStringLiteral("Settings/TimeZoneService.dat") || path.endsWith(QStringLiteral(".lock"));
        });
        return files;
    }

    // Every file of the user's data changed or removed, as a disaster or a
    // colleague's settings would leave them.
    void Spoil()
    {
        // The list is taken before anything is deleted, so the loop does not walk a folder that is
        // changing. Database.dat is emptied instead of removed, which leaves a restore an existing
        // database without records.
        const QMap<QString, QByteArray> files = UserData();
        for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
            if (it.key() == QStringLiteral("Database.dat"))
                WriteBytes(DataFolder + it.key(), QByteArray());
            else
                QFile::remove(DataFolder + it.key());
        }
    }
};

TEST_F(BackupRestore, RestoreOfABackupGivesBackEveryFileByteForByteAndASecondRestoreChangesNothing)
{
    const QMap<QString, QByteArray> before = UserData();
    // With the third argument true the empty choice does not limit the backup: the items listed
    // below are all found in it. The export test passes false and a real choice instead.
    const SharingOutcome backup = BackUpData(Shared.path(), {}, true, Languages, false, BackupMoment);
    ASSERT_TRUE(backup.Ok()) << backup.Failed.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QFileInfo(backup.Folder).fileName().left(15), QStringLiteral("Zorvane.Backup."));
    // A finished backup must not leave a folder with the .partial suffix beside it.
    EXPECT_FALSE(QFileInfo::exists(backup.Folder + QStringLiteral(".partial")));

    Spoil();
    // Guards the test itself: if Spoil() changed nothing, the comparison after the restore would
    // prove nothing.
    ASSERT_NE(UserData(), before);
    const SharingChoice found = ItemsInFolder(backup.Folder, false);
    for (const int item : {ItemDatabase, ItemPalette, ItemOrbs, ItemAspectDisplay, ItemChart, ItemLocation,
                           ItemCustomPlaces, ItemCoordinator, ItemAverage, ItemForecast, ItemHighlight,
                           ItemHighlightSets, ItemRectification, ItemTexts, ItemHorary, ItemFinding, ItemElectional})
        EXPECT_TRUE(found[item]) << item;
    EXPECT_FALSE(found[ItemPlaceTree]);

    // Every() also asks for the place tree, which this backup does not hold. An item that is
    // chosen but absent must not make the outcome fail.
    const SharingOutcome restored = RestoreData(backup.Folder, Every(), Languages, false, IsAcceptedSettingsFile);
    ASSERT_TRUE(restored.Ok()) << restored.Failed.join(QLatin1Char(' ')).toStdString()
                               << restored.Rejected.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(restored.AddedRecords, 2);
    const QMap<QString, QByteArray> after = UserData();
    // Comparing the names first catches files that are missing or extra; the loop then names each
    // file whose bytes differ.
    EXPECT_EQ(after.keys(), before.keys());
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();

    // Now both records are already in the database, so they are skipped as duplicates, and the
    // files must come out unchanged.
    const SharingOutcome again = RestoreData(backup.Folder, Every(), Languages, false, IsAcceptedSettingsFile);
    EXPECT_TRUE(again.Ok());
    EXPECT_EQ(again.AddedRecords, 0);
    EXPECT_EQ(again.SkippedRecords, 2);
    EXPECT_EQ(UserData(), before);
}

TEST_F(BackupRestore, MergeAddsNewValidRecordsOnTopInTheBackupsOrderAndSkipsTheRest)
{
    // This record is Boris's line with "Kyiv" cut to "Ky", so its whole text occurs inside an
    // existing line. A duplicate test by substring would drop it; only a comparison of whole
    // records keeps it.
    const QString shortened = Record(QStringLiteral("Boris"), QStringLiteral("Ky")); // a valid line inside another
    Write(QStringLiteral("Backup/Database.dat"),
          {Record(QStringLiteral("Clara")), Record(QStringLiteral("Anna")), QStringLiteral("not a chart"),
           Record(QStringLiteral("Dmytro")), shortened, Record(QStringLiteral("Clara")), Record(QStringLiteral("Eva"))});
    SharingChoice database{};
    database[ItemDatabase] = true;
    const SharingOutcome merged = RestoreData(DataFolder + QStringLiteral("Backup"), database, Languages, false, {});
    EXPECT_TRUE(merged.Ok());
    // Clara, Dmytro, the shortened Boris and Eva are added. Anna is already there, "not a chart"
    // is invalid and the second Clara repeats a line of the same backup, which makes three
    // skipped. Skipped lines do not turn the outcome into a failure.
    EXPECT_EQ(merged.AddedRecords, 4);
    EXPECT_EQ(merged.SkippedRecords, 3);
    EXPECT_EQ(Read(QStringLiteral("Database.dat")),
              QStringList({Record(QStringLiteral("Clara")), Record(QStringLiteral("Dmytro")), shortened,
                           Record(QStringLiteral("Eva")), Record(QStringLiteral("Anna")), Record(QStringLiteral("Boris"))}));
}

TEST_F(BackupRestore, AFailedBackupIsReportedAndLeavesNoFolder)
{
    // A file where the folder should be: no one can write there, whatever
    // the permissions of the user running the test.
    WriteBytes(Shared.path() + QStringLiteral("/taken"), "x");
    const SharingOutcome outcome = BackUpData(Shared.path() + QStringLiteral("/taken"), {}, true, Languages, false,
                                              BackupMoment);
    EXPECT_FALSE(outcome.Ok());
    EXPECT_FALSE(outcome.Failed.isEmpty());
    EXPECT_TRUE(outcome.Folder.isEmpty());
    // Only folders are listed, so the file "taken" does not count, while a half-made backup folder
    // would.
    EXPECT_EQ(QDir(Shared.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(BackupRestore, ARestoreIntoATargetThatCannotBeWrittenNamesTheFile)
{
    const SharingOutcome backup = BackUpData(Shared.path(), {}, true, Languages, false, BackupMoment);
    ASSERT_TRUE(backup.Ok());
    QDir(DataFolder + QStringLiteral("Rectification")).removeRecursively();
    // A plain file now stands where the event folder belongs, so no event file can be created
    // below that path.
    WriteBytes(DataFolder + QStringLiteral("Rectification"), "not a folder");
    SharingChoice events{};
    events[ItemRectification] = events[ItemForecast] = true;
    const SharingOutcome restored = RestoreData(backup.Folder, events, Languages, false, IsAcceptedSettingsFile);
    EXPECT_FALSE(restored.Ok());
    // Two items were chosen, yet one failure is expected: the forecast item must not fail along
    // with the events.
    ASSERT_EQ(restored.Failed.size(), 1);
    EXPECT_TRUE(restored.Failed.first().contains(QStringLiteral("Rectification")));
}

TEST_F(BackupRestore, ASettingsFileThatFailsItsCheckIsLeftOutAndTheUsersFileStays)
{
    const QByteArray palette = ReadFileBytes(SettingsFolder + QStringLiteral("Palette.dat"));
    const QByteArray orbs = ReadFileBytes(SettingsFolder + QStringLiteral("Orbs/N.dat"));
    Write(QStringLiteral("Backup/Palette.dat"), {QStringLiteral("1,2,3")});
    QStringList badOrbs = Read(QStringLiteral("Settings/Orbs/N.dat"));
    // The sixth line is cut to eight characters, which spoils the file while all its other lines
    // stay valid.
    badOrbs[5] = badOrbs[5].left(8);
    Write(QStringLiteral("Backup/Orbs/N.dat"), badOrbs);
    // This file is good and belongs to the same item as the bad N.dat. It must still arrive, since
    // a refusal covers one file and not the whole item.
    Write(QStringLiteral("Backup/Orbs/S.dat"), Read(QStringLiteral("Settings/Orbs/Default/S.dat")));
    SharingChoice chosen{};
    chosen[ItemPalette] = chosen[ItemOrbs] = true;
    const SharingOutcome outcome =
        RestoreData(DataFolder + QStringLiteral("Backup"), chosen, Languages, false, IsAcceptedSettingsFile);
    EXPECT_EQ(outcome.Rejected.size(), 2);
    EXPECT_EQ(ReadFileBytes(SettingsFolder + QStringLiteral("Palette.dat")), palette);
    EXPECT_EQ(ReadFileBytes(SettingsFolder + QStringLiteral("Orbs/N.dat")), orbs);
    EXPECT_EQ(Read(QStringLiteral("Settings/Orbs/S.dat")), Read(QStringLiteral("Settings/Orbs/Default/S.dat")));
}

TEST_F(BackupRestore, AnEventFileWithALineThatIsNoEventIsLeftOutAndTheChartsOwnStays)
{
    const QString name = QStringLiteral("Rectification/19800615143000F50N27030E31.dat");
    // The second line starts with kind 99, which is no event kind. One such line refuses the whole
    // file; its valid first line is not merged in.
    Write(QStringLiteral("Incoming/") + name, {QStringLiteral("01061995"), QStringLiteral("99061995")});
    Write(QStringLiteral("Incoming/Rectification/19900101120000M50N27030E31.dat"), {QStringLiteral("02121999")});
    SharingChoice events{};
    events[ItemRectification] = true;
    // No settings check is passed, so the refusal of the event file cannot depend on that
    // callback.
    const SharingOutcome outcome = RestoreData(DataFolder + QStringLiteral("Incoming"), events, Languages, false, {});
    ASSERT_EQ(outcome.Rejected.size(), 1);
    EXPECT_TRUE(outcome.Rejected.first().endsWith(name));
    EXPECT_EQ(Read(name), QStringList({QStringLiteral("01061995")}));
    // This chart had no event file before, and the refusal of the other file does not hold it
    // back.
    EXPECT_EQ(Read(QStringLiteral("Rectification/19900101120000M50N27030E31.dat")), QStringList({QStringLiteral("02121999")}));
}

TEST_F(BackupRestore, HoraryFindingAndElectionalTextsGoOnlyWithTheirOwnItems)
{
    // Gate is the item that must be chosen, in addition to the texts, for the file Name to be
    // copied.
    struct Case {
        int Gate;
        const char* Name;
    };
    const Case cases[] = {{ItemHorary, "HoraryFormulas.txt"},
                          {ItemFinding, "FindingObject.txt"},
                          {ItemElectional, "ElectionalFormulas.txt"}};
    for (const Case& c : cases) {
        for (const bool gateOpen : {false, true}) {
            SharingChoice chosen{};
            chosen[ItemTexts] = true;
            chosen[c.Gate] = gateOpen;
            const SharingOutcome exported =
                BackUpData(Shared.path(), chosen, false, Languages, false, AddSecondsTimestamp(BackupMoment, c.Gate * 2 + gateOpen));
            ASSERT_TRUE(exported.Ok());
            // A backup keeps reports under Report/<language>/Custom, while the data folder keeps
            // them under Languages/<language>/Report/Custom.
            const QString copy = exported.Folder + QStringLiteral("/Report/English/Custom/") + QLatin1String(c.Name);
            EXPECT_EQ(QFileInfo::exists(copy), gateOpen) << c.Name;
            EXPECT_TRUE(QFileInfo::exists(exported.Folder + QStringLiteral("/Report/English/Custom/Natal.txt")));

            // And back: the gate decides again on the way in.
            const QString own = DataFolder + QStringLiteral("Languages/English/Report/Custom/") + QLatin1String(c.Name);
            // With the user's file gone, its existence after the restore shows whether the restore
            // wrote it.
            QFile::remove(own);
            SharingChoice restore{};
            restore[ItemTexts] = true;
            restore[c.Gate] = gateOpen;
            Write(QStringLiteral("Incoming/Report/English/Custom/") + QLatin1String(c.Name), {QStringLiteral("theirs")});
            RestoreData(DataFolder + QStringLiteral("Incoming"), restore, Languages, false, {});
            EXPECT_EQ(QFileInfo::exists(own), gateOpen) << c.Name;
            // The file is put back because the next round's export needs it as a source.
            Write(QStringLiteral("Languages/English/Report/Custom/") + QLatin1String(c.Name), {QStringLiteral("mine")});
        }
    }
}

TEST_F(BackupRestore, ARestoredEditedTextOutlivesTheClean_upOfUneditedCopies)
{
    const QString report = DataFolder + QStringLiteral("Languages/English/Report/");
    Write(QStringLiteral("Languages/English/Report/Natal.txt"), {QStringLiteral("[1] shipped")});
    const QDateTime shippedTime = QFileInfo(report + QStringLiteral("Natal.txt")).lastModified();
    // The backup's copy carries the shipped file's time, as a copy made by a
    // tool that keeps file times would.
    Write(QStringLiteral("Incoming/Report/English/Custom/Natal.txt"), {QStringLiteral("[1] my own words")});
    {
        // The inner block closes the file, so its changed time is in place before the restore
        // reads it.
        QFile incoming(DataFolder + QStringLiteral("Incoming/Report/English/Custom/Natal.txt"));
        ASSERT_TRUE(incoming.open(QIODevice::ReadWrite));
        ASSERT_TRUE(incoming.setFileTime(shippedTime, QFileDevice::FileModificationTime));
    }
    // Without the user's own copy, the text found at the end can only have come from the restore.
    QFile::remove(report + QStringLiteral("Custom/Natal.txt"));
    SharingChoice texts{};
    texts[ItemTexts] = true;
    ASSERT_TRUE(RestoreData(DataFolder + QStringLiteral("Incoming"), texts, Languages, false, {}).Ok());
    RemoveUneditedReportCopies(report);
    // The moment passed lies thirty days ahead of the clock, and the restored text must outlast
    // this call as well as the one before it.
    CleanCustomReports(report, QDateTime::currentDateTime().addDays(30));
    EXPECT_EQ(Read(QStringLiteral("Languages/English/Report/Custom/Natal.txt")), QStringList({QStringLiteral("[1] my own words")}));
}

TEST_F(BackupRestore, ExportStartsWithTheItemsAColleagueCanUse)
{
    const SharingChoice outsideEditMode = ExportChoice(false, Languages);
    const SharingChoice inEditMode = ExportChoice(true, Languages);
    for (int item = 0; item < SharingItemCount; ++item) {
        // The database, palette, location and rectification events are not in this list, so an
        // export must not start with them in either mode. Edit mode adds just the place tree and
        // the coordinator.
        const bool usual = item == ItemOrbs || item == ItemAspectDisplay || item == ItemChart ||
                           item == ItemCustomPlaces || item == ItemAverage || item == ItemForecast ||
                           item == ItemHighlight || item == ItemHighlightSets || item == ItemTexts ||
                           item == ItemHorary || item == ItemFinding || item == ItemElectional;
        EXPECT_EQ(outsideEditMode[item], usual) << item;
        EXPECT_EQ(inEditMode[item], usual || item == ItemPlaceTree || item == ItemCoordinator) << item;
    }
    for (const QString& language : Languages)
        QFile::remove(DataFolder + QStringLiteral("Languages/%1/Report/Custom/ElectionalFormulas.txt").arg(language));
    // The starting choice also depends on the files present: with the electional text gone in both
    // languages, its item is off.
    EXPECT_FALSE(ExportChoice(false, Languages)[ItemElectional]);
}

TEST_F(BackupRestore, FolderSideNamesAreFoundWithoutRegardToCase)
{
    Write(QStringLiteral("Incoming/database.DAT"), {Record(QStringLiteral("Zoe"))});
    Write(QStringLiteral("Incoming/palette.dat"), Read(QStringLiteral("Settings/Default/Palette.dat")));
    const SharingChoice found = ItemsInFolder(DataFolder + QStringLiteral("Incoming"), false);
    EXPECT_TRUE(found[ItemDatabase]);
    EXPECT_TRUE(found[ItemPalette]);
    SharingChoice chosen{};
    chosen[ItemDatabase] = chosen[ItemPalette] = true;
    EXPECT_TRUE(RestoreData(DataFolder + QStringLiteral("Incoming"), chosen, Languages, false, IsAcceptedSettingsFile).Ok());
    // Added records go on top, so Zoe comes first. The result is read under the usual name
    // Database.dat, although the incoming file was spelled differently.
    EXPECT_EQ(Read(QStringLiteral("Database.dat")).first(), Record(QStringLiteral("Zoe")));
}

} // namespace
