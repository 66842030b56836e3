/*
 * Drives the new-chart window TForm2 through its boxes and buttons and compares its labels, its
 * messages and the chart record it saves. The fixture builds a temporary working folder with
 * places, rules and an empty database, fixes the clock and data date in global variables, and
 * catches opened charts through ChartLinks.openChart. A typical test picks a place with
 * Picker->SelectPlace, sets the moment with Enter and reads the record that Apply returns. A
 * record starts with 14 local digits, the mode letter and 14 universal digits, which is why many
 * checks compare 29 characters. Globals outlive a test, so the files and variables must be set
 * before a window is built or filled.
 */
#include "records/Unit2NewChart.h"

#include "foundation/Folders.h"
#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "mainwindow/MainCharts.h"
#include "platform/TimeZoneStub.h"
#include "platform/WebTimeZone.h"
#include "records/CurrentLocation.h"
#include "records/DatabaseListView.h"
#include "records/MainWindowLinks.h"
#include "records/PlacePicker.h"
#include "records/PlaceFolder.h"
#include "records/QtPrinters.h"
#include "records/TimeRegionDataDate.h"
#include "records/Unit3Database.h"
#include "records/WindowRendering.h"
#include "support/MessageHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Records messages as a real message box meets them: while it is up it holds
// the focus, which the window's focused box loses and gets back on closing.
class FocusTakingMessages {
public:
    // The hook keeps a pointer to this object, so the object must stay where it is while the hook
    // is installed. That is why copying is deleted below.
    FocusTakingMessages()
    {
        SetMessageDialogHook([this](const MessageRequest& request) {
            texts << request.text;
            // Remembered before the box below takes the focus, so that the same widget can get it
            // back. It is null when nothing had the focus, and then nothing is restored.
            QWidget* previous = QApplication::focusWidget();
            // A plain line edit without a parent is a window of its own and can hold the focus,
            // which is all the test needs of a message box. It disappears when the hook returns.
            QLineEdit messageBox;
            messageBox.show();
            QApplication::setActiveWindow(&messageBox);
            messageBox.setFocus();
            // Focus changes arrive as events. Handling them here makes the window's box lose its
            // focus while the message is still up, which is when a second message for the same
            // entry could start.
            QCoreApplication::processEvents();
            if (previous != nullptr) {
                QApplication::setActiveWindow(previous->window());
                previous->setFocus();
            }
            return 0;
        });
    }
    // Replaces the hook before the list of texts is gone; a later message would otherwise write
    // into a destroyed object.
    ~FocusTakingMessages() { InstallFailingMessageHook(); }
    FocusTakingMessages(const FocusTakingMessages&) = delete;
    FocusTakingMessages& operator=(const FocusTakingMessages&) = delete;

    QStringList texts;
};

// A working folder with a few places, the real rule files of their time
// regions, an empty database and the shipped English texts.
class NewChartWindowTest : public ::testing::Test {
protected:
    // The order matters: the current folder comes first because the paths below are relative, then
    // the files and global variables, and the window last, so that it finds all of them in place.
    void SetUp() override
    {
        saved_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        UseLanguageForWindows(QStringLiteral("English"));
        QDir().mkpath(QStringLiteral("TRData/.Custom"));
        QDir().mkpath(QStringLiteral("TRData/timeregions"));
        QDir().mkpath(QStringLiteral("Settings"));
        // A country line is a two-letter code followed at once by the name.
        WriteTextLines(QStringLiteral("TRData/countries.dat"),
                       {QStringLiteral("gbUnited Kingdom"), QStringLiteral("uaUkraine"),
                        QStringLiteral("usUnited States"), QStringLiteral("zzNowhere")});
        // A place has a country code, a region line and a city line. The region line is a
        // two-digit number, a name and, after the @, the name of its rule file. The city line
        // starts with 11 characters of coordinates: 50N27030E31 is 50°27' north, 30°31' east.
        WritePlace(QStringLiteral("gb"), QStringLiteral("01England@GB-London"), QStringLiteral("51N29000E00Greenwich"));
        WritePlace(QStringLiteral("ua"), QStringLiteral("12Kyiv city@UA-Kyiv"), QStringLiteral("50N27030E31Kyiv"));
        WritePlace(QStringLiteral("us"), QStringLiteral("36New York@US-New_York"), QStringLiteral("40N43074W00New York"));
        WritePlace(QStringLiteral("zz"), QStringLiteral("01Lost@ZZ-Missing"), QStringLiteral("10N00010E00Atlantis"));
        // The rule file that the region of zz names is left out on purpose; the test of a missing
        // time region depends on it.
        CopyShippedTimeRegions({"GB-London", "UA-Kyiv", "US-New_York"});
        WriteTextLines(QStringLiteral("Database.dat"), {});
        CurrentLocation = QStringLiteral("51N29000E00gb01Greenwich");
        NowUniversalStamp = QStringLiteral("20261212090000");
        NowUtcPlusYear = QStringLiteral("20271212090000");
        TimeRegionDataStamp = QStringLiteral("20261201000000");
        TimeRegionDataLimit = QStringLiteral("20261206000000");
        NewChartKind = QLatin1Char('N');
        // The window is told that there is a connection, so the web tests do not depend on the
        // computer's network. The test without a connection replaces this answer.
        SetConnectionCheckHook([] { return true; });
        // Saved before openChart is replaced, because the new function points into this fixture
        // and must not outlive it.
        savedLinks_ = ChartLinks;
        ChartLinks.openChart = [this](const QString& record) { opened_ << record; };
        window_ = std::make_unique<TForm2>();
        window_->SetInitialData(QStringLiteral("19800101120000LX"));
    }

    // The window goes first, while the links and the working folder it was built with are still in
    // place. The old current folder comes back before dir_ deletes the temporary one, since some
    // systems refuse to remove a folder that is in use.
    void TearDown() override
    {
        window_.reset();
        SetConnectionCheckHook({});
        ChartLinks = savedLinks_;
        QDir::setCurrent(saved_);
    }

