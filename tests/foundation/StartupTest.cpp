#include "foundation/StartupState.h"
#include "foundation/StaleSaveCopies.h"
#include "foundation/TimeRegionTexts.h"
#include "foundation/Language.h"
#include "mainwindow/Unit1Main.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DataFolder, FirstRunCopiesTheWholeFactoryTree)
{
    QTemporaryDir factory, user;
    WriteFile(factory.filePath("Settings/Main.dat"), "factory main\r\n");
    WriteFile(factory.filePath("Languages/English/Strings/Main.txt"), "text\r\n");
    QDir(factory.path()).mkpath("TRData/.Custom");

    EXPECT_TRUE(SeedDataFolder(factory.path(), user.path()).Failed.isEmpty());
    EXPECT_EQ(ReadFile(user.filePath("Settings/Main.dat")), "factory main\r\n");
    EXPECT_EQ(ReadFile(user.filePath("Languages/English/Strings/Main.txt")), "text\r\n");
    EXPECT_TRUE(QDir(user.filePath("TRData/.Custom")).exists());
}

TEST(DataFolder, UserFilesAreNeverOverwritten)
{
    QTemporaryDir factory, user;
    WriteFile(factory.filePath("Database.dat"), "");
    WriteFile(factory.filePath("Settings/Palette.dat"), "factory\r\n");
    WriteFile(user.filePath("Database.dat"), "my charts\r\n");

    SeedDataFolder(factory.path(), user.path());
    SeedDataFolder(factory.path(), user.path());
    EXPECT_EQ(ReadFile(user.filePath("Database.dat")), "my charts\r\n");
    EXPECT_EQ(ReadFile(user.filePath("Settings/Palette.dat")), "factory\r\n");
}

TEST(DataFolder, StartFromAnyFolderWorksInTheUserDataFolder)
{
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());

    PrepareStartupState();
    const QString working = QDir::currentPath();
    QDir::setCurrent(before);

    EXPECT_EQ(DataFolder, QString());
    EXPECT_TRUE(ProgramFolder.endsWith('/'));
    EXPECT_NE(QDir(working).canonicalPath(), QDir(elsewhere.path()).canonicalPath());
    EXPECT_TRUE(working.endsWith("zorvane")) << working.toStdString();
}

// The main window reads its settings and opens the current chart, so it
// starts in a user folder seeded with what it reads and draws.
TEST(MainWindow, OpensWithTheProgramTitleAndClosesCleanly)
{
    QTemporaryDir user;
    for (const char* folder : {"Settings", "Ephemeris", "Languages", "Images"})
        ASSERT_TRUE(SeedDataFolder(FactoryDataFolder() + '/' + folder, user.filePath(folder)).Failed.isEmpty());
    const QString before = QDir::currentPath();
    QDir::setCurrent(user.path());
    {
        TForm1 window;
        EXPECT_TRUE(window.windowTitle().endsWith("Zorvane")) << window.windowTitle().toStdString();
        window.show();
        QTimer::singleShot(0, &window, &QWidget::close);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.close());
    }
    QDir::setCurrent(before);
}

namespace {

// A user's folder seeded from one factory tree, then started with the next
// version's tree.
class Upgrade : public ::testing::Test {
protected:
    QString Old(const QString& name) const { return oldFactory.filePath(name); }
    QString New(const QString& name) const { return newFactory.filePath(name); }
    QString User(const QString& name) const { return user.filePath(name); }

    // The same file in both versions, with the given contents.
    void Ship(const QString& name, const QByteArray& oldBytes, const QByteArray& newBytes)
    {
        WriteFile(Old(name), oldBytes);
        WriteFile(New(name), newBytes);
    }
    SeedResult SeedOld() { return SeedDataFolder(oldFactory.path(), user.path()); }
    SeedResult SeedNew() { return SeedDataFolder(newFactory.path(), user.path()); }

    QTemporaryDir oldFactory, newFactory, user;
};

} // namespace

