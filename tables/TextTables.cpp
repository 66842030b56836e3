/*
 * Turns data file lines and a computed chart into text tables of Arabic parts, asteroids, fixed
 * stars and midpoints in longitude and declination. Asteroid and star files pass through a line
 * parser that yields records or throws TableDataError at the first bad line, and the builders then
 * format one row per record or pair. Each builder adds to Rows and Values together, so an index
 * means the same row in both; an empty value marks a row that could not be computed, and
 * FilterTableRows passes over it. Longitudes and latitudes travel between functions in degrees,
 * and a negative longitude in the chart means that the point was not computed.
 */
#include "foundation/utils/Strings.h"
#include "tables/TextTables.h"

#include "calculation/EqArcs.h"
#include "calculation/Planets.h"
#include "calculation/Stars.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/TextFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The chart's time T counts Julian centuries from this day, while the orbits are reckoned from
// J2000 and the elements' own epoch.
constexpr double JulianDay1900 = 2415020.0;
constexpr double DaysPerCentury = 36525.0;
constexpr double JulianDayJ2000 = 2451545.0;
// Degrees in one radian: dividing by it turns degrees into radians, multiplying turns them back.
constexpr double Radian = 180.0 / std::numbers::pi;
// The Gaussian gravitational constant in degrees per day: the mean motion
// of a body one astronomical unit from the Sun.
constexpr double GaussDegreesPerDay = 0.01720209895 * Radian;
// General precession in longitude, degrees per Julian century.
constexpr double PrecessionDegrees = 1.3969713;
// Light crosses one astronomical unit in this many days.
constexpr double LightDaysPerAu = 0.0057755183;
// Bounds the iteration for orbits with an eccentricity near 1, where Newton's method may settle
// slowly.
constexpr int KeplerStepCap = 50;
constexpr double ContactOrb = 9.0;
constexpr int NameColumn = 40;

const QString Dot = QStringLiteral("\u00B7");
const QChar SecondsMark(0x0022);

// Zero is a real longitude, so only negative values count as missing.
bool Computed(double longitude) { return longitude >= 0; }

double LongitudeAt(const ChartState& c, int code) { return CheckedAt(c.PointLongitudes, code); }

// Codes from 51 up are stored 25 places lower in the name list: 51 is read at 26 and 60 at 35.
QString PointName(int code) { return PointNames.value(code >= 51 ? code - 25 : code); }

QString WithoutFirstSpace(const QString& text, const QString& pair, const QString& with)
{
    return ReplaceFirst(text, pair, with);
}

// Closes the gap between minutes and seconds, 34' 56" becoming 34'56", which makes the text one
// character shorter than TablePosition's.
QString PositionNoSpace(double longitude)
{
    return WithoutFirstSpace(TablePosition(longitude), QStringLiteral("' "), QStringLiteral("'"));
}

QString LatitudeNoSpace(double latitude)
{
    return WithoutFirstSpace(FormatLatitude(latitude), QStringLiteral("'") + NarrowSpace, QStringLiteral("'"));
}

