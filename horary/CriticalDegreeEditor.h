#pragma once
// The critical degrees as the preferences window edits them: a sorted list of
// SSDDMMss codes that holds each code once. The window edits its own copy;
// the list of the working file changes only when the window saves.

#include <QString>
#include <QStringList>
#include <optional>

// The code of sign 1-12, degree, minute and second, two digits each.
QString CriticalDegreeCodeOf(int sign, int degree, int minute, int second);

// Sign 1-12, degree, minute and second of a code.
struct CriticalDegreeParts {
    int Sign = 0;
    int Degree = 0;
    int Minute = 0;
    int Second = 0;
};
std::optional<CriticalDegreeParts> CriticalDegreePartsOf(const QString& code);

// Adds Code unless the list holds it, keeping the list sorted; the index of
// the code in the list either way.
int AddCriticalDegree(QStringList& list, const QString& code);
// Replaces entry Index by Code and sorts; the code's new index. A code the
// list already holds at another index is refused: the list stays as it was
// and the result is that entry's index. Nothing for an index outside the list.
std::optional<int> ReplaceCriticalDegree(QStringList& list, int index, const QString& code);

// The line of the list: degree, sign name, minutes and seconds
// ("12 Leo 30'00"").
QString CriticalDegreeText(const QString& code);
