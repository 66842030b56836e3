// The horary strength settings window: what it shows, what each button saves
// into "Horary.dat", and that the user's preferences from line 68 on are
// never replaced by another copy's.
#include "calculation/HorarySettings.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "horary/StrengthSettingsItems.h"
#include "horary/Unit20HoraryStrength.h"
#include "platform/MessageDialog.h"
#include "support/MessageHooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QScrollArea>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Changes shared globals and does not put them back. That is why the test that goes through the
// languages calls it once more with English at its end.
void UseSourceLanguage(const QString& language)
{
    LanguageName = language;
    LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
    LoadLanguageStrings(language, QStringLiteral("Main"));
}

QStringList FactoryLines()
{
    return ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/Horary.dat")));
}

// A user's file: other weights and options than the factory copy's, other
// preference flags, star marks and critical degrees.
QStringList UserLines()
{
    // Only the lines before the critical degrees are taken from the factory copy, so the two lines
    // appended at the end are the only critical degrees in the user's file.
    QStringList lines = FactoryLines().mid(0, FirstCriticalDegreeLine);
    for (int line = 0; line < HoraryWeightCount; ++line)
        lines[line] = QString::number((line * 7 + 3) % 21);
    // The orbs and percentages include the ends of their lists: 120 is the last orb item, 0 the
    // first, and 100 the last percentage.
    lines[SpicaOrbLine] = QStringLiteral("7");
    lines[RegulusOrbLine] = QStringLiteral("120");
    lines[AlgolOrbLine] = QStringLiteral("0");
    lines[FastPercentLine] = QStringLiteral("100");
    lines[SlowPercentLine] = QStringLiteral("3");
    lines[EssentialModeLine] = QStringLiteral("1");
    // Odd lines are ticked and even ones are not, so an option box tied to its neighbour's line
    // would show the wrong state.
    for (int line = CombustInSunSignLine; line <= RetrogradeSlowLine; ++line)
        lines[line] = QString::number(line % 2);
    lines[HoraryFlagsLine] = QString(HoraryFlagCount, QLatin1Char('1'));
    lines[HoraryStarMarksLine] = QStringLiteral("0011");
    lines << QStringLiteral("01001230") << QStringLiteral("07150000");
    return lines;
}

