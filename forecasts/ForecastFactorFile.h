#pragma once
// "Forecast.dat" in the settings folder: the seventeen factor switches of the
// forecast date dialog as one line of '0'/'1'. A missing or malformed file is
// replaced by its factory copy (all switches on) through the validated
// readers, so the dialog always starts from seventeen valid switches.

#include <QString>

QString ForecastFactorPath();
QString ForecastFactorFactoryPath();

// The switches of the file, after any repair.
QString LoadForecastFactorFlags();
// Writes the switches (seventeen '0'/'1'; anything else fails with the range
// error) atomically; fails with the file error when it cannot.
void SaveForecastFactorFlags(const QString& Flags);
// Puts the factory switches back into the file and gives them.
QString RestoreDefaultForecastFactorFlags();
