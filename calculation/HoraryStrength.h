#pragma once
// The strength of the seven traditional planets in a horary chart, scored by
// the weights of the horary settings: essential dignities and debilities
// (domicile, reception, exaltation, triplicity, term, face; detriment, fall,
// peregrine) and accidental ones (motion, the Sun's rays, partile aspects to
// the benefics, the malefics and the nodes, Spica, Regulus and Algol,
// besiegement, orientality, house).

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"
#include "calculation/HorarySettings.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// The planet ruling the element of Sign (1-12) by day or by night.
int GetTriplicityRuler(int Sign, bool Night);
// The code of the planet ruling the term of Longitude ([0, 360)), as a digit.
QChar GetTermRuler(double Longitude);
// The planet ruling the face (decan) of Longitude, in the Chaldean order from
// Mars at 0 Aries.
int GetFaceRuler(double Longitude);
// Whether the whole degrees of the two points (each cut down) stand Angle
// (0, 60, 90, 120 or 180) apart; never for a point with itself or one not in
// use.
bool IsPartileAspect(const std::vector<double>& Longitudes, int Point1, int Point2, int Angle);

// What the horary strength reads besides the chart's points, speeds, houses,
// aspects and centuries.
struct HoraryStrengthInput {
    // The Ascendant of the chart's own houses (not of a thematic rotation).
    double Ascendant = 0;
    // The chart settings of the kind: the shown points (true and south node)
    // and the ruler tables.
    ChartSettingsValues ChartSettings;
    // Average daily motion of each point as text, entry by point code.
    QStringList AverageMotions;
    HorarySettings Settings;
};

// The strength texts, BodyCount + 1 entries: 1-7 the planet's total and
// essential score as "+3[-2]", 8 the best total ("+0" when none is above 0),
// 9 the best essential score in brackets; every other entry empty. Fails with
// the conversion error for an average motion that is no number.
std::vector<QString> CalcHoraryStrength(const ChartState& Chart, const HoraryStrengthInput& Input);