// Runs a real window on a temporary settings folder. Message boxes and the folder dialog are
// replaced by members of the fixture: a test queues Answers and sets ChosenFolder first, then
// presses buttons and checks Messages, the counters and the files.
class StrengthWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        // SettingsFolder is a global that WorkingFile and FactoryFile build on, so it must point
        // into the temporary folder before either file is written.
        SavedSettingsFolder = SettingsFolder;
        SettingsFolder = Folder.path() + QStringLiteral("/Settings/");
        QDir().mkpath(SettingsFolder + QStringLiteral("Default"));
        WriteTextLines(FactoryFile(), FactoryLines());
        WriteTextLines(WorkingFile(), UserLines());
        UseSourceLanguage(QStringLiteral("English"));
        // Stands in for the user. Each box records its text and takes the next queued answer, so a
        // test must queue as many answers as it expects boxes, in their order.
        SetMessageDialogHook([this](const MessageRequest& request) {
            Messages << request.text;
            // With no answer queued the box counts as unexpected. ADD_FAILURE does not leave the
            // lambda, so 0 is returned and the test runs on without waiting for a click.
            if (Answers.empty()) {
                ADD_FAILURE() << "Unexpected message box: " << request.text.toStdString();
                return 0;
            }
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
        // The links only count or record their calls, so a test can tell whether a button reached
        // the rest of the program without a chart being present.
        StrengthWindowLinks links;
        links.setAverageDailyMotion = [this](int code) { MotionCodes.push_back(code); };
        links.refreshChart = [this] { ++Refreshes; };
        links.openHoraryOrbs = [this] { ++OrbOpenings; };
        Window = std::make_unique<TForm20>(nullptr, links);
        // ChosenFolder is read at the moment of the call, so a test may change it between clicks.
        // An empty path plays the part of a cancelled dialog.
        Window->ChooseFolder = [this](const QString&, const QString&) { return ChosenFolder; };
        // Loads the working file into the window. It comes last because it needs both files, the
        // folder and the message hook in place.
        Window->Button3Click();
    }
    void TearDown() override
    {
        // The window goes first, while the fixture members that its links and the message hook
        // refer to still exist.
        Window.reset();
        // The opposite check to the one in the hook: an answer left in the queue means that a box
        // the test counted on did not appear.
        EXPECT_TRUE(Answers.empty()) << "a message expected but not shown";
        InstallFailingMessageHook();
        SettingsFolder = SavedSettingsFolder;
    }
    QString WorkingFile() const { return SettingsFolder + HoraryFileName; }
    QString FactoryFile() const { return SettingsFolder + QStringLiteral("Default/") + HoraryFileName; }
    // A folder outside the settings, holding Lines as "Horary.dat" unless they are empty.
    QString ExternalFolder(const QStringList& lines)
    {
        // The folder is the same on each call, so a later call overwrites the earlier file. An
        // empty list writes nothing, but it does not remove a file already there.
        const QString folder = Folder.path() + QStringLiteral("/External");
        QDir().mkpath(folder);
        if (!lines.isEmpty())
            WriteTextLines(folder + QLatin1Char('/') + HoraryFileName, lines);
        return folder;
    }
    // Gives the numeric first part of a file in the form WindowNumbers returns, so the two can be
    // compared directly. The list must have at least HoraryNumberCount lines.
    static std::vector<int> NumbersOf(const QStringList& lines)
    {
        std::vector<int> numbers;
        for (int line = 0; line < HoraryNumberCount; ++line)
            numbers.push_back(lines.at(line).toInt());
        return numbers;
    }
    // Another item in the weight box of Line.
    void ChangeWeight(int line) const
    {
        // The remainder wraps the last item round to the first, (20 + 1) % 21 = 0, so the
        // selection changes whatever the file held.
        QComboBox* box = Window->WeightBoxes[line];
        box->setCurrentIndex((box->currentIndex() + 1) % box->count());
    }

    QTemporaryDir Folder;
    QString SavedSettingsFolder;
    QString ChosenFolder;
    QStringList Messages;
    std::deque<int> Answers;
    std::vector<int> MotionCodes;
    int Refreshes = 0;
    int OrbOpenings = 0;
    // Declared last, so it is also destroyed first if a test ends without TearDown having released
    // it.
    std::unique_ptr<TForm20> Window;
};

TEST(StrengthSettingsItems, WeightsOrbsAndPercentages)
{
    // Item i stands for i - 10 points. Files store the item number, not the points, so a stored 10
    // means no points and a stored 0 means minus ten.
    const QStringList weights = StrengthWeightItems();
    ASSERT_EQ(weights.size(), 21);
    const std::pair<int, QString> weightCases[] = {
        {0, QStringLiteral("\u201310")}, {1, QStringLiteral("\u20139")}, {9, QStringLiteral("\u20131")},
        {10, QStringLiteral("  0")},     {11, QStringLiteral("+1")},     {20, QStringLiteral("+10")},
    };
    for (const auto& [item, text] : weightCases)
        EXPECT_EQ(weights.at(item), text) << item;
    // Negative weights are written with an en dash, so an ordinary hyphen must not occur in any of
    // the items.
    EXPECT_FALSE(weights.join(QString()).contains(QLatin1Char('-')));

    const QStringList orbs = StarOrbItems();
    // The items go up in steps of five minutes from 0 to 10 degrees, which makes 120 steps and 121
    // items. Item 119 is 595 minutes, or 9° 55'.
    ASSERT_EQ(orbs.size(), 121);
    const std::pair<int, QString> orbCases[] = {
        {0, QStringLiteral("0° 00'")},  {1, QStringLiteral("0° 05'")},  {11, QStringLiteral("0° 55'")},
        {12, QStringLiteral("1° 00'")}, {119, QStringLiteral("9° 55'")}, {120, QStringLiteral("10° 00'")},
    };
    for (const auto& [item, text] : orbCases)
        EXPECT_EQ(orbs.at(item), text) << item;

    const QStringList percents = PercentItems();
    ASSERT_EQ(percents.size(), 101);
    // One-digit percentages are padded with a space to the width of two digits.
    EXPECT_EQ(percents.at(0), QStringLiteral(" 0"));
    EXPECT_EQ(percents.at(9), QStringLiteral(" 9"));
    EXPECT_EQ(percents.at(10), QStringLiteral("10"));
    EXPECT_EQ(percents.at(100), QStringLiteral("100"));
}

