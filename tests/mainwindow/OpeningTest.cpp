// Chart records opened through the main window in a real user folder: the
// universal time each time mode gives (against Python's zoneinfo), the kind,
// the gender and the settings loaded, and the computed chart against swetest.
#include "ChartInvariants.h"
#include "SwetestLines.h"
#include "UserFolder.h"
#include "calculation/ChartKinds.h"
#include "calculation/ChartSettings.h"
#include "calculation/HorarySettings.h"
#include "foundation/Folders.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainSettings.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString Kyiv = QStringLiteral("50N27030E31ua0QKyiv");
const QString Greenwich = QStringLiteral("51N29000E00gb01Greenwich");
const QString NoRegion = QStringLiteral("50N27030E310000Kyiv");

QString Record(const char* local, QChar mode, const char* utc, QChar letter, const QString& location)
{
    return QString::fromLatin1(local) + mode + QString::fromLatin1(utc) + PadRightTo(QStringLiteral("Test chart"), 24)
         + letter + location;
}

// Universal times of the 'L' and 'R' rows from Python's zoneinfo, e.g.
//   datetime(1980,7,1,12,0,tzinfo=ZoneInfo('Europe/Kyiv')).astimezone(timezone.utc)  -> 09:00 (+3)
//   datetime(1995,1,15,6,30,tzinfo=ZoneInfo('Europe/Kyiv')).astimezone(timezone.utc) -> 04:30 (+2)
//   datetime(1990,8,1,10,0,tzinfo=ZoneInfo('Europe/London')).astimezone(timezone.utc) -> 09:00 (+1)
//   datetime(2000,3,26,1,30,tzinfo=timezone.utc).astimezone(ZoneInfo('Europe/Kyiv')) -> 04:30 (+3)
//   datetime(2024,3,31,1,30,tzinfo=timezone.utc).astimezone(ZoneInfo('Europe/London')) -> 02:30 (+1)
struct OpeningCase {
    QString record;
    const char* utc;
    const char* local;
    int offset;
    QChar kind, gender;
};

class OpeningTest : public UserFolderTest {};

TEST_F(OpeningTest, TimeModesAndKindLetters)
{
    const OpeningCase cases[] = {
        {Record("19800701120000", u'L', "19800701000000", u'M', Kyiv), "19800701090000", "19800701120000", 10800, u'N', u'M'},
        {Record("19950115063000", u'L', "19950115000000", u'F', Kyiv), "19950115043000", "19950115063000", 7200, u'N', u'F'},
        {Record("19900801100000", u'L', "19900801000000", u'O', Greenwich), "19900801090000", "19900801100000", 3600, u'N', u'O'},
        {Record("19900801120000", u'G', "19900801090000", u'E', Greenwich), "19900801090000", "19900801120000", 10800, u'E', u'E'},
        {Record("19900801122200", u'S', "19900801100000", u'I', Kyiv), "19900801100000", "19900801122200", 8520, u'I', u'I'},
        {Record("19900801130000", u'A', "19900801100000", u'H', Kyiv), "19900801100000", "19900801130000", 10800, u'H', u'H'},
        {Record("19901028030000", u'-', "19901027230000", u'D', Kyiv), "19901027230000", "19901028030000", 14400, u'D', u'D'},
        {Record("19901028030000", u'+', "19901028000000", u'S', Kyiv), "19901028000000", "19901028030000", 10800, u'S', u'S'},
        {Record("19800101000000", u'R', "20000326013000", u'R', Kyiv), "20000326013000", "20000326043000", 10800, u'R', u'R'},
        // The first hour of summer time, which the universal time read as a local time puts in winter.
        {Record("19800101000000", u'R', "20240331013000", u'R', Greenwich), "20240331013000", "20240331023000", 3600, u'R', u'R'},
        {Record("19900801120000", u'L', "19900801100000", u'L', NoRegion), "19900801100000", "19900801120000", 7200, u'L', u'L'},
    };
    auto form = Start();
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.record.toStdString());
        ChartKind = QLatin1Char('0'); // as the database window leaves it
        form->ApplyUserDataString(c.record);
        EXPECT_EQ(ArrayToTimestamp(FirstChart.ChartUtcTime), QString::fromLatin1(c.utc));
        EXPECT_EQ(ArrayToTimestamp(FirstChart.ChartTime), QString::fromLatin1(c.local));
        EXPECT_EQ(FirstChart.ZoneOffset, c.offset);
        EXPECT_EQ(ChartKind, c.kind);
        EXPECT_EQ(FirstChart.ChartGender, c.gender);
        EXPECT_EQ(SettingsKind, c.kind);
        EXPECT_EQ(FirstChart.ChartName, QStringLiteral("Test chart"));
        EXPECT_EQ(CurrentChartRecord.left(14), QString::fromLatin1(c.local));
        ExpectChartInvariants(FirstChart);
    }
    Stop(form);
}

