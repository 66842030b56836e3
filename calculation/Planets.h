#pragma once
// The one road from the program to the Swiss Ephemeris: Julian days, body
// positions and speeds, house cusps, motion, the small coordinate
// conversions, and the aspect list with the user's orbs. The functions keep no
// chart and read no settings of their own: the caller hands in the chart and
// orb settings values (ChartSettings.h, OrbSettings.h) and the positions.

#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// One-byte index of a chart point: 1-10 Sun to Pluto, 11 true node, 12 south
// node, 13 Chiron, 14-17 Ceres, Pallas, Juno, Vesta, 18-19 osculating and mean
// apogee, 20 Part of Fortune, 21-22 Vertex and anti-Vertex, 23-24 the formula
// points, 25 mean node, 51-62 the house cusps 1-12.
using PointCode = int;

// The points that rules single out by name.
namespace Points {
constexpr PointCode Sun = 1, Moon = 2, Mercury = 3, Venus = 4, Mars = 5, Jupiter = 6, Saturn = 7, Uranus = 8,
                    Neptune = 9, Pluto = 10, TrueNode = 11, SouthNode = 12, MeanNode = 25;
}

constexpr int BodyCount = 25;
constexpr PointCode FirstCuspCode = 51;
constexpr PointCode LastCuspCode = 62;
// Point arrays are indexed by PointCode; -1.0 marks a point not in use.
constexpr int PointArraySize = 65;
constexpr int SpeedArraySize = 63;
constexpr double PointNotInUse = -1.0;

// The 22 aspect codes in orb-table column order; 51, 102 and 154 stand for the
// septile family, 777 and 888 for parallel and contraparallel.
inline constexpr std::array<int, 22> AspectAngles = {0,  30, 60, 120, 150, 90, 180, 45,
                                                     135, 72, 36, 108, 144, 40, 20, 80,
                                                     100, 51, 102, 154, 777, 888};
inline constexpr std::array<double, 3> SeptileAngles = {51.4285714, 102.857143, 154.285714};
inline constexpr int ParallelCode = 777;
inline constexpr int ContraparallelCode = 888;

// House system number 1-9 gives the library's letter; 0 means automatic.
inline const QString HouseSystemLetters = QStringLiteral("PKRCOADMX");
constexpr double PolarLatitudeLimit = 66.56;

// The place of a topocentric observer, degrees, south and west negative.
struct ObserverPlace {
    double Latitude = 0.0;
    double Longitude = 0.0;
    double Altitude = 0.0;
    bool operator==(const ObserverPlace&) const = default;
};

// How a chart sees the bodies: the library's apparent positions or, with the
// aberration option off, positions stepped back by the light time; from the
// Earth's centre or, for a topocentric chart, from the observer's place.
struct SkyView {
    bool Aberration = true;
    std::optional<ObserverPlace> Observer; // set only for a topocentric chart
    bool operator==(const SkyView&) const = default;
};
// The view of a chart with these settings, its observer standing at Place.
SkyView SkyViewOf(const ChartSettingsValues& Settings, const ObserverPlace& Place);

// ---- Ephemeris folder -------------------------------------------------------

// The folders the library searches, in order: the user's folder when given
// and present, then the folders the ephemeris packages install.
QStringList EphemerisFolderCandidates(const QString& userFolder);
// Points the library at the existing candidates; called at every start-up, it
// leaves a path the library already has as it is. Returns the search path.
QString SetEphemerisPath(const QString& userFolder = QString());

// ---- Positions --------------------------------------------------------------

// Julian day (universal time, Gregorian calendar) of a universal-time array.
double GetJulianDay(const TimeArray& Time);
// Delta T in days at a universal-time Julian day.
double GetDeltaT(double JdUt);

// Ecliptic position of a body (codes 1-19, 23-25) into Pos (sized to 6):
// longitude, latitude, distance and their daily speeds, as View sees it; the
// observer is handed to the library for this very computation. Returns false
// when the library cannot compute the body (a missing file, a date outside an
// asteroid's range): Pos then holds PointNotInUse as longitude and zeros, and
// the user is told once per session. Codes 20-22 are left to the caller (they
// come from the houses).
bool CalcPlanet(PointCode Code, std::vector<double>& Pos, double JdUt, const SkyView& View = {});
// The same in equatorial form: right ascension, declination, distance and
// their speeds. The aberration option applies only to formula point 23, which
// is built from the Sun's ecliptic longitude.
bool CalcPlanetEqu(PointCode Code, std::vector<double>& Pos, double JdUt, const SkyView& View = {});

// A crossing of the horizon by the Sun's upper limb, the standard horizon of
// sunrise and sunset tables (the atmosphere's refraction included).
enum class SunCrossing { Rise, Set };
// The first such crossing at Place after JdUt (Julian day, universal time);
// none when the Sun does not cross the horizon within about a day, as on a
// polar day or in a polar night. A failure of the library fails with the
// range error, so that a missing answer is never read as a polar day.
std::optional<double> NextSunCrossing(SunCrossing Crossing, double JdUt, const ObserverPlace& Place);
// The first moonrise at Place after JdUt: the Moon's centre, as seen from
// the place, reaching the horizon, without refraction; none when the Moon
// does not rise there within the library's search.
std::optional<double> NextMoonrise(double JdUt, const ObserverPlace& Place);

