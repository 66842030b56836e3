#pragma once
// What the help window and the text viewer share apart from their widgets:
// where a clicked link leads, the zoom of the text, and the plain HTML page
// written for a browser's translator.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

// A help topic's file in the language folder (HTML, by the topic's base name).
QString HelpTopicPath(const QString& topic);

struct HelpLinkTarget {
    enum class Kind { None, HelpFile, External };
    Kind kind = Kind::None;
    QString target; // a local file path, or the address for the desktop's opener
};

// Where a link clicked in a text shown from ShownFile leads: a link to
// another local HTML file opens in the same window, every other address
// (web pages, mail) with the desktop's default program. An anchor within the
// shown page leads nowhere new.
HelpLinkTarget ResolveHelpLink(const QUrl& link, const QString& shownFile);

// Zoom of the help text in percent at an interface scale.
int HelpZoomPercent(int scaleIndex, double dpiFactor);

// "<", ">", "&" and '"' as HTML entities, so that a text shows as written in
// a page's text and in a quoted attribute alike.
QString EscapeHtml(const QString& text);
// A page template with every "{{NAME}}" whose NAME Values holds replaced by
// its value, in one pass: an inserted text is never searched again, so a text
// that looks like a token stays as written. Other tokens are kept.
QString ReplaceTokens(const QString& page, const QHash<QString, QString>& values);
// The page that the export for translation writes: the text's lines, each
// escaped and followed by "<br>", in a fixed table of the given pixel width.
QStringList BuildTranslationPage(const QStringList& textLines, int widthPx, int scaleIndex);
// Writes the page to Path, creating its folder when missing; fails with the
// file error when it cannot.
void WriteTranslationPage(const QString& path, const QStringList& page);

// Line Line (from 1) of a section file of the current language, for texts a
// window shows before the window that owns the section exists.
QString LanguageSectionLine(const QString& section, int line);
