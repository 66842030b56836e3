#pragma once
// Connects the main window's horary items to their windows: Planetary
// Strength to the strength settings, Horary Interpretation to the
// considerations before judgement, whose Continue leads to the question and
// from there to the judgement. Each window is made on first use as a
// window of the main window and kept. Called before the main window builds
// its menus.

void ConnectHoraryWindows();

// A window of the chain hands on to the next once it has closed: this long after its Continue.
constexpr int HandOverDelay = 300;
