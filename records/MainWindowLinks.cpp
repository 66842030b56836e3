#include "records/MainWindowLinks.h"

#include "foundation/HelpText.h"
#include "foundation/Unit6Help.h"
#include "platform/Processes.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDir>

ChartWindowLinks ChartLinks = [] {
    ChartWindowLinks links;
    links.startNewInstance = [] { StartProgram(QCoreApplication::applicationFilePath(), {}); };
    return links;
}();

void OpenHelpTopic(const QString& topic, const QString& caption)
{
    if (Form6 != nullptr) {
        Form6->OpenHelp(topic, caption);
        return;
    }
    ShellOpen(QDir::current().absoluteFilePath(HelpTopicPath(topic)));
}
