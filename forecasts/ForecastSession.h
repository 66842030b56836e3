#pragma once
// What one forecast table works from: the person, the factors, the moment,
// the place's clock, the natal arcs and the settings of every technique, all
// taken when the user pressed Apply. A table window owns its session; only
// its own Apply or an opening from another table replaces it, so a dialog
// closed later, another person's table or the live chart never change what
// an open table shows.

#include "calculation/ForecastSearch.h"
#include "forecasts/NatalSnapshot.h"
#include "foundation/utils/PlaceClock.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>

// Why the forecast date dialog is open; it alone decides where Apply goes.
enum class ForecastPurpose { Daily, Monthly, Longterm, AspectsIngress, PlanetaryHours, AnimationMoment };

// The purposes a person is picked for: the three forecast tables.
bool IsTablePurpose(ForecastPurpose Purpose);
// The table a database pick letter ('D', 'M', 'F', or the same in lower case
// for a new date of the same person) asks for; none for any other letter.
std::optional<ForecastPurpose> PurposeOfPickMode(QChar Mode);

// The seventeen factor switches, '0'/'1'; the first seven are the main
// factors (natal arcs, secondary and converse progressions, solar-arc and
// symbolic directions, profections, transits).
constexpr int ForecastFactorCount = 17;
inline const QString AllFactorsOn = QString(ForecastFactorCount, QLatin1Char('1'));
bool IsFactorFlagsText(const QString& Flags);

// The chart kinds whose settings the techniques search with are
// SnapshotKindLetters: N natal (the natal arcs), T transits, P and W secondary
// and converse progressions, A and X solar-arc and symbolic directions, Z
// profections.

// Natal arcs move about a degree a year: worked out for one moment, they serve
// moments up to this many seconds (a little over a year) away.
constexpr long long NatalArcReach = 32000000;

// The natal-arc events of a window of time, and the moment they were
// computed for.
struct NatalArcList {
    Timestamp Stamp;
    QStringList Events;
};

struct ForecastSession {
    ForecastPurpose Purpose = ForecastPurpose::Daily;
    QString Record;                     // the person's chart record
    QString FactorFlags = AllFactorsOn; // a copy, never the dialog's
    TimeArray Moment;                   // the forecast moment (UT)
    TimeArray SecondMoment;             // end of the natal-arc window, or of the planetary-hours week
    QString RegionName;                 // empty for Greenwich time and for a place without a region
    // The region's clock, or at a place without one the offset the record was
    // saved with; none for Greenwich time.
    std::optional<PlaceClock> Clock;
    // The name the tables show beside their times and keep their months under:
    // the region, the record's own offset ("GMT+05:45"), empty for Greenwich time.
    QString ClockName;
    Timestamp BirthStamp;
    std::array<double, 2> BirthCoords{};
    NatalArcList NatalArcs;
    QStringList SensitivePoints;
    // The settings each technique searches with, by chart kind letter.
    std::map<QChar, TechniqueSettings> Techniques;
    // The person's natal chart of every technique (the forecast tables only).
    ForecastNatalSnapshot Snapshot;
    // The area the table that opened this one highlights (-1 for none); empty
    // when the date dialog made the session.
    std::optional<int> HighlightTaken;

    // The settings of a technique's kind; fails with the range error for a
    // kind the session does not hold.
    const TechniqueSettings& TechniqueOf(QChar Kind) const;
};
