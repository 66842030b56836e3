// The time settings window and the rule editor as a user meets them: the
// rules of a time region, the offer of edit mode, the changes of the edit
// menu and the rule editor, and leaving edit mode.
#include "foundation/Language.h"
#include "foundation/TimeRegionTexts.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "records/CountriesRegionsCities.h"
#include "records/CurrentLocation.h"
#include "records/PlaceFolder.h"
#include "records/SectionTexts.h"
#include "records/TimeRegionTree.h"
#include "records/TimeRegions.h"
#include "records/TimeRuleLines.h"
#include "records/Unit12TimeEdit.h"
#include "records/Unit2NewChart.h"
#include "records/Unit5TimeSettings.h"
#include "records/PlacePicker.h"
#include "records/WindowRendering.h"
#include "support/MessageHooks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A rule line is a 14-digit start moment followed by a signed offset, here 1 January of year 1 at
// midnight with offset +00:00:00. A file holding this line alone is what the tests use as a rule
// file plainly different from a shipped one.
const QString EarliestRule = QStringLiteral("00010101000000+00:00:00");

// Each test works in its own temporary folder made the current one, because the code under test
// finds TRData by relative path. Messages, the shell, the clock and the folder dialogs are
// replaced by hooks, so no test waits for a user or starts a program.
class TimeSettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the change of folder, as TearDown has to return to it.
        saved_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        UseLanguageForWindows(QStringLiteral("English"));
        Texts = LoadSectionTexts(QStringLiteral("TimeSettings"), 113);
        QDir().mkpath(QStringLiteral("TRData/.Custom/gb"));
        // The first two letters of a country line are its code and the rest its name: "gbUnited
        // Kingdom" is gb, United Kingdom.
        WriteTextLines(QStringLiteral("TRData/countries.dat"),
                       {QStringLiteral("gbUnited Kingdom"), QStringLiteral("frFrance")});
        // The region line holds number 01, the name England and, after the @, the time region its
        // places use. That link is what the delete test later expects to see named.
        WritePlace(QStringLiteral("gb"), QStringLiteral("01England@GB-London"), QStringLiteral("51N31000W08London"));
        WritePlace(QStringLiteral("fr"), QStringLiteral("01France@FR-Paris"), QStringLiteral("48N51002E21Paris"));
        CopyShippedTimeRegions({"GB-London", "FR-Paris"});
        // Oxford plays the city a user added. It lies under .Custom, so tests can check that edit
        // mode and import leave it alone.
        WriteTextLines(QStringLiteral("TRData/.Custom/gb/01.dat"), {QStringLiteral("51N45001W15Oxford")});
        SetShellOpenHook([this](const QString& target) { opened_ << target; });
        window_ = std::make_unique<TForm5>();
        Form5 = window_.get();
        // A fixed clock, 13 December 2026 at 21:00:00. The save test derives the name of the saved
        // folder from this same stamp, so the two must be changed together.
        window_->Now = [] { return QStringLiteral("20261213210000"); };
        window_->OpenFor(QStringLiteral("GB-London"));
    }
    void TearDown() override
    {
        // The window goes while the temporary folder is still the current one, so anything it does
        // on closing still meets the tree it was opened on.
        window_.reset();
        // The hook set in SetUp captures this fixture, which is about to be destroyed, so it must
        // be replaced.
        InstallFailingShellHook();
        QDir::setCurrent(saved_);
    }
    QString Text(int line) const { return SectionText(Texts, line); }
    // Reads the file afresh on every call, so a comparison before and after a step shows what
    // reached the disk and not what the window displays.
    QStringList Rules(const QString& name) { return ReadTextLines("TRData/timeregions/" + name + ".tr"); }
    // The index into DisplayedRules serves as the row of ListBox1, since both hold one entry per
    // rule in the same order. The result is -1 when no rule starts with the prefix.
    int RowOf(const QString& prefix)
    {
        for (int i = 0; i < window_->DisplayedRules.size(); ++i)
            if (window_->DisplayedRules[i].startsWith(prefix))
                return i;
        return -1;
    }
    // Answers Yes to the questions and checks the closing message. This member hides the free
    // function of the same name, which is why the language test writes ::EnterEditMode. A failed
    // ASSERT here ends the helper, not the test that called it.
    void EnterEditMode()
    {
        RecordedMessages messages(ButtonYes);
        window_->Button17Click();
        ASSERT_TRUE(TimeRegionEditMode());
        ASSERT_EQ(messages.texts().last(), Text(92));
    }
    // The double-click handler works on the current row, so the row is set first. Usable in edit
    // mode; outside it the handler opens no editor and Form12 stays null.
    void OpenLine(int row)
    {
        window_->ListBox1->setCurrentRow(row);
        window_->ListBox1DblClick();
        ASSERT_NE(Form12, nullptr);
        ASSERT_TRUE(Form12->isVisible());
    }

    // Declared first and so destroyed last: the folder is deleted after the window is gone and the
    // current folder has been restored.
    QTemporaryDir dir_;
    QString saved_;
    QStringList Texts;
    QStringList opened_;
    std::unique_ptr<TForm5> window_;
};

} // namespace

