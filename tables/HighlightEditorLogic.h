#pragma once
// What the aspect-pair highlight editor shows and writes, apart from its
// widgets: the marks of a set file in the 28 x 28 grid, the file the marks
// make, the relationship types of its list, and what the line above the grid
// names for the cell under the mouse.

#include "drawing/AspectPairs.h"
#include "foundation/utils/Timestamps.h"

#include <QString>
#include <QStringList>
#include <array>

// Marks[row - 1][column - 1] for grid rows and columns 1..28.
using PairMarks = std::array<std::array<bool, PairGridSize>, PairGridSize>;

// Set L (a man and a woman) uses the whole grid; the other sets only the
// cells on and right of the diagonal.
bool IsSymmetricPairSet(QChar Letter);
bool IsUsablePairCell(QChar Letter, int Row, int Column);

// The marks of a set file; a missing line or character is unmarked, and the
// unusable cells of a symmetric set stay unmarked whatever the file holds.
PairMarks MarksFromSetLines(const QStringList& Lines, QChar Letter);
// The set file of the marks: 28 lines of 30 characters.
QStringList SetLinesFromMarks(const PairMarks& Marks, QChar Letter);
int CountMarks(const PairMarks& Marks);

// The seven relationship types in the order of PairHighlightLetters: the
// first relationship of the main window's list for a man and a woman, two men
// and two women (marked with the record letters of the sexes), then its items
// 2 to 5.
QStringList HighlightTypeNames(const QStringList& RelationshipTypes, QChar ManMark, QChar WomanMark);
// The type the editor opens on for the main window's relationship item and
// the sexes of the two charts.
int HighlightTypeIndex(int RelationIndex, QChar Gender1, QChar Gender2);

// What the line above the grid shows over a cell (row, column 0 = header).
struct PairCellHover {
    enum Kind { Caption, Point, Pair } kind = Caption;
    int RowPoint = 0;    // point code of the row (table numbering), 0 for none
    int ColumnPoint = 0; // point code of the column
};
PairCellHover HoverForCell(QChar Letter, int Row, int Column);

// The folder an export of the sets is made in: "Zorvane.HL." and the moment.
QString HighlightExportFolderName(const Timestamp& Moment);
