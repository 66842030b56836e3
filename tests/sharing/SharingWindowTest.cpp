// The sharing window in its four modes, used as a user would, and looked at
// in every language.
#include "foundation/Language.h"
#include "mainwindow/SettingsFileCheck.h"
#include "records/SectionTexts.h"
#include "records/Unit34Sharing.h"
#include "records/WindowRendering.h"
#include "sharing/SharingFixture.h"
#include "support/MessageHooks.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The single record of the test database. The restore test compares the whole file with it, so its
// run of spaces has to survive writing, backup and restore unchanged.
const QString Chart = QStringLiteral("19800615143000L19800615113000Anna                    F50N27030E31ua12Kyiv");

class SharingWindow : public SharingFolders {
protected:
    // The base SetUp goes first, since it prepares the data folder that Database.dat is written
    // to. LanguageFolder is saved before the language is switched, so TearDown puts back the value
    // from before the test.
    void SetUp() override
    {
        SharingFolders::SetUp();
        SavedLanguageFolder = LanguageFolder;
        UseLanguageForWindows(QStringLiteral("English"));
        Write(QStringLiteral("Database.dat"), {Chart});
    }
    void TearDown() override
    {
        // A test may end, or stop at a failed ASSERT, with another language in use, so English is
        // set again before the folder is put back.
        UseLanguageForWindows(QStringLiteral("English"));
        LanguageFolder = SavedLanguageFolder;
        SharingFolders::TearDown();
    }

    // Replaces what a window would ask its surroundings for: the folder chooser answers at once
    // with chosenFolder, and the clock stands still. The lambda holds its own copy of the path,
    // because the window outlives this call.
    std::unique_ptr<TForm34> Window(const QString& chosenFolder = {})
    {
        auto window = std::make_unique<TForm34>();
        window->Hooks.Languages = {QStringLiteral("English")};
        window->Hooks.Check = IsAcceptedSettingsFile;
        window->Hooks.EditMode = [] { return false; };
        window->ChooseFolder = [chosenFolder](const QString&, const QString&) { return chosenFolder; };
        window->Now = [] { return Timestamp(QStringLiteral("20261213234510")); };
        return window;
    }

    // Loads the texts at each call instead of keeping them, so that the expected text follows the
    // language set last.
    QString Text(int line) { return SectionText(LoadSectionTexts(QStringLiteral("Sharing"), SharingTextCount), line); }

    // A backup of the fixture, made through the window.
    QString MakeBackup()
    {
        // The destructor of this recorder installs the failing hook, not the one before it. Call
        // MakeBackup before a test creates its own recorder, or that one stops recording.
        RecordedMessages messages;
        Window(Shared.path())->BackupAll();
        EXPECT_EQ(messages.texts(), QStringList({MsgSaved}));
        const QStringList made = QDir(Shared.path()).entryList({QStringLiteral("Zorvane.Backup.*")}, QDir::Dirs);
        // ASSERT can't be used in a function that returns a value. The test runs on after a
        // failure here, so value(0) is used below, which gives an empty string for an empty list.
        EXPECT_EQ(made.size(), 1);
        return Shared.path() + QLatin1Char('/') + made.value(0);
    }

    QString SavedLanguageFolder;
};

TEST_F(SharingWindow, RestoreThroughTheWindowBringsBackTheDatabaseAndSaysSaved)
{
    const QString backup = MakeBackup();
    // Empties the database, so the record found at the end can only have come from the backup.
    Write(QStringLiteral("Database.dat"), {});
    auto window = Window(backup);
    ASSERT_TRUE(window->OpenRestore(true));
    EXPECT_EQ(window->windowTitle(), Text(2));
    EXPECT_FALSE(window->SharingCheckBoxes[ItemTexts]->isChecked());
    EXPECT_TRUE(window->SharingCheckBoxes[ItemDatabase]->isChecked());
    // Created only after the window is open: MakeBackup left the failing hook in place, so a
    // message during opening fails the test.
    RecordedMessages messages;
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_EQ(Read(QStringLiteral("Database.dat")), QStringList({Chart}));
    EXPECT_EQ(messages.texts(), QStringList({MsgSaved}));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SharingWindow, ABackupThatCannotBeWrittenIsReportedAndNeverCalledSaved)
{
    // A plain file stands where the chosen folder should be, so no folder can be created below it.
    WriteBytes(Shared.path() + QStringLiteral("/file"), "x");
    RecordedMessages messages;
    Window(Shared.path() + QStringLiteral("/file"))->BackupAll();
    // Stops the test here if nothing was recorded, as first() needs a list that isn't empty.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(Text(29)));
    EXPECT_FALSE(messages.texts().first().contains(MsgSaved));
}