TEST_F(TimeSettingsWindowTest, OutsideEditModeItShowsTheRulesAndOffersEditMode)
{
    const QStringList rules = Rules("GB-London");
    ASSERT_EQ(window_->ListBox1->count(), rules.size());
    // The list shows rules in their display form, while DisplayedRules keeps the raw lines of the
    // file.
    EXPECT_EQ(window_->ListBox1->item(0)->text(), RuleLineDisplay(rules[0]));
    EXPECT_EQ(window_->ComboBox1->currentText(), "GB-London");
    EXPECT_TRUE(window_->windowTitle().endsWith("GB-London"));
    EXPECT_EQ(window_->Label7->text(), "");

    window_->ListBox1->setCurrentRow(1);
    window_->ListBox1DblClick();
    EXPECT_EQ(Form12, nullptr);
    window_->Button1Click();
    // The window itself has not been shown, so isVisible would be false for each of its children;
    // isVisibleTo asks whether the panel would appear with the window.
    EXPECT_TRUE(window_->Panel15->isVisibleTo(window_.get()));
    window_->Button18->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(opened_[0].endsWith("EditMode.htm"));
    window_->Button19->click();
    EXPECT_FALSE(window_->Panel15->isVisibleTo(window_.get()));

    window_->ComboBox1->setCurrentIndex(window_->ComboBox1->findText("FR-Paris"));
    window_->ComboBox1Change();
    // The choice has to reach the global CurrentTimeRegion as well as the list.
    EXPECT_EQ(CurrentTimeRegion, "FR-Paris");
    EXPECT_EQ(window_->DisplayedRules, Rules("FR-Paris"));
}

