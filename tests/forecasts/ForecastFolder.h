#pragma once
// A temporary data folder with the shipped settings and a few time regions,
// the folders pointed at it while a test runs, and chart records of people to
// forecast for. Message boxes are collected, not shown.

#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "platform/MessageDialog.h"
#include "records/ChartRecord.h"
#include "support/CopyTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void CopyFileInto(const QString& source, const QString& target)
{
    QDir().mkpath(QFileInfo(target).path());
    ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

// A person born at noon UT of the stamp's day in London (or at Coordinates).
inline QString PersonRecord(const QString& name, const QString& universal = QStringLiteral("19850412120000"),
                            const QString& coordinates = QStringLiteral("51N30000W07"),
                            const QString& countryRegion = QStringLiteral("gb01"))
{
    return MakeChartRecord(universal, QLatin1Char('L'), universal, name, QLatin1Char('F'),
                           coordinates + countryRegion + QStringLiteral("Test"));
}

// Born 7 July 1985 at noon UT in London: the Sun near 15° Cancer, where
// Jupiter turns direct in March 2026.
inline QString Anna() { return PersonRecord(QStringLiteral("Anna"), QStringLiteral("19850707120000")); }

// London as a chart record gives a place.
inline const QString London = QStringLiteral("51N30000W07gb01London");

class ForecastFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        SavedData = DataFolder;
        SavedSettings = SettingsFolder;
        DataFolder = Folder.path() + QLatin1Char('/');
        SettingsFolder = DataFolder + QStringLiteral("Settings/");
        const QString factory = (SourceTreeDataFolder() + QStringLiteral("/"));
        ASSERT_TRUE(CopyTree(factory + QStringLiteral("Settings/"), SettingsFolder));
        for (const QString& region : {QStringLiteral("GB-London"), QStringLiteral("NO-Oslo"), QStringLiteral("UA-Kyiv")}) {
            const QString file = QStringLiteral("TRData/timeregions/") + region + QStringLiteral(".tr");
            CopyFileInto(factory + file, DataFolder + file);
        }
        for (const QString& country : {QStringLiteral("gb"), QStringLiteral("no")}) {
            const QString file = QStringLiteral("TRData/") + country + QStringLiteral("/regions.dat");
            CopyFileInto(factory + file, DataFolder + file);
        }
        SetMessageDialogHook([this](const MessageRequest& request) {
            Messages << request.text;
            return 0;
        });
    }
    void TearDown() override
    {
        DataFolder = SavedData;
        SettingsFolder = SavedSettings;
        SetMessageDialogHook([](const MessageRequest& request) {
            ADD_FAILURE() << "Unexpected message box: " << request.text.toStdString();
            return 0;
        });
    }

    QString SettingsFile(const QString& name) const { return SettingsFolder + name; }

    QTemporaryDir Folder;
    QString SavedData;
    QString SavedSettings;
    QStringList Messages;
};

// The same with the shipped texts of an interface language loaded (English
// until a test asks for another).
class ForecastLanguageFolder : public ForecastFolder {
protected:
    void SetUp() override
    {
        ForecastFolder::SetUp();
        SavedLanguage = LanguageFolder;
        UseLanguage(QStringLiteral("English"));
    }
    void TearDown() override
    {
        LanguageFolder = SavedLanguage;
        ForecastFolder::TearDown();
    }
    void UseLanguage(const QString& language)
    {
        LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
        LoadLanguageStrings(language, QStringLiteral("Main"));
    }
    QString SavedLanguage;
};
