// A moving technique's chart on the main wheel: the person's birth chart with
// the transiting, progressed or directed points of a moment on the inner ring.
#include "mainwindow/TechniqueChart.h"

#include "calculation/ChartKinds.h"
#include "calculation/ChartSettings.h"
#include "calculation/Planets.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/DatabaseListView.h"
#include "mainwindow/ChartPageView.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/SwetestLines.h"
#include "mainwindow/UserFolder.h"
#include "records/MainWindowLinks.h"
#include "records/Unit3Database.h"
#include "support/MessageHooks.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include "foundation/Language.h"
#include <QDirIterator>
#include <QMenu>
#include <QTest>
#include <cmath>
#include <cstdlib>

namespace {

const TimeArray Moment = {2026, 3, 15, 12, 0, 0};
const QChar Transits = QLatin1Char('T');

double AngleBetween(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// The angle of an aspect code: the septile family's codes are rounded.
double ExactAngle(int code)
{
    const int septile = code == 51 ? 0 : code == 102 ? 1 : code == 154 ? 2 : -1;
    return septile < 0 ? code : SeptileAngles.at(septile);
}

// Sun to Pluto at a universal moment given as a Julian day, apparent
// positions as the factory settings of every technique ask.
std::vector<double> SwetestPlanets(double julianDay)
{
    const QStringList lines = Swetest({QStringLiteral("-bj%1").arg(julianDay, 0, 'f', 8), QStringLiteral("-ut"),
                                       QStringLiteral("-p0123456789"), QStringLiteral("-fl"), QStringLiteral("-eswe"),
                                       QStringLiteral("-edir/usr/share/libswe/ephe"), QStringLiteral("-head"),
                                       QStringLiteral("-g,")});
    std::vector<double> planets;
    for (const QString& line : lines)
        planets.push_back(Numbers(line).at(0));
    return planets;
}

// The point codes of a wheel point list.
QList<int> CodesOf(const QString& wheelList)
{
    QList<int> codes;
    for (const QString& entry : wheelList.split(QLatin1Char('$'), Qt::SkipEmptyParts))
        codes << entry.right(2).toInt();
    return codes;
}

// The Julian day of a universal moment, counted here and not by the program.
double JulianDayOf(const TimeArray& t)
{
    const QDate date(t[0], t[1], t[2]);
    return static_cast<double>(date.toJulianDay()) - 0.5 + (t[3] * 3600 + t[4] * 60 + t[5]) / 86400.0;
}

class TechniqueChartTest : public UserFolderTest {
protected:
    void TearDown() override
    {
        ChartLinks = ChartWindowLinks();
        ForecastMenuWindows = ForecastMenuLinks();
        DatabasePickMode = QLatin1Char('0');
        UserFolderTest::TearDown();
    }
    // Every settings file, by path, as bytes.
    static QMap<QString, QByteArray> SettingsFiles()
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(QStringLiteral("Settings"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            files.insert(path, file.readAll());
        }
        return files;
    }
    void ExpectPlanetsAt(double julianDay) const
    {
        const std::vector<double> reference = SwetestPlanets(julianDay);
        ASSERT_EQ(reference.size(), 10u);
        for (int p = 1; p <= 10; ++p)
            EXPECT_LT(AngleBetween(SecondChart.PointLongitudes.at(p), reference[p - 1]), 0.0005) << "point " << p;
    }
};

TEST_F(TechniqueChartTest, TransitsStandWhereSwetestPutsThem)
{
    auto form = Start();
    form->OpenTechniqueChart(NatalRecord, Transits, Moment);
    ASSERT_TRUE(ShownChartSettings.Aberration);
    EXPECT_EQ(ChartKind, Transits);
    ExpectPlanetsAt(JulianDayOf(Moment));
    // The transit kind's point flags hide Chiron in the birth chart, never
    // on the moving ring.
    ASSERT_EQ(CharAt1(ShownChartSettings.PointFlags, 13), QLatin1Char('0'));
    EXPECT_FALSE(CodesOf(FirstChart.WheelPointList).contains(13));
    EXPECT_TRUE(CodesOf(SecondChart.WheelPointList).contains(13));
    // The birth chart stays the person's own.
    const std::vector<double> natal = SwetestPlanets(JulianDayOf({1980, 1, 1, 11, 0, 0}));
    for (int p = 1; p <= 10; ++p)
        EXPECT_LT(AngleBetween(FirstChart.PointLongitudes.at(p), natal[p - 1]), 0.0005) << "natal point " << p;
    Stop(form);
}

// A day after birth for every year of life: the progressed chart of 2026
// is the sky of early 1980 at the birth's own clock moved on.
TEST_F(TechniqueChartTest, SecondaryProgressionsStandWhereSwetestPutsThem)
{
    auto form = Start();
    form->OpenTechniqueChart(NatalRecord, QLatin1Char('P'), Moment);
    ASSERT_TRUE(ShownChartSettings.Aberration);
    const double birth = JulianDayOf({1980, 1, 1, 11, 0, 0});
    ExpectPlanetsAt(birth + (JulianDayOf(Moment) - birth) / 365.25);
    Stop(form);
}

// Every aspect the page lists joins a moving point on the ring to a natal
// point, and its distance is that of the two longitudes from the aspect.
TEST_F(TechniqueChartTest, AspectsJoinTheRingToTheBirthChart)
{
    auto form = Start();
    for (const QChar kind : MovingChartKinds) {
        form->OpenTechniqueChart(NatalRecord, kind, Moment);
        ASSERT_EQ(CurrentAspectList, &TechniqueAspectList);
        ASSERT_FALSE(TechniqueAspectList.isEmpty()) << kind.toLatin1();
        const QString ring = SecondChart.WheelPointList + QLatin1Char('$');
        for (const QString& item : TechniqueAspectList) {
            const int moving = item.left(2).toInt();
            const int angle = item.mid(2, 3).toInt();
            const int natal = item.mid(5, 2).toInt();
            EXPECT_TRUE(ring.contains(item.left(2) + QLatin1Char('$'))) << item.toStdString();
            EXPECT_TRUE(QStringLiteral("+-").contains(item.at(8))) << item.toStdString();
            if (angle > 360)
                continue; // parallels are measured in declination
            const double separation =
                AngleBetween(SecondChart.PointLongitudes.at(moving), FirstChart.PointLongitudes.at(natal));
            const double distance = std::fabs(item.mid(9).toDouble()) / 3600;
            EXPECT_NEAR(std::fabs(separation - ExactAngle(angle)), distance, 0.01)
                << kind.toLatin1() << ' ' << item.toStdString();
        }
    }
    // Directions move the cusps too, transits never.
    EXPECT_GE(SecondChart.PointLongitudes.at(FirstCuspCode), 0.0);
    form->OpenTechniqueChart(NatalRecord, Transits, Moment);
    EXPECT_LT(SecondChart.PointLongitudes.at(FirstCuspCode), 0.0);
    Stop(form);
}

// The technique's settings are its kind's: when the chart is left, the birth
// chart is back with the birth chart's settings, and no file or record has
// been written.
// The caption, the page and the picture's file name tell a moment only for a
// technique's kind with its moving chart: a record that names a technique in
// its kind column opens without one.
TEST(TechniqueMoment, OnlyATechniqueWithItsMovingChartHasAMomentToTell)
{
    ChartState moving;
    moving.ChartUtcStamp = QStringLiteral("20260315120000");
    const ChartState missing;
    const struct {
        QChar kind;
        const ChartState* chart;
        bool told;
    } cases[] = {
        {Transits, &moving, true},          {QLatin1Char('Z'), &moving, true},
        {Transits, &missing, false},        {QLatin1Char('N'), &moving, false},
        {QLatin1Char('Y'), &moving, false}, {QChar(), &moving, false},
    };
    for (const auto& c : cases) {
        const QString text = TechniqueMomentText(c.kind, *c.chart);
        EXPECT_EQ(!text.isEmpty(), c.told) << QString(c.kind).toStdString();
        if (c.told) {
            EXPECT_TRUE(text.endsWith(QStringLiteral(", 12:00:00 GMT"))) << text.toStdString();
        }
    }
}

TEST_F(TechniqueChartTest, LeavingTheChartRestoresTheBirthChartAndItsSettings)
{
    auto form = Start();
    form->ApplyUserDataString(NatalRecord);
    const std::vector<double> natal = FirstChart.PointLongitudes;
    const QStringList aspects = FirstChart.AspectList;
    const QString flags = ChartPointFlags;
    const int houses = HouseSystem;
    const QMap<QString, QByteArray> files = SettingsFiles();

    form->MoveTechniqueChart(Moment); // no technique chart shown: nothing moves
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    form->OpenTechniqueChart(CurrentChartRecord, Transits, Moment);
    EXPECT_TRUE(ChartPointFlags.startsWith(LoadChartSettingsValue(Transits).PointFlags));
    EXPECT_NE(ChartPointFlags, flags);
    EXPECT_TRUE(form->windowTitle().contains(TechniqueMomentText(Transits, SecondChart)));
    form->MoveTechniqueChart({2030, 1, 1, 0, 0, 0});
    EXPECT_EQ(SecondChart.ChartUtcTime, TimeArray({2030, 1, 1, 0, 0, 0}));
    form->FormRefresh();
    EXPECT_EQ(ChartKind, Transits);
    EXPECT_EQ(SecondChart.ChartUtcTime, TimeArray({2030, 1, 1, 0, 0, 0}));

    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    EXPECT_EQ(FirstChart.PointLongitudes, natal);
    EXPECT_EQ(FirstChart.AspectList, aspects);
    EXPECT_EQ(CurrentAspectList, &FirstChart.AspectList);
    EXPECT_EQ(ChartPointFlags, flags);
    EXPECT_EQ(HouseSystem, houses);
    EXPECT_EQ(SettingsFiles(), files);
    Stop(form);
}

// A record that names a technique in its kind column opens without a moving
// chart: nothing of the technique chart shown before stays on its wheel, its
// page or its tables, and a refresh keeps it so.
TEST_F(TechniqueChartTest, ARecordOfATechniqueKindShowsNoEarlierMovingChart)
{
    auto form = Start();
    form->resize(1300, 950);
    form->show();
    form->OpenTechniqueChart(NatalRecord, Transits, Moment);
    ASSERT_FALSE(SecondChart.WheelPointList.isEmpty());
    QString record = PartnerRecord;
    record[53] = Transits;
    form->ApplyUserDataString(record);
    EXPECT_EQ(ChartKind, Transits);
    EXPECT_EQ(FirstChart.ChartName, QStringLiteral("Partner"));
    EXPECT_TRUE(SecondChart.WheelPointList.isEmpty());
    EXPECT_FALSE(form->PageView->findChild<QLabel*>(QStringLiteral("Label5"))->isVisible());
    EXPECT_TRUE(form->CurrentPageInput().MomentCaption.isEmpty());
    EXPECT_FALSE(form->windowTitle().contains(QStringLiteral("GMT")));
    form->FormRefresh();
    EXPECT_EQ(ChartKind, Transits);
    EXPECT_EQ(FirstChart.ChartName, QStringLiteral("Partner"));
    EXPECT_TRUE(SecondChart.WheelPointList.isEmpty());
    Stop(form);
}

// The menu item, the pick and the moment asked: the picked person's chart
// shows the technique at the current moment, and the dialog is asked for
// another moment starting there.
TEST_F(TechniqueChartTest, MenuPickShowsTheTechniqueAndAsksForTheMoment)
{
    WriteTextLines(QStringLiteral("Database.dat"), {PartnerRecord, NatalRecord});
    auto form = Start();
    ChartLinks.pickForecastPerson = [](const QString&, QChar) {};
    std::vector<TimeArray> asked;
    ForecastMenuWindows.askTechniqueMoment = [&asked](const TimeArray& shown) { asked.push_back(shown); };
    form->ApplyUserDataString(NatalRecord);
    QAction* item = form->findChild<QAction*>(QStringLiteral("MenuForecastSolarArcDirections"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(Form3, nullptr);
    Form3->ListBox1->setCurrentRow(0);
    emit Form3->ListBox1->doubleClicked(Form3->ListBox1->model()->index(0, 0));

    EXPECT_EQ(ChartKind, QLatin1Char('A'));
    EXPECT_EQ(CurrentChartRecord, PartnerRecord);
    EXPECT_EQ(DatabasePickMode, QLatin1Char('0'));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], SecondChart.ChartUtcTime);
    EXPECT_LE(std::llabs(SecondsBetween(ArrayToTimestamp(asked[0]), NowUtcTimestamp())), 60);

    // Without the animation window linked, the progressed chart is said to be missing before any pick.
    RecordedMessages messages;
    form->findChild<QAction*>(QStringLiteral("MenuForecastProgressedChart"))->trigger();
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(DatabasePickMode, QLatin1Char('0'));
    EXPECT_EQ(asked.size(), 1u);
    Stop(form);
}

// The page tells the moment the moving points stand at, on screen beside the
// data table and on the page put out as a picture; progressions and the
// solar arc also tell the progressed moment (a day of life a year), which
// is counted here from the birth and the moment.
TEST_F(TechniqueChartTest, ThePageTellsTheMomentAndTheProgressedMoment)
{
    const QDateTime birth(QDate(1980, 1, 1), QTime(11, 0), Qt::UTC);
    const QDateTime moment(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC);
    const double elapsed = static_cast<double>(birth.secsTo(moment)) / 365.25;
    const QDateTime progressed = birth.addSecs(std::llround(elapsed));
    const QDateTime converse = birth.addSecs(-std::llround(elapsed));
    const struct {
        char kind;
        const QDateTime* progressed;
    } cases[] = {{'T', nullptr}, {'P', &progressed}, {'W', &converse},
                 {'A', &progressed}, {'X', nullptr}, {'Z', nullptr}};
    auto form = Start();
    form->resize(1300, 950);
    form->show();
    QLabel* label = form->PageView->findChild<QLabel*>(QStringLiteral("Label5"));
    ASSERT_NE(label, nullptr);
    for (const auto& c : cases) {
        form->OpenTechniqueChart(NatalRecord, QLatin1Char(c.kind), Moment);
        const QStringList caption = form->CurrentPageInput().MomentCaption;
        const QString text = label->text();
        EXPECT_TRUE(label->isVisible()) << c.kind;
        ASSERT_FALSE(caption.isEmpty()) << c.kind;
        EXPECT_TRUE(caption[0].contains(QStringLiteral("2026")) && caption[0].endsWith(QStringLiteral(", 12:00:00 GMT")))
            << caption[0].toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("12:00:00 GMT"))) << text.toStdString();
        if (c.progressed == nullptr) {
            EXPECT_EQ(caption.size(), 1) << c.kind;
            EXPECT_EQ(text.count(QStringLiteral("GMT")), 1) << c.kind;
            continue;
        }
        const QString time = c.progressed->toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" GMT");
        const QString year = c.progressed->toString(QStringLiteral("yyyy"));
        ASSERT_EQ(caption.size(), 2) << c.kind;
        EXPECT_TRUE(caption[1].endsWith(QStringLiteral(", ") + time) && caption[1].contains(year))
            << c.kind << ' ' << caption[1].toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n') + time)) << c.kind << ' ' << text.toStdString();
        EXPECT_TRUE(text.contains(c.kind == 'A' ? SolarArcLabelText.left(5) : ProgressedLabelText.left(5)));
        EXPECT_FALSE(text.contains(QStringLiteral("[$]")));
    }
    // The birth chart alone has no moment to tell.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(form->CurrentPageInput().MomentCaption.isEmpty());
    Stop(form);
}

