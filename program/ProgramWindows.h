#pragma once
// How the program's windows reach each other: the links of the lower layers
// (PageLinks, ChartLinks, ForecastLinks, ForecastMenuWindows) filled with the
// windows of the higher ones. The program entry runs these around the main
// window's life; a test of the whole program runs the same.

class TForm1;

// Before the main window is made: its Chart menu enables the items whose
// windows are linked by then.
void ConnectWindowsBeforeMainWindow();
// Once the main window exists: the links that open the later windows.
void ConnectWindowsToMainWindow(TForm1* mainWindow);
// Before the main window goes: no link outlives the windows it reaches.
void DisconnectProgramWindows();
// After it went: the globals of the windows it owned.
void ForgetProgramWindows();
