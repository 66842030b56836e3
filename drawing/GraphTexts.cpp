/*
 * Holds two chart-drawing messages with built-in English texts and overwrites them from the
 * language section when that section opens.
 */
#include "drawing/GraphTexts.h"

#include "foundation/Language.h"

QString MsgImageMissing =
    QStringLiteral("The picture %1 is missing or damaged; an empty frame is drawn in its place.");
QString MsgPngNotSaved = QStringLiteral("The picture could not be saved as %1.");

namespace {

void TakeLine(QString& target)
{
    // The line is consumed even when it lacks "%1", so the next message still gets its own line.
    const QString line = NextLanguageLine();
    if (line.contains(QStringLiteral("%1")))
        target = line;
}

} // namespace

void LoadGraphTexts()
{
    if (!OpenLanguageSection(QStringLiteral("Graph")))
        return;
    TakeLine(MsgImageMissing);
    TakeLine(MsgPngNotSaved);
}
