/*
 * These tests drive the forecast date dialog, TForm26, through its own widgets and click handlers.
 * Prepare fills it for a purpose, a record and a moment; the tests then press buttons and look at
 * the widgets, the settings files and the ForecastSession handed out through the ForecastLinks
 * callbacks. That hand-over comes from the event loop some time after Apply, so tests that expect
 * it must keep processing events. The callbacks, the interface language and the scale are global,
 * so whatever a test changes has to be put back before the next one.
 */
#include "forecasts/Unit26DateTime.h"

#include "calculation/ChartSettings.h"
#include "calculation/SettingsFiles.h"
#include "forecasts/ForecastFactorFile.h"
#include "ForecastFolder.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/Unit29HighlightForecast.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/SettingsApplied.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "records/WindowRendering.h"
#include "support/MessageHooks.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

using P = ForecastPurpose;

// Chosen in mid-month with a clock time that is not round, so that a step to a month's edge and a
// lost hour, minute or second both show up.
const TimeArray Preset{2025, 3, 15, 10, 20, 30};

// Every file of the folder with a hash of its bytes.
std::map<QString, QByteArray> FolderState(const QString& folder)
{
    std::map<QString, QByteArray> state;
    // Hidden files and subfolders are included, so a file created, removed or rewritten anywhere
    // below the folder makes two states differ. Empty folders do not appear.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        state[path] = QCryptographicHash::hash(ReadFileBytes(path), QCryptographicHash::Sha1);
    }
    return state;
}

// The daily, monthly and long-term tables belong to a person and get a record; the other purposes
// are prepared with an empty one. The default coordinates lie well below the polar limit.
QString RecordOf(P purpose, const QString& name, const QString& coordinates = QStringLiteral("51N30000W07"))
{
    return IsTablePurpose(purpose) ? PersonRecord(name, QStringLiteral("19850412120000"), coordinates) : QString();
}

// Adds the dialog's global state to the folder that ForecastFolder sets up. Each test starts in
// English with its own settings, so captions and file contents can be compared literally.
class ForecastDialogTest : public ForecastFolder {
protected:
    void SetUp() override
    {
        ForecastFolder::SetUp();
        UseLanguageForWindows(QStringLiteral("English"));
    }
    void TearDown() override
    {
        // The callbacks capture local variables of the test body by reference, so they must be
        // gone before another test could trigger them.
        ForecastLinks = {};
        UseLanguageForWindows(QStringLiteral("English"));
        ForecastFolder::TearDown();
    }

