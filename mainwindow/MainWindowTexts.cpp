/*
 * Takes one message from the language section, leaving the text unchanged when the section does
 * not open.
 */
#include "mainwindow/MainWindowTexts.h"

#include "foundation/Language.h"

QString MsgChartRecordDamaged;

void LoadMainWindowTexts()
{
    if (!OpenLanguageSection(QStringLiteral("MainWindow")))
        return;
    MsgChartRecordDamaged = NextLanguageLine();
}
