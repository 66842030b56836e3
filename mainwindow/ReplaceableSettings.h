#pragma once
// The main window's settings files that a restore or an import may replace
// while the program runs.

#include <QString>
#include <QStringList>

// Whether Lines can be the main window's settings file FileName
// (MainSettings.h); true for a file the main window does not read.
bool IsValidMainSettingsLines(const QString& fileName, const QStringList& lines);

// Reads again the files a restore or an import may have replaced (chart
// position, finding points, coordinator, average motions, aspect display),
// taking their contents as the ones this instance started from: closing
// writes back only what the user changes from here on.
void ReloadReplaceableSettingsFiles();