    // Runs the event loop until the dialog's delayed hand-over has come.
    static void WaitFor(const bool& done)
    {
        // Gives up after five seconds instead of hanging. It reports nothing itself, so the caller
        // has to check the flag or its effect afterwards.
        QElapsedTimer timer;
        timer.start();
        while (!done && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    // Lines are counted from 1, as in WithSettingsValue; a line past the end comes back as an
    // empty string, not as an error.
    QString TransitLine(int line) { return ReadTextLines(SettingsFile(QStringLiteral("Chart/T.dat"))).value(line - 1); }
};

} // namespace

// Filling and stepping set many widgets from code, and their change signals must not be taken for
// the user's choices and saved. The whole data folder is compared, so a write to an unexpected
// file counts too.
TEST_F(ForecastDialogTest, FillingTheDialogInAnyLayoutWritesNothing)
{
    const auto before = FolderState(DataFolder);
    for (const P purpose : {P::Daily, P::Monthly, P::Longterm, P::AspectsIngress, P::PlanetaryHours, P::AnimationMoment}) {
        TForm26 dialog;
        // Prepare comes first because it sets the purpose, which decides how far the step buttons
        // move.
        dialog.Prepare(purpose, RecordOf(purpose, QStringLiteral("Anna")), Preset);
        dialog.Button4Click();
        dialog.Button5Click();
        dialog.Button3Click();
        EXPECT_EQ(dialog.Panel3->isVisibleTo(&dialog), IsTablePurpose(purpose));
    }
    EXPECT_EQ(FolderState(DataFolder), before);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('\n').toStdString();
}

TEST_F(ForecastDialogTest, TheLayoutsShowWhatTheirPurposeNeeds)
{
    struct Case {
        P purpose;
        // Each row shows exactly one of the first three parts, since they take the same role in
        // different layouts. The factors column also stands for the help button, which appears
        // together with the factor panel.
        bool calendar, region, longtermFrame, month, clock, factors;
        QString caption;
    };
    // A middle dot with an ordinary space and a narrow no-break space on each side; the captions
    // are compared character by character.
    const QString separator = QStringLiteral("\u202F \u00B7 \u202F");
    const Case cases[] = {
        {P::Daily, true, false, false, true, true, true, DailyForecastTitle + separator + "Anna"},
        {P::Monthly, false, true, false, true, false, true, MonthlyForecastTitle + separator + "Anna"},
        {P::Longterm, false, false, true, false, false, true, "Anna"},
        {P::AspectsIngress, false, true, false, true, false, false, AspectsIngressCaption},
        {P::PlanetaryHours, true, false, false, true, false, false, PlanetaryHoursCaption},
        {P::AnimationMoment, true, false, false, true, true, false, RectificationText2},
    };
    for (const Case& c : cases) {
        TForm26 dialog;
        dialog.Prepare(c.purpose, RecordOf(c.purpose, QStringLiteral("Anna")), Preset);
        EXPECT_EQ(dialog.Panel7->isVisibleTo(&dialog), c.calendar);
        EXPECT_EQ(dialog.Panel8->isVisibleTo(&dialog), c.region);
        EXPECT_EQ(dialog.Panel6->isVisibleTo(&dialog), c.longtermFrame);
        EXPECT_EQ(dialog.ComboBox1->isVisibleTo(&dialog), c.month);
        EXPECT_EQ(dialog.ComboBox3->isVisibleTo(&dialog), c.clock);
        EXPECT_EQ(dialog.Panel3->isVisibleTo(&dialog), c.factors);
        EXPECT_EQ(dialog.Button8->isVisibleTo(&dialog), c.factors);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
    }
    TForm26 hours;
    // The range runs six days on from the given day, here across the turn of the year, so both
    // years must be in the text.
    hours.Prepare(P::PlanetaryHours, QString(), {2025, 12, 29, 0, 0, 0});
    // Both ends of the week in the one pattern of the interface language.
    EXPECT_EQ(hours.Label1->text(), QStringLiteral("Dec 29, 2025 \u2013 Jan 4, 2026"));
}

// The highlight window exists before the dialogs are prepared, so a layout that hid boxes outside
// its own window would show up when the highlight window is prepared again.
TEST_F(ForecastDialogTest, TheDateRangeLayoutsLeaveTheHighlightWindowWhole)
{
    TForm29 highlight;
    highlight.Prepare(-1, false);
    for (const P purpose : {P::PlanetaryHours, P::AspectsIngress}) {
        TForm26 dialog;
        dialog.Prepare(purpose, QString(), Preset);
    }
    highlight.Prepare(2, false);
    for (const QComboBox* box : highlight.MarkBoxes)
        EXPECT_TRUE(box->isVisibleTo(&highlight));
}

// A session has to be a value of its own: the table that received it goes on using it while the
// dialog, the globals and the files change. The test changes all three and then reads the held
// session again.
TEST_F(ForecastDialogTest, ASessionHandedOutNeverChangesAfterwards)
{
    bool handed = false;
    ForecastSession held;
    ForecastLinks.showDaily = [&](const ForecastSession& session) {
        held = session;
        handed = true;
    };
    TForm26 dialog;
    const QString anna = RecordOf(P::Daily, QStringLiteral("Anna"));
    dialog.Prepare(P::Daily, anna, Preset);
    dialog.Button1Click();
    WaitFor(handed);
    ASSERT_TRUE(handed);
    // Comparing with the copy finds a change in the held session alone. If both shared data they
    // would change together, which is why the flags are also checked against fixed values below.
    const ForecastSession copy = held;
    EXPECT_EQ(held.Record, anna);
    EXPECT_EQ(held.FactorFlags, AllFactorsOn);

    // The dialog opened for another person, factors changed and closed.
    dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Boris")), {2030, 1, 1, 0, 0, 0});
    // Index 6 is box g and index 0 is box a. Switching a off also disables h, so position 7 is
    // saved as 0 although h was not clicked.
    dialog.FactorCheckBoxes[6]->click();
    dialog.FactorCheckBoxes[0]->click();
    dialog.Button2Click();
    EXPECT_EQ(LoadForecastFactorFlags(), QStringLiteral("01111100111111111"));

    // The live chart loads other kinds' settings into the globals, and the
    // transit settings change on disk.
    LoadChartSettings(QLatin1Char('C'));
    ChartPointFlags = QString(64, QLatin1Char('0'));
    WriteTextLines(SettingsFile(QStringLiteral("Chart/T.dat")),
                   WithSettingsValue(ReadTextLines(SettingsFile(QStringLiteral("Chart/T.dat"))), 1, QString(40, '0')));

    EXPECT_EQ(held.Record, copy.Record);
    EXPECT_EQ(held.FactorFlags, AllFactorsOn);
    EXPECT_EQ(held.Moment, copy.Moment);
    EXPECT_EQ(held.NatalArcs.Events, copy.NatalArcs.Events);
    EXPECT_EQ(held.TechniqueOf('T').PointFlags, copy.TechniqueOf('T').PointFlags);
    EXPECT_EQ(held.TechniqueOf('T').PointFlags.left(3), QStringLiteral("111")) << "taken when Apply was pressed";
}

// Both callbacks set the flag, so the wait ends whichever one is called, and the list shows which
// it was.
TEST_F(ForecastDialogTest, AnApplyForATableNeverMovesTheAnimation)
{
    bool handed = false;
    QStringList reached;
    ForecastLinks.moveAnimation = [&](const ForecastSession&) {
        reached << "animation";
        handed = true;
    };
    ForecastLinks.showAspectsIngress = [&](const ForecastSession& session) {
        reached << "aspects";
        // The aspects session keeps the dialog's exact moment; it is not moved to the 16th as the
        // monthly one is.
        EXPECT_EQ(session.Moment, Preset);
        handed = true;
    };
    TForm26 dialog;
    dialog.Prepare(P::AspectsIngress, QString(), Preset);
    dialog.Button1Click();
    WaitFor(handed);
    EXPECT_EQ(reached, QStringList{"aspects"});
}

// The same dialog object is prepared again for each layout, so the test also covers flags carried
// over from one purpose to the next. The files are compared as bytes, including the CR LF at the
// end.
TEST_F(ForecastDialogTest, ClosingATableLayoutSavesTheFactorsAndOtherLayoutsLeaveThem)
{
    const QString path = ForecastFactorPath();
    TForm26 dialog;
    dialog.Prepare(P::AspectsIngress, QString(), Preset);
    dialog.Button2Click();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("11111111111111111\r\n"));

