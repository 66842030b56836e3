// The horary preferences window on a temporary settings folder: the linked
// boxes, the star marks, the critical-degree editor working on the window's
// copy, the question on closing, Apply, External, Backup and Default, and its
// picture in the three languages.
#include "HoraryPreferencesFixture.h"
#include "foundation/SettingsApplied.h"
#include "foundation/utils/Scaling.h"
#include "horary/Unit21HoraryPreferences.h"
#include "mainwindow/PageLinks.h"
#include "support/MessageHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// Drives the real window through its handlers, widgets and keys. The temporary files stand for
// what is saved, LoadedHorarySettings for what the judgement uses, and the window's own members
// for what is being edited; the tests check which of the three a step may change.
class HoraryPreferencesWindow : public HoraryFolderTest {
protected:
    void SetUp() override
    {
        // The base comes first, because Open reads the working file from the folder that it
        // prepares.
        HoraryFolderTest::SetUp();
        Open();
    }
    void TearDown() override
    {
        // The window goes before the base restores the settings and the language, so it never
        // outlives the state it was built on.
        Window.reset();
        HoraryFolderTest::TearDown();
    }
    // Also replaces a window that is already open. Tests call it again after they have changed the
    // file, the language or the scale, so that the new window starts from those.
    void Open()
    {
        Window = std::make_unique<TForm21>();
        // Stands in for the folder dialog. ChosenFolder is read when a button asks for a folder,
        // so a test may set it after the window has opened.
        Window->ChooseFolder = [this](const QString&, const QString&) { return ChosenFolder; };
        Window->CreateStarList(1.2);
        Window->InputSettings(WorkingPath());
    }
    // Follows the order of Boxes, so character n belongs to box n and the string can be compared
    // with the flags line of the file.
    QString BoxFlags() const
    {
        QString flags;
        for (const QCheckBox* box : Window->Boxes)
            flags += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    }
    // The sign is counted from one, as in a code, while the list starts at zero. Degree, minute
    // and second start at zero in both and need no shift.
    void ChooseCode(int sign, int degree, int minute, int second)
    {
        Window->ComboBox1->setCurrentIndex(sign - 1);
        Window->ComboBox2->setCurrentIndex(degree);
        Window->ComboBox3->setCurrentIndex(minute);
        Window->ComboBox4->setCurrentIndex(second);
    }
    // Reads the file anew on each call, so it shows what is on disk and not what the window or the
    // judgement holds.
    HorarySettings Saved() const { return ReadHorarySettings(WorkingPath()); }

    std::unique_ptr<TForm21> Window;
    QString ChosenFolder;
};

TEST_F(HoraryPreferencesWindow, TheBoxesShowTheFileAndTheirCaptions)
{
    EXPECT_EQ(BoxFlags(), Saved().HoraryPreferenceFlags.left(HoraryFlagCount));
    // The boxes 44 to 53 have no caption index and show the names of the ten bodies, from the Sun
    // to Pluto.
    EXPECT_EQ(Window->Boxes[44]->text(), QStringLiteral("Sun"));
    EXPECT_EQ(Window->Boxes[53]->text(), QStringLiteral("Pluto"));
    EXPECT_EQ(Window->Boxes[33]->text(), Window->Boxes[22]->text());
    EXPECT_EQ(Window->Boxes[0]->objectName(), QStringLiteral("Ch0"));
    // Filling the boxes from the file must not count as a change by the user, or closing an
    // untouched window would ask a question.
    EXPECT_FALSE(Window->HasUnsavedChanges());
}

TEST_F(HoraryPreferencesWindow, ClicksOnTheLinkedBoxesKeepThemApart)
{
    // The repeated numbers matter: the second click on a box unticks it, and then its partner has
    // to become ticked.
    for (const int box : {0, 11, 0, 0, 11, 11}) {
        Window->Boxes[box]->click();
        EXPECT_NE(Window->Boxes[0]->isChecked(), Window->Boxes[11]->isChecked()) << box;
    }
    for (const auto& [first, second] : {std::pair{1, 12}, std::pair{2, 13}}) {
        // Sets up the pair with the second box ticked. setChecked sends no clicked signal, so the
        // click() that follows is the first one in each round.
        Window->Boxes[first]->setChecked(false);
        Window->Boxes[second]->setChecked(true);
        Window->Boxes[first]->click();
        EXPECT_TRUE(Window->Boxes[first]->isChecked());
        EXPECT_FALSE(Window->Boxes[second]->isChecked());
        Window->Boxes[second]->click();
        EXPECT_FALSE(Window->Boxes[first]->isChecked());
        EXPECT_TRUE(Window->Boxes[second]->isChecked());
    }
}

