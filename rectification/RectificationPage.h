#pragma once
// The rectification table page: one row per event with its direction hits
// (strong, then the others) and its progression and crossing hits, and a
// selector of the rated candidate times. The page's own style sheet and
// script ("Samples/rectification.css", "Samples/rectification.js") mark the
// hits that agree with a clicked hit or a chosen candidate.

#include "foundation/utils/Timestamps.h"
#include "rectification/RectificationPass.h"

#include <QString>
#include <QStringList>

struct RectificationPageTexts {
    QString WindowCaption;
    QString ChartName;
    TimeArray ChartTime = TimeArray(6, 0); // local
    QString ChartLocation;                 // a location string
    QString ExactitudeText;                // "30"
    QString MinutesCaption;
    int ExactitudeSeconds = 0;
    QString RatingCaption;
    QStringList KindNames;                 // 23
    QString NearLabel;
    QString EventTitle;
    QString EventSubtitle;
    QString ProgressionPrefix;
    QString TransitPrefix;
    int FontSize = 13;
    int ScaleIndex = 0;
    QString BackgroundColor = QStringLiteral("ffffff");
};

// The page without its candidate options; "@ptions" stands where they go.
QString BuildRectificationPage(const RectificationPassResult& pass, const RectificationPageTexts& texts);
// The time text of a direction hit's offset: +M:SS, the minus an en dash.
QString HitTimeText(int offset);
// The option of one rating row ("+02:30    date, time    512").
QString RatingOption(const QString& row, bool bold);
// The page with the options of the rows in their order.
QString FinishRectificationPage(const QString& page, const QStringList& rows, bool bold);
// "Rectification/Table.htm" of the data folder.
QString RectificationTableFileName();
