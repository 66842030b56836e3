#pragma once
// Which forecast events concern the life area the user picked (the highlight
// kind, 0-27, negative for none): a fixed house-and-planet rule table for
// natal arcs and sensitive points, and the user's mark table "Highlight.dat"
// for the aspect events of transits, progressions, directions and
// profections. Pure functions; the table and the house links are handed in.

#include "calculation/Planets.h"

#include <QChar>
#include <QString>
#include <QStringList>

constexpr int HighlightKindCount = 28;
// Lines of one technique set in "Highlight.dat", and the sets: 't', then
// the letters of HighlightSetLetters.
constexpr int HighlightLinesPerSet = 29;
constexpr int HighlightSetCount = 7;
constexpr int HighlightLineCount = HighlightLinesPerSet * HighlightSetCount;
// Characters 1-3 lead, 4-33 are the marks of the thirty factors.
constexpr int HighlightLineLength = 33;
inline const QString HighlightSetLetters = QStringLiteral("TPWAXZ");
inline const QString HighlightFileName = QStringLiteral("Highlight.dat");

// Character (counted from 1) of a line that holds the mark of a point.
int HighlightColumn(PointCode Code);
// Line within a set for the kind, a woman's own line for kinds 0 and 1.
int HighlightLineOfKind(int Kind, bool Woman);

// Whether a mark digit '0'-'5' accepts the aspect code.
bool HighlightMarkMatches(QChar Mark, int Angle);

// Whether the event with the forecast key (technique letter, then the aspect
// item: moving point, aspect code, natal point) is marked for the kind in
// Lines. HouseLinks item n holds twelve digits, digit k not '0' when natal
// point n stands in or rules house k. A missing line or character reads '0'.
bool IsEventHighlighted(int Kind, const QString& Key, const QString& Record, const QStringList& Lines,
                        const QStringList& HouseLinks);

// Whether a pairing of House with Planet (Angle 1 for no aspect) belongs to
// the kind.
bool IsFactorEvent(int Kind, int House, PointCode Planet, int Angle, const QString& Record);

// At least 203 lines whose first 203 hold 33 characters with mark digits
// '0'-'5' at characters 4-33.
bool IsValidHighlightSettings(const QStringList& Lines);

// The lines of Folder + "Highlight.dat"; a missing, short or damaged file
// takes the factory copy of Folder + "Default/" (the user is told when a file
// of theirs was set aside).
QStringList LoadHighlightLines(const QString& Folder);
