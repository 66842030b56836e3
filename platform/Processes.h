#pragma once
// Helper programs (the updater) that this program starts, and ending them.
// Only processes started through StartProgram can be ended: the program never
// touches processes of other programs or other users, whatever their name.

#include <QString>
#include <QStringList>

// Starts the executable with the arguments; false when it could not start.
bool StartProgram(const QString& executable, const QStringList& arguments);
// Starts the executable on its own: it is not this program's child, so it
// lives on, and closes normally, after this program ends. False when it
// could not start.
bool StartDetachedProgram(const QString& executable, const QStringList& arguments);
// Ends every still-running process that StartProgram started from an
// executable of this file name (ExeName may be a full path; letter case is
// ignored). True when the last attempt ended its process; false when none
// was attempted.
bool KillProcessByName(const QString& exeName);