TEST_F(HoraryPreferencesWindow, MarkingAStarMarksOnlyTheSelectedStar)
{
    const QString before = StarMarksOf(Window->Stars);
    Window->ListBox2->setCurrentRow(5);
    Window->ListBox2DblClick();
    const QString after = StarMarksOf(Window->Stars);
    int differences = 0;
    for (int i = 0; i < before.size(); ++i)
        differences += before[i] != after[i];
    EXPECT_EQ(differences, 1);
    // One more mark than before also means that row 5 was unmarked at the start, so the double
    // click has set a mark and not removed one.
    EXPECT_EQ(MarkedNames(Window->Stars).size(), before.count(QLatin1Char('1')) + 1);
    EXPECT_TRUE(Window->ListBox2->item(5)->text().contains(StarMarkCharacter));
    EXPECT_TRUE(Window->HasUnsavedChanges());
    // Enter toggles back.
    QTest::keyClick(Window->ListBox2, Qt::Key_Return);
    EXPECT_EQ(StarMarksOf(Window->Stars), before);
    EXPECT_FALSE(Window->ListBox2->item(5)->text().contains(StarMarkCharacter));
    // The marks follow their stars through a change of order and of chart date.
    Window->ListBox2->setCurrentRow(7);
    // From here one extra mark is followed through a change of order and then through two chart
    // dates, one on each side of the opening date. The names are compared because a star's row
    // changes with the order.
    Window->ListBox2DblClick();
    const QStringList marked = MarkedNames(Window->Stars);
    Window->Button13Click();
    Window->CreateStarList(-2.0);
    EXPECT_EQ(MarkedNames(Window->Stars), marked);
    Window->CreateStarList(3.0);
    EXPECT_EQ(MarkedNames(Window->Stars), marked);
}

TEST_F(HoraryPreferencesWindow, TheLabelNamesTheSelectedStar)
{
    // The text before a star is selected, kept so that the change can be seen without fixing the
    // wording.
    const QString caption = Window->GroupLabels[7]->text();
    Window->ListBox2->setCurrentRow(0);
    EXPECT_NE(Window->GroupLabels[7]->text(), caption);
    // U+202F is the narrow no-break space. With no ordinary space in the text, the label offers no
    // gap between words at which a line could break.
    EXPECT_TRUE(Window->GroupLabels[7]->text().contains(QStringLiteral("\u202F·\u202F")));
    EXPECT_FALSE(Window->GroupLabels[7]->text().contains(QLatin1Char(' ')));
    Window->Button13Click();
    // The change of order leaves the first row selected. The last check shows that the list was
    // ordered by name until then.
    EXPECT_EQ(Window->ListBox2->currentRow(), 0);
    EXPECT_FALSE(Window->StarListByName);
}

