#pragma once
// Fixed stars against the chart: the star a body is conjunct, the stars
// culminating or rising with the chart's angles, and whether a planet touches
// a star of its own nature. The stars are constant catalogues of ecliptic
// positions at one epoch, carried to the chart's moment by a linear
// precession; names come from the interface language ("Stars").

#include <QChar>
#include <QString>
#include <array>
#include <vector>

// The general precession in longitude, degrees per Julian century: the rate
// by which every fixed position of the zodiac moves on.
constexpr double PrecessionPerCentury = 1.3956;

// A catalogue star: ecliptic longitude and latitude at the catalogue epoch,
// and its nature: a class character followed by the point codes of the
// planets whose nature it shares ("1 5 3").
struct CatalogueStar {
    double Longitude;
    double Latitude;
    const char* Nature;
};
struct CataloguePoint {
    double Longitude;
    const char* Nature;
};

// The main catalogue; names are StarNames of the same index.
extern const std::array<CatalogueStar, 30> StarCatalogue;
// The small catalogues of Mercury, Venus, Mars, Jupiter and Saturn (index 0
// to 4, point codes 3 to 7); names are PlanetStarNames[index + 1].
extern const std::array<std::vector<CataloguePoint>, 5> PlanetStarCatalogues;
// The single point of the Moon's catalogue; its name is PlanetStarNames[0][0].
extern const CataloguePoint MoonStarPoint;

// A catalogue longitude at T Julian centuries since Julian day 2415020.
double StarLongitudeAt(double CatalogueLongitude, double T);

// The closest main-catalogue star within Orb degrees of the body's longitude
// (Positions by point code), as name + " (" + nature + ")"; "" when none.
void FindStarContact(int Code, const std::vector<double>& Positions, QString& Text, double Orb,
                     double T);
// The closest entry of the small catalogues within Orb: of all of them, or
// only of the body's own (Moon 2, Mercury 3 ... Saturn 7).
void FindPointContact(int Code, const std::vector<double>& Positions, QString& Text,
                      bool AllCatalogues, double Orb, double T);
// FindStarContact with StarOrb, else FindPointContact over all small
// catalogues with PointOrb.
void GetStarContact(int Code, const std::vector<double>& Positions, QString& Text, double PointOrb,
                    double StarOrb, double T);

// What the angle test reads of the chart: the place's latitude, the ARMC and
// T (Julian centuries since Julian day 2415020).
struct AngleSky {
    double GeoLatitude;
    double Armc;
    double T;
};
// Angle 0: the star's right ascension lies within Orb of the ARMC; angle 1:
// its oblique ascension lies within Orb of ARMC + 90. A star that never rises
// or sets at the place is never on the Ascendant.
bool IsStarOnAngle(int Angle, double Orb, double Latitude, double Longitude, const AngleSky& Sky);
// The main-catalogue star on the angle (the last one in catalogue order), "" when none.
void GetStarsOnAngle(int Angle, QString& Text, double Orb, const AngleSky& Sky);

// '1' when planet Code touches a star of its own nature: an entry of its own
// small catalogue within PointOrb, or a main-catalogue star within StarOrb
// whose nature names the planet; else '0'.
QChar GetStarFlag(int Code, const std::vector<double>& Positions, double PointOrb, double StarOrb,
                  double T);
