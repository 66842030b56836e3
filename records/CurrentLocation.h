#pragma once
// Where the user is now: the place of the live chart, the default place of a
// new chart and of the planetary hours. Read from the settings at start-up.

#include <QString>

extern QString CurrentLocation;       // a location string
extern QString CurrentLocationRegion; // its time region's name
