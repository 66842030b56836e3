#pragma once
// A user data folder copied from the factory tree (the parts the main window
// reads, the country list, and the time regions of Greenwich and Kyiv) and made the working
// directory for the length of a test.

#include "foundation/StartupState.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/MainSettings.h"
#include "mainwindow/Unit1Main.h"
#include "support/CopyTree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A woman's natal chart and a man's, both born in Kyiv: the two charts of a synastry page.
inline const QString NatalRecord = QStringLiteral("19800101110000G19800101110000")
                                 + PadRightTo(QStringLiteral("Page person"), 24) + QStringLiteral("F50N27030E31ua01Kyiv");
inline const QString PartnerRecord = QStringLiteral("19950115063000L19950115043000")
                                   + PadRightTo(QStringLiteral("Partner"), 24) + QStringLiteral("M50N27030E31ua01Kyiv");

// A chart of the given kind letter, born in Kyiv.
inline QString RecordOfKind(QChar letter)
{
    return QStringLiteral("19800101120000G19800101110000") + PadRightTo(QStringLiteral("Kind test"), 24) + letter
         + QStringLiteral("50N27030E31ua0QKyiv");
}

class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Previous = QDir::currentPath();
        const QString factory = FactoryDataFolder() + QLatin1Char('/');
        for (const char* folder : {"Settings", "Ephemeris", "Languages", "Images", "Samples", "TRData/gb", "TRData/ua"})
            ASSERT_TRUE(CopyTree(factory + QLatin1String(folder), Dir.filePath(QLatin1String(folder)))) << folder;
        QDir().mkpath(Dir.filePath(QStringLiteral("TRData/timeregions")));
        for (const char* file : {"timeregions/GB-London.tr", "timeregions/UA-Kyiv.tr", "countries.dat"})
            ASSERT_TRUE(QFile::copy(factory + QStringLiteral("TRData/") + QLatin1String(file),
                                    Dir.filePath(QStringLiteral("TRData/") + QLatin1String(file))));
        QDir::setCurrent(Dir.path());
        DataFolder.clear();
        SkipSaveOnClose = false;
        ChartKind = QLatin1Char('C');
    }
    void TearDown() override { QDir::setCurrent(Previous); }

    std::unique_ptr<TForm1> Start()
    {
        auto form = std::make_unique<TForm1>();
        Form1 = form.get();
        return form;
    }
    // The language (and page scale) the next main window starts with.
    void UseLanguage(const QString& language, int scale = 0)
    {
        MainFileSettings settings = ReadMainSettings(QStringLiteral("Settings/"));
        settings.LanguageName = language;
        settings.ScaleIndex = scale;
        WriteMainSettings(QStringLiteral("Settings/"), settings);
    }
    void Stop(std::unique_ptr<TForm1>& form)
    {
        form->close();
        Form1 = nullptr;
        form.reset();
    }

    QTemporaryDir Dir;
    QString Previous;
};
