// The orb settings window on a temporary settings tree: filling writes
// nothing, the orb editor writes only its own cell, and the kind menu's
// copies say what they did for which kinds.
#include "SettingsWindowFixture.h"
#include "calculation/OrbEdits.h"
#include "calculation/OrbSettings.h"
#include "settings/OrbGrid.h"
#include "settings/SettingsKindList.h"
#include "settings/Unit13OrbSettings.h"
#include "support/FileBytes.h"

#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>

namespace {

// Runs the orb window by selecting grid cells and calling its handlers, then compares
// OrbSettingsLines with the files. A double click opens an editor on the selected cell,
// Button1Click confirms it into the lines, and Button4Click writes the lines to the selected
// kinds. The grid counts its headings as row and column 0, so helpers that take orb rows and
// columns get both numbers less one.
constexpr int MoonRow = 2;          // grid row of orb row 1
constexpr int FortuneRow = 22;      // grid row of orb row 21
constexpr int ConjunctionColumn = 1;

class OrbWindowTest : public SettingsWindowTest {
protected:
    // ChosenFolder is read when a menu command asks for a folder, so a test can still change it
    // after this returns. The form must not outlive the fixture that the callback captures.
    std::unique_ptr<TForm13> Open(QChar kind)
    {
        auto form = std::make_unique<TForm13>();
        form->Kinds->ChooseFolder = [this](const QString&, const QString&) { return ChosenFolder; };
        form->Kinds->LoadKind(kind);
        return form;
    }
    // The orb editor opened on a cell and set to an item, not yet confirmed.
    void EditCell(TForm13& form, int row, int column, int item)
    {
        form.StringGrid1->SelectCell(row, column);
        form.StringGrid1DblClick();
        ASSERT_TRUE(form.Panel1->isVisibleTo(&form));
        form.ComboBox1->setCurrentIndex(item);
    }
    QString ChosenFolder;
};

TEST_F(OrbWindowTest, OpeningAKindWithOffStepValuesWritesNothing)
{
    // A star orb of 35' and a coefficient the spin box shows as it is.
    QStringList lines = ReadTextLines(UserFile("Orbs", 'N'));
    // StarOrbLine counts from 1, so the list index is one less.
    lines[StarOrbLine - 1] = QStringLiteral("St 1  035");
    lines[ApplyingLine - 1] = QStringLiteral("Appl  250");
    WriteTextLines(UserFile("Orbs", 'N'), lines);
    const QByteArray before = FileBytes(UserFile("Orbs", 'N'));

    auto form = Open('N');
    EXPECT_EQ(form->OrbSettingsLines, lines);
    // Item 2 is 30', the step below the stored 35'.
    EXPECT_EQ(form->ComboBox2->currentIndex(), 2);
    EXPECT_EQ(form->SpinEdit1->value(), 250);
    form->Kinds->MenuOpenDeveloperClick();
    // Loading N again after other settings have passed through the controls must bring back 035
    // and 250 unrounded.
    form->Kinds->LoadKind('N');
    EXPECT_EQ(form->OrbSettingsLines, lines);
    form->Button4Click();
    EXPECT_EQ(FileBytes(UserFile("Orbs", 'N')), before);
}

TEST_F(OrbWindowTest, TheOrbEditorWritesOnlyTheCellItWasOpenedOn)
{
    auto form = Open('C');
    const QStringList before = form->OrbSettingsLines;
    EditCell(*form, MoonRow, ConjunctionColumn, OrbEditorItem(OrbCellText(HighestOrbMinutes)));
    // A click elsewhere while the editor is open: the Moon's label, the star
    // orbs' row below the grid, a hidden parallel cell.
    for (const QPoint& elsewhere : {QPoint(0, MoonRow), QPoint(3, 25), QPoint(21, FortuneRow)}) {
        // QPoint holds the column as x and the row as y, while SelectCell takes the row first.
        form->StringGrid1->SelectCell(elsewhere.y(), elsewhere.x());
        form->Button1Click();
        // The value lands in the cell the editor was opened on, although another cell is selected
        // by now.
        EXPECT_EQ(OrbCellContent(form->OrbSettingsLines, MoonRow - 1, ConjunctionColumn - 1), OrbCellText(HighestOrbMinutes));
        // Confirming has changed the lines and closed the editor, so both are set up again for the
        // next pass. After the last pass the editor is still open for the plain confirmation
        // below.
        form->OrbSettingsLines = before;
        EditCell(*form, MoonRow, ConjunctionColumn, OrbEditorItem(OrbCellText(HighestOrbMinutes)));
    }
    form->Button1Click();
    QStringList expected = WithOrbCell(before, MoonRow - 1, ConjunctionColumn - 1, HighestOrbMinutes);
    EXPECT_EQ(form->OrbSettingsLines, expected);
    EXPECT_FALSE(form->Panel1->isVisibleTo(form.get()));
}

TEST_F(OrbWindowTest, ApplyWhileAnEditorIsOpenIsRefusedAndWritesNothing)
{
    auto form = Open('C');
    const QByteArray before = FileBytes(UserFile("Orbs", 'C'));
    EditCell(*form, MoonRow, ConjunctionColumn, 1);
    // Item 1 is chosen but not confirmed. Saving now would leave that choice out without a word,
    // so Apply refuses and names the open editor.
    form->Button4Click();
    EXPECT_EQ(FileBytes(UserFile("Orbs", 'C')), before);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().contains("orb editor")) << Messages.first().toStdString();
    form->CloseOrbEditors();
    // A style row opens Panel2, the line style editor, where an orb row opens Panel1. The same
    // refusal must hold for both.
    form->StringGrid1->SelectCell(ApplyingStyleRow, ConjunctionColumn);
    form->StringGrid1DblClick();
    EXPECT_TRUE(form->Panel2->isVisibleTo(form.get()));
    EXPECT_FALSE(form->StringGrid1->isEnabled());
    form->Button4Click();
    EXPECT_EQ(FileBytes(UserFile("Orbs", 'C')), before);
    EXPECT_TRUE(Messages.last().contains("line style"));
}

