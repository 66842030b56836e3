#pragma once
// The horary strength settings window: the 57 weights of the horary planetary
// strength, the orbs of Spica, Regulus and Algol, the fast and slow
// percentages, the essential-status mode and five options, which are lines
// 0-67 of "Horary.dat". Saving writes only those lines into the working file:
// the preferences, star marks and critical degrees from line 68 on stay the
// user's whatever copy the window last showed. It also offers, per point, a
// button that sets the point's average daily motion at once.

#include "calculation/HorarySettings.h"
#include "foundation/SettingsFileCommands.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

// What the window asks of the main window; an empty link is a command this
// version does not offer (its button is disabled).
struct StrengthWindowLinks {
    // Asks for the average daily motion of a point code, stores it and
    // recalculates the chart.
    std::function<void(int pointCode)> setAverageDailyMotion;
    // Recalculates and redraws the chart shown.
    std::function<void()> refreshChart;
    // The orb settings of the horary chart kind.
    std::function<void()> openHoraryOrbs;
};

constexpr int StrengthRowCaptionCount = 33; // rows 0-32 have captions of their own
constexpr int AverageMotionButtonCount = 22;
constexpr int StrengthOptionCount = 5;

class TForm20 : public QDialog {
    Q_OBJECT
public:
    explicit TForm20(QWidget* parent = nullptr, StrengthWindowLinks links = {});

    // Initial, then shown modally.
    void OpenStrengthSettings();
    // Shows StrengthSettingsValues in the boxes.
    void InputSettings();
    // Lines 0-67 as the window shows them; a box showing no item keeps the
    // value last loaded.
    std::vector<int> WindowNumbers() const;
    // The working file's lines with lines 0-67 taken from the window.
    QStringList CreatePointList() const;
    // Whether the window shows other lines 0-67 than the working file holds.
    bool HasUnsavedChanges() const;
    void SetAverageDailyMotion(int pointCode);

    void Button1Click(); // Apply
    void Button2Click(); // Backup
    void Button3Click(); // Initial
    void Button4Click(); // External
    void Button5Click(); // Default
    void Button6Click(); // Aspect Orbs
    void Button7Click(); // Help

    // Escape closes as Close does: changes not saved are asked about.
    void reject() override;

    // Lines 0-67 of the file last loaded into the window.
    std::vector<int> StrengthSettingsValues;
    // Asks for a folder (caption, start folder); "" when cancelled. Tests
    // replace it, so that no dialog opens.
    FolderChooser ChooseFolder;
    StrengthWindowLinks Links;

    std::array<QComboBox*, HoraryWeightCount> WeightBoxes{};
    std::array<QLabel*, StrengthRowCaptionCount> RowLabels{};
    QComboBox* ComboBox1 = nullptr; // orb of Spica
    QComboBox* ComboBox2 = nullptr; // orb of Regulus
    QComboBox* ComboBox3 = nullptr; // orb of Algol
    QComboBox* ComboBox4 = nullptr; // fast percentage
    QComboBox* ComboBox5 = nullptr; // slow percentage
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* EssentialModes = nullptr;
    std::array<QCheckBox*, StrengthOptionCount> OptionBoxes{};
    std::array<QPushButton*, AverageMotionButtonCount> MotionButtons{};
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadTexts();
    void CreateControls();
    QLabel* NewHeading(int line);
    QComboBox* NewItemBox(const QString& name, const QStringList& items);
    void AddWeightRows(QGridLayout* grid, int firstLine, int lastLine, int firstRow);
    void AddSideControl(QGridLayout* grid, int line, int firstLine, int textLine, QComboBox* box, bool percent);
    // A second control beside a weight row: its text line and its box, with
    // a percent sign after it or not.
    struct SideControl {
        int Line;
        int TextLine;
        QComboBox* Box;
        bool Percent;
    };
    QGridLayout* CreateAccidentalColumn(int headingLine, int firstLine, int lastLine,
                                        std::initializer_list<SideControl> sides);
    QGridLayout* CreateDignityColumn();
    QGridLayout* CreateAccidentalDignityColumn();
    QGridLayout* CreateAccidentalDebilityColumn();
    QGridLayout* CreateSunAndHouseGrid();
    QWidget* CreateButtonGrid();
    QGridLayout* CreateMotionButtons();
    void LayOut();
    void SaveWindowNumbers();

    QStringList Texts_;
    std::vector<QLabel*> Headings_;
};

extern TForm20* Form20;
