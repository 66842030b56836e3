#pragma once
// The house system the Houses menu chooses: which systems a latitude admits
// and the line of the kind's chart settings that keeps the choice; the
// thematic chart's two boxes.

#include "calculation/ChartPipeline.h"

#include <QStringList>

constexpr int HouseSystemLine = 11;      // "Hsys  n", the system away from the poles
constexpr int PolarHouseSystemLine = 12; // "Hpol  n", the system beyond the polar circles
constexpr int FirstPolarHouseSystem = 7; // systems below it divide no polar sky

bool IsPolarLatitude(double Latitude);
bool IsHouseSystemAllowed(int System, double Latitude);
// Lines with the system line of the latitude set to System; a file too short
// to hold the line fails with the range error and nothing is changed.
QStringList WithHouseSystem(QStringList Lines, int System, double Latitude);

// The thematic chart's cusp box: the angles by their abbreviations, the
// other houses by two-digit numbers.
QStringList ThematicCuspItems();
// Its point box: the names of the points in display order.
QStringList ThematicPointItems();
// The rotation the two boxes choose (item indexes from 0).
ThematicRotation ThematicChoice(int CuspItem, int PointItem);
