#pragma once
// The windows besides the main window that paint with the palette (the table
// windows, the image viewer) register how they repaint themselves; after a
// colour change each one that is visible repaints, from what it already has.

#include <QWidget>
#include <functional>

// Window is forgotten when it is destroyed.
void RegisterPaletteRepaint(QWidget* window, std::function<void()> repaint);
// Repaints every registered window that is visible, in the order registered.
void RepaintPaletteWindows();
