#pragma once
// The time settings window: the rules of one time region, line by line.
// Outside edit mode it shows them and offers edit mode; in edit mode its menu
// adds, deletes and reverts time regions, saves and imports the whole tree
// and leaves edit mode, and a double click opens a rule line in the rule
// editor.

#include "foundation/SettingsFileCommands.h"
#include "foundation/utils/Timestamps.h"
#include "records/PlaceTreeEdits.h"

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

// The place chosen in the new-chart window: codes and names, empty when none.
struct ChosenPlace {
    QString CountryCode, CountryName, RegionCode, RegionName;
};

// The lists of changes the window compares the working tree by.
enum class ChangeList {
    Unused,
    Missing,
    Edited,
    Deleted,
    AddedCountries,
    DeletedCountries,
    AddedRegions,
    DeletedRegions
};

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
    // The country and region chosen in the new-chart window.
    std::function<ChosenPlace()> ChosenRegion;
    // Chooses the place of Country (and Region, when given) in the new-chart
    // window after a change, so that the change shows there.
    std::function<void(const QString& country, const QString& region)> ShowPlace;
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
    QAction* MenuUnused;
    QAction* MenuMissing;
    QAction* MenuEdited;
    QAction* MenuDeleted;
    QMenu* MenuCountry;
    QAction* MenuAddCountry;
    QAction* MenuRenameCountry;
    QAction* MenuDeleteCountry;
    QAction* MenuAddedCountries;
    QAction* MenuDeletedCountries;
    QMenu* MenuRegion;
    QAction* MenuAddRegion;
    QAction* MenuEditRegion;
    QAction* MenuDeleteRegion;
    QAction* MenuAddedRegions;
    QAction* MenuDeletedRegions;

    // The country and region panels.
    QFrame* Panel6;         // delete country
    QComboBox* ComboBox2;
    QPushButton* Button4;   // Delete
    QPushButton* Button5;   // Cancel
    QFrame* Panel8;         // add country
    QLineEdit* Edit3;       // code
    QLineEdit* Edit4;       // name
    QPushButton* Button8;   // Apply
    QPushButton* Button9;   // Cancel
    QFrame* Panel9;         // rename country
    QLabel* Label10;
    QComboBox* ComboBox4;
    QLineEdit* Edit5;       // code, shown read-only
    QLineEdit* Edit6;       // new name
    QPushButton* Button10;  // Apply
    QPushButton* Button11;  // Cancel
    QFrame* Panel10;        // add or edit region
    QLabel* Label11;
    QComboBox* ComboBox5;   // its country
    QLabel* Label12;
    QLineEdit* Edit7;       // its name
    QLabel* Label13;
    QComboBox* ComboBox6;   // its time region
    QLabel* Label14;
    QComboBox* ComboBox7;   // the country and region whose cities it takes
    QComboBox* ComboBox8;
    QPushButton* Button12;  // Apply
    QPushButton* Button13;  // Cancel
    // The change lists.
    QFrame* Panel14;
    QLabel* Label16;
    QListWidget* ListBox2;
    QPushButton* Button14;  // Delete or Create
    QPushButton* Button15;  // Restore
    QPushButton* Button16;  // Close
    ChangeList ShownList = ChangeList::Unused;
    // "cc\rr" of the region being edited; empty while one is added.
    QString RegionKey;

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

    void MenuDeleteCountryClick();
    void Button4Click();
    void MenuAddCountryClick();
    void Button8Click();
    void MenuRenameCountryClick();
    void ComboBox4Change();
    void Button10Click();
    void MenuAddRegionClick();
    void MenuEditRegionClick();
    void ComboBox7Change();
    void Button12Click();
    void MenuDeleteRegionClick();

    // Computes and shows List.
    void OpenChangeList(ChangeList list);
    void ListBox2Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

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
    void BuildPlacePanels();
    void BuildChangeListPanel();
    void SetRegionItems();
    // Fills Box with the country names and selects the country of the time
    // region shown.
    void FillCountryBox(QComboBox* box);
    // The country line ("cc" + name) Box shows.
    QString CountryLineOf(const QComboBox* box) const;
    // After a change of countries or regions: the pickers list it, and the
    // new-chart window shows Country (and Region).
    void PlacesEdited(const QString& country, const QString& region = {});
    QString DeleteQuestion(const QString& question, int charts) const;
    // The help topic of the panel shown.
    QString HelpTopic() const;
    QStringList SelectedEntries() const;
    QList<RegionChange> SelectedRegions() const;
    QString FocusedEntry() const;

    QStringList Texts;
    QStringList ShownCountryLines;
    // The country lines of the country boxes of the panels.
    PlaceLists PanelLists;
    // The entries of the change list shown, entry i of the box being line i.
    QStringList ChangeEntries;
    QList<RegionChange> RegionEntries;
};

extern TForm5* Form5;

// Lines of the language section "TimeSettings" that both halves of the window read.
constexpr int MenuCountryLine = 9;
constexpr int MenuTimeRegionLine = 11;
constexpr int CreatedLine = 50;
constexpr int AskDeleteLine = 56;
// The window, created on first use as a window of Owner.
TForm5* TimeSettingsWindow(QWidget* owner = nullptr);
// Shows the rules of TimeRegion with the window's top left at TopLeft.
void OpenTimeSettings(const QString& timeRegion, const QPoint& topLeft, QWidget* owner = nullptr);
