// A click on an event of the daily, monthly, long-term and sky-month tables
// opens the meaning window on that event of that person: its caption (the
// event, its day, its month) and its text, with the meaning window standing
// beside the table that was clicked. Each table hands over its own forecast:
// a table opened after another person's never reads that one.
#include "ForecastFixture.h"
#include "ForecastFolder.h"
#include "calculation/ChartSettings.h"
#include "calculation/Moon.h"
#include "calculation/Planets.h"
#include "drawing/RenderSupport.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/Unit27DailyForecast.h"
#include "forecasts/Unit30MonthlyForecast.h"
#include "forecasts/Unit31LongtermForecast.h"
#include "forecasts/Unit32AspectIngress.h"
#include "foundation/Folders.h"
#include "foundation/SettingsApplied.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"
#include "interpretation/Unit8Meaning.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "records/CurrentLocation.h"
#include "records/TimeRegions.h"
#include "tables/Unit28Image.h"

#include <QPainter>
#include <QScrollArea>
#include <QTextEdit>
#include <functional>
#include <map>

namespace {


// Boris, a man born elsewhere than Anna.
QString Boris()
{
    return MakeChartRecord(QStringLiteral("19630311063000"), QLatin1Char('L'), QStringLiteral("19630311063000"),
                           QStringLiteral("Boris"), QLatin1Char('M'), QStringLiteral("50N27030E31ua01Kyiv"));
}

ForecastSession SessionOf(ForecastPurpose purpose, const QString& record, const TimeArray& moment,
                          const QString& region = QString())
{
    ForecastChoice choice;
    choice.Purpose = purpose;
    choice.Record = record;
    choice.DialogTime = moment;
    choice.RegionName = region;
    choice.LocalTime = !region.isEmpty();
    return PrepareForecastSession(choice);
}

// What the meaning window shows after a click.
struct Shown {
    QString Caption;
    QStringList Lines;
};

class ForecastMeaningClicks : public ForecastLanguageFolder {
protected:
    static void SetUpTestSuite() { SetEphemerisPath(); }
    void SetUp() override
    {
        ForecastLanguageFolder::SetUp();
        ASSERT_TRUE(CopyTree(SourceTreeDataFolder() + QStringLiteral("/Ephemeris/"), DataFolder + QStringLiteral("Ephemeris/")));
        LoadEclipseLists();
        SavedReport = ReportFolder;
        ReportFolder = LanguageFolder + QStringLiteral("Report/");
        SavedLocation = CurrentLocation;
        CurrentLocation = London;
        SavedBounds = MeaningWindowBounds;
        PageLinks.openMeaning = [](const QString& key, bool original, MeaningChart chart) {
            MeaningWindow()->OpenMeaning(key, original, chart);
        };
        PageLinks.placeMeaningBeside = [](QWidget* table) { MeaningWindow()->PlaceMeaningBeside(table); };
    }
    void TearDown() override
    {
        delete Form8;
        Form8 = nullptr;
        delete Form28;
        Form28 = nullptr;
        PageLinks = {};
        ForecastLinks = {};
        CurrentLocation = SavedLocation;
        MeaningWindowBounds = SavedBounds;
        ReportFolder = SavedReport;
        NewMoonFileName.clear();
        NewMoonLines.clear();
        ForecastLanguageFolder::TearDown();
    }

    // The first hotspot of each kind Kind names, clicked as a user would;
    // what the meaning window showed, by kind.
    std::map<QString, Shown> ClickEach(TForecastTableWindow& table, const std::function<QString(const QString&)>& kind)
    {
        std::map<QString, Shown> shown;
        for (const QString& entry : table.HotspotList) {
            const Hotspot spot = ParseHotspot(entry, table.HotspotTagLength);
            const QString name = kind(spot.Action);
            if (name.isEmpty() || shown.count(name) != 0 || spot.W < 3)
                continue;
            if (Form8 != nullptr)
                Form8->close();
            table.PictureClicked(spot.X + 1, spot.Y + 1);
            EXPECT_NE(Form8, nullptr) << spot.Action.toStdString();
            if (Form8 == nullptr)
                continue;
            EXPECT_TRUE(Form8->isVisible()) << spot.Action.toStdString();
            Clicked[name] = spot.Action;
            shown[name] = {Form8->windowTitle(), Form8->RichEdit1->toPlainText().split(QLatin1Char('\n'))};
        }
        return shown;
    }

    // Stands left of a table placed at the right of the screen.
    static bool StandsBeside(const QWidget& table)
    {
        return Form8 != nullptr && Form8->frameGeometry().right() < table.frameGeometry().left();
    }

