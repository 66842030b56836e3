#pragma once
// The pictures of the sky's month: the month table day by day with its
// clickable events, and the small table of one day's positions at local noon.
// They paint computed values only; the same values give the screen, the PNG
// and both printable pages.

#include "drawing/DrawingKit.h"
#include "forecasts/SkyMonth.h"

#include <QImage>
#include <QString>
#include <QStringList>

// What the month table shows besides the computed month.
struct SkyMonthPage {
    QString RegionName;      // empty for Greenwich time
    QString LocationText;    // the place of the lunar days
    QStringList ForecastLines; // the language section "Forecast"
    // The applying aspect styles of the current-moment orbs, by orb-table
    // column: their palette names colour the aspects.
    QStringList AspectStyles;
};

struct PictureAndHotspots {
    QImage Image;
    QStringList Hotspots; // FormatHotspot entries
};

// Hotspot actions beside the meaning keys: the title opens a new table, a
// day cell that day's positions.
inline const QString NewTableAction = QStringLiteral("New");
inline const QString OpenDayAction = QStringLiteral("Open");

PictureAndHotspots PaintSkyMonth(const SkyMonth& Month, const SkyMonthPage& Page, const PageStyle& Style);

// The aspect key's time text: the date (pattern Pattern), the clock time and
// " GMT" or the region's name.
QString AspectMomentText(const Timestamp& Local, const QString& Pattern, const QString& RegionName);

// The day's positions: the title (date, 12:00 and the region), the header
// texts of the two columns and the average daily speed of each body.
struct DailyPositionsPage {
    QString Title;
    QString PositionHeader;
    QString SpeedHeader;
    QStringList AverageMotions; // by point code, seven characters, sign first
};
QImage PaintDailyPositions(const std::vector<NoonPosition>& Rows, const DailyPositionsPage& Page,
                           const PageStyle& Style);
// The speed as the table shows it: seven characters, a true minus sign and
// a narrow space after the sign ("− 0.1234", "+ 13.456").
QString SpeedText(double DegreesPerDay);
