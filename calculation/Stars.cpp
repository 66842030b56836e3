/*
 * Finds which fixed stars a chart's bodies and angles touch. StarSkyAt turns the catalogues into
 * places for one moment, asking the Swiss Ephemeris first and moving the catalogue longitude by
 * precession when that gives nothing. The contact functions compare a body's longitude with those
 * places and write a name with its nature, or an empty text; the angle functions compare
 * ascensions with the ARMC instead. Catalogue, sky and name lists are tied together by index
 * alone, so an entry added, removed or moved in one must be changed in the others.
 */
#include "calculation/Stars.h"

#include "calculation/Planets.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"

#include <QByteArray>
#include <optional>

#include <swephexp.h>

// The order matters beyond the names: GetStarsOnAngle lets a later entry win over an earlier one.
// The first character of a nature is the class, even when it is a digit, so "1 5 3" names planets
// 5 and 3 but not 1.
const std::array<CatalogueStar, 30> StarCatalogue = {{
    {26.71, 33.35, "N 5 2", "M31"},
    {53.1, 40.37, "C 5 3", "NGC869"},
    {55.1, 22.41, "V 7 6", "bePer"},
    {68.66, -5.47, "1 5", "alTau"},
    {75.71, -31.12, "V 6 5", "beOri"},
    {80.72, 22.91, "1 3 5", "alAur"},
    {81.93, -28.7, "N 2 5", "M42"},
    {87.65, -16.03, "1 5 3", "alOri"},
    // Sirius of Jupiter with Mars, Canopus of Saturn and Jupiter, as tradition
    // gives them (the two natures had been exchanged).
    {103, -39.6, "1 6 5", "alCMa"},
    {103.9, -75.83, "1 7 6", "alCar"},
    {112.1, 6.66, "1 5", "beGem"},
    {114.7, -16, "1 3 5", "alCMi"},
    {148.7, 0.47, "1 5 6", "alLeo"},
    {173.95, 50.91, "N 2 4", nullptr},
    {201.05, -58.91, "V 7 6", "etCar"},
    {202.71, -2.05, "1 4 5", "alVir"},
    {203.11, 30.8, "1 5 6", "alBoo"},
    {220.77, -52.87, "1 6", "alCru"},
    {232.72, -44.15, "1 4 6", "beCen"},
    {238.45, -42.57, "1 4 6", "alCen"},
    {248.65, -4.57, "1 5 6", "alSco"},
    {264.65, -8.83, "C 5 2", "M6"},
    {267.6, -11.37, "C 5 2", "M7"},
    {269.55, 0.01, "C 5 2", "NGC6530"},
    {277.2, -0.71, "C 1 5", "M22"},
    {284.2, 61.73, "1 4 3", "alLyr"},
    {300.65, 29.3, "1 5 6", "alAql"},
    {332.72, -21.13, "1 4 3", "alPsA"},
    {334.21, 59.91, "1 4 3", "alCyg"},
    {344.17, -59.37, "1 6", "alEri"},
}};

