// The judgement of an animation's moment: election rules by category and
// switch, predisposition groups, the shipped election rules; and Save Data's
// decisions on a temporary chart database.
#include "calculation/FactorFormulas.h"
#include "forecasts/AnimationAnalysis.h"
#include "forecasts/AnimationLogic.h"
#include "ForecastFolder.h"
#include "foundation/Errors.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Formulas named "yes" after their opening bracket hold, every other one fails.
bool Holds(const QString& formula)
{
    // Skips one character whatever it is, so "(yesB" and "{yesC]" hold as well. Passed in place of
    // the real evaluator, it makes the outcome of a rule readable in its text.
    return formula.mid(1).startsWith(QStringLiteral("yes"));
}

// Keeps the visible texts and drops the spacing lines, for tests that care about which rules show
// and in what order.
QStringList Texts(const std::vector<AnalysisLine>& lines)
{
    QStringList texts;
    for (const AnalysisLine& line : lines)
        if (!line.Spacing)
            texts << line.Text;
    return texts;
}

// Small square and narrow no-break space, which election lines carry in front of their text.
const QString Bullet = QStringLiteral("\u25AA\u202F");

TEST(ElectionAnalysis, EachCategoryShowsWithItsSwitch)
{
    const QStringList rules = {
        QStringLiteral("[A1] [yesA]  always"),    QStringLiteral("[M2] [yesM]  election"),
        QStringLiteral("[B3] [yesB]  business"),  QStringLiteral("[R4] [yesR]  real estate"),
        QStringLiteral("[A5] [noA]  fails"),
    };
    struct Case {
        AnalysisSwitches switches;
        QStringList shown;
    };
    // Category A shows as soon as one switch is on, but not with all three off. Results keep the
    // order of the rules, not of the switches, and [A5] stays out throughout because its formula
    // fails.
    const Case cases[] = {
        {{false, false, false}, {}},
        {{true, false, false}, {Bullet + "always", Bullet + "election"}},
        {{false, true, false}, {Bullet + "always", Bullet + "business"}},
        {{false, false, true}, {Bullet + "always", Bullet + "real estate"}},
        {{true, true, true}, {Bullet + "always", Bullet + "election", Bullet + "business", Bullet + "real estate"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(ElectionAnalysis(rules, c.switches, Holds)), c.shown)
            << c.switches.Main << c.switches.Business << c.switches.RealEstate;
}

TEST(ElectionAnalysis, ColoursMalformedLinesAndSpacing)
{
    // Of these eleven rules two survive. Colours run from 1 to 7, so 0, 8 and 9 are dropped; so
    // are an unknown category, a missing bracket on either part, a single blank where two must
    // separate formula and text, and a line that ends after its category. Blanks around a whole
    // line do no harm.
    const QStringList rules = {
        QStringLiteral("[B3] [yes1]  red business"),
        QStringLiteral("[A0] [yes2]  colour 0"),
        QStringLiteral("[A8] [yes3]  colour 8"),
        QStringLiteral("[A9] [yes4]  colour 9"),
        QStringLiteral("[X1] [yes5]  unknown category"),
        QStringLiteral("A1] [yes6]  no bracket"),
        QStringLiteral("[A1 [yes7]  no closing bracket"),
        QStringLiteral("[A1] yes8  formula without bracket"),
        QStringLiteral("[A1] [yes9] one blank only"),
        QStringLiteral("[A1]"),
        QStringLiteral("  [A7] [yesT]  trimmed  "),
    };
    const std::vector<AnalysisLine> lines = ElectionAnalysis(rules, {false, true, false}, Holds);
    // Two shown rules make four lines, as a spacing line follows each. The test stops on another
    // count because the checks below index into the result.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Text, Bullet + "red business");
    // Colours hold red in the lowest byte, so 0x0000FF is red and not blue.
    EXPECT_EQ(lines[0].Colour, 0x0000FF);
    EXPECT_FALSE(lines[0].Spacing);
    EXPECT_TRUE(lines[1].Spacing);
    EXPECT_EQ(lines[2].Text, Bullet + "trimmed");
    EXPECT_EQ(lines[2].Colour, 0x886600);
    // Without Business the red business rule goes.
    EXPECT_EQ(Texts(ElectionAnalysis(rules, {true, false, false}, Holds)), QStringList{Bullet + "trimmed"});
}

TEST(PredispositionAnalysis, GroupsTitlesNumbersAndTheNoneLine)
{
    // "[2]" and "[3]" open a group in that colour and "[0]" closes it; rules outside a group are
    // ignored even when they hold. Within a group "$" starts a title, an empty line gives a
    // spacing line and restarts the numbering, and text that is no rule is passed over.
    const QStringList rules = {
        QStringLiteral("[yes0]  before any colour"),
        QStringLiteral("[2]"),
        QStringLiteral("$Title one"),
        QStringLiteral("[yesA]  first"),
        QStringLiteral("[no]  fails"),
        QStringLiteral("(yesB  second"),
        QStringLiteral("{yesC]  third"),
        QStringLiteral("not a rule at all"),
        QString(),
        QStringLiteral("[yesD]  numbering restarts"),
        QString(),
        QStringLiteral("$Title two"),
        QStringLiteral("[no]  nothing holds"),
        QStringLiteral("[0]"),
        QStringLiteral("[yesE]  after the group"),
        QStringLiteral("[3]"),
        QStringLiteral("[yesF]  new group"),
        QStringLiteral("[0]"),
    };
    const std::vector<AnalysisLine> lines = PredispositionAnalysis(rules, QStringLiteral("none"), Holds);
    QStringList texts;
    for (const AnalysisLine& line : lines)
        texts << line.Text;
    // Failing rules use up no number. The "none" line depends on the last section, not the whole
    // group: four rules held in the first group, but nothing did after "Title two", so it is still
    // written when "[0]" closes the group.
    EXPECT_EQ(texts, (QStringList{"Title one", "1. first", "2. second", "3. third", "", "1. numbering restarts", "",
                                  "Title two", " none", "", "1. new group", ""}));
    EXPECT_EQ(lines.at(0).Colour, 0xFF0000);
    EXPECT_EQ(lines.at(8).Colour, 0x999999);
    EXPECT_EQ(lines.at(10).Colour, 0x0000FF);
}

TEST(PredispositionAnalysis, AFileWithoutAClosingLineShowsNothing)
{
    // A title and a holding rule are present, yet nothing comes out: a group's lines count only
    // once "[0]" has closed it. A rules file must therefore end its last group explicitly.
    const QStringList rules = {QStringLiteral("[1]"), QStringLiteral("$Title"), QStringLiteral("[yes]  holds"), QString()};
    EXPECT_TRUE(PredispositionAnalysis(rules, QStringLiteral("none"), Holds).empty());
}

// Every shipped election rule is well formed in the condition language and
// the three languages hold the same rules in the same order.
TEST(ShippedElectionRules, EveryTokenIsWellFormedAndTheLanguagesAgree)
{
    QList<QStringList> formulas;
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        const QString path = SourceTreeDataFolder() + QStringLiteral("/Languages/") + language +
                             QStringLiteral("/Report/ElectionalFormulas.txt");
        const QStringList lines = ReadTextLines(path);
        ASSERT_FALSE(lines.isEmpty()) << path.toStdString();
        QStringList rules;
        QSet<QChar> categories;
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            // Lines with another first character are not rules and are left out of the counts and
            // the comparison.
            if (!line.startsWith(QLatin1Char('[')))
                continue;
            const std::string at = (language + QStringLiteral(": ") + line).toStdString();
            // Guards the fixed positions read below: bracket, category, colour, bracket, blank,
            // and at least one character of formula.
            ASSERT_GE(line.size(), 6) << at;
            EXPECT_TRUE(QStringLiteral("AMBR").contains(line[1])) << at;
            EXPECT_TRUE(QStringLiteral("1234567").contains(line[2])) << at;
            EXPECT_EQ(line[3], QLatin1Char(']')) << at;
            const QString rule = line.mid(5);
            // The first double blank ends the formula, so a formula may hold single blanks but not
            // two in a row. A gap of -1 means no text was separated off, and 0 an empty formula.
            const qsizetype gap = rule.indexOf(QStringLiteral("  "));
            ASSERT_GT(gap, 0) << at;
            EXPECT_FALSE(rule.mid(gap + 2).trimmed().isEmpty()) << at;
            EXPECT_EQ(MalformedFactorTokens(rule.left(gap)), QStringList()) << at;
            // Category, colour and formula are kept and the text is left out, since the text is
            // what differs between languages.
            rules << line.left(5) + rule.left(gap);
            categories.insert(line[1]);
        }
        EXPECT_GE(rules.size(), 60);
        EXPECT_LE(rules.size(), 120);
        // Together with the check on allowed letters this means that each of the four categories
        // occurs at least once in each language.
        EXPECT_EQ(categories.size(), 4);
        formulas << rules;
    }
    EXPECT_EQ(formulas.at(0), formulas.at(1));
    EXPECT_EQ(formulas.at(0), formulas.at(2));
}

