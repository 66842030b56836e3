#pragma once
// The natal table of a forecast's person, shown in the image viewer beside
// the forecast window: each point's position and motion, declination,
// strength, house and the houses it rules, then the house cusps, the Vertex,
// the anti-Vertex and Fortune in the natal house system and, when the
// transits use another, in that one too. Painted from the session's natal
// snapshot; nothing but the strength scores is computed here.

#include "drawing/DrawingKit.h"
#include "forecasts/ForecastSession.h"

#include <QImage>
#include <QList>
#include <vector>

class QWidget;

// The houses (1-12) a point stands in and rules by its house-link digits:
// the house is the last digit 3 or 4 (0 for none), the ruled houses those
// with 1 or 4, ascending.
struct PointHouses {
    int House = 0;
    QList<int> Ruled;
};
PointHouses HousesOfLinks(const QString& Links);

// One row of the point table; a point not in use shows only its name.
struct NatalTableRow {
    PointCode Code = 0;
    bool InUse = false;
    double Longitude = 0.0;   // as the transits see the natal chart
    QChar Motion;
    double Declination = 0.0;
    QString Strength;         // the planets and nodes only
    PointHouses Houses;
};
// One row of the cusp table: the cusps 1-12, the Vertex, the anti-Vertex and
// Fortune in the natal house system and in the transits' (negative: not in use).
struct NatalCuspRow {
    PointCode Code = 0;
    double Natal = -1.0;
    double Transit = -1.0;
};
struct NatalTableData {
    std::vector<NatalTableRow> Points;
    std::vector<NatalCuspRow> Cusps;
    int NatalHouseSystem = 1;
    int TransitHouseSystem = 1;
    bool TwoSystems() const { return NatalHouseSystem != TransitHouseSystem; }
};
NatalTableData NatalTableOf(const ForecastSession& Session);

// The table in Style.
QImage DrawForecastNatalTable(const ForecastSession& Session, const PageStyle& Style);

// Paints the table into the image viewer placed left of Beside (at least 5
// pixels from the screen's edge); a colour change repaints it for the same
// session.
void ShowForecastNatalTable(const ForecastSession& Session, QWidget* Beside);
// The natal table shown for Owner (the table window that opened it) drawn
// again from Session, where it stands; nothing when the viewer shows another
// picture or is closed.
void RefreshForecastNatalTable(const ForecastSession& Session, const QWidget* Owner);
