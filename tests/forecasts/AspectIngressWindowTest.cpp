// The aspects-and-ingress window on a real month: its day cells and events,
// a colour change repainting without computing the month again, month
// navigation, a day's positions in the viewer beside it, the meaning keys of
// its events, and the month and the positions drawn in three languages.
#include "ForecastFixture.h"
#include "ForecastFolder.h"
#include "calculation/OrbSettings.h"
#include "calculation/Moon.h"
#include "calculation/Planets.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/SkyMonthPicture.h"
#include "forecasts/Unit32AspectIngress.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "records/TimeRegions.h"
#include "tables/Unit28Image.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

const QString KyivLocation = QStringLiteral("50N27030E31UA13Kyiv");

// Gives each test the real ephemeris files in its own data folder and fills the globals the window
// draws from, then puts them back. The link that would open a meaning is replaced by one that only
// notes the key, so a click can be checked through Meanings without another window.
class AspectIngressWindow : public ForecastFolder {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
    void SetUp() override
    {
        // The base set-up runs first and its tear-down last, so the copying and restoring done
        // here fall inside them.
        ForecastFolder::SetUp();
        const QString factory = (SourceTreeDataFolder() + QStringLiteral("/"));
        // A fatal failure in SetUp keeps the test body from running, so no month is computed from
        // a half-copied ephemeris.
        ASSERT_TRUE(CopyTree(factory + QStringLiteral("Ephemeris/"), DataFolder + QStringLiteral("Ephemeris/")));
        // Must be kept before UseLanguage, which overwrites LanguageFolder.
        SavedLanguage = LanguageFolder;
        UseLanguage(QStringLiteral("English"));
        // The new moon lines and the name of their file are globals that outlive a test. They are
        // emptied here and in TearDown so that one test's lines do not pass to the next.
        NewMoonFileName.clear();
        NewMoonLines.clear();
        LoadEclipseLists();
        SavedAverages = AverageMotions;
        AverageMotions = ReadTextLines(factory + QStringLiteral("Settings/Average.dat"));
        // The link captures this fixture, so TearDown has to empty PageLinks before the fixture is
        // gone.
        PageLinks.openMeaning = [this](const QString& key, bool, MeaningChart) { Meanings << key; };
    }
    void TearDown() override
    {
        // The viewer is a global that a click or OpenDailyPlanets leaves behind. Deleting null
        // does nothing, so tests that never open it need no check; the reset to null keeps the
        // next test from using a deleted form.
        delete Form28;
        Form28 = nullptr;
        PageLinks = {};
        AverageMotions = SavedAverages;
        LanguageFolder = SavedLanguage;
        LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
        NewMoonFileName.clear();
        NewMoonLines.clear();
        ForecastFolder::TearDown();
    }
    // Sets the folder and the loaded strings together: texts read later through LanguageFolder,
    // such as Strings/Forecast.txt, would otherwise be in another language than those already in
    // memory. The folder must end in a slash because file names are appended to it directly.
    void UseLanguage(const QString& language)
    {
        LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
        LoadLanguageStrings(language, QStringLiteral("Main"));
    }
    static ForecastSession KyivMarch2026()
    {
        ForecastSession session;
        session.Purpose = ForecastPurpose::AspectsIngress;
        session.Moment = {2026, 3, 15, 0, 0, 0};
        session.RegionName = QStringLiteral("UA-Kyiv");
        // The clock is built from the region's own rules, so RegionName has to be set before this
        // line.
        session.Clock = PlaceClockOf(LoadTimeRegionRules(session.RegionName));
        return session;
    }
    // Keeps the order of HotspotList, which lets a test ask for the first action and compare whole
    // lists before and after a repaint.
    static QStringList Actions(const TForm32& window)
    {
        QStringList actions;
        for (const QString& entry : window.HotspotList)
            actions << ParseHotspot(entry).Action;
        return actions;
    }
    // Finds the first hotspot whose action begins with the prefix; the match is case-sensitive. If
    // there is none, the test is marked as failed but goes on with an empty hotspot, since the
    // fatal gtest macros cannot be used in a function that returns a value.
    static Hotspot SpotOf(const TForm32& window, const QString& prefix)
    {
        for (const QString& entry : window.HotspotList) {
            const Hotspot spot = ParseHotspot(entry);
            if (spot.Action.startsWith(prefix))
                return spot;
        }
        ADD_FAILURE() << "no hotspot " << prefix.toStdString();
        return {};
    }

