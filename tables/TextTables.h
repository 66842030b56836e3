#pragma once
// The text tables of a chart: Arabic parts from an editable formula file,
// asteroids from orbital elements, the fixed stars of date, and the midpoints
// in longitude and declination. Each table is built whole as a value (its
// rows, one filter value per row, its heading and column separators) and
// handed to the tables window; nothing here touches a window or a file
// other than the data file it is given.

#include "calculation/ChartState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

enum class TextTableKind { ArabicParts, Asteroids, FixedStars, LongitudeMidpoints, DeclinationMidpoints };

// Heading lines of the "Tables" language section by index: asteroids, fixed
// stars, longitude midpoints, declination midpoints, Arabic parts (no night
// option), Arabic parts of a day chart, of a night chart.
enum TableHeading { AsteroidsHeading, FixedStarsHeading, LongitudeMidpointsHeading,
                    DeclinationMidpointsHeading, ArabicPartsHeading, DayPartsHeading, NightPartsHeading };

struct TextTable {
    TextTableKind Kind = TextTableKind::ArabicParts;
    int Heading = ArabicPartsHeading;
    QStringList Rows;
    // The longitude (the declination for declination midpoints) the filter
    // measures from; none for a row with nothing to measure (a point the
    // ephemeris could not compute, a formula that does not parse).
    std::vector<std::optional<double>> Values;
    // Column separators in character widths from the pane's left edge; 0 is none.
    std::array<double, 4> Separators{};
};

// What a table reads of the chart beyond the computed chart itself.
struct TextTableChart {
    const ChartState* Chart = nullptr;
    bool NightOption = false; // the chart settings' night-birth option
    double CuspOrb = 0;       // degrees a house begins before its cusp
};

// Fails with the data file's error naming the file and the line; nothing of
// a half-built table is ever shown.
struct TableDataError {
    QString File;
    int Line = 0; // 1-based; 0 for the whole file
    QString Reason;
};

// ---- Arabic parts ------------------------------------------------------------

struct ArabicPart {
    QString Name;
    QString Formula;
};
// The part lines between a "$-------" and a "#-------" line, in file order.
std::vector<ArabicPart> ReadArabicParts(const QStringList& lines);
// Whether the lines hold the block of parts between its two dashed lines.
bool IsArabicPartsText(const QStringList& lines);
// The lines of a parts file. The shipped file is a data file like any other:
// damaged, it is kept aside and replaced by its installed copy. The user's
// edited copy is read as it stands; a bad line of it marks its own row.
QStringList ReadArabicPartsLines(const QString& path);

struct PartValue {
    std::optional<double> Sum; // none when the formula does not parse
    QString Resolved;          // "*" and "~" resolved for day or night
};
// Codes: SUN .. PLU, C01 .. C14 (cusps, 13 the ARMC, 14 the Vertex), R01 ..
// R12 (the modern ruler of the cusp's sign), a number of one to three digits
// (degrees). Operators: + - and * (+ by day, - by night), ~ (the reverse).
PartValue EvaluatePartFormula(const QString& formula, const ChartState& chart, bool night);
// The chart counts as a night chart: the option is on and the Sun is below
// the horizon (houses 1 to 6).
bool IsNightChart(const TextTableChart& input);
// UnparsableMark stands in the position column of a row whose formula does
// not parse.
TextTable BuildArabicPartsTable(const std::vector<ArabicPart>& parts, const TextTableChart& input,
                                const QString& unparsableMark);

// ---- Asteroids ---------------------------------------------------------------

struct AsteroidElements {
    QString Name;
    QString Number;
    double MeanAnomaly = 0;   // degrees at the epoch
    // Angles referred to the ecliptic and equinox J2000.
    double Perihelion = 0;    // argument of perihelion, degrees
    double Node = 0;          // longitude of the ascending node, degrees
    double Inclination = 0;   // degrees
    double Eccentricity = 0;
    double SemiMajorAxis = 0; // astronomical units
    double EpochJd = 0;       // Julian day (terrestrial time)
};
// One element line; nullopt with Reason filled when a field is missing, not a
// number, or out of range (0 <= e < 1, a > 0).
std::optional<AsteroidElements> ParseAsteroidLine(const QString& line, QString& Reason);
// The file's lines, every one checked before any is used.
std::vector<AsteroidElements> ParseAsteroidFile(const QStringList& lines, const QString& file);

struct EclipticPlace {
    double Longitude = 0;
    double Latitude = 0;
};
// The geocentric place of date of a body on its two-body orbit at T Julian
// centuries (ephemeris time) since 1900, seen from the Earth opposite the
// Sun at SunLongitude and SunDistance (AU).
EclipticPlace AsteroidPlace(const AsteroidElements& e, double T, double SunLongitude, double SunDistance);
TextTable BuildAsteroidsTable(const std::vector<AsteroidElements>& asteroids, const TextTableChart& input);

// ---- Fixed stars ---------------------------------------------------------------

struct CatalogueLine {
    QString Name;
    QString Designation;
    double RightAscension = 0; // degrees at the catalogue epoch
    double Declination = 0;    // degrees, the sign taken from the text ("-00")
    double RaMotion = 0;       // seconds of time per century
    double DecMotion = 0;      // arc-seconds per century
    QString Note;              // the short text; "****" marks epoch 1950
};
std::optional<CatalogueLine> ParseStarLine(const QString& line, QString& Reason);
std::vector<CatalogueLine> ParseStarFile(const QStringList& lines, const QString& file);

struct StarOfDate {
    double Longitude = 0;
    double Latitude = 0;
    double RightAscension = 0;
    double Declination = 0;
};
// The star of date: the library's place of its designation, else the line's
// coordinates carried by precession and proper motion and turned with atan2.
StarOfDate StarTablePlace(const CatalogueLine& star, double T);
// The catalogue's own reckoning alone (the fallback above).
StarOfDate CatalogueStarPlace(const CatalogueLine& star, double T);
TextTable BuildFixedStarsTable(const std::vector<CatalogueLine>& stars, const TextTableChart& input);

// ---- Midpoints -----------------------------------------------------------------

// The midpoint on the shorter arc; an exact opposition counts from the
// smaller longitude. None when either point was not computed.
std::optional<double> LongitudeMidpoint(double a, double b);
TextTable BuildLongitudeMidpointsTable(const TextTableChart& input);
TextTable BuildDeclinationMidpointsTable(const TextTableChart& input);

// ---- The window's filter ---------------------------------------------------------

// Reference: the point or degree chosen; Angle: the aspect (0, 60, 90, 120,
// 180) or, for declinations, +1 parallel and -1 contraparallel; rows whose
// value lies strictly within Orb degrees. Rows with no value never match.
std::vector<int> FilterTableRows(const TextTable& table, double Reference, double Angle, int Orb);

// The position text of the tables: "dd Sss mm'ss"" with three-letter signs.
QString TablePosition(double longitude);
// Contacts of a value with the Sun .. Pluto, Ascendant and MC within 9 degrees.
QString TableContacts(double value, const ChartState& chart);