std::optional<double> NumberOf(const QString& text)
{
    bool ok = false;
    const double value = Trim(text).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// ---- Formulas ------------------------------------------------------------------

const QStringList BodyCodes = {QStringLiteral("SUN"), QStringLiteral("MOO"), QStringLiteral("MER"),
                               QStringLiteral("VEN"), QStringLiteral("MAR"), QStringLiteral("JUP"),
                               QStringLiteral("SAT"), QStringLiteral("URA"), QStringLiteral("NEP"),
                               QStringLiteral("PLU")};
constexpr int HighestCuspCode = 14;

// Reads one code of a part formula: a plain number of degrees, a body, a cusp (C) or the ruler of
// a cusp's sign (R). An unknown code and a body not computed both give nullopt, which makes the
// whole formula fail.
std::optional<double> CodeValue(const QString& code, const ChartState& chart)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,3}$"));
    static const QRegularExpression cusp(QStringLiteral("^([CR])([0-9]{2})$"));
    if (number.match(code).hasMatch())
        return code.toInt();
    const auto bodyAt = [&](int code) -> std::optional<double> {
        const double longitude = CheckedAt(chart.BodyLongitudes, code);
        if (!Computed(longitude))
            return std::nullopt;
        return longitude;
    };
    const int body = BodyCodes.indexOf(code);
    // The list counts from 0 and the chart's bodies from 1.
    if (body >= 0)
        return bodyAt(body + 1);
    const QRegularExpressionMatch m = cusp.match(code);
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(2).toInt();
    if (m.captured(1) == QLatin1String("C")) {
        if (n > HighestCuspCode)
            return std::nullopt;
        // C00 stands for zero degrees and is not looked up among the cusps.
        return n == 0 ? 0.0 : CheckedAt(chart.HouseCusps, n);
    }
    if (n < 1 || n > HighestCuspCode)
        return std::nullopt;
    // Signs are numbered from 1: a cusp at 95 degrees gives floor(95 / 30) + 1 = 4, and the table
    // names that sign's ruling body, whose longitude is the value.
    const int sign = static_cast<int>(std::floor(Norm360(CheckedAt(chart.HouseCusps, n)) / 30)) + 1;
    return bodyAt(CheckedAt(ModernRulerTable, sign));
}

// ---- Orbits --------------------------------------------------------------------

// Eccentric anomaly by Newton's method; e < 1 is checked when the line is read.
double EccentricAnomaly(double meanAnomalyDeg, double e)
{
    const double m = meanAnomalyDeg / Radian;
    // For a strongly eccentric orbit the mean anomaly is a poor first guess that can throw
    // Newton's method far off; starting from pi converges steadily.
    double E = e < 0.8 ? m : std::numbers::pi;
    for (int step = 0; step < KeplerStepCap; ++step) {
        // One Newton step for E - e sin E = M, all in radians. The divisor stays above zero only
        // because e is below 1.
        const double delta = (E - e * std::sin(E) - m) / (1 - e * std::cos(E));
        E -= delta;
        if (std::fabs(delta) < 1e-12)
            break;
    }
    return E;
}

struct Vector3 {
    double X, Y, Z;
};

// Heliocentric ecliptic position of the epoch's equinox, AU.
Vector3 Heliocentric(const AsteroidElements& e, double jd)
{
    // Kepler's third law: at 4 astronomical units the power is 8, so the body moves an eighth of
    // 0.9856 degrees, about 0.1232, in a day.
    const double meanMotion = GaussDegreesPerDay / std::pow(e.SemiMajorAxis, 1.5);
    const double M = Norm360(e.MeanAnomaly + meanMotion * (jd - e.EpochJd));
    const double E = EccentricAnomaly(M, e.Eccentricity);
    // Position in the orbit's own plane, with the Sun at the origin and the x axis towards
    // perihelion. At E = 0 it gives a(1 - e), the perihelion distance.
    const double xs = e.SemiMajorAxis * (std::cos(E) - e.Eccentricity);
    const double ys = e.SemiMajorAxis * std::sqrt(1 - e.Eccentricity * e.Eccentricity) * std::sin(E);
    const double r = std::hypot(xs, ys);
    // The angle from the ascending node along the orbit: true anomaly plus the argument of
    // perihelion.
    const double u = std::atan2(ys, xs) + e.Perihelion / Radian;
    const double node = e.Node / Radian;
    const double i = e.Inclination / Radian;
    // Tilts the orbit by its inclination and turns it to its node. With no inclination Z is 0 and
    // the longitude is simply node plus u.
    return {r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(i)),
            r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(i)),
            r * std::sin(u) * std::sin(i)};
}

// ---- Star catalogue ----------------------------------------------------------------

// The fixed obliquity the catalogue's own reckoning uses for both epochs.
constexpr double CatalogueObliquity = 23.4392911;
constexpr double PrecessionArcSecondsPerYear = 50.29;

