#pragma once
// The Forecast menu. Every forecast starts by picking its person in the
// database window: the menu item names the forecast in DatabasePickMode and
// lists the birth charts; the pick opens the person's chart and comes back
// here (ContinueForecast) with the lower-case letter, or, for the period
// tables, goes straight to the forecast date dialog.

#include "calculation/Returns.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <functional>

class QMenu;
class QMenuBar;
class TForm1;

// The windows a forecast goes on in, above the main window. The program
// entry fills them; a link left empty is a window this version does not have
// yet, and the command says so before any person is picked.
struct ForecastMenuLinks {
    // The forecast date dialog asking for another moment of the technique
    // chart shown, preset to the moment it shows (universal time); its Apply
    // moves the chart there (TForm1::MoveTechniqueChart).
    std::function<void(const TimeArray& shown)> askTechniqueMoment;
    // The location window in a return mode, for the birth chart just opened
    // (DatabasePickMode holds 's' or 'l' meanwhile): it asks for the year
    // and the place and opens the chosen return through TForm1::OpenReturnChart.
    std::function<void(ReturnBody body)> openReturnLocation;
    // The person of the last daily, monthly or long-term forecast, whom the
    // pick of the next one starts on; empty before the first.
    std::function<QString()> lastForecastPerson;
};

extern ForecastMenuLinks ForecastMenuWindows;

// The pick mode a Forecast menu item sets: "MenuForecastDaily" 'D' …
// "MenuForecastProfections" 'Z'; '0' for any other name.
QChar ForecastPickMode(const QString& itemName);
// True when the window a forecast of this pick mode goes on in exists.
bool ForecastWindowExists(QChar mode);
// The help topic of the Forecast menu for the chart kind shown: a return's
// own topic while a return is shown, the daily forecast's otherwise.
QString ForecastHelpTopic(QChar chartKind);

// Adds the Forecast menu to the bar.
QMenu* CreateForecastMenu(TForm1* mainWindow, QMenuBar* bar);
// The first call: a fresh command always sets the pick mode from its item,
// so a pick abandoned earlier never carries over into it. A forecast window
// that switches to another table for its person calls it with that table's
// letter.
void StartForecastPick(TForm1* mainWindow, QChar mode);
// The second call, made by the database window once the person's chart is
// open: 's' and 'l' open the return's location window; a moving technique's
// letter shows the person's chart of that technique at the current moment in
// the animation window (without it, the date dialog asks for the moment);
// 'g' and 'j' open the animation of the progressed or regressed chart. The
// pick mode is '0' afterwards.
void ContinueForecast(TForm1* mainWindow, QChar letter);
// Points the database window's technique link at ContinueForecast.
void ConnectForecastMenu(TForm1* mainWindow);
