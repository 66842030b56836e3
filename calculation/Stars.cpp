#include "calculation/Stars.h"

#include "calculation/Planets.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"

#include <optional>

const std::array<CatalogueStar, 30> StarCatalogue = {{
    {26.71, 33.35, "N 5 2"},
    {53.1, 40.37, "C 5 3"},
    {55.1, 22.41, "V 7 6"},
    {68.66, -5.47, "1 5"},
    {75.71, -31.12, "V 6 5"},
    {80.72, 22.91, "1 3 5"},
    {81.93, -28.7, "N 2 5"},
    {87.65, -16.03, "1 5 3"},
    // Sirius of Jupiter with Mars, Canopus of Saturn and Jupiter, as tradition
    // gives them (the two natures had been exchanged).
    {103, -39.6, "1 6 5"},
    {103.9, -75.83, "1 7 6"},
    {112.1, 6.66, "1 5"},
    {114.7, -16, "1 3 5"},
    {148.7, 0.47, "1 5 6"},
    {173.95, 50.91, "N 2 4"},
    {201.05, -58.91, "V 7 6"},
    {202.71, -2.05, "1 4 5"},
    {203.11, 30.8, "1 5 6"},
    {220.77, -52.87, "1 6"},
    {232.72, -44.15, "1 4 6"},
    {238.45, -42.57, "1 4 6"},
    {248.65, -4.57, "1 5 6"},
    {264.65, -8.83, "C 5 2"},
    {267.6, -11.37, "C 5 2"},
    {269.55, 0.01, "C 5 2"},
    {277.2, -0.71, "C 1 5"},
    {284.2, 61.73, "1 4 3"},
    {300.65, 29.3, "1 5 6"},
    {332.72, -21.13, "1 4 3"},
    {334.21, 59.91, "1 4 3"},
    {344.17, -59.37, "1 6"},
}};

const std::array<std::vector<CataloguePoint>, 5> PlanetStarCatalogues = {{
    // Mercury
    {
        {8.03, "3 5 3"}, {64.69, "4 7 3"}, {79.83, "2 5 3"}, {81.05, "2 4 3"},
        {81.27, "2 7 3"}, {88.8, "2 5 3"}, {92.3, "3 3 4"}, {94.2, "3 3 4"},
        {98, "2 3 4"}, {107.83, "4 3 4"}, {109.13, "2 3"}, {132.51, "4 7 3"},
        {146.79, "2 7 3"}, {175.59, "4 4 3"}, {176.03, "4 3 5"}, {183.71, "4 3 4"},
        {188.83, "3 7 3"}, {189.03, "4 3 4"}, {196.53, "3 3 7"}, {212.03, "3 3 7"},
        {215.75, "4 3 5"}, {221.17, "2 3 4"}, {228.25, "3 6 3"}, {262.9, "3 3 5"},
        {281.27, "2 6 3"}, {282.52, "3 6 3"}, {300.15, "3 4 3"}, {322.27, "3 7 3"},
        {332.23, "3 7 3"}, {352.37, "2 5 3"}, {358.25, "2 5 3"},
    },
    // Venus
    {
        {13.19, "2 6 4"}, {29.29, "2 4"}, {43.11, "2 4"}, {81.05, "2 4 3"},
        {87.45, "2 7 4"}, {92.3, "3 3 4"}, {94.2, "3 3 4"}, {98, "2 3 4"},
        {107.83, "4 3 4"}, {146.13, "2 7 4"}, {160.2, "2 7 4"}, {170.5, "2 7 4"},
        {175.59, "4 4 3"}, {183.71, "4 3 4"}, {189.03, "4 3 4"}, {221.17, "2 3 4"},
        {241.19, "3 7 4"}, {247.11, "3 7 4"}, {250.83, "3 7 4"}, {256.85, "2 7 4"},
        {261.33, "2 7 4"}, {268.85, "3 7 4"}, {300.15, "3 4 3"}, {302.7, "4 4 5"},
        {302.93, "3 7 4"},
    },
    // Mars
    {
        {8.03, "3 5 3"}, {32.85, "3 5 7"}, {36.55, "2 5 7"}, {58.86, "3 2 5"},
        {79.83, "2 5 3"}, {81.45, "2 5"}, {83.66, "3 5"}, {88.8, "2 5 3"},
        {139.59, "3 7 5"}, {176.03, "4 3 5"}, {192.33, "3 5 7"}, {215.75, "4 3 5"},
        {223.97, "3 6 5"}, {230.93, "3 5 7"}, {241.45, "2 5 7"}, {242.07, "3 5 7"},
        {262.9, "3 3 5"}, {272.1, "4 6 5"}, {288.69, "3 5 6"}, {302.7, "4 4 5"},
        {352.37, "2 5 3"}, {358.25, "2 5 3"},
    },
    // Jupiter
    {
        {13.19, "2 6 4"}, {25.7, "4 7 6"}, {82.37, "2 6 7"}, {177.8, "3 7 6"},
        {223.97, "3 6 5"}, {228.25, "3 6 3"}, {272.1, "4 6 5"}, {281.27, "2 6 3"},
        {282.52, "3 6 3"}, {288.69, "3 5 6"}, {322.41, "3 7 6"}, {337.75, "3 7 6"},
    },
    // Saturn
    {
        {1.47, "2 7"}, {20.83, "4 7"}, {25.7, "4 7 6"}, {32.85, "3 5 7"},
        {36.55, "2 5 7"}, {43.2, "3 7"}, {64.69, "4 7 3"}, {81.27, "2 7 3"},
        {82.37, "2 6 7"}, {87.45, "2 7 4"}, {107.4, "3 7"}, {132.51, "4 7 3"},
        {139.59, "3 7 5"}, {146.13, "2 7 4"}, {146.79, "2 7 3"}, {160.2, "2 7 4"},
        {170.5, "2 7 4"}, {177.8, "3 7 6"}, {188.83, "3 7 3"}, {192.33, "3 5 7"},
        {196.53, "3 3 7"}, {212.03, "3 3 7"}, {230.93, "3 5 7"}, {241.19, "3 7 4"},
        {241.45, "2 5 7"}, {242.07, "3 5 7"}, {247.11, "3 7 4"}, {250.83, "3 7 4"},
        {256.85, "2 7 4"}, {261.33, "2 7 4"}, {268.85, "3 7 4"}, {302.93, "3 7 4"},
        {322.27, "3 7 3"}, {322.41, "3 7 6"}, {332.23, "3 7 3"}, {337.75, "3 7 6"},
    },
}};

