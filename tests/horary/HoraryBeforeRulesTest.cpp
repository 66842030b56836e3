// The shipped rule files of the considerations before judgement: every token
// is one the evaluator reads, the languages hold the same rules, and the rules
// hold where they should on charts built by hand.
#include "calculation/FactorFormulas.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "horary/Strictures.h"
#include "support/ShippedLanguages.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QStringList RuleFiles = {"HoraryFormulas.txt", "FindingFormulas.txt"};

QStringList ShippedRules(const QString& language, const QString& file)
{
    const QStringList lines = ReadTextLines(ShippedLanguagesFolder + language + "/Report/" + file);
    EXPECT_FALSE(lines.isEmpty()) << (language + '/' + file).toStdString();
    return lines;
}

QStringList RuleLines(const QStringList& lines)
{
    QStringList rules;
    for (const QString& line : lines) {
        if (Trim(line).startsWith(QLatin1Char('[')))
            rules << Trim(line);
    }
    return rules;
}

TEST(ShippedStrictures, EveryTokenIsReadByTheEvaluatorAndEveryRuleHasText)
{
    for (const QString& language : ShippedLanguages) {
        for (const QString& file : RuleFiles) {
            const QStringList lines = ShippedRules(language, file);
            EXPECT_GE(RuleLines(lines).size(), 10) << file.toStdString();
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const std::string at = (language + '/' + file + ':' + QString::number(i + 1)).toStdString();
                if (!Trim(lines[i]).startsWith(QLatin1Char('[')))
                    continue;
                EXPECT_EQ(MalformedFactorTokens(Trim(lines[i])), QStringList()) << at;
                const QString next = Trim(lines.value(i + 1));
                EXPECT_FALSE(next.isEmpty() || next.startsWith(QLatin1Char('['))) << at << ": a rule without text";
            }
        }
    }
}

TEST(ShippedStrictures, EveryLanguageHoldsTheSameRules)
{
    for (const QString& file : RuleFiles) {
        const QStringList english = RuleLines(ShippedRules("English", file));
        for (const QString& language : ShippedLanguages)
            EXPECT_EQ(RuleLines(ShippedRules(language, file)), english) << (language + '/' + file).toStdString();
    }
}

// Cusp h at 15 + 30 (h - 1) degrees (15° Aries rising), every body direct,
// no aspect, no void Moon, no planetary hour. Nothing troubles the judgement:
// the Ascendant is in mid-sign, the Moon at 10° Cancer, Saturn in the 4th,
// Venus (ruler of the 7th) in Taurus, Mars (ruler of the 1st) far from the Sun.
ChartState QuietChart()
{
    ChartState chart;
    //                                       Sun   Moon  Merc  Venus Mars  Jup   Sat   Ura   Nep   Plu
    const std::vector<double> longitudes = {160.0, 100.0, 140.0, 45.0, 250.0, 300.0, 110.0, 20.0, 350.0, 290.0};
    for (int body = 1; body <= 10; ++body) {
        chart.PointLongitudes[body] = longitudes[body - 1];
        chart.BodyLongitudes[body] = longitudes[body - 1];
        chart.BodyHouses[body] = static_cast<int>(Norm360(longitudes[body - 1] - 15) / 30) + 1;
    }
    for (int house = 1; house <= 12; ++house) {
        chart.HouseCusps[house] = 15.0 + 30 * (house - 1);
        chart.PointLongitudes[FirstCuspCode + house - 1] = chart.HouseCusps[house];
    }
    chart.MotionLetters = QString(BodyCount, QLatin1Char('D'));
    chart.ChartGender = QLatin1Char('N');
    return chart;
}

// Character p - 1 is the motion of body p.
void SetRetrograde(ChartState& chart, int body)
{
    chart.MotionLetters[body - 1] = QLatin1Char('R');
}

void PutBody(ChartState& chart, int body, double longitude, int house)
{
    chart.PointLongitudes[body] = longitude;
    chart.BodyLongitudes[body] = longitude;
    chart.BodyHouses[body] = house;
}

