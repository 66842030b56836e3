/*
 * Reads a chart kind's settings file into a value, checks it, and copies it into the globals when
 * asked. One parser serves both the validity checks and the loading, so the two agree on what a
 * good file is. Applying a value overwrites all the globals together, including the opposite-sign
 * tables derived from the rulers. Saving the house systems edits the file's lines and does not
 * touch the globals, so a caller that needs the new values there must load again.
 */
#include "calculation/ChartSettings.h"
#include "calculation/SettingsLineChecks.h"

#include "calculation/ChartSettingsEdits.h"
#include "calculation/SettingsFiles.h"
#include "foundation/Folders.h"
#include "foundation/Utils.h"

#include <cmath>
#include <optional>

// These globals always describe one kind at a time; until settings are applied they hold the
// starting values given here, with empty flags and ruler tables of zeros.
QString ChartPointFlags;
int SymbolLevels = 1;
bool TopocentricFlag = false;
bool AberrationFlag = true;
bool NightBirthFlag = false;
QString RulershipOptions;
SignTable SignRulers{};
SignTable SignRulers2{};
SignTable SignRulers3{};
SignTable SignRulers4{};
SignTable SignRulersOpposite{};
SignTable SignRulers2Opposite{};
SignTable SignRulers3Opposite{};
SignTable SignRulers4Opposite{};
int DefaultHouseSystem = 1;
int PolarHouseSystem = 9;
double HouseCuspOrb = 0.0;

namespace {

constexpr int ChartSettingsLineCount = 13;
// Ruler codes go up to the mean node; 0 means no planet.
constexpr int HighestRulerCode = 25;
// In minutes of arc: 600 is 10 degrees.
constexpr int HighestHouseCuspOrb = 600;
// Point codes go up to 64 (the point arrays' last index).
constexpr int ShownFlagsLength = 64;

std::optional<SignTable> ParseRulerLine(const QString& value)
{
    // Item 0, before the first comma, is not read. The twelve signs are items 1-12, hence at least
    // 13 items; further ones are ignored.
    const QStringList items = value.split(QLatin1Char(','));
    if (items.size() < 13)
        return std::nullopt;
    SignTable table{};
    for (int s = 0; s < 12; ++s) {
        const auto code = IntegerInRange(items[s + 1], 0, HighestRulerCode);
        if (!code)
            return std::nullopt;
        table[s] = *code;
    }
    return table;
}

// Everything the loader reads, checked once: a file that parses here loads.
std::optional<ChartSettingsValues> ParseChartSettings(const QStringList& lines,
                                                      const QStringList& reference)
{
    // The labels are compared first, since the values below are found by line number alone.
    if (!LabelsMatch(lines, reference, ChartSettingsLineCount))
        return std::nullopt;
    ChartSettingsValues v;
    v.PointFlags = SettingsValue(lines, 1);
    const auto levels = IntegerInRange(SettingsValue(lines, 2), 1, 3);
    v.Rulership = SettingsValue(lines, 6);
    // Only the reception mode is checked here; the flags after it are taken as they stand.
    if (!levels || !QStringLiteral("123").contains(CharAt1(v.Rulership, 1)))
        return std::nullopt;
    v.Levels = *levels;
    // In these three switches anything other than '1' means off, so they never make a file
    // invalid.
    v.Topocentric = CharAt1(SettingsValue(lines, 3), 1) == QLatin1Char('1');
    v.Aberration = CharAt1(SettingsValue(lines, 4), 1) == QLatin1Char('1');
    v.NightBirth = CharAt1(SettingsValue(lines, 5), 1) == QLatin1Char('1');
    for (int t = 0; t < 4; ++t) {
        const auto table = ParseRulerLine(SettingsValue(lines, 7 + t));
        if (!table)
            return std::nullopt;
        v.Rulers[t] = *table;
    }
    const auto system = IntegerInRange(SettingsValue(lines, 11), 1, 9);
    const auto polar = IntegerInRange(SettingsValue(lines, 12), 1, 9);
    const auto cuspOrb = IntegerInRange(SettingsValue(lines, 13), 0, HighestHouseCuspOrb);
    if (!system || !polar || !cuspOrb)
        return std::nullopt;
    v.HouseSystem = *system;
    v.PolarSystem = *polar;
    v.CuspOrbMinutes = *cuspOrb;
    return v;
}

QString ChartFolder() { return SettingsFolder + QStringLiteral("Chart/"); }

void FillRulerTables(const SignTable& table, SignTable& bySign, SignTable& byOpposite)
{
    for (int s = 0; s < 12; ++s) {
        bySign[s] = table[s];
        // The code of sign s is also filed under the sign six places on: Aries (0) goes to Libra
        // (6), and Scorpio (7) wraps to Taurus (1).
        byOpposite[(s + 6) % 12] = table[s];
    }
}

} // namespace

