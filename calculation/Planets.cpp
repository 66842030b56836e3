#include "calculation/Planets.h"

#include "calculation/AspectOrbs.h"
#include "calculation/Stars.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"

#include <QDir>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include <swephexp.h>

namespace {

// ---- Ephemeris calls ---------------------------------------------------------

long long LibraryCalls = 0;

// Library body numbers of the point codes 11 to 25 (index = code - 11); the
// codes 20 to 24 are never handed to the library.
constexpr std::array<int, 15> EphemerisBodyTable = {11, 11, 15, 17, 18, 19, 20, 13,
                                                    12, 0,  0,  0,  0,  0,  10};

constexpr int SouthNodeCode = 12;
constexpr int FormulaPoint23 = 23;
constexpr int FormulaPoint24 = 24;
constexpr int MeanNodeCode = 25;

bool FailureNoticeShown = false;

int EphemerisBody(PointCode code)
{
    if (code >= 1 && code <= 10)
        return code - 1;
    return CheckedAt(EphemerisBodyTable, code - 11);
}

bool IsLibraryBody(PointCode code) { return (code >= 1 && code < 20) || code == MeanNodeCode; }

// The observer is part of the library's state, which any caller may have
// changed: it is handed over for every computation that needs it.
int TopocentricFlagFor(const std::optional<ObserverPlace>& observer)
{
    if (!observer)
        return 0;
    swe_set_topo(observer->Longitude, observer->Latitude, observer->Altitude);
    return SEFLG_TOPOCTR;
}

QString PointName(PointCode code)
{
    return code >= 0 && code < PointNames.size() ? PointNames[code] : QString::number(code);
}

void TellEphemerisFailure(PointCode code, const QString& libraryText)
{
    if (FailureNoticeShown)
        return;
    FailureNoticeShown = true;
    ShowMsg(ErrorTexts.value(ErrorTextPointNotComputed) + QStringLiteral("\n") + PointName(code) + QStringLiteral(": ") + libraryText);
}

// Calls the library for a body; on failure marks the point not in use.
bool CalcLibraryBody(PointCode code, std::vector<double>& pos, double jdUt, int flags)
{
    char error[AS_MAXCH] = {};
    double values[6] = {};
    ++LibraryCalls;
    if (swe_calc_ut(jdUt, EphemerisBody(code), flags, values, error) < 0) {
        std::fill(pos.begin(), pos.end(), 0.0);
        pos[0] = PointNotInUse;
        TellEphemerisFailure(code, QString::fromLatin1(error));
        return false;
    }
    std::copy(std::begin(values), std::end(values), pos.begin());
    return true;
}

// ---- Formula points ----------------------------------------------------------

struct CycleRow {
    double FirstYear;
    double LastYear;
    double Span;
    double Start;
};

// Years of the 688-year cycle mapped linearly onto 30 degrees each.
constexpr std::array<CycleRow, 12> Point23Cycle = {{{49, 109, 60, 270},
                                                    {109, 162, 53, 300},
                                                    {162, 212, 50, 330},
                                                    {212, 259, 47, 0},
                                                    {259, 308, 49, 30},
                                                    {308, 359, 51, 60},
                                                    {359, 415, 56, 90},
                                                    {415, 475, 60, 120},
                                                    {475, 540, 65, 150},
                                                    {540, 607, 67, 180},
                                                    {607, 674, 67, 210},
                                                    {674, 688, 63, 240}}};

double Point23MeanLongitude(double t)
{
    if (t > 0 && t < 1.5)
        return t * 44.6 + 172.53;
    const double years = t * 100 + 1900;
    double c = (years / 688 - std::trunc(years / 688)) * 688;
    if (c < 0)
        c += 688;
    for (const CycleRow& row : Point23Cycle) {
        if (c > row.FirstYear && c <= row.LastYear)
            return row.Start + (c - row.FirstYear) * 30 / row.Span;
    }
    return (c - 49) * 30 / 63 + 270;
}

// ---- Conversions -------------------------------------------------------------

double ArcSinDeg(double x) { return std::asin(std::clamp(x, -1.0, 1.0)) * 180.0 / std::numbers::pi; }

double EclipticToEquatorialLongitude(double longitude, double tangentFactor)
{
    const double x = Norm360(longitude);
    if (x == 90.0 || x == 270.0)
        return x;
    double a = ArcTanDeg(SinDeg(x) * tangentFactor / CosDeg(x));
    if (x > 90.0 && x < 270.0)
        a -= 180.0;
    return Norm360(a);
}

// ---- Aspects -----------------------------------------------------------------

constexpr std::array<int, 14> OrbRowTable = {13, 13, 11, 12, 12, 12, 12, 14, 14, 21, 22, 22, 10, 15};

constexpr SignTable TraditionalRulers = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
constexpr SignTable TraditionalDetrimentRulers = {4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 3};

// Each sign's value moved to the opposite sign: the planet in detriment or fall there.
SignTable OppositeSigns(const SignTable& table)
{
    SignTable opposite{};
    for (int s = 0; s < 12; ++s)
        opposite[(s + 6) % 12] = table[s];
    return opposite;
}

// The tables a reception mode judges rulership and detriment by.
struct RulershipTables {
    SignTable Ruler;
    SignTable CoRuler;
    SignTable Detriment;
    SignTable CoDetriment;
};

std::optional<RulershipTables> RulershipTablesFor(QChar mode, const ChartSettingsValues& settings)
{
    const SignTable& rulers = settings.Rulers[0];
    const SignTable& coRulers = settings.Rulers[1];
    switch (mode.unicode()) {
    case '1':
        return RulershipTables{TraditionalRulers, TraditionalRulers, TraditionalDetrimentRulers,
                               TraditionalDetrimentRulers};
    case '2':
        return RulershipTables{rulers, rulers, OppositeSigns(rulers), OppositeSigns(rulers)};
    case '3':
        return RulershipTables{rulers, coRulers, OppositeSigns(rulers), OppositeSigns(coRulers)};
    default:
        return std::nullopt;
    }
}

bool IsCuspOrVertex(PointCode code)
{
    return (code >= FirstCuspCode && code <= LastCuspCode) || code == 21 || code == 22;
}

// Twice the orb, cut to zero when the signs must agree with the aspect and do not.
double WideOrbTest(double wideOrb, int angle, double longitude1, double longitude2, bool considerSigns)
{
    if (considerSigns && angle % 30 == 0 && angle <= 180 &&
        SignDistanceDegrees(longitude1, longitude2) != angle)
        return 0.0;
    return wideOrb;
}

double EffectiveOrb(double wideOrb, QChar letter, const OrbSettingsValues& orbs)
{
    const bool applying = letter == QLatin1Char('a') || letter == QLatin1Char('A');
    const int percent = applying ? orbs.ApplyingPercent : orbs.SeparatingPercent;
    return wideOrb * 0.005 * percent;
}

// An applying or separating letter ('a' or 's') in capitals, as an aspect exact to the whole
// degree is marked.
QChar WholeDegreeLetter(QChar letter)
{
    return letter == QLatin1Char('a') ? QLatin1Char('A') : QLatin1Char('S');
}

struct FoundAspect {
    QChar Letter;
    long long Number;
};

// One pair of points as the longitude test sees it.
struct LongitudePair {
    double D;        // first minus second longitude
    double D1;       // the same a day later
    long long N;     // the difference in whole arc-seconds
    double Whole;    // whole-degree distance folded into 0..180
    double Folded;   // D folded into 0..180
};

// Neither side of an aspect can come nearer than the folded distance's
// difference from its angle, so one subtraction against the column's reach
// refuses most columns before the two full distance tests and the sign rule.
// The margin, far below any orb's precision, keeps a rounding in either
// computation from refusing a column the full test would accept.
bool MayHoldLongitudeAspect(const LongitudePair& p, double exact, double reach)
{
    return std::fabs(p.Folded - exact) < reach + 1e-9;
}

QChar LetterFor(double now, double later)
{
    const double n = Norm180(now);
    const double l = Norm180(later);
    const bool perfects = (n < 0) != (l < 0) || std::fabs(l) < std::fabs(n);
    return perfects ? QLatin1Char('a') : QLatin1Char('s');
}

// An aspect column's exact angle, in degrees and in whole arc-seconds.
struct ColumnAngle {
    double Degrees;
    long long Seconds;
};

std::optional<FoundAspect> TestLongitudeAspect(const LongitudePair& p, const ColumnAngle& angle, double wideOrb,
                                               const OrbSettingsValues& orbs)
{
    const double exact = angle.Degrees;
    const double w = std::fabs(wideOrb);
    const double distance1 = AngleDistance(p.D - exact);
    const double distance2 = AngleDistance(p.D + exact);
    const bool side1 = distance1 < w;
    const bool side2 = !side1 && distance2 < w;
    if (!side1 && !side2)
        return std::nullopt;
    const double sign = side1 ? -1.0 : 1.0;
    QChar letter = LetterFor(p.D + sign * exact, p.D1 + sign * exact);
    if (exact == p.Whole)
        letter = WholeDegreeLetter(letter);
    const double effective = std::fabs(EffectiveOrb(wideOrb, letter, orbs));
    const bool accepted = side1 ? distance1 < effective
                                : distance2 < effective && distance1 >= effective;
    if (!accepted)
        return std::nullopt;
    return FoundAspect{letter, side1 ? p.N - angle.Seconds : p.N + angle.Seconds};
}

struct DeclinationPoint {
    double Declination;
    double Ahead;
};

std::optional<FoundAspect> TestParallel(int angle, const DeclinationPoint& a, const DeclinationPoint& b,
                                        double wideOrb, const OrbSettingsValues& orbs)
{
    const double sign = angle == ParallelCode ? -1.0 : 1.0;
    const double d = std::fabs(a.Declination + sign * b.Declination);
    if (!(std::fabs(wideOrb) > d))
        return std::nullopt;
    QChar letter = d < std::fabs(a.Ahead + sign * b.Ahead) ? QLatin1Char('s') : QLatin1Char('a');
    if (std::floor(a.Declination) == std::floor(-sign * b.Declination))
        letter = WholeDegreeLetter(letter);
    if (!(d < std::fabs(EffectiveOrb(wideOrb, letter, orbs))))
        return std::nullopt;
    const long long number = static_cast<long long>(RoundToInt(a.Declination * 3600.0)) +
                             static_cast<long long>(sign) * RoundToInt(b.Declination * 3600.0);
    return FoundAspect{letter, number};
}

// An aspect item's text, written into one buffer: the lists run to hundreds of items a chart.
struct AspectItemText {
    char Text[48];
    int Length = 0;
    bool KeyInPlace = false; // the key's three fields stand at 0, 2 and 5
};

void ComposeAspectItem(AspectItemText& item, PointCode First, int Code, PointCode Second, QChar Letter,
                       QChar Marker, long long Number)
{
    char* const text = item.Text;
    const auto digits = [text](char* at, long long value, int width) {
        // A field within its width, as the key's fields are, is written from the right at once.
        if (value >= 0 && value < (width == 2 ? 100 : 1000)) {
            for (int k = width - 1; k >= 0; --k, value /= 10)
                at[k] = static_cast<char>('0' + value % 10);
            return at + width;
        }
        char* end = std::to_chars(at, text + sizeof item.Text, value).ptr;
        const int written = static_cast<int>(end - at);
        if (written >= width)
            return end;
        std::memmove(at + (width - written), at, written);
        std::memset(at, '0', width - written);
        return at + width;
    };
    char* at = digits(text, First, 2);
    at = digits(at, Code, 3);
    at = digits(at, Second, 2);
    item.KeyInPlace = at == text + 7 && First >= 0 && Second >= 0 && Code >= 0;
    if (!Letter.isNull()) {
        *at++ = Letter.toLatin1();
        *at++ = Marker.toLatin1();
        at = std::to_chars(at, text + sizeof item.Text, Number).ptr;
    }
    item.Length = static_cast<int>(at - text);
}

// The letters are Latin-1 and the whole item goes into one string of its own size.
void PushAspectItem(QStringList& Items, const AspectItemText& item)
{
    Items << QString::fromLatin1(item.Text, item.Length);
}

// Collects the items of one pair, with the mirrored item in a single chart.
struct AspectWriter {
    QStringList& Items;
    bool Mirror;
    PointCode First;
    PointCode Second;

