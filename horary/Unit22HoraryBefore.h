#pragma once
// The first window of a horary judgement: the considerations before
// judgement that hold for the chart, read from the user-editable rule file
// of the chart's kind, with the commands on that file. The chart is a value
// handed in; the window never touches the main window's chart.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"
#include "foundation/SettingsFileCommands.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// What the rules are evaluated on: the chart, its kind, the sign rulers of
// its chart settings and the critical degrees of the horary settings.
struct StricturesInput {
    QChar Kind = QLatin1Char('H');
    ChartState Chart;
    std::array<SignTable, 4> Rulers{};
    QStringList CriticalDegrees;
};

class TForm22 : public QDialog {
    Q_OBJECT
public:
    explicit TForm22(QWidget* parent = nullptr);

    // Evaluates the rule file of the input's kind and lists what holds.
    void DisplayFactors(const StricturesInput& input);
    // The same again on the chart last handed in (the file may have changed).
    void DisplayFactors();
    // Lists the strictures of the input and shows the window modally.
    void OpenStrictures(const StricturesInput& input);

    void Button1Click(); // Continue
    void Button2Click(); // the rule-file menu
    void Button3Click(); // chart settings
    void Button4Click(); // Help
    void MenuEditClick();
    void MenuSaveClick();
    void MenuImportClick();
    void MenuDefaultClick();

    // The hand-over to the question window; while empty Continue is disabled.
    std::function<void()> OpenQuestion;
    // Answers the folder dialogs of Save As and Import.
    FolderChooser ChooseFolder;

    QString StricturesFileName;
    QString AskRestoreStrictures;
    QString StricturesImportedMessage;

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* MenuEdit = nullptr;
    QAction* MenuSave = nullptr;
    QAction* MenuImport = nullptr;
    QAction* MenuDefault = nullptr;
    QAction* MenuRefresh = nullptr;
    QAction* MenuHelp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LoadTexts();
    void CreateMenu();
    void PopupMenuAt(const QPoint& globalPoint);
    void PlaceBesideMainWindow();
    // Wide enough for the longest line, so that the texts keep their own lines.
    void FitMemoTo(const QStringList& lines);

    StricturesInput Input;
    QString NoRulesMessage;
};

extern TForm22* Form22;
