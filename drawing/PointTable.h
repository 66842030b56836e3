#pragma once
// The wide picture below the wheel: the point table of a single chart, or
// the aspect grid between the two charts of a double chart.

#include "calculation/ChartState.h"
#include "drawing/AspectPairs.h"
#include "drawing/DrawingKit.h"

#include <QImage>
#include <QStringList>

struct PointTableResult {
    QImage Image;
    QStringList Hits;  // names: left, right, top (4 digits each), point code
    QStringList Hits2; // average motions, same layout
    QStringList Hits3; // fixed-star contacts (or the grid's sensitive points)
};

// One row per display point; Width is the table's frame width. Best strength
// texts of a horary chart are items 8 and 9 of PlanetStrengthTexts.
PointTableResult DrawPointTable(const PageStyle& Style, QChar Kind, const ChartState& Chart, int Width,
                                const QStringList& AverageMotions);

// What the double-chart grid takes from the main window.
struct AspectGridSettings {
    int Width = 800;           // frame width
    int MinimumHeight = 0;     // reaches at least the data tables' bottom
    int HeaderHeight = 24;     // the relationship box's height
    int RelationIndex = 0;     // 0 none, 1..5 the relationship types
    QString RelationCaption;   // the chosen type's name
    AspectDisplayFilter Filter;
    PairHighlightSets Highlights;
};

// The aspects of Aspects (first chart's point first) as a flowing list of
// coloured items; for kind Y with the sensitive points near each partner's
// Sun (EventList1, EventList2) in two side columns. Sized to its content.
PointTableResult DrawDoubleAspectGrid(const PageStyle& Style, QChar Kind, const ChartState& Chart,
                                      const ChartState& Second, const QStringList& Aspects,
                                      const QStringList& EventList1, const QStringList& EventList2,
                                      const AspectGridSettings& Settings);

// The side-column text of a sensitive-point entry, whole, and the entry with
// its pair marks reduced; an empty text for kinds the columns leave out.
// Grey tells whether the relationship type dims it.
struct ContactText {
    QString Text;
    QString Entry;
};
ContactText FormatContactText(const QString& Entry, QChar Gender1, QChar Gender2, int RelationIndex, bool& Grey);
