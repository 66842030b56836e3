/*
 * Builds page styles from the palettes and images in the source tree and saves rendered pictures
 * to a temporary folder.
 */
#pragma once
// Styles and output folder of the drawing tests.

#include "drawing/DrawingKit.h"
#include "foundation/SourceTree.h"

#include <QDir>
#include <QImage>

// The palette is dereferenced unchecked, so the factory file must be present and readable.
inline PageStyle FactoryStyle(int scaleIndex = 0)
{
    PageStyle style;
    style.Colors = *ReadPaletteFile((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/Palette.dat")));
    style.ScaleIndex = scaleIndex;
    style.CurrentTextColor = style.Colors.TextColor;
    style.ImageFolder = (SourceTreeDataFolder() + QStringLiteral("/Images/"));
    return style;
}

inline PageStyle FactoryPrintStyle(QChar mode)
{
    // Starts from the screen style at scale 5, then replaces its palette and text colour.
    PageStyle style = FactoryStyle(5);
    style.Colors = *ReadPaletteFile((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/Palette-")) + mode
                                    + QStringLiteral(".dat"));
    // M selects mode 2, any other letter mode 1.
    style.RenderMode = mode == QLatin1Char('M') ? 2 : 1;
    style.CurrentTextColor = 0;
    return style;
}

// Rendered pictures are kept for a look by eye.
inline void KeepRender(const QImage& image, const QString& name)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/zorvane-renders/");
    // QImage::save creates no folders.
    QDir().mkpath(folder);
    image.save(folder + name + QStringLiteral(".png"));
}
