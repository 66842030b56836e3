// The summary of a finding chart on a chart built by hand.
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "horary/FindingSummary.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Reads the section straight from the source tree, so the expected texts don't depend on which
// language is loaded.
QStringList English(const QString& section)
{
    return ReadTextLines(SourceTreeFolder() + QStringLiteral("/data/Languages/English/Strings/") + section +
                         QStringLiteral(".txt"));
}

FindingTexts Texts()
{
    FindingTexts texts;
    // The summary's texts start at the 21st line of the section: Text(6) is the line at index 26,
    // counted from 0.
    texts.Summary = English(QStringLiteral("HoraryQuestion")).mid(20);
    texts.None = QStringLiteral("none");
    const QStringList main = English(QStringLiteral("Main"));
    texts.PointNames = main.value(89).split(QLatin1Char('@'));
    // The leading separator makes entry 0 empty, so a house number is its own index: 1 gives Asc,
    // 10 gives MC.
    texts.CuspNames = QStringLiteral("@Asc@2@3@IC@5@6@Dsc@8@9@MC@11@12").split(QLatin1Char('@'));
    texts.SignNames = main.value(93).split(QLatin1Char('@'));
    texts.PointNameForms = texts.PointNames;
    return texts;
}

// Cusp h at 15 + 30 (h - 1) (15 Aries rising); Venus, the thing's
// significator, in the 2nd; Mars, the owner's, in the 1st.
ChartState Chart()
{
    ChartState chart;
    for (int house = 1; house <= 12; ++house) {
        chart.HouseCusps[house] = 15.0 + 30 * (house - 1);
        // Each cusp is also a point: house 1 at FirstCuspCode, house 12 eleven codes later.
        chart.PointLongitudes[FirstCuspCode + house - 1] = chart.HouseCusps[house];
    }
    // Entry 0 is a filler, as points count from 1: Venus is 4 (at 50), Mars 5 (at 20), Jupiter 6
    // (at 260).
    const double longitudes[] = {0, 200, 100, 140, 50, 20, 260, 300, 330, 350, 280};
    for (int p = 1; p <= 10; ++p) {
        chart.BodyLongitudes[p] = chart.PointLongitudes[p] = longitudes[p];
        // Houses are 30 degrees each from the Ascendant at 15: Venus gives 35 / 30, cut to 1, plus
        // 1, so the 2nd; Mars gives 5 / 30, so the 1st. Adding 360 keeps the dividend positive for
        // a longitude below 15.
        chart.BodyHouses[p] = static_cast<int>(std::fmod(longitudes[p] - 15 + 360, 360) / 30) + 1;
        chart.LongitudeSpeeds[p] = 1;
    }
    chart.BodyLongitudes[20] = chart.PointLongitudes[20] = 70;
    chart.BodyHouses[20] = 2;
    // One letter a point, with point p at index p - 1.
    chart.MotionLetters = QString(25, QLatin1Char('D'));
    chart.ChartUtcStamp = QStringLiteral("20260301120000");
    return chart;
}

// The significators agree with the chart and Rulers: the 1st cusp in Aries gives 5, the 2nd at 45,
// in Taurus, gives 4. A change to one of the three needs the others changed too.
FindingQuestion Question()
{
    FindingQuestion q;
    q.QuerentHouse = 1;
    q.QuesitedHouse = 2;
    q.Querent = 5;
    q.Quesited = 4;
    q.QuerentName = QStringLiteral("Mars");
    q.QuesitedName = QStringLiteral("Venus");
    return q;
}

// The ruling point of each sign, from Aries on.
const SignTable Rulers = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};

// The HTML is turned into plain text first, so that tags inside a sentence can't hide it from the
// searches below.
QString Summary(const ChartState& chart, const FindingQuestion& q = Question())
{
    QTextDocument document;
    document.setHtml(FindingSummaryHtml(chart, Rulers, QString(25, QLatin1Char('1')), q, Texts()));
    // Compared with the narrow spaces as blanks, single.
    QString text = document.toPlainText().replace(QChar(0x202F), QLatin1Char(' '));
    return text.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
}

QString Text(int i) { return Texts().Summary.value(i); }

