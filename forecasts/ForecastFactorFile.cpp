/*
 * Keeps the dialog's factor switches in one text line on disk. Loading and restoring read through
 * the same check, IsFactorFile, and trim the line; restoring then saves what it read, so the
 * factory switches pass the saving check as well.
 */
#include "forecasts/ForecastFactorFile.h"

#include "forecasts/ForecastSession.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"

namespace {

bool IsFactorFile(const QStringList& lines)
{
    return !lines.isEmpty() && IsFactorFlagsText(Trim(lines.first()));
}

// Needs at least one line, which IsFactorFile has tested by then.
QString FlagsOfLines(const QStringList& lines) { return Trim(lines.first()); }

} // namespace

QString ForecastFactorPath() { return SettingsFolder + QStringLiteral("Forecast.dat"); }

QString ForecastFactorFactoryPath() { return SettingsFolder + QStringLiteral("Default/Forecast.dat"); }

QString LoadForecastFactorFlags()
{
    return FlagsOfLines(ReadCheckedLines(ForecastFactorPath(), ForecastFactorFactoryPath(), IsFactorFile));
}

void SaveForecastFactorFlags(const QString& Flags)
{
    // Tested before writing, so malformed flags leave the file untouched.
    if (!IsFactorFlagsText(Flags))
        ThrowRangeError(QStringLiteral("forecast factors"));
    WriteTextLines(ForecastFactorPath(), {Flags});
}

QString RestoreDefaultForecastFactorFlags()
{
    const QString flags = FlagsOfLines(ReadCheckedLines(ForecastFactorFactoryPath(), IsFactorFile));
    SaveForecastFactorFlags(flags);
    return flags;
}
