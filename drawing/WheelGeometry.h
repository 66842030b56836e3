#pragma once
// Where things stand on the chart wheel: the radii of its rings, the pixel of
// a longitude at a radius for each chart position, and the spreading of point
// glyphs on up to three rings so that close points stay readable.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

struct WheelGeometry {
    int V = 0;    // side of the square picture
    int W = 0;    // centre (W, W)
    int R1 = 0;   // inner circle
    int R2 = 0;   // inner edge of the zodiac ring
    int R3 = 0;   // outer edge of the zodiac ring
    double A = 0; // longitude at the reference side
    int d = 1;    // +1: A at 9 o'clock, counterclockwise; -1: A at 3 o'clock, clockwise

    // The pixel of longitude L (degrees) at radius r; each product is
    // truncated toward zero before it is added to the centre.
    QPoint P(double L, double r) const;
    // The same angle in Qt's arc convention (degrees counterclockwise from 3
    // o'clock), and the sweep from L1 to L2.
    double ArcAngle(double L) const;
    double ArcSweep(double L1, double L2) const;
};

// ChartPositionIndex 0/1 put the Ascendant, 2 and above 0 degrees Aries, at
// the reference side; 0 and 2 turn clockwise.
WheelGeometry MakeWheelGeometry(int V, int SymbolLevels, double Ascendant, int ChartPositionIndex);

// One glyph placed by SpreadWheelGlyphs.
struct SpreadGlyph {
    int Code = 0;
    int Level = 0;   // ring 0..SymbolLevels-1
    double Angle = 0;
    // The entry's text: code, level digit, angle ("010131.7").
    QString Entry() const;
};

// Glyphs of a "$"-joined point list ("ddd.ddcc" entries) in order of
// longitude, pushed apart by SymbolLevels + 3 + Extra degrees on rings
// 0..SymbolLevels-1 (Extra 0 inner ring, 1 second ring). An empty list gives
// no glyphs; an entry whose longitude is not a number stands at 0 degrees; a
// code that is not a number fails with the conversion error.
std::vector<SpreadGlyph> SpreadWheelGlyphs(const QString& PointList, int Extra, int SymbolLevels);
QStringList SpreadEntries(const std::vector<SpreadGlyph>& glyphs);
