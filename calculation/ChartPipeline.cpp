/*
 * Fills a chart state step by step, each step reading what earlier ones stored there. Time comes
 * first, then houses and body positions, then the points derived from them; aspects, stars,
 * strength and the Moon's course build on these. The unrotated cusps are set aside before a
 * thematic rotation, because the strength needs them while the wheel and aspects take the turned
 * ones. A longitude of -1 marks a point as not in use throughout. Moving a step can therefore
 * change results without any error showing.
 */
#include "calculation/ChartPipeline.h"

#include "calculation/ChartKinds.h"
#include "calculation/ChartSettings.h"
#include "calculation/Moon.h"
#include "calculation/OrbSettings.h"
#include "calculation/HoraryStrength.h"
#include "calculation/PlanetStrength.h"
#include "calculation/Planets.h"
#include "calculation/Stars.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"
#include "calculation/ChartCalculation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int PartOfFortuneCode = 20;
constexpr int VertexCode = 21;
constexpr int AntiVertexCode = 22;
// The cusp vector carries more than the houses: entries 1-12 are the cusps, and the ARMC and the
// vertex follow them.
constexpr int VertexCuspIndex = 14;
constexpr int ArmcCuspIndex = 13;
constexpr int DeltaTUnitLabel = 14; // the fifteenth eclipse label is the unit word
constexpr int StrengthBodyCount = 12;
constexpr int StarFlagPlanetCount = 7;
constexpr double NarrowStarOrb = 0.5;
constexpr int PlacidusHouses = 1;
constexpr int AutomaticHouses = 0;

bool InUse(double longitude)
{
    // Zero is a real longitude, the start of Aries, so only negative values mean not in use.
    return longitude >= 0;
}

void SetUniversalTime(ChartState& c)
{
    // The universal time must be set first: the Julian day and the centuries are worked out from
    // it, and Delta T from the Julian day.
    c.ChartUtcTime = ChartUniversalTime(c.ChartTime, c.ZoneOffset, c.TimeBasis, c.ChartUtcStamp);
    c.JulianDay = GetJulianDay(c.ChartUtcTime);
    c.JulianCenturies = GetCenturies(c.ChartUtcTime);
    c.DeltaTText = FormatDeltaT(GetDeltaT(c.JulianDay), EclipseLabels.value(DeltaTUnitLabel));
}

void SetHouses(ChartState& c, int houseSystem)
{
    CalcHouses(c.GeoPosition, houseSystem, c.HouseCusps, c.JulianDay);
    c.Armc = CheckedAt(c.HouseCusps, ArmcCuspIndex);
}

// Ecliptic and equatorial positions of the bodies 1-25; a body the ephemeris
// cannot compute gets -1 as its longitude (the layer tells the user once).
void SetBodyPositions(ChartState& c, const SkyView& view)
{
    // Clears every point up to the last cusp code, so that nothing from a chart computed earlier
    // in the same state remains.
    std::fill(c.PointLongitudes.begin(), c.PointLongitudes.begin() + LastCuspCode + 1, PointNotInUse);
    c.MotionLetters.clear();
    for (int p = 1; p <= BodyCount; ++p) {
        // The same vector takes the ecliptic and then the equatorial result. The ecliptic values
        // must be copied out before the second call, and afterwards the vector holds the
        // equatorial ones.
        std::vector<double>& r = c.BodyPositions.at(p);
        const bool ecliptic = CalcPlanet(p, r, c.JulianDay, view);
        c.BodyLongitudes.at(p) = ecliptic ? r[0] : PointNotInUse;
        c.BodyLatitudes.at(p) = r[1];
        c.LongitudeSpeeds.at(p) = r[3];
        // A body that failed still gets a letter, which keeps the letter for code p at position p
        // of the text.
        c.MotionLetters += ecliptic ? GetMotion(p, c.JulianDay, view) : QChar(QLatin1Char('D'));
        CalcPlanetEqu(p, r, c.JulianDay, view);
        // Right ascensions are stored from index 0, unlike the neighbouring members, which use the
        // point code: the Sun is entry 0 here and entry 1 there.
        c.RightAscensions.at(p - 1) = r[0];
        c.Declinations.at(p) = r[1];
        c.DeclinationSpeeds.at(p) = r[4];
        // The declination moved on by a millionth of its speed; a speed of 0.4 adds 0.0000004,
        // enough to tell which way it is heading.
        c.DeclinationsAhead.at(p) = r[1] + r[4] / 1000000;
    }
}

