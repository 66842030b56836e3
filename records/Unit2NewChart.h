#pragma once
// The new-chart window: name, sex or chart kind, local date and time, how that
// time becomes universal time, and the place. The time panel shows the
// universal time of the entry, or why there is none; Apply saves the chart
// in the database and opens it in the main window.

#include "records/NewChartEntryCheck.h"
#include "records/NewChartTime.h"

#include <QDialog>
#include <QStringList>

class PlacePicker;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Set by the opener before the window is shown.
extern QChar NewChartKind;             // the kind letter to start with
extern Timestamp NowUniversalStamp;    // universal time when the window opened
extern Timestamp NowUtcPlusYear;       // universal time a year from now
extern Timestamp TimeRegionDataStamp;  // date of the time-region data
extern Timestamp TimeRegionDataLimit;  // that date plus five days

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    void SetInitialData(const QString& Data);
    void SetDateTime(const QString& Data);
    TimeArray GetFormTime() const;
    void SetTimeParameters();
    void ClearTimeParameters();
    void ClearForm();
    void SetCountryComboBox();
    // Caption and save box for a new chart, or for editing a stored one
    // (which is always written back).
    void PrepareOpening(bool editing);

    // The record being edited; empty for a new chart; a bare timestamp for Save As.
    QString EditedChartRecord;
    TimeArray EnteredLocalTime;
    Timestamp EnteredLocalText;
    TimeArray EnteredUniversalTime;
    TimeRegionState NewChartZoneState = NeutralZoneState;

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QComboBox* ComboBox1;  // sex
    QLabel* Label16;
    QComboBox* ComboBox18; // chart kind
    QLabel* Label3;
    QComboBox* ComboBox2;  // day
    QComboBox* ComboBox3;  // month
    QComboBox* ComboBox4;  // year
    QLabel* Label15;       // weekday
    QComboBox* ComboBox5;  // hour
    QComboBox* ComboBox6;  // minute
    QComboBox* ComboBox7;  // second
    QComboBox* ComboBox8;  // time mode
    QFrame* Panel2;        // the time panel
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QFrame* Panel6;        // the two readings of a doubled local time
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* Button5;  // web time-zone lookup
    QLabel* Label8;
    PlacePicker* Picker;
    QCheckBox* CheckBox2;  // save in the database
    QPushButton* Button1;  // Apply
    QPushButton* Button2;  // Help
    QPushButton* Button3;  // Close
    // No Update button: the time-region data come with the program, which has no updater here.
    QPushButton* Button6;  // Time settings
    QLabel* Panel7;        // status line

    // Every way out (Close, Apply, Escape, the title bar) resets the window
    // for its next opening and ends it with modal result OK.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void LayOut();
    void ComboBox18Select();
    void ComboBox4Select();
    void FormClose();
    void ApplyInterfaceScale();
    void ShowTimePanel(const TimePanelResult& result);
    void ShowProblem(TimePanelProblem problem);
    void SetPanelColour(const QColor& colour);
    void ShowWebOffsets(const TimeArray& universal, const QString& zoneId, int standard, int daylight);
    void Button1Click();
    void Button5Click();
    bool StoreRecord(const QString& record);
    QString GetHoursOption(int hour) const;
    QString Text(int line) const;
    // Whether the web time-zone service has its address and key.
    bool WebServiceConfigured() const;
    QString UniversalText(const TimeArray& time) const;
    QString DaylightText(int daylight) const;
    TimePanelInput PanelInput() const;
    // NowUniversalStamp on the clock of the chosen place: its region's, or
    // its local mean time for a place without one.
    Timestamp NowAtPlace() const;

    QStringList Texts;
    QStringList DatabaseTexts;
    BoxEntryChecker Checker;
    TimePanelResult Panel;
    bool WebOffsetApplied = false;
};

extern TForm2* Form2;