TEST_F(OpeningTest, TechniqueLettersKeepTheGender)
{
    auto form = Start();
    form->ApplyUserDataString(Record("19800701120000", u'L', "19800701000000", u'F', Kyiv));
    for (const QChar letter : TechniqueKindLetters) {
        form->ApplyUserDataString(Record("19800701120000", u'L', "19800701000000", letter, Kyiv));
        EXPECT_EQ(ChartKind, letter);
        EXPECT_EQ(SettingsKind, letter);
        EXPECT_EQ(FirstChart.ChartGender, QLatin1Char('F'));
        EXPECT_EQ(ArrayToTimestamp(FirstChart.ChartUtcTime), QStringLiteral("19800701090000"));
    }
    Stop(form);
}

// A single chart opened after a double chart leaves the second chart as it was.
TEST_F(OpeningTest, DoubleChartAndSingleChart)
{
    auto form = Start();
    const QString natal = Record("19800701120000", u'L', "19800701000000", u'M', Kyiv);
    const QString partner = Record("19950115063000", u'L', "19950115000000", u'F', Kyiv);
    ChartKind = QLatin1Char('0');
    form->ApplyUserDataString(natal);
    const std::vector<double> natalPositions = FirstChart.PointLongitudes;
    form->ApplyDataStr2(partner, QLatin1Char('Y'));
    EXPECT_EQ(ChartKind, QLatin1Char('Y'));
    EXPECT_EQ(CurrentChartRecord, natal);
    EXPECT_EQ(SecondChartRecord, partner);
    EXPECT_EQ(FirstChart.PointLongitudes, natalPositions);
    EXPECT_EQ(ArrayToTimestamp(SecondChart.ChartUtcTime), QStringLiteral("19950115043000"));
    EXPECT_EQ(SecondChart.ChartGender, QLatin1Char('F'));
    EXPECT_EQ(CurrentAspectList, &SynastryAspectList);
    const std::vector<double> partnerPositions = SecondChart.PointLongitudes;
    ChartKind = QLatin1Char('0');
    form->ApplyUserDataString(Record("19900801120000", u'G', "19900801090000", u'E', Greenwich));
    EXPECT_EQ(SecondChart.PointLongitudes, partnerPositions);
    EXPECT_EQ(CurrentAspectList, &FirstChart.AspectList);
    Stop(form);
}

QStringList SwetestOnLibraryFiles(const QStringList& arguments)
{
    return Swetest(arguments + QStringList{QStringLiteral("-edir/usr/share/libswe/ephe")});
}

double SecondsOfDay(const QString& hms)
{
    const QStringList parts = hms.split(QLatin1Char(':'));
    return parts.value(0).toDouble() * 3600 + parts.value(1).toDouble() * 60 + parts.value(2).toDouble();
}

// A horary chart scores its planets with the weights saved last: the same
// chart with every house weighing 10 points more shows each total 10 higher
// and each essential score unchanged.
TEST_F(OpeningTest, HoraryStrengthReadsTheSavedWeights)
{
    auto form = Start();
    const QString path = SettingsFolder + HoraryFileName;
    const QString record = Record("19950115095500", u'L', "19950115000000", u'H', Kyiv);
    const auto scoresWithHouseWeight = [&](int weight) {
        std::vector<int> numbers = ReadHorarySettings(path).Numbers;
        std::fill(numbers.begin() + 45, numbers.begin() + 57, weight);
        WriteStrengthHalf(path, numbers);
        ChartKind = QLatin1Char('0');
        form->ApplyUserDataString(record);
        std::vector<std::pair<int, int>> scores;
        const QRegularExpression text(QStringLiteral("^([+-]\\d+)\\[([+-]\\d+)\\]$"));
        for (int p = 1; p <= 7; ++p) {
            const QRegularExpressionMatch m = text.match(FirstChart.PlanetStrengthTexts[p]);
            EXPECT_TRUE(m.hasMatch()) << FirstChart.PlanetStrengthTexts[p].toStdString();
            scores.emplace_back(m.captured(1).toInt(), m.captured(2).toInt());
        }
        return scores;
    };
    const auto plain = scoresWithHouseWeight(10);
    const auto heavy = scoresWithHouseWeight(20);
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(heavy[i].first, plain[i].first + 10) << i + 1;
        EXPECT_EQ(heavy[i].second, plain[i].second) << i + 1;
    }
    EXPECT_EQ(FirstChart.PlanetStrengthTexts[8].left(1), QStringLiteral("+"));
    EXPECT_TRUE(FirstChart.PlanetStrengthTexts[10].isEmpty());
    Stop(form);
}

