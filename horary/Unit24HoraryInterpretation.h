#pragma once
// The horary judgement window: the question's header, the two significators,
// the mode (aspects, antiscia, parallels) and the judgement in two boxes, YES
// and NO. The chart and the settings are values handed in; the window never
// touches the main window's chart.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"
#include "calculation/HorarySettings.h"
#include "calculation/Planets.h"
#include "horary/HoraryJudgement.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

// Everything a judgement is made from.
struct HoraryQuestionChart {
    ChartState Chart;
    SkyView View;                       // how the chart sees the bodies
    std::array<SignTable, 4> Rulers{};  // of the chart settings
    HorarySettings Horary;
    int StarOrb1 = 0;                   // arc-minutes
    int StarOrb2 = 0;
};

// What the question window hands over.
struct HoraryQuestionHeader {
    QString Querent;        // the querent, or the chain of persons
    QString Topic;          // the question
    QString QuerentLine;    // house, significator, the points in the house
    QString QuesitedLine;
    int Significator1 = 1;  // item of the significator boxes
    int Significator2 = 1;
    // The rows of the question window as they stand.
    int QuerentHouse = 1;
    int QuesitedHouse = 1;
    QString QuerentName;
    QString QuesitedName;
    QString QuerentPoints;
    QString QuesitedPoints;
    bool ThirdPerson = false;
};

class TForm24 : public QDialog {
    Q_OBJECT
public:
    explicit TForm24(QWidget* parent = nullptr);

    // Shows the judgement of Header on Chart in the aspects mode.
    void SetQuestion(const HoraryQuestionChart& chart, const HoraryQuestionHeader& header);
    // New horary settings (after the preferences were applied): judged again.
    void SetHorarySettings(const HorarySettings& settings);
    // The whole judgement for the significators and the mode chosen.
    void DisplayInterpretation();

    void Button1Click(); // Return
    void Button2Click(); // Preferences
    void Button3Click(); // Settings
    void Button4Click(); // Help

    // Back to the question window; while empty Return only closes.
    std::function<void()> ReturnToQuestion;
    // The preferences window; it calls back with the settings it saved.
    std::function<void(std::function<void()> rebuild)> OpenPreferences;

    QTextEdit* RichEdit1 = nullptr;
    QTextEdit* RichEdit2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QLabel* Panel3 = nullptr;
    QLabel* Panel4 = nullptr;
    QTextEdit* RichEdit3 = nullptr;
    QTextEdit* RichEdit4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;

private:
    void LoadTexts();
    JudgementTexts Texts() const;

    QStringList Lines;
    HoraryQuestionChart Question;
    bool HasQuestion = false;
};

extern TForm24* Form24;

// A judgement's text as the boxes show it: the lines as paragraphs, the
// motion remark in blue when both boxes hold it.
QString JudgementHtml(const QString& text, const QString& motionRemark, bool markRemark);
