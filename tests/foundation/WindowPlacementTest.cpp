#include "foundation/utils/Scaling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window opened beside another starts just inside its right edge, and is
// pulled back into the work area when it would stand past the screen's edge.
TEST(WindowPlacement, InsideTheAnchorsRightEdgeAndOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget anchor;
    anchor.setGeometry(area.left() + 40, area.top() + 30, area.width() / 3, 200);
    QWidget window;
    window.resize(area.width() / 4, 100);

    PlaceAtRightOf(&window, &anchor, 20, 5);
    EXPECT_EQ(window.x(), anchor.frameGeometry().right() - 20);
    EXPECT_EQ(window.y(), anchor.frameGeometry().top());

    window.resize(area.width() - 60, 100);
    PlaceAtRightOf(&window, &anchor, 20, 5);
    EXPECT_EQ(window.x(), area.right() - window.width() - 5);

    window.resize(area.width() + 100, 100);
    PlaceAtRightOf(&window, &anchor, 20, 5);
    EXPECT_EQ(window.x(), area.left());
}

} // namespace