    void Add(int code, const FoundAspect& found, QChar marker) const
    {
        Write(code, found.Letter, marker, found.Number);
    }
    void AddReception(int kind) const { Write(500 + kind, QChar(), QChar(), 0); }

private:
    void Write(int code, QChar letter, QChar marker, long long number) const
    {
        AspectItemText item;
        ComposeAspectItem(item, First, code, Second, letter, marker, number);
        PushAspectItem(Items, item);
        if (!Mirror)
            return;
        // The mirrored item differs only in its key's two points.
        if (item.KeyInPlace) {
            std::swap_ranges(item.Text, item.Text + 2, item.Text + 5);
        } else {
            ComposeAspectItem(item, Second, code, First, letter, marker, number);
        }
        PushAspectItem(Items, item);
    }
};

// A direction as the longitude test reads it: in degrees, in whole arc-seconds
// and in whole degrees.
struct Direction {
    double Degrees;
    long long Seconds;
    double Whole;
};

LongitudePair MakePair(const Direction& first, const Direction& second, double speedDifference)
{
    LongitudePair p;
    p.D = first.Degrees - second.Degrees;
    p.D1 = p.D + speedDifference;
    p.N = first.Seconds - second.Seconds;
    p.Whole = AngleDistance(first.Whole - second.Whole);
    p.Folded = AngleDistance(p.D);
    return p;
}

// The Sun to Pluto: the bodies mutual receptions are looked for between.
constexpr PointCode ReceptionBodies = 10;

// A point as the pair tests read it, with what they need of it worked out
// once a chart rather than once a pair.
struct PairPoint {
    PointCode Code;
    double Speed;
    DeclinationPoint Declination;
    Direction Direct;
    Direction Mirrored; // the antiscion, from the longitude's whole arc-seconds
    int OrbRow;
    bool Cusp;
    int BodySign; // of the body's own longitude, which mutual receptions read
    bool Parallels;
};

PairPoint ReadPoint(const ChartPositions& chart, PointCode code)
{
    const double longitude = CheckedAt(chart.PointLongitudes, code);
    // Points 20 to 22 and those from 50 on take no parallels.
    const bool parallels = code < 50 && (code < 20 || code > 22);
    PairPoint p{code, CheckedAt(chart.LongitudeSpeeds, code), {0.0, 0.0}, {}, {}, OrbRow(code),
                IsCuspOrVertex(code), 0, parallels};
    if (code <= BodyCount)
        p.Declination = {CheckedAt(chart.Declinations, code), CheckedAt(chart.DeclinationsAhead, code)};
    if (code <= ReceptionBodies)
        p.BodySign = SignIndexOf(CheckedAt(chart.BodyLongitudes, code));
    const int seconds = RoundToInt(longitude * 3600.0);
    p.Direct = {longitude, seconds, std::floor(longitude)};
    const int mirrored = WrapRange(CheckedNarrow(ArcSecondsPerHalfCircle - seconds), ArcSecondsPerCircle);
    const double antiscion = mirrored / 3600.0;
    p.Mirrored = {antiscion, mirrored, std::floor(antiscion)};
    return p;
}

// The chart's points that are in use, read once.
std::vector<PairPoint> PointsInUse(const ChartPositions& chart)
{
    std::vector<PairPoint> points;
    points.reserve(LastCuspCode);
    for (PointCode code = 1; code <= LastCuspCode; ++code) {
        if (CheckedAt(chart.PointLongitudes, code) >= 0)
            points.push_back(ReadPoint(chart, code));
    }
    return points;
}

// The parallel and contraparallel columns, one bit each.
constexpr std::uint32_t DeclinationColumns = [] {
    std::uint32_t columns = 0;
    for (int column = 0; column < OrbColumnCount; ++column) {
        if (AspectAngles[column] == ParallelCode || AspectAngles[column] == ContraparallelCode)
            columns |= std::uint32_t{1} << column;
    }
    return columns;
}();

// The exact angle of each aspect column, worked out once.
const std::array<ColumnAngle, OrbColumnCount> ColumnExactAngles = [] {
    std::array<ColumnAngle, OrbColumnCount> exact{};
    for (int column = 0; column < OrbColumnCount; ++column) {
        const double degrees = ExactAngle(AspectAngles[column]);
        exact[column] = {degrees, RoundToInt(degrees * 3600.0)};
    }
    return exact;
}();

void AddPairAspects(const PairPoint& a, const PairPoint& b, const AspectOrbTable::PairOrbs& pairOrbs,
                    const OrbSettingsValues& orbs, const AspectWriter& out)
{
    if (pairOrbs.Orbs == nullptr || pairOrbs.Columns == 0)
        return;
    // Only the columns whose orb reaches the pair's distance, or its distance to the other's
    // antiscion, are tested; the parallels go by declination.
    const double longitudeA = a.Direct.Degrees;
    const double longitudeB = b.Direct.Degrees;
    const std::uint32_t direct = ColumnsNear(pairOrbs, AngleDistance(longitudeA - longitudeB));
    const std::uint32_t mirrored =
        b.Code >= 50 ? 0 : ColumnsNear(pairOrbs, AngleDistance(longitudeA - b.Mirrored.Degrees));
    const std::uint32_t declination = a.Parallels && b.Parallels ? DeclinationColumns : 0;
    const std::uint32_t tested = pairOrbs.Columns & (direct | mirrored | declination);
    if (tested == 0)
        return;
    LongitudePair toPoint{};
    if (tested & direct)
        toPoint = MakePair(a.Direct, b.Direct, a.Speed - b.Speed);
    LongitudePair toAntiscion{};
    if (tested & mirrored)
        toAntiscion = MakePair(a.Direct, b.Mirrored, a.Speed + b.Speed);
    const double* wideOrbs = pairOrbs.Orbs;
    // The columns in their own order, so that the items keep theirs.
    for (std::uint32_t columns = tested; columns != 0; columns &= columns - 1) {
        const int column = std::countr_zero(columns);
        const std::uint32_t bit = std::uint32_t{1} << column;
        const int angle = AspectAngles[column];
        const double orb = wideOrbs[column];
        const QChar marker = orb < 0 ? QLatin1Char('-') : QLatin1Char('+');
        if (bit & DeclinationColumns) {
            if (const auto found = TestParallel(angle, a.Declination, b.Declination, orb, orbs))
                out.Add(angle, *found, marker);
            continue;
        }
        const ColumnAngle& exact = ColumnExactAngles[column];
        const double reach = pairOrbs.Reach[column];
        if ((bit & direct) && MayHoldLongitudeAspect(toPoint, exact.Degrees, reach)) {
            if (const auto found = TestLongitudeAspect(
                    toPoint, exact, WideOrbTest(orb, angle, longitudeA, longitudeB, orbs.ConsiderSigns), orbs))
                out.Add(angle, *found, marker);
        }
        if (!(bit & mirrored) || !MayHoldLongitudeAspect(toAntiscion, exact.Degrees, reach))
            continue;
        // The sign that matters is the antiscion's own, not the body's.
        if (const auto found = TestLongitudeAspect(
                toAntiscion, exact, WideOrbTest(orb, angle, longitudeA, b.Mirrored.Degrees, orbs.ConsiderSigns), orbs))
            out.Add(angle + 200, *found, marker);
    }
}

} // namespace

