#pragma once
// A natal chart computed by the program's own pipeline, the English texts of
// the meaning window, and a report folder in a temporary directory whose
// sections are titled by their own keys, so that a page shows which keys a
// factor was looked up under.

#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "interpretation/InterpretationTexts.h"
#include "interpretation/MeaningDispatch.h"
#include "interpretation/MeaningTexts.h"
#include "foundation/StartupState.h"
#include "calculation/ChartPipeline.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Public birth data: Einstein (Ulm), Marie Curie (Warsaw).
inline ChartState ComputeNatalChart(const TimeArray& utc, double latitude, double longitude, QChar gender)
{
    ChartState chart;
    chart.TimeBasis = QLatin1Char('G');
    chart.ChartUtcStamp = ArrayToTimestamp(utc);
    chart.ChartTime = utc;
    chart.GeoPosition = {latitude, longitude};
    chart.ChartGender = gender;
    ChartRequest request;
    request.Kind = QLatin1Char('N');
    request.HouseSystem = 1;
    // The factory natal settings with every point shown, read from the
    // settings folder the fixture points at.
    ChartSettingsValues settings = LoadChartSettingsValue(QLatin1Char('N'));
    settings.PointFlags = QString(62, QLatin1Char('1'));
    settings.Topocentric = false;
    settings.Aberration = true;
    settings.NightBirth = false;
    settings.CuspOrbMinutes = 0;
    CalculateChart(chart, request, settings, LoadOrbSettingsValue(QLatin1Char('N')));
    return chart;
}

inline void UseMeaningLanguage(const QString& language)
{
    LanguageName = language;
    LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
    LoadLanguageStrings(language, QStringLiteral("Main"));
}

// Writes Lines as FileName of Folder, CR LF ended.
inline void WriteFixtureFile(const QString& folder, const QString& fileName, const QStringList& lines)
{
    QFile file(QDir(folder).filePath(fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// One section per key, its title "Key <key>" and its text "Text of <key>".
inline QStringList SectionsTitledByKey(const QStringList& keys)
{
    QStringList lines;
    for (const QString& key : keys)
        lines << QLatin1Char('[') + key + QStringLiteral("] Key ") + key << QStringLiteral("Text of ") + key << QString();
    return lines;
}

// The keys Key(p, i) of points First to Last, i from 1 to Last.
inline QStringList Keys(int firstPoint, int lastPoint, const std::function<QString(int, int)>& key, int last)
{
    QStringList keys;
    for (int p = firstPoint; p <= lastPoint; ++p)
        for (int i = 1; i <= last; ++i)
            keys << key(p, i);
    return keys;
}

// The modification time the shipped texts carry in a fixture.
inline const QDateTime ShippedTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);

inline void SetModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

class MeaningFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEphemerisPath();
        ChartPointFlags = QString(62, QLatin1Char('1'));
        TopocentricFlag = false;
        AberrationFlag = true;
        NightBirthFlag = false;
        HouseCuspOrb = 0;
        // the factory orbs, so that the charts have their aspects
        savedSettingsFolder = SettingsFolder;
        SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
        LoadOrbSettings(QLatin1Char('N'));
        UseMeaningLanguage(QStringLiteral("English"));
        texts = LoadMeaningTexts();
        captions = LoadInterpretationTexts();
        ASSERT_TRUE(dir.isValid());
        report = dir.path() + QStringLiteral("/Report/");
        QDir().mkpath(report);
        einstein = ComputeNatalChart({1879, 3, 14, 10, 50, 0}, 48.4, 10.0, QLatin1Char('M'));
        curie = ComputeNatalChart({1867, 11, 7, 10, 36, 0}, 52.25, 21.0, QLatin1Char('F'));
    }

    void TearDown() override
    {
        SettingsFolder = savedSettingsFolder;
        UseMeaningLanguage(QStringLiteral("English"));
    }

    MeaningSources Sources(QChar kind, const ChartState& first, const ChartState& second) const
    {
        MeaningSources s{first, second, false, kind, 0, Traditional, Modern, 0, 0, {}, report,
                         LegacyCodePage::Windows1252, false, texts, captions, {"", "M", "F"}};
        for (int p = 0; p <= BodyCount; ++p)
            s.AverageMotions << QStringLiteral("0.5000");
        return s;
    }
    MeaningDisplay Show(const QString& key, QChar kind = QLatin1Char('N'))
    {
        return BuildMeaningDisplay(key, Sources(kind, einstein, curie));
    }

    // Aries Mars, Taurus Venus, ... Pisces Jupiter; the modern co-rulers of Scorpio, Aquarius, Pisces.
    static constexpr SignTable Traditional = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
    static constexpr SignTable Modern = {0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 8, 9};

    QString savedSettingsFolder;
    QTemporaryDir dir;
    QString report;
    MeaningTexts texts;
    InterpretationTexts captions;
    ChartState einstein;
    ChartState curie;
};

// The written lines of a page, without gaps.
inline QStringList PageTexts(const MeaningPage& page)
{
    QStringList lines;
    for (const MeaningLine& line : page.Lines()) {
        if (line.LineKind != MeaningLine::Kind::Gap)
            lines << line.Text;
    }
    return lines;
}

// The same charts as the main window's, for the meaning window, which reads
// the chart shown in place; the main window's values come back afterwards.
class MeaningOnMainCharts : public MeaningFixture {
protected:
    void SetUp() override
    {
        MeaningFixture::SetUp();
        saved = {FirstChart, SecondChart};
        savedKind = ChartKind;
        savedFolders = {ReportFolder, DataFolder};
        savedRulers = {SignRulers, SignRulers2};
        savedAverages = AverageMotions;
        savedBounds = MeaningWindowBounds;
        AverageMotions = ReadAverageMotions(SettingsFolder, true);
        FirstChart = einstein;
        SecondChart = curie;
        ChartKind = QLatin1Char('N');
        SignRulers = Traditional;
        SignRulers2 = Modern;
        ReportFolder = report;
        DataFolder = dir.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        FirstChart = saved[0];
        SecondChart = saved[1];
        ChartKind = savedKind;
        ReportFolder = savedFolders[0];
        DataFolder = savedFolders[1];
        SignRulers = savedRulers[0];
        SignRulers2 = savedRulers[1];
        AverageMotions = savedAverages;
        MeaningWindowBounds = savedBounds;
        MeaningFixture::TearDown();
    }

private:
    std::vector<ChartState> saved;
    QChar savedKind;
    QStringList savedFolders;
    std::vector<SignTable> savedRulers;
    QStringList savedAverages;
    WindowBounds savedBounds{};
};
