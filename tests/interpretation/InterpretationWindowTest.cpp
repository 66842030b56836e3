// The interpretation window used as a user uses it: its boxes for each chart
// kind, Apply, Help and Close, and every command of a section's menu, with a
// report folder and an exchange folder in a temporary directory.
// Before the main window's globals, whose help-window bounds share the type's name.
#include "foundation/Unit6Help.h"

#include "MeaningFixture.h"

#include "foundation/ReportCopies.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "interpretation/ReportKeys.h"
#include "interpretation/Unit16Interpretation.h"
#include "records/WindowRendering.h"
#include "support/MessageHooks.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture for driving the window without touching the desktop. Files the window would open are
// collected in opened, folder choices come from chosenFolder, and flags it hands back land in
// keptFlags, so a test triggers a command and then compares these lists and the files on disk.
class InterpretationWindow : public MeaningOnMainCharts {
protected:
    void SetUp() override
    {
        // The base must run first, because the lines below use its report folder, its temporary
        // directory and the first chart's computed longitudes.
        MeaningOnMainCharts::SetUp();
        // Signs are numbered from 1, so a Sun at 353 degrees gives 353 / 30 = 11, plus 1 = sign
        // 12. The section gets exactly the key this chart asks for, which lets the Apply test find
        // its text on the page.
        const QString sunSign = QLatin1Char('[') + PlanetSignKey(1, int(einstein.BodyLongitudes[1] / 30) + 1) +
                                QStringLiteral("] Shipped");
        for (const char* name : {"PlanetSign.txt", "Aspect.txt", "RelocAspect.txt", "MutualAspect-L.txt",
                                 "MutualAspect-F.txt", "Portrait.txt"}) {
            // The same section goes into each file. Tests that need to know which file was taken
            // therefore look at SectionSourceName or at the copy's name, not at the text.
            WriteFixtureFile(report, name, {sunSign, "Shipped text.", ""});
            // A fixed time makes an untouched copy recognisable: the edit test expects a fresh
            // copy to carry this same time and to count as not edited.
            SetModified(report + QLatin1String(name), ShippedTime);
        }
        // The name carries the language and a date. The import test shows that the plain temporary
        // directory is refused as an exchange folder while this one is accepted.
        exchange = dir.path() + QStringLiteral("/Zorvane.English.May 1, 2026, 10.00.00");
        QDir().mkpath(exchange);
        SetShellOpenHook([this](const QString& target) { opened << target; });
        help = std::make_unique<TForm6>();
        // The window reaches its help through this global, so it has to point at a living form
        // before a test presses Help.
        Form6 = help.get();
        window = std::make_unique<TForm16>();
        // Stands in for the folder dialog, which would wait for a user. It reads chosenFolder at
        // the moment of the call, so a test may change the folder between two commands.
        window->ChooseFolder = [this](const QString&, const QString&) { return chosenFolder; };
    }
    void TearDown() override
    {
        // The window goes first, then the global is cleared, then the help form is deleted; in
        // this order Form6 never points at a deleted form.
        window.reset();
        Form6 = nullptr;
        help.reset();
        // Replaces the hook that captured this fixture, so that no later call can write into a
        // list that no longer exists.
        InstallFailingShellHook();
        MeaningOnMainCharts::TearDown();
    }

    // Builds the input of Prepare for one chart kind. Both charts are filled in whatever the kind,
    // so one helper serves natal, relocation and synastry windows.
    InterpretationOpening Opening(QChar kind)
    {
        InterpretationOpening opening;
        opening.Chart.Kind = kind;
        opening.Chart.First = einstein;
        opening.Chart.Second = curie;
        // The name is padded to 24 characters because the fields after it are found by position:
        // 14 digits, a letter and 14 digits make 29, so the sex letter M stands at index 53.
        opening.Chart.Record = QStringLiteral("18790314105000G18790314105000") + PadRightTo("Einstein", 24) +
                               QStringLiteral("M48N24000E10de01Ulm");
        opening.Chart.SecondRecord = QStringLiteral("18671107103600G18671107103600") + PadRightTo("Curie", 24) +
                                     QStringLiteral("F52N15000E21pl01Warsaw");
        opening.Chart.AspectList = einstein.AspectList;
        opening.Chart.PairLetter = QLatin1Char('L');
        // One character per section, in box order: here boxes 0, 2 and 6 are ticked. The string
        // has twelve characters while the window shows eleven boxes.
        opening.SectionFlags = QStringLiteral("101000100000");
        // Each call adds an entry, so the list shows both what was kept and how often.
        opening.KeepSectionFlags = [this](const QString& flags) { keptFlags << flags; };
        opening.RelationText = RelationshipTypes.value(1);
        opening.RelationIndex = 1;
        return opening;
    }
    QString CustomCopy(const QString& name) const { return ReportCustomPath(report, name); }
    // A right press on a box, as a user opens its menu.
    void RightPress(int box)
    {
        QTest::mousePress(window->SectionCheckBoxes[box], Qt::RightButton);
        // Hiding the popup does not lose what the press prepared: the visible and enabled states
        // belong to the actions, so tests can still check and trigger them.
        window->PopupMenu1->hide();
    }