// A star whose nature names two of these planets stands in both lists: gaPeg, "3 5 3", is under
// Mercury and under Mars. A change to such an entry has to be made in each list.
const std::array<std::vector<CataloguePoint>, 5> PlanetStarCatalogues = {{
    // Mercury
    {
        {8.03, "3 5 3", "gaPeg"}, {64.69, "4 7 3", "gaTau"}, {79.83, "2 5 3", "gaOri"}, {81.05, "2 4 3", "alCol"},
        {81.27, "2 7 3", "deOri"}, {88.8, "2 5 3", "beAur"}, {92.3, "3 3 4", "etGem"}, {94.2, "3 3 4", "muGem"},
        {98, "2 3 4", "gaGem"}, {107.83, "4 3 4", "ioGem"}, {109.13, "2 3", "alGem"}, {132.51, "4 7 3", "alCnc"},
        {146.79, "2 7 3", "etLeo"}, {175.59, "4 4 3", "deCrt"}, {176.03, "4 3 5", "beVir"}, {183.71, "4 3 4", "etVir"},
        {188.83, "3 7 3", "epVir"}, {189.03, "4 3 4", "gaVir"}, {196.53, "3 3 7", "gaBoo"}, {212.03, "3 3 7", "deBoo"},
        {215.75, "4 3 5", "laVir"}, {221.17, "2 3 4", "alCrB"}, {228.25, "3 6 3", "beLib"}, {262.9, "3 3 5", "upSco"},
        {281.27, "2 6 3", "siSgr"}, {282.52, "3 6 3", "zeSgr"}, {300.15, "3 4 3", "be-1Cyg"}, {322.27, "3 7 3", "beAqr"},
        {332.23, "3 7 3", "alAqr"}, {352.37, "2 5 3", "alPeg"}, {358.25, "2 5 3", "bePeg"},
    },
    // Venus
    {
        {13.19, "2 6 4", "alAnd"}, {29.29, "2 4", "beAnd"}, {43.11, "2 4", "ga-1And"}, {81.05, "2 4 3", "alCol"},
        {87.45, "2 7 4", "alUMi"}, {92.3, "3 3 4", "etGem"}, {94.2, "3 3 4", "muGem"}, {98, "2 3 4", "gaGem"},
        {107.83, "4 3 4", "ioGem"}, {146.13, "2 7 4", "alHya"}, {160.2, "2 7 4", "deLeo"}, {170.5, "2 7 4", "beLeo"},
        {175.59, "4 4 3", "deCrt"}, {183.71, "4 3 4", "etVir"}, {189.03, "4 3 4", "gaVir"}, {221.17, "2 3 4", "alCrB"},
        {241.19, "3 7 4", "deOph"}, {247.11, "3 7 4", "epHer"}, {250.83, "3 7 4", "beDra"}, {256.85, "2 7 4", "etOph"},
        {261.33, "2 7 4", "alOph"}, {268.85, "3 7 4", "nuOph"}, {300.15, "3 4 3", "be-1Cyg"}, {302.7, "4 4 5", "al-1Cap"},
        {302.93, "3 7 4", "beCap"},
    },
    // Mars
    {
        {8.03, "3 5 3", "gaPeg"}, {32.85, "3 5 7", "beAri"}, {36.55, "2 5 7", "alAri"}, {58.86, "3 2 5", "etTau"},
        {79.83, "2 5 3", "gaOri"}, {81.45, "2 5", "beTau"}, {83.66, "3 5", "zeTau"}, {88.8, "2 5 3", "beAur"},
        {139.59, "3 7 5", "epLeo"}, {176.03, "4 3 5", "beVir"}, {192.33, "3 5 7", "deCrv"}, {215.75, "4 3 5", "laVir"},
        {223.97, "3 6 5", "al-2Lib"}, {230.93, "3 5 7", "alSer"}, {241.45, "2 5 7", "deSco"}, {242.07, "3 5 7", "be-1Sco"},
        {262.9, "3 3 5", "upSco"}, {272.1, "4 6 5", "muSgr"}, {288.69, "3 5 6", "zeAql"}, {302.7, "4 4 5", "al-1Cap"},
        {352.37, "2 5 3", "alPeg"}, {358.25, "2 5 3", "bePeg"},
    },
    // Jupiter
    {
        {13.19, "2 6 4", "alAnd"}, {25.7, "4 7 6", "etPsc"}, {82.37, "2 6 7", "epOri"}, {177.8, "3 7 6", "kaVel"},
        {223.97, "3 6 5", "al-2Lib"}, {228.25, "3 6 3", "beLib"}, {272.1, "4 6 5", "muSgr"}, {281.27, "2 6 3", "siSgr"},
        {282.52, "3 6 3", "zeSgr"}, {288.69, "3 5 6", "zeAql"}, {322.41, "3 7 6", "deCap"}, {337.75, "3 7 6", "deAqr"},
    },
    // Saturn
    {
        {1.47, "2 7", "beCet"}, {20.83, "4 7", "zeCet"}, {25.7, "4 7 6", "etPsc"}, {32.85, "3 5 7", "beAri"},
        {36.55, "2 5 7", "alAri"}, {43.2, "3 7", "alCet"}, {64.69, "4 7 3", "gaTau"}, {81.27, "2 7 3", "deOri"},
        {82.37, "2 6 7", "epOri"}, {87.45, "2 7 4", "alUMi"}, {107.4, "3 7", "deGem"}, {132.51, "4 7 3", "alCnc"},
        {139.59, "3 7 5", "epLeo"}, {146.13, "2 7 4", "alHya"}, {146.79, "2 7 3", "etLeo"}, {160.2, "2 7 4", "deLeo"},
        {170.5, "2 7 4", "beLeo"}, {177.8, "3 7 6", "kaVel"}, {188.83, "3 7 3", "epVir"}, {192.33, "3 5 7", "deCrv"},
        {196.53, "3 3 7", "gaBoo"}, {212.03, "3 3 7", "deBoo"}, {230.93, "3 5 7", "alSer"}, {241.19, "3 7 4", "deOph"},
        {241.45, "2 5 7", "deSco"}, {242.07, "3 5 7", "be-1Sco"}, {247.11, "3 7 4", "epHer"}, {250.83, "3 7 4", "beDra"},
        {256.85, "2 7 4", "etOph"}, {261.33, "2 7 4", "alOph"}, {268.85, "3 7 4", "nuOph"}, {302.93, "3 7 4", "beCap"},
        {322.27, "3 7 3", "beAqr"}, {322.41, "3 7 6", "deCap"}, {332.23, "3 7 3", "alAqr"}, {337.75, "3 7 6", "deAqr"},
    },
}};