// Runs the saving of a moved chart against a database file in the fixture's folder. Tests write
// the file, pass Answer as the user's reply, then compare the outcome, the questions asked and the
// file read back.
class AnimationSaveData : public ForecastFolder {
protected:
    QStringList Database() const { return ReadChartDatabase().Lines; }
    void WriteDatabase(const QStringList& lines) { WriteTextLines(DatabaseFileName(), lines); }
    // Answers every question with Answer and counts the questions.
    std::function<bool(SaveQuestion)> Answer(bool answer)
    {
        // The question is noted before the reply is given. The function keeps a pointer to the
        // fixture, so it may be used only while the test runs.
        return [this, answer](SaveQuestion question) {
            Asked << question;
            return answer;
        };
    }
    QList<SaveQuestion> Asked;
};

// Start and Moved share the name and differ in their time, as an animation leaves them; Other is a
// bystander whose line must survive.
const QString Start = PersonRecord(QStringLiteral("Start"));
const QString Moved = PersonRecord(QStringLiteral("Start"), QStringLiteral("19850412120400"));
const QString Other = PersonRecord(QStringLiteral("Other"), QStringLiteral("19700101000000"));

TEST_F(AnimationSaveData, DecisionTable)
{
    struct Case {
        const char* why;
        QStringList before;
        QString moved;
        bool answer;
        SaveQuestion question;
        SaveOutcome outcome;
        QStringList after;
    };
    // A line added or replaced goes to the top, whatever its old place. "Not moved" is a message,
    // so even a yes writes nothing. In the last case the old start line and the copy saved earlier
    // both go and a single Moved line remains.
    const Case cases[] = {
        {"start absent, yes: added at the top", {Other}, Moved, true, SaveQuestion::AddAsNew, SaveOutcome::Added,
         {Moved, Other}},
        {"start absent, no: nothing written", {Other}, Moved, false, SaveQuestion::AddAsNew, SaveOutcome::Declined,
         {Other}},
        {"not moved: only the message", {Other, Start}, Start, true, SaveQuestion::NotMoved, SaveOutcome::NotMoved,
         {Other, Start}},
        {"moved, yes: the start line replaced at the top", {Other, Start}, Moved, true, SaveQuestion::ReplaceStart,
         SaveOutcome::Replaced, {Moved, Other}},
        {"moved, no: nothing written", {Other, Start}, Moved, false, SaveQuestion::ReplaceStart, SaveOutcome::Declined,
         {Other, Start}},
        {"moved onto a chart already saved: one line of it", {Other, Moved, Start}, Moved, true,
         SaveQuestion::ReplaceStart, SaveOutcome::Replaced, {Moved, Other}},
    };
    for (const Case& c : cases) {
        WriteDatabase(c.before);
        // One fixture object serves all cases, so questions from the case before must be cleared;
        // the check expects exactly one.
        Asked.clear();
        EXPECT_EQ(SaveMovedChart(Start, c.moved, Answer(c.answer)), c.outcome) << c.why;
        EXPECT_EQ(Asked, QList<SaveQuestion>{c.question}) << c.why;
        EXPECT_EQ(Database(), c.after) << c.why;
    }
}