// Aries Mars, Taurus Venus, ... Pisces Jupiter; the exalted planets beside them.
const std::array<SignTable, 4> TraditionalRulers = {SignTable{5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6}, SignTable{},
                                                    SignTable{1, 2, 0, 6, 0, 3, 7, 0, 0, 5, 0, 4}, SignTable{}};

QStringList Listed(const QString& language, const QString& file, const ChartState& chart)
{
    const QStringList critical;
    const FactorChart factors{chart, TraditionalRulers, critical};
    return ListStrictures(ShippedRules(language, file),
                          [&factors](const QString& token) { return IsFactor(token, factors); });
}

// The first text line of the rule written as Rule in the file.
QString TextOfRule(const QString& language, const QString& file, const QString& rule)
{
    const QStringList lines = ShippedRules(language, file);
    const qsizetype at = lines.indexOf(rule);
    return at >= 0 ? StrictureBullet + lines.value(at + 1) : QString();
}

TEST(ShippedStrictures, AQuietChartHasNoStricture)
{
    for (const QString& language : ShippedLanguages)
        EXPECT_EQ(Listed(language, "HoraryFormulas.txt", QuietChart()), QStringList()) << language.toStdString();
}

TEST(ShippedStrictures, TheRulesThatHoldAreListed)
{
    struct Case {
        const char* What;
        std::function<void(ChartState&)> Change;
        QString Rule;
        bool First = true; // the only rule that holds, or the first listed
    };
    const std::vector<Case> cases = {
        {"Saturn in the 1st", [](ChartState& c) { PutBody(c, 7, 20.0, 1); }, "[P-07.H01]+[P-07.RET}"},
        {"Saturn retrograde in the 1st",
         [](ChartState& c) {
             PutBody(c, 7, 20.0, 1);
             SetRetrograde(c, 7);
         },
         "[P-07.H01]+[P-07.RET]"},
        {"Saturn in the 7th", [](ChartState& c) { PutBody(c, 7, 200.0, 7); }, "[P-07.H07]"},
        {"the Moon void of course", [](ChartState& c) { c.MoonVoidText = QStringLiteral("x"); }, "[VOC]"},
        {"the Moon in the via combusta", [](ChartState& c) { PutBody(c, 2, 210.5, 7); }, "[P-02.195.225]"},
        {"the Moon late in Scorpio", [](ChartState& c) { PutBody(c, 2, 238.2, 8); }, "[P-02.237.240]"},
        // The last degree of Gemini is the latest of its late degrees.
        {"the Moon in the last degree of Gemini", [](ChartState& c) { PutBody(c, 2, 89.5, 3); }, "[P-02.087.090]",
         false},
        {"the Moon in the last degree", [](ChartState& c) { PutBody(c, 2, 59.5, 2); }, "[P-02.G30]"},
        {"the Ascendant too early",
         [](ChartState& c) {
             c.HouseCusps[1] = 1.5;
             c.PointLongitudes[FirstCuspCode] = 1.5;
         },
         "[C-01.G02]"},
        {"the Ascendant too late",
         [](ChartState& c) {
             c.HouseCusps[1] = 29.9;
             c.PointLongitudes[FirstCuspCode] = 29.9;
         },
         "[C-01.G30]"},
        {"the ruler of the 7th retrograde", [](ChartState& c) { SetRetrograde(c, 4); }, "[R-07.RET]"},
        {"the ruler of the 7th in its detriment", [](ChartState& c) { PutBody(c, 4, 215.0, 7); }, "[R-07.SID]"},
        {"the ruler of the 7th in its fall", [](ChartState& c) { PutBody(c, 4, 170.0, 6); }, "[R-07.SIF]"},
        {"the ruler of the Ascendant with the Sun",
         [](ChartState& c) { c.AspectText = QStringLiteral("$0500001a0300$0100005a0300"); }, "[R01.000.P01]"},
        {"the hour ruler unlike the ruler of the Ascendant",
         [](ChartState& c) { c.PlanetaryHourText = QStringLiteral("649"); }, // Venus's hour: Taurus, Mars in Sagittarius
         "[P99.SAM.P04]+[R01.SAM.P04}+[R01.SAM.P02}+[P99.TRI.R01}"},
    };
    for (const QString& language : ShippedLanguages) {
        for (const Case& c : cases) {
            ChartState chart = QuietChart();
            c.Change(chart);
            const QString text = TextOfRule(language, "HoraryFormulas.txt", c.Rule);
            ASSERT_FALSE(text.isEmpty()) << c.What;
            const QStringList listed = Listed(language, "HoraryFormulas.txt", chart);
            EXPECT_TRUE(listed.contains(text)) << language.toStdString() << ": " << c.What;
            if (c.First) {
                EXPECT_EQ(listed.first(), text) << language.toStdString() << ": " << c.What;
            }
        }
    }
}

