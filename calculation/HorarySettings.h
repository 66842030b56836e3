#pragma once
// "Horary.dat", the one settings file of horary astrology, one value a line
// counted from 0: lines 0-56 the weights of the strength factors (0-20, the
// factor scoring value - 10), lines 57-67 the options of the strength engine,
// line 68 the preference flags, line 69 the marks of the fixed stars, and
// from line 70 one critical degree a line. The strength settings window
// writes lines 0-67, the preferences window the lines from 68 on; each keeps
// the other half as the file holds it.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

inline const QString HoraryFileName = QStringLiteral("Horary.dat");

// Lines of the file, counted from 0.
constexpr int HoraryWeightCount = 57;     // lines 0-56
constexpr int SpicaOrbLine = 57;          // orbs as item index: value x 5 arc-minutes
constexpr int RegulusOrbLine = 58;
constexpr int AlgolOrbLine = 59;
constexpr int FastPercentLine = 60;
constexpr int SlowPercentLine = 61;
constexpr int EssentialModeLine = 62;     // 1: detriment, fall and peregrine count too
constexpr int CombustInSunSignLine = 63;
constexpr int SunbeamsInSunSignLine = 64;
constexpr int BesiegedInOneSignLine = 65;
constexpr int BesiegedByAspectLine = 66;
constexpr int RetrogradeSlowLine = 67;
constexpr int HoraryNumberCount = 68;     // lines 0-67
constexpr int HoraryFlagsLine = 68;
constexpr int HoraryStarMarksLine = 69;
constexpr int FirstCriticalDegreeLine = 70;
constexpr int HoraryFlagCount = 58;

struct HorarySettings {
    // Lines 0-67 as integers, each within its range.
    std::vector<int> Numbers;
    // Line 68: character k (from 1) is preference flag k; longer lines keep
    // their tail, only the first 58 flags are read.
    QString HoraryPreferenceFlags;
    // Line 69: one '1' (marked) or '0' per star of the horary star list, in
    // the catalogues' order (never the order of longitude, which changes with
    // the chart's date); a star beyond its end is unmarked.
    QString StarMarkFlags;
    // From line 70: SSDDMMss codes, sorted as text.
    QStringList CriticalDegreeList;

    // The points of the factor on Line (0-56): its value - 10.
    int Weight(int line) const;
    // Whether option Line (63-67) is set.
    bool Option(int line) const;
    // Preference flag Flag, counted from 1.
    bool PreferenceFlag(int flag) const;
    // Whether entry Index (from 0) of the star list is marked.
    bool IsStarMarked(int index) const;
};

// The horary settings of the working file as last read; the critical degrees
// of every chart page come from it.
extern HorarySettings LoadedHorarySettings;

// SSDDMMss: sign 01-12, degree 00-29, minute 00-59; the seconds are not held
// to a range (a code of second 60 names the next minute).
bool IsCriticalDegreeCode(const QString& code);

// The settings of the lines, when lines 0-68 are usable: at least 70 lines,
// each of lines 0-67 an integer within its range, line 68 at least 58 flags.
// Line 69 may have any length. Critical-degree lines that are no code are
// left out, so a damaged one never reaches a chart.
std::optional<HorarySettings> HorarySettingsOf(const QStringList& lines);

// Whether a file may be imported: its lines give settings and every line from
// 70 on is a critical-degree code.
bool IsValidHorarySettings(const QStringList& lines);
bool IsValidHorarySettings(const QString& path);

// The settings of the file at Path (the working file, its factory copy or a
// validated import); fails with the conversion error when lines 0-68 are not
// usable.
HorarySettings ReadHorarySettings(const QString& path);

// The working file of the settings folder, repaired by the one rule of the
// data files: a file that fails IsValidHorarySettings is kept aside and
// replaced by "Default/Horary.dat", and the user is told. Also makes it the
// LoadedHorarySettings.
HorarySettings LoadHorarySettings(const QString& settingsFolder);

// The file's lines for the settings: the numbers, the flags, the star marks,
// the critical degrees.
QStringList HorarySettingsLines(const HorarySettings& settings);

// Writes lines 0-67 of the file at Path from Numbers, keeping its lines from
// 68 on; fails with the range error for numbers the file does not take and
// with the file error when the file cannot be written.
void WriteStrengthHalf(const QString& path, const std::vector<int>& numbers);
// The lines of the file at Path with the preference flags, the star marks and
// the critical degrees replaced, its lines 0-67 kept; fails with the range
// error for flags or codes the file does not take.
QStringList PreferenceHalfLines(const QString& path, const QString& flags, const QString& starMarks,
                                const QStringList& criticalDegrees);
// Writes those lines into the file at Path; fails as WriteStrengthHalf.
void WritePreferenceHalf(const QString& path, const QString& flags, const QString& starMarks,
                         const QStringList& criticalDegrees);
