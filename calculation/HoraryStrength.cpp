/*
 * Scores the planets from Sun to Saturn with the weights of the horary settings and gives each a
 * text of its total and, in brackets, its essential part. CalcHoraryStrength first gathers what
 * the planets share into one HoraryChart, such as star longitudes, day or night and the ring of
 * planets. For each planet it then adds EssentialScore, the dignities by zodiac position, to
 * AccidentalScore, which covers motion, the Sun, aspects, stars and house. Both add the weight of
 * a factor's line when its condition holds, so the WeightLine values must match the lines of the
 * file.
 */
#include "calculation/HoraryStrength.h"

#include "calculation/Planets.h"
#include "calculation/Stars.h"
#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Points::Sun, Points::Moon, Points::Mercury, Points::Venus, Points::Mars, Points::Jupiter, Points::Saturn,
    Points::TrueNode, Points::SouthNode, Points::MeanNode;

constexpr double CazimiLimit = 0.283333;
constexpr double CombustionLimit = 8.5;
constexpr double SunbeamsLimit = 17.0;
// The three stars the strength weighs, by their place in the main catalogue.
constexpr int AlgolStar = 2;
constexpr int RegulusStar = 12;
constexpr int SpicaStar = 15;
// Retrograde motion counts as slow whatever its speed when the option says so.
constexpr double RetrogradeSlowThreshold = 99.0;
constexpr int OrbItemsPerDegree = 12;

// Weight lines of the factors, counted from 0.
enum WeightLine {
    Domicile = 0, DomicileReception, Exaltation, ExaltationReception, Triplicity, Term, Face,
    Detriment, Fall, Peregrine,
    DirectMotion, Fast, FreeOfRays, Cazimi, BeneficConjunction, BeneficTrine, BeneficSextile,
    NorthNodeConjunction, SpicaDegree, RegulusDegree, SpicaOrb, RegulusOrb,
    Retrograde, Slow, Combust, Sunbeams, MaleficConjunction, MaleficOpposition, MaleficSquare,
    SouthNodeConjunction, Besieged, AlgolDegree, AlgolOrb,
    // These bases are used only with a code or house added. FirstOriental shares 31 with
    // AlgolDegree, but the Moon, code 2, is the lowest planet added, so the lines begin at 33,
    // after AlgolOrb.
    FirstOriental = 31,   // + planet code: Moon 33 to Saturn 38
    FirstOccidental = 37, // + planet code: Moon 39 to Saturn 44
    FirstHouse = 44,      // + house: 45 to 56
};

// Start of each term in degrees of the zodiac (three digits) and its ruler's
// code; a ruler's run across a sign boundary is one entry, and "3609" closes
// the circle. Virgo's terms are Mercury 0-7, Venus 7-16, Jupiter 16-18:
// this program's table, kept on purpose against the tradition's Jupiter from 13.
const std::array<const char*, 57> TermTable = {
    "0006", "0064", "0143", "0215", "0267", "0304", "0383", "0456", "0527", "0565", "0603", "0676",
    "0744", "0817", "0855", "0966", "1033", "1104", "1177", "1263", "1334", "1396", "1455", "1503",
    "1574", "1666", "1687", "1745", "1807", "1864", "1916", "1993", "2045", "2166", "2244", "2313",
    "2377", "2406", "2484", "2543", "2597", "2655", "2704", "2763", "2826", "2895", "2957", "3063",
    "3124", "3206", "3255", "3304", "3386", "3443", "3505", "3567", "3609"};

// Mars, Sun, Venus, Mercury, Moon, Saturn, Jupiter from the face of 0 Aries:
// face d is ruled by entry (d + 3) mod 7.
constexpr std::array<int, 7> FaceRulerTable = {Moon, Saturn, Jupiter, Mars, Sun, Venus, Mercury};

int SignOf(double longitude)
{
    return static_cast<int>(std::trunc(longitude / 30.0)) + 1;
}

int OppositeSignIndex(int sign)
{
    // The sign counts from 1 but the result from 0: Capricorn, 10, gives 15 mod 12 = 3, the index
    // of Cancer.
    return (sign + 5) % 12;
}

// The state of the chart that every planet's scoring reads.
struct HoraryChart {
    // Both references point to the caller's objects, so a HoraryChart must not outlive them.
    // MakeHoraryChart fills the fields by position; a new or moved field has to be matched there.
    const ChartState& Chart;
    const HoraryStrengthInput& Input;
    QString ShownPoints;
    double Spica = 0;
    double Regulus = 0;
    double Algol = 0;
    bool Night = false;
    double FastFactor = 1;
    double SlowFactor = 1;
    QString Ring; // the planets' codes in longitude order, twice forward and twice back

