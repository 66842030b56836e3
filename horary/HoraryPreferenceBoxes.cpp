/*
 * Maps a preference box to its caption or malefic point and keeps the excluding pairs consistent
 * after a click. The functions hold no state: the flags come in as a copy and go back changed, so
 * the caller has to take over the returned string.
 */
#include "horary/HoraryPreferenceBoxes.h"

namespace {

constexpr int FirstFrustrationBox = 33;
constexpr int FirstMaleficBox = 44;
constexpr int FirstAdditionalBox = 54;
// Box i of the answer-no group mirrors box i - NoOffset of the answer-yes group.
constexpr int NoOffset = 11;

// A box past the end of a short flag string counts as unticked, and SetTicked leaves such a string
// at its length.
bool Ticked(const QString& flags, int box) { return box < flags.size() && flags[box] == QLatin1Char('1'); }

void SetTicked(QString& flags, int box, bool ticked)
{
    if (box < flags.size())
        flags[box] = ticked ? QLatin1Char('1') : QLatin1Char('0');
}

} // namespace

int PreferenceCaptionIndex(int box)
{
    if (box < 0 || box >= PreferenceBoxCount)
        return -1;
    if (box < FirstFrustrationBox)
        return box;
    if (box < FirstMaleficBox)
        return box - NoOffset;
    if (box < FirstAdditionalBox)
        return -1;
    // Box 54 gives 54 - 21 = 33, the first caption after those of the shared groups, and box 57
    // gives 36, the last one.
    return box - (FirstAdditionalBox - FirstFrustrationBox);
}

int MaleficPointOf(int box) { return box - FirstMaleficBox + 1; }

QString LinkedPreferenceFlags(QString flags, int box)
{
    switch (box) {
    case 0:
    case NoOffset: {
        const int other = box == 0 ? NoOffset : 0;
        // Forced both ways: unticking box 0 ticks box 11, so one of the two stays set.
        SetTicked(flags, other, !Ticked(flags, box));
        break;
    }
    case 1:
    case 2:
        if (Ticked(flags, box))
            SetTicked(flags, box + NoOffset, false);
        break;
    case 1 + NoOffset:
    case 2 + NoOffset:
        if (Ticked(flags, box))
            SetTicked(flags, box - NoOffset, false);
        break;
    default:
        break;
    }
    return flags;
}
