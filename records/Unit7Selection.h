#pragma once
// The database selection window: the user sets up to four criteria (sex,
// birth years, the position of a chart object, the motion of a body) and
// searches the database, narrows or extends the last selection, or lists
// the whole database again. The database window it belongs to lists what
// the criteria let through.

#include "foundation/utils/Scaling.h"

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TForm3;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(TForm3* database, int scaleIndex = ScaleIndex);

    // Adds the groups of the checked criteria to the database window's criteria.
    void SelectData();
    void ClearSelectionCriteria();
    // Enables the buttons for the criteria checked and the selection listed.
    void UpdateButtons();

    QCheckBox* CheckBox1; // sex
    QCheckBox* CheckBox2; // birth years
    QCheckBox* CheckBox3; // chart object
    QCheckBox* CheckBox4; // motion
    QComboBox* ComboBox1; // sex
    QLineEdit* Edit1;     // from year
    QLineEdit* Edit2;     // to year
    QLabel* Label3;       // the dash between the years
    QGroupBox* RadioGroup2;
    QGroupBox* RadioGroup3;
    QGroupBox* RadioGroup4;
    QGroupBox* RadioGroup5;
    QButtonGroup* FirstKind;
    QButtonGroup* PositionKind;
    QButtonGroup* SecondKind;
    QButtonGroup* MotionKind;
    QComboBox* ComboBox2; // first object
    QComboBox* ComboBox3; // sign, degree or house
    QComboBox* ComboBox4; // second object
    QComboBox* ComboBox5; // relation
    QComboBox* ComboBox6; // orb
    QComboBox* ComboBox7; // motion body
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(int scaleIndex);
    QGroupBox* NewRadioGroup(const QString& caption, const QStringList& items, QButtonGroup*& buttons);
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void YearEdited(QLineEdit* edit);
    void FillObjectList(QComboBox* list, int kind);
    void RadioGroup3Click();
    void FillRelationList();
    void ComboBox5Change();
    void Search(bool clearFirst, bool addToSelection);
    void Button4Click();
    QChar ObjectKindLetter(const QButtonGroup* group) const;
    int ObjectNumber(const QButtonGroup* group, const QComboBox* list) const;

    TForm3* Database;
    QStringList Texts;        // section "Selection"
    QStringList NewChartTexts; // the sex label and list, the invalid-number message
    QStringList MotionNames;  // direct, retrograde, stationary turning direct, turning retrograde
    QString RememberedFromYear;
    QString RememberedToYear;
};

extern TForm7* Form7;
