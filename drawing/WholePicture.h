#pragma once
// A picture that a window paints a part at a time, where it is shown, painted
// whole at once: for a file, the clipboard or a comparison.

#include <QImage>
#include <QPainter>
#include <functional>

inline QImage PaintedWhole(QSize Size, const std::function<void(QPainter& Canvas, const QRect& Area)>& Paint)
{
    QImage image(Size, QImage::Format_RGB32);
    {
        QPainter canvas(&image);
        Paint(canvas, image.rect());
    }
    return image;
}