// The usual formulas divided through by the cosine of the declination; as that is positive, atan2
// still finds the right quadrant.
EclipticPlace EquatorialToEcliptic(double ra, double dec, double obliquity)
{
    const double a = ra / Radian, d = dec / Radian, e = obliquity / Radian;
    const double lon = std::atan2(std::sin(a) * std::cos(e) + std::tan(d) * std::sin(e), std::cos(a));
    // Rounding can push the sine a hair beyond 1 near a pole, where asin would give NaN; the clamp
    // prevents it.
    const double lat = std::asin(std::clamp(std::sin(d) * std::cos(e) - std::cos(d) * std::sin(e) * std::sin(a), -1.0, 1.0));
    return {Norm360(lon * Radian), lat * Radian};
}

// The inverse of EquatorialToEcliptic, with the signs of the obliquity's sine terms exchanged. It
// leads back to the same place only when given the same obliquity.
EclipticPlace EclipticToEquatorial(double lon, double lat, double obliquity)
{
    const double l = lon / Radian, b = lat / Radian, e = obliquity / Radian;
    const double ra = std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l));
    const double dec = std::asin(std::clamp(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l), -1.0, 1.0));
    return {Norm360(ra * Radian), dec * Radian};
}

std::optional<StarOfDate> LibraryStarOfDate(const QString& designation, double T)
{
    const std::optional<StarPlace> ecliptic = LibraryStarPlace(designation, T);
    const std::optional<StarPlace> equatorial = LibraryStarPlace(designation, T, true);
    // Both places are needed: with one missing the star is left to the catalogue's reckoning
    // entirely, so a row does not mix the two sources.
    if (!ecliptic || !equatorial)
        return std::nullopt;
    return StarOfDate{ecliptic->Longitude, ecliptic->Latitude, equatorial->Longitude, equatorial->Latitude};
}

// Count numbers from field First (0-based) of a line of at least Fields
// fields; nullopt with the reason when a field is missing or not a number.
std::optional<std::vector<double>> NumberFields(const QStringList& f, int fields, int first, int count, QString& reason)
{
    // Checked first so that the indexing below stays in range; this holds as long as first + count
    // does not exceed fields.
    if (f.size() < fields) {
        reason = QStringLiteral("%1 fields").arg(fields);
        return std::nullopt;
    }
    std::vector<double> numbers;
    for (int i = first; i < first + count; ++i) {
        const std::optional<double> v = NumberOf(f[i]);
        if (!v) {
            reason = QStringLiteral("field %1").arg(i + 1);
            return std::nullopt;
        }
        numbers.push_back(*v);
    }
    return numbers;
}

// Every non-empty line of a data file read by Parse, the first bad one
// failing with its line number.
template <class Parse>
auto ParseDataLines(const QStringList& lines, const QString& file, Parse parse)
{
    // Parse returns an optional, and the vector holds the type inside it.
    std::vector<typename decltype(parse(QString(), std::declval<QString&>()))::value_type> result;
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines are skipped but still counted, so the number reported for a bad line matches
        // the file.
        if (Trim(lines[i]).isEmpty())
            continue;
        QString reason;
        const auto item = parse(lines[i], reason);
        if (!item)
            throw TableDataError{file, i + 1, reason};
        result.push_back(*item);
    }
    return result;
}

QString Midpoint91Label(int code)
{
    if (code >= 51)
        return QStringLiteral("AscIC DscMC").mid((code - 51) / 3 * 3, 3);
    return ReplaceFirst(MainList91.value(code), QStringLiteral(". "), QStringLiteral("."));
}

QString PairLabel(int a, int b)
{
    return PadRightTo(Midpoint91Label(a) + QStringLiteral(" - ") + Midpoint91Label(b), 25);
}

QString HouseColumn(double longitude, const TextTableChart& input)
{
    // The longitude may come straight from a part formula and lie outside the circle; -40 is
    // looked up as 320.
    return IntToStrSpace(GetHouse(input.Chart->HouseCusps, input.CuspOrb, Norm360(longitude)), 2);
}

} // namespace