// Into edit mode, a rule line corrected in the editor (marked M), then out of
// edit mode: the correction is discarded, the user's city stays.
TEST_F(TimeSettingsWindowTest, EditModeRoundTripThroughTheWindow)
{
    // Read before edit mode starts, as the state that leaving edit mode must bring back.
    const QStringList shipped = Rules("GB-London");
    EnterEditMode();
    EXPECT_TRUE(opened_.last().endsWith("EditMode.htm"));
    EXPECT_TRUE(window_->isEnabled());

    const int row = RowOf("1993");
    ASSERT_GE(row, 0);
    OpenLine(row);
    // The choice of time region is locked while the editor is open and released once it closes.
    EXPECT_FALSE(window_->ComboBox1->isEnabled());
    EXPECT_TRUE(Form12->windowTitle().contains("GB-London"));
    EXPECT_EQ(Form12->SelectedTimeRegions(), QStringList{"GB-London"});
    // With no control touched, the editor must rebuild the very line it was opened on. Any
    // difference would mean that saving alters parts of a rule the user never changed.
    EXPECT_EQ(Form12->GetNewStr(), shipped[row]);
    Form12->ComboBox14->setCurrentIndex(ItemOfDayCode("47"));
    // Kept before the save, which closes the editor; this is the line then looked for in the file.
    const QString built = Form12->GetNewStr();
    {
        RecordedMessages messages;
        Form12->Button1->click();
        EXPECT_TRUE(messages.texts().isEmpty());
    }
    EXPECT_FALSE(Form12->isVisible());
    EXPECT_TRUE(window_->ComboBox1->isEnabled());
    EXPECT_TRUE(Rules("GB-London").contains(built));
    EXPECT_EQ(window_->Label7->text(), "M");
    EXPECT_EQ(ListEditedTimeRegions(), QStringList{"GB-London"});

    {
        RecordedMessages messages(ButtonYes);
        window_->MenuExitEditMode->trigger();
        EXPECT_EQ(messages.texts(), (QStringList{Text(95), MsgEditModeLeft}));
    }
    EXPECT_FALSE(TimeRegionEditMode());
    EXPECT_EQ(Rules("GB-London"), shipped);
    // Folders whose name contains a dot are outside the place data that edit mode copies (see
    // PlaceDataOf in TreeFiles.h), so restoring the rules does not bring back or remove anything
    // here.
    EXPECT_EQ(ReadTextLines("TRData/.Custom/gb/01.dat"), QStringList{"51N45001W15Oxford"});
    EXPECT_EQ(window_->Label7->text(), "");
}

TEST_F(TimeSettingsWindowTest, TheEditorRefusesADateThatDoesNotExistAndKeepsTheBaseLine)
{
    EnterEditMode();
    OpenLine(RowOf("1993"));
    Form12->ComboBox3->setCurrentIndex(1); // February
    // Indexes count from 0, so this is the thirty-first entry, a day February lacks in any year.
    Form12->ComboBox2->setCurrentIndex(30);
    // The date is marked red as soon as it is chosen, before any attempt to save.
    EXPECT_TRUE(Form12->Label6->styleSheet().contains("255,0,0"));
    const QStringList before = Rules("GB-London");
    {
        RecordedMessages messages;
        Form12->Button2->click();
        EXPECT_EQ(messages.texts(), QStringList{MsgNoSuchDate});
    }
    EXPECT_EQ(Rules("GB-London"), before);
    Form12->Button6->click();

    // Row 0 is the base line, the rule from which the others follow on. It may be neither moved
    // nor deleted.
    OpenLine(0);
    EXPECT_FALSE(Form12->Button3->isEnabled());
    Form12->ComboBox4->setCurrentIndex(5);
    EXPECT_FALSE(Form12->Button1->isEnabled());
    {
        RecordedMessages messages;
        // A click on a disabled button does nothing in Qt, so the handlers are called directly to
        // prove that they refuse by themselves and do not rely on the disabled state.
        Form12->Button1Click();
        Form12->Button3Click();
        EXPECT_EQ(messages.texts(), (QStringList{Text(38), MsgBaseLineKept}));
    }
    // The refusal also puts the control back: it was set to 5 above and stands at 0 again.
    EXPECT_EQ(Form12->ComboBox4->currentIndex(), 0);
    EXPECT_EQ(Rules("GB-London"), before);
}

