/*
 * Holds the list of tests for each life-event kind and plays it against a RectificationCalls
 * object. Builder functions write the steps, RuleTable keeps one row per kind, and
 * ApplyRectificationRules walks a row in order while Run turns each step into calls. Order inside
 * a row matters, because Star switches the callee to ruler-only for the direction steps after it.
 * ReferenceBodiesOf, UsesReferenceBodies and EventKindWeight go by the same kind number, so a
 * changed or added kind has to be followed through all of them.
 */
#include "rectification/RectificationRules.h"

#include "records/RectificationEvents.h"

#include <array>

namespace {

// Each value stands for the call Run makes. In the short forms H is a house cusp, B a body and P a
// natal point; RulerOnly tests nothing and only sets the switch.
enum class Op {
    DirectionsSoft,      // DS(H, B; houses)
    DirectionsHard,      // DH(H, B; houses)
    DirectionsAll,       // DA(H, B; houses)
    Direction,           // D(H, angle, B; houses)
    PointHarmonious,     // PH(B -> P)
    PointTrineSextile,   // PTS(B -> P)
    PointSquareOpp,      // PSO(B -> P)
    PointTense,          // PT(B -> P)
    PointAspect,         // PA(B, angle -> P)
    Crossing,            // TC(B, angle -> P)
    CrossingTense,       // TCT(B -> P)
    RulerOnly,           // from here on only ruler-bound direction hits count
};

// One step; Bodies and Points each hold one value or the list the step runs
// over, one call per combination.
struct Step {
    Op Kind;
    int House = 0;
    // Read by Direction, PointAspect and Crossing only; the composite tests bring their own
    // angles.
    int Angle = 0;
    std::vector<int> Bodies;
    // Empty in direction steps, which still run once per body.
    std::vector<int> Points;
    // Houses a body must occupy or rule for its direction hit to be ruler-bound. {0}, as in row 2,
    // lets every body pass.
    RulerHouses Houses;
};

// Given to direction steps only. The tester drops the nodes at angles other than 0, so they can
// add hits just where the conjunction is tested.
const std::vector<int> AllBodies = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const std::vector<int> Malefics = {5, 7, 8, 9, 10, 12};   // Mars, Saturn, the outer bodies, south node
// Completes Malefics to all twelve bodies without overlap. Rows 5 and 6 use this for conjunctions
// with cusp 8: malefics come before Star, where a hit can be strong, benefics after it, where it
// cannot.
const std::vector<int> Benefics = {1, 2, 3, 4, 6, 11};    // Sun, Moon, Mercury, Venus, Jupiter, true node
const std::vector<int> SlowBodies = {7, 8, 9, 10, 12};    // Saturn, the outer bodies, south node

// Direction builders take the house first and end with the ruler houses; point builders take the
// bodies first and end with the natal points. Both lists are plain numbers, so check which one a
// row is giving.
Step DS(int house, std::vector<int> bodies, RulerHouses houses) { return {Op::DirectionsSoft, house, 0, bodies, {}, houses}; }
Step DH(int house, std::vector<int> bodies, RulerHouses houses) { return {Op::DirectionsHard, house, 0, bodies, {}, houses}; }
Step DA(int house, std::vector<int> bodies, RulerHouses houses) { return {Op::DirectionsAll, house, 0, bodies, {}, houses}; }
Step D(int house, int angle, std::vector<int> bodies, RulerHouses houses) { return {Op::Direction, house, angle, bodies, {}, houses}; }
Step PH(std::vector<int> bodies, std::vector<int> points) { return {Op::PointHarmonious, 0, 0, bodies, points, {}}; }
Step PTS(std::vector<int> bodies, std::vector<int> points) { return {Op::PointTrineSextile, 0, 0, bodies, points, {}}; }
Step PSO(std::vector<int> bodies, std::vector<int> points) { return {Op::PointSquareOpp, 0, 0, bodies, points, {}}; }
Step PT(std::vector<int> bodies, std::vector<int> points) { return {Op::PointTense, 0, 0, bodies, points, {}}; }
Step PA(std::vector<int> bodies, int angle, std::vector<int> points) { return {Op::PointAspect, 0, angle, bodies, points, {}}; }
Step TC(std::vector<int> bodies, int angle, std::vector<int> points) { return {Op::Crossing, 0, angle, bodies, points, {}}; }
Step TCT(std::vector<int> bodies, std::vector<int> points) { return {Op::CrossingTense, 0, 0, bodies, points, {}}; }
// Before Star a ruler-bound direction hit can become strong and an unbound one is kept as weak.
// After it unbound hits are dropped and bound ones stay weak. No step turns the switch off again
// within a row, point steps ignore it, and rows such as 8 and 15 do without it.
const Step Star = {Op::RulerOnly, 0, 0, {}, {}, {}};

// The ruler-bound tail shared by the kinds of 9..22: Mars, Saturn and Pluto
// in every aspect to a cusp, the south node by conjunction.
std::vector<Step> Afflictions(int house, const RulerHouses& houses)
{
    // Only bodies 5, 7 and 10 are covered here. Rows add the south node themselves as D(house, 0,
    // {12}, ...), which lets them place it before or after Star.
    return {DA(house, {5}, houses), DA(house, {7}, houses), DA(house, {10}, houses)};
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts)
{
    // Parts keep their order, which decides what falls behind Star. Row 10 becomes 3 + 2 + 3 + 1 =
    // 9 steps, the last four under ruler-only.
    std::vector<Step> all;
    for (const std::vector<Step>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<std::vector<Step>>& RuleTable()
{
    // The position in the list is the kind number, so a row may not be moved or left out. The
    // table is built on the first call from the body lists above; a call during another file's
    // static initialisation could come before those lists exist.
    static const std::vector<std::vector<Step>> table = {
        // 0
        {DS(7, AllBodies, {1, 4, 5, 7}), DS(1, {2}, {7}), DS(1, {4}, {7}), DS(10, {2}, {7}), DS(10, {4}, {7}),
         DS(4, {2}, {7}), DS(4, {4}, {7}), Star, DS(5, AllBodies, {7}), PH({1}, {2}), PH({1}, {4}),
         PH({4}, {1, 2, 4, 6}), PTS({4}, {5}), PA({4}, 0, {11})},
        // 1
        {D(7, 0, Malefics, {1, 4, 5, 7}), DH(7, AllBodies, {1, 4, 5, 7}), DH(1, {2}, {7}), DH(1, {4}, {7}),
         DH(10, {2}, {7}), DH(10, {4}, {7}), DH(4, {2}, {7}), DH(4, {4}, {7}), DA(1, {8}, {7}), Star,
         D(1, 0, Malefics, {7}), DH(1, AllBodies, {7}), D(5, 0, Malefics, {7}), DH(5, AllBodies, {7}),
         PSO({1}, {2}), PSO({1}, {4}), PSO({4}, {5}), PSO({4}, {7, 8, 9, 10}), PA({4}, 0, {12}),
         TC({7}, 0, {2}), TC({7}, 0, {4}), TC({8}, 0, {1, 2, 4, 5, 7, 9, 10, 12}), TCT({8}, {8}),
         TC({9}, 0, {2, 4, 7, 8, 10}), TCT({9}, {9}), TC({10}, 0, {2, 4, 7, 8, 9}), TC({12}, 0, {2}),
         TC({12}, 0, {4})},
        // 2
        {DS(5, AllBodies, {5}), DS(1, {2}, {1, 5}), DS(1, {4}, {1, 5}), Star, DS(10, {2}, {0}), DS(10, {4}, {0}),
         PH({1}, {2}), PH({1}, {4}), PH({4}, {1, 2, 4, 6}), PTS({4}, {5}), PA({4}, 0, {11})},
        // 3
        {D(5, 0, Malefics, {1, 5, 8}), DH(5, AllBodies, {1, 5, 8}), DA(8, AllBodies, {5}), Star,
         DH(1, {2, 4}, {5}), DH(10, {2, 4}, {5}), PSO({1}, {2}), PSO({1}, {4}), PA({2}, 0, Malefics),
         PSO({4}, {1, 2, 4, 5, 6, 7, 8, 9, 10}), PA({4}, 0, Malefics), PT({5}, {2}), PT({5}, {4}),
         TC(SlowBodies, 0, {2}), TC(SlowBodies, 0, {4})},
        // 4
        {DH(6, AllBodies, {1, 6}), D(6, 0, Malefics, {1, 6}), DA(1, Malefics, {6}), Star, DA(10, Malefics, {6}),
         PT({1}, {5, 7, 10}), PT({5}, {5, 7, 10}), TC(SlowBodies, 0, {7}), TC(SlowBodies, 0, {10}),
         TCT({7}, {7}), TCT({10}, {10})},
        // 5
        {DH(8, AllBodies, {1, 6, 8}), D(8, 0, Malefics, {1, 6, 8}), D(8, 150, Malefics, {1, 6, 8}),
         DA(1, {5}, {8}), DA(1, {7}, {8}), DA(1, {8}, {8}), DA(1, {10}, {8}), D(1, 0, {12}, {8}),
         DA(6, {5}, {8}), DA(6, {7}, {8}), DA(6, {8}, {8}), DA(6, {10}, {8}), D(6, 0, {12}, {8}), Star,
         D(8, 0, Benefics, {1, 6, 8}), DA(10, {5}, {8}), DA(10, {7}, {8}), DA(10, {8}, {8}), DA(10, {10}, {8}),
         D(10, 0, {12}, {8}), PT({1}, {5, 7, 8, 10}), PT({5}, {5, 7, 8, 10}), TC(SlowBodies, 0, {7}),
         TC(SlowBodies, 0, {8}), TC(SlowBodies, 0, {10}), TCT({7}, {7}), TCT({8}, {8}), TCT({10}, {10})},
        // 6
        {DH(8, AllBodies, {1, 8}), D(8, 0, Malefics, {1, 8}), D(8, 150, Malefics, {1, 8}), DA(1, {5}, {8}),
         DA(1, {7}, {8}), DA(1, {8}, {8}), DA(1, {10}, {8}), D(1, 0, {12}, {8}), Star, D(8, 0, Benefics, {1, 8}),
         DA(10, {5}, {8}), DA(10, {7}, {8}), DA(10, {8}, {8}), DA(10, {10}, {8}), D(10, 0, {12}, {8}),
         PT({1}, {5, 8, 10}), PT({5}, {5, 8, 10}), TC(SlowBodies, 0, {8}), TC(SlowBodies, 0, {10}),
         TCT({8}, {8}), TCT({10}, {10})},
        // 7
        {DH(12, AllBodies, {1, 8, 12}), D(12, 0, Malefics, {1, 8, 12}), DA(1, {7}, {12}), DA(1, {9}, {12}),
         DA(1, {10}, {12}), DA(10, {7}, {12}), DA(10, {9}, {12}), DA(10, {10}, {12}), D(1, 0, {12}, {12}),
         D(10, 0, {12}, {12}), Star, D(12, 0, Benefics, {1, 8, 12})},
        // 8
        {DS(9, AllBodies, {1, 9}), DH(9, AllBodies, {1, 9})},
        // 9
        Join({Afflictions(4, {4, 8}), {DA(8, AllBodies, {4, 10}), Star, D(4, 0, {12}, {4, 8, 10})}}),
        // 10
        Join({Afflictions(4, {4, 8, 10}), {DA(8, AllBodies, {4, 10}), Star}, Afflictions(10, {4, 8, 10}),
              {D(4, 0, {12}, {4, 8, 10})}}),
        // 11
        Join({Afflictions(4, {4, 8}), {DA(8, AllBodies, {1, 7}), Star, D(4, 0, {12}, {4, 8, 10})}}),
        // 12
        Join({Afflictions(4, {4, 8, 10}), {DA(8, AllBodies, {1, 7}), Star}, Afflictions(10, {4, 8, 10}),
              {D(4, 0, {12}, {4, 8, 10})}}),
        // 13
        Join({Afflictions(5, {5, 8}), {DA(8, AllBodies, {5}), Star, D(5, 0, {12}, {5, 8})}}),
        // 14
        Join({Afflictions(5, {5, 8}), {DA(8, AllBodies, {9}), Star, D(5, 0, {12}, {5, 8})}}),
        // 15
        Join({Afflictions(3, {3, 8}), {D(3, 0, {12}, {3, 8}), DA(8, AllBodies, {3})}}),
        // 16
        Join({Afflictions(3, {3, 8}), {D(3, 0, {12}, {3, 8}), DA(8, AllBodies, {4, 10})}}),
        // 17
        Join({Afflictions(3, {5, 8}), {DA(8, AllBodies, {5, 6, 11, 12}), Star, D(3, 0, {12}, {5, 8})}}),
        // 18
        Join({Afflictions(3, {5, 8}), {DA(8, AllBodies, {7}), Star, D(3, 0, {12}, {5, 8})}}),
        // 19
        Join({Afflictions(7, {5, 7, 8}), {D(7, 0, {12}, {5, 7, 8}), DA(8, AllBodies, {5, 7}), Star},
              Afflictions(5, {5, 7, 8}), {D(5, 0, {12}, {5, 7, 8})}}),
        // 20
        Join({Afflictions(5, {5, 7, 8}), {D(5, 0, {12}, {5, 7, 8})}, Afflictions(7, {5, 7, 8}),
              {D(7, 0, {12}, {5, 7, 8}), DA(8, AllBodies, {5, 7})}}),
        // 21
        Join({Afflictions(11, {7, 8, 11}), {D(11, 0, {12}, {7, 8, 11})}, Afflictions(7, {7, 8, 11}),
              {D(7, 0, {12}, {7, 8, 11}), DA(8, AllBodies, {7, 11})}}),
        // 22
        Join({Afflictions(7, {7, 8}), {D(7, 0, {12}, {7, 8}), DA(8, AllBodies, {7})}}),
    };
    return table;
}

void Run(const Step& step, int kind, RectificationCalls& calls)
{
    if (step.Kind == Op::RulerOnly) {
        calls.SetRulerOnly(true);
        return;
    }
    // Direction steps have no points. The single 0 makes the inner loop run once per body, and the
    // direction calls do not use it.
    const std::vector<int> noPoint = {0};
    // One call per pair. In row 3, PSO of body 4 against nine points makes 9 calls of three
    // aspects each, plus two half squares to its own place: 29 single tests.
    for (int body : step.Bodies)
        for (int point : step.Points.empty() ? noPoint : step.Points) {
            switch (step.Kind) {
            case Op::DirectionsSoft: calls.CheckDirectionsSoft(kind, step.House, body, step.Houses); break;
            case Op::DirectionsHard: calls.CheckDirectionsHard(kind, step.House, body, step.Houses); break;
            case Op::DirectionsAll: calls.CheckDirectionsAll(kind, step.House, body, step.Houses); break;
            case Op::Direction: calls.CheckDirection(kind, step.House, step.Angle, body, step.Houses); break;
            case Op::PointHarmonious: calls.CheckPointHarmonious(kind, body, point); break;
            case Op::PointTrineSextile: calls.CheckPointTrineSextile(kind, body, point); break;
            case Op::PointSquareOpp: calls.CheckPointSquareOpposition(kind, body, point); break;
            case Op::PointTense: calls.CheckPointTense(kind, body, point); break;
            case Op::PointAspect: calls.CheckPointAspect(kind, body, step.Angle, point); break;
            case Op::Crossing: calls.CheckPointCrossing(kind, body, step.Angle, point); break;
            case Op::CrossingTense: calls.CheckPointCrossingTense(kind, body, point); break;
            case Op::RulerOnly: break;
            }
        }
}

} // namespace

void ApplyRectificationRules(int kind, RectificationCalls& calls)
{
    // Reset ahead of everything else: a row containing Star leaves the switch on, and the next
    // kind would lose its strong hits.
    calls.SetRulerOnly(false);
    if (kind < 0 || kind >= RectificationEventKinds)
        return;
    for (const Step& step : RuleTable()[kind])
        Run(step, kind, calls);
}

// Must name each body the row's point steps read: progressed for PH, PTS, PSO, PT and PA,
// transiting for TC and TCT. The tester silently skips a body whose position is still
// PointNotInUse.
RectificationReferenceBodies ReferenceBodiesOf(int kind)
{
    switch (kind) {
    case 0:
    case 2: return {{1, 4}, {}};
    case 1: return {{1, 4}, {7, 8, 9, 10, 12}};
    case 3: return {{1, 2, 4, 5}, {5, 7, 8, 9, 10, 12}};
    case 4: return {{1, 5}, {1, 5, 7, 8, 9, 10, 12}};
    case 5:
    case 6: return {{1, 5}, {5, 7, 8, 9, 10, 12}};
    case 7:
    case 8: return {{1, 3, 5}, {}};
    default: return {};
    }
}

// Rows 9..22 hold direction steps alone, so positions left from an earlier event cannot affect
// their hits. A point step added there needs this range and ReferenceBodiesOf extended as well.
bool UsesReferenceBodies(int kind)
{
    return kind >= 0 && kind <= 8;
}

// Enters the rating twice: ten times the weight is the base of a hit, twenty times the cost of a
// miss. Kind 0 stands at 50 against -100, kind 22 at 20 against -40; a kind out of range weighs 0.
int EventKindWeight(int kind)
{
    static constexpr std::array<int, RectificationEventKinds> weights = {5, 3, 5, 3, 3, 3, 3, 3, 3, 5, 5, 4,
                                                                         4, 5, 4, 5, 3, 3, 3, 5, 4, 2, 2};
    return kind >= 0 && kind < RectificationEventKinds ? weights[kind] : 0;
}
