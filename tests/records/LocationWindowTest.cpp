// The location window in its four uses: the place it hands to its opener,
// the coordinates it takes from a web map, and its return panel.
#include "records/Unit9CurrentLoc.h"

#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "records/PlacePicker.h"
#include "records/PlaceFolder.h"
#include "records/QtPrinters.h"
#include "records/SectionTexts.h"
#include "records/WindowRendering.h"
#include "support/MessageHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A working folder with three places and their time regions' rule files.
class LocationWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The TRData paths below are relative, so the working directory moves into the temporary
        // folder before anything is written.
        saved_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        UseLanguageForWindows(QStringLiteral("English"));
        QDir().mkpath(QStringLiteral("TRData/.Custom"));
        WriteTextLines(QStringLiteral("TRData/countries.dat"),
                       {QStringLiteral("gbUnited Kingdom"), QStringLiteral("uaUkraine"), QStringLiteral("usUnited States")});
        // The region text holds a two-character code, the region's name and, after the @, the name
        // of its time region. The same three time region names are copied in below.
        WritePlace(QStringLiteral("gb"), QStringLiteral("01England@GB-London"), QStringLiteral("51N31000W08London"));
        WritePlace(QStringLiteral("ua"), QStringLiteral("12Kyiv city@UA-Kyiv"), QStringLiteral("50N27030E31Kyiv"));
        WritePlace(QStringLiteral("us"), QStringLiteral("36New York@US-New_York"), QStringLiteral("40N43074W00New York"));
        CopyShippedTimeRegions({"GB-London", "UA-Kyiv", "US-New_York"});
        // Catches what would otherwise be opened outside the program, so that help pages and the
        // web map end up in opened_ instead.
        SetShellOpenHook([this](const QString& target) { opened_ << target; });
        window_ = std::make_unique<TForm9>();
        // Stands in for the opener. It records the place before it answers, so a refused place is
        // in applied_ too, and it reads accept_ at the time of the call, so a test can change the
        // answer midway.
        window_->ApplyLocation = [this](const QString& location) {
            applied_ << location;
            return accept_;
        };
    }

    void TearDown() override
    {
        // The window goes first, while its working folder and the hooks are still in place.
        window_.reset();
        // The hook set in SetUp captures this fixture and must not stay installed after the
        // fixture is gone.
        InstallFailingShellHook();
        // The process has to leave the temporary folder before dir_ deletes it, which happens when
        // the fixture is destroyed after this method.
        QDir::setCurrent(saved_);
    }

    // Opens the window as its opener does, runs Act inside its modal loop
    // and tells whether the window closed by itself.
    bool RunOpen(const std::function<void()>& act)
    {
        bool closed = true;
        // exec blocks, so the action is queued beforehand and runs as soon as the modal loop
        // starts. Capturing locals by reference works because exec does not return before the
        // action has run and the window has closed.
        QTimer::singleShot(0, window_.get(), [&] {
            act();
            // A dialog that accepted the press is already hidden here. One that is still visible
            // refused it, and without reject the modal loop would go on and the test would hang.
            if (window_->isVisible()) {
                closed = false;
                window_->reject();
            }
        });
        window_->exec();
        return closed;
    }

    // Reads the web map's coordinates from the clipboard: the first press
    // opens the map, the second reads what the user copied.
    void PasteFromMap(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        // The text can be on the clipboard before the first press, since only the second press
        // reads it. Each call therefore leaves the button ready for a new pair of presses.
        window_->Picker->BitBtn1->click();
        window_->Picker->BitBtn1->click();
    }

    // Declared first and so destroyed last, after the window that works in this folder.
    QTemporaryDir dir_;
    QString saved_;
    QStringList opened_;
    QStringList applied_;
    // The opener's answer to a chosen place; false means that it could not use the place and the
    // window has to stay open.
    bool accept_ = true;
    std::unique_ptr<TForm9> window_;
};

} // namespace

