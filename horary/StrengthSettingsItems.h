#pragma once
// The item lists of the strength settings window's boxes; a box's item index
// is the value its line of "Horary.dat" holds.

#include <QStringList>

// The 21 weights from "–10" to "+10" (en dash for minus), the neutral one
// shown as "  0" so that the numbers line up.
QStringList StrengthWeightItems();
// The orbs of the three stars: 0° 00' to 10° 00' in steps of 5'.
QStringList StarOrbItems();
// The fast and slow percentages 0 to 100, right-aligned in two places.
QStringList PercentItems();