    dialog.Prepare(P::Longterm, RecordOf(P::Longterm, QStringLiteral("Anna")), Preset);
    // Index 6 is box g. In the long-term layout, switching it off disables l to q, so the saved
    // string ends in six zeros while k stays 1.
    dialog.FactorCheckBoxes[6]->click(); // transits off: their options are disabled, saved as off
    EXPECT_FALSE(dialog.FactorCheckBoxes[16]->isEnabled());
    EXPECT_FALSE(dialog.HouseSystemCombos[0]->isEnabled());
    dialog.Button2Click();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("11111101111000000\r\n"));

    // Planetary hours has no factor panel, so closing it must leave the saved string as the
    // long-term layout wrote it.
    dialog.Prepare(P::PlanetaryHours, QString(), Preset);
    dialog.Button2Click();
    EXPECT_EQ(ReadFileBytes(path), QByteArray("11111101111000000\r\n"));

    // The remembered options come back in the daily layout.
    dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Anna")), Preset);
    // The daily layout does not disable q when g is off, but the file now holds 0 for it, so the
    // box opens unchecked.
    EXPECT_FALSE(dialog.FactorCheckBoxes[16]->isChecked());
}

// The three contents are too short, of the right length with a wrong character, and empty. Each is
// refused as a whole: the valid zero in "1101" does not switch its box off.
TEST_F(ForecastDialogTest, AMalformedFactorFileReadsAsAllFactorsOn)
{
    for (const QByteArray& content : {QByteArray("1101\r\n"), QByteArray("1111111111111111x\r\n"), QByteArray()}) {
        ASSERT_TRUE(TryWriteFileBytes(ForecastFactorPath(), content));
        TForm26 dialog;
        dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Anna")), Preset);
        for (QCheckBox* box : dialog.FactorCheckBoxes)
            EXPECT_TRUE(box->isChecked()) << content.toStdString();
    }
    EXPECT_FALSE(Messages.isEmpty()) << "the user is told that a damaged file was replaced";
}

