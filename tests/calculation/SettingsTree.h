/*
 * Gives each test its own copy of the shipped settings, so it can edit or delete user and factory
 * files without touching the source tree. SetUp copies the files, redirects the global
 * SettingsFolder and collects message texts; TearDown undoes the redirection.
 */
#pragma once
// A temporary copy of the shipped chart and orb settings with SettingsFolder
// pointed at it while a test runs; message boxes are collected, not shown.

#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "platform/MessageDialog.h"
#include "support/CopyTree.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SettingsTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        const QString factory = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
        for (const QString& kind : {QStringLiteral("Chart"), QStringLiteral("Orbs")})
            ASSERT_TRUE(CopyTree(factory + kind, Folder.path() + QStringLiteral("/Settings/") + kind));
        SavedSettingsFolder = SettingsFolder;
        // The trailing slash is required, because the path helpers append the kind directly.
        SettingsFolder = Folder.path() + QStringLiteral("/Settings/");
        SetMessageDialogHook([this](const MessageRequest& request) {
            Messages << request.text;
            return 0;
        });
    }
    void TearDown() override
    {
        SettingsFolder = SavedSettingsFolder;
        // The collecting hook holds a pointer to this fixture, so it must be replaced before the
        // fixture is destroyed. From here on, a message box counts as a test failure.
        SetMessageDialogHook([](const MessageRequest& request) {
            ADD_FAILURE() << "Unexpected message box: " << request.text.toStdString();
            return 0;
        });
    }

    QString UserFile(const QString& kind, QChar letter) const
    {
        return SettingsFolder + kind + QLatin1Char('/') + letter + QStringLiteral(".dat");
    }
    QString FactoryFile(const QString& kind, QChar letter) const
    {
        return SettingsFolder + kind + QStringLiteral("/Default/") + letter + QStringLiteral(".dat");
    }

    QTemporaryDir Folder;
    QString SavedSettingsFolder;
    QStringList Messages;
};
