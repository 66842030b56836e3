#pragma once
// The place picker shared by the new-chart and location windows: country,
// region and city boxes over the time-region tree, and a manual mode in which
// the user adds a city with its coordinates (typed, or pasted from a web map).
// Choosing a city loads its time region's rules; the window recomputes its
// time from placeChanged.

#include "records/CountriesRegionsCities.h"
#include "records/NewChartEntryCheck.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The item a name typed into a place box lands on: of the items whose name
// begins with Typed (in any case), the one named exactly so, else the first
// in list order, favourites included; -1 when none begins with it.
int TypedPlaceItem(const QStringList& items, const QString& typed);

class PlacePicker : public QWidget {
    Q_OBJECT
public:
    // Texts: the window's section ("NewChart" layout: prompts 17-19, messages
    // 20-21, 30-39, 62-66).
    PlacePicker(const QStringList& texts, QWidget* parent = nullptr);

    void SetCountryComboBox();
    // Chooses country, region and city by their codes, each with its handler;
    // stops at the first that is not found.
    void SelectPlace(const QString& countryCode, const QString& regionCode, const QString& coordinateCode);
    void ClearLocation();
    // Back to the chosen city, its coordinates and the place boxes.
    void LeaveManualMode();

    // Asks for a new name of the chosen country, again after a refusal.
    void RenameChosenCountry();

    bool cityChosen() const { return !ChosenCityLine.isEmpty(); }
    bool manualMode() const;
    bool hasTimeRegion() const { return !TimeRegionRules.isEmpty(); }
    // The coordinate code the coordinate boxes show.
    QString GetFormLocationString() const;
    double eastLongitude() const;
    // Stores the city of the manual mode and chooses it; false (with the
    // message shown) when it is refused.
    bool SaveManualLocation();

    QString ChosenCountryCode, ChosenCountryName, ChosenRegionCode, ChosenRegionName, ChosenTimeRegion;
    QString ChosenCityLine; // coordinate code + city name
    QString LoadedRulesRegion;
    bool RegionChosen = false;
    QStringList TimeRegionRules;

    QComboBox* ComboBox9;  // country
    QComboBox* ComboBox10; // region
    QComboBox* ComboBox11; // city
    QCheckBox* CheckBox1;  // manual place
    QLineEdit* Edit2;      // new city name
    QComboBox* ComboBox12; // latitude degrees, minutes, N/S
    QComboBox* ComboBox13;
    QComboBox* ComboBox14;
    QComboBox* ComboBox15; // longitude degrees, minutes, E/W
    QComboBox* ComboBox16;
    QComboBox* ComboBox17;
    QPushButton* BitBtn1;  // web map, then paste its coordinates
    QPushButton* Button7;  // store the new city
    QPushButton* Button8;  // delete the chosen city
    QPushButton* Button9;  // leave manual mode

signals:
    void placeChanged();
    // A country got a new name: the other pickers list it too.
    void countriesRenamed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ComboBox9Select();
    void ComboBox10Select();
    void ComboBox11Select();
    void CheckBox1Click();
    void ShowChosenCityAgain();
    void CheckCoordinateBoxes();
    void LockMinutesAtLimits();
    void Button8Click();
    void BitBtn1Click();
    void EnableAnotherLocation(bool on);
    void ClearAnotherLocation();
    void ShowCoordinates(const QString& code);
    void ChangeFavourite(bool add);
    void ResetCountryNames(bool all);
    void ShowCountryAgain(const QString& code);
    bool RefuseNewCity(const CityAddResult& result, const QString& code);
    void RefillCityBox();
    QString Text(int line) const;
    // A key typed into the country box or its open list; true when it chose.
    bool TypeIntoCountryBox(const QString& text);

    QStringList Texts;
    // What was typed into the country box within the keyboard interval.
    // What was typed into the country box within the keyboard interval while
    // the box stayed on the item it chose.
    QString Typed;
    int TypedItem = -1;
    QElapsedTimer SinceTyped;
    BoxEntryChecker Checker;

public:
    // The country, region and city lines the boxes show, item i being line i - 1.
    PlaceLists Lists;
};
