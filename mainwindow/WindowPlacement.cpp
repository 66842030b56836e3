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
    const int pageWidth = RoundToInt(PageWidth * scaleFactor);
    AutoPlacement placed;
    // The frame is flush with the work area's edges: a window manager, unlike
    // the maximized frame this was first measured on, puts no border outside.
    placed.AutoPlacedLeft = workArea.left();
    placed.AutoPlacedHeight = workArea.height() - HeightMargin;
    placed.MainWindowBounds = {placed.AutoPlacedLeft, workArea.top(), pageWidth, placed.AutoPlacedHeight};
    const int width = std::max(frameExtraWidth + menuBarWidth + MenuBarMargin, pageWidth);
    placed.Frame = QRect(placed.AutoPlacedLeft, workArea.top(), width, placed.AutoPlacedHeight);
    return placed;
}
