#pragma once
// Which aspects between two charts the double-chart grid shows in full
// colour: the table of aspects' filters of the chart kind, and the
// aspect-pair highlight sets of the relationship types.

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

// The nine filters of the table of aspects, as one line of
// "AspectDisplay.dat" sets them for a chart kind.
struct AspectDisplayFilter {
    bool Major = true;
    bool Minor = true;
    bool Parallels = true;
    bool Cusps = true;
    bool Antiscia = true;
    bool Receptions = true;
    bool Applying = true;
    bool Separating = true;
    bool PartileOnly = false;
};

// The filters of Kind from its line ("N111111110"); kinds whose aspects come
// from a forecast have no antiscia or receptions, and A, X, Z no parallels.
AspectDisplayFilter AspectFilterForKind(const QStringList& AspectDisplaySettings, QChar Kind);
// Whether the grid admits the item by the first six filters.
bool GridAdmitsAspect(const AspectDisplayFilter& Filter, int Point1, int Aspect, int Point2);

// Grid row or column 1..28 -> point (1-10, 13, 11, 12, 18, 19, 20, cusps 26-37).
inline constexpr std::array<int, 29> PairGridPoints = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                       10, 13, 11, 12, 18, 19, 20, 26, 27, 28,
                                                       29, 30, 31, 32, 33, 34, 35, 36, 37};
// Letters of the seven sets, in the order of the relationship types.
inline const QString PairHighlightLetters = QStringLiteral("LMFCRIB");

// Whether the two sex letters make a pair of persons (M or F each), which
// the love-and-marriage type needs; an organisation or an event does not.
bool IsPersonPair(QChar g1, QChar g2);

// The seven sets, each the 28 lines of its file ('+' marks a pair).
struct PairHighlightSets {
    std::array<QStringList, 7> Sets;
};

// Rows and columns of a set's grid, and the characters its writer puts on a line.
constexpr int PairGridSize = 28;
constexpr int PairHighlightLineWidth = 30;

// Whether Lines can be a set file: a line for each of the 28 rows of the grid
// (the writer writes them all, so a shorter file was cut), each only blanks
// and '+'; lines after them are never read.
bool IsPairHighlightSetLines(const QStringList& Lines);
// The first 28 lines of the set file at Path, checked and repaired like every
// data file. A file missing with no installed copy is an empty set; a short
// line leaves its missing cells unmarked.
QStringList ReadPairHighlightSet(const QString& Path);

// Reads the sets of the folder ("Settings/Highlight/"); a missing file is an
// empty set (every pair unmarked).
PairHighlightSets LoadPairHighlightSets(const QString& Folder);

// True when a relationship type is chosen (RelationIndex 1..5, 0 = none) and
// the pair (table numbering: points 1-25, cusps 26-37) is not one of its
// marked pairs. A point outside the grid is never excluded; a cell the set
// file lacks counts as unmarked.
bool IsPairExcluded(const PairHighlightSets& Sets, int RelationIndex, QChar Gender1, QChar Gender2, int Point1,
                    int Point2);
