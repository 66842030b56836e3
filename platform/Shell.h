#pragma once
// Opening files, folders and web addresses with the desktop's default
// program, and the user's desktop folder. Tests replace the opener with a
// hook so that no browser or file manager ever starts during a test run.

#include <QString>
#include <functional>

// Opens a file, folder or web address with its default program; the result
// is not reported (the desktop shows its own message when it cannot open).
void ShellOpen(const QString& target);

using ShellOpenHook = std::function<void(const QString&)>;
// Installs a replacement for the opener; an empty hook restores the real one.
void SetShellOpenHook(ShellOpenHook hook);
// The hook in place, so that a test can restore it after installing its own.
ShellOpenHook CurrentShellOpenHook();

// The user's desktop folder with a trailing '/'.
QString GetDesktopFolder();