TEST_F(LocationWindowTest, EachModeHasItsCaptionHeaderPanelAndHelpTopic)
{
    const struct {
        LocationWindowMode mode;
        const char* caption;
        const char* question; // "" when the return panel takes the header's place
        bool solarPanel, lunarList;
        const char* topic;
    } cases[] = {
        {LocationWindowMode::CurrentLocation, "Current Location", "Where are you now?", false, false, "CurrentLocation"},
        {LocationWindowMode::Relocation, "Relocation Chart", "Where shall the chart be relocated?", false, false, "Relocation"},
        {LocationWindowMode::SolarReturn, "Solar Return", "", true, false, "SolarReturn"},
        {LocationWindowMode::LunarReturn, "Lunar Return", "", false, true, "LunarReturn"},
    };
    // A child widget counts as visible only when its window is shown, so the isVisible checks
    // below need this call first.
    window_->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        // The same window goes through all the modes, so Prepare also has to undo what the mode
        // before it showed: the solar panel, for example, must be gone again in the lunar mode.
        window_->Prepare(c.mode);
        EXPECT_EQ(window_->mode(), c.mode);
        EXPECT_EQ(window_->windowTitle(), QString::fromUtf8(c.caption));
        // An empty question marks the two return modes, where Panel2 is expected in place of
        // Label1.
        const bool returnMode = *c.question == '\0';
        EXPECT_EQ(window_->Label1->isVisible(), !returnMode);
        if (!returnMode) {
            EXPECT_EQ(window_->Label1->text(), QString::fromUtf8(c.question));
        }
        EXPECT_EQ(window_->Panel2->isVisible(), returnMode);
        EXPECT_EQ(window_->Panel3->isVisible(), c.solarPanel);
        EXPECT_EQ(window_->ComboBox1->isVisible(), c.lunarList);
        opened_.clear();
        window_->Button2->click();
        // Stops the test here if nothing was opened, because the next check reads the first
        // element.
        ASSERT_EQ(opened_.size(), 1);
        EXPECT_TRUE(opened_[0].endsWith(QStringLiteral("/") + QLatin1String(c.topic) + QStringLiteral(".htm")))
            << opened_[0].toStdString();
    }
}

TEST_F(LocationWindowTest, ApplyHandsTheChosenPlaceToTheOpener)
{
    window_->Prepare(LocationWindowMode::CurrentLocation);
    window_->SetCountryComboBox();
    EXPECT_FALSE(window_->Button1->isEnabled()); // no city yet
    EXPECT_TRUE(RunOpen([this] {
        // Only the 11-character coordinate code is passed to pick the city. The name New York in
        // the applied string comes from the city line written in SetUp.
        window_->Picker->SelectPlace(QStringLiteral("us"), QStringLiteral("36"), QStringLiteral("40N43074W00"));
        EXPECT_TRUE(window_->Button1->isEnabled());
        window_->Button1->click();
    }));
    EXPECT_EQ(applied_, QStringList{QStringLiteral("40N43074W00us36New York")});
    // closing clears the place for the next opening
    EXPECT_EQ(window_->Picker->ComboBox9->currentIndex(), 0);

    // an opener that could not use the place keeps the window open
    accept_ = false;
    EXPECT_FALSE(RunOpen([this] {
        window_->Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("51N31000W08"));
        window_->Button1->click();
    }));
    // The refused place is the second entry, as the opener records before it answers. value gives
    // an empty string if the entry is missing, so the check fails instead of reading past the end.
    EXPECT_EQ(applied_.value(1), QStringLiteral("51N31000W08gb01London"));
}

TEST_F(LocationWindowTest, ADamagedCityLineIsNeverHandedOn)
{
    // Latitude 91 lies one degree beyond the pole. The line is written before the picker is
    // filled, so the city can be selected like any other and is stopped only when Button1 is
    // pressed.
    WritePlace(QStringLiteral("gb"), QStringLiteral("01England@GB-London"), QStringLiteral("91N31000W08Nowhere"));
    window_->Prepare(LocationWindowMode::Relocation);
    window_->SetCountryComboBox();
    RecordedMessages messages;
    EXPECT_FALSE(RunOpen([this] {
        window_->Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("91N31000W08"));
        window_->Button1->click();
    }));
    // The range check comes before the call to the opener, so nothing is recorded, and the user
    // gets one message while the window stays open.
    EXPECT_TRUE(applied_.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The value you typed is out of range.")});
}

