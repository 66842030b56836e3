#pragma once
// Chart or orb settings applied: every window that shows something computed
// from them recomputes and redraws. Windows subscribe when they are made;
// the settings windows notify once per Apply.

#include <QObject>
#include <functional>

// Refresh runs after every Apply for as long as Window exists; a window
// that shows nothing while hidden checks that itself.
void SubscribeSettingsApplied(QObject* window, std::function<void()> refresh);
void NotifySettingsApplied();