    std::unique_ptr<TForm6> help;
    std::unique_ptr<TForm16> window;
    QStringList opened;
    QStringList keptFlags;
    QString exchange;
    QString chosenFolder;
};

// One window is prepared three times, so each row also proves that nothing of the previous kind is
// left behind. Natal takes its ticks from the flags, the other two kinds have fixed ones.
TEST_F(InterpretationWindow, TheBoxesFollowTheChartKind)
{
    struct Row {
        char Kind;
        QString Enabled; // box i at character i
        QString Ticked;
    };
    const Row rows[] = {
        {'N', "11111111111", "10100010000"},
        {'R', "01000010000", "01000010000"},
        {'Y', "00000011000", "00000011000"},
    };
    for (const Row& row : rows) {
        window->Prepare(Opening(QLatin1Char(row.Kind)));
        QString enabled;
        QString ticked;
        for (QCheckBox* box : window->SectionCheckBoxes) {
            enabled += box->isEnabled() ? '1' : '0';
            ticked += box->isChecked() ? '1' : '0';
        }
        EXPECT_EQ(enabled, row.Enabled) << row.Kind;
        EXPECT_EQ(ticked, row.Ticked) << row.Kind;
    }
    // These checks rest on the last row of the loop: the window still shows the synastry, whose
    // aspect box names the relationship passed in the opening.
    EXPECT_EQ(window->windowTitle(), window->Captions.InterpretationTitles[2]);
    EXPECT_TRUE(window->SectionCheckBoxes[6]->text().startsWith(RelationshipTypes.value(0)));
    EXPECT_TRUE(window->SectionCheckBoxes[6]->text().contains(RelationshipTypes.value(1)));
    EXPECT_EQ(window->SectionCheckBoxes[7]->text(), MainText113);
}

// Starting from 101000100000, a click on box 0 gives 001000100000 and one on box 9 gives
// 001000100100. A relocation window lets its box be unticked too, but that choice is not handed
// back, so the list stays at two entries.
TEST_F(InterpretationWindow, ANatalReportRemembersItsSections)
{
    window->Prepare(Opening(QLatin1Char('N')));
    window->SectionCheckBoxes[0]->click();
    window->SectionCheckBoxes[9]->click();
    EXPECT_EQ(keptFlags, QStringList({"001000100000", "001000100100"}));
    window->Prepare(Opening(QLatin1Char('R')));
    window->SectionCheckBoxes[1]->click();
    EXPECT_EQ(keptFlags.size(), 2);
    EXPECT_FALSE(window->SectionCheckBoxes[1]->isChecked());
}

// The aspects are what a synastry report is made of, so neither a click nor a right press may
// leave box 6 unticked.
TEST_F(InterpretationWindow, ASynastryAlwaysReportsItsAspects)
{
    window->Prepare(Opening(QLatin1Char('Y')));
    window->SectionCheckBoxes[6]->click();
    EXPECT_TRUE(window->SectionCheckBoxes[6]->isChecked());
    RightPress(6);
    EXPECT_TRUE(window->SectionCheckBoxes[6]->isChecked());
    // The pairs' box has no text behind it: no menu, and a click toggles it.
    window->SectionSourceName.clear();
    RightPress(7);
    // A press that opened the menu would have set the name, as the one on box 6 did. An empty name
    // thus proves that box 7 has none.
    EXPECT_TRUE(window->SectionSourceName.isEmpty());
    window->SectionCheckBoxes[7]->click();
    EXPECT_FALSE(window->SectionCheckBoxes[7]->isChecked());
}

