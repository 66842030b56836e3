#pragma once
// The planetary ladder command: the ladder page of a chart, written into the
// user's HTML folder from the shipped template and opened in the browser.

#include "calculation/ChartState.h"
#include "tables/PlanetaryLadder.h"

#include <QString>

QString PlanetaryLadderTemplatePath();
QString PlanetaryLadderPagePath();

// Fills the template with Chart's two ladders and writes the page atomically.
// A missing or unreadable template, or a page that cannot be written, fails
// with the file error before anything is written.
void WritePlanetaryLadderPage(const ChartState& chart, const LadderPageTexts& texts,
                              const QString& templatePath, const QString& pagePath);

// The ladder of the chart shown in the main window, in the interface language
// and scale, opened with the default browser.
void OpenPlanetaryLadder();
