#pragma once
// What a table painted a part at a time where its window shows it must do:
// every part, however it cuts through the lines of text, has the pixels of
// the whole picture there and touches nothing outside it; and the window,
// scrolled half-way down, shows the picture's pixels.

#include "tables/TableWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

inline void ExpectEveryPartHasTheWholePicturesPixels(const QImage& whole,
                                                     const std::function<void(QPainter&, const QRect&)>& paint)
{
    ASSERT_GT(whole.height(), 3000);
    const int w = whole.width();
    const int h = whole.height();
    for (const QRect& part : {QRect(0, 0, w, 700), QRect(0, 1234, w, 611), QRect(37, h / 2 + 7, 301, 333),
                              QRect(0, h - 500, w, 500), QRect(w / 3, 3, 17, h - 6)}) {
        QImage painted(whole.size(), QImage::Format_RGB32);
        painted.fill(Qt::magenta);
        {
            QPainter canvas(&painted);
            paint(canvas, part);
        }
        EXPECT_EQ(painted.copy(part), whole.copy(part)) << part.y() << ' ' << part.height();
        QImage outside = painted;
        QPainter(&outside).fillRect(part, Qt::magenta);
        QImage blank(whole.size(), QImage::Format_RGB32);
        blank.fill(Qt::magenta);
        EXPECT_EQ(outside, blank) << part.y();
    }
}

// Window shows its table already; no picture of the whole table is held.
inline void ExpectTheScrolledWindowShowsThePicture(TTableWindow& window)
{
    EXPECT_TRUE(window.Image1->pixmap().isNull());
    const QImage whole = window.ShownPicture();
    window.Scroll->verticalScrollBar()->setValue(whole.height() / 2);
    QCoreApplication::processEvents();
    const QRect seen(window.Image1->mapFrom(window.Scroll->viewport(), QPoint(0, 0)), window.Scroll->viewport()->size());
    EXPECT_EQ(window.Image1->grab(seen).toImage().convertToFormat(QImage::Format_RGB32), whole.copy(seen));
}
