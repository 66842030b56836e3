/*
 * Reads a settings file from a folder the user picks, or writes one there, with the dialog
 * supplied as a function. Both commands start at the desktop folder and treat an empty answer as
 * cancelling. The caller gets the lines or nullopt from reading, and true or false from writing.
 */
#include "foundation/SettingsFileCommands.h"

#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/TextFiles.h"
#include "platform/Shell.h"

#include <QFileDialog>
#include <QFileInfo>

FolderChooser FolderDialogOf(QWidget* parent)
{
    // The chooser keeps only the pointer, so it must not be called after the parent window is
    // gone.
    return [parent](const QString& caption, const QString& startFolder) {
        return QFileDialog::getExistingDirectory(parent, caption, startFolder);
    };
}

std::optional<QStringList> ReadSettingsFileFromFolder(const FolderChooser& choose, const QString& fileName,
                                                      const DataLinesCheck& isValid)
{
    const QString folder = choose(OpenFromFolderPrompt, GetDesktopFolder());
    if (folder.isEmpty())
        return std::nullopt;
    const QString path = JoinPath(folder, fileName);
    if (!QFileInfo(path).isFile()) {
        ShowMsg(MsgFileNotInFolder);
        return std::nullopt;
    }
    // Checked before reading, so lines that fail isValid never reach the caller.
    if (!IsValidDataFile(path, isValid)) {
        ShowMsg(MainText223);
        return std::nullopt;
    }
    return ReadTextLines(path);
}

bool BackupSettingsFile(const FolderChooser& choose, const QString& fileName, const QStringList& lines)
{
    const QString folder = choose(fileName + QLatin1Char('\n') + SaveToFolderPrompt, GetDesktopFolder());
    if (folder.isEmpty())
        return false;
    const QString path = JoinPath(folder, fileName);
    if (QFileInfo::exists(path) && !AskYesNo(ProgramTitle, AskOverwriteFile))
        return false;
    WriteTextLines(path, lines);
    ShowMsg(MsgSaved);
    return true;
}
