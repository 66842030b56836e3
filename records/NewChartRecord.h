#pragma once
// The chart record the new-chart window saves, and how it enters the chart
// database: an edited chart replaces its old line (its rectification events
// follow it to the new key), a new chart goes first unless it is stored already.

#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <QStringList>

struct NewChartEntry {
    Timestamp local;
    QChar modeLetter;     // 'L', 'G', 'S', 'A', '-' or '+'
    TimeArray universal;
    QString name;         // trimmed; cut to 24 characters here
    QChar sexOrKind;      // 'M', 'F', 'O' or a chart-kind letter
    QString cityLine;     // coordinate code (11) + city name
    QString countryCode;
    QString regionCode;
};

QString BuildChartRecord(const NewChartEntry& entry);

// Sex item 0..2 of a birth chart ("MFO"), or the letter of kind item 1.. ('E', 'I', 'H', 'D').
QChar SexOrKindLetter(int sexItem, int kindItem);

// The database lines after saving Record, when it replaces Edited (empty for a new chart).
QStringList StoreChartRecord(const QStringList& lines, const QString& record, const QString& edited);

// "Rectification/" + local time + kind letter + coordinates + ".dat".
QString RectificationFilePath(const QString& record);

// Moves the old chart's event file to the new chart's key; another chart's
// file already there is never replaced. Nothing to move is no error.
void MoveRectificationFile(const QString& oldRecord, const QString& newRecord);
