/*
 * Composes the proposed PNG name from the chart's file name and what the page shows, and picks the
 * folder to save it in.
 */
#include "mainwindow/ImageMenu.h"

#include "calculation/ChartKinds.h"
#include "foundation/utils/DateText.h"

#include <QFileInfo>

namespace {

const QString Separator = QStringLiteral(" \u00B7 ");
const QString ForecastKinds = QStringLiteral("GJTPWAXZ");

} // namespace

QString ProposedPngName(const PngNameParts& parts)
{
    // Kind 'T' with the technique "Transits" and no moment gives "Transits"; with a moment, the
    // separator and the moment follow. Kind 'Y' names the second chart instead.
    QString shown;
    if (parts.Kind == QLatin1Char('Y'))
        shown = SafeFileName(parts.ChartFileName2);
    else if (IsKindIn(parts.Kind, ForecastKinds))
        shown = SafeFileName(parts.MomentText.isEmpty() ? parts.ForecastKindName
                                                        : parts.ForecastKindName + Separator + parts.MomentText);
    else
        shown = SafeFileName(parts.ChartKindName);
    return parts.ChartFileName + Separator + shown + QLatin1Char(' ');
}

QString PngFolderToPropose(const QString& picturesFolder, const QString& homeFolder)
{
    return !picturesFolder.isEmpty() && QFileInfo(picturesFolder).isDir() ? picturesFolder : homeFolder;
}