// Takes degrees, sign number, minutes and seconds from fixed columns of FormatLongitude's text and
// puts the sign's first three letters in place of its number. Callers count on these widths: the
// first ten characters end with the minutes mark.
QString TablePosition(double longitude)
{
    const QString packed = FormatLongitude({}, longitude);
    return Copy1(packed, 1, 2) + QLatin1Char(' ') + MainList94.value(Copy1(packed, 4, 2).toInt()).left(3)
           + QLatin1Char(' ') + Copy1(packed, 7, 2) + QStringLiteral("' ") + Copy1(packed, 10, 2) + SecondsMark;
}

QString TableContacts(double value, const ChartState& chart)
{
    QString text;
    for (const int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 51, 60}) {
        const double point = LongitudeAt(chart, code);
        if (!Computed(point))
            continue;
        const double distance = AngleDistance(value - point);
        // The number shown is the degree of orb begun, not a rounded distance: 0.4 gives 1, 3.0
        // gives 4 and 8.9 gives 9. A distance of exactly 9 is no contact.
        if (distance < ContactOrb)
            text += QLatin1Char(' ') + PointName(code) + QLatin1Char('(') + QString::number(TruncToInt(distance + 1))
                    + QLatin1Char(')');
    }
    return text;
}

// ---- Arabic parts ----------------------------------------------------------------

std::vector<ArabicPart> ReadArabicParts(const QStringList& lines)
{
    std::vector<ArabicPart> parts;
    bool inBlock = false;
    for (const QString& line : lines) {
        // A closing line is tested before the rows are read and the opening line after them, so
        // neither marker is taken for a part. A file may hold several blocks.
        if (line.startsWith(QStringLiteral("#-------")))
            inBlock = false;
        else if (inBlock && !Trim(line).isEmpty()) {
            const int at = line.indexOf(QLatin1Char('@'));
            // A line without "@" is kept, with an empty name.
            if (at < 0)
                parts.push_back({QString(), Trim(line)});
            else
                parts.push_back({Trim(line.left(at)), Trim(line.mid(at + 1))});
        }
        if (line.startsWith(QStringLiteral("$-------")))
            inBlock = true;
    }
    return parts;
}

// Asks for an opening marker, a closing one after it and at least one "@" between them. Without an
// opening the second search starts at the end, finds nothing and the answer is false.
bool IsArabicPartsText(const QStringList& lines)
{
    const auto opening = std::find_if(lines.begin(), lines.end(),
                                      [](const QString& line) { return line.startsWith(QStringLiteral("$-------")); });
    const auto closing = std::find_if(opening, lines.end(),
                                      [](const QString& line) { return line.startsWith(QStringLiteral("#-------")); });
    return closing != lines.end()
           && std::any_of(opening, closing, [](const QString& line) { return line.contains(QLatin1Char('@')); });
}

QStringList ReadArabicPartsLines(const QString& path)
{
    const QString installed = InstalledCopyOf(path);
    // With no installed copy to compare with, the user's file is read as it is, without the check.
    if (installed.isEmpty() || !QFileInfo(installed).isFile())
        return ReadTextLines(path);
    return ReadCheckedLines(path, installed, IsArabicPartsText);
}

// The Sun in houses 1 to 6 is below the horizon. With the option off, or with no valid house for
// the Sun, the chart counts as a day chart.
bool IsNightChart(const TextTableChart& input)
{
    const int sunHouse = CheckedAt(input.Chart->BodyHouses, 1);
    return input.NightOption && sunHouse >= 1 && sunHouse < 7;
}