    // Qt sends activated for a choice by the user and not for setCurrentIndex, so the signal is
    // sent by hand. Without it, slots connected to activated would not run.
    static void Choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // Date and time as typed into the boxes, in the order the user meets them.
    void Enter(int year, int month, int day, int hour, int minute)
    {
        // List positions start at 0: the year 1990 is item 1989 and June is item 5, while hours
        // and minutes equal their positions. The seconds box is left as it is.
        Choose(window_->ComboBox4, year - 1);
        Choose(window_->ComboBox3, month - 1);
        // The day goes in as text, so that 31 can be entered for a month of 30 days. Setting text
        // does not end the edit, so editingFinished is sent by hand.
        window_->ComboBox2->setCurrentText(IntToStrZero(day, 2));
        emit window_->ComboBox2->lineEdit()->editingFinished();
        Choose(window_->ComboBox5, hour);
        Choose(window_->ComboBox6, minute);
    }

    // Shows the window with the focus in Box, as the user meets it.
    QLineEdit* FocusBox(QComboBox* box)
    {
        // A box can hold the keyboard focus only in a shown, active window, and the events must be
        // handled before the focus is really there. The check below stops a later failure from
        // being blamed on the entry itself.
        window_->show();
        QApplication::setActiveWindow(window_.get());
        box->lineEdit()->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(box->lineEdit()->hasFocus());
        return box->lineEdit();
    }

    // Types Text over the box's entry and leaves the box with Key.
    void TypeAndLeave(QComboBox* box, const QString& text, Qt::Key key)
    {
        QLineEdit* edit = FocusBox(box);
        // The old entry is selected so that the first key replaces it. Otherwise "32" would be
        // added to the day already there.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // The leaving key goes to the widget that has the focus at that moment, as a real key
        // press would.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }

    // A city is picked first so that the manual place starts from a country and region: ua and 12.
    // A failed ASSERT ends this helper only, and the calling test goes on.
    void EnterManualMode()
    {
        window_->Picker->SelectPlace(QStringLiteral("ua"), QStringLiteral("12"), QStringLiteral("50N27030E31"));
        window_->Picker->CheckBox1->click();
        ASSERT_TRUE(window_->Picker->manualMode());
    }

    // Clears the list first, so the result belongs to this click. A click on a disabled button
    // does nothing in Qt, and value(0) of an empty list is an empty string, so a refused chart
    // comes back as an empty record.
    QString Apply()
    {
        opened_.clear();
        window_->Button1->click();
        return opened_.value(0);
    }

    // Members are destroyed in reverse order, so the folder, declared first, is removed last,
    // after everything that may still use it.
    QTemporaryDir dir_;
    QString saved_;
    ChartWindowLinks savedLinks_;
    QStringList opened_;
    std::unique_ptr<TForm2> window_;
};

} // namespace

// Reference: datetime(1990, 6, 1, 12, 0, tzinfo=ZoneInfo("Europe/Kyiv")).astimezone(timezone.utc)
TEST_F(NewChartWindowTest, BirthAtARealCityIsSavedAndFoundInTheDatabase)
{
    // Follows one chart all the way: entry, saved record, database line and reopening from the
    // list. Kyiv was four hours ahead of universal time on that date, so 12:00 must become 08:00
    // on the label and in the record.
    window_->Edit1->setText(QStringLiteral("Olena"));
    Choose(window_->ComboBox1, 1);
    window_->Picker->SelectPlace(QStringLiteral("ua"), QStringLiteral("12"), QStringLiteral("50N27030E31"));
    Enter(1990, 6, 1, 12, 0);
    ASSERT_TRUE(window_->Button1->isEnabled()) << window_->Label4->text().toStdString();
    EXPECT_TRUE(window_->Label7->text().contains(QStringLiteral("8:00:00")));
    const QString record = Apply();
    // After the two moments and the L between them come the name padded with spaces, the letter F
    // from the second item of ComboBox1, the 11 characters of coordinates, the country code, the
    // region number and the city name. Other windows read the record by position, so a shifted
    // field would break them.
    EXPECT_EQ(record, QStringLiteral("19900601120000L19900601080000Olena                   F50N27030E31ua12Kyiv"));
    EXPECT_EQ(ReadTextLines(QStringLiteral("Database.dat")), QStringList{record});

    // A separate window reads the file that was just written, so this part fails if the two sides
    // disagree about the format.
    TForm3 database;
    database.LoadDatabase();
    ASSERT_EQ(database.ListBox1->count(), 1);
    database.ListBox1->setCurrentRow(0);
    opened_.clear();
    // The signal is sent by hand in place of two mouse clicks. The chart reaches opened_ because
    // the database window uses the same openChart link.
    emit database.ListBox1->doubleClicked(database.ListBox1->model()->index(0, 0));
    ASSERT_EQ(opened_.size(), 1);
    // Positions count from 1: 14 local digits and the mode letter fill 1 to 15, so the universal
    // time begins at 16.
    EXPECT_EQ(Copy1(opened_[0], 16, 14), QStringLiteral("19900601080000"));
}

TEST_F(NewChartWindowTest, SpringForwardGapIsRefused)
{
    // New York's clocks went from 02:00 straight to 03:00 that night, so 02:30 did not occur. The
    // refusal shows twice: the button is off with the reason in two labels, and a click opens
    // nothing.
    window_->Picker->SelectPlace(QStringLiteral("us"), QStringLiteral("36"), QStringLiteral("40N43074W00"));
    Enter(2021, 3, 14, 2, 30);
    EXPECT_FALSE(window_->Button1->isEnabled());
    EXPECT_EQ(window_->Label4->text(), QStringLiteral("This local time does not exist:"));
    EXPECT_EQ(window_->Label5->text(), QStringLiteral("the clocks were set forward at this moment."));
    EXPECT_TRUE(Apply().isEmpty());
}

