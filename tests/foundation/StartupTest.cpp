#include "foundation/StartupState.h"
#include "mainwindow/Unit1Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

    EXPECT_TRUE(SeedDataFolder(factory.path(), user.path()).isEmpty());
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
        ASSERT_TRUE(SeedDataFolder(FactoryDataFolder() + '/' + folder, user.filePath(folder)).isEmpty());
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
