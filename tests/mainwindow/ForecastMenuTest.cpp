// The Forecast menu's pick through the database window, and the return panel
// of the chart page: a return opened over the birth chart, its views, × and +.
#include "mainwindow/ForecastMenu.h"

#include "calculation/Returns.h"
#include "calculation/ChartSettings.h"
#include "foundation/Language.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/ChartMenuCommands.h"
#include "mainwindow/UserFolder.h"
#include "records/ChartRecord.h"
#include "records/DatabaseListView.h"
#include "records/MainWindowLinks.h"
#include "records/TimeRegions.h"
#include "records/Unit3Database.h"
#include "mainwindow/SwetestLines.h"
#include "records/LocationChoice.h"
#include "records/SectionTexts.h"
#include "records/Unit9CurrentLoc.h"
#include "foundation/StartupState.h"
#include "support/MessageHooks.h"

#include <QAction>
#include <QDateTime>
#include <QScopeGuard>
#include <QTimer>
#include <cmath>
#include <ctime>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QChar Sun = QLatin1Char('S');

struct Recorded {
    std::vector<TimeArray> Moments; // the moments a technique chart was asked to move from
    std::vector<ReturnBody> Returns;
    QStringList Persons;    // record + period letter
    QString PickModes;      // the pick mode while the location window opened
};

class ForecastMenuTest : public UserFolderTest {
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        WriteTextLines(QStringLiteral("Database.dat"), {PartnerRecord, NatalRecord});
    }
    void TearDown() override
    {
        ChartLinks = ChartWindowLinks();
        ForecastMenuWindows = ForecastMenuLinks();
        DatabasePickMode = QLatin1Char('0');
        UserFolderTest::TearDown();
    }
    // Every window a forecast goes on in, recording what it was handed.
    void FillLinks()
    {
        ForecastMenuWindows.askTechniqueMoment = [this](const TimeArray& shown) { Calls.Moments.push_back(shown); };
        ForecastMenuWindows.openReturnLocation = [this](ReturnBody body) {
            Calls.Returns.push_back(body);
            Calls.PickModes += DatabasePickMode;
        };
        ChartLinks.pickForecastPerson = [this](const QString& record, QChar mode) { Calls.Persons << record + mode; };
    }
    static void Trigger(TForm1& form, const char* itemName)
    {
        QAction* item = form.findChild<QAction*>(QString::fromLatin1(itemName));
        ASSERT_NE(item, nullptr) << itemName;
        item->trigger();
    }
    static void PickRow(int row)
    {
        Form3->ListBox1->setCurrentRow(row);
        emit Form3->ListBox1->doubleClicked(Form3->ListBox1->model()->index(row, 0));
    }
    // The solar or lunar return of 2024 of the birth chart shown, at its place.
    static QString ReturnRecordOf(const QString& natal, ReturnBody body, double* natalLongitude = nullptr)
    {
        const ChartRecordFields fields = ChartRecordFields::Parse(natal);
        const ReturnSearch search =
            FindReturns(body, {fields.LocalStamp, fields.UniversalStamp}, 2024,
                        PlaceClockOf(LoadTimeRegionRules(QStringLiteral("UA-Kyiv"))));
        if (natalLongitude != nullptr)
            *natalLongitude = search.NatalLongitude;
        const ReturnMoment& moment = search.Moments.at(0);
        return MakeChartRecord(moment.Local, moment.Reading, moment.Universal, Copy1(natal, 30, 24),
                               body == ReturnBody::Sun ? Sun : QLatin1Char('L'), ChartLocation(natal));
    }

    Recorded Calls;
};

TEST(ForecastMenuItems, EachItemSetsItsPickMode)
{
    const std::pair<const char*, char> items[] = {
        {"MenuForecastDaily", 'D'},          {"MenuForecastMonthly", 'M'},
        {"MenuForecastForeLong", 'F'},       {"MenuForecastSolarReturn", 'S'},
        {"MenuForecastLunarReturn", 'L'},    {"MenuForecastProgressedChart", 'G'},
        {"MenuForecastRegressedChart", 'J'}, {"MenuForecastTransits", 'T'},
        {"MenuForecastProgressions", 'P'},   {"MenuForecastConvProgressions", 'W'},
        {"MenuForecastSolarArcDirections", 'A'}, {"MenuForecastSymbolicDirections", 'X'},
        {"MenuForecastProfections", 'Z'},    {"MenuForecastHelp", '0'},
    };
    for (const auto& [name, mode] : items)
        EXPECT_EQ(ForecastPickMode(QString::fromLatin1(name)), QLatin1Char(mode)) << name;
}

