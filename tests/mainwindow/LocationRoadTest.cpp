// The Chart menu's place commands: the user's current location written and
// shown, a birth chart relocated and brought back.
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainSettings.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/UserFolder.h"
#include "records/CurrentLocation.h"
#include "records/MainWindowLinks.h"
#include "records/PlacePicker.h"
#include "records/Unit9CurrentLoc.h"
#include "support/FileBytes.h"
#include "support/MessageHooks.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Born in Kyiv at 14:00 local time, 11:00 universal time.
const QString Natal = QStringLiteral("19800101140000L19800101110000") + PadRightTo(QStringLiteral("Relocated"), 24)
                    + QStringLiteral("F50N27030E31ua0AKyiv");

class LocationRoadTest : public UserFolderTest {
protected:
    void TearDown() override
    {
        PageLinks.closeMeaning = nullptr;
        PageLinks.closeTableOfAspects = nullptr;
        UserFolderTest::TearDown();
    }
    // Runs Act inside the location window's modal loop once the menu item
    // opened it; closed_ tells whether the window closed by itself.
    void WhileOpen(const std::function<void()>& act)
    {
        closed_ = true;
        QTimer::singleShot(0, [this, act] {
            ASSERT_NE(Form9, nullptr);
            act();
            if (Form9->isVisible()) {
                closed_ = false;
                Form9->reject();
            }
        });
    }
    bool closed_ = true;
};

void Trigger(TForm1& form, const char* item)
{
    QAction* action = form.ChartMenuItems.value(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled() && action->isVisible()) << item;
    action->trigger();
}

void ChooseAndApply(const char* country, const char* region, const char* coordinates)
{
    Form9->Picker->SelectPlace(QString::fromLatin1(country), QString::fromLatin1(region), QString::fromLatin1(coordinates));
    Form9->Button1->click();
}

// The Chart menu as the user opens it, saved when ZORVANE_RENDER_DIR names a folder.
void SaveChartMenuPicture(TForm1& form, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZORVANE_RENDER_DIR");
    QMenu* chart = form.menuBar()->actions().value(0)->menu();
    if (folder.isEmpty() || chart == nullptr)
        return;
    chart->popup(form.mapToGlobal(QPoint(0, 0)));
    QCoreApplication::processEvents();
    chart->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    chart->hide();
}

} // namespace

// Reference: datetime(1980, 1, 1, 11, 0, tzinfo=timezone.utc) is 11:00 in
// Europe/London and 14:00 in Europe/Kyiv (ZoneInfo).
TEST_F(LocationRoadTest, ABirthChartIsRelocatedAndBroughtBack)
{
    auto form = Start();
    form->ApplyUserDataString(Natal);
    ASSERT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(ArrayToTimestamp(FirstChart.ChartTime), QStringLiteral("19800101140000"));

    WhileOpen([] {
        EXPECT_EQ(Form9->mode(), LocationWindowMode::Relocation);
        // the window opens on the chart's own place
        EXPECT_EQ(Form9->Picker->ChosenCityLine, QStringLiteral("50N27030E31Kyiv"));
        ChooseAndApply("gb", "01", "51N31000W08");
    });
    Trigger(*form, "MenuRelocation");
    EXPECT_TRUE(closed_);
    EXPECT_EQ(ChartKind, QLatin1Char('R'));
    EXPECT_EQ(RelocationNatalRecord, Natal);
    // same universal moment and name, the new place and its clock
    EXPECT_EQ(FirstChart.ChartUtcStamp, QStringLiteral("19800101110000"));
    EXPECT_EQ(ArrayToTimestamp(FirstChart.ChartTime), QStringLiteral("19800101110000"));
    EXPECT_EQ(FirstChart.ChartLocation, QStringLiteral("51N31000W08gb01London"));
    EXPECT_EQ(CurrentChartRecord.mid(14), QStringLiteral("R19800101110000") + Natal.mid(29, 24)
                                              + QStringLiteral("R51N31000W08gb01London"));
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("London")));
    SaveChartMenuPicture(*form, QStringLiteral("ChartMenu-relocation"));

    // a new place for the relocation keeps the birth chart to go back to
    WhileOpen([] { ChooseAndApply("ua", "0A", "50N27030E31"); });
    Trigger(*form, "MenuNewLocation");
    EXPECT_EQ(ChartKind, QLatin1Char('R'));
    EXPECT_EQ(FirstChart.ChartLocation, QStringLiteral("50N27030E31ua0AKyiv"));
    EXPECT_EQ(RelocationNatalRecord, Natal);

    Trigger(*form, "MenuNatalChart");
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(CurrentChartRecord, Natal);
    EXPECT_EQ(ArrayToTimestamp(FirstChart.ChartTime), QStringLiteral("19800101140000"));
    EXPECT_FALSE(form->ChartMenuItems.value(QStringLiteral("MenuNatalChart"))->isVisible());
    Stop(form);
}

TEST_F(LocationRoadTest, ClosingWithoutApplyLeavesTheChartAsItWas)
{
    auto form = Start();
    form->ApplyUserDataString(Natal);
    RelocationNatalRecord.clear();
    WhileOpen([] { Form9->Picker->SelectPlace(QStringLiteral("gb"), QStringLiteral("01"), QStringLiteral("51N31000W08")); });
    Trigger(*form, "MenuRelocation");
    EXPECT_FALSE(closed_);
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(CurrentChartRecord, Natal);
    EXPECT_TRUE(RelocationNatalRecord.isEmpty());
    Stop(form);
}

