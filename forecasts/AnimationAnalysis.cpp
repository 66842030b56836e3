/*
 * Turns rule lines into coloured display lines, asking the caller's holds function whether a
 * formula is true. Both analyses trim each line, take the colour from RuleColour and split formula
 * from text at the first pair of blanks; a line that does not fit the layout is skipped without an
 * error. ElectionAnalysis judges each line on its own, whereas PredispositionAnalysis carries
 * colour, numbering and the rules held so far from line to line, so there the order of lines
 * matters.
 */
#include "forecasts/AnimationAnalysis.h"

#include "foundation/utils/Strings.h"

namespace {

constexpr ColorValue NoFactorColour = 0x999999;
const QString TwoBlanks = QStringLiteral("  ");
const QString Bullet = QStringLiteral("\u25AA\u202F");

bool CategoryShown(QChar category, const AnalysisSwitches& switches)
{
    switch (category.unicode()) {
    case 'A': return switches.Any();
    case 'M': return switches.Main;
    case 'B': return switches.Business;
    case 'R': return switches.RealEstate;
    default: return false;
    }
}

bool IsRuleStart(const QString& line)
{
    return line.startsWith(QLatin1Char('[')) || line.startsWith(QLatin1Char('(')) ||
           line.startsWith(QLatin1Char('{'));
}

} // namespace

std::optional<ColorValue> RuleColour(QChar digit)
{
    switch (digit.unicode()) {
    case '1': return 0x000000;
    case '2': return 0xFF0000;
    case '3': return 0x0000FF;
    case '4': return 0x006600;
    case '5': return 0x005599;
    case '6': return 0x990099;
    case '7': return 0x886600;
    default: return std::nullopt;
    }
}

std::vector<AnalysisLine> ElectionAnalysis(const QStringList& ruleLines, const AnalysisSwitches& switches,
                                           const std::function<bool(const QString& formula)>& holds)
{
    std::vector<AnalysisLine> shown;
    if (!switches.Any())
        return shown;
    for (const QString& raw : ruleLines) {
        const QString line = Trim(raw);
        // In "[M2] [formula]  text" the category stands at index 1, the colour digit at 2 and the
        // formula from 5; the size test keeps these reads inside the line.
        if (line.size() < 6 || line[0] != QLatin1Char('[') || line[3] != QLatin1Char(']'))
            continue;
        if (!CategoryShown(line[1], switches))
            continue;
        const std::optional<ColorValue> colour = RuleColour(line[2]);
        if (!colour)
            continue;
        const QString rule = line.mid(5);
        const qsizetype gap = rule.indexOf(TwoBlanks);
        if (!rule.startsWith(QLatin1Char('[')) || gap < 0)
            continue;
        if (!holds(rule.left(gap)))
            continue;
        shown.push_back({Bullet + Trim(rule.mid(gap + 2)), *colour, false});
        shown.push_back({QStringLiteral("\u202F"), *colour, true});
    }
    return shown;
}

std::vector<AnalysisLine> PredispositionAnalysis(const QStringList& ruleLines, const QString& noFactorText,
                                                 const std::function<bool(const QString& formula)>& holds)
{
    std::vector<AnalysisLine> shown;
    bool closed = false;
    for (const QString& raw : ruleLines)
        closed = closed || Trim(raw) == QLatin1String("[0]");
    if (!closed)
        return shown;
    std::optional<ColorValue> colour;
    std::vector<AnalysisLine> held;
    int number = 0;
    for (const QString& raw : ruleLines) {
        const QString line = Trim(raw);
        const bool groupEnd = line == QLatin1String("[0]");
        // "[0]" is also three characters long, hence the groupEnd test. A digit outside 1..7
        // leaves the current colour in force.
        if (!groupEnd && line.size() == 3 && line.startsWith(QLatin1Char('['))) {
            if (const auto digitColour = RuleColour(line[1]))
                colour = digitColour;
            continue;
        }
        if (line.isEmpty() || groupEnd) {
            // Without a colour, before the first group or after "[0]", a closing line adds
            // nothing. Held rules reach the result only here.
            if (colour) {
                if (held.empty())
                    held.push_back({QLatin1Char(' ') + noFactorText, NoFactorColour, false});
                shown.insert(shown.end(), held.begin(), held.end());
                shown.push_back({QString(), *colour, false});
            }
            held.clear();
            number = 0;
            if (groupEnd)
                colour.reset();
            continue;
        }
        if (line.startsWith(QLatin1Char('$'))) {
            // Titles go straight to the result while rules wait in held, so a title placed after
            // rules of its block still appears above them.
            if (colour)
                shown.push_back({line.mid(1), *colour, false});
            continue;
        }
        if (!IsRuleStart(line))
            continue;
        const qsizetype gap = line.indexOf(TwoBlanks);
        if (gap < 0 || !colour || !holds(line.left(gap)))
            continue;
        ++number;
        // Starting at gap + 1 keeps one of the two blanks: the first rule held reads "1. text".
        held.push_back({QString::number(number) + QLatin1Char('.') + line.mid(gap + 1), *colour, false});
    }
    return shown;
}
