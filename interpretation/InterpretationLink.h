#pragma once
// Connects the Chart menu's Interpretation to the interpretation window: the
// window is made on first use as a window of the main window and kept, and
// each opening hands it a copy of the chart shown.

void ConnectInterpretationWindow();