TEST(ShippedStrictures, HourRulerOfTheAscendantRulersNatureIsRadical)
{
    // Mars rules the Ascendant (Aries rising) from Sagittarius. The Sun (hot
    // and dry like Mars) in Virgo and Saturn in Cancer are of another
    // triplicity; only Saturn, cold and dry, disagrees in nature too.
    struct Case {
        const char* What;
        QString Hour;
        bool Stricture;
    };
    const std::vector<Case> cases = {
        {"the Sun's hour", QStringLiteral("619"), false},
        {"Mars's own hour", QStringLiteral("659"), false},
        {"Saturn's hour", QStringLiteral("679"), true},
        {"the Moon's hour", QStringLiteral("629"), true},
    };
    for (const QString& language : ShippedLanguages) {
        for (const Case& c : cases) {
            ChartState chart = QuietChart();
            chart.PlanetaryHourText = c.Hour;
            EXPECT_EQ(Listed(language, "HoraryFormulas.txt", chart).isEmpty(), !c.Stricture)
                << language.toStdString() << ": " << c.What;
        }
    }
}

TEST(ShippedStrictures, AFindingChartIsDescribed)
{
    ChartState chart = QuietChart();
    // Taurus on the 2nd: Venus rules the thing lost; here in the 1st, in Aries.
    PutBody(chart, 4, 20.0, 1);
    for (const QString& language : ShippedLanguages) {
        const QStringList listed = Listed(language, "FindingFormulas.txt", chart);
        EXPECT_TRUE(listed.contains(TextOfRule(language, "FindingFormulas.txt", "[R-02.H01]")))
            << language.toStdString();
        EXPECT_TRUE(listed.contains(TextOfRule(language, "FindingFormulas.txt", "[R-02.H17]")))
            << language.toStdString();
        EXPECT_TRUE(listed.contains(TextOfRule(language, "FindingFormulas.txt", "[R-02.S13]")))
            << language.toStdString();
        EXPECT_FALSE(listed.contains(TextOfRule(language, "FindingFormulas.txt", "[R-02.S14]")))
            << language.toStdString();
    }
}

TEST(ShippedStrictures, TheLostThingHasItsTraditionalRulerOnly)
{
    // Scorpio on the 2nd: Mars signifies the thing lost, never Pluto, though
    // the chart settings name Pluto Scorpio's co-ruler.
    ChartState chart = QuietChart();
    for (int house = 1; house <= 12; ++house) {
        chart.HouseCusps[house] = 195.0 + 30 * (house - 1) - (house > 6 ? 360 : 0);
        chart.PointLongitudes[FirstCuspCode + house - 1] = chart.HouseCusps[house];
    }
    PutBody(chart, 10, 200.0, 1); // Pluto in the 1st
    PutBody(chart, 5, 300.0, 4);  // Mars in the 4th
    std::array<SignTable, 4> rulers = TraditionalRulers;
    rulers[1] = SignTable{0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 8, 9};
    const QStringList critical;
    const FactorChart factors{chart, rulers, critical};
    for (const QString& language : ShippedLanguages) {
        const QStringList listed = ListStrictures(ShippedRules(language, "FindingFormulas.txt"),
                                                  [&factors](const QString& token) { return IsFactor(token, factors); });
        EXPECT_FALSE(listed.contains(TextOfRule(language, "FindingFormulas.txt", "[R-02.H01]")))
            << language.toStdString();
        EXPECT_TRUE(listed.contains(TextOfRule(language, "FindingFormulas.txt", "[R-02.H04]")))
            << language.toStdString();
    }
}

} // namespace