void SetReturnLongitude(ChartState& c, const ChartRequest& request)
{
    // Replaces just the longitude of the returning body, the Sun for S and B or the Moon for L and
    // U. It has to run before the Part of Fortune, the houses and the aspects are derived from
    // that longitude.
    if (!request.ReturnLongitude)
        return;
    if (IsKindIn(request.Kind, QStringLiteral("SB")))
        c.BodyLongitudes.at(1) = *request.ReturnLongitude;
    else if (IsKindIn(request.Kind, QStringLiteral("LU")))
        c.BodyLongitudes.at(2) = *request.ReturnLongitude;
}

void SetHouseDerivedPoints(ChartState& c, bool nightBirth)
{
    const double sun = c.BodyLongitudes.at(1);
    const double moon = c.BodyLongitudes.at(2);
    // The orb is 0 here so that the cusp orb setting cannot move the Sun across the horizon and
    // change day into night.
    const int sunHouse = GetHouse(c.HouseCusps, 0, sun);
    // Houses 1-6 lie below the horizon, so a Sun there makes a night chart, provided the night
    // option is on.
    const bool nightChart = nightBirth && sunHouse >= 1 && sunHouse <= 6;
    c.BodyLongitudes.at(PartOfFortuneCode) = InUse(sun) && InUse(moon)
        ? PartOfFortune(c.HouseCusps.at(1), sun, moon, nightChart)
        : PointNotInUse;
    c.BodyLongitudes.at(VertexCode) = c.HouseCusps.at(VertexCuspIndex);
    // The point opposite the vertex: 200 gives 380, which folds to 20.
    c.BodyLongitudes.at(AntiVertexCode) = Norm360(c.HouseCusps.at(VertexCuspIndex) + 180);
}

void SetPointHouses(ChartState& c, int cuspOrbMinutes)
{
    const double cuspOrb = cuspOrbMinutes / 60.0;
    for (int p = 1; p <= BodyCount; ++p) {
        const double longitude = c.BodyLongitudes.at(p);
        // House 0 marks a point not in use, and the quadrant counts pass over it.
        c.BodyHouses.at(p) = InUse(longitude) ? GetHouse(c.HouseCusps, cuspOrb, longitude) : 0;
    }
}

void SetPointLongitudes(ChartState& c, const ChartSettingsValues& settings)
{
    // Runs after a thematic rotation, so the cusp entries filled below are the turned ones, while
    // the bodies keep their own longitudes.
    for (int p = 1; p <= BodyCount; ++p)
        c.PointLongitudes.at(p) = c.BodyLongitudes.at(p);
    c.WheelPointList = BuildWheelPointList(c.PointLongitudes, ShownPointFlags(settings));
    for (int i = FirstCuspCode; i <= LastCuspCode; ++i) {
        // The first cusp code takes cusp 1, the next one cusp 2 and so on.
        c.PointLongitudes.at(i) = c.HouseCusps.at(i - FirstCuspCode + 1);
        c.LongitudeSpeeds.at(i) = 0;
    }
}

void SetAspects(ChartState& c, QChar kind, const ChartSettingsValues& chartSettings,
                const OrbSettingsValues& orbSettings)
{
    // For these kinds the aspect list and its text are left as they are.
    if (IsKindIn(kind, MovingChartKinds))
        return;
    c.AspectList = CalcAspects(false, c, c, kind, chartSettings, orbSettings);
    // The leading separator puts a "$" before the first item as well, so each item can be found by
    // the same pattern.
    c.AspectText = QStringLiteral("$") + c.AspectList.join(QLatin1Char('$'));
}

