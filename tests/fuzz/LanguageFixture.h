#pragma once
// A language the user added ("Languages/Added/"), read as it stands, beside the shipped English
// files that stand in for what it lacks.

#include "FuzzSupport.h"

#include "foundation/Folders.h"
#include "foundation/Language.h"

inline const QString AddedLanguageFolder = QStringLiteral("Languages/Added/");

inline void PlaceLanguageFixture()
{
    static bool placed = false;
    if (placed)
        return;
    placed = true;
    PrepareEnglishTexts();
    for (const char* file : {"Strings/Main.txt", "Strings/Stars.txt", "Strings/Errors.txt", "Pattern.dat"}) {
        const QString path = QStringLiteral("Languages/English/") + QLatin1String(file);
        PlaceFixtureFile(path, FactoryFileBytes(path));
        PlaceFixtureFile(AddedLanguageFolder + QLatin1String(file), FactoryFileBytes(path));
    }
}

// Loads the sections as the start-up does with the added language as the interface language,
// then puts English back for the next input.
inline void LoadAddedLanguage(const std::function<void()>& use)
{
    LanguageFolder = AddedLanguageFolder;
    RunReader([&use] {
        LoadLanguageStrings(QStringLiteral("Added"), QStringLiteral("Main"));
        LoadLanguageStrings(QStringLiteral("Added"), QStringLiteral("Stars"));
        use();
    });
    LanguageFolder = QStringLiteral("Languages/English/");
    ResetDamagedLanguageReport();
}
