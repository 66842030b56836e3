#pragma once
// What the settings windows tell the user after a copy between kinds, apart
// from the windows: a copy that did less than asked names the kinds it
// failed for, and is never followed by a success message.

#include "calculation/SettingsCopies.h"

#include <QString>
#include <QStringList>

// The twenty chart kinds in the order the kind lists show them.
inline const QString SettingsKindOrder = QStringLiteral("CNRSLBUYEHDIGJTPWAXZ");

struct CopyProblemTexts {
    QString Missing;    // the folder lacks a kind's file
    QString Invalid;    // a kind's file in the folder is not a settings file
    QString NotWritten; // %1: the kinds whose files could not be written
};

// Empty when the copy did all it was asked; otherwise each problem with the
// kinds it concerns, named by KindNames (in SettingsKindOrder).
QString CopyProblemText(const SettingsCopyReport& report, const QStringList& kindNames, const CopyProblemTexts& texts);

// The kind letters the selected rows of a kind list stand for, in list order.
QString KindLettersOfRows(const QList<int>& rows);
