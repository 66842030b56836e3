// The Forecast and Help menus of the daily, monthly and long-term tables:
// Aspect Orbs (F5) opens the transit orbs as the date dialog does, the
// long-term table picks another person, and its help items open the topics
// of its techniques' interpretation.
#include "ForecastFixture.h"
#include "ForecastFolder.h"
#include "calculation/Planets.h"
#include "drawing/RenderSupport.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/Unit27DailyForecast.h"
#include "forecasts/Unit30MonthlyForecast.h"
#include "forecasts/Unit31LongtermForecast.h"
#include "platform/Shell.h"
#include "records/CurrentLocation.h"

#include <QAction>
#include <QMenu>

namespace {

// Replaces two globals, the forecast links and the current location, for the length of a test and
// puts them back afterwards. The orbs link only counts, so no window is opened.
class ForecastTableCommands : public ForecastLanguageFolder {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
    void SetUp() override
    {
        ForecastLanguageFolder::SetUp();
        ForecastLinks.openTransitOrbs = [this] { ++OrbsOpened; };
        SavedLocation = CurrentLocation;
        CurrentLocation = QStringLiteral("51N30000W07gb01London");
    }
    void TearDown() override
    {
        // The orbs link holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        ForecastLinks = {};
        CurrentLocation = SavedLocation;
        // Replaces the hook of the help test, which writes to a list local to that test and would
        // otherwise be left with a dangling reference.
        InstallFailingShellHook();
        ForecastLanguageFolder::TearDown();
    }
    // Only the seventh flag is on, so the tables are prepared with transits alone.
    static ForecastSession Session(ForecastPurpose purpose, const TimeArray& moment)
    {
        return PrepareForecastSession({purpose, Anna(), moment, QStringLiteral("00000010000000000"), QString()});
    }
    int OrbsOpened = 0;
    QString SavedLocation;
};

} // namespace

TEST_F(ForecastTableCommands, AspectOrbsOfEveryTableOpenTheTransitOrbs)
{
    TForm27 daily;
    daily.Restyle(FactoryStyle(0));
    daily.ShowSession(Session(ForecastPurpose::Daily, {2026, 3, 10, 12, 0, 0}), CurrentLocation);
    daily.show();
    TForm30 monthly;
    monthly.Restyle(FactoryStyle(0));
    monthly.ShowSession(Session(ForecastPurpose::Monthly, {2026, 3, 1, 0, 0, 0}));
    TForm31 longterm;
    longterm.Restyle(FactoryStyle(0));
    longterm.ShowSession(Session(ForecastPurpose::Longterm, {2026, 1, 1, 0, 0, 0}));
    // The list type is written out because the three addresses have different types, from which a
    // plain braced list could not deduce the common base.
    for (TForecastTableWindow* table : std::initializer_list<TForecastTableWindow*>{&daily, &monthly, &longterm}) {
        EXPECT_EQ(table->MenuForecastAspectOrbs->shortcut(), QKeySequence(Qt::Key_F5));
        // Triggering a disabled action does nothing, so without this check a disabled item would
        // only show later as a wrong count.
        ASSERT_TRUE(table->MenuForecastAspectOrbs->isEnabled()) << table->windowTitle().toStdString();
        table->MenuForecastAspectOrbs->trigger();
    }
    // One opening for each table; the counter is shared, so a table that opened the orbs twice
    // would show too.
    EXPECT_EQ(OrbsOpened, 3);
    // The long-term table picks another person as the others do.
    EXPECT_TRUE(longterm.MenuForecastName->isEnabled());
    EXPECT_TRUE(static_cast<bool>(longterm.Links.selectName));
}

TEST_F(ForecastTableCommands, TheLongtermHelpOpensTheInterpretationTopics)
{
    QStringList opened;
    SetShellOpenHook([&opened](const QString& target) { opened << target; });
    TForm31 longterm;
    longterm.Restyle(FactoryStyle(0));
    longterm.ShowSession(Session(ForecastPurpose::Longterm, {2026, 1, 1, 0, 0, 0}));
    // Runs the whole menu in its order, so an added, missing or swapped item breaks the comparison
    // below.
    for (QAction* item : longterm.MenuHelp->actions())
        item->trigger();
    // Must stop the test on a wrong size, because the loop below indexes the first three entries.
    ASSERT_EQ(opened.size(), 3);
    const QStringList topics = {QStringLiteral("LongtermForecast"), QStringLiteral("TransitInt"),
                                QStringLiteral("ProgressionInt")};
    for (int i = 0; i < 3; ++i) {
        // Only the end of the target is compared, since what comes before the Help folder depends
        // on where the program's data lies.
        EXPECT_TRUE(opened[i].endsWith(QStringLiteral("/Help/") + topics[i] + QStringLiteral(".htm")))
            << opened[i].toStdString();
    }
}