// ---- Ephemeris folder -------------------------------------------------------

QStringList EphemerisFolderCandidates(const QString& userFolder)
{
    QStringList candidates;
    if (!userFolder.isEmpty())
        candidates << userFolder;
    candidates << QStringLiteral("/usr/share/libswe/ephe") << QStringLiteral("/usr/share/sweph/ephe")
               << QStringLiteral("/usr/local/share/libswe/ephe");
    QStringList present;
    for (const QString& folder : candidates) {
        if (QDir(folder).exists())
            present << QDir::cleanPath(folder);
    }
    return present;
}

namespace {
int PathChanges = 0;
QString PathSet;
}

int EphemerisPathChanges() { return PathChanges; }

QString SetEphemerisPath(const QString& userFolder)
{
    const QString path = EphemerisFolderCandidates(userFolder).join(QLatin1Char(':'));
    // Setting the path makes the library drop its star catalogue, and reading the catalogue
    // again cost more than the rest of a chart; the path it already has is left as it is.
    if (path == PathSet)
        return path;
    ++PathChanges;
    swe_set_ephe_path(path.toLocal8Bit().constData());
    PathSet = path;
    return path;
}

// ---- Positions --------------------------------------------------------------

double GetJulianDay(const TimeArray& Time)
{
    const double hours = CheckedAt(Time, 3) + CheckedAt(Time, 4) / 60.0 + CheckedAt(Time, 5) / 3600.0;
    return swe_julday(CheckedAt(Time, 0), CheckedAt(Time, 1), CheckedAt(Time, 2), hours, SE_GREG_CAL);
}

