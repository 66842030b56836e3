#pragma once
// The picture of the monthly forecast table: a title band with the person
// and the month, the sections of the chosen factors (natal arcs,
// progressions, directions, profections, slow transits), then one row a day
// with the day's transits, the Moon's transits with their clock times, the
// Moon's sign, void-of-course periods, lunar day, phase and the retrograde
// planets, and the Sun's passages over the sensitive points at the right;
// two footer lines name the clock and the place of the lunar data. The
// picture is laid out first and then painted at the height the layout
// reached, so nothing is ever cut off.

#include "drawing/DrawingKit.h"
#include "forecasts/ForecastSession.h"
#include "forecasts/MonthlyForecastData.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QPainter;

// The language lines the picture reads besides the main section's lists.
struct MonthlyTexts {
    QStringList Forecast;     // the "Forecast" section
    QString FactorPanelTitle; // the date dialog's heading of the factors
};

struct MonthlyDrawInput {
    const ForecastSession* Session = nullptr;
    const MonthlyMonthData* Data = nullptr;
    const MonthlyTexts* Texts = nullptr;
    int HighlightKind = -1;
    QStringList HighlightLines;
    // The place of the lunar data (latitude, longitude) and its location string.
    std::array<double, 2> Location{};
    QString LocationString;
};

struct MonthlyPicture {
    QImage Image;
    QStringList Hotspots;
    QString Title; // the month and the year
};

MonthlyPicture DrawMonthlyTable(const MonthlyDrawInput& Input, const PageStyle& Style);

// The laid-out table, painted a part at a time where a window shows it, or
// whole for a file: the same pixels either way, without a picture of the
// whole month held while the window is open. It keeps its own copy of what
// it paints, so a window that moves on to another month cannot change a
// drawing still shown.
class MonthlyDrawing {
public:
    struct Source;
    explicit MonthlyDrawing(std::shared_ptr<const Source> source);
    QSize Size() const;
    const QStringList& Hotspots() const;
    const QString& Title() const;
    // Paints the part Area of the picture (in the picture's own coordinates)
    // on Canvas, touching nothing outside it.
    void Paint(QPainter& Canvas, const QRect& Area) const;
    QImage Image() const;

private:
    std::shared_ptr<const Source> Source_;
};
// Input's Data is not read: Data is the month, kept by the drawing.
MonthlyDrawing LayOutMonthlyTable(const MonthlyDrawInput& Input, std::shared_ptr<const MonthlyMonthData> Data,
                                  const PageStyle& Style);

// The suffix after a factor section's event, by its marker ('~' in orb, 'E'
// exact on Day, 'D' or 'R' a station on Day), its motion letter and its orb
// in whole degrees, with the mark letters (applying, separating, partile).
QString FactorEventSuffix(QChar Marker, QChar Motion, int OrbDegrees, int Day, const QString& MarkLetters);
// The suffix after a day's transit (its aspect item and marker).
QString DayTransitSuffix(const QString& Line, const QString& MarkLetters);
