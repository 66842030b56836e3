#pragma once
// Logging out or `kill` sends SIGTERM (a terminal, SIGINT or SIGHUP): the
// program then closes its windows as if the user had, so settings are saved
// and the process ends normally. A request that comes while the program is
// still starting ends the start instead: the main window never opens and
// settings it may not have read in full are not written back.

void CloseWindowsOnTerminationSignals();

// True once a termination signal has arrived; it stays so.
bool TerminationRequested();
