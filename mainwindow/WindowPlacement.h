#pragma once
// Where the main window stands after a start that reset its geometry (the
// first start, or the start after a scale change): at the left and top of
// the work area, the work area's height less 8 pixels, and wide enough for
// the whole menu bar on one line and for the page at its scale, where the
// work area is that wide. The values
// are remembered in the main settings as the last automatic placement.

#include "mainwindow/MainSettings.h"

#include <QRect>

struct AutoPlacement {
    WindowBounds MainWindowBounds{};
    int AutoPlacedLeft = 0;
    int AutoPlacedHeight = 0;
    // The window with its frame.
    QRect Frame;
};

// frameExtraWidth is the frame's share of the window's width; menuBarWidth
// the width the menu bar needs for all its items on one line.
AutoPlacement PlaceAfterStart(const QRect& workArea, int frameExtraWidth, int menuBarWidth, double scaleFactor);
