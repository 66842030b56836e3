#pragma once
// Connects the main window's Horary Interpretation item to the considerations
// before judgement, which are made on first use as a window of the main
// window and kept. Called before the main window builds its menus.

void ConnectHoraryBefore();