    double Longitude(int p) const { return CheckedAt(Chart.BodyLongitudes, p); }
    double Speed(int p) const { return CheckedAt(Chart.LongitudeSpeeds, p); }
    int Weight(int line) const { return Input.Settings.Weight(line); }
    bool Option(int line) const { return Input.Settings.Option(line); }
    // The orb of a star's line in degrees: the line holds twelfths of a degree.
    double Orb(int line) const { return CheckedAt(Input.Settings.Numbers, line) / double(OrbItemsPerDegree); }
    bool Shown(int p) const { return CharAt1(ShownPoints, p) == QLatin1Char('1'); }
    bool RulesColumn(int column, int signIndex, int p) const
    {
        return CheckedAt(CheckedAt(Input.ChartSettings.Rulers, column), signIndex) == p;
    }
    bool Partile(int p, int other, int angle) const
    {
        return IsPartileAspect(Chart.BodyLongitudes, p, other, angle);
    }
};

// Each key is the longitude in millionths of a degree, filled to nine digits, and the planet's
// digit, so text order is longitude order: Venus at 15.25 gives 0152500004. Equal longitudes fall
// back on the planet code.
QString LongitudeOrder(const ChartState& chart)
{
    QStringList keys;
    for (int p = Sun; p <= Saturn; ++p)
        keys << IntToStrZero(static_cast<long long>(std::llround(CheckedAt(chart.BodyLongitudes, p) * 1000000.0)), 9)
                    + QString::number(p);
    keys.sort();
    QString order;
    for (const QString& key : keys)
        order += key.right(1);
    return order;
}

HoraryChart MakeHoraryChart(const ChartState& chart, const HoraryStrengthInput& input)
{
    HoraryChart v{chart, input, ShownPointFlags(input.ChartSettings), 0, 0, 0, false, 1, 1, QString()};
    const StarSky& sky = StarSkyAt(chart.JulianCenturies);
    v.Spica = sky.Main[SpicaStar].Longitude;
    v.Regulus = sky.Main[RegulusStar].Longitude;
    v.Algol = sky.Main[AlgolStar].Longitude;
    // A Sun less than 180 degrees ahead of the Ascendant is below the horizon: with the Ascendant
    // at 100, a Sun at 120 gives 20, night, and one at 80 gives 340, day.
    v.Night = Norm360(v.Longitude(Sun) - input.Ascendant) < 180.0;
    v.FastFactor = 1.0 + CheckedAt(input.Settings.Numbers, FastPercentLine) / 100.0;
    v.SlowFactor = 1.0 + CheckedAt(input.Settings.Numbers, SlowPercentLine) / 100.0;
    const QString order = LongitudeOrder(chart);
    QString reversed = order;
    std::reverse(reversed.begin(), reversed.end());
    // Doubling lets a run cross 0 Aries: the order 3712465 shows 537 only where its two copies
    // meet. The reversed copies find Saturn before Mars. Where forward and reversed parts meet,
    // one digit stands twice, so no false run of three different planets arises.
    v.Ring = order + order + reversed + reversed;
    return v;
}

// A planet is besieged when Mars and Saturn are its direct neighbours in the circle of the seven
// planets, however wide the gaps. Each option that is set adds a condition to this.
bool IsBesieged(const HoraryChart& v, int p)
{
    if (p == Mars || p == Saturn)
        return false;
    const int sign = SignOf(v.Longitude(p));
    if (v.Option(BesiegedInOneSignLine) && (sign != SignOf(v.Longitude(Mars)) || sign != SignOf(v.Longitude(Saturn))))
        return false;
    const QString planet = IntToStrZero(p, 2);
    // With this option Venus, code 04, needs both 0500004 and 0700004 in the aspect text, the
    // aspect code 000 from Mars and from Saturn.
    if (v.Option(BesiegedByAspectLine)
        && (!v.Chart.AspectText.contains(QStringLiteral("05000") + planet)
            || !v.Chart.AspectText.contains(QStringLiteral("07000") + planet)))
        return false;
    return v.Ring.contains(QStringLiteral("5") + QString::number(p) + QStringLiteral("7"));
}

// How the planet stands to the Sun.
struct SunRelation {
    double Elongation = 0; // (-180, 180], negative when the planet is oriental
    bool Combust = false;
    bool Sunbeams = false;
};

SunRelation RelationToSun(const HoraryChart& v, int p)
{
    SunRelation r;
    r.Elongation = Norm180(v.Longitude(p) - v.Longitude(Sun));
    const double e = std::fabs(r.Elongation);
    const bool sameSign = SignOf(v.Longitude(p)) == SignOf(v.Longitude(Sun));
    // The limits are strict, so exactly 8.5 is neither state. With the same-sign option set, a
    // planet at 29 Aries and the Sun at 2 Taurus are 3 degrees apart but not combust, and too
    // close for the sunbeams.
    r.Combust = e > CazimiLimit && e < CombustionLimit && (sameSign || !v.Option(CombustInSunSignLine));
    r.Sunbeams = e > CombustionLimit && e < SunbeamsLimit && (sameSign || !v.Option(SunbeamsInSunSignLine));
    return r;
}

