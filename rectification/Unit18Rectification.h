#pragma once
// The rectification window: the life events of the chart it was opened on,
// kept in the chart's event file; Continue tests them against candidate
// birth times around the recorded one and rates the candidates; Table shows
// the hits as a page in the browser; Save Data keeps the chosen candidate as
// the corrected chart. The window works on the chart and record handed to it
// at opening, never on whatever the main window shows later.

#include "calculation/ChartState.h"
#include "rectification/RectificationPass.h"
#include "rectification/RectificationRating.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class TForm18 : public QWidget {
    Q_OBJECT
public:
    explicit TForm18(QWidget* parent = nullptr);

    // Opens the window on a chart: its record and its computed chart.
    void OpenRectification(const QString& record, const ChartState& chart);
    // Reads the event file again and fills the list.
    void DisplayEventList();
    // The enabled state of the list and the buttons for the panel shown.
    void SetButtonsEnabled();

    void Button1Click();  // Add New
    void Button2Click();  // Edit Entry
    void Button3Click();  // Delete Entry
    void Button4Click();  // Continue
    void Button5Click();  // Table
    void Button7Click();  // Apply (editor)
    void Button8Click();  // Cancel (editor)
    void Button10Click(); // Save Data
    void Button11Click(); // Back
    void ComboBox4Change();
    void Panel8Click();   // sort by time
    void Panel9Click();   // sort by rating

    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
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
    QPushButton* Button11 = nullptr;
    QPushButton* Panel8 = nullptr;
    QPushButton* Panel9 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel5 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

    const QStringList& EventLines() const { return EventLines_; }
    QString EventFileName() const { return EventFile_; }
    int ExactitudeMinutes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString Text(int line) const;
    QStringList KindNames() const;
    void WriteEvents(const QStringList& lines);
    void SetRatingListBox(const std::vector<CandidateRating>& ratings);
    void SelectYear(int year);
    void StandBesideMainWindow();

    QWidget* ListPage_ = nullptr;
    QStringList Texts_;
    QString Record_;
    ChartState Chart_;
    RectifiedChart Rectified_;
    QString EventFile_;
    QStringList EventLines_;
    QString EditedEventLine_;
    int EditedRow_ = -1;
    std::vector<CandidateRating> ByTime_;
    std::vector<CandidateRating> ByScore_;
    QString PageHtml_;
    QString ShownDroppedFor_;
};

extern TForm18* Form18;
