#pragma once
// The interpretation texts of the factor the meaning window shows: loading
// the topic files for the window (shipped text or the user's copy) and
// writing their sections below the factor's data.

#include "interpretation/MeaningPage.h"
#include "interpretation/MeaningTexts.h"
#include "interpretation/ReportTexts.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

// The state of one opening of the meaning window that the sections depend on.
struct MeaningSectionState {
    QString MeaningKey;
    QString ReportFolder;
    QString MeaningFilePath;        // the shipped file loaded last
    QStringList MeaningSectionText; // the lines of every file loaded, in load order
    QStringList HeaderMenuList;     // file base name + "$" + caption
    bool SectionFlag = false;       // set before the third section of a point or cusp
    int RulerCode = 0;              // a cusp's ruler and co-ruler; 0 for other keys
    int CoRulerCode = 0;
};

// What a synastry section names besides the texts.
struct MeaningPair {
    QChar PairTypeChar; // the relationship letter of the two charts
    QChar Gender;
    QChar Gender2;
    QStringList SexLetters; // item 1 the man's mark, item 2 the woman's
};

struct MeaningFileLoad {
    QString MeaningCustomPath;
    bool ShowingShippedText = false;
};

// What LoadMeaningFile needs besides the state.
struct MeaningFileContext {
    QChar ChartKind;
    bool DisplayOriginal = false;
    LegacyCodePage Legacy = LegacyCodePage::Windows1252;
    QStringList ReportSectionCaptions; // the titles of the topics
    QStringList SynastryCaptions;      // the seven relationship types, L M F C R I B
};

// Loads FileName of the report folder: its lines join MeaningSectionText and
// its header entry joins HeaderMenuList. nullopt when the shipped file does
// not exist (the caller tells the user); then nothing changes.
std::optional<MeaningFileLoad> LoadMeaningFile(MeaningSectionState& state, const QString& fileName,
                                               const MeaningFileContext& context);

// Writes the section under Key ("[PH]") of the loaded texts into Page; a key
// without a header line of its own, or whose first body line is empty, writes
// nothing.
void WriteMeaningSection(MeaningPage& page, const QString& key, const MeaningSectionState& state,
                         const MeaningTexts& texts, const MeaningPair& pair);