TEST_F(Upgrade, AFileStillAsSeededTakesTheNewVersion)
{
    Ship("Languages/English/Strings/Main.txt", "one\r\n", "one\r\ntwo\r\n");
    SeedOld();
    const SeedResult result = SeedNew();
    EXPECT_EQ(ReadFile(User("Languages/English/Strings/Main.txt")), "one\r\ntwo\r\n");
    EXPECT_TRUE(result.Failed.isEmpty());
    EXPECT_TRUE(result.KeptChanged.isEmpty());
    EXPECT_FALSE(QFile::exists(User("Languages/English/Strings/Main.txt.new")));
}

TEST_F(Upgrade, AChangedFileIsKeptTheNewVersionPutBesideAndToldOnce)
{
    Ship("Settings/Palette.dat", "red\r\n", "red\r\nblue\r\n");
    SeedOld();
    WriteFile(User("Settings/Palette.dat"), "my colours\r\n");

    EXPECT_EQ(SeedNew().KeptChanged, QStringList{"Settings/Palette.dat"});
    EXPECT_EQ(ReadFile(User("Settings/Palette.dat")), "my colours\r\n");
    EXPECT_EQ(ReadFile(User("Settings/Palette.dat.new")), "red\r\nblue\r\n");

    EXPECT_TRUE(SeedNew().KeptChanged.isEmpty());
    EXPECT_EQ(ReadFile(User("Settings/Palette.dat")), "my colours\r\n");
}

// Once the user has taken the new version over, the next version replaces
// the file again.
TEST_F(Upgrade, AFileTakenOverFromBesideIsReplacedByTheNextVersion)
{
    Ship("Settings/Palette.dat", "red\r\n", "red\r\nblue\r\n");
    SeedOld();
    WriteFile(User("Settings/Palette.dat"), "my colours\r\n");
    SeedNew();
    ASSERT_TRUE(QFile::remove(User("Settings/Palette.dat")));
    ASSERT_TRUE(QFile::rename(User("Settings/Palette.dat.new"), User("Settings/Palette.dat")));

    WriteFile(Old("Settings/Palette.dat"), "red\r\nblue\r\ngreen\r\n");
    EXPECT_TRUE(SeedOld().KeptChanged.isEmpty());
    EXPECT_EQ(ReadFile(User("Settings/Palette.dat")), "red\r\nblue\r\ngreen\r\n");
}

// A folder seeded by a version that kept no record of what it copied.
TEST_F(Upgrade, WithoutARecordOnlyAFileEqualToTheFactoryCountsAsSeeded)
{
    Ship("Settings/Orbs/Major.dat", "8\r\n", "8\r\n");
    Ship("Settings/Menu.dat", "10\r\n", "12\r\n");
    SeedOld();
    ASSERT_TRUE(QFile::remove(User(SeedManifestName)));

    EXPECT_EQ(SeedNew().KeptChanged, QStringList{"Settings/Menu.dat"});
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n");
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat.new")), "12\r\n");
    EXPECT_FALSE(QFile::exists(User("Settings/Orbs/Major.dat.new")));

    WriteFile(New("Settings/Orbs/Major.dat"), "9\r\n");
    EXPECT_TRUE(SeedNew().KeptChanged.isEmpty());
    EXPECT_EQ(ReadFile(User("Settings/Orbs/Major.dat")), "9\r\n");
}

// Without a record, a file that an earlier release shipped is the program's:
// the new version replaces it. Any other file is the user's and stays.
TEST_F(Upgrade, WithoutARecordAnEarlierFactoryVersionIsReplaced)
{
    Ship("Languages/English/Strings/Main.txt", "one\r\n", "one\r\ntwo\r\n");
    Ship("Settings/Menu.dat", "10\r\n", "12\r\n");
    const QByteArray oldHash = QCryptographicHash::hash("one\r\n", QCryptographicHash::Sha256).toHex();
    WriteFile(New(".earlier-versions"), oldHash + "\tLanguages/English/Strings/Main.txt\n" + oldHash
                                            + "\tSettings/Other.dat\n");
    SeedOld();
    ASSERT_TRUE(QFile::remove(User(SeedManifestName)));

    EXPECT_EQ(SeedNew().KeptChanged, QStringList{"Settings/Menu.dat"});
    EXPECT_EQ(ReadFile(User("Languages/English/Strings/Main.txt")), "one\r\ntwo\r\n");
    EXPECT_FALSE(QFile::exists(User("Languages/English/Strings/Main.txt.new")));
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n");
    EXPECT_FALSE(QFile::exists(User(".earlier-versions"))); // the list is the program's own
}

