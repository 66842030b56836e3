// The considerations window: what it lists for the chart handed in, its
// rule-file commands, and its look in every language on a real horary chart.
#include "calculation/ChartPipeline.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/TextFiles.h"
#include "horary/Strictures.h"
#include "horary/Unit22HoraryBefore.h"
#include "support/MessageHooks.h"
#include "support/ShippedLanguages.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The interface language and the folders the window reads, put back afterwards.
class HoraryBeforeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown reads these back by index, so the order here and there must stay the same.
        Saved = {ReportFolder, LanguageFolder, LanguageName, SettingsFolder};
        UseLanguage(QStringLiteral("English"));
        ASSERT_TRUE(Dir.isValid());
        Outside = Dir.path() + QStringLiteral("/Outside/");
        QDir().mkpath(Outside);
        ReportFolder = Dir.path() + QStringLiteral("/Report/");
        QDir().mkpath(ReportFolder);
        // Input leaves the void-of-course text empty, so only the first rule of this file holds;
        // the second shows that a false rule stays hidden.
        WriteTextLines(ReportFolder + "HoraryFormulas.txt", {"[P-07.H01]", "Saturn rises.", "", "[VOC]", "Void."});
        WriteTextLines(ReportFolder + "FindingFormulas.txt", {"[P-02.H01]", "The Moon rises."});
        // Saturn and the Moon in the 1st house, nothing else.
        for (int body = 1; body <= 10; ++body) {
            Input.Chart.PointLongitudes[body] = 100.0 + body;
            // The condition covers the whole "or": bodies 2 and 7 go to house 1, the other eight
            // to house 4. Houses are set by hand and need not fit the longitudes of 101 to 110
            // degrees.
            Input.Chart.BodyHouses[body] = body == 2 || body == 7 ? 1 : 4;
        }
        Input.Chart.MotionLetters = QString(BodyCount, QLatin1Char('D'));
        // The window is built last, when the language strings and folders are already in place.
        Window = std::make_unique<TForm22>();
    }
    void TearDown() override
    {
        // The window goes first, while the folders and language it worked with are still set.
        Window.reset();
        ReportFolder = Saved[0];
        LanguageFolder = Saved[1];
        LanguageName = Saved[2];
        SettingsFolder = Saved[3];
        // Putting the names back does not reload the strings, and a test may have loaded another
        // language's through UseLanguage.
        LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
    }
    // Name, folder and loaded strings change together so that the window never mixes two
    // languages. ReportFolder is not touched; a test that wants the shipped rules sets it
    // separately.
    static void UseLanguage(const QString& language)
    {
        LanguageName = language;
        LanguageFolder = ShippedLanguagesFolder + language + QLatin1Char('/');
        LoadLanguageStrings(language, QStringLiteral("Main"));
    }
    QString Shown() const { return Window->Memo1->toPlainText(); }
    QString Copy() const { return ReportCustomPath(ReportFolder, QStringLiteral("HoraryFormulas.txt")); }
    // Stands in for the folder dialog, ignoring its two arguments and answering with Outside. Call
    // it before any import or save command.
    void ChooseOutside()
    {
        Window->ChooseFolder = [this](const QString&, const QString&) { return Outside; };
    }

    QTemporaryDir Dir;
    QString Outside;
    QStringList Saved;
    StricturesInput Input;
    std::unique_ptr<TForm22> Window;
};

TEST_F(HoraryBeforeWindow, ListsTheRulesOfTheChartsKind)
{
    Window->DisplayFactors(Input);
    EXPECT_EQ(Shown(), StrictureBullet + "Saturn rises.");
    EXPECT_EQ(Window->StricturesFileName, QStringLiteral("HoraryFormulas.txt"));
    // The same chart now counts as a finding chart. Its Moon in the 1st house meets the one rule
    // of the finding file, and the file name must follow the kind.
    Input.Kind = QLatin1Char('D');
    Window->DisplayFactors(Input);
    EXPECT_EQ(Shown(), StrictureBullet + "The Moon rises.");
    EXPECT_EQ(Window->StricturesFileName, QStringLiteral("FindingFormulas.txt"));
}

TEST_F(HoraryBeforeWindow, ADoubleClickReadsTheRulesAgain)
{
    Window->DisplayFactors(Input);
    WriteTextLines(ReportFolder + "HoraryFormulas.txt", {"[P-07.H01]", "Saturn rises again."});
    // The click goes to the viewport because a scroll area such as QPlainTextEdit receives its
    // mouse events there.
    QTest::mouseDClick(Window->Memo1->viewport(), Qt::LeftButton);
    EXPECT_EQ(Shown(), StrictureBullet + "Saturn rises again.");
}

