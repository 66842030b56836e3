#pragma once
// Message boxes in the interface language: every user message goes through here.

#include <QString>

void ShowMsg(const QString& text);
