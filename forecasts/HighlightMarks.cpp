/*
 * Keeps one shared copy of the mark lines, filled on first use or by a reload, and a list of
 * window callbacks that run after an apply.
 */
#include "forecasts/HighlightMarks.h"

#include "calculation/ForecastHighlight.h"
#include "foundation/Folders.h"
#include "foundation/WindowSubscribers.h"
#include "foundation/utils/TextFiles.h"

#include <QPointer>
#include <optional>

namespace {

std::optional<QStringList>& Applied()
{
    static std::optional<QStringList> lines;
    return lines;
}

WindowSubscribers& Repaints()
{
    static WindowSubscribers repaints;
    return repaints;
}

} // namespace

const QStringList& AppliedHighlightLines()
{
    if (!Applied())
        ReloadHighlightLines();
    return *Applied();
}

void ReloadHighlightLines() { Applied() = LoadHighlightLines(SettingsFolder); }

void ApplyHighlightLines(const QStringList& Lines)
{
    // The write comes first, so an exception from it leaves the marks in force and the windows as
    // they were.
    WriteTextLines(SettingsFolder + HighlightFileName, Lines);
    Applied() = Lines;
    // The callbacks run last because a repaint reads the new marks.
    Repaints().Notify();
}

void SubscribeHighlightApplied(QWidget* Window, std::function<void()> Repaint)
{
    Repaints().Subscribe(Window, [shown = QPointer<QWidget>(Window), repaint = std::move(Repaint)] {
        if (shown->isVisible())
            repaint();
    });
}
