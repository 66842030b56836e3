#pragma once
// The per-kind settings files: a missing file is seeded from its "Default"
// copy, an invalid one is kept aside and replaced by it (the user is told
// where), and the "Default" copy itself is repaired from the installed tree.

#include "foundation/utils/TextFiles.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

using SettingsLinesCheck = std::function<bool(const QStringList& lines)>;

// The lines of Path after any repair. Fails with the damaged-factory error
// when no valid copy is left to repair from, leaving the user's file alone.
QStringList LoadSettingsLines(const QString& path, const QString& factoryPath,
                              const SettingsLinesCheck& isValid);
// The same for a file whose first ClosedLines lines must each end with their
// line end (ReadCheckedLinesClosedTo).
QStringList LoadSettingsLines(const QString& path, const QString& factoryPath, int closedLines,
                              const SettingsLinesCheck& isValid);

// The lines of the reference file that holds the labels every kind shares,
// repaired from the installed tree when its labels are damaged; fails with
// the damaged-factory error when no valid copy is left.
QStringList ReadReferenceLines(const QString& path);

// "<Kind>.dat"; fails with the range error for a letter that is no chart kind.
QString KindFileName(QChar kind);

// The parsed values of the kind's file in Folder, with its factory copy in
// Folder + "Default/" and the shared labels in Folder + "Default/C.dat".
// Parse(lines, reference) gives std::optional of the values.
template <typename Parse>
auto LoadKindSettings(const QString& folder, QChar kind, Parse parse)
{
    const QString name = KindFileName(kind);
    const QStringList reference = ReadReferenceLines(folder + QStringLiteral("Default/C.dat"));
    const QStringList lines =
        LoadSettingsLines(folder + name, folder + QStringLiteral("Default/") + name,
                          [&](const QStringList& candidate) { return parse(candidate, reference).has_value(); });
    return *parse(lines, reference);
}

template <typename Parse>
bool IsValidKindFile(const QString& path, const QString& folder, Parse parse)
{
    return parse(ReadTextLines(path), ReadReferenceLines(folder + QStringLiteral("Default/C.dat")))
        .has_value();
}

// Columns 1-5 of each of the first Count lines agree with the reference.
bool LabelsMatch(const QStringList& lines, const QStringList& reference, int count);

// The value of line Line (counted from 1): column 7 onward, after the label.
QString SettingsValue(const QStringList& lines, int line);
// The text of a one-value file (a place, a finding, a list of systems): its
// lines trimmed and joined, so a value wrapped by hand still reads whole.
QString OneValueText(const QStringList& lines);

// Line Line (counted from 1) as its six label columns followed by Value;
// the lines unchanged when there is no such line.
QStringList WithSettingsValue(QStringList lines, int line, const QString& value);
// Text written over line Line from column Column on (both counted from 1),
// the line padded with blanks when it is shorter; nothing else changes.
QStringList WithTextAt(QStringList lines, int line, int column, const QString& text);
// Arc-minutes as the settings files write them: at least three digits.
QString MinutesText(int minutes);

// The value of Text trimmed of blanks, when it is a decimal integer in
// [Low, High].
std::optional<int> IntegerInRange(const QString& text, int low, int high);