double GetDeltaT(double JdUt) { return swe_deltat(JdUt); }

SkyView SkyViewOf(const ChartSettingsValues& Settings, const ObserverPlace& Place)
{
    return {Settings.Aberration, Settings.Topocentric ? std::optional<ObserverPlace>(Place) : std::nullopt};
}

bool CalcPlanet(PointCode Code, std::vector<double>& Pos, double JdUt, const SkyView& View)
{
    Pos.resize(6);
    if (IsLibraryBody(Code)) {
        if (!CalcLibraryBody(Code, Pos, JdUt, SEFLG_SPEED | TopocentricFlagFor(View.Observer)))
            return false;
    }
    if (!View.Aberration)
        Pos[0] = Norm360(Pos[0] + Pos[3] * Pos[2] * 8.333 / 1440);
    if (Code == SouthNodeCode)
        Pos[0] = Norm360(Pos[0] + 180);
    if (Code == FormulaPoint23) {
        Pos[0] = FormulaPoint23Longitude(JdUt, View);
        Pos[1] = 3 * CosDeg(Pos[0] - 153);
        Pos[3] = Norm180(FormulaPoint23Longitude(JdUt + 1, View) - Pos[0]);
    }
    if (Code == FormulaPoint24) {
        Pos[0] = FormulaPoint24Longitude(JdUt);
        Pos[1] = 0;
        Pos[3] = Norm180(FormulaPoint24Longitude(JdUt + 1) - Pos[0]);
    }
    return true;
}

bool CalcPlanetEqu(PointCode Code, std::vector<double>& Pos, double JdUt, const SkyView& View)
{
    Pos.resize(6);
    if (IsLibraryBody(Code)) {
        const int flags = SEFLG_SPEED | SEFLG_EQUATORIAL | TopocentricFlagFor(View.Observer);
        if (!CalcLibraryBody(Code, Pos, JdUt, flags))
            return false;
    }
    if (Code == SouthNodeCode) {
        Pos[0] = Norm360(Pos[0] + 180);
        Pos[1] = -Pos[1];
        Pos[4] = -Pos[4];
    }
    if (Code == FormulaPoint23) {
        const double l = FormulaPoint23Longitude(JdUt, View);
        const double b = 3 * CosDeg(l - 153);
        Pos[0] = *GetMundanePosition(10, 0, b, l);
        Pos[1] = GetDeclination(l, b);
        Pos[4] = GetDeclination(FormulaPoint23Longitude(JdUt + 1, View), b) - Pos[1];
    }
    if (Code == FormulaPoint24) {
        const double l = FormulaPoint24Longitude(JdUt);
        Pos[0] = *GetMundanePosition(10, 0, 0, l);
        Pos[1] = GetDeclination(l, 0);
        Pos[4] = GetDeclination(Norm360(l + 0.1408), 0) - Pos[1];
    }
    return true;
}