// "*" adds by day and subtracts by night, "~" does the opposite. With C01 at 100, the Moon at 200
// and the Sun at 50, C01*MOO~SUN gives 250 by day and -50 by night; the sum is not brought back
// into the circle here.
PartValue EvaluatePartFormula(const QString& formula, const ChartState& chart, bool night)
{
    PartValue result;
    QString text = formula;
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1Char('*'), night ? QLatin1Char('-') : QLatin1Char('+'));
    text.replace(QLatin1Char('~'), night ? QLatin1Char('+') : QLatin1Char('-'));
    result.Resolved = text;
    // A code, then operator and code pairs; the codes are whatever stands
    // between operators, so "+30" and "+030" are both thirty degrees.
    static const QRegularExpression split(QStringLiteral("([+-])"));
    double sum = 0;
    int position = 0;
    QChar op = QLatin1Char('+');
    while (true) {
        const QRegularExpressionMatch m = split.match(text, position);
        const int end = m.hasMatch() ? m.capturedStart() : text.size();
        const std::optional<double> value = CodeValue(text.mid(position, end - position).toUpper(), chart);
        // Sum stays empty on the first code that cannot be read. An empty code fails too, so a
        // formula may not begin or end with an operator or have two in a row.
        if (!value)
            return result;
        sum += op == QLatin1Char('+') ? *value : -*value;
        if (!m.hasMatch())
            break;
        op = text.at(end);
        position = end + 1;
    }
    result.Sum = sum;
    return result;
}

TextTable BuildArabicPartsTable(const std::vector<ArabicPart>& parts, const TextTableChart& input,
                                const QString& unparsableMark)
{
    TextTable table;
    table.Kind = TextTableKind::ArabicParts;
    const bool night = IsNightChart(input);
    table.Heading = !input.NightOption ? ArabicPartsHeading : night ? NightPartsHeading : DayPartsHeading;
    table.Separators = {40.7, 56.3, 61.6, 0};
    for (const ArabicPart& part : parts) {
        // The name is followed by one space and then dots up to column 40; a longer name is cut
        // there so that the columns stay in line.
        QString name = part.Name + QLatin1Char(' ');
        while (name.size() < NameColumn)
            name += Dot;
        name = name.left(NameColumn);
        const PartValue value = EvaluatePartFormula(part.Formula, *input.Chart, night);
        if (value.Sum) {
            table.Rows << name + QStringLiteral("  ") + PositionNoSpace(*value.Sum) + QStringLiteral("   ")
                              + HouseColumn(*value.Sum, input) + QStringLiteral("   ") + value.Resolved;
        } else {
            // The 13 characters match PositionNoSpace and the two blanks the house number, which
            // keeps the formula in its column. The formula is shown as written, not resolved.
            table.Rows << name + QStringLiteral("  ") + PadRightTo(unparsableMark, 13) + QStringLiteral("   ")
                              + QStringLiteral("  ") + QStringLiteral("   ") + part.Formula;
        }
        // Added for failed parts as well, otherwise later values would belong to the wrong rows.
        table.Values.push_back(value.Sum);
    }
    return table;
}

// ---- Asteroids -------------------------------------------------------------------