TEST(ForecastMenuItems, HelpNamesTheReturnShown)
{
    const std::pair<char, const char*> cases[] = {{'S', "SolarReturn"}, {'B', "SolarReturn"}, {'L', "LunarReturn"},
                                                  {'U', "LunarReturn"}, {'N', "DailyForecast"}, {'C', "DailyForecast"}};
    for (const auto& [kind, topic] : cases)
        EXPECT_EQ(ForecastHelpTopic(QLatin1Char(kind)), QString::fromLatin1(topic)) << kind;
}

TEST(ReturnPairs, TheBirthChartIsKnownByItsLetterInEitherOrder)
{
    const QString solar = QString(NatalRecord).replace(53, 1, Sun);
    const QString lunar = QString(NatalRecord).replace(53, 1, QLatin1Char('L'));
    for (const auto& [first, second] : {std::pair{NatalRecord, solar}, std::pair{solar, NatalRecord}}) {
        const ReturnPair pair = ReturnPairOf(first, second);
        EXPECT_EQ(pair.Natal, NatalRecord);
        EXPECT_EQ(pair.Return, solar);
        EXPECT_EQ(ReturnLetterOf(pair), Sun);
    }
    const struct {
        char Kind;
        QString Return;
        char Letter;
    } restarts[] = {{'S', solar, 's'}, {'B', solar, 's'}, {'N', solar, 's'},
                    {'L', lunar, 'l'}, {'U', lunar, 'l'}, {'N', lunar, 'l'}};
    for (const auto& c : restarts)
        EXPECT_EQ(ReturnRestartLetter(QLatin1Char(c.Kind), ReturnPairOf(NatalRecord, c.Return)), QLatin1Char(c.Letter))
            << c.Kind;
    EXPECT_EQ(ReturnWithNatalKind(Sun), QLatin1Char('B'));
    EXPECT_EQ(ReturnWithNatalKind(QLatin1Char('L')), QLatin1Char('U'));
}

// A technique: the first call lists the birth charts with the chart shown
// chosen; the pick opens the person's technique chart with the record
// unchanged and asks for the moment.
TEST_F(ForecastMenuTest, TechniqueGoesThroughThePickWithTheRecordUnchanged)
{
    auto form = Start();
    FillLinks();
    form->ApplyUserDataString(NatalRecord);
    Trigger(*form, "MenuForecastTransits");
    EXPECT_EQ(DatabasePickMode, QLatin1Char('T'));
    ASSERT_NE(Form3, nullptr);
    EXPECT_TRUE(Form3->isVisible());
    // The picking window names what the person is picked for, not a count.
    const QString transits = ChartKindTitles.value(ChartKindLetters.indexOf(QLatin1Char('T')));
    EXPECT_TRUE(Form3->windowTitle().startsWith(transits)) << Form3->windowTitle().toStdString();
    EXPECT_FALSE(Form3->windowTitle().endsWith(QStringLiteral(" 1")));
    EXPECT_EQ(Form3->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(Form3->ListBox1->recordAt(Form3->ListBox1->currentRow()), NatalRecord);

    PickRow(0);
    EXPECT_EQ(Calls.Moments, std::vector<TimeArray>{SecondChart.ChartUtcTime});
    EXPECT_EQ(ChartKind, QLatin1Char('T'));
    EXPECT_EQ(CurrentChartRecord, PartnerRecord);
    EXPECT_EQ(DatabasePickMode, QLatin1Char('0'));
    Stop(form);
}

// A pick abandoned halfway never turns the next command into the old one.
TEST_F(ForecastMenuTest, EveryFreshCommandSetsItsOwnPickMode)
{
    auto form = Start();
    FillLinks();
    form->ApplyUserDataString(NatalRecord);
    Trigger(*form, "MenuForecastSolarReturn");
    EXPECT_EQ(DatabasePickMode, Sun);
    Form3->hide(); // abandoned without a pick
    Trigger(*form, "MenuForecastSolarReturn");
    EXPECT_EQ(DatabasePickMode, Sun);
    ForecastMenuWindows.lastForecastPerson = [] { return PartnerRecord; };
    Trigger(*form, "MenuForecastMonthly");
    EXPECT_EQ(DatabasePickMode, QLatin1Char('M'));
    EXPECT_EQ(Form3->ListBox1->recordAt(Form3->ListBox1->currentRow()), PartnerRecord);
    PickRow(1);
    EXPECT_EQ(Calls.Persons, QStringList{NatalRecord + QLatin1Char('M')});
    EXPECT_TRUE(Calls.Returns.empty());

    Trigger(*form, "MenuForecastLunarReturn");
    PickRow(0);
    ASSERT_EQ(Calls.Returns.size(), 1u);
    EXPECT_EQ(Calls.Returns[0], ReturnBody::Moon);
    EXPECT_EQ(Calls.PickModes, QStringLiteral("l"));
    EXPECT_EQ(CurrentChartRecord, PartnerRecord);
    EXPECT_EQ(DatabasePickMode, QLatin1Char('0'));
    Stop(form);
}

// Without the window a forecast goes on in, the command says so at once
// instead of asking for a person first.
TEST_F(ForecastMenuTest, MissingWindowIsToldBeforeAnyPick)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    for (const char* item : {"MenuForecastDaily", "MenuForecastProgressedChart", "MenuForecastProfections"}) {
        RecordedMessages messages;
        Trigger(*form, item);
        ASSERT_EQ(messages.texts().size(), 1) << item;
        EXPECT_FALSE(messages.texts().at(0).isEmpty());
        EXPECT_EQ(DatabasePickMode, QLatin1Char('0')) << item;
        EXPECT_TRUE(Form3 == nullptr || !Form3->isVisible()) << item;
    }
    Stop(form);
}

