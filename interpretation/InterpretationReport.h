#pragma once
// The interpretation report: one HTML page of the chart shown (natal,
// relocation or synastry) made of the sections of the interpretation texts
// that the user ticked, and of the Portrait and Predisposition rules that
// hold on the chart. Everything is read from the values handed in; the page
// is returned as lines, so the interpretation window only writes and opens it.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"
#include "drawing/AspectPairs.h"
#include "foundation/utils/Colours.h"
#include "interpretation/InterpretationTexts.h"
#include "interpretation/MeaningTexts.h"
#include "interpretation/ReportTexts.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The section boxes of the interpretation window, by ReportTopic 0-10.
inline constexpr int ReportSectionCount = 11;
using ReportSections = std::array<bool, ReportSectionCount>;

// What the report reads of the chart shown: the main window hands a copy in
// when it opens the interpretation window.
struct ReportChart {
    QChar Kind;          // 'N', 'R' or 'Y'
    ChartState First;
    ChartState Second;   // the partner of a synastry
    QString Record;      // the chart records (fixed columns)
    QString SecondRecord;
    QStringList AspectList; // the chart's own list; for a synastry the list between the charts
    std::array<SignTable, 4> Rulers{}; // ruler, co-ruler, two exaltation rulers of each sign
    QStringList CriticalDegrees;
    double HouseCuspOrb = 0;
    PairHighlightSets Highlights; // a synastry's marked pairs
    int RelationIndex = 0;        // the main window's relationship box
    QChar PairLetter;             // the synastry texts' relationship letter
};

// How the page looks and what its texts are.
struct ReportLook {
    QString ReportFolder;
    LegacyCodePage Legacy = LegacyCodePage::Windows1252;
    QString LanguageName;
    int ScaleIndex = 0;
    double ScaleFactor = 1;
    int SpacerHeight = 10; // the interpretation window's font size
    ColorValue Background = 0xFFFFFF;
    QString AspectCaption; // box 6's caption, which a synastry's header repeats
};

// The source texts of a report, each read once; a report file is looked up
// by the key prefixes of its sections through one index per key length.
class ReportSource {
public:
    void Clear();
    // Appends the lines of a text (the shipped file, or the user's copy when
    // edited); a missing file adds nothing.
    void Append(const QString& reportFolder, const QString& fileName, LegacyCodePage legacy);
    void AppendLines(const QStringList& lines);
    const QStringList& Lines() const { return Lines_; }
    // The first line before the last that begins with Prefix; -1 when none.
    qsizetype KeyLine(const QString& prefix) const;
    // The substitute of an aspect code from the alias lines of the texts read.
    QString AliasCode(const QString& code) const;

private:
    QStringList Lines_;
    mutable QHash<qsizetype, QHash<QString, qsizetype>> Index_;
    mutable std::optional<ReportText> Aliases_;
};

// The page; Texts and Captions are the Meaning and Interpretation sections.
QStringList BuildInterpretationReport(const ReportChart& chart, const ReportSections& sections,
                                      const ReportLook& look, const MeaningTexts& texts,
                                      const InterpretationTexts& captions);

// The report's path relative to the data folder: "Interpretation/" and the
// chart's key (moment, sex or kind, coordinates); a synastry's name holds
// both charts' keys and the relationship letter.
QString InterpretationReportPath(const ReportChart& chart);

// Writes the page, creating the folder when missing; fails with the file error.
void WriteInterpretationReport(const QString& path, const QStringList& page);

// The escaping of a source text line for the page: quotes and hyphens in a
// font that shows them plainly, a hyphen between spaces as a dash.
QString EscapeReportLine(const QString& line);
