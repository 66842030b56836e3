#pragma once
// The picture of the distances table: for the selected point, one row per
// other point with the distance in longitude, to the antiscion, and the
// difference and sum of the declinations; a cell whose aspect the chart
// holds carries the aspect's glyph and colour.

#include "drawing/DrawingKit.h"
#include "tables/DistanceTable.h"

#include <QChar>
#include <QImage>
#include <QString>
#include <QStringList>

struct DistanceTableInput {
    QChar Kind = QLatin1Char('N');
    QStringList Aspects;
    QStringList ApplyingStyles;
    QStringList SeparatingStyles;
    DistanceArrays Arrays;
    // The technique's moment of a moving chart ("12.03.2026, 14:00").
    QString Moment;
};

// The point's full name, and for a moving chart the technique and moment.
QString DistanceCaption(QChar Kind, int SelectedPoint, const QString& Moment);

// Style printable for a printable page; monochrome pages write the plain
// distances black, aspect cells keep their colour.
QImage DrawDistanceTable(const PageStyle& Style, const DistanceTableInput& Input, int SelectedPoint);
