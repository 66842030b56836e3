#include "tables/PaletteRepaints.h"

#include <QPointer>
#include <vector>

namespace {

struct PaletteRepaint {
    QPointer<QWidget> window;
    std::function<void()> repaint;
};

std::vector<PaletteRepaint>& Repaints()
{
    static std::vector<PaletteRepaint> repaints;
    return repaints;
}

} // namespace

void RegisterPaletteRepaint(QWidget* window, std::function<void()> repaint)
{
    Repaints().push_back({window, std::move(repaint)});
    QObject::connect(window, &QObject::destroyed, [window] {
        std::erase_if(Repaints(), [window](const PaletteRepaint& entry) {
            return entry.window.isNull() || entry.window.data() == window;
        });
    });
}

void RepaintPaletteWindows()
{
    // A repaint may register or destroy windows; walk a copy.
    const std::vector<PaletteRepaint> repaints = Repaints();
    for (const PaletteRepaint& entry : repaints) {
        if (!entry.window.isNull() && entry.window->isVisible())
            entry.repaint();
    }
}