namespace {

// The library's rise and set search: the next crossing at Place after JdUt,
// none for a body that stays above or below the horizon.
std::optional<double> NextHorizonCrossing(int body, int which, double jdUt, const ObserverPlace& place,
                                          double pressure, double temperature)
{
    double geo[3] = {place.Longitude, place.Latitude, place.Altitude};
    double moment = 0.0;
    char error[AS_MAXCH] = {};
    ++LibraryCalls;
    const int result =
        swe_rise_trans(jdUt, body, nullptr, SEFLG_SWIEPH, which, geo, pressure, temperature, &moment, error);
    if (result == ERR)
        ThrowRangeError(QString::fromLatin1(error));
    if (result == -2)
        return std::nullopt;
    return moment;
}

} // namespace

std::optional<double> NextSunCrossing(SunCrossing Crossing, double JdUt, const ObserverPlace& Place)
{
    // The refraction of the standard atmosphere at sea level, as almanacs
    // and the library's own test program take it.
    constexpr double Pressure = 1013.25; // hPa
    constexpr double Temperature = 15.0; // degrees Celsius
    return NextHorizonCrossing(SE_SUN, Crossing == SunCrossing::Rise ? SE_CALC_RISE : SE_CALC_SET, JdUt, Place,
                               Pressure, Temperature);
}

std::optional<double> NextMoonrise(double JdUt, const ObserverPlace& Place)
{
    return NextHorizonCrossing(SE_MOON, SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, JdUt, Place, 0.0,
                               0.0);
}

double FormulaPoint24Longitude(double Jd) { return Norm360((Jd - 2415020) * 0.140816792 + 139.1); }

double FormulaPoint23Longitude(double Jd, const SkyView& View)
{
    // A chart asks for the same two moments from both position forms; the
    // Sun is computed once for each.
    struct Remembered {
        double Jd;
        SkyView View;
        double Longitude;
    };
    static std::array<std::optional<Remembered>, 2> remembered;
    static int next = 0;
    for (const auto& r : remembered) {
        if (r && r->Jd == Jd && r->View == View)
            return r->Longitude;
    }
    const double m = Point23MeanLongitude((Jd - 2415020) / 36525);
    std::vector<double> sun;
    CalcPlanet(1, sun, Jd, View);
    const double longitude = Norm360(m + ArcTanDeg(SinDeg(Norm360(sun[0] - m)) / 78));
    remembered[next] = Remembered{Jd, View, longitude};
    next = 1 - next;
    return longitude;
}

double GetSunDistance(double T)
{
    const double m = 358.475833 + 35999.04975 * T - 0.00015 * T * T - 0.0000033 * T * T * T;
    const double e = 0.01675104 - 0.0000418 * T - 0.000000126 * T * T;
    const double a = 153.22 + 22518.7541 * T;
    const double b = 216.57 + 45037.5082 * T;
    const double c = 312.69 + 32964.3577 * T;
    const double d = 350.74 + 445267.1142 * T - 0.00144 * T * T;
    const double h = 353.4 + 65928.7155 * T;
    const double eDegrees = e * 57.29577951308232;
    double anomaly = m;
    // Kepler's equation converges in a handful of steps for the Earth's orbit;
    // the cap only guards against a non-finite T.
    for (int step = 0; step < 100 && std::fabs(anomaly - m - eDegrees * SinDeg(anomaly)) >= 0.00001;
         ++step)
        anomaly = m + eDegrees * SinDeg(anomaly);
    const double f = Norm360(anomaly);
    const double gap = std::fabs(f - m);
    const double v = gap > 90 && gap < 270 ? f + 180 : f;
    return 1.0000002 * (1 - e * CosDeg(v)) + 0.00000543 * SinDeg(a) + 0.00001575 * SinDeg(b) +
           0.00001627 * SinDeg(c) + 0.00003076 * CosDeg(d) + 0.00000927 * SinDeg(h);
}

QString MotionNameD;
QString MotionNameR;
QString MotionNameS;
QString MotionNameT;

bool EphemerisFailureShown() { return FailureNoticeShown; }
void ResetEphemerisFailureNotice() { FailureNoticeShown = false; }
long long EphemerisCallCount() { return LibraryCalls; }

// ---- Houses, motion and conversions ----------------------------------------

void CalcHouses(const std::vector<double>& Geo, int HouseSystem, std::vector<double>& Cusps,
                double JdUt)
{
    Cusps.resize(15);
    const double latitude = CheckedAt(Geo, 0);
    const double longitude = CheckedAt(Geo, 1);
    int system = HouseSystem;
    if (system == 0)
        system = std::fabs(latitude) > PolarLatitudeLimit ? 9 : 1;
    const QChar letter = CheckedAt(HouseSystemLetters, system - 1);
    double cusps[13] = {};
    double angles[10] = {};
    ++LibraryCalls;
    swe_houses(JdUt, latitude, longitude, letter.toLatin1(), cusps, angles);
    std::copy(cusps + 1, cusps + 13, Cusps.begin() + 1);
    Cusps[13] = angles[SE_ARMC];
    Cusps[14] = angles[SE_VERTEX];
}

int GetHouse(const std::vector<double>& Cusps, double Offset, double Longitude)
{
    const double x = Longitude + Offset;
    auto opens = [&](int i, int next) {
        return Norm360(x - CheckedAt(Cusps, i)) <= 180 && Norm360(x - CheckedAt(Cusps, next)) > 180;
    };
    if (opens(12, 1))
        return 12;
    for (int i = 11; i >= 1; --i) {
        if (opens(i, i + 1))
            return i;
    }
    return 0;
}

QChar FixedMotionLetter(PointCode Code)
{
    if (Code == MeanNodeCode)
        return QLatin1Char('R');
    if (Code <= 2 || (Code >= 19 && Code <= 22) || Code == FormulaPoint24 || Code >= 26)
        return QLatin1Char('D');
    return {};
}