std::optional<AsteroidElements> ParseAsteroidLine(const QString& line, QString& Reason)
{
    QStringList f = line.split(QLatin1Char(','));
    // The last field holds the epoch as a short day number: 51544 becomes 2451544.5, a full Julian
    // day.
    if (f.size() >= 9)
        f[8] = QStringLiteral("24") + Trim(f[8]) + QStringLiteral(".5");
    const std::optional<std::vector<double>> n = NumberFields(f, 9, 2, 7, Reason);
    if (!n)
        return std::nullopt;
    const std::vector<double>& v = *n;
    AsteroidElements e{Trim(f[0]), Trim(f[1]), v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    // The orbit formulas divide by 1 - e cos E and take the root of 1 - e², so only closed orbits
    // are let through.
    if (!(e.Eccentricity >= 0 && e.Eccentricity < 1)) {
        Reason = QStringLiteral("0 <= e < 1");
        return std::nullopt;
    }
    // The mean motion divides by a power of the axis, so zero or less cannot be reckoned with.
    if (!(e.SemiMajorAxis > 0)) {
        Reason = QStringLiteral("a > 0");
        return std::nullopt;
    }
    return e;
}

std::vector<AsteroidElements> ParseAsteroidFile(const QStringList& lines, const QString& file)
{
    return ParseDataLines(lines, file, ParseAsteroidLine);
}

EclipticPlace AsteroidPlace(const AsteroidElements& e, double T, double SunLongitude, double SunDistance)
{
    const double jd = JulianDay1900 + T * DaysPerCentury;
    // Seen from the Sun the Earth stands opposite the Sun's place; it is taken to lie in the
    // ecliptic, hence the zero for Z.
    const double earthLongitude = (SunLongitude + 180) / Radian;
    const Vector3 earth{SunDistance * std::cos(earthLongitude), SunDistance * std::sin(earthLongitude), 0};
    // The body as it was when the light now seen left it.
    double lightTime = 0;
    Vector3 geo{};
    // The first pass finds the distance with no light time, the second sets the body back by it.
    // At 2 astronomical units that is 0.01155 days, about 16.6 minutes.
    for (int pass = 0; pass < 2; ++pass) {
        const Vector3 h = Heliocentric(e, jd - lightTime);
        // The elements keep the equinox J2000: turned to the equinox of date.
        const double turn = PrecessionDegrees * (jd - JulianDayJ2000) / DaysPerCentury / Radian;
        const Vector3 p{h.X * std::cos(turn) - h.Y * std::sin(turn), h.X * std::sin(turn) + h.Y * std::cos(turn), h.Z};
        // Only the body is set back in time; the Earth stays where it is at the moment of the
        // chart.
        geo = {p.X - earth.X, p.Y - earth.Y, p.Z - earth.Z};
        lightTime = std::sqrt(geo.X * geo.X + geo.Y * geo.Y + geo.Z * geo.Z) * LightDaysPerAu;
    }
    return {Norm360(std::atan2(geo.Y, geo.X) * Radian), std::atan2(geo.Z, std::hypot(geo.X, geo.Y)) * Radian};
}

TextTable BuildAsteroidsTable(const std::vector<AsteroidElements>& asteroids, const TextTableChart& input)
{
    TextTable table;
    table.Kind = TextTableKind::Asteroids;
    table.Heading = AsteroidsHeading;
    table.Separators = {22.5, 35.3, 46.3, 0};
    const ChartState& c = *input.Chart;
    const double sun = CheckedAt(c.BodyLongitudes, 1);
    const double distance = GetSunDistance(c.JulianCenturies);
    for (const AsteroidElements& e : asteroids) {
        const EclipticPlace place = AsteroidPlace(e, c.JulianCenturies, sun, distance);
        // Name and number together fill 21 columns, the number set to the right. If they are
        // longer the gap is zero and the row shifts right.
        const int gap = std::max(0, 21 - static_cast<int>(e.Name.size()) - static_cast<int>(e.Number.size()));
        // The position is cut after its minutes, while the value kept for the filter has full
        // precision.
        table.Rows << e.Name + QString(gap, QLatin1Char(' ')) + e.Number + QStringLiteral("   ")
                          + TablePosition(place.Longitude).left(10) + QStringLiteral("   ")
                          + FormatLatitude(place.Latitude).left(8) + QStringLiteral("  ")
                          + TableContacts(place.Longitude, c);
        table.Values.push_back(place.Longitude);
    }
    return table;
}

// ---- Fixed stars ---------------------------------------------------------------------

std::optional<CatalogueLine> ParseStarLine(const QString& line, QString& Reason)
{
    const QStringList f = line.split(QLatin1Char(','));
    const std::optional<std::vector<double>> numbers = NumberFields(f, 11, 2, 8, Reason);
    if (!numbers)
        return std::nullopt;
    const std::vector<double>& n = *numbers;
    CatalogueLine star;
    star.Name = Trim(f[0]);
    star.Designation = Trim(f[1]);
    // Hours to degrees at 15 an hour: 6 h 30 m gives 97.5.
    star.RightAscension = 15 * (n[0] + n[1] / 60 + n[2] / 3600);
    // "-00 18 ..." is south: the sign is the text's, not the number's.
    const bool south = Trim(f[5]).startsWith(QLatin1Char('-'));
    // Minutes and seconds are added to the size of the degrees and the sign is put on last; -16 42
    // 0 gives -16.7, where adding directly would give -15.3.
    const double declination = std::fabs(n[3]) + n[4] / 60 + n[5] / 3600;
    star.Declination = south ? -declination : declination;
    star.RaMotion = n[6];
    star.DecMotion = n[7];
    star.Note = Trim(f[10]);
    return star;
}

std::vector<CatalogueLine> ParseStarFile(const QStringList& lines, const QString& file)
{
    return ParseDataLines(lines, file, ParseStarLine);
}

StarOfDate CatalogueStarPlace(const CatalogueLine& star, double T)
{
    const double epoch = star.Note == QLatin1String("****") ? 1950 : 2000;
    // T counts from 1900, so T = 1 gives 0 years for a star of epoch 2000 and 50 for one of 1950.
    const double years = 100 * T - epoch + 1900;
    // The divisors fix the units of the motions: seconds of time per century here, as 15 / (3600 *
    // 100) is 1 / 24000, and arc seconds per century for the declination.
    const double ra = star.RightAscension + star.RaMotion * years / 24000;
    const double dec = star.Declination + star.DecMotion * years / 360000;
    EclipticPlace ecliptic = EquatorialToEcliptic(ra, dec, CatalogueObliquity);
    // Precession is applied as a shift in longitude alone: 50 years add 2514.5 arc seconds, about
    // 0.7 degrees. The equatorial place is then derived from the shifted one, so it includes the
    // shift.
    ecliptic.Longitude = Norm360(ecliptic.Longitude + years * PrecessionArcSecondsPerYear / 3600);
    const EclipticPlace equatorial = EclipticToEquatorial(ecliptic.Longitude, ecliptic.Latitude, CatalogueObliquity);
    return {ecliptic.Longitude, ecliptic.Latitude, equatorial.Longitude, equatorial.Latitude};
}

// The library's place is preferred; the catalogue's own figures serve only for a star the library
// does not give.
StarOfDate StarTablePlace(const CatalogueLine& star, double T)
{
    if (const std::optional<StarOfDate> library = LibraryStarOfDate(star.Designation, T))
        return *library;
    return CatalogueStarPlace(star, T);
}

TextTable BuildFixedStarsTable(const std::vector<CatalogueLine>& stars, const TextTableChart& input)
{
    TextTable table;
    table.Kind = TextTableKind::FixedStars;
    table.Heading = FixedStarsHeading;
    table.Separators = {22.8, 39.7, 54.7, 68.7};
    for (const CatalogueLine& star : stars) {
        const StarOfDate place = StarTablePlace(star, input.Chart->JulianCenturies);
        // A star without a name is listed by its designation, set in by two spaces.
        const QString name = PadRightTo(star.Name.isEmpty() ? QStringLiteral("  ") + star.Designation : star.Name, 15);
        table.Rows << name + PadLeftChar(star.Note, QLatin1Char(' '), 6) + QStringLiteral("    ")
                          + PositionNoSpace(place.Longitude) + QStringLiteral("    ") + LatitudeNoSpace(place.Latitude)
                          + QStringLiteral("    ") + FormatLongitude({true, false, true}, place.RightAscension)
                          + QStringLiteral("    ") + LatitudeNoSpace(place.Declination);
        table.Values.push_back(place.Longitude);
    }
    return table;
}

// ---- Midpoints -----------------------------------------------------------------------

std::optional<double> LongitudeMidpoint(double a, double b)
{
    if (!Computed(a) || !Computed(b))
        return std::nullopt;
    const double d = Norm180(a - b);
    // Opposite points have two equally near midpoints; the one 90 degrees after the smaller
    // longitude is taken, so 10 and 190 give 100 in either order.
    if (std::fabs(d) == 180)
        return Norm360((b > a ? a : b) + 90);
    // Goes half of the shorter arc forward from the point that lies behind: 350 and 10 give d =
    // -20, and 350 + 10 becomes 0, not 180.
    return d >= 0 ? Norm360(b + std::fabs(d) / 2) : Norm360(a + std::fabs(d) / 2);
}

TextTable BuildLongitudeMidpointsTable(const TextTableChart& input)
{
    TextTable table;
    table.Kind = TextTableKind::LongitudeMidpoints;
    table.Heading = LongitudeMidpointsHeading;
    table.Separators = {23.2, 39.3, 45.2, 0};
    const ChartState& c = *input.Chart;
    static const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12, 21, 22, 51, 54, 57, 60};
    for (const int a : order)
        for (const int b : order) {
            // Keeps each pair once, the lower code first, and drops a point paired with itself: 19
            // codes give 171 rows. As 13 stands before 11 and 12 in the order, its pairs with them
            // appear under 11 and 12.
            if (a >= b)
                continue;
            const std::optional<double> m = LongitudeMidpoint(LongitudeAt(c, a), LongitudeAt(c, b));
            if (m)
                table.Rows << PairLabel(a, b) + PositionNoSpace(*m) + QStringLiteral("   ") + HouseColumn(*m, input)
                                  + QStringLiteral("   ") + TableContacts(*m, c);
            else
                table.Rows << PairLabel(a, b);
            table.Values.push_back(m);
        }
    return table;
}