// Positions are written with the English sign names.
class FindingSummary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before anything is overwritten: the name at 0 and the folder at 1, the order
        // TearDown reads them in.
        Saved = {LanguageName, LanguageFolder};
        LanguageName = QStringLiteral("English");
        LanguageFolder = SourceTreeFolder() + QStringLiteral("/data/Languages/English/");
        LoadLanguageStrings(LanguageName, QStringLiteral("Main"));
    }
    void TearDown() override
    {
        LanguageName = Saved[0];
        LanguageFolder = Saved[1];
        // The loaded strings outlive the test like the two globals, so they are loaded again once
        // both are back.
        LoadLanguageStrings(LanguageName, QStringLiteral("Main"));
    }
    QStringList Saved;
};

// The argument is the owner's house. For 1 the thing is in the 2nd, and the fourth house counted
// from there, itself included, is the 5th; for 10 the count runs 11, 12, 1, 2.
TEST_F(FindingSummary, ThePlaceOfTheThingIsTheFourthFromTheThingItself)
{
    EXPECT_EQ(FindingPlaceHouse(1), 5);
    EXPECT_EQ(FindingPlaceHouse(7), 11);
    EXPECT_EQ(FindingPlaceHouse(10), 2);
    EXPECT_TRUE(Summary(Chart()).contains(QString(Text(47)).replace("HHH", "5th")));
}

// The warning ends at exactly 3 degrees of the sign: 2°59' still has it. Only HouseCusps is moved,
// while the Ascendant's point longitude stays at 15.
TEST_F(FindingSummary, EarlyAscendantWarning)
{
    ChartState chart = Chart();
    chart.HouseCusps[1] = 2 + 59.0 / 60;
    EXPECT_TRUE(Summary(chart).contains(Text(53)));
    chart.HouseCusps[1] = 3.0;
    EXPECT_FALSE(Summary(chart).contains(Text(53)));
}

TEST_F(FindingSummary, SignificatorOnItsCusp)
{
    ChartState chart = Chart();
    chart.BodyLongitudes[4] = chart.PointLongitudes[4] = 45.5; // on the 2nd cusp
    EXPECT_TRUE(Summary(chart).contains(QString(Text(6)).replace("HHH", "2nd")));
    // Speed and motion letter are changed together so the chart agrees with itself; the retrograde
    // sentence must then replace the direct one, not join it.
    chart.LongitudeSpeeds[4] = -0.3;
    chart.MotionLetters[3] = QLatin1Char('R');
    const QString retrograde = Summary(chart);
    EXPECT_TRUE(retrograde.contains(QString(Text(10)).replace("HHH", "2nd")));
    EXPECT_FALSE(retrograde.contains(QString(Text(6)).replace("HHH", "2nd")));
}

TEST_F(FindingSummary, AspectsBeyondTheOppositionReadAsTheirOwnAngle)
{
    // Jupiter 240 degrees on from Venus (at 50): 120 degrees the other way.
    ChartState chart = Chart();
    // 170.5 - 50 is 120.5, half a degree from exact; measured the other way round it is 239.5,
    // which must not be shown as 240.
    chart.BodyLongitudes[6] = chart.PointLongitudes[6] = 170.5;
    const QString text = Summary(chart);
    EXPECT_TRUE(text.contains(QStringLiteral("Venus ·120· Jupiter"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("·240·")));
}

TEST_F(FindingSummary, TheMoonsNextAspectToTheNodeNamesBothNodes)
{
    ChartState chart = Chart();
    // The aspect at 18:00 follows the chart's 12:00 and comes before the closing stamp. The South
    // Node lies opposite the North, so 60 to one is 180 - 60 = 120 to the other.
    chart.MoonSignAspects = {QStringLiteral("20260301000000"), QStringLiteral("2026030118000011060"),
                             QStringLiteral("20260303000000")};
    const QString text = Summary(chart);
    EXPECT_TRUE(text.contains(QStringLiteral("Moon ·60· North Node, Moon ·120· South Node")))
        << text.toStdString();
}

TEST_F(FindingSummary, ASignificatorWithoutPositionIsNone)
{
    ChartState chart = Chart();
    // A longitude of -1 with house 0 stands for a point without a position.
    chart.PointLongitudes[4] = -1;
    chart.BodyHouses[4] = 0;
    const QString text = Summary(chart);
    EXPECT_TRUE(text.contains(Text(4) + QStringLiteral(" none"))) << text.toStdString();
    // The start of the sentence is enough to show that no cusp is claimed for the missing point.
    EXPECT_FALSE(text.contains(Text(6).left(20)));
}

} // namespace