TEST_F(HoraryBeforeWindow, ContinueWaitsForTheQuestionWindow)
{
    Window->DisplayFactors(Input);
    EXPECT_FALSE(Window->Button1->isEnabled());
    // An empty function is enough: the button depends on the link being set, not on what it does.
    // The call without arguments then refreshes the window for the chart it already has.
    Window->OpenQuestion = [] {};
    Window->DisplayFactors();
    EXPECT_TRUE(Window->Button1->isEnabled());
}

TEST_F(HoraryBeforeWindow, ImportShowsTheNewRulesAndSaysSo)
{
    Window->DisplayFactors(Input);
    WriteTextLines(Outside + "HoraryFormulas.txt", {"[P-07.H01]", "Imported Saturn."});
    ChooseOutside();
    // The recorder must exist before the click, since it catches the messages told while it lives.
    RecordedMessages told;
    Window->MenuImportClick();
    EXPECT_EQ(told.texts(), QStringList{Window->StricturesImportedMessage});
    // Guards the comparison above, which would also pass if both texts were empty.
    EXPECT_FALSE(Window->StricturesImportedMessage.isEmpty());
    EXPECT_EQ(Shown(), StrictureBullet + "Imported Saturn.");
}

TEST_F(HoraryBeforeWindow, AFailedImportIsNeverCalledImported)
{
    Window->DisplayFactors(Input);
    // A plain file named like the custom folder keeps that folder from being made, so the import
    // cannot write its copy.
    WriteTextLines(ReportFolder + "Custom", {"a file where the folder should be"});
    WriteTextLines(Outside + "HoraryFormulas.txt", {"[P-07.H01]", "Imported Saturn."});
    ChooseOutside();
    RecordedMessages told;
    // The error must leave the command before the success message is told and before the list
    // changes, as the next two checks confirm.
    EXPECT_THROW(Window->MenuImportClick(), ZError);
    EXPECT_TRUE(told.texts().isEmpty());
    EXPECT_EQ(Shown(), StrictureBullet + "Saturn rises.");
}

TEST_F(HoraryBeforeWindow, ImportFromAFolderWithoutTheFileChangesNothing)
{
    Window->DisplayFactors(Input);
    ChooseOutside();
    RecordedMessages told;
    Window->MenuImportClick();
    EXPECT_EQ(told.texts(), QStringList{MsgFileNotInFolder});
    EXPECT_FALSE(QFile::exists(Copy()));
    WriteTextLines(Outside + "HoraryFormulas.txt", {"no rules at all"});
    Window->MenuImportClick();
    // The recorder keeps the first message too, so the second click brings the count to two. The
    // assertion stops the test before last() is read from a list of the wrong length.
    ASSERT_EQ(told.texts().size(), 2);
    EXPECT_TRUE(told.texts().last().contains(Outside + "HoraryFormulas.txt"));
    EXPECT_FALSE(QFile::exists(Copy()));
}

TEST_F(HoraryBeforeWindow, DefaultAsksAndDeletesTheCopy)
{
    Window->DisplayFactors(Input);
    WriteTextLines(Outside + "HoraryFormulas.txt", {"[P-07.H01]", "Imported Saturn."});
    ChooseOutside();
    {
        // Each recorder has its own block so that it is gone before the next one, with a different
        // answer, takes over.
        RecordedMessages told;
        Window->MenuImportClick();
    }
    // The menu is never opened here; emitting its signal by hand runs the step that enables
    // Default according to whether a copy exists.
    emit Window->PopupMenu1->aboutToShow();
    EXPECT_TRUE(Window->MenuDefault->isEnabled());
    {
        RecordedMessages declined(ButtonNo);
        Window->MenuDefaultClick();
        EXPECT_EQ(declined.texts(), QStringList{Window->AskRestoreStrictures});
    }
    // Answering No must leave the copy in place, otherwise the Yes branch below would prove
    // nothing.
    EXPECT_TRUE(QFile::exists(Copy()));
    {
        RecordedMessages agreed(ButtonYes);
        Window->MenuDefaultClick();
    }
    EXPECT_FALSE(QFile::exists(Copy()));
    EXPECT_EQ(Shown(), StrictureBullet + "Saturn rises.");
    emit Window->PopupMenu1->aboutToShow();
    EXPECT_FALSE(Window->MenuDefault->isEnabled());
}

TEST_F(HoraryBeforeWindow, EditOpensACopyThatExists)
{
    Window->DisplayFactors(Input);
    QStringList opened;
    // The hook is shared by the whole program and the lambda refers to a local list. It is
    // therefore put back before the first ASSERT, which could leave the function early.
    const ShellOpenHook saved = CurrentShellOpenHook();
    SetShellOpenHook([&opened](const QString& target) { opened << target; });
    Window->MenuEditClick();
    SetShellOpenHook(saved);
    ASSERT_EQ(opened, QStringList{Copy()});
    EXPECT_TRUE(QFile::exists(opened.first()));
}

