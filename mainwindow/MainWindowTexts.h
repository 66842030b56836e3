#pragma once
// The main window's own messages beyond the shared "Main" section, from the
// language section "MainWindow".

#include <QString>

extern QString MsgChartRecordDamaged;

void LoadMainWindowTexts();