TEST_F(LocationRoadTest, CurrentLocationIsWrittenAndTheCurrentMomentShownThere)
{
    auto form = Start();
    ASSERT_EQ(ChartKind, QLatin1Char('C'));
    WhileOpen([] {
        EXPECT_EQ(Form9->mode(), LocationWindowMode::CurrentLocation);
        ChooseAndApply("ua", "0A", "50N27030E31");
    });
    Trigger(*form, "MenuCurrentLocation");
    EXPECT_TRUE(closed_);
    EXPECT_EQ(FileBytes(QStringLiteral("Settings/CurrentLocation.dat")), QByteArray("50N27030E31ua0AKyiv\r\n"));
    EXPECT_EQ(ChartKind, QLatin1Char('C'));
    EXPECT_EQ(FirstChart.ChartLocation, QStringLiteral("50N27030E31ua0AKyiv"));
    EXPECT_EQ(CurrentLocationRegion, QStringLiteral("UA-Kyiv"));

    // the same place chosen again is written again
    QFile::remove(QStringLiteral("Settings/CurrentLocation.dat"));
    WhileOpen([] { ChooseAndApply("ua", "0A", "50N27030E31"); });
    Trigger(*form, "MenuCurrentLocation");
    EXPECT_EQ(FileBytes(QStringLiteral("Settings/CurrentLocation.dat")), QByteArray("50N27030E31ua0AKyiv\r\n"));
    Stop(form);
}

TEST_F(LocationRoadTest, ACurrentLocationThatCannotBeWrittenIsToldAndNothingChanges)
{
    auto form = Start();
    const QString before = FirstChart.ChartLocation;
    // a folder where the file should be: the atomic rename cannot replace it
    QFile::remove(QStringLiteral("Settings/CurrentLocation.dat"));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("Settings/CurrentLocation.dat")));
    RecordedMessages messages;
    WhileOpen([] { ChooseAndApply("ua", "0A", "50N27030E31"); });
    Trigger(*form, "MenuCurrentLocation");
    EXPECT_FALSE(closed_) << "the window stays open for another try";
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(FirstChart.ChartLocation, before);
    Stop(form);
}

// Two instances on one data folder: each writes at close only what it changed
// itself, so the other's choices survive. The other instance's writes are
// the file writes it makes when the user picks its location and when it
// closes after changing its wheel's filters and options.
TEST_F(LocationRoadTest, TwoInstancesOnOneFolderKeepEachOthersChanges)
{
    const QString settings = QStringLiteral("Settings/");
    auto form = Start();
    const QString kyiv = QStringLiteral("50N27030E31ua0AKyiv");
    ASSERT_NE(ReadCurrentLocation(settings), kyiv);
    WriteCurrentLocation(settings, kyiv);
    QStringList otherFilters = ReadAspectDisplay(settings);
    ASSERT_GT(otherFilters.size(), 3);
    otherFilters[3] = otherFilters[3].left(1) + QStringLiteral("000000001");
    WriteAspectDisplay(settings, otherFilters);
    MainFileSettings otherMain = ReadMainSettings(settings);
    otherMain.MainOptionFlags = QStringLiteral("101010101010");
    WriteMainSettings(settings, otherMain);

    // This one moves its wheel and closes.
    QAction* position = form->findChild<QAction*>(QStringLiteral("ChartPos3"));
    ASSERT_NE(position, nullptr);
    ASSERT_NE(ReadChartPosition(settings), 3);
    position->trigger();
    const QRect geometry = form->normalGeometry();
    const WindowBounds bounds = {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
    Stop(form);

    EXPECT_EQ(ReadCurrentLocation(settings), kyiv) << "the other's location";
    EXPECT_EQ(ReadAspectDisplay(settings).value(3), otherFilters[3]) << "the other's filters";
    EXPECT_EQ(ReadMainSettings(settings).MainOptionFlags, otherMain.MainOptionFlags) << "the other's options";
    EXPECT_EQ(ReadChartPosition(settings), 3) << "this one's wheel position";
    EXPECT_EQ(ReadMainSettings(settings).MainWindowBounds, bounds) << "this one's window";

    // Now this instance picks a location while the other, still running,
    // changes its wheel: the other's close (the same close) keeps the location.
    form = Start();
    WhileOpen([] { ChooseAndApply("gb", "01", "51N31000W08"); });
    Trigger(*form, "MenuCurrentLocation");
    ASSERT_EQ(ReadCurrentLocation(settings), QStringLiteral("51N31000W08gb01London"));
    WriteChartPosition(settings, 1);
    Stop(form);
    EXPECT_EQ(ReadCurrentLocation(settings), QStringLiteral("51N31000W08gb01London"));
    EXPECT_EQ(ReadChartPosition(settings), 1) << "the other's wheel position, which this one did not change";
}

// The meaning window and the table of aspects explain the chart the
// location window is about to replace: both close before it shows.
TEST_F(LocationRoadTest, TheLocationWindowClosesTheMeaningAndTheTableOfAspects)
{
    auto form = Start();
    QStringList closed;
    PageLinks.closeMeaning = [&closed] { closed << QStringLiteral("meaning"); };
    PageLinks.closeTableOfAspects = [&closed] { closed << QStringLiteral("aspects"); };
    const auto opensClosingBoth = [&](const char* item) {
        closed.clear();
        QStringList whenShown;
        WhileOpen([&] { whenShown = closed; });
        Trigger(*form, item);
        EXPECT_TRUE(whenShown.contains(QStringLiteral("meaning"))) << item;
        EXPECT_TRUE(whenShown.contains(QStringLiteral("aspects"))) << item;
    };
    // The current moment's place, then a birth chart's relocation.
    ASSERT_EQ(ChartKind, QLatin1Char('C'));
    opensClosingBoth("MenuCurrentLocation");
    form->ApplyUserDataString(Natal);
    opensClosingBoth("MenuRelocation");
    Stop(form);
}
