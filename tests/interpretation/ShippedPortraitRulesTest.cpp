// The shipped portrait rules: every formula is one the evaluator reads, every
// rule carries a marker and a weight, the three languages hold the same rules
// in the same order, the files are read as the report reads them, and on real
// charts the rules hold where an astrologer counting by hand expects them to.
#include "MeaningFixture.h"

#include "calculation/FactorFormulas.h"
#include "interpretation/ReportTexts.h"
#include "support/ShippedLanguages.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {


QString PortraitPath(const QString& language)
{
    return ShippedLanguagesFolder + language + QStringLiteral("/Report/Portrait.txt");
}

QByteArray PortraitBytes(const QString& language)
{
    QFile file(PortraitPath(language));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language.toStdString();
    return file.readAll();
}

// The lines as the report sees them: through the program's own reader.
QStringList PortraitLines(const QString& language)
{
    const std::optional<ReportText> text = ReadReportText(PortraitPath(language), LegacyCodePageOf(language));
    EXPECT_TRUE(text) << language.toStdString();
    return text ? text->Lines() : QStringList();
}

// A rule as the report reads it: a line opening with "[", "{" or "(" that
// holds two blanks; the formula before them, the text after.
struct PortraitRule {
    QString Formula;
    QString Text;
    int Line = 0; // 1-based, for messages
};

bool IsRuleLine(const QString& line)
{
    return (line.startsWith(QLatin1Char('[')) || line.startsWith(QLatin1Char('{')) || line.startsWith(QLatin1Char('(')))
        && line.contains(QStringLiteral("  "));
}

// Every line after the first, which the report never reads.
std::vector<PortraitRule> PortraitRules(const QStringList& lines)
{
    std::vector<PortraitRule> rules;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!IsRuleLine(line))
            continue;
        const qsizetype gap = line.indexOf(QStringLiteral("  "));
        rules.push_back({line.left(gap), line.mid(gap + 2), static_cast<int>(i + 1)});
    }
    return rules;
}

// What a rule counts for: its marker and its weight, the number of "*" in the line.
QString MarkerAndWeight(const PortraitRule& rule)
{
    const QString marker = rule.Text.left(3);
    return marker + QString::number((rule.Formula + rule.Text).count(QLatin1Char('*')));
}

// The shape of a file: "$" for a group title, "" for an empty line, "r" for a rule.
QStringList Shape(const QStringList& lines)
{
    QStringList shape;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        shape << (line.isEmpty() ? QString() : line.startsWith(QLatin1Char('$')) ? QStringLiteral("$") : QStringLiteral("r"));
    }
    return shape;
}

TEST(ShippedPortraitRules, AreUtf8AsTheReportReadsThem)
{
    for (const QString& language : ShippedLanguages) {
        const QByteArray bytes = PortraitBytes(language);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        EXPECT_FALSE(utf8.hasError()) << language.toStdString() << ": not valid UTF-8";
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << language.toStdString();
        // Valid UTF-8 is never taken for the legacy code page of the language.
        EXPECT_EQ(DecodeReportBytes(bytes, LegacyCodePageOf(language)), text) << language.toStdString();
        EXPECT_FALSE(bytes.contains('\n') && bytes.count("\r\n") != bytes.count('\n'))
            << language.toStdString() << ": a line break other than CR LF";
    }
}

TEST(ShippedPortraitRules, EveryRuleIsReadByTheEvaluatorWithAMarkerAndAWeight)
{
    static const QRegularExpression wellWritten(QStringLiteral("^\\[[+0-]\\] \\S.*\\S \\*{1,3}$"));
    for (const QString& language : ShippedLanguages) {
        const QStringList lines = PortraitLines(language);
        const std::vector<PortraitRule> rules = PortraitRules(lines);
        EXPECT_GE(rules.size(), 150u) << language.toStdString();
        EXPECT_LE(rules.size(), 250u) << language.toStdString();
        for (const PortraitRule& rule : rules) {
            const std::string at = (language + ":" + QString::number(rule.Line)).toStdString();
            EXPECT_EQ(MalformedFactorTokens(rule.Formula), QStringList()) << at;
            EXPECT_TRUE(wellWritten.match(rule.Text).hasMatch()) << at << ": " << rule.Text.toStdString();
            // A "*" in the formula (a partile mark) would count towards the weight.
            EXPECT_FALSE(rule.Formula.contains(QLatin1Char('*'))) << at;
        }
        // Every other line is a group title or an empty line: nothing is shown by accident.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            EXPECT_TRUE(line.isEmpty() || line.startsWith(QLatin1Char('$')) || IsRuleLine(line))
                << language.toStdString() << ':' << i + 1 << ": " << line.toStdString();
        }
    }
}

