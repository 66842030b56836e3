/*
 * Derives the file names for saving a picture by string work alone.
 */
#include "tables/ImageViewing.h"

#include "foundation/utils/DateText.h"

#include <QFileInfo>

QString ProposedPictureName(const QString& caption)
{
    return SafeFileName(caption) + QStringLiteral(" .png");
}

QString WithPngExtension(const QString& path)
{
    // Any extension counts, so "chart.jpg" stays as typed; an empty path stays empty.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".png");
}
