#pragma once
// The orb settings of one chart kind: the orb of each aspect for each kind of
// point, the line styles of applying and separating aspects, the fixed-star
// orbs, the rules that combine two orbs, the applying and separating
// coefficients and whether aspects respect the signs. Loading gives a value;
// the globals are the value of the kind the main window loaded last.

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

constexpr int OrbRowCount = 23;
constexpr int OrbColumnCount = 22;
// Lines of the file, counted from 1.
constexpr int OrbSettingsLineCount = 33;
constexpr int ApplyingStyleLine = 2;
constexpr int SeparatingStyleLine = 3;
// Orb row r is on line FirstOrbLine + r.
constexpr int FirstOrbLine = 5;
// The first star orb; the second is on the next line.
constexpr int StarOrbLine = 28;
constexpr int RuleLine = 30;
constexpr int ApplyingLine = 31;
constexpr int SeparatingLine = 32;
constexpr int SignsLine = 33;
// Orb-table cell meaning "no such aspect for this row".
constexpr int OrbNotUsed = -1;
// Orb-table cell written " -000": a marked orb of zero.
constexpr int OrbMarkedZero = -2;

// Arc-minutes, index row * OrbColumnCount + column; negative values other
// than the two above are marked orbs.
extern std::vector<int> OrbTable;
// Style cells by orb-table column: character 1 '_' solid or '~' dashed,
// characters 2-4 the palette name. Implicitly shared, so a copy kept by a
// forecast stays valid across later loads.
extern QStringList OrbAspectsApplying;
extern QStringList OrbAspectsSeparating;
extern int StarOrb1;
extern int StarOrb2;
// Character 1 the rule for two ordinary points, character 2 when a cusp, the
// Vertex or the anti-Vertex takes part: '0' lesser, '1' larger, else mean.
extern QString OrbRule;
extern int OrbApplyingPercent;
extern int OrbSeparatingPercent;
extern bool OrbConsiderSigns;

// Everything one kind's orb settings file holds, laid out as the globals above.
struct OrbSettingsValues {
    std::vector<int> Table = std::vector<int>(OrbRowCount * OrbColumnCount, OrbNotUsed);
    QStringList Applying;
    QStringList Separating;
    int Star1 = 0;
    int Star2 = 0;
    QString Rule;
    int ApplyingPercent = 100;
    int SeparatingPercent = 100;
    bool ConsiderSigns = false;
};

// The settings of the kind, repaired from the factory copy when needed.
OrbSettingsValues LoadOrbSettingsValue(QChar Kind);
// Makes the value the one the globals above hold.
void ApplyOrbSettings(const OrbSettingsValues& Values);
// Loads the kind's settings into the globals.
void LoadOrbSettings(QChar Kind);
bool IsValidOrbSettingsFile(const QString& Path);

// Cell c of a style or orb line: columns 5c + 5 (the blank) to 5c + 9.
QString OrbFileCell(const QString& line, int column);
// The arc-minutes of a five-column orb cell: a blank, a mark (blank, digit or
// '-'), a hundreds character ('0' onward, ':' for 10, up to 'B') and two
// digits; " -000" is OrbMarkedZero.
std::optional<int> ParseOrbCell(QStringView cell);
