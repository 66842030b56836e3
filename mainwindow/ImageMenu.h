#pragma once
// The file name the Image menu proposes for the chart page as a PNG.

#include <QChar>
#include <QString>

struct PngNameParts {
    QChar Kind;
    QString ChartFileName;  // of the first chart
    QString ChartFileName2; // of the partner or the second chart
    QString ChartKindName;
    QString ForecastKindName; // the technique of a forecast kind
    QString MomentText;       // the moment a forecast shows, as the page writes it
};

// The chart's file name, " · ", what the page shows, and one space before
// the extension; the parts that come from the chart pass SafeFileName, so a
// "/" in a date or a kind name never becomes a folder.
QString ProposedPngName(const PngNameParts& parts);

// The folder the save dialog opens in: the user's pictures folder, or the
// home folder when there is none, never the working (data) folder, so that
// the user's pictures never end up among the program's files.
QString PngFolderToPropose(const QString& picturesFolder, const QString& homeFolder);
