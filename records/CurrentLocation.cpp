/*
 * Defines the two location strings, both null until something assigns them.
 */
#include "records/CurrentLocation.h"

QString CurrentLocation;
QString CurrentLocationRegion;
