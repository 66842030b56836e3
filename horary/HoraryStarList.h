#pragma once
// The fixed stars and catalogue points a horary judgement watches: every
// star of the catalogues once, with the user's marks. The list keeps the
// catalogues' order, which never depends on the chart's moment, so the marks
// line of "Horary.dat" (one character per star in that order) keeps each mark
// on its star whatever the chart's date; the window shows the list by
// longitude or by name through a separate order.

#include <QString>
#include <vector>

struct HoraryStarEntry {
    QString Name;
    // The class character and the planets of the star's nature ("3 Mars Saturn").
    QString Nature;
    // Ecliptic longitude at the chart's moment.
    double Longitude = 0;
    bool Marked = false;
};

using HoraryStarList = std::vector<HoraryStarEntry>;

// The nature code of a catalogue ("3 5 7") as the list shows it: the class
// character, then the names of the planets it lists.
QString StarNatureText(const QString& natureCode);

// The catalogues walked in order (the main stars, the Moon's point, the
// points of Mercury to Saturn), each name taken once: a star that several
// catalogues list keeps its first entry. Longitudes are carried to T Julian
// centuries since Julian day 2415020. Nothing is marked.
HoraryStarList CreateStarList(double julianCenturies);

// Entry k is marked when character k + 1 of Marks is '1'; a star past the end
// of Marks is unmarked.
void ApplyStarMarks(HoraryStarList& stars, const QString& marks);
// The marks line: '1' or '0' per entry in list order.
QString StarMarksOf(const HoraryStarList& stars);

// The indexes of the list in the order the window shows them: by name, or by
// longitude (in hundredths of a degree, equal places by name).
std::vector<int> StarDisplayOrder(const HoraryStarList& stars, bool byName);

// The marker a marked star carries in the list.
inline constexpr QChar StarMarkCharacter = QChar(0x25AA);

// One line of the star list: the name padded to NameWidth, the mark, the nature.
QString StarItemText(const HoraryStarEntry& star, int nameWidth);
// The widest name of the list.
int StarNameWidth(const HoraryStarList& stars);
