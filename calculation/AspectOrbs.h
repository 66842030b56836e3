#pragma once
// The orbs of the aspect list as a table built once per orb settings value,
// and the list's item texts.

#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The doubled orbs (as the aspect tests take them) of one orb settings value
// and chart kind, for every pair of orb rows and every aspect column: a
// chart's thousands of pair tests read a number instead of working each orb
// out of the settings again.
class AspectOrbTable {
public:
    AspectOrbTable(const OrbSettingsValues& Orbs, QChar Kind);
    // Whether the table was built from these settings and kind.
    bool IsFor(const OrbSettingsValues& Orbs, QChar Kind) const;
    // Of a pair: twice GetOrbOf for each aspect column (AspectAngles' order),
    // or null where the pair takes no aspect at all; for each column the
    // reach, the largest distance from the exact angle at which an aspect can
    // be taken (the doubled orb cut by the larger of the applying and
    // separating percentages, never past the doubled orb itself); the columns
    // whose orb is not zero, one bit a column; and for each band of
    // DistanceBand degrees of the pair's distance folded into 0..180 the
    // longitude columns whose reach takes in a distance in it: a pair is
    // tested only against the few aspects near its distance.
    static constexpr int DistanceBand = 5;
    static constexpr int DistanceBands = 180 / DistanceBand;
    struct PairOrbs {
        const double* Orbs;
        const double* Reach;
        std::uint32_t Columns;
        const std::uint32_t* Near;
    };
    PairOrbs ForPair(PointCode Point1, PointCode Point2) const;
    // The same by the points' orb rows and whether each is a cusp or the vertex.
    PairOrbs ForRows(int Row1, bool Cusp1, int Row2, bool Cusp2) const;

private:
    void MarkNearBands(int Pair, int Column, double Reach);

    std::vector<int> Cells_;
    QString Rule_;
    int ApplyingPercent_;
    int SeparatingPercent_;
    QChar Kind_;
    bool CuspPairs_ = false;
    std::vector<double> Orbs_;
    std::vector<double> Reach_;
    std::vector<std::uint32_t> Columns_;
    std::vector<std::uint32_t> Near_;
};
// The longitude columns of the pair that may hold at a folded distance (none
// for a distance that is not a number).
std::uint32_t ColumnsNear(const AspectOrbTable::PairOrbs& Pair, double Folded);
// The table of the settings value, built once and kept for the calls that
// follow with the same value.
const AspectOrbTable& AspectOrbsFor(const OrbSettingsValues& Orbs, QChar Kind);
// An aspect item's text: the pair's key (first point, aspect code, second
// point in two, three and two digits), then the letter, the orb's mark and the
// number where Letter is not null.
void AppendAspectItem(QStringList& Items, PointCode First, int Code, PointCode Second, QChar Letter = QChar(),
                      QChar Marker = QChar(), long long Number = 0);
