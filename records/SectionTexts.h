#pragma once
// The texts of a window's language section, line n at index n - 1. Lines the
// file lacks are empty, so a short file never breaks a window.

#include <QString>
#include <QStringList>

// The lines of the language section "NewChart" (its checks of names, dates and places), which
// several windows read.
constexpr int NewChartTextCount = 70;

QStringList LoadSectionTexts(const QString& section, int count);

// Line n (counted from 1) of texts, or "" past the end.
inline QString SectionText(const QStringList& texts, int line)
{
    return texts.value(line - 1);
}
