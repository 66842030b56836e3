/*
 * Collects the main window's chart and the interface texts, writes the ladder page from the
 * template and opens it. OpenPlanetaryLadder ties the steps together for FirstChart, while
 * WritePlanetaryLadderPage takes chart, texts and paths as arguments and reads none of the main
 * window's globals itself. The page must be written before ShellOpen is called on it, and a file
 * error raised on the way ends the command before that.
 */
#include "tables/PlanetaryLadderPage.h"

#include "drawing/ChartPanels.h"
#include "foundation/Errors.h"
#include "foundation/utils/PositionText.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace {

LadderPageTexts ShownLadderTexts(const ChartState& chart)
{
    LadderPageTexts texts;
    texts.ScaleIndex = ScaleIndex;
    texts.Caption = MenuCaptions.value(QStringLiteral("MenuTablesPlanetaryLadder"));
    texts.ChartName = chart.ChartName;
    texts.FromAries = LadderFromAriesText;
    texts.FromAscendant = LadderFromAscendantText;
    texts.Area = LadderAreaText;
    texts.PointAbbrev = LadderPointAbbrev;
    texts.Length = LadderLengthText;
    texts.GlyphFolder = PlanetImageUrlFolder;
    texts.Moment = ChartMomentText(chart);
    texts.Place = LocationPlaceText(chart.ChartLocation) + QStringLiteral(" \u00B7 ") + FormatLocationCoords(chart.ChartLocation);
    // Appended from body 1 on, so the Sun lands at index 0, where FillLadderPage looks for it with
    // body - 1.
    for (int body = 1; body <= LadderBodyCount; ++body)
        texts.BodyNames << BodyNames.value(body);
    return texts;
}

}

QString PlanetaryLadderTemplatePath()
{
    return DataFolder + QStringLiteral("Samples/PlanetaryLadder.htm");
}

QString PlanetaryLadderPagePath()
{
    return DataFolder + QStringLiteral("HTML/PlanetaryLadder.htm");
}

void WritePlanetaryLadderPage(const ChartState& chart, const LadderPageTexts& texts,
                              const QString& templatePath, const QString& pagePath)
{
    if (!QFileInfo(templatePath).isFile())
        ThrowFileError(templatePath);
    const QString page = ReadTextLines(templatePath).join(QStringLiteral("\r\n"));
    const Ladder fromAries = LadderFrom(chart.BodyLongitudes, 0.0);
    // The first house cusp serves as the Ascendant, so both ladders hold the same bodies and
    // differ only in where the counting starts.
    const Ladder fromAscendant = LadderFrom(chart.BodyLongitudes, chart.HouseCusps.at(1));
    const QString folder = QFileInfo(pagePath).absolutePath();
    // mkpath creates missing parent folders too and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        ThrowFileError(folder);
    SaveTextUtf8(pagePath, FillLadderPage(page, fromAries, fromAscendant, texts));
}

void OpenPlanetaryLadder()
{
    WritePlanetaryLadderPage(FirstChart, ShownLadderTexts(FirstChart), PlanetaryLadderTemplatePath(),
                             PlanetaryLadderPagePath());
    ShellOpen(PlanetaryLadderPagePath());
}
