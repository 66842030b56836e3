#pragma once
// Start-up values of the main window that the whole program reads: the
// drawing font size, the year range, and the settings read from the main
// settings files (MainSettings.h), kept for the life of the program.

#include "foundation/utils/Scaling.h"
#include "mainwindow/MainSettings.h"

#include <QString>
#include <QStringList>

extern int DrawFontSize;     // 16 + 2 x ScaleIndex
extern QString LanguageCode; // "en", "ru" or "uk"
extern QString DesktopFolder;
extern QString PlanetImageUrlFolder;

extern QString WindowStateText;
extern WindowBounds MainWindowBounds;
extern int AutoPlacedLeft;
extern int AutoPlacedHeight;
extern QString MainOptionFlags;
extern int ChartPositionIndex;
extern QString FindingPoints;
extern QString CoordinatorUrl;
extern WindowBounds HelpWindowBounds;
extern WindowBounds MeaningWindowBounds;
extern WindowBounds AspectsWindowBounds;
extern WindowBounds DistancesWindowBounds;
extern QStringList AverageMotions;
extern QStringList DefaultAverageMotions;
extern QStringList AspectDisplaySettings;

// Set when the window was maximized when last closed.
extern bool MaximizeAtStart;
// Set once the settings are on disk and the close must not write them again.
extern bool SkipSaveOnClose;