TEST_F(AnimationSaveData, TheRectificationEventFileFollowsTheReplacedChart)
{
    WriteDatabase({Start});
    // The file name is derived from the chart record, so replacing the record changes the name
    // under which the events are looked up. Saving has to move the file along, or the events would
    // stay behind under the old chart.
    const QString events = RectificationFileName(Start);
    QDir().mkpath(QFileInfo(events).path());
    WriteTextLines(events, {QStringLiteral("an event")});
    ASSERT_EQ(SaveMovedChart(Start, Moved, Answer(true)), SaveOutcome::Replaced);
    EXPECT_FALSE(QFile::exists(events));
    EXPECT_EQ(ReadTextLines(RectificationFileName(Moved)), QStringList{QStringLiteral("an event")});
}

TEST_F(AnimationSaveData, AnUnreadableDatabaseIsNeverTakenForAnEmptyOne)
{
    // A folder where the file should be: it exists and cannot be read.
    QFile::remove(DatabaseFileName());
    // The file has to go first, as no folder can be created under the name of an existing file.
    ASSERT_TRUE(QDir().mkpath(DatabaseFileName()));
    // The error comes before any question is asked. Were the failed read taken for an empty list,
    // the start chart would seem absent, and a yes would write a database holding the moved chart
    // alone.
    EXPECT_THROW(SaveMovedChart(Start, Moved, Answer(true)), ZError);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_TRUE(QFileInfo(DatabaseFileName()).isDir());
}

} // namespace