TEST_F(TimeSettingsWindowTest, ANewTimeRegionIsNamedCheckedAndMarked)
{
    EnterEditMode();
    window_->MenuAddNew->trigger();
    EXPECT_TRUE(window_->Panel7->isVisibleTo(window_.get()));
    window_->ComboBox3->setCurrentIndex(window_->ComboBox3->findText("United Kingdom"));
    window_->ComboBox3Change();
    // The country's code in capitals becomes the first part of the name; Edit2 supplies the part
    // after the hyphen.
    EXPECT_EQ(window_->Edit1->text(), "GB");
    {
        RecordedMessages messages;
        // Three refusals in turn: a blank name, a name with a space, and "london", which collides
        // with the existing GB-London despite its small letter.
        window_->Edit2->setText("  ");
        window_->Button6->click();
        window_->Edit2->setText("new town");
        window_->Button6->click();
        window_->Edit2->setText("london");
        window_->Button6->click();
        EXPECT_EQ(messages.texts(), (QStringList{Text(47), Text(48), Text(49)}));
    }
    {
        RecordedMessages messages;
        window_->Edit2->setText("new");
        window_->CheckBox1->setChecked(false);
        window_->Button6->click();
        EXPECT_EQ(messages.texts(), QStringList{"The time region GB-New has been created."});
    }
    // With CheckBox1 off the new region starts with the base line alone, and "new" has been
    // capitalised to GB-New.
    EXPECT_EQ(Rules("GB-New"), QStringList{EarliestRule});
    EXPECT_EQ(window_->ComboBox1->currentText(), "GB-New");
    EXPECT_EQ(window_->Label7->text(), "N");
    {
        RecordedMessages messages(ButtonYes);
        // The region was created after edit mode began, so the pristine copy holds no rules to go
        // back to and the one message is Text(42).
        window_->MenuRevert->trigger();
        EXPECT_EQ(messages.texts(), QStringList{Text(42)});
    }
}

// Default takes the rules from the pristine copy, Import from a saved tree;
// a time region the source lacks is named.
TEST_F(TimeSettingsWindowTest, TheEditorTakesWholeRuleFilesFromTheCopyOrASavedTree)
{
    const QStringList shipped = Rules("GB-London");
    EnterEditMode();
    // Both files are written behind the window's back after the copy was made: the copy still has
    // the shipped GB-London and knows no GB-New. The window must therefore be told to read again.
    WriteTextLines("TRData/timeregions/GB-London.tr", {EarliestRule});
    WriteTextLines("TRData/timeregions/GB-New.tr", {EarliestRule});
    window_->DisplayTimeSettings();
    OpenLine(0);
    // Selects GB-London and GB-New and leaves FR-Paris out.
    for (int i = 0; i < Form12->ListBox1->count(); ++i)
        Form12->ListBox1->item(i)->setSelected(Form12->ListBox1->item(i)->text().startsWith("GB-"));
    {
        RecordedMessages messages(ButtonYes);
        Form12->Button4->click();
        // First the question, then the result. The size is asserted because the next line indexes
        // the second message.
        ASSERT_EQ(messages.texts().size(), 2);
        EXPECT_EQ(messages.texts()[1], MsgSaved + "\r\n\r\n" + Text(44) + "\r\n  GB-New");
    }
    EXPECT_EQ(Rules("GB-London"), shipped);
    EXPECT_FALSE(Form12->isVisible());

    QTemporaryDir saved;
    QDir().mkpath(saved.filePath("timeregions"));
    // The reverse of the case above: this tree has GB-New and lacks GB-London. The offset of one
    // hour tells the imported rule from the one already there.
    WriteTextLines(saved.filePath("timeregions/GB-New.tr"), {"00010101000000+01:00:00"});
    OpenLine(0);
    Form12->ChooseFolder = [&saved](const QString&, const QString&) { return saved.path(); };
    for (int i = 0; i < Form12->ListBox1->count(); ++i)
        Form12->ListBox1->item(i)->setSelected(Form12->ListBox1->item(i)->text().startsWith("GB-"));
    {
        RecordedMessages messages(ButtonYes);
        Form12->Button5->click();
        EXPECT_EQ(messages.texts().value(1), MsgSaved + "\r\n\r\n" + Text(44) + "\r\n  GB-London");
    }
    EXPECT_EQ(Rules("GB-New"), QStringList{"00010101000000+01:00:00"});
    // A region missing from the source keeps the rules it had.
    EXPECT_EQ(Rules("GB-London"), shipped);

    window_->Button2->click();
    EXPECT_TRUE(opened_.last().endsWith("TimeSettings.htm"));
    // Shown first, since a window that was never visible would pass the check after the close
    // button anyway.
    window_->show();
    window_->Button3->click();
    EXPECT_FALSE(window_->isVisible());
}

