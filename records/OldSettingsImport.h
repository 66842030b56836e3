#pragma once
// Converters of the previous version's settings files into this version's:
// the palette, the orb and chart settings of every chart kind, the horary
// settings and the finding points. Each starts from a file of this version
// (the user's or the factory copy), overwrites the lines it knows and keeps
// the rest. Old files are given as their decoded lines (ReadOldLines), counted
// from 1 in the comments below; a line a rule needs that is missing or not an
// integer fails with the conversion or index error, before anything is
// written.

#include <QChar>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The old orb and chart file of a kind ("XR" for N, "XSR" for B), empty for
// the kinds the old program did not have.
QString OldKindFileName(QChar kind);
// The kinds with an old file, in the order they are converted.
QString KindsWithOldFile();
// The kinds without one and the kind each is copied from afterwards.
std::vector<std::pair<QChar, QChar>> KindsCopiedAfterImport();

// The size of an old value, at most Limit, for every old value, however damaged.
int OldMagnitude(int value, int limit);

// The content of an orb-table cell for an old orb: the old sign is ignored,
// Marked puts '-' before the value, 0 means the aspect is not used.
QString OldOrbCellContent(int oldValue, bool marked);

QStringList ConvertOldPalette(const QStringList& design, const QStringList& palette);
QStringList ConvertOldOrbs(QChar kind, const QStringList& old, const QStringList& colours,
                           const QStringList& findingFlags, const QStringList& factory);
QStringList ConvertOldChartSettings(QChar kind, const QStringList& old, const QStringList& design,
                                    const QString& houseSystems, const QString& horaryHouseSystems,
                                    const QStringList& factory);
// The wheel position of "ZZ", within the positions the main window has.
int ConvertOldChartPosition(const QStringList& zz);
QStringList ConvertOldHorary(const QStringList& strength, const QStringList& flags, const QStringList& current);
// The twelve finding-point characters of "FINDSET".
QString ConvertOldFinding(const QStringList& findset);