TEST_F(StrengthWindowTest, ShowsTheFileAndGivesItsLinesBack)
{
    for (const QComboBox* box : Window->WeightBoxes)
        EXPECT_EQ(box->count(), 21) << box->objectName().toStdString();
    EXPECT_EQ(Window->WeightBoxes[56]->objectName(), QStringLiteral("Cm56"));
    for (const QComboBox* box : {Window->ComboBox1, Window->ComboBox2, Window->ComboBox3})
        EXPECT_EQ(box->count(), 121);
    for (const QComboBox* box : {Window->ComboBox4, Window->ComboBox5})
        EXPECT_EQ(box->count(), 101);
    const QStringList user = UserLines();
    EXPECT_EQ(Window->WindowNumbers(), NumbersOf(user));
    // WindowNumbers covers only the controls, while CreatePointList must give back the whole file,
    // including the flags, star marks and critical degrees that follow the numbers.
    EXPECT_EQ(Window->CreatePointList(), user);
    EXPECT_EQ(Window->WeightBoxes[1]->currentText(), StrengthWeightItems().at(10));
    EXPECT_EQ(Window->ComboBox2->currentText(), QStringLiteral("10° 00'"));
    EXPECT_EQ(Window->ComboBox4->currentText(), QStringLiteral("100"));
    EXPECT_EQ(Window->EssentialModes->checkedId(), 1);
    // Option box i belongs to line CombustInSunSignLine + i, so the parity rule of UserLines tells
    // which boxes are ticked.
    for (int option = 0; option < StrengthOptionCount; ++option)
        EXPECT_EQ(Window->OptionBoxes[option]->isChecked(), (CombustInSunSignLine + option) % 2 == 1) << option;
    EXPECT_FALSE(Window->HasUnsavedChanges());
    // The factory copy round-trips as well.
    Window->Button5Click();
    EXPECT_EQ(Window->WindowNumbers(), NumbersOf(FactoryLines()));
}

TEST_F(StrengthWindowTest, ClosingUnchangedAsksNothing)
{
    Window->show();
    Window->close();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(StrengthWindowTest, CancelKeepsTheWindowAndTheValue)
{
    Window->show();
    ChangeWeight(5);
    const int edited = Window->WeightBoxes[5]->currentIndex();
    Answers = {ButtonCancel};
    Window->close();
    EXPECT_EQ(Messages, QStringList{AskSaveChanges});
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->WeightBoxes[5]->currentIndex(), edited);
    EXPECT_EQ(ReadTextLines(WorkingFile()), UserLines());
    // The edit is still unsaved, so this close asks again. If it did not, the queued answer would
    // remain and fail TearDown.
    Answers = {ButtonNo};
    Window->close();
}

TEST_F(StrengthWindowTest, NoDiscardsTheChange)
{
    Window->show();
    ChangeWeight(5);
    // A second control of another kind is changed as well, yet one question must cover both edits.
    // Item 60 is 300 minutes, or 5° 00'.
    Window->ComboBox3->setCurrentIndex(60);
    Answers = {ButtonNo};
    Window->close();
    EXPECT_EQ(Messages, QStringList{AskSaveChanges});
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(ReadTextLines(WorkingFile()), UserLines());
    // Reads the working file again, which must replace the discarded edits still held by the
    // boxes.
    Window->Button3Click();
    EXPECT_EQ(Window->WindowNumbers(), NumbersOf(UserLines()));
    EXPECT_EQ(Refreshes, 0);
}

TEST_F(StrengthWindowTest, YesSavesTheWindowWithoutRecalculating)
{
    Window->show();
    ChangeWeight(40);
    Window->OptionBoxes[0]->toggle();
    // Taken before closing, so that the saved file is compared with what the user saw when
    // answering Yes.
    const std::vector<int> shown = Window->WindowNumbers();
    Answers = {ButtonYes};
    Window->close();
    EXPECT_EQ(Messages, QStringList{AskSaveChanges});
    EXPECT_FALSE(Window->isVisible());
    const QStringList saved = ReadTextLines(WorkingFile());
    EXPECT_EQ(NumbersOf(saved), shown);
    EXPECT_EQ(saved.mid(HoraryFlagsLine), UserLines().mid(HoraryFlagsLine));
    // Here saving on close differs from Button1Click, which saves and also refreshes the chart.
    EXPECT_EQ(Refreshes, 0);
}

