// The chart settings window on a temporary settings tree: filling writes
// nothing, each control rewrites its own value, Apply reaches every selected
// kind.
#include "SettingsWindowFixture.h"
#include "calculation/ChartSettings.h"
#include "calculation/ChartSettingsEdits.h"
#include "settings/SettingsKindList.h"
#include "settings/Unit14ChartSettings.h"
#include "support/FileBytes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

namespace {

// Exercises the window by clicking its controls or calling its handlers, then compares the lines
// it holds in ChartSettingsLines with the files on disk. Edits change only those lines until
// Button1Click writes them to the selected kinds. The menu commands work on whole files and take
// their folder from ChosenFolder, so a test sets that before calling them.
class ChartWindowTest : public SettingsWindowTest {
protected:
    // The callback reads ChosenFolder when a menu command asks for a folder, so a test may set it
    // after opening. It captures the fixture, which must outlive the form.
    std::unique_ptr<TForm14> Open(QChar kind)
    {
        auto form = std::make_unique<TForm14>(ReadKindNames());
        form->Kinds->ChooseFolder = [this](const QString&, const QString&) { return ChosenFolder; };
        form->Kinds->LoadKind(kind);
        return form;
    }
    QString ChosenFolder;
};

TEST_F(ChartWindowTest, OpeningAKindWithAnUnknownRulerAndA35MinuteCuspOrbWritesNothing)
{
    QStringList lines = ReadTextLines(UserFile("Chart", 'N'));
    lines[6] = QStringLiteral("Rule1 ,5,4,3,2,1,3,4,10,6,7,8,14");
    lines[12] = QStringLiteral("Horb  035");
    WriteTextLines(UserFile("Chart", 'N'), lines);
    // Both odd values have to pass as a valid file, or the test would not be about values that
    // only the controls cannot show.
    ASSERT_TRUE(IsValidChartSettingsFile(UserFile("Chart", 'N')));
    const QByteArray before = FileBytes(UserFile("Chart", 'N'));

    auto form = Open('N');
    EXPECT_EQ(form->ChartSettingsLines, lines);
    // The list goes in steps of 15 minutes, so item 2 is 30' and nothing matches 35 exactly. The
    // stored 035 must survive this approximate display.
    EXPECT_EQ(form->ComboBox4->currentIndex(), 2) << "35' shows as 30'";
    EXPECT_EQ(form->RulerBoxes[0][11]->currentIndex(), 0) << "a code the list lacks shows as none";
    // Applying without an edit saves the lines as loaded, not the values the controls show, so the
    // bytes stay the same.
    form->Button1Click();
    EXPECT_EQ(FileBytes(UserFile("Chart", 'N')), before);
    EXPECT_EQ(Messages.last(), "The settings have been saved for the selected chart kinds.");
}

TEST_F(ChartWindowTest, EachControlRewritesItsOwnValue)
{
    auto form = Open('C');
    QStringList expected = form->ChartSettingsLines;
    form->PointCheckBoxes[1]->click(); // the Moon
    // The check boxes count from 0 and WithPointShown from 1, so box 1 is point 2.
    expected = WithPointShown(expected, 2, false);
    EXPECT_EQ(form->ChartSettingsLines, expected);
    EXPECT_EQ(form->ChartSettingsLines.at(0).mid(6, 2), "10") << "the Sun stays, the Moon goes";
    form->RulerBoxes[0][0]->setCurrentIndex(11);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit form->RulerBoxes[0][0]->activated(11);
    expected = WithSignRuler(expected, 0, 0, 11);
    // The file holds a code, not the list position: item 11 is written as 23.
    EXPECT_TRUE(form->ChartSettingsLines.at(6).startsWith("Rule1 ,23,"));
    emit form->ComboBox4->activated(40);
    // Item 40 at 15 minutes a step gives 40 * 15 = 600.
    EXPECT_EQ(form->ChartSettingsLines.at(12), "Horb  600");
    emit form->ComboBox3->activated(0);
    EXPECT_EQ(form->ChartSettingsLines.at(11), "Hpol  7");
    form->CheckBox[6]->click();
    EXPECT_EQ(form->ChartSettingsLines.at(3), "Aberr 0");
    form->RadioGroup1->button(2)->click();
    EXPECT_EQ(form->ChartSettingsLines.at(1), "Level 3");
    const QStringList edited = form->ChartSettingsLines;
    form->InputSettings();
    EXPECT_EQ(form->ChartSettingsLines, edited) << "refilling writes nothing";
}

TEST_F(ChartWindowTest, ApplyToThreeKindsWritesThreeIdenticalFilesThatReload)
{
    auto form = Open('C');
    form->PointCheckBoxes[1]->click();
    // Rows 0, 5 and 12 are the kinds C, B and G.
    SelectKinds(form->Kinds->ListBox1, {0, 5, 12});
    form->Button1Click();
    ExpectKindFiles("Chart", "CBG", form->ChartSettingsLines, IsValidChartSettingsFile);
    EXPECT_EQ(form->Kinds->SelectedKinds(), "CBG") << "the three stay selected";
}

TEST_F(ChartWindowTest, ExternalOpenAndCopyCheckTheFolderFirst)
{
    auto form = Open('C');
    ChosenFolder = ExternalFolderWith("Chart", "C");
    // N.dat exists but is invalid, and there is no file for Relocation, so the copy below meets
    // both problems at once.
    WriteTextLines(ChosenFolder + "/N.dat", {"not a settings file"});
    form->Kinds->ListBox1->setCurrentRow(1);
    form->Kinds->MenuOpenFromExternalFolderClick();
    EXPECT_EQ(Messages.last(), MainText223);
    EXPECT_EQ(form->Kinds->Kind(), QLatin1Char('C'));
    // Select adds row 2 and keeps row 1 selected, so the copy is asked for two kinds.
    form->Kinds->ListBox1->setCurrentRow(2, QItemSelectionModel::Select);
    const QByteArray natal = FileBytes(UserFile("Chart", 'N'));
    form->Kinds->MenuApplyFromExternalFolderClick();
    EXPECT_EQ(FileBytes(UserFile("Chart", 'N')), natal);
    EXPECT_TRUE(Messages.last().contains(MsgFileNotInFolder));
    EXPECT_TRUE(Messages.last().contains(MainText223));
    EXPECT_TRUE(Messages.last().contains("Relocation"));
}

TEST_F(ChartWindowTest, ASnapshotThatCannotBeWrittenIsReported)
{
    auto form = Open('C');
    // A file where the new folder's parent should be.
    ChosenFolder = Folder.path() + "/plain-file";
    WriteTextLines(ChosenFolder, {"x"});
    form->Kinds->MenuSaveCurrentClick();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().contains("could not be saved")) << Messages.first().toStdString();

    ChosenFolder = Folder.path() + "/Snapshots";
    QDir().mkpath(ChosenFolder);
    form->Kinds->MenuSaveCurrentClick();
    EXPECT_EQ(Messages.last(), MsgSaved);
    const QStringList made = QDir(ChosenFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.first().startsWith("Zorvane.Chart."));
    // A snapshot takes the files of all 20 kinds, not just the one that is open.
    EXPECT_EQ(QDir(ChosenFolder + "/" + made.first()).entryList(QDir::Files).size(), 20);
}

} // namespace