TEST_F(LocationWindowTest, MapCoordinatesAreReadOnlyWhenInRange)
{
    // Decimal degrees become whole degrees and minutes rounded to the nearest: 33.86 is 33 degrees
    // and 51.6 minutes, giving 52. Minutes stop at 59 and do not carry: 89.9999 has 59.994
    // minutes, which would round to 60, yet the boxes show 89N59. The sign chooses the hemisphere
    // letter. After a refused paste the boxes read zero, although the case before had filled them.
    const struct {
        const char* clipboard;
        const char* boxes;   // the coordinate code the boxes show afterwards
        const char* message; // the first line of the message
    } cases[] = {
        {"48.8566, 2.3522", "48N51002E21", "The coordinates were pasted."},
        {"-33.86, 151.21", "33S52151E13", "The coordinates were pasted."},
        {"89.9999, -179.9999", "89N59179W59", "The coordinates were pasted."},
        {"-90, 180", "90S00180E00", "The coordinates were pasted."},
        // latitude and longitude swapped, and no blank after the comma
        {"151.21, -33.86", "00N00000E00", "The value you typed is out of range."},
        {"48.8566,2.3522", "00N00000E00", "The clipboard holds no coordinates."},
    };
    window_->Prepare(LocationWindowMode::CurrentLocation);
    // Picks the region before switching to manual entry; the city typed at the end of this test is
    // stored under this country and region.
    window_->Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("51N31000W08"));
    window_->Picker->CheckBox1->click();
    ASSERT_TRUE(window_->Picker->manualMode());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        RecordedMessages messages;
        PasteFromMap(QString::fromUtf8(c.clipboard));
        EXPECT_EQ(window_->Picker->GetFormLocationString(), QString::fromLatin1(c.boxes));
        // Guards the index below, and shows that each pair of presses gives exactly two messages.
        ASSERT_EQ(messages.texts().size(), 2); // the map's hint, then the verdict
        EXPECT_TRUE(messages.texts()[1].startsWith(QString::fromUtf8(c.message))) << messages.texts()[1].toStdString();
    }
    // Two presses open the map once, so there is one opened target for each case.
    EXPECT_EQ(opened_.size(), std::size(cases));

    // the last good paste becomes a city of the region and the chosen place
    RecordedMessages messages;
    // 0.4779 degrees are 28.67 minutes, rounded to 29. The longitude rounds to zero but keeps its
    // W, because the letter comes from the minus sign and not from the rounded value.
    PasteFromMap(QStringLiteral("51.4779, -0.0015"));
    window_->Picker->Edit2->setText(QStringLiteral("Royal Observatory"));
    EXPECT_TRUE(RunOpen([this] { window_->Button1->click(); }));
    EXPECT_EQ(applied_, QStringList{QStringLiteral("51N29000W00gb01Royal Observatory")});
    EXPECT_TRUE(ReadTextLines(QStringLiteral("TRData/.Custom/gb/01.dat"))
                    .contains(QStringLiteral("51N29000W00Royal Observatory")));
}

TEST_F(LocationWindowTest, ReturnPanelListsTheYearAndOpensTheChosenReturn)
{
    std::vector<int> searched;
    // Answers with three fixed moments in the requested year and notes the year, so the test can
    // see when a search ran. The year is padded to four digits to keep each timestamp at 14
    // characters.
    window_->FindReturns = [&searched](int year) {
        searched.push_back(year);
        const QString y = IntToStrZero(year, 4);
        return std::vector<Timestamp>{y + QStringLiteral("0110120000"), y + QStringLiteral("0206200000"),
                                      y + QStringLiteral("0306040000")};
    };
    std::vector<std::pair<Timestamp, QString>> openedReturns;
    window_->OpenReturn = [&openedReturns](const Timestamp& universal, const QString& location) {
        openedReturns.emplace_back(universal, location);
        return true;
    };
    window_->Prepare(LocationWindowMode::LunarReturn);
    // Set before SetReturnYears, because that call runs the search and chooses an entry by this
    // moment. 15 February lies between the returns of 6 February and 6 March, so the entry at
    // index 1 is chosen.
    window_->TodayUniversal = QStringLiteral("20260215100000");
    window_->ShownReturn.clear();
    // The values are the first year, the last year and the chosen one; only the chosen year is
    // searched.
    window_->SetReturnYears({2024, 2031, 2026});
    EXPECT_EQ(searched, std::vector<int>{2026});
    EXPECT_EQ(window_->ComboBox4->currentText(), QStringLiteral("2026"));
    ASSERT_EQ(window_->ComboBox1->count(), 3);
    EXPECT_EQ(window_->ComboBox1->currentIndex(), 1); // the one in force on 15 February
    EXPECT_EQ(window_->ComboBox1->currentText(), FormatTimestampGmt(QStringLiteral("20260206200000")));

    // another year typed, the last return chosen, applied at a place
    window_->ComboBox4->setCurrentText(QStringLiteral("2027"));
    // Setting the text from code does not emit editingFinished, so the signal that follows a
    // user's typing is sent by hand to start the new search.
    emit window_->ComboBox4->lineEdit()->editingFinished();
    EXPECT_EQ(searched.back(), 2027);
    window_->ComboBox1->setCurrentIndex(2);
    EXPECT_TRUE(RunOpen([this] {
        window_->Picker->SelectPlace(QStringLiteral("ua"), QStringLiteral("12"), QStringLiteral("50N27030E31"));
        window_->Button1->click();
    }));
    ASSERT_EQ(openedReturns.size(), 1U);
    // The opener receives the 14-digit universal time of the entry at index 2, not the formatted
    // text the list shows.
    EXPECT_EQ(openedReturns[0].first, QStringLiteral("20270306040000"));
    EXPECT_EQ(openedReturns[0].second, QStringLiteral("50N27030E31ua12Kyiv"));

    // the solar mode shows its one return on the panel and opens it
    window_->Prepare(LocationWindowMode::SolarReturn);
    window_->SetReturnYears({2024, 2031, 2025});
    // The stub still answers with three moments, and the panel takes the first of them.
    EXPECT_EQ(window_->Panel3->text(), FormatTimestampGmt(QStringLiteral("20250110120000")));
    EXPECT_TRUE(RunOpen([this] {
        window_->Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("51N31000W08"));
        window_->Button1->click();
    }));
    EXPECT_EQ(openedReturns.back().first, QStringLiteral("20250110120000"));
}