TextTable BuildDeclinationMidpointsTable(const TextTableChart& input)
{
    TextTable table;
    table.Kind = TextTableKind::DeclinationMidpoints;
    table.Heading = DeclinationMidpointsHeading;
    table.Separators = {23.2, 37.5, 60.5, 0};
    const ChartState& c = *input.Chart;
    // Tested on the longitude, because a negative declination is an ordinary southern one and
    // tells nothing about whether the point was computed.
    const auto computed = [&](int p) { return Computed(LongitudeAt(c, p)); };
    const auto declination = [&](int p) { return CheckedAt(c.Declinations, p); };
    for (int i = 1; i <= 12; ++i)
        for (int j = i + 1; j <= 12; ++j) {
            if (!computed(i) || !computed(j)) {
                table.Rows << PairLabel(i, j);
                table.Values.push_back(std::nullopt);
                continue;
            }
            const double m = declination(i) + (declination(j) - declination(i)) / 2;
            QString row = PairLabel(i, j) + LatitudeNoSpace(m) + QStringLiteral("  ");
            // First the points whose declination is within one degree of the midpoint.
            for (int p = 1; p <= 12; ++p)
                if (computed(p) && std::fabs(declination(p) - m) < 1)
                    row += QLatin1Char(' ') + PointNames.value(p);
            // Padded so that the second group starts in its own column even when the first is
            // empty.
            row = PadRightTo(row, 59) + QStringLiteral("  ");
            // Then the points at the same distance on the other side of the equator: with a
            // midpoint of 5, a declination of -5.4 adds up to 0.4 and is listed.
            for (int p = 1; p <= 12; ++p)
                if (computed(p) && std::fabs(declination(p) + m) < 1)
                    row += QLatin1Char(' ') + PointNames.value(p);
            table.Rows << TrimRight(row);
            table.Values.push_back(m);
        }
    return table;
}

// ---- Filter ----------------------------------------------------------------------------

std::vector<int> FilterTableRows(const TextTable& table, double Reference, double Angle, int Orb)
{
    // Holds indices into the table's rows, which works only while Values and Rows run in step.
    std::vector<int> rows;
    for (size_t k = 0; k < table.Values.size(); ++k) {
        if (!table.Values[k])
            continue;
        const double value = *table.Values[k];
        double d1 = 0, d2 = 0;
        if (table.Kind == TextTableKind::DeclinationMidpoints) {
            // In declination Angle is a factor, not a distance: 1 looks near the reference itself,
            // -1 near its mirror, so a reference of 20 then finds values about -20.
            d1 = d2 = std::fabs(value - Angle * Reference);
        } else {
            // The angle is tried on both sides of the reference. With 100 and an angle of 90, a
            // value of 12 is 178 off on one side but 2 off on the other.
            d1 = AngleDistance(value - Reference - Angle);
            d2 = AngleDistance(value - Reference + Angle);
        }
        // The limit itself is outside, so an orb of 0 selects nothing.
        if (d1 < Orb || d2 < Orb)
            rows.push_back(static_cast<int>(k));
    }
    return rows;
}
