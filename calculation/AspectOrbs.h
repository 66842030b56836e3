#pragma once
// The orbs of the aspect list as a table built once per orb settings value,
// and the list's item texts.

#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"

#include <QString>
#include <QStringList>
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
    // Twice GetOrbOf of the pair for each aspect column (AspectAngles'
    // order), or null where the pair takes no aspect at all.
    const double* Of(PointCode Point1, PointCode Point2) const;

private:
    std::vector<int> Cells_;
    QString Rule_;
    QChar Kind_;
    bool CuspPairs_ = false;
    std::vector<double> Orbs_;
};
// The table of the settings value, built once and kept for the calls that
// follow with the same value.
const AspectOrbTable& AspectOrbsFor(const OrbSettingsValues& Orbs, QChar Kind);
// An aspect item's text: the pair's key (first point, aspect code, second
// point in two, three and two digits), then the letter, the orb's mark and the
// number where Letter is not null.
void AppendAspectItem(QStringList& Items, PointCode First, int Code, PointCode Second, QChar Letter = QChar(),
                      QChar Marker = QChar(), long long Number = 0);
