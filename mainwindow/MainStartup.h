#pragma once
// The main window's start-up and shutdown work on files and settings, apart
// from the window itself: reading and writing the main settings files into
// the globals, the interface language and scale chosen at start, the
// hand-off file of another instance and the temporary files removed at close.

#include "mainwindow/MainSettings.h"

#include <QString>
#include <QStringList>

// Reads every main settings file into the globals, in start-up order: "Main",
// "ChartPosition", "Finding", "Coordinator", "Help" (the factory copy after a
// geometry reset), "Average" and its factory copy, "AspectDisplay".
void LoadMainSettingsFiles();

// "Main.dat" as the globals and the given window geometry make it.
MainFileSettings CurrentMainSettings(const QString& windowStateText, const WindowBounds& bounds);

// Writes the settings the program changes while it runs, in close order:
// "Main", "Help", "AspectDisplay", "ChartPosition", "Finding"; each file only
// when this instance changed one of its values since it read or wrote it,
// and then only those values, so that another instance on the same data
// folder keeps what it changed. "CurrentLocation" is written when it is
// chosen, never here.
void SaveMainSettingsFiles(const MainFileSettings& main);

// What a scale change leaves for the next start: "Main.dat" with the new
// scale and the geometry reset, the factory window geometry in "Help.dat",
// and the menu font size of the new scale.
void WriteScaleReset(int newScaleIndex);

// Writes everything a restart for another language or scale needs, before
// the new instance starts: all settings as they are now (with the new
// language), and for a scale the reset the next start expects. ItemName is
// the menu item's name: a language folder or "Scale" + index. False, with
// nothing written, when the item names what is in use already.
bool PrepareRestart(const QString& itemName, const MainFileSettings& current);

// "en", "ru" or "uk" by the first two letters of the language folder's name.
QString LanguageCodeOf(const QString& languageName);
// Size of the glyph images for a scale: 12, 14 or 16.
int GlyphImageSize(int scaleIndex);
// Sets the folders that depend on the language and the scale.
void SetLanguageAndImageFolders(const QString& languageName, int scaleIndex);

// The language folders, by name, in the order the file system lists them.
QStringList LanguageFolderNames();

// Reads the horary settings into LoadedHorarySettings, so that every chart
// marks the critical degrees; a file that IsValidHorarySettings does not
// accept is kept aside and replaced by the factory copy, as every settings
// file is, and a valid one is kept whatever its length.
void EnsureHorarySettings();

// The text another instance handed over in "OpenChart" (a chart record or
// "UserGuide"), trimmed; the file is removed. Empty when there is none.
QString TakeHandOffText();
void WriteHandOffText(const QString& text);

// Removes the updater request, the tables hand-off and the animation's copy
// of the predisposition rules.
void DeleteTemporaryFiles();
// Removes the user's copies of shipped report texts that were never edited
// (the same last-write time or the same content as the shipped text).
void CleanUnchangedReportCopies();
