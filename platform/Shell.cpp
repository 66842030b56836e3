/*
 * Opens a target through the desktop, or through a hook held in a function-local static when one
 * is installed, and finds the desktop folder.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace {

ShellOpenHook& ShellHook()
{
    static ShellOpenHook hook;
    return hook;
}

bool IsWebAddress(const QString& target)
{
    // A Windows path such as "C:/a" parses with the scheme "c", so having a scheme isn't enough;
    // only these four count, and other targets are treated as local paths.
    const QString scheme = QUrl(target).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("mailto") || scheme == QLatin1String("file");
}

} // namespace

void SetShellOpenHook(ShellOpenHook hook)
{
    ShellHook() = std::move(hook);
}

ShellOpenHook CurrentShellOpenHook()
{
    return ShellHook();
}

void ShellOpen(const QString& target)
{
    if (ShellHook()) {
        ShellHook()(target);
        return;
    }
    const QUrl url = IsWebAddress(target) ? QUrl(target) : QUrl::fromLocalFile(QDir(target).absolutePath());
    QDesktopServices::openUrl(url);
}

QString GetDesktopFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The home folder stands in when the platform reports no desktop.
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