// Scratch pictures for a look: ZORVANE_SHOT_DIR names their folder.
TEST_F(TechniqueChartTest, TransitChartRendersInEachLanguage)
{
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        auto form = Start();
        form->resize(1300, 950);
        form->show();
        form->OpenTechniqueChart(NatalRecord, Transits, Moment);
        EXPECT_TRUE(form->windowTitle().contains(ChartKindName)) << language.toStdString();
        EXPECT_FALSE(ChartKindName.isEmpty());
        QTest::qWait(50);
        if (!shots.isEmpty()) {
            form->grab().save(shots + QStringLiteral("/transit-chart-") + language + QStringLiteral(".png"));
            RenderPageForOutput(form->CurrentPageInput())
                .save(shots + QStringLiteral("/transit-page-") + language + QStringLiteral(".png"));
        }
        // Progressions tell the progressed moment too.
        form->OpenTechniqueChart(NatalRecord, QLatin1Char('P'), Moment);
        QTest::qWait(50);
        if (!shots.isEmpty()) {
            form->grab().save(shots + QStringLiteral("/progressions-chart-") + language + QStringLiteral(".png"));
            RenderPageForOutput(form->CurrentPageInput())
                .save(shots + QStringLiteral("/progressions-page-") + language + QStringLiteral(".png"));
        }
        Stop(form);
    }
}

} // namespace
