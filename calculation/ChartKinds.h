#pragma once
// Groups of chart kinds (letters of ChartKindLetters) that the main window
// treats alike.

#include "calculation/ChartSettings.h"

#include <QString>

// Kinds whose first chart is drawn together with a second one.
inline const QString DoubleChartKinds = QStringLiteral("YBU");
// Kinds whose aspect list comes from a forecast window, not from the chart itself.
inline const QString MovingChartKinds = QStringLiteral("TPWAXZ");
// Record letters that are forecast techniques rather than a person's sex.
inline const QString TechniqueKindLetters = QStringLiteral("GJTPWAXZ");

inline bool IsKindIn(QChar kind, const QString& kinds)
{
    return !kind.isNull() && kinds.contains(kind);
}
