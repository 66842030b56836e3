/*
 * Turns the lines of the horary settings file into a checked HorarySettings value and back.
 * Reading goes through HorarySettingsOf, which holds each number to the range of its line and
 * leaves out damaged critical degrees, while the validity check refuses a file that has any. The
 * two write functions read the file, replace one half and write the whole again, so a file must be
 * readable before it can be changed. They leave LoadedHorarySettings as it is; LoadHorarySettings
 * refreshes it.
 */
#include "calculation/HorarySettings.h"

#include "calculation/SettingsFiles.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"

#include <algorithm>

HorarySettings LoadedHorarySettings;

namespace {

constexpr int WeightItemCount = 21;  // 0-20
constexpr int NeutralWeightItem = 10; // the item that scores nothing
constexpr int OrbItemCount = 121;    // 0° 00' to 10° 00' in steps of 5'
constexpr int PercentItemCount = 101;

// The largest value line Line (0-67) takes.
int HighestValueOf(int line)
{
    if (line < HoraryWeightCount)
        return WeightItemCount - 1;
    if (line <= AlgolOrbLine)
        return OrbItemCount - 1;
    if (line <= SlowPercentLine)
        return PercentItemCount - 1;
    return 1;
}

// Indexes the first 68 lines without a test, so the caller must have checked the count. One bad
// value gives up the whole set.
std::optional<std::vector<int>> NumbersOf(const QStringList& lines)
{
    std::vector<int> numbers;
    for (int line = 0; line < HoraryNumberCount; ++line) {
        const std::optional<int> value = IntegerInRange(lines[line], 0, HighestValueOf(line));
        if (!value)
            return std::nullopt;
        numbers.push_back(*value);
    }
    return numbers;
}

// A blank line stays in the list as an empty text, which is no code: the strict check refuses it,
// the tolerant reading skips it.
QStringList CriticalDegreeLinesOf(const QStringList& lines)
{
    QStringList codes;
    for (const QString& line : lines.mid(FirstCriticalDegreeLine))
        codes << Trim(line);
    return codes;
}

void CheckNumbers(const std::vector<int>& numbers)
{
    if (static_cast<int>(numbers.size()) != HoraryNumberCount)
        ThrowRangeError(HoraryFileName);
    for (int line = 0; line < HoraryNumberCount; ++line)
        if (numbers[line] < 0 || numbers[line] > HighestValueOf(line))
            ThrowRangeError(HoraryFileName);
}

} // namespace

int HorarySettings::Weight(int line) const
{
    return CheckedAt(Numbers, line) - NeutralWeightItem;
}

bool HorarySettings::Option(int line) const
{
    return CheckedAt(Numbers, line) == 1;
}

bool HorarySettings::PreferenceFlag(int flag) const
{
    return CharAt1(HoraryPreferenceFlags, flag) == QLatin1Char('1');
}

bool HorarySettings::IsStarMarked(int index) const
{
    return index >= 0 && index < StarMarkFlags.size() && StarMarkFlags[index] == QLatin1Char('1');
}

bool IsCriticalDegreeCode(const QString& code)
{
    // Size and digits are tested first so that the slices exist and toInt cannot fail. "05123000"
    // passes as sign 5, 12° 30'; "13000000" fails on its sign.
    if (code.size() != 8 || !IsDigitString(code))
        return false;
    const int sign = code.left(2).toInt();
    return sign >= 1 && sign <= 12 && code.mid(2, 2).toInt() <= 29 && code.mid(4, 2).toInt() <= 59;
}

std::optional<HorarySettings> HorarySettingsOf(const QStringList& lines)
{
    if (lines.size() < FirstCriticalDegreeLine || Trim(lines[HoraryFlagsLine]).size() < HoraryFlagCount)
        return std::nullopt;
    std::optional<std::vector<int>> numbers = NumbersOf(lines);
    if (!numbers)
        return std::nullopt;
    HorarySettings settings;
    settings.Numbers = std::move(*numbers);
    settings.HoraryPreferenceFlags = Trim(lines[HoraryFlagsLine]);
    settings.StarMarkFlags = Trim(lines[HoraryStarMarksLine]);
    for (const QString& code : CriticalDegreeLinesOf(lines))
        if (IsCriticalDegreeCode(code))
            settings.CriticalDegreeList << code;
    // The codes have equal width and begin with the sign, so text order is also zodiac order.
    settings.CriticalDegreeList.sort();
    return settings;
}

bool IsValidHorarySettings(const QStringList& lines)
{
    if (!HorarySettingsOf(lines))
        return false;
    // Taken from the raw lines again, because the settings built above have already lost the
    // damaged codes.
    const QStringList codes = CriticalDegreeLinesOf(lines);
    return std::all_of(codes.begin(), codes.end(), IsCriticalDegreeCode);
}

bool IsValidHorarySettings(const QString& path)
{
    return IsValidDataFile(path, [](const QStringList& lines) { return IsValidHorarySettings(lines); });
}

HorarySettings ReadHorarySettings(const QString& path)
{
    const std::optional<HorarySettings> settings = HorarySettingsOf(ReadTextLines(path));
    if (!settings)
        ThrowRangeError(path);
    return *settings;
}

HorarySettings LoadHorarySettings(const QString& settingsFolder)
{
    // The star marks have the length of the star list, so only their line end
    // shows them whole; the critical degrees after them may be any number, each
    // a code a cut would leave short.
    const QStringList lines = LoadSettingsLines(
        settingsFolder + HoraryFileName, settingsFolder + QStringLiteral("Default/") + HoraryFileName,
        FirstCriticalDegreeLine, [](const QStringList& candidate) { return IsValidHorarySettings(candidate); });
    // The dereference without a test relies on LoadSettingsLines handing back lines that passed
    // the check it was given.
    LoadedHorarySettings = *HorarySettingsOf(lines);
    return LoadedHorarySettings;
}

QStringList HorarySettingsLines(const HorarySettings& settings)
{
    QStringList lines;
    for (int value : settings.Numbers)
        lines << QString::number(value);
    lines << settings.HoraryPreferenceFlags << settings.StarMarkFlags << settings.CriticalDegreeList;
    return lines;
}

void WriteStrengthHalf(const QString& path, const std::vector<int>& numbers)
{
    // Checked before the file is read, so refused numbers leave it untouched.
    CheckNumbers(numbers);
    HorarySettings settings = ReadHorarySettings(path);
    settings.Numbers = numbers;
    WriteTextLines(path, HorarySettingsLines(settings));
}

QStringList PreferenceHalfLines(const QString& path, const QString& flags, const QString& starMarks,
                                const QStringList& criticalDegrees)
{
    const bool codesValid = std::all_of(criticalDegrees.begin(), criticalDegrees.end(), IsCriticalDegreeCode);
    if (flags.size() < HoraryFlagCount || !codesValid)
        ThrowRangeError(HoraryFileName);
    HorarySettings settings = ReadHorarySettings(path);
    settings.HoraryPreferenceFlags = flags;
    settings.StarMarkFlags = starMarks;
    settings.CriticalDegreeList = criticalDegrees;
    settings.CriticalDegreeList.sort();
    return HorarySettingsLines(settings);
}

void WritePreferenceHalf(const QString& path, const QString& flags, const QString& starMarks,
                         const QStringList& criticalDegrees)
{
    WriteTextLines(path, PreferenceHalfLines(path, flags, starMarks, criticalDegrees));
}
