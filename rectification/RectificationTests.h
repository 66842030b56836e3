#pragma once
// The tests a rectification rule set is made of. Each one takes one moving
// body at a moment tied to a life event and compares it with a natal point or
// a house cusp; when the configuration is within orb it appends a hit line:
//
//   point hit (PointHitLine), 14 characters:
//     KK  event kind, 'P' progression or 'T' transit crossing, BB moving body,
//     AAA angle, NN natal point, OO orb in tenths ("00" on a crossing line:
//     the exact aspect was crossed during the month);
//   direction hit (DirectionHitLine):
//     a 6-character sort key (residual + 100 as +ddd.d, so that sorting as
//     text orders by residual), KK event kind, letter 'e' direct or 'c'
//     converse ('E', 'C' when strong), HH house, AAA angle 0..180, BB body,
//     then the birth-time offset in whole seconds that makes the direction
//     exact.
//
// The composite tests are virtual with their expansion as the default, so
// that a recording stand-in can see either what a rule set asks or what a
// composite expands to.

#include "calculation/ChartState.h"

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// Houses of the ruler condition; empty or starting with 0: no condition.
using RulerHouses = std::vector<int>;

// The moving bodies are the Sun (1) to Pluto (10) and the two nodes.
constexpr int RectificationBodyCount = 12;
constexpr int TrueNodeCode = 11;
constexpr int SouthNodeCode = 12;
// Ecliptic longitudes by body 1..12; PointNotInUse where not computed.
using RectificationBodyPositions = std::array<double, RectificationBodyCount + 1>;

// What the tests read of the natal chart.
struct RectificationNatal {
    std::vector<double> BodyLongitudes = std::vector<double>(PointArraySize, 0.0); // by PointCode
    double Armc = 0;
    TimeArray ChartUtcTime = TimeArray(6, 0);
    double JulianDay = 0;
    std::vector<double> GeoPosition = std::vector<double>(2, 0.0); // latitude, longitude
};
RectificationNatal RectificationNatalOf(const ChartState& chart);

// What the table pass prepares for one event.
struct RectificationEventInputs {
    RectificationBodyPositions Progressed;
    RectificationBodyPositions MonthStart;
    RectificationBodyPositions MonthEnd;
    double DirectArc = 0;   // degrees of right ascension
    double ConverseArc = 0; // degrees of right ascension
    // The chart's latitude; 0.01 beyond the polar circles, where the
    // semi-arcs of the cusps are undefined.
    double DirectionLatitude = 0;
    RectificationEventInputs();
};

struct RectificationHits {
    QStringList Strong; // direction hits with 'E' or 'C'
    QStringList Other;  // direction hits with 'e' or 'c'
    QStringList Points; // point hits in the order the rules produce them
    void Clear();
};

// Sign rulers by sign 1 (Aries) .. 12 (Pisces), index 0 unused; 0 = none.
inline constexpr std::array<int, 13> ModernRulers = {0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
inline constexpr std::array<int, 13> ModernCoRulers = {0, 10, 0, 0, 0, 0, 0, 0, 5, 9, 8, 7, 6};
inline constexpr std::array<int, 6> SoftDirectionAngles = {30, 60, 120, 240, 300, 330};
inline constexpr std::array<int, 7> HardDirectionAngles = {45, 90, 135, 180, 225, 270, 315};

class RectificationCalls {
public:
    virtual ~RectificationCalls() = default;
    // From here to the end of the rule set a direction hit counts only when
    // its ruler condition holds.
    virtual void SetRulerOnly(bool on) = 0;

    // A progressed body in aspect to a natal point.
    virtual void CheckPointAspect(int kind, int body, int angle, int point) = 0;
    // A transiting body crossing, or standing near, an aspect during the month.
    virtual void CheckPointCrossing(int kind, int body, int angle, int point) = 0;
    // A body directed to a house cusp, direct and converse.
    virtual void CheckDirection(int kind, int house, int angle, int body, const RulerHouses& houses) = 0;

    virtual void CheckPointTrineSextile(int kind, int body, int point);     // +-60, +-120
    virtual void CheckPointHarmonious(int kind, int body, int point);       // trine and sextile, then 0
    virtual void CheckPointSquareOpposition(int kind, int body, int point); // +-90, 180, +-45 to itself
    virtual void CheckPointTense(int kind, int body, int point);            // square and opposition, then 0
    virtual void CheckPointCrossingTense(int kind, int body, int point);    // +-45, +-135 to itself, +-90, 180
    virtual void CheckDirectionsSoft(int kind, int house, int body, const RulerHouses& houses);
    virtual void CheckDirectionsHard(int kind, int house, int body, const RulerHouses& houses);
    virtual void CheckDirectionsAll(int kind, int house, int body, const RulerHouses& houses);
};

// The tests worked with the ephemeris for one natal chart.
class RectificationTester : public RectificationCalls {
public:
    RectificationTester(const RectificationNatal& natal, int exactitudeMinutes);

    RectificationEventInputs Inputs;
    RectificationHits Hits;

    void SetRulerOnly(bool on) override { RulerOnly_ = on; }
    void CheckPointAspect(int kind, int body, int angle, int point) override;
    void CheckPointCrossing(int kind, int body, int angle, int point) override;
    void CheckDirection(int kind, int house, int angle, int body, const RulerHouses& houses) override;

    // Whether the body, at its natal place, stands in one of the houses, or
    // rules the sign on one of their cusps, when the chart is cast Offset
    // seconds after the recorded birth, in the house system the chart uses.
    bool IsRulerCondition(int body, int offset, const RulerHouses& houses) const;
    const RectificationNatal& Natal() const { return Natal_; }

private:
    std::optional<double> MundaneAt(int house, int angle, int body, int seconds) const;
    void AddDirectionHit(QChar letter, double d, int kind, int house, int angle, int body, const RulerHouses& houses);

    RectificationNatal Natal_;
    int ExactitudeMinutes_;
    bool RulerOnly_ = false;
};

// The hit line parts, shared with the page and the rating.
QString PointHitLine(int kind, QChar letter, int body, int angle, int point, int orbTenths);
QString DirectionHitLine(double residual, int kind, QChar letter, int house, int angle, int body, int offset);
