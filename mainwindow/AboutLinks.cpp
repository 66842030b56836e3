/*
 * Turns the first two lines of a settings file into the about box's links, keeping each only if it
 * passes a form check, so a missing file, a short file or a malformed line yields empty strings.
 */
#include "mainwindow/AboutLinks.h"

#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

AboutLinks ParseAboutLinks(const QStringList& lines)
{
    AboutLinks links;
    const QString web = Trim(lines.value(0));
    const QUrl url(web, QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        && !url.host().isEmpty())
        links.Web = web;
    const QString mail = Trim(lines.value(1));
    // Barring ? and & keeps an address from adding fields to the link that MailLink joins
    // unescaped.
    static const QRegularExpression mailPattern(QStringLiteral("^[^@\\s?&]+@[^@\\s?&]+\\.[^@\\s?&]+$"));
    if (mailPattern.match(mail).hasMatch())
        links.Mail = mail;
    return links;
}

AboutLinks ReadAboutLinks(const QString& settingsFolder)
{
    const QString path = JoinPath(settingsFolder, AboutLinksFile);
    if (!QFileInfo::exists(path))
        return {};
    return ParseAboutLinks(ReadTextLines(path));
}

QString MailLink(const QString& address)
{
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=Zorvane");
}
