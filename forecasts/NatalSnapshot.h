#pragma once
// The forecast person's birth chart as every forecast table needs it: the
// natal chart of each technique computed with that technique's own chart and
// orb settings, the natal houses and rulers, the house links the highlighting
// reads and the star flags of the natal tables. A value: a table keeps the
// snapshot it was drawn with until it asks for a new one.

#include "calculation/EqArcs.h"
#include "calculation/ForecastNatal.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The natal kind, then the techniques: transits, secondary and converse
// progressions, solar-arc and symbolic directions, profections.
inline const QString SnapshotKindLetters = QStringLiteral("NTPWAXZ");
constexpr int SnapshotKindCount = 7;

// The chart and orb settings one kind is computed with.
struct ForecastKindSettings {
    ChartSettingsValues Chart;
    OrbSettingsValues Orbs;
};
// By the position of the kind in SnapshotKindLetters.
using ForecastSettingsByKind = std::array<ForecastKindSettings, SnapshotKindCount>;

// The settings of every kind, read from their files.
ForecastSettingsByKind LoadForecastSettings();

struct ForecastNatalSnapshot {
    // By the position of the kind in SnapshotKindLetters. Until computed, every
    // point of every technique is not in use.
    std::array<TechniqueNatal, SnapshotKindCount> Techniques{};
    double NatalJulianDay = 0.0;
    double NatalCenturies = 0.0;
    SignRulerTables NatalRulers;
    int NatalHouseSystem = 1;
    int TransitHouseSystem = 1;
    // [1..12] the cusps, [13] ARMC, [14] Vertex in the automatic house
    // system (axial rotation beyond the polar circles, Placidus elsewhere).
    std::vector<double> NatalCuspsAutomatic = std::vector<double>(15, 0.0);
    // Character b is '1' when body b (1-7) touches a star of its own nature.
    QString NatalStarFlags;
    // Item 0 "000000000000"; item p (1-25) twelve digits, digit h: 0 no link,
    // 1 p rules or co-rules the sign on cusp h, 3 p stands in house h, 4 both.
    QStringList HouseLinks;

    // The technique of a kind letter, either case ('t' and 'T' are the
    // transits); any other letter fails with the range error.
    const TechniqueNatal& Of(QChar Kind) const;
    const TechniqueNatal& Natal() const { return Of(QLatin1Char('N')); }
    // [1..12] cusps, [13] ARMC, [14] Vertex of the natal house system.
    const std::vector<double>& NatalCusps() const { return Natal().Chart.HouseCusps; }
};

// The snapshot of the record's birth (universal time of columns 16-29, the
// place from column 55): every technique's natal chart, always all of them.
ForecastNatalSnapshot CalcNatalSnapshot(const QString& Record, const ForecastSettingsByKind& Settings);

// The house links of the points 1-25 in houses of Cusps ([1..12]); a point
// not in use, or in no house of degenerate cusps, has no house digit.
QStringList HouseLinksOf(const std::vector<double>& Points, const std::vector<double>& Cusps,
                         const SignRulerTables& Rulers);
