/*
 * Reads, checks and writes the small text files of the settings folder. A reader hands its parser
 * to ReadRepaired or ReadFactory, which use it twice: first as a yes-or-no check while the lines
 * are loaded, then to turn the accepted lines into a value. A parser therefore returns nothing for
 * input it can't accept, not a partly filled result. The writers store what they are given without
 * checking it, so an unusable value is noticed when the file is next read. No state is kept
 * between calls; the folder and the file are all they work from.
 */
#include "mainwindow/MainSettings.h"
#include "mainwindow/ReplaceableSettings.h"

#include "calculation/ChartKinds.h"
#include "calculation/SettingsFiles.h"
#include "foundation/DataFileRepair.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/PlaceCoordinates.h"

#include <QUrl>
#include <functional>
#include <optional>

namespace {

// Language, scale, window state, four bounds, two auto-placed values and the option flags. The
// flags line may be absent, so nine lines are enough to parse.
constexpr int MainLineCount = 10;
constexpr int HelpLineCount = 16;
constexpr int OptionFlagCount = 12;
// Five weight digits and seven flags, 5 + 7 = 12. The seven is FindingPointFlagCount in the
// header, so the three constants must change together.
constexpr int FindingLength = 12;
constexpr int FindingWeightCount = 5;
constexpr int AspectDisplayFlagCount = 9;

// Window coordinates and sizes a real screen can have; "-999999" marks a
// window never placed.
constexpr int FarthestPosition = 999999;
constexpr int LargestWindowSize = 10000;

// Callers name T explicitly, because the compiler can't deduce it from a lambda or a function name
// passed where a std::function is expected.
template <typename T>
using LinesParser = std::function<std::optional<T>(const QStringList& lines)>;

// Keeps only whether parsing succeeded. The parser is captured by copy, so the returned check
// stays usable after the argument is gone.
template <typename T>
DataLinesCheck ParsesAs(const LinesParser<T>& parse)
{
    return [parse](const QStringList& lines) { return parse(lines).has_value(); };
}

// The user's file, repaired from its factory copy when Parse finds nothing
// it can use in it (the factory copy itself repaired from the installed tree).
template <typename T>
T ReadRepaired(const QString& settingsFolder, const QString& fileName, const LinesParser<T>& parse)
{
    // The dereference has no test of its own: it relies on the loader returning lines that passed
    // this same parser, and on the parser giving the same answer for the same lines.
    return *parse(LoadSettingsLines(JoinPath(settingsFolder, fileName), FactoryPath(settingsFolder, fileName),
                                    ParsesAs(parse)));
}

// The factory copy alone, repaired from the installed tree when damaged.
template <typename T>
T ReadFactory(const QString& settingsFolder, const QString& fileName, const LinesParser<T>& parse)
{
    return *parse(ReadCheckedLines(FactoryPath(settingsFolder, fileName), ParsesAs(parse)));
}

// A line of a one-value-per-line file holding an integer: the first word of
// the line, the rest of the line skipped.
std::optional<int> IntegerLine(const QString& line)
{
    // "12 wide" gives 12. A blank line gives an empty word, which toInt refuses, so it is rejected
    // rather than read as 0.
    const QString word = Trim(line).section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const int value = word.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// All or nothing: one missing or non-numeric line rejects the whole run, so a caller that gets a
// result can index it up to count - 1.
std::optional<std::vector<int>> IntegerLines(const QStringList& lines, int first, int count)
{
    std::vector<int> values;
    for (int i = first; i < first + count; ++i) {
        if (i >= lines.size())
            return std::nullopt;
        const std::optional<int> value = IntegerLine(lines[i]);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// The index of Left is passed in; Top, Width and Height follow it, in the order BoundsLines writes
// them.
WindowBounds BoundsAt(const std::vector<int>& values, size_t first)
{
    return {values.at(first), values.at(first + 1), values.at(first + 2), values.at(first + 3)};
}

QStringList BoundsLines(const WindowBounds& bounds)
{
    QStringList lines;
    for (const int value : bounds)
        lines << QString::number(value);
    return lines;
}

// Empty text passes, so the length has to be settled by the callers: NormalizeOptionFlags makes
// twelve characters, and the finding and aspect display checks compare sizes.
bool IsFlagText(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return false;
    return true;
}

// Both ends count as inside, so a window marked -999999 is still accepted.
bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Left and top anywhere a screen can be (or never placed), width and height
// no larger than a screen.
bool IsWindowBounds(const WindowBounds& bounds)
{
    return InRange(bounds[0], -FarthestPosition, FarthestPosition)
           && InRange(bounds[1], -FarthestPosition, FarthestPosition) && InRange(bounds[2], 0, LargestWindowSize)
           && InRange(bounds[3], 0, LargestWindowSize);
}

// The name becomes part of a folder path, so separators and the dot names, which would lead to
// another folder, are refused. The first-run mark "0" passes.
bool IsLanguageNameText(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QStringLiteral("..") && name != QStringLiteral(".");
}

std::optional<MainFileSettings> ParseMainSettings(const QStringList& lines)
{
    if (lines.size() < MainLineCount - 1)
        return std::nullopt;
    // Indexes 3 to 8 are read as one run: values 0-3 are the window bounds, 4 and 5 the
    // auto-placed left and height. WriteMainSettings has to keep this order.
    const std::optional<std::vector<int>> numbers = IntegerLines(lines, 3, 6);
    const std::optional<int> scale = IntegerLine(lines.at(1));
    const QString language = Trim(lines.at(0));
    if (!numbers || !scale || !InRange(*scale, 0, ScaleIndexMax) || !IsLanguageNameText(language))
        return std::nullopt;
    MainFileSettings settings;
    settings.LanguageName = language;
    settings.ScaleIndex = *scale;
    settings.WindowStateText = Trim(lines.at(2));
    settings.MainWindowBounds = BoundsAt(*numbers, 0);
    settings.AutoPlacedLeft = numbers->at(4);
    settings.AutoPlacedHeight = numbers->at(5);
    // For an absent tenth line value() gives an empty string, which becomes twelve '1's instead of
    // failing the file.
    settings.MainOptionFlags = NormalizeOptionFlags(lines.value(MainLineCount - 1));
    if (!IsWindowBounds(settings.MainWindowBounds) || !InRange(settings.AutoPlacedLeft, -FarthestPosition, FarthestPosition)
        || !InRange(settings.AutoPlacedHeight, 0, LargestWindowSize) || !IsFlagText(settings.MainOptionFlags))
        return std::nullopt;
    return settings;
}

// Sixteen numbers in four groups, starting at 0, 4, 8 and 12 in the order WriteHelpSettings uses.
// Bad bounds for one window reject the whole file, so the other three windows lose their places
// too.
std::optional<HelpFileSettings> ParseHelpSettings(const QStringList& lines)
{
    const std::optional<std::vector<int>> numbers = IntegerLines(lines, 0, HelpLineCount);
    if (!numbers)
        return std::nullopt;
    const HelpFileSettings settings{BoundsAt(*numbers, 0), BoundsAt(*numbers, 4), BoundsAt(*numbers, 8),
                                    BoundsAt(*numbers, 12)};
    for (const WindowBounds& bounds : {settings.HelpWindowBounds, settings.MeaningWindowBounds,
                                       settings.AspectsWindowBounds, settings.DistancesWindowBounds}) {
        if (!IsWindowBounds(bounds))
            return std::nullopt;
    }
    return settings;
}

// "204311010000" passes: the digits 20431, then the flags 1010000. The length is tested first, so
// both slices have their full size.
bool IsFindingText(const QString& text)
{
    return text.size() == FindingLength && IsDigitString(text.left(FindingWeightCount))
        && IsFlagText(text.mid(FindingWeightCount));
}

// Line i must start with the letter ChartKindLetters[i], followed by nine flags, ten characters in
// all. Position and letter thus always agree. Lines past the last kind are not checked.
bool IsAspectDisplayList(const QStringList& lines)
{
    if (lines.size() < ChartKindLetters.size())
        return false;
    for (qsizetype i = 0; i < ChartKindLetters.size(); ++i) {
        const QString line = Trim(lines[i]);
        // The length is compared before line[0] is read, so an empty line is rejected without
        // indexing into it.
        if (line.size() != 1 + AspectDisplayFlagCount || line[0] != ChartKindLetters[i]
            || !IsFlagText(line.mid(1)))
            return false;
    }
    return true;
}

// Needs at least 26 lines. Lines past the 26th must be valid motions as well, and they stay in the
// result.
std::optional<QStringList> ParseAverageMotions(const QStringList& lines)
{
    if (lines.size() < AverageMotionCount)
        return std::nullopt;
    QStringList motions;
    for (const QString& line : lines) {
        motions << Trim(line);
        if (!IsAverageMotionText(motions.last()))
            return std::nullopt;
    }
    return motions;
}

// Lower-case letters outside a-z fail. Empty text passes, but IsValidLocationString has already
// made sure of fifteen characters.
bool IsLowerLatin(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    return true;
}

// The 0x7F limit is needed because isLetterOrNumber alone accepts letters and digits of other
// scripts.
bool IsLatinOrDigit(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F || !c.isLetterOrNumber())
            return false;
    return true;
}

// Shared by ReadCurrentLocation and IsValidMainSettingsLines, so that both accept the same files.
std::optional<QString> ParseCurrentLocation(const QStringList& lines)
{
    const QString location = OneValueText(lines);
    if (!IsValidLocationString(location))
        return std::nullopt;
    return location;
}

} // namespace

// Checks fixed columns, counted from 0: digits in 0-1, N or S in 2, digits in 3-7, E or W in 8,
// digits in 9-10, two lower-case letters in 11-12, two letters or digits in 13-14.
// "50N27030E31uaki" has this shape. Text after column 14 is accepted unexamined.
bool IsValidLocationString(const QString& location)
{
    constexpr int ShortestLocation = 15;
    if (location.size() < ShortestLocation)
        return false;
    const QString code = location.left(11);
    const QChar northSouth = code[2];
    const QChar eastWest = code[8];
    // The digit and letter tests come first and && stops at the first failure, so
    // EntryFromCoordinateCode is only given a code of the right shape.
    return IsDigitString(code.left(2) + code.mid(3, 5) + code.mid(9, 2))
           && (northSouth == QLatin1Char('N') || northSouth == QLatin1Char('S'))
           && (eastWest == QLatin1Char('E') || eastWest == QLatin1Char('W'))
           && IsCoordinateEntryInRange(EntryFromCoordinateCode(code)) && IsLowerLatin(location.mid(11, 2))
           && IsLatinOrDigit(location.mid(13, 2));
}

QString FactoryPath(const QString& settingsFolder, const QString& fileName)
{
    return JoinPath(JoinPath(settingsFolder, FactorySubfolder), fileName);
}

QString NormalizeOptionFlags(const QString& text)
{
    // Thirteen '1's are appended and the first twelve characters kept: "101" becomes
    // "101111111111", empty text becomes twelve '1's, and longer text is cut.
    return (Trim(text) + QString(OptionFlagCount + 1, QLatin1Char('1'))).left(OptionFlagCount);
}

MainFileSettings ReadMainSettings(const QString& settingsFolder)
{
    return ReadRepaired<MainFileSettings>(settingsFolder, MainSettingsFile, ParseMainSettings);
}

void WriteMainSettings(const QString& settingsFolder, const MainFileSettings& settings)
{
    QStringList lines{settings.LanguageName, QString::number(settings.ScaleIndex),
                      settings.WindowStateText};
    lines << BoundsLines(settings.MainWindowBounds) << QString::number(settings.AutoPlacedLeft)
          << QString::number(settings.AutoPlacedHeight) << settings.MainOptionFlags;
    WriteTextLines(JoinPath(settingsFolder, MainSettingsFile), lines);
}

// The bounds and auto-placed values keep the zeros of a new MainFileSettings, which still parse
// because zero is in range. The state "0" makes LoadMainSettingsFiles take the factory geometry of
// the other windows at the next start.
MainFileSettings ResetMainSettings(const QString& languageName, int scaleIndex,
                                   const QString& mainOptionFlags)
{
    MainFileSettings settings;
    settings.LanguageName = languageName;
    settings.ScaleIndex = scaleIndex;
    settings.WindowStateText = QStringLiteral("0");
    settings.MainOptionFlags = mainOptionFlags;
    return settings;
}

// With fromFactory the user's own file is neither read nor changed; it stays as it is until
// WriteHelpSettings replaces it.
HelpFileSettings ReadHelpSettings(const QString& settingsFolder, bool fromFactory)
{
    if (fromFactory)
        return ReadFactory<HelpFileSettings>(settingsFolder, HelpSettingsFile, ParseHelpSettings);
    return ReadRepaired<HelpFileSettings>(settingsFolder, HelpSettingsFile, ParseHelpSettings);
}

void WriteHelpSettings(const QString& settingsFolder, const HelpFileSettings& settings)
{
    QStringList lines;
    lines << BoundsLines(settings.HelpWindowBounds) << BoundsLines(settings.MeaningWindowBounds)
          << BoundsLines(settings.AspectsWindowBounds) << BoundsLines(settings.DistancesWindowBounds);
    WriteTextLines(JoinPath(settingsFolder, HelpSettingsFile), lines);
}

// Accepts 0 to 3. A 4 counts as damage, just like text that is no number, and leads to the repair.
int ReadChartPosition(const QString& settingsFolder)
{
    return ReadRepaired<int>(settingsFolder, ChartPositionFile, [](const QStringList& lines) -> std::optional<int> {
        const std::optional<int> value = IntegerLine(OneValueText(lines));
        if (!value || !InRange(*value, 0, ChartPositionMax))
            return std::nullopt;
        return value;
    });
}

void WriteChartPosition(const QString& settingsFolder, int chartPositionIndex)
{
    SaveTextUtf8(JoinPath(settingsFolder, ChartPositionFile), QString::number(chartPositionIndex));
}

QString ReadFindingPoints(const QString& settingsFolder, bool fromFactory)
{
    const LinesParser<QString> parse = [](const QStringList& lines) -> std::optional<QString> {
        const QString text = OneValueText(lines);
        if (!IsFindingText(text))
            return std::nullopt;
        return text;
    };
    return fromFactory ? ReadFactory<QString>(settingsFolder, FindingFile, parse)
                       : ReadRepaired<QString>(settingsFolder, FindingFile, parse);
}

// Flag i is character 6 + i for CharAt1, which counts from 1; WithFindingPointFlags reaches the
// same character as index 5 + i. Anything but '1' reads as false.
std::array<bool, FindingPointFlagCount> FindingPointFlags(const QString& findingPoints)
{
    std::array<bool, FindingPointFlagCount> flags{};
    for (int i = 0; i < FindingPointFlagCount; ++i)
        flags.at(i) = CharAt1(findingPoints, FindingWeightCount + 1 + i) == QLatin1Char('1');
    return flags;
}

QString WithFindingPointFlags(QString findingPoints, const std::array<bool, FindingPointFlagCount>& flags)
{
    // Padding with '0' and cutting to twelve characters makes each index used below exist,
    // whatever length came in. The five weight digits in front are left as they were.
    findingPoints = findingPoints.leftJustified(FindingLength, QLatin1Char('0'), true);
    for (int i = 0; i < FindingPointFlagCount; ++i)
        findingPoints[FindingWeightCount + i] = flags.at(i) ? QLatin1Char('1') : QLatin1Char('0');
    return findingPoints;
}

void WriteFindingPoints(const QString& settingsFolder, const QString& findingPoints)
{
    SaveTextUtf8(JoinPath(settingsFolder, FindingFile), findingPoints);
}

QString ReadCoordinatorUrl(const QString& settingsFolder)
{
    // StrictMode refuses malformed text, but a bare path is still a valid relative QUrl, so the
    // scheme and the host are tested separately.
    return ReadRepaired<QString>(settingsFolder, CoordinatorFile, [](const QStringList& lines) -> std::optional<QString> {
        const QUrl url(OneValueText(lines), QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
            return std::nullopt;
        // Returns the text as the file has it, not a form rebuilt from the parsed QUrl.
        return OneValueText(lines);
    });
}

// A sign, then six characters that are digits and exactly one point, which may not come first:
// "+0.9856" passes, while "+.98560" and the unsigned "0.98560" fail.
bool IsAverageMotionText(const QString& text)
{
    if (text.size() != AverageMotionWidth || (text[0] != QLatin1Char('+') && text[0] != QLatin1Char('-')))
        return false;
    const QString digits = text.mid(1);
    if (digits.count(QLatin1Char('.')) != 1 || digits.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : digits)
        if (c != QLatin1Char('.') && !c.isDigit())
            return false;
    return true;
}

QStringList ReadAverageMotions(const QString& settingsFolder, bool fromFactory)
{
    if (fromFactory)
        return ReadFactory<QStringList>(settingsFolder, AverageFile, ParseAverageMotions);
    return ReadRepaired<QStringList>(settingsFolder, AverageFile, ParseAverageMotions);
}

void WriteAverageMotions(const QString& settingsFolder, const QStringList& averageMotions)
{
    WriteTextLines(JoinPath(settingsFolder, AverageFile), averageMotions);
}

QStringList ReadAspectDisplay(const QString& settingsFolder)
{
    return ReadRepaired<QStringList>(settingsFolder, AspectDisplayFile,
                                     [](const QStringList& lines) -> std::optional<QStringList> {
                                         if (!IsAspectDisplayList(lines))
                                             return std::nullopt;
                                         // The check ignores blanks around a line, so they are
                                         // removed here too; otherwise a padded line would pass
                                         // and then have its letter and flags shifted for code
                                         // that indexes them.
                                         QStringList trimmed;
                                         for (const QString& line : lines)
                                             trimmed << Trim(line);
                                         return trimmed;
                                     });
}

void WriteAspectDisplay(const QString& settingsFolder, const QStringList& aspectDisplaySettings)
{
    WriteTextLines(JoinPath(settingsFolder, AspectDisplayFile), aspectDisplaySettings);
}

QString ReadCurrentLocation(const QString& settingsFolder)
{
    return ReadRepaired<QString>(settingsFolder, CurrentLocationFile, ParseCurrentLocation);
}

void WriteCurrentLocation(const QString& settingsFolder, const QString& currentLocation)
{
    SaveTextUtf8(JoinPath(settingsFolder, CurrentLocationFile), currentLocation);
}

void WriteMenuFontSize(const QString& settingsFolder, int pointSize)
{
    constexpr int MenuLineCount = 6;
    const QString path = JoinPath(settingsFolder, MenuFontFile);
    // A file with fewer than six lines is replaced by the factory lines as a whole, not merged
    // with them.
    QStringList lines = ReadTextLines(path);
    if (lines.size() < MenuLineCount)
        lines = ReadTextLines(FactoryPath(settingsFolder, MenuFontFile));
    // Should the factory copy be short as well, blank lines fill it up to six, so that lines[1]
    // exists.
    while (lines.size() < MenuLineCount)
        lines << QString();
    lines[1] = QString::number(pointSize);
    WriteTextLines(path, lines);
}

// Dividing by 2.0 keeps the half point of the odd scales: scale 3 at factor 1.25 gives (1.5 + 10)
// / 1.25 = 9.2, so 9. The factor must not be zero.
int MenuFontSizeForScale(int scaleIndex, double dpiFactor)
{
    return RoundToInt((scaleIndex / 2.0 + 10) / dpiFactor);
}

// Applies the readers' rules to lines already in memory, without touching the disk or repairing
// anything. File names not matched here, "Main.dat" and "Help.dat" among them, return true
// unchecked.
bool IsValidMainSettingsLines(const QString& fileName, const QStringList& lines)
{
    if (fileName == ChartPositionFile) {
        const std::optional<int> value = IntegerLine(OneValueText(lines));
        return value && InRange(*value, 0, ChartPositionMax);
    }
    if (fileName == FindingFile)
        return IsFindingText(OneValueText(lines));
    if (fileName == AverageFile)
        return ParseAverageMotions(lines).has_value();
    if (fileName == AspectDisplayFile)
        return IsAspectDisplayList(lines);
    if (fileName == CurrentLocationFile)
        return ParseCurrentLocation(lines).has_value();
    return true;
}
