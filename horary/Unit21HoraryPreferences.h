#pragma once
// The horary preferences: which testimonies the judgement weighs, which
// planets count as malefic, the fixed stars it watches and the critical
// degrees. The window edits its own copy of these; Apply (or Yes on closing)
// writes them into the preference half of "Horary.dat", and nothing the user
// discards ever reaches the judgement.

#include "foundation/SettingsFileCommands.h"
#include "horary/HoraryPreferenceBoxes.h"
#include "horary/HoraryStarList.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
struct HorarySettings;

class TForm21 : public QDialog {
    Q_OBJECT
public:
    explicit TForm21(QWidget* parent = nullptr);

    // Rebuilds the star list for a chart T Julian centuries after Julian day
    // 2415020; the marks stay on their stars.
    void CreateStarList(double julianCenturies);
    // Shows the settings of a file of the "Horary.dat" form, or the settings given.
    void InputSettings(const QString& path);
    void InputSettings(const HorarySettings& settings);
    // The working file with the window's preference half.
    QStringList CreatePreferenceList() const;
    // Whether the window shows anything the working file does not hold.
    bool HasUnsavedChanges() const;

    void SetStarOrder();
    void InputListBoxItems();
    void CheckBoxOnClick(int box);
    void ListBox1Click();
    void ComboBox1Change();
    void ListBox2Click();
    void ListBox2DblClick();
    void Button1Click();  // Apply
    void Button2Click();  // Backup
    void Button3Click();  // Initial
    void Button4Click();  // External
    void Button5Click();  // Default
    void Button6Click();  // Aspect Orbs
    void Button7Click();  // Help
    void Button9Click();  // Add New
    void Button10Click(); // Edit
    void Button11Click(); // Delete
    void Button12Click(); // Clear
    void Button13Click(); // star order

    std::array<QCheckBox*, PreferenceBoxCount> Boxes{};
    std::array<QGroupBox*, 8> Groups{};
    std::array<QLabel*, 8> GroupLabels{};
    QListWidget* ListBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button12 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QToolButton* Button13 = nullptr;
    std::array<QPushButton*, 8> Buttons{}; // Button1 ... Button8

    // The stars in catalogue order with the window's marks.
    HoraryStarList Stars;
    // The critical degrees the window shows, sorted.
    QStringList CriticalDegrees;
    bool StarListByName = true;
    // Asks for a folder (caption, start folder); "" when cancelled. Tests
    // replace it, so that no dialog opens.
    FolderChooser ChooseFolder;
    // Rebuilds an open judgement after the preferences were saved; empty
    // while no judgement is open.
    std::function<void()> RebuildJudgement;

    // Escape closes as Close does: changes not saved are asked about.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePreferenceBoxes();
    void CreateCriticalDegreeEditor();
    void CreateStarListBox();
    void CreateButtons();
    void LayOut();
    QString PreferenceFlagsOfBoxes() const;
    QString WorkingFilePath() const;
    QString ComboBoxCode() const;
    void SelectCriticalDegree(int index);
    void ShowGroupCaption(int group);
    void FillStarItems();
    void FitStarListWidth();
    void SaveToWorkingFile();

    QStringList Texts_;
    std::vector<int> StarOrder_;
    int StarNameWidth_ = 0;
};

extern TForm21* Form21;

// Opens the preferences modally for a chart T Julian centuries after Julian
// day 2415020 (the star positions); RebuildJudgement runs after each save.
void OpenHoraryPreferences(double julianCenturies, std::function<void()> rebuildJudgement = {});
