/*
 * Returns count strings read in sequence from the opened section, all empty when it is not found.
 */
#include "records/SectionTexts.h"

#include "foundation/Language.h"

QStringList LoadSectionTexts(const QString& section, int count)
{
    QStringList texts;
    const bool found = OpenLanguageSection(section);
    for (int i = 0; i < count; ++i)
        texts << (found ? NextLanguageLine() : QString());
    return texts;
}
