#pragma once
// The planetary ladder of a chart: the seven classical planets in the order in
// which they follow one another around the zodiac from a reference point (0°
// Aries or the Ascendant), with the arc between each rung and the next, and
// the page that shows the two ladders side by side.

#include "foundation/utils/Angles.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

constexpr int LadderBodyCount = 7;       // Sun to Saturn
constexpr int LadderCircleEnd = 8;       // marks the gap that closes the circle

// The arc from the previous rung to this one and what ends it: a body 1-7, or
// LadderCircleEnd for the last gap, which runs back to the reference point.
struct LadderGap {
    int Body = 0;
    ArcSeconds Length = 0;
};
using Ladder = std::array<LadderGap, LadderBodyCount + 1>;

// The ladder of the bodies' longitudes (indexed by point code, 1-7 read)
// counted from Reference, in degrees. Bodies at the same arc-second keep
// their body order, so the ladder never depends on the sort's whims.
Ladder LadderFrom(const std::vector<double>& bodyLongitudes, double reference);

// A gap as degrees, minutes and seconds; a gap may exceed 180°, and its full
// arc is shown.
QString GapLengthText(ArcSeconds length);

// The vertical spacing of the glyph on rung 1-7: widest in the middle of the
// ladder, narrower at larger scales, never negative.
int LadderGlyphSpacing(int rung, int scaleIndex);

// Everything the page shows besides the two ladders.
struct LadderPageTexts {
    int ScaleIndex = 0;
    QString Caption;          // the menu item's caption
    QString ChartName;
    QString FromAries;
    QString FromAscendant;
    QString Area;
    QString PointAbbrev;
    QString Length;
    QString GlyphFolder;      // address of the glyph pictures relative to the page
    QString Moment;           // the chart's date and time
    QString Place;            // the chart's place and coordinates
    QStringList BodyNames;    // the legend: Sun to Saturn
};

// The page template with its placeholders replaced. Every inserted text is
// HTML-escaped, and the chart's name, moment, place and the legend of the
// glyphs ("ChartMoment", "ChartPlace", "LadderLegend") go in last, so that a
// name like "Area 51" or "P. Smith" reaches the page as written.
QString FillLadderPage(const QString& page, const Ladder& fromAries, const Ladder& fromAscendant,
                       const LadderPageTexts& texts);
