#pragma once
// The chart settings of one chart kind: which points a chart shows, how the
// wheel spreads its glyphs, topocentric and apparent positions, the night
// option of the Arabic parts, mutual receptions, the sign rulers, the house
// systems and how far before its cusp a house begins. Each chart kind keeps
// its own file under the settings folder. Loading gives a value; the globals
// are the value of the kind the main window loaded last.

#include <QChar>
#include <QString>
#include <array>
#include <optional>

// The twenty chart kinds: C current moment, N natal, E moment, I election,
// H horary, D finding, S L solar and lunar return, B U the same with the natal
// chart, R relocation, Y synastry, G progressed, J regressed, T P W A X Z
// transits, progressions, converse progressions, solar-arc and symbolic
// directions, profections.
inline const QString ChartKindLetters = QStringLiteral("CNEIHDSLBURYGJTPWAXZ");

// A value per zodiac sign, index 0 Aries to 11 Pisces: the one convention of
// every ruler table.
using SignTable = std::array<int, 12>;
// Sign index 0 (Aries) to 11 (Pisces) of a longitude.
int SignIndexOf(double Longitude);

// Character p is '1' when point code p is shown (counted from 1).
extern QString ChartPointFlags;
extern int SymbolLevels;
extern bool TopocentricFlag;
extern bool AberrationFlag;
extern bool NightBirthFlag;
// Character 1 the reception mode '1'-'3', characters 2-5 the reception flags.
extern QString RulershipOptions;
// Ruler, co-ruler and the two exalted planets of each sign; the Opposite
// tables hold, for each sign, the value of the opposite sign (detriment, fall).
extern SignTable SignRulers;
extern SignTable SignRulers2;
extern SignTable SignRulers3;
extern SignTable SignRulers4;
extern SignTable SignRulersOpposite;
extern SignTable SignRulers2Opposite;
extern SignTable SignRulers3Opposite;
extern SignTable SignRulers4Opposite;
extern int DefaultHouseSystem;
extern int PolarHouseSystem;
// Degrees by which a house begins before its cusp.
extern double HouseCuspOrb;

// Everything one kind's chart settings file holds.
struct ChartSettingsValues {
    QString PointFlags; // as written in the file, character p for point code p
    int Levels = 1;
    bool Topocentric = false;
    bool Aberration = true;
    bool NightBirth = false;
    QString Rulership;
    // Ruler, co-ruler and the two exalted planets of each sign.
    std::array<SignTable, 4> Rulers{};
    int HouseSystem = 1;
    int PolarSystem = 9;
    int CuspOrbMinutes = 0;
};

// Character p is '1' when point code p is shown, for every code up to the last cusp.
QString ShownPointFlags(const ChartSettingsValues& Values);

// Whether the point is shown by the settings loaded last.
bool IsPointShown(int Code);

// The settings of the kind; a missing or invalid file is replaced by the
// factory copy (an invalid one is kept beside it and the user told once).
ChartSettingsValues LoadChartSettingsValue(QChar Kind);
// Makes the value the one the globals above hold.
void ApplyChartSettings(const ChartSettingsValues& Values);
// Loads the kind's settings into the globals.
void LoadChartSettings(QChar Kind);
// Writes the house system (1-9) and the polar one (7-9) into the kind's file;
// a value not given, or one its line does not take, leaves that line as it
// is, so a polar system the caller cannot offer is kept. The file is
// rewritten (atomically) only when it changes.
void SaveChartHouseSystems(QChar Kind, std::optional<int> System, std::optional<int> PolarSystem);
// True when the file holds everything LoadChartSettings reads, in range.
bool IsValidChartSettingsFile(const QString& Path);
