#pragma once
// The Backup and External commands of a window that edits one settings file:
// the user picks a folder, the file there is read or written under its own
// name. The chooser is a parameter so that tests answer the folder dialog.

#include "foundation/DataFileRepair.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

using FolderChooser = std::function<QString(const QString& caption, const QString& startFolder)>;

// The folder dialog of Qt, owned by Parent.
FolderChooser FolderDialogOf(class QWidget* parent);

// Asks for a folder and reads FileName there once IsValid accepts it. A folder
// without the file or a file that fails is told to the user; cancelling, too,
// gives nothing. A file from outside is only read, never repaired.
std::optional<QStringList> ReadSettingsFileFromFolder(const FolderChooser& choose, const QString& fileName,
                                                      const DataLinesCheck& isValid);

// Asks for a folder (the caption names FileName), asks before overwriting a
// file of that name, writes Lines there and says so. False when the user
// cancelled; a failed write throws and is never followed by the message.
bool BackupSettingsFile(const FolderChooser& choose, const QString& fileName, const QStringList& lines);
