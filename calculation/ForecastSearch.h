#pragma once
// The aspects a moving chart makes to a natal chart, which every forecast is
// made of: transits, secondary and converse progressions, solar-arc and
// symbolic directions and profections. Each technique searches with its own
// settings value (orbs, percentages, the signs option, the natal points it
// looks at); nothing here reads or changes the main window's settings.
//
// Technique letters: lower case for the forecast tables ('t' transits, 'p'
// secondary and 'w' converse progressions, 'a' solar-arc and 'x' symbolic
// directions, 'z' profections); upper case for a moving chart of that kind
// that the caller fills itself (the main window, the animation).

#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The moving points: slots 0-14 are the fifteen forecast points (Sun to Pluto,
// Chiron, the true and the south node, the osculating and the mean apogee),
// slots 15-26 the house cusps and 27-29 Fortune, Vertex and anti-Vertex, which
// only directions move.
constexpr int ForecastSlotCount = 30;
constexpr int ForecastPointSlots = 15;
inline constexpr std::array<PointCode, ForecastSlotCount> ForecastSlotPoints = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12, 18, 19,
    51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 20, 21, 22};
// The slot of a moving point's code; ForecastSlotCount for a code no slot holds.
int ForecastSlotOf(PointCode Code);

// The forecast factor flags, '0'/'1' counted from 1; a missing character is off.
enum ForecastFactor {
    ProgressAllPoints = 9,
    ProgressedDeclinations = 10,
    MainAspectsOnly = 11,
    TransitChiron = 12,
    TransitNodes = 13,
    TransitOsculatingApogee = 14,
    TransitMeanApogee = 15,
    TransitDeclinations = 16,
    TransitAngleTargets = 17,
};
bool IsFactorOn(const QString& FactorFlags, ForecastFactor Factor);
// Whether transits and the month ephemeris compute the forecast slot (0-14).
bool IsTransitSlotOn(int Slot, const QString& FactorFlags);

// One moving point. Direction of motion is the sign of the speed; a point not
// in use (switched off, or the ephemeris could not compute it) makes no aspect.
struct MovingPoint {
    bool InUse = false;
    double Longitude = 0.0;  // degrees, [0, 360)
    double Speed = 0.0;      // degrees per day
    bool HasDeclination = false;
    double Declination = 0.0;
    double DeclinationSpeed = 0.0;
};

struct MovingPointData {
    std::array<MovingPoint, ForecastSlotCount> Slots{};
    void Clear() { Slots.fill(MovingPoint{}); }
};

// The natal chart a technique searches against, by point code; a negative
// longitude marks a point not in use.
struct NatalPoints {
    std::vector<double> Longitudes = std::vector<double>(PointArraySize, PointNotInUse);
    std::vector<double> Declinations = std::vector<double>(PointArraySize, 0.0);
};

// The settings one technique searches with, and its orbs per moving slot,
// natal point and aspect, worked out once.
struct TechniqueSettings {
    QChar Kind;                 // the chart kind whose files they come from
    OrbSettingsValues Orbs;
    QString PointFlags;         // character p is '1' when natal point p is searched
    bool Aberration = true;
    // The widest effective orb as a share of twice the orb (the larger of the
    // applying and separating percentages, halved): no aspect is taken
    // farther from exactness, so the reach tables below look no farther.
    double ReachFactor = 0.5;
    // Twice the orb in degrees, negative for a marked orb, 0 for no aspect,
    // by moving slot, natal point code (0 to 62) and orb-table column. Shared
    // by the copies of the settings (a third of a megabyte a kind, and every
    // forecast session holds the settings of every kind) until one is changed.
    QList<double> WideOrbs;
    // The search reads the orbs from their distinct rows, which are few, so
    // that its tables stay in the processor's nearest caches: the row of each
    // moving slot and natal point, and the rows of twice the orbs.
    std::vector<std::uint16_t> OrbRowOf;
    std::vector<double> OrbRows;
    // Bit c set when column c may hold an aspect at a separation of 0-180
    // degrees, by row and whole degree; most pairs have none, and the search
    // passes them over with one look. Parallels, which any separation allows,
    // are looked at apart.
    std::vector<std::uint32_t> ReachableColumns;
    // The same folded to one bit per whole degree (any column in reach), by row.
    std::vector<std::array<std::uint64_t, 3>> ReachableDegrees;
    // How far apart in declination the parallel and the contraparallel may lie
    // and still be taken, -1 without an orb; by row.
    std::vector<std::array<double, 2>> ParallelReach;
};

TechniqueSettings MakeTechniqueSettings(QChar Kind, const ChartSettingsValues& Chart,
                                        const OrbSettingsValues& Orbs);
// The chart and orb settings of the kind, read from its files.
TechniqueSettings LoadTechniqueSettings(QChar Kind);

// One found aspect of a moving point to a natal point.
struct ForecastAspect {
    PointCode Moving = 0;
    int Angle = 0;             // an AspectAngles code
    PointCode Natal = 0;
    QChar Letter;              // 'a' applying, 's' separating; upper case when partile
    QChar DayMark;             // the day digit, or '+'/'-' (a marked orb) for an upper-case technique
    long long Distance = 0;    // arc-seconds from exactness, signed, (-648000, 648000]
    // The aspect item text: moving point, aspect, natal point, letter, day
    // mark and distance.
    QString Item() const;
    bool operator==(const ForecastAspect&) const = default;
};
using ForecastAspects = std::vector<ForecastAspect>;

// The aspect letters are plain ASCII: the per-step searches read and raise
// them without the Unicode case tables.
inline bool IsApplyingLetter(QChar Letter) { return (Letter.unicode() | 0x20) == u'a'; }
inline QChar PartileLetter(QChar Letter) { return QChar(static_cast<char16_t>(Letter.unicode() & ~0x20)); }

