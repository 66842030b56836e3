#pragma once
// The Chart menu's commands that open the new-chart and database windows,
// and the links through which those windows open charts in the main window.

class QAction;
#include <QChar>
#include <QString>
#include <functional>
class TForm1;
class QWidget;

// Beside the main window by Offset pixels, inside the screen's work area.
void PlaceBeside(QWidget* window, const TForm1* mainWindow, int offset);

// Connects a Chart menu item that opens one of these windows ("MenuNewChart",
// "MenuDatabase", "MenuChangeData", "MenuCurrentSaveAs", "MenuSynastry"); false
// for any other item.
bool ConnectChartRecordMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item);
// Connects "MenuChartSettings" (F4), "MenuAspectOrbs" (F5) and the Aspects
// menu's "MenuAspectOrbSettings" to the settings
// windows of the shown chart's kind; false for any other item, or while the
// program has no such window.
bool ConnectSettingsMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item);
// Connects "MenuHoraryInterpretation" (the considerations before judgement)
// and "MenuPlanetaryStrength" (the horary strength settings): the database,
// meaning and aspect-table windows close and the window opens; false for any
// other item, or while the program has no such window.
bool ConnectHoraryMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item);

// Connects "MenuInterpretation": the database and meaning windows close, a
// synastry gets its relationship type, and the interpretation window opens;
// false for any other item, or while the program has no such window.
bool ConnectInterpretationMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item);
// The Chart menu's Animation item; false for any other item or while the
// program has no animation window.
bool ConnectAnimationMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item);
// Chart > Rectification: the rectification window for the chart shown,
// through the link the program entry fills (empty: no such window).
extern std::function<void()> RectificationWindowLink;
bool ConnectRectificationMenuItem(TForm1* mainWindow, const QString& itemName, QAction* item);

// Creates the new-chart and database windows on first use.
void EnsureChartRecordWindows(TForm1* mainWindow);
// Points the record windows at the main window.
void ConnectChartWindowsToMainWindow(TForm1* mainWindow);

// The values the new-chart window needs before it opens: now, a year from
// now, and the age of the time-region data.
void PrepareNewChartWindow();

void OpenNewChartWindow(TForm1* mainWindow);
// Only for a chart stored in the database; otherwise the user is told.
void OpenChangeDataWindow(TForm1* mainWindow);
// The chart of the current moment, to be saved as an event.
void OpenSaveAsWindow(TForm1* mainWindow);
// The database window for opening a chart: no pick of a forecast or a
// partner goes on.
void OpenDatabaseWindow(TForm1* mainWindow);
// The database window picking the partner of a synastry with the birth chart
// shown; the pick opens the pair (TForm1::ApplyDataStr2 with kind 'Y').
void OpenSynastryPartnerPick(TForm1* mainWindow);
// The database window listing the birth charts, as the person picker of a
// forecast or return, with Person's line chosen when the list holds it.
void OpenDatabaseForPerson(TForm1* mainWindow, const QString& person);

// The help topic that describes a chart kind, shown by the Chart menu's
// Overview item (F1) and by a click on the header's kind title.
QString OverviewTopicOfKind(QChar kind);