TEST_F(Upgrade, TheUsersOwnDataIsNeverReplaced)
{
    for (const char* name : {"Database.dat", "Settings/CurrentLocation.dat", "Settings/Main.dat",
                             "TRData/.Custom/Countries.dat"})
        Ship(name, "factory\r\n", "new factory\r\n");
    SeedOld();
    WriteFile(User("Database.dat"), "my charts\r\n");

    const SeedResult result = SeedNew();
    EXPECT_TRUE(result.KeptChanged.isEmpty());
    EXPECT_EQ(ReadFile(User("Database.dat")), "my charts\r\n");
    for (const char* name : {"Settings/CurrentLocation.dat", "Settings/Main.dat", "TRData/.Custom/Countries.dat"}) {
        EXPECT_EQ(ReadFile(User(name)), "factory\r\n") << name;
        EXPECT_FALSE(QFile::exists(User(QString(name) + ".new"))) << name;
    }
}

TEST_F(Upgrade, AFactoryFileOnlyTouchedChangesNothing)
{
    Ship("Settings/Average.dat", "1\r\n", "1\r\n");
    SeedOld();
    WriteFile(User("Settings/Average.dat"), "mine\r\n");
    QFile touched(Old("Settings/Average.dat"));
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTimeUtc().addDays(1), QFileDevice::FileModificationTime));
    touched.close();

    EXPECT_TRUE(SeedOld().KeptChanged.isEmpty());
    EXPECT_EQ(ReadFile(User("Settings/Average.dat")), "mine\r\n");
    EXPECT_FALSE(QFile::exists(User("Settings/Average.dat.new")));
}

TEST_F(Upgrade, ADamagedRecordIsReadAsNoRecord)
{
    Ship("Settings/Menu.dat", "10\r\n", "12\r\n");
    SeedOld();
    WriteFile(User(SeedManifestName), "garbage\r\n\t\t\r\nabc\tx\ty\tz\tSettings/Menu.dat\r\n");

    EXPECT_EQ(SeedNew().KeptChanged, QStringList{"Settings/Menu.dat"});
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n");
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat.new")), "12\r\n");
}

TEST_F(Upgrade, AVersionThatCannotBePutBesideIsReportedAndTriedAgain)
{
    Ship("Settings/Menu.dat", "10\r\n", "12\r\n");
    SeedOld();
    WriteFile(User("Settings/Menu.dat"), "mine\r\n");
    // A folder where the new version should go.
    ASSERT_TRUE(QDir().mkpath(User("Settings/Menu.dat.new/x")));

    const SeedResult failed = SeedNew();
    EXPECT_EQ(failed.Failed, QStringList{User("Settings/Menu.dat.new")});
    EXPECT_TRUE(failed.KeptChanged.isEmpty());

    ASSERT_TRUE(QDir(User("Settings/Menu.dat.new")).removeRecursively());
    EXPECT_EQ(SeedNew().KeptChanged, QStringList{"Settings/Menu.dat"});
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat.new")), "12\r\n");
}

