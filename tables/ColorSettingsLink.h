#pragma once
// Connects the main window's colour settings item to the colour window,
// which it creates on first use with the main window as its parent.

class TForm1;

void ConnectColorSettings(TForm1* mainWindow);
