#pragma once
// Messages of the chart drawing, from the language section "Graph". Each
// holds one "%1" for the file concerned.

#include <QString>

extern QString MsgImageMissing;
extern QString MsgPngNotSaved;

// Reads the section of the current language; a missing file keeps the texts.
void LoadGraphTexts();