TEST_F(OrbWindowTest, DoubleClicksOnLabelsAndHiddenParallelsOpenNothing)
{
    auto form = Open('C');
    // Column first: a row label, a column heading, then two cells in the parallel columns 21 and
    // 22 that their rows do not use.
    for (const QPoint& cell : {QPoint(0, MoonRow), QPoint(5, 0), QPoint(21, 17), QPoint(22, FortuneRow)}) {
        form->StringGrid1->SelectCell(cell.y(), cell.x());
        form->StringGrid1DblClick();
        EXPECT_FALSE(form->Panel1->isVisibleTo(form.get())) << cell.x() << "," << cell.y();
        EXPECT_FALSE(form->Panel2->isVisibleTo(form.get()));
    }
}

TEST_F(OrbWindowTest, ApplyToThreeKindsWritesThreeIdenticalFiles)
{
    auto form = Open('C');
    // Item 41 is 600 minutes. At 15 minutes a step that would be item 40, but this editor's list
    // has one more item in front.
    EditCell(*form, MoonRow, ConjunctionColumn, 41);
    form->Button1Click();
    // Rows 1, 4 and 9 are N, L and H. The window shows C, yet its lines go to the selected kinds.
    SelectKinds(form->Kinds->ListBox1, {1, 4, 9});
    form->Button4Click();
    ExpectKindFiles("Orbs", "NLH", form->OrbSettingsLines, IsValidOrbSettingsFile);
    // The table is flat, row by row: orb row 1, column 0 is the Moon's conjunction.
    EXPECT_EQ(LoadOrbSettingsValue('H').Table.at(1 * OrbColumnCount + 0), 600);
    EXPECT_EQ(Messages, QStringList{"The orbs have been saved for the selected chart kinds."});
}

TEST_F(OrbWindowTest, AFailedWriteNamesItsKindAndIsNoSuccess)
{
    auto form = Open('C');
    BlockFile("Orbs", 'L');
    SelectKinds(form->Kinds->ListBox1, {1, 4});
    form->Button4Click();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().contains("could not be saved for: Lunar Return")) << Messages.first().toStdString();
    EXPECT_FALSE(Messages.first().contains("have been saved"));
    // One failed kind does not stop the others, so Natal is written even though the message
    // reports Lunar Return.
    EXPECT_EQ(ReadTextLines(UserFile("Orbs", 'N')), form->OrbSettingsLines) << "the kind that could be written was";
}