// The Sun in formula point 23 is seen from the observer of the chart, as the
// chart's own Sun is.
double FormulaPoint23Longitude(double Jd, const SkyView& View = {});
double FormulaPoint24Longitude(double Jd);
// Earth-Sun distance (AU) by a low-precision solar theory, T in Julian
// centuries since Julian day 2415020.
double GetSunDistance(double T);

// Whether an ephemeris failure has already been shown in this session; the
// reset exists so that each test starts from a fresh session.
bool EphemerisFailureShown();
void ResetEphemerisFailureNotice();
// How often the library was asked for a body or for houses since the start;
// tests count what a repaint costs by it.
long long EphemerisCallCount();

// ---- Houses, motion and conversions ----------------------------------------

// Cusps gets 15 entries: [1..12] the cusps, [13] the ARMC, [14] the Vertex.
// Geo is [latitude, longitude]; HouseSystem 1-9 as HouseSystemLetters orders
// them, 0 for Placidus, or axial rotation beyond the polar latitude limit.
void CalcHouses(const std::vector<double>& Geo, int HouseSystem, std::vector<double>& Cusps,
                double JdUt);
// House 1-12 of a longitude, a house beginning Offset degrees before its cusp;
// 0 when no house encloses it.
int GetHouse(const std::vector<double>& Cusps, double Offset, double Longitude);
// 'D' direct, 'R' retrograde, 'T' stationary turning retrograde, 'S'
// stationary turning direct; from the speeds View sees.
QChar GetMotion(PointCode Code, double Jd, const SkyView& View = {});
// The one motion letter a point always has (the mean node is always
// retrograde, the luminaries and the computed points always direct); a null
// character for a point whose motion GetMotion works out.
QChar FixedMotionLetter(PointCode Code);
void GetMotionName(QChar Letter, QString& Text);
// The words for the four motion letters, filled from the "Meaning" language
// section (lines 16 to 19).
extern QString MotionNameD;
extern QString MotionNameR;
extern QString MotionNameS;
extern QString MotionNameT;
// Antiscion of a packed sign position ("10[01]30'15\""), in the same form.
void GetAntiscion(const QString& Packed, QString& Text);
// The houses whose cusp sign Code rules in Rulers ("1, 5, 9"), or "–".
void GetRuledHouses(PointCode Code, const std::vector<double>& Cusps, const SignTable& Rulers,
                    QString& Text);
// Julian centuries of ephemeris time since Julian day 2415020.
double GetCenturies(const TimeArray& Time);
// Local sidereal time in degrees.
double GetSiderealTime(const TimeArray& Time, const std::vector<double>& Geo);
double LongitudeToRightAscension(double Longitude);
double RightAscensionToLongitude(double RightAscension);
// Semi-arc position of a point for house 1-12. Houses 10 and 4 give the right
// ascension always; the others give no value for a point that neither rises
// nor sets at that latitude.
std::optional<double> GetMundanePosition(int House, double GeoLatitude, double EclipticLatitude,
                                         double Longitude);
double GetDeclination(double Longitude, double Latitude);

// ---- Orbs and aspects -------------------------------------------------------

// The positions of one computed chart that the aspect list reads, indexed by
// PointCode. The main window keeps one for each chart of a double chart.
struct ChartPositions {
    std::vector<double> PointLongitudes = std::vector<double>(PointArraySize, PointNotInUse);
    // The bodies' longitudes whether shown or not (mutual receptions).
    std::vector<double> BodyLongitudes = std::vector<double>(PointArraySize, 0.0);
    // House cusps have speed 0.
    std::vector<double> LongitudeSpeeds = std::vector<double>(SpeedArraySize, 0.0);
    std::vector<double> Declinations = std::vector<double>(PointArraySize, 0.0);
    // Declination plus declination speed / 1 000 000: the declination a
    // moment later, which tells whether a parallel applies.
    std::vector<double> DeclinationsAhead = std::vector<double>(PointArraySize, 0.0);
};

// Orb-table row 0-22 of a point; fails with the range error for a code with no row.
int OrbRow(PointCode Code);
// The exact angle of an aspect code (the septile family's are fractional).
double ExactAngle(int Angle);
// Degrees between the signs of two longitudes, 0 to 180 in steps of 30.
int SignDistanceDegrees(double Longitude1, double Longitude2);
// Orb-table column of an aspect code (the last match, 0 when absent).
int AspectColumn(int Angle);
// Allowed orb in degrees of the pair for the aspect; 0 = no aspect, negative =
// a marked orb. Kind is the chart kind shown, Technique a forecast technique
// letter or '0'. From the orb settings the main window loaded last.
double GetOrb(PointCode Point1, PointCode Point2, int Angle, QChar Technique, QChar Kind);
// The same from a given orb table and combination rule instead of the globals.
double GetOrbOf(const std::vector<int>& Table, const QString& Rule, PointCode Point1, PointCode Point2,
                int Angle, QChar Technique, QChar Kind);
// 0 none, 1 by rulership, 2 by exaltation, 3 by detriment, 4 by fall, by the
// reception mode and the ruler tables of the chart settings.
int GetMutualReception(PointCode Point1, PointCode Point2, double Longitude1, double Longitude2,
                       const ChartSettingsValues& Settings);
// Aspect items of one chart (Synastry false: Second is not read) or from each
// point of Chart to each point of Second, with the kind's settings values.
QStringList CalcAspects(bool Synastry, const ChartPositions& Chart, const ChartPositions& Second,
                        QChar Kind, const ChartSettingsValues& ChartSettings, const OrbSettingsValues& Orbs);