QChar GetMotion(PointCode Code, double Jd, const SkyView& View)
{
    if (const QChar fixed = FixedMotionLetter(Code); !fixed.isNull())
        return fixed;
    std::vector<double> before;
    std::vector<double> after;
    if (!CalcPlanet(Code, before, Jd - 1, View) || !CalcPlanet(Code, after, Jd + 1, View))
        return QLatin1Char('D');
    const double s1 = before[3];
    const double s2 = after[3];
    QChar letter = QLatin1Char('D');
    if (s1 < 0 && s2 < 0)
        letter = QLatin1Char('R');
    if (s1 >= 0 && s2 <= 0)
        letter = QLatin1Char('T');
    if (s1 <= 0 && s2 >= 0)
        letter = QLatin1Char('S');
    return letter;
}

void GetMotionName(QChar Letter, QString& Text)
{
    switch (Letter.unicode()) {
    case 'D': Text = MotionNameD; break;
    case 'R': Text = MotionNameR; break;
    case 'S': Text = MotionNameS; break;
    case 'T': Text = MotionNameT; break;
    default: break;
    }
}

void GetAntiscion(const QString& Packed, QString& Text)
{
    const int degrees = StrToIntChecked(Copy1(Packed, 1, 2));
    const int sign = StrToIntChecked(Copy1(Packed, 4, 2));
    const int minutes = StrToIntChecked(Copy1(Packed, 7, 2));
    const int seconds = StrToIntChecked(Copy1(Packed, 10, 2));
    const int input = degrees * 3600 + (sign - 1) * 108000 + minutes * 60 + seconds;
    int a = ArcSecondsPerHalfCircle - input;
    if (input > ArcSecondsPerHalfCircle)
        a += ArcSecondsPerCircle;
    const int wholeDegrees = a / 3600;
    Text = IntToStrZero(wholeDegrees % 30, 2) + QLatin1Char('[') + IntToStrZero(wholeDegrees / 30 + 1, 2) +
           QLatin1Char(']') + IntToStrZero(a % 3600 / 60, 2) + QLatin1Char('\'') +
           IntToStrZero(a % 60, 2) + QLatin1Char('"');
}

void GetRuledHouses(PointCode Code, const std::vector<double>& Cusps, const SignTable& Rulers,
                    QString& Text)
{
    QStringList houses;
    for (int h = 1; h <= 12; ++h) {
        if (Rulers[SignIndexOf(CheckedAt(Cusps, h))] == Code)
            houses << QString::number(h);
    }
    Text = houses.isEmpty() ? QStringLiteral("\u2013") : houses.join(QStringLiteral(", "));
}

double GetCenturies(const TimeArray& Time)
{
    const double jd = GetJulianDay(Time);
    return (jd - 2415020 + GetDeltaT(jd)) / 36525;
}

double GetSiderealTime(const TimeArray& Time, const std::vector<double>& Geo)
{
    const double t = (GetJulianDay(Time) - 2415020) / 36525;
    const double f = (CheckedAt(Time, 3) * 3600 + CheckedAt(Time, 4) * 60 + CheckedAt(Time, 5)) / 86400.0;
    const double t0 = t - f / 36525;
    const double s0 = 6.6460656 + 2400.05162 * t0 + 0.00002581 * t0 * t0 - (t - 0.5) / 1000;
    return Norm360((f * 24 + s0 + CheckedAt(Geo, 1) / 15 + f * 0.0657336) * 15);
}

double LongitudeToRightAscension(double Longitude)
{
    return EclipticToEquatorialLongitude(Longitude, 0.9174);
}

double RightAscensionToLongitude(double RightAscension)
{
    return EclipticToEquatorialLongitude(RightAscension, 1.09);
}

std::optional<double> GetMundanePosition(int House, double GeoLatitude, double EclipticLatitude,
                                         double Longitude)
{
    const double phi = std::fabs(GeoLatitude) > PolarLatitudeLimit ? 0.01 : GeoLatitude;
    const double delta = ArcSinDeg(SinDeg(EclipticLatitude) * 0.917437 +
                                   CosDeg(EclipticLatitude) * 0.39788 * SinDeg(Longitude));
    const double cosDelta = CosDeg(delta);
    // At a celestial pole every right ascension is the same point.
    const double u = cosDelta == 0.0 ? 0.0
                                     : (SinDeg(delta) * 0.917437 - SinDeg(EclipticLatitude)) /
                                           0.39788 / cosDelta;
    const double lambda = Norm360(Longitude);
    const double alpha = lambda > 90 && lambda < 270 ? 180 - ArcSinDeg(u) : ArcSinDeg(u);
    if (House == 10 || House == 4)
        return Norm360(alpha);
    const double r = TanDeg(delta) * TanDeg(phi);
    if (!(std::fabs(r) < 1))
        return std::nullopt;
    const double ad = ArcSinDeg(r);
    return House <= 7 ? Norm360(alpha + ad * (House - 4) / 3) : Norm360(alpha + ad * (10 - House) / 3);
}

double GetDeclination(double Longitude, double Latitude)
{
    return ArcSinDeg(SinDeg(Latitude) * 0.9174 + CosDeg(Latitude) * 0.398 * SinDeg(Longitude));
}

// ---- Orbs and aspects -------------------------------------------------------

int OrbRow(PointCode Code)
{
    if (Code >= 1 && Code <= 10)
        return Code - 1;
    if (Code >= 11 && Code <= 24)
        return OrbRowTable[Code - 11];
    switch (Code) {
    case MeanNodeCode: return 13;
    case 51: return 16;
    case 57: return 17;
    case 60: return 18;
    case 54: return 19;
    default: break;
    }
    if (Code > FirstCuspCode && Code <= LastCuspCode)
        return 20;
    ThrowRangeError(QStringLiteral("point code %1").arg(Code));
}

double ExactAngle(int Angle)
{
    switch (Angle) {
    case 51: return SeptileAngles[0];
    case 102: return SeptileAngles[1];
    case 154: return SeptileAngles[2];
    default: return Angle;
    }
}

