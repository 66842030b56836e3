#pragma once
// What the forecast highlight preferences window shows and writes, apart from
// its widgets: the captions of its sets, kinds and thirty factors, the mark a
// box shows for a digit of a line, and the line the boxes make.

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

constexpr int HighlightFactorCount = 30;
// Factors 28-30 (Fortune, Vertex, anti-Vertex) move only in progressions and
// directions; the transit sets 0 and 1 have no use for them.
constexpr int FirstDirectionOnlyFactor = 28;

// The texts the window reads from the language sections "Forecast" and
// "DateTime".
struct HighlightPreferenceTexts {
    QString TransitToOwnPlace;     // set 0
    QString TransitToOthers;       // set 1
    QStringList TechniqueCaptions; // sets 2-6: the date dialog's factors 2-6
    QStringList KindNames;         // the 28 items of the Highlight menu
    QString ManSuffix;
    QString WomanSuffix;
    QString DefaultLoaded;
    QString ExternalLoaded;
};
// From the current language; a missing section leaves its texts empty.
HighlightPreferenceTexts LoadHighlightPreferenceTexts();

// The seven set captions.
QStringList HighlightSetCaptions(const HighlightPreferenceTexts& Texts);
// The 29 kind captions in line order.
QStringList HighlightKindCaptions(const HighlightPreferenceTexts& Texts);
// The label of factor 1-30 in a set: points, houses for the transit sets and
// cusps for the others, then the three points of the directions.
QString HighlightFactorLabel(int Set, int Factor);
bool IsFactorEditable(int Set, int Factor);

// The glyphs of the marks '0' to '4', the box items in that order.
QStringList HighlightMarkGlyphs();
// The item a box shows for the mark at character 3 + Factor of Line; -1 for
// a character the box has no item for.
int MarkItemOfLine(const QString& Line, int Factor);
// Line with the marks of the boxes (item per factor 1-30, in order); a box
// showing no item keeps the character the line has there.
QString LineWithMarkItems(const QString& Line, const std::vector<int>& Items);

// The kind line the window opens on for a table's highlight (the menu
// index, negative for none) and the chart's sex.
int PreferencesKindOfHighlight(int MenuIndex, bool Woman);