// Default shows the factory weights; saving them either way keeps the
// user's preferences, star marks and critical degrees.
TEST_F(StrengthWindowTest, DefaultThenSavingKeepsTheUsersSecondHalf)
{
    const QStringList factory = FactoryLines();
    // The Apply round has to come first. It shows no message, so Messages is still empty when the
    // second round checks it; the closing round leaves its question there.
    for (const bool apply : {true, false}) {
        // Apply in the first round writes the factory numbers into this file. Without restoring
        // it, the second round's check that Default saves nothing would fail.
        WriteTextLines(WorkingFile(), UserLines());
        Window->show();
        Window->Button5Click();
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_EQ(ReadTextLines(WorkingFile()), UserLines()) << "Default saves nothing";
        if (apply) {
            Window->Button1Click();
            EXPECT_EQ(Refreshes, 1);
        } else {
            Answers = {ButtonYes};
            Window->close();
        }
        const QStringList saved = ReadTextLines(WorkingFile());
        EXPECT_EQ(saved.mid(0, HoraryNumberCount), factory.mid(0, HoraryNumberCount)) << apply;
        EXPECT_EQ(saved.mid(HoraryFlagsLine), UserLines().mid(HoraryFlagsLine)) << apply;
        // Hiding does not go through the close handling, so it cannot raise the save question.
        Window->hide();
    }
}

// A box showing no item never writes 0, which would score -10 points.
TEST_F(StrengthWindowTest, AnUnselectedBoxKeepsTheLoadedValue)
{
    const std::vector<int> loaded = Window->WindowNumbers();
    // Index -1 is how a QComboBox says that nothing is selected. Weight 3 was loaded as (3 * 7 +
    // 3) % 21 = 3, and 3 must still be reported for it.
    Window->WeightBoxes[3]->setCurrentIndex(-1);
    Window->ComboBox1->setCurrentIndex(-1);
    EXPECT_EQ(Window->WindowNumbers(), loaded);
    EXPECT_FALSE(Window->HasUnsavedChanges());
    Window->Button1Click();
    EXPECT_EQ(ReadTextLines(WorkingFile()), UserLines());
}

TEST_F(StrengthWindowTest, BackupOverAnExistingFileAsksFirst)
{
    const QStringList old = FactoryLines();
    ChosenFolder = ExternalFolder(old);
    const QString target = ChosenFolder + QLatin1Char('/') + HoraryFileName;
    // Makes the window differ from the working file, so the checks below prove that the backup
    // holds the window's values and is not a copy of that file.
    ChangeWeight(0);
    Answers = {ButtonNo};
    Window->Button2Click();
    EXPECT_EQ(Messages, QStringList{AskOverwriteFile});
    EXPECT_EQ(ReadTextLines(target), old);
    Messages.clear();
    // Two boxes are expected: Yes to overwriting, then 0 for the notice that the file was saved.
    Answers = {ButtonYes, 0};
    Window->Button2Click();
    EXPECT_EQ(Messages, (QStringList{AskOverwriteFile, MsgSaved}));
    EXPECT_EQ(ReadTextLines(target), Window->CreatePointList());
    EXPECT_EQ(NumbersOf(ReadTextLines(target)), Window->WindowNumbers());
    EXPECT_EQ(ReadTextLines(WorkingFile()), UserLines()) << "a backup leaves the working file alone";
}

TEST_F(StrengthWindowTest, ExternalTakesOnlyAValidFile)
{
    const std::vector<int> shown = Window->WindowNumbers();
    ChosenFolder = ExternalFolder({});
    Answers = {0};
    Window->Button4Click();
    EXPECT_EQ(Messages, QStringList{MsgFileNotInFolder});
    EXPECT_EQ(Window->WindowNumbers(), shown);

    QStringList invalid = FactoryLines();
    // Weights run from 0 to 20, so 25 is out of range. One bad line must reject the whole file and
    // leave the numbers shown as they were.
    invalid[12] = QStringLiteral("25");
    ExternalFolder(invalid);
    Messages.clear();
    Answers = {0};
    Window->Button4Click();
    EXPECT_EQ(Messages, QStringList{MainText223});
    EXPECT_EQ(Window->WindowNumbers(), shown);

    ExternalFolder(FactoryLines());
    Messages.clear();
    Answers = {0};
    Window->Button4Click();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_FALSE(Messages.front().isEmpty());
    EXPECT_EQ(Window->WindowNumbers(), NumbersOf(FactoryLines()));
    EXPECT_EQ(ReadTextLines(WorkingFile()), UserLines()) << "External saves nothing";

    // No answer is queued here, so any box would also fail through the hook.
    ChosenFolder.clear();
    Messages.clear();
    Window->Button4Click();
    EXPECT_TRUE(Messages.isEmpty()) << "a cancelled folder dialog says nothing";
}

