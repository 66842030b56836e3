#pragma once
// The judgement of each moment of an animation by a rule file: the election
// rules, filtered by their category and the window's three switches, and the
// predisposition groups of a natal chart with their titles, numbered rules and
// "none" line. Built as lines with their colours from the rule lines and a
// test of one formula, so it is read without the window or a chart.

#include "foundation/utils/Colours.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

struct AnalysisLine {
    QString Text;
    ColorValue Colour = 0x000000;
    bool Spacing = false; // a thin line that only separates two rules
};

// The switches of the window: the election (or chart analysis), business and
// real estate.
struct AnalysisSwitches {
    bool Main = false;
    bool Business = false;
    bool RealEstate = false;
    bool Any() const { return Main || Business || RealEstate; }
};

// The colour of a colour digit '1'..'7'; nothing for any other character.
std::optional<ColorValue> RuleColour(QChar digit);

// The election rules that hold: "[" category colour "] " formula, two blanks
// and the text. Category 'A' is shown with any switch, 'M' with the main one,
// 'B' with business, 'R' with real estate; nothing at all without a switch.
std::vector<AnalysisLine> ElectionAnalysis(const QStringList& ruleLines, const AnalysisSwitches& switches,
                                           const std::function<bool(const QString& formula)>& holds);

// The predisposition groups: a "[n]" line starts a colour group, "$" a
// title, an empty line closes a block and "[0]" also ends the group. A file
// without "[0]" shows nothing. NoFactorText stands, in grey, for a block in
// which no rule holds.
std::vector<AnalysisLine> PredispositionAnalysis(const QStringList& ruleLines, const QString& noFactorText,
                                                 const std::function<bool(const QString& formula)>& holds);
