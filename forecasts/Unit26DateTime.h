#pragma once
// The forecast date dialog: the moment, and for the forecast tables the
// seventeen factor switches and the transit house systems, before a forecast
// table, the aspects-and-ingress table, the planetary-hours page or a new
// moment of the animation is built. Its caller names the purpose; Apply
// prepares a session and hands it to the window of that purpose alone.

#include "forecasts/ForecastDateLogic.h"
#include "forecasts/ForecastSession.h"
#include "forecasts/ForecastStart.h"
#include "foundation/utils/Timestamps.h"
#include "records/NewChartEntryCheck.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <array>
#include <functional>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

class TForm26 : public QDialog {
    Q_OBJECT
public:
    explicit TForm26(QWidget* parent = nullptr);

    // Lays the dialog out for Purpose, for the person of Record (empty for
    // the aspects-and-ingress, planetary-hours and animation layouts), loads
    // the factors of a table layout and shows Preset. Reads, never writes.
    void Prepare(ForecastPurpose Purpose, const QString& Record, const TimeArray& Preset);
    // The factor switches from "Forecast.dat" and the transit house systems.
    void SetForecast();
    void ShowTransitHouseSystems();
    void SetTime(const TimeArray& Time);
    TimeArray ReadDialogTime();
    // What Apply would hand out now.
    ForecastChoice CurrentChoice();

    void CheckBoxOnClick(int Box);
    void ComboBox1Change();
    void Calendar1Change();
    void RadioButton1Click();
    void Button1Click(); // Apply
    void Button2Click(); // Close
    void Button3Click(); // Now
    void Button4Click(); // <
    void Button5Click(); // >
    void Button6Click(); // Default
    void Button7Click(); // Aspect Orbs
    void Button8Click(); // Help
    void Button9Click(); // Time Settings
    void SaveForecastHouseSystems();

    ForecastPurpose Purpose = ForecastPurpose::Daily;
    QString Record;
    TimeArray DialogTime = TimeArray(6, 0);
    QString WorkingFactorFlags = AllFactorsOn;
    FactorBoxStates Boxes;
    int SavedRegionIndex = -1;

    QFrame* Panel1 = nullptr; // the date area
    QFrame* Panel3 = nullptr; // the factor panel
    QFrame* Panel6 = nullptr; // the long-term frame
    QFrame* Panel7 = nullptr; // calendar and clock
    QFrame* Panel8 = nullptr; // local or Greenwich time and the region
    QLabel* Label1 = nullptr; // "GMT", or the planetary-hours week
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Panel5 = nullptr; // the "Additional" heading
    std::array<QLabel*, 7> WeekdayLabels{};
    QCalendarWidget* Calendar1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // month
    QComboBox* ComboBox2 = nullptr; // year
    QComboBox* ComboBox3 = nullptr; // hour
    QComboBox* ComboBox4 = nullptr; // minute
    QComboBox* ComboBox5 = nullptr; // second
    QComboBox* ComboBox6 = nullptr; // time region
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    std::array<QCheckBox*, ForecastFactorCount> FactorCheckBoxes{};
    std::array<QComboBox*, 2> HouseSystemCombos{};

protected:
    // Closing a table layout keeps its factors and house systems for the next
    // time; the sessions already handed out keep their own copies.
    void done(int result) override;
    // Enter in a number box moves on to the next box instead of applying.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    QWidget* CreateDatePanel();
    QWidget* CreateFactorPanel();
    void ShowLayout();
    void ShowFactorBoxes();
    void ShowStepButtons();
    void ShowPlanetaryWeek();
    void FillRegions();
    QString DialogCaption() const;
    bool HasFactorPanel() const;

    void CheckTimeBox(QComboBox* Box, int Min, int DefaultItem, int Max);

    QStringList Texts;
    BoxEntryChecker Checker;
    // The check of each number box's typed entry, by its line editor.
    QHash<QObject*, std::function<void()>> EntryChecks;
    bool Filling = false;
};

extern TForm26* Form26;

// Opens the dialog modally for Purpose with Preset shown: the forecast
// tables for the person of Record (a chart record), the aspects-and-ingress
// table, the planetary hours and the animation with Record empty.
void OpenForecastDialog(const QString& Record, ForecastPurpose Purpose, const TimeArray& Preset);
// The same for a database pick (Mode 'D', 'M', 'F', or 'd', 'm', 'f' for a
// new date of the person whose table shows TableMoment); false for a mode
// that asks for no forecast table.
bool OpenForecastDialogForPick(const QString& Record, QChar Mode, const TimeArray& TableMoment = {});