TEST_F(HoraryPreferencesWindow, TheCriticalDegreeEditorWorksOnTheWindowsCopy)
{
    const QStringList file = Saved().CriticalDegreeList;
    const QStringList loaded = LoadedHorarySettings.CriticalDegreeList;
    // The steps below select rows 0 and 2 and read edited[2], so a shorter list has to stop the
    // test here.
    ASSERT_GE(file.size(), 3);
    // Add New stays disabled until a code has been chosen in the boxes.
    EXPECT_FALSE(Window->Button9->isEnabled());

    ChooseCode(7, 15, 30, 0);
    EXPECT_TRUE(Window->Button9->isEnabled());
    Window->Button9Click();
    EXPECT_EQ(Window->CriticalDegrees.size(), file.size() + 1);
    // The new code is selected at the place the sorting gave it, so the row has to be looked up
    // and is not simply the last.
    EXPECT_EQ(Window->CriticalDegrees.value(Window->ListBox1->currentRow()), QStringLiteral("07153000"));
    // Add New of a listed code only selects it.
    Window->ListBox1->setCurrentRow(0);
    ChooseCode(7, 15, 30, 0);
    Window->Button9Click();
    EXPECT_EQ(Window->CriticalDegrees.size(), file.size() + 1);
    EXPECT_EQ(Window->CriticalDegrees.value(Window->ListBox1->currentRow()), QStringLiteral("07153000"));
    // Edit refuses to make a second entry of a listed code.
    Window->ListBox1->setCurrentRow(0);
    // Kept to show that the refused edit leaves the entry as it was, and later that the accepted
    // edit really removes it.
    const QString first = Window->CriticalDegrees.value(0);
    ChooseCode(7, 15, 30, 0);
    Window->Button10Click();
    EXPECT_EQ(Window->CriticalDegrees.value(0), first);
    EXPECT_EQ(Window->CriticalDegrees.count(QStringLiteral("07153000")), 1);
    // Edit of a new code replaces the selected one.
    Window->ListBox1->setCurrentRow(0);
    // 12295959 is the largest code there can be, so it sorts to the end and the selection must
    // follow it there.
    ChooseCode(12, 29, 59, 59);
    Window->Button10Click();
    EXPECT_FALSE(Window->CriticalDegrees.contains(first));
    EXPECT_EQ(Window->CriticalDegrees.last(), QStringLiteral("12295959"));
    EXPECT_EQ(Window->ListBox1->currentRow(), Window->CriticalDegrees.size() - 1);
    const QStringList edited = Window->CriticalDegrees;
    {
        // Each question gets its own recorder in its own block, so texts() lists only what was
        // asked in that step, and the answer for one step does not reach the next.
        RecordedMessages messages(ButtonNo);
        Window->Button11Click();
        EXPECT_EQ(messages.texts(), QStringList{AskDeleteSelected});
    }
    EXPECT_EQ(Window->CriticalDegrees, edited);
    Window->ListBox1->setCurrentRow(2);
    {
        RecordedMessages messages(ButtonYes);
        // The Delete key has to ask the same question as the button does.
        QTest::keyClick(Window->ListBox1, Qt::Key_Delete);
        EXPECT_EQ(messages.texts(), QStringList{AskDeleteSelected});
    }
    EXPECT_EQ(Window->CriticalDegrees.size(), edited.size() - 1);
    EXPECT_FALSE(Window->CriticalDegrees.contains(edited[2]));
    // Row 2 is gone, and the selection goes to the first row instead of staying at the old place.
    EXPECT_EQ(Window->ListBox1->currentRow(), 0);
    {
        RecordedMessages messages(ButtonNo);
        Window->Button12Click();
        EXPECT_EQ(messages.texts(), QStringList{AskClear});
    }
    EXPECT_EQ(Window->CriticalDegrees.size(), edited.size() - 1);
    {
        RecordedMessages messages(ButtonYes);
        Window->Button12Click();
    }
    EXPECT_TRUE(Window->CriticalDegrees.isEmpty());
    EXPECT_EQ(Window->ListBox1->count(), 0);
    // With an empty list there is nothing left to clear, so the button is disabled.
    EXPECT_FALSE(Window->Button12->isEnabled());
    // Nothing reached the file or the judgement.
    EXPECT_EQ(Saved().CriticalDegreeList, file);
    EXPECT_EQ(LoadedHorarySettings.CriticalDegreeList, loaded);
}

