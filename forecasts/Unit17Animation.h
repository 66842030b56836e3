#pragma once
// The animation window: steps the chart shown through time, one step at a
// time or in a run. A natal chart, an election or any other single chart is
// moved itself; a progressed or regressed chart follows the animation moment;
// a transit, progression, direction or profection chart moves its outer ring
// around the birth chart, with the positions of up to 30 objects listed. For
// an election and a natal chart each moment can be judged by a rule file.
// Closing gives the main window back the chart it started from and its menus.

#include "forecasts/AnimationAnalysis.h"
#include "forecasts/AnimationLogic.h"
#include "foundation/SettingsFileCommands.h"
#include "foundation/utils/Timestamps.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QTextEdit;
class QTimer;

class TForm17 : public QWidget {
    Q_OBJECT
public:
    explicit TForm17(QWidget* parent = nullptr);

    // Opens the window on the chart shown, to move it as a chart of Kind.
    void OpenAnimation(QChar kind);
    QChar Kind() const { return Kind_; }

    int GetStep() const;
    // Moves the chart by AnimationStep: Record is the moved record of a
    // single chart; the technique kinds move their own moment instead.
    void ApplyData(const QString& record);
    void DisplayTransits();
    void DisplayProgressedChart();
    void DisplayAnalysis();
    // The forecast date dialog's Apply: the animation moment (universal time).
    void SetMoment(const TimeArray& moment);
    // The main window's refresh after a settings Apply: the same moment again.
    void Redisplay();

    void SpinEdit1Change();
    void TrackBar1Change();
    void Timer1Timer();
    void Button1Click(); // Initial Time
    void Button2Click(); // one step back
    void Button3Click(); // one step forward
    void Button4Click(); // run back
    void Button5Click(); // run forward
    void Button6Click(); // Stop
    void Button7Click(); // Save Data (the table of aspects for the techniques)
    void Button8Click(); // Source Text (the orb settings for the techniques)
    void Button9Click(); // Help
    void CheckBoxClick();
    void PanelClick(int panel);
    void Panel6Click();
    void CheckBox1Click();
    void MenuEditClick();
    void MenuSaveAsClick();
    void MenuImportClick();
    void MenuDefaultClick();
    void MenuRefreshClick();

    // Whether a run is going, and which way.
    enum class RunDirection { None, Back, Forward };
    RunDirection Running() const { return Direction_; }
    bool SingleStepPending() const { return SingleStep_; }
    int TimerInterval() const;

    QSpinBox* SpinEdit1 = nullptr; // days
    QSpinBox* SpinEdit2 = nullptr; // hours
    QSpinBox* SpinEdit3 = nullptr; // minutes
    QSpinBox* SpinEdit4 = nullptr; // seconds
    QSlider* TrackBar1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QFrame* Panel5 = nullptr; // the objects
    QFrame* Panel6 = nullptr; // the date
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::array<QCheckBox*, 30> ObjectBoxes{};
    std::array<QLabel*, 45> PositionPanels{};

    // The seconds the next ApplyData adds; 0 redraws in place.
    int AnimationStep = 0;
    // The animation moment of the technique kinds, and its start.
    TimeArray ForecastTime;
    TimeArray AnimationTime;
    // The chart record shown when the window opened (for 'G' and 'J' the
    // birth chart).
    QString AnimationStartRecord;
    // The rule file of the analysis, its shipped source and the copy edited.
    QStringList AnimationRuleLines;
    QString NoFactorsText_; // the predisposition analysis's line when no rule holds
    QString AnimationRuleSource;
    QString AnimationRuleCopy;
    // The questions of Save Data (true = yes); tests answer them.
    std::function<bool(SaveQuestion)> AskSave;
    FolderChooser ChooseFolder;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void LayOutForKind();
    void StartRun(RunDirection direction);
    void Step(int seconds);
    void StopTimer();
    void LoadRuleFile();
    void CloseTablesWindows();
    void ShowPositions();
    void ShowMomentLabels();
    bool IsTechnique() const;
    bool IsMovingTechnique() const;
    bool AskSaveQuestion(SaveQuestion question) const;
    void ShowAnalysisLines(const std::vector<AnalysisLine>& lines);
    void ShowRuleMenu(const QPoint& at);

    QStringList Texts_;
    QChar Kind_ = QLatin1Char('0');
    // The person's sex letter, which the birth chart gets back at the close.
    QChar StartGender_ = QLatin1Char('O');
    // The progressed or regressed record applied last, with the birth record
    // and the moment it was made from: opened again, that chart goes on from
    // its birth, never progressed a second time.
    QString LastProgressedRecord_;
    QString LastBirthRecord_;
    TimeArray LastProgressedMoment_;
    QChar LastAnimationKind_ = QLatin1Char('0');
    RunDirection Direction_ = RunDirection::None;
    bool SingleStep_ = false;
    bool Opening_ = false;
};

extern TForm17* Form17;
