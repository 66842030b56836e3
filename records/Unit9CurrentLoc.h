#pragma once
// The location window: the place where the user is now, the place a birth
// chart is relocated to, or the place and moment of a solar or lunar return.
// The opener names the use and hands in what Apply does with the place; the
// window itself changes no chart and writes no settings.

#include "records/LocationChoice.h"
#include "records/NewChartEntryCheck.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class PlacePicker;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    // Caption, header and return panel for Mode; the place is cleared.
    void Prepare(LocationWindowMode mode);
    LocationWindowMode mode() const { return Mode; }
    void SetCountryComboBox();
    // The return panel's years, the chosen one shown and searched.
    void SetReturnYears(const ReturnYearList& years);
    // Lists the returns of the year in the year box.
    void ComboBox4Change();

    // What Apply does with the chosen location string; false keeps the
    // window open (the handler has told the user why).
    std::function<bool(const QString& location)> ApplyLocation;
    // The universal moments of a year's returns, in order; empty while the
    // program has no return search.
    std::function<std::vector<Timestamp>(int year)> FindReturns;
    // Opens the return at a universal moment at the location; false keeps the window open.
    std::function<bool(const Timestamp& universal, const QString& location)> OpenReturn;
    // Now in universal time and the universal time of the return chart
    // shown (empty for a birth chart): they choose the return listed first.
    Timestamp TodayUniversal;
    Timestamp ShownReturn;

    QLabel* Label1;        // the header question
    QLabel* Label2;        // the header's hint
    QFrame* Panel2;        // the return panel
    QLabel* Label3;        // its year label
    QComboBox* ComboBox4;  // year
    QComboBox* ComboBox1;  // the lunar returns of the year
    QLabel* Panel3;        // the solar return of the year
    QLabel* Label4;        // the place label
    PlacePicker* Picker;
    QPushButton* Button1;  // Apply
    QPushButton* Button2;  // Help
    QPushButton* Button3;  // Close

    // Every way out resets the place for the next opening.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void LayOut();
    void UpdateApply();
    void ShowReturns(const std::vector<Timestamp>& moments);
    Timestamp ChosenReturn() const;
    void Button1Click();
    bool ApplyPlace(const QString& location);
    bool ApplyReturn(const QString& location);
    QString Text(int line) const;

    LocationWindowMode Mode = LocationWindowMode::CurrentLocation;
    QStringList Texts;
    QStringList DatabaseTexts;
    BoxEntryChecker Checker;
    ReturnYearList Years;
    std::vector<Timestamp> Returns;
};

extern TForm9* Form9;
