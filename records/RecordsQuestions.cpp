/*
 * Shows a two-button dialog and returns true only for result 0, the place of Yes in the list.
 */
#include "records/RecordsQuestions.h"

#include "foundation/Language.h"
#include "platform/MessageDialog.h"

bool AskRecordsQuestion(const QString& text)
{
    const QString yes = DialogButtonCaptions.value(0, QStringLiteral("Yes"));
    const QString no = DialogButtonCaptions.value(1, QStringLiteral("No"));
    return RunMessageDialog({ProgramTitle, text, {yes, no}, 0}) == 0;
}
