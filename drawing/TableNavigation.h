#pragma once
// How the keys and the mouse wheel move a table window's picture: pure
// functions over the scroll positions, so the windows share one behaviour.

#include <Qt>

struct ScrollPosition {
    int Horizontal = 0;
    int Vertical = 0;
    bool operator==(const ScrollPosition&) const = default;
};

// The position after Key (Page Up/Down by half the client height, Home, End,
// the arrows by 50 pixels); other keys leave it. The scroll bars clamp it.
ScrollPosition ScrollForKey(int Key, ScrollPosition Current, int ClientHeight);
// The position after a wheel turn of Delta (wheel up scrolls up).
ScrollPosition ScrollForWheel(int Delta, ScrollPosition Current);
// F2 opens the table's popup menu.
bool OpensPopupMenu(int Key);