TEST_F(ForecastMenuTest, ReturnOpensOverTheBirthChartWithItsPanel)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    double natalSun = 0;
    const QString solar = ReturnRecordOf(NatalRecord, ReturnBody::Sun, &natalSun);
    form->OpenReturnChart(solar, natalSun);

    EXPECT_TRUE(form->ReturnPanelShown());
    EXPECT_EQ(ChartKind, Sun);
    EXPECT_EQ(CurrentChartRecord, solar);
    EXPECT_EQ(SecondChartRecord, NatalRecord);
    EXPECT_EQ(FirstChart.ChartUtcStamp, ChartRecordFields::Parse(solar).UniversalStamp);
    EXPECT_NEAR(FirstChart.BodyLongitudes.at(1), natalSun, 1e-9);
    EXPECT_TRUE(form->ReturnRadioButtons[1]->isVisibleTo(form->Panel4));
    EXPECT_TRUE(form->ReturnRadioButtons[1]->isChecked());
    EXPECT_FALSE(form->ReturnRadioButtons[2]->isVisibleTo(form->Panel4));

    form->ReturnRadioButtons[0]->click(); // the birth chart, the panel stays
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    EXPECT_TRUE(form->ReturnPanelShown());
    form->ReturnRadioButtons[3]->click(); // the two together
    EXPECT_EQ(ChartKind, QLatin1Char('B'));
    EXPECT_EQ(CurrentChartRecord, solar);
    EXPECT_EQ(SecondChartRecord, NatalRecord);

    form->Button5->click();
    EXPECT_FALSE(form->ReturnPanelShown());
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    form->Button5Click(); // hidden: nothing happens
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    Stop(form);
}

// "+" restarts the return for the birth chart of the pair shown, whatever
// line the database window has chosen, and leaves no pick mode behind.
TEST_F(ForecastMenuTest, PlusStartsFromThePairsBirthChart)
{
    auto form = Start();
    FillLinks();
    form->ApplyUserDataString(NatalRecord);
    OpenDatabaseWindow(form.get());
    Form3->ListBox1->setCurrentRow(0); // the partner's line
    Form3->hide();
    const QString lunar = ReturnRecordOf(NatalRecord, ReturnBody::Moon);
    form->OpenReturnChart(lunar, 123.0);
    form->ReturnRadioButtons[3]->click();
    ASSERT_EQ(ChartKind, QLatin1Char('U'));

    form->Button6->click();
    ASSERT_EQ(Calls.Returns.size(), 1u);
    EXPECT_EQ(Calls.Returns[0], ReturnBody::Moon);
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_FALSE(form->ReturnPanelShown());
    EXPECT_EQ(DatabasePickMode, QLatin1Char('0'));
    Stop(form);
}

// Escape leaves the return for its birth chart, as × does.
TEST_F(ForecastMenuTest, EscapeReturnsToTheBirthChart)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    form->OpenReturnChart(ReturnRecordOf(NatalRecord, ReturnBody::Moon), 100.0);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->ReturnPanelShown());
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    Stop(form);
}