void SetMoon(ChartState& c, const SkyView& view)
{
    // Folding keeps the Moon's lead over the Sun positive: Moon 10 and Sun 350 give 20, not -340.
    const double elongation = Norm360(c.BodyLongitudes.at(2) - c.BodyLongitudes.at(1));
    GetMoonPhaseCode(ArrayToTimestamp(c.ChartUtcTime), c.MoonPhaseCode, elongation);
    c.MoonPhaseLetter = c.MoonPhaseCode.isEmpty() ? QChar() : c.MoonPhaseCode.at(0).toUpper();
    QString lunarDay;
    GetLunarDay(c.ChartUtcTime, c.GeoPosition, view, lunarDay);
    // A text that does not start with a number gives day 0.
    c.LunarDay = StrToIntDef(lunarDay.left(2), 0);
}

void SetStars(ChartState& c, const OrbSettingsValues& orbs)
{
    // The settings hold star orbs in minutes of arc, the star functions take degrees.
    const double starOrb = orbs.Star1 / 60.0;
    const double pointOrb = orbs.Star2 / 60.0;
    for (int p = 1; p <= BodyCount; ++p)
        GetStarContact(p, c.BodyLongitudes, c.BodyStarTexts.at(p), pointOrb, starOrb, c.JulianCenturies);
    c.PlanetStarContacts.clear();
    c.NarrowStarContacts.clear();
    for (int p = 1; p <= StarFlagPlanetCount; ++p) {
        // One flag per planet is appended to each text, from the Sun on. The narrow flags use a
        // fixed orb instead of the settings, and the strength reads them later, so the stars must
        // come before it.
        c.PlanetStarContacts += GetStarFlag(p, c.BodyLongitudes, pointOrb, starOrb, c.JulianCenturies);
        c.NarrowStarContacts += GetStarFlag(p, c.BodyLongitudes, NarrowStarOrb, NarrowStarOrb, c.JulianCenturies);
    }
    const AngleSky sky{c.GeoPosition.at(0), c.Armc, c.JulianCenturies};
    GetStarsOnAngle(1, c.AngleStarsText1, starOrb, sky);
    GetStarsOnAngle(0, c.AngleStarsText0, starOrb, sky);
}

void SetHoraryStrength(ChartState& c, const ChartRequest& request, const ChartSettingsValues& chartSettings,
                       const std::vector<double>& unrotatedCusps)
{
    // Without weights the texts stay empty, because the calculation cleared them at its start.
    if (request.Horary)
        c.PlanetStrengthTexts =
            CalcHoraryStrength(c, {CheckedAt(unrotatedCusps, 1), chartSettings, request.AverageMotions, *request.Horary});
}

// Strength always reads real houses: Placidus (or the polar fallback), never
// the cusps of a thematic rotation.
void SetStrength(ChartState& c, const ChartRequest& request, const ChartSettingsValues& chartSettings,
                 const std::vector<double>& unrotatedCusps)
{
    if (request.Kind == QLatin1Char('H')) {
        SetHoraryStrength(c, request, chartSettings, unrotatedCusps);
        return;
    }
    // Works on a copy, so that recomputing the houses for the strength does not change the cusps
    // the chart shows.
    std::vector<double> cusps = unrotatedCusps;
    if (request.HouseSystem != PlacidusHouses)
        CalcHouses(c.GeoPosition, AutomaticHouses, cusps, c.JulianDay);
    for (int p = 1; p <= StrengthBodyCount; ++p)
        GetPlanetStrength(p, c.BodyLongitudes, c.PlanetStrengthTexts.at(p), c.NarrowStarContacts, cusps);
}

