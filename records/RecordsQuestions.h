#pragma once
// A yes-or-no question in the interface language, for the record windows.

#include <QString>

// True when the user answers Yes; closing the box counts as No.
bool AskRecordsQuestion(const QString& text);
