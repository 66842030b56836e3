#pragma once
// The horary question window: the topic of the question, a third person the
// question may be about, and so the houses and significators of the querent
// and of the quesited. Continue hands them to the judgement. The chart is a
// value handed in; the window never touches the main window's chart.

#include "foundation/SettingsFileCommands.h"
#include "horary/HoraryQuestion.h"
#include "horary/Unit24HoraryInterpretation.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

class TForm23 : public QDialog {
    Q_OBJECT
public:
    explicit TForm23(QWidget* parent = nullptr);

    // Starts a question on Chart: the first topic, no third person, the
    // querent in the 1st house. Kind 'D' asks about a thing lost.
    void StartQuestion(const HoraryQuestionChart& chart, QChar kind, const QString& pointFlags);
    // The same question on a chart computed again (new chart settings).
    void SetChart(const HoraryQuestionChart& chart, const QString& pointFlags);

    void DisplayList(QListWidget* list);
    void ListBox1Click();
    void ListBox2DblClick();
    void CheckBox1Click();
    void Edit3Change();
    void Edit4Change();
    // Starts the chain of persons again from the querent.
    void ResetPersons();
    void RichEdit1DblClick() { ResetPersons(); }
    void Button1Click(); // Continue
    void Button2Click(); // Preferences
    void Button3Click(); // Settings
    void Button4Click(); // Help

    // The commands on the file of a list (the topic list or the person list).
    QString ListFileName(const QListWidget* list) const;
    void MenuEditClick(QListWidget* list);
    void MenuSaveClick(QListWidget* list);
    void MenuImportClick(QListWidget* list);
    void MenuDefaultClick(QListWidget* list);
    void MenuRefreshClick(QListWidget* list);

    // What Continue hands to the judgement window.
    HoraryQuestionHeader Header() const;
    const HoraryQuestionChart& Chart() const { return Question; }

    // The judgement window for a horary question; while empty Continue only closes.
    std::function<void(const HoraryQuestionHeader&)> OpenJudgement;
    // The summary of a finding chart; while empty Continue is disabled for it.
    std::function<void(const HoraryQuestionHeader&)> OpenFindingSummary;
    // The preferences window.
    std::function<void()> OpenPreferences;
    // Told whenever a house, a significator or the third person changes: a
    // finding summary of the question as it was is then out of date.
    std::function<void()> QuestionChanged;
    // Answers the folder dialogs of Save As and Import.
    FolderChooser ChooseFolder;

    QString RestoreListQuestion;
    QString ListImportedMessage;
    QString NoEntriesMessage;

    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Panel4 = nullptr;
    QLabel* Panel5 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    // The menus of the topic list and of the person list.
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* CreateListMenu(QListWidget* list, const QString& suffix);
    QMenu* MenuOf(const QListWidget* list) const;
    void PopupListMenu(QListWidget* list, const QPoint& globalPoint);
    void TellQuestionChanged();
    void LoadTexts();
    void HouseChanged(QLineEdit* house, QComboBox* significator, QLineEdit* points);
    void UpdateBands();
    bool ThirdPersonChosen() const;
    int HouseOf(const QLineEdit* edit) const;

    QStringList Lines;
    HoraryQuestionChart Question;
    QString PointFlags;
    QChar Kind = QLatin1Char('H');
    std::vector<TopicEntry> Topics;
    std::vector<TopicEntry> Persons;
    QStringList Chain;
};

extern TForm23* Form23;
