#include "foundation/utils/Messages.h"

#include "platform/MessageDialog.h"

QString ProgramTitle()
{
    return QStringLiteral("Zorvane");
}

void ShowMsg(const QString& text)
{
    RunMessageDialog({ProgramTitle(), text, {QStringLiteral("OK")}, 0});
}
