#pragma once
// A temporary settings tree with the interface language read from the
// source tree: the settings windows open on it without the main window.

#include "calculation/SettingsTree.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/utils/TextFiles.h"

#include <QDir>

inline void UseSourceLanguage(const QString& language)
{
    LanguageName = language;
    LanguageFolder = QStringLiteral(ZORVANE_SOURCE_DIR "/data/Languages/") + language + QLatin1Char('/');
    LoadLanguageStrings(language, QStringLiteral("Main"));
}

class SettingsWindowTest : public SettingsTreeTest {
protected:
    void SetUp() override
    {
        SettingsTreeTest::SetUp();
        UseSourceLanguage(QStringLiteral("English"));
    }
    // An external folder holding the user's files of the given kinds.
    QString ExternalFolderWith(const QString& kind, const QString& letters)
    {
        const QString folder = Folder.path() + QStringLiteral("/External");
        QDir().mkpath(folder);
        for (const QChar letter : letters)
            QFile::copy(UserFile(kind, letter), folder + QLatin1Char('/') + letter + QStringLiteral(".dat"));
        return folder;
    }
    // A kind's file that no write can replace: a folder stands in its place.
    void BlockFile(const QString& kind, QChar letter)
    {
        QFile::remove(UserFile(kind, letter));
        QDir().mkpath(UserFile(kind, letter));
    }
};
