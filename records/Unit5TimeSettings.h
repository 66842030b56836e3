#pragma once
// The time settings window: the rules of one time region, line by line.
// Outside edit mode it shows them and offers edit mode; in edit mode its menu
// adds, deletes and reverts time regions, saves and imports the whole tree
// and leaves edit mode, and a double click opens a rule line in the rule
// editor.

#include "foundation/SettingsFileCommands.h"
#include "foundation/utils/Timestamps.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

// The time region the window shows; the rule editor preselects it.
extern QString CurrentTimeRegion;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // Refills the time-region box and the list for CurrentTimeRegion.
    void DisplayTimeSettings();
    // Hides every panel, enables the time-region box, closes the rule editor.
    void CloseAllPanels();
    void ShowPanel13(const QString& caption);
    // Shows the rules of TimeRegion, panels closed.
    void OpenFor(const QString& timeRegion);

    // The rule lines shown, in file order.
    QStringList DisplayedRules;
    // "M" for a time region changed in edit mode, "N" for one added in it.
    QString Marker() const;

    // Called after rule files changed, so that the windows that convert a
    // place's time read them again.
    std::function<void()> RulesChanged;
    // Called after the place tree was replaced as a whole, so that the place
    // pickers list what it holds now.
    std::function<void()> PlacesChanged;
    // Country codes and names for a new time region ("cc" + name lines).
    std::function<QStringList()> CountryLines;
    // The country chosen in the new-chart window (its code), if any.
    std::function<QString()> ChosenCountryCode;
    // The time region of the current location.
    std::function<QString()> CurrentLocationTimeRegion;
    FolderChooser ChooseFolder;
    // Now in universal time; tests fix it.
    std::function<Timestamp()> Now;

    QComboBox* ComboBox1;   // time regions
    QListWidget* ListBox1;  // the rule lines
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label7;         // marker
    QPushButton* Button1;   // Edit
    QPushButton* Button2;   // Help
    QPushButton* Button3;   // Close
    QLabel* Panel5;         // date of the data
    QFrame* Panel13;        // progress
    QLabel* Label15;
    QProgressBar* ProgressBar1;
    QFrame* Panel15;        // edit-mode offer
    QLabel* Label17;
    QPushButton* Button17;  // Edit Mode
    QPushButton* Button18;  // Instructions
    QPushButton* Button19;  // Cancel
    QFrame* Panel7;         // new time region
    QComboBox* ComboBox3;   // its country
    QLineEdit* Edit1;       // its country code
    QLineEdit* Edit2;       // its name
    QCheckBox* CheckBox1;   // copy the rules shown
    QLabel* Label9;
    QPushButton* Button6;   // Apply
    QPushButton* Button7;   // Cancel
    QMenu* PopupMenu1;
    QMenu* MenuTimeRegion;
    QAction* MenuAddNew;
    QAction* MenuDelete;
    QAction* MenuRevert;
    QAction* MenuSaveCurrentSettings;
    QAction* MenuImport;
    QAction* MenuExitEditMode;
    QAction* MenuInstructions;

    void ComboBox1Change();
    void Button1Click();
    void ListBox1DblClick();
    void Button17Click();
    void MenuAddNewClick();
    void ComboBox3Change();
    void Button6Click();
    void MenuDeleteClick();
    void MenuRevertClick();
    void MenuSaveCurrentSettingsClick();
    void MenuImportClick();
    void MenuExitEditModeClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString Text(int line) const;
    void LayOut();
    void ShowUpdateDates();
    void ShowProgress(int percent);
    void HideProgress();
    // Tells the outcome of a tree job: its completion text, or the failure.
    void ReportJob(bool ok, const QString& failedPath, const QString& done);
    void PopUpMenu(const QPoint& at);
    void TreeReplaced();

    QStringList Texts;
    QStringList ShownCountryLines;
};

extern TForm5* Form5;
// The window, created on first use as a window of Owner.
TForm5* TimeSettingsWindow(QWidget* owner = nullptr);
// Shows the rules of TimeRegion with the window's top left at TopLeft.
void OpenTimeSettings(const QString& timeRegion, const QPoint& topLeft, QWidget* owner = nullptr);