const CataloguePoint MoonStarPoint = {58.86, "3 2 5"};

namespace {

constexpr int FirstStarPlanet = 3;

// The body's longitude carried back to the catalogue epoch, so that the
// catalogue needs no moving.
double AtCatalogueEpoch(int code, const std::vector<double>& positions, double t)
{
    return Norm360(CheckedAt(positions, code) + 0.3 - PrecessionPerCentury * t);
}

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
    return IntToStrZero(TruncToInt(separation * 60.0), 3) + NameWithNature(name, nature);
}

QString ClosestOf(QStringList entries)
{
    if (entries.isEmpty())
        return QString();
    entries.sort();
    return entries.first().mid(3);
}

bool OwnCatalogue(int code, int catalogue)
{
    return code == catalogue + FirstStarPlanet;
}

} // namespace

double StarLongitudeAt(double CatalogueLongitude, double T)
{
    return Norm360(CatalogueLongitude - 0.3 + PrecessionPerCentury * T);
}

void FindStarContact(int Code, const std::vector<double>& Positions, QString& Text, double Orb,
                     double T)
{
    Text.clear();
    if (!IsComputed(Code, Positions))
        return;
    const double c = AtCatalogueEpoch(Code, Positions, T);
    QStringList entries;
    for (size_t i = 0; i < StarCatalogue.size(); ++i) {
        const double separation = AngleDistance(c - StarCatalogue[i].Longitude);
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
    const double c = AtCatalogueEpoch(Code, Positions, T);
    if ((AllCatalogues || Code == 2) && AngleDistance(c - MoonStarPoint.Longitude) < Orb)
        Text = NameWithNature(PlanetStarNames[0].value(0), MoonStarPoint.Nature);
    QStringList entries;
    for (size_t k = 0; k < PlanetStarCatalogues.size(); ++k) {
        if (!AllCatalogues && !OwnCatalogue(Code, static_cast<int>(k)))
            continue;
        const std::vector<CataloguePoint>& catalogue = PlanetStarCatalogues[k];
        for (size_t i = 0; i < catalogue.size(); ++i) {
            const double separation = AngleDistance(c - catalogue[i].Longitude);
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
    FindStarContact(Code, Positions, Text, StarOrb, T);
    if (Text.isEmpty())
        FindPointContact(Code, Positions, Text, true, PointOrb, T);
}

bool IsStarOnAngle(int Angle, double Orb, double Latitude, double Longitude, const AngleSky& Sky)
{
    const std::optional<double> ascension = GetMundanePosition(
        10 - 9 * Angle, Sky.GeoLatitude, Latitude, StarLongitudeAt(Longitude, Sky.T));
    return ascension && AngleDistance(*ascension - Norm360(Angle * 90 + Sky.Armc)) < Orb;
}

void GetStarsOnAngle(int Angle, QString& Text, double Orb, const AngleSky& Sky)
{
    Text.clear();
    for (size_t i = 0; i < StarCatalogue.size(); ++i)
        if (IsStarOnAngle(Angle, Orb, StarCatalogue[i].Latitude, StarCatalogue[i].Longitude, Sky))
            Text = NameWithNature(StarNames.value(i), StarCatalogue[i].Nature);
}

QChar GetStarFlag(int Code, const std::vector<double>& Positions, double PointOrb, double StarOrb,
                  double T)
{
    if (!IsComputed(Code, Positions))
        return QLatin1Char('0');
    QString contact;
    FindPointContact(Code, Positions, contact, false, PointOrb, T);
    if (!contact.isEmpty())
        return QLatin1Char('1');
    const double c = AtCatalogueEpoch(Code, Positions, T);
    const QString code = QString::number(Code);
    for (const CatalogueStar& star : StarCatalogue)
        if (AngleDistance(c - star.Longitude) < StarOrb && Pos1(code, QLatin1String(star.Nature), 2) > 0)
            return QLatin1Char('1');
    return QLatin1Char('0');
}