// Whether the aspect counts when only the main aspects are asked for.
bool IsForecastAspectAllowed(PointCode MovingPoint, int Angle, PointCode NatalPoint, QChar Technique);

// Every aspect of the moving chart to the natal points, by moving slot, then
// natal point, then aspect. MoonOnly moves the Moon alone.
ForecastAspects FindAspects(const MovingPointData& Moving, const NatalPoints& Natal,
                            const TechniqueSettings& Settings, QChar Technique,
                            const QString& FactorFlags, bool MoonOnly = false);

// One search worked out once, for searches that step through time: the natal
// chart and settings it reads (which must outlive it), the technique's rules
// under the factor flags and the natal points it aims at.
struct AspectSearch {
    const NatalPoints& Natal;
    const TechniqueSettings& Settings;
    QChar Technique;
    int LastSlot = 0;
    bool MainOnly = false;
    bool Parallels = false;
    std::array<PointCode, LastCuspCode + 1> Targets{};
    int TargetCount = 0;
};
AspectSearch PrepareAspectSearch(const NatalPoints& Natal, const TechniqueSettings& Settings, QChar Technique,
                                 const QString& FactorFlags);
// The aspects FindAspects gives, appended to Items.
void AppendAspects(const MovingPointData& Moving, const AspectSearch& Search, bool MoonOnly, ForecastAspects& Items);

// How far a moving point may move from where it stands at the start of a
// stretch of time, in degrees of longitude and of declination.
struct PointSpread {
    double Longitude = 0.0;
    double Declination = 0.0;
};
using PointSpreads = std::array<PointSpread, ForecastSlotCount>;

// A search that steps the moving chart through time and wants each aspect at
// the first step it is found. Focused on a stretch of time, it looks only at
// the pairs of moving and natal point that can come within reach while each
// moving point stays within its spread of where it started, and it passes
// over the aspects taken, so a step finds what AppendAspects finds, less the
// aspects taken, at a fraction of the work. The points in use and those with
// declinations must stay as they are when the search is focused.
class SteppingSearch {
public:
    SteppingSearch(const AspectSearch& Search, bool MoonOnly);
    void Focus(const MovingPointData& Start, const PointSpreads& Spreads);
    void Append(const MovingPointData& Moving, ForecastAspects& Items) const;
    // Later steps pass the aspect over.
    void Take(const ForecastAspect& Aspect);

private:
    struct Pair {
        std::uint8_t Slot;
        std::uint8_t Natal;
        std::uint32_t Columns; // the orb-table columns that may come within reach
    };
    const AspectSearch& Search_;
    bool MoonOnly_;
    // The columns taken, by moving slot and natal code.
    std::array<std::uint32_t, ForecastSlotCount * (LastCuspCode + 1)> Taken_{};
    // Left uninitialised beyond PairCount_: a search is focused many times a day.
    std::array<Pair, ForecastSlotCount * (LastCuspCode + 1)> Pairs_;
    int PairCount_ = 0;
};

// A forecast point computed by the ephemeris (longitude, speed and, when
// asked, declination and its speed); not in use when the library fails.
MovingPoint EphemerisPoint(PointCode Code, double JdUt, bool Aberration, bool WithDeclination);

// Transits at a universal moment; Moving receives the transiting chart.
ForecastAspects CalcTransitAspects(const TimeArray& Date, const NatalPoints& Natal,
                                   const TechniqueSettings& Settings, const QString& FactorFlags,
                                   MovingPointData& Moving);

// The progressed moment of a day for a year: the birth moved by the time
// elapsed to Date divided by 365.25, forward (+1) or backward (-1).
TimeArray ProgressedMoment(const Timestamp& BirthStamp, const TimeArray& Date, int Direction);

// The kind whose settings progressions forward (+1, secondary: P) or
// backward (-1, converse: W) search with.
QChar ProgressionKind(int Direction);

// Secondary (+1) or converse (-1) progressions, with the settings of their
// own kind (any other fails with the range error); Moving receives the
// progressed chart.
ForecastAspects CalcProgressionAspects(const TimeArray& Date, const Timestamp& BirthStamp, int Direction,
                                       const NatalPoints& Natal, const TechniqueSettings& Settings,
                                       const QString& FactorFlags, MovingPointData& Moving);

// The arc by which a direction moves the natal points at Date, and its rate in
// degrees per day; none for solar arcs when the natal Sun is not in use.
struct DirectionArc {
    double Arc = 0.0;
    double Rate = 0.0;
};
std::optional<DirectionArc> CalcDirectionArc(QChar Technique, const Timestamp& BirthStamp, const TimeArray& Date,
                                             const NatalPoints& Natal, bool Aberration);

// Solar-arc ('a') or symbolic ('x') directions or profections ('z'), the
// directed chart searched against the natal chart it came from.
ForecastAspects CalcDirectionAspects(const TimeArray& Date, const Timestamp& BirthStamp, QChar Technique,
                                     const NatalPoints& Natal, const TechniqueSettings& Settings,
                                     const QString& FactorFlags, MovingPointData& Moving);

// The moving points of a technique chart of Kind ("TPWAXZ", either case) at
// the universal moment Date: the transiting, progressed or directed chart the
// Calc...Aspects functions search with, for a caller that draws it or
// searches it as a chart kind of its own.
MovingPointData CalcMovingChart(QChar Kind, const TimeArray& Date, const Timestamp& BirthStamp,
                                const NatalPoints& Natal, bool Aberration, const QString& FactorFlags);
