#pragma once
// How the chart page moves under the keyboard and the mouse wheel: half a
// window per page key, 50 pixels per arrow, 48 pixels per wheel notch. The
// page's own scroll area would take other steps, so the main window sets the
// positions itself from these.

#include <optional>

struct PageScrollPosition {
    int Horizontal = 0;
    int Vertical = 0;
    bool operator==(const PageScrollPosition&) const = default;
};

// The position after the key (a Qt key code) with the page's visible height;
// nothing for a key that does not move the page. The scroll bars clamp it.
std::optional<PageScrollPosition> PageScrollForKey(int key, PageScrollPosition current, int clientHeight);
// The vertical position after a wheel turn of wheelDelta (120 a notch).
int PageScrollForWheel(int vertical, int wheelDelta);
