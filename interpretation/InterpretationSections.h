#pragma once
// What the interpretation window shows and edits, as plain values: the state
// of its section boxes for a chart kind, the source text behind a section,
// and the folders through which users exchange their edited texts.

#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

struct SectionBox {
    bool Enabled = false;
    bool Ticked = false;
    QString Caption;
};
using SectionBoxes = std::array<SectionBox, 11>;

// The boxes as the window opens for Kind ('N', 'R' or 'Y'): a natal chart
// offers every section, ticked as Flags remembers them (character i + 1 for
// box i); a relocation the houses and aspects of the relocated chart; a
// synastry the aspects between the charts and the choice of highlighted pairs
// only (AspectCaption and HighlightCaption), all of them ticked.
SectionBoxes SectionBoxesFor(QChar kind, const QString& flags, const QStringList& sectionCaptions,
                             const QString& aspectCaption, const QString& highlightCaption);

// A synastry's aspect box: the relationship type chosen, with the partners'
// marks for love between a man and a woman.
QString SynastryAspectCaption(const QStringList& relationshipTypes, const QString& relationText, int relationIndex,
                              QChar gender1, QChar gender2, const QString& manMark, const QString& womanMark);

// Flags with character Box + 1 set for a natal chart's ticked or unticked box.
QString WithSectionFlag(QString flags, int box, bool ticked);

// The file name of the source text behind Section for Kind: the natal
// texts, their relocation versions, or the synastry texts of PairLetter.
QString SectionSourceFileName(int section, QChar kind, QChar pairLetter);

// The folder through which users exchange the edited texts of one language:
// its name begins "Zorvane." + the language's name + ".".
bool IsExchangeFolder(const QString& path, const QString& languageName);
QString ExchangeFolderName(const QString& languageName, const Timestamp& nowUtc);

// A name the program reads its texts under (matched without regard to case):
// the topics, their relocation and synastry versions, the rule files.
// The name as the program spells it; empty for a name it does not know.
QString KnownReportFileName(const QString& fileName);