TEST_F(InterpretationWindow, TheRelationshipItemsChooseTheSynastryText)
{
    window->Prepare(Opening(QLatin1Char('Y')));
    RightPress(6);
    EXPECT_EQ(window->SectionSourceName, QStringLiteral("MutualAspect-L.txt"));
    EXPECT_TRUE(window->MenuSynastry[0]->isVisible());
    // The disabled item is the one now in force. The opening's pair letter L selects item 0, and
    // choosing item 2 moves the mark there.
    EXPECT_FALSE(window->MenuSynastry[0]->isEnabled());
    EXPECT_FALSE(window->MenuHeader->isVisible());
    window->MenuSynastry[2]->trigger(); // two women
    // The menu has to be opened again, since the press is what works out the file name and the
    // marks.
    RightPress(6);
    EXPECT_EQ(window->SectionSourceName, QStringLiteral("MutualAspect-F.txt"));
    EXPECT_FALSE(window->MenuSynastry[2]->isEnabled());
    EXPECT_TRUE(window->MenuSynastry[0]->isEnabled());
}

// Follows a copy through its states: none, made but untouched, edited, and removed again. Edit is
// offered in the first two, Continue and Return once the copy is edited.
TEST_F(InterpretationWindow, EditContinueAndReturnFollowTheCopy)
{
    window->Prepare(Opening(QLatin1Char('N')));
    RightPress(0);
    EXPECT_TRUE(window->MenuEditSourceText->isVisible());
    EXPECT_FALSE(window->MenuContinueEditing->isVisible());
    EXPECT_FALSE(window->MenuEditingInstructions->isVisible());
    window->MenuEditSourceText->trigger();
    ASSERT_EQ(opened, QStringList({CustomCopy("PlanetSign.txt")}));
    // The copy takes over the shipped file's time. With the current time it would look edited
    // before the user had saved anything.
    EXPECT_EQ(QFileInfo(CustomCopy("PlanetSign.txt")).lastModified(), ShippedTime);
    // Not saved in the editor yet: still not edited.
    RightPress(0);
    EXPECT_TRUE(window->MenuEditSourceText->isVisible());
    // Writing the file anew changes both its text and its time, as saving in an editor would.
    WriteFixtureFile(report + "Custom", "PlanetSign.txt", {"[01.05] Mine", "My text.", ""});
    RightPress(0);
    EXPECT_FALSE(window->MenuEditSourceText->isVisible());
    EXPECT_TRUE(window->MenuContinueEditing->isVisible());
    EXPECT_TRUE(window->MenuReturnOriginalText->isVisible());
    window->MenuContinueEditing->trigger();
    EXPECT_EQ(opened.size(), 2);
    // Continuing opens the existing copy and must not put the shipped text over the user's own.
    EXPECT_EQ(ReadTextLines(CustomCopy("PlanetSign.txt")).value(1), QStringLiteral("My text."));
    {
        // The block ends this recorder before the next one is made, so that each answer applies to
        // a single question.
        RecordedMessages no(1); // the second button: No
        window->MenuReturnOriginalText->trigger();
        EXPECT_TRUE(QFile::exists(CustomCopy("PlanetSign.txt")));
    }
    RecordedMessages yes(0); // the first button: Yes
    window->MenuReturnOriginalText->trigger();
    EXPECT_EQ(yes.texts(), QStringList({window->Texts.MeaningText9}));
    EXPECT_FALSE(QFile::exists(CustomCopy("PlanetSign.txt")));
}