// A start compares one stamp of the factory tree and of the user's copy of
// it with the one the last seeding kept, and walks through the files only
// when it differs: every change a walk would act on still reaches the
// user's folder.
TEST_F(Upgrade, AnUnchangedTreeIsNotWalkedAndEveryChangeIsSeeded)
{
    Ship("Settings/Menu.dat", "10\r\n", "10\r\n");
    Ship("Languages/English/Strings/Main.txt", "one\r\n", "one\r\n");
    Ship("TRData/gb/01.dat", "London\r\n", "London\r\n");
    EXPECT_EQ(SeedOld().FilesWalked, 3);
    EXPECT_EQ(SeedOld().FilesWalked, 0);

    // Rewritten in place.
    WriteFile(Old("Settings/Menu.dat"), "10\r\n11\r\n");
    EXPECT_EQ(SeedOld().FilesWalked, 3);
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n11\r\n");
    EXPECT_EQ(SeedOld().FilesWalked, 0);

    // Replaced by a file of the same size whose time is put back, as an
    // archive or a package tool leaves it.
    const QString main = Old("Languages/English/Strings/Main.txt");
    const QDateTime shipped = QFileInfo(main).lastModified();
    WriteFile(main + ".part", "two\r\n");
    ASSERT_TRUE(QFile::remove(main));
    ASSERT_TRUE(QFile::rename(main + ".part", main));
    {
        QFile replaced(main);
        ASSERT_TRUE(replaced.open(QIODevice::ReadWrite));
        ASSERT_TRUE(replaced.setFileTime(shipped, QFileDevice::FileModificationTime));
    }
    EXPECT_GT(SeedOld().FilesWalked, 0);
    EXPECT_EQ(ReadFile(User("Languages/English/Strings/Main.txt")), "two\r\n");

    // Removed by the user: the needed file comes back, the place file stays
    // removed, and the start after that has nothing to do.
    ASSERT_TRUE(QFile::remove(User("Settings/Menu.dat")));
    ASSERT_TRUE(QFile::remove(User("TRData/gb/01.dat")));
    const SeedResult removed = SeedOld();
    EXPECT_EQ(removed.PutBack, QStringList{"Settings/Menu.dat"});
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n11\r\n");
    EXPECT_EQ(SeedOld().FilesWalked, 0);
    EXPECT_FALSE(QFile::exists(User("TRData/gb/01.dat")));

    // Another factory tree is walked, whatever it holds.
    EXPECT_EQ(SeedNew().FilesWalked, 3);
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n");
    EXPECT_FALSE(QFile::exists(User("TRData/gb/01.dat")));
}

namespace {

// The list of a factory tree's files as the build writes it.
void WriteFactoryList(const QString& factory)
{
    QStringList lines;
    QDirIterator it(factory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(factory).relativeFilePath(path);
        if (relative == FactoryManifestName)
            continue;
        const QByteArray bytes = ReadFile(path);
        lines << QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) + '\t' +
                     QString::number(bytes.size()) + '\t' + relative;
    }
    lines.sort();
    WriteFile(QDir(factory).filePath(FactoryManifestName), (lines.join('\n') + '\n').toUtf8());
}

} // namespace

// A factory tree that lists its files is compared by that list alone: a start
// reads no status of its files. A new version comes with its new list and is
// seeded; the user's removals are still noticed, and the list itself never
// reaches the user's folder.
TEST_F(Upgrade, AListedTreeIsComparedByItsListAlone)
{
    Ship("Settings/Menu.dat", "10\r\n", "10\r\n");
    Ship("Languages/English/Strings/Main.txt", "one\r\n", "one\r\n");
    Ship("TRData/gb/01.dat", "London\r\n", "London\r\n");
    WriteFactoryList(oldFactory.path());
    EXPECT_EQ(SeedOld().FilesWalked, 3);
    EXPECT_EQ(SeedOld().FilesWalked, 0);
    EXPECT_FALSE(QFile::exists(User(FactoryManifestName)));

    // A file changed under an unchanged list is not looked at: the list
    // stands for the tree.
    WriteFile(Old("Settings/Menu.dat"), "10\r\n12\r\n");
    EXPECT_EQ(SeedOld().FilesWalked, 0);
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n");

    // The same change with its list is seeded, once.
    WriteFactoryList(oldFactory.path());
    EXPECT_EQ(SeedOld().FilesWalked, 3);
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n12\r\n");
    EXPECT_EQ(SeedOld().FilesWalked, 0);

    // Removed by the user: the needed file comes back, the place file stays
    // removed, and the start after that has nothing to do.
    ASSERT_TRUE(QFile::remove(User("Settings/Menu.dat")));
    ASSERT_TRUE(QFile::remove(User("TRData/gb/01.dat")));
    const SeedResult removed = SeedOld();
    EXPECT_EQ(removed.PutBack, QStringList{"Settings/Menu.dat"});
    EXPECT_EQ(SeedOld().FilesWalked, 0);
    EXPECT_FALSE(QFile::exists(User("TRData/gb/01.dat")));

    // Another tree with a list of its own is walked.
    WriteFactoryList(newFactory.path());
    EXPECT_EQ(SeedNew().FilesWalked, 3);
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n");
    EXPECT_FALSE(QFile::exists(User(FactoryManifestName)));
}