// The final remainder keeps the index in 0-11 even if rounding brings the folded longitude up to
// 360.
int SignIndexOf(double Longitude) { return static_cast<int>(std::floor(Norm360(Longitude) / 30)) % 12; }

bool IsPointShown(int Code) { return CharAt1(ChartPointFlags, Code) == QLatin1Char('1'); }

bool IsValidChartSettingsFile(const QString& Path)
{
    return IsValidKindFile(Path, ChartFolder(), ParseChartSettings);
}

bool IsValidChartSettingsLines(const QStringList& Lines)
{
    return ParseChartSettings(Lines, ReadReferenceLines(ChartFolder() + QStringLiteral("Default/C.dat"))).has_value();
}

QString ShownPointFlags(const ChartSettingsValues& Values)
{
    // Flags beyond the end of the line count as shown, up to the last cusp
    // code even when the line holds only its label.
    QString flags = Values.PointFlags + QString(43, QLatin1Char('1'));
    // 43 flags are already added, so this is reached when the line has fewer than 21. An empty
    // line gives 43 and is filled up to 64. Blanks within such a short line turn into '1' as well.
    if (flags.size() < ShownFlagsLength)
        flags = PadRightTo(flags, ShownFlagsLength).replace(QLatin1Char(' '), QLatin1Char('1'));
    return flags;
}

void ApplyChartSettings(const ChartSettingsValues& v)
{
    // Stores the filled-up flags, not the line as written, so that a short line still answers for
    // the later point codes.
    ChartPointFlags = ShownPointFlags(v);
    SymbolLevels = v.Levels;
    TopocentricFlag = v.Topocentric;
    AberrationFlag = v.Aberration;
    NightBirthFlag = v.NightBirth;
    RulershipOptions = v.Rulership;
    FillRulerTables(v.Rulers[0], SignRulers, SignRulersOpposite);
    FillRulerTables(v.Rulers[1], SignRulers2, SignRulers2Opposite);
    FillRulerTables(v.Rulers[2], SignRulers3, SignRulers3Opposite);
    FillRulerTables(v.Rulers[3], SignRulers4, SignRulers4Opposite);
    DefaultHouseSystem = v.HouseSystem;
    PolarHouseSystem = v.PolarSystem;
    // Minutes of arc become degrees: 90 gives 1.5.
    HouseCuspOrb = v.CuspOrbMinutes / 60.0;
}

ChartSettingsValues LoadChartSettingsValue(QChar Kind)
{
    return LoadKindSettings(ChartFolder(), Kind, ParseChartSettings);
}

void LoadChartSettings(QChar Kind) { ApplyChartSettings(LoadChartSettingsValue(Kind)); }

void SaveChartHouseSystems(QChar Kind, std::optional<int> System, std::optional<int> PolarSystem)
{
    // Loading first repairs a missing or damaged file, so the edit starts
    // from lines that parse.
    LoadChartSettingsValue(Kind);
    const QString path = ChartFolder() + KindFileName(Kind);
    const QStringList lines = ReadTextLines(path);
    // Both edits go into one copy, so the file is written at most once, and the untouched lines
    // remain for the comparison.
    QStringList edited = lines;
    if (System)
        edited = WithHouseSystem(edited, *System);
    if (PolarSystem)
        edited = WithPolarHouseSystem(edited, *PolarSystem);
    if (edited != lines)
        WriteTextLines(path, edited);
}