TEST_F(HoraryPreferencesWindow, ClosingAsksOnlyWhenChangedAndNoKeepsTheFile)
{
    const QStringList fileLines = ReadTextLines(WorkingPath());
    Window->show();
    Window->close(); // unchanged: no question
    EXPECT_FALSE(Window->isVisible());

    Window->show();
    // Changes one thing of each kind, a box, a star mark and a critical degree, so that No has to
    // undo all three.
    Window->Boxes[20]->click();
    Window->ListBox2->setCurrentRow(3);
    Window->ListBox2DblClick();
    ChooseCode(2, 2, 2, 2);
    Window->Button9Click();
    {
        RecordedMessages messages(ButtonCancel);
        // Escape goes through the same question as closing does, and Cancel leaves the window open
        // with its changes.
        QTest::keyClick(Window.get(), Qt::Key_Escape);
        EXPECT_EQ(messages.texts(), QStringList{AskSaveChanges});
    }
    EXPECT_TRUE(Window->isVisible());
    {
        RecordedMessages messages(ButtonNo);
        Window->close();
        EXPECT_EQ(messages.texts(), QStringList{AskSaveChanges});
    }
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(ReadTextLines(WorkingPath()), fileLines);
    const HorarySettings file = Saved();
    // After No the loaded settings and the window must both agree with the file again, since the
    // same window may be shown a second time.
    EXPECT_EQ(LoadedHorarySettings.HoraryPreferenceFlags, file.HoraryPreferenceFlags);
    EXPECT_EQ(LoadedHorarySettings.StarMarkFlags, file.StarMarkFlags);
    EXPECT_EQ(LoadedHorarySettings.CriticalDegreeList, file.CriticalDegreeList);
    EXPECT_EQ(BoxFlags(), file.HoraryPreferenceFlags.left(HoraryFlagCount));
    EXPECT_EQ(Window->CriticalDegrees, file.CriticalDegreeList);
    EXPECT_FALSE(Window->HasUnsavedChanges());

    Window->show();
    Window->Boxes[20]->click();
    // Taken before closing, so the file and the loaded settings are compared with what the user
    // saw and not with what the window holds afterwards.
    const QString flags = BoxFlags();
    {
        RecordedMessages messages(ButtonYes);
        Window->close();
    }
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(Saved().HoraryPreferenceFlags, flags);
    EXPECT_EQ(LoadedHorarySettings.HoraryPreferenceFlags, flags);
}

TEST_F(HoraryPreferencesWindow, ADamagedWorkingFileNeverKeepsTheWindowFromClosing)
{
    Window->show();
    // Forty lines end before the flags line, so the file cannot be read as horary settings. Only
    // the file changes here, not the window, and the question still comes.
    QStringList cut = FactoryHoraryLines().mid(0, 40);
    WriteTextLines(WorkingPath(), cut);
    {
        RecordedMessages messages(ButtonNo);
        Window->close();
        // The question is followed by a second message. The ASSERT is needed because first()
        // requires a list that is not empty.
        ASSERT_EQ(messages.texts().size(), 2u);
        EXPECT_EQ(messages.texts().first(), AskSaveChanges);
    }
    EXPECT_FALSE(Window->isVisible());
    // The factory copy took the damaged file's place, and the window and the
    // judgement hold what it says.
    EXPECT_EQ(ReadTextLines(WorkingPath()), FactoryHoraryLines());
    EXPECT_EQ(LoadedHorarySettings.CriticalDegreeList, Window->CriticalDegrees);
}

TEST_F(HoraryPreferencesWindow, ApplySavesThePreferenceHalfAndRebuildsWhatDependsOnIt)
{
    QStringList lines = FactoryHoraryLines();
    // Two lines from the part this window does not edit get values of their own. They must come
    // through Apply unchanged, which would fail if that part were taken from the factory copy.
    lines[3] = QStringLiteral("17");
    lines[60] = QStringLiteral("42");
    WriteTextLines(WorkingPath(), lines);
    // A new window is needed so that it reads the file just written.
    Open();
    int rebuilt = 0;
    int refreshed = 0;
    QObject subscriber;
    SubscribeSettingsApplied(&subscriber, [&refreshed] { ++refreshed; });
    Window->RebuildJudgement = [&rebuilt] { ++rebuilt; };
    Window->Boxes[50]->click();
    Window->ListBox2->setCurrentRow(10);
    Window->ListBox2DblClick();
    ChooseCode(3, 3, 3, 3);
    Window->Button9Click();
    // The list built before Apply already carries the numbers of the working file and not values
    // of the window.
    EXPECT_EQ(Window->CreatePreferenceList().mid(0, HoraryNumberCount), lines.mid(0, HoraryNumberCount));
    Window->Button1Click();
    // One Apply rebuilds the judgement once and notifies the subscribers once.
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(refreshed, 1);
    const QStringList saved = ReadTextLines(WorkingPath());
    EXPECT_EQ(saved.mid(0, HoraryNumberCount), lines.mid(0, HoraryNumberCount));
    EXPECT_EQ(saved.value(HoraryStarMarksLine), StarMarksOf(Window->Stars));
    EXPECT_TRUE(saved.mid(FirstCriticalDegreeLine).contains(QStringLiteral("03030303")));
    EXPECT_EQ(LoadedHorarySettings.StarMarkFlags, StarMarksOf(Window->Stars));
    EXPECT_TRUE(IsValidHorarySettings(WorkingPath()));
    // After Apply the window and the file agree, so closing would ask nothing.
    EXPECT_FALSE(Window->HasUnsavedChanges());
}