// A first seeding copies a listed file unread and takes its hash from the list, but only while
// the file is the listed size: one changed after the list was made is seeded with its own hash,
// so that the next version still finds it as seeded and replaces it.
TEST_F(Upgrade, AFileChangedSinceItsListIsSeededWithItsOwnHash)
{
    Ship("Settings/Menu.dat", "10\r\n", "20\r\n");
    Ship("Languages/English/Strings/Main.txt", "one\r\n", "one\r\ntwo\r\n");
    WriteFactoryList(oldFactory.path());
    WriteFactoryList(newFactory.path());
    WriteFile(Old("Settings/Menu.dat"), "10\r\n11\r\n");
    EXPECT_TRUE(SeedOld().Failed.isEmpty());
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "10\r\n11\r\n");
    EXPECT_EQ(ReadFile(User("Languages/English/Strings/Main.txt")), "one\r\n");

    const SeedResult upgraded = SeedNew();
    EXPECT_TRUE(upgraded.KeptChanged.isEmpty()) << upgraded.KeptChanged.join(' ').toStdString();
    EXPECT_EQ(ReadFile(User("Settings/Menu.dat")), "20\r\n");
    EXPECT_EQ(ReadFile(User("Languages/English/Strings/Main.txt")), "one\r\ntwo\r\n");
}

// What the user removed from the place tree (a time region, a region's
// cities, a user list) stays removed at every later start, also when a new
// version of the file ships; a file the program needs comes back and is
// named.
TEST(DataFolder, RemovedPlaceFilesStayRemovedAndNeededFilesComeBack)
{
    QTemporaryDir factory, newFactory, user;
    const QStringList files = {"TRData/countries.dat",   "TRData/gb/regions.dat", "TRData/gb/01.dat",
                               "TRData/timeregions/GB-London.tr", "TRData/.Custom/Countries.dat",
                               "Settings/Palette.dat",   "Settings/Main.dat",     "Database.dat"};
    for (const QString& file : files) {
        WriteFile(factory.filePath(file), file.toUtf8() + "\r\n");
        WriteFile(newFactory.filePath(file), file.toUtf8() + " new\r\n");
    }
    const SeedResult first = SeedDataFolder(factory.path(), user.path());
    EXPECT_TRUE(first.Failed.isEmpty());
    EXPECT_TRUE(first.PutBack.isEmpty());

    const QStringList removedByUser = {"TRData/timeregions/GB-London.tr", "TRData/gb/01.dat",
                                       "TRData/.Custom/Countries.dat"};
    const QStringList needed = {"TRData/countries.dat", "Settings/Palette.dat", "Settings/Main.dat", "Database.dat"};
    for (const QString& file : removedByUser + needed)
        ASSERT_TRUE(QFile::remove(user.filePath(file)));

    const SeedResult second = SeedDataFolder(factory.path(), user.path());
    QStringList putBack = second.PutBack;
    putBack.sort();
    QStringList expected = needed;
    expected.sort();
    EXPECT_EQ(putBack, expected);
    for (const QString& file : needed)
        EXPECT_EQ(ReadFile(user.filePath(file)), file.toUtf8() + "\r\n");

    const SeedResult third = SeedDataFolder(factory.path(), user.path());
    const SeedResult upgraded = SeedDataFolder(newFactory.path(), user.path());
    for (const SeedResult& result : {second, third, upgraded})
        EXPECT_TRUE(result.Failed.isEmpty());
    EXPECT_TRUE(third.PutBack.isEmpty());
    EXPECT_TRUE(upgraded.PutBack.isEmpty());
    for (const QString& file : removedByUser)
        EXPECT_FALSE(QFile::exists(user.filePath(file))) << file.toStdString();
    EXPECT_EQ(ReadFile(user.filePath("TRData/gb/regions.dat")), "TRData/gb/regions.dat new\r\n");
}

