#pragma once
// The orb settings window: the orb of every aspect for every kind of point,
// the line styles of applying and separating aspects, the fixed-star orbs,
// the rules that combine two orbs, the applying and separating coefficients
// and the signs option of one chart kind. Edits change the lines in memory;
// Apply saves them as the settings of every selected kind and every window
// that shows aspects recomputes.

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TOrbGrid;
class TSettingsKindList;

class TForm13 : public QDialog {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);

    // Loads the kind's own orbs and shows the window modally.
    void OpenOrbSettings(QChar kind);
    // Fills the grid and the option controls from the lines; writes nothing.
    void InputOrbs();
    void CloseOrbEditors();
    void ToggleOrbMark();
    void StringGrid1DblClick();
    void CopyRow(int target, int source);

    void Button1Click(); // orb editor OK
    void Button2Click(); // line style Apply
    void Button4Click(); // Apply
    void Button5Click(); // Help

    QStringList OrbSettingsLines;
    QString OrbSettingsTitle;
    QPoint OrbEditCell; // x column, y row
    QString OrbLineColour;

    TSettingsKindList* Kinds = nullptr;
    TOrbGrid* StringGrid1 = nullptr;
    QFrame* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    std::array<QToolButton*, 12> BitBtn{};
    QLabel* Panel4 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QMenu* CopyMenu = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadTexts();
    QWidget* CreateGrid();
    void CreateOrbEditor(QWidget* area);
    void CreateStyleEditor(QWidget* area);
    QWidget* CreateBottomPanel();
    void ConnectOptions();
    void PlaceEditor(QWidget* editor, int row, int column);
    void OpenOrbEditor();
    void OpenStyleEditor();
    void ShowLinePreview();
    // An editor's result: the editors close and the grid shows the lines.
    void KeepEdit(const QStringList& lines);
    void ShowRowCopyMenu(int row, const QPoint& globalPos);
    void GridKey(int key);
    bool MayApply();
    QStringList RowNames() const;
    void Store(const QStringList& lines);

    QStringList Texts_;
    QStringList OrbRowNames_;
    QStringList OrbStyleRowNames_;
    QStringList OrbAspectNames_;
};

extern TForm13* Form13;

// The items of the fixed-star and cusp orb lists: 0° 00' to Count - 1 steps
// of 15', each "DD° MM'".
QStringList OrbStepItems(int count);
