/*
 * Fetches a language section as a list of lines and picks texts from it by fixed numbers counted
 * from 1; a missing section or line gives an empty text.
 */
#include "forecasts/ForecastTexts.h"

#include "calculation/ForecastHighlight.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

QStringList ReadLanguageSection(const QString& section)
{
    return OpenLanguageSection(section) ? LanguageSectionLines : QStringList();
}

QString SectionLine(const QStringList& lines, int number) { return TrimRight(lines.value(number - 1)); }

QStringList HighlightKindNames(const QStringList& forecastLines)
{
    QStringList names;
    for (int i = 0; i < HighlightKindCount; ++i)
        names << SectionLine(forecastLines, KindNamesLine + i);
    return names;
}
