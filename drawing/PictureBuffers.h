#pragma once
// Pictures whose pixels come from buffers kept between draws.
//
// The chart page draws the same pictures at the same sizes at every change of
// the chart, megabytes each. A picture made here takes the buffer of one of
// the same size that was released, instead of a fresh block: nothing to map,
// fault in and unmap again (the address sanitizer maps every large block
// afresh, which made a page's drawing mostly the kernel's work).

#include <QImage>
#include <QSize>

// A picture of Size in Format, its pixels not yet set (as QImage(Size, Format)).
// Behaves as any QImage: copies share it until one is painted on; the buffer
// goes back to be kept once the last copy is gone.
QImage NewPicture(QSize size, QImage::Format format = QImage::Format_RGB32);
