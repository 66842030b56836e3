#pragma once
// The check a settings file passes before a restore, an import or the
// previous version's import may put it in place of the user's: the check its
// own reader makes, whichever layer that reader is in.

#include <QString>
#include <QStringList>

// Whether Lines can replace the settings file at RelativePath (below the
// settings folder), by the check its reader makes; true for a file no
// reader checks.
bool IsAcceptedSettingsFile(const QString& relativePath, const QStringList& lines);
