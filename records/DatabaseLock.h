#pragma once
// Read-modify-write of the chart database under a lock file, so that two
// running instances of the program (In New Window) never lose each other's
// changes: each change reads the file after the other's write.

#include <QString>
#include <QStringList>
#include <functional>

// Reads the file's lines, hands them to Change and writes back what it
// returns, all while holding Path + ".lock". False (nothing read, nothing
// written) when the lock is not obtained within WaitMs.
bool ModifyDatabaseFile(const QString& path, const std::function<QStringList(const QStringList&)>& change,
                        int waitMs = 5000);
