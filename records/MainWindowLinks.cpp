#include "records/MainWindowLinks.h"

#include "mainwindow/Folders.h"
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
    if (ChartLinks.openHelp) {
        ChartLinks.openHelp(topic, caption);
        return;
    }
    ShellOpen(QDir::current().absoluteFilePath(LanguageFolder + QStringLiteral("Help/") + topic
                                               + QStringLiteral(".html")));
}
