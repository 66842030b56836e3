#pragma once
// The date of the time-region data. The generator (and an update) writes it
// into "TRData/UpdateList.dat" as a line "Date=yyyymmddhhnnss", beside a line
// "Release=" naming the tzdata release; the file's own time is not used,
// since checkouts and copies do not keep it.

#include "foundation/utils/Timestamps.h"

// The date the file holds; empty when the file is missing, unreadable or
// holds no valid date.
Timestamp ReadTimeRegionDataDate(const QString& path);

// The date of the working tree's data (TRData/UpdateList.dat).
Timestamp TimeRegionDataDate();

// The moment after which a chart date beyond the data date gets the
// "may be out of date" hint: five days after the data date; empty when the
// date is unknown.
Timestamp TimeRegionDataLimitOf(const Timestamp& dataDate);