int EssentialScore(const HoraryChart& v, int p)
{
    const double longitude = v.Longitude(p);
    const int sign = SignOf(longitude);
    const int s = sign - 1;
    int score = 0;
    int dignities = 0;
    // Counts the dignity apart from its points: a weight may be 0 or negative, so the score cannot
    // tell the peregrine test whether a dignity held.
    const auto add = [&](bool holds, int line) {
        if (holds) {
            score += v.Weight(line);
            ++dignities;
        }
    };
    add(v.RulesColumn(0, s, p) || v.RulesColumn(1, s, p), Domicile);
    for (int q = Sun; q <= Saturn; ++q)
        if (q != p)
            add(GetMutualReception(p, q, longitude, v.Longitude(q), v.Input.ChartSettings) == 1, DomicileReception);
    add(v.RulesColumn(2, s, p) || v.RulesColumn(3, s, p), Exaltation);
    for (int q = Sun; q <= Saturn; ++q)
        if (q != p)
            add(GetMutualReception(p, q, longitude, v.Longitude(q), v.Input.ChartSettings) == 2, ExaltationReception);
    add(GetTriplicityRuler(sign, v.Night) == p, Triplicity);
    add(p >= Mercury && GetTermRuler(longitude) == QChar(QLatin1Char('0' + p)), Term);
    add(GetFaceRuler(longitude) == p, Face);
    if (!v.Option(EssentialModeLine))
        return score;
    const int opposite = OppositeSignIndex(sign);
    // Receptions, triplicity, term and face count as dignities too, so any one of them prevents
    // peregrine. Detriment and fall are tested separately and can add to the peregrine weight.
    if (dignities == 0)
        score += v.Weight(Peregrine);
    if (v.RulesColumn(0, opposite, p) || v.RulesColumn(1, opposite, p))
        score += v.Weight(Detriment);
    if (v.RulesColumn(2, opposite, p) || v.RulesColumn(3, opposite, p))
        score += v.Weight(Fall);
    return score;
}

int AccidentalScore(const HoraryChart& v, int p)
{
    const double longitude = v.Longitude(p);
    const double speed = v.Speed(p);
    const double average = StrToFloatChecked(v.Input.AverageMotions.value(p));
    const bool retrogradeSlow = v.Option(RetrogradeSlowLine);
    const SunRelation sun = RelationToSun(v, p);
    const bool planet = p >= Mercury;     // Mercury to Saturn
    const bool notSun = p >= Moon;        // Moon to Saturn
    // Either planet is enough, and both together score once. A planet tested against itself fails,
    // because IsPartileAspect refuses equal points.
    const auto partileWith = [&](int first, int second, int angle) {
        return v.Partile(p, first, angle) || v.Partile(p, second, angle);
    };
    int score = 0;
    const auto add = [&](bool holds, int line) {
        if (holds)
            score += v.Weight(line);
    };
    add(planet && speed > 0, DirectMotion);
    // With the option set the signed speed is compared, so a retrograde planet stays under a
    // positive limit and cannot count as fast.
    add((retrogradeSlow ? speed : std::fabs(speed)) > average * v.FastFactor, Fast);
    add(notSun && !sun.Combust && !sun.Sunbeams, FreeOfRays);
    add(notSun && std::fabs(sun.Elongation) < CazimiLimit, Cazimi);
    add(partileWith(Venus, Jupiter, 0), BeneficConjunction);
    add(partileWith(Venus, Jupiter, 120), BeneficTrine);
    add(partileWith(Venus, Jupiter, 60), BeneficSextile);
    add((v.Shown(TrueNode) && v.Partile(p, TrueNode, 0)) || v.Partile(p, MeanNode, 0), NorthNodeConjunction);
    add(std::floor(longitude) == std::floor(v.Spica), SpicaDegree);
    add(std::floor(longitude) == std::floor(v.Regulus), RegulusDegree);
    // The orb is a factor apart from the shared whole degree above, and both can score. The
    // comparison is strict, so an orb of 0 turns this one off.
    add(AngleDistance(longitude - v.Spica) < v.Orb(SpicaOrbLine), SpicaOrb);
    add(AngleDistance(longitude - v.Regulus) < v.Orb(RegulusOrbLine), RegulusOrb);
    add(planet && speed < 0, Retrograde);
    const double slowThreshold = retrogradeSlow && speed < 0 ? RetrogradeSlowThreshold : average / v.SlowFactor;
    add(slowThreshold > std::fabs(speed), Slow);
    add(notSun && sun.Combust, Combust);
    add(notSun && sun.Sunbeams, Sunbeams);
    add(partileWith(Mars, Saturn, 0), MaleficConjunction);
    add(partileWith(Mars, Saturn, 180), MaleficOpposition);
    add(partileWith(Mars, Saturn, 90), MaleficSquare);
    add((v.Shown(TrueNode) && v.Partile(p, TrueNode, 180)) || (v.Shown(SouthNode) && v.Partile(p, SouthNode, 0))
            || v.Partile(p, MeanNode, 180),
        SouthNodeConjunction);
    add(IsBesieged(v, p), Besieged);
    add(std::floor(longitude) == std::floor(v.Algol), AlgolDegree);
    add(AngleDistance(longitude - v.Algol) < v.Orb(AlgolOrbLine), AlgolOrb);
    if (notSun)
        score += v.Weight((sun.Elongation <= 0 ? FirstOriental : FirstOccidental) + p);
    const int house = CheckedAt(v.Chart.BodyHouses, p);
    if (house >= 1 && house <= 12)
        score += v.Weight(FirstHouse + house);
    return score;
}