// Reference: datetime(2021, 11, 7, 1, 30, fold=1, tzinfo=ZoneInfo("America/New_York")) is 06:30 UTC.
TEST_F(NewChartWindowTest, FallBackOverlapTakesTheChosenReading)
{
    window_->Picker->SelectPlace(QStringLiteral("us"), QStringLiteral("36"), QStringLiteral("40N43074W00"));
    Enter(2021, 11, 7, 1, 30);
    EXPECT_TRUE(window_->Panel6->isVisibleTo(window_.get()));
    // The second button takes the later reading, after the clocks went back. Its offset is five
    // hours, so 01:30 becomes 06:30, and the mode letter is + to keep the choice in the record.
    window_->RadioButton2->click();
    const QString record = Apply();
    EXPECT_EQ(Copy1(record, 1, 29), QStringLiteral("20211107013000+20211107063000"));
}

TEST_F(NewChartWindowTest, LocalMeanAndUniversalTime)
{
    window_->Picker->SelectPlace(QStringLiteral("ua"), QStringLiteral("12"), QStringLiteral("50N27030E31"));
    Enter(1900, 1, 1, 12, 0);
    Choose(window_->ComboBox8, 2); // local mean time: 30°31' E is 2:02:04 ahead
    EXPECT_EQ(Copy1(Apply(), 1, 29), QStringLiteral("19000101120000S19000101095756"));
    window_->Picker->SelectPlace(QStringLiteral("ua"), QStringLiteral("12"), QStringLiteral("50N27030E31"));
    Enter(1900, 1, 1, 12, 0);
    // Item 1 takes the entry as universal time already, so both halves of the record must be equal
    // whatever the longitude or the region's rules.
    Choose(window_->ComboBox8, 1);
    EXPECT_EQ(Copy1(Apply(), 1, 29), QStringLiteral("19000101120000G19000101120000"));
}

TEST_F(NewChartWindowTest, NoTimeRegionAndImpossibleDaysAreRefused)
{
    window_->Picker->SelectPlace(QStringLiteral("zz"), QStringLiteral("01"), QStringLiteral("10N00010E00"));
    EXPECT_FALSE(window_->Button1->isEnabled());
    EXPECT_TRUE(window_->Label4->text().contains(QStringLiteral("no time-region rules")));
    window_->Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("51N29000E00"));
    // 2021 has no 31 April. The entry must stay as typed and be refused, because rolling over to
    // the next day would save a chart for a date the user did not enter.
    Enter(2021, 4, 31, 12, 0);
    EXPECT_FALSE(window_->Button1->isEnabled());
    EXPECT_EQ(window_->Label5->text(), QStringLiteral("This date does not exist."));
    EXPECT_EQ(window_->EnteredLocalText, QStringLiteral("20210431120000")); // never 1 May
}

TEST_F(NewChartWindowTest, RefusedNewCityStopsTheSave)
{
    // In manual mode Button1 first tries to store the new city and goes on to the chart only if
    // that works. Three clicks go through a taken name, a bad coordinate and a good city, and the
    // database must still be empty after the first refusal.
    window_->Picker->SelectPlace(QStringLiteral("ua"), QStringLiteral("12"), QStringLiteral("50N27030E31"));
    window_->Picker->CheckBox1->click();
    window_->Picker->Edit2->setText(QStringLiteral("kyiv")); // the region has a Kyiv already
    window_->Picker->ComboBox12->setCurrentText(QStringLiteral("50"));
    window_->Picker->ComboBox13->setCurrentText(QStringLiteral("30"));
    RecordedMessages messages;
    window_->Button1->click();
    // The names are compared without regard to case: "kyiv" collides with the stored "Kyiv".
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("A city of this name already exists in this region.")});
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_TRUE(ReadTextLines(QStringLiteral("Database.dat")).isEmpty());
    // out-of-range coordinates never become a city
    window_->Picker->Edit2->setText(QStringLiteral("Brovary"));
    // Minutes run to 59, so 75 is out of range. The text is set without leaving the box, which
    // means the save itself has to catch it.
    window_->Picker->ComboBox13->setCurrentText(QStringLiteral("75"));
    window_->Button1->click();
    EXPECT_EQ(messages.texts().size(), 2);
    // A city the user adds goes to a separate file under .Custom, named by country and region, and
    // not into the place files written by the fixture.
    EXPECT_TRUE(ReadTextLines(QStringLiteral("TRData/.Custom/ua/12.dat")).isEmpty());
    // a good one is stored and chosen, and the chart goes on with it
    window_->Picker->ComboBox13->setCurrentText(QStringLiteral("30"));
    window_->Picker->ComboBox15->setCurrentText(QStringLiteral("030"));
    window_->Picker->ComboBox16->setCurrentText(QStringLiteral("46"));
    window_->Button1->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(opened_[0].endsWith(QStringLiteral("50N30030E46ua12Brovary")));
}

TEST_F(NewChartWindowTest, WebLookupAsksTheServiceAndStoresModeA)
{
    TimeZoneStub stub;
    // The settings file must exist before the lookup. Its first line is the address to ask, here
    // the stub on this computer, so no outside service is called.
    WriteTextLines(QStringLiteral("Settings/TimeZoneService.dat"), {stub.endpoint(), QStringLiteral("test-key"), QStringLiteral("5")});
    window_->Picker->SelectPlace(QStringLiteral("us"), QStringLiteral("36"), QStringLiteral("40N43074W00"));
    Enter(2021, 7, 4, 12, 0);
    // The lookup asks before it takes over the answer, and the recorder replies with choice 0,
    // which accepts it.
    RecordedMessages answerYes(0);
    window_->Button5->click();
    ASSERT_EQ(answerYes.texts().size(), 1);
    EXPECT_TRUE(answerYes.texts()[0].contains(QStringLiteral("America/New_York")));
    EXPECT_EQ(window_->Button5->text(), QStringLiteral("X"));
    // The letter A marks an offset that came from the web. New York is four hours behind in July,
    // so 12:00 becomes 16:00 universal.
    EXPECT_EQ(Copy1(Apply(), 1, 29), QStringLiteral("20210704120000A20210704160000"));
}

TEST_F(NewChartWindowTest, WebLookupWithoutKeySaysSo)
{
    // The fixture writes no service settings, so the lookup must stop with an explanation.
    window_->Picker->SelectPlace(QStringLiteral("us"), QStringLiteral("36"), QStringLiteral("40N43074W00"));
    RecordedMessages messages;
    window_->Button5->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("not configured")));
}

