#pragma once
// Natal arcs: the natal planets and their aspect points directed in mundane
// (semi-arc) position to the twelve house cusps of the birth chart, direct and
// converse, timed by the Sun's motion in right ascension and classed strong or
// ordinary by a fixed rule table over cusp, aspect, planet, sex and the
// planet's house links. Plain functions; nothing is kept between calls.

#include "calculation/Planets.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <vector>

// Modern ruler and co-ruler of each sign, indexed 1 (Aries) to 12 (Pisces);
// index 0 and "no co-ruler" hold 0.
inline constexpr std::array<int, 13> ModernRulerTable = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
inline constexpr std::array<int, 13> ModernCoRulerTable = {0, 10, 0, 0, 0, 0, 0, 0, 5, 9, 8, 7, 6};

// The ruler and co-ruler of each sign that a chart kind's settings name.
struct SignRulerTables {
    SignTable Rulers{};
    SignTable CoRulers{};
};
// The modern tables above in that form.
SignRulerTables ModernSignRulers();

// Bit p set for each code p (0-31) of Codes: a set of planets, cusps or
// house numbers for the rule tables.
unsigned PointMask(std::initializer_list<int> Codes);

// House system of a birth chart: axial rotation beyond the polar circle
// (from 66 degrees 34 minutes), Placidus elsewhere.
int BirthHouseSystem(double GeoLatitude);

constexpr int NatalArcOrdinary = 1;
constexpr int NatalArcStrong = 2;

// Whether the aspect step (15 degrees each, 0-22) is one the arcs use.
bool IsNatalArcStep(int Step);

// True when planet Planet stands in house House (PlanetHouses by point code)
// or rules or co-rules the sign on its cusp by Rulers (the modern ones when
// not given); the nodes only by standing there.
bool IsHouseLinked(int House, PointCode Planet, const std::vector<double>& Cusps,
                   const std::vector<int>& PlanetHouses);
bool IsHouseLinked(int House, PointCode Planet, const std::vector<double>& Cusps,
                   const std::vector<int>& PlanetHouses, const SignRulerTables& Rulers);

// Links: twelve flags indexed by house 1-12 (index 0 unused).
bool AnyHouseLinked(const std::vector<bool>& Links, const std::vector<int>& Houses);

// NatalArcStrong or NatalArcOrdinary for an arc of Planet at Step to Cusp.
int ClassifyNatalArc(int Cusp, int Step, PointCode Planet, QChar Sex, const std::vector<int>& PlanetHouses,
                     const std::vector<double>& Cusps);

// Six digits, year then month, the month first brought into 1-12.
void GetMonthKey(int Year, int Month, QString& Text);

// The month count, from the birth year's January, in which an arc of
// ArcDegrees (one degree a year) with the solar correction Correction falls.
int NatalArcMonth(const TimeArray& Birth, double ArcDegrees, double Correction);

// Mundane distance of a point past the cusp of house Cusp, in (-180, 180]; no
// value when the point neither rises nor sets at that latitude (the meridian
// cusps 10 and 4 always have one).
std::optional<double> MundaneDistanceFromCusp(int Cusp, double Armc, double GeoLatitude,
                                              double EclipticLatitude, double Longitude);

// The sorted natal-arc lines of the chart record whose arcs fall in the
// window around the years of First to Last (only the years are read), from
// apparent positions or not as Aberration says.
QStringList CalcNatalArcs(const QString& Record, const TimeArray& First, const TimeArray& Last, bool Aberration);
