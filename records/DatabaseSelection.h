#pragma once
// The database selection's criteria and their test. The selection window
// writes four strings of fixed-width groups (sex, birth years, the position
// of a chart object, the motion of a body); the database listing keeps a
// record when every group holds for the chart computed for it with the
// chart settings of the kind being listed.
//
// A position group is 14 characters: the first object's kind ('P' a body,
// 'C' a house cusp, 'R' the ruler, 'O' the co-ruler of a house) and number
// (two digits, a point code or a house), what is asked ('S' sign, 'D'
// degree, 'H' house, 'A' a relation to a second object), the value (three
// digits: sign, degree 1-360 or house; "000" for a relation), and for a
// relation the second object's kind and number, the relation item (two
// digits) and the orb item (two digits). A motion group is the motion letter
// and the point code in two digits.

#include "calculation/ChartSettings.h"
#include "calculation/Planets.h"
#include "records/ChartRecord.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

struct SelectionCriteria {
    QString SexCriterion;      // one letter per group, compared with the whole string
    QString YearCriterion;     // from-year and to-year, 4 digits each, per group
    QString PositionCriterion; // 14 characters per group
    QString MotionCriterion;   // 3 characters per group
    bool IsEmpty() const;
};

constexpr int PositionGroupLength = 14;
constexpr int YearGroupLength = 8;
constexpr int MotionGroupLength = 3;

// The bodies the object lists offer, in their order.
inline constexpr std::array<PointCode, 22> SelectionBodyCodes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 23,
                                                                 13, 14, 15, 16, 17, 11, 12, 25, 18, 19, 24};
// The bodies the motion list offers, in its order.
inline constexpr std::array<PointCode, 16> MotionBodyCodes = {3, 4, 5, 6, 7, 8, 9, 10, 23, 13, 14, 15, 16, 17, 18, 11};

// Relation items: 0-16 the aspects of AspectAngles, 17-19 the septiles, 20-23
// the mutual receptions of kind 1-4, 24 identity.
constexpr int SeptileItem = 17;
constexpr int FirstReceptionItem = 20;
constexpr int IdentityItem = 24;
constexpr int RelationItemCount = 25;
// Orb item k (0-59) is k + 1 quarter degrees; item 60 is 15.25 degrees with
// both objects in the same sign.
constexpr int SameSignOrbItem = 60;
double SelectionOrb(int orbItem);
// The exact angle of relation items 0 to 19.
double RelationAngle(int relationItem);
// Receptions are asked only between the planets, Sun to Pluto.
bool CanBeReceptionBody(PointCode code);

// The chart of a record as far as its groups have asked: the cusps once a
// group needs them, the longitude of every body a group names or resolves
// to, the motion of every body a motion group names. A body the ephemeris
// cannot compute has no longitude.
struct SelectionChart {
    std::vector<double> Cusps; // [1..12] as CalcHouses gives them; empty until asked
    double CuspOrb = 0.0;      // degrees a house begins before its cusp
    std::array<std::optional<double>, PointArraySize> Longitudes{};
    std::array<QChar, PointArraySize> Motions{};
};

// Whether a position group reads the house cusps: a cusp or a house ruler
// among its objects, or a house asked.
bool PositionGroupNeedsCusps(QStringView group);
// Whether one position group holds on the chart; the rulers come from Settings.
bool PositionGroupHolds(QStringView group, const SelectionChart& chart, const ChartSettingsValues& settings);
bool MotionGroupHolds(QStringView group, const SelectionChart& chart);
// Sex and years, which need no chart.
bool RecordColumnsPass(const ChartRecordFields& record, const SelectionCriteria& criteria);

// The whole test of a record; the chart is computed only when a sex or year
// group has not already failed it. The groups are tested cheapest first, each
// computing only what it reads, and the first that fails ends the test.
bool PassesSelection(const ChartRecordFields& record, const SelectionCriteria& criteria,
                     const ChartSettingsValues& settings);

// The Sun's sign at any moment, from the moments it enters its signs, each
// found once from the library's own positions and kept: a selection over
// many charts asks the Sun's sign of most records, which would otherwise
// cost each record a position. Seen without an observer, where the Sun's
// place is the same from every birthplace. A moment within a second of an
// ingress, or one the library cannot compute, is left to the library.
class SunSigns {
public:
    explicit SunSigns(bool Aberration);
    // The sign 1-12 the Sun's longitude lies in at JdUt (universal time).
    std::optional<int> SignAt(double JdUt);
    // Library calls made so far.
    long long Calls() const { return Calls_; }

private:
    // The Sun in Sign from Enters to Leaves.
    struct Stretch {
        double Enters;
        double Leaves;
        int Sign;
    };
    std::optional<double> Longitude(double jd, double* speed = nullptr);
    std::optional<double> Crossing(double target, double jd, double longitude, double speed);

    SkyView View_;
    std::vector<Stretch> Stretches_; // by Enters, none overlapping
    std::vector<double> Position_;
    long long Calls_ = 0;
};

// A selection over the records of a listing: the test of PassesSelection,
// with what one record leaves for the next (the Sun's signs). Records taken
// in the order of their moments cost the fewest library calls.
class DatabaseSelection {
public:
    DatabaseSelection(const SelectionCriteria& Criteria, const ChartSettingsValues& Settings);
    bool Passes(const ChartRecordFields& Record);

private:
    SelectionCriteria Criteria_;
    ChartSettingsValues Settings_;
    std::optional<SunSigns> Sun_;
};

// The group the window's choices make. Years: texts of the two edits (digits
// only); an empty to-year admits every later year, and a reversed range is
// put in order.
QString YearGroup(const QString& fromYear, const QString& toYear);
QString PositionGroup(QChar firstKind, int firstNumber, QChar position, int value);
QString RelationGroup(QChar firstKind, int firstNumber, QChar secondKind, int secondNumber, int relationItem,
                      int orbItem);
QString MotionGroup(QChar motion, PointCode code);
// Appends Group to Criterion unless the criterion holds it already.
void AddCriterionGroup(QString& criterion, const QString& group);