    QString SavedLanguage;
    QStringList SavedAverages;
    QStringList Meanings;
};

TEST_F(AspectIngressWindow, MonthIsComputedOnceAndRepaintedOnAColourChange)
{
    TForm32 window;
    window.ScreenStyle = [] { return PageStyle{}; };
    window.Restyle(PageStyle{});
    window.ShowSession(KyivMarch2026(), KyivLocation);
    window.show();
    window.DrawTable();
    // Showing the session, showing the window and one explicit redraw together cost a single
    // calculation.
    EXPECT_EQ(window.MonthsComputed, 1);
    const QStringList actions = Actions(window);
    // March has 31 days and the number is padded to two digits, so the cells run from Open01 to
    // Open31; the check for Open32 shows that no cell follows the month's end.
    for (int day = 1; day <= 31; ++day)
        EXPECT_TRUE(actions.contains(QStringLiteral("Open") + IntToStrZero(day, 2))) << day;
    EXPECT_FALSE(actions.contains(QStringLiteral("Open32")));
    EXPECT_EQ(actions.front(), QStringLiteral("New"));
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](const QString& a) { return a.startsWith("VM"); }));
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](const QString& a) { return a.startsWith("LF"); }));
    EXPECT_TRUE(actions.contains(QStringLiteral("MS01")) || actions.contains(QStringLiteral("MS12")));

    // A new palette: the same month painted again, nothing computed.
    const long long calls = EphemerisCallCount();
    PageStyle dark;
    dark.Colors.TableColor = 0x202020;
    dark.Colors.TextColor = 0xFFFFFF;
    window.Restyle(dark);
    EXPECT_EQ(window.MonthsComputed, 1);
    // The ephemeris counter is the stricter check: it would also notice a single position worked
    // out while painting, which MonthsComputed alone need not show.
    EXPECT_EQ(EphemerisCallCount(), calls);
    EXPECT_EQ(Actions(window), actions);

    // The next month is computed; "=" on the month shown does nothing.
    window.Button3Click();
    EXPECT_EQ(window.AspectIngressMonth, 4);
    EXPECT_EQ(window.MonthsComputed, 2);
    // Today is set to 20 April 2026, so the month that "=" asks for is the one already shown and
    // the count stays at 2.
    window.Now = [] { return TimeArray{2026, 4, 20, 10, 0, 0}; };
    window.Button2Click();
    EXPECT_EQ(window.MonthsComputed, 2);
    // From April, Button1 goes back to March and Button5 to February; "=" then returns to April,
    // the month given by Now.
    window.Button1Click();
    window.Button5->click(); // the lower row moves the month as well
    EXPECT_EQ(window.AspectIngressMonth, 2);
    window.Button2Click();
    EXPECT_EQ(window.AspectIngressMonth, 4);
    window.close();
}

TEST_F(AspectIngressWindow, MonthLimitsDisableTheButtons)
{
    TForm32 window;
    ForecastSession session = KyivMarch2026();
    // December 3000 is the last month and January of year 1 the first. At each end both buttons
    // leading outwards, one in each row, must be off while the way back stays open.
    session.Moment = {3000, 12, 1, 0, 0, 0};
    window.ShowSession(session, KyivLocation);
    EXPECT_FALSE(window.Button3->isEnabled());
    EXPECT_FALSE(window.Button7->isEnabled());
    EXPECT_TRUE(window.Button1->isEnabled());
    session.Moment = {1, 1, 1, 0, 0, 0};
    // The same window is reused on purpose: Button3 was switched off by the first session and must
    // come on again with the second.
    window.ShowSession(session, KyivLocation);
    EXPECT_FALSE(window.Button1->isEnabled());
    EXPECT_FALSE(window.Button5->isEnabled());
    EXPECT_TRUE(window.Button3->isEnabled());
}

