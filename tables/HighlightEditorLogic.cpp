/*
 * Converts between the text lines of a highlight set and a grid of marks, and works out the
 * editor's type names, opening type and hovered cell without any widget. Both directions of the
 * conversion put each cell through IsUsablePairCell, so a symmetric set neither reads nor writes a
 * mark left of the diagonal. HighlightTypeNames and HighlightTypeIndex share one numbering and
 * must change together. Nothing is remembered between calls.
 */
#include "tables/HighlightEditorLogic.h"

#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"

namespace {

QString SexPair(QChar first, QChar second)
{
    // U+202F is a narrow no-break space, so the pair is not split at a line end.
    return QStringLiteral(" ") + first + QChar(0x202F) + QLatin1Char('+') + QChar(0x202F) + second;
}

} // namespace

bool IsSymmetricPairSet(QChar Letter)
{
    return Letter != QLatin1Char('L');
}

bool IsUsablePairCell(QChar Letter, int Row, int Column)
{
    return !IsSymmetricPairSet(Letter) || Column >= Row;
}

PairMarks MarksFromSetLines(const QStringList& Lines, QChar Letter)
{
    PairMarks marks{};
    for (int row = 1; row <= PairGridSize; ++row)
        for (int column = 1; column <= PairGridSize; ++column)
            marks[row - 1][column - 1] = IsUsablePairCell(Letter, row, column) &&
                                         CharAt1(Lines.value(row - 1), column) == QLatin1Char('+');
    return marks;
}

QStringList SetLinesFromMarks(const PairMarks& Marks, QChar Letter)
{
    QStringList lines;
    for (int row = 1; row <= PairGridSize; ++row) {
        // The line starts out blank over its full width, which is more than the grid's, so the
        // characters past the last column stay blanks.
        QString line(PairHighlightLineWidth, QLatin1Char(' '));
        for (int column = 1; column <= PairGridSize; ++column)
            if (Marks[row - 1][column - 1] && IsUsablePairCell(Letter, row, column))
                line[column - 1] = QLatin1Char('+');
        lines.append(line);
    }
    return lines;
}

int CountMarks(const PairMarks& Marks)
{
    int count = 0;
    for (const auto& row : Marks)
        for (const bool marked : row)
            count += marked ? 1 : 0;
    return count;
}

QStringList HighlightTypeNames(const QStringList& RelationshipTypes, QChar ManMark, QChar WomanMark)
{
    const QString love = RelationshipTypes.value(1);
    // These three take indexes 0 to 2, and items 2 to 5 follow at 3 to 6, as HighlightTypeIndex
    // counts them.
    QStringList names = {love + SexPair(ManMark, WomanMark), love + SexPair(ManMark, ManMark),
                         love + SexPair(WomanMark, WomanMark)};
    for (int item = 2; item <= 5; ++item)
        names.append(RelationshipTypes.value(item));
    return names;
}

int HighlightTypeIndex(int RelationIndex, QChar Gender1, QChar Gender2)
{
    const QString genders = QString(Gender1) + Gender2;
    // Item 0 with two charts of the same or an unknown sex falls to index 6, the name of item 5.
    if (RelationIndex == 0)
        return genders == QStringLiteral("MF") || genders == QStringLiteral("FM") ? 0 : 6;
    // Any pair other than MM or FF, unknown letters included, opens on the man and woman type.
    if (RelationIndex == 1)
        return genders == QStringLiteral("MM") ? 1 : genders == QStringLiteral("FF") ? 2 : 0;
    if (RelationIndex >= 2 && RelationIndex <= 5)
        return RelationIndex + 1;
    return 0;
}

PairCellHover HoverForCell(QChar Letter, int Row, int Column)
{
    // Index 0 is the header row or column and counts as inside; only the corner where both are 0
    // shows the caption.
    const auto inGrid = [](int k) { return k >= 0 && k <= PairGridSize; };
    if (!inGrid(Row) || !inGrid(Column) || (Row == 0 && Column == 0))
        return {};
    const int rowPoint = PairGridPoints[Row];
    const int columnPoint = PairGridPoints[Column];
    if (Row == 0 || Column == 0)
        return {PairCellHover::Point, rowPoint, columnPoint};
    // The grid's order, not the point codes, decides which cells a symmetric
    // set uses: Chiron (13) stands before the nodes (11, 12).
    if (!IsUsablePairCell(Letter, Row, Column))
        return {};
    return {PairCellHover::Pair, rowPoint, columnPoint};
}

QString HighlightExportFolderName(const Timestamp& Moment)
{
    return QStringLiteral("Zorvane.HL.") + FormatTimestampEnglish(Moment);
}