// A horary chart in Kyiv on Sunday 15 January 1995 at 09:55 local time: its
// planetary hour from the Sun's rise and set that swetest gives (disc centre,
// no refraction, as the hour arithmetic assumes), and its Moon phase from
// swetest's Sun and Moon.
TEST_F(OpeningTest, HoraryChartHourAndMoonPhase)
{
    auto form = Start();
    ChartKind = QLatin1Char('0');
    form->ApplyUserDataString(Record("19950115095500", u'L', "19950115000000", u'H', Kyiv));
    ASSERT_EQ(ChartKind, QLatin1Char('H'));
    const QStringList rise = SwetestOnLibraryFiles({QStringLiteral("-b15.1.1995"), QStringLiteral("-p0"), QStringLiteral("-rise"),
                                      QStringLiteral("-hindu"), QStringLiteral("-geopos30.516667,50.45,0"),
                                      QStringLiteral("-head")});
    const QRegularExpression times(QStringLiteral("rise\\s+\\S+\\s+(\\S+)\\s+set\\s+\\S+\\s+(\\S+)"));
    const QRegularExpressionMatch match = times.match(rise.join(QLatin1Char(' ')));
    ASSERT_TRUE(match.hasMatch()) << rise.join(QLatin1Char('\n')).toStdString();
    const double sunrise = SecondsOfDay(match.captured(1));
    const double sunset = SecondsOfDay(match.captured(2));
    const double moment = 7 * 3600 + 55 * 60; // universal time
    const int hour = static_cast<int>((moment - sunrise) / ((sunset - sunrise) / 12)) + 1;
    const int rulers[] = {1, 4, 3, 2, 7, 6, 5};
    const QString expected = QStringLiteral("1") + QString::number(rulers[(hour - 1) % 7]) + QString::number(hour);
    EXPECT_EQ(FirstChart.PlanetaryHourText, expected);

    const QStringList positions = SwetestOnLibraryFiles({QStringLiteral("-b15.1.1995"), QStringLiteral("-ut7:55:00"),
                                           QStringLiteral("-p01"), QStringLiteral("-fl"), QStringLiteral("-head")});
    ASSERT_EQ(positions.size(), 2);
    const double elongation = Norm360(positions[1].toDouble() - positions[0].toDouble());
    const struct {
        double upTo;
        char letter;
    } phases[] = {{10, 'n'}, {85, 'x'}, {95, '1'}, {170, 'g'}, {185, 'f'}, {265, 'w'}, {275, '3'}, {360, 'c'}};
    char letter = 'c';
    for (const auto& phase : phases)
        if (elongation < phase.upTo) {
            letter = phase.letter;
            break;
        }
    EXPECT_EQ(FirstChart.MoonPhaseCode.left(1), QString(QLatin1Char(letter)));
    EXPECT_EQ(FirstChart.MoonPhaseLetter, QChar(QLatin1Char(letter)).toUpper());
    EXPECT_GE(FirstChart.LunarDay, 1);
    EXPECT_LE(FirstChart.LunarDay, 30);
    // Every aspect is listed once from each of its two points.
    for (const QString& item : FirstChart.AspectList) {
        const QString mirrored = item.mid(5, 2) + item.mid(2, 3) + item.left(2);
        EXPECT_TRUE(std::any_of(FirstChart.AspectList.begin(), FirstChart.AspectList.end(),
                                [&](const QString& other) { return other.left(7) == mirrored; }))
            << item.toStdString();
    }
    EXPECT_FALSE(FirstChart.AspectList.isEmpty());
    Stop(form);
}

// Einstein's natal chart (Ulm, 14 March 1879, 10:50 universal time): swetest
// puts Mercury at 3.1438841 and Saturn at 4.1898283 degrees, a conjunction
// 1.0459442 degrees from exact, listed once from each planet.
TEST_F(OpeningTest, NatalChartHoldsTheConjunctionSwetestShows)
{
    auto form = Start();
    ChartKind = QLatin1Char('0');
    form->ApplyUserDataString(Record("18790314113000", u'S', "18790314105000", u'M', QStringLiteral("48N24010E00de01Ulm")));
    ASSERT_EQ(ChartKind, QLatin1Char('N'));
    for (const QString& key : {QStringLiteral("0300007"), QStringLiteral("0700003")}) {
        const auto found = std::find_if(FirstChart.AspectList.begin(), FirstChart.AspectList.end(),
                                        [&](const QString& item) { return item.startsWith(key); });
        ASSERT_NE(found, FirstChart.AspectList.end()) << key.toStdString();
        // Light time moves the two planets by a few arc-seconds when the
        // settings ask for true positions.
        EXPECT_NEAR(std::abs(found->mid(9).toDouble()), 1.0459442 * 3600, 60) << found->toStdString();
    }
    Stop(form);
}

// The relocated chart's header shows the clock time of its place in each
// language; the pictures are saved when ZORVANE_SHOT_DIR names a folder.
TEST_F(OpeningTest, RelocationShowsTheClockTimeInEachLanguage)
{
    const QString shots = qEnvironmentVariable("ZORVANE_SHOT_DIR");
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        UseLanguage(language);
        auto form = Start();
        form->showNormal();
        form->resize(1300, 900);
        form->ApplyUserDataString(Record("19800101000000", u'R', "20240331013000", u'R', Greenwich));
        EXPECT_EQ(ArrayToTimestamp(FirstChart.ChartTime), QStringLiteral("20240331023000")) << language.toStdString();
        if (!shots.isEmpty())
            form->grab().save(shots + QStringLiteral("/relocation-") + language + QStringLiteral(".png"));
        Stop(form);
    }
}

} // namespace
