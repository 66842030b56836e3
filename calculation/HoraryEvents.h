#pragma once
// What happens next between the two significators of a horary question: the
// perfection of their aspect (in longitude, to the antiscion, or a parallel
// or contraparallel of declination) or, first, an event that spoils or changes
// it (their relative motion stops, one of them changes sign or turns
// retrograde or direct, a third planet reaches one of them first); and, in the
// chart itself, a third planet that collects or translates their light.
//
// An event is told as a key: 14 digits of its universal-time moment, its
// letter, a seven-character aspect key and then the pair's own aspect record
// from the chart. A light transfer is told as a 19-character key. An empty key
// means nothing was found.
//
// Preference flags are read by their number counted from 1, character n of
// the flags line of "Horary.dat" ('1' on); a line too short reads as off.

#include "calculation/ChartState.h"
#include "calculation/Planets.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

// Event letters of a key (character 15).
namespace HoraryEvent {
inline constexpr QChar Perfection = QLatin1Char('A');
inline constexpr QChar PerfectionMixedMotion = QLatin1Char('M');
inline constexpr QChar RelativeStation = QLatin1Char('S');
inline constexpr QChar SignIngress = QLatin1Char('E');
inline constexpr QChar TurnsRetrograde = QLatin1Char('R');
inline constexpr QChar TurnsDirect = QLatin1Char('D');
inline constexpr QChar Frustration = QLatin1Char('F');
inline constexpr QChar Prohibition = QLatin1Char('P');
} // namespace HoraryEvent

// The search through the days after a horary chart's moment. One search
// object serves one judgement: it keeps the positions it computed, by body
// and moment, so that the judgement's many pairs and angles share the daily
// samples. It never changes the chart it is handed.
class HoraryEventSearch {
public:
    // View is the chart's own (its observer when the chart is topocentric):
    // the chart's aspect records were computed with it, and the search must
    // see the bodies as the chart did.
    HoraryEventSearch(const ChartState& Chart, const SkyView& View, const QString& Flags);

    // Aspect is a signed angle: up to 180 an aspect in longitude with Point2
    // that many degrees ahead of Point1 (behind for a negative angle); above
    // 180 an aspect to the antiscion whose angle is Aspect mod 200, the
    // remainder keeping Aspect's sign. Searched only when the chart holds the
    // aspect as applying and the pair stands within 30 degrees of it.
    QString FindAspectPerfection(PointCode Point1, PointCode Point2, int Aspect);
    // Aspect 777 parallel, 888 contraparallel; searched only when the chart
    // holds it as applying.
    QString FindParallelPerfection(PointCode Point1, PointCode Point2, int Aspect);

    // The longest search, in days after the chart's date.
    static constexpr int SearchDays = 201;

private:
    struct Sample {
        double Value = 0; // longitude or declination
        double Speed = 0;
    };
    enum class Frame { Ecliptic, Equatorial };
    // A body's position at Seconds after 00:00 UT of the chart's date; none
    // when the ephemeris cannot compute it.
    std::optional<std::vector<double>> Position(PointCode Code, Frame Kind, double Seconds);
    std::optional<Sample> At(PointCode Code, Frame Kind, double Seconds);

    // The earliest key of one day, or empty; Failed is set when a position
    // could not be computed, which ends the search with nothing.
    struct Day;
    QString Search(PointCode Point1, PointCode Point2, int Aspect, bool Declination);
    bool IsFlag(int Flag) const;
    bool IsMalefic(PointCode Code) const;
    QString KeyAt(double Seconds, const QString& Rest) const;

    const ChartState& Chart;
    SkyView View;
    QString Flags;
    TimeArray DayStart;   // 00:00 UT of the chart's date
    double DayStartJd = 0;
    int ChartSecond = 0;  // the chart's moment, seconds after DayStart
    std::map<std::tuple<int, int, long long>, std::vector<double>> Positions;
};

// The mode of a light-transfer search: aspects in longitude, aspects to the
// antiscion, or parallels of declination.
enum class LightMode { Longitude = 0, Antiscion = 200, Declination = 1 };

// A third planet (Sun to Pluto, the Moon included, the significators left
// out) whose chart aspects with both significators are applying (collection,
// "C") or one applying and one separating (translation, "T"), of the aspect
// families the flags enable. The key: letter, motion letter of the third
// planet's aspect with Point1, "$", that aspect's key (third planet, aspect
// code, Point1), then the same for Point2.
QString FindLightTransfer(const QString& AspectText, const std::vector<double>& LongitudeSpeeds,
                          const std::vector<double>& DeclinationSpeeds, const QString& Flags,
                          PointCode Point1, PointCode Point2, LightMode Mode);
