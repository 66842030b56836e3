/*
 * Supplies the widget-free part of the help: file paths, link targets, zoom, HTML escaping and the
 * page for translation. BuildTranslationPage makes the lines and WriteTranslationPage stores them.
 * Language files are found through LanguageFolder at each call, so a change of language takes
 * effect at once.
 */
#include "foundation/HelpText.h"

#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"

#include <QDir>
#include <QFileInfo>

QString HelpTopicPath(const QString& topic)
{
    return LanguageFolder + QStringLiteral("Help/") + topic + QStringLiteral(".htm");
}

HelpLinkTarget ResolveHelpLink(const QUrl& link, const QString& shownFile)
{
    if (!link.isValid() || link.isEmpty())
        return {};
    const QString scheme = link.scheme().toLower();
    // No scheme means a path, absolute or relative to the shown page; web and mail addresses leave
    // here for the desktop.
    if (!scheme.isEmpty() && scheme != QLatin1String("file"))
        return {HelpLinkTarget::Kind::External, link.toString()};
    const QString path = link.isLocalFile() ? link.toLocalFile() : link.path();
    if (path.isEmpty())
        return {}; // an anchor of the page shown
    // Relative paths start from the folder of the shown page: "b.htm" in "Help/a.htm" leads to
    // "Help/b.htm", made absolute.
    const QString resolved = QFileInfo(path).isAbsolute()
                                 ? path
                                 : QDir::cleanPath(QFileInfo(shownFile).absoluteDir().filePath(path));
    const QString suffix = QFileInfo(resolved).suffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return {HelpLinkTarget::Kind::HelpFile, resolved};
    return {HelpLinkTarget::Kind::External, QUrl::fromLocalFile(resolved).toString()};
}

int HelpZoomPercent(int scaleIndex, double dpiFactor)
{
    // Scale 2 at a factor of 1.25 gives 120 / 1.25 = 96 percent. dpiFactor must not be 0.
    return RoundToInt((10.0 * scaleIndex + 100.0) / dpiFactor);
}

QString EscapeHtml(const QString& text)
{
    return text.toHtmlEscaped();
}

QString ReplaceTokens(const QString& page, const QHash<QString, QString>& values)
{
    const QString open = QStringLiteral("{{");
    const QString close = QStringLiteral("}}");
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = page.indexOf(open, from);
        // Without an opening or closing mark the loop ends and the rest is copied as it is.
        const qsizetype end = start < 0 ? -1 : page.indexOf(close, start + open.size());
        if (end < 0)
            break;
        const auto value = values.constFind(page.mid(start + open.size(), end - start - open.size()));
        if (value == values.constEnd()) {
            // Not a token of ours: keep its first brace and look again after it.
            result += page.mid(from, start + 1 - from);
            // Moving on by one brace finds a token that starts later: in "{{{NAME}}" the first try
            // reads "{NAME", the second finds NAME and the extra brace stays.
            from = start + 1;
            continue;
        }
        result += page.mid(from, start - from) + *value;
        from = end + close.size();
    }
    return result + page.mid(from);
}

QStringList BuildTranslationPage(const QStringList& textLines, int widthPx, int scaleIndex)
{
    // The icon links lead to ../Images, so they work only from a folder that lies beside Images.
    QStringList page = {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
        QStringLiteral("  <link rel=\"shortcut icon\" href=\"../Images/Shortcut.ico\" type=\"image/x-icon\">"),
        QStringLiteral("  <link rel=\"icon\" href=\"../Images/Shortcut.ico\" type=\"Image/x-icon\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<center>"),
        QStringLiteral("<table width=\"%1\">").arg(widthPx),
        QStringLiteral("  <tr>"),
        QStringLiteral("    <td>"),
        QStringLiteral("      <font style=\"font-family: verdana; font-size: %1px; line-height: 1.35\">")
            .arg(scaleIndex + 13),
    };
    for (const QString& line : textLines)
        page << EscapeHtml(TrimRight(line)) + QStringLiteral("<br>");
    page << QStringLiteral("      </font>") << QStringLiteral("    </td>") << QStringLiteral("  </tr>")
         << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return page;
}

void WriteTranslationPage(const QString& path, const QStringList& page)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        ThrowFileError(folder);
    WriteTextLines(path, page);
}

QString LanguageSectionLine(const QString& section, int line)
{
    // Reads the file directly and leaves the shared section cursor alone. A line number past the
    // end gives an empty string.
    const QStringList lines =
        ReadTextLines(LanguageFolder + QStringLiteral("Strings/") + section + QStringLiteral(".txt"));
    return TrimRight(lines.value(line - 1));
}
