#include "foundation/utils/Scaling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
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

// A window with scrolling content takes the content's size while the screen
// holds it, and the work area's when the content is larger: the rest scrolls.
TEST(WindowPlacement, ScrollingContentFitsTheWorkArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize wanted : {QSize(area.width() / 2, area.height() / 3), QSize(area.width() * 2, area.height() * 2)}) {
        QWidget window;
        QWidget* content = ScrollingContent(&window);
        auto* block = new QWidget(content);
        block->setFixedSize(wanted);
        content->setMinimumSize(wanted);
        FitToWorkArea(&window);
        EXPECT_LE(window.width(), area.width());
        EXPECT_LE(window.height(), area.height());
        if (wanted.width() < area.width()) {
            EXPECT_GE(window.width(), wanted.width());
            EXPECT_GE(window.height(), wanted.height());
        }
        EXPECT_EQ(content->size(), content->sizeHint().expandedTo(wanted));
    }
}

} // namespace
