#pragma once
// The texts of the meaning window and of the aspect titles that other windows
// borrow from it: the language section "Meaning", read line by line in file
// order. Lists are the line split at "@"; where a range of lines forms one
// list, each line is an item.

#include <QString>
#include <QStringList>
#include <array>

struct MeaningTexts {
    QString EditingHint;                 // the hint bar below the text
    std::array<QString, 6> MenuCaptions; // edit, display modified, display original,
                                         // continue editing, return original, translate
    QString MeaningText8;                // caption of the "Editing" help topic
    QString MeaningText9;                // the question before a copy is dropped (two lines)
    QString MeaningText11;               // cusp title: "[$$]" the number, "@" its ordinal suffix
    QString MeaningText12;               // position label
    QString MeaningText13;               // critical-degree remark
    QString MeaningPanelText;            // antiscion label
    QString MeaningText15;               // motion label
    std::array<QString, 4> MotionNames;  // D, R, S, T
    QString MeaningText20;               // daily motion
    QString AverageMotionPrompt;
    QString MeaningText22, MeaningText23, MeaningText24, MeaningText25, MeaningText26;
    QString MeaningText27, MeaningText28, MeaningText29;
    QString MeaningText30; // ruler label; a section title naming it becomes MeaningText31
    QString MeaningText31; // co-ruler label
    QString MeaningText32; // strength label
    QStringList MeaningList34; // the Moon's last aspect by angle / 30
    QStringList MeaningList35; // partner of a conjunction: points 1-25, cusps 26-37
    QStringList MeaningList36; // partner of any other aspect, indexed as 35
    QStringList MeaningList37; // the point an antiscion belongs to, indexed as 35
    QStringList MeaningList38; // the tag of a transiting point
    QStringList MeaningList39; // the tag of a progressed or directed point
    QStringList MeaningList40; // natal partner of a moving point's conjunction, indexed as 35
    QStringList MeaningList41; // natal partner of a moving point's other aspects
    QStringList MeaningLines42; // star natures by the class "1234VCN"
    QStringList MeaningList49;  // point names as a star's nature names them
    QString MeaningText50;      // "and": the word that joins two names (AspectJoinWord)
    QStringList AspectNames;    // by the index of AspectAnglesByValue
    QStringList MeaningList52;  // mutual reception: item 0 the phrase, 1-4 its kinds
    QString MeaningText53, MeaningText54; // antiscion of a conjunction, of another aspect
    QString MeaningText55;      // the orb label (OrbLabelText)
    QString MeaningText56, MeaningText57; // distances in the forecast tables
    QStringList MeaningLines58; // timing of an exact aspect, 9 items
    QStringList MeaningLines67; // stations, 4 items
    QStringList MeaningList71;  // motion of an aspect by the letter in "asAS" (item 0 unused)
    QStringList MeaningLines72; // the kind of positions by the calculation state
    QString MeaningText76, MeaningText77, MeaningText78, MeaningText79;
    QString MeaningText80, MeaningText81, MeaningText82, MeaningText83;
    QStringList MeaningList85;  // houses as a house overlay names them
    QString MeaningText86, MeaningText87, MeaningText88, MeaningText89, MeaningText90;
};

inline constexpr int MeaningSectionLineCount = 90;

// The texts of Lines, the section's lines in file order; missing lines give
// empty texts and lists.
MeaningTexts ParseMeaningTexts(const QStringList& lines);
// Reads the section of the interface language and hands its motion words to
// the calculation layer; a language without the file keeps empty texts.
MeaningTexts LoadMeaningTexts();