TEST_F(HoraryPreferencesWindow, ExternalTakesOnlyAValidFile)
{
    QTemporaryDir outside;
    ChosenFolder = outside.path();
    const QString flags = BoxFlags();
    const QStringList degrees = Window->CriticalDegrees;
    {
        // The chosen folder is still empty, so the button reports the missing file and does
        // nothing else.
        RecordedMessages messages;
        Window->Button4Click();
        EXPECT_EQ(messages.texts(), QStringList{MsgFileNotInFolder});
    }
    QStringList invalid = FactoryHoraryLines();
    // The file is wrong in two ways, a flags line of four characters and a critical degree in sign
    // 13. It must be refused as a whole, with the boxes and degrees left as they were.
    invalid[HoraryFlagsLine] = QStringLiteral("0101");
    invalid << QStringLiteral("13000000");
    WriteTextLines(outside.filePath(HoraryFileName), invalid);
    {
        RecordedMessages messages;
        Window->Button4Click();
        EXPECT_EQ(messages.texts(), QStringList{MainText223});
    }
    EXPECT_EQ(BoxFlags(), flags);
    EXPECT_EQ(Window->CriticalDegrees, degrees);

    QStringList other = FactoryHoraryLines();
    // Ticks all boxes, also the linked pairs. They are shown as the file has them, because the
    // linking belongs to a click and not to loading.
    other[HoraryFlagsLine] = QString(HoraryFlagCount, QLatin1Char('1'));
    other = other.mid(0, FirstCriticalDegreeLine) << QStringLiteral("04050607");
    WriteTextLines(outside.filePath(HoraryFileName), other);
    {
        RecordedMessages messages;
        Window->Button4Click();
        EXPECT_EQ(messages.requests.size(), 1u);
    }
    EXPECT_EQ(BoxFlags(), QString(HoraryFlagCount, QLatin1Char('1')));
    EXPECT_EQ(Window->CriticalDegrees, QStringList{QStringLiteral("04050607")});
    // Nothing is saved until Apply.
    EXPECT_EQ(ReadTextLines(WorkingPath()), FactoryHoraryLines());
    // Brings back the factory state. The working file and the factory copy have the same content
    // here, so the values saved at the start of the test are the expected ones.
    Window->Button5Click();
    EXPECT_EQ(BoxFlags(), flags);
    EXPECT_EQ(Window->CriticalDegrees, degrees);
}

TEST_F(HoraryPreferencesWindow, BackupAsksBeforeReplacingAFile)
{
    QTemporaryDir outside;
    ChosenFolder = outside.path();
    // Makes the window differ from the working file, so the checks below can tell that the backup
    // holds the window's state and not a copy of the file.
    Window->Boxes[25]->click();
    WriteTextLines(outside.filePath(HoraryFileName), {QStringLiteral("old")});
    {
        RecordedMessages messages(ButtonNo);
        Window->Button2Click();
        EXPECT_EQ(messages.texts(), QStringList{AskOverwriteFile});
    }
    // After No the old file must be untouched, down to its single line.
    EXPECT_EQ(ReadTextLines(outside.filePath(HoraryFileName)), QStringList{QStringLiteral("old")});
    {
        RecordedMessages messages(ButtonYes);
        Window->Button2Click();
        // The report that the file was saved comes after the question, and only when the answer is
        // Yes.
        EXPECT_EQ(messages.texts(), (QStringList{AskOverwriteFile, MsgSaved}));
    }
    EXPECT_EQ(ReadTextLines(outside.filePath(HoraryFileName)), Window->CreatePreferenceList());
    EXPECT_TRUE(IsValidHorarySettings(outside.filePath(HoraryFileName)));
    // The working file stays as it was.
    EXPECT_EQ(ReadTextLines(WorkingPath()), FactoryHoraryLines());
}