TEST_F(LocationWindowTest, AYearOutOfRangeIsRefusedAndTheDefaultSearched)
{
    std::vector<int> searched;
    // Finds no return in any year, so the window also has to cope with an empty result here.
    window_->FindReturns = [&searched](int year) {
        searched.push_back(year);
        return std::vector<Timestamp>{};
    };
    window_->Prepare(LocationWindowMode::SolarReturn);
    window_->SetReturnYears({2024, 2031, 2026});
    RecordedMessages messages;
    window_->ComboBox4->setCurrentText(QStringLiteral("3001"));
    emit window_->ComboBox4->lineEdit()->editingFinished();
    EXPECT_EQ(messages.texts().size(), 1);
    // The last searched year is the default 2026, so the refused 3001 did not reach the search.
    EXPECT_EQ(searched.back(), 2026);
}

TEST_F(LocationWindowTest, WithoutAReturnSearchApplySaysSoAndStaysOpen)
{
    window_->Prepare(LocationWindowMode::SolarReturn);
    // FindReturns is not set in this test, so filling the years must work without a search, and
    // pressing Button1 has to end in a message instead of a call.
    window_->SetReturnYears({2024, 2031, 2026});
    RecordedMessages messages;
    EXPECT_FALSE(RunOpen([this] {
        window_->Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("51N31000W08"));
        window_->Button1->click();
    }));
    // The expected text is looked up in the Database section rather than spelled out, so the check
    // follows the text files.
    EXPECT_EQ(messages.texts(), QStringList{SectionText(LoadSectionTexts(QStringLiteral("Database"), 14), 14)});
}

TEST_F(LocationWindowTest, LooksRightInEveryModeAndLanguage)
{
    const std::pair<LocationWindowMode, const char*> modes[] = {
        {LocationWindowMode::CurrentLocation, "current"},
        {LocationWindowMode::Relocation, "relocation"},
        {LocationWindowMode::SolarReturn, "solar"},
        {LocationWindowMode::LunarReturn, "lunar"},
    };
    for (const int scale : {0, 5})
        for (const QString& language : ShippedLanguages) {
            // Scale and language are set before the window is built, and each combination gets a
            // new window instead of the fixture's.
            SetScaleIndex(scale);
            UseLanguageForWindows(language);
            TForm9 window;
            window.FindReturns = [](int year) {
                const QString y = IntToStrZero(year, 4);
                return std::vector<Timestamp>{y + QStringLiteral("0110120000"), y + QStringLiteral("0206200000")};
            };
            for (const auto& [mode, name] : modes) {
                SCOPED_TRACE(language.toStdString() + " " + name + " at scale " + std::to_string(scale));
                window.Prepare(mode);
                window.SetCountryComboBox();
                if (IsReturnMode(mode))
                    window.SetReturnYears({2024, 2031, 2026});
                window.Picker->SelectPlace(QStringLiteral("us"), QStringLiteral("36"), QStringLiteral("40N43074W00"));
                window.show();
                window.adjustSize();
                // Lets the pending layout and paint events run, so that the checks and the picture
                // see the final sizes.
                QCoreApplication::processEvents();
                EXPECT_FALSE(window.windowTitle().isEmpty());
                EXPECT_FALSE(window.Label4->text().isEmpty());
                // The return modes hide Label1, so their heading is read from Label3.
                EXPECT_FALSE((IsReturnMode(mode) ? window.Label3 : window.Label1)->text().isEmpty());
                ExpectNothingCutOff(window);
                // The name holds mode, language and scale, as in Location-solar-English-scale5, so
                // no picture overwrites another.
                SaveWindowPicture(window, QStringLiteral("Location-%1-%2-scale%3").arg(QLatin1String(name), language).arg(scale));
                window.hide();
            }
        }
    // Scale and language outlive this window, so they are put back for the tests that run later.
    SetScaleIndex(0);
    UseLanguageForWindows(QStringLiteral("English"));
}