// The polar box lists systems 7 to 9, but the settings file may hold another one. The box then has
// no selection, and closing must not take that for a choice and overwrite the stored number.
TEST_F(ForecastDialogTest, APolarSystemTheBoxCannotShowIsKept)
{
    const QString path = SettingsFile(QStringLiteral("Chart/T.dat"));
    WriteTextLines(path, WithSettingsValue(ReadTextLines(path), 12, QStringLiteral("3")));
    TForm26 dialog;
    // 69 degrees 39 minutes north is beyond the polar limit of 66 degrees 34 minutes, so the polar
    // box takes the place of the ordinary one.
    dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Nils"), QStringLiteral("69N39018E57")), Preset);
    EXPECT_TRUE(dialog.HouseSystemCombos[1]->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.HouseSystemCombos[0]->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.HouseSystemCombos[1]->currentIndex(), -1);
    dialog.Button2Click();
    EXPECT_EQ(TransitLine(12), QStringLiteral("Hpol  3"));
    EXPECT_EQ(LoadChartSettingsValue('T').PolarSystem, 3);

    // A choice the user makes is written through the settings module.
    dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Nils"), QStringLiteral("69N39018E57")), Preset);
    // Item 2 of the ordinary box is system 3, and item 1 of the polar box is 7 + 1 = 8. Both lines
    // are written although only the polar box is visible.
    dialog.HouseSystemCombos[0]->setCurrentIndex(2);
    dialog.HouseSystemCombos[1]->setCurrentIndex(1);
    dialog.Button2Click();
    EXPECT_EQ(TransitLine(11), QStringLiteral("Hsys  3"));
    EXPECT_EQ(TransitLine(12), QStringLiteral("Hpol  8"));
    EXPECT_TRUE(IsValidChartSettingsFile(path));
}

// Starts from a file with every factor off, so the checked boxes after the click can come only
// from the default.
TEST_F(ForecastDialogTest, DefaultRestoresTheFactoryFactorsAndHouseSystems)
{
    ASSERT_TRUE(TryWriteFileBytes(ForecastFactorPath(), "00000000000000000\r\n"));
    TForm26 dialog;
    dialog.Prepare(P::Monthly, RecordOf(P::Monthly, QStringLiteral("Anna")), Preset);
    EXPECT_FALSE(dialog.FactorCheckBoxes[0]->isChecked());
    dialog.Button6Click();
    for (QCheckBox* box : dialog.FactorCheckBoxes)
        EXPECT_TRUE(box->isChecked());
    // Items 1 and 2 stand for house system 2 and polar system 9.
    EXPECT_EQ(dialog.HouseSystemCombos[0]->currentIndex(), 1);
    EXPECT_EQ(dialog.HouseSystemCombos[1]->currentIndex(), 2);
}

