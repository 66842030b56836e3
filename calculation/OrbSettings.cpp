#include "calculation/OrbSettings.h"
#include "calculation/SettingsLineChecks.h"

#include "calculation/SettingsFiles.h"
#include "foundation/Folders.h"
#include "foundation/Utils.h"

#include <optional>

std::vector<int> OrbTable(OrbRowCount * OrbColumnCount, OrbNotUsed);
QStringList OrbAspectsApplying;
QStringList OrbAspectsSeparating;
int StarOrb1 = 0;
int StarOrb2 = 0;
QString OrbRule;
int OrbApplyingPercent = 100;
int OrbSeparatingPercent = 100;
bool OrbConsiderSigns = false;

namespace {

constexpr int HighestSettingValue = 9999;
// The hundreds character runs past '9' (':' is 10) up to 'B', 30 degrees.
constexpr int HighestHundreds = 18;


std::optional<QStringList> ParseStyleLine(const QString& line)
{
    QStringList styles;
    for (int c = 0; c < OrbColumnCount; ++c) {
        const QString cell = OrbFileCell(line, c);
        if (cell[0] != QLatin1Char(' ') || (cell[1] != QLatin1Char('~') && cell[1] != QLatin1Char('_')))
            return std::nullopt;
        styles << cell.mid(1);
    }
    return styles;
}

} // namespace

QString OrbFileCell(const QString& line, int column) { return PadRightTo(Copy1(line, 5 * column + 5, 5), 5); }

std::optional<int> ParseOrbCell(const QString& cell)
{
    if (cell == QStringLiteral(" -000"))
        return OrbMarkedZero;
    const QChar mark = cell[1];
    const int hundreds = cell[2].unicode() - '0';
    if (!(mark == QLatin1Char(' ') || mark == QLatin1Char('-') || mark.isDigit()) ||
        !cell[3].isDigit() || !cell[4].isDigit() || hundreds < 0 || hundreds > HighestHundreds)
        return std::nullopt;
    const QString text = (mark == QLatin1Char(' ') ? QString() : QString(mark)) + QString::number(hundreds) +
                         cell.mid(3, 2);
    return IntegerInRange(text, -HighestSettingValue, HighestSettingValue);
}

namespace {

// Everything the loader reads, checked once: a file that parses here loads.
std::optional<OrbSettingsValues> ParseOrbSettings(const QStringList& lines, const QStringList& reference)
{
    if (!LabelsMatch(lines, reference, OrbSettingsLineCount))
        return std::nullopt;
    OrbSettingsValues v;
    const auto applying = ParseStyleLine(lines.value(1));
    const auto separating = ParseStyleLine(lines.value(2));
    if (!applying || !separating)
        return std::nullopt;
    v.Applying = *applying;
    v.Separating = *separating;
    for (int r = 0; r < OrbRowCount; ++r) {
        for (int c = 0; c < OrbColumnCount; ++c) {
            const auto orb = ParseOrbCell(OrbFileCell(lines.value(FirstOrbLine - 1 + r), c));
            if (!orb)
                return std::nullopt;
            v.Table[r * OrbColumnCount + c] = *orb;
        }
    }
    const auto star1 = IntegerInRange(SettingsValue(lines, StarOrbLine), 0, HighestSettingValue);
    const auto star2 = IntegerInRange(SettingsValue(lines, StarOrbLine + 1), 0, HighestSettingValue);
    const auto applyingPercent = IntegerInRange(SettingsValue(lines, ApplyingLine), 0, HighestSettingValue);
    const auto separatingPercent = IntegerInRange(SettingsValue(lines, SeparatingLine), 0, HighestSettingValue);
    if (!star1 || !star2 || !applyingPercent || !separatingPercent)
        return std::nullopt;
    v.Star1 = *star1;
    v.Star2 = *star2;
    v.ApplyingPercent = *applyingPercent;
    v.SeparatingPercent = *separatingPercent;
    v.Rule = SettingsValue(lines, RuleLine);
    v.ConsiderSigns = CharAt1(SettingsValue(lines, SignsLine), 1) == QLatin1Char('1');
    return v;
}

QString OrbsFolder() { return SettingsFolder + QStringLiteral("Orbs/"); }

} // namespace

bool IsValidOrbSettingsFile(const QString& Path)
{
    return IsValidKindFile(Path, OrbsFolder(), ParseOrbSettings);
}

bool IsValidOrbSettingsLines(const QStringList& Lines)
{
    return ParseOrbSettings(Lines, ReadReferenceLines(OrbsFolder() + QStringLiteral("Default/C.dat"))).has_value();
}

void ApplyOrbSettings(const OrbSettingsValues& v)
{
    OrbTable = v.Table;
    OrbAspectsApplying = v.Applying;
    OrbAspectsSeparating = v.Separating;
    StarOrb1 = v.Star1;
    StarOrb2 = v.Star2;
    OrbRule = v.Rule;
    OrbApplyingPercent = v.ApplyingPercent;
    OrbSeparatingPercent = v.SeparatingPercent;
    OrbConsiderSigns = v.ConsiderSigns;
}

OrbSettingsValues LoadOrbSettingsValue(QChar Kind)
{
    return LoadKindSettings(OrbsFolder(), Kind, ParseOrbSettings);
}

void LoadOrbSettings(QChar Kind) { ApplyOrbSettings(LoadOrbSettingsValue(Kind)); }