TEST(ShippedPortraitRules, EveryLanguageHoldsTheSameRulesInTheSameOrder)
{
    const QStringList englishLines = PortraitLines("English");
    const std::vector<PortraitRule> english = PortraitRules(englishLines);
    for (const QString& language : ShippedLanguages) {
        const QStringList lines = PortraitLines(language);
        const std::vector<PortraitRule> rules = PortraitRules(lines);
        EXPECT_EQ(Shape(lines), Shape(englishLines)) << language.toStdString();
        ASSERT_EQ(rules.size(), english.size()) << language.toStdString();
        for (size_t i = 0; i < rules.size(); ++i) {
            EXPECT_EQ(rules[i].Formula, english[i].Formula) << language.toStdString() << ':' << rules[i].Line;
            EXPECT_EQ(MarkerAndWeight(rules[i]), MarkerAndWeight(english[i]))
                << language.toStdString() << ':' << rules[i].Line;
        }
    }
    QStringList formulas;
    for (const PortraitRule& rule : english) {
        EXPECT_FALSE(formulas.contains(rule.Formula)) << "the same rule twice: " << rule.Formula.toStdString();
        formulas << rule.Formula;
    }
}

// Public birth data, the positions checked against swetest: Einstein (Ulm,
// 14 March 1879, 10:50 UT), Marie Curie (Warsaw, 7 November 1867, 10:36 UT),
// and noon at London on 5 February 1962, when seven bodies stood in Aquarius.
class PortraitOnRealCharts : public MeaningFixture {
protected:
    void SetUp() override
    {
        MeaningFixture::SetUp();
        rulers = LoadChartSettingsValue(QLatin1Char('N')).Rulers;
        aquarius = ComputeNatalChart({1962, 2, 5, 12, 0, 0}, 51.5, -0.13, QLatin1Char('M'));
    }

    QStringList Holding(const ChartState& chart) const
    {
        const QStringList criticalDegrees;
        const FactorChart factors{chart, rulers, criticalDegrees};
        QStringList held;
        for (const PortraitRule& rule : PortraitRules(PortraitLines("English"))) {
            if (IsFactors(rule.Formula, factors))
                held << rule.Formula;
        }
        return held;
    }

    static void Expect(const QStringList& held, const QStringList& holds, const QStringList& fails, const char* chart)
    {
        const QStringList all = [] {
            QStringList formulas;
            for (const PortraitRule& rule : PortraitRules(PortraitLines("English")))
                formulas << rule.Formula;
            return formulas;
        }();
        for (const QString& formula : holds) {
            EXPECT_TRUE(all.contains(formula)) << "no such rule: " << formula.toStdString();
            EXPECT_TRUE(held.contains(formula)) << chart << " should match " << formula.toStdString();
        }
        for (const QString& formula : fails) {
            EXPECT_TRUE(all.contains(formula)) << "no such rule: " << formula.toStdString();
            EXPECT_FALSE(held.contains(formula)) << chart << " should not match " << formula.toStdString();
        }
    }

    std::array<SignTable, 4> rulers{};
    ChartState aquarius;
};

