#pragma once
// The kind list of the chart and orb settings windows and its pop-up menu:
// open a kind's own, factory or external copy, apply the edited lines (or the
// factory or external copies) to every selected kind, and save a snapshot of
// all kinds into a new folder. The window owns the edited lines and fills its
// controls from them; this part reads and writes the files and talks to the
// user.

#include "calculation/SettingsCopies.h"
#include "settings/KindMenuReport.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QListWidget;
class QMenu;
class QPoint;

struct KindMenuTexts {
    // Open custom, open developer, open external, apply custom, apply
    // developer, apply external, save current, close menu, close window.
    QStringList MenuItems;
    // Ask before external, ask before developer, opened, developer opened,
    // external opened, applied, developer applied, external applied.
    QStringList Messages;
    // %1: the kinds whose files could not be written.
    QString NotWritten;
};

enum KindMessage {
    AskExternalMessage,
    AskDeveloperMessage,
    OpenedMessage,
    DeveloperOpenedMessage,
    ExternalOpenedMessage,
    AppliedMessage,
    DeveloperAppliedMessage,
    ExternalAppliedMessage,
    KindMessageCount
};

// The names of the twenty kinds, lines 20 to 39 of the section "OrbSettings".
QStringList ReadKindNames();

class TSettingsKindList : public QObject {
    Q_OBJECT
public:
    // Folder is the settings subfolder ("Orbs", "Chart"); Lines the window's
    // edited lines.
    TSettingsKindList(QDialog* window, QString folder, QStringList* lines, SettingsFileCheck isValid,
                      const QStringList& kindNames, KindMenuTexts texts);

    // Reads the kind's own file (repaired first) and fills the window.
    void LoadKind(QChar kind);
    // The same, with the list focused: how the window opens.
    void OpenOn(QChar kind);
    // The kind whose lines are edited; the list shows it selected.
    QChar Kind() const { return Kind_; }
    void SelectKind(QChar kind);
    QString KindName(QChar kind) const;
    QString SelectedKinds() const;
    void SelectAll();
    void PopupAt(const QPoint& globalPos);
    // Six rows high and as wide as the longest kind name.
    void FitList();

    void MenuOpenCustomClick();
    void MenuOpenDeveloperClick();
    void MenuOpenFromExternalFolderClick();
    void MenuApplyCustomClick();
    void MenuApplyDeveloperClick();
    void MenuApplyFromExternalFolderClick();
    void MenuSaveCurrentClick();

    QListWidget* ListBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

    // Set by the window: fill the controls from the lines (nothing written);
    // whether the edited lines may be saved now (false once the window has
    // said why not); the window's help.
    std::function<void()> Fill;
    std::function<bool()> MayApply;
    std::function<void()> Help;
    // Repairs the kind's own file from its factory copy when it is damaged.
    std::function<void(QChar kind)> RepairKind;
    // Asks for a folder (caption, start folder); "" when cancelled. Tests
    // replace it, so that no dialog opens.
    std::function<QString(const QString& caption, const QString& startFolder)> ChooseFolder;

private:
    QString KindFolder() const;
    void AddMenuItem(int item, void (TSettingsKindList::*handler)());
    void Adopt(QChar kind, const QStringList& lines);
    // The kind at the list's item index.
    QChar CurrentKind() const;
    // Adopts the file for the kind at the item index when it is there and
    // valid; otherwise says which of the two it is not.
    bool AdoptFile(const QString& path, const QString& missingText, const QString& invalidText);
    bool HasSelection(const QString& nothingText) const;
    // The user is told of a copy's problems; true when it did all it was asked.
    bool ReportCopy(const SettingsCopyReport& report, const QString& missingText) const;
    void FinishCopy(const SettingsCopyReport& report, int doneMessage, const QString& missingText);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QDialog* Window_;
    QString Folder_;
    QStringList* Lines_;
    SettingsFileCheck IsValid_;
    QStringList KindNames_;
    KindMenuTexts Texts_;
    QChar Kind_ = QLatin1Char('C');
};
