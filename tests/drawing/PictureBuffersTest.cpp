// Pictures made on kept buffers: a released picture's buffer serves the next
// picture of its size, and never one that is still shown.
#include "drawing/PictureBuffers.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

const QSize PageSize(900, 700);

TEST(PictureBuffers, AReleasedPictureLendsItsBufferToTheNextOfItsSize)
{
    // Only the address is compared; it is not read after the picture is gone. The inner block
    // releases the picture before the next one is requested, and constBits is used because bits
    // could detach and move the pixels.
    const uchar* first = nullptr;
    {
        QImage picture = NewPicture(PageSize);
        first = picture.constBits();
    }
    const QImage next = NewPicture(PageSize);
    EXPECT_EQ(next.constBits(), first);
    EXPECT_EQ(next.size(), PageSize);
    EXPECT_EQ(next.format(), QImage::Format_RGB32);
}

TEST(PictureBuffers, APictureStillHeldKeepsItsPixels)
{
    QImage shown = NewPicture(PageSize);
    shown.fill(QColor(10, 20, 30));
    const QImage copy = shown; // as a page keeps a picture it shows
    // Drops one of two references. The copy still shares the pixels, so the buffer is not free,
    // and filling the next picture white would destroy the shown one if it were lent out.
    shown = QImage();
    QImage next = NewPicture(PageSize);
    next.fill(Qt::white);
    EXPECT_NE(next.constBits(), copy.constBits());
    EXPECT_EQ(copy.pixelColor(450, 350), QColor(10, 20, 30));
    EXPECT_EQ(copy.pixelColor(0, 699), QColor(10, 20, 30));
}

TEST(PictureBuffers, PaintingOnACopyLeavesTheOriginal)
{
    QImage original = NewPicture(PageSize);
    original.fill(Qt::black);
    QImage copy = original;
    // QImage shares pixels until one side is written to, so this fill must first give the copy its
    // own.
    copy.fill(Qt::white);
    EXPECT_EQ(original.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(copy.pixelColor(1, 1), QColor(Qt::white));
}

TEST(PictureBuffers, EveryFormatAndOddWidthGetsWholeRows)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                        QImage::Format_RGB888, QImage::Format_Grayscale8}) {
        QImage picture = NewPicture(QSize(1001, 333), format);
        ASSERT_FALSE(picture.isNull()) << format;
        // Rows are padded to four bytes: 1001 pixels of three bytes take 3003 and need 3004, and a
        // grey row of 1001 needs 1004.
        EXPECT_EQ(picture.bytesPerLine() % 4, 0) << format;
        EXPECT_GE(picture.bytesPerLine(), 1001 * picture.depth() / 8) << format;
        picture.fill(Qt::gray);
        // Comparing the last pixel with the first shows that the fill reached the end of the last
        // row.
        EXPECT_EQ(picture.pixelColor(1000, 332), picture.pixelColor(0, 0)) << format;
    }
}

TEST(PictureBuffers, SmallAndEmptyPicturesAreOrdinary)
{
    EXPECT_TRUE(NewPicture(QSize(0, 10)).isNull());
    const QImage small = NewPicture(QSize(20, 20));
    EXPECT_EQ(small.size(), QSize(20, 20));
}

} // namespace