// Every button of the window's own row leads somewhere: Apply, Help, Close
// and the time settings of the place (the place picker has its own).
TEST_F(NewChartWindowTest, ItsButtonsAreApplyHelpCloseAndTimeSettings)
{
    window_->show();
    QCoreApplication::processEvents();
    QList<QPushButton*> shown;
    // Direct children only: buttons that belong to the place picker or lie inside panels are not
    // part of this row.
    for (QPushButton* button : window_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisible())
            shown << button;
    // Both lists are sorted by address, so the comparison looks at which buttons are shown and not
    // at the order in which they were created.
    std::sort(shown.begin(), shown.end());
    QList<QPushButton*> expected{window_->Button1, window_->Button2, window_->Button3, window_->Button6};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

TEST_F(NewChartWindowTest, LooksRightInEveryLanguageAndScale)
{
    for (const int scale : {0, 5})
        for (const QString& language : ShippedLanguages) {
            // Names the language and scale in each failure message, because the same checks run
            // for every pair.
            SCOPED_TRACE(language.toStdString() + " at scale " + std::to_string(scale));
            SetScaleIndex(scale);
            UseLanguageForWindows(language);
            // A new window is built for each pair, after the scale and language are set. The font
            // checks below expect 10 and 9 points at scale 0, and 15 and 14 at scale 5.
            TForm2 window;
            const QString name = language + QStringLiteral("-scale") + QString::number(scale);
            EXPECT_EQ(window.font().pointSize(), 10 + scale);
            EXPECT_EQ(window.Panel7->font().pointSize(), 9 + scale);
            window.SetInitialData(QStringLiteral("19800101120000LX"));
            window.Picker->SelectPlace(QStringLiteral("us"), QStringLiteral("36"), QStringLiteral("40N43074W00"));
            window.show();
            window.adjustSize();
            QCoreApplication::processEvents();
            ExpectNothingCutOff(window);
            SaveWindowPicture(window, QStringLiteral("NewChart-") + name);
            // the doubled hour of the fall-back night, with its two readings and the status line
            Choose(window.ComboBox4, 2021 - 1);
            // Item 10 is November and item 6 of the days is the 7th, which gives 7 November 2021,
            // 01:30. This moment makes Panel6 with the two readings appear, so the window is
            // checked with more content than before.
            Choose(window.ComboBox3, 10);
            Choose(window.ComboBox2, 6);
            Choose(window.ComboBox5, 1);
            Choose(window.ComboBox6, 30);
            QCoreApplication::processEvents();
            EXPECT_TRUE(window.Panel6->isVisible());
            ExpectNothingCutOff(window);
            SaveWindowPicture(window, QStringLiteral("NewChart-overlap-") + name);
            // a manual place being entered
            window.Picker->CheckBox1->click();
            window.Picker->Edit2->setText(QStringLiteral("Brooklyn"));
            QCoreApplication::processEvents();
            ExpectNothingCutOff(window);
            SaveWindowPicture(window, QStringLiteral("NewChart-manual-") + name);
            window.hide();
        }
    // Scale and language are global and would otherwise carry over into the tests that run after
    // this one.
    SetScaleIndex(0);
    UseLanguageForWindows(QStringLiteral("English"));
}

TEST_F(NewChartWindowTest, WebFailuresAreReportedAndXUndoes)
{
    TimeZoneStub stub;
    WriteTextLines(QStringLiteral("Settings/TimeZoneService.dat"), {stub.endpoint(), QStringLiteral("test-key"), QStringLiteral("5")});
    window_->Picker->SelectPlace(QStringLiteral("us"), QStringLiteral("36"), QStringLiteral("40N43074W00"));
    Enter(2021, 7, 4, 12, 0);
    {
        // Two kinds of failure are told apart: a server error is reported with its HTTP number,
        // and a reply that arrives but cannot be used gets a different text. After either one the
        // button must still say G, so nothing was taken over.
        stub.mode = TimeZoneStub::Mode::ServerError;
        RecordedMessages messages;
        window_->Button5->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The download failed.\r\n\r\nHTTP 500")});
        stub.mode = TimeZoneStub::Mode::TextOffset;
        window_->Button5->click();
        ASSERT_EQ(messages.texts().size(), 2);
        EXPECT_TRUE(messages.texts()[1].startsWith(QStringLiteral("The web time-zone service gave no usable answer.")));
    }
    EXPECT_EQ(window_->Button5->text(), QStringLiteral("G"));
    stub.mode = TimeZoneStub::Mode::Zoneinfo;
    {
        // This recorder has its own block, so its hook and its texts do not mix with those of the
        // failures above.
        RecordedMessages answerYes(0);
        window_->Button5->click();
    }
    EXPECT_EQ(window_->Button5->text(), QStringLiteral("X"));
    window_->Button5->click(); // back to the time region, without asking
    EXPECT_EQ(window_->Button5->text(), QStringLiteral("G"));
    // Position 15 is the mode letter. L shows that the time region is used again and that no web
    // offset stayed behind.
    EXPECT_EQ(Copy1(Apply(), 15, 1), QStringLiteral("L"));
}

TEST_F(NewChartWindowTest, KindChoiceSetsItsDefaultMoment)
{
    // Greenwich is on universal time in December, so the fixed 09:00 universal is also 09:00 on
    // the local clock. The label and ComboBox1 change too, because a question has a title in place
    // of a person's name and sex.
    Choose(window_->ComboBox18, 3); // horary: now, at the current location in Greenwich
    EXPECT_EQ(window_->EnteredLocalText, QStringLiteral("20261212090000"));
    EXPECT_EQ(window_->Label1->text(), QStringLiteral("Title:"));
    EXPECT_FALSE(window_->ComboBox1->isEnabled());
    Choose(window_->ComboBox18, 0); // birth chart: back to 1 January of the default year, at the current location
    EXPECT_EQ(window_->EnteredLocalText, QStringLiteral("19800101120000"));
    EXPECT_EQ(window_->Picker->ChosenCityLine, QStringLiteral("51N29000E00Greenwich"));
    EXPECT_TRUE(window_->Button1->isEnabled());
}

// A horary chart's "now" is the universal moment on the clock of the chart's
// place, whatever the computer's own clock says: zoneinfo's reading.
TEST_F(NewChartWindowTest, AHoraryChartStartsAtTheMomentOnThePlacesClock)
{
    // Winter and summer rows make sure the offset of the date itself is used: New York shows 04:00
    // for 09:00 universal in December, but 11:00 for 15:00 in July.
    const struct {
        const char* Country;
        const char* Region;
        const char* Coordinates;
        const char* Zone;
        const char* Universal;
    } cases[] = {{"ua", "12", "50N27030E31", "Europe/Kyiv", "20261212090000"},
                 {"us", "36", "40N43074W00", "America/New_York", "20261212090000"},
                 {"us", "36", "40N43074W00", "America/New_York", "20260704150000"},
                 {"gb", "01", "51N29000E00", "Europe/London", "20260704150000"}};
    for (const auto& c : cases) {
        // The global moment is changed before SetInitialData, so that the reopened window starts
        // from the new "now".
        NowUniversalStamp = QLatin1String(c.Universal);
        window_->SetInitialData(QStringLiteral("19800101120000LX")); // opened anew
        window_->Picker->SelectPlace(QLatin1String(c.Country), QLatin1String(c.Region), QLatin1String(c.Coordinates));
        Choose(window_->ComboBox18, 3);
        QDateTime universal = QDateTime::fromString(QLatin1String(c.Universal), QStringLiteral("yyyyMMddHHmmss"));
        // The parsed text has no zone and counts as the computer's local time. setTimeZone
        // relabels it as universal without moving the digits, and toTimeZone then does the real
        // conversion.
        universal.setTimeZone(QTimeZone::utc());
        const QString expected = universal.toTimeZone(QTimeZone(c.Zone)).toString(QStringLiteral("yyyyMMddHHmmss"));
        EXPECT_EQ(window_->EnteredLocalText, expected) << c.Zone << ' ' << c.Universal;
        // The first 11 characters are the coordinates. They show that choosing the horary kind
        // kept the place picked before it.
        EXPECT_EQ(window_->Picker->ChosenCityLine.left(11), QLatin1String(c.Coordinates)) << c.Zone;
    }
}

TEST_F(NewChartWindowTest, CountryKeysKeepFavouritesAndNames)
{
    QDir().mkpath(QStringLiteral("Languages/English"));
    LanguageFolder = QStringLiteral("Languages/English/"); // favourites are written here, not into the shipped tree
    // A line here gives a country a name of the user's own, stored apart from the country list.
    // The list must be filled again before the name appears.
    WriteTextLines(QStringLiteral("TRData/.Custom/Countries.dat"), {QStringLiteral("uaMy Ukraine")});
    window_->Picker->SetCountryComboBox();
    QComboBox* countries = window_->Picker->ComboBox9;
    EXPECT_EQ(countries->itemText(1), QStringLiteral("My Ukraine")); // the user's name sorts it
    RecordedMessages answerYes(0);
    // Item 0 is the prompt. The sorted names after it are My Ukraine, Nowhere, United Kingdom and
    // United States, which puts the last one at 4.
    countries->setCurrentIndex(4); // United States
    QTest::keyClick(countries, Qt::Key_Insert);
    EXPECT_EQ(ReadTextLines(QStringLiteral("Languages/English/TopCountries.dat")), QStringList{QStringLiteral("us")});
    EXPECT_EQ(countries->itemText(1), QStringLiteral("United States"));
    // The new favourite took position 1 and pushed My Ukraine down to 2. F7 there drops the user's
    // name, and the original one shows again.
    countries->setCurrentIndex(2); // My Ukraine, after the favourite
    QTest::keyClick(countries, Qt::Key_F7);
    EXPECT_EQ(countries->currentText(), QStringLiteral("Ukraine"));
    UseLanguageForWindows(QStringLiteral("English"));
}

// Typing a name lands on it: an exact name wins over a longer one, and the
// favourites at the top are found like the others.
TEST(TypedPlaceItem, ExactNameWinsAndFavouritesAreFound)
{
    // The longer name stands before "United States" on purpose. A search that took the first item
    // with a matching start would return 2 for the full name, while "United S" is exact for none
    // and must return 2.
    const QStringList english = {QStringLiteral("Ukraine"), QStringLiteral("United Kingdom"),
                                 QStringLiteral("United States Minor Outlying Islands"), QStringLiteral("United States")};
    // The same rules must hold for Cyrillic, including small letters: "укр" finds the first item.
    // The last entry begins with a complete country name, so that an exact and a longer match
    // compete here too.
    const QStringList ukrainian = {QStringLiteral("Україна"), QStringLiteral("Уганда"), QStringLiteral("Угорщина"),
                                   QStringLiteral("Уругвай"), QStringLiteral("Україна (стара назва)")};
    const struct {
        const QStringList* Items;
        QString Typed;
        int Expected;
    } cases[] = {
        {&english, QStringLiteral("United States"), 3},
        {&english, QStringLiteral("united states"), 3},
        {&english, QStringLiteral("United S"), 2},
        {&english, QStringLiteral("Uk"), 0},
        {&english, QStringLiteral("Nowhere"), -1},
        {&english, QString(), -1},
        {&ukrainian, QStringLiteral("Укр"), 0},
        {&ukrainian, QStringLiteral("укр"), 0},
        {&ukrainian, QStringLiteral("Ур"), 3},
        {&ukrainian, QStringLiteral("Україна"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedPlaceItem(*c.Items, c.Typed), c.Expected) << c.Typed.toStdString();
}

TEST_F(NewChartWindowTest, TypingACountryNameChoosesIt)
{
    QDir().mkpath(QStringLiteral("Languages/English"));
    LanguageFolder = QStringLiteral("Languages/English/");
    WriteTextLines(QStringLiteral("TRData/countries.dat"),
                   {QStringLiteral("gbUnited Kingdom"), QStringLiteral("uaUkraine"), QStringLiteral("usUnited States"),
                    QStringLiteral("umUnited States Minor Outlying Islands"), QStringLiteral("uyUruguay"),
                    QStringLiteral("zzNowhere")}); // every country folder of the fixture named, or the list is damaged
    WriteTextLines(QStringLiteral("Languages/English/TopCountries.dat"), {QStringLiteral("ua")});
    window_->Picker->SetCountryComboBox();
    QComboBox* countries = window_->Picker->ComboBox9;
    ASSERT_EQ(countries->itemText(1), QStringLiteral("Ukraine")); // the favourite, at the top
    // Starts below the favourite, so typing has to go back up to position 1 to find Ukraine.
    countries->setCurrentIndex(3);
    QTest::keyClicks(countries, QStringLiteral("Ukr"));
    EXPECT_EQ(countries->currentText(), QStringLiteral("Ukraine"));
    EXPECT_EQ(window_->Picker->ChosenCountryCode, QStringLiteral("ua"));
    countries->setCurrentIndex(0);
    // On the way the typed text passes through "United S", which also fits the Minor Outlying
    // Islands. The full name must end on the exact entry, and the country code must follow the row
    // shown.
    QTest::keyClicks(countries, QStringLiteral("United States"));
    EXPECT_EQ(countries->currentText(), QStringLiteral("United States"));
    EXPECT_EQ(window_->Picker->ChosenCountryCode, QStringLiteral("us"));
    UseLanguageForWindows(QStringLiteral("English"));
}

TEST_F(NewChartWindowTest, TwelveHourPatternShowsAmAndPm)
{
    // The pattern is replaced only while the window is built, which is when the hour list gets its
    // texts. It is put back at once because the array is global.
    const QString saved = DatePatterns[9];
    DatePatterns[9] = QStringLiteral("[h]:[nn] [AP]");
    TForm2 window;
    DatePatterns[9] = saved;
    EXPECT_EQ(window.ComboBox5->itemText(0), QStringLiteral("12 AM"));
    EXPECT_EQ(window.ComboBox5->itemText(13), QStringLiteral("1 PM"));
    window.ComboBox5->setCurrentIndex(13);
    // Index 3 is the hour. Reading the number out of "1 PM" would give 1, so the result has to
    // come from the item's position, 13.
    EXPECT_EQ(window.GetFormTime()[3], 13); // the hour comes from the item
}

TEST_F(NewChartWindowTest, EachRefusedEntryShowsOneMessage)
{
    const QString notANumber = QStringLiteral("The value you typed is not a whole number.");
    const QString outOfRange = QStringLiteral("The value you typed is out of range.");
    const QString badYear = QStringLiteral("The year must lie between 1 and 3000.");
    // Each row is a box, a bad entry, the key that leaves the box, the message expected and the
    // text the box must show afterwards. Tab and Return are both tried because they end an edit in
    // different ways.
    const struct {
        QComboBox* box;
        const char* typed;
        Qt::Key key;
        QString message;
        QString restored;
    } cases[] = {
        {window_->ComboBox4, "3001", Qt::Key_Tab, badYear, IntToStrZero(DefaultYear, 4)},
        {window_->ComboBox4, "3001", Qt::Key_Return, badYear, IntToStrZero(DefaultYear, 4)},
        {window_->ComboBox5, "ab", Qt::Key_Tab, notANumber, QStringLiteral("12")},
        {window_->ComboBox5, "ab", Qt::Key_Return, notANumber, QStringLiteral("12")},
        {window_->ComboBox2, "32", Qt::Key_Tab, outOfRange, QStringLiteral("01")},
        {window_->ComboBox7, "60", Qt::Key_Return, outOfRange, QStringLiteral("00")},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.typed) + (entry.key == Qt::Key_Tab ? " Tab" : " Return"));
        // The message takes the focus away from the box that is being checked, which can end the
        // same edit a second time. Exactly one text in the list shows that this did not cause
        // another refusal.
        FocusTakingMessages messages;
        TypeAndLeave(entry.box, QString::fromLatin1(entry.typed), entry.key);
        EXPECT_EQ(messages.texts, QStringList{entry.message});
        EXPECT_EQ(entry.box->currentText(), entry.restored);
        EXPECT_TRUE(entry.box->lineEdit()->hasFocus()); // back on the bad box
        // leaving the box again is no new refusal
        QTest::keyClick(entry.box->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.texts.size(), 1);
    }
}

TEST_F(NewChartWindowTest, EscapeResetsTheWindowAsCloseDoes)
{
    // Both ways of leaving run through the same checks, so they cannot drift apart unnoticed. The
    // window is reused for the second round, which also shows that it can be opened again after a
    // reset.
    const std::function<void()> pressEscape = [this] { QTest::keyClick(window_.get(), Qt::Key_Escape); };
    const std::function<void()> pressClose = [this] { window_->Button3->click(); };
    for (const std::function<void()>& leave : {pressEscape, pressClose}) {
        window_->PrepareOpening(true);
        // An edited record, a name and manual mode are all set first, because the checks after
        // leaving prove nothing about fields that were empty from the start.
        window_->EditedChartRecord = QStringLiteral("19900601120000L19900601080000Olena                   F50N27030E31ua12Kyiv");
        window_->Edit1->setText(QStringLiteral("Olena"));
        window_->show();
        EnterManualMode();
        leave();
        EXPECT_FALSE(window_->isVisible());
        // QDialog on its own closes with Rejected on Escape. The window must report Accepted for
        // both ways out.
        EXPECT_EQ(window_->result(), QDialog::Accepted);
        EXPECT_FALSE(window_->Picker->manualMode());
        EXPECT_TRUE(window_->Picker->ComboBox9->isEnabled());
        EXPECT_TRUE(window_->Picker->ComboBox10->isEnabled());
        EXPECT_TRUE(window_->Picker->ComboBox11->isVisibleTo(window_.get()));
        EXPECT_FALSE(window_->Picker->Edit2->isVisibleTo(window_.get()));
        EXPECT_FALSE(window_->Picker->ComboBox12->isEnabled());
        EXPECT_TRUE(window_->EditedChartRecord.isEmpty());
        EXPECT_TRUE(window_->Edit1->text().isEmpty());
        EXPECT_EQ(window_->windowTitle(), QStringLiteral("New Chart"));
        EXPECT_EQ(window_->Picker->ComboBox9->currentIndex(), 0);
    }
}

TEST_F(NewChartWindowTest, ImpossibleDateIsFlaggedBeforeACityIsChosen)
{
    // Row 0 is the prompt, so no country and no city is chosen. The date has to be checked without
    // a time region, or the user would learn of the mistake only after picking a place.
    Choose(window_->Picker->ComboBox9, 0);
    ASSERT_FALSE(window_->Picker->cityChosen());
    Enter(2021, 2, 29, 12, 0);
    EXPECT_EQ(window_->Label5->text(), QStringLiteral("This date does not exist."));
    EXPECT_FALSE(window_->Button1->isEnabled());
    Enter(2024, 2, 29, 12, 0); // a leap year has it
    EXPECT_TRUE(window_->Label5->text().isEmpty());
}

TEST_F(NewChartWindowTest, CoordinateBoxesAreCheckedAsTheyAreLeft)
{
    EnterManualMode();
    PlacePicker* picker = window_->Picker;
    {
        // One recorder serves three refusals, so the expected count grows from 1 to 3. Latitude
        // ends at 90, so 95 is refused and set back to 00, with the focus returned to the box.
        FocusTakingMessages messages;
        TypeAndLeave(picker->ComboBox12, QStringLiteral("95"), Qt::Key_Tab);
        EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The value you typed is out of range.")});
        EXPECT_TRUE(picker->ComboBox12->lineEdit()->hasFocus());
        EXPECT_EQ(picker->ComboBox12->currentText(), QStringLiteral("00"));
        TypeAndLeave(picker->ComboBox16, QStringLiteral("x"), Qt::Key_Return);
        EXPECT_EQ(messages.texts.value(1), QStringLiteral("The value you typed is not a whole number."));
        EXPECT_EQ(messages.texts.size(), 2);
        TypeAndLeave(picker->ComboBox16, QStringLiteral("60"), Qt::Key_Tab);
        EXPECT_EQ(messages.texts.size(), 3);
    }
    // at the pole and at the date line the minutes are 00 and locked
    TypeAndLeave(picker->ComboBox13, QStringLiteral("30"), Qt::Key_Tab);
    TypeAndLeave(picker->ComboBox12, QStringLiteral("90"), Qt::Key_Tab);
    EXPECT_EQ(picker->ComboBox13->currentText(), QStringLiteral("00"));
    EXPECT_FALSE(picker->ComboBox13->isEnabled());
    TypeAndLeave(picker->ComboBox15, QStringLiteral("180"), Qt::Key_Tab);
    EXPECT_FALSE(picker->ComboBox16->isEnabled());
    // Leaving the pole unlocks the latitude minutes but does not bring the old 30 back, so the
    // result is 89N00. The longitude stays locked at 180E00.
    TypeAndLeave(picker->ComboBox12, QStringLiteral("89"), Qt::Key_Tab);
    EXPECT_TRUE(picker->ComboBox13->isEnabled());
    EXPECT_EQ(picker->GetFormLocationString(), QStringLiteral("89N00180E00"));
}

TEST_F(NewChartWindowTest, NewCityNameWithABadCharacterSaysWhy)
{
    EnterManualMode();
    // The coordinates are valid, so the braces in the name are the single reason for a refusal.
    // Manual mode stays on and the user can correct the name.
    window_->Picker->ComboBox12->setCurrentText(QStringLiteral("50"));
    window_->Picker->ComboBox15->setCurrentText(QStringLiteral("031"));
    window_->Picker->Edit2->setText(QStringLiteral("Brovary {new}"));
    RecordedMessages messages;
    window_->Picker->Button7->click();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("A city name may contain only letters, digits, spaces and ordinary punctuation.")});
    EXPECT_TRUE(window_->Picker->manualMode());
}

