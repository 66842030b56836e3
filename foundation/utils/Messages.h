#pragma once
// Message boxes in the interface language: every user message goes through here.

#include <QString>

// The caption of every message box.
QString ProgramTitle();
void ShowMsg(const QString& text);
