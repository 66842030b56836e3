// The shipped predisposition rules: one file read by two readers, the
// interpretation report (groups from a "$" title to an empty line, the first
// line never read) and the animation window (colour groups from "[1]".."[7]"
// to "[0]", blocks closed by an empty line). Every token is one the evaluator
// reads, the three languages hold the same rules in the same places, and on
// real charts the rules that should hold do.
#include "MeaningFixture.h"

#include "calculation/FactorFormulas.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "interpretation/ReportTexts.h"
#include "support/ShippedLanguages.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

const QStringList LanguageNames = {"English", "Russian", "Ukrainian"};

QString RulePath(const QString& language)
{
    return ShippedLanguagesFolder + language + QStringLiteral("/Report/Predisposition.txt");
}

QStringList RuleFileLines(const QString& language)
{
    const QStringList lines = ReadTextLines(RulePath(language));
    EXPECT_GT(lines.size(), 2) << language.toStdString();
    return lines;
}

// Both readers take a line that begins with one of these and holds two blanks
// as a rule: the formula before the first two blanks, the text after them.
bool IsRule(const QString& line)
{
    return (line.startsWith(QLatin1Char('[')) || line.startsWith(QLatin1Char('{'))
            || line.startsWith(QLatin1Char('(')))
        && line.contains(QStringLiteral("  "));
}

QString FormulaOf(const QString& rule)
{
    return rule.left(rule.indexOf(QStringLiteral("  ")));
}

QString TextOf(const QString& rule)
{
    return rule.mid(rule.indexOf(QStringLiteral("  ")) + 2);
}

// "[d]": the animation's colour lines, "[0]" closing a colour group.
bool IsColourLine(const QString& line)
{
    return line.size() == 3 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))
        && line.at(1).isDigit();
}

// The kind of every line and what both readers act on (a rule's formula, a
// colour digit), without the language's own wording: equal for every language.
QStringList Skeleton(const QStringList& lines)
{
    QStringList skeleton;
    for (const QString& raw : lines.mid(1)) {
        const QString line = Trim(raw);
        if (line.isEmpty())
            skeleton << QStringLiteral("empty");
        else if (IsColourLine(line))
            skeleton << line;
        else if (line.startsWith(QLatin1Char('$')))
            skeleton << QStringLiteral("title");
        else if (line.startsWith(QLatin1Char('~')))
            skeleton << QStringLiteral("banner");
        else if (IsRule(line))
            skeleton << FormulaOf(line);
        else
            skeleton << QStringLiteral("other: ") + line;
    }
    return skeleton;
}

struct RuleGroup {
    QString Title;
    QStringList Formulas;
    bool operator==(const RuleGroup&) const = default;
};

// The groups as the report numbers them: a "$" title starts one, an empty
// line ends it; the first line is never read, and the report ends the text
// with an empty line of its own. A rule outside a group goes to a group
// without a title.
std::vector<RuleGroup> ReportGroups(const QStringList& lines)
{
    std::vector<RuleGroup> groups;
    bool open = false;
    for (const QString& raw : lines.mid(1) + QStringList{QString()}) {
        const QString line = Trim(raw);
        if (line.startsWith(QLatin1Char('$'))) {
            groups.push_back({line.mid(1), {}});
            open = true;
        } else if (IsRule(line)) {
            if (!open)
                groups.push_back({});
            open = true;
            groups.back().Formulas << FormulaOf(line);
        } else if (line.isEmpty()) {
            open = false;
        }
    }
    return groups;
}

// The blocks as the animation writes them: only inside a colour group, a "$"
// title written at once, rules held until an empty line or "[0]" closes the
// block. A block closed with nothing in it would show a stray "none" line.
std::vector<RuleGroup> AnimationBlocks(const QStringList& lines, bool& analysed)
{
    std::vector<RuleGroup> blocks;
    analysed = false;
    bool coloured = false;
    RuleGroup block;
    for (const QString& raw : lines) {
        const QString line = Trim(raw);
        if (line == QStringLiteral("[0]"))
            analysed = true;
        if (IsColourLine(line) && line != QStringLiteral("[0]")) {
            coloured = coloured || (line.at(1) >= QLatin1Char('1') && line.at(1) <= QLatin1Char('7'));
            continue;
        }
        if (!coloured)
            continue;
        if (line.startsWith(QLatin1Char('$'))) {
            block.Title = line.mid(1);
        } else if (IsRule(line)) {
            block.Formulas << FormulaOf(line);
        } else if (line.isEmpty() || line == QStringLiteral("[0]")) {
            blocks.push_back(block);
            block = {};
            coloured = line != QStringLiteral("[0]");
        }
    }
    return blocks;
}

