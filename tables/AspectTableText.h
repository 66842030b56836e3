#pragma once
// What the table of aspects shows, without the window: the nine filter boxes
// and the settings line they are kept in, which aspects a row lists, the text
// and colour of each entry, which rows a moving chart greys, the wrapping of a
// row, the title and the proposed file name. The filters are the double-chart
// grid's own (AspectFilterForKind, GridAdmitsAspect), so the two never disagree.

#include "drawing/AspectPairs.h"
#include "foundation/utils/Colours.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// One found aspect as the aspect list holds it: "PPAAAQQL?orb".
struct AspectItemFields {
    int Point1 = 0;
    int Aspect = 0;
    int Point2 = 0;
    QChar Letter;
    int OrbSeconds = 0;
};
// Fails with the conversion error on an item whose numbers are not digits.
AspectItemFields ParseAspectItem(const QString& item);

constexpr int AspectBoxCount = 9;
using AspectBoxStates = std::array<bool, AspectBoxCount>;

// The boxes of a kind: checked as its settings line says, and usable only
// where the kind has such aspects (no parallels for directions and
// profections, no antiscia or receptions for any moving chart).
struct AspectBoxes {
    AspectBoxStates Checked{};
    AspectBoxStates Enabled{};
};
AspectBoxes BoxesForKind(const QStringList& AspectDisplaySettings, QChar Kind);
AspectDisplayFilter FilterOfBoxes(const AspectBoxStates& Checked);
// The kind letter and one '1'/'0' per box ("N111111110").
QString KindLineOfBoxes(QChar Kind, const AspectBoxStates& Checked);
// The settings with the kind's line replaced; fails with the range error for
// a kind the settings have no line for.
QStringList WithKindLine(QStringList AspectDisplaySettings, QChar Kind, const QString& Line);

// The table's filters: the grid's six, then, for every aspect but a mutual
// reception, applying, separating and partile only.
bool TableAdmitsAspect(const AspectDisplayFilter& Filter, const AspectItemFields& Item);

// Rows 1..37 of a moving chart whose point the technique does not move: shown
// grey, not clickable.
bool IsAspectRowGreyed(QChar Kind, int Row);

// The orb in degrees with its tenths rounded, carrying into the degrees
// (2.96 gives "3.0", 0.04 gives "0.0").
QString FormatOrbTenths(double Degrees);

// "90 · Moon [2.9 a]": angle, second point, orb and marks.
QString AspectEntryText(const QString& Item);

struct AspectEntry {
    QString Text;
    QString Item;
    int Angle = 0; // with 200 taken off an aspect to an antiscion
    bool Separating = false;
};
// The entries of the row of Point (table numbering 1-37), in list order.
std::vector<AspectEntry> AspectRowEntries(const QStringList& Aspects, const AspectDisplayFilter& Filter, int Point);

// The palette name (three letters) of an aspect's colour from the orb
// settings' style lists; "Bla" on a monochrome page.
QString AspectStyleName(int Angle, bool Separating, const QStringList& ApplyingStyles,
                        const QStringList& SeparatingStyles, bool Monochrome);
// The colour an entry is written in; receptions keep their own teal.
ColorValue AspectEntryColor(const AspectEntry& Entry, const QStringList& ApplyingStyles,
                            const QStringList& SeparatingStyles, bool Monochrome);

// Where the entries of a row go: the first at First; an entry that would end
// within Gap - 2 of the right edge starts a new line (never the first of a
// line); each is followed by Gap pixels.
struct EntryPlace {
    int X = 0;
    int Line = 0;
};
std::vector<EntryPlace> LayOutRow(const std::vector<int>& Widths, int First, int Gap, int Right);

// The row 1..37 whose glyph or name contains (x, y), or 0: between the frame
// and NameRight, within the name's text height.
int AspectRowAt(const std::array<int, 38>& RowY, int X, int Y, int ScaleIndex, int NameRight, int FontHeight);

// The technique of a moving kind ("GJTPWAXZ"), "" for any other.
QString TechniqueName(QChar Kind);

// The title line over the table, from its parts.
struct AspectTitleParts {
    QChar Kind;
    QString Name;
    QString SecondName;   // the partner of a synastry
    QString KindName;     // shown for relocation and the current moment
    QString Place;        // shown for relocation
    QString Moment;       // date and time of a moving chart or the current moment
};
QString AspectTableTitle(const AspectTitleParts& Parts);
// The proposed PNG name of a table: file title, the table's words and, for a
// moving chart, the technique and moment; safe as a file name.
QString TableFileName(const QString& FileTitle, const QString& Words, QChar Kind, const QString& Moment);
