#pragma once
// Logging out or `kill` sends SIGTERM (a terminal, SIGINT or SIGHUP): the
// program then closes its windows as if the user had, so settings are saved
// and the process ends normally.

void CloseWindowsOnTerminationSignals();
