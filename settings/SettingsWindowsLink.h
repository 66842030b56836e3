#pragma once
// Connects the main window's Chart Settings and Aspect Orbs items to the
// settings windows, which are made on first use as windows of the main
// window and kept. Called before the main window builds its menus.

void ConnectSettingsWindows();
