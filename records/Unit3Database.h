#pragma once
// The chart database window: lists "Database.dat", sorts by a clicked column
// header, filters by chart kind, and opens, moves to the top or deletes the
// chosen charts. It is also the person picker of the forecast, synastry and
// return commands: DatabasePickMode says why it is open.

#include "foundation/utils/Scaling.h"
#include "records/DatabaseList.h"
#include "records/DatabaseSelection.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class DatabaseListView;
class QPushButton;
class QToolButton;
class TForm7;

// Why the window is open: '0' plain, 'Y' synastry partner, 'D' 'M' 'F' 'd' 'm' 'f'
// a forecast person, or a return or technique letter of "SLGJTPWAXZ".
extern QChar DatabasePickMode;
extern QChar PendingForecastMode;
// What a pick is for, named in the window's title while DatabasePickMode is
// still PickPurposeMode (the command that starts a pick sets both).
extern QString PickPurposeTitle;
extern QChar PickPurposeMode;
extern int SortColumn;
// The records of the last listing in file order: what an added search extends.
extern QStringList SelectionRecords;
extern bool AddToSelection;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    // The window is laid out once for the interface scale it is created with.
    explicit TForm3(QWidget* parent = nullptr, int scaleIndex = ScaleIndex);

    void LoadDatabase();
    void SetUnsortedList();
    void ListBox1Click();
    void ListBox1DblClick();
    // The chart-kind letter whose settings the criteria are tested with:
    // 'N' for the birth charts, else the kind the filter shows.
    QChar FilterKindLetter() const;

    // The selection window's criteria; the listing keeps the records that
    // pass them. A selection is active while any criterion is set.
    SelectionCriteria Criteria;

    QToolButton* Panel1;
    QToolButton* Panel2;
    QToolButton* Panel3;
    QToolButton* Panel4;
    QComboBox* ComboBox1;
    DatabaseListView* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(int scaleIndex);
    void HeaderClick(QToolButton* header);
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button7Click();
    void OpenForPickMode(const QString& record);
    QStringList SelectedRecords() const;
    bool ChangeDatabase(const std::function<void()>& change);
    void ReportNotAvailable();
    void ReportUnreadableLines(int count);

    QStringList Texts;         // section "Database"
    QStringList NewChartTexts; // the column captions shared with the new-chart window
    QString ReportedFileState; // the database file whose unreadable lines were last reported
    TForm7* SelectionWindow = nullptr;
};

extern TForm3* Form3;
