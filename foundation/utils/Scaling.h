#pragma once
// The interface scale: 100 % to 150 % in steps of 10 % by the user's scale
// index. Qt already sizes windows for the screen's pixel density, so the
// density factor stays 1 and only the user's scale applies.

#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

extern int ScaleIndex;     // 0 to 5
extern double ScaleFactor; // 1 + 0.1 x ScaleIndex
extern double DpiFactor;   // 1: Qt handles the screen's density

// Sets ScaleIndex, limited to 0..5, and ScaleFactor with it.
void SetScaleIndex(int index);
// A length of a control at the interface scale, rounded half to even.
int ScaledLength(int length, double scaleFactor, double dpiFactor);
// A font's point size at the interface scale: one point more per scale step
// over the size at 100 %, never below a readable 6.
int ScaledFontSize(int basePointSize, int scaleIndex, double dpiFactor);
// Scales the control's position and size once, at its window's creation.
void ScaleControl(QWidget* control);
// The work area of the screen Window stands on (the primary screen's for no
// window): the one measure every placement and sizing takes from the screen.
QRect WorkAreaOf(const QWidget* window = nullptr);
// While set, every window's work area is Area instead of its screen's: a
// test measures the windows on screens of other sizes with it.
void OverrideWorkArea(std::optional<QRect> area);
// Sizes Window to Wanted (its laid-out content with its frame), no larger
// than the work area, and moves it back inside the work area where it would
// stand past an edge: what is larger than the screen scrolls.
void FitWindowToWorkArea(QWidget* window, QSize wanted);
// Moves a window to open at Inset pixels inside the right edge of Anchor (the
// window it belongs beside), level with Anchor's top, yet never past the
// right of the work area less Margin nor off its left or top.
void PlaceAtRightOf(QWidget* window, const QWidget* anchor, int inset, int margin);
// A settings window can outgrow a small screen at the largest scales: its
// content goes into a scroll area filling the window, and the returned widget
// takes the content's layout (a fixed-size one, so the content keeps its size).
QWidget* ScrollingContent(QWidget* window);
// Sizes a window made with ScrollingContent to its content, but no larger
// than the work area of its screen, and keeps it inside that area.
void FitToWorkArea(QWidget* window);