// A folder that never had a seed record (first start, or one made before the
// record) is filled silently: nothing in it was removed by the user.
TEST(DataFolder, AFolderWithoutRecordIsFilledWithoutNotice)
{
    QTemporaryDir factory, user;
    WriteFile(factory.filePath("TRData/timeregions/UTC.tr"), "00010101000000+00:00:00\r\n");
    WriteFile(factory.filePath("Settings/Palette.dat"), "factory\r\n");
    WriteFile(user.filePath("Settings/Main.dat"), "mine\r\n");
    const SeedResult result = SeedDataFolder(factory.path(), user.path());
    EXPECT_TRUE(result.PutBack.isEmpty());
    EXPECT_TRUE(QFile::exists(user.filePath("TRData/timeregions/UTC.tr")));
}

// The real start, in a home folder of its own: the user's folder seeded from
// the installed tree. A time-region file removed by the user is still gone
// after two starts; a removed palette returns, named in the message.
TEST(DataFolder, RealStartKeepsARemovedTimeRegionRemoved)
{
    QTemporaryDir home;
    struct HomeBack {
        QByteArray Old = qgetenv("HOME");
        ~HomeBack() { qputenv("HOME", Old); }
    } homeBack;
    qputenv("HOME", home.path().toUtf8());
    const QString before = QDir::currentPath();
    PrepareStartupState();
    const QString userFolder = QDir::currentPath();
    QDir::setCurrent(before);
    const QString region = userFolder + "/TRData/timeregions/GB-London.tr";
    const QString palette = userFolder + "/Settings/Palette.dat";
    ASSERT_TRUE(QFile::exists(region));
    ASSERT_TRUE(QFile::remove(region));
    ASSERT_TRUE(QFile::remove(palette));

    const QString loaded = MsgFilesPutBack;
    MsgFilesPutBack = "Put back:";
    const SeedResult second = PrepareStartupState();
    const SeedResult third = PrepareStartupState();
    QDir::setCurrent(before);
    const QStringList messages = SeedMessages(second);
    MsgFilesPutBack = loaded;

    EXPECT_FALSE(QFile::exists(region));
    EXPECT_TRUE(QFile::exists(palette));
    EXPECT_EQ(second.PutBack, QStringList{"Settings/Palette.dat"});
    EXPECT_EQ(messages, QStringList{"Put back:\nSettings/Palette.dat"});
    EXPECT_TRUE(third.PutBack.isEmpty());
    EXPECT_EQ(third.FilesWalked, 0);
    EXPECT_TRUE(userFolder.startsWith(home.path())) << userFolder.toStdString();
}

TEST(SeedMessages, NameTheFilesUnderTheirHeadlineAndStayShort)
{
    const QStringList loaded = ErrorTexts;
    ErrorTexts = QStringList(ErrorTextCount, QString());
    ErrorTexts[ErrorTextDataFolderIncomplete] = "Not copied:";
    ErrorTexts[ErrorTextFactoryVersionsBeside] = "Kept:";
    SeedResult result;
    EXPECT_TRUE(SeedMessages(result).isEmpty());
    result.Failed = QStringList{"a"};
    for (int i = 0; i < 25; ++i)
        result.KeptChanged << QString("f%1").arg(i);

    const QStringList messages = SeedMessages(result);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "Not copied:\na");
    const QStringList kept = messages[1].split('\n');
    ASSERT_EQ(kept.size(), 22);
    EXPECT_EQ(kept.first(), "Kept:");
    EXPECT_EQ(kept[20], "f19");
    EXPECT_EQ(kept.last(), "… +5");
    ErrorTexts = loaded;
}

