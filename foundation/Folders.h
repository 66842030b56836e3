#pragma once
// Folders every subsystem builds its data paths from, relative to the
// working directory (the user's data folder). The main window sets them at
// start-up; the defaults are the factory layout.

#include <QString>

extern QString SettingsFolder;    // "Settings/"
extern QString LanguageFolder;    // "Languages/<LanguageName>/"
extern QString ReportFolder;      // the interpretation texts of the language
extern QString HighlightFolder;   // aspect-pair highlight sets
extern QString PlanetImageFolder; // glyph images of the points
extern QString AspectImageFolder; // glyph images of the aspects

// LanguageFolder for a language name.
QString LanguageFolderOf(const QString& languageName);