TEST_F(ForecastDialogTest, StepsAndTypedNumbersMoveTheMomentWithoutAborting)
{
    TForm26 dialog;
    dialog.Prepare(P::Monthly, RecordOf(P::Monthly, QStringLiteral("Anna")), Preset);
    // Back from 15 March gives 28 February, and forward from there gives 1 March, not 15 March:
    // monthly steps land on the month's edge and do not undo each other.
    dialog.Button4Click();
    EXPECT_EQ(dialog.DialogTime, (TimeArray{2025, 2, 28, 10, 20, 30}));
    // The month list counts from 0, so February is item 1. The calendar must follow as well,
    // although the monthly layout hides it.
    EXPECT_EQ(dialog.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(dialog.Calendar1->selectedDate(), QDate(2025, 2, 28));
    dialog.Button5Click();
    EXPECT_EQ(dialog.DialogTime, (TimeArray{2025, 3, 1, 10, 20, 30}));

    // One day before the upper limit: the step is still allowed, and reaching 31 December 3000
    // must switch the button off.
    dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Anna")), {3000, 12, 30, 0, 0, 0});
    EXPECT_TRUE(dialog.Button5->isEnabled());
    dialog.Button5Click();
    EXPECT_FALSE(dialog.Button5->isEnabled());

    // An empty or unreadable year falls back to the current UTC year, element 0 of the time array.
    // Both ways of reading the dialog, ReadDialogTime and CurrentChoice, have to cope with it.
    dialog.ComboBox2->setEditText(QString());
    EXPECT_EQ(dialog.ReadDialogTime()[0], TimestampToArray(NowUtcTimestamp())[0]);
    dialog.ComboBox2->setEditText(QStringLiteral("abc"));
    EXPECT_EQ(dialog.CurrentChoice().DialogTime[0], TimestampToArray(NowUtcTimestamp())[0]);
}

TEST_F(ForecastDialogTest, TheCalendarWeekStartsAsTheLanguageSays)
{
    const struct {
        QString language;
        Qt::DayOfWeek first;
        // Position of the expected first weekday in MainList129, where 7 stands for Sunday and 1
        // for Monday. The heading labels are separate from the calendar widget, so both are
        // checked for the same first day.
        int weekdayItem;
    } cases[] = {{"English", Qt::Sunday, 7}, {"Russian", Qt::Monday, 1}, {"Ukrainian", Qt::Monday, 1}};
    for (const auto& c : cases) {
        // The language is set before the dialog is built, because the week's start and the labels
        // are read here without any call to Prepare.
        UseLanguageForWindows(c.language);
        TForm26 dialog;
        EXPECT_EQ(dialog.Calendar1->firstDayOfWeek(), c.first) << c.language.toStdString();
        EXPECT_EQ(dialog.WeekdayLabels[0]->text(), MainList129.value(c.weekdayItem)) << c.language.toStdString();
    }
}

TEST_F(ForecastDialogTest, EveryLayoutRendersInEveryLanguage)
{
    const std::pair<P, const char*> layouts[] = {{P::Daily, "daily"},
                                                 {P::Monthly, "monthly"},
                                                 {P::Longterm, "longterm"},
                                                 {P::AspectsIngress, "aspects"},
                                                 {P::PlanetaryHours, "hours"},
                                                 {P::AnimationMoment, "animation"}};
    for (const QString& language : ShippedLanguages) {
        UseLanguageForWindows(language);
        for (const auto& [purpose, name] : layouts) {
            // A new dialog for each pair, so that sizes and texts from the previous layout or
            // language cannot hide a fault.
            TForm26 dialog;
            dialog.Prepare(purpose, RecordOf(purpose, QStringLiteral("Anna Karenina")), Preset);
            dialog.show();
            // Positions and sizes are settled only once the show and layout events have been
            // handled; measuring earlier would test widgets not yet laid out.
            QCoreApplication::processEvents();
            for (QCheckBox* box : dialog.FactorCheckBoxes)
                EXPECT_FALSE(box->text().isEmpty());
            ExpectNothingCutOff(dialog);
            SaveWindowPicture(dialog, QStringLiteral("forecast-date-%1-%2").arg(language, QString::fromLatin1(name)));
            dialog.hide();
        }
    }
}

// The record's local time is 15:00 and its UTC time 12:00, so the offset is +3 hours. With no
// region to look up, the session's clock must be built from that difference: midnight UTC on 16
// March becomes 03:00.
TEST_F(ForecastDialogTest, LocalTimeWithoutARegionHandsOverTheRecordsOwnOffset)
{
    // Saved at +3 hours at a place with no time region.
    const QString record = MakeChartRecord(QStringLiteral("19850412150000"), QLatin1Char('S'),
                                           QStringLiteral("19850412120000"), QStringLiteral("Olga"), QLatin1Char('F'),
                                           QStringLiteral("55N45037E370000Test"));
    TForm26 dialog;
    dialog.Prepare(P::Monthly, record, Preset);
    ForecastChoice choice = dialog.CurrentChoice();
    EXPECT_TRUE(choice.LocalTime);
    EXPECT_TRUE(choice.RegionName.isEmpty());
    const ForecastSession local = PrepareForecastSession(choice);
    ASSERT_TRUE(local.Clock.has_value());
    EXPECT_EQ(local.Clock->ToLocal(QStringLiteral("20250316000000")), QStringLiteral("20250316030000"));

    // setChecked does not emit clicked, so the handler is called by hand. RadioButton2 selects
    // Greenwich time, for which the session carries no clock.
    dialog.RadioButton2->setChecked(true);
    dialog.RadioButton1Click();
    choice = dialog.CurrentChoice();
    EXPECT_FALSE(choice.LocalTime);
    EXPECT_FALSE(PrepareForecastSession(choice).Clock.has_value());

    // A place with a region hands its region over, Greenwich time nothing.
    dialog.Prepare(P::Monthly, RecordOf(P::Monthly, QStringLiteral("Anna")), Preset);
    EXPECT_EQ(dialog.CurrentChoice().RegionName, QStringLiteral("GB-London"));
    dialog.RadioButton2->setChecked(true);
    dialog.RadioButton1Click();
    EXPECT_TRUE(dialog.CurrentChoice().RegionName.isEmpty());
    EXPECT_FALSE(dialog.CurrentChoice().LocalTime);
}

TEST_F(ForecastDialogTest, HelpShowsTheTopicOfTheDialogsTableAndAspectOrbsOpenTheTransitOrbs)
{
    QStringList opened;
    SetShellOpenHook([&opened](const QString& target) { opened << target; });
    const std::pair<P, QString> topics[] = {{P::Daily, QStringLiteral("ForecastDateTime")},
                                            {P::Monthly, QStringLiteral("ForecastMonth")},
                                            {P::Longterm, QStringLiteral("ForecastLongterm")}};
    for (const auto& [purpose, topic] : topics) {
        opened.clear();
        TForm26 dialog;
        dialog.Prepare(purpose, RecordOf(purpose, QStringLiteral("Anna")), Preset);
        dialog.Button8Click();
        // Stops here if nothing was opened, because first() must not be called on an empty list.
        ASSERT_EQ(opened.size(), 1) << topic.toStdString();
        EXPECT_TRUE(opened.first().endsWith(QStringLiteral("/Help/") + topic + QStringLiteral(".htm")))
            << opened.first().toStdString();
        // Each topic is there in every language.
        for (const QString& language : ShippedLanguages)
            EXPECT_TRUE(QFile::exists(SourceTreeDataFolder() + QStringLiteral("/Languages/") + language +
                                      QStringLiteral("/Help/") + topic + QStringLiteral(".htm")))
                << language.toStdString() << " " << topic.toStdString();
    }
    // Replaces the hook that refers to the local list above. The buttons tested next are to work
    // through ForecastLinks, not through the shell.
    InstallFailingShellHook();

    TForm26 dialog;
    dialog.Prepare(P::Monthly, RecordOf(P::Monthly, QStringLiteral("Anna")), Preset);
    int orbs = 0;
    ForecastLinks.openTransitOrbs = [&orbs] { ++orbs; };
    dialog.Button7Click();
    EXPECT_EQ(orbs, 1);
    EXPECT_TRUE(Messages.isEmpty());
    bool opens = false;
    // Becomes true only if the callback is called with the region of Anna's birthplace, so one
    // flag checks both the call and its argument.
    ForecastLinks.openTimeSettings = [&opens](const QString& region) { opens = region == QStringLiteral("GB-London"); };
    dialog.Button9Click();
    EXPECT_TRUE(opens);
}

// The scale is a global setting that later tests would inherit, so the old index is saved first
// and put back at the end.
TEST_F(ForecastDialogTest, TheLargestScaleCutsNothingOff)
{
    const int saved = ScaleIndex;
    SetScaleIndex(5);
    for (const QString& language : ShippedLanguages) {
        UseLanguageForWindows(language);
        TForm26 dialog;
        dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Anna Karenina")), Preset);
        dialog.show();
        QCoreApplication::processEvents();
        ExpectNothingCutOff(dialog);
        SaveWindowPicture(dialog, QStringLiteral("forecast-date-%1-daily-scale5").arg(language));
    }
    SetScaleIndex(saved);
}

// In a Qt dialog, Enter normally presses the default button, which here could start the forecast
// before the user has finished the date. The key goes straight to the line edit, where it should
// do no more than take over the typed year.
TEST_F(ForecastDialogTest, EnterInAYearBoxTakesTheYearWithoutApplying)
{
    bool handed = false;
    ForecastLinks.showDaily = [&handed](const ForecastSession&) { handed = true; };
    TForm26 dialog;
    dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Anna")), Preset);
    dialog.show();
    dialog.ComboBox2->setFocus();
    dialog.ComboBox2->setEditText(QStringLiteral("2031"));
    QTest::keyClick(dialog.ComboBox2->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    // Day and month stay at 15 March and only the year changes, in the stored moment and in the
    // calendar alike.
    EXPECT_EQ(dialog.DialogTime[0], 2031);
    EXPECT_EQ(dialog.Calendar1->selectedDate(), QDate(2031, 3, 15));
    EXPECT_FALSE(handed);
    dialog.hide();
}

// When settings are applied elsewhere, the open dialog must reread the house systems without
// reloading the factors, or the user's unsaved clicks would be lost.
TEST_F(ForecastDialogTest, TheHouseSystemBoxesFollowTransitSettingsAppliedMeanwhile)
{
    TForm26 dialog;
    dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Anna")), Preset);
    dialog.show();
    dialog.FactorCheckBoxes[1]->click(); // a factor being chosen
    const QString path = SettingsFile(QStringLiteral("Chart/T.dat"));
    WriteTextLines(path, WithSettingsValue(ReadTextLines(path), 11, QStringLiteral("4")));
    NotifySettingsApplied();
    EXPECT_EQ(dialog.HouseSystemCombos[0]->currentIndex(), 3);
    EXPECT_FALSE(dialog.FactorCheckBoxes[1]->isChecked());
    dialog.hide();
}

TEST_F(ForecastDialogTest, TheOpenDialogIsForgottenWithItsOwner)
{
    auto* owner = new QWidget;
    owner->show();
    // Makes this widget the active window before the dialog opens, so that the dialog can be tied
    // to it and go away with it.
    owner->activateWindow();
    // OpenForecastDialog returns only after the dialog has been closed, so the check and the
    // closing click are queued beforehand and run in the dialog's own event loop.
    QTimer::singleShot(0, [] {
        ASSERT_NE(Form26, nullptr);
        EXPECT_EQ(Form26->windowTitle(), DailyForecastTitle + QStringLiteral("\u202F \u00B7 \u202F") + "Anna");
        Form26->Button2Click();
    });
    OpenForecastDialog(RecordOf(P::Daily, QStringLiteral("Anna")), P::Daily, Preset);
    // Form26 must not keep pointing at a dialog destroyed with its owner: the next opening has to
    // build a new one.
    delete owner;
    QTimer::singleShot(0, [] { Form26->Button2Click(); });
    EXPECT_TRUE(OpenForecastDialogForPick(RecordOf(P::Daily, QStringLiteral("Anna")), 'M'));
    // 'T' is no pick mode, so the call returns false at once. No closing click is queued for it,
    // and a dialog opened by mistake would leave the test waiting.
    EXPECT_FALSE(OpenForecastDialogForPick(RecordOf(P::Daily, QStringLiteral("Anna")), 'T'));
    delete Form26;
    EXPECT_EQ(Form26, nullptr);
}

// Apply must save the factors before it starts the delayed hand-over; in the other order a table
// would open although the error had been reported.
TEST_F(ForecastDialogTest, AFactorFileThatCannotBeWrittenStopsApplyBeforeAnyTableOpens)
{
    bool handed = false;
    ForecastLinks.showDaily = [&handed](const ForecastSession&) { handed = true; };
    TForm26 dialog;
    dialog.Prepare(P::Daily, RecordOf(P::Daily, QStringLiteral("Anna")), Preset);
    dialog.show();
    // A folder where the file should be: no user, root or not, can write it.
    ASSERT_TRUE(QFile::remove(ForecastFactorPath()));
    ASSERT_TRUE(QDir().mkpath(ForecastFactorPath()));
    EXPECT_THROW(dialog.Button1Click(), ZError);
    QElapsedTimer timer;
    timer.start();
    // Waits out the full 600 ms, because a hand-over that does not come gives no signal to wait
    // for. Checking at once would pass even if one were still pending.
    while (timer.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(handed);
    // The dialog stays open after the failure, so the user's choices are still there.
    EXPECT_TRUE(dialog.isVisible());
    dialog.hide();
}