TEST_F(HoraryPreferencesWindow, AspectOrbsOpenTheHoraryOrbs)
{
    // PageLinks is shared by the whole program. The replacement refers to a local variable, so the
    // saved links have to be back before the test ends; the check is an EXPECT, which lets the
    // last line run even when it fails.
    const ChartPageLinks saved = PageLinks;
    QString opened;
    // Appends instead of assigning, so a second call would show as "HH".
    PageLinks.openOrbSettings = [&opened](QChar kind) { opened += kind; };
    Window->Button6Click();
    EXPECT_EQ(opened, QStringLiteral("H"));
    PageLinks = saved;
}

// The window's content at its full size, whatever part of it the screen shows.
QWidget* ContentOf(const QWidget* window)
{
    // Finds the scroll area by its object name, so renaming it in the window breaks the callers
    // here.
    return window->findChild<QScrollArea*>(QStringLiteral("ContentScroll"))->widget();
}

// Every caption fits: no box, button or label is cut by its group or by the
// content (which the window may show scrolled on a small screen).
void ExpectNothingClipped(const QWidget* window)
{
    const QWidget* content = ContentOf(window);
    for (const QWidget* widget : content->findChildren<QWidget*>()) {
        // isVisible() is true only once the window itself is shown, so the callers show it first;
        // before that each widget would be skipped and nothing checked.
        if (!widget->isVisible() || widget->parentWidget() == nullptr)
            continue;
        // Only buttons and labels are measured against their smallest size, since a caption is cut
        // when they get less than that.
        if (qobject_cast<const QAbstractButton*>(widget) != nullptr || qobject_cast<const QLabel*>(widget) != nullptr) {
            EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << widget->objectName().toStdString();
        }
        // geometry() is given in the parent's coordinates and the parent's rect() starts at 0, 0,
        // so the two can be compared directly. Each widget is checked against its own parent: a
        // box against its group and the group against the content.
        const QRect inParent = widget->geometry();
        EXPECT_TRUE(widget->parentWidget()->rect().contains(inParent)) << widget->objectName().toStdString();
    }
}

TEST_F(HoraryPreferencesWindow, RendersInEveryLanguage)
{
    const QString folder = QStringLiteral("/tmp/zorvane-horary");
    QDir().mkpath(folder);
    for (const QString& language : ShippedLanguages) {
        // Comes before Open, so that the new window is built with this language's texts.
        UseHoraryLanguage(language);
        Open();
        // Selects a star and a critical degree, so the picture and the check cover the lists with
        // a selection.
        Window->ListBox2->setCurrentRow(4);
        Window->ListBox1->setCurrentRow(1);
        Window->show();
        // Lets Qt carry out the pending layout and paint events; sizes read before that could be
        // out of date.
        QApplication::processEvents();
        ExpectNothingClipped(Window.get());
        // Takes the picture of the content widget and not of the window, so parts that are
        // scrolled out of view are in it too. The picture is for looking at; the test does not
        // check that it was saved.
        ContentOf(Window.get())->grab().save(folder + QStringLiteral("/HoraryPreferences-") + language + QStringLiteral(".png"));
        Window->hide();
    }
    // The largest interface scale lays out as well.
    UseHoraryLanguage(QStringLiteral("Russian"));
    // The scale is global, so it is kept here and set back at the end for the tests that follow.
    const int scale = ScaleIndex;
    SetScaleIndex(5);
    // Builds the window again under the new scale instead of resizing the one made for the old
    // scale.
    Open();
    Window->show();
    QApplication::processEvents();
    ExpectNothingClipped(Window.get());
    ContentOf(Window.get())->grab().save(folder + QStringLiteral("/HoraryPreferences-Russian-5.png"));
    SetScaleIndex(scale);
}

} // namespace
