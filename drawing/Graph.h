#pragma once
// The chart wheel: the zodiac ring with its sign glyphs, the houses with
// their numbers and angle markers, the point glyphs spread on their rings
// with connectors and position markers, the aspect lines, and for double and
// forecast charts the inner ring of the second chart or of the moving points.
// While it paints it records where each clickable item lies.

#include "calculation/ChartState.h"
#include "drawing/DrawingKit.h"
#include "drawing/WheelGeometry.h"

#include <QImage>
#include <QStringList>
#include <array>

// What the main window's menus and controls decide about the wheel.
struct WheelOptions {
    int ChartPositionIndex = 1;
    // Aspects menu: series 1-9 (0 none) with its caption, and the four filters.
    int AspectSeries = 0;
    QString AspectSeriesCaption;
    struct Filter {
        bool Checked = false;
        QString Caption;
    };
    Filter Exact;
    Filter Partile;
    Filter Applying;
    Filter Separating;
    // House whose derivative numbering is shown beside the houses; 0 or 1 for none.
    int DerivativeHouse = 0;
};

constexpr int WheelHitCount = 164;
// Top-left corner of the item drawn for each index (1-25 glyphs, 41/44/47/50
// angle markers, 51-62 house numbers, 101-162 the second ring and second
// chart); -1 where nothing was drawn, index 0 unused.
struct WheelHits {
    std::array<int, WheelHitCount> X{};
    std::array<int, WheelHitCount> Y{};
    WheelHits();
    void Record(int index, int x, int y);
    bool Has(int index) const { return X.at(index) >= 0; }
};

// Paints the wheel of Chart into Image (square, already sized). Second is the
// second chart (kinds Y, B, U) or holds the moving points (kinds T P W A X Z)
// in its PointLongitudes, MotionLetters and WheelPointList; Aspects is the
// list the page shows. Chart point flags and glyph rings come from the chart
// settings loaded last; the line styles from the orb settings.
WheelHits DrawChartWheel(QImage& Image, const PageStyle& Style, QChar Kind, const ChartState& Chart,
                         const ChartState& Second, const QStringList& Aspects,
                         const WheelOptions& Options);

// The pen of an aspect line or, for points closer than 6 degrees, of their
// small circles: LineStyle is the orb table's style ('_' solid or '~'
// dashed, then the palette name, already turned black or silver).
QPen AspectLinePen(const PageStyle& Style, const QString& LineStyle, int Aspect, double Dist);

// Whether the single-chart aspect item is drawn as a line, by the filters of
// the wheel (flags, antiscia, series, marked orbs, receptions, exactness,
// partile, applying and separating). DrawnPairs holds "p1p2~" of the real
// aspects the list draws.
bool IsAspectLineShown(const QString& Item, const ChartState& Chart, const WheelOptions& Options,
                       const QString& DrawnPairs);
