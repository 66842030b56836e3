#pragma once
// The long-term table's picture: the year title and the person's name over a
// framed table of twelve month blocks, each with the month's name (a link to
// the monthly table) and its sections of events in the colours of their
// aspects, greyed when they lie outside the life area highlighted, with the
// transits' orb, exact day and stations after them. The picture is laid out
// first and then painted at the height it needs.

#include "drawing/DrawingKit.h"
#include "forecasts/LongtermYear.h"

#include <QImage>
#include <QStringList>
#include <memory>

class QPainter;

struct LongtermPictureInput {
    const LongtermYear* Year = nullptr;
    const ForecastSession* Session = nullptr;
    // The forecast titles (lines 18-31 of the forecast texts).
    QStringList Titles;
    int HighlightKind = -1;
    QStringList HighlightLines;
    // Whether a month's name opens its monthly table.
    bool MonthsOpen = false;
};

struct LongtermPicture {
    QImage Image;
    // FormatHotspot entries after the six digits of their month (000000 for
    // the year title): "New", "Open" + the month in two digits, or "l", the
    // technique letter in lower case and the event item.
    QStringList Hotspots;
};
constexpr int LongtermHotspotTag = 6;

LongtermPicture DrawLongtermTable(const LongtermPictureInput& Input, const PageStyle& Style);

// The laid-out picture, painted a part at a time where a window shows it, or
// whole for a file: the same pixels either way, without a picture of the
// whole year held while the window is open.
class LongtermDrawing {
public:
    struct Pieces;
    explicit LongtermDrawing(std::shared_ptr<const Pieces> pieces);
    QSize Size() const;
    const QStringList& Hotspots() const;
    // Paints the part Area of the picture (in the picture's own coordinates)
    // on Canvas, touching nothing outside it.
    void Paint(QPainter& Canvas, const QRect& Area) const;
    QImage Image() const;

private:
    std::shared_ptr<const Pieces> Pieces_;
};
LongtermDrawing LayOutLongtermTable(const LongtermPictureInput& Input, const PageStyle& Style);

// What follows a transit in the table: its orb with the applying or
// separating mark, "[day]" of an exact aspect, or the station with its day;
// "" for an item without a tracking mark.
QString TransitSuffix(const QString& Item);