TEST_F(AspectIngressWindow, ClicksOpenMeaningsAndTheDaysPositions)
{
    TForm32 window;
    window.ScreenStyle = [] { return PageStyle{}; };
    window.Restyle(PageStyle{});
    window.ShowSession(KyivMarch2026(), KyivLocation);
    window.show();
    window.DrawTable();
    const Hotspot aspect = SpotOf(window, QStringLiteral("i"));
    // One pixel in from the corner, so that the click falls inside the hotspot and not on its
    // edge.
    window.PictureClicked(aspect.X + 1, aspect.Y + 1);
    ASSERT_EQ(Meanings.size(), 1);
    // The key: code, date, clock time and the region.
    EXPECT_TRUE(Meanings.front().contains(QStringLiteral("\u202F\u2219 UA-Kyiv"))) << Meanings.front().toStdString();
    EXPECT_EQ(Meanings.front().size() > 8, true);

    const Hotspot day = SpotOf(window, QStringLiteral("Open08"));
    // Twenty pixels down is still within the day's row, which the render test below takes as at
    // least 44 high on average at scale 0.
    window.PictureClicked(day.X + 1, day.Y + 20);
    EXPECT_EQ(window.DailyPositionsDay, 8);
    // Fatal, because the next lines use the pointer.
    ASSERT_NE(Form28, nullptr);
    EXPECT_TRUE(Form28->isVisible());
    EXPECT_FALSE(Form28->Picture().isNull());
    EXPECT_EQ(Meanings.size(), 1); // a day cell opens no meaning
    window.close();
}

TEST_F(AspectIngressWindow, SpeedTexts)
{
    // Sign and number are parted by a narrow no-break space, so they are never split between
    // lines.
    const QString narrow(QChar(0x202F));
    EXPECT_EQ(SpeedText(0.98564), QStringLiteral("+") + narrow + QStringLiteral("0.9856"));
    // A backward speed takes the real minus sign U+2212, not the hyphen of the keyboard.
    EXPECT_EQ(SpeedText(-0.0123), QString(QChar(0x2212)) + narrow + QStringLiteral("0.0123"));
    // The Moon, past ten degrees a day, keeps seven characters.
    EXPECT_EQ(SpeedText(13.17649), QStringLiteral("+") + narrow + QStringLiteral("13.176"));
}

// The month and a day's positions to look at, in the three languages.
TEST_F(AspectIngressWindow, RendersInThreeLanguages)
{
    // Computed once outside the loop: the languages differ only in the texts handed over with the
    // page.
    const SkyMonth month = CalcSkyMonth(2026, 3, KyivMarch2026().Clock, {50.45, 30.52});
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        // Built after UseLanguage, because the forecast texts are read through LanguageFolder.
        const SkyMonthPage page{QStringLiteral("UA-Kyiv"), QStringLiteral("Kyiv UA"),
                                ReadTextLines(LanguageFolder + QStringLiteral("Strings/Forecast.txt")),
                                LoadOrbSettingsValue(QLatin1Char('C')).Applying};
        for (const int scale : {0, 5}) {
            PageStyle style;
            style.ScaleIndex = scale;
            const PictureAndHotspots picture = PaintSkyMonth(month, page, style);
            // At least 44 pixels a day at scale 0 and 64 at scale 5: 31 rows give 1364 and 1984,
            // and the picture must be higher still.
            EXPECT_GT(picture.Image.height(), 31 * (44 + 4 * scale));
            KeepForecastRender(picture.Image, QStringLiteral("sky-month-%1-%2").arg(language).arg(scale));
        }
        // The black-and-white page: aspects in black, the footer still grey.
        const QImage mono = PaintSkyMonth(month, page, PrintableStyle(PageStyle{}, QLatin1Char('M'))).Image;
        KeepForecastRender(mono, QStringLiteral("sky-month-%1-mono").arg(language));
        // The 29th is the last Sunday of March 2026, when European clocks go forward.
        const auto rows = CalcDailyPositions(2026, 3, 29, KyivMarch2026().Clock);
        const QImage positions =
            PaintDailyPositions(rows, {QStringLiteral("29.03.2026, 12:00:00\u202F\u2219 UA-Kyiv"), MainList118.value(1),
                                       MainList118.value(2), AverageMotions},
                                PageStyle{});
        EXPECT_GT(positions.width(), 200);
        KeepForecastRender(positions, QStringLiteral("sky-positions-%1").arg(language));

        // The window itself, with the viewer showing a day beside it.
        TForm32 window;
        window.ScreenStyle = [] { return PageStyle{}; };
        window.Restyle(PageStyle{});
        window.ShowSession(KyivMarch2026(), KyivLocation);
        window.resize(700, 900);
        window.show();
        window.DrawTable();
        window.OpenDailyPlanets(29);
        KeepForecastRender(window.grab().toImage(), QStringLiteral("sky-window-%1").arg(language));
        KeepForecastRender(Form28->grab().toImage(), QStringLiteral("sky-viewer-%1").arg(language));
        window.close();
        // Dropped in each round, so that the next language opens a viewer of its own instead of
        // one left from the language before.
        delete Form28;
        Form28 = nullptr;
    }
    Messages.clear();
}

} // namespace
