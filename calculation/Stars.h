#pragma once
// Fixed stars against the chart: the star a body is conjunct, the stars
// culminating or rising with the chart's angles, and whether a planet touches
// a star of its own nature. Every star stands where the Swiss Ephemeris puts
// it at the chart's moment (its apparent place, like the planets'); the
// catalogues below keep the list, the natures and an approximate place, used
// only for the one entry the library's star file lacks or when that file is
// missing. Names come from the interface language ("Stars").

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The general precession in longitude, degrees per Julian century: the rate
// by which every fixed position of the zodiac moves on.
constexpr double PrecessionPerCentury = 1.3956;

// A catalogue star: ecliptic longitude and latitude at the catalogue epoch,
// its nature (a class character followed by the point codes of the planets
// whose nature it shares, "1 5 3"), and its designation in the library's
// star file ("alTau"; nullptr when the file has no such object).
struct CatalogueStar {
    double Longitude;
    double Latitude;
    const char* Nature;
    const char* Library;
};
struct CataloguePoint {
    double Longitude;
    const char* Nature;
    const char* Library;
};

// The main catalogue; names are StarNames of the same index.
extern const std::array<CatalogueStar, 30> StarCatalogue;
// The small catalogues of Mercury, Venus, Mars, Jupiter and Saturn (index 0
// to 4, point codes 3 to 7); names are PlanetStarNames[index + 1].
extern const std::array<std::vector<CataloguePoint>, 5> PlanetStarCatalogues;
// The single point of the Moon's catalogue; its name is PlanetStarNames[0][0].
extern const CataloguePoint MoonStarPoint;

// A catalogue longitude at T Julian centuries since Julian day 2415020 by
// the linear precession: the fallback for a star the library lacks.
double StarLongitudeAt(double CatalogueLongitude, double T);

// A star's apparent ecliptic place of date, degrees.
struct StarPlace {
    double Longitude = 0;
    double Latitude = 0;
};
// The library's star by its designation in the star file ("alTau", "M42"),
// at T Julian centuries of ephemeris time since Julian day 2415020; nullopt
// when the file is missing or lacks the star. Equatorial gives right
// ascension and declination in place of longitude and latitude.
std::optional<StarPlace> LibraryStarPlace(const QString& Designation, double T, bool Equatorial = false);

// Counts the changes of path SetEphemerisPath (calculation/Planets.h) made: a
// star sky read before the library's star file was on the path is read again after.
int EphemerisPathChanges();

// Every catalogue entry at one moment, in catalogue order.
struct StarSky {
    std::array<StarPlace, 30> Main;
    std::array<std::vector<double>, 5> Points; // longitudes, as PlanetStarCatalogues
    double MoonPoint = 0;
};
// The catalogues at T: the library's places, the linear precession only for
// an entry the library lacks. The last moment asked is remembered, since the
// contacts of one chart ask for the same moment many times.
const StarSky& StarSkyAt(double T);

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
// or sets at the place is never on the Ascendant. Place is the star's place
// of date.
bool IsStarOnAngle(int Angle, double Orb, const StarPlace& Place, const AngleSky& Sky);
// The main-catalogue star on the angle (the last one in catalogue order), "" when none.
void GetStarsOnAngle(int Angle, QString& Text, double Orb, const AngleSky& Sky);

// '1' when planet Code touches a star of its own nature: an entry of its own
// small catalogue within PointOrb, or a main-catalogue star within StarOrb
// whose nature names the planet; else '0'.
QChar GetStarFlag(int Code, const std::vector<double>& Positions, double PointOrb, double StarOrb,
                  double T);