// Another chart opened while a return shows ends the return.
TEST_F(ForecastMenuTest, AnotherChartClosesTheReturnPanel)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    form->OpenReturnChart(ReturnRecordOf(NatalRecord, ReturnBody::Sun), 280.0);
    form->ReturnRadioButtons[0]->click();
    ChartKind = QLatin1Char('0');
    form->ApplyUserDataString(PartnerRecord);
    EXPECT_FALSE(form->ReturnPanelShown());
    form->OpenReturnChart(ReturnRecordOf(NatalRecord, ReturnBody::Sun), 280.0);
    form->MenuCurrentChartClick();
    EXPECT_FALSE(form->ReturnPanelShown());
    Stop(form);
}

// The return panel belongs to its return: the same birth chart opened from
// the database is a chart of its own, with no panel and no return's Moon.
TEST_F(ForecastMenuTest, TheBirthChartOpenedFromTheDatabaseEndsTheReturn)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    const double natalSun = FirstChart.BodyLongitudes.at(1);
    const QString natalTitle = form->windowTitle();
    double natalMoon = 0;
    form->OpenReturnChart(ReturnRecordOf(NatalRecord, ReturnBody::Moon, &natalMoon), natalMoon);
    ASSERT_TRUE(form->ReturnPanelShown());
    ASSERT_EQ(ChartKind, QLatin1Char('L'));

    OpenDatabaseWindow(form.get());
    PickRow(1); // the birth chart the return was made for
    EXPECT_FALSE(form->ReturnPanelShown());
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    EXPECT_EQ(form->windowTitle(), natalTitle);
    EXPECT_NEAR(FirstChart.BodyLongitudes.at(1), natalSun, 1e-9);
    // The views of the old return are gone with it: no settings change
    // brings back its Moon.
    form->FormRefresh();
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_NEAR(FirstChart.BodyLongitudes.at(1), natalSun, 1e-9);
    Stop(form);
}

// A chart opened while a return shows with its birth chart is that chart
// alone: titled for itself, with its own Moon.
TEST_F(ForecastMenuTest, AChartOpenedAfterAReturnWithItsBirthChartIsItsOwn)
{
    auto form = Start();
    form->ApplyUserDataString(PartnerRecord);
    const double partnerMoon = FirstChart.BodyLongitudes.at(2);
    const QString partnerTitle = form->windowTitle();
    form->ApplyUserDataString(NatalRecord);
    double natalMoon = 0;
    const QString lunar = ReturnRecordOf(NatalRecord, ReturnBody::Moon, &natalMoon);
    form->OpenReturnChart(lunar, natalMoon);
    form->ReturnRadioButtons[3]->click();
    ASSERT_EQ(ChartKind, QLatin1Char('U'));
    // A redraw keeps the return's view and its Moon.
    form->FormRefresh();
    EXPECT_TRUE(form->ReturnPanelShown());
    EXPECT_EQ(ChartKind, QLatin1Char('U'));
    EXPECT_EQ(CurrentChartRecord, lunar);
    EXPECT_NEAR(FirstChart.BodyLongitudes.at(2), natalMoon, 1e-9);

    ChartLinks.openChart(PartnerRecord); // as the new-chart and database windows open one
    EXPECT_FALSE(form->ReturnPanelShown());
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(form->windowTitle(), partnerTitle);
    EXPECT_FALSE(form->windowTitle().contains(MainRadioButtonCaptions.value(2)));
    EXPECT_NEAR(FirstChart.BodyLongitudes.at(2), partnerMoon, 1e-9);
    Stop(form);
}

// A return whose clock time at the chosen place falls after the last year a
// chart can be kept for is refused with the years' message; the chart
// shown stays.
TEST_F(ForecastMenuTest, AReturnPastTheLastYearOnThePlacesClockIsRefused)
{
    const int yearMax = YearMax;
    const auto restore = qScopeGuard([yearMax] { YearMax = yearMax; });
    YearMax = 2026;
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    EnsureLocationWindow(form.get());
    form->ConnectReturnSearch(LocationWindowMode::LunarReturn, NatalRecord);
    const QString kyiv = ChartLocation(NatalRecord); // two hours ahead of universal time in winter
    {
        RecordedMessages messages;
        EXPECT_FALSE(Form9->OpenReturn(QStringLiteral("20261231230000"), kyiv));
        EXPECT_EQ(messages.texts(), QStringList{SectionText(LoadSectionTexts(QStringLiteral("NewChart"), 29), 29)});
    }
    EXPECT_FALSE(form->ReturnPanelShown());
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    EXPECT_TRUE(Form9->OpenReturn(QStringLiteral("20261231215959"), kyiv));
    EXPECT_TRUE(form->ReturnPanelShown());
    EXPECT_EQ(ChartRecordFields::Parse(CurrentChartRecord).LocalStamp, QStringLiteral("20261231235959"));
    Stop(form);
}

