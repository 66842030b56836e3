/*
 * Each function computes a new value from its arguments alone, so the caller must apply the
 * returned position itself; nothing is bounded here, and a result can be negative.
 */
#include "drawing/TableNavigation.h"

#include <cmath>

namespace {

constexpr int ArrowStep = 50;
// Far past any table; the scroll bar stops at its end.
constexpr int EndPosition = 50000;

} // namespace

ScrollPosition ScrollForKey(int Key, ScrollPosition Current, int ClientHeight)
{
    ScrollPosition next = Current;
    switch (Key) {
    case Qt::Key_PageUp: next.Vertical -= ClientHeight / 2; break;
    case Qt::Key_PageDown: next.Vertical += ClientHeight / 2; break;
    case Qt::Key_End: next.Vertical = EndPosition; break;
    case Qt::Key_Home: next.Vertical = 0; break;
    case Qt::Key_Left: next.Horizontal -= ArrowStep; break;
    case Qt::Key_Right: next.Horizontal += ArrowStep; break;
    case Qt::Key_Up: next.Vertical -= ArrowStep; break;
    case Qt::Key_Down: next.Vertical += ArrowStep; break;
    default: break;
    }
    return next;
}

ScrollPosition ScrollForWheel(int Delta, ScrollPosition Current)
{
    // A delta of 120 moves the picture up 48 pixels; the fraction is dropped toward zero, so 1 or
    // 2 moves nothing.
    Current.Vertical -= static_cast<int>(std::trunc(0.4 * Delta));
    return Current;
}

bool OpensPopupMenu(int Key)
{
    return Key == Qt::Key_F2;
}
