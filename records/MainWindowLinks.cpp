/*
 * Defines the shared window links and routes help requests; without Form6, the topic's path is
 * resolved against the current directory.
 */
#include "records/MainWindowLinks.h"

#include "foundation/HelpText.h"
#include "foundation/Unit6Help.h"
#include "platform/Shell.h"

#include <QDir>

ChartWindowLinks ChartLinks;

void OpenHelpTopic(const QString& topic, const QString& caption)
{
    if (Form6 != nullptr) {
        Form6->OpenHelp(topic, caption);
        return;
    }
    ShellOpen(QDir::current().absoluteFilePath(HelpTopicPath(topic)));
}
