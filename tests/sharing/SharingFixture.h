#pragma once
// A data folder of its own for each test, with the factory settings tree
// copied in (the checks read the labels of its "Default" copies), and a
// second folder to share through. The folders and the settings folder are
// set back afterwards.

#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "records/TempDataFolder.h"
#include "support/CopyTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every file below Root: its path below Root and its bytes.
inline QMap<QString, QByteArray> TreeBytes(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files[QDir(root).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

class SharingFolders : public TempDataFolder {
protected:
    void SetUp() override
    {
        TempDataFolder::SetUp();
        SavedSettings = SettingsFolder;
        ASSERT_TRUE(CopyTree(SourceTreeDataFolder() + QStringLiteral("/Settings"), DataFolder + QStringLiteral("Settings")));
        SettingsFolder = DataFolder + QStringLiteral("Settings/");
    }
    void TearDown() override
    {
        SettingsFolder = SavedSettings;
        TempDataFolder::TearDown();
    }
    void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir Shared;
    QString SavedSettings;
};
