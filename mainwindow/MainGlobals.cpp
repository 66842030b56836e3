/*
 * Holds the main window's settings as globals; LoadMainSettingsFiles fills many of them from disk,
 * and the values here stand until then.
 */
#include "mainwindow/MainGlobals.h"

int DrawFontSize = 16;
QString LanguageCode = QStringLiteral("en");
QString DesktopFolder;
QString PlanetImageUrlFolder;

QString WindowStateText;
WindowBounds MainWindowBounds{};
int AutoPlacedLeft = 0;
int AutoPlacedHeight = 0;
// Twelve flags, the length NormalizeOptionFlags produces.
QString MainOptionFlags = QStringLiteral("111111111111");
int ChartPositionIndex = 0;
QString FindingPoints;
QString CoordinatorUrl;
WindowBounds HelpWindowBounds{};
WindowBounds MeaningWindowBounds{};
WindowBounds AspectsWindowBounds{};
WindowBounds DistancesWindowBounds{};
QStringList AverageMotions;
QStringList DefaultAverageMotions;
QStringList AspectDisplaySettings;

bool MaximizeAtStart = false;
bool SkipSaveOnClose = false;
