#pragma once
// The events of a person's year as the long-term table lists them, month by
// month: the natal arcs around each month, the progressions and directions
// of the month's 16th and the month's slow transits in the local days of the
// session's region, so that a transit falls on the same day as in the
// monthly table. A year is computed once for a person, year, factor set,
// region and technique settings; a repaint for a new highlight or a printable
// page reuses it.

#include "calculation/TransitEvents.h"
#include "forecasts/ForecastSession.h"
#include "forecasts/TechniqueInputs.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// What a year's events depend on. Two keys are equal only when every input
// of the computation is: the record, the year, the factors, the region, and
// each technique's natal points, orbs and point choice.
struct LongtermYearKey {
    QString Record;
    int Year = 0;
    QString FactorFlags;
    QString ClockName;
    TechniqueInputs Techniques;
    bool operator==(const LongtermYearKey&) const = default;
};
LongtermYearKey LongtermKeyOf(const ForecastSession& Session, int Year);
// Whether Key is LongtermKeyOf(Session, Year), without building that key.
bool IsKeyOf(const LongtermYearKey& Key, const ForecastSession& Session, int Year);

// The directed techniques of a month, in the order of their factors 2-6:
// secondary and converse progressions, solar-arc and symbolic directions,
// profections.
inline const QString DirectedLetters = QStringLiteral("PWAXZ");

struct LongtermMonth {
    std::array<ForecastAspects, 5> Directed;
    MonthEvents Transits;
};

struct LongtermYear {
    LongtermYearKey Key;
    // The natal-arc lines around the year (empty when neither class is shown).
    QStringList NatalArcs;
    std::array<LongtermMonth, 12> Months;
};

// The natal arcs of the year: the session's own when they were computed for
// that year, else computed afresh.
QStringList NatalArcsOfYear(const ForecastSession& Session, int Year);
LongtermYear CalcLongtermYear(const ForecastSession& Session, int Year);

// Whether a natal-arc line dated in its characters 9-14 (year and month) is
// shown in the month: a conjunction within twelve months of it, any other
// aspect within six.
bool IsNatalArcInMonth(const QString& ArcLine, int Year, int Month);

// One section of a month block: the title (an index into the forecast
// titles), the technique letter of its events ('E' natal arcs, else
// P, W, A, X, Z or T) and the event items.
struct LongtermSection {
    int TitleIndex = 0;
    QChar Letter;
    QStringList Items;
};
// The sections of a month that the factors ask for, in the table's order.
std::vector<LongtermSection> LongtermSectionsOf(const LongtermYear& Year, int Month, const QString& FactorFlags);

// Keeps the last year computed and computes again only for another key.
class LongtermYearCache {
public:
    const LongtermYear& Get(const ForecastSession& Session, int Year);

private:
    std::optional<LongtermYear> Held;
};