TEST(ShippedPredisposition, IsCleanUtf8WithCrLfAndReadsBackThroughTheReportReader)
{
    for (const QString& language : LanguageNames) {
        const std::string where = language.toStdString();
        const QByteArray bytes = ReadFileBytes(RulePath(language));
        ASSERT_FALSE(bytes.isEmpty()) << where;
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << where << ": a byte-order mark";
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        ASSERT_FALSE(utf8.hasError()) << where << ": not valid UTF-8";
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << where;
        EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n"))) << where << ": a bare LF";
        EXPECT_EQ(text.count(QLatin1Char('\r')), text.count(QStringLiteral("\r\n"))) << where << ": a bare CR";
        // The report reads the file through the texts' reader, with the
        // language's legacy code page for files that are not UTF-8.
        const std::optional<ReportText> read = ReadReportText(RulePath(language), LegacyCodePageOf(language));
        ASSERT_TRUE(read) << where;
        EXPECT_EQ(read->Lines(), RuleFileLines(language)) << where;
    }
}

TEST(ShippedPredisposition, EveryRuleIsReadByTheEvaluatorAndHasItsText)
{
    for (const QString& language : LanguageNames) {
        const QStringList lines = RuleFileLines(language);
        int rules = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const std::string at = (language + QStringLiteral(":") + QString::number(i + 1)).toStdString();
            const QString& line = lines[i];
            EXPECT_EQ(line, Trim(line)) << at << ": blanks around the line";
            if (!IsRule(line))
                continue;
            ++rules;
            const QString formula = FormulaOf(line);
            EXPECT_EQ(MalformedFactorTokens(formula), QStringList()) << at;
            // The report's typography rewrites every hyphen of a line before it
            // is split into formula and text; a dot asks for no aspect condition
            // just as well.
            EXPECT_FALSE(formula.contains(QLatin1Char('-'))) << at;
            const QString text = TextOf(line);
            EXPECT_FALSE(text.isEmpty() || text.front().isSpace()) << at << ": a rule without text";
            // '*' is the report's weight mark and '"' gets a font of its own.
            EXPECT_FALSE(text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('"'))) << at;
        }
        EXPECT_GE(rules, 150) << language.toStdString();
        EXPECT_LE(rules, 250) << language.toStdString();
    }
}

TEST(ShippedPredisposition, EveryLanguageHoldsTheSameRulesInTheSamePlaces)
{
    const QStringList english = Skeleton(RuleFileLines("English"));
    for (const QString& line : english)
        EXPECT_FALSE(line.startsWith(QStringLiteral("other: "))) << line.toStdString() << ": shown by the report only";
    for (const QString& language : LanguageNames)
        EXPECT_EQ(Skeleton(RuleFileLines(language)), english) << language.toStdString();
    // No formula twice: each rule has its own text.
    QStringList formulas;
    for (const QString& line : RuleFileLines("English")) {
        if (IsRule(line))
            formulas << FormulaOf(line);
    }
    const qsizetype count = formulas.size();
    formulas.removeDuplicates();
    EXPECT_EQ(formulas.size(), count);
}

TEST(ShippedPredisposition, ReportAndAnimationReadTheSameGroups)
{
    for (const QString& language : LanguageNames) {
        const std::string where = language.toStdString();
        const QStringList lines = RuleFileLines(language);
        // The first line is a note: the report skips it, the animation passes
        // over a line that is no title, rule, colour or empty line.
        const QString note = Trim(lines.value(0));
        ASSERT_FALSE(note.isEmpty()) << where;
        EXPECT_FALSE(QStringLiteral("[{($~%0").contains(note.front())) << where;

        const std::vector<RuleGroup> report = ReportGroups(lines);
        bool analysed = false;
        const std::vector<RuleGroup> animation = AnimationBlocks(lines, analysed);
        EXPECT_TRUE(analysed) << where << ": the animation analyses a file only when it holds [0]";
        EXPECT_GE(report.size(), 15u) << where;
        for (const RuleGroup& group : report) {
            EXPECT_FALSE(group.Title.isEmpty()) << where << ": rules without a group title";
            EXPECT_FALSE(group.Formulas.isEmpty()) << where << ' ' << group.Title.toStdString() << ": no rule";
        }
        // Every group of the report is a block of the animation, in order, and
        // the animation writes no block the report does not have.
        EXPECT_EQ(animation, report) << where;
    }
}

// Natal charts of Einstein (a man) and Marie Curie (a woman), computed by the
// program's pipeline with Placidus houses. The positions the rules below rest
// on were read from swetest (-house10.0,48.4,P and -house21.0,52.25,P):
//   Einstein: Sun 23°30' Pisces in the 10th, Moon 14°32' Sagittarius in the
//     6th, Mercury 3°09' and Saturn 4°11' Aries in the 10th, Venus 17° Aries in
//     the 10th, Mars 26°55' Capricorn in the 7th, Jupiter 27°29' Aquarius in the
//     9th, true node 2°44' Aquarius in the 8th; Ascendant 11°39' Cancer, 2nd
//     cusp 28°37' Cancer, 6th cusp 3°07' Sagittarius, MC 12°50' Pisces.
//   Curie: Sun 14°35' Scorpio in the 9th (MC 18°37' Scorpio), Moon 16°29'
//     Pisces, Mercury 6°38' Sagittarius, Venus 25°34', Mars 29°37' and Saturn
//     25°16' Scorpio, all three with Mercury in the 10th, Jupiter 28°00'
//     Aquarius in the 1st, Uranus 12°44' Cancer in the 7th (cusp 12°02'), true
//     node 12°22' Virgo in the 8th; Ascendant 12°02' Capricorn.
class PredispositionOnRealCharts : public MeaningFixture {
protected:
    // Column 1 the traditional rulers, column 2 the modern co-rulers.
    const std::array<SignTable, 4> Rulers = {Traditional, Modern, SignTable{}, SignTable{}};
    const QStringList NoCriticalDegrees{};