TEST_F(HoraryBeforeWindow, SaveAsWritesTheRulesIntoTheChosenFolder)
{
    Window->DisplayFactors(Input);
    ChooseOutside();
    Window->MenuSaveClick();
    // No copy exists in this test, so the shipped rules are what gets written.
    EXPECT_EQ(ReadTextLines(Outside + "HoraryFormulas.txt"), ReadTextLines(ReportFolder + "HoraryFormulas.txt"));
}

// A question asked in London on 7 November 2026 at 14:57 UT: 2°18' Aries
// rises with Saturn retrograde at 8°54' Aries in the 1st house, and the Moon
// at 25°56' Libra is in the via combusta (swetest).
StricturesInput LondonQuestion()
{
    // Ephemeris path and settings folder come first because the loading and calculation below
    // depend on them. SettingsFolder is a global that the fixture's TearDown restores.
    SetEphemerisPath();
    SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
    StricturesInput input;
    const ChartSettingsValues settings = LoadChartSettingsValue(QLatin1Char('H'));
    ChartState& chart = input.Chart;
    chart.TimeBasis = QLatin1Char('G');
    chart.ChartTime = {2026, 11, 7, 14, 57, 0};
    // The time is already given in UT, so the stamp is taken from it without a zone correction.
    chart.ChartUtcStamp = ArrayToTimestamp(chart.ChartTime);
    chart.GeoPosition = {51.5, -0.12};
    chart.ChartGender = QLatin1Char('M');
    ChartRequest request;
    request.Kind = QLatin1Char('H');
    // The latitude must match the one in GeoPosition above.
    request.HouseSystem = HouseSystemOf(settings, 51.5);
    CalculateChart(chart, request, settings, LoadOrbSettingsValue(QLatin1Char('H')));
    // The rulers travel beside the chart because rules on house rulers are judged with them.
    input.Rulers = settings.Rulers;
    return input;
}

QString FirstTextOf(const QString& language, const QString& rule)
{
    const QStringList lines = ReadTextLines(ShippedLanguagesFolder + language + "/Report/HoraryFormulas.txt");
    return lines.value(lines.indexOf(rule) + 1);
}

TEST_F(HoraryBeforeWindow, ShowsTheStricturesOfARealQuestionInEveryLanguage)
{
    const StricturesInput question = LondonQuestion();
    const ChartState& chart = question.Chart;
    // These checks pin the positions the expected rules rest on, so a calculation error shows here
    // and not as a missing text. An Ascendant at 2.293 lies in the third degree, hence G03; the
    // Moon at 205.926 (180 + 25.926) lies between 195 and 225.
    ASSERT_NEAR(chart.HouseCusps[1], 2.293, 0.01);
    ASSERT_EQ(chart.BodyHouses[7], 1) << chart.PointLongitudes[7];
    ASSERT_NEAR(chart.PointLongitudes[7], 8.895, 0.01);
    ASSERT_NEAR(chart.PointLongitudes[2], 205.926, 0.01);
    QDir().mkpath(QStringLiteral("/tmp/zorvane-horary"));
    for (const QString& language : ShippedLanguages) {
        // Language and report folder are set before the window is constructed, and each language
        // gets a new window. The chart does not depend on the language and is calculated once.
        UseLanguage(language);
        ReportFolder = ShippedLanguagesFolder + language + "/Report/";
        TForm22 window;
        window.DisplayFactors(question);
        window.show();
        window.adjustSize();
        const QString shown = window.Memo1->toPlainText();
        EXPECT_TRUE(shown.contains(FirstTextOf(language, "[C-01.G03]"))) << language.toStdString();
        EXPECT_TRUE(shown.contains(FirstTextOf(language, "[P-02.195.225]"))) << language.toStdString();
        // The closing "]" asks for a retrograde Saturn and "}" for one that is not. Either text is
        // accepted, so this checks Saturn's house and leaves its motion open.
        EXPECT_TRUE(shown.contains(FirstTextOf(language, "[P-07.H01]+[P-07.RET]"))
                    || shown.contains(FirstTextOf(language, "[P-07.H01]+[P-07.RET}")))
            << language.toStdString();
        EXPECT_FALSE(window.windowTitle().isEmpty());
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->text().isEmpty());
            // The window has been shown and resized by now, so widths are those of the laid-out
            // buttons. Eight pixels beyond the text are required; a 60 pixel caption needs a
            // button of at least 68.
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
                << language.toStdString() << ' ' << button->text().toStdString();
        }
        window.grab().save(QStringLiteral("/tmp/zorvane-horary/HoraryBefore-%1.png").arg(language));
        window.hide();
    }
}

} // namespace