    std::map<QString, QString> Clicked;
    QString SavedReport;
    QString SavedLocation;
    WindowBounds SavedBounds{};
};

// The month's day of a day's transit key ("mt" + item + marker + day + 50).
int DayOfTransitKey(const QString& key) { return key.right(2).toInt() - 50; }

QString LongDate(int year, int month, int day) { return FormatDate({year, month, day, 0, 0, 0}, DatePatterns[1]); }

} // namespace

TEST_F(ForecastMeaningClicks, EveryEventOfTheDailyTableIsExplained)
{
    TForm27 daily;
    daily.Restyle(FactoryStyle(0));
    daily.ShowSession(SessionOf(ForecastPurpose::Daily, Anna(), {2026, 3, 10, 12, 0, 0}), London);
    daily.show();
    daily.move(600, 40);
    const auto shown = ClickEach(daily, [](const QString& action) {
        if (action == QStringLiteral("NewDate"))
            return QString();
        if (action.startsWith(QStringLiteral("ft")))
            return action.endsWith(QStringLiteral("e55")) ? QStringLiteral("slow transit") : QStringLiteral("transit");
        return action.left(2);
    });
    for (const QString kind : {"transit", "QQ", "LF", "MP", "MS", "fp"})
        ASSERT_EQ(shown.count(kind), 1u) << kind.toStdString();
    for (const auto& [kind, page] : shown) {
        EXPECT_FALSE(page.Caption.isEmpty()) << kind.toStdString();
        EXPECT_GE(page.Lines.size(), 2) << kind.toStdString();
    }
    // A transit: titled with its moving point, its orb and motion told.
    const QString transit = Clicked["transit"];
    EXPECT_EQ(shown.at("transit").Caption, shown.at("transit").Lines.first());
    EXPECT_TRUE(shown.at("transit").Caption.startsWith(BodyNames.value(Copy1(transit, 3, 2).toInt())))
        << shown.at("transit").Caption.toStdString();
    EXPECT_TRUE(shown.at("transit").Lines.join('|').contains(Form8->Texts.MeaningText55));
    EXPECT_TRUE(shown.at("MS").Caption.startsWith(BodyNames.value(2)));
    EXPECT_TRUE(shown.at("QQ").Caption.startsWith(Form8->Texts.MeaningText86)) << shown.at("QQ").Caption.toStdString();
    EXPECT_TRUE(StandsBeside(daily));
}

TEST_F(ForecastMeaningClicks, EveryEventOfTheMonthlyTableIsExplainedWithItsDayAndPerson)
{
    // Boris's daily table is clicked first: the monthly table of Anna
    // explains her events with her forecast.
    TForm27 daily;
    daily.Restyle(FactoryStyle(0));
    daily.ShowSession(SessionOf(ForecastPurpose::Daily, Boris(), {2026, 3, 10, 12, 0, 0}), London);
    const QStringList passages = daily.HotspotList.filter(QStringLiteral("QQ"));
    ASSERT_FALSE(passages.isEmpty());
    daily.PictureClicked(ParseHotspot(passages.first()).X + 1, ParseHotspot(passages.first()).Y + 1);

    TForm30 monthly;
    monthly.Restyle(FactoryStyle(0));
    monthly.ShowSession(SessionOf(ForecastPurpose::Monthly, Anna(), {2026, 3, 1, 0, 0, 0}, QStringLiteral("GB-London")));
    monthly.move(600, 40);
    const auto shown = ClickEach(monthly, [](const QString& action) {
        if (action.startsWith(QStringLiteral("mt")) && CharAt1(action, 10) == QLatin1Char('M'))
            return QStringLiteral("Moon transit");
        if (action.startsWith(QStringLiteral("mt")) && action.right(2) > QStringLiteral("50"))
            return QStringLiteral("day transit");
        if (action.startsWith(QStringLiteral("Open")) || action == QStringLiteral("New"))
            return QString();
        return action.left(2);
    });
    for (const QString kind : {"day transit", "Moon transit", "mt", "mp", "QQ", "LF", "MP", "MS", "VM", "RP"})
        ASSERT_EQ(shown.count(kind), 1u) << kind.toStdString();
    for (const auto& [kind, page] : shown) {
        EXPECT_FALSE(page.Caption.isEmpty()) << kind.toStdString();
        EXPECT_GE(page.Lines.size(), 2) << kind.toStdString() << " " << Clicked[kind].toStdString();
    }
    // A day's transit is captioned with its day; a Moon transit with its date.
    const QString day = Clicked["day transit"];
    EXPECT_EQ(shown.at("day transit").Caption, LongDate(2026, 3, DayOfTransitKey(day))) << day.toStdString();
    EXPECT_TRUE(shown.at("day transit").Lines.first().startsWith(BodyNames.value(Copy1(day, 3, 2).toInt())));
    const QString moon = Clicked["Moon transit"];
    EXPECT_TRUE(moon.mid(10).startsWith(shown.at("Moon transit").Caption)) << moon.toStdString();
    EXPECT_TRUE(shown.at("Moon transit").Lines.first().startsWith(BodyNames.value(2)));
    EXPECT_TRUE(shown.at("Moon transit").Lines.join('|').contains(moon.mid(10)));
    // The slow transits of the month and the progressions: their title.
    EXPECT_EQ(shown.at("mt").Caption, shown.at("mt").Lines.first());
    EXPECT_EQ(shown.at("mp").Caption, shown.at("mp").Lines.first());
    // The Sun's passage over one of Anna's sensitive points.
    EXPECT_TRUE(shown.at("QQ").Caption.startsWith(Form8->Texts.MeaningText86)) << shown.at("QQ").Caption.toStdString();
    EXPECT_TRUE(StandsBeside(monthly));
}

