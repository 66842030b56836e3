/*
 * Computes positions of the help window from plain rectangles and numbers, without touching a
 * widget. HelpWindowLeft tests its cases in order and returns at the first match, so settings
 * windows kept open by a horary judgement win over the asking window. HelpInitialGeometry starts
 * from stored bounds, fills gaps with defaults and brings a window that is out of reach back into
 * view.
 */
#include "foundation/HelpPlacement.h"

#include "foundation/utils/Strings.h"

#include <algorithm>

namespace {

bool IsOneOf(HelpNeighbour kind, std::initializer_list<HelpNeighbour> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Left of the asking window, or right of it when the two would overlap.
int BesideForm(const WindowPlace& form, const HelpPlacementState& state)
{
    // With form.left 700 and a help width of 610 the result is 90. With 300 it falls back to 10;
    // the overlap test then moves the help to the form's right side, and maxLeft caps that.
    int left = form.left - state.helpWidth > 9 ? form.left - state.helpWidth : 10;
    if (form.left < left + state.helpClientWidth)
        left = form.left + form.clientWidth;
    return std::min(left, state.maxLeft);
}

} // namespace

int HelpWindowLeft(HelpNeighbour kind, const WindowPlace& form, const HelpPlacementState& state)
{
    const bool horary = state.horaryWindowOpen;
    // Orb settings count only while a horary window is open; Rectification uses their left edge
    // regardless.
    if (kind == HelpNeighbour::Rectification || (state.orbSettings.visible && horary))
        return std::max(state.orbSettings.left - state.helpWidth, 10);
    if (state.chartSettings.visible && horary)
        return std::min(state.chartSettings.left + state.chartSettings.width, state.maxLeft);
    if (state.horaryPreferences.visible && horary)
        return std::min(state.horaryPreferences.left + state.horaryPreferences.width, state.maxLeft);
    if (kind == HelpNeighbour::HoraryStrength || (kind == HelpNeighbour::HoraryQuestion && state.textViewerVisible))
        return 10;
    const int left = BesideForm(form, state);
    if (IsOneOf(kind, {HelpNeighbour::ForecastDate, HelpNeighbour::ForecastHighlight}))
        return form.left + form.width;
    if (IsOneOf(kind, {HelpNeighbour::DailyForecast, HelpNeighbour::MonthlyTable, HelpNeighbour::LongtermTable,
                       HelpNeighbour::Tables}))
        return form.left - state.helpWidth >= 11 ? form.left - state.helpWidth : 10;
    return left;
}

int HelpDefaultWidth(int scaleIndex)
{
    // Scale 2 gives 1.2 * 610 + 10 = 742, scale 0 plain 610.
    const int extra = scaleIndex == 1 || scaleIndex == 2 ? 10 : 0;
    return RoundToInt((1.0 + 0.1 * scaleIndex) * 610.0) + extra;
}

QRect UserGuideGeometry(const QRect& workArea, const QRect& mainWindow, int scaleIndex)
{
    const int width = HelpDefaultWidth(scaleIndex);
    int left = std::min(workArea.width() - width - 40, mainWindow.left() + mainWindow.width() + 40);
    // The side left of the main window wins whenever the width fits there.
    if (width < mainWindow.left())
        left = mainWindow.left() - width;
    return {left, 5, width, workArea.height() - 30};
}

bool LiesOnScreen(const QRect& window, const QRect& workArea)
{
    constexpr int Reachable = 40;
    // Without an overlap the intersection is empty and fails both tests.
    const QRect shown = window.intersected(workArea);
    return shown.width() >= Reachable && shown.height() >= Reachable;
}

QRect HelpInitialGeometry(const QRect& workArea, const QRect& mainWindow, int scaleIndex,
                          const StoredHelpBounds& stored, const QRect& desktop)
{
    const int height = stored.height != 0 ? stored.height : workArea.height() - 40;
    const int width = stored.width != 0 ? stored.width : HelpDefaultWidth(scaleIndex);
    int left = std::min(mainWindow.left() + mainWindow.width(), workArea.width() - width + 5) - 15;
    if (width < mainWindow.left())
        left = mainWindow.left() - width;
    if (stored.left != NoStoredPosition)
        left = stored.left;
    const int top = stored.top != NoStoredPosition ? stored.top : 10;
    QRect placed(left, top, width, height);
    // Applies to computed positions as well as stored ones.
    if (!LiesOnScreen(placed, desktop.isEmpty() ? workArea : desktop))
        placed.moveTopLeft(workArea.topLeft() + QPoint(10, 10));
    return placed;
}
