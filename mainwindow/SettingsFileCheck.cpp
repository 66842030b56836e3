/*
 * Picks the check for a settings file from its relative path and runs it on the lines.
 */
#include "mainwindow/SettingsFileCheck.h"

#include "calculation/ChartSettings.h"
#include "calculation/ForecastHighlight.h"
#include "calculation/HorarySettings.h"
#include "calculation/OrbSettings.h"
#include "calculation/SettingsLineChecks.h"
#include "drawing/AspectPairs.h"
#include "drawing/Palette.h"
#include "mainwindow/ReplaceableSettings.h"

bool IsAcceptedSettingsFile(const QString& relative, const QStringList& lines)
{
    // Folders are matched by prefix, with forward slashes and exact case. The slash keeps the
    // files in "Highlight/" apart from the single file "Highlight.dat", which has a check of its
    // own.
    if (relative.startsWith(QStringLiteral("Orbs/")))
        return IsValidOrbSettingsLines(lines);
    if (relative.startsWith(QStringLiteral("Chart/")))
        return IsValidChartSettingsLines(lines);
    if (relative.startsWith(QStringLiteral("Highlight/")))
        return IsPairHighlightSetLines(lines);
    if (relative == QStringLiteral("Palette.dat"))
        return PaletteOfLines(lines).has_value();
    if (relative == HoraryFileName)
        return IsValidHorarySettings(lines);
    if (relative == QStringLiteral("Highlight.dat"))
        return IsValidHighlightSettings(lines);
    // Names matched by no case above go to the main window's check.
    return IsValidMainSettingsLines(relative, lines);
}
