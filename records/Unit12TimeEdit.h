#pragma once
// The rule editor: one rule line of the time region shown in the time
// settings window, written into the rule files of the time regions selected
// in its list (Edit replaces the opened line, Add New adds the built one,
// Delete removes the opened one, Default and Import take whole rule files
// from the pristine copy or from a saved tree).

#include "foundation/SettingsFileCommands.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The rule line opened, set by the opener.
extern QString EditedRuleLine;

class TForm12 : public QDialog {
    Q_OBJECT
public:
    explicit TForm12(QWidget* parent = nullptr);
    ~TForm12() override;

    // Loads EditedRuleLine into the boxes.
    void SetData();
    // Lists every time region, CurrentTimeRegion alone selected.
    void SetTimeRegionList();
    // The line the boxes build.
    QString GetNewStr() const;
    // The selected time regions, in list order.
    QStringList SelectedTimeRegions() const;

    // Called after rule files changed, before the editor closes.
    std::function<void()> RulesChanged;
    FolderChooser ChooseFolder;

    QComboBox* ComboBox4;  // year
    QComboBox* ComboBox3;  // month
    QComboBox* ComboBox2;  // day
    QComboBox* ComboBox5;  // hour
    QComboBox* ComboBox6;  // minute
    QComboBox* ComboBox7;  // second
    QLabel* Label6;        // weekday of the date
    QComboBox* ComboBox1;  // standard offset: hours
    QComboBox* ComboBox8;  //   minutes
    QComboBox* ComboBox9;  //   seconds
    QComboBox* ComboBox10; // summer time amount: hours
    QComboBox* ComboBox11; //   minutes
    QComboBox* ComboBox12; //   seconds
    QComboBox* ComboBox14; // start: day code
    QComboBox* ComboBox13; //   month
    QComboBox* ComboBox15; //   hour
    QComboBox* ComboBox16; //   minute
    QComboBox* ComboBox17; //   second
    QComboBox* ComboBox19; // end: day code
    QComboBox* ComboBox18; //   month
    QComboBox* ComboBox20; //   hour
    QComboBox* ComboBox21; //   minute
    QComboBox* ComboBox22; //   second
    std::array<QLabel*, 5> Labels;
    QListWidget* ListBox1;
    QPushButton* Button1;  // Edit
    QPushButton* Button2;  // Add New
    QPushButton* Button3;  // Delete
    QPushButton* Button4;  // Default
    QPushButton* Button5;  // Import
    QPushButton* Button6;  // Close

    void ComboBox4Change();
    void ComboBox10Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

private:
    QString Text(int line) const;
    bool DateShownExists() const;
    bool HasSelection();
    void CopyTR(const QString& folder);
    // Tells the time regions left alone, refreshes and closes.
    void Finish(const QStringList& missing, const QStringList& notWritten, const QString& done);

    QStringList Texts;
};

extern TForm12* Form12;
