#pragma once
// Data folders for tests: a fresh temporary one, or the factory tree read in
// place (never written). DataFolder and LanguageFolder are restored afterwards.

#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "records/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempDataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        SavedData = DataFolder;
        SavedLanguage = LanguageFolder;
        DataFolder = Dir.path() + QLatin1Char('/');
        LanguageFolder = DataFolder + QStringLiteral("Languages/English/");
    }
    void TearDown() override
    {
        DataFolder = SavedData;
        LanguageFolder = SavedLanguage;
    }
    // Writes Lines to Path below the data folder, creating its folders.
    void Write(const QString& path, const QStringList& lines)
    {
        QDir().mkpath(QFileInfo(DataFolder + path).path());
        WriteTextLines(DataFolder + path, lines);
    }
    QStringList Read(const QString& path) { return ReadTextLines(DataFolder + path); }

    QTemporaryDir Dir;
    QString SavedData;
    QString SavedLanguage;
};

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override
    {
        Saved = DataFolder;
        DataFolder = (SourceTreeDataFolder() + QStringLiteral("/"));
    }
    void TearDown() override { DataFolder = Saved; }
    QString Saved;
};