// A working file that neither reads nor can be repaired is told once, and
// the window still closes.
TEST_F(StrengthWindowTest, ABadWorkingFileNeverKeepsTheWindowOpen)
{
    Window->show();
    ChangeWeight(2);
    // The files are spoiled only after the window has loaded and been edited, so the one message
    // can come only from closing.
    WriteTextLines(WorkingFile(), {QStringLiteral("damaged")});
    QFile::remove(FactoryFile());
    Answers = {0};
    Window->close();
    EXPECT_FALSE(Window->isVisible());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_NE(Messages.front(), AskSaveChanges);
}

TEST_F(StrengthWindowTest, MotionButtonsSetTheirPointsMotion)
{
    // Pairs of button position and point code. The first ten positions sampled follow the codes,
    // position 9 being code 10, but later ones do not: position 10 is code 23 and position 16 is
    // code 11.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {9, 10}, {10, 23}, {16, 11}, {18, 25}, {21, 24}};
    for (const auto& [entry, code] : cases) {
        QPushButton* button = Window->MotionButtons[entry];
        EXPECT_EQ(button->objectName(), QStringLiteral("Buttons%1").arg(code));
        EXPECT_EQ(button->text(), PointNames.value(code));
        EXPECT_EQ(button->toolTip(), BodyNames.value(code));
        button->click();
        // Fatal on purpose, because back() on an empty vector is undefined behaviour.
        ASSERT_FALSE(MotionCodes.empty());
        EXPECT_EQ(MotionCodes.back(), code);
    }
    EXPECT_EQ(MotionCodes.size(), std::size(cases));
    EXPECT_EQ(ReadTextLines(WorkingFile()), UserLines()) << "no Apply is needed, none happens";
}

TEST_F(StrengthWindowTest, AspectOrbsOpensTheHoraryOrbsWhenThereAreAny)
{
    Window->Button6->click();
    EXPECT_EQ(OrbOpenings, 1);
    // A window built without links must disable the buttons that would call them.
    const TForm20 alone;
    EXPECT_FALSE(alone.Button6->isEnabled());
    EXPECT_FALSE(alone.MotionButtons[0]->isEnabled());
}

// Every text of the window fits in each language and at the smallest and
// largest scale; the pictures go to /tmp/zorvane-horary/ to be looked at.
TEST_F(StrengthWindowTest, EveryTextFitsInEachLanguage)
{
    // The scale is global. The checks in the loop do not end the test on failure, so the line
    // restoring it is still reached.
    const int savedScale = ScaleIndex;
    QDir().mkpath(QStringLiteral("/tmp/zorvane-horary"));
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        for (const int scale : {0, 5}) {
            UseSourceLanguage(language);
            SetScaleIndex(scale);
            // Built anew for each pair, after language and scale are set. All three links are
            // given, so the buttons are checked in their enabled state.
            TForm20 window(nullptr, {[](int) {}, [] {}, [] {}});
            window.Button3Click();
            window.show();
            EXPECT_FALSE(window.windowTitle().isEmpty());
            for (const QLabel* label : window.findChildren<QLabel*>()) {
                EXPECT_FALSE(label->text().isEmpty()) << language.toStdString();
                // A label narrower than its minimum size hint would cut its text. Buttons and
                // combo boxes are held to the same rule below.
                EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
            }
            for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
                EXPECT_FALSE(button->text().isEmpty()) << language.toStdString();
                EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
            }
            for (const QComboBox* box : window.findChildren<QComboBox*>())
                EXPECT_GE(box->width(), box->minimumSizeHint().width()) << box->objectName().toStdString();
            // The content at its full size, whatever part of it the screen shows.
            window.findChild<QScrollArea*>(QStringLiteral("ContentScroll"))
                ->widget()
                ->grab()
                .save(QStringLiteral("/tmp/zorvane-horary/strength-%1-%2.png").arg(language).arg(scale));
            window.hide();
        }
    }
    SetScaleIndex(savedScale);
    UseSourceLanguage(QStringLiteral("English"));
}

} // namespace
