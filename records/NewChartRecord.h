#pragma once
// The chart record the new-chart window saves.

#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>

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
