/*
 * Keeps one list of windows and their repaint functions for the whole program, filled by
 * registration and run through on each notification.
 */
#include "tables/PaletteRepaints.h"

#include "foundation/WindowSubscribers.h"

#include <QPointer>

namespace {

WindowSubscribers& Repaints()
{
    static WindowSubscribers repaints;
    return repaints;
}

} // namespace

void RegisterPaletteRepaint(QWidget* window, std::function<void()> repaint)
{
    // Visibility is tested at each notification, so a window can register while still hidden.
    Repaints().Subscribe(window, [shown = QPointer<QWidget>(window), repaint = std::move(repaint)] {
        if (shown->isVisible())
            repaint();
    });
}

void RepaintPaletteWindows() { Repaints().Notify(); }