int SignDistanceDegrees(double Longitude1, double Longitude2)
{
    const int s1 = static_cast<int>(std::trunc(Longitude1 / 30)) + 1;
    const int s2 = static_cast<int>(std::trunc(Longitude2 / 30)) + 1;
    const int d = ((s1 - s2 + 24) % 12) * 30;
    return d > 180 ? 360 - d : d;
}

int AspectColumn(int Angle)
{
    const auto found = std::find(AspectAngles.rbegin(), AspectAngles.rend(), Angle);
    return found == AspectAngles.rend() ? 0 : static_cast<int>(AspectAngles.rend() - found - 1);
}

double GetOrb(PointCode Point1, PointCode Point2, int Angle, QChar Technique, QChar Kind)
{
    return GetOrbOf(OrbTable, OrbRule, Point1, Point2, Angle, Technique, Kind);
}

namespace {

// Whether a pair of cusps takes aspects in charts of Kind with Technique.
bool TakesCuspPairs(QChar Kind, QChar Technique)
{
    return QStringLiteral("YBUTPWAXZ").contains(Kind) || QStringLiteral("axz").contains(Technique);
}

// The orb of two points' cells of one aspect column (arc-minutes, marked
// below zero) combined by the rule: the smaller, the larger or the mean.
double CombinedOrb(int o1, int o2, QChar rule)
{
    if (o1 == OrbNotUsed || o2 == OrbNotUsed)
        return 0.0;
    const bool marked = o1 < 0 || o2 < 0;
    if (o1 == OrbMarkedZero)
        o1 = 0;
    if (o2 == OrbMarkedZero)
        o2 = 0;
    const double d1 = std::abs(o1) / 60.0;
    const double d2 = std::abs(o2) / 60.0;
    double orb = (d1 + d2) / 2;
    if (rule == QLatin1Char('0'))
        orb = std::min(d1, d2);
    else if (rule == QLatin1Char('1'))
        orb = std::max(d1, d2);
    return marked ? -orb : orb;
}

} // namespace

double GetOrbOf(const std::vector<int>& Table, const QString& Rule, PointCode Point1, PointCode Point2,
                int Angle, QChar Technique, QChar Kind)
{
    const bool cusp1 = IsCuspOrVertex(Point1);
    const bool cusp2 = IsCuspOrVertex(Point2);
    if (cusp1 && cusp2 && !TakesCuspPairs(Kind, Technique))
        return 0.0;
    const int column = AspectColumn(Angle);
    const int o1 = CheckedAt(Table, OrbRow(Point1) * OrbColumnCount + column);
    const int o2 = CheckedAt(Table, OrbRow(Point2) * OrbColumnCount + column);
    return CombinedOrb(o1, o2, CharAt1(Rule, cusp1 || cusp2 ? 2 : 1));
}

AspectOrbTable::AspectOrbTable(const OrbSettingsValues& Orbs, QChar Kind)
    : Cells_(Orbs.Table), Rule_(Orbs.Rule), ApplyingPercent_(Orbs.ApplyingPercent),
      SeparatingPercent_(Orbs.SeparatingPercent), Kind_(Kind), CuspPairs_(TakesCuspPairs(Kind, QLatin1Char('0')))
{
    // Two halves: pairs without a cusp, and pairs with one, which take the
    // rule's second place.
    static_assert(OrbColumnCount <= 32, "a pair's columns are one bit each");
    Orbs_.resize(2 * OrbRowCount * OrbRowCount * OrbColumnCount);
    Reach_.resize(Orbs_.size());
    // The orb an aspect is taken within is the doubled orb times a percentage (EffectiveOrb),
    // the product being monotonic in the percentage; the longitude test refuses a distance past
    // the doubled orb as well.
    const int percent = std::max(Orbs.ApplyingPercent, Orbs.SeparatingPercent);
    Columns_.resize(2 * OrbRowCount * OrbRowCount);
    Near_.resize(2 * OrbRowCount * OrbRowCount * DistanceBands);
    for (int cusp = 0; cusp < 2; ++cusp) {
        const QChar rule = CharAt1(Rule_, cusp + 1);
        for (int row1 = 0; row1 < OrbRowCount; ++row1)
            for (int row2 = 0; row2 < OrbRowCount; ++row2) {
                const int pair = (cusp * OrbRowCount + row1) * OrbRowCount + row2;
                for (int column = 0; column < OrbColumnCount; ++column) {
                    const double orb = 2 * CombinedOrb(CheckedAt(Cells_, row1 * OrbColumnCount + column),
                                                       CheckedAt(Cells_, row2 * OrbColumnCount + column), rule);
                    const double reach = std::min(std::fabs(orb), std::fabs(orb * 0.005 * percent));
                    Orbs_[pair * OrbColumnCount + column] = orb;
                    Reach_[pair * OrbColumnCount + column] = reach;
                    if (orb != 0.0)
                        Columns_[pair] |= std::uint32_t{1} << column;
                    if (orb != 0.0 && !(DeclinationColumns >> column & 1u))
                        MarkNearBands(pair, column, reach);
                }
            }
    }
}

void AspectOrbTable::MarkNearBands(int Pair, int Column, double Reach)
{
    // A band counts when any distance in it, its edges included, lies within
    // the reach and the longitude test's own margin; a wider margin here only
    // lets the full test see a column more.
    const double exact = ColumnExactAngles[Column].Degrees;
    const double reach = Reach + 1e-6;
    const int first = std::max(0, static_cast<int>(std::floor((exact - reach) / DistanceBand)));
    const int last = std::min(DistanceBands - 1, static_cast<int>(std::floor((exact + reach) / DistanceBand)));
    for (int band = first; band <= last; ++band)
        Near_[Pair * DistanceBands + band] |= std::uint32_t{1} << Column;
}