// A process killed between an atomic save's link and its rename leaves a
// whole copy "Name.XXXXXX" beside Name; the next start removes those copies
// and nothing else: not a younger one (another instance may be saving), not
// one without its Name beside it, not a user's file of another shape, not a
// copy of a file the program never writes.
TEST(DataFolder, StartRemovesTheStaleCopiesOfInterruptedSaves)
{
    QTemporaryDir user;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime killedAt = now.addSecs(-StaleSaveCopySeconds - 5);
    struct Case {
        const char* Path;
        bool Old;
        bool Removed;
    };
    const Case cases[] = {
        {"Database.dat", true, false},
        {"Database.dat.aXbQcZ", true, true},
        {"Settings/Horary.dat", true, false},
        {"Settings/Horary.dat.KqxtYw", true, true},
        {"Settings/Orbs/C.dat", true, false},
        {"Settings/Orbs/C.dat.QwErTy", true, true},
        {"Settings/Palette.dat", true, false},
        {"Settings/Palette.dat.ZzAaBb", false, false},               // a save in progress
        {"Settings/Missing.dat.AbCdEf", true, false},                // no file it was saved for
        {"Settings/Palette.dat.2026-12-12-1405.damaged", true, false},
        {"Settings/Palette.dat.AbCdE", true, false},
        {"Settings/Palette.dat.AbCdEfG", true, false},
        {"Settings/Palette.dat.new", true, false},
        {"Settings/Palette.dat.Ab-dEf", true, false},
        {"Settings/Palette.dat.Ab3dEf", true, false},                // Qt's names hold letters only
        {"Database.dat.backup", true, false},                        // a user's own copies
        {"Database.dat.BEFORE", true, false},
        {"TRData/timeregions/GB-London.tr", true, false},
        {"TRData/timeregions/GB-London.tr.wQeRtY", true, true},
        {"notes.odt", true, false},
        {"notes.odt.AbCdEf", true, false},                           // not a file the program saves
    };
    for (const Case& c : cases) {
        WriteFile(user.filePath(c.Path), "whole\r\n");
        QFile file(user.filePath(c.Path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(c.Old ? killedAt : now, QFileDevice::FileModificationTime));
    }
    const QStringList removed = RemoveStaleSaveCopies(user.path(), now);
    for (const Case& c : cases) {
        EXPECT_EQ(QFile::exists(user.filePath(c.Path)), !c.Removed) << c.Path;
        EXPECT_EQ(removed.contains(user.filePath(c.Path)), c.Removed) << c.Path;
    }
    EXPECT_EQ(removed.size(), 4);
}

// The names the removal looks for are the ones this machine's Qt gives the
// temporary file of a save: the saved file's name, a dot and six letters.
TEST(DataFolder, SaveCopyNamesAreTheNamesQtGivesTemporaryFiles)
{
    QTemporaryDir folder;
    int accepted = 0;
    for (int i = 0; i < 64; ++i) {
        QTemporaryFile file(folder.filePath(QStringLiteral("Palette.dat.XXXXXX")));
        ASSERT_TRUE(file.open());
        const QString name = QFileInfo(file.fileName()).fileName();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Palette\\.dat\\.[A-Za-z]{6}$")).match(name).hasMatch())
            << name.toStdString();
        accepted += IsSaveCopyName(name) ? 1 : 0;
    }
    // Six random letters are of one case one time in 32.
    EXPECT_GT(accepted, 48);
}

// The same at a real start of the program, in its own data folder.
TEST(DataFolder, TheNextStartFindsNoCopyOfASaveKilledBeforeItsRename)
{
    const QString before = QDir::currentPath();
    PrepareStartupState();
    const QString userFolder = QDir::currentPath();
    const QString copy = userFolder + QStringLiteral("/Settings/Palette.dat.KlmNop");
    ASSERT_TRUE(QFile::exists(userFolder + QStringLiteral("/Settings/Palette.dat")));
    WriteFile(copy, ReadFile(userFolder + QStringLiteral("/Settings/Palette.dat")));
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    PrepareStartupState();
    QDir::setCurrent(before);
    EXPECT_FALSE(QFile::exists(copy));
}