// Deleting a time region that regions still name lists them first.
TEST_F(TimeSettingsWindowTest, DeletingATimeRegionInUseNamesItsRegions)
{
    EnterEditMode();
    {
        // Answering No must leave the file in place; the same question is answered Yes further
        // down.
        RecordedMessages messages(ButtonNo);
        window_->MenuDelete->trigger();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains("GB: England"));
        EXPECT_TRUE(messages.texts()[0].contains("GB-London"));
    }
    EXPECT_TRUE(QFile::exists("TRData/timeregions/GB-London.tr"));
    // After the deletion the window falls back to the time region of the current location. The
    // variable is global, so it is cleared at the end of the test.
    CurrentLocationRegion = "FR-Paris";
    {
        RecordedMessages messages(ButtonYes);
        window_->MenuDelete->trigger();
    }
    EXPECT_FALSE(QFile::exists("TRData/timeregions/GB-London.tr"));
    EXPECT_EQ(window_->ComboBox1->currentText(), "FR-Paris");
    EXPECT_EQ(ListDeletedTimeRegions(), QStringList{"GB-London"});
    CurrentLocationRegion.clear();
}

TEST_F(TimeSettingsWindowTest, SaveAndImportCheckTheirFolders)
{
    EnterEditMode();
    QTemporaryDir elsewhere;
    QString chosen = QDir::current().absoluteFilePath("TRData/gb");
    // The hook holds chosen by reference, so assigning a new path below redirects the same hook.
    window_->ChooseFolder = [&chosen](const QString&, const QString&) { return chosen; };
    {
        RecordedMessages messages;
        window_->MenuSaveCurrentSettings->trigger();
        EXPECT_EQ(messages.texts(), QStringList{MsgFolderInsideData});
    }
    chosen = elsewhere.path();
    {
        RecordedMessages messages;
        window_->MenuSaveCurrentSettings->trigger();
        EXPECT_EQ(messages.texts(), QStringList{Text(93)});
    }
    const QString saved = SavedTreeFolder(elsewhere.path(), "20261213210000");
    EXPECT_TRUE(IsSavedPlaceTree(saved));

    // Changed after saving, so that equality with the saved file below can come only from the
    // import.
    WriteTextLines("TRData/timeregions/GB-London.tr", {EarliestRule});
    // A folder that is no saved tree is refused and the question comes again.
    QStringList answers = {elsewhere.path(), saved};
    // Each question takes the next answer. There are two, so a third question would find the list
    // empty.
    window_->ChooseFolder = [&answers](const QString&, const QString&) { return answers.takeFirst(); };
    {
        RecordedMessages messages(ButtonYes);
        window_->MenuImport->trigger();
        const QString refusal = Text(97).replace("[$$]", "\r\n");
        EXPECT_EQ(messages.texts(), (QStringList{Text(96), refusal, Text(96), Text(98)}));
    }
    EXPECT_EQ(Rules("GB-London"), ReadTextLines(saved + "/timeregions/GB-London.tr"));
    EXPECT_TRUE(TimeRegionEditMode());
    EXPECT_EQ(ReadTextLines("TRData/.Custom/gb/01.dat"), QStringList{"51N45001W15Oxford"});
}

