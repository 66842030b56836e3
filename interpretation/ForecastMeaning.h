#pragma once
// What the meaning window writes for a forecast table's click: a forecast
// event (the table's letter, "f" daily, "m" monthly or "l" long-term, then
// the technique letter 't', 'p', 'w', 'a', 'x' or 'z' and the aspect item,
// perhaps ending in a marker of the month's tables: '~' in orb, 'E' exact,
// 'D' or 'R' a station, then the day; "e55" after a daily transit of a
// planet from Mars on; "M" and the clock time for a Moon transit of a day),
// a natal-arc event ("fe", "me" or "le" + natal-arc record, with the
// natal-arc texts of "EqArcs.txt") and a sensitive point the Sun reaches
// ("QQ" + the listed point: the areas of life it touches and its weight).
// The table hands in what the key does not carry: the person, the highlight
// marks, the house links, the moving positions, the month clicked and the
// lines of the language section "Forecast".

#include "calculation/Planets.h"
#include "interpretation/MeaningPage.h"
#include "interpretation/MeaningTexts.h"
#include "interpretation/ReportTexts.h"

#include <QString>
#include <QStringList>
#include <vector>

struct ForecastMeaningContext {
    QString Record;                 // the forecast person's chart record
    QStringList HighlightLines;     // the marks of "Highlight.dat"
    QStringList HouseLinks;         // item p: twelve house-link digits of natal point p
    QStringList ForecastLines;      // the "Forecast" language section
    // By point code: the daily motion and the longitude of the moving chart.
    std::vector<double> MovingSpeeds = std::vector<double>(PointArraySize, 0.0);
    std::vector<double> MovingLongitudes = std::vector<double>(PointArraySize, 0.0);
    // The daily motion in declination, shown with a parallel.
    std::vector<double> MovingDeclinationSpeeds = std::vector<double>(PointArraySize, 0.0);
    // Year and month of the table's row that was clicked: the exact days and
    // stations of a month's events are counted in it.
    int ClickYear = 0;
    int ClickMonth = 0;
    // The house system of the natal cusps the transits reach.
    int HouseSystem = 0;
    // Taken off the ingress weights of Mars and Neptune when they are afflicted natally.
    int MarsAdjust = 0;
    int NeptuneAdjust = 0;
};

// A forecast event or natal-arc key of a table ("f", "m" or "l" + one of
// "tpwaxze").
bool IsForecastEventKey(const QString& Key);

// The title, the window's caption and the lines of a forecast event or
// natal-arc key; the natal-arc texts are read from ReportFolder. A month's
// event is captioned with its day (a transit of a day, the clock time of a
// Moon transit) or with its month (the long-term table).
void WriteForecastEvent(const QString& Key, const ForecastMeaningContext& Context, const MeaningTexts& Texts,
                        const QString& ReportFolder, LegacyCodePage Legacy, MeaningPage& Page, QString& Caption);
// The lines after the title and distance of a sensitive point the Sun
// reaches ("QQ" + the ListNearLongitude line).
void WriteForecastIngress(const QString& Key, const ForecastMeaningContext& Context, const MeaningTexts& Texts,
                          MeaningPage& Page);
