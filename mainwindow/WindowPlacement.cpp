#include "mainwindow/WindowPlacement.h"

#include "foundation/utils/Strings.h"

#include <algorithm>

namespace {

constexpr int PageWidth = 1030;
constexpr int HeightMargin = 8;
constexpr int MenuBarMargin = 28;

} // namespace

AutoPlacement PlaceAfterStart(const QRect& workArea, int frameExtraWidth, int menuBarWidth, double scaleFactor)
{
    // Never wider than the work area: a page or a menu bar wider than the
    // screen scrolls or wraps instead of standing past its edge.
    const int pageWidth = std::min(RoundToInt(PageWidth * scaleFactor), workArea.width());
    AutoPlacement placed;
    // The frame is flush with the work area's edges: a window manager, unlike
    // the maximized frame this was first measured on, puts no border outside.
    placed.AutoPlacedLeft = workArea.left();
    placed.AutoPlacedHeight = workArea.height() - HeightMargin;
    placed.MainWindowBounds = {placed.AutoPlacedLeft, workArea.top(), pageWidth, placed.AutoPlacedHeight};
    const int width = std::min(std::max(frameExtraWidth + menuBarWidth + MenuBarMargin, pageWidth), workArea.width());
    placed.Frame = QRect(placed.AutoPlacedLeft, workArea.top(), width, placed.AutoPlacedHeight);
    return placed;
}