TEST_F(OrbWindowTest, ExternalCopyWithAMissingFileCopiesNothingAndSaysWhich)
{
    auto form = Open('C');
    // The external folder holds a changed Natal file but no Solar Return file.
    ChosenFolder = ExternalFolderWith("Orbs", "N");
    // 1800 minutes are 30°, set in the Moon's conjunction so that a copied Natal file can be told
    // from the old one.
    QStringList changed = WithOrbCell(ReadTextLines(UserFile("Orbs", 'N')), 1, 0, 1800);
    WriteTextLines(ChosenFolder + "/N.dat", changed);
    const QByteArray natal = FileBytes(UserFile("Orbs", 'N'));
    SelectKinds(form->Kinds->ListBox1, {1, 3});
    form->Kinds->MenuApplyFromExternalFolderClick();
    // The folder is checked for every selected kind before anything is copied, so the valid Natal
    // file is held back too.
    EXPECT_EQ(FileBytes(UserFile("Orbs", 'N')), natal);
    ASSERT_EQ(Messages.size(), 2) << "the question, then the problem";
    EXPECT_TRUE(Messages.last().contains(MsgFileNotInFolder));
    EXPECT_TRUE(Messages.last().contains("Solar Return"));
    EXPECT_FALSE(Messages.last().contains("Natal"));

    // Adds the Solar Return file to the same folder and leaves the changed Natal file there, so
    // the second attempt finds both.
    ExternalFolderWith("Orbs", "S");
    form->Kinds->MenuApplyFromExternalFolderClick();
    EXPECT_EQ(ReadTextLines(UserFile("Orbs", 'N')), changed);
    EXPECT_EQ(Messages.last(), "The orbs from the chosen folder have been applied to the selected chart kinds.");
}

TEST_F(OrbWindowTest, FactoryCopiesReplaceTheSelectedKindsAndAFailureIsNamed)
{
    auto form = Open('C');
    // Natal is changed first, otherwise its file could match the factory one without any copy.
    WriteTextLines(UserFile("Orbs", 'N'), WithOrbCell(ReadTextLines(UserFile("Orbs", 'N')), 1, 0, 1800));
    QFile::remove(FactoryFile("Orbs", 'S'));
    SelectKinds(form->Kinds->ListBox1, {1, 3});
    form->Kinds->MenuApplyDeveloperClick();
    // Unlike the copy from an external folder, this one goes ahead for the kinds it can serve:
    // Natal is restored although Solar Return has no source.
    EXPECT_EQ(FileBytes(UserFile("Orbs", 'N')), FileBytes(FactoryFile("Orbs", 'N')));
    EXPECT_TRUE(Messages.last().contains("Solar Return")) << Messages.last().toStdString();
    EXPECT_FALSE(Messages.last().contains("have been restored"));
}

TEST_F(OrbWindowTest, CopyingTheMoonRowOntoFortuneKeepsFortunesHiddenParallels)
{
    auto form = Open('C');
    const QStringList before = form->OrbSettingsLines;
    // The target row comes first, the source row second.
    form->CopyRow(FortuneRow, MoonRow);
    EXPECT_EQ(form->OrbSettingsLines, WithOrbRowCopied(before, FortuneRow - 1, MoonRow - 1));
    // Index 20 is grid column 21, a parallel that Fortune does not show. It keeps its own content,
    // while the conjunction at index 0 comes from the Moon.
    EXPECT_EQ(OrbCellContent(form->OrbSettingsLines, FortuneRow - 1, 20), OrbCellContent(before, FortuneRow - 1, 20));
    EXPECT_EQ(OrbCellContent(form->OrbSettingsLines, FortuneRow - 1, 0), OrbCellContent(before, MoonRow - 1, 0));
}

TEST_F(OrbWindowTest, OptionControlsWriteTheirLinesOnlyWhenTheUserChangesThem)
{
    auto form = Open('C');
    form->ComboBox3->setCurrentIndex(120);
    // Emitted by hand because setCurrentIndex does not send activated. Item 120 gives 120 * 15 =
    // 1800 minutes.
    emit form->ComboBox3->activated(120);
    EXPECT_EQ(form->OrbSettingsLines.at(StarOrbLine), "St 2  1800");
    // A spin box reports a new value even when code sets it, so no signal has to be emitted here.
    form->SpinEdit2->setValue(150);
    EXPECT_EQ(form->OrbSettingsLines.at(SeparatingLine - 1), "Sepa  150");
    form->InputOrbs();
    EXPECT_EQ(form->OrbSettingsLines.at(SeparatingLine - 1), "Sepa  150");
}

TEST_F(OrbWindowTest, TheGridShowsEachRowsCells)
{
    auto form = Open('C');
    const QStringList& lines = form->OrbSettingsLines;
    // 600 minutes shown as degrees and minutes.
    EXPECT_EQ(OrbGridCellText(lines, MoonRow, ConjunctionColumn), "10° 00'");
    EXPECT_EQ(OrbGridCellText(lines, 21, 21), QString()) << "no parallels for the other cusps";
    EXPECT_EQ(OrbGridCellText(lines, ApplyingStyleRow, 1), "_Grn");
    EXPECT_EQ(OrbGridCellText(lines, SeparatingStyleRow, 6), "~Red");
    // A seventh of the circle: 360 / 7 is about 51.43°, and 0.43 of a degree rounds to 26'.
    EXPECT_EQ(OrbColumnHeading(17), "51° 26'");
    EXPECT_EQ(OrbColumnHeading(21), "-‖-");
}

} // namespace
