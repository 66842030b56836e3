#pragma once
// Time regions: a region's rule file holds dated lines, each giving the
// standard offset and at most one yearly daylight-saving period in force from
// its local date on. These functions turn a local clock time into offsets,
// find out whether that local time exists once, never or twice, and find and
// load the rules of a place.
//
// Offsets are whole seconds east of Greenwich:
// universal time = local time - (standard offset + daylight-saving offset).

#include "foundation/utils/PlaceClock.h"
#include "foundation/utils/Timestamps.h"

#include <QString>
#include <QStringList>
#include <array>

// [standard, daylight saving]
using TimeRegionOffsets = std::array<int, 2>;

// For one local moment t:
// 0, 1 standard and daylight-saving offsets at t;
// 2 validity: 1 exists once, 0 skipped (clocks went forward), 2 occurs twice;
// 3, 4 when the total offset six hours later is smaller by d: the offsets
//      at t + d (the second reading of a doubled time; for a time an hour
//      or so before the change, still the offsets before it); otherwise the
//      offsets six hours later. A time doubled by a change of more than six
//      hours has its second reading here too;
// 5, 6 the offsets six hours earlier; 7, 8 six hours later.
using TimeRegionState = std::array<int, 9>;

enum TimeRegionValidity { LocalTimeSkipped = 0, LocalTimeUnique = 1, LocalTimeTwice = 2 };

// Folders of the time-region tree, relative to the data folder.
QString TRDataFolder();
QString TimeRegionsFolder();
QString TRDataCustomFolder();
QString TRDataBackupFolder();

// Day of month of the N-th (1-6) given ISO weekday (1 Monday .. 7 Sunday);
// may exceed the month's length when the month has fewer such weekdays.
int NthWeekdayOfMonth(int n, int weekday, int month, int year);
int LastWeekdayOfMonth(int weekday, int month, int year);

TimeRegionOffsets GetTimeRegionOffsets(const Timestamp& moment, const QStringList& rules);
TimeRegionState GetTimeRegionState(const Timestamp& moment, const QStringList& rules);

// The total offset of a reading of a local time: '-' the first reading of a
// doubled time (before the clocks went back), '+' the second (after it),
// anything else the single reading.
int ReadingOffset(const TimeRegionState& state, QChar reading);
// Universal time of a local moment read as Reading.
Timestamp LocalToUniversal(const Timestamp& local, const QStringList& rules, QChar reading);

struct LocalReading {
    Timestamp Local;
    int Offset = 0; // seconds east of Greenwich the clock shows Local with
};
// The clock time of a universal moment u: u + o for the offset o with which
// the local time u + o is read (of a local time that occurs twice, the
// reading whose universal time is u). The moments at which o may change are
// worked out once for each year of a region and kept, so a reading is a
// lookup; every conversion of a universal time into a region's clock time
// goes through them.
LocalReading UniversalToLocal(const Timestamp& universal, const QStringList& rules);
// The region's clock for code that does not read rules: the first reading of
// a local time, and the clock time of a universal moment as above, with the
// region's changes kept for the life of the clock.
PlaceClock PlaceClockOf(const QStringList& rules);

// Rule lines a region can be read by: at least one, each a start moment and
// a standard offset, optionally followed by the start and end of the saving
// period and its offset, every field in range. Blank lines are skipped.
bool IsValidTimeRegionRules(const QStringList& lines);

// A country's region list ("TRData/<country>/regions.dat") is whole when
// each of its lines is a region line and every region whose city list
// ("<code>.dat") stands in the country's folder has its line: a list cut
// short is damage.
bool IsWholeRegionList(const QStringList& lines, const QStringList& regionCodes);
// The lines of the region list at Path, a damaged one replaced by its
// installed copy; none when the file is missing.
QStringList LoadRegionList(const QString& path);
// The lines of the region's rule file; an empty list when it is missing. A
// damaged file is kept aside and replaced by its installed copy.
QStringList LoadTimeRegionRules(const QString& name);
// The same, failing with the file error when a region is named but its rule
// file is missing, so such a place is reported instead of being read as
// Greenwich time.
QStringList LoadTimeRegionRulesChecked(const QString& name);
// The names of the time regions that have a rule file, sorted.
QStringList TimeRegionNames();
// Time-region name of a location (country and region codes at characters
// 12-15); the empty text when there is none.
QString GetTimeRegionName(const QString& location);

// Record moved by Seconds. For records whose time follows the place's region
// ('L', '-', '+', 'R' with a region), the local time is recomputed from the
// new universal time with Rules.
QString ShiftChartRecord(const QString& record, int seconds, const QStringList& rules);