TEST_F(NewChartWindowTest, WebLookupWithoutConnectionSaysSoBeforeAnyRequest)
{
    TimeZoneStub stub;
    // The service is fully configured, so the missing connection is the only thing that can stop
    // the lookup. The empty request list then proves that the check comes before anything is sent.
    WriteTextLines(QStringLiteral("Settings/TimeZoneService.dat"), {stub.endpoint(), QStringLiteral("test-key"), QStringLiteral("5")});
    window_->Picker->SelectPlace(QStringLiteral("us"), QStringLiteral("36"), QStringLiteral("40N43074W00"));
    SetConnectionCheckHook([] { return false; });
    RecordedMessages messages;
    window_->Button5->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("There is no internet connection.")});
    EXPECT_TRUE(stub.requests.isEmpty());
    EXPECT_EQ(window_->Button5->text(), QStringLiteral("G"));
}

namespace {

// One row of a place list as its drop-down list draws it.
QImage PaintPlaceRow(QComboBox* box, int row, bool selected)
{
    // The row is drawn straight into an image by the list's own delegate, without opening the
    // list. The size is fixed, so the result does not depend on how wide the window is.
    QStyleOptionViewItem option;
    option.initFrom(box->view());
    option.rect = QRect(0, 0, 240, 22);
    option.font = box->font();
    option.state = selected ? QStyle::State_Selected | QStyle::State_Enabled : QStyle::State_Enabled;
    // The image starts out white, so pixels the delegate leaves alone count as white background in
    // the checks.
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    box->itemDelegate()->paint(&painter, option, box->model()->index(row, 0));
    return image;
}

// How many pixels of the row are drawn in a colour near Colour.
int PixelsNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Adds up the differences of red, green and blue, which lets slightly blended text
            // edges count. For the grey 150, 150, 150, a pixel of 159, 159, 159 differs by 27 and
            // counts, while 160, 160, 160 differs by 30 and does not.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue())
                < 30)
                ++count;
        }
    return count;
}

} // namespace