// The same star, with the same longitude, is also in the Mars list; FindPointContact gives the
// right result over all catalogues because of that.
const CataloguePoint MoonStarPoint = {58.86, "3 2 5", "etTau"};

namespace {

// The point code of catalogue 0, so catalogues 0 to 4 belong to codes 3 to 7. The Moon, code 2,
// falls outside and is handled by itself.
constexpr int FirstStarPlanet = 3;

// Julian day 2415020 (1900 January 0.5), from which T counts.
constexpr double JulianDay1900 = 2415020.0;
// T = 1 is Julian day 2415020 + 36525 = 2451545.
constexpr double DaysPerCentury = 36525.0;

// A body the ephemeris could not compute holds PointNotInUse, which is no
// place in the sky: it touches no star.
bool IsComputed(int code, const std::vector<double>& positions)
{
    return CheckedAt(positions, code) >= 0;
}

QString NameWithNature(const QString& name, const char* nature)
{
    return name + QStringLiteral(" (") + QLatin1String(nature) + QLatin1Char(')');
}

// Entries start with the separation in whole arc-minutes as three digits, so
// that the smallest sorts first.
QString ContactEntry(double separation, const QString& name, const char* nature)
{
    // A separation of 0.5 degrees gives "030" before the name. Three digits reach 999 arc-minutes,
    // so the text order is the order of distance only for orbs up to 16 degrees 39 minutes.
    return IntToStrZero(TruncToInt(separation * 60.0), 3) + NameWithNature(name, nature);
}

QString ClosestOf(QStringList entries)
{
    if (entries.isEmpty())
        return QString();
    // Fractions of an arc-minute were cut off, so two stars in the same whole minute are ordered
    // by their names. The three digits are dropped again once they have done the sorting.
    entries.sort();
    return entries.first().mid(3);
}

bool OwnCatalogue(int code, int catalogue)
{
    return code == catalogue + FirstStarPlanet;
}

StarPlace PlaceOf(const char* library, double longitude, double latitude, double t)
{
    if (library) {
        if (const std::optional<StarPlace> place = LibraryStarPlace(QString::fromLatin1(library), t))
            return *place;
    }
    // The fallback moves the longitude only; the latitude stays as the catalogue has it. The small
    // catalogues have no latitude and pass 0, which does no harm as their callers keep just the
    // longitude.
    return {StarLongitudeAt(longitude, t), latitude};
}

} // namespace

