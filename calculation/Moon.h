#pragma once
// The Moon of a chart: its phase and any eclipse within a day, the lunar day
// counted in moonrises since the last new moon, phases and eclipses inside a
// time interval, and its course through its sign: ingress, egress, the exact
// aspects it makes there, its last conjunction and the void-of-course period.
// New moons and eclipses come from the lists under "Ephemeris/" in the data
// folder; every moment is universal time unless a function says otherwise.

#include "calculation/Planets.h"
#include "foundation/utils/PlaceClock.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// ---- New moons and eclipses -------------------------------------------------

// The lines of the new-moon file read last, and its path.
extern QStringList NewMoonLines;
extern QString NewMoonFileName;
// The lines of "Ephemeris/SolarEclipse.dat" and "LunarEclipse.dat", each
// trimmed and preceded by "@", joined into one text.
extern QString SolarEclipseList;
extern QString LunarEclipseList;

inline const QString MoonPhaseLetters = QStringLiteral("nx1gfw3c");

// Seconds between two moonrises on average.
constexpr double MeanMoonriseInterval = 89484.4893;

// Fills SolarEclipseList and LunarEclipseList from the data folder; a missing
// file gives an empty list.
void LoadEclipseLists();
// Lists the new-moon and eclipse files must be to be read: one moment a line,
// later than the one before, each line of its file's length and fields; a
// file that is not is replaced by its installed copy.
bool IsValidNewMoonList(const QStringList& lines);
bool IsValidSolarEclipseList(const QStringList& lines);
bool IsValidLunarEclipseList(const QStringList& lines);

// What a whole file holds, so that a file cut short is damage too: the
// new moons of a decade file ("NNN.dat" for the years NNN0 to NNN9) start
// before the decade and end in the next one, never a month missing between;
// an eclipse list holds every eclipse of the years the program accepts, as
// many as there are, never a season missing.
constexpr long long MaxNewMoonGapSeconds = 32LL * 86400;
constexpr int EclipseListFirstYear = 1;
constexpr int EclipseListLastYear = 3000;
constexpr int SolarEclipseCount = 7125;
constexpr int LunarEclipseCount = 7242;
constexpr long long MaxEclipseGapSeconds = 200LL * 86400;
bool IsWholeNewMoonDecade(const QStringList& lines, int decade);
bool IsWholeEclipseList(const QStringList& lines, bool solar);

// Text := the new moon before the moment and the one at or after it, two
// timestamps (28 characters); "" when the decade's file is missing or does
// not bracket the moment.
void GetNewMoonBracket(const TimeArray& Time, QString& Text);

// Whole minutes from the moment to the next moonrise at Geo [latitude,
// longitude]: the Moon's centre seen from the place on the horizon, without
// refraction. No value beyond the polar circles and when the Moon does not
// rise there.
std::optional<int> GetMoonriseMinutes(const TimeArray& Time, const std::vector<double>& Geo);

// Lunar-day text: characters 1-2 the lunar day 00-30 (00 when unknown),
// 3-16 the next new moon as a timestamp ("00010101000000" when unknown),
// 17 onward the minutes until the next moonrise, empty when the Moon does not
// rise at the place.
inline const QString NoLunarDayText = QStringLiteral("0000010101000000");
void GetLunarDay(const TimeArray& Time, const std::vector<double>& Geo, const SkyView& View, QString& Text);

// One lunar-day text per day 1 to DayCount of the month, taken at local
// midnight of the place whose clock is Clock, with the next new moon in
// local time and, from character 17, the next moonrise as the clock's minute
// of the day (hours × 60 + minutes as the clock shows it; 1440 or more on a
// later day), also on a day the clocks change.
QStringList GetLunarDaysOfMonth(int Year, int Month, int DayCount, const PlaceClock& Clock,
                                const std::vector<double>& Geo, const SkyView& View = {});

// Phase code of a moment: a letter of MoonPhaseLetters, or 's' / 'l' + the
// eclipse line + the eclipsed body's longitude in 0.00001 degree when a solar
// or lunar eclipse falls within a day. Elongation: Moon minus Sun, 0 to 360.
void GetMoonPhaseCode(const Timestamp& Stamp, QString& Text, double Elongation);

// Phase of an interval: Stamp1 is its start followed by its length in
// seconds, Stamp2 its end; the elongations are brought into (-180, 180].
// Text: a phase letter, or the letter of a new moon, full moon or quarter
// inside the interval with its minutes from the start (six digits), or an
// eclipse inside the interval ('s' / 'l' + those minutes + the line + the
// longitude code).
void GetMoonPhaseInInterval(const QString& Stamp1, const Timestamp& Stamp2, QString& Text,
                            double Elongation1, double Elongation2);

// The eclipse line of List dated on the stamp's day, the day before or the
// day after (a later day wins); "" when none.
void FindEclipseNear(const Timestamp& Stamp, const QString& List, QString& Text);

// Longitude of Body (1 Sun, 2 Moon) at the eclipse line's moment in units of
// 0.00001 degree, as a decimal integer.
void GetEclipseLongitudeCode(const QString& Line, int Body, QString& Text);

// The display name of a phase code; Text is left as it is for any other code.
void GetMoonPhaseText(const QString& Code, QString& Text);

// The eight lines that describe the eclipse of a phase code (label, ": ",
// a narrow space and the value; an empty line where the eclipse has no such
// value); eight empty lines for a code without an eclipse.
void GetEclipseDescription(const QString& Code, std::vector<QString>& Lines);

// ---- The Moon's course through its sign ---------------------------------------

// What the Moon's aspect search reads of the chart it belongs to.
struct MoonCourseChart {
    QChar ChartKind = 'N';
    // Longitude of the Part of Fortune; below 0 when not in use.
    double PartOfFortune = -1.0;
    // [1..12] the cusps.
    std::vector<double> HouseCusps;
    // Characters 6-12 flag the finding points true node, south node, Part of
    // Fortune, Ascendant, Descendant, Midheaven and Imum Coeli.
    QString FindingPoints;
    // How the chart sees the bodies: a topocentric chart's Moon and planets
    // meet at other moments than the geocentric ones.
    SkyView View;
};

// Timestamp + point code of the Moon's last conjunction before the chart
// moment, "000000000000000000" when none; set by GetMoonSignAspects.
extern QString MoonLastAspect;
// The list of the last GetVoidOfCourseStart.
extern QStringList MoonSignAspects;

inline const std::vector<int> MoonAspectPoints = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 51, 54, 57, 60};
inline const std::vector<int> MoonAspectOffsets = {0, 60, 90, 120, 180, 240, 270, 300};

void GetMoonSignStart(const TimeArray& Time, TimeArray& Result, const SkyView& View = {});
void GetMoonSignEnd(const TimeArray& Time, TimeArray& Result, const SkyView& View = {});

// In time order: the ingress into the present sign, one line per exact aspect
// in the sign (timestamp + point code (2) + angle (3)), the egress.
QStringList GetMoonSignAspects(const TimeArray& Time, const MoonCourseChart& Chart);

// Text := point code and angle of the Moon's last aspect in its sign when it
// lies before the moment, else "". Keeps the list in MoonSignAspects.
void GetVoidOfCourseStart(const TimeArray& Time, const MoonCourseChart& Chart, QString& Text);

// Text := start and end of the void-of-course period (two timestamps) + the
// point code and angle of the last aspect (absent when the Moon makes none).
void GetVoidOfCourse(const TimeArray& Time, const MoonCourseChart& Chart, QString& Text);
