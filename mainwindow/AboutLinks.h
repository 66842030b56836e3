#pragma once
// What the about box links to besides the licence: the maker's web page and
// mail address, only when a settings file names them (none ships).

#include <QString>
#include <QStringList>

inline const QString AboutLinksFile = QStringLiteral("About.dat");
inline const QString LicenceAddress = QStringLiteral("https://www.gnu.org/licenses/agpl-3.0.html");

struct AboutLinks {
    QString Web;  // an http or https address, or empty
    QString Mail; // a mail address, or empty
};

// Line 1 the web address, line 2 the mail address; anything that is not an
// address of its kind is left out rather than shown as a dead link.
AboutLinks ParseAboutLinks(const QStringList& lines);
AboutLinks ReadAboutLinks(const QString& settingsFolder);
// The mail link with the program in the subject.
QString MailLink(const QString& address);