    bool Holds(const ChartState& chart, const QString& formula) const
    {
        return IsFactors(formula, FactorChart{chart, Rulers, NoCriticalDegrees});
    }

    int HoldingRules(const ChartState& chart) const
    {
        int count = 0;
        for (const QString& line : RuleFileLines("English")) {
            if (IsRule(line) && Holds(chart, FormulaOf(line)))
                ++count;
        }
        return count;
    }
};

TEST_F(PredispositionOnRealCharts, HandCheckedRulesHoldOrFail)
{
    struct Case {
        const char* Chart;
        const char* Formula;
        bool Expected;
        const char* Why;
    };
    const std::vector<Case> cases = {
        {"Einstein", "[P.01.S16]", true, "Sun in Pisces, a water sign"},
        {"Einstein", "[P.01.S13]", false, "the Sun is in no fire sign"},
        {"Einstein", "[P.01.H10]", true, "Sun in the 10th"},
        {"Einstein", "[C.10.S12]", true, "MC in Pisces"},
        {"Einstein", "[C.06.S09]", true, "6th cusp in Sagittarius"},
        {"Einstein", "[C.02.S16]", true, "2nd cusp in Cancer"},
        {"Einstein", "[C.07.S14]", true, "Descendant in Capricorn"},
        {"Einstein", "[H10.M03]", true, "Sun, Mercury, Venus and Saturn in the 10th"},
        {"Einstein", "[P.05.H07]", true, "Mars in the 7th"},
        {"Einstein", "[P.05.S10]", true, "Mars in Capricorn"},
        {"Einstein", "[P03.000.P07]", true, "Mercury one degree from Saturn"},
        {"Einstein", "[P03.HHM.P07]", false, "Mercury and Saturn are conjunct, not square"},
        {"Einstein", "[R.10.H09]", true, "Jupiter, ruler of the Pisces MC, in the 9th"},
        {"Einstein", "[P.11.H08]", true, "the node in the 8th"},
        {"Einstein", "{P.02.S13]", true, "a man with the Moon in Sagittarius"},
        {"Einstein", "(P.05.S14]", false, "Mars in Capricorn, but the rule is a woman's"},
        {"Curie", "[C.10.S08]", true, "MC in Scorpio"},
        {"Curie", "[P.01.H10]", false, "the Sun stands four degrees before the MC, in the 9th"},
        {"Curie", "[H10.M03]", true, "Mercury, Venus, Mars and Saturn in the 10th"},
        {"Curie", "[P.07.H10]", true, "Saturn in the 10th"},
        {"Curie", "[P.06.H01]", true, "Jupiter in the 1st"},
        {"Curie", "[P.08.H07]", true, "Uranus just past the 7th cusp"},
        {"Curie", "[P04.000.P05]", true, "Venus four degrees from Mars"},
        {"Curie", "[P04.HHM.P07]", false, "Venus is conjunct Saturn, not square"},
        {"Curie", "[P06.HHM.P07]", true, "Jupiter in Aquarius square Saturn in Scorpio"},
        {"Curie", "[P01.EEM.P02]", true, "Sun in Scorpio trine Moon in Pisces"},
        {"Curie", "[C.01.S17]", true, "Ascendant in Capricorn, a cardinal sign"},
        {"Curie", "[C.07.S16]", true, "Descendant in Cancer"},
        {"Curie", "[P.11.H08]", true, "the node in the 8th"},
        {"Curie", "(P.05.S16]", true, "a woman with Mars in Scorpio"},
        {"Curie", "{P.02.S16]", false, "Moon in Pisces, but the rule is a man's"},
    };
    const QStringList skeleton = Skeleton(RuleFileLines("English"));
    for (const Case& c : cases) {
        const QString formula = QString::fromLatin1(c.Formula);
        ASSERT_TRUE(skeleton.contains(formula)) << c.Formula << " is no shipped rule";
        const ChartState& chart = QString::fromLatin1(c.Chart) == QStringLiteral("Einstein") ? einstein : curie;
        EXPECT_EQ(Holds(chart, formula), c.Expected) << c.Chart << ' ' << c.Formula << ": " << c.Why;
    }
}

// The rules pick out a chart's own patterns: a real chart meets a fair part
// of them, never all and never none.
TEST_F(PredispositionOnRealCharts, ARealChartMeetsSomeRulesButFarFromAll)
{
    for (const ChartState* chart : {&einstein, &curie}) {
        const int holding = HoldingRules(*chart);
        EXPECT_GE(holding, 15);
        EXPECT_LE(holding, 100);
    }
}

} // namespace
