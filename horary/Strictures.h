#pragma once
// The considerations before judgement (strictures) of a horary chart: the
// rules of a rule file of the report folder that hold for the chart, and the
// commands on that file and on the user's copy of it.
//
// A rule line starts with "[" and is a formula of factor tokens joined by
// "+". The non-empty lines after it, up to an empty line or the next rule
// line, are its text; lines after an empty line and before the next rule
// belong to no rule. A finding chart (kind 'D') has rules of its own.

#include "foundation/SettingsFileCommands.h"
#include "interpretation/ReportTexts.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>

QString StricturesFileName(QChar kind);
QString StricturesHelpTopic(QChar kind);

// What marks the first line of each holding rule's text in the list.
inline const QString StrictureBullet = QStringLiteral("▪ ");

using FactorTokenTest = std::function<bool(const QString& token)>;

// The texts of the rules that hold, each rule's first line behind the bullet,
// the rules parted by an empty line; every token of every rule is handed to
// IsFactor. Text lines are kept as written, their indent with them.
QStringList ListStrictures(const QStringList& ruleLines, const FactorTokenTest& isFactor);

// The rule file of the folder read through the copy rule: the user's copy
// once it is edited, else the shipped file. A missing file fails with the
// file error.
QStringList ReadStricturesRules(const QString& reportFolder, const QString& fileName, LegacyCodePage legacy);

// The user's copy, made from the shipped file when there is none yet, for
// the editor; fails with the file error when it cannot be made.
QString StricturesCopyForEditing(const QString& reportFolder, const QString& fileName);

// Writes the user's copy when there is one, else the shipped file, into
// Folder under its own name, replacing a file of that name. Fails with the
// file error.
void SaveStricturesTo(const QString& reportFolder, const QString& fileName, const QString& folder);

enum class StricturesImport { Imported, NotInFolder, NoRules };

// Whether the lines of a file to import are a file of the kind asked for.
using ImportedLinesCheck = std::function<bool(const QStringList& lines)>;

// Makes the file of that name in Folder the user's copy, creating the copy's
// folder when missing. A file without a single rule line (or one Accepts
// refuses) is refused; a copy that cannot be written fails with the file error.
StricturesImport ImportStrictures(const QString& reportFolder, const QString& fileName, const QString& folder,
                                  LegacyCodePage legacy, const ImportedLinesCheck& accepts = {});

// Import as the user gives it: asks for a folder, imports FileName from it and
// tells what came of it. A refused file is told by Refused (its "%1" the
// file's path); once imported, Reload shows the new file before Imported is
// told. A copy that cannot be written fails with the file error, told by no message.
void ImportFromChosenFolder(const FolderChooser& choose, const QString& reportFolder, const QString& fileName,
                            const ImportedLinesCheck& accepts, const QString& refused, const QString& imported,
                            const std::function<void()>& reload);

// Deletes the user's copy, so that the shipped rules count again; fails with
// the file error when the copy stays.
void RestoreShippedStrictures(const QString& reportFolder, const QString& fileName);