TEST_F(SharingWindow, AFolderWithOnlyEditedTextsHasNothingToRestore)
{
    Write(QStringLiteral("Incoming/Report/English/Custom/Natal.txt"), {QStringLiteral("[1] x")});
    RecordedMessages messages;
    auto window = Window(DataFolder + QStringLiteral("Incoming"));
    EXPECT_FALSE(window->OpenRestore(false));
    EXPECT_EQ(messages.texts(), QStringList({Text(10)}));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SharingWindow, TheElectionalBoxAloneCopiesNothing)
{
    // This file is what makes the electional box available; the export test below has no such file
    // and finds the box disabled.
    Write(QStringLiteral("Languages/English/Report/Custom/ElectionalFormulas.txt"), {QStringLiteral("x")});
    auto window = Window();
    window->OpenExport();
    EXPECT_TRUE(window->SharingCheckBoxes[ItemElectional]->isEnabled());
    for (QCheckBox* box : window->SharingCheckBoxes)
        box->setChecked(false);
    EXPECT_FALSE(window->Button1->isEnabled());
    // Ticking this box leaves the button disabled; it takes another item, here the forecast one,
    // to enable it.
    window->SharingCheckBoxes[ItemElectional]->click();
    EXPECT_FALSE(window->Button1->isEnabled());
    window->SharingCheckBoxes[ItemForecast]->click();
    EXPECT_TRUE(window->Button1->isEnabled());
}

TEST_F(SharingWindow, ExportThroughTheWindowMakesASharingFolderAndStaysOpen)
{
    auto window = Window(Shared.path());
    window->OpenExport();
    EXPECT_FALSE(window->SharingCheckBoxes[ItemDatabase]->isChecked());
    EXPECT_FALSE(window->SharingCheckBoxes[ItemPlaceTree]->isEnabled());
    EXPECT_FALSE(window->SharingCheckBoxes[ItemElectional]->isEnabled());
    RecordedMessages messages;
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({MsgSaved}));
    const QStringList made = QDir(Shared.path()).entryList({QStringLiteral("Zorvane.Sharing.*")}, QDir::Dirs);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(Shared.path() + QLatin1Char('/') + made.first() + QStringLiteral("/Orbs/N.dat")));
    EXPECT_FALSE(QFileInfo::exists(Shared.path() + QLatin1Char('/') + made.first() + QStringLiteral("/Database.dat")));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SharingWindow, ThePreviousVersionModeShowsItsOwnCaptionsAndExportTheUsualOnesAgain)
{
    const QString old = Shared.path() + QStringLiteral("/old");
    // The files are empty: their names are enough for the window to open in this mode.
    for (const char* name : {"DataBase.dat", "Design", "XR", "Actual", "STRENGTH", "HORSET"})
        WriteBytes(old + QLatin1Char('/') + QLatin1String(name), "");
    QDir().mkpath(old + QStringLiteral("/Rectif"));
    auto window = Window(old);
    ASSERT_TRUE(window->OpenImportOld());
    EXPECT_EQ(window->windowTitle(), Text(5));
    EXPECT_EQ(window->SharingCheckBoxes[ItemPalette]->text(), Text(6));
    EXPECT_EQ(window->SharingCheckBoxes[ItemHorary]->text(), Text(7));
    EXPECT_FALSE(window->SharingCheckBoxes[ItemPalette]->isChecked());
    EXPECT_FALSE(window->SharingCheckBoxes[ItemAspectDisplay]->isEnabled());
    window->OpenExport();
    EXPECT_EQ(window->SharingCheckBoxes[ItemPalette]->text(), Text(11 + ItemPalette));
    EXPECT_EQ(window->SharingCheckBoxes[ItemFinding]->text(), Text(11 + ItemFinding));

    RecordedMessages messages;
    // Shared itself holds only the folder "old", so the files lie one level too deep to be found.
    EXPECT_FALSE(Window(Shared.path())->OpenImportOld());
    EXPECT_EQ(messages.texts(), QStringList({Text(10)}));
}

TEST_F(SharingWindow, FourModesInEveryLanguage)
{
    // One backup serves all languages; it is made before the loop, while English is in use.
    const QString backup = MakeBackup();
    const QString old = Shared.path() + QStringLiteral("/old");
    for (const char* name : {"DataBase.dat", "Design", "XR", "Actual", "STRENGTH", "HORSET"})
        WriteBytes(old + QLatin1Char('/') + QLatin1String(name), "");
    QDir().mkpath(old + QStringLiteral("/Rectif"));
    for (const QString& language : ShippedLanguages) {
        UseLanguageForWindows(language);
        for (int mode = 0; mode < 4; ++mode) {
            // A new window for each mode, created after the language switch, so nothing carries
            // over from the mode before.
            auto window = Window();
            switch (mode) {
            case 0: ASSERT_TRUE(window->OpenRestoreFolder(backup, true)); break;
            case 1: window->OpenExport(); break;
            case 2: ASSERT_TRUE(window->OpenRestoreFolder(backup, false)); break;
            case 3: ASSERT_TRUE(window->OpenImportOldFolder(old)); break;
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(window->windowTitle(), Text(2 + mode)) << language.toStdString();
            for (QCheckBox* box : window->SharingCheckBoxes)
                EXPECT_FALSE(box->text().isEmpty()) << language.toStdString();
            ExpectNothingCutOff(*window);
            SaveWindowPicture(*window, QStringLiteral("Sharing-%1-%2").arg(language).arg(mode));
        }
    }
}

} // namespace