TEST_F(ForecastMeaningClicks, TheLongtermTableCaptionsItsEventsWithTheirMonth)
{
    TForm31 longterm;
    longterm.Restyle(FactoryStyle(0));
    longterm.ShowSession(SessionOf(ForecastPurpose::Longterm, Anna(), {2026, 1, 1, 0, 0, 0}));
    longterm.move(600, 40);
    const auto shown = ClickEach(longterm, [](const QString& action) {
        return action.startsWith(QLatin1Char('l')) ? action.left(2) : QString();
    });
    for (const QString kind : {"lt", "lp", "la"})
        ASSERT_EQ(shown.count(kind), 1u) << kind.toStdString();
    for (const auto& [kind, page] : shown) {
        EXPECT_GE(page.Lines.size(), 2) << kind.toStdString();
        if (kind == QStringLiteral("le"))
            continue;
        // The first block holding the event is January's.
        EXPECT_EQ(page.Caption, MainList123.value(1) + QStringLiteral(" 2026")) << kind.toStdString();
        EXPECT_TRUE(page.Lines.first().startsWith(BodyNames.value(Copy1(Clicked[kind], 3, 2).toInt())))
            << page.Lines.first().toStdString();
    }
    EXPECT_TRUE(StandsBeside(longterm));
}

TEST_F(ForecastMeaningClicks, EveryEventOfTheSkyMonthIsExplained)
{
    TForm32 sky;
    sky.Restyle(FactoryStyle(0));
    sky.ShowSession(SessionOf(ForecastPurpose::AspectsIngress, QString(), {2026, 3, 1, 0, 0, 0}, QStringLiteral("GB-London")),
                    London);
    sky.show();
    sky.DrawTable();
    sky.move(600, 40);
    const auto shown = ClickEach(sky, [](const QString& action) {
        if (action.startsWith(QStringLiteral("Open")) || action == QStringLiteral("New"))
            return QString();
        return action.left(1) == QStringLiteral("i") ? QStringLiteral("i") : action.left(2);
    });
    for (const QString kind : {"i", "LF", "MP", "MS", "VM", "RP"})
        ASSERT_EQ(shown.count(kind), 1u) << kind.toStdString();
    for (const auto& [kind, page] : shown) {
        EXPECT_FALSE(page.Caption.isEmpty()) << kind.toStdString();
        EXPECT_GE(page.Lines.size(), 2) << kind.toStdString();
    }
    // An exact aspect: titled with its first body, timed by its clock time.
    const QString aspect = Clicked["i"];
    EXPECT_TRUE(shown.at("i").Caption.startsWith(BodyNames.value(Copy1(aspect, 2, 2).toInt())));
    EXPECT_TRUE(shown.at("i").Lines.join('|').contains(aspect.mid(8))) << aspect.toStdString();
    EXPECT_TRUE(StandsBeside(sky));
}

