#pragma once
// A temporary settings tree with the interface language read from the
// source tree: the settings windows open on it without the main window.

#include "calculation/SettingsTree.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QListWidget>

inline void UseSourceLanguage(const QString& language)
{
    LanguageName = language;
    LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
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
    static void SelectKinds(QListWidget* list, const QList<int>& rows)
    {
        list->clearSelection();
        for (const int row : rows)
            list->setCurrentRow(row, QItemSelectionModel::Select);
    }
    // The kinds' files hold the lines, byte for byte alike, and pass the check.
    void ExpectKindFiles(const QString& kind, const QString& letters, const QStringList& lines,
                         bool (*isValid)(const QString&))
    {
        const QByteArray first = FileBytes(UserFile(kind, letters.at(0)));
        EXPECT_EQ(ReadTextLines(UserFile(kind, letters.at(0))), lines);
        for (const QChar letter : letters) {
            EXPECT_EQ(FileBytes(UserFile(kind, letter)), first) << letter.toLatin1();
            EXPECT_TRUE(isValid(UserFile(kind, letter))) << letter.toLatin1();
        }
    }
    // A kind's file that no write can replace: a folder stands in its place.
    void BlockFile(const QString& kind, QChar letter)
    {
        QFile::remove(UserFile(kind, letter));
        QDir().mkpath(UserFile(kind, letter));
    }
};
