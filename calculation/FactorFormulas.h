#pragma once
// The condition language of the rule files (portrait, predisposition, horary
// considerations, election analysis). A formula is tokens joined by "+", all of
// which must hold; a token is a short bracketed code whose length picks its
// form and whose characters at fixed places are its parameters:
//   5  Moon state       [MPF] phase letter F, [VOC] void Moon, [L14] lunar day 14
//   6  planet cluster   [L090] three bodies within 90' in their signs ('D': declination)
//   9  house count      [H05.M02] two bodies in house 5 ('N' leaves Saturn out,
//                       'Z' also holds for a house 5 at least 2 degrees wide)
//   10 subject property [PE02.S05] Moon in Leo with an easy aspect, [P-03.RET]
//   13 two subjects     [P01*MMM<P02] Sun and Moon in an applying partile major aspect
//   14 longitude range  [P-01.000.090] Sun in the first quadrant of the zodiac
//   16 fixed position   [P01.029.50.060] Sun within 1 degree of 29°50' (for 2000)
// A first "{" makes a token false for a woman, "(" for a man; a last "}"
// inverts it, except when a token is rejected as malformed (forms 9, 10, 13,
// 14, 16) or by the gender mark. A point not in use (longitude -1) holds
// nothing, and a token of the wrong length is false, never read past its end.
// The evaluator only reads the chart and keeps nothing between calls.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// What a formula reads: the chart, the sign rulers of its chart settings
// (columns 1-2 rulers, 3-4 exaltation rulers, 0 none) and the critical degrees
// (SSDDMMss lines). The interpretation window hands in FirstChart with
// ShownChartSettings.Rulers and LoadedHorarySettings.CriticalDegreeList;
// horary and the animation hand in the chart of their own moment the same way.
struct FactorChart {
    const ChartState& Chart;
    const std::array<SignTable, 4>& Rulers;
    const QStringList& CriticalDegrees;
};

// The tokens of a formula in order: its ends trimmed, every "+" a separator,
// so "a++b" and a closing "+" give empty tokens and a blank beside a "+"
// stays in its token.
QStringList SplitFactorFormula(const QString& Formula);

// True when every token of the formula holds; every token is evaluated.
bool IsFactors(const QString& Formula, const FactorChart& Chart);
// The same with the token's value given by IsToken, also asked for every
// token after one that failed.
bool AllTokensHold(const QString& Formula, const std::function<bool(const QString& Token)>& IsToken);
// The value of one token.
bool IsFactor(const QString& Token, const FactorChart& Chart);

// The tokens of a formula that no form reads as written: a length without a
// form, a blank inside, a field that is not digits, a letter or code outside
// the form's set. An empty list means every token is well formed.
QStringList MalformedFactorTokens(const QString& Formula);
