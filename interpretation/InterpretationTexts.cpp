/*
 * Maps the lines of a language section onto named texts purely by position, and builds the
 * synastry menu captions from the relationship types.
 */
#include "interpretation/InterpretationTexts.h"

#include "interpretation/ReportTexts.h"
#include "records/SectionTexts.h"

InterpretationTexts ParseInterpretationTexts(const QStringList& lines)
{
    InterpretationTexts t;
    int line = 0;
    // Each call takes one line, so the order of the reads below is the file layout: 3 titles, 1
    // label, 19 captions and 10 messages make the 33 lines of InterpretationSectionLineCount. A
    // text added in the middle shifts those after it.
    const auto next = [&lines, &line] { return lines.value(line++); };
    for (QString& title : t.InterpretationTitles)
        title = next();
    t.SectionsLabel = next();
    for (int i = 0; i < ReportTopicCount; ++i)
        t.ReportSectionCaptions << next();
    for (QString* text : {&t.EditingInstructionsCaption, &t.NoFactorsText, &t.InterpretationText26,
                          &t.ImportFileCaption, &t.ImportAllFilesCaption, &t.CreateExternalFolderCaption,
                          &t.MsgExternalFolderCreated, &t.MsgNotExternalFolder, &t.SourceFileNotInFolder,
                          &t.AskReplaceEditedCopies})
        *text = next();
    return t;
}

InterpretationTexts LoadInterpretationTexts()
{
    return ParseInterpretationTexts(
        LoadSectionTexts(QStringLiteral("Interpretation"), InterpretationSectionLineCount));
}

QStringList SynastryMenuCaptions(const QStringList& relationshipTypes, const QString& manMark, const QString& womanMark)
{
    const QChar narrow(0x202F);
    const QString connector = QString(narrow) + QLatin1Char('+') + narrow;
    const QString love = relationshipTypes.value(1) + QLatin1Char(' ');
    // The order must stay that of the letters LMFCRIB, because the meaning window finds an entry
    // by the letter's position.
    return {love + manMark + connector + womanMark, love + manMark + connector + manMark,
            love + womanMark + connector + womanMark, relationshipTypes.value(2), relationshipTypes.value(3),
            relationshipTypes.value(4), relationshipTypes.value(5)};
}
