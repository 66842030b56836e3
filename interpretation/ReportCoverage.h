#pragma once
// Which interpretation sections the program can ask for, and which of them
// a language's report folder cannot answer. The texts are written by hand, so
// this is how their authors see what is still missing.

#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"
#include "interpretation/ReportKeys.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The chart settings the wanted keys follow.
struct CoverageSettings {
    QList<int> Points;              // point codes shown, 1 to 25
    QList<int> ReceptionCodes;      // 501 to 504, the mutual receptions shown
    // The Ascendant (51) and the Midheaven (60) when the orbs let them take
    // an aspect; only a synastry between two charts reads them.
    QList<int> Angles;
    // True when the aspect can be found between the two points (a nonzero orb).
    std::function<bool(int point1, int point2, int aspectCode)> AspectPossible;
};

// One section a reader may ask for: by key, or for an aspect by its first
// key with the alias fallback.
struct WantedSection {
    QString Key;
    std::optional<AspectSectionKeys> Aspect;
};

struct WantedFile {
    QString FileName;
    QList<WantedSection> Sections;
};

// Every section the meaning window can ask for under these settings, per
// file: points in signs and houses, motion, cusps and their rulers, the
// aspects of a chart and of each synastry type, lunar days, the Moon's
// phases and eclipses, the Moon in the signs, the void Moon, the planetary
// day and hour, retrograde planets. The synastry files are held to what
// their authors write: the love file every ordered pair of the points shown;
// the two same-sex files the general sections only; the parent, relatives,
// friendship and business files the general sections and the ordered pairs
// of the planets, the nodes, the Ascendant and the Midheaven.
struct CoverageCharts {
    CoverageSettings Natal;      // the chart's own points and aspects
    CoverageSettings Relocation; // the Reloc files
    CoverageSettings Synastry;   // the MutualAspect files
};
QList<WantedFile> WantedReportSections(const CoverageCharts& charts);

// The fixed stars by the names the star panel writes, one section each.
WantedFile StarSections(const QStringList& starNames);
// The star names of a language: loads the "Stars" section from LanguageFolder.
QStringList StarNamesOfLanguage(const QString& language);

// What a kind's chart and orb settings let a chart show.
CoverageSettings KindCoverageSettings(const ChartSettingsValues& chartSettings, const OrbSettingsValues& orbSettings,
                                      QChar kind);
// The same for the kind's settings files in SettingsFolder; the main window's
// loaded settings stay as they are.
CoverageSettings KindCoverageSettings(QChar kind);
// The factory natal, relocation and synastry settings.
CoverageCharts FactoryCoverageCharts();

struct FileCoverage {
    QString FileName;
    bool Present = false; // the file exists in the folder
    int Wanted = 0;
    QStringList Missing;  // keys that resolve to no section, first keys for aspects
};

QList<FileCoverage> CheckReportCoverage(const QString& reportFolder, const QList<WantedFile>& wanted,
                                        LegacyCodePage legacy);

// One line per file, "name: found of wanted", with the missing keys when
// ListKeys; a closing line with the totals.
QStringList CoverageReportLines(const QList<FileCoverage>& coverage, bool listKeys);
