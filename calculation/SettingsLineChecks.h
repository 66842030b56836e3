#pragma once
// The checks of a kind's chart or orb settings for lines not written yet (a
// conversion or a restore checked before it replaces the user's file): the
// same checks the readers make of the files.

#include <QStringList>

bool IsValidOrbSettingsLines(const QStringList& Lines);
bool IsValidChartSettingsLines(const QStringList& Lines);
