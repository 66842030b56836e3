/*
 * Computes sizes from the user's scale and keeps windows inside the screen's work area. The three
 * globals are shared state: SetScaleIndex sets the index and factor together, and ScaleControl
 * reads the factors when it is called, so the scale must be set before controls are created.
 * Placement and fitting both measure the screen through WorkAreaOf, which an override can replace.
 * ScrollingContent and FitToWorkArea work as a pair, the second finding the first's scroll area by
 * its object name.
 */
#include "foundation/utils/Scaling.h"

#include "foundation/utils/Strings.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

int ScaleIndex = 0;
double ScaleFactor = 1.0;
double DpiFactor = 1.0;

void SetScaleIndex(int index)
{
    ScaleIndex = std::clamp(index, 0, 5);
    ScaleFactor = 1.0 + 0.1 * ScaleIndex;
}

int ScaledFontSize(int basePointSize, int scaleIndex, double dpiFactor)
{
    constexpr int SmallestReadable = 6;
    return std::max(RoundToInt((scaleIndex + basePointSize) / dpiFactor), SmallestReadable);
}

int ScaledLength(int length, double scaleFactor, double dpiFactor)
{
    return RoundToInt(length * scaleFactor / dpiFactor);
}

// Works from the current geometry, so a second call compounds: at 1.5 a width of 100 becomes 150,
// then 225.
void ScaleControl(QWidget* control)
{
    const QRect r = control->geometry();
    control->setGeometry(ScaledLength(r.left(), ScaleFactor, DpiFactor), ScaledLength(r.top(), ScaleFactor, DpiFactor),
                         ScaledLength(r.width(), ScaleFactor, DpiFactor),
                         ScaledLength(r.height(), ScaleFactor, DpiFactor));
}

namespace {

std::optional<QRect> WorkAreaOverride;

// The part of a window's frame outside its client area; before the window is
// shown the platform has not framed it yet, and none is counted.
QSize FrameExtra(const QWidget* window)
{
    return window->frameGeometry().size() - window->size();
}

} // namespace

QRect WorkAreaOf(const QWidget* window)
{
    if (WorkAreaOverride)
        return *WorkAreaOverride;
    // Falls back from the window's screen to the primary one, and to a fixed rectangle when there
    // is no screen at all.
    const QScreen* shown = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr)
        shown = QGuiApplication::primaryScreen();
    return shown != nullptr ? shown->availableGeometry() : QRect(0, 0, 1024, 768);
}

void OverrideWorkArea(std::optional<QRect> area)
{
    WorkAreaOverride = area;
}

void FitWindowToWorkArea(QWidget* window, QSize wanted)
{
    const QRect area = WorkAreaOf(window);
    const QSize frame = FrameExtra(window);
    // resize takes the size without the frame, so the frame is taken off the available area first.
    const QSize size = wanted.boundedTo(area.size() - frame);
    window->resize(size);
    // QRect::right is the last column inside, hence the + 1: an area 1920 wide from 0 lets a
    // window of 400 with a frame of 10 start at 1510 at most. The max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    const int left = std::clamp(window->x(), area.left(), std::max(area.left(), area.right() + 1 - size.width() - frame.width()));
    const int top = std::clamp(window->y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height() - frame.height()));
    window->move(left, top);
}

void PlaceAtRightOf(QWidget* window, const QWidget* anchor, int inset, int margin)
{
    const QRect area = WorkAreaOf(anchor != nullptr ? anchor : window);
    int left = area.right() - window->width() - margin;
    int top = window->y();
    if (anchor != nullptr) {
        left = std::min(anchor->frameGeometry().right() - inset, left);
        top = anchor->frameGeometry().top();
    }
    // The left and top limits are applied last, so they win when the window is too wide for the
    // area.
    window->move(std::max(area.left(), left), std::max(area.top(), top));
}

QWidget* ScrollingContent(QWidget* window)
{
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("ContentScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    // The scroll area takes ownership of the content and by default does not resize it, so the
    // content keeps its own size and scrolls.
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return content;
}

void FitToWorkArea(QWidget* window)
{
    const auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("ContentScroll"), Qt::FindDirectChildrenOnly);
    if (scroll == nullptr || scroll->widget() == nullptr)
        return;
    QWidget* content = scroll->widget();
    // The layout's size must be applied first, since the widths and heights below are read from
    // the widget.
    content->adjustSize();
    const QRect work = WorkAreaOf(window);
    // The frame and the scroll bars that a clipped side brings need room too.
    const int frame = 2;
    FitWindowToWorkArea(window, QSize(std::min(content->width() + frame, work.width() - 10),
                                      std::min(content->height() + frame, work.height() - 10)));
}