std::uint32_t ColumnsNear(const AspectOrbTable::PairOrbs& Pair, double Folded)
{
    if (!(Folded >= 0.0 && Folded <= 180.0))
        return 0;
    // A product in place of the division: at a band's very edge it may round to the
    // neighbouring band, and the bands are marked with a margin that covers that.
    constexpr double PerDegree = 1.0 / AspectOrbTable::DistanceBand;
    const int band = std::min(static_cast<int>(Folded * PerDegree), AspectOrbTable::DistanceBands - 1);
    return Pair.Near[band];
}

bool AspectOrbTable::IsFor(const OrbSettingsValues& Orbs, QChar Kind) const
{
    return Kind == Kind_ && Orbs.Rule == Rule_ && Orbs.ApplyingPercent == ApplyingPercent_
           && Orbs.SeparatingPercent == SeparatingPercent_ && Orbs.Table == Cells_;
}

AspectOrbTable::PairOrbs AspectOrbTable::ForPair(PointCode Point1, PointCode Point2) const
{
    return ForRows(OrbRow(Point1), IsCuspOrVertex(Point1), OrbRow(Point2), IsCuspOrVertex(Point2));
}

AspectOrbTable::PairOrbs AspectOrbTable::ForRows(int Row1, bool Cusp1, int Row2, bool Cusp2) const
{
    if (Cusp1 && Cusp2 && !CuspPairs_)
        return {nullptr, nullptr, 0, nullptr};
    const int cusp = Cusp1 || Cusp2 ? 1 : 0;
    const int pair = (cusp * OrbRowCount + Row1) * OrbRowCount + Row2;
    return {&Orbs_[pair * OrbColumnCount], &Reach_[pair * OrbColumnCount], Columns_[pair],
            &Near_[pair * DistanceBands]};
}

const AspectOrbTable& AspectOrbsFor(const OrbSettingsValues& Orbs, QChar Kind)
{
    // A natal chart and a synastry shown in turn use two values; a few are kept.
    constexpr size_t Kept = 4;
    thread_local std::vector<std::unique_ptr<AspectOrbTable>> tables;
    // The latest first: a window asks again and again with the value it asked last.
    for (auto table = tables.rbegin(); table != tables.rend(); ++table)
        if ((*table)->IsFor(Orbs, Kind))
            return **table;
    if (tables.size() == Kept)
        tables.erase(tables.begin());
    tables.push_back(std::make_unique<AspectOrbTable>(Orbs, Kind));
    return *tables.back();
}

void AppendAspectItem(QStringList& Items, PointCode First, int Code, PointCode Second, QChar Letter, QChar Marker,
                      long long Number)
{
    AspectItemText text;
    ComposeAspectItem(text, First, Code, Second, Letter, Marker, Number);
    PushAspectItem(Items, text);
}

namespace {

// The sign tables a mutual reception is read from, worked out once for a
// chart's many pairs.
struct ReceptionTables {
    std::optional<RulershipTables> Rulership;
    SignTable Exalted;
    SignTable Exalted2;
    SignTable Fall;
    SignTable Fall2;
};

ReceptionTables ReceptionTablesOf(const ChartSettingsValues& Settings)
{
    const SignTable& exalted = Settings.Rulers[2];
    const SignTable& exalted2 = Settings.Rulers[3];
    return {RulershipTablesFor(CharAt1(Settings.Rulership, 1), Settings), exalted, exalted2,
            OppositeSigns(exalted), OppositeSigns(exalted2)};
}

int MutualReceptionIn(const ReceptionTables& Tables, PointCode Point1, PointCode Point2, int sA, int sB)
{
    auto receives = [&](const SignTable& first, const SignTable& second) {
        return (Point2 == first[sA] || Point2 == second[sA]) &&
               (Point1 == first[sB] || Point1 == second[sB]);
    };
    int result = 0;
    if (Tables.Rulership) {
        if (receives(Tables.Rulership->Ruler, Tables.Rulership->CoRuler))
            result = 1;
        if (receives(Tables.Rulership->Detriment, Tables.Rulership->CoDetriment))
            result = 3;
    }
    if (receives(Tables.Exalted, Tables.Exalted2))
        result = 2;
    if (receives(Tables.Fall, Tables.Fall2))
        result = 4;
    return result;
}

} // namespace

int GetMutualReception(PointCode Point1, PointCode Point2, double Longitude1, double Longitude2,
                       const ChartSettingsValues& Settings)
{
    return MutualReceptionIn(ReceptionTablesOf(Settings), Point1, Point2, SignIndexOf(Longitude1),
                             SignIndexOf(Longitude2));
}

QStringList CalcAspects(bool Synastry, const ChartPositions& Chart, const ChartPositions& Second,
                        QChar Kind, const ChartSettingsValues& ChartSettings, const OrbSettingsValues& Orbs)
{
    const AspectOrbTable& orbs = AspectOrbsFor(Orbs, Kind);
    const std::vector<PairPoint> first = PointsInUse(Chart);
    const std::vector<PairPoint> secondChart = Synastry ? PointsInUse(Second) : std::vector<PairPoint>{};
    const std::vector<PairPoint>& second = Synastry ? secondChart : first;
    const ReceptionTables receptions = ReceptionTablesOf(ChartSettings);
    QStringList items;
    // A chart's list runs to hundreds of items; room for them at once spares the list its
    // repeated growing.
    items.reserve(first.size() * second.size() / 2);
    for (auto pointA = first.begin(); pointA != first.end(); ++pointA) {
        const PairPoint& a = *pointA;
        const PointCode i = a.Code;
        // In a single chart a pair is taken once, its later point second (the points go by code).
        for (auto pointB = Synastry ? second.begin() : pointA + 1; pointB != second.end(); ++pointB) {
            const PairPoint& b = *pointB;
            const PointCode j = b.Code;
            const AspectWriter out{items, !Synastry, i, j};
            AddPairAspects(a, b, orbs.ForRows(a.OrbRow, a.Cusp, b.OrbRow, b.Cusp), Orbs, out);
            if (i <= ReceptionBodies && j <= ReceptionBodies) {
                const int k = MutualReceptionIn(receptions, i, j, a.BodySign, b.BodySign);
                if (k > 0)
                    out.AddReception(k);
            }
        }
    }
    return items;
}
