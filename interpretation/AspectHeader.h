#pragma once
// The readable title of an aspect key: first point, aspect, partner, each in
// the grammatical form the chart kind calls for. The meaning window, the
// interpretation report and the horary texts title their aspects with it.

#include "interpretation/MeaningTexts.h"

#include <QChar>
#include <QString>
#include <array>

// The aspect codes in ascending order; a code's index selects its name in
// MeaningTexts::AspectNames.
inline constexpr std::array<int, 22> AspectAnglesByValue = {
    0, 20, 30, 36, 40, 45, 51, 60, 72, 80, 90, 100, 102, 108, 120, 135, 144, 150, 154, 180, 777, 888};
// The index of Code in AspectAnglesByValue, -1 when it is none of them.
int AspectNameIndex(int code);

// What of the chart a title depends on.
struct AspectHeaderChart {
    QChar Kind;                  // the chart kind letter, or a forecast technique letter
    QChar Gender;                // the first chart's sex letter
    QChar Gender2;               // the second chart's
    int ForecastHouseSystem = 0; // index into HouseSystemNames, for transits to cusps
};

// AspectKey: P1 (2 digits), the aspect code (3 digits), P2 (2 digits); for
// the natal-arc kind 'e' the house (2 digits), the code and the point.
// Points above 50 are cusps (51 the Ascendant). Fails with the conversion
// error when the fields are not numbers.
QString GetAspectHeader(const QString& aspectKey, const AspectHeaderChart& chart, const MeaningTexts& texts);
