#pragma once
// The texts of the language section "Interpretation": the titles of the
// report topics, which the meaning window also shows as its header menu and
// as the title of the planetary day and hour, and the messages of the
// interpretation window and of the meaning window.

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

struct InterpretationTexts {
    std::array<QString, 3> InterpretationTitles; // window titles for kinds N, R, Y
    QString SectionsLabel;
    QStringList ReportSectionCaptions; // by ReportTopic, 19 items
    QString EditingInstructionsCaption;
    QString NoFactorsText;
    QString InterpretationText26; // no planetary hours where the Sun does not rise or set
    QString ImportFileCaption;
    QString ImportAllFilesCaption;
    QString CreateExternalFolderCaption;
    QString MsgExternalFolderCreated;
    QString MsgNotExternalFolder;
    QString SourceFileNotInFolder;
    QString AskReplaceEditedCopies; // before an import replaces the user's edited copies
};

inline constexpr int InterpretationSectionLineCount = 33;

// The texts of Lines, the section's lines in file order; missing lines give empty texts.
InterpretationTexts ParseInterpretationTexts(const QStringList& lines);
// Reads the section of the interface language; a language without the file keeps empty texts.
InterpretationTexts LoadInterpretationTexts();

// The captions of the seven synastry text files in the order L, M, F, C, R,
// I, B: love between a man and a woman, two men, two women, then the other
// relationship types. RelationshipTypes item 0 is the automatic choice.
QStringList SynastryMenuCaptions(const QStringList& relationshipTypes, const QString& manMark, const QString& womanMark);