// The lunar return listed first is the one in force by universal time, as
// the list gives the returns, whatever the computer's clock zone: here far
// ahead of and far behind universal time, so that one of them is on another
// date. Swetest confirms the Moon is back at its birth place then.
TEST_F(ForecastMenuTest, TheLunarReturnInForceIsChosenByUniversalTime)
{
    const QByteArray zone = qgetenv("TZ");
    const auto restore = qScopeGuard([zone] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    });
    const std::vector<double> birthMoon = Numbers(
        Swetest({QStringLiteral("-b1.1.1980"), QStringLiteral("-ut11:00:00"), QStringLiteral("-p1"),
                 QStringLiteral("-fl"), QStringLiteral("-g,"), QStringLiteral("-head"),
                     QStringLiteral("-eswe"), QStringLiteral("-edir/usr/share/libswe/ephe")})
            .value(0));
    ASSERT_EQ(birthMoon.size(), 1U);
    for (const char* clockZone : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        SCOPED_TRACE(clockZone);
        qputenv("TZ", clockZone);
        tzset();
        auto form = Start();
        form->ApplyUserDataString(NatalRecord);
        QString today;
        int chosen = -1;
        std::vector<Timestamp> listed;
        EnsureLocationWindow(form.get());
        QTimer::singleShot(0, Form9, [&] {
            today = Form9->TodayUniversal;
            chosen = Form9->ComboBox1->currentIndex();
            listed = Form9->FindReturns(Form9->ComboBox4->currentText().toInt());
            Form9->reject();
        });
        form->OpenLocation(LocationWindowMode::LunarReturn);
        const QString utcDate = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd"));
        EXPECT_EQ(today.left(8), utcDate);
        ASSERT_GE(chosen, 0);
        ASSERT_LT(chosen, static_cast<int>(listed.size()));
        const Timestamp& moment = listed.at(static_cast<size_t>(chosen));
        if (chosen > 0)
            EXPECT_LE(moment.left(8), utcDate);
        if (chosen + 1 < static_cast<int>(listed.size()))
            EXPECT_GT(listed.at(static_cast<size_t>(chosen) + 1).left(8), utcDate);
        const TimeArray t = TimestampToArray(moment);
        const std::vector<double> moon = Numbers(
            Swetest({QStringLiteral("-b%1.%2.%3").arg(t[2]).arg(t[1]).arg(t[0]),
                     QStringLiteral("-ut%1:%2:%3").arg(t[3]).arg(t[4]).arg(t[5]), QStringLiteral("-p1"),
                     QStringLiteral("-fl"), QStringLiteral("-g,"), QStringLiteral("-head"),
                     QStringLiteral("-eswe"), QStringLiteral("-edir/usr/share/libswe/ephe")})
                .value(0));
        ASSERT_EQ(moon.size(), 1U);
        const double gap = std::remainder(moon[0] - birthMoon[0], 360.0);
        EXPECT_LT(std::fabs(gap), 1.0 / 60) << moment.toStdString();
        Stop(form);
    }
}

// Scratch pictures for a look: ZORVANE_SHOT_DIR names their folder.
TEST_F(ForecastMenuTest, ReturnPanelAndMenuRenderInEachLanguage)
{
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        auto form = Start();
        form->resize(1300, 900);
        form->show();
        form->ApplyUserDataString(NatalRecord);
        form->OpenReturnChart(ReturnRecordOf(NatalRecord, ReturnBody::Sun), 280.0);
        QMenu* menu = form->findChild<QMenu*>(QStringLiteral("MenuForecast"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), MenuCaptions.value(QStringLiteral("MenuForecast")));
        for (QAction* item : menu->actions())
            EXPECT_TRUE(item->isSeparator() || !item->text().isEmpty()) << item->objectName().toStdString();
        EXPECT_TRUE(form->windowTitle().contains(MainRadioButtonCaptions.value(1)));
        QTest::qWait(50);
        if (!shots.isEmpty()) {
            form->grab().save(shots + QStringLiteral("/return-solar-") + language + QStringLiteral(".png"));
            form->ReturnRadioButtons[3]->click();
            form->grab().save(shots + QStringLiteral("/return-with-natal-") + language + QStringLiteral(".png"));
            menu->adjustSize();
            menu->grab().save(shots + QStringLiteral("/menu-forecast-") + language + QStringLiteral(".png"));
        }
        Stop(form);
    }
}

} // namespace
