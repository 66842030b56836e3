#pragma once
// The line layout of every section of an interface language: how many lines
// each section file holds and which lines are "@" lists with at least how
// many items. The loader checks each file it reads against it, and a test
// checks every shipped language.

#include <QString>
#include <QStringList>
#include <vector>

struct LanguageListLine {
    int line;     // counted from 1
    int minItems; // items of the split line, the empty item 0 included
};

struct LanguageSectionLayout {
    QString section;
    int lineCount;
    std::vector<LanguageListLine> lists;
};

// Every section the program reads, "Main" and "Stars" first.
const std::vector<LanguageSectionLayout>& LanguageSectionLayouts();
// The layout of a section, or nullptr for a section the table does not know.
const LanguageSectionLayout* FindLanguageSectionLayout(const QString& section);
// The layout of "Pattern.dat", read with the section "Main".
const LanguageSectionLayout& PatternFileLayout();
// What a file's lines lack against the layout ("line 125: 5 of 13 items");
// empty when the file fits.
QStringList CheckLanguageSectionLines(const LanguageSectionLayout& layout, const QStringList& lines);
