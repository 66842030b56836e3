#pragma once
// The rule set of each life-event kind: which bodies are directed to which
// cusps with which aspect families, which progressed and transiting bodies
// are tested against which natal points, and which houses make a direction
// hit strong. Kept as one table of steps rather than a procedure per kind.

#include "rectification/RectificationTests.h"

#include <vector>

// Runs the rule set of Kind (0..22) step by step on Calls; the ruler-only
// switch is off at the start. A kind outside 0..22 runs nothing.
void ApplyRectificationRules(int kind, RectificationCalls& calls);

// The bodies the table pass computes before the rule set of Kind runs:
// progressed longitudes, and transiting longitudes at the start and end of
// the event month. Kinds 9..22 use directions only.
struct RectificationReferenceBodies {
    std::vector<int> Progressed;
    std::vector<int> Transiting;
};
RectificationReferenceBodies ReferenceBodiesOf(int kind);
// Whether the kind's rule set reads progressed or transiting positions.
bool UsesReferenceBodies(int kind);

// Weight of each kind in the rating.
int EventKindWeight(int kind);
