/*
 * Keeps the table of line counts and "@" list lines of the language sections and checks a
 * section's lines against it. The table is built on the first request and then shared, so
 * references and pointers into it stay valid while the program runs. A caller finds a layout by
 * section name and hands it with the lines to the check, which reports problems as text and alters
 * nothing. The layout of Pattern.dat stands outside the table, so a search by name does not find
 * it.
 */
#include "foundation/LanguageLayout.h"

#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

namespace {

// Lines first..last, each a list of at least minItems items.
std::vector<LanguageListLine> ListRange(int first, int last, int minItems)
{
    std::vector<LanguageListLine> lines;
    for (int line = first; line <= last; ++line)
        lines.push_back({line, minItems});
    return lines;
}

// Lets single entries and whole ranges be written in one table. The parts keep their order, and
// duplicates are not removed.
std::vector<LanguageListLine> Join(std::initializer_list<std::vector<LanguageListLine>> parts)
{
    std::vector<LanguageListLine> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Lists indexed from 1 (signs, houses, cusps, months) hold an empty item 0.
constexpr int TwelveFromOne = 13;

// Lists are found by line number alone, so a line inserted into or dropped from a section needs a
// new count here and a shift of each list entry after it.
std::vector<LanguageSectionLayout> BuildLayouts()
{
    const std::vector<LanguageListLine> mainLists = Join({
        {{44, 4}, {90, 26}, {91, 26}, {92, 38}},
        ListRange(93, 99, TwelveFromOne),
        ListRange(100, 103, TwelveFromOne),
        {{117, 4}, {118, 10}, {119, 20}, {120, 7}, {121, 12}, {122, 8}},
        {{123, TwelveFromOne}, {124, TwelveFromOne}, {125, TwelveFromOne}},
        ListRange(126, 129, 8),
        {{130, 32}, {131, 31}, {132, TwelveFromOne}, {138, 10}, {140, 8}, {141, 6}, {142, 4}},
        {{172, 4}, {202, 7}, {203, 4}, {236, 8}, {237, 8}},
    });
    // Each row gives the name, the exact line count and the list lines; with an empty list only
    // the count is checked.
    return {
        {QStringLiteral("Main"), 291, mainLists},
        {QStringLiteral("Stars"), 165, {}},
        {QStringLiteral("Errors"), ErrorTextCount, {}},
        {QStringLiteral("OrbSettings"), 50, {{3, 13}, {4, 2}, {5, 22}, {18, 3}}},
        {QStringLiteral("ChartSettings"), 41, {{3, 3}, {7, 18}}},
        {QStringLiteral("Highlight"), 10, {}},
        {QStringLiteral("ColorSettings"), 17, {}},
        {QStringLiteral("NewChart"), 70, {{8, 1}, {11, 1}}},
        {QStringLiteral("TimeSettings"), 113, {}},
        {QStringLiteral("Database"), 17, {}},
        {QStringLiteral("Selection"), 16, {{10, 4}, {12, 4}}},
        {QStringLiteral("Meaning"), 90,
         Join({ListRange(34, 41, 1), {{49, 1}, {51, 1}, {52, 1}, {71, 1}, {84, 1}, {85, 1}}})},
        {QStringLiteral("Interpretation"), 33, {}},
        {QStringLiteral("Animation"), 30, {}},
        {QStringLiteral("Rectification"), 40, {}},
        {QStringLiteral("HoraryStrength"), 57, {}},
        {QStringLiteral("HoraryPreferences"), 53, {}},
        {QStringLiteral("HoraryBefore"), 11, {}},
        {QStringLiteral("HoraryQuestion"), 77, {{20, 1}}},
        {QStringLiteral("HoraryInterpretation"), 29, {{12, 3}, {27, 1}, {28, 1}, {29, 22}}},
        {QStringLiteral("DateTime"), 21, {}},
        {QStringLiteral("Forecast"), 120, {}},
        {QStringLiteral("Tables"), 24, {{20, 8}}},
        {QStringLiteral("Sharing"), 33, {}},
        {QStringLiteral("About"), 11, {}},
        {QStringLiteral("Graph"), 2, {}},
    };
}

} // namespace

const std::vector<LanguageSectionLayout>& LanguageSectionLayouts()
{
    static const std::vector<LanguageSectionLayout> layouts = BuildLayouts();
    return layouts;
}

const LanguageSectionLayout* FindLanguageSectionLayout(const QString& section)
{
    for (const LanguageSectionLayout& layout : LanguageSectionLayouts()) {
        // The comparison is exact, including case: "main" does not find "Main".
        if (layout.section == section)
            return &layout;
    }
    return nullptr;
}

const LanguageSectionLayout& PatternFileLayout()
{
    static const LanguageSectionLayout layout{QStringLiteral("Pattern.dat"), 11, {}};
    return layout;
}

QStringList CheckLanguageSectionLines(const LanguageSectionLayout& layout, const QStringList& lines)
{
    QStringList problems;
    // Blank lines after the last one the section needs are an editor's
    // leftovers, not damage.
    qsizetype count = lines.size();
    // With a count of 17, a file of 19 lines whose last two are blank passes as 17. The loop stops
    // at the needed count, so a required line may itself be blank, and it stops at the first line
    // with text, which then counts as surplus.
    while (count > layout.lineCount && Trim(lines[count - 1]).isEmpty())
        --count;
    if (count != layout.lineCount)
        problems << QStringLiteral("%1 lines instead of %2").arg(count).arg(layout.lineCount);
    for (const LanguageListLine& list : layout.lists) {
        // Layout lines count from 1 and the string list from 0. value() gives an empty string past
        // the end, so a file that is too short is still checked through instead of being read out
        // of range.
        const qsizetype items = SplitText(QStringLiteral("@"), TrimRight(lines.value(list.line - 1))).size();
        if (items < list.minItems)
            problems << QStringLiteral("line %1: %2 of %3 items").arg(list.line).arg(items).arg(list.minItems);
    }
    return problems;
}
