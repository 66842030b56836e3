#pragma once
// Changes of the chart database under a lock file, so that two running
// instances of the program (In New Window) never lose each other's changes:
// each read-modify-write starts after the other's write has ended.

#include <functional>

// Runs Change while holding the database's lock file. False (Change not run)
// when the lock is not obtained within WaitMs.
bool WithDatabaseLock(const std::function<void()>& change, int waitMs = 5000);
