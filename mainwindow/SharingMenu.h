#pragma once
// The Sharing menu: Data Backup, Data Restore, Export Data, Import Data,
// import from the previous version, and the menu's help topic. Each command
// opens the sharing window (records/Unit34Sharing.h) with what the main
// window knows: the settings checks of every layer (SettingsFileCheck.h), and what to read again
// after a restore or an import.

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;
class TForm1;
class TForm34;

// Adds the Sharing menu to the bar.
QMenu* CreateSharingMenu(TForm1* mainWindow, QMenuBar* bar);
// The sharing window of the main window, made on first use.
TForm34* SharingWindowOf(TForm1* mainWindow);
