#pragma once
// The highlight marks every forecast table greys its events by: read from
// "Highlight.dat" (validated, the factory copy taking the place of a damaged
// file) when a table first needs them, replaced only by an Apply of the
// highlight preferences. An Apply repaints every visible table from the
// events it already has: the marks decide colours, not positions.

#include <QStringList>
#include <QWidget>
#include <functional>

// The marks in force.
const QStringList& AppliedHighlightLines();
// Reads the marks again from the settings file (a damaged one is replaced).
void ReloadHighlightLines();
// Writes the marks to the settings file and, only when that worked, makes
// them the marks in force and repaints the visible tables. A failed write
// fails with the file error and changes nothing.
void ApplyHighlightLines(const QStringList& Lines);

// Repaint runs after every Apply while Window is visible; a destroyed window
// is forgotten.
void SubscribeHighlightApplied(QWidget* Window, std::function<void()> Repaint);
