/*
 * Defines the shared data folders with their English defaults. Each ends in a slash, so file names
 * can be appended directly; LanguageFolderOf("German") gives "Languages/German/".
 */
#include "foundation/Folders.h"

QString SettingsFolder = QStringLiteral("Settings/");
QString LanguageFolder = QStringLiteral("Languages/English/");
QString ReportFolder = QStringLiteral("Languages/English/Report/");
QString HighlightFolder = QStringLiteral("Settings/Highlight/");
QString PlanetImageFolder = QStringLiteral("Images/Planets/");
QString AspectImageFolder = QStringLiteral("Images/Aspects/");

QString LanguageFolderOf(const QString& languageName)
{
    return QStringLiteral("Languages/") + languageName + QLatin1Char('/');
}