void SetMoonCourse(ChartState& c, const ChartRequest& request, const SkyView& view)
{
    // The void text is cleared before the early return, so a natal chart does not keep one from an
    // earlier calculation.
    c.MoonVoidText.clear();
    if (request.Kind == QLatin1Char('N'))
        return;
    MoonCourseChart course;
    course.ChartKind = request.Kind;
    course.PartOfFortune = c.BodyLongitudes.at(PartOfFortuneCode);
    course.HouseCusps = c.HouseCusps;
    course.FindingPoints = request.FindingPoints;
    course.View = view;
    GetVoidOfCourseStart(c.ChartUtcTime, course, c.MoonVoidText);
    c.MoonSignAspects = MoonSignAspects;
    c.MoonLastAspect = MoonLastAspect;
    // The lists before and after the chart moment are filled for H and D; other kinds leave them
    // untouched.
    if (IsKindIn(request.Kind, QStringLiteral("HD")))
        SplitMoonAspects(c.MoonSignAspects, ArrayToTimestamp(c.ChartUtcTime), request.Kind == QLatin1Char('H'),
                         c.MoonAspectsBefore, c.MoonAspectsAfter);
}

void SetPlanetaryHour(ChartState& c, QChar kind)
{
    if (!IsKindIn(kind, QStringLiteral("HI")))
        return;
    // The Sun is entry 1 of the declinations but entry 0 of the right ascensions. The hour is told
    // in the chart's local time, not the universal one.
    c.PlanetaryHourText = PlanetaryHourText(c.ChartTime, c.GeoPosition.at(0), c.Declinations.at(1),
                                            c.RightAscensions.at(0), c.Armc);
}

} // namespace

SkyView ChartView(const ChartState& c, const ChartSettingsValues& settings)
{
    return SkyViewOf(settings, {c.GeoPosition.at(0), c.GeoPosition.at(1), 0.0});
}


int HouseSystemOf(const ChartSettingsValues& Settings, double Latitude)
{
    // The absolute value covers both hemispheres; a latitude exactly at the limit still uses the
    // ordinary system.
    return std::fabs(Latitude) > PolarLatitudeLimit ? Settings.PolarSystem : Settings.HouseSystem;
}

void CalculateChart(ChartState& c, const ChartRequest& request, const ChartSettingsValues& chartSettings,
                    const OrbSettingsValues& orbSettings)
{
    const SkyView view = ChartView(c, chartSettings);
    std::fill(c.PlanetStrengthTexts.begin(), c.PlanetStrengthTexts.end(), QString());
    SetUniversalTime(c);
    SetHouses(c, request.HouseSystem);
    SetBodyPositions(c, view);
    SetReturnLongitude(c, request);
    SetHouseDerivedPoints(c, chartSettings.NightBirth);
    SetPointHouses(c, chartSettings.CuspOrbMinutes);
    // Taken after the points got their houses and before the cusps turn. The Part of Fortune, the
    // point houses and the quadrant counts thus belong to the real houses, even in a thematic
    // chart.
    const std::vector<double> unrotatedCusps = c.HouseCusps;
    // If the chosen point is not in use there is nothing to turn to, and the cusps stay where they
    // are.
    if (request.Thematic && InUse(c.BodyLongitudes.at(request.Thematic->Point)))
        RotateCusps(c.HouseCusps, request.Thematic->House, c.BodyLongitudes.at(request.Thematic->Point));
    SetPointLongitudes(c, chartSettings);
    SetMoon(c, view);
    SetAspects(c, request.Kind, chartSettings, orbSettings);
    if (request.Kind == QLatin1Char('C'))
        c.ChartFileName = FormatTimestampEnglish(ArrayToTimestamp(c.ChartUtcTime)) + QStringLiteral(" GMT");
    SetStars(c, orbSettings);
    SetStrength(c, request, chartSettings, unrotatedCusps);
    c.QuadrantCounts = CountQuadrants(c.BodyHouses);
    c.SignCounts = CountSigns(c.PointLongitudes);
    SetPlanetaryHour(c, request.Kind);
    SetMoonCourse(c, request, view);
}