// The new-chart window's Time Settings button shows the rules of the place
// chosen there; the window follows another choice and goes with it.
TEST_F(TimeSettingsWindowTest, TheNewChartWindowOpensItForItsPlace)
{
    WriteTextLines("Database.dat", {});
    CurrentLocation = "51N31000W08gb01London";
    NowUniversalStamp = "20261212090000";
    NowUtcPlusYear = "20271212090000";
    TimeRegionDataStamp = "20261201000000";
    TimeRegionDataLimit = "20261206000000";
    NewChartKind = QLatin1Char('N');
    // A fixed screen makes the expected window position independent of the machine.
    OverrideWorkArea(QRect(0, 0, 1920, 1080));
    {
        // The inner scope destroys the new-chart window before the globals it was set up from are
        // reset.
        TForm2 newChart;
        newChart.SetInitialData("19800101120000LX");
        newChart.show();
        newChart.Picker->SelectPlace("fr", "01", "48N51002E21");
        window_->hide();
        newChart.Button6->click();
        EXPECT_TRUE(window_->isVisible());
        EXPECT_EQ(window_->ComboBox1->currentText(), "FR-Paris");
        EXPECT_EQ(window_->x(), 200);
        newChart.Picker->SelectPlace("gb", "01", "51N31000W08");
        EXPECT_EQ(window_->ComboBox1->currentText(), "GB-London");
        newChart.close();
        EXPECT_FALSE(window_->isVisible());
        // On a screen too narrow to hold it at 200 pixels from the left it
        // opens inside the screen, not past its right edge.
        const QRect narrow(0, 0, window_->frameGeometry().width() + 100, 1080);
        // The area is the window's width plus 100, so a window placed at 200 would reach 100
        // pixels past the right edge.
        OverrideWorkArea(narrow);
        newChart.show();
        newChart.Button6->click();
        EXPECT_TRUE(window_->isVisible());
        EXPECT_TRUE(narrow.contains(window_->frameGeometry()));
        newChart.close();
    }
    OverrideWorkArea(std::nullopt);
    CurrentLocation.clear();
}

TEST_F(TimeSettingsWindowTest, LooksRightInEveryLanguageInViewAndEditMode)
{
    for (const QString& language : ShippedLanguages) {
        SCOPED_TRACE(language.toStdString());
        // Set before the window is built, so that its captions are made in this language.
        UseLanguageForWindows(language);
        TForm5 window;
        window.Now = [] { return QStringLiteral("20261213210000"); };
        window.OpenFor("GB-London");
        window.show();
        // ExpectNothingCutOff skips what is not visible, so the panel is opened to have its texts
        // measured too.
        window.Panel15->show();
        window.adjustSize();
        // Lets pending layout work finish; otherwise widths from before the resize could be
        // measured.
        QCoreApplication::processEvents();
        ExpectNothingCutOff(window);
        SaveWindowPicture(window, "TimeSettings-view-" + language);

        ASSERT_TRUE(::EnterEditMode("20261213210000").Ok());
        // Keeping the first 20 lines makes the file differ from the pristine copy, which gives the
        // mark M.
        WriteTextLines("TRData/timeregions/GB-London.tr", Rules("GB-London").mid(0, 20));
        window.OpenFor("GB-London");
        window.MenuAddNewClick();
        window.adjustSize();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.Label7->text(), "M");
        ExpectNothingCutOff(window);
        SaveWindowPicture(window, "TimeSettings-edit-" + language);

        window.CloseAllPanels();
        window.ListBox1->setCurrentRow(window.DisplayedRules.size() - 1);
        window.ListBox1DblClick();
        ASSERT_NE(Form12, nullptr);
        Form12->adjustSize();
        QCoreApplication::processEvents();
        ExpectNothingCutOff(*Form12);
        SaveWindowPicture(*Form12, "RuleEditor-" + language);
        window.CloseAllPanels();
        // Restores the rules, so the next language starts in view mode with the full file.
        ASSERT_TRUE(::LeaveEditMode().Ok());
    }
    UseLanguageForWindows(QStringLiteral("English"));
}