// Einstein: Sun 23° Pisces, Mercury 3°, Venus 17° and Saturn 4° Aries all in
// the 10th (MC 12° Pisces, 11th cusp 18° Aries); Moon 14° Sagittarius in the
// 6th at declination -26°; Cancer rising, so the Moon rules the chart; Mars
// 27° Capricorn exalted, Venus in Aries in detriment, Saturn in Aries in fall;
// only Uranus retrograde; the Moon 261° ahead of the Sun (disseminating).
TEST_F(PortraitOnRealCharts, EinsteinHasATenthHouseStelliumAndAnOutOfBoundsMoon)
{
    Expect(Holding(einstein),
           {"[H10.M04]", "[P-01.S16]+[P-02.S13]", "[P-01.S19]+[P-02.S19]", "[C-01.S16]", "[C-01.S17]",
            "[R-01.H06]", "[P-05.SIE]", "[P-04.SID]", "[P-07.SIF]", "[P-01.U10]", "[P-03.U10]", "[P-04.U10]",
            "[P-07.U10]", "[P-01.H13]", "[P-02.D24]", "[MPW]"},
           {"[H01.M04]", "[H09.M04]", "[P-01.S16]+[P-02.S16]", "[R-01.H10]", "[P-01.H14]", "[P-00.RET}",
            "[P-00.S13}", "[P-00.S14}", "[P-00.S15}", "[P-00.S16}", "[P-01.U01]", "[P-02.U01]", "[MPF]",
            "[P01.SGN.P03]+[P01.SGN.P04]+[P01.SGN.P07]"},
           "Einstein");
}

// Marie Curie: Sun 14°, Venus 25°, Saturn 25° and Mars 29° Scorpio, a
// stellium with Mercury at 6° Sagittarius outside it; Capricorn rising, its
// ruler Saturn in the 10th; Moon 16° Pisces; Mars at home in Scorpio,
// Mercury in Sagittarius and Venus in Scorpio in detriment; Uranus, Neptune
// and Pluto retrograde, Jupiter and Saturn direct; the Moon 122° ahead (gibbous).
TEST_F(PortraitOnRealCharts, CurieHasAScorpioStelliumAroundTheSun)
{
    Expect(Holding(curie),
           {"[P01.SGN.P04]+[P01.SGN.P05]+[P01.SGN.P07]", "[H10.M04]", "[P-01.S16]+[P-02.S16]", "[C-01.S14]",
            "[R-01.H10]", "[P-05.SIR]", "[P-03.SID]", "[P-04.SID]", "[P-01.H13]", "[MPG]"},
           {"[P01.SGN.P03]+[P01.SGN.P04]+[P01.SGN.P05]", "[P01.SGN.P03]+[P01.SGN.P04]+[P01.SGN.P07]",
            "[P-01.S16]+[P-02.S16]+[C-01.S16]", "[P-06.RET]+[P-07.RET]+[P-08.RET]+[P-09.RET]+[P-10.RET]",
            "[P-00.RET}", "[P-00.S16}", "[P-00.S17}", "[P-00.S19}", "[MPN]"},
           "Curie");
}

// 5 February 1962, 12:00 UT, London: Sun 16°, Moon 23°, Mercury 16°, Venus
// 18°, Jupiter 18°, Mars 2° and Saturn 4° Aquarius; Uranus in Leo, Neptune in
// Scorpio, Pluto in Virgo, so no body in a cardinal sign; Gemini rising, its
// ruler Mercury in the 10th with the Sun, Moon, Venus and Jupiter (MC 12°
// Aquarius, 11th cusp 10° Pisces).
TEST_F(PortraitOnRealCharts, SevenBodiesInAquariusMakeStelliumsAndLeaveTheCardinalCrossEmpty)
{
    Expect(Holding(aquarius),
           {"[H10.M04]", "[P01.SGN.P03]+[P01.SGN.P04]+[P01.SGN.P02]", "[P01.SGN.P03]+[P01.SGN.P04]+[P01.SGN.P05]",
            "[P01.SGN.P03]+[P01.SGN.P04]+[P01.SGN.P06]", "[P01.SGN.P03]+[P01.SGN.P04]+[P01.SGN.P07]",
            "[P01.SGN.P05]+[P01.SGN.P06]+[P01.SGN.P07]", "[P-01.S15]+[P-02.S15]+[C-01.S15]", "[P-00.S17}",
            "[R-01.H10]", "[P-01.S18]+[P-02.S18]", "[P-01.H13]"},
           {"[H09.M04]", "[P01.SGN.P03]+[P01.SGN.P04]+[P01.SGN.P08]", "[P-00.S13}", "[P-00.S14}", "[P-00.S15}",
            "[P-00.S16}", "[P-00.S18}", "[P-00.S19}", "[P-01.S18]+[P-02.S18]+[C-01.S18]", "[P-01.H14]"},
           "5 February 1962");
}

} // namespace
