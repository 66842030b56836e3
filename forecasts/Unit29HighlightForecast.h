#pragma once
// The forecast highlight preferences: for each technique set and life area,
// which points, houses and aspect families make a forecast event belong to
// that area. Edits stay in the window's working copy until Apply, which
// writes "Highlight.dat" and repaints every visible forecast table.

#include "forecasts/HighlightPreferences.h"
#include "foundation/SettingsFileCommands.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class TForm29 : public QDialog {
    Q_OBJECT
public:
    explicit TForm29(QWidget* parent = nullptr);

    // Set 0 and the kind line of a table's highlight (menu index, negative
    // for none) for a man's or a woman's chart, with the marks in force.
    void Prepare(int menuIndex, bool woman);
    // The same, then shown modally.
    void OpenPreferences(int menuIndex, bool woman);

    void SetComboBoxes();
    void ComboBoxChange();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    bool HasUnappliedChanges() const;

    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    std::array<QComboBox*, HighlightFactorCount> MarkBoxes{};
    std::array<QLabel*, HighlightFactorCount> MarkLabels{};
    QFrame* Panel1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;

    // The 203 lines being edited.
    QStringList WorkingLines;
    // Asks for a folder (caption, start folder); "" when cancelled. Tests
    // replace it, so that no dialog opens.
    FolderChooser ChooseFolder;

    // Escape closes as Close does: marks not applied are asked about.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMarkBoxes();
    void LayOut();
    int CurrentLineIndex() const;

    HighlightPreferenceTexts Texts_;
    bool Filling_ = false;
};

extern TForm29* Form29;
