#pragma once
// The sharing window: the eighteen items of the user's data as check boxes,
// in one of four modes (Restore, Export, Import, and Import from the previous
// version), carried out by Apply. Data Backup copies every item without the
// window. The main window's Sharing menu opens it and hands it what it needs
// of the layers above (the settings checks, the refresh after a change).

#include "foundation/SettingsFileCommands.h"
#include "foundation/utils/Timestamps.h"
#include "records/OldVersionImport.h"
#include "records/Sharing.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

enum class SharingMode { Restore, Export, Import, ImportOld };

// Lines of the Sharing language section.
constexpr int SharingTextCount = 33;

struct SharingHooks {
    QStringList Languages; // the interface languages (folders under "Languages/")
    SharedSettingsCheck Check;
    std::function<bool()> EditMode;
    // After a restore or an import changed files: the main window and the
    // windows that show the data read them again.
    std::function<void()> DataChanged;
    // After an import from the previous version: the values the main window
    // keeps in memory.
    std::function<void(const OldImportOutcome&)> OldDataImported;
};

class TForm34 : public QDialog {
    Q_OBJECT
public:
    explicit TForm34(QWidget* parent = nullptr);

    SharingHooks Hooks;
    FolderChooser ChooseFolder;
    // The start folder of the folder dialogs (the desktop).
    QString StartFolder;
    // The start folder of the previous-version dialog: the user's choice.
    QString OldVersionFolder;
    std::function<Timestamp()> Now;

    std::array<QCheckBox*, SharingItemCount> SharingCheckBoxes{};
    QPushButton* Button1; // Apply
    QPushButton* Button2; // Help
    QPushButton* Button3; // Close

    SharingMode Mode() const { return CurrentMode; }
    QString SharingFolder() const { return Folder; }

    // Data Backup: every item into a new dated folder; no window.
    void BackupAll();
    // The window in Export mode.
    void OpenExport();
    // Asks for a folder and opens the window on the items it holds; false
    // (and the user told) when it holds none.
    bool OpenRestore(bool restore);
    // Asks for a previous-version folder and opens the window on it.
    bool OpenImportOld();
    // The same without the dialogs, for a chosen folder.
    bool OpenRestoreFolder(const QString& folder, bool restore);
    bool OpenImportOldFolder(const QString& folder);

    void CheckBoxApply();
    void Button1Click();
    void Button2Click();

private:
    QString Text(int line) const;
    void ShowSharingWindow();
    void SetBoxes(const SharingChoice& enabled, const SharingChoice& checked);
    SharingChoice Checked() const;
    bool EditMode() const;
    // Tells the user what a job did; true when all went well.
    bool Report(const SharingOutcome& outcome, bool showSaved);
    void Export();

    QStringList Texts;
    SharingMode CurrentMode = SharingMode::Export;
    QString Folder;
};

extern TForm34* Form34;
