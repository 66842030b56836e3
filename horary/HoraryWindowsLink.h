#pragma once
// Connects the main window's Planetary Strength item to the horary strength
// settings window, made on first use as a window of the main window and kept.
// Called before the main window builds its menus.

void ConnectHoraryWindows();