double StarLongitudeAt(double CatalogueLongitude, double T)
{
    // For alTau at T = 1 this is 68.66 - 0.3 + 1.3956 = 69.7556 degrees.
    return Norm360(CatalogueLongitude - 0.3 + PrecessionPerCentury * T);
}

std::optional<StarPlace> LibraryStarPlace(const QString& Designation, double T, bool Equatorial)
{
    // The library looks a designation up after a comma, and writes the name
    // it found back into the buffer.
    QByteArray star = (QStringLiteral(",") + Designation).toLatin1();
    // The buffer must have room for the name written back, which can be longer than the
    // designation passed in; the zeros also end the string.
    star.resize(SE_MAX_STNAME * 2 + 1, '\0');
    double values[6] = {};
    char error[AS_MAXCH] = {};
    const int flags = SEFLG_SWIEPH | (Equatorial ? SEFLG_EQUATORIAL : 0);
    // An empty designation is turned away before the library is called, as only the comma would be
    // left to search for. The function takes ephemeris time, so T must not be counted in universal
    // time. A negative return value means failure, and PlaceOf then falls back to the catalogue.
    if (Designation.isEmpty() || swe_fixstar2(star.data(), JulianDay1900 + T * DaysPerCentury, flags, values, error) < 0)
        return std::nullopt;
    return StarPlace{Norm360(values[0]), values[1]};
}

// The reference is to one static object that the next call with another moment overwrites, so use
// it before asking for a different T, or copy it.
const StarSky& StarSkyAt(double T)
{
    // The sky is kept for one moment and one ephemeris path: a path set
    // later may hold the star file an earlier one lacked.
    static std::optional<std::pair<double, int>> kept;
    static StarSky sky;
    const std::pair<double, int> key{T, EphemerisPathChanges()};
    // An empty optional equals no key, so the first call always fills the sky. T is compared
    // exactly: the slightest difference reads all the stars again.
    if (kept == key)
        return sky;
    for (size_t i = 0; i < StarCatalogue.size(); ++i) {
        const CatalogueStar& star = StarCatalogue[i];
        sky.Main[i] = PlaceOf(star.Library, star.Longitude, star.Latitude, T);
    }
    for (size_t k = 0; k < PlanetStarCatalogues.size(); ++k) {
        // The vectors still hold the previous moment. Without clearing, the new longitudes would
        // be added behind the old ones, and index i would go on reading the old places.
        sky.Points[k].clear();
        for (const CataloguePoint& point : PlanetStarCatalogues[k])
            sky.Points[k].push_back(PlaceOf(point.Library, point.Longitude, 0, T).Longitude);
    }
    sky.MoonPoint = PlaceOf(MoonStarPoint.Library, MoonStarPoint.Longitude, 0, T).Longitude;
    kept = key;
    return sky;
}

void FindStarContact(int Code, const std::vector<double>& Positions, QString& Text, double Orb,
                     double T)
{
    // Cleared before the test, so a body without a position leaves an empty text and not the
    // caller's earlier one.
    Text.clear();
    if (!IsComputed(Code, Positions))
        return;
    const double c = CheckedAt(Positions, Code);
    const StarSky& sky = StarSkyAt(T);
    QStringList entries;
    for (size_t i = 0; i < StarCatalogue.size(); ++i) {
        const double separation = AngleDistance(c - sky.Main[i].Longitude);
        // The orb itself is excluded: a star exactly Orb away is no contact.
        if (separation < Orb)
            entries << ContactEntry(separation, StarNames.value(i), StarCatalogue[i].Nature);
    }
    Text = ClosestOf(entries);
}

