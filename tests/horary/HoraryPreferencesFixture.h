/*
 * Gives each horary preferences test its own settings folder and the same starting state. SetUp
 * saves the global folders and loaded settings, points them at a temporary folder filled with
 * factory files, and loads English. TearDown puts the globals back, so tests can write and damage
 * the files without touching one another. The free functions switch the language and read names or
 * factory lines for comparison.
 */
#pragma once
// The horary preferences on a temporary settings folder holding the factory
// "Horary.dat" and its factory copy, with the interface language read from
// the source tree.

#include "calculation/HorarySettings.h"
#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "horary/HoraryStarList.h"
#include "records/WindowRendering.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void UseHoraryLanguage(const QString& language)
{
    LanguageName = language;
    LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
    LoadLanguageStrings(language, QStringLiteral("Main"));
    LoadLanguageStrings(language, QStringLiteral("Stars"));
}

// Keeps the order of the list, so two results are equal only if the same stars are marked in lists
// of the same order.
inline QStringList MarkedNames(const HoraryStarList& stars)
{
    QStringList names;
    for (const HoraryStarEntry& star : stars)
        if (star.Marked)
            names << star.Name;
    return names;
}

inline QStringList FactoryHoraryLines()
{
    return ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/Horary.dat")));
}

class HoraryFolderTest : public ::testing::Test {
protected:
    // The star list's places are the library's, found on its ephemeris path.
    static void SetUpTestSuite() { SetEphemerisPath(); }
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        SavedSettingsFolder = SettingsFolder;
        SavedLanguageFolder = LanguageFolder;
        SavedLoaded = LoadedHorarySettings;
        // Must come before WorkingPath() is used, which builds its result from SettingsFolder on
        // each call.
        SettingsFolder = Folder.path() + QStringLiteral("/Settings/");
        QDir().mkpath(SettingsFolder + QStringLiteral("Default"));
        WriteTextLines(WorkingPath(), FactoryHoraryLines());
        WriteTextLines(SettingsFolder + QStringLiteral("Default/") + HoraryFileName, FactoryHoraryLines());
        UseHoraryLanguage(QStringLiteral("English"));
        LoadedHorarySettings = ReadHorarySettings(WorkingPath());
    }
    void TearDown() override
    {
        SettingsFolder = SavedSettingsFolder;
        LoadedHorarySettings = SavedLoaded;
        UseHoraryLanguage(QStringLiteral("English"));
        // Comes last because UseHoraryLanguage sets LanguageFolder itself.
        LanguageFolder = SavedLanguageFolder;
    }
    QString WorkingPath() const { return SettingsFolder + HoraryFileName; }

    QTemporaryDir Folder;
    QString SavedSettingsFolder;
    QString SavedLanguageFolder;
    HorarySettings SavedLoaded;
};