TEST_F(NewChartWindowTest, PlaceListsMarkTheChosenRowFavouritesAndPrompt)
{
    QDir().mkpath(QStringLiteral("Languages/English"));
    LanguageFolder = QStringLiteral("Languages/English/");
    WriteTextLines(QStringLiteral("Languages/English/TopCountries.dat"), {QStringLiteral("us")});
    window_->Picker->SetCountryComboBox();
    QComboBox* countries = window_->Picker->ComboBox9;
    ASSERT_EQ(countries->itemText(1), QStringLiteral("United States"));
    const QColor chosen(0xFF, 0xFF, 0xEE), favourite(180, 0, 0), prompt(150, 150, 150);
    // The favourite is drawn as the chosen row, so both marks must show together: the pale
    // background in the corner pixel and the red text on top of it. The limit of 10 pixels asks
    // for real text and not a few stray dots.
    const QImage favouriteRow = PaintPlaceRow(countries, 1, true);
    EXPECT_EQ(favouriteRow.pixelColor(1, 1), chosen);
    EXPECT_GT(PixelsNear(favouriteRow, favourite), 10);
    const QImage plainRow = PaintPlaceRow(countries, 2, false);
    EXPECT_EQ(plainRow.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(PixelsNear(plainRow, favourite), 0);
    EXPECT_GT(PixelsNear(plainRow, Qt::black), 10);
    EXPECT_GT(PixelsNear(PaintPlaceRow(countries, 0, false), prompt), 10);
    window_->show();
    countries->setCurrentIndex(1);
    countries->showPopup();
    QCoreApplication::processEvents();
    SaveWindowPicture(*countries->view()->window(), QStringLiteral("NewChart-country-list"));
    countries->hidePopup();
}

// The hint that the time-region data may not cover a date follows the date
// written in TRData/UpdateList.dat; without one there is no hint.
TEST_F(NewChartWindowTest, OutOfDateHintFollowsTheShippedDataDate)
{
    // Picks London, enters noon on 1 June of the given year and reports whether the status panel
    // shows the hint. The place is chosen anew in each call, so the calls do not build on each
    // other.
    const auto hintFor = [this](int year) {
        window_->Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("51N29000E00"));
        Enter(year, 6, 1, 12, 0);
        return window_->Panel7->text().contains(QStringLiteral("may be out of date"));
    };
    WriteTextLines(QStringLiteral("TRData/UpdateList.dat"),
                   {QStringLiteral("Release=tzdata 2025b"), QStringLiteral("Date=20250322000000")});
    // The two globals are read again from the file just written, and the limit is derived from the
    // data date. Both must be renewed together, or the date and the limit would belong to
    // different data.
    TimeRegionDataStamp = TimeRegionDataDate();
    TimeRegionDataLimit = TimeRegionDataLimitOf(TimeRegionDataStamp);
    EXPECT_FALSE(hintFor(1980));
    EXPECT_TRUE(hintFor(2026));
    // Without the file the date is unknown. 2026 gave a hint a moment ago and must give none now,
    // since nothing shows that the data is old.
    QFile::remove(QStringLiteral("TRData/UpdateList.dat"));
    TimeRegionDataStamp = TimeRegionDataDate();
    TimeRegionDataLimit = TimeRegionDataLimitOf(TimeRegionDataStamp);
    EXPECT_FALSE(hintFor(2026));
    EXPECT_FALSE(hintFor(1980));
}

