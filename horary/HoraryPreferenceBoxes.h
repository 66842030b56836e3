#pragma once
// The 58 preference boxes of the horary judgement: which group each stands
// in, which caption it carries, and the pairs that exclude each other. Box i
// is flag i + 1 of the preference line of "Horary.dat".

#include <QString>
#include <array>

constexpr int PreferenceBoxCount = 58;
constexpr int PreferenceCaptionCount = 37;

struct PreferenceGroup {
    int FirstBox;
    int LastBox;
};
// Answer yes, answer no, collection and translation of light, frustration
// and prohibition, malefic planets, additional preferences.
constexpr int MaleficGroup = 4;
inline constexpr std::array<PreferenceGroup, 6> PreferenceGroups = {
    {{0, 10}, {11, 21}, {22, 32}, {33, 43}, {44, 53}, {54, 57}}};

// The index of the box's caption among the preference captions; frustration
// and prohibition reuse the captions of collection and translation. -1 for a
// malefic box, which carries the planet's name.
int PreferenceCaptionIndex(int box);
// The point code (1 Sun ... 10 Pluto) of a malefic box.
int MaleficPointOf(int box);

// The flags after a click has set Box to the state Flags hold for it: a
// perfection by hard aspects is either a yes or a no (boxes 0 and 11 always
// differ), and a perfection by 150° or by contraparallel is never both
// (ticking 1 or 12, 2 or 13 unticks the other).
QString LinkedPreferenceFlags(QString flags, int box);
