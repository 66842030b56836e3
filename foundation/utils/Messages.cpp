#include "foundation/utils/Messages.h"

#include "foundation/Language.h"
#include "platform/MessageDialog.h"

void ShowMsg(const QString& text)
{
    RunMessageDialog({ProgramTitle, text, {QStringLiteral("OK")}, 0});
}
