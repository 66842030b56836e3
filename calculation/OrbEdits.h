#pragma once
// Editing an orb settings file held as its lines: how a grid cell shows an
// orb, and the rewrites of one cell, one row, the line styles, the star orbs
// and the options. Each rewrite touches only the characters of the value it
// changes, so a file the user opens and does not edit stays byte for byte
// the same, and every rewrite keeps the file valid.

#include <QString>
#include <QStringList>

// The largest orb a cell holds: 30 degrees.
constexpr int HighestOrbMinutes = 1800;
constexpr int OrbStepMinutes = 15;

// What the grid shows for a cell's four content characters: "—" when the
// aspect is not used, else "10° 00'", with a leading "-" when marked.
QString OrbCellDisplay(const QString& content);
// The four content characters of an unmarked orb of Minutes (0 to 1800),
// "-001" for OrbNotUsed; empty for anything else.
QString OrbCellText(int minutes);
// The editor's list item of a cell (0 "not used", n for (n - 1) * 15
// arc-minutes, the mark ignored); minutes between steps round down.
int OrbEditorItem(const QString& content);
// The arc-minutes of an editor item: OrbNotUsed for item 0.
int OrbMinutesOfItem(int item);

// The four content characters of cell (Row 0-22, Column 0-21).
QString OrbCellContent(const QStringList& lines, int row, int column);
// Whether the grid lets the user edit the cell: the angles, the other cusps,
// Part of Fortune and the Vertex have no parallels.
bool IsEditableOrbCell(int row, int column);

// The cell set to an unmarked orb of Minutes (or OrbNotUsed); choosing a
// value clears the mark. Unchanged for a cell the grid does not edit.
QStringList WithOrbCell(const QStringList& lines, int row, int column, int minutes);
// The cell's mark flipped; a "not used" cell and the cells the grid does not
// edit stay as they are.
QStringList WithOrbMarkToggled(const QStringList& lines, int row, int column);
// Row Target takes the orbs Source shows; its label and the cells either row
// hides stay its own.
QStringList WithOrbRowCopied(const QStringList& lines, int target, int source);

// The line style of an orb-table column, for applying or separating aspects:
// '_' solid or '~' dashed followed by a palette name. Unchanged for another
// style or colour.
QStringList WithOrbLineStyle(const QStringList& lines, bool applying, int column, const QString& style);

// The first (0 to 600) or second (0 to 1800) fixed-star orb, arc-minutes.
QStringList WithStarOrb(const QStringList& lines, int which, int minutes);
// The list item that shows a star or cusp orb: whole 15' steps, rounded down.
int OrbStepItem(int minutes);
// The rule (0 lesser, 1 larger, 2 mean) for ordinary pairs, or for pairs
// with a cusp, the Vertex or the anti-Vertex.
QStringList WithOrbRule(const QStringList& lines, bool withCusps, int rule);
// The orb coefficient of applying or separating aspects, 0 to 999 percent.
QStringList WithOrbPercent(const QStringList& lines, bool applying, int percent);
QStringList WithConsiderSigns(const QStringList& lines, bool consider);