// After an Apply of the chart settings the open tables and the natal table
// work their events out again with the new settings, for the same person and
// the same moment.
TEST_F(ForecastMeaningClicks, AnApplyOfTheSettingsRecomputesTheOpenTables)
{
    TForm27 daily;
    daily.Restyle(FactoryStyle(0));
    daily.ShowSession(SessionOf(ForecastPurpose::Daily, Anna(), {2026, 3, 10, 12, 0, 0}), London);
    daily.show();
    TForm30 monthly;
    monthly.Restyle(FactoryStyle(0));
    monthly.ShowSession(SessionOf(ForecastPurpose::Monthly, Anna(), {2026, 3, 1, 0, 0, 0}));
    monthly.Button3Click();
    TForm31 longterm;
    longterm.Restyle(FactoryStyle(0));
    longterm.ShowSession(SessionOf(ForecastPurpose::Longterm, Boris(), {2025, 1, 1, 0, 0, 0}));
    TForm32 sky;
    sky.ShowSession(SessionOf(ForecastPurpose::AspectsIngress, QString(), {2026, 3, 1, 0, 0, 0}), London);
    sky.show();
    monthly.Links.showRadix();
    ASSERT_NE(Form28, nullptr);
    ASSERT_TRUE(Form28->isVisible());
    const QImage natalTable = Form28->Picture();
    const int transitSystem = daily.Session().Snapshot.TransitHouseSystem;
    const int natalSystem = monthly.Session().Snapshot.NatalHouseSystem;
    const TimeArray dailyMoment = daily.Session().Moment;

    // Koch for the transits' cusps, Campanus for the natal chart.
    const int koch = transitSystem == 2 ? 4 : 2;
    const int campanus = natalSystem == 4 ? 2 : 4;
    SaveChartHouseSystems(QLatin1Char('T'), koch, std::nullopt);
    SaveChartHouseSystems(QLatin1Char('N'), campanus, std::nullopt);
    NotifySettingsApplied();

    EXPECT_EQ(daily.Session().Snapshot.TransitHouseSystem, koch);
    EXPECT_EQ(monthly.Session().Snapshot.TransitHouseSystem, koch);
    EXPECT_EQ(longterm.Session().Snapshot.TransitHouseSystem, koch);
    EXPECT_EQ(monthly.Session().Snapshot.NatalHouseSystem, campanus);
    // The same person and moment: the day, the month moved to, the year.
    EXPECT_EQ(daily.Session().Record, Anna());
    EXPECT_EQ(daily.Session().Moment, dailyMoment);
    EXPECT_EQ(daily.Data().Moment, dailyMoment);
    EXPECT_EQ(monthly.Session().Record, Anna());
    EXPECT_EQ(monthly.MonthlyMonth(), 4);
    EXPECT_EQ(longterm.Session().Record, Boris());
    EXPECT_EQ(longterm.LongtermYear(), 2025);
    // The natal table shows the natal chart's new cusps.
    EXPECT_TRUE(Form28->isVisible());
    EXPECT_NE(Form28->Picture(), natalTable);
    // The sky's month is drawn again.
    EXPECT_FALSE(sky.HotspotList.isEmpty());
}

// The monthly table with the meaning of a day's transit beside it, in each
// language, for the eye.
TEST_F(ForecastMeaningClicks, RendersOfTheMonthlyTableWithItsMeaningInThreeLanguages)
{
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        UseLanguage(language);
        ReportFolder = LanguageFolder + QStringLiteral("Report/");
        delete Form8;
        Form8 = nullptr;
        TForm30 monthly;
        monthly.Restyle(FactoryStyle(0));
        monthly.ShowSession(SessionOf(ForecastPurpose::Monthly, Anna(), {2026, 3, 1, 0, 0, 0}, QStringLiteral("GB-London")));
        monthly.resize(monthly.width(), 700);
        monthly.move(560, 0);
        Hotspot day;
        for (const QString& entry : monthly.HotspotList) {
            const Hotspot spot = ParseHotspot(entry);
            // A slow planet's, when the month has one.
            if (spot.Action.startsWith(QStringLiteral("mt")) && spot.Action.right(2) > QStringLiteral("50") &&
                (day.Action.isEmpty() || (day.Action.mid(2, 2) < QStringLiteral("06") &&
                                          spot.Action.mid(2, 2) >= QStringLiteral("06"))))
                day = spot;
        }
        ASSERT_FALSE(day.Action.isEmpty()) << language.toStdString();
        monthly.PictureClicked(day.X + 1, day.Y + 1);
        ASSERT_NE(Form8, nullptr);
        Form8->resize(540, 680);
        monthly.Scroll->ensureVisible(day.X, day.Y, 0, 200);
        const QImage table = monthly.grab().toImage();
        const QImage meaning = Form8->grab().toImage();
        // The windows' captions above them, as the title bars show them.
        constexpr int Bar = 24;
        QImage both(table.width() + meaning.width() + 10, std::max(table.height(), meaning.height()) + Bar,
                    QImage::Format_RGB32);
        both.fill(Qt::darkGray);
        QPainter painter(&both);
        painter.setPen(Qt::white);
        painter.drawText(QRect(4, 0, meaning.width(), Bar), Qt::AlignVCenter, Form8->windowTitle());
        painter.drawText(QRect(meaning.width() + 14, 0, table.width(), Bar), Qt::AlignVCenter, monthly.windowTitle());
        painter.drawImage(0, Bar, meaning);
        painter.drawImage(meaning.width() + 10, Bar, table);
        painter.end();
        KeepForecastRender(both, QStringLiteral("monthly-meaning-") + language);
        EXPECT_FALSE(Form8->windowTitle().isEmpty());
    }
}