void FindPointContact(int Code, const std::vector<double>& Positions, QString& Text,
                      bool AllCatalogues, double Orb, double T)
{
    Text.clear();
    if (!IsComputed(Code, Positions))
        return;
    const double c = CheckedAt(Positions, Code);
    const StarSky& sky = StarSkyAt(T);
    // This text lasts only for the Moon with its own catalogue. Over all catalogues the Mars list
    // holds the same star, so any hit here also gives an entry below, and the closest entry
    // replaces the text.
    if ((AllCatalogues || Code == 2) && AngleDistance(c - sky.MoonPoint) < Orb)
        Text = NameWithNature(PlanetStarNames[0].value(0), MoonStarPoint.Nature);
    QStringList entries;
    for (size_t k = 0; k < PlanetStarCatalogues.size(); ++k) {
        // For the Moon no catalogue passes this test unless all are asked for, so entries stays
        // empty and the text set above remains.
        if (!AllCatalogues && !OwnCatalogue(Code, static_cast<int>(k)))
            continue;
        const std::vector<CataloguePoint>& catalogue = PlanetStarCatalogues[k];
        for (size_t i = 0; i < catalogue.size(); ++i) {
            const double separation = AngleDistance(c - sky.Points[k][i]);
            if (separation < Orb)
                entries << ContactEntry(separation, PlanetStarNames[k + 1].value(i),
                                        catalogue[i].Nature);
        }
    }
    if (!entries.isEmpty())
        Text = ClosestOf(entries);
}

void GetStarContact(int Code, const std::vector<double>& Positions, QString& Text, double PointOrb,
                    double StarOrb, double T)
{
    // A main star has precedence whatever the distances: one 0.9 degrees away, if within StarOrb,
    // hides a small-catalogue point at 0.1. The orbs arrive with PointOrb first, in the reverse
    // order of their use here, and since both are double a swap would compile.
    FindStarContact(Code, Positions, Text, StarOrb, T);
    if (Text.isEmpty())
        FindPointContact(Code, Positions, Text, true, PointOrb, T);
}

bool IsStarOnAngle(int Angle, double Orb, const StarPlace& Place, const AngleSky& Sky)
{
    // Angle 0 asks for position 10 and angle 1 for position 1, the Midheaven and the Ascendant;
    // other values of Angle have no meaning here.
    const std::optional<double> ascension =
        GetMundanePosition(10 - 9 * Angle, Sky.GeoLatitude, Place.Latitude, Place.Longitude);
    // The value is read only when there is one, so a star that never rises or sets gives false.
    // With angle 1 and an ARMC of 300 the target is 390, brought back to 30.
    return ascension && AngleDistance(*ascension - Norm360(Angle * 90 + Sky.Armc)) < Orb;
}

void GetStarsOnAngle(int Angle, QString& Text, double Orb, const AngleSky& Sky)
{
    Text.clear();
    const StarSky& sky = StarSkyAt(Sky.T);
    // The loop runs to the end and each hit overwrites the text, so distance plays no part in
    // which star is named.
    for (size_t i = 0; i < StarCatalogue.size(); ++i)
        if (IsStarOnAngle(Angle, Orb, sky.Main[i], Sky))
            Text = NameWithNature(StarNames.value(i), StarCatalogue[i].Nature);
}

QChar GetStarFlag(int Code, const std::vector<double>& Positions, double PointOrb, double StarOrb,
                  double T)
{
    if (!IsComputed(Code, Positions))
        return QLatin1Char('0');
    QString contact;
    // With false only the planet's own catalogue is searched, which for the Moon is its single
    // point. The Sun has none, so its flag depends on the main catalogue alone.
    FindPointContact(Code, Positions, contact, false, PointOrb, T);
    if (!contact.isEmpty())
        return QLatin1Char('1');
    const double c = CheckedAt(Positions, Code);
    const StarSky& sky = StarSkyAt(T);
    const QString code = QString::number(Code);
    for (size_t i = 0; i < StarCatalogue.size(); ++i)
        if (AngleDistance(c - sky.Main[i].Longitude) < StarOrb &&
            Pos1(code, QLatin1String(StarCatalogue[i].Nature), 2) > 0)
            return QLatin1Char('1');
    return QLatin1Char('0');
}