// A plain file named Custom takes the place of the folder, so the folder cannot be made and the
// copy fails. One message must tell this, and no editor may open.
TEST_F(InterpretationWindow, AnEditThatCannotBeCopiedIsToldAndOpensNothing)
{
    window->Prepare(Opening(QLatin1Char('N')));
    WriteFixtureFile(report, "Custom", {"a file where the folder should be"});
    RightPress(0);
    RecordedMessages messages;
    window->MenuEditSourceText->trigger();
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(InterpretationWindow, ImportFileTakesTheSectionsTextFromAnExchangeFolder)
{
    window->Prepare(Opening(QLatin1Char('N')));
    // The press on box 6 settles which file the import is about, here Aspect.txt.
    RightPress(6);
    {
        RecordedMessages messages;
        chosenFolder = dir.path();
        window->MenuImportFile->trigger();
        EXPECT_EQ(messages.texts(), QStringList({window->Captions.MsgNotExternalFolder}));
        chosenFolder = exchange;
        window->MenuImportFile->trigger();
        // The recorder keeps adding up within the block: the wrong folder gave entry 0, so the
        // right folder without the file gives entry 1.
        EXPECT_EQ(messages.texts().value(1), window->Captions.SourceFileNotInFolder);
    }
    EXPECT_FALSE(QFile::exists(CustomCopy("Aspect.txt")));
    // The lower-case name checks that the file is found whatever its case, and that the copy still
    // gets the proper name Aspect.txt.
    WriteFixtureFile(exchange, "aspect.txt", {"[01.000.02] Theirs", "Their text.", ""});
    // Dated three days after the shipped text, so the imported copy is expected to count as
    // edited.
    SetModified(exchange + "/aspect.txt", ShippedTime.addDays(3));
    RecordedMessages messages;
    window->MenuImportFile->trigger();
    EXPECT_EQ(messages.texts(), QStringList({MsgSaved}));
    EXPECT_EQ(ReadTextLines(CustomCopy("Aspect.txt")).value(1), QStringLiteral("Their text."));
    EXPECT_TRUE(IsReportCopyEdited(report, QStringLiteral("Aspect.txt")));
}

TEST_F(InterpretationWindow, ImportAllAsksBeforeReplacingEditsAndTakesOnlyKnownNames)
{
    window->Prepare(Opening(QLatin1Char('N')));
    RightPress(0);
    ASSERT_TRUE(QDir().mkpath(report + "Custom"));
    WriteFixtureFile(report + "Custom", "PlanetSign.txt", {"[01.05] Mine", "My own text.", ""});
    // One file for each outcome: PlanetSign.txt meets an edited copy, Aspect.txt has no copy yet,
    // and Notes.txt is no report text and must be passed over.
    for (const char* name : {"PlanetSign.txt", "Aspect.txt", "Notes.txt"})
        WriteFixtureFile(exchange, name, {"[01.05] Theirs", "Their text.", ""});
    chosenFolder = exchange;
    {
        // No spares just the edited copies; the import goes on with the rest. Hence two messages,
        // the question and then the saved notice.
        RecordedMessages no(1); // the second button: No
        window->MenuImportAllFiles->trigger();
        ASSERT_EQ(no.texts().size(), 2);
        EXPECT_TRUE(no.texts()[0].startsWith(window->Captions.AskReplaceEditedCopies));
        EXPECT_TRUE(no.texts()[0].contains(QStringLiteral("PlanetSign.txt")));
        EXPECT_EQ(no.texts()[1], MsgSaved);
    }
    EXPECT_EQ(ReadTextLines(CustomCopy("PlanetSign.txt")).value(1), QStringLiteral("My own text."));
    EXPECT_EQ(ReadTextLines(CustomCopy("Aspect.txt")).value(1), QStringLiteral("Their text."));
    EXPECT_FALSE(QFile::exists(CustomCopy("Notes.txt")));
    RecordedMessages yes(0); // the first button: Yes
    window->MenuImportAllFiles->trigger();
    EXPECT_EQ(ReadTextLines(CustomCopy("PlanetSign.txt")).value(1), QStringLiteral("Their text."));
}

TEST_F(InterpretationWindow, AFailedImportIsNeverToldAsSaved)
{
    window->Prepare(Opening(QLatin1Char('N')));
    RightPress(6);
    WriteFixtureFile(exchange, "Aspect.txt", {"[01.05] Theirs", "Their text.", ""});
    WriteFixtureFile(report, "Custom", {"a file where the folder should be"});
    chosenFolder = exchange;
    // Both commands run into the same obstacle, a file where the Custom folder belongs. Each must
    // give one message, and it must not be the saved notice.
    for (QAction* command : {window->MenuImportFile, window->MenuImportAllFiles}) {
        RecordedMessages messages;
        command->trigger();
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_NE(messages.texts()[0], MsgSaved);
    }
}

TEST_F(InterpretationWindow, CreateExchangeFolderCopiesTheUsersTexts)
{
    window->Prepare(Opening(QLatin1Char('N')));
    RightPress(9);
    ASSERT_TRUE(QDir().mkpath(report + "Custom"));
    WriteFixtureFile(report + "Custom", "Portrait.txt", {"my rules"});
    // An empty parent folder of its own, so that the single entry found in it afterwards can only
    // be the new exchange folder.
    const QString parent = dir.path() + "/Out";
    QDir().mkpath(parent);
    chosenFolder = parent;
    RecordedMessages messages;
    window->MenuCreateExternalFolder->trigger();
    EXPECT_EQ(messages.texts(), QStringList({window->Captions.MsgExternalFolderCreated}));
    const QStringList made = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    // The new folder's name has to pass the same test that an import applies, or the user could
    // not read back what was written here.
    EXPECT_TRUE(IsExchangeFolder(parent + "/" + made[0], LanguageName));
    EXPECT_EQ(ReadTextLines(parent + "/" + made[0] + "/Portrait.txt"), QStringList({"my rules"}));
}

// The topic's letter follows the kind last prepared, R and then N, while the editing instructions
// follow the box last pressed: 10 for Predisposition, 9 for Portrait.
TEST_F(InterpretationWindow, HelpAndEditingInstructionsOpenTheirTopics)
{
    // The topics ship with the texts; without them the window says so.
    RecordedMessages missing;
    window->Prepare(Opening(QLatin1Char('R')));
    window->Button2->click();
    EXPECT_EQ(help->CurrentHelpTopic, QStringLiteral("Interpretation-R"));
    window->Prepare(Opening(QLatin1Char('N')));
    RightPress(10);
    EXPECT_TRUE(window->MenuEditingInstructions->isVisible());
    window->MenuEditingInstructions->trigger();
    EXPECT_EQ(help->CurrentHelpTopic, QStringLiteral("Predisposition"));
    RightPress(9);
    window->MenuEditingInstructions->trigger();
    EXPECT_EQ(help->CurrentHelpTopic, QStringLiteral("Portrait"));
    window->MenuHelp->trigger();
    EXPECT_EQ(help->CurrentHelpTopic, QStringLiteral("Interpretation-N"));
}

TEST_F(InterpretationWindow, ApplyWritesThePageAndOpensItCloseCloses)
{
    InterpretationOpening opening = Opening(QLatin1Char('N'));
    // With no section ticked there is nothing to write, so Apply must tell this and open nothing.
    opening.SectionFlags = QStringLiteral("000000000000");
    window->Prepare(opening);
    {
        RecordedMessages messages;
        window->Button1->click();
        EXPECT_EQ(messages.texts(), QStringList({MainText228}));
        EXPECT_TRUE(opened.isEmpty());
    }
    window->SectionCheckBoxes[0]->click();
    window->Button1->click();
    // The file name joins the record's first 14 digits with the 12 characters after the padded
    // name: 18790314105000 and M48N24000E10.
    const QString page = DataFolder + "Interpretation/18790314105000M48N24000E10.htm";
    ASSERT_EQ(opened, QStringList({QFileInfo(page).absoluteFilePath()}));
    EXPECT_TRUE(ReadTextLines(page).join("\n").contains("Shipped text."));
    // Shown first, because a window that was never visible would pass the Close check without
    // closing.
    window->show();
    window->Button3->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(InterpretationWindow, RendersInEachLanguage)
{
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        UseMeaningLanguage(language);
        LoadLanguageStrings(language, QStringLiteral("Main"));
        for (const char kind : {'N', 'Y'}) {
            // A new form for each round, made after the strings are loaded; the fixture's own
            // window was built before the language changed.
            TForm16 form;
            form.Prepare(Opening(QLatin1Char(kind)));
            form.show();
            // Gives the event loop time to lay out and paint the form before its texts are
            // measured and its picture is saved.
            QTest::qWait(20);
            ExpectNothingCutOff(form);
            for (const QCheckBox* box : form.SectionCheckBoxes)
                EXPECT_FALSE(box->text().isEmpty()) << language.toStdString() << kind;
            SaveWindowPicture(form, QStringLiteral("Interpretation-%1-%2").arg(language).arg(QLatin1Char(kind)));
        }
    }
}

} // namespace
