/*
 * Works out new scroll positions from a key or a wheel turn without touching a scroll bar. Results
 * may lie below zero or past the page's end, so the caller's scroll bars have to clamp them.
 */
#include "mainwindow/PageScrolling.h"

#include "foundation/utils/Strings.h"

#include <Qt>

namespace {

constexpr int ArrowStep = 50;
// Far past any page: the scroll bar stops at the page's end.
constexpr int PageEnd = 50000;
constexpr double WheelFactor = 0.4;

} // namespace

std::optional<PageScrollPosition> PageScrollForKey(int key, PageScrollPosition current, int clientHeight)
{
    PageScrollPosition next = current;
    switch (key) {
    case Qt::Key_PageUp: next.Vertical -= clientHeight / 2; break;
    case Qt::Key_PageDown: next.Vertical += clientHeight / 2; break;
    case Qt::Key_Home: next.Vertical = 0; break;
    case Qt::Key_End: next.Vertical = PageEnd; break;
    case Qt::Key_Left: next.Horizontal -= ArrowStep; break;
    case Qt::Key_Right: next.Horizontal += ArrowStep; break;
    case Qt::Key_Up: next.Vertical -= ArrowStep; break;
    case Qt::Key_Down: next.Vertical += ArrowStep; break;
    default: return std::nullopt;
    }
    return next;
}

int PageScrollForWheel(int vertical, int wheelDelta)
{
    // A positive delta moves up: from 100, a delta of 120 gives 100 - 48 = 52, and -120 gives 148.
    return vertical - TruncToInt(wheelDelta * WheelFactor);
}
