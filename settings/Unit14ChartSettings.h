#pragma once
// The chart settings window: which points the chart shows, how the glyphs are
// spread, the parallax, aberration and night-birth options, mutual
// reception, the rulers and exaltations of the signs, the house systems and
// how far before its cusp a house begins, for one chart kind. Edits change
// the lines in memory; Apply saves them as the settings of every selected
// kind and every window computed from them recomputes.

#include <QDialog>
#include <QStringList>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TSettingsKindList;

class TForm14 : public QDialog {
    Q_OBJECT
public:
    explicit TForm14(const QStringList& kindNames, QWidget* parent = nullptr);

    // Loads the kind's own settings and shows the window modally.
    void OpenChartSettings(QChar kind);
    // Fills every control from the lines; writes nothing.
    void InputSettings();
    void Button1Click(); // Apply
    void Button2Click(); // Help

    QStringList ChartSettingsLines;

    TSettingsKindList* Kinds = nullptr;
    QCheckBox* CheckBox0 = nullptr;
    // Box i (1 to 24) shows the point of display row i + 1.
    std::array<QCheckBox*, 25> PointCheckBoxes{};
    // Column k (ruler, co-ruler, two exalted planets), sign row j.
    std::array<std::array<QComboBox*, 12>, 4> RulerBoxes{};
    QButtonGroup* RadioGroup1 = nullptr;
    std::array<QCheckBox*, 8> CheckBox{}; // 1 to 7
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* CreatePointColumn();
    QWidget* CreateRulerTable();
    QWidget* CreateOptionColumn();
    void ConnectControls();
    QString TitleText() const;

    QStringList Texts_;
};

extern TForm14* Form14;