QString SignedText(int value)
{
    return QString(PlusMinusChar(value)) + QString::number(std::abs(value));
}

} // namespace

int GetTriplicityRuler(int Sign, bool Night)
{
    static constexpr std::array<std::array<int, 2>, 4> rulers = {{
        {Sun, Jupiter},      // fire
        {Venus, Moon},       // earth
        {Saturn, Mercury},   // air
        {Mars, Mars},        // water
    }};
    if (Sign < 1 || Sign > 12)
        ThrowRangeError(QStringLiteral("sign"));
    // Signs of one element lie four apart: Scorpio, 8, gives 7 mod 4 = 3, the water row. Column 0
    // is day, column 1 night.
    return rulers[(Sign - 1) % 4][Night ? 1 : 0];
}

QChar GetTermRuler(double Longitude)
{
    if (!(Longitude >= 0.0 && Longitude < 360.0))
        ThrowRangeError(QStringLiteral("longitude"));
    // The 8 is above every ruler digit, so a term's first degree already belongs to it: 6.5 makes
    // 0068, the first greater entry is 0143, and the one before, 0064, gives 4, Venus. Keys run
    // from 0008 to 3598, inside the table's ends, so the step back stays valid.
    const QString key = IntToStrZero(static_cast<int>(std::floor(Longitude)), 3) + QLatin1Char('8');
    const auto after = std::upper_bound(TermTable.begin(), TermTable.end(), key,
                                        [](const QString& k, const char* entry) { return k < QLatin1String(entry); });
    return QLatin1Char((*(after - 1))[3]);
}

int GetFaceRuler(double Longitude)
{
    if (!(Longitude >= 0.0 && Longitude < 360.0))
        ThrowRangeError(QStringLiteral("longitude"));
    // A face is ten degrees wide: 125 lies in face 12, and (12 + 3) mod 7 = 1 gives Saturn.
    const int face = static_cast<int>(std::trunc(Longitude / 10.0));
    return FaceRulerTable[(face + 3) % 7];
}

bool IsPartileAspect(const std::vector<double>& Longitudes, int Point1, int Point2, int Angle)
{
    const double a = CheckedAt(Longitudes, Point1);
    const double b = CheckedAt(Longitudes, Point2);
    if (Point1 == Point2 || a < 0 || b < 0)
        return false;
    // Whole degrees are compared, not the true distance: 10.9 and 130.1 become 10 and 130, a
    // partile trine, though they stand 119.2 apart.
    return AngleDistance(std::floor(a) - std::floor(b)) == Angle;
}

std::vector<QString> CalcHoraryStrength(const ChartState& Chart, const HoraryStrengthInput& Input)
{
    if (static_cast<int>(Input.Settings.Numbers.size()) != HoraryNumberCount)
        ThrowRangeError(HoraryFileName);
    std::vector<QString> texts(BodyCount + 1);
    const HoraryChart v = MakeHoraryChart(Chart, Input);
    // Starting from 0 keeps both best values from falling below it, so the plus sign can be
    // written outright even when every planet scores negative.
    int bestTotal = 0;
    int bestEssential = 0;
    for (int p = Sun; p <= Saturn; ++p) {
        const int essential = EssentialScore(v, p);
        const int total = essential + AccidentalScore(v, p);
        texts[p] = SignedText(total) + QLatin1Char('[') + SignedText(essential) + QLatin1Char(']');
        bestTotal = std::max(bestTotal, total);
        bestEssential = std::max(bestEssential, essential);
    }
    // The two slots after Saturn hold the best total and the best essential score, which may
    // belong to different planets. Slot 0 stays empty.
    texts[Saturn + 1] = QStringLiteral("+") + QString::number(bestTotal);
    texts[Saturn + 2] = QStringLiteral("[+") + QString::number(bestEssential) + QLatin1Char(']');
    return texts;
}
