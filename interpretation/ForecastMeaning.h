#pragma once
// What the meaning window writes for a forecast table's click: a forecast
// event ("f" + technique letter 't', 'p', 'w', 'a', 'x' or 'z' + aspect
// item, "e55" after a transit of a planet from Mars on), a natal-arc event
// ("fe" + natal-arc record, with the natal-arc texts of "EqArcs.txt") and a
// sensitive point the Sun reaches ("QQ" + the listed point: the areas of
// life it touches and its weight). The table hands in what the key does not
// carry: the person, the highlight marks, the house links, the moving
// positions and the lines of the language section "Forecast".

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
    // Taken off the ingress weights of Mars and Neptune when they are afflicted natally.
    int MarsAdjust = 0;
    int NeptuneAdjust = 0;
};

// A forecast event or natal-arc key of a table ("f" + one of "tpwaxze").
bool IsForecastEventKey(const QString& Key);

// The title (also the window's caption) and the lines of a forecast event or
// natal-arc key; the natal-arc texts are read from ReportFolder.
void WriteForecastEvent(const QString& Key, const ForecastMeaningContext& Context, const MeaningTexts& Texts,
                        const QString& ReportFolder, LegacyCodePage Legacy, MeaningPage& Page, QString& Caption);
// The lines after the title and distance of a sensitive point the Sun
// reaches ("QQ" + the ListNearLongitude line).
void WriteForecastIngress(const QString& Key, const ForecastMeaningContext& Context, const MeaningTexts& Texts,
                          MeaningPage& Page);