// Where the web time-zone service is configured, the hint links to it and
// the link asks it; without one, the hint only tells.
TEST_F(NewChartWindowTest, OutOfDateHintOffersOnlyAConfiguredService)
{
    TimeRegionDataStamp = QStringLiteral("20250322000000");
    TimeRegionDataLimit = TimeRegionDataLimitOf(TimeRegionDataStamp);
    // The pass without a service must come first, because the settings file written in the second
    // pass stays in the folder. Each pass builds its own window after the file is in place.
    for (const bool configured : {false, true}) {
        if (configured)
            WriteTextLines(QStringLiteral("Settings/TimeZoneService.dat"),
                           {QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("test-key"), QStringLiteral("5")});
        TForm2 window;
        window.SetInitialData(QStringLiteral("20260601120000LX"));
        window.Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("51N29000E00"));
        EXPECT_TRUE(window.Panel7->text().contains(QStringLiteral("may be out of date"))) << configured;
        EXPECT_EQ(window.Panel7->text().contains(QStringLiteral("href")), configured);
        EXPECT_EQ(window.Panel7->text().contains(QStringLiteral("web")), configured);
    }
}

TEST_F(NewChartWindowTest, OutOfDateHintLooksRightInEveryLanguage)
{
    TimeRegionDataStamp = QStringLiteral("20250322000000");
    TimeRegionDataLimit = TimeRegionDataLimitOf(TimeRegionDataStamp);
    for (const QString& language : ShippedLanguages) {
        UseLanguageForWindows(language);
        // One moment lies long before the data of 2025 and one after it. The second character
        // tells them apart: 9 in 1980, where the panel must be empty, and 0 in 2026, where it must
        // show the hint.
        for (const char* moment : {"19800601120000LX", "20260601120000LX"}) {
            TForm2 window;
            window.SetInitialData(QLatin1String(moment));
            window.Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("51N29000E00"));
            window.show();
            window.adjustSize();
            QCoreApplication::processEvents();
            // No web service is configured here: the hint does not send the user to one.
            EXPECT_EQ(!window.Panel7->text().isEmpty(), moment[1] == '0') << moment;
            EXPECT_FALSE(window.Panel7->text().contains(QStringLiteral("href"))) << moment;
            ExpectNothingCutOff(window);
            // The first four characters of the moment are the year, so the pictures with and
            // without the hint get different names.
            SaveWindowPicture(window, QStringLiteral("NewChart-London-") + QLatin1String(moment, 4)
                                          + QLatin1Char('-') + language);
            window.hide();
        }
    }
    UseLanguageForWindows(QStringLiteral("English"));
}
